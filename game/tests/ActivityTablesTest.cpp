// The activity-table factory and the activity tables it makes by id, the shop family's companion tables and
// the other tables of the same family: first punch, gifts, novice guide and battle help.
#include "GameTestSupport.h"

#include "game/buff/IEffectManager.h"
#include "game/tables/war/MenPaiName.h"
#include "game/war/IWarCfgMgr.h"

#include <gtest/gtest.h>

TEST(WarCfgMgrTest, PlacesByIdAndRelease)
{
    PackResources pack;
    IWarCfgMgr* mgr = createWarCfgMgr();
    ASSERT_NE(mgr, nullptr);
    for (int32_t id : {-1, 1, 3, 104, 105, 1000})
        EXPECT_EQ(mgr->get(id), nullptr) << id;
    for (int32_t id = 0; id < 105; ++id)
    {
        if (IWarCfg* table = mgr->get(id))
            EXPECT_EQ(table->getId(), id);
    }
    EXPECT_TRUE(mgr->loadAll()); // a second pass releases and remakes every table
    mgr->release();
}

TEST(MenPaiNameTest, SchoolIdsByName)
{
    const struct
    {
        const char* name;
        bool found;
        int32_t id;
    } cases[] = {
        {"天策府", true, 2},  {"兽王宗", true, 6}, {"天宫", true, 1},   {"凌霄殿", true, 1},
        {"云影阁", true, 4},  {"龙宫", true, 3},   {"水晶宫", true, 3}, {"火云洞", true, 8},
        {"幽冥殿", true, 9},  {"天音寺", true, 7}, {"灵台山", true, 5}, {"天荒城", true, 10},
        {"平顶山", true, 11}, {"天宫 ", false, 0}, {"", false, 0},      {"天", false, 0},
    };
    for (const auto& c : cases)
    {
        int32_t id = 77;
        EXPECT_EQ(getMenPaiIdByName(id, c.name), c.found) << c.name;
        EXPECT_EQ(id, c.id) << c.name;
    }
}

TEST(EffectManagerTest, MadeAndReleased)
{
    IEffectManager* mgr = createEffectManager();
    ASSERT_NE(mgr, nullptr);
    mgr->release();
}
