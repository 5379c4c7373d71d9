// The client's connection to the game server: frames the socket's byte stream into packets in both directions
// and enciphers payloads when encryption is on. Every callback runs on the thread that owns the link proxy
// window (the thread that made the first link), while it dispatches its window messages.
#pragma once

#include "tavik/ClientSocket.h"
#include "tavik/Encrypter.h"
#include "tavik/FrameCutter.h"

#include <array>
#include <cstdint>

namespace Tavik
{

// The link's user. reason is GBK text valid only during the call; code a WinSock error number, 0, or 256.
class IClientLinkSink
{
public:
    virtual void onConnectError(int32_t id, const char* reason, int32_t code) = 0;
    virtual void onConnected(int32_t id) = 0;
    // One decrypted payload of 1 to 16892 bytes, valid only during the call.
    virtual void onReceive(int32_t id, const uint8_t* payload, int32_t length) = 0;
    virtual void onClose(int32_t id, const char* reason, int32_t code) = 0;
    // The sink owner's disposal; the link never calls it.
    virtual void release() = 0;

protected:
    ~IClientLinkSink() = default;
};

class IClientLink
{
public:
    // The socket's connect: 1 accepted, 0 refused (also without a socket).
    virtual int32_t connect(const char* host, int32_t port, const ProxySettings* proxy) = 0;
    // Closes the socket, switches encryption off (mode and keys kept) and drops buffered bytes.
    virtual void close() = 0;
    // Reads the socket past the framing.
    virtual int32_t receiveRaw(void* buffer, int32_t* inOutLength) = 0;
    virtual IClientClientSocket* getSocket() = 0;
    // Frames a payload of 0 to 4096 bytes: 1 sent or queued, 0 refused by the socket, -1 not connected or too long.
    virtual int32_t send(const void* data, int32_t length) = 0;
    virtual void setSink(IClientLinkSink* sink) = 0;
    virtual void release() = 0;
    // mode 0 stream cipher (first 4 key bytes), 1 DES (all 8).
    virtual void setEncryption(bool enabled, int32_t mode, std::array<uint8_t, 8> key) = 0;

protected:
    ~IClientLink() = default;
};

class CClientLink final : public IClientClientSocketSink, public IClientLink
{
public:
    static constexpr int32_t MAX_SEND_PAYLOAD = 4096;
    static constexpr int32_t SEND_BUFFER_SIZE = 16384;

    // A link from the base library's pool, without socket or sink; destroyed by release.
    static CClientLink* create();

    CClientLink() = default;
    ~CClientLink();
    CClientLink(const CClientLink&) = delete;
    CClientLink& operator=(const CClientLink&) = delete;

    // Takes the socket the link reads and writes through (owned).
    void setSocket(IClientClientSocket* socket) { socket_ = socket; }

    // The socket's reports, delivered by the proxy window.
    void onConnectError(int32_t id, const char* reason, int32_t code) override;
    void onConnected(int32_t id) override;
    // Delivers every complete frame; a bad length closes the connection with "收到非法数据".
    void onReadable(int32_t id) override;
    void onClose(int32_t id, const char* reason, int32_t code) override;

    int32_t connect(const char* host, int32_t port, const ProxySettings* proxy) override;
    void close() override;
    int32_t receiveRaw(void* buffer, int32_t* inOutLength) override;
    IClientClientSocket* getSocket() override { return socket_; }
    int32_t send(const void* data, int32_t length) override;
    void setSink(IClientLinkSink* sink) override { sink_ = sink; }
    void release() override;
    void setEncryption(bool enabled, int32_t mode, std::array<uint8_t, 8> key) override;

private:
    // Marks the callbacks in progress; the destructor tells each that the link is gone, so a sink that releases
    // the link from inside a callback does not leave the link running on freed memory.
    struct LifeGuard
    {
        explicit LifeGuard(CClientLink& link) : link(link), outer(link.guards_) { link.guards_ = this; }
        ~LifeGuard()
        {
            if (!gone)
                link.guards_ = outer;
        }
        LifeGuard(const LifeGuard&) = delete;
        LifeGuard& operator=(const LifeGuard&) = delete;

        CClientLink& link;
        LifeGuard* outer;
        bool gone = false;
    };

    LifeGuard* guards_ = nullptr;
    IClientLinkSink* sink_ = nullptr;
    IClientClientSocket* socket_ = nullptr;
    FrameCutter cutter_;
    Encrypter encrypter_;
    uint8_t sendBuffer_[SEND_BUFFER_SIZE];
};

} // namespace Tavik
