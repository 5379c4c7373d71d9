#include "GameTestSupport.h"
#include "support/ClientTestSupport.h"

#include "game/client/DriverFrame.h"
#include "game/core/GlobalProvider.h"
#include "game/core/StartupStandIns.h"
#include "game/entity/IEntitySystemCreator.h"
#include "game/ui/ClientGui.h"
#include "game/war/IWarCfgMgr.h"

#include "tavik/LogManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

std::vector<std::string> names(int kind)
{
    std::vector<std::string> out;
    for (IEntitySystemCreator* c : global()->getEntityCreator()->creators(kind))
    {
        Tavik::String n;
        c->getName(n);
        out.emplace_back(n.c_str());
    }
    return out;
}

// The messages of the "Client" source that start with the prefix, in order.
std::vector<std::string> linesStarting(const LogCapture& log, int level, const std::string& prefix)
{
    std::vector<std::string> out;
    for (const std::string& m : log.messages(level))
        if (m.rfind(prefix, 0) == 0)
            out.push_back(m.substr(0, m.size() - 1));
    return out;
}

} // namespace

TEST(StartupTest, TheSequenceItsLinesAndWhatItRegisters)
{
    PackResources pack;
    ClientFolder folder;
    folder.writeLauncherSettings();
    LogCapture log("Client", 0);
    CDriverFrame frame;
    ASSERT_TRUE(frame.createMainWindow("test", 1024, 768, 0, 0, true, true));
    GlobalProvider* g = global();
    ASSERT_TRUE(g->setMainWindow(frame.getMainWindow()));
    ASSERT_TRUE(g->init(frame.getMainWindow()));
    EXPECT_TRUE(g->isRunning());

    // The Part's own lines, in order, among the stand-in steps' lines.
    const std::vector<std::string> expected = {
        "GlobalProvider::init UI开始加载",
        "GlobalProvider::init UI加载结束",
        "GlobalProvider::init 地图加载器加载开始",
        "GlobalProvider::init Buff加载开始",
        "GlobalProvider::init Buff加载结束",
        "GlobalProvider::init Pet加载开始",
        "GlobalProvider::init Pet加载结束",
        "GlobalProvider::init Item加载开始",
        "GlobalProvider::init Item加载结束",
        "GlobalProvider::init chat加载开始",
        "GlobalProvider::init chat加载结束",
        "GlobalProvider::init logicItem加载开始",
        "GlobalProvider::init logicItem加载结束",
        "GlobalProvider::init 帮派管理器 加载结束",
        "GlobalProvider::init 帮派管理器  加载结束",
        "GlobalProvider::init Skill加载开始",
        "GlobalProvider::init Skill加载结束",
        "GlobalProvider::init 坐骑管理器 加载结束",
        "GlobalProvider::init mainPlayerProvider加载开始",
        "GlobalProvider::init mainPlayerProvider加载结束",
    };
    std::vector<std::string> own;
    for (const std::string& line : linesStarting(log, 2, "GlobalProvider::init "))
        if (line.find("待建步骤") == std::string::npos)
            own.push_back(line);
    EXPECT_EQ(own, expected);

    // Every stand-in step logs its begin and end lines once, in the list's order.
    size_t count = 0;
    const StandInStep* steps = startupStandIns(count);
    std::vector<std::string> standIns;
    for (size_t i = 0; i < count; ++i)
    {
        standIns.push_back(std::string("GlobalProvider::init 待建步骤[") + steps[i].id + "]开始 " + steps[i].what);
        standIns.push_back(std::string("GlobalProvider::init 待建步骤[") + steps[i].id + "]结束");
    }
    EXPECT_EQ(linesStarting(log, 2, "GlobalProvider::init 待建步骤"), standIns);

    // The creators of each kind, in registration order.
    EXPECT_EQ(names(2), (std::vector<std::string>{"EntityBuffSystemCreator", "PetEquipSubSystemCreator",
                                                  "SkillSystemCreator", "EntityBattleSceneSystemCreator",
                                                  "EffectSystemCreator", "EntityMoveSystemCreator"}));
    EXPECT_EQ(names(3), (std::vector<std::string>{
                            "EntityBuffSystemCreator", "PetEquipSubSystemCreator", "PetSkillSubSystemCreator",
                            "PetTrainingSubSystemCreator", "PetYuHunSubSystemCreator", "EntityMoveSystemCreator",
                            "EntityBattleSceneSystemCreator", "SkillSystemCreator", "EffectSystemCreator"}));
    EXPECT_EQ(names(4), std::vector<std::string>{"LogicObjSystemCreater"});
    EXPECT_TRUE(names(5).empty());
    EXPECT_EQ(names(6), std::vector<std::string>{"CMonsterStatueSystemCreator"});
    const std::vector<std::string> player = names(1);
    ASSERT_EQ(player.size(), 76u);
    EXPECT_EQ(std::vector<std::string>(player.begin(), player.begin() + 13),
              (std::vector<std::string>{
                  "EntityBuffSystemCreator", "EntityPetSubSystemCreator", "EntityComradeSystemCreator",
                  "ItemBagSubSystemCreator", "ItemStorageSubSystemCreator", "EquipmentSubSystemCreator",
                  "PetStorageSubSystemCreator", "LogicObjSystemCreater", "WarSystemCreator", "LockSystem",
                  "EntityStarAtlasSubSystemCreator", "SkillSystemCreator", "EntityMoveSystemCreator"}));
    EXPECT_EQ(player.back(), "CEntityGroupSubsystemCreator");
    int observed = 0;
    for (IEntitySystemCreator* c : g->getEntityCreator()->creators(1))
        observed += c->isForAllEntities() ? 1 : 0;
    EXPECT_EQ(observed, 76 - 32) << "32 creators of the table are for the main player only";

    // A second registration of a main type is refused by the table and changes nothing.
    EXPECT_EQ(g->getMsgHandlerTable()->dispatch(0, 2, 1, "\0\0\0\0", 4), 0);

    // The GUI started on the display layer's render window, under its root window.
    Vela::RenderWindow* target = nullptr;
    ASSERT_EQ(g->getGameWorld3d()->getRenderTarget(target), 0);
    EXPECT_EQ(target->name, "Display");
    EXPECT_TRUE(g->getGameVc()->isStarted());
    EXPECT_EQ(ClientGui::getProperty("Root", "MousePassThroughEnabled"), "True");

    // The managers the start-up keeps: the effect manager, and the activity tables, loaded, until release.
    EXPECT_NE(g->getEffectManager(), nullptr);
    ASSERT_NE(g->getWarCfgMgr(), nullptr);
    EXPECT_NE(g->getWarCfgMgr()->get(35), nullptr);
    EXPECT_NE(g->getWarCfgMgr()->get(103), nullptr);

    g->release();
    EXPECT_FALSE(g->isRunning());
    EXPECT_EQ(g->getWarCfgMgr(), nullptr);
    EXPECT_FALSE(g->getGameVc()->isStarted());
    EXPECT_FALSE(ClientGui::exists("Root"));
    g->release(); // a second release finds nothing to do
}

TEST(StartupTest, AGuiWithoutARenderTargetStopsTheStartUp)
{
    PackResources pack;
    ClientFolder folder;
    folder.writeLauncherSettings();
    LogCapture log("Client", 0);
    CDriverFrame frame;
    ASSERT_TRUE(frame.createMainWindow("test", 1024, 768, 0, 0, true, true));
    // The window never reached the game world, so there is no display layer for the GUI to start on.
    GlobalProvider* g = global();
    EXPECT_FALSE(g->init(frame.getMainWindow()));
    EXPECT_FALSE(g->isRunning());
    const std::vector<std::string> failures = linesStarting(log, 5, "UI引擎加载失败");
    EXPECT_EQ(failures.size(), 1u);
    EXPECT_TRUE(linesStarting(log, 2, "GlobalProvider::init UI加载结束").empty());
    g->release(); // releases only what the start-up made
}
