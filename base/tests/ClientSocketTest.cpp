#include "tavik/ClientSocket.h"
#include "tavik/SocketDataMonitor.h"
#include "tavik/ThreadRoute.h"

#include "NetTestSupport.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace
{

// Records the socket's reports, which come on the socket-event thread.
class WaitingSink final : public Tavik::IClientClientSocketSink
{
public:
    void onConnectError(int32_t, const char* reason, int32_t code) override { add("error", reason, code); }
    void onConnected(int32_t) override { add("connected", "", 0); }
    void onReadable(int32_t) override { add("readable", "", 0); }
    void onClose(int32_t, const char* reason, int32_t code) override { add("close", reason, code); }
    void release() override {}

    // The first report of that kind ("connected", "error", ...), waiting for it.
    bool waitFor(const std::string& kind, std::string* reason = nullptr, int32_t* code = nullptr)
    {
        std::unique_lock lock(mutex_);
        for (;;)
        {
            for (const Report& r : reports_)
            {
                if (r.kind == kind)
                {
                    if (reason)
                        *reason = r.reason;
                    if (code)
                        *code = r.code;
                    return true;
                }
            }
            if (changed_.wait_for(lock, 10s) == std::cv_status::timeout)
                return false;
        }
    }

private:
    struct Report
    {
        std::string kind;
        std::string reason;
        int32_t code;
    };
    void add(const char* kind, const char* reason, int32_t code)
    {
        std::lock_guard lock(mutex_);
        reports_.push_back(Report{kind, reason ? reason : "", code});
        changed_.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Report> reports_;
};

// A plain loopback listener, independent of the code under test.
class Listener
{
public:
    Listener()
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        ::listen(fd_, 4);
        socklen_t length = sizeof(address);
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    ~Listener()
    {
        if (peer_ >= 0)
            ::close(peer_);
        ::close(fd_);
    }

    uint16_t port() const { return port_; }
    int accept()
    {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, 10000) != 1)
            return -1;
        peer_ = ::accept(fd_, nullptr, nullptr);
        return peer_;
    }
    // Exactly n bytes, or fewer when the peer closes or nothing comes for a long while.
    std::string read(size_t n)
    {
        std::string out;
        char buffer[65536];
        while (out.size() < n)
        {
            pollfd p{peer_, POLLIN, 0};
            if (::poll(&p, 1, 10000) != 1)
                break;
            const ssize_t got = ::recv(peer_, buffer, std::min(sizeof(buffer), n - out.size()), 0);
            if (got <= 0)
                break;
            out.append(buffer, size_t(got));
        }
        return out;
    }
    void write(const std::string& bytes) { ::send(peer_, bytes.data(), bytes.size(), MSG_NOSIGNAL); }

private:
    int fd_ = -1;
    int peer_ = -1;
    uint16_t port_ = 0;
};

std::string hex(std::initializer_list<int> bytes)
{
    std::string out;
    for (int b : bytes)
        out += char(b);
    return out;
}

class ClientSocketTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        route_ = Tavik::CThreadRoute::create();
        ASSERT_TRUE(route_->start());
        socket_ = Tavik::createClientSocket(5, &sink_, route_);
        ASSERT_NE(socket_, nullptr);
    }
    void TearDown() override
    {
        socket_->release();
        route_->release();
    }

    NetLogFolder log_;
    WaitingSink sink_;
    Tavik::CThreadRoute* route_ = nullptr;
    Tavik::CClientClientSocket* socket_ = nullptr;
};

TEST_F(ClientSocketTest, ConnectChecksHostAndPort)
{
    struct Case
    {
        const char* host;
        int32_t port;
        int32_t result;
        const char* logLine;
    };
    const Case cases[] = {
        {nullptr, 1234, 0, "开始进行连接(地址为NULL,1234),出错!!"},
        {"127.0.0.1", 0, 0, "开始进行连接(127.0.0.1,0),出错!!"},
        {"127.0.0.1", 65536, 0, "开始进行连接(127.0.0.1,65536),出错!!"},
        {"127.0.0.1", -5, 0, "开始进行连接(127.0.0.1,-5),出错!!"},
        {"127.0.0.1", 32768, 1, nullptr},
        {"127.0.0.1", 65535, 1, nullptr},
    };
    // The attempts themselves are not of interest here: a socket whose route has no thread only stores them.
    Tavik::CThreadRoute* idle = Tavik::CThreadRoute::create();
    Tavik::CClientClientSocket* socket = Tavik::createClientSocket(1, &sink_, idle);
    ASSERT_NE(socket, nullptr);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.port);
        EXPECT_EQ(socket->connect(c.host, c.port, nullptr), c.result);
        EXPECT_EQ(socket->state(), c.result == 1 ? 1 : 0);
        if (c.logLine != nullptr)
        {
            EXPECT_TRUE(log_.contains(c.logLine));
        }
        socket->close();
    }
    socket->release();
    idle->release();
}

TEST_F(ClientSocketTest, OptionsSetAndReadTheQueueLimit)
{
    intptr_t out = 77;
    EXPECT_EQ(socket_->option(1, 0, &out), 0);
    EXPECT_EQ(out, 77);
    EXPECT_EQ(socket_->option(1, 10000001, &out), 0);
    EXPECT_EQ(socket_->option(2, 0, &out), 1);
    EXPECT_EQ(out, 1000);
    EXPECT_EQ(socket_->option(1, 5000, &out), 1);
    EXPECT_EQ(out, 1000);
    EXPECT_EQ(socket_->option(2, 0, &out), 1);
    EXPECT_EQ(out, 5000);
    EXPECT_EQ(socket_->option(2, 0, nullptr), 0);
    EXPECT_EQ(socket_->option(3, 0, &out), 1);
    EXPECT_EQ(plat::SOCKET(out), plat::INVALID_SOCKET);
    EXPECT_EQ(socket_->option(4, 0, &out), 0);
}

TEST_F(ClientSocketTest, QueuedFramesReachThePeerWholeAndInOrder)
{
    Listener listener;
    ASSERT_EQ(socket_->connect("127.0.0.1", listener.port(), nullptr), 1);
    ASSERT_GE(listener.accept(), 0);
    ASSERT_TRUE(sink_.waitFor("connected"));
    // Far more than the kernel buffers hold while the peer does not read: most of it waits in the queue.
    std::string expected;
    for (int i = 0; i < 500; ++i)
    {
        std::string frame(4100, char('a' + i % 26));
        std::memcpy(frame.data(), &i, sizeof(i));
        ASSERT_EQ(socket_->send(frame.data(), int32_t(frame.size())), 1) << i;
        expected += frame;
    }
    const std::string got = listener.read(expected.size());
    ASSERT_EQ(got.size(), expected.size());
    EXPECT_TRUE(got == expected);
}

TEST_F(ClientSocketTest, SendAndReceiveNeedAConnection)
{
    char buffer[16];
    int32_t length = sizeof(buffer);
    EXPECT_EQ(socket_->send("abc", 3), 0);
    EXPECT_EQ(socket_->receive(buffer, &length), 0);
    EXPECT_TRUE(log_.contains("错误消息(已经关闭连接),ErrCode(0)"));
}

TEST(SocketDataMonitorTest, RatesAreAveragesSinceTheReset)
{
    plat::ManualClock clock(5000);
    plat::ScopedClock scoped(clock);
    Tavik::CSocketDataMonitor monitor;
    monitor.reset();
    monitor.countSend(600);
    monitor.countSend(400);
    monitor.countReceive(3000);
    clock.advanceMilliseconds(2000);
    EXPECT_EQ(monitor.sentBytes(), 1000u);
    EXPECT_EQ(monitor.sendCount(), 2u);
    EXPECT_EQ(monitor.sendRate(), 500u);
    EXPECT_EQ(monitor.receiveRate(), 1500u);
    EXPECT_EQ(monitor.sendsPerMinute(), 60u);
    EXPECT_EQ(monitor.receivesPerMinute(), 30u);
    // Less than a second after the reset the rate is scaled up, never divided by zero.
    monitor.reset();
    monitor.countReceive(10);
    EXPECT_EQ(monitor.receiveRate(), 10000u);
    clock.advanceMilliseconds(250);
    EXPECT_EQ(monitor.receiveRate(), 40u);
}

struct ProxyCase
{
    const char* name;
    int32_t kind;
    const char* user;
    // The proxy's side: the request it must see (by length and bytes) and its answer, in turns.
    std::vector<std::pair<std::string, std::string>> turns;
    const char* error; // null: the connection is made
    int32_t code;
};

class ClientSocketProxyTest : public ClientSocketTest, public ::testing::WithParamInterface<ProxyCase>
{
};

TEST_P(ClientSocketProxyTest, HandshakeConnectsOrReportsTheRefusal)
{
    const ProxyCase& c = GetParam();
    Listener proxy;
    Tavik::ProxySettings settings;
    settings.enabled = 1;
    settings.kind = c.kind;
    std::strcpy(settings.host, "127.0.0.1");
    settings.port = proxy.port();
    std::strcpy(settings.userName, c.user);
    std::strcpy(settings.password, "pw");
    // The target (never contacted: the proxy answers for it) is 127.0.0.1:4660 (0x1234).
    ASSERT_EQ(socket_->connect("127.0.0.1", 0x1234, &settings), 1);
    ASSERT_GE(proxy.accept(), 0);
    for (const auto& [request, answer] : c.turns)
    {
        EXPECT_EQ(proxy.read(request.size()), request);
        proxy.write(answer);
    }
    if (c.error == nullptr)
    {
        ASSERT_TRUE(sink_.waitFor("connected"));
        EXPECT_TRUE(socket_->isConnected());
        // The connection now carries data both ways.
        EXPECT_EQ(socket_->send("ping", 4), 1);
        EXPECT_EQ(proxy.read(4), "ping");
        proxy.write("pong");
        ASSERT_TRUE(sink_.waitFor("readable"));
        char buffer[8];
        int32_t length = sizeof(buffer);
        EXPECT_EQ(socket_->receive(buffer, &length), 1);
        EXPECT_EQ(std::string(buffer, size_t(length)), "pong");
    }
    else
    {
        std::string reason;
        int32_t code = -1;
        ASSERT_TRUE(sink_.waitFor("error", &reason, &code));
        EXPECT_EQ(reason, c.error);
        EXPECT_EQ(code, c.code);
        EXPECT_FALSE(socket_->isConnected());
    }
}

const std::string kSocks5Connect = hex({5, 1, 0, 1, 127, 0, 0, 1, 0x12, 0x34});
const std::string kSocks5Granted = hex({5, 0, 0, 1, 10, 0, 0, 9, 0x50, 0x00});

INSTANTIATE_TEST_SUITE_P(
    Proxies, ClientSocketProxyTest,
    ::testing::Values(
        ProxyCase{"Socks5WithPassword",
                  5,
                  "user",
                  {{hex({5, 1, 2}), hex({5, 2})},
                   {hex({1, 4, 'u', 's', 'e', 'r', 2, 'p', 'w'}), hex({1, 0})},
                   {kSocks5Connect, kSocks5Granted}},
                  nullptr,
                  0},
        ProxyCase{"Socks5NamedBoundAddress",
                  5,
                  "",
                  {{hex({5, 1, 0}), hex({5, 0})}, {kSocks5Connect, hex({5, 0, 0, 3, 3, 'a', 'b', 'c', 0x50, 0x00})}},
                  nullptr,
                  0},
        ProxyCase{"Socks5MethodRefused", 5, "", {{hex({5, 1, 0}), hex({5, 0xFF})}}, "代理服务器拒绝请求", 256},
        ProxyCase{"Socks5BadPassword",
                  5,
                  "user",
                  {{hex({5, 1, 2}), hex({5, 2})}, {hex({1, 4, 'u', 's', 'e', 'r', 2, 'p', 'w'}), hex({1, 1})}},
                  "请重新输入您通向代理服务器的用户名和密码",
                  256},
        ProxyCase{"Socks5ConnectRefused",
                  5,
                  "",
                  {{hex({5, 1, 0}), hex({5, 0})}, {kSocks5Connect, hex({5, 5, 0, 1})}},
                  "代理服务器拒绝向远程连接的请求",
                  256},
        ProxyCase{"Socks4Granted",
                  4,
                  "",
                  {{hex({4, 1, 0x12, 0x34, 127, 0, 0, 1, 0}), hex({0, 90, 0, 0, 0, 0, 0, 0})}},
                  nullptr,
                  0},
        ProxyCase{"Socks4Rejected",
                  4,
                  "",
                  {{hex({4, 1, 0x12, 0x34, 127, 0, 0, 1, 0}), hex({0, 91, 0, 0, 0, 0, 0, 0})}},
                  "代理服务器拒绝连接或连接失败",
                  256}),
    [](const ::testing::TestParamInfo<ProxyCase>& info) { return std::string(info.param.name); });

} // namespace
