#include "tavik/ClientLink.h"
#include "tavik/ClientSocketFactory.h"

#include "NetTestSupport.h"
#include "ScriptedSocket.h"

#include "scriptserver/ScriptServer.h"

#include "plat/thread.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace std::chrono_literals;
using scriptserver::Payload;
using scriptserver::Script;
using scriptserver::ScriptServer;

namespace
{

struct LinkEvent
{
    enum Kind
    {
        ConnectError,
        Connected,
        Receive,
        Close,
    };
    Kind kind;
    int32_t id;
    std::string data; // reason text or payload
    int32_t code;
    plat::DWORD thread;
};

class RecordingSink final : public Tavik::IClientLinkSink
{
public:
    void onConnectError(int32_t id, const char* reason, int32_t code) override
    {
        add(LinkEvent::ConnectError, id, reason ? reason : "", code);
    }
    void onConnected(int32_t id) override { add(LinkEvent::Connected, id, "", 0); }
    void onReceive(int32_t id, const uint8_t* payload, int32_t length) override
    {
        add(LinkEvent::Receive, id, std::string(reinterpret_cast<const char*>(payload), size_t(length)), 0);
    }
    void onClose(int32_t id, const char* reason, int32_t code) override
    {
        add(LinkEvent::Close, id, reason ? reason : "", code);
    }
    void release() override {}

    std::vector<const LinkEvent*> of(LinkEvent::Kind kind) const
    {
        std::vector<const LinkEvent*> out;
        for (const LinkEvent& e : events)
        {
            if (e.kind == kind)
                out.push_back(&e);
        }
        return out;
    }
    size_t count(LinkEvent::Kind kind) const { return of(kind).size(); }

    std::vector<LinkEvent> events;

private:
    void add(LinkEvent::Kind kind, int32_t id, std::string data, int32_t code)
    {
        events.push_back(LinkEvent{kind, id, std::move(data), code, plat::getCurrentThreadId()});
    }
};

std::string bytesOf(const std::string& hex)
{
    return Payload::fromHex(hex).data();
}

// A loopback port nobody listens on.
uint16_t closedPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    socklen_t length = sizeof(address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

class ClientLinkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mainThread_ = plat::getCurrentThreadId();
        ASSERT_EQ(Tavik::getClientSocketFactory(&factory_), 1);
        link_ = factory_->createClientLink(0, &sink_);
        ASSERT_NE(link_, nullptr);
    }

    void TearDown() override
    {
        if (link_ != nullptr)
            link_->release();
        factory_->shutdown();
        if (server_)
            server_->stop();
    }

    void play(Script script)
    {
        server_ = std::make_unique<ScriptServer>(std::move(script));
        port_ = server_->start();
        ASSERT_NE(port_, 0);
    }

    void connect()
    {
        ASSERT_EQ(link_->connect("127.0.0.1", port_, nullptr), 1);
        ASSERT_TRUE(pumpUntil([&] { return !sink_.events.empty(); }));
        ASSERT_EQ(sink_.count(LinkEvent::Connected), 1u) << sink_.events.front().data;
    }

    void expectServerOk()
    {
        const auto outcome = server_->wait(10s);
        EXPECT_TRUE(outcome.ok) << outcome.report;
    }

    std::vector<std::string> received() const
    {
        std::vector<std::string> out;
        for (const LinkEvent* e : sink_.of(LinkEvent::Receive))
            out.push_back(e->data);
        return out;
    }

    NetLogFolder log_;
    RecordingSink sink_;
    Tavik::IClientSocketFactory* factory_ = nullptr;
    Tavik::IClientLink* link_ = nullptr;
    std::unique_ptr<ScriptServer> server_;
    uint16_t port_ = 0;
    plat::DWORD mainThread_ = 0;
};

TEST_F(ClientLinkTest, ConnectAndReceiveRunOnTheLinkThread)
{
    play(Script().send(Payload::fromHex("01 02 03")));
    connect();
    ASSERT_TRUE(pumpUntil([&] { return sink_.count(LinkEvent::Receive) == 1; }));
    EXPECT_EQ(received(), std::vector<std::string>{bytesOf("010203")});
    for (const LinkEvent& e : sink_.events)
    {
        EXPECT_EQ(e.id, 0);
        EXPECT_EQ(e.thread, mainThread_);
    }
    expectServerOk();
}

TEST_F(ClientLinkTest, FrameSplitOverThreeReadsIsDeliveredOnce)
{
    play(Script().send(Payload::fromHex("0A0B0C0D0E0F1011"), {3, 4}, 30ms).send(Payload::fromHex("FF")));
    connect();
    ASSERT_TRUE(pumpUntil([&] { return sink_.count(LinkEvent::Receive) == 2; }));
    EXPECT_EQ(received(), (std::vector<std::string>{bytesOf("0A0B0C0D0E0F1011"), bytesOf("FF")}));
}

TEST_F(ClientLinkTest, TwoFramesInOneReadAreBothDeliveredInOrder)
{
    play(Script().sendTogether({Payload::fromHex("1111"), Payload::fromHex("222222")}));
    connect();
    ASSERT_TRUE(pumpUntil([&] { return sink_.count(LinkEvent::Receive) == 2; }));
    EXPECT_EQ(received(), (std::vector<std::string>{bytesOf("1111"), bytesOf("222222")}));
}

TEST_F(ClientLinkTest, SmallestAndLargestLengthsAreAccepted)
{
    const std::string largest(16892, '\x5A');
    play(Script().send(Payload::fromHex("7F")).send(Payload().bytes(largest)));
    connect();
    ASSERT_TRUE(pumpUntil([&] { return sink_.count(LinkEvent::Receive) == 2; }));
    EXPECT_EQ(received(), (std::vector<std::string>{bytesOf("7F"), largest}));
    EXPECT_EQ(sink_.count(LinkEvent::Close), 0u);
}

class ClientLinkBadLengthTest : public ClientLinkTest, public ::testing::WithParamInterface<const char*>
{
};

TEST_P(ClientLinkBadLengthTest, ClosesWithIllegalDataAfterDeliveringEarlierFrames)
{
    // A good frame, then a header whose length is out of bounds, in one write.
    play(Script().sendRaw(bytesOf(std::string("03000000AB") + GetParam())));
    connect();
    ASSERT_TRUE(pumpUntil([&] { return sink_.count(LinkEvent::Close) == 1; }));
    EXPECT_EQ(received(), std::vector<std::string>{bytesOf("AB")});
    const LinkEvent* close = sink_.of(LinkEvent::Close).front();
    EXPECT_EQ(close->data, "收到非法数据");
    EXPECT_EQ(close->code, 0);
    EXPECT_FALSE(link_->getSocket()->isConnected());
    EXPECT_TRUE(log_.contains("单个包不允许过大或等于0"));
}

// L = 2 and L = 16895 (0x41FF), each followed by a few bytes that must not be delivered.
INSTANTIATE_TEST_SUITE_P(Lengths, ClientLinkBadLengthTest, ::testing::Values("02000000", "FF41000001020304"));

TEST_F(ClientLinkTest, SendFramesPayloadsUpTo4096Bytes)
{
    std::string payload(4096, '\0');
    for (size_t i = 0; i < payload.size(); ++i)
        payload[i] = char(i * 7);
    // The server reads L = 0x1002 and the zero word, then exactly these 4096 bytes.
    play(Script().expect(Payload().bytes(payload)).expect(Payload()));
    EXPECT_EQ(link_->send(payload.data(), 4096), -1); // not connected yet
    connect();
    EXPECT_EQ(link_->send(payload.data(), 4097), -1);
    EXPECT_EQ(link_->send(payload.data(), 4096), 1);
    EXPECT_EQ(link_->send(nullptr, 0), 1);
    expectServerOk();
}

TEST_F(ClientLinkTest, ServerThatStopsReadingMakesTheQueueOverflow)
{
    play(Script().stopReading());
    connect();
    intptr_t old = 0;
    ASSERT_EQ(link_->getSocket()->option(1, 8, &old), 1);
    EXPECT_EQ(old, 1000);
    const std::string payload(4096, 'q');
    int32_t result = 1;
    for (int i = 0; i < 100000 && result == 1; ++i)
        result = link_->send(payload.data(), int32_t(payload.size()));
    EXPECT_EQ(result, 0);
    ASSERT_TRUE(pumpUntil([&] { return sink_.count(LinkEvent::Close) == 1; }));
    const LinkEvent* close = sink_.of(LinkEvent::Close).front();
    EXPECT_EQ(close->data, "数据包累积过多，关闭当前连接");
    EXPECT_EQ(close->code, 0);
    EXPECT_FALSE(link_->getSocket()->isConnected());
    EXPECT_TRUE(log_.contains("错误消息(数据包累积过多，关闭当前连接),ErrCode(0)"));
}

TEST_F(ClientLinkTest, RefusedPortGivesConnectError)
{
    port_ = closedPort();
    ASSERT_EQ(link_->connect("127.0.0.1", port_, nullptr), 1);
    ASSERT_TRUE(pumpUntil([&] { return !sink_.events.empty(); }));
    ASSERT_EQ(sink_.count(LinkEvent::ConnectError), 1u);
    const LinkEvent* error = sink_.of(LinkEvent::ConnectError).front();
    EXPECT_EQ(error->data, "服务器地址不正确或服务器不在运行，请稍候再试");
    EXPECT_EQ(error->code, 10061);
    EXPECT_EQ(error->thread, mainThread_);
    EXPECT_FALSE(link_->getSocket()->isConnected());
    EXPECT_TRUE(log_.contains("错误消息(服务器地址不正确或服务器不在运行，请稍候再试),ErrCode(10061)"));
}

TEST_F(ClientLinkTest, ServerCloseIsReportedOnceAndClosesTheSocket)
{
    play(Script().send(Payload::fromHex("42")).close());
    connect();
    ASSERT_TRUE(pumpUntil([&] { return sink_.count(LinkEvent::Close) == 1; }));
    EXPECT_EQ(received(), std::vector<std::string>{bytesOf("42")});
    EXPECT_EQ(sink_.of(LinkEvent::Close).front()->data, "与服务器失去联系");
    EXPECT_FALSE(link_->getSocket()->isConnected());
    EXPECT_TRUE(log_.contains("错误消息(与服务器失去联系),ErrCode(0)"));
    // Nothing more arrives for the closed connection.
    pumpUntil([] { return false; }, 50ms);
    EXPECT_EQ(sink_.count(LinkEvent::Close), 1u);
}

TEST_F(ClientLinkTest, CloseReportOfAnEarlierConnectionIsDropped)
{
    play(Script().close());
    connect();
    // The report is posted before its log line is written: wait for the line without dispatching, so that the
    // report stays queued while the link connects elsewhere.
    const auto end = std::chrono::steady_clock::now() + 20s;
    while (!log_.contains("错误消息(与服务器失去联系)") && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(1ms);
    ASSERT_TRUE(log_.contains("错误消息(与服务器失去联系)"));
    ScriptServer second(Script().send(Payload::fromHex("5151")));
    const uint16_t secondPort = second.start();
    link_->close();
    ASSERT_EQ(link_->connect("127.0.0.1", secondPort, nullptr), 1);
    // Connected again before the old report is dispatched.
    while (!link_->getSocket()->isConnected() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(1ms);
    ASSERT_TRUE(pumpUntil([&] { return sink_.count(LinkEvent::Receive) == 1; }));
    EXPECT_EQ(sink_.count(LinkEvent::Connected), 2u);
    EXPECT_EQ(sink_.count(LinkEvent::Close), 0u);
    EXPECT_TRUE(link_->getSocket()->isConnected());
    link_->release();
    link_ = nullptr;
}

TEST_F(ClientLinkTest, DesModeEnciphersWholeBlocksBothWays)
{
    // FIPS 46 example: key 133457799BBCDFF1 turns 0123456789ABCDEF into 85E813540F0AB405.
    play(Script()
             .expect(Payload::fromHex("85E813540F0AB405 A1A2A3A4"))
             .send(Payload::fromHex("85E813540F0AB405 B1B2B3B4")));
    connect();
    link_->setEncryption(true, 1, {0x13, 0x34, 0x57, 0x79, 0x9B, 0xBC, 0xDF, 0xF1});
    const std::string clear = bytesOf("0123456789ABCDEF A1A2A3A4");
    ASSERT_EQ(link_->send(clear.data(), int32_t(clear.size())), 1);
    ASSERT_TRUE(pumpUntil([&] { return sink_.count(LinkEvent::Receive) == 1; }));
    EXPECT_EQ(received(), std::vector<std::string>{bytesOf("0123456789ABCDEF B1B2B3B4")});
    expectServerOk();
}

TEST_F(ClientLinkTest, TakenOrOutOfRangeIdsAreRefused)
{
    RecordingSink other;
    EXPECT_EQ(factory_->createClientLink(0, &other), nullptr);
    EXPECT_EQ(factory_->createClientLink(63, &other), nullptr);
    EXPECT_EQ(factory_->createClientLink(-1, &other), nullptr);
    Tavik::IClientLink* second = factory_->createClientLink(62, &other);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getSocket()->getId(), 62);
    second->release();
    // The freed id can be taken again.
    second = factory_->createClientLink(62, &other);
    ASSERT_NE(second, nullptr);
    second->release();
}

// --- A link over a scripted socket, without network or proxy window ---------------------------------------

std::string frameOf(const std::string& payload)
{
    const size_t length = payload.size() + 2;
    return std::string{char(length & 0xFF), char(length >> 8), 0, 0} + payload;
}

// A sink that records what it gets and may run an action inside any of its calls.
class ActingSink final : public Tavik::IClientLinkSink
{
public:
    void onConnectError(int32_t, const char*, int32_t) override { note("error"); }
    void onConnected(int32_t) override { note("connected"); }
    void onReceive(int32_t, const uint8_t* payload, int32_t length) override
    {
        note(std::string(reinterpret_cast<const char*>(payload), size_t(length)));
    }
    void onClose(int32_t, const char* reason, int32_t) override { note(std::string("close:") + reason); }
    void release() override {}

    std::vector<std::string> seen;
    std::function<void()> action; // run once, after the first call is noted

private:
    void note(std::string what)
    {
        seen.push_back(std::move(what));
        if (action)
            std::exchange(action, nullptr)();
    }
};

struct ScriptedLink
{
    ScriptedLink()
    {
        link->setSocket(socket);
        link->setSink(&sink);
    }
    ~ScriptedLink()
    {
        if (link != nullptr)
            link->release();
    }

    Tavik::CClientLink* link = Tavik::CClientLink::create();
    ScriptedSocket* socket = new ScriptedSocket; // owned by the link
    ActingSink sink;
};

TEST(ClientLinkScripted, CloseSwitchesEncryptionOffAndDropsBufferedBytes)
{
    ScriptedLink s;
    // FIPS 46 example: with key 133457799BBCDFF1 the block 0123456789ABCDEF enciphers to 85E813540F0AB405.
    const std::string clear = bytesOf("0123456789ABCDEF");
    const std::string enciphered = bytesOf("85E813540F0AB405");
    s.link->setEncryption(true, 1, {0x13, 0x34, 0x57, 0x79, 0x9B, 0xBC, 0xDF, 0xF1});
    s.socket->chunks = {frameOf(enciphered) + frameOf("stale").substr(0, 5)};
    s.link->onReadable(0);
    EXPECT_EQ(s.sink.seen, std::vector<std::string>{clear}) << "deciphered while on; part of a frame kept";

    s.link->close();
    EXPECT_EQ(s.socket->closes, 1);
    s.socket->connected = true;
    s.sink.seen.clear();
    s.socket->chunks = {frameOf(enciphered)};
    s.link->onReadable(0);
    EXPECT_EQ(s.sink.seen, std::vector<std::string>{enciphered}) << "in the clear, and no stale bytes before it";
}

// The sink releases the link inside each of its calls; the link must not touch itself afterwards (ASan sees it).
TEST(ClientLinkScripted, SinkMayReleaseTheLinkInsideEachCallback)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> chunks;
        std::function<void(Tavik::CClientLink&)> event;
        std::vector<std::string> seen;
    };
    const Case cases[] = {
        {"receive, more frames waiting",
         {frameOf("one") + frameOf("two") + frameOf("three")},
         [](Tavik::CClientLink& link) { link.onReadable(0); },
         {"one"}},
        {"close on an illegal length",
         {std::string{2, 0, 0, 0} + frameOf("after")},
         [](Tavik::CClientLink& link) { link.onReadable(0); },
         {"close:收到非法数据"}},
        {"connection lost", {}, [](Tavik::CClientLink& link) { link.onClose(0, "lost", 0); }, {"close:lost"}},
        {"connect error", {}, [](Tavik::CClientLink& link) { link.onConnectError(0, "refused", 10061); }, {"error"}},
        {"connected", {}, [](Tavik::CClientLink& link) { link.onConnected(0); }, {"connected"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ScriptedLink s;
        s.socket->chunks = {c.chunks.begin(), c.chunks.end()};
        s.sink.action = [&s]
        {
            s.link->release();
            s.link = nullptr;
        };
        c.event(*s.link);
        EXPECT_EQ(s.link, nullptr);
        EXPECT_EQ(s.sink.seen, c.seen);
    }
}

} // namespace
