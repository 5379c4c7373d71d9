// The TCP endpoint under the client link: connects asynchronously (optionally through a SOCKS proxy) on the
// socket-event thread, sends at once or queues what the system does not take, reads on request, and reports
// every outcome to its sink. It knows nothing of frames or ciphers.
#pragma once

#include "tavik/CriticalSection.h"
#include "tavik/IEventSink.h"

#include "plat/socket.h"

#include <cstdint>
#include <deque>
#include <memory>

namespace Tavik
{

class CThreadRoute;

// What a caller of connect may pass; copied whole into the socket.
struct ProxySettings
{
    int32_t enabled = 0; // 0 connects directly
    int32_t kind = 0;    // 5 SOCKS 5, 4 SOCKS 4, anything else connects to the proxy without a handshake
    char host[32] = {};
    uint16_t port = 0;
    char userName[32] = {}; // empty: no authentication
    char password[32] = {};
};

// The socket's reports. reason is GBK text valid only during the call; code is a WinSock error number, 0, or
// 256 for a refusal by a proxy. The socket always passes its own id.
class IClientClientSocketSink
{
public:
    virtual void onConnectError(int32_t id, const char* reason, int32_t code) = 0;
    virtual void onConnected(int32_t id) = 0;
    virtual void onReadable(int32_t id) = 0;
    virtual void onClose(int32_t id, const char* reason, int32_t code) = 0;
    virtual void release() = 0;

protected:
    ~IClientClientSocketSink() = default;
};

class IClientClientSocket
{
public:
    // Checks and stores the target (ports 1 to 65535); the connection is made on the socket-event thread.
    // 1 accepted, 0 refused.
    virtual int32_t connect(const char* host, int32_t port, const ProxySettings* proxy) = 0;
    virtual void close() = 0;
    // 1 sent or queued, 0 refused.
    virtual int32_t send(const void* data, int32_t length) = 0;
    // 1 with the bytes read in inOutLength (0 when nothing waits), 0 when nothing can be read any more.
    virtual int32_t receive(void* buffer, int32_t* inOutLength) = 0;
    virtual bool isConnected() = 0;
    // 1 queue limit (value 1 to 10,000,000; the old one in out), 2 the queue limit, 3 the socket handle.
    virtual int32_t option(int32_t kind, int32_t value, intptr_t* out) = 0;
    virtual void setSink(IClientClientSocketSink* sink) = 0;
    virtual int32_t getId() = 0;
    virtual void release() = 0;

protected:
    ~IClientClientSocket() = default;
};

class CClientClientSocket final : public IClientClientSocket, public IEventSink
{
public:
    enum State : int32_t
    {
        STATE_CLOSED = 0,
        STATE_CONNECT_REQUESTED = 1,
        STATE_CONNECTING = 2,
        STATE_CONNECTED = 3,
    };

    static constexpr int32_t DEFAULT_QUEUE_LIMIT = 1000;

    CClientClientSocket() = default;
    ~CClientClientSocket();
    CClientClientSocket(const CClientClientSocket&) = delete;
    CClientClientSocket& operator=(const CClientClientSocket&) = delete;

    // Stores sink, route and id and registers with the route; false (with its log line) when that fails.
    bool attach(int32_t id, IClientClientSocketSink* sink, CThreadRoute* route);
    // Removes the registration from the route (the route is going away); the socket stays usable for close.
    void detachRoute();

    int32_t connect(const char* host, int32_t port, const ProxySettings* proxy) override;
    void close() override;
    int32_t send(const void* data, int32_t length) override;
    int32_t receive(void* buffer, int32_t* inOutLength) override;
    bool isConnected() override;
    int32_t option(int32_t kind, int32_t value, intptr_t* out) override;
    void setSink(IClientClientSocketSink* sink) override;
    int32_t getId() override { return id_; }
    void release() override;

    void onEvent(int32_t cookie) override;

    // The connection an event belongs to: the handle and the count of handles this socket has made.
    plat::SOCKET socketHandle();
    uint32_t connectSerial();
    int32_t state();

private:
    struct QueueEntry
    {
        int32_t length = 0; // bytes still to send, from offset
        int32_t offset = 0;
        std::unique_ptr<uint8_t[]> buffer;
    };
    enum SendResult
    {
        SEND_FAILED,
        SEND_WOULD_BLOCK,
        SEND_DONE,
    };

    void makeConnection();
    bool connectThroughProxy(const in_addr& target);
    bool socks5Handshake(const in_addr& target);
    bool socks4Handshake(const in_addr& target);
    bool sendAll(const void* data, int length);
    bool receiveAll(void* buffer, int length);
    bool selectEvents();
    void closeHandle();
    SendResult sendOnce(const uint8_t* data, int32_t length, int32_t* accepted);
    bool enqueue(const uint8_t* data, int32_t length);
    void flushQueue();
    void connectError(const char* reason, int32_t code);
    bool handshakeFailed(const char* reason, int32_t code);
    void reportError(const char* reason, int32_t code);

    IClientClientSocketSink* sink_ = nullptr;
    plat::SOCKET socket_ = plat::INVALID_SOCKET;
    int32_t state_ = STATE_CLOSED;
    char host_[260] = {};
    uint16_t port_ = 0;
    plat::HANDLE event_ = nullptr;
    int32_t cookie_ = -1;
    int32_t id_ = -1;
    int32_t queueLimit_ = DEFAULT_QUEUE_LIMIT;
    CThreadRoute* route_ = nullptr;
    CCriticalSection lock_;
    std::deque<QueueEntry> queue_;
    ProxySettings proxy_;
    uint32_t connectSerial_ = 0;
};

// A socket from the base library's pool, attached to sink, route and id; null when it cannot register.
CClientClientSocket* createClientSocket(int32_t id, IClientClientSocketSink* sink, CThreadRoute* route);

} // namespace Tavik
