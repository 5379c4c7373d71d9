// The demo that scripts/run shows, played headless by the real main loop and stepped by the test: the scripted
// server's demo script, moved to a free port, must carry the client from the launcher record through every visit
// (login, line, reconnection, redirect, line request, character list) to its end without any input.
#include "GameTestSupport.h"
#include "support/ClientTestSupport.h"

#include "game/client/DriverFrame.h"
#include "game/core/GlobalProvider.h"
#include "game/entity/Entity.h"
#include "game/page/ActorPage.h"

#include "scriptserver/ScriptParser.h"
#include "scriptserver/ScriptServer.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

using namespace std::chrono_literals;

namespace
{

// A port nobody listens on now (the kernel's choice for a socket closed again at once).
uint16_t freePort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof a;
    uint16_t port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &size) == 0)
        port = ntohs(a.sin_port);
    ::close(fd);
    return port;
}

} // namespace

TEST(DemoScriptTest, TheClientPlaysTheDemoThroughWithoutInput)
{
    std::ifstream file(CLIENT_SOURCE_DIR "/tools/scriptserver/scripts/demo.script", std::ios::binary);
    ASSERT_TRUE(file);
    std::ostringstream read;
    read << file.rdbuf();
    std::string text = read.str();
    // The script names its own port wherever the client is sent back to it.
    const uint16_t port = freePort();
    ASSERT_NE(port, 0);
    const std::string from = "u16 8666";
    const std::string to = "u16 " + std::to_string(port);
    int moved = 0;
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()), ++moved)
        text.replace(at, from.size(), to);
    EXPECT_EQ(moved, 5) << "four lines and the redirect";
    scriptserver::ParsedScript parsed = scriptserver::parseScript(text);
    ASSERT_TRUE(parsed.script) << parsed.error;
    EXPECT_EQ(parsed.connections.size(), 6u);
    scriptserver::ScriptServer server(std::move(parsed.connections));
    ASSERT_EQ(server.start(port), port);

    plat::ManualClock clock(10000);
    plat::ScopedClock scopedClock(clock);
    PackResources pack;
    ClientFolder folder;
    folder.writeLauncherSettings();
    folder.write("record.data", records::launcherBytes(records::launcher("127.0.0.1", port)));
    GlobalProvider* g = global();
    g->parseCommandLine("record.data");
    ASSERT_TRUE(g->loadServerConfig());
    CDriverFrame frame;
    // Shut down on every way out, so that no client thread outlives the test's clock.
    struct Shutdown
    {
        CDriverFrame& frame;
        ~Shutdown() { frame.shutdown(); }
    } shutdown{frame};
    ASSERT_TRUE(frame.init());

    // Played through, or stopped at a step that failed.
    const auto decided = [&]
    {
        const scriptserver::Outcome o = server.wait(0ms);
        return o.ok || o.report.rfind("timed out", 0) != 0;
    };
    ASSERT_TRUE(stepUntil(frame, clock, decided, 20, 60s)) << server.wait(0ms).report;
    const scriptserver::Outcome outcome = server.wait(0ms);
    EXPECT_TRUE(outcome.ok) << outcome.report;

    // The end of the demo: in the game with the redirect's character and its two entities.
    EXPECT_EQ(g->getPageManager()->getCurrentPage()->getId(), 2);
    EXPECT_EQ(g->getPageManager()->getActorPage()->getSelectedActor(), 1);
    ASSERT_NE(g->getMainPlayer(), nullptr);
    EXPECT_EQ(g->getMainPlayer()->getId(), 0x100007u);
    EXPECT_NE(getEntityByHandle(0x300008), nullptr);
    EXPECT_EQ(g->getCurrentLineName(), "主服");
}
