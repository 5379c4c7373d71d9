// Entities built from the creation records of every kind; their refusals and malformed forms; the entity's own
// messages and the reactions to its property changes.
#include "support/EntityRecords.h"
#include "GameTestSupport.h"
#include "support/EntityTestSupport.h"

#include "game/core/ClientEvents.h"
#include "game/core/GlobalProvider.h"
#include "game/entity/Entity.h"
#include "game/living/GameLiving.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

using namespace entityrecords;

namespace
{

uint32_t nextHandle()
{
    static uint32_t slot = 100;
    return (1u << 20) | ++slot;
}

Entity* make(const std::string& r, bool mainPlayer = false)
{
    return global()->getEntityFactory()->createEntity(r.data(), static_cast<int>(r.size()), mainPlayer);
}

void destroy(Entity* e)
{
    if (e)
        global()->getEntityFactory()->destroyEntity(e->getId(), true);
}

// Event 5 and the battle events on one entity, in order.
class EventTrace : public Tavik::ObjectHandleBase<EventTrace>
{
public:
    explicit EventTrace(Entity* e)
    {
        using D = Tavik::EventServerDelegateTemplate<EventTrace>;
        for (uint32_t id : {CLIENT_EVENTID_ENTITY_PROP_CHANGE, CLIENT_EVENTID_ENTITY_ENTER_BATTLE_STATE,
                            CLIENT_EVENTID_ENTITY_LEAVE_BATTLE_STATE, CLIENT_EVENTID_ENTITY_CREATION_VALUE})
            e->getEventServer()->subscribe(id, new D(&EventTrace::on, this));
    }
    std::vector<int> events; // the key of event 5, -1 for the other events

private:
    int on(Tavik::EventArgBlock* args)
    {
        int key = -1;
        if (args->length == static_cast<int32_t>(sizeof(PropertyChange)))
            key = static_cast<const PropertyChange*>(args->data)->key;
        events.push_back(key);
        return 0;
    }
};

} // namespace

TEST(EntityRecordsTest, EveryKindFillsItsFieldsAndHandsOutItsBlocksAfterItsFixedPart)
{
    loadClientTables();
    GlobalProvider* g = global();
    const uint32_t mainHandle = nextHandle();
    std::string main = mainPlayer(mainHandle, std::string(20, 'N'), true); // a name of all twenty bytes
    put<int64_t>(main, 204, 77);
    putText(main, 212, "ext");
    put<int32_t>(main, 234, 9);
    put<int16_t>(main, 45, 30);
    put<int32_t>(main, 50, 4001);
    Entity* hero = make(main, true);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->getPropString(1, ""), std::string(20, 'N')) << "the name ends at its field, the record untouched";
    EXPECT_EQ(main[25], '\0');
    EXPECT_EQ(hero->getPropInt64(190, 0), 77);
    EXPECT_EQ(hero->getPropString(191, ""), "ext");
    EXPECT_EQ(hero->getPropInt(193, 0), 9);
    EXPECT_EQ(hero->getPropInt(15, 0), 30);
    EXPECT_EQ(hero->getPropInt(14, 0), 4001);
    EXPECT_EQ(g->getMainPlayer(), hero);
    ASSERT_NE(hero->getLiving(), nullptr);

    const struct
    {
        const char* what;
        std::string record;
        int kind;
        int x;
        bool hasModel;
    } cases[] = {
        {"player", player(nextHandle(), "p"), 1, 5, true},
        {"npc", npc(nextHandle(), "n"), 2, 5, true},
        {"npc with mount block", npc(nextHandle(), "m", 1003, true), 2, 5, true},
        {"other pet", otherPet(nextHandle(), "op", 12345), 3, 5, true},
        {"own pet", ownPet(nextHandle(), "mine", static_cast<int32_t>(mainHandle), 5), 3, 5, false},
        {"logic object", logicObject(nextHandle(), 4, "lo"), 4, 5, true},
        {"plain logic object", logicObject(nextHandle(), 5, "plo"), 5, 5, true},
        {"statue", statue(nextHandle(), "st"), 6, 5, true},
    };
    for (const auto& c : cases)
    {
        // A block for the movement subsystem and one for a type nobody has, then 3 spare bytes.
        std::string r = c.record + block(99, "zz") + "xyz";
        Entity* e = make(r);
        ASSERT_NE(e, nullptr) << c.what;
        EXPECT_EQ(e->getPropInt(2, 0), c.kind) << c.what;
        EXPECT_EQ(e->getPosX(), c.x) << c.what;
        EXPECT_EQ(e->getLiving() != nullptr, c.hasModel) << c.what;
        destroy(e);
    }
    destroy(hero);
}

TEST(EntityRecordsTest, RefusedAndMalformedRecordsLeaveNoEntity)
{
    loadClientTables();
    const uint32_t mainHandle = nextHandle();
    Entity* hero = make(mainPlayer(mainHandle, "hero"), true);
    ASSERT_NE(hero, nullptr);
    std::string foreignNpc = npc(nextHandle(), "f");
    put<int32_t>(foreignNpc, 124, 999);
    std::string ownedNpc = npc(nextHandle(), "o");
    put<int32_t>(ownedNpc, 124, static_cast<int32_t>(mainHandle));
    std::string foreignLogic = logicObject(nextHandle(), 4, "l");
    put<int32_t>(foreignLogic, 76, 999);
    std::string pastEnd = statue(nextHandle(), "s") + block(1, "abc");
    pastEnd.resize(pastEnd.size() - 1); // the block's last byte is missing
    std::string badFloat = statue(nextHandle(), "s");
    put<float>(badFloat, 36, -1.0f);
    const struct
    {
        const char* what;
        std::string record;
        bool made;
    } cases[] = {
        {"npc owned by another player", foreignNpc, false},
        {"npc owned by the main player", ownedNpc, true},
        {"npc without a creature row", npc(nextHandle(), "x", 424242), false},
        {"npc whose open condition fails", npc(nextHandle(), "c", 1001), false},
        {"logic object owned by another player", foreignLogic, false},
        {"another player's pet naming the main player", otherPet(nextHandle(), "p", static_cast<int32_t>(mainHandle)),
         false},
        {"short player record", player(nextHandle(), "p").substr(0, 196), false},
        {"npc record too short for its mount block", npc(nextHandle(), "m", 1003, true).substr(0, 150), false},
        {"own pet too short for its form", ownPet(nextHandle(), "p", 1, 0).substr(0, 300), false},
        {"record too short to tell the pet's form", otherPet(nextHandle(), "p", 1).substr(0, 20), false},
        {"block past the end", pastEnd, false},
        {"position that is no cell", badFloat, false},
        {"unknown kind fills nothing", base(9, nextHandle(), 10, ""), true},
    };
    for (const auto& c : cases)
    {
        uint32_t handle = 0;
        std::memcpy(&handle, c.record.data() + 1, sizeof handle);
        Entity* e = make(c.record);
        EXPECT_EQ(e != nullptr, c.made) << c.what;
        EXPECT_EQ(getEntityByHandle(handle) != nullptr, c.made) << c.what;
        destroy(e);
    }
    destroy(hero);
}

TEST(EntityRecordsTest, PropertyMessagesStoreWhatTheyCarryAndDropWhatIsCut)
{
    loadClientTables();
    Entity* e = make(npc(nextHandle(), "n"));
    ASSERT_NE(e, nullptr);
    auto msg = [&](int sub, const std::string& body)
    { e->dispatchMessage(sub, body.data(), static_cast<int>(body.size())); };
    std::string m21;
    put<uint32_t>(m21, 0, 500);
    put<uint32_t>(m21, 4, 1);
    put<int32_t>(m21, 8, 42);
    msg(21, m21);
    EXPECT_EQ(e->getPropInt(500, 0), 42);
    msg(21, m21.substr(0, 10)); // a cut value
    EXPECT_EQ(e->getPropInt(500, 0), 42);
    std::string text;
    put<uint32_t>(text, 0, 501);
    put<uint32_t>(text, 4, 133);
    putText(text, 8, "abc"); // no terminator
    msg(21, text);
    EXPECT_EQ(e->getPropString(501, "none"), "none");

    // Batch: an entry of unknown type 7 has no value; a count beyond the entries keeps the whole ones.
    std::string batch;
    put<uint16_t>(batch, 0, 5);
    put<uint16_t>(batch, 2, 502);
    put<uint8_t>(batch, 4, 7);
    put<uint16_t>(batch, 5, 503);
    put<uint8_t>(batch, 7, 1);
    put<int32_t>(batch, 8, 9);
    put<uint16_t>(batch, 12, 504);
    put<uint8_t>(batch, 14, 134);
    put<int32_t>(batch, 15, 100); // a custom block past the end stops the batch
    msg(24, batch);
    EXPECT_EQ(e->getPropInt(503, 0), 9);
    EXPECT_TRUE(e->arePropsSynced());

    // Message 27: 33 bytes, only property 18 for an NPC.
    std::string attrs(33, '\0');
    put<int32_t>(attrs, 0, 3);
    put<int32_t>(attrs, 5, 11);
    msg(27, attrs);
    EXPECT_EQ(e->getPropInt(18, 0), 3);
    EXPECT_EQ(e->getPropInt(40, 0), 0);
    msg(27, std::string(32, '\1'));
    EXPECT_EQ(e->getPropInt(18, 0), 3);
    destroy(e);
}

TEST(EntityRecordsTest, ServerMessagesOfTheEntityAndTheirLengths)
{
    loadClientTables();
    Entity* e = make(npc(nextHandle(), "n"));
    ASSERT_NE(e, nullptr);
    auto msg = [&](int sub, const std::string& body)
    { e->dispatchMessage(sub, body.data(), static_cast<int>(body.size())); };
    std::string counters;
    put<uint16_t>(counters, 0, 9);
    for (int i = 0; i < 6; ++i)
        put<int32_t>(counters, 2 + 4 * static_cast<size_t>(i), 10 + i);
    msg(183, counters); // count 9, six values present: the first six are stored
    EXPECT_EQ(e->getServerCounter(5, -1), 15);
    std::string two;
    put<uint16_t>(two, 0, 2);
    put<int32_t>(two, 2, 7);
    msg(183, two); // count 2 with one value: dropped
    EXPECT_EQ(e->getServerCounter(0, -1), 10);

    std::string detail(175, '\0');
    put<uint32_t>(detail, 31, 0);
    put<uint32_t>(detail, 37, 88);
    put<int16_t>(detail, 41, 4);
    putText(detail, 151, "twelve-bytes");
    msg(137, detail);
    EXPECT_EQ(e->getTimedCounts().size(), 1u);
    EXPECT_EQ(e->getTimedCounts()[88], 4);
    EXPECT_EQ(e->getPropString(444, ""), "twelve-bytes");
    msg(137, std::string(174, '\0'));
    EXPECT_EQ(e->getTimedCounts().size(), 1u) << "a short detail record is dropped";

    EventTrace trace(e);
    std::string foreign;
    put<uint32_t>(foreign, 0, e->getId() + 1);
    put<int32_t>(foreign, 4, 5);
    msg(199, foreign);
    EXPECT_TRUE(trace.events.empty());
    std::string own;
    put<uint32_t>(own, 0, e->getId());
    put<int32_t>(own, 4, 5);
    msg(199, own);
    EXPECT_EQ(e->getCreationValue(), 5);
    ASSERT_EQ(trace.events.size(), 1u);
    destroy(e);
}

TEST(EntityRecordsTest, PropertyChangesDriveDeathBattleAndModelReactions)
{
    loadClientTables();
    Entity* e = make(npc(nextHandle(), "n"));
    ASSERT_NE(e, nullptr);
    EventTrace trace(e);
    e->setPropInt(16, 1);
    EXPECT_TRUE(e->isPlayingDeadAction());
    e->setPropInt(16, 0);
    EXPECT_TRUE(e->getLifeFsm()->isRevivePending()) << "the action still plays: it revives at its end";
    e->getLifeFsm()->finishActions();
    EXPECT_FALSE(e->getLifeFsm()->isDead());

    trace.events.clear();
    e->setPropInt(9, 12);
    e->setPropInt(9, 0);
    // The entity's own reaction to event 5 runs first (it subscribed first): the enter, then event 5 here.
    EXPECT_EQ(trace.events, (std::vector<int>{-1, 9, -1, 9}));

    e->setPropInt(14, 100);
    e->setPropInt(411, 555);
    EXPECT_EQ(e->getPropInt(14, 0), 555);
    e->setPropInt(411, 0);
    EXPECT_EQ(e->getPropInt(14, 0), 100) << "the model before the shape comes back";
    e->setPropInt(140, 700);
    EXPECT_EQ(e->getPropInt(14, 0), 700);
    e->setPropInt(140, 0);
    EXPECT_EQ(e->getPropInt(14, 0), 100);
    destroy(e);
}

TEST(EntityRecordsTest, AnEntityDestroyedInItsOwnMessageGoesWhenTheMessageReturns)
{
    loadClientTables();
    Entity* e = make(npc(nextHandle(), "n"));
    ASSERT_NE(e, nullptr);
    const uint32_t handle = e->getId();
    struct Destroyer : Tavik::ObjectHandleBase<Destroyer>
    {
        uint32_t handle = 0;
        int calls = 0;
        int on(int, const char*, int)
        {
            ++calls;
            global()->getEntityFactory()->destroyEntity(handle, true);
            EXPECT_EQ(getEntityByHandle(handle), nullptr) << "it leaves the handle table at once";
            return 0;
        }
    } destroyer;
    destroyer.handle = handle;
    e->getMsgServer()->subscribe(77, new Tavik::ClientMsgServerDelegateTemplate<Destroyer>(&Destroyer::on, &destroyer));
    e->getMsgServer()->subscribe(78, new Tavik::ClientMsgServerDelegateTemplate<Destroyer>(&Destroyer::on, &destroyer));
    e->dispatchMessage(77, "", 0);
    EXPECT_EQ(destroyer.calls, 1);
    EXPECT_EQ(getEntityByHandle(handle), nullptr);
}

TEST(EntityRecordsTest, DayPhasesOfTheServerClock)
{
    // 12:07:29 is phase 2 (night), 12:07:30 phase 3 (day), 22:30 phase 9 (night).
    const struct
    {
        int minute;
        int second;
        int night;
    } cases[] = {{7, 29, 1}, {7, 30, 0}, {22, 29, 0}, {22, 30, 1}, {0, 0, 1}, {29, 59, 1}, {15, 0, 0}};
    loadClientTables();
    for (const auto& c : cases)
    {
        std::tm t{};
        t.tm_year = 126;
        t.tm_mon = 0;
        t.tm_mday = 5;
        t.tm_hour = 12;
        t.tm_min = c.minute;
        t.tm_sec = c.second;
        t.tm_isdst = -1;
        const int32_t seconds = static_cast<int32_t>(std::mktime(&t));
        std::string r = mainPlayer(nextHandle(), "hero");
        put<int32_t>(r, 187, seconds);
        Entity* hero = make(r, true);
        ASSERT_NE(hero, nullptr);
        EXPECT_EQ(hero->getIsNight(), c.night) << c.minute << ":" << c.second;
        destroy(hero);
    }
}
