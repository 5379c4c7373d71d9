// The client's main road against the scripted servers, headless: the real start-up and main loop, stepped by
// the test, from the launcher's record through the login server, the line server and the character list into
// the game page, where entities are created by kind and entity messages reach them by handle; then the line
// server closes the connection and the client goes back to character selection and reconnects by itself.
#include "GameTestSupport.h"
#include "support/ClientTestSupport.h"

#include "game/client/DriverFrame.h"
#include "game/core/ClientEvents.h"
#include "game/core/GlobalProvider.h"
#include "game/entity/Entity.h"
#include "game/page/ActorPage.h"
#include "game/page/GamePage.h"

#include "scriptserver/ScriptServer.h"

#include "tavik/EventServer.h"

#include <gtest/gtest.h>

#include <map>

using scriptserver::Payload;
using scriptserver::Script;
using scriptserver::ScriptServer;
using namespace std::chrono_literals;

namespace
{

constexpr uint32_t kPlayer = (1u << 20) | 7;    // check number 1, slot 7
constexpr uint32_t kNpc = (3u << 20) | 8;       // an NPC
constexpr uint32_t kLongNpc = (600u << 20) | 9; // an NPC whose record comes in pieces (second sub-table)
constexpr int64_t kKeyId = 0x1122334455667788;

std::string blockOf(char first)
{
    std::string b(LauncherLoginRecord::kBlockSize, '\0');
    for (size_t i = 0; i < b.size(); ++i)
        b[i] = static_cast<char>(first + i % 26);
    return b;
}

Payload session(Payload p)
{
    p.u32(static_cast<uint32_t>(kKeyId)).u32(static_cast<uint32_t>(kKeyId >> 32));
    for (int i = 0; i < 40; ++i)
        p.u8(static_cast<uint8_t>(0x40 + i));
    return p;
}

// Records what the client announces: entities made and gone, and every property change of an entity.
class EventLog : public Tavik::ObjectHandleBase<EventLog>
{
public:
    EventLog()
    {
        Tavik::EventServer* events = global()->getEventServer();
        events->subscribe(CLIENT_EVENTID_GLOBAL_ENTITY_CREATE,
                          new Tavik::EventServerDelegateTemplate<EventLog>(&EventLog::onCreated, this));
        events->subscribe(CLIENT_EVENTID_GLOBAL_MAINPLAYER_CREATE,
                          new Tavik::EventServerDelegateTemplate<EventLog>(&EventLog::onCreated, this));
        events->subscribe(CLIENT_EVENTID_GLOBAL_ENTITY_DESTORY,
                          new Tavik::EventServerDelegateTemplate<EventLog>(&EventLog::onDestroyed, this));
    }

    struct Made
    {
        int kind;
        size_t subsystems;
        bool mainPlayer;
    };
    std::map<uint32_t, Made> made;
    std::vector<uint32_t> gone;
    std::vector<std::pair<uint32_t, int>> levels; // (entity, new level) from property 15

private:
    int onCreated(Tavik::EventArgBlock* args)
    {
        const uint32_t id = *static_cast<const uint32_t*>(args->data);
        Entity* e = getEntityByHandle(id);
        if (e == nullptr)
            return 0;
        made[id] = Made{e->getPropInt(2, 0), e->getSubSystems().size(), e->isMainPlayer()};
        e->getEventServer()->subscribe(CLIENT_EVENTID_ENTITY_PROP_CHANGE,
                                       new Tavik::EventServerDelegateTemplate<EventLog>(&EventLog::onProperty, this));
        return 0;
    }
    int onDestroyed(Tavik::EventArgBlock* args)
    {
        gone.push_back(*static_cast<const uint32_t*>(args->data));
        return 0;
    }
    int onProperty(Tavik::EventArgBlock* args)
    {
        const auto* change = static_cast<const PropertyChange*>(args->data);
        if (change->key == 15)
            levels.emplace_back(static_cast<uint32_t>(change->entityId), change->newValue.intValue);
        return 0;
    }
};

} // namespace

TEST(ClientEndToEndTest, FromTheLauncherRecordIntoTheGameAndBackAfterTheServerCloses)
{
    plat::ManualClock clock(10000);
    plat::ScopedClock scopedClock(clock);
    PackResources pack;
    ClientFolder folder;
    folder.writeLauncherSettings();

    // The line server: the first visit ends with the server closing, the second is the reconnection.
    const Payload lineLogin = session(Payload::fromHex("00 00")).text("10.1.2.3", 16).any(20).u8(1).i32(0);
    Payload longNpc = records::message(0, 9, records::npcRecord(kLongNpc, "long", 3, 4));
    const std::string whole = longNpc.data();
    const size_t third = whole.size() / 3;
    Script firstVisit;
    firstVisit.expect(lineLogin)
        .send(records::loginResult(1, 0, ""))
        .send(records::actorList({records::actor(900001, u"甲", 3, 12), records::actor(900002, u"乙", 5, 30)}))
        .expect(Payload::fromHex("00 03 01"))
        .send(records::message(0, 8, records::mainPlayerRecord(kPlayer, "hero", 77, 10.5f, 20.5f)))
        .send(records::message(0, 9, records::npcRecord(kNpc, "guard", 12, 22)))
        .send(records::intProperty(kNpc, 15, 42))
        .send(Payload::fromHex("00 2a").bytes(whole.substr(0, third)))
        .send(Payload::fromHex("00 2b").bytes(whole.substr(third, third)))
        .send(Payload::fromHex("00 2c").bytes(whole.substr(2 * third)))
        .send(Payload::fromHex("00 0a").u16(1).u32(kNpc))
        // Packets that came just before a close may reach the pages after it: let these be handled first.
        .wait(500ms)
        .close();
    Script reconnect;
    reconnect.expect(lineLogin)
        .send(records::loginResult(1, 0, ""))
        .send(records::message(0, 8, records::mainPlayerRecord(kPlayer, "hero", 77, 10.5f, 20.5f)));
    ScriptServer lineServer({firstVisit, reconnect});
    const uint16_t linePort = lineServer.start();
    ASSERT_NE(linePort, 0);

    // The login server: the login packets and the account's check, then the line request.
    Script login;
    login.expect(Payload::fromHex("01 00 00 00 08").bytes(blockOf('A')))
        .expect(Payload::fromHex("01 00 01 00 08").bytes(blockOf('a')).u32(0).text("1.2.3"))
        .send(records::accountInfo("10.1.2.3", "tester", 1))
        .send(records::checkResult(kKeyId, 0, "", 1, {records::lineInfo("127.0.0.1", linePort, "主服", 1, 1, 0, 100)}))
        .expect(Payload::fromHex("01 02"));
    Script lineRequest;
    lineRequest.expect(session(Payload::fromHex("01 03")).text("主服", 64))
        .send(records::lineSelectResult("主服", 1, 3))
        .expect(Payload::fromHex("01 05"))
        .expectClose();
    ScriptServer loginServer({login, lineRequest});
    const uint16_t loginPort = loginServer.start();
    ASSERT_NE(loginPort, 0);
    folder.write("record.data", records::launcherBytes(records::launcher("127.0.0.1", loginPort)));

    GlobalProvider* g = global();
    g->parseCommandLine("record.data");
    ASSERT_TRUE(g->loadServerConfig());
    CDriverFrame frame;
    ASSERT_TRUE(frame.init());
    EventLog events;
    PageManager* pages = g->getPageManager();
    ActorPage* actorPage = pages->getActorPage();

    // Login, line choice and line server login end with the character list.
    ASSERT_TRUE(stepUntil(frame, clock,
                          [&] { return pages->getCurrentPage() == actorPage && actorPage->getActors().size() == 2; }))
        << loginServer.wait(0ms).report << " / " << lineServer.wait(0ms).report;
    EXPECT_EQ(actorPage->getLoginState(), ActorPage::enLoginState_SelectActor);
    EXPECT_STREQ(g->getClientAddress(), "10.1.2.3");
    EXPECT_EQ(g->getAccountName(), "tester");
    EXPECT_EQ(g->getCurrentLineName(), "主服");
    const scriptserver::Outcome loginOutcome = loginServer.wait(10s);
    EXPECT_TRUE(loginOutcome.ok) << loginOutcome.report;

    // The player enters the game with the second character.
    actorPage->setSelectedActor(1);
    EXPECT_TRUE(actorPage->onEnterGame());
    EXPECT_EQ(pages->getCurrentPage()->getId(), 2);
    ASSERT_TRUE(stepUntil(frame, clock, [&] { return !events.gone.empty(); })) << lineServer.wait(0ms).report;

    ASSERT_EQ(events.made.count(kPlayer), 1u);
    EXPECT_EQ(events.made[kPlayer].kind, 1);
    EXPECT_TRUE(events.made[kPlayer].mainPlayer);
    EXPECT_EQ(events.made[kPlayer].subsystems, 76u);
    ASSERT_EQ(events.made.count(kNpc), 1u);
    EXPECT_EQ(events.made[kNpc].kind, 2);
    EXPECT_EQ(events.made[kNpc].subsystems, 6u);
    ASSERT_EQ(events.made.count(kLongNpc), 1u) << "the record sent in pieces was joined and dispatched";
    EXPECT_EQ(events.made[kLongNpc].kind, 2);
    ASSERT_EQ(events.levels.size(), 1u);
    EXPECT_EQ(events.levels[0], std::make_pair(kNpc, 42));
    EXPECT_EQ(events.gone, std::vector<uint32_t>{kNpc});
    EXPECT_EQ(getEntityByHandle(kNpc), nullptr);
    ASSERT_NE(g->getMainPlayer(), nullptr);
    EXPECT_EQ(g->getMainPlayer()->getPosX(), 10);
    EXPECT_EQ(g->getMainPlayer()->getPropInt(3, 0), 77);

    // The line server closes: back to character selection, entities gone, a reconnection armed.
    ASSERT_TRUE(stepUntil(frame, clock, [&] { return pages->getCurrentPage() == actorPage; }));
    EXPECT_TRUE(actorPage->isReconnectTimerArmed());
    EXPECT_TRUE(g->isAutoSelMainPlayer());
    EXPECT_EQ(g->getMainPlayer(), nullptr);
    EXPECT_TRUE(g->getGameScene()->getEntityList().empty());

    // Ten seconds later the page reconnects to the same line and re-enters the game without the list.
    ASSERT_TRUE(stepUntil(
        frame, clock, [&] { return g->getMainPlayer() != nullptr; }, 50))
        << lineServer.wait(0ms).report;
    EXPECT_EQ(pages->getCurrentPage()->getId(), 2);
    const scriptserver::Outcome lineOutcome = lineServer.wait(10s);
    EXPECT_TRUE(lineOutcome.ok) << lineOutcome.report;

    frame.shutdown();
    EXPECT_FALSE(g->isRunning());
}
