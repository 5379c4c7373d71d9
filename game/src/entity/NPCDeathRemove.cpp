#include "game/entity/NPCDeathRemove.h"

#include "game/config/IConfigFileMgr.h"
#include "game/core/ClientEvents.h"
#include "game/core/GlobalProvider.h"
#include "game/entity/Entity.h"
#include "game/entity/IEntityBattleSceneSystem.h"
#include "game/tables/biology/IBiologySystemCfg.h"

#include <algorithm>
#include <cstring>

NPCDeathRemove::~NPCDeathRemove()
{
    pending_.clear();
}

void NPCDeathRemove::start()
{
    if (Tavik::ITimeAxis* axis = global()->getTimeAxis())
        axis->setTimer(0, this, 10, "NPC删除", 0x7FFFFFFF);
}

void NPCDeathRemove::watch(uint32_t handle)
{
    Entity* e = getEntityByHandle(handle);
    if (e == nullptr)
        return;
    using Evt = Tavik::EventServerDelegateTemplate<NPCDeathRemove>;
    e->getEventServer()->subscribe(CLIENT_EVENTID_ENTITY_PLAY_DEAD_ACTION_FINISH,
                                   new Evt(&NPCDeathRemove::onDeadActionFinish, this));
    e->getEventServer()->subscribe(CLIENT_EVENTID_ENTITY_PLAY_HIT_FLY_FINISH,
                                   new Evt(&NPCDeathRemove::onHitFlyFinish, this));
}

int NPCDeathRemove::onDeadActionFinish(Tavik::EventArgBlock* args)
{
    if (args == nullptr || args->data == nullptr || args->length < 8)
        return 0;
    uint32_t words[2];
    std::memcpy(words, args->data, sizeof words);
    Entity* e = getEntityByHandle(words[0]);
    if (e == nullptr || words[1] != 0)
        return 0;
    auto* battle = dynamic_cast<IEntityBattleSceneSystem*>(e->getSubSystem(Entity::kBattleSceneSystem));
    if (battle == nullptr || battle->getExtraFlag1() != 0)
        return 0;
    IConfigFileMgr* cfg = global()->getConfigFileMgr();
    IBiologySystemCfg* biology = cfg ? cfg->getBiologySystemCfg() : nullptr;
    if (const BiologyMonsterRecord* row = biology ? biology->getMonster(e->getPropInt(157, 0)) : nullptr)
    {
        if (row->deathRemoval != 1)
            return 0;
        for (int32_t kept : {2640, 2740, 2841, 3400})
            if (std::find(row->idList.begin(), row->idList.end(), kept) != row->idList.end())
                return 0;
    }
    add(words[0]);
    return 0;
}

int NPCDeathRemove::onHitFlyFinish(Tavik::EventArgBlock* args)
{
    if (args == nullptr || args->data == nullptr || args->length < 4)
        return 0;
    uint32_t handle;
    std::memcpy(&handle, args->data, sizeof handle);
    add(handle);
    return 0;
}

void NPCDeathRemove::onTimer(int)
{
    for (auto it = pending_.begin(); it != pending_.end();)
    {
        Entity* e = getEntityByHandle(*it);
        if (e == nullptr)
        {
            it = pending_.erase(it);
            continue;
        }
        if (e->isPlayingDeadAction() || e->isPlayingHitFly())
        {
            ++it;
            continue;
        }
        const uint32_t handle = *it;
        it = pending_.erase(it);
        global()->getEntityFactory()->destroyEntity(handle, true);
    }
}
