// Headless sessions against the scripted server: the client logs in and enters the game, then the line server
// plays one scenario script from the source tree (entities, walk, battle, npc_death) while the test steps the
// real main loop and acts as the player where a scenario needs it.
#include "GameTestSupport.h"
#include "support/ClientTestSupport.h"

#include "battle/EntityBattleSceneSystem.h"
#include "move/EntityMoveSystem.h"

#include "game/client/DriverFrame.h"
#include "game/core/ClientEvents.h"
#include "game/core/GlobalProvider.h"
#include "game/entity/Entity.h"
#include "game/page/ActorPage.h"

#include "scriptserver/ScriptParser.h"
#include "scriptserver/ScriptServer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>

using scriptserver::Payload;
using scriptserver::Script;
using scriptserver::ScriptServer;
using namespace std::chrono_literals;

namespace
{

constexpr uint32_t kPlayer = 0x100007;
constexpr int64_t kKeyId = 0x1122334455667788;

Payload session(Payload p)
{
    p.u32(static_cast<uint32_t>(kKeyId)).u32(static_cast<uint32_t>(kKeyId >> 32));
    for (int i = 0; i < 40; ++i)
        p.u8(static_cast<uint8_t>(0x40 + i));
    return p;
}

std::string blockOf(char first)
{
    std::string b(LauncherLoginRecord::kBlockSize, '\0');
    for (size_t i = 0; i < b.size(); ++i)
        b[i] = static_cast<char>(first + i % 26);
    return b;
}

Entity* entity(uint32_t handle)
{
    return getEntityByHandle(handle);
}

template <typename T>
T* subsystem(uint32_t handle, int type)
{
    Entity* e = entity(handle);
    return e ? dynamic_cast<T*>(e->getSubSystem(type)) : nullptr;
}

// Logs in, enters the game with the first character and plays the scenario file on the line server; act is
// called after every main-loop pass. True when the scenario was played through.
class Session
{
public:
    explicit Session(const char* scenario)
    {
        std::ifstream file(std::string(CLIENT_SOURCE_DIR "/tools/scriptserver/scripts/") + scenario + ".script",
                           std::ios::binary);
        std::ostringstream read;
        read << file.rdbuf();
        parsed_ = scriptserver::parseScript(read.str());
    }

    ::testing::AssertionResult run(const std::function<void()>& act)
    {
        if (!parsed_.script)
            return ::testing::AssertionFailure() << parsed_.error;
        Script line;
        line.expect(session(Payload::fromHex("00 00")).text("10.1.2.3", 16).any(20).u8(1).i32(0))
            .send(records::loginResult(1, 0, ""))
            .send(records::actorList({records::actor(900001, u"甲", 3, 12)}))
            .expect(Payload::fromHex("00 03 00"));
        for (const auto& step : parsed_.script->steps())
            line.add(step);
        ScriptServer lineServer({line});
        const uint16_t linePort = lineServer.start();
        Script login;
        login.expect(Payload::fromHex("01 00 00 00 08").bytes(blockOf('A')))
            .expect(Payload::fromHex("01 00 01 00 08").bytes(blockOf('a')).u32(0).text("1.2.3"))
            .send(records::accountInfo("10.1.2.3", "tester", 1))
            .send(records::checkResult(kKeyId, 0, "", 1,
                                       {records::lineInfo("127.0.0.1", linePort, "主服", 1, 1, 0, 100)}))
            .expect(Payload::fromHex("01 02"));
        Script lineRequest;
        lineRequest.expect(session(Payload::fromHex("01 03")).text("主服", 64))
            .send(records::lineSelectResult("主服", 1, 3))
            .expect(Payload::fromHex("01 05"))
            .expectClose();
        ScriptServer loginServer({login, lineRequest});
        const uint16_t loginPort = loginServer.start();
        folder_.writeLauncherSettings();
        folder_.write("record.data", records::launcherBytes(records::launcher("127.0.0.1", loginPort)));

        GlobalProvider* g = global();
        g->parseCommandLine("record.data");
        if (!g->loadServerConfig())
            return ::testing::AssertionFailure() << "server config";
        if (!frame_.init())
            return ::testing::AssertionFailure() << "start-up";
        started_ = true;
        PageManager* pages = g->getPageManager();
        ActorPage* actorPage = pages->getActorPage();
        if (!stepUntil(frame_, clock_,
                       [&] { return pages->getCurrentPage() == actorPage && !actorPage->getActors().empty(); }))
            return ::testing::AssertionFailure() << loginServer.wait(0ms).report << lineServer.wait(0ms).report;
        actorPage->setSelectedActor(0);
        actorPage->onEnterGame();
        const auto decided = [&]
        {
            act();
            const scriptserver::Outcome o = lineServer.wait(0ms);
            return o.ok || o.report.rfind("timed out", 0) != 0;
        };
        // Millisecond steps: the scenarios run well within the main player's one-minute timer.
        if (!stepUntil(frame_, clock_, decided, 1, 60s))
            return ::testing::AssertionFailure() << lineServer.wait(0ms).report;
        const scriptserver::Outcome outcome = lineServer.wait(0ms);
        if (!outcome.ok)
            return ::testing::AssertionFailure() << outcome.report;
        // Let the last packets and timers run.
        for (int i = 0; i < 20; ++i)
        {
            clock_.advanceMilliseconds(50);
            frame_.loopPass();
        }
        return ::testing::AssertionSuccess();
    }

    // Shut down on every way out, so that no client thread outlives the test's clock.
    ~Session()
    {
        if (started_)
            frame_.shutdown();
    }

private:
    scriptserver::ParsedScript parsed_;
    plat::ManualClock clock_{10000};
    plat::ScopedClock scopedClock_{clock_};
    PackResources pack_;
    ClientFolder folder_;
    CDriverFrame frame_;
    bool started_ = false;
};

} // namespace

// The kinds of the entities the client announces as created.
class Created : public Tavik::ObjectHandleBase<Created>
{
public:
    void listen()
    {
        if (listening_)
            return;
        listening_ = true;
        global()->getEventServer()->subscribe(CLIENT_EVENTID_GLOBAL_ENTITY_CREATE,
                                              new Tavik::EventServerDelegateTemplate<Created>(&Created::on, this));
    }
    ~Created()
    {
        if (listening_)
            global()->getEventServer()->unsubscribe(
                CLIENT_EVENTID_GLOBAL_ENTITY_CREATE,
                new Tavik::EventServerDelegateTemplate<Created>(&Created::on, this));
    }
    std::map<uint32_t, int> kinds;

private:
    int on(Tavik::EventArgBlock* args)
    {
        uint32_t h;
        std::memcpy(&h, args->data, sizeof h);
        if (Entity* e = entity(h))
            kinds[h] = e->getPropInt(2, 0);
        return 0;
    }
    bool listening_ = false;
};

TEST(SessionScriptsTest, EntitiesOfEveryKindAndTheirMessages)
{
    Session s("entities");
    Created created;
    ASSERT_TRUE(s.run([&] { created.listen(); }));
    const std::map<uint32_t, int>& kinds = created.kinds;
    EXPECT_EQ(
        kinds,
        (std::map<uint32_t, int>{
            {0x100010, 1}, {0x100011, 2}, {0x100013, 3}, {0x100014, 3}, {0x100015, 4}, {0x100016, 5}, {0x100017, 6}}))
        << "refused and malformed records made no entity";
    EXPECT_EQ(entity(0x100016), nullptr) << "left";
    EXPECT_EQ(entity(0x100017), nullptr) << "left";
    Entity* hero = entity(kPlayer);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->getPropInt64(190, 0), 5);
    EXPECT_EQ(hero->getPropString(191, ""), "扩展");
    EXPECT_EQ(hero->getServerCounter(1, 0), 71);
    EXPECT_EQ(hero->getCreationValue(), 99);
    EXPECT_EQ(hero->getTimedCounts()[88], 4);
    auto* move = subsystem<EntityMoveSystem>(kPlayer, 1);
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->getMoveSpeed(), 4.0f);
    Entity* npc = entity(0x100011);
    ASSERT_NE(npc, nullptr);
    EXPECT_EQ(npc->getPropInt(15, 0), 42);
    EXPECT_EQ(npc->getPropInt(500, 0), 7);
    EXPECT_EQ(npc->getPropFloat(501, 0.0f), 1.5f);
    EXPECT_EQ(npc->getPropInt(176, 0), 0);
    EXPECT_EQ(entity(0x100010)->getPropInt(161, 0), 161);
    EXPECT_EQ(entity(0x100014)->getLiving(), nullptr) << "an own pet has no model";
}

TEST(SessionScriptsTest, TheMainPlayerWalksAPlannedPathInChunks)
{
    Session s("walk");
    bool clicked = false;
    bool clickedOnWall = false;
    int walkedChunks = 0;
    ASSERT_TRUE(s.run(
        [&]
        {
            auto* move = subsystem<EntityMoveSystem>(kPlayer, 1);
            Entity* hero = entity(kPlayer);
            if (move == nullptr || hero == nullptr)
                return;
            if (!clicked && global()->getGameScene()->getGrid().getWidth() > 0)
            {
                clicked = move->moveToPosition(10, 30);
            }
            if (!move->getPendingPath().empty())
                walkedChunks = 1;
            if (!clickedOnWall && hero->getPosX() == 20 && hero->getPosY() == 15)
                clickedOnWall = !move->moveToPosition(1, 1) && true;
        }));
    EXPECT_TRUE(clicked);
    EXPECT_EQ(walkedChunks, 1) << "the route was cut into chunks";
    EXPECT_TRUE(clickedOnWall);
    Entity* hero = entity(kPlayer);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->getPosX(), 6) << "the map change placed the player";
    EXPECT_EQ(hero->getPosY(), 7);
    EXPECT_EQ(hero->getPropInt(3, 0), 78);
    Entity* npc = entity(0x100011);
    ASSERT_NE(npc, nullptr);
    EXPECT_EQ(npc->getPosX(), 9);
    EXPECT_EQ(npc->getPosY(), 8);
    EXPECT_FALSE(subsystem<EntityMoveSystem>(0x100011, 1)->isMoving());
}

TEST(SessionScriptsTest, ABattleIsEnteredCommandedAndWatched)
{
    Session s("battle");
    bool commanded = false;
    bool left = false;
    ASSERT_TRUE(s.run(
        [&]
        {
            auto* battle = subsystem<EntityBattleSceneSystem>(kPlayer, 3);
            if (battle == nullptr)
                return;
            if (!commanded && battle->isInBattleScene() && battle->isInBattleGrid(0x100011))
            {
                battle->setCanAct(1, 1);
                battle->selectSkillTarget(0, 0x100011, 4, false);
                battle->selfPetSelectAttackTarget(0, 0x100011, 4);
                commanded = true;
            }
            if (!left && battle->getWatchBattleId() == 5555 && battle->isSideBWatcher(0x100021))
            {
                battle->leaveWatchBattle();
                left = true;
            }
        }));
    auto* battle = subsystem<EntityBattleSceneSystem>(kPlayer, 3);
    ASSERT_NE(battle, nullptr);
    EXPECT_TRUE(commanded);
    EXPECT_TRUE(left);
    EXPECT_TRUE(battle->isInstructionForbidden(13));
    EXPECT_EQ(battle->getListedIds().size(), 2u);
    EXPECT_TRUE(battle->isSideAWatcher(kPlayer));
    EXPECT_EQ(battle->getEntityAt(1, 1), 0x100011u);
    EXPECT_EQ(entity(0x100011)->getPropInt(22, 0), 50);
}

TEST(SessionScriptsTest, ADeadNpcLeavesOnceItsDeathActionEnded)
{
    Session s("npc_death");
    bool flagged = false;
    ASSERT_TRUE(s.run(
        [&]
        {
            if (!flagged)
                if (auto* battle = subsystem<IEntityBattleSceneSystem>(0x100033, 3))
                {
                    battle->setExtraFlag1(1);
                    flagged = true;
                }
        }));
    EXPECT_EQ(entity(0x100031), nullptr) << "dead and gone";
    EXPECT_NE(entity(0x100032), nullptr) << "revived";
    EXPECT_NE(entity(0x100033), nullptr) << "fights in a battle";
    EXPECT_NE(entity(0x100034), nullptr) << "its monster record keeps it";
    EXPECT_NE(entity(0x100035), nullptr) << "its monster record keeps it";
}
