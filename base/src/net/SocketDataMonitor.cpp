#include "tavik/SocketDataMonitor.h"

#include "plat/clock.h"

namespace Tavik
{

namespace
{
constinit CSocketDataMonitor s_monitor;
}

CSocketDataMonitor& getSocketDataMonitor()
{
    return s_monitor;
}

uint32_t CSocketDataMonitor::perSecond(uint32_t amount, uint32_t factor) const
{
    uint32_t elapsed = plat::tickCount() - startTick_.load(std::memory_order_relaxed);
    if (elapsed == 0)
        elapsed = 1;
    const double value = double(amount) * factor / (double(elapsed) / 1000.0);
    return value >= 4294967295.0 ? 0xFFFFFFFFu : uint32_t(value);
}

uint32_t CSocketDataMonitor::sendRate() const
{
    return perSecond(sentBytes(), 1);
}

uint32_t CSocketDataMonitor::receiveRate() const
{
    return perSecond(receivedBytes(), 1);
}

uint32_t CSocketDataMonitor::sendsPerMinute() const
{
    return perSecond(sendCount(), 60);
}

uint32_t CSocketDataMonitor::receivesPerMinute() const
{
    return perSecond(receiveCount(), 60);
}

void CSocketDataMonitor::reset()
{
    bytesReceived_.store(0, std::memory_order_relaxed);
    bytesSent_.store(0, std::memory_order_relaxed);
    receives_.store(0, std::memory_order_relaxed);
    sends_.store(0, std::memory_order_relaxed);
    startTick_.store(plat::tickCount(), std::memory_order_relaxed);
}

void CSocketDataMonitor::countSend(uint32_t bytes)
{
    bytesSent_.fetch_add(bytes, std::memory_order_relaxed);
    sends_.fetch_add(1, std::memory_order_relaxed);
}

void CSocketDataMonitor::countReceive(uint32_t bytes)
{
    bytesReceived_.fetch_add(bytes, std::memory_order_relaxed);
    receives_.fetch_add(1, std::memory_order_relaxed);
}

} // namespace Tavik
