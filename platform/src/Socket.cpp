#include "SocketObject.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace plat
{

namespace detail
{

namespace
{

// Process-wide and never destroyed: the event thread and late callers may still look sockets up at exit.
struct SocketTable
{
    std::mutex mutex;
    std::atomic<int> starts{0}; // changed under mutex
    std::unordered_map<SOCKET, SocketPtr> sockets;
    SOCKET last = 0;
};

SocketTable& socketTable()
{
    static auto* table = new SocketTable;
    return *table;
}

// Values stay positive 32-bit multiples of 4, as Windows socket handles look, so callers may log them as int.
constexpr SOCKET kLastValue = 0x7FFFFFFC;

} // namespace

SocketObject::~SocketObject()
{
    ::close(fd);
}

bool wsaStarted()
{
    if (socketTable().starts.load(std::memory_order_acquire) > 0)
        return true;
    setLastError(WSANOTINITIALISED);
    return false;
}

SocketPtr findSocketQuiet(SOCKET s)
{
    SocketTable& table = socketTable();
    std::lock_guard lock(table.mutex);
    auto it = table.sockets.find(s);
    return it == table.sockets.end() ? nullptr : it->second;
}

SocketPtr findSocket(SOCKET s)
{
    if (!wsaStarted())
        return nullptr;
    SocketPtr socket = findSocketQuiet(s);
    if (!socket)
        setLastError(WSAENOTSOCK);
    return socket;
}

} // namespace detail

using detail::SocketLink;
using detail::SocketObject;
using detail::SocketPtr;

namespace
{

struct ErrnoToWsa
{
    int err;
    int wsa;
};

constexpr ErrnoToWsa kErrnoToWsa[] = {
    {0, 0},
    {EINTR, WSAEINTR},
    {EBADF, WSAEBADF},
    {EACCES, WSAEACCES},
    {EPERM, WSAEACCES},
    {EFAULT, WSAEFAULT},
    {EINVAL, WSAEINVAL},
    {EMFILE, WSAEMFILE},
    {ENFILE, WSAEMFILE},
    {EAGAIN, WSAEWOULDBLOCK},
    {EINPROGRESS, WSAEINPROGRESS},
    {EALREADY, WSAEALREADY},
    {ENOTSOCK, WSAENOTSOCK},
    {EDESTADDRREQ, WSAEDESTADDRREQ},
    {EMSGSIZE, WSAEMSGSIZE},
    {EPROTOTYPE, WSAEPROTOTYPE},
    {ENOPROTOOPT, WSAENOPROTOOPT},
    {EPROTONOSUPPORT, WSAEPROTONOSUPPORT},
    {ESOCKTNOSUPPORT, WSAESOCKTNOSUPPORT},
    {EOPNOTSUPP, WSAEOPNOTSUPP},
    {EPFNOSUPPORT, WSAEPFNOSUPPORT},
    {EAFNOSUPPORT, WSAEAFNOSUPPORT},
    {EADDRINUSE, WSAEADDRINUSE},
    {EADDRNOTAVAIL, WSAEADDRNOTAVAIL},
    {ENETDOWN, WSAENETDOWN},
    {ENETUNREACH, WSAENETUNREACH},
    {ENETRESET, WSAENETRESET},
    {ECONNABORTED, WSAECONNABORTED},
    {ECONNRESET, WSAECONNRESET},
    {EPIPE, WSAECONNRESET}, // the peer's reset has already been read out; a local shutdown is told apart by send
    {ENOBUFS, WSAENOBUFS},
    {ENOMEM, WSAENOBUFS},
    {EISCONN, WSAEISCONN},
    {ENOTCONN, WSAENOTCONN},
    {ESHUTDOWN, WSAESHUTDOWN},
    {ETIMEDOUT, WSAETIMEDOUT},
    {ECONNREFUSED, WSAECONNREFUSED},
    {ELOOP, WSAELOOP},
    {ENAMETOOLONG, WSAENAMETOOLONG},
    {EHOSTDOWN, WSAEHOSTDOWN},
    {EHOSTUNREACH, WSAEHOSTUNREACH},
};

int fail(int wsaError)
{
    setLastError(static_cast<DWORD>(wsaError));
    return SOCKET_ERROR;
}

int failErrno(int err)
{
    return fail(wsaErrorFromErrno(err));
}

// Runs a system call on the socket. On a non-blocking socket the call returns at once and runs under the
// socket's lock, so it cannot slip between the event thread's look at the socket's state and its record; a
// blocking call must not hold the lock (the event thread would wait for it).
template <typename Call>
auto withSocketCall(SocketObject& socket, std::unique_lock<std::mutex>& lock, Call call)
{
    if (socket.nonBlocking)
        return call();
    lock.unlock();
    auto result = call();
    lock.lock();
    return result;
}

void closeSocketObject(const SocketPtr& socket, bool wakeCalls)
{
    std::lock_guard lock(socket->mutex);
    socket->closed = true;
    socket->selected = 0;
    socket->recorded = 0;
    socket->event = nullptr;
    if (socket->watched)
        detail::unwatchSocket(*socket);
    // As closesocket does on Windows, a blocking call still running on another thread is ended now; the
    // descriptor itself goes with the last reference.
    if (wakeCalls)
        ::shutdown(socket->fd, SHUT_RDWR);
}

} // namespace

int wsaErrorFromErrno(int err)
{
    for (const ErrnoToWsa& e : kErrnoToWsa)
        if (e.err == err)
            return e.wsa;
    return WSAEINVAL;
}

int wsaGetLastError()
{
    return static_cast<int>(getLastError());
}
void wsaSetLastError(int error)
{
    setLastError(static_cast<DWORD>(error));
}

int wsaStartup(WORD versionRequested, WSADATA* data)
{
    constexpr WORD kHighest = MAKEWORD(2, 2);
    if (data == nullptr)
        return WSAEFAULT;
    const BYTE major = LOBYTE(versionRequested);
    const BYTE minor = HIBYTE(versionRequested);
    data->wHighVersion = kHighest;
    if (major == 0)
    {
        data->wVersion = kHighest;
        return WSAVERNOTSUPPORTED;
    }
    data->wVersion = (major > 2 || (major == 2 && minor > 2)) ? kHighest : versionRequested;
    detail::SocketTable& table = detail::socketTable();
    std::lock_guard lock(table.mutex);
    table.starts.fetch_add(1, std::memory_order_release);
    return 0;
}

int wsaCleanup()
{
    detail::SocketTable& table = detail::socketTable();
    std::vector<SocketPtr> open;
    {
        std::lock_guard lock(table.mutex);
        if (table.starts.load() == 0)
            return fail(WSANOTINITIALISED);
        if (table.starts.fetch_sub(1) > 1)
            return 0;
        for (auto& entry : table.sockets)
            open.push_back(std::move(entry.second));
        table.sockets.clear();
    }
    for (const SocketPtr& socket : open)
        closeSocketObject(socket, true);
    detail::stopSocketWatcher();
    return 0;
}

SOCKET socket(int af, int type, int protocol)
{
    if (!detail::wsaStarted())
        return INVALID_SOCKET;
    const int fd = ::socket(af, type | SOCK_CLOEXEC, protocol);
    if (fd < 0)
    {
        failErrno(errno);
        return INVALID_SOCKET;
    }
    detail::SocketTable& table = detail::socketTable();
    std::lock_guard lock(table.mutex);
    if (table.starts.load() == 0) // a cleanup came in between
    {
        ::close(fd);
        fail(WSANOTINITIALISED);
        return INVALID_SOCKET;
    }
    do
        table.last = table.last >= detail::kLastValue ? 4 : table.last + 4;
    while (table.sockets.count(table.last) != 0);
    auto object = std::make_shared<SocketObject>(table.last, fd);
    object->nonBlocking = (type & SOCK_NONBLOCK) != 0;
    table.sockets.emplace(table.last, std::move(object));
    return table.last;
}

SOCKET wsaSocket(int af, int type, int protocol, const void* protocolInfo, UINT group, DWORD flags)
{
    if (!detail::wsaStarted())
        return INVALID_SOCKET;
    if (protocolInfo != nullptr || group != 0 || (flags & ~WSA_FLAG_OVERLAPPED) != 0)
    {
        fail(WSAEINVAL);
        return INVALID_SOCKET;
    }
    return socket(af, type, protocol);
}

int closesocket(SOCKET s)
{
    if (!detail::wsaStarted())
        return SOCKET_ERROR;
    SocketPtr socket;
    {
        detail::SocketTable& table = detail::socketTable();
        std::lock_guard lock(table.mutex);
        auto it = table.sockets.find(s);
        if (it == table.sockets.end())
            return fail(WSAENOTSOCK);
        socket = std::move(it->second);
        table.sockets.erase(it);
    }
    // Another holder is a call running on another thread (or the event thread for a moment).
    closeSocketObject(socket, socket.use_count() > 1);
    return 0;
}

int connect(SOCKET s, const sockaddr* name, int nameLength)
{
    SocketPtr socket = detail::findSocket(s);
    if (!socket)
        return SOCKET_ERROR;
    if (name == nullptr || nameLength <= 0)
        return fail(WSAEFAULT);
    std::unique_lock lock(socket->mutex);
    if (socket->nonBlocking)
    {
        if (::connect(socket->fd, name, static_cast<socklen_t>(nameLength)) == 0 || errno == EINPROGRESS)
        {
            // As on Windows the outcome of a non-blocking connect always comes as FD_CONNECT, also when the
            // system finished it at once.
            socket->link = SocketLink::Connecting;
            if (socket->watched)
                detail::noteSocketState(*socket, detail::pollSocket(*socket));
            return fail(WSAEWOULDBLOCK);
        }
        return failErrno(errno);
    }
    lock.unlock();
    const int result = ::connect(socket->fd, name, static_cast<socklen_t>(nameLength));
    const int err = errno;
    lock.lock();
    if (result != 0)
        return failErrno(err);
    socket->link = SocketLink::Connected;
    return 0;
}

int wsaConnect(SOCKET s, const sockaddr* name, int nameLength, const void* callerData, void* calleeData,
               const void* sqos, const void* gqos)
{
    if (callerData != nullptr || calleeData != nullptr || sqos != nullptr || gqos != nullptr)
    {
        if (!detail::wsaStarted())
            return SOCKET_ERROR;
        return fail(WSAEOPNOTSUPP);
    }
    return connect(s, name, nameLength);
}

int send(SOCKET s, const char* buffer, int length, int flags)
{
    SocketPtr socket = detail::findSocket(s);
    if (!socket)
        return SOCKET_ERROR;
    if (length < 0 || (buffer == nullptr && length > 0))
        return fail(WSAEFAULT);
    std::unique_lock lock(socket->mutex);
    int err = 0;
    const ssize_t sent =
        withSocketCall(*socket, lock,
                       [&]
                       {
                           ssize_t n;
                           do
                               n = ::send(socket->fd, buffer, static_cast<size_t>(length), flags | MSG_NOSIGNAL);
                           while (n < 0 && errno == EINTR);
                           err = n < 0 ? errno : 0;
                           return n;
                       });
    if (sent >= 0 && (sent == length || !socket->nonBlocking))
        return static_cast<int>(sent);
    if (sent >= 0 || err == EAGAIN)
    {
        // What was not taken can only go once the socket is writable again: FD_WRITE will say when.
        socket->writeEnabled = true;
        if (socket->watched)
            detail::noteSocketState(*socket, detail::pollSocket(*socket));
        return sent >= 0 ? static_cast<int>(sent) : fail(WSAEWOULDBLOCK);
    }
    if (err == EPIPE)
    {
        if (socket->lostErrno != 0)
            return fail(detail::lostConnectionError(socket->lostErrno));
        return fail(socket->sendShut ? WSAESHUTDOWN : WSAECONNRESET);
    }
    if (socket->link == SocketLink::Connected && detail::connectionLost(err))
    {
        detail::noteSocketError(*socket, err);
        return fail(detail::lostConnectionError(err));
    }
    return failErrno(err);
}

int recv(SOCKET s, char* buffer, int length, int flags)
{
    SocketPtr socket = detail::findSocket(s);
    if (!socket)
        return SOCKET_ERROR;
    if (length < 0 || (buffer == nullptr && length > 0))
        return fail(WSAEFAULT);
    std::unique_lock lock(socket->mutex);
    // Enabled before the call, so that data arriving during it is not missed; at worst FD_READ is recorded
    // for data this call takes, and the next recv finds nothing (WSAEWOULDBLOCK), as WinSock allows.
    socket->readEnabled = true;
    int err = 0;
    const ssize_t got = withSocketCall(*socket, lock,
                                       [&]
                                       {
                                           ssize_t n;
                                           do
                                               n = ::recv(socket->fd, buffer, static_cast<size_t>(length), flags);
                                           while (n < 0 && errno == EINTR);
                                           err = n < 0 ? errno : 0;
                                           return n;
                                       });
    if (got < 0)
    {
        if (err == EAGAIN)
            return fail(WSAEWOULDBLOCK);
        if (socket->link == SocketLink::Connected && detail::connectionLost(err))
        {
            detail::noteSocketError(*socket, err);
            return fail(detail::lostConnectionError(err));
        }
        return failErrno(err);
    }
    // More data may be waiting (FD_READ again), or the last data before the peer's close was taken (FD_CLOSE).
    if (socket->watched && (got == length || got == 0 || socket->peerClosed))
        detail::noteSocketState(*socket, detail::pollSocket(*socket));
    if (got == 0 && length > 0 && socket->lostErrno != 0)
        return fail(detail::lostConnectionError(socket->lostErrno));
    return static_cast<int>(got);
}

int shutdown(SOCKET s, int how)
{
    SocketPtr socket = detail::findSocket(s);
    if (!socket)
        return SOCKET_ERROR;
    if (how != SD_RECEIVE && how != SD_SEND && how != SD_BOTH)
        return fail(WSAEINVAL);
    std::lock_guard lock(socket->mutex);
    if (::shutdown(socket->fd, how) != 0)
        return failErrno(errno);
    if (how != SD_RECEIVE)
        socket->sendShut = true;
    return 0;
}

int ioctlsocket(SOCKET s, LONG command, ULONG* argument)
{
    SocketPtr socket = detail::findSocket(s);
    if (!socket)
        return SOCKET_ERROR;
    if (argument == nullptr)
        return fail(WSAEFAULT);
    std::lock_guard lock(socket->mutex);
    if (command == FIONBIO)
    {
        const bool nonBlocking = *argument != 0;
        if (!nonBlocking && socket->selected != 0)
            return fail(WSAEINVAL);
        const int fileFlags = ::fcntl(socket->fd, F_GETFL);
        if (fileFlags < 0 ||
            ::fcntl(socket->fd, F_SETFL, nonBlocking ? fileFlags | O_NONBLOCK : fileFlags & ~O_NONBLOCK) < 0)
            return failErrno(errno);
        socket->nonBlocking = nonBlocking;
        return 0;
    }
    if (command == FIONREAD)
    {
        int waiting = 0;
        if (::ioctl(socket->fd, FIONREAD, &waiting) < 0)
            return failErrno(errno);
        *argument = static_cast<ULONG>(waiting);
        return 0;
    }
    return fail(WSAEINVAL);
}

int setsockopt(SOCKET s, int level, int optionName, const char* optionValue, int optionLength)
{
    SocketPtr socket = detail::findSocket(s);
    if (!socket)
        return SOCKET_ERROR;
    if (optionValue == nullptr || optionLength < 0)
        return fail(WSAEFAULT);
    if (::setsockopt(socket->fd, level, optionName, optionValue, static_cast<socklen_t>(optionLength)) != 0)
        return failErrno(errno);
    return 0;
}

int getsockopt(SOCKET s, int level, int optionName, char* optionValue, int* optionLength)
{
    SocketPtr socket = detail::findSocket(s);
    if (!socket)
        return SOCKET_ERROR;
    if (optionValue == nullptr || optionLength == nullptr || *optionLength < 0)
        return fail(WSAEFAULT);
    std::lock_guard lock(socket->mutex);
    socklen_t length = static_cast<socklen_t>(*optionLength);
    if (::getsockopt(socket->fd, level, optionName, optionValue, &length) != 0)
        return failErrno(errno);
    *optionLength = static_cast<int>(length);
    if (level == SOL_SOCKET && optionName == SO_ERROR && length >= sizeof(int))
    {
        // Reading the error takes it from the system: the connection's events must still hear of it.
        int err;
        std::memcpy(&err, optionValue, sizeof err);
        detail::noteSocketError(*socket, err);
        err = wsaErrorFromErrno(err);
        std::memcpy(optionValue, &err, sizeof err);
    }
    return 0;
}

} // namespace plat
