#include "tavik/ClientSocket.h"

#include "tavik/LogSource.h"
#include "tavik/NetErrorLog.h"
#include "tavik/SocketDataMonitor.h"
#include "tavik/String.h"
#include "tavik/ThreadRoute.h"
#include "tavik/TrackedAlloc.h"

#include "plat/kernel.h"

#include <arpa/inet.h>
#include <cstdio>
#include <cstring>
#include <new>

namespace Tavik
{

namespace
{

// WinSock 2.2 for the whole run of the program. There are no message boxes here: the texts go to the log.
class WinSockStartup
{
public:
    WinSockStartup()
    {
        plat::WSADATA data;
        started_ = plat::wsaStartup(plat::MAKEWORD(2, 2), &data) == 0;
        if (!started_)
            TAVIK_LOG(FclLogSource::instance(), 5, "WinSocket2 初始化出错!");
        else if (plat::HIBYTE(data.wHighVersion) != 2)
            TAVIK_LOG(FclLogSource::instance(), 5, "Windows Socket 版本太低!");
    }
    ~WinSockStartup()
    {
        if (started_)
            plat::wsaCleanup();
    }
    WinSockStartup(const WinSockStartup&) = delete;
    WinSockStartup& operator=(const WinSockStartup&) = delete;

private:
    bool started_ = false;
};

WinSockStartup s_winSockStartup;

constexpr int32_t PROXY_REFUSED = 256;
constexpr int32_t MAX_QUEUE_LIMIT = 10000000;

// Dotted text is taken as it is; anything else is a name for the resolver.
bool resolveHost(const char* host, in_addr* out)
{
    if (::inet_pton(AF_INET, host, out) == 1)
        return true;
    hostent* entry = plat::gethostbyname(host);
    if (entry == nullptr || entry->h_addrtype != AF_INET || entry->h_length != 4 || entry->h_addr_list == nullptr ||
        entry->h_addr_list[0] == nullptr)
        return false;
    std::memcpy(out, entry->h_addr_list[0], 4);
    return true;
}

void copyText(char* destination, size_t size, const char* source)
{
    size_t length = 0;
    if (source != nullptr)
    {
        while (length + 1 < size && source[length] != '\0')
            ++length;
        std::memcpy(destination, source, length);
    }
    destination[length] = '\0';
}

} // namespace

CClientClientSocket* createClientSocket(int32_t id, IClientClientSocketSink* sink, CThreadRoute* route)
{
    auto* socket = poolNew<CClientClientSocket>(getBaseMemPool(), "CClientClientSocket", __FILE__, __LINE__);
    if (socket == nullptr)
        return nullptr;
    if (!socket->attach(id, sink, route))
    {
        socket->release();
        return nullptr;
    }
    return socket;
}

CClientClientSocket::~CClientClientSocket()
{
    close();
    detachRoute();
}

void CClientClientSocket::release()
{
    poolDelete(this, getBaseMemPool());
}

bool CClientClientSocket::attach(int32_t id, IClientClientSocketSink* sink, CThreadRoute* route)
{
    {
        CGuard guard(lock_);
        sink_ = sink;
        route_ = route;
        id_ = id;
    }
    int32_t cookie = 0;
    if (route == nullptr || !route->addEvent(this, &cookie))
    {
        writeNetErrorLog("Client Socket Create failed! 添加事件对象失败");
        return false;
    }
    plat::HANDLE event = route->getEvent(cookie);
    CGuard guard(lock_);
    cookie_ = cookie;
    event_ = event;
    if (event_ == nullptr)
    {
        writeNetErrorLog("Client Socket Create failed! 无法取得事件对象句柄");
        return false;
    }
    return true;
}

void CClientClientSocket::detachRoute()
{
    CThreadRoute* route = nullptr;
    int32_t cookie = -1;
    {
        CGuard guard(lock_);
        route = route_;
        cookie = cookie_;
        route_ = nullptr;
        cookie_ = -1;
        event_ = nullptr;
    }
    // Not under the lock: the route's thread may be waiting for it inside onEvent, and removal waits for that
    // thread.
    if (route != nullptr && cookie != -1)
        route->removeEvent(cookie);
}

int32_t CClientClientSocket::connect(const char* host, int32_t port, const ProxySettings* proxy)
{
    CGuard guard(lock_);
    if (host == nullptr)
    {
        writeNetErrorLog("开始进行连接(地址为NULL,%d),出错!!", port);
        return 0;
    }
    if (port < 1 || port > 65535)
    {
        writeNetErrorLog("开始进行连接(%s,%d),出错!!", host, port);
        return 0;
    }
    copyText(host_, sizeof(host_), host);
    port_ = uint16_t(port);
    if (proxy != nullptr)
    {
        proxy_ = *proxy;
        proxy_.host[sizeof(proxy_.host) - 1] = '\0';
        proxy_.userName[sizeof(proxy_.userName) - 1] = '\0';
        proxy_.password[sizeof(proxy_.password) - 1] = '\0';
    }
    state_ = STATE_CONNECT_REQUESTED;
    if (event_ != nullptr)
        plat::setEvent(event_);
    return 1;
}

void CClientClientSocket::close()
{
    CGuard guard(lock_);
    state_ = STATE_CLOSED;
    closeHandle();
    queue_.clear();
    proxy_ = ProxySettings{};
}

bool CClientClientSocket::isConnected()
{
    CGuard guard(lock_);
    return state_ == STATE_CONNECTED;
}

int32_t CClientClientSocket::option(int32_t kind, int32_t value, intptr_t* out)
{
    CGuard guard(lock_);
    switch (kind)
    {
    case 1:
        if (value < 1 || value > MAX_QUEUE_LIMIT)
            return 0;
        if (out != nullptr)
            *out = queueLimit_;
        queueLimit_ = value;
        return 1;
    case 2:
        if (out == nullptr)
            return 0;
        *out = queueLimit_;
        return 1;
    case 3:
        if (out == nullptr)
            return 0;
        *out = intptr_t(socket_);
        return 1;
    default:
        return 0;
    }
}

void CClientClientSocket::setSink(IClientClientSocketSink* sink)
{
    CGuard guard(lock_);
    sink_ = sink;
}

plat::SOCKET CClientClientSocket::socketHandle()
{
    CGuard guard(lock_);
    return socket_;
}

uint32_t CClientClientSocket::connectSerial()
{
    CGuard guard(lock_);
    return connectSerial_;
}

int32_t CClientClientSocket::state()
{
    CGuard guard(lock_);
    return state_;
}

void CClientClientSocket::closeHandle()
{
    if (socket_ != plat::INVALID_SOCKET)
    {
        plat::closesocket(socket_);
        socket_ = plat::INVALID_SOCKET;
    }
}

void CClientClientSocket::connectError(const char* reason, int32_t code)
{
    // Connection failures are logged as well, so that every failed attempt leaves its trace in the file.
    writeNetErrorLog("错误消息(%s),ErrCode(%d)", reason, code);
    if (sink_ != nullptr)
        sink_->onConnectError(id_, reason, code);
}

bool CClientClientSocket::handshakeFailed(const char* reason, int32_t code)
{
    connectError(reason, code);
    return false;
}

void CClientClientSocket::reportError(const char* reason, int32_t code)
{
    if (state_ != STATE_CLOSED && sink_ != nullptr)
        sink_->onClose(id_, reason, code);
    writeNetErrorLog("错误消息(%s),ErrCode(%d)", reason != nullptr ? reason : "无", code);
}

void CClientClientSocket::onEvent(int32_t cookie)
{
    CGuard guard(lock_);
    if (cookie != cookie_)
        return;
    if (state_ == STATE_CONNECT_REQUESTED)
    {
        state_ = STATE_CONNECTING;
        makeConnection();
        return;
    }
    // A signal left over from a connection closed meanwhile: there is nothing to ask about.
    if (socket_ == plat::INVALID_SOCKET)
        return;
    plat::WSANETWORKEVENTS events;
    if (plat::wsaEnumNetworkEvents(socket_, event_, &events) != 0)
    {
        reportError("EnumNetworkEvent failed", plat::wsaGetLastError());
        return;
    }
    if (events.lNetworkEvents == 0)
        return;
    if (events.lNetworkEvents & plat::FD_CONNECT)
    {
        const int error = events.iErrorCode[plat::FD_CONNECT_BIT];
        if (error != 0)
        {
            connectError("服务器地址不正确或服务器不在运行，请稍候再试", error);
            return;
        }
        state_ = STATE_CONNECTED;
        if (sink_ != nullptr)
            sink_->onConnected(id_);
    }
    if (state_ != STATE_CONNECTED)
        return;
    if (events.lNetworkEvents & plat::FD_READ)
    {
        const int error = events.iErrorCode[plat::FD_READ_BIT];
        if (error != 0)
            connectError("接收数据出错", error);
        else if (sink_ != nullptr)
            sink_->onReadable(id_);
    }
    if (events.lNetworkEvents & plat::FD_WRITE)
    {
        const int error = events.iErrorCode[plat::FD_WRITE_BIT];
        if (error != 0)
            connectError("发送数据出错", error);
        else
            flushQueue();
    }
    if (events.lNetworkEvents & plat::FD_CLOSE)
        reportError("与服务器失去联系", events.iErrorCode[plat::FD_CLOSE_BIT]);
}

void CClientClientSocket::makeConnection()
{
    in_addr address{};
    if (!resolveHost(host_, &address))
    {
        char text[1024];
        std::snprintf(text, sizeof(text), "解析服务器名:%s出错", host_);
        connectError(text, 0);
        return;
    }
    closeHandle();
    socket_ = plat::wsaSocket(AF_INET, SOCK_STREAM, IPPROTO_TCP, nullptr, 0, plat::WSA_FLAG_OVERLAPPED);
    ++connectSerial_;
    if (socket_ == plat::INVALID_SOCKET)
    {
        connectError("WSASocket() error", plat::wsaGetLastError());
        return;
    }
    const int keepAlive = 1;
    if (plat::setsockopt(socket_, SOL_SOCKET, SO_KEEPALIVE, reinterpret_cast<const char*>(&keepAlive),
                         sizeof(keepAlive)) != 0)
    {
        closeHandle();
        writeNetErrorLog("set socket option keepalive failed!!!");
        return;
    }
    const int sendBuffer = 65535;
    if (plat::setsockopt(socket_, SOL_SOCKET, SO_SNDBUF, reinterpret_cast<const char*>(&sendBuffer),
                         sizeof(sendBuffer)) != 0)
    {
        closeHandle();
        writeNetErrorLog("set socket sendbuffer failed!!!");
        return;
    }
    if (proxy_.enabled != 0)
    {
        connectThroughProxy(address);
        return;
    }
    if (!selectEvents())
        return;
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(port_);
    target.sin_addr = address;
    if (plat::wsaConnect(socket_, reinterpret_cast<const sockaddr*>(&target), sizeof(target), nullptr, nullptr, nullptr,
                         nullptr) == 0)
        return;
    const int error = plat::wsaGetLastError();
    if (error == plat::WSAEWOULDBLOCK)
        return;
    writeNetErrorLog("connect %s:%d failed!!! error code(%d)", host_, int(port_), error);
    connectError("无法连接服务器", error);
}

bool CClientClientSocket::selectEvents()
{
    if (plat::wsaEventSelect(socket_, event_, plat::FD_READ | plat::FD_WRITE | plat::FD_CONNECT | plat::FD_CLOSE) != 0)
    {
        connectError("WSAEventSelect() error", plat::wsaGetLastError());
        return false;
    }
    return true;
}

bool CClientClientSocket::connectThroughProxy(const in_addr& target)
{
    in_addr proxyAddress{};
    if (!resolveHost(proxy_.host, &proxyAddress))
    {
        char text[1024];
        std::snprintf(text, sizeof(text), "解析服务器名:%s出错", proxy_.host);
        connectError(text, 0);
        return false;
    }
    plat::ULONG blocking = 0;
    if (plat::ioctlsocket(socket_, FIONBIO, &blocking) != 0)
    {
        connectError("ioctlsocket() error", plat::wsaGetLastError());
        return false;
    }
    sockaddr_in proxy{};
    proxy.sin_family = AF_INET;
    proxy.sin_port = htons(proxy_.port);
    proxy.sin_addr = proxyAddress;
    if (plat::wsaConnect(socket_, reinterpret_cast<const sockaddr*>(&proxy), sizeof(proxy), nullptr, nullptr, nullptr,
                         nullptr) != 0)
    {
        const int error = plat::wsaGetLastError();
        if (error != plat::WSAEWOULDBLOCK)
        {
            connectError("与代理服务器连接出错", error);
            return false;
        }
    }
    if (proxy_.kind == 5 && !socks5Handshake(target))
        return false;
    if (proxy_.kind == 4 && !socks4Handshake(target))
        return false;
    if (!selectEvents())
        return false;
    // The handshake has connected the socket: no connection event follows, so report it here.
    state_ = STATE_CONNECTED;
    if (sink_ != nullptr)
        sink_->onConnected(id_);
    return true;
}

bool CClientClientSocket::sendAll(const void* data, int length)
{
    const char* bytes = static_cast<const char*>(data);
    while (length > 0)
    {
        const int sent = plat::send(socket_, bytes, length, 0);
        if (sent <= 0)
            return false;
        bytes += sent;
        length -= sent;
    }
    return true;
}

bool CClientClientSocket::receiveAll(void* buffer, int length)
{
    char* bytes = static_cast<char*>(buffer);
    while (length > 0)
    {
        const int got = plat::recv(socket_, bytes, length, 0);
        if (got <= 0)
            return false;
        bytes += got;
        length -= got;
    }
    return true;
}

bool CClientClientSocket::socks5Handshake(const in_addr& target)
{
    const bool withUser = proxy_.userName[0] != '\0';
    const uint8_t greeting[3] = {5, 1, uint8_t(withUser ? 2 : 0)};
    if (!sendAll(greeting, sizeof(greeting)))
        return handshakeFailed("请求代理服务器失败", 0);
    uint8_t reply[4];
    if (!receiveAll(reply, 2))
        return handshakeFailed("接收代理服务器应答失败", 0);
    if (reply[0] != 5)
        return handshakeFailed("接收代理服务器应答失败,Error 1", PROXY_REFUSED);
    if (reply[1] != 0 && reply[1] != 2)
        return handshakeFailed("代理服务器拒绝请求", PROXY_REFUSED);
    if (reply[1] == 2)
    {
        const size_t userLength = std::strlen(proxy_.userName);
        const size_t passwordLength = std::strlen(proxy_.password);
        uint8_t request[3 + sizeof(proxy_.userName) + sizeof(proxy_.password)];
        size_t at = 0;
        request[at++] = 1;
        request[at++] = uint8_t(userLength);
        std::memcpy(request + at, proxy_.userName, userLength);
        at += userLength;
        request[at++] = uint8_t(passwordLength);
        std::memcpy(request + at, proxy_.password, passwordLength);
        at += passwordLength;
        if (!sendAll(request, int(at)))
            return handshakeFailed("向代理服务器发送身份验证失败", 0);
        if (!receiveAll(reply, 2))
            return handshakeFailed("接收代理服务器身份验证应答失败", PROXY_REFUSED);
        if (reply[0] != 1)
            return handshakeFailed("您的通往代理服务器的身份可能有错", PROXY_REFUSED);
        if (reply[1] != 0)
            return handshakeFailed("请重新输入您通向代理服务器的用户名和密码", PROXY_REFUSED);
    }
    uint8_t request[10] = {5, 1, 0, 1};
    std::memcpy(request + 4, &target, 4);
    const uint16_t port = htons(port_);
    std::memcpy(request + 8, &port, 2);
    if (!sendAll(request, sizeof(request)))
        return handshakeFailed("请求代理服务器与远程连接失败", 0);
    if (!receiveAll(reply, 4))
        return handshakeFailed("接收代理服务器对于连接的应答失败", 0);
    if (reply[0] != 5)
        return handshakeFailed("接收代理服务器对于连接的应答失败,Error 1", PROXY_REFUSED);
    if (reply[1] != 0)
        return handshakeFailed("代理服务器拒绝向远程连接的请求", PROXY_REFUSED);
    // The bound address and port: IPv4, IPv6, or a name with its length byte.
    uint8_t rest[255 + 2];
    int restLength = 0;
    if (reply[3] == 1)
        restLength = 4 + 2;
    else if (reply[3] == 4)
        restLength = 16 + 2;
    else if (receiveAll(rest, 1))
        restLength = rest[0] + 2;
    else
        return handshakeFailed("接收代理服务器数据过程中出现异常,Error 1", 0);
    if (!receiveAll(rest, restLength))
        return handshakeFailed("接收代理服务器数据过程中出现异常,Error 1", 0);
    return true;
}

bool CClientClientSocket::socks4Handshake(const in_addr& target)
{
    uint8_t request[9] = {4, 1};
    const uint16_t port = htons(port_);
    std::memcpy(request + 2, &port, 2);
    std::memcpy(request + 4, &target, 4);
    request[8] = 0;
    if (!sendAll(request, sizeof(request)))
        return handshakeFailed("请求代理服务器与远程连接失败", 0);
    uint8_t reply[8];
    if (!receiveAll(reply, sizeof(reply)))
        return handshakeFailed("接收代理服务器对于连接的应答失败", 0);
    if (reply[0] != 0)
        return handshakeFailed("接收代理服务器对于连接的应答失败", PROXY_REFUSED);
    if (reply[1] != 90)
        return handshakeFailed("代理服务器拒绝连接或连接失败", PROXY_REFUSED);
    return true;
}

CClientClientSocket::SendResult CClientClientSocket::sendOnce(const uint8_t* data, int32_t length, int32_t* accepted)
{
    *accepted = 0;
    const int sent = plat::send(socket_, reinterpret_cast<const char*>(data), length, 0);
    if (sent != plat::SOCKET_ERROR)
    {
        *accepted = sent;
        getSocketDataMonitor().countSend(uint32_t(sent));
        return SEND_DONE;
    }
    const int error = plat::wsaGetLastError();
    if (error == plat::WSA_IO_PENDING)
    {
        *accepted = length;
        return SEND_DONE;
    }
    if (error == plat::WSAEWOULDBLOCK)
        return SEND_WOULD_BLOCK;
    writeNetErrorLog("链接(%d)发送数据(%d)失败,ErrCode(%d)", int(socket_), 0, error);
    plat::wsaSetLastError(error);
    return SEND_FAILED;
}

bool CClientClientSocket::enqueue(const uint8_t* data, int32_t length)
{
    QueueEntry entry;
    entry.buffer.reset(new (std::nothrow) uint8_t[size_t(length / 64 + 1) * 64]);
    if (!entry.buffer)
        return false;
    std::memcpy(entry.buffer.get(), data, size_t(length));
    entry.length = length;
    try
    {
        queue_.push_back(std::move(entry));
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
    return true;
}

int32_t CClientClientSocket::send(const void* data, int32_t length)
{
    CGuard guard(lock_);
    if (state_ != STATE_CONNECTED || length < 0 || (data == nullptr && length > 0))
        return 0;
    if (int64_t(queue_.size()) > queueLimit_)
    {
        reportError("数据包累积过多，关闭当前连接", 0);
        return 0;
    }
    const auto* bytes = static_cast<const uint8_t*>(data);
    if (queue_.empty())
    {
        int32_t accepted = 0;
        if (sendOnce(bytes, length, &accepted) == SEND_FAILED)
        {
            reportError("发送数据失败", plat::wsaGetLastError());
            return 0;
        }
        if (accepted >= length)
            return 1;
        bytes += accepted;
        length -= accepted;
    }
    if (!enqueue(bytes, length))
    {
        reportError("发送数据时内存不足", 0);
        return 0;
    }
    return 1;
}

void CClientClientSocket::flushQueue()
{
    while (state_ == STATE_CONNECTED && !queue_.empty())
    {
        QueueEntry& entry = queue_.front();
        int32_t accepted = 0;
        const SendResult result = sendOnce(entry.buffer.get() + entry.offset, entry.length, &accepted);
        if (result == SEND_FAILED)
        {
            reportError("发送数据失败", plat::wsaGetLastError());
            return;
        }
        if (result == SEND_WOULD_BLOCK || accepted <= 0)
            return;
        if (accepted >= entry.length)
        {
            queue_.pop_front();
            continue;
        }
        entry.offset += accepted;
        entry.length -= accepted;
        return;
    }
}

int32_t CClientClientSocket::receive(void* buffer, int32_t* inOutLength)
{
    CGuard guard(lock_);
    if (state_ != STATE_CONNECTED)
    {
        reportError("已经关闭连接", 0);
        return 0;
    }
    if (buffer == nullptr || inOutLength == nullptr || *inOutLength <= 0)
    {
        if (inOutLength != nullptr)
            *inOutLength = 0;
        return 1;
    }
    const int got = plat::recv(socket_, static_cast<char*>(buffer), *inOutLength, 0);
    if (got == 0)
        return 0;
    if (got < 0)
    {
        const int error = plat::wsaGetLastError();
        if (error == plat::WSAEWOULDBLOCK)
        {
            *inOutLength = 0;
            return 1;
        }
        if (error != plat::WSAECONNRESET)
            reportError("接收数据出错", error);
        return 0;
    }
    *inOutLength = got;
    getSocketDataMonitor().countReceive(uint32_t(got));
    return 1;
}

} // namespace Tavik
