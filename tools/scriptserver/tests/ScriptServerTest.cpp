#include "scriptserver/ScriptServer.h"

#include "HexDump.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <mutex>
#include <string>
#include <vector>

using namespace scriptserver;
using namespace std::chrono_literals;

namespace
{

constexpr auto patience = 10s; // only a broken server makes a test wait this long

Bytes hex(std::string_view h)
{
    return Payload::fromHex(h).data();
}

std::string hexOf(std::string_view bytes)
{
    return hexBytes(bytes, bytes.size());
}

// A plain blocking client, so the server is checked against nothing but the socket interface.
class TestClient
{
public:
    explicit TestClient(uint16_t port)
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        timeval tv{10, 0};
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        ::setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(port);
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    }
    ~TestClient() { close(); }

    bool connected() const { return connected_; }

    bool send(std::string_view bytes)
    {
        while (!bytes.empty())
        {
            const ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            bytes.remove_prefix(static_cast<size_t>(n));
        }
        return true;
    }

    // Exactly count bytes, or what came before the end or the timeout.
    std::string read(size_t count)
    {
        std::string out;
        while (out.size() < count)
        {
            char b[4096];
            const ssize_t n = ::recv(fd_, b, std::min(sizeof b, count - out.size()), 0);
            if (n <= 0)
                break;
            out.append(b, static_cast<size_t>(n));
        }
        return out;
    }

    std::string readOnce()
    {
        char b[4096];
        const ssize_t n = ::recv(fd_, b, sizeof b, 0);
        return n > 0 ? std::string(b, static_cast<size_t>(n)) : std::string();
    }

    // 0 at a graceful end, the error number of a failed read, -1 when bytes came instead.
    int readEnd()
    {
        char b;
        const ssize_t n = ::recv(fd_, &b, 1, 0);
        return n == 0 ? 0 : n < 0 ? errno : -1;
    }

    void reset()
    {
        const linger abort{1, 0};
        ::setsockopt(fd_, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
        close();
    }

    void close()
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }

    int fd() const { return fd_; }

private:
    int fd_ = -1;
    bool connected_ = false;
};

} // namespace

TEST(ScriptServerTest, SendsFramesFromHexAndTypedFieldsAndRawBytes)
{
    Script script;
    script.send(Payload::fromHex("01 02 ff"))
        .send(Payload()
                  .u8(7)
                  .u16(0x1234)
                  .u32(0xA1B2C3D4)
                  .i32(-2)
                  .f32(1.5f)
                  .text("收到")
                  .text("ab", 4)
                  .bytes(std::string_view("\x00\x09", 2)))
        .sendRaw(hex("02 00 00 00"))
        .sendRaw(hex("ff 41 00 00"));
    ScriptServer server(script);
    const uint16_t port = server.start();
    ASSERT_NE(port, 0);
    TestClient client(port);
    ASSERT_TRUE(client.connected());

    EXPECT_EQ(hexOf(client.read(7)), "05 00 00 00 01 02 ff");
    EXPECT_EQ(hexOf(client.read(30)), "1c 00 00 00 07 34 12 d4 c3 b2 a1 fe ff ff ff 00 00 c0 3f ca d5 b5 bd 00 "
                                      "61 62 00 00 00 09");
    EXPECT_EQ(hexOf(client.read(8)), "02 00 00 00 ff 41 00 00");
    const Outcome outcome = server.wait(patience);
    EXPECT_TRUE(outcome.ok) << outcome.report;
}

TEST(ScriptServerTest, ExpectMatchesFramesAndReportsEachKindOfMismatch)
{
    struct Case
    {
        const char* name;
        Payload expected;
        const char* sent; // what the client writes, as hex
        bool closeAfter;
        const char* problem; // nullptr: the frame matches
    };
    const Case cases[] = {
        {"exact", Payload::fromHex("01 02 03"), "05 00 00 00 01 02 03", false, nullptr},
        {"exact differs", Payload::fromHex("01 02 03"), "05 00 00 00 01 09 03", false,
         "the payload differs at offset 1 (in bytes 01 02 03)"},
        {"masked", Payload::fromHex("01 ?? 03"), "05 00 00 00 01 09 03", false, nullptr},
        {"fields", Payload().u16(5).text("ab"), "07 00 00 00 05 00 61 62 00", false, nullptr},
        {"field differs", Payload().u16(5).text("ab"), "07 00 00 00 05 00 61 63 00", false,
         "the payload differs at offset 3 (in text \"ab\")"},
        {"wildcard value", Payload().u16(5).any(4), "08 00 00 00 05 00 de ad be ef", false, nullptr},
        {"remainder allowed", Payload().u16(5).rest(), "06 00 00 00 05 00 ff ff", false, nullptr},
        {"remainder refused", Payload().u16(5), "06 00 00 00 05 00 ff ff", false, "the payload is 4 bytes, expected 2"},
        {"too short", Payload().u16(5).u32(1), "04 00 00 00 05 00", false,
         "the payload is 2 bytes, expected 6 (in u32 1)"},
        {"second word", Payload::fromHex("01"), "03 00 34 12 01", false, "the second word is 4660, the client sends 0"},
        {"length below 2", Payload::fromHex("01"), "01 00 00 00", false,
         "the client sent a frame length of 1, below 2"},
        {"cut short", Payload::fromHex("01 02"), "04 00 00", true,
         "the client closed the connection before the frame was complete"},
        {"no frame", Payload::fromHex("01 02"), "", true,
         "the client closed the connection instead of sending a frame"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ScriptServer server(Script().expect(c.expected));
        TestClient client(server.start());
        ASSERT_TRUE(client.connected());
        ASSERT_TRUE(client.send(hex(c.sent)));
        if (c.closeAfter)
            client.close();
        const Outcome outcome = server.wait(patience);
        if (!c.problem)
        {
            EXPECT_TRUE(outcome.ok) << outcome.report;
            continue;
        }
        EXPECT_FALSE(outcome.ok);
        EXPECT_NE(outcome.report.find(c.problem), std::string::npos) << outcome.report;
    }
}

TEST(ScriptServerTest, MismatchReportNamesTheStepAndShowsBothDumps)
{
    ScriptServer server(Script().send(Payload::fromHex("aa")).expect(Payload().u16(1).text("abc")));
    TestClient client(server.start());
    ASSERT_EQ(hexOf(client.read(5)), "03 00 00 00 aa");
    ASSERT_TRUE(client.send(hex("09 00 00 00 01 00 61 62 64 00 ff")));

    const Outcome outcome = server.wait(patience);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.report, "step 2 of 2 (expect u16 1, text \"abc\"): the payload differs at offset 4 (in text "
                              "\"abc\")\n"
                              "  expected (payload 6 bytes):\n"
                              "    0000  01 00 61 62 63 00\n"
                              "  received (frame length 9, second word 0, payload 7 bytes):\n"
                              "    0000  01 00 61 62 64 00 ff\n");
}

TEST(ScriptServerTest, LongDumpsKeepTheRowsAroundTheDifference)
{
    // The largest frame the client sends: a 4096-byte payload in a 4100-byte frame starting 02 10 00 00.
    ScriptServer server(Script().expect(Payload().bytes(std::string(4096, '\0'))));
    TestClient client(server.start());
    std::string sent = hex("02 10 00 00") + std::string(4096, '\0');
    sent[4 + 3000] = 1;
    ASSERT_TRUE(client.send(sent));

    const Outcome outcome = server.wait(patience);
    EXPECT_FALSE(outcome.ok);
    EXPECT_NE(outcome.report.find("differs at offset 3000"), std::string::npos) << outcome.report;
    EXPECT_NE(outcome.report.find("    0bb0  00 00 00 00 00 00 00 00 01 00"), std::string::npos) << outcome.report;
    EXPECT_NE(outcome.report.find("    ...\n"), std::string::npos);
    EXPECT_NE(outcome.report.find("    0ff0 "), std::string::npos); // the last row
    EXPECT_LT(outcome.report.size(), 4000u) << outcome.report;
}

TEST(ScriptServerTest, CutFrameArrivesWholeAfterThePauses)
{
    ScriptServer server(Script().send(Payload::fromHex("01 02 03 04 05 06"), {1, 3}, 5ms));
    const auto begin = std::chrono::steady_clock::now();
    TestClient client(server.start());
    EXPECT_EQ(hexOf(client.read(10)), "08 00 00 00 01 02 03 04 05 06");
    EXPECT_GE(std::chrono::steady_clock::now() - begin, 10ms); // two pauses between three pieces
    const Outcome outcome = server.wait(patience);
    EXPECT_TRUE(outcome.ok) << outcome.report;
}

TEST(ScriptServerTest, FramesSentTogetherArriveInOneRead)
{
    ScriptServer server(Script().sendTogether({Payload::fromHex("01"), Payload::fromHex("02 03")}));
    TestClient client(server.start());
    EXPECT_EQ(hexOf(client.readOnce()), "03 00 00 00 01 04 00 00 00 02 03");
}

TEST(ScriptServerTest, WaitDelaysTheNextStep)
{
    ScriptServer server(Script().wait(5ms).send(Payload::fromHex("01")));
    const auto begin = std::chrono::steady_clock::now();
    TestClient client(server.start());
    EXPECT_EQ(hexOf(client.read(5)), "03 00 00 00 01");
    EXPECT_GE(std::chrono::steady_clock::now() - begin, 5ms);
}

TEST(ScriptServerTest, CloseEndsGracefullyAndResetAborts)
{
    {
        ScriptServer server(Script().send(Payload::fromHex("01")).close());
        TestClient client(server.start());
        EXPECT_EQ(hexOf(client.read(5)), "03 00 00 00 01");
        EXPECT_EQ(client.readEnd(), 0);
        EXPECT_TRUE(server.wait(patience).ok);
        // After a graceful close the server still reads until the client closes too.
        EXPECT_FALSE(server.waitFinished(1ms));
        client.close();
        EXPECT_TRUE(server.waitFinished(patience));
    }
    {
        ScriptServer server(Script().reset());
        TestClient client(server.start());
        EXPECT_EQ(client.readEnd(), ECONNRESET);
        EXPECT_TRUE(server.wait(patience).ok);
        EXPECT_TRUE(server.waitFinished(patience));
    }
}

TEST(ScriptServerTest, ExpectCloseTakesACloseOrAResetButNotData)
{
    for (bool reset : {false, true})
    {
        ScriptServer server(Script().expectClose());
        TestClient client(server.start());
        ASSERT_TRUE(client.connected());
        reset ? client.reset() : client.close();
        const Outcome outcome = server.wait(patience);
        EXPECT_TRUE(outcome.ok) << outcome.report;
    }
    ScriptServer server(Script().expectClose());
    TestClient client(server.start());
    ASSERT_TRUE(client.send(hex("03 00 00 00 01")));
    const Outcome outcome = server.wait(patience);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.report, "step 1 of 1 (expect the client to close): the client sent bytes instead of closing:\n"
                              "    0000  03 00 00 00 01\n");
}

TEST(ScriptServerTest, AfterTheScriptTheConnectionIsDrainedUnlessReadingStopped)
{
    const std::string chunk(1 << 16, 'x');
    {
        // More than both socket buffers hold: only a reading server takes it all.
        ScriptServer server{Script()};
        TestClient client(server.start());
        for (int i = 0; i < 512; ++i)
            ASSERT_TRUE(client.send(chunk)) << "after " << i << " chunks";
        EXPECT_TRUE(server.wait(patience).ok);
        client.close();
        EXPECT_TRUE(server.waitFinished(patience));
    }
    {
        ScriptServer server(Script().stopReading());
        TestClient client(server.start());
        ASSERT_TRUE(client.connected());
        EXPECT_TRUE(server.wait(patience).ok);
        ::fcntl(client.fd(), F_SETFL, O_NONBLOCK);
        size_t sent = 0;
        ssize_t n = 0;
        while (sent < (64u << 20) && (n = ::send(client.fd(), chunk.data(), chunk.size(), MSG_NOSIGNAL)) > 0)
            sent += static_cast<size_t>(n);
        EXPECT_EQ(n, -1);
        EXPECT_EQ(errno, EAGAIN);
        EXPECT_FALSE(server.waitFinished(1ms)); // the connection is held open
    }
}

TEST(ScriptServerTest, TimeoutAndStopReportWhereThePlayIs)
{
    ScriptServer server(Script().expect(Payload::fromHex("01")));
    const uint16_t port = server.start();
    Outcome outcome = server.wait(1ms);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.report, "timed out after 1 ms, still at waiting for a connection");

    TestClient client(port);
    ASSERT_TRUE(client.send(hex("03 00")));
    const auto deadline = std::chrono::steady_clock::now() + patience;
    do
        outcome = server.wait(5ms);
    while (outcome.report.find("received so far") == std::string::npos && std::chrono::steady_clock::now() < deadline);
    EXPECT_EQ(outcome.report, "timed out after 5 ms, still at step 1 of 1 (expect bytes 01); received so far:\n"
                              "    0000  03 00\n");

    server.stop();
    outcome = server.wait(0ms);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.report.rfind("stopped at step 1 of 1 (expect bytes 01)", 0), 0u) << outcome.report;
    EXPECT_TRUE(server.waitFinished(0ms));
}

TEST(ScriptServerTest, LoopPlaysEachConnectionUntilOneFails)
{
    ScriptServer server(Script().send(Payload::fromHex("01")).expect(Payload::fromHex("02")), true);
    const uint16_t port = server.start();
    for (int i = 0; i < 2; ++i)
    {
        TestClient client(port);
        EXPECT_EQ(hexOf(client.read(5)), "03 00 00 00 01");
        ASSERT_TRUE(client.send(hex("03 00 00 00 02")));
        client.close();
    }
    TestClient client(port);
    EXPECT_EQ(hexOf(client.read(5)), "03 00 00 00 01");
    ASSERT_TRUE(client.send(hex("03 00 00 00 07")));
    const Outcome outcome = server.wait(patience);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.report.rfind("connection 3, step 2 of 2 (expect bytes 02): the payload differs", 0), 0u)
        << outcome.report;
    EXPECT_TRUE(server.waitFinished(patience));
}

TEST(ScriptServerTest, PortInUseIsReported)
{
    ScriptServer first{Script()};
    const uint16_t port = first.start();
    ASSERT_NE(port, 0);
    ScriptServer second{Script()};
    EXPECT_EQ(second.start(port), 0);
    const Outcome outcome = second.wait(0ms);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.report.rfind("cannot listen on 127.0.0.1:" + std::to_string(port) + ": bind: ", 0), 0u)
        << outcome.report;
}

TEST(ScriptServerTest, EachConnectionMeetsItsOwnScriptInTurn)
{
    ScriptServer server({Script().send(Payload::fromHex("0a")), Script().send(Payload::fromHex("0b"))});
    std::mutex traceLock;
    std::vector<std::string> trace;
    server.setTrace(
        [&](const std::string& step)
        {
            std::lock_guard lock(traceLock);
            trace.push_back(step);
        });
    const uint16_t port = server.start();
    ASSERT_NE(port, 0);
    {
        TestClient first(port);
        ASSERT_TRUE(first.connected());
        EXPECT_EQ(hexOf(first.read(5)), "03 00 00 00 0a");
    }
    TestClient second(port);
    ASSERT_TRUE(second.connected());
    EXPECT_EQ(hexOf(second.read(5)), "03 00 00 00 0b");
    const Outcome outcome = server.wait(patience);
    EXPECT_TRUE(outcome.ok) << outcome.report;
    std::lock_guard lock(traceLock);
    EXPECT_EQ(trace, (std::vector<std::string>{"connection 1, step 1 of 1 (send bytes 0a)",
                                               "connection 2, step 1 of 1 (send bytes 0b)"}))
        << "each step that went through is traced once";
}
