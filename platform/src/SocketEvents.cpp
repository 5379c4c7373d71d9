// WSAEventSelect-style network events: one thread watches the selected sockets with epoll (edge-triggered,
// so a socket that stays readable or writable costs nothing) and records events under WinSock's rules.
#include "SocketObject.h"
#include "plat/crash.h"
#include "plat/kernel.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace plat
{

namespace detail
{

namespace
{

static_assert(POLLIN == EPOLLIN && POLLOUT == EPOLLOUT && POLLERR == EPOLLERR && POLLHUP == EPOLLHUP &&
              POLLRDHUP == EPOLLRDHUP);

constexpr LONG kSupportedEvents = FD_READ | FD_WRITE | FD_CONNECT | FD_CLOSE;
constexpr uint64_t kWakeKey = 0; // never a SOCKET value

// Process-wide and never destroyed. The epoll set outlives the thread, so a socket can always be added to it.
struct Watcher
{
    std::mutex mutex; // guards starting and stopping the thread
    int epollFd = -1;
    int wakeFd = -1;
    std::thread* thread = nullptr;
    std::atomic<bool> stopping{false};
};

Watcher& watcher()
{
    static auto* w = new Watcher;
    return *w;
}

void watch(Watcher& w)
{
    // Like every thread of the platform's own: named, and with the crash filter's alternate signal stack.
    ::pthread_setname_np(::pthread_self(), "plat-sockets");
    attachCrashStack();
    epoll_event events[64];
    for (;;)
    {
        const int count = ::epoll_wait(w.epollFd, events, 64, -1);
        if (count < 0)
        {
            if (errno == EINTR)
                continue;
            return;
        }
        for (int i = 0; i < count; ++i)
        {
            if (events[i].data.u64 == kWakeKey)
            {
                uint64_t value;
                [[maybe_unused]] ssize_t n = ::read(w.wakeFd, &value, sizeof value);
                if (w.stopping.load())
                    return;
                continue;
            }
            SocketPtr socket = findSocketQuiet(static_cast<SOCKET>(events[i].data.u64));
            if (!socket)
                continue;
            // The state is read again under the lock: bits taken before a call that held it may be stale (an
            // unconnected socket reads as hung up, and a connect may have finished meanwhile).
            std::lock_guard lock(socket->mutex);
            if (socket->watched)
                noteSocketState(*socket, pollSocket(*socket));
        }
    }
}

int pendingErrno(int fd)
{
    int err = 0;
    socklen_t length = sizeof err;
    if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &length) != 0)
        return errno;
    return err;
}

int bytesWaiting(int fd)
{
    int waiting = 0;
    return ::ioctl(fd, FIONREAD, &waiting) == 0 ? waiting : 0;
}

void record(SocketObject& socket, int bit, int error)
{
    if ((socket.selected & (LONG{1} << bit)) == 0)
        return;
    socket.recorded |= LONG{1} << bit;
    socket.errors[bit] = error;
    if (socket.event != nullptr)
    {
        // May run on a caller's thread: a closed event object must not change its last error.
        const DWORD saved = getLastError();
        setEvent(socket.event);
        setLastError(saved);
    }
}

} // namespace

bool connectionLost(int err)
{
    return err == ECONNRESET || err == ECONNABORTED || err == ETIMEDOUT || err == EHOSTUNREACH || err == ENETUNREACH;
}

int lostConnectionError(int err)
{
    return err == ECONNRESET ? WSAECONNRESET : WSAECONNABORTED;
}

uint32_t pollSocket(const SocketObject& socket)
{
    pollfd p{socket.fd, POLLIN | POLLOUT | POLLRDHUP, 0};
    return ::poll(&p, 1, 0) == 1 ? static_cast<uint32_t>(p.revents) : 0;
}

void noteSocketError(SocketObject& socket, int err)
{
    if (err == 0)
        return;
    if (socket.link == SocketLink::Connecting)
    {
        socket.link = SocketLink::Failed;
        record(socket, FD_CONNECT_BIT, wsaErrorFromErrno(err));
    }
    else if (socket.link == SocketLink::Connected && socket.lostErrno == 0 && connectionLost(err))
    {
        socket.lostErrno = err;
        socket.peerClosed = true;
        if (!socket.closeRecorded)
        {
            // A reset is told at once, even with data still waiting, as WinSock does.
            socket.closeRecorded = true;
            record(socket, FD_CLOSE_BIT, lostConnectionError(err));
        }
    }
}

void noteSocketState(SocketObject& socket, uint32_t pollBits)
{
    if (socket.closed)
        return;
    if (socket.link == SocketLink::Connecting)
    {
        if ((pollBits & (EPOLLOUT | EPOLLERR | EPOLLHUP)) == 0)
            return; // still under way
        int err = pendingErrno(socket.fd);
        if (err == 0 && (pollBits & (EPOLLERR | EPOLLHUP)) != 0)
            err = ECONNABORTED; // failed, but the reason was already taken by another call
        if (err != 0)
        {
            noteSocketError(socket, err);
            return;
        }
        socket.link = SocketLink::Connected;
        socket.writeEnabled = true;
        record(socket, FD_CONNECT_BIT, 0);
    }
    if (socket.link != SocketLink::Connected)
        return;
    if (pollBits & EPOLLERR)
        noteSocketError(socket, pendingErrno(socket.fd));
    if (pollBits & (EPOLLHUP | EPOLLRDHUP))
        socket.peerClosed = true;
    // After the peer's close the socket reads as readable for good: only bytes still waiting are data.
    const bool data = (pollBits & EPOLLIN) != 0 && (!socket.peerClosed || bytesWaiting(socket.fd) > 0);
    if (data && socket.readEnabled)
    {
        socket.readEnabled = false;
        record(socket, FD_READ_BIT, 0);
    }
    // A graceful close is told once the data before it has been read.
    if (socket.peerClosed && !data && !socket.closeRecorded)
    {
        socket.closeRecorded = true;
        record(socket, FD_CLOSE_BIT, 0);
    }
    if ((pollBits & EPOLLOUT) != 0 && socket.writeEnabled && socket.lostErrno == 0)
    {
        socket.writeEnabled = false;
        record(socket, FD_WRITE_BIT, 0);
    }
}

bool startSocketWatcher()
{
    Watcher& w = watcher();
    std::lock_guard lock(w.mutex);
    if (w.thread != nullptr)
        return true;
    if (w.epollFd < 0)
    {
        const int epollFd = ::epoll_create1(EPOLL_CLOEXEC);
        const int wakeFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        epoll_event wake{};
        wake.events = EPOLLIN;
        wake.data.u64 = kWakeKey;
        if (epollFd < 0 || wakeFd < 0 || ::epoll_ctl(epollFd, EPOLL_CTL_ADD, wakeFd, &wake) != 0)
        {
            setLastError(static_cast<DWORD>(wsaErrorFromErrno(errno)));
            if (epollFd >= 0)
                ::close(epollFd);
            if (wakeFd >= 0)
                ::close(wakeFd);
            return false;
        }
        w.epollFd = epollFd;
        w.wakeFd = wakeFd;
    }
    w.stopping.store(false);
    try
    {
        w.thread = new std::thread(watch, std::ref(w));
    }
    catch (const std::system_error&)
    {
        setLastError(WSAENOBUFS);
        return false;
    }
    return true;
}

void stopSocketWatcher()
{
    Watcher& w = watcher();
    std::lock_guard lock(w.mutex);
    if (w.thread == nullptr)
        return;
    w.stopping.store(true);
    const uint64_t one = 1;
    [[maybe_unused]] ssize_t n = ::write(w.wakeFd, &one, sizeof one);
    w.thread->join();
    delete w.thread;
    w.thread = nullptr;
}

bool watchSocket(SocketObject& socket)
{
    if (socket.watched)
        return true;
    epoll_event e{};
    e.events = EPOLLIN | EPOLLOUT | EPOLLRDHUP | EPOLLET;
    e.data.u64 = socket.id;
    if (::epoll_ctl(watcher().epollFd, EPOLL_CTL_ADD, socket.fd, &e) != 0)
    {
        setLastError(static_cast<DWORD>(wsaErrorFromErrno(errno)));
        return false;
    }
    socket.watched = true;
    return true;
}

void unwatchSocket(SocketObject& socket)
{
    ::epoll_ctl(watcher().epollFd, EPOLL_CTL_DEL, socket.fd, nullptr);
    socket.watched = false;
}

} // namespace detail

namespace
{

int fail(int wsaError)
{
    setLastError(static_cast<DWORD>(wsaError));
    return SOCKET_ERROR;
}

} // namespace

WSAEVENT wsaCreateEvent()
{
    if (!detail::wsaStarted())
        return WSA_INVALID_EVENT;
    return createEvent(TRUE, FALSE, nullptr);
}

BOOL wsaCloseEvent(WSAEVENT event)
{
    return closeHandle(event);
}

int wsaEventSelect(SOCKET s, WSAEVENT event, LONG networkEvents)
{
    detail::SocketPtr socket = detail::findSocket(s);
    if (!socket)
        return SOCKET_ERROR;
    if ((networkEvents & ~detail::kSupportedEvents) != 0 || (networkEvents != 0 && event == nullptr))
        return fail(WSAEINVAL);
    if (networkEvents != 0 && !detail::startSocketWatcher())
        return SOCKET_ERROR;
    std::lock_guard lock(socket->mutex);
    const int fileFlags = ::fcntl(socket->fd, F_GETFL);
    if (fileFlags < 0 || ::fcntl(socket->fd, F_SETFL, fileFlags | O_NONBLOCK) < 0)
        return fail(wsaErrorFromErrno(errno));
    socket->nonBlocking = true;
    socket->selected = 0;
    socket->event = nullptr;
    socket->recorded = 0;
    for (int& e : socket->errors)
        e = 0;
    if (networkEvents == 0)
        return 0;
    if (!detail::watchSocket(*socket))
        return SOCKET_ERROR;
    socket->selected = networkEvents;
    socket->event = event;
    socket->readEnabled = true;
    socket->writeEnabled = true;
    socket->closeRecorded = false;
    detail::noteSocketState(*socket, detail::pollSocket(*socket));
    return 0;
}

int wsaEnumNetworkEvents(SOCKET s, WSAEVENT eventObject, WSANETWORKEVENTS* networkEvents)
{
    detail::SocketPtr socket = detail::findSocket(s);
    if (!socket)
        return SOCKET_ERROR;
    if (networkEvents == nullptr)
        return fail(WSAEFAULT);
    std::lock_guard lock(socket->mutex);
    // Under the socket's lock the event thread cannot record between the reset and the hand-out.
    if (eventObject != nullptr && !resetEvent(eventObject))
        return fail(WSAEINVAL);
    networkEvents->lNetworkEvents = socket->recorded;
    for (int bit = 0; bit < FD_MAX_EVENTS; ++bit)
    {
        networkEvents->iErrorCode[bit] = socket->errors[bit];
        socket->errors[bit] = 0;
    }
    socket->recorded = 0;
    return 0;
}

} // namespace plat
