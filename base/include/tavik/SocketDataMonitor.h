// The process-wide traffic counters of the client sockets. Rates are averages since the last reset.
#pragma once

#include <atomic>
#include <cstdint>

namespace Tavik
{

class ISocketDataMonitor
{
public:
    // Bytes per second.
    virtual uint32_t sendRate() const = 0;
    virtual uint32_t receiveRate() const = 0;
    // Successful calls per minute.
    virtual uint32_t sendsPerMinute() const = 0;
    virtual uint32_t receivesPerMinute() const = 0;
    virtual uint32_t sentBytes() const = 0;
    virtual uint32_t receivedBytes() const = 0;
    virtual uint32_t sendCount() const = 0;
    virtual uint32_t receiveCount() const = 0;
    // Zeroes the counters and starts the averaging period at the current tick count.
    virtual void reset() = 0;

protected:
    ~ISocketDataMonitor() = default;
};

class CSocketDataMonitor final : public ISocketDataMonitor
{
public:
    constexpr CSocketDataMonitor() = default;
    CSocketDataMonitor(const CSocketDataMonitor&) = delete;
    CSocketDataMonitor& operator=(const CSocketDataMonitor&) = delete;

    uint32_t sendRate() const override;
    uint32_t receiveRate() const override;
    uint32_t sendsPerMinute() const override;
    uint32_t receivesPerMinute() const override;
    uint32_t sentBytes() const override { return bytesSent_.load(std::memory_order_relaxed); }
    uint32_t receivedBytes() const override { return bytesReceived_.load(std::memory_order_relaxed); }
    uint32_t sendCount() const override { return sends_.load(std::memory_order_relaxed); }
    uint32_t receiveCount() const override { return receives_.load(std::memory_order_relaxed); }
    void reset() override;

    // One successful send or receive call of the given bytes (32-bit counters, wrapping).
    void countSend(uint32_t bytes);
    void countReceive(uint32_t bytes);

private:
    uint32_t perSecond(uint32_t amount, uint32_t factor) const;

    // Sockets of several links count from their own locks, so the counters are atomic.
    std::atomic<uint32_t> bytesReceived_{0};
    std::atomic<uint32_t> bytesSent_{0};
    std::atomic<uint32_t> receives_{0};
    std::atomic<uint32_t> sends_{0};
    std::atomic<uint32_t> startTick_{0};
};

// The one monitor of the process.
CSocketDataMonitor& getSocketDataMonitor();

} // namespace Tavik
