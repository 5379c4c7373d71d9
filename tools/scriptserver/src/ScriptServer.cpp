#include "scriptserver/ScriptServer.h"

#include "HexDump.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace scriptserver
{

namespace
{

std::string errorText(int error)
{
    return std::strerror(error);
}

void closeFd(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

// Polls fd for events and the wake pipe together. Answers fd's revents, 0 on timeout, -1 when woken (or when
// poll itself fails, which leaves nothing to wait for).
int pollWith(int wake, int fd, short events, std::chrono::steady_clock::time_point deadline, bool timed)
{
    for (;;)
    {
        pollfd fds[2] = {{wake, POLLIN, 0}, {fd, events, 0}};
        int timeout = -1;
        if (timed)
        {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            timeout = static_cast<int>(std::max<int64_t>(0, std::min<int64_t>(left.count(), 1 << 30)));
        }
        const int n = ::poll(fds, fd >= 0 ? 2 : 1, timeout);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 || fds[0].revents != 0)
            return -1;
        if (n == 0)
        {
            if (std::chrono::steady_clock::now() < deadline)
                continue;
            return 0;
        }
        return fds[1].revents;
    }
}

int pollWith(int wake, int fd, short events)
{
    return pollWith(wake, fd, events, {}, false);
}

std::vector<bool> wildcards(const Payload& p)
{
    std::vector<bool> wild(p.size());
    for (size_t i = 0; i < wild.size(); ++i)
        wild[i] = p.isWildcard(i);
    return wild;
}

constexpr const char* alreadyClosed = "the connection was already closed by an earlier step";

} // namespace

// One accepted connection: the socket and the bytes received but not yet taken by a step.
class ScriptServer::Connection
{
public:
    enum class Io
    {
        Ok,
        Closed,  // the client closed (end of stream)
        Failed,  // reset or another socket error, in error
        Stopped, // the server is stopping
    };

    Connection(int fd, int wake) : fd_(fd), wake_(wake) {}
    ~Connection() { closeFd(fd_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    Io readMore()
    {
        if (fd_ < 0)
            return fail(alreadyClosed);
        for (;;)
        {
            char buffer[16384];
            const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
            if (n > 0)
            {
                in.append(buffer, static_cast<size_t>(n));
                return Io::Ok;
            }
            if (n == 0)
                return Io::Closed;
            if (errno == EINTR)
                continue;
            if (errno == ECONNRESET)
            {
                reset = true;
                return fail("the client reset the connection");
            }
            if (errno != EAGAIN && errno != EWOULDBLOCK)
                return fail("receive failed: " + errorText(errno));
            if (pollWith(wake_, fd_, POLLIN) < 0)
                return Io::Stopped;
        }
    }

    Io writeAll(std::string_view bytes)
    {
        if (fd_ < 0)
            return fail(alreadyClosed);
        if (writeShut)
            return fail("the connection was already closed for sending by an earlier step");
        while (!bytes.empty())
        {
            const ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (n > 0)
            {
                bytes.remove_prefix(static_cast<size_t>(n));
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
                return fail("send failed: " + errorText(errno));
            if (pollWith(wake_, fd_, POLLOUT) < 0)
                return Io::Stopped;
        }
        return Io::Ok;
    }

    bool pause(std::chrono::milliseconds duration)
    {
        return pollWith(wake_, -1, 0, std::chrono::steady_clock::now() + duration, true) >= 0;
    }

    Io fail(std::string why)
    {
        error = std::move(why);
        return Io::Failed;
    }

    int& fd() { return fd_; }
    int wake() const { return wake_; }

    std::string in;
    std::string error;
    bool reading = true;    // after the script: drain or only watch for the close
    bool writeShut = false; // a step closed the sending side
    bool reset = false;     // the client reset the connection

private:
    int fd_;
    int wake_;
};

namespace
{

// The problem, then the expected payload and what was received, both as hex dumps.
std::string frameFailure(const Payload& expected, std::string_view problem, std::string_view received,
                         std::string_view receivedHeader, size_t mark)
{
    std::string out(problem);
    out += "\n  expected (payload " + std::to_string(expected.size()) + " bytes" +
           (expected.allowsRest() ? ", then anything" : "") + "):\n";
    const std::vector<bool> wild = wildcards(expected);
    out += hexDump(expected.data(), &wild, mark);
    out += "  received (" + std::string(receivedHeader) + "):\n";
    out += hexDump(received, nullptr, mark);
    return out;
}

std::string fieldAt(const Payload& p, size_t offset)
{
    for (const Payload::Field& f : p.fields())
        if (offset >= f.offset && offset < f.offset + f.size)
            return " (in " + f.what + ")";
    return {};
}

// Empty when the payload matches, otherwise the problem with both dumps.
std::string comparePayload(const Payload& e, std::string_view payload, size_t length, unsigned word)
{
    const std::string header = "frame length " + std::to_string(length) + ", second word " + std::to_string(word) +
                               ", payload " + std::to_string(payload.size()) + " bytes";
    const size_t common = std::min(payload.size(), e.size());
    for (size_t i = 0; i < common; ++i)
        if (!e.isWildcard(i) && payload[i] != e.data()[i])
            return frameFailure(e, "the payload differs at offset " + std::to_string(i) + fieldAt(e, i), payload,
                                header, i);
    if (payload.size() < e.size() || (payload.size() > e.size() && !e.allowsRest()))
        return frameFailure(e,
                            "the payload is " + std::to_string(payload.size()) + " bytes, expected " +
                                std::to_string(e.size()) + fieldAt(e, common),
                            payload, header, common);
    if (word != 0)
        return frameFailure(e, "the second word is " + std::to_string(word) + ", the client sends 0", payload, header,
                            std::string_view::npos);
    return {};
}

} // namespace

ScriptServer::ScriptServer(Script script, bool loop) : ScriptServer(std::vector<Script>{std::move(script)}, loop) {}

ScriptServer::ScriptServer(std::vector<Script> scripts, bool loop) : scripts_(std::move(scripts)), loop_(loop)
{
    progress_ = "not started";
}

ScriptServer::~ScriptServer()
{
    stop();
}

uint16_t ScriptServer::start(uint16_t port)
{
    if (thread_.joinable() || listenFd_ >= 0 || finished_)
        return 0;
    auto failed = [&](const std::string& what)
    {
        const int error = errno;
        closeFd(listenFd_);
        closeFd(wakeRead_);
        closeFd(wakeWrite_);
        std::lock_guard lock(mutex_);
        decided_ = finished_ = true;
        outcome_ = {false,
                    "cannot listen on 127.0.0.1:" + std::to_string(port) + ": " + what + ": " + errorText(error)};
        changed_.notify_all();
        return uint16_t{0};
    };

    int wake[2];
    if (::pipe(wake) != 0)
        return failed("pipe");
    wakeRead_ = wake[0];
    wakeWrite_ = wake[1];
    ::fcntl(wakeRead_, F_SETFD, FD_CLOEXEC);
    ::fcntl(wakeWrite_, F_SETFD, FD_CLOEXEC);

    listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listenFd_ < 0)
        return failed("socket");
    ::fcntl(listenFd_, F_SETFD, FD_CLOEXEC);
    const int on = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    for (const Script& script : scripts_)
    {
        for (const Step& s : script.steps())
        {
            if (s.kind == Step::Kind::StopReading)
            {
                // A small receive window (inherited by the accepted socket) makes a client that keeps sending
                // pile up after kilobytes instead of megabytes.
                const int size = 4096;
                ::setsockopt(listenFd_, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
                break;
            }
        }
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        return failed("bind");
    if (::listen(listenFd_, 8) != 0)
        return failed("listen");
    socklen_t size = sizeof address;
    if (::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
        return failed("getsockname");
    ::fcntl(listenFd_, F_SETFL, O_NONBLOCK);

    setProgress("waiting for a connection");
    thread_ = std::thread(&ScriptServer::run, this);
    return ntohs(address.sin_port);
}

Outcome ScriptServer::wait(ms timeout)
{
    std::unique_lock lock(mutex_);
    if (timeout == forever)
        changed_.wait(lock, [&] { return decided_; });
    else if (!changed_.wait_for(lock, timeout, [&] { return decided_; }))
        return {false, "timed out after " + std::to_string(timeout.count()) + " ms, still at " + progress_};
    return outcome_;
}

bool ScriptServer::waitFinished(ms timeout)
{
    std::unique_lock lock(mutex_);
    if (timeout == forever)
    {
        changed_.wait(lock, [&] { return finished_; });
        return true;
    }
    return changed_.wait_for(lock, timeout, [&] { return finished_; });
}

void ScriptServer::stop()
{
    if (wakeWrite_ >= 0)
    {
        const char b = 1;
        [[maybe_unused]] ssize_t n = ::write(wakeWrite_, &b, 1);
    }
    if (thread_.joinable())
        thread_.join();
    closeFd(listenFd_);
    closeFd(wakeRead_);
    closeFd(wakeWrite_);
    std::lock_guard lock(mutex_);
    if (!decided_)
        outcome_ = {false, "stopped at " + progress_};
    decided_ = finished_ = true;
    changed_.notify_all();
}

void ScriptServer::decide(bool ok, std::string report)
{
    std::lock_guard lock(mutex_);
    if (decided_)
        return;
    decided_ = true;
    outcome_ = {ok, std::move(report)};
    changed_.notify_all();
}

void ScriptServer::setProgress(std::string progress)
{
    std::lock_guard lock(mutex_);
    progress_ = std::move(progress);
}

void ScriptServer::run()
{
    const size_t n = scripts_.size();
    for (int count = 1; n > 0; ++count)
    {
        const size_t index = static_cast<size_t>(count - 1) % n;
        const bool last = !loop_ && static_cast<size_t>(count) == n;
        script_ = &scripts_[index];
        setProgress(count == 1 ? "waiting for a connection" : "waiting for connection " + std::to_string(count));
        const int fd = acceptOne();
        if (fd < 0)
            break;
        Connection c(fd, wakeRead_);
        connection_ = count;
        if (!play(c))
            break;
        if (last)
            decide(true, {});
        setProgress("holding the connection after the script");
        hold(c);
        if (last)
            break;
    }
    std::lock_guard lock(mutex_);
    finished_ = true;
    changed_.notify_all();
}

int ScriptServer::acceptOne()
{
    for (;;)
    {
        const int fd = ::accept(listenFd_, nullptr, nullptr);
        if (fd >= 0)
        {
            ::fcntl(fd, F_SETFD, FD_CLOEXEC);
            ::fcntl(fd, F_SETFL, O_NONBLOCK);
            // Pieces of a cut frame must leave as they were written, not merged while waiting for an ACK.
            const int on = 1;
            ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
            return fd;
        }
        if (errno == EINTR || errno == ECONNABORTED)
            continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK)
        {
            decide(false, "accept failed: " + errorText(errno));
            return -1;
        }
        if (pollWith(wakeRead_, listenFd_, POLLIN) < 0)
            return -1;
    }
}

bool ScriptServer::play(Connection& c)
{
    const auto& steps = script_->steps();
    for (size_t i = 0; i < steps.size(); ++i)
    {
        std::string where =
            "step " + std::to_string(i + 1) + " of " + std::to_string(steps.size()) + " (" + steps[i].what + ")";
        if (loop_ || scripts_.size() > 1)
            where = "connection " + std::to_string(connection_) + ", " + where;
        setProgress(where);
        const std::optional<std::string> failure = runStep(c, steps[i], where);
        if (!failure)
            return false;
        if (!failure->empty())
        {
            decide(false, where + ": " + *failure);
            return false;
        }
        if (trace_)
            trace_(where);
    }
    return true;
}

std::optional<std::string> ScriptServer::runStep(Connection& c, const Step& step, const std::string& where)
{
    using Io = Connection::Io;
    switch (step.kind)
    {
    case Step::Kind::Send:
    {
        std::string_view rest = step.bytes;
        Io io = Io::Ok;
        for (size_t piece : step.pieces)
        {
            io = c.writeAll(rest.substr(0, piece));
            rest.remove_prefix(piece);
            if (io == Io::Ok && !c.pause(step.pause))
                io = Io::Stopped;
            if (io != Io::Ok)
                break;
        }
        if (io == Io::Ok)
            io = c.writeAll(rest);
        if (io == Io::Stopped)
            return std::nullopt;
        return io == Io::Ok ? std::string() : c.error;
    }
    case Step::Kind::Expect:
        return expectFrame(c, step.expected, where);
    case Step::Kind::ExpectClose:
    {
        Io io = Io::Ok;
        while (c.in.empty() && io == Io::Ok)
            io = c.readMore();
        if (io == Io::Stopped)
            return std::nullopt;
        closeFd(c.fd());
        if (!c.in.empty())
            return "the client sent bytes instead of closing:\n" + hexDump(c.in);
        if (io == Io::Failed && !c.reset)
            return c.error;
        return std::string();
    }
    case Step::Kind::Wait:
        if (!c.pause(step.pause))
            return std::nullopt;
        return std::string();
    case Step::Kind::StopReading:
        c.reading = false;
        return std::string();
    case Step::Kind::Close:
        if (c.fd() < 0)
            return std::string(alreadyClosed);
        c.writeShut = true;
        if (::shutdown(c.fd(), SHUT_WR) != 0)
            return "shutdown failed: " + errorText(errno);
        return std::string();
    case Step::Kind::Reset:
    {
        if (c.fd() < 0)
            return std::string(alreadyClosed);
        const linger abort{1, 0};
        ::setsockopt(c.fd(), SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
        closeFd(c.fd());
        return std::string();
    }
    }
    return std::string();
}

std::optional<std::string> ScriptServer::expectFrame(Connection& c, const Payload& expected, const std::string& where)
{
    using Io = Connection::Io;
    Io io = Io::Ok;
    auto need = [&](size_t count)
    {
        while (c.in.size() < count)
        {
            io = c.readMore();
            if (io != Io::Ok)
                return false;
            setProgress(where + "; received so far:\n" + hexDump(c.in));
        }
        return true;
    };
    // Cut short before a whole frame: what was expected and what came.
    auto cutShort = [&](std::string problem)
    {
        const std::vector<bool> wild = wildcards(expected);
        return problem + "\n  expected a frame with the payload:\n" + hexDump(expected.data(), &wild) +
               "  received:\n" + hexDump(c.in);
    };
    auto ended = [&]() -> std::optional<std::string>
    {
        if (io == Io::Stopped)
            return std::nullopt;
        if (io == Io::Failed)
            return cutShort(c.error);
        return cutShort(c.in.empty() ? "the client closed the connection instead of sending a frame"
                                     : "the client closed the connection before the frame was complete");
    };

    if (!need(4))
        return ended();
    const size_t length = static_cast<uint8_t>(c.in[0]) | static_cast<uint8_t>(c.in[1]) << 8;
    const unsigned word = static_cast<uint8_t>(c.in[2]) | static_cast<uint8_t>(c.in[3]) << 8;
    if (length < 2)
        return cutShort("the client sent a frame length of " + std::to_string(length) + ", below 2");
    if (!need(length + 2))
        return ended();
    const std::string payload = c.in.substr(4, length - 2);
    c.in.erase(0, length + 2);
    return comparePayload(expected, payload, length, word);
}

void ScriptServer::hold(Connection& c)
{
    while (c.fd() >= 0)
    {
        const int revents = pollWith(c.wake(), c.fd(), c.reading ? POLLIN : POLLRDHUP);
        if (revents < 0)
            return;
        if (c.reading)
        {
            char buffer[16384];
            const ssize_t n = ::recv(c.fd(), buffer, sizeof buffer, 0);
            if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK))
                return;
        }
        else if (revents & (POLLRDHUP | POLLHUP | POLLERR))
        {
            return;
        }
    }
}

} // namespace scriptserver
