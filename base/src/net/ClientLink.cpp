#include "tavik/ClientLink.h"

#include "LinkProxyWnd.h"

#include "tavik/TrackedAlloc.h"

#include <cstring>

namespace Tavik
{

CClientLink* CClientLink::create()
{
    return poolNew<CClientLink>(getBaseMemPool(), "CClientLink", __FILE__, __LINE__);
}

CClientLink::~CClientLink()
{
    for (LifeGuard* guard = guards_; guard != nullptr; guard = guard->outer)
        guard->gone = true;
    if (socket_ != nullptr)
    {
        CLinkProxyWnd::removeSocket(socket_);
        socket_->release();
        socket_ = nullptr;
    }
}

void CClientLink::release()
{
    poolDelete(this, getBaseMemPool());
}

int32_t CClientLink::connect(const char* host, int32_t port, const ProxySettings* proxy)
{
    return socket_ != nullptr ? socket_->connect(host, port, proxy) : 0;
}

void CClientLink::close()
{
    if (socket_ == nullptr)
        return;
    socket_->close();
    encrypter_.setEnabled(false);
    cutter_.clear();
}

int32_t CClientLink::receiveRaw(void* buffer, int32_t* inOutLength)
{
    return socket_ != nullptr ? socket_->receive(buffer, inOutLength) : 0;
}

void CClientLink::setEncryption(bool enabled, int32_t mode, std::array<uint8_t, 8> key)
{
    encrypter_.setEnabled(enabled);
    encrypter_.setKey(mode, key);
}

void CClientLink::onConnectError(int32_t id, const char* reason, int32_t code)
{
    cutter_.clear();
    if (socket_ != nullptr)
        socket_->close();
    if (sink_ != nullptr)
        sink_->onConnectError(id, reason, code);
}

void CClientLink::onConnected(int32_t id)
{
    if (sink_ != nullptr)
        sink_->onConnected(id);
}

void CClientLink::onClose(int32_t id, const char* reason, int32_t code)
{
    if (sink_ != nullptr)
        sink_->onClose(id, reason, code);
}

void CClientLink::onReadable(int32_t id)
{
    if (socket_ == nullptr)
        return;
    auto read = [this](uint8_t* destination, int32_t* length)
    { return socket_ != nullptr && socket_->receive(destination, length) == 1; };
    // The sink may release this link from inside any of its calls.
    LifeGuard guard(*this);
    for (;;)
    {
        uint8_t* payload = nullptr;
        int32_t length = cutter_.next(read, &payload);
        if (length == 0)
            return;
        if (length < 0)
        {
            if (sink_ != nullptr)
                sink_->onClose(id, "收到非法数据", 0);
            if (!guard.gone && socket_ != nullptr)
                socket_->close();
            return;
        }
        if (encrypter_.isEnabled())
            encrypter_.decrypt(payload, payload, length, &length);
        if (length > 0 && sink_ != nullptr)
        {
            sink_->onReceive(id, payload, length);
            if (guard.gone)
                return;
        }
    }
}

int32_t CClientLink::send(const void* data, int32_t length)
{
    if (socket_ == nullptr || !socket_->isConnected())
        return -1;
    if (length < 0 || length > MAX_SEND_PAYLOAD || (data == nullptr && length > 0))
        return -1;
    sendBuffer_[0] = uint8_t((length + 2) & 0xFF);
    sendBuffer_[1] = uint8_t((length + 2) >> 8);
    sendBuffer_[2] = 0;
    sendBuffer_[3] = 0;
    if (length > 0)
        std::memcpy(sendBuffer_ + 4, data, size_t(length));
    if (encrypter_.isEnabled())
        encrypter_.encrypt(sendBuffer_ + 4, sendBuffer_ + 4, length, &length);
    return socket_->send(sendBuffer_, length + 4);
}

} // namespace Tavik
