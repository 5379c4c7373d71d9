#include "game/core/GlobalProvider.h"

#include "game/buff/IEffectManager.h"
#include "game/core/ClientLog.h"
#include "game/core/StartupStandIns.h"
#include "game/entity/IEntitySystemCreator.h"
#include "game/mapio/CMapManager.h"
#include "game/war/IWarCfgMgr.h"

#include "core/ModuleFactories.h"
#include "entity/EntitySystemCreator.h"

#include "tavik/TrackedAlloc.h"

namespace
{

const StandInStep kStandIns[] = {
#define STARTUP_STAND_IN(id, what) {#id, what},
#include "core/StartupStandIns.inc"
#undef STARTUP_STAND_IN
};

enum class StandIn
{
#define STARTUP_STAND_IN(id, what) id,
#include "core/StartupStandIns.inc"
#undef STARTUP_STAND_IN
};

// A step whose subsystem is not built yet: its begin and end lines, and success.
void standIn(StandIn id)
{
    const StandInStep& s = kStandIns[static_cast<int>(id)];
    CLIENT_LOG(2, "GlobalProvider::init 待建步骤[%s]开始 %s", s.id, s.what);
    CLIENT_LOG(2, "GlobalProvider::init 待建步骤[%s]结束", s.id);
}

// Registers a creator; a refused one is released by the caller, as the entity creator does not take it.
void registerOrRelease(EntityCreator& creators, int kind, IEntitySystemCreator* creator)
{
    if (creator != nullptr && !creators.registerCreator(kind, creator))
        creator->release();
}

void registerRow(EntityCreator& creators, int kind, CreatorId id)
{
    registerOrRelease(creators, kind, makeCreator(id));
}

} // namespace

const StandInStep* startupStandIns(size_t& count)
{
    count = sizeof kStandIns / sizeof kStandIns[0];
    return kStandIns;
}

bool GlobalProvider::registerCoreCreators()
{
    EntityCreator& c = entityCreator_;
    static const CreatorId kKind1First[] = {
        CreatorId::EntityMoveSystemCreator, CreatorId::EntityBattleSceneSystemCreator,
        CreatorId::ActorUpgradeSystemCreator, CreatorId::EntityMissionSystemCreator};
    for (CreatorId id : kKind1First)
        registerRow(c, 1, id);
    registerOrRelease(c, 1, createEffectSystemCreator());
    static const CreatorId kKind1Second[] = {
        CreatorId::EntityTradeSystemCreator,      CreatorId::EntityTrafficSystemCreator,
        CreatorId::EntityShopSystemCreator,       CreatorId::EntityActiveSystemCreator,
        CreatorId::DoubleExpSystemCreator,        CreatorId::EntityUnionsubSystemCreator,
        CreatorId::EntityDuelSystemSystemCreator, CreatorId::EntityMutualSystemSystemCreator,
        CreatorId::PlayerGuildSubSystemCreator,   CreatorId::EntityMountSystemCreator};
    for (CreatorId id : kKind1Second)
        registerRow(c, 1, id);
    registerRow(c, 2, CreatorId::EntityBattleSceneSystemCreator);
    registerOrRelease(c, 2, createEffectSystemCreator());
    registerRow(c, 2, CreatorId::EntityMoveSystemCreator);
    // Then every creator of the table from EntityTeamSystemCreator on, for kind 1, with the effect creator for
    // kind 3 before the achievements and the statue for kind 6 in its place.
    for (int i = static_cast<int>(CreatorId::EntityTeamSystemCreator);
         i <= static_cast<int>(CreatorId::CEntityGroupSubsystemCreator); ++i)
    {
        const CreatorId id = static_cast<CreatorId>(i);
        if (id == CreatorId::EntityAchievementSystemCreator)
            registerOrRelease(c, 3, createEffectSystemCreator());
        registerRow(c, id == CreatorId::CMonsterStatueSystemCreator ? 6 : 1, id);
    }
    return true;
}

bool GlobalProvider::init(plat::HWND mainWindow)
{
    // 1. The main window.
    mainWindow_ = mainWindow;

    // 2. The time axis, advanced by the main loop.
    timeAxis_ = Tavik::createTimeAxis();
    if (!timeAxis_)
        return false;
    timeAxis_->start();

    // 3, 4. The client script engine; the entity factory's removal timer.
    standIn(StandIn::LuaScriptEngine);
    standIn(StandIn::NpcDeathRemove);

    // 5. The UI.
    CLIENT_LOG(2, "GlobalProvider::init UI开始加载");
    standIn(StandIn::GuiSystem);
    if (gameVc_.init(mainWindow, &gameWorld_) != 0)
    {
        CLIENT_LOG(5, "UI引擎加载失败");
        return false;
    }
    if (!uiMainProc_.setWorld(&gameWorld_))
    {
        CLIENT_LOG(5, "UI引擎加载失败");
        return false;
    }
    CLIENT_LOG(2, "GlobalProvider::init UI加载结束");

    // 6 to 8. The main script, the Demo3D delegates, the map units, weather and currency-centre tables; the
    // map table.
    standIn(StandIn::MainScript);
    standIn(StandIn::Demo3D);
    standIn(StandIn::MapUnits);
    standIn(StandIn::YouXiBiCenterCfg);
    initMapCfg(); // the weather table, then the map table

    // 9. The configuration manager with all its tables.
    if (!initConfigFileMgr())
        return false;

    // 10. Further tables.
    standIn(StandIn::ActorUpgradeExpCfg);
    initSingleTables();
    standIn(StandIn::MapAnleiguaiCfg);
    standIn(StandIn::RelationTables);

    // 11. The grid-map loader.
    CLIENT_LOG(2, "GlobalProvider::init 地图加载器加载开始");
    mapManager_ = Tavik::poolNew<CMapManager>(Tavik::getMemPool(), "CMapManager", __FILE__, __LINE__);
    if (mapManager_ == nullptr)
    {
        CLIENT_LOG(2, "GlobalProvider::init 地图加载器加载错误");
        return false;
    }

    // 12. The window-rule manager, image fonts and achievement tables.
    standIn(StandIn::WeftRuleMgr);

    // 13. The modules reached through factories.
    CLIENT_LOG(2, "GlobalProvider::init Buff加载开始");
    standIn(StandIn::BuffTable);
    for (int kind : {1, 2, 3})
        registerOrRelease(entityCreator_, kind, createEntityBuffSystemCreator());
    CLIENT_LOG(2, "GlobalProvider::init Buff加载结束");

    CLIENT_LOG(2, "GlobalProvider::init Pet加载开始");
    standIn(StandIn::PetManager);
    {
        PetCreators first = createPetCreators();
        registerOrRelease(entityCreator_, 1, first.pet);
        registerOrRelease(entityCreator_, 1, first.comrade);
        registerOrRelease(entityCreator_, 3, first.equip);
        registerOrRelease(entityCreator_, 3, first.skill);
        registerOrRelease(entityCreator_, 3, first.training);
        registerOrRelease(entityCreator_, 3, first.yuHun);
        registerRow(entityCreator_, 3, CreatorId::EntityMoveSystemCreator);
        registerRow(entityCreator_, 3, CreatorId::EntityBattleSceneSystemCreator);
        PetCreators second = createPetCreators();
        registerOrRelease(entityCreator_, 2, second.equip);
        for (IEntitySystemCreator* unused : {second.pet, second.skill, second.training, second.comrade, second.yuHun})
            if (unused != nullptr)
                unused->release();
    }
    CLIENT_LOG(2, "GlobalProvider::init Pet加载结束");

    CLIENT_LOG(2, "GlobalProvider::init Item加载开始");
    standIn(StandIn::ItemManagers);
    {
        ItemCreators items = createItemCreators();
        registerOrRelease(entityCreator_, 1, items.bag);
        registerOrRelease(entityCreator_, 1, items.storage);
        registerOrRelease(entityCreator_, 1, items.equipment);
        registerOrRelease(entityCreator_, 1, items.petStorage);
    }
    CLIENT_LOG(2, "GlobalProvider::init Item加载结束");

    CLIENT_LOG(2, "GlobalProvider::init chat加载开始");
    standIn(StandIn::ChatModule);
    CLIENT_LOG(2, "GlobalProvider::init chat加载结束");

    CLIENT_LOG(2, "GlobalProvider::init logicItem加载开始");
    standIn(StandIn::LogicObjCfgManager);
    registerOrRelease(entityCreator_, 4, createLogicObjSystemCreator());
    registerOrRelease(entityCreator_, 1, createLogicObjSystemCreator());
    CLIENT_LOG(2, "GlobalProvider::init logicItem加载结束");

    standIn(StandIn::KeywordFilter);
    warCfgMgr_ = createWarCfgMgr(); // made with every activity table loaded
    standIn(StandIn::ActivityManagers);
    registerOrRelease(entityCreator_, 1, createWarSystemCreator());
    standIn(StandIn::SecurityLockUI);
    registerOrRelease(entityCreator_, 1, createLockSystemCreator());
    registerOrRelease(entityCreator_, 1, createStarAtlasSystemCreator());

    // 14. The guild manager.
    CLIENT_LOG(2, "GlobalProvider::init 帮派管理器 加载结束");
    standIn(StandIn::UnionMgr);
    CLIENT_LOG(2, "GlobalProvider::init 帮派管理器  加载结束");

    // 15. Skills: a creator the skill module cannot make stops the start-up.
    CLIENT_LOG(2, "GlobalProvider::init Skill加载开始");
    for (int kind : {1, 2, 3})
    {
        IEntitySystemCreator* skill = createSkillSystemCreator();
        if (skill == nullptr)
        {
            CLIENT_LOG(5, "技能系统加载失败");
            return false;
        }
        registerOrRelease(entityCreator_, kind, skill);
    }
    CLIENT_LOG(2, "GlobalProvider::init Skill加载结束");

    // 16. The mount manager.
    CLIENT_LOG(2, "GlobalProvider::init 坐骑管理器 加载结束");
    standIn(StandIn::MountManager);

    // 17. The nine main-type message handlers.
    msgHandlers_ = createMsgHandlers();
    for (MsgHandlerPtr& h : msgHandlers_)
        handlerTable_.registerHandle(h.get());

    // 18, 19. The effect manager; the core entity-subsystem creators.
    effectManager_ = createEffectManager();
    registerCoreCreators();

    // 20. The client socket.
    if (!clientSocket_.init())
        return false;

    // 21. The battle-scene, line-up, global, model and return-to-city tables.
    standIn(StandIn::WorldTables);

    // 22. The main-player provider.
    CLIENT_LOG(2, "GlobalProvider::init mainPlayerProvider加载开始");
    mainPlayerProvider_.init();
    CLIENT_LOG(2, "GlobalProvider::init mainPlayerProvider加载结束");

    // 23, 24. The mouse cursors; the trade session.
    standIn(StandIn::MouseIconMgr);
    standIn(StandIn::TradeSession);

    // 25. The path worker.
    stopWorker_.store(false, std::memory_order_release);
    worker_ = std::thread([this] { pathWorker(); });

    // 26, 27. The global mission and player guild managers.
    standIn(StandIn::GlobalMissionMgr);
    standIn(StandIn::PlayerGuildMgr);

    // 28. Display settings: anisotropic texture filtering and the further display switch.
    if (Vela::DisplayLayer* layer = gameWorld_.getDisplayLayer())
    {
        layer->getSettings()->setTextureFiltering(3);
        layer->getSettings()->setDisplayOption(1);
    }

    // 29, 30. The client managers; the system settings.
    standIn(StandIn::ClientManagers);
    standIn(StandIn::SysOperation);

    // 31 to 33. The pages; the remembered window positions; the network adapter's address.
    pageManager_.init();
    standIn(StandIn::WindowRulePositions);
    findMacAddress();

    // 34. From here on the main window's messages go to the UI main procedure.
    running_.store(true, std::memory_order_release);

    // 35, 36. The guild client; the player-viewing system.
    standIn(StandIn::NewGuildClient);
    standIn(StandIn::ViewPlayerPetSystem);

    // 37. The entity factory's check timer and the scene sound's timer.
    entityFactory_.init();
    standIn(StandIn::SceneSoundTimer);
    return true;
}
