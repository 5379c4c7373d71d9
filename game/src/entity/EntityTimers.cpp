// The entity's timers, its visibility rules, the day-night refresh of the scene, the window title and the
// model switches.
#include "game/entity/Entity.h"

#include "entity/EntityCallbackScope.h"

#include "game/config/IConfigFileMgr.h"
#include "game/core/ClientEvents.h"
#include "game/core/ClientLog.h"
#include "game/core/GlobalProvider.h"
#include "game/entity/IEntityBattleSceneSystem.h"
#include "game/living/GameLiving.h"
#include "game/tables/biology/IBiologySystemCfg.h"

#include "tavik/Streambuffer.h"

#include "plat/window.h"

#include <cstring>

namespace
{

constexpr int kTimerNpc = 0;
constexpr int kTimerTick = 1;
constexpr int kTimerMinute = 2;
constexpr int kTimerDeathHide = 3;
constexpr int kTimerDeathFade = 4;

IEntityBattleSceneSystem* mainPlayerBattle(Entity* player)
{
    return player ? dynamic_cast<IEntityBattleSceneSystem*>(player->getSubSystem(Entity::kBattleSceneSystem)) : nullptr;
}

bool watchesBattle(Entity* player, IEntityBattleSceneSystem* battle)
{
    return player && battle && (battle->isSideAWatcher(player->getId()) || battle->isSideBWatcher(player->getId()));
}

} // namespace

const BiologyMonsterRecord* Entity::getMonsterRecord() const
{
    IConfigFileMgr* cfg = global()->getConfigFileMgr();
    IBiologySystemCfg* biology = cfg ? cfg->getBiologySystemCfg() : nullptr;
    return biology ? biology->getMonster(properties_.getInt(157, 0)) : nullptr;
}

void Entity::setVisible(bool visible)
{
    shown_ = visible;
    if (living_)
        living_->setVisible(visible);
}

void Entity::hideFully()
{
    setVisible(false);
    if (living_)
        living_->setHeadTopSwitch(true);
}

bool Entity::hidesForCommonReasons()
{
    Entity* player = global()->getMainPlayer();
    if (player == nullptr)
        return false;
    // The chess mini-game scene is not built: only property 363 hides here.
    if (player->getPropInt(363, 0) != 0)
    {
        setVisible(false);
        return true;
    }
    return false;
}

bool Entity::isVisibleToMainPlayer() const
{
    const int kind = properties_.getInt(2, 0);
    GlobalProvider* g = global();
    if (g->getMainPlayer() == nullptr)
        return true;
    if (kind == 2 && properties_.getInt(9, 0) == 0)
    {
        const int owner = properties_.getInt(181, 0);
        if (owner > 0 && owner != g->getMainPlayerId())
            return false;
        const BiologyMonsterRecord* row = getMonsterRecord();
        // Mission conditions need the mission subsystem, which is not built: none of them holds.
        if (row && !row->triples.empty())
            return false;
    }
    if (kind == 4)
    {
        const int owner = properties_.getInt(162, 0);
        if (owner > 0 && owner != g->getMainPlayerId())
            return false;
    }
    return true;
}

void Entity::updateVisibility(bool checkBattle, bool checkSettings)
{
    Entity* player = global()->getMainPlayer();
    if (player == nullptr || hidesForCommonReasons())
        return;
    IEntityBattleSceneSystem* battle = mainPlayerBattle(player);
    const bool watching = watchesBattle(player, battle);
    const bool standsInBattle = battle && battle->isInBattleGrid(getId());
    const int playerBattle = player->getPropInt(9, 0);
    const int ownBattle = properties_.getInt(9, 0);
    // Display switches 8 and 11 of the system settings and the small-game subsystem are not built: off.
    const int kind = properties_.getInt(2, 0);
    switch (kind)
    {
    case 1:
    case 3:
    {
        bool shownByBattle = false;
        if (checkBattle)
        {
            if (playerBattle != 0)
            {
                if (ownBattle != playerBattle)
                {
                    setVisible(false);
                    return;
                }
                setVisible(true);
                shownByBattle = true;
            }
            else if (watching)
            {
                if (!standsInBattle)
                {
                    setVisible(false);
                    return;
                }
                setVisible(true);
                shownByBattle = true;
            }
        }
        if (checkSettings && !shownByBattle)
            setVisible(true);
        if (watching && !standsInBattle)
            setVisible(false);
        break;
    }
    case 5:
    case 6:
        setVisible(true);
        if (ownBattle != playerBattle || watching)
            setVisible(false);
        break;
    case 2:
    case 4:
        if (!isVisibleToMainPlayer())
        {
            setVisible(false);
            return;
        }
        if (checkBattle && playerBattle != 0 && playerBattle != ownBattle)
        {
            setVisible(false);
            return;
        }
        setVisible(true);
        if (watching && !standsInBattle)
            setVisible(false);
        break;
    default:
        break;
    }
}

void Entity::onNpcVisibilityTick()
{
    if (hidesForCommonReasons() || properties_.getInt(2, 0) != 2)
        return;
    Entity* player = global()->getMainPlayer();
    if (player == nullptr)
        return;
    IEntityBattleSceneSystem* battle = mainPlayerBattle(player);
    if (battle && (battle->isInBattleGrid(player->getId()) || watchesBattle(player, battle)) &&
        !battle->isInBattleGrid(getId()))
    {
        setVisible(false);
        return;
    }
    if (properties_.getInt(9, 0) != 0)
        return;
    if (player->getPropInt(9, 0) != 0)
    {
        setVisible(false);
        return;
    }
    const BiologyMonsterRecord* row = getMonsterRecord();
    if (row == nullptr)
        return;
    // Without the mission subsystem no condition holds.
    setVisible(row->triples.empty());
}

void Entity::onDayNightTick()
{
    GlobalProvider* g = global();
    if (g->getMainPlayer() != this)
        return;
    const int night = g->isNight() ? 1 : 0;
    if (night == isNight_)
        return;
    refreshSceneForDayNight();
    isNight_ = night;
    int32_t flag = night;
    Tavik::EventArgBlock args{&flag, sizeof flag};
    g->getEventServer()->fireEvent(CLIENT_EVENTID_GLOBAL_DAY_NIGHT_CHANGED, &args);
}

void Entity::onTimer(int timerId)
{
    if (releasePending_)
        return;
    EntityCallbackScope scope(*this);
    switch (timerId)
    {
    case kTimerNpc:
        onNpcVisibilityTick();
        break;
    case kTimerTick:
        onDayNightTick();
        if (stageCheckEnabled_ && properties_.getInt(9, 0) == 0)
            playDeathedStage(false);
        // The death and hit-fly actions have no length without drawn models: they end at the entity's tick.
        lifeFsm_.finishActions();
        break;
    case kTimerMinute:
    {
        Tavik::oStreambufferT<4096> out;
        out << static_cast<uint16_t>(0x9102);
        sendBuffer(out);
        break;
    }
    case kTimerDeathHide:
        if (living_)
            living_->fade(0.0f, 1.0f, 0.1f);
        setVisible(false);
        break;
    case kTimerDeathFade:
        if (living_)
            living_->fade(1.0f, 0.0f, 1.0f);
        break;
    default:
        break;
    }
}

void Entity::startDeathTimers(int delayMs)
{
    Tavik::ITimeAxis* axis = global()->getTimeAxis();
    if (axis == nullptr)
        return;
    axis->killTimer(kTimerDeathHide, this);
    axis->killTimer(kTimerDeathFade, this);
    if (delayMs > 0)
    {
        axis->setTimer(kTimerDeathHide, this, static_cast<uint32_t>(delayMs) + 1000, "", 1);
        axis->setTimer(kTimerDeathFade, this, static_cast<uint32_t>(delayMs), "", 1);
        return;
    }
    axis->setTimer(kTimerDeathHide, this, 1000, "", 1);
    if (living_)
        living_->fade(1.0f, 0.0f, 1.0f);
}

void Entity::playDeathedStage(bool stopFirst)
{
    if (properties_.getInt(16, 0) != 0)
        return;
    if (stopFirst)
        lifeFsm_.stopDeadAction();
    if (living_ == nullptr || lifeFsm_.isPlayingDeadAction())
        return;
    const int kind = properties_.getInt(2, 0);
    const char* effect = nullptr;
    if (kind == 1)
        effect = "New_PC_Deathed0";
    else if (kind == 2)
    {
        // The creature row's death-stage text is not read by the biology table: it counts as empty.
        if (getMonsterRecord() != nullptr)
            effect = "New_NPC_Deathed";
    }
    else if (kind == 3)
        effect = "New_NPC_Deathed";
    if (effect && !living_->hasEffect(effect))
        living_->playEffect(effect);
}

void Entity::refreshSceneForDayNight()
{
    GlobalProvider* g = global();
    if (static_cast<int32_t>(getId()) != g->getMainPlayerId())
        return;
    // The scene resources of the map table and the scene sound are not loaded by the client yet.
    isNight_ = g->isNight() ? 1 : 0;
}

void Entity::updateWindowTitle()
{
    GlobalProvider* g = global();
    int& mode = g->getCrossServerMode();
    if (mode == 2)
        mode = 0;
    else if (mode == 1 || mode == 3)
        mode = 4;
    else
        return;
    g->applyWindowTitle(mode == 4, g->getCurrentLineName().c_str());
}

void Entity::changeModel(int oldModel, int newModel)
{
    if (living_ != nullptr)
    {
        Tavik::String name;
        getModelName(newModel, name);
        living_->setScale(properties_.getFloat(17, 1.0f));
    }
    const int32_t args[3] = {static_cast<int32_t>(getId()), oldModel, newModel};
    Tavik::EventArgBlock block{args, sizeof args};
    global()->getEventServer()->fireEvent(CLIENT_EVENTID_GLOBAL_MODEL_CHANGED, &block);
}

bool Entity::bindMount(const char* record)
{
    if (living_ == nullptr)
        return false;
    std::memcpy(mountRecord_, record, sizeof mountRecord_);
    if (properties_.getInt(9, 0) != 0 || mountRecord_[1] == 0)
        return true;
    // The mount table is not loaded by the client yet: no mount has a configuration.
    CLIENT_LOG(5, "MountObject::bindWithActorModel mountID[%d] do not have config Item", mountRecord_[1]);
    return false;
}
