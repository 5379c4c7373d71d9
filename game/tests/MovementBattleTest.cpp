// The movement subsystem's path rules and messages, the battle grid's sides, line flips and guards, the battle
// commands' bytes, and the removal of dead NPCs.
#include "GameTestSupport.h"
#include "support/EntityRecords.h"
#include "support/EntityTestSupport.h"

#include "battle/EntityBattleSceneSystem.h"
#include "entity/EntitySystemCreator.h"
#include "move/EntityMoveSystem.h"

#include "game/core/ClientEvents.h"
#include "game/core/GlobalProvider.h"
#include "game/entity/Entity.h"
#include "game/tables/biology/IBiologySystemCfg.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace entityrecords;

namespace
{

uint32_t nextHandle()
{
    static uint32_t slot = 200;
    return (2u << 20) | ++slot;
}

// The movement and battle subsystems for players, NPCs and pets, as the start-up registers them.
void registerSubsystems()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    for (int kind : {1, 2, 3})
        for (CreatorId id : {CreatorId::EntityMoveSystemCreator, CreatorId::EntityBattleSceneSystemCreator,
                             CreatorId::SkillSystemCreator})
            global()->getEntityCreator()->registerCreator(kind, makeCreator(id));
}

// Records carry a movement block and a battle block: a subsystem without a block subscribes nothing.
Entity* make(std::string r, bool mainPlayer = false)
{
    loadClientTables();
    registerSubsystems();
    r += block(1, std::string(mainPlayer ? 16 : 8, '\0')) + block(3, std::string(12, '\0'));
    return global()->getEntityFactory()->createEntity(r.data(), static_cast<int>(r.size()), mainPlayer);
}

std::vector<MovePoint> line(int n)
{
    std::vector<MovePoint> p;
    for (int i = 0; i < n; ++i)
        p.push_back(MovePoint{static_cast<float>(i), 0.0f});
    return p;
}

} // namespace

TEST(MovementTest, SplitPathCutsAtEightPointsOrFourHundredSquaredCells)
{
    const struct
    {
        const char* what;
        std::vector<MovePoint> path;
        size_t first;
        size_t rest;
    } cases[] = {
        {"two points", line(2), 2, 0},
        {"eight points", line(8), 8, 1},
        {"nine points", line(9), 8, 2},
        {"twenty points", line(20), 8, 13},
        {"one long segment", {{0, 0}, {20, 0}, {21, 0}}, 2, 2},
        {"empty", {}, 0, 0},
    };
    for (const auto& c : cases)
    {
        std::vector<MovePoint> first;
        std::vector<MovePoint> rest;
        splitPath(c.path, first, rest);
        EXPECT_EQ(first.size(), c.first) << c.what;
        EXPECT_EQ(rest.size(), c.rest) << c.what;
        if (!rest.empty())
        {
            EXPECT_EQ(rest.front().x, first.back().x) << c.what << ": the cut point ends one and begins the other";
        }
    }
}

TEST(MovementTest, MoveMessagesCheckTheirLengthsAndMoveTheEntity)
{
    // A stand needs a main player.
    Entity* hero = make(mainPlayer(nextHandle(), "hero"), true);
    ASSERT_NE(hero, nullptr);
    Entity* e = make(npc(nextHandle(), "walker"));
    ASSERT_NE(e, nullptr);
    auto* move = dynamic_cast<EntityMoveSystem*>(e->getSubSystem(1));
    ASSERT_NE(move, nullptr);
    auto msg = [&](const std::string& body) { e->dispatchMessage(3, body.data(), static_cast<int>(body.size())); };

    // A server path of three points (sub 12).
    std::string path;
    put<uint8_t>(path, 0, 12);
    put<float>(path, 1, 2.0f);
    put<uint8_t>(path, 5, 3);
    for (int i = 0; i < 3; ++i)
    {
        put<uint16_t>(path, 6 + 4 * static_cast<size_t>(i), static_cast<uint16_t>(500 + 100 * i));
        put<uint16_t>(path, 8 + 4 * static_cast<size_t>(i), 600);
    }
    msg(path.substr(0, path.size() - 1)); // one point cut short: dropped
    EXPECT_FALSE(move->isMoving());
    msg(path);
    EXPECT_TRUE(move->isMoving());
    EXPECT_TRUE(e->hasStateBit(10));

    // A stand of the wrong length changes nothing; the right one stops.
    std::string stand;
    put<uint8_t>(stand, 0, 13);
    put<int8_t>(stand, 1, 2);
    put<uint16_t>(stand, 2, 900);
    put<uint16_t>(stand, 4, 800);
    put<uint8_t>(stand, 6, 1);
    msg(stand + "x");
    EXPECT_TRUE(move->isMoving());
    msg(stand);
    EXPECT_FALSE(move->isMoving());
    EXPECT_EQ(e->getPosX(), 9);
    EXPECT_EQ(e->getPosY(), 8);
    EXPECT_EQ(e->getPropInt(8, 0), 2);

    // Limit (sub 14), walk style (sub 40) and the walk counter (sub 46).
    std::string limit;
    put<uint8_t>(limit, 0, 14);
    put<uint32_t>(limit, 1, 4);
    msg(limit);
    EXPECT_EQ(move->getMoveLimit(), 4u);
    std::string style;
    put<uint8_t>(style, 0, 40);
    put<int32_t>(style, 1, 2);
    msg(style);
    EXPECT_EQ(move->getRunMode(), 1);
    put<int32_t>(style, 1, 3);
    msg(style);
    EXPECT_EQ(move->getRunMode(), 1) << "style 3 changes nothing";
    std::string counter;
    put<uint8_t>(counter, 0, 46);
    put<int32_t>(counter, 1, 33);
    msg(counter.substr(0, 4));
    EXPECT_EQ(e->getPropInt(214, 0), 0);
    msg(counter);
    EXPECT_EQ(e->getPropInt(214, 0), 33);

    // Message 82 sub 1 sets the state bits; other sub-commands are ignored.
    std::string flags;
    put<uint8_t>(flags, 0, 2);
    put<uint64_t>(flags, 1, 0xF0);
    e->dispatchMessage(82, flags.data(), static_cast<int>(flags.size()));
    EXPECT_EQ(e->getStateBits() & 0xF0, 0u);
    flags[0] = 1;
    e->dispatchMessage(82, flags.data(), static_cast<int>(flags.size()));
    EXPECT_EQ(e->getStateBits(), 0xF0u);
    global()->getGameScene()->destroyAllEntities();
}

TEST(BattleSceneTest, SidesLineFlipsAndGuards)
{
    loadClientTables();
    const uint32_t heroHandle = nextHandle();
    Entity* hero = make(mainPlayer(heroHandle, "hero"), true);
    ASSERT_NE(hero, nullptr);
    auto* battle = dynamic_cast<EntityBattleSceneSystem*>(hero->getSubSystem(3));
    ASSERT_NE(battle, nullptr);
    Entity* guard = make(npc(nextHandle(), "guard"));
    Entity* foe = make(npc(nextHandle(), "foe"));
    ASSERT_NE(guard, nullptr);
    ASSERT_NE(foe, nullptr);

    // Prepare: view mode 0, scene 7, guard lines {0, 1, 3, 2}.
    std::string prepare(35, '\0');
    put<uint8_t>(prepare, 0, 2);
    put<uint32_t>(prepare, 3, 4444);
    put<int32_t>(prepare, 7, 7);
    const uint8_t guards[4] = {0, 1, 3, 2};
    std::memcpy(&prepare[11], guards, 4);
    hero->dispatchMessage(6, prepare.data(), 34);
    EXPECT_EQ(battle->getBattleId(), 0u) << "a prepare of 34 bytes is dropped";
    hero->dispatchMessage(6, prepare.data(), 35);
    EXPECT_EQ(battle->getBattleId(), 4444u);
    EXPECT_EQ(hero->getPropInt(9, 0), 4444);

    // Enter: side lines {2, 3, 1, 0}; the hero at 2/0 (side A), the foe at 1/1 and another NPC at 0/1 (side B),
    // and a record with a position outside the grid that the body cuts short.
    std::string enter(33, '\0');
    put<uint8_t>(enter, 0, 3);
    put<uint32_t>(enter, 1, 4444);
    const uint8_t sides[4] = {2, 3, 1, 0};
    std::memcpy(&enter[24], sides, 4);
    auto fighter = [&](uint32_t handle, uint8_t position)
    {
        std::string f;
        put<uint32_t>(f, 0, handle);
        put<uint8_t>(f, 4, position);
        enter += f;
    };
    fighter(heroHandle, 12);
    fighter(foe->getId(), 7);
    fighter(guard->getId(), 1);
    fighter(12345, 30);
    put<uint8_t>(enter, 22, 6); // the count says six records; four are whole
    hero->dispatchMessage(6, enter.data(), static_cast<int>(enter.size()) - 2);
    EXPECT_EQ(battle->getEntityAt(0, 0), 0u) << "no phantom handle 0 in cell (0,0)";
    EXPECT_EQ(battle->getSide(heroHandle), 0);
    EXPECT_EQ(battle->getSide(foe->getId()), 1);
    EXPECT_EQ(battle->getSide(0), 255);
    EXPECT_EQ(battle->getEntityAt(4, 0), 0u);
    EXPECT_EQ(battle->getEntityAt(0, 6), 0u);
    EXPECT_EQ(foe->getPropInt(11, 0), 1);
    EXPECT_EQ(foe->getPropInt(12, 0), 1);
    EXPECT_EQ(foe->getPropInt(22, 0), 100) << "enemies show a full blood bar";

    // Lines: the main player is on side A, so nothing flips.
    const struct
    {
        int line;
        int ui;
    } lines[] = {{2, 2}, {3, 3}, {1, 1}, {0, 0}};
    for (const auto& l : lines)
        EXPECT_EQ(battle->logicLineToUILine(l.line), l.ui);

    // Guards: a side-B target in line 3 is guarded from line 2 (guard lines 3 -> 2); a side-B target in line 0
    // (the guard) stands in line 1, column 1 -> redirect to it; a dead guard guards nobody.
    EXPECT_EQ(battle->redirectTarget(foe->getId()), foe->getId()) << "line 1 is no guarded line";
    EXPECT_EQ(battle->redirectTarget(999), 999u);
    EXPECT_TRUE(battle->switchTwoPos(4, 0, 0, 0));
    EXPECT_TRUE(battle->switchTwoPos(1, 1, 0, 1));
    EXPECT_EQ(foe->getPropInt(11, 0), 0) << "the swap moved the foe to line 0";

    // Forbidden instructions (sub 17 needs 16 bytes) and the listed ids (sub 45: at most ten).
    std::string forbid(16, '\0');
    forbid[0] = 17;
    forbid[2 + 3] = 1;
    hero->dispatchMessage(6, forbid.data(), 15);
    EXPECT_FALSE(battle->isInstructionForbidden(3));
    hero->dispatchMessage(6, forbid.data(), 16);
    EXPECT_TRUE(battle->isInstructionForbidden(3));
    EXPECT_TRUE(battle->isInstructionForbidden(14));
    EXPECT_FALSE(battle->isInstructionForbidden(4));
    std::string listed;
    put<uint8_t>(listed, 0, 45);
    put<uint8_t>(listed, 1, 12);
    for (int i = 0; i < 12; ++i)
        put<uint32_t>(listed, 2 + 4 * static_cast<size_t>(i), static_cast<uint32_t>(100 + i));
    hero->dispatchMessage(6, listed.data(), static_cast<int>(listed.size()) - 1);
    EXPECT_TRUE(battle->getListedIds().empty());
    hero->dispatchMessage(6, listed.data(), static_cast<int>(listed.size()));
    EXPECT_EQ(battle->getListedIds().size(), 10u);

    global()->getGameScene()->destroyAllEntities();
}

TEST(NpcDeathRemoveTest, KeepAndRemoveRules)
{
    loadClientTables();
    EntityFactory* factory = global()->getEntityFactory();
    const struct
    {
        const char* what;
        int32_t creature;
        uint32_t relive;
        uint8_t battleFlag;
        bool removed;
    } cases[] = {
        {"no monster record", 424242, 0, 0, true},
        {"flag 1 and none of the kept ids", 1001, 0, 0, true},
        {"relive flag", 424242, 1, 0, false},
        {"battle flag", 424242, 0, 1, false},
        {"monster record with flag 0", 1002, 0, 0, false},
    };
    for (const auto& c : cases)
    {
        Entity* e = make(npc(nextHandle(), "dying"));
        ASSERT_NE(e, nullptr) << c.what;
        const uint32_t handle = e->getId();
        e->getPropertySet()->setInt(157, c.creature);
        if (auto* battle = dynamic_cast<IEntityBattleSceneSystem*>(e->getSubSystem(3)))
            battle->setExtraFlag1(c.battleFlag);
        const uint32_t args[2] = {handle, c.relive};
        e->fireEntityEvent(CLIENT_EVENTID_ENTITY_PLAY_DEAD_ACTION_FINISH, args, sizeof args);
        factory->getNpcDeathRemove()->onTimer(0);
        EXPECT_EQ(getEntityByHandle(handle) == nullptr, c.removed) << c.what;
        if (getEntityByHandle(handle))
            factory->destroyEntity(handle, true);
    }
    // A hit-fly end queues whatever else holds; a queued NPC still playing its death stays until it ends.
    Entity* e = make(npc(nextHandle(), "flying"));
    ASSERT_NE(e, nullptr);
    const uint32_t handle = e->getId();
    e->setPropInt(16, 1);
    e->fireEntityEvent(CLIENT_EVENTID_ENTITY_PLAY_HIT_FLY_FINISH, &handle, sizeof handle);
    factory->getNpcDeathRemove()->onTimer(0);
    EXPECT_NE(getEntityByHandle(handle), nullptr) << "its death action still plays";
    e->getLifeFsm()->stopDeadAction();
    factory->getNpcDeathRemove()->add(handle);
    factory->getNpcDeathRemove()->onTimer(0);
    EXPECT_EQ(getEntityByHandle(handle), nullptr);
    EXPECT_TRUE(factory->getNpcDeathRemove()->pending().empty()) << "the second entry of the handle is dropped";
}
