#include "plat/socket.h"
#include "plat/kernel.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <functional>
#include <poll.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace plat
{
namespace
{

constexpr DWORD kLongWait = 10000; // ms; only reached when something is broken
constexpr DWORD kQuiet = 50;       // ms in which nothing more may be recorded
constexpr LONG kAllEvents = FD_READ | FD_WRITE | FD_CONNECT | FD_CLOSE;

sockaddr_in loopback(uint16_t port)
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

uint16_t boundPort(int fd)
{
    sockaddr_in a{};
    socklen_t length = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &length);
    return ntohs(a.sin_port);
}

struct Fd
{
    explicit Fd(int fd = -1) : fd(fd) {}
    ~Fd() { reset(); }
    void reset()
    {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
    int fd;
};

// A plain POSIX socket bound to 127.0.0.1 on a free port: the far end of the sockets under test. Without
// listening it refuses connections, and its port stays ours.
class Peer
{
public:
    explicit Peer(bool listening = true, int receiveBuffer = 0)
    {
        socket_.fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (receiveBuffer > 0)
            ::setsockopt(socket_.fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
        sockaddr_in a = loopback(0);
        EXPECT_EQ(::bind(socket_.fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
        if (listening)
        {
            EXPECT_EQ(::listen(socket_.fd, 32), 0);
        }
        port_ = boundPort(socket_.fd);
    }
    uint16_t port() const { return port_; }
    // The next connection; -1 when none comes.
    int accept()
    {
        pollfd p{socket_.fd, POLLIN, 0};
        if (::poll(&p, 1, kLongWait) != 1)
            return -1;
        return ::accept4(socket_.fd, nullptr, nullptr, SOCK_CLOEXEC);
    }

private:
    Fd socket_;
    uint16_t port_ = 0;
};

class SocketTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A send that raised SIGPIPE would end the test program.
        oldSigpipe_ = std::signal(SIGPIPE, SIG_DFL);
        WSADATA data;
        ASSERT_EQ(wsaStartup(MAKEWORD(2, 2), &data), 0);
        event_ = wsaCreateEvent();
        ASSERT_NE(event_, WSA_INVALID_EVENT);
    }
    void TearDown() override
    {
        EXPECT_TRUE(wsaCloseEvent(event_));
        EXPECT_EQ(wsaCleanup(), 0);
        std::signal(SIGPIPE, oldSigpipe_);
    }

    // A socket with the events selected on event_, its non-blocking connect to port under way.
    SOCKET connectSelected(uint16_t port, LONG events = kAllEvents)
    {
        SOCKET s = wsaSocket(AF_INET, SOCK_STREAM, IPPROTO_TCP, nullptr, 0, WSA_FLAG_OVERLAPPED);
        EXPECT_NE(s, INVALID_SOCKET);
        EXPECT_EQ(wsaEventSelect(s, event_, events), 0);
        sockaddr_in a = loopback(port);
        EXPECT_EQ(wsaConnect(s, reinterpret_cast<sockaddr*>(&a), sizeof a, nullptr, nullptr, nullptr, nullptr),
                  SOCKET_ERROR);
        EXPECT_EQ(wsaGetLastError(), WSAEWOULDBLOCK);
        return s;
    }

    // Waits on event_ and gathers records until every wanted event has been seen.
    WSANETWORKEVENTS collect(SOCKET s, LONG wanted)
    {
        WSANETWORKEVENTS all;
        while ((all.lNetworkEvents & wanted) != wanted)
        {
            if (waitForSingleObject(event_, kLongWait) != WAIT_OBJECT_0)
            {
                ADD_FAILURE() << "events seen " << all.lNetworkEvents << ", wanted " << wanted;
                break;
            }
            WSANETWORKEVENTS e;
            EXPECT_EQ(wsaEnumNetworkEvents(s, event_, &e), 0);
            merge(all, e);
        }
        return all;
    }

    static void merge(WSANETWORKEVENTS& all, const WSANETWORKEVENTS& e)
    {
        for (int bit = 0; bit < FD_MAX_EVENTS; ++bit)
            if (e.lNetworkEvents & (LONG{1} << bit))
                all.iErrorCode[bit] = e.iErrorCode[bit];
        all.lNetworkEvents |= e.lNetworkEvents;
    }

    // Nothing gets recorded for a while.
    bool quiet() { return waitForSingleObject(event_, kQuiet) == WAIT_TIMEOUT; }

    WSAEVENT event_ = WSA_INVALID_EVENT;
    void (*oldSigpipe_)(int) = SIG_DFL;
};

TEST(SocketStartup, VersionsAndReferenceCount)
{
    struct Case
    {
        WORD asked;
        int result;
        WORD granted;
    };
    const Case cases[] = {
        {MAKEWORD(2, 2), 0, MAKEWORD(2, 2)}, {MAKEWORD(1, 1), 0, MAKEWORD(1, 1)},
        {MAKEWORD(2, 0), 0, MAKEWORD(2, 0)}, {MAKEWORD(2, 3), 0, MAKEWORD(2, 2)},
        {MAKEWORD(3, 0), 0, MAKEWORD(2, 2)}, {MAKEWORD(0, 2), WSAVERNOTSUPPORTED, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.asked);
        WSADATA data;
        ASSERT_EQ(wsaStartup(c.asked, &data), c.result);
        EXPECT_EQ(data.wHighVersion, MAKEWORD(2, 2));
        if (c.result == 0)
        {
            EXPECT_EQ(data.wVersion, c.granted);
            EXPECT_EQ(wsaCleanup(), 0);
        }
    }
    EXPECT_EQ(wsaStartup(MAKEWORD(2, 2), nullptr), WSAEFAULT);

    // Nothing works before start-up or after the last clean-up.
    EXPECT_EQ(plat::socket(AF_INET, SOCK_STREAM, 0), INVALID_SOCKET);
    EXPECT_EQ(wsaGetLastError(), WSANOTINITIALISED);
    EXPECT_EQ(wsaCleanup(), SOCKET_ERROR);
    EXPECT_EQ(wsaGetLastError(), WSANOTINITIALISED);

    WSADATA data;
    ASSERT_EQ(wsaStartup(MAKEWORD(2, 2), &data), 0);
    ASSERT_EQ(wsaStartup(MAKEWORD(2, 2), &data), 0);
    SOCKET s = plat::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    ASSERT_NE(s, INVALID_SOCKET);
    ULONG waiting = 1;
    EXPECT_EQ(wsaCleanup(), 0);
    EXPECT_EQ(ioctlsocket(s, FIONREAD, &waiting), 0) << "a start-up is still counted";
    EXPECT_EQ(waiting, 0u);
    EXPECT_EQ(wsaCleanup(), 0);
    EXPECT_EQ(ioctlsocket(s, FIONREAD, &waiting), SOCKET_ERROR);
    EXPECT_EQ(wsaGetLastError(), WSANOTINITIALISED);

    // The last clean-up closed the socket left open.
    ASSERT_EQ(wsaStartup(MAKEWORD(2, 2), &data), 0);
    EXPECT_EQ(closesocket(s), SOCKET_ERROR);
    EXPECT_EQ(wsaGetLastError(), WSAENOTSOCK);
    EXPECT_EQ(wsaCleanup(), 0);
}

TEST(SocketErrors, ErrnoMapsToWinSockNumbers)
{
    const std::pair<int, int> cases[] = {
        {0, 0},
        {EAGAIN, WSAEWOULDBLOCK},
        {EINPROGRESS, WSAEINPROGRESS},
        {EFAULT, WSAEFAULT},
        {EINVAL, WSAEINVAL},
        {ENOTSOCK, WSAENOTSOCK},
        {EMSGSIZE, WSAEMSGSIZE},
        {EADDRINUSE, WSAEADDRINUSE},
        {ENETUNREACH, WSAENETUNREACH},
        {ECONNABORTED, WSAECONNABORTED},
        {ECONNRESET, WSAECONNRESET},
        {EPIPE, WSAECONNRESET},
        {ENOTCONN, WSAENOTCONN},
        {ETIMEDOUT, WSAETIMEDOUT},
        {ECONNREFUSED, WSAECONNREFUSED},
        {EHOSTUNREACH, WSAEHOSTUNREACH},
        {ENOENT, WSAEINVAL}, // no counterpart
    };
    for (const auto& [err, wsa] : cases)
        EXPECT_EQ(wsaErrorFromErrno(err), wsa) << std::strerror(err);

    // The WinSock error is the thread's last error.
    wsaSetLastError(WSAETIMEDOUT);
    EXPECT_EQ(getLastError(), DWORD(WSAETIMEDOUT));
    std::thread([] { EXPECT_EQ(wsaGetLastError(), 0); }).join();
    EXPECT_EQ(wsaGetLastError(), WSAETIMEDOUT);
}

TEST_F(SocketTest, RefusedCallsSetTheirError)
{
    SOCKET s = plat::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    ASSERT_NE(s, INVALID_SOCKET);
    SOCKET closed = plat::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    ASSERT_EQ(closesocket(closed), 0);
    char buffer[8];
    ULONG value = 0;
    struct Case
    {
        const char* name;
        std::function<int()> call;
        int error;
    };
    const Case cases[] = {
        {"close an invalid socket", [&] { return closesocket(INVALID_SOCKET); }, WSAENOTSOCK},
        {"close twice", [&] { return closesocket(closed); }, WSAENOTSOCK},
        {"recv on a closed socket", [&] { return recv(closed, buffer, 8, 0); }, WSAENOTSOCK},
        {"recv unconnected", [&] { return recv(s, buffer, 8, 0); }, WSAENOTCONN},
        {"send without a buffer", [&] { return send(s, nullptr, 8, 0); }, WSAEFAULT},
        {"unknown ioctl", [&] { return ioctlsocket(s, 0x1234, &value); }, WSAEINVAL},
        {"ioctl without argument", [&] { return ioctlsocket(s, FIONBIO, nullptr); }, WSAEFAULT},
        {"select an unsupported event", [&] { return wsaEventSelect(s, event_, FD_READ | 8); }, WSAEINVAL},
        {"select without an event object", [&] { return wsaEventSelect(s, nullptr, FD_READ); }, WSAEINVAL},
        {"enumerate into nothing", [&] { return wsaEnumNetworkEvents(s, event_, nullptr); }, WSAEFAULT},
        {"connect without an address", [&] { return connect(s, nullptr, 16); }, WSAEFAULT},
        {"connect with connect data", [&] { return wsaConnect(s, nullptr, 16, buffer, nullptr, nullptr, nullptr); },
         WSAEOPNOTSUPP},
        {"bad shutdown kind", [&] { return shutdown(s, 3); }, WSAEINVAL},
        {"socket in a group",
         [&] { return wsaSocket(AF_INET, SOCK_STREAM, 0, nullptr, 1, 0) == INVALID_SOCKET ? SOCKET_ERROR : 0; },
         WSAEINVAL},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        wsaSetLastError(0);
        EXPECT_EQ(c.call(), SOCKET_ERROR);
        EXPECT_EQ(wsaGetLastError(), c.error);
    }
    EXPECT_EQ(closesocket(s), 0);
}

TEST(SocketAddress, InetAddrReadsTheClassicForms)
{
    struct Case
    {
        const char* text;
        uint32_t host; // host byte order; INADDR_NONE for refused text
    };
    const Case cases[] = {
        {"127.0.0.1", 0x7F000001},        {"10.0.0.1", 0x0A000001},    {"0.0.0.0", 0},
        {"192.168.1.255", 0xC0A801FF},    {"10.0.258", 0x0A000102}, // a.b.c: c fills 16 bits
        {"10.65535", 0x0A00FFFF},                                   // a.b: b fills 24 bits
        {"16909060", 0x01020304},                                   // a: 32 bits
        {"0x7f.1", 0x7F000001},                                     // hex
        {"010.0.0.1", 0x08000001},                                  // octal
        {"255.255.255.255", INADDR_NONE}, {"256.0.0.1", INADDR_NONE},  {"1.2.3.256", INADDR_NONE},
        {"10.0.65536", INADDR_NONE},      {"4294967296", INADDR_NONE}, {"1.2.3.4.5", INADDR_NONE},
        {"1.2.3.", INADDR_NONE},          {"1..2.3", INADDR_NONE},     {".1.2.3", INADDR_NONE},
        {"1.2.3.4x", INADDR_NONE},        {"1.2.3.4 ", INADDR_NONE},   {"-1.2.3.4", INADDR_NONE},
        {"08.1.1.1", INADDR_NONE}, // 8 is no octal digit
        {"0x.1.1.1", INADDR_NONE},        {"host1", INADDR_NONE},      {"", INADDR_NONE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(inet_addr(c.text), htonl(c.host)) << c.text;
    EXPECT_EQ(inet_addr(nullptr), INADDR_NONE);

    in_addr a;
    a.s_addr = inet_addr("192.168.1.20");
    EXPECT_STREQ(plat::inet_ntoa(a), "192.168.1.20");
    a.s_addr = htonl(0xFFFFFFFF);
    EXPECT_STREQ(plat::inet_ntoa(a), "255.255.255.255");
}

TEST_F(SocketTest, NameLookupGivesIPv4Addresses)
{
    for (const char* name : {"localhost", "127.0.0.1"})
    {
        SCOPED_TRACE(name);
        hostent* host = gethostbyname(name);
        ASSERT_NE(host, nullptr);
        EXPECT_EQ(host->h_addrtype, AF_INET);
        EXPECT_EQ(host->h_length, 4);
        ASSERT_NE(host->h_addr_list[0], nullptr);
        in_addr first;
        std::memcpy(&first, host->h_addr_list[0], sizeof first);
        EXPECT_EQ(first.s_addr, htonl(INADDR_LOOPBACK));
    }
    EXPECT_EQ(gethostbyname(nullptr), nullptr);
    EXPECT_EQ(wsaGetLastError(), WSAEFAULT);
}

TEST_F(SocketTest, ConnectRecordsConnectAndWriteOnce)
{
    Peer peer;
    SOCKET s = connectSelected(peer.port());
    Fd far(peer.accept());
    ASSERT_GE(far.fd, 0);
    WSANETWORKEVENTS e = collect(s, FD_CONNECT | FD_WRITE);
    EXPECT_EQ(e.lNetworkEvents, FD_CONNECT | FD_WRITE);
    EXPECT_EQ(e.iErrorCode[FD_CONNECT_BIT], 0);
    EXPECT_EQ(waitForSingleObject(event_, 0), WAIT_TIMEOUT) << "enumerating resets the event";
    EXPECT_TRUE(quiet());

    // A send that goes out whole does not re-enable FD_WRITE.
    EXPECT_EQ(send(s, "ping", 4, 0), 4);
    EXPECT_TRUE(quiet());
    char got[4];
    EXPECT_EQ(::recv(far.fd, got, 4, MSG_WAITALL), 4);
    EXPECT_EQ(std::memcmp(got, "ping", 4), 0);
    EXPECT_EQ(closesocket(s), 0);
}

TEST_F(SocketTest, RefusedPortRecordsConnectError)
{
    Peer closedPort(false);
    SOCKET s = connectSelected(closedPort.port());
    WSANETWORKEVENTS e = collect(s, FD_CONNECT);
    EXPECT_EQ(e.lNetworkEvents, FD_CONNECT) << "no FD_WRITE or FD_CLOSE with a failed connect";
    EXPECT_EQ(e.iErrorCode[FD_CONNECT_BIT], WSAECONNREFUSED);
    EXPECT_TRUE(quiet());
    EXPECT_EQ(closesocket(s), 0);
}

TEST_F(SocketTest, ReadIsReenabledOnlyByRecv)
{
    Peer peer;
    SOCKET s = connectSelected(peer.port());
    Fd far(peer.accept());
    collect(s, FD_CONNECT | FD_WRITE);

    ASSERT_EQ(::send(far.fd, "0123456789", 10, 0), 10);
    EXPECT_EQ(collect(s, FD_READ).lNetworkEvents, FD_READ);
    // More data without a recv in between records nothing.
    ASSERT_EQ(::send(far.fd, "abcdefghij", 10, 0), 10);
    EXPECT_TRUE(quiet());

    // A recv that leaves data behind records FD_READ again at once.
    char buffer[64];
    ASSERT_EQ(recv(s, buffer, 5, 0), 5);
    EXPECT_EQ(waitForSingleObject(event_, 0), WAIT_OBJECT_0);
    EXPECT_EQ(collect(s, FD_READ).lNetworkEvents, FD_READ);
    // One that takes everything does not, until more comes.
    ULONG waiting = 0;
    ASSERT_EQ(ioctlsocket(s, FIONREAD, &waiting), 0);
    EXPECT_EQ(waiting, 15u);
    ASSERT_EQ(recv(s, buffer, sizeof buffer, 0), 15);
    EXPECT_EQ(std::string(buffer, 15), "56789abcdefghij");
    EXPECT_TRUE(quiet());
    EXPECT_EQ(recv(s, buffer, sizeof buffer, 0), SOCKET_ERROR);
    EXPECT_EQ(wsaGetLastError(), WSAEWOULDBLOCK);

    ASSERT_EQ(::send(far.fd, "x", 1, 0), 1);
    EXPECT_EQ(collect(s, FD_READ).lNetworkEvents, FD_READ);
    EXPECT_EQ(closesocket(s), 0);
}

TEST_F(SocketTest, SelectRecordsWhatHoldsAlready)
{
    Peer peer;
    SOCKET s = plat::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in a = loopback(peer.port());
    ASSERT_EQ(connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a), 0) << "a blocking connect completes";
    Fd far(peer.accept());
    ASSERT_EQ(::send(far.fd, "x", 1, 0), 1);
    char c;
    ASSERT_EQ(recv(s, &c, 1, MSG_PEEK), 1); // blocks until the byte is there

    ASSERT_EQ(wsaEventSelect(s, event_, kAllEvents), 0);
    EXPECT_EQ(waitForSingleObject(event_, 0), WAIT_OBJECT_0);
    WSANETWORKEVENTS e;
    ASSERT_EQ(wsaEnumNetworkEvents(s, event_, &e), 0);
    EXPECT_EQ(e.lNetworkEvents, FD_READ | FD_WRITE) << "no FD_CONNECT for a connection made before";

    // Blocking mode is refused while events are selected, allowed once the selection is cancelled.
    ULONG blocking = 0;
    EXPECT_EQ(ioctlsocket(s, FIONBIO, &blocking), SOCKET_ERROR);
    EXPECT_EQ(wsaGetLastError(), WSAEINVAL);
    ASSERT_EQ(wsaEventSelect(s, nullptr, 0), 0);
    EXPECT_EQ(ioctlsocket(s, FIONBIO, &blocking), 0);
    EXPECT_EQ(recv(s, &c, 1, 0), 1);
    EXPECT_EQ(c, 'x');
    EXPECT_EQ(closesocket(s), 0);
}

TEST_F(SocketTest, WriteIsReenabledByAFullSendBufferOnceThePeerDrains)
{
    // A send that would block re-enables FD_WRITE; so does one the system took only part of, since the rest
    // can only go once the socket is writable again.
    for (const bool partial : {false, true})
    {
        SCOPED_TRACE(partial ? "partial send" : "would block");
        Peer peer(true, 4096); // small buffers fill fast
        SOCKET s = wsaSocket(AF_INET, SOCK_STREAM, IPPROTO_TCP, nullptr, 0, WSA_FLAG_OVERLAPPED);
        const int sendBuffer = 4096;
        ASSERT_EQ(setsockopt(s, SOL_SOCKET, SO_SNDBUF, reinterpret_cast<const char*>(&sendBuffer), sizeof sendBuffer),
                  0);
        ASSERT_EQ(wsaEventSelect(s, event_, kAllEvents), 0);
        sockaddr_in a = loopback(peer.port());
        ASSERT_EQ(plat::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a), SOCKET_ERROR);
        ASSERT_EQ(wsaGetLastError(), WSAEWOULDBLOCK);
        Fd far(peer.accept());
        collect(s, FD_CONNECT | FD_WRITE);

        size_t total = 0;
        if (partial)
        {
            const std::vector<char> big(4 << 20, 'x');
            const int taken = send(s, big.data(), static_cast<int>(big.size()), 0);
            ASSERT_GT(taken, 0);
            ASSERT_LT(taken, static_cast<int>(big.size()));
            total = static_cast<size_t>(taken);
        }
        else
        {
            const std::vector<char> chunk(8192, 'x');
            int result = 0;
            for (int i = 0; i < 10000 && result != SOCKET_ERROR; ++i)
            {
                result = send(s, chunk.data(), static_cast<int>(chunk.size()), 0);
                if (result > 0)
                    total += static_cast<size_t>(result);
            }
            ASSERT_EQ(result, SOCKET_ERROR);
            ASSERT_EQ(wsaGetLastError(), WSAEWOULDBLOCK);
        }

        std::vector<char> sink(65536);
        size_t drained = 0;
        while (drained < total)
        {
            const ssize_t n = ::recv(far.fd, sink.data(), sink.size(), 0);
            ASSERT_GT(n, 0);
            drained += static_cast<size_t>(n);
        }
        EXPECT_EQ(collect(s, FD_WRITE).lNetworkEvents, FD_WRITE);
        EXPECT_EQ(send(s, sink.data(), 100, 0), 100);
        EXPECT_EQ(closesocket(s), 0);
    }
}

TEST_F(SocketTest, PeerCloseRecordsCloseOnceTheDataIsRead)
{
    struct Case
    {
        const char* name;
        std::string data;
        bool reset;
        int closeError;
    };
    const Case cases[] = {
        {"graceful", "", false, 0},
        {"graceful after data", std::string(3000, 'd'), false, 0},
        {"reset", "", true, WSAECONNRESET},
        {"reset after data", "abc", true, WSAECONNRESET},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Peer peer;
        SOCKET s = connectSelected(peer.port());
        Fd far(peer.accept());
        collect(s, FD_CONNECT | FD_WRITE);
        if (!c.data.empty())
        {
            ASSERT_EQ(::send(far.fd, c.data.data(), c.data.size(), 0), ssize_t(c.data.size()));
        }
        if (c.reset)
        {
            const linger abort{1, 0};
            ::setsockopt(far.fd, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
        }
        far.reset();

        std::string got;
        size_t gotWhenClosed = 0;
        int closeError = -1;
        int lastRecv = 0;
        WSANETWORKEVENTS all;
        while ((all.lNetworkEvents & FD_CLOSE) == 0)
        {
            ASSERT_EQ(waitForSingleObject(event_, kLongWait), WAIT_OBJECT_0);
            WSANETWORKEVENTS e;
            ASSERT_EQ(wsaEnumNetworkEvents(s, event_, &e), 0);
            if (e.lNetworkEvents & FD_CLOSE)
            {
                gotWhenClosed = got.size();
                closeError = e.iErrorCode[FD_CLOSE_BIT];
            }
            if (e.lNetworkEvents & FD_READ)
            {
                char buffer[1024];
                while ((lastRecv = recv(s, buffer, sizeof buffer, 0)) > 0)
                    got.append(buffer, static_cast<size_t>(lastRecv));
            }
            merge(all, e);
        }
        EXPECT_EQ(closeError, c.closeError);
        char buffer[16];
        if (!c.reset)
        {
            EXPECT_EQ(gotWhenClosed, c.data.size()) << "FD_CLOSE waits for the data before it";
            EXPECT_EQ(got, c.data);
            EXPECT_EQ(recv(s, buffer, sizeof buffer, 0), 0);
        }
        else
        {
            // What was read before the reset is kept; then the reset is reported.
            EXPECT_EQ(c.data.compare(0, got.size(), got), 0);
            int r;
            while ((r = recv(s, buffer, sizeof buffer, 0)) > 0)
            {
            }
            EXPECT_EQ(r, SOCKET_ERROR);
            EXPECT_EQ(wsaGetLastError(), WSAECONNRESET);
            EXPECT_EQ(send(s, "x", 1, 0), SOCKET_ERROR) << "and no SIGPIPE";
            EXPECT_EQ(wsaGetLastError(), WSAECONNRESET);
        }
        EXPECT_TRUE(quiet()) << "FD_CLOSE is recorded once";
        EXPECT_EQ(closesocket(s), 0);
    }
}

TEST_F(SocketTest, SendToAClosedPeerFailsWithoutSigpipe)
{
    Peer peer;
    SOCKET s = plat::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP); // blocking, no events
    sockaddr_in a = loopback(peer.port());
    ASSERT_EQ(connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    Fd far(peer.accept());
    far.reset();
    char c;
    ASSERT_EQ(recv(s, &c, 1, 0), 0) << "the peer's close arrived";

    // The first send is answered by a reset; a later one fails (with EPIPE inside, which must not kill us).
    int result = 0;
    for (int i = 0; i < 1000 && result != SOCKET_ERROR; ++i)
    {
        result = send(s, "data", 4, 0);
        if (result != SOCKET_ERROR)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(result, SOCKET_ERROR);
    EXPECT_EQ(wsaGetLastError(), WSAECONNRESET);
    EXPECT_EQ(send(s, "data", 4, 0), SOCKET_ERROR);
    EXPECT_EQ(closesocket(s), 0);
}

TEST_F(SocketTest, ClosingASelectedSocketMidWaitLeavesTheEventAlone)
{
    Peer peer;
    SOCKET s = connectSelected(peer.port());
    Fd far(peer.accept());
    collect(s, FD_CONNECT | FD_WRITE);

    // The socket-event thread's loop: wait, then enumerate.
    std::atomic<int> wakes{0};
    std::atomic<int> enumError{0};
    std::thread route(
        [&]
        {
            while (waitForSingleObject(event_, kLongWait) == WAIT_OBJECT_0)
            {
                ++wakes;
                WSANETWORKEVENTS e;
                if (wsaEnumNetworkEvents(s, event_, &e) != 0)
                {
                    enumError = wsaGetLastError();
                    return;
                }
            }
        });
    EXPECT_EQ(closesocket(s), 0);
    // What the peer does now reaches no record and no event.
    ::send(far.fd, "late", 4, MSG_NOSIGNAL);
    far.reset();
    EXPECT_EQ(waitForSingleObject(event_, kQuiet), WAIT_TIMEOUT);
    ASSERT_TRUE(setEvent(event_)) << "the event object outlives the socket";
    route.join();
    EXPECT_EQ(wakes.load(), 1);
    EXPECT_EQ(enumError.load(), WSAENOTSOCK);
}

TEST_F(SocketTest, SocketsClosedWhileEventsArrive)
{
    // Events for sockets that are being closed must find nothing freed (under the address sanitizer).
    Peer peer;
    constexpr int kCount = 16;
    SOCKET sockets[kCount];
    std::vector<Fd> far(kCount);
    for (int i = 0; i < kCount; ++i)
    {
        sockets[i] = connectSelected(peer.port());
        far[static_cast<size_t>(i)].fd = peer.accept();
    }
    const std::string data(2000, 'z');
    for (int round = 0; round < 3; ++round)
        for (Fd& f : far)
            ::send(f.fd, data.data(), data.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    for (int i = 0; i < kCount; ++i)
    {
        far[static_cast<size_t>(i)].reset();
        EXPECT_EQ(closesocket(sockets[i]), 0);
    }
}

} // namespace
} // namespace plat
