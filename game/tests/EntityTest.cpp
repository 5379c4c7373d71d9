#include "GameTestSupport.h"
#include "support/ClientTestSupport.h"

#include "game/core/ClientEvents.h"
#include "game/core/GlobalProvider.h"
#include "game/entity/Entity.h"
#include "game/entity/EntityCreator.h"
#include "game/entity/IEntitySystemCreator.h"

#include "entity/EntitySystemCreator.h"

#include "tavik/TimeAxis.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace
{

// What the test subsystems and creators were asked, in order.
std::vector<std::string>& calls()
{
    static std::vector<std::string> log;
    return log;
}

class TestSystem final : public IEntitySystem
{
public:
    TestSystem(int type, std::string name) : type_(type), name_(std::move(name)) {}
    int getType() override { return type_; }
    void release() override
    {
        calls().push_back("release " + name_);
        delete this;
    }
    bool create(uint32_t, const char* data, int length) override
    {
        calls().push_back("create " + name_ + " " + std::string(data, static_cast<size_t>(length)));
        return true;
    }
    bool createObserver(uint32_t, const char* data, int length) override
    {
        calls().push_back("observe " + name_ + " " + std::string(data, static_cast<size_t>(length)));
        return true;
    }
    void onEntityCreated() override { calls().push_back("created " + name_); }

private:
    ~TestSystem() override = default;
    int type_;
    std::string name_;
};

class TestCreator final : public IEntitySystemCreator
{
public:
    TestCreator(std::string name, int type, bool forAll, bool fails = false)
        : name_(std::move(name)), type_(type), forAll_(forAll), fails_(fails)
    {
    }
    void release() override { delete this; }
    IEntitySystem* create() override
    {
        calls().push_back("make " + name_);
        return fails_ ? nullptr : new TestSystem(type_, name_);
    }
    void getName(Tavik::String& out) override { out = name_.c_str(); }
    bool isForAllEntities() override { return forAll_; }

private:
    ~TestCreator() override = default;
    std::string name_;
    int type_;
    bool forAll_;
    bool fails_;
};

// A record of the kind given, under a handle, with a name and subsystem blocks.
std::string record(int kind, uint32_t handle, const std::vector<scriptserver::Payload>& blocks)
{
    if (kind == 2)
        return records::npcRecord(handle, "npc", 3, 4, blocks).data();
    scriptserver::Payload p;
    p.u8(static_cast<uint8_t>(kind)).u32(handle).text("player", 20).bytes(std::string(197 - 25, '\0'));
    for (const auto& b : blocks)
        p.bytes(b.data());
    return p.data();
}

} // namespace

TEST(EntityCreatorTest, RegistrationRulesAndTheOrderOfCreation)
{
    EntityCreator creators;
    EXPECT_FALSE(creators.registerCreator(1, nullptr));
    auto* outOfRange = new TestCreator("X", 50, true);
    EXPECT_FALSE(creators.registerCreator(0, outOfRange));
    EXPECT_FALSE(creators.registerCreator(7, outOfRange));
    outOfRange->release();
    EXPECT_TRUE(creators.registerCreator(1, new TestCreator("A", 10, true)));
    EXPECT_TRUE(creators.registerCreator(1, new TestCreator("B", 11, false)));
    EXPECT_TRUE(creators.registerCreator(1, new TestCreator("C", 12, true)));
    auto* duplicate = new TestCreator("A", 13, true);
    EXPECT_FALSE(creators.registerCreator(1, duplicate)) << "the same name twice under one kind";
    EXPECT_TRUE(creators.registerCreator(2, duplicate)) << "the same name under another kind";

    calls().clear();
    Entity* observed = creators.createEntity(1, false);
    ASSERT_NE(observed, nullptr);
    EXPECT_EQ(calls(), (std::vector<std::string>{"make A", "make C"}));
    ASSERT_EQ(observed->getSubSystems().size(), 2u);
    EXPECT_EQ(observed->getSubSystem(12), observed->getSubSystems()[1]);
    EXPECT_EQ(observed->getSubSystem(11), nullptr);
    observed->release();

    calls().clear();
    Entity* player = creators.createEntity(1, true);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(calls(), (std::vector<std::string>{"make A", "make B", "make C"}));
    player->release();

    Entity* none = creators.createEntity(5, false);
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->getSubSystems().empty());
    none->release();
}

TEST(EntityCreatorTest, AFailingCreatorLeavesNoHalfBuiltEntity)
{
    EntityCreator creators;
    creators.registerCreator(3, new TestCreator("A", 1, true));
    creators.registerCreator(3, new TestCreator("B", 2, true));
    creators.registerCreator(3, new TestCreator("C", 3, true, true));
    creators.registerCreator(3, new TestCreator("D", 4, true));
    calls().clear();
    EXPECT_EQ(creators.createEntity(3, false), nullptr);
    EXPECT_EQ(calls(), (std::vector<std::string>{"make A", "make B", "make C", "release A", "release B"}));
}

TEST(EntityCreatorTest, TheCreatorTableAnswersNamesKindsAndTypes)
{
    // A few rows of the table whose registration name differs from the class.
    const std::pair<CreatorId, const char*> names[] = {
        {CreatorId::LockSystemCreator, "LockSystem"},
        {CreatorId::EntityAchievementSystemCreator, "AchievementSubSystemCreator"},
        {CreatorId::EntityMakeSnowManSystemCreator, "enEntitySystemID_MakeSnowManSystem"},
        {CreatorId::ZlqjSystemCreator, "ZlqjGameSystemCreator"},
    };
    for (const auto& [id, name] : names)
    {
        IEntitySystemCreator* c = makeCreator(id);
        Tavik::String n;
        c->getName(n);
        EXPECT_EQ(n, name);
        IEntitySystem* s = c->create();
        EXPECT_EQ(s->getType(), creatorRow(id).typeId);
        s->release();
        c->release();
    }
    IEntitySystemCreator* mail = makeCreator(CreatorId::EntityMailSystemCreator);
    EXPECT_FALSE(mail->isForAllEntities());
    mail->release();
    IEntitySystemCreator* pooled = makeCreator(CreatorId::WarSystemCreator, true);
    EXPECT_TRUE(pooled->isForAllEntities());
    pooled->release();
}

TEST(EntityTest, PropertySettersFireOnlyOnChange)
{
    EntityCreator creators;
    Entity* e = creators.createEntity(5, false);
    struct Listener : Tavik::ObjectHandleBase<Listener>
    {
        std::vector<int> keys;
        int on(Tavik::EventArgBlock* args)
        {
            keys.push_back(static_cast<const PropertyChange*>(args->data)->key);
            return 0;
        }
    } listener;
    e->getEventServer()->subscribe(CLIENT_EVENTID_ENTITY_PROP_CHANGE,
                                   new Tavik::EventServerDelegateTemplate<Listener>(&Listener::on, &listener));
    e->setPropInt(40, 0); // unset reads as 0: no change
    e->setPropInt(41, 5);
    e->setPropInt(41, 5);
    e->setPropString(42, "a");
    e->setPropString(42, "a");
    e->setPropCustom(43, "xy", 2);
    e->setPropCustom(43, "xy", 2);
    EXPECT_EQ(listener.keys, (std::vector<int>{41, 42, 43, 43}));

    // State bits: event 66 only on a change; viaServer changes nothing here.
    e->setStateBit(3, false);
    EXPECT_TRUE(e->hasStateBit(3));
    e->setStateBit(5, true);
    EXPECT_FALSE(e->hasStateBit(5));
    EXPECT_FALSE(e->hasFlagBit(30));
    EXPECT_EQ(e->getCurrentDye(), -1);
    e->release();
}

TEST(EntityFactoryTest, RecordsHandlesAndReplacement)
{
    plat::ManualClock clock(5000);
    plat::ScopedClock scoped(clock);
    GlobalProvider* g = global();
    // Kind 2: an observed subsystem A (type 10) and one for the main player only; kind 1: A as well.
    static bool registered = false;
    if (!registered)
    {
        registered = true;
        g->getEntityCreator()->registerCreator(2, new TestCreator("A", 10, true));
        g->getEntityCreator()->registerCreator(2, new TestCreator("M", 11, false));
        g->getEntityCreator()->registerCreator(1, new TestCreator("A", 10, true));
    }
    EntityFactory* factory = g->getEntityFactory();
    const uint32_t npc = (1u << 20) | 300;
    const uint32_t second = (512u << 20) | 300; // same slot index, the other sub-table

    // Blocks: one for A, one for a type nobody has, and 3 spare bytes at the end.
    calls().clear();
    std::string r = record(2, npc, {records::block(10, "aa"), records::block(99, "zz")}) + "xyz";
    Entity* e = factory->createEntity(r.data(), static_cast<int>(r.size()), false);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(getEntityByHandle(npc), e);
    EXPECT_EQ(e->getId(), npc);
    EXPECT_EQ(e->getPropInt(2, 0), 2);
    EXPECT_EQ(e->getPropString(1, ""), "npc");
    EXPECT_EQ(e->getPosX(), 3);
    EXPECT_EQ(calls(), (std::vector<std::string>{"make A", "observe A aa", "created A"}));
    EXPECT_EQ(g->getGameScene()->getEntityList().back(), npc);

    Entity* other = factory->createEntity(record(2, second, {}).data(), 146, false);
    ASSERT_NE(other, nullptr) << "check numbers 511 and 512 live in different sub-tables";
    EXPECT_EQ(getEntityByHandle(second), other);

    // A second record for the NPC's handle replaces it; one for a player's handle is refused.
    calls().clear();
    Entity* replaced = factory->createEntity(r.data(), static_cast<int>(r.size()), false);
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(calls().front(), "release A");
    EXPECT_EQ(getEntityByHandle(npc), replaced);
    const uint32_t player = (2u << 20) | 301;
    const std::string pr = record(1, player, {});
    ASSERT_NE(factory->createEntity(pr.data(), static_cast<int>(pr.size()), false), nullptr);
    EXPECT_EQ(factory->createEntity(pr.data(), static_cast<int>(pr.size()), false), nullptr);
    EXPECT_NE(getEntityByHandle(player), nullptr);

    // Malformed records: too short for the handle, shorter than the kind's fixed part, a stale handle.
    EXPECT_EQ(factory->createEntity(r.data(), 4, false), nullptr);
    const uint32_t shortHandle = (4u << 20) | 304;
    const std::string shortRecord = record(2, shortHandle, {});
    EXPECT_EQ(factory->createEntity(shortRecord.data(), 100, false), nullptr);
    EXPECT_EQ(getEntityByHandle(shortHandle), nullptr) << "the reserved handle is given back";
    ASSERT_NE(factory->createEntity(shortRecord.data(), 146, false), nullptr);
    const uint32_t noCheck = 302; // check number 0 never resolves
    const std::string bad = record(2, noCheck, {});
    EXPECT_EQ(factory->createEntity(bad.data(), static_cast<int>(bad.size()), false), nullptr);
    EXPECT_EQ(getEntityByHandle(noCheck), nullptr);

    // A deferred destroy waits a second; a new record for the handle cancels it.
    factory->scheduleDestroy(npc);
    clock.advanceMilliseconds(900);
    factory->onTimer(0);
    EXPECT_NE(getEntityByHandle(npc), nullptr);
    clock.advanceMilliseconds(200);
    factory->onTimer(0);
    EXPECT_EQ(getEntityByHandle(npc), nullptr);
    factory->scheduleDestroy(second);
    ASSERT_NE(factory->createEntity(record(2, second, {}).data(), 146, false), nullptr);
    clock.advanceMilliseconds(5000);
    factory->onTimer(0);
    EXPECT_NE(getEntityByHandle(second), nullptr);

    // Destroying the main player announces it first and leaves no main player.
    const uint32_t mainHandle = (3u << 20) | 303;
    const std::string mr = records::mainPlayerRecord(mainHandle, "hero", 9, 1, 1).data();
    Entity* hero = factory->createEntity(mr.data(), static_cast<int>(mr.size()), true);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(g->getMainPlayer(), hero);
    EXPECT_EQ(g->getMainPlayerId(), static_cast<int32_t>(mainHandle));
    factory->destroyEntity(mainHandle, false);
    EXPECT_EQ(g->getMainPlayer(), nullptr);
    g->getGameScene()->destroyAllEntities();
    EXPECT_TRUE(g->getGameScene()->getEntityList().empty());
}

TEST(EntityFactoryTest, PositionsNoIntHoldsReadAsTheLowestInt)
{
    // The record's position is a float; one out of an int's range (or NaN) must not be converted blindly.
    EntityFactory* factory = global()->getEntityFactory();
    const struct
    {
        float x;
        float y;
        int32_t posX;
        int32_t posY;
    } cases[] = {
        {3.9f, -3.9f, 3, -3},
        {1e25f, -1e25f, INT32_MIN, INT32_MIN},
        {std::numeric_limits<float>::quiet_NaN(), 2147483648.0f, INT32_MIN, INT32_MIN},
        {-2147483648.0f, 2147483520.0f, INT32_MIN, 2147483520},
    };
    uint32_t handle = (5u << 20) | 310;
    for (const auto& c : cases)
    {
        const std::string r = records::npcRecord(handle, "npc", c.x, c.y).data();
        Entity* e = factory->createEntity(r.data(), static_cast<int>(r.size()), false);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->getPosX(), c.posX) << c.x;
        EXPECT_EQ(e->getPosY(), c.posY) << c.y;
        factory->destroyEntity(handle, false);
        ++handle;
    }
}
