#include "GameTestSupport.h"

#include "config/ConfigFileMgr.h"
#include "game/core/GlobalProvider.h"
#include "game/tables/map/MapCfg.h"

#include "tavik/TrackedAlloc.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <set>
#include <string>

namespace
{

// The getters in catalogue order, as addresses.
std::vector<const void*> getterAddresses(IConfigFileMgr& mgr)
{
    return {
#define CONFIG_TABLE(Class, Interface, Getter) static_cast<const void*>(mgr.Getter()),
#include "game/config/ConfigTables.inc"
#undef CONFIG_TABLE
    };
}

const char* const kProgressLines[] = {
    "ConfigFileMgr::create 加载配置文件configmgr开始\n",   "ConfigFileMgr::create 开始加载配置文件 Skill.csv\n",
    "ConfigFileMgr::create 加载配置文件 Skill.csv 结束\n", "ConfigFileMgr::create 开始加载配置文件Monster.csv\n",
    "ConfigFileMgr::create 加载配置文件Monster.csv结束\n", "ConfigFileMgr::create 加载配置文件configmgr结束\n",
};

std::vector<std::string> progressLines(const LogCapture& log)
{
    std::vector<std::string> out;
    for (const std::string& m : log.messages(2))
        if (m.starts_with("ConfigFileMgr::create"))
            out.push_back(m);
    return out;
}

} // namespace

TEST(ConfigFileMgrTest, GettersAreDistinctAndStable)
{
    IConfigFileMgr* mgr = createConfigFileMgr();
    ASSERT_NE(mgr, nullptr);
    const std::vector<const void*> before = getterAddresses(*mgr);
    EXPECT_EQ(before.size(), 140u);
    EXPECT_EQ(std::set<const void*>(before.begin(), before.end()).size(), 140u);
    for (const void* p : before)
        EXPECT_NE(p, nullptr);
    // Before a load every table is empty.
    EXPECT_EQ(mgr->getSkillCfg()->getSkillCfg(1001), nullptr);
    EXPECT_EQ(mgr->getBiologySystemCfg()->getMonster(1001), nullptr);
    {
        PackResources pack;
        EXPECT_TRUE(mgr->create());
    }
    EXPECT_EQ(getterAddresses(*mgr), before);
    EXPECT_NE(mgr->getSkillCfg()->getSkillCfg(1001), nullptr);
    Tavik::poolDelete<ConfigFileMgr>(static_cast<ConfigFileMgr*>(mgr), Tavik::getMemPool());
}

TEST(ConfigFileMgrTest, LoadSequencesAreBound)
{
    auto mgr = std::make_unique<ConfigFileMgr>();
    EXPECT_EQ(startupLoadSteps().size(), 95u);
    EXPECT_EQ(fullLoadSteps().size(), 117u);
    for (auto steps : {startupLoadSteps(), fullLoadSteps()})
        for (const LoadStep& step : steps)
        {
            const StepOutcome binding = mgr->bindingOf(step);
            EXPECT_NE(binding, StepOutcome::Unbound) << configTableName(step.table);
            // A step counts only when its operation has a result.
            if (binding == StepOutcome::NoResult)
            {
                EXPECT_FALSE(step.counts) << configTableName(step.table);
            }
            EXPECT_EQ(step.op == LoadOp::CreatePath, step.path != nullptr) << configTableName(step.table);
        }
}

TEST(ConfigFileMgrTest, StartupLoadThroughTheGlobalProvider)
{
    PackResources pack;
    GlobalLogCapture log;
    ASSERT_TRUE(global()->initMapCfg());
    ASSERT_TRUE(global()->initConfigFileMgr());
    IConfigFileMgr* mgr = global()->getConfigFileMgr();
    ASSERT_NE(mgr, nullptr);
    EXPECT_EQ(progressLines(log), std::vector<std::string>(std::begin(kProgressLines), std::end(kProgressLines)));
    // The battle AI found the property through the provider's manager, loaded earlier in the same sequence.
    EXPECT_EQ(mgr->getBiologySystemCfg()->getMonsterAI(10)->selfProperty.propertyId, 22);
    // The progress lines name the manager's source.
    const std::vector<std::string> records = log.records(2);
    ASSERT_FALSE(records.empty());
    EXPECT_NE(records.front().find("|<GLOBAL>|ConfigFileMgr|"), std::string::npos) << records.front();
    // Tables the start-up load does not read stay empty.
    EXPECT_EQ(mgr->getMonsterAIMapCfg()->getAiSkillGroup(1), nullptr);
    EXPECT_EQ(mgr->getBiologySystemCfg()->getMonster(1001)->name, "小妖");
}

TEST(ConfigFileMgrTest, EveryStepRunsAndTheResultsThatCountAreJoined)
{
    struct Case
    {
        const char* missing; // a file taken out of the pack
        bool result;
    };
    const Case cases[] = {
        {nullptr, true},
        {"GameConfig/csv/Skill.dbc", false},                // the very first table
        {"GameConfig/csv/SkillIconGray.csv", true},         // a table whose load reports no result
        {"GameConfig/csv/MenPaiSkill1.csv", true},          // the same
        {"GameConfig/csv/team/teamTargetCfg.csv", true},    // a table that reports success without its file
        {"GameConfig/csv/Mall/Mall.csv", false},            // a counting table in the middle
        {"GameConfig/csv/Group/GroupAuthority.csv", false}, // the last table built so far
        {"GameConfig/csv/Biology/Monster.dbc", true},       // the biology table never fails
    };
    for (const Case& c : cases)
    {
        PackResources pack;
        if (c.missing)
            pack.remove(c.missing);
        GlobalLogCapture log;
        auto mgr = std::make_unique<ConfigFileMgr>();
        EXPECT_EQ(mgr->create(), c.result) << (c.missing ? c.missing : "none");
        EXPECT_EQ(progressLines(log).size(), 6u);
        // The tables after the failing one were loaded all the same.
        EXPECT_NE(mgr->getRaceCfg()->getRace(1), nullptr);
        EXPECT_EQ(mgr->getGroupAuthorityCfg()->getRights(3),
                  c.missing && std::string(c.missing).find("Group") != std::string::npos ? 0 : 2049);
    }
}

TEST(ConfigFileMgrTest, ProgressLinesNeedLevelTwo)
{
    PackResources pack;
    GlobalLogCapture log(3);
    auto mgr = std::make_unique<ConfigFileMgr>();
    EXPECT_TRUE(mgr->create());
    EXPECT_TRUE(progressLines(log).empty());
}

TEST(ConfigFileMgrTest, FullLoadPassesTheErrorStream)
{
    PackResources pack;
    GlobalLogCapture log;
    auto quiet = std::make_unique<ConfigFileMgr>();
    const bool withoutStream = quiet->create(nullptr);
    const std::vector<std::string> lines = progressLines(log);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], kProgressLines[1]);
    EXPECT_EQ(lines[1], kProgressLines[2]);
    // The full load reads the AI skill groups as well.
    EXPECT_NE(quiet->getMonsterAIMapCfg()->getAiSkillGroup(1), nullptr);
    // The tables only the start-up load reads stay empty.
    EXPECT_EQ(quiet->getSkillIconGrayCfg()->getSkillIconGray(10), nullptr);

    std::FILE* stream = std::tmpfile();
    auto reported = std::make_unique<ConfigFileMgr>();
    EXPECT_EQ(reported->create(stream), withoutStream);
    std::rewind(stream);
    std::string text;
    for (int ch; (ch = std::fgetc(stream)) != EOF;)
        text += static_cast<char>(ch);
    std::fclose(stream);
    EXPECT_NE(text.find("error:[GameConfig/csv/Biology/Monster.dbc][ID=1001]已经重复了!\n"), std::string::npos);
    EXPECT_NE(text.find("error:[GameConfig/csv/Shop/ShopID.csv][ID=2]重复了!\n"), std::string::npos);
}
