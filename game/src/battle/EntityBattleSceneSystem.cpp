#include "battle/EntityBattleSceneSystem.h"

#include "entity/EntityRecord.h"
#include "entity/EntitySystemCreator.h"

#include "game/climgr/Direction.h"
#include "game/core/ClientEvents.h"
#include "game/core/ClientLog.h"
#include "game/core/GlobalProvider.h"
#include "game/core/LengthCheck.h"
#include "game/entity/Entity.h"
#include "game/living/GameLiving.h"
#include "game/skill/ISkillSystem.h"
#include "game/tables/map/MapCfg.h"

#include "tavik/ClientMsgServer.h"
#include "tavik/Streambuffer.h"

#include <cstring>
#include <new>

namespace
{

using entityrecord::readAt;

constexpr int kTimerEnterScene = 1;
constexpr int kBattleCode = 0x0502;
// A watched fighter: u32 handle, u8 position, u8 dead, i32 blood, i32 blood maximum, i32 property 269.
constexpr int kWatchFighter = 18;

} // namespace

EntityBattleSceneSystem::EntityBattleSceneSystem()
{
    boutBeginPlayer_.setKind(1);
    actionPlayer_.setKind(0);
    boutEndPlayer_.setKind(2);
}

EntityBattleSceneSystem::~EntityBattleSceneSystem() = default;

bool EntityBattleSceneSystem::isMainPlayerOwner() const
{
    return static_cast<int32_t>(ownerId_) == global()->getMainPlayerId() && ownerId_ != 0;
}

bool EntityBattleSceneSystem::create(uint32_t entityId, const char*, int)
{
    std::memset(forbiddenInstructions_, 0, sizeof forbiddenInstructions_);
    watchBattleId_ = 0;
    fightBattleId_ = 0;
    ownerId_ = entityId;
    Entity* e = getEntityByHandle(entityId);
    if (e == nullptr)
        return false;
    subscribeOwner(e);
    using Evt = Tavik::EventServerDelegateTemplate<EntityBattleSceneSystem>;
    e->getEventServer()->subscribe(CLIENT_EVENTID_ENTITY_ENTER_WATCH_BATTLE,
                                   new Evt(&EntityBattleSceneSystem::onEnterWatchBattle, this));
    e->getEventServer()->subscribe(CLIENT_EVENTID_ENTITY_LEAVE_WATCH_BATTLE,
                                   new Evt(&EntityBattleSceneSystem::onLeaveWatchBattle, this));
    global()->getEventServer()->subscribe(CLIENT_EVENTID_GLOBAL_ENTITY_DESTORY,
                                          new Evt(&EntityBattleSceneSystem::onEntityDestroyed, this));
    // The watch window "TmpBattleWatch" comes with the GUI's layouts.
    subscribed_ = true;
    subscribedMain_ = true;
    return true;
}

bool EntityBattleSceneSystem::createObserver(uint32_t entityId, const char* data, int length)
{
    if (length >= 4)
        fightBattleId_ = readAt<uint32_t>(data, 0);
    if (length >= 8)
        watchBattleId_ = readAt<uint32_t>(data, 4);
    if (length >= 12)
        autoBattleExtra_ = readAt<int32_t>(data, 8);
    ownerId_ = entityId;
    std::memset(forbiddenInstructions_, 0, sizeof forbiddenInstructions_);
    Entity* e = getEntityByHandle(entityId);
    if (e == nullptr)
        return false;
    subscribeOwner(e);
    subscribed_ = true;
    return true;
}

void EntityBattleSceneSystem::release()
{
    using Msg = Tavik::ClientMsgServerDelegateTemplate<EntityBattleSceneSystem>;
    using Evt = Tavik::EventServerDelegateTemplate<EntityBattleSceneSystem>;
    if (Tavik::ITimeAxis* axis = global()->getTimeAxis())
    {
        axis->killTimer(0, this);
        axis->killTimer(kTimerEnterScene, this);
    }
    Entity* e = getEntityByHandle(ownerId_);
    if (e && subscribed_)
    {
        e->getMsgServer()->unsubscribe(kBattleMsg, new Msg(&EntityBattleSceneSystem::onServerBattleMsg, this));
        e->getEventServer()->unsubscribe(CLIENT_EVENTID_ENTITY_PROP_CHANGE,
                                         new Evt(&EntityBattleSceneSystem::onOwnerPropChange, this));
        if (subscribedMain_)
        {
            e->getEventServer()->unsubscribe(CLIENT_EVENTID_ENTITY_ENTER_WATCH_BATTLE,
                                             new Evt(&EntityBattleSceneSystem::onEnterWatchBattle, this));
            e->getEventServer()->unsubscribe(CLIENT_EVENTID_ENTITY_LEAVE_WATCH_BATTLE,
                                             new Evt(&EntityBattleSceneSystem::onLeaveWatchBattle, this));
        }
    }
    if (subscribedMain_)
        global()->getEventServer()->unsubscribe(CLIENT_EVENTID_GLOBAL_ENTITY_DESTORY,
                                                new Evt(&EntityBattleSceneSystem::onEntityDestroyed, this));
    delete this;
}

void EntityBattleSceneSystem::send(const Tavik::oStreambuffer& out) const
{
    if (out.isGood())
        global()->getClientSocket()->send(out.getBuffer(), static_cast<int>(out.getLength()));
}

void EntityBattleSceneSystem::fireOn(uint32_t handle, uint32_t eventId)
{
    if (Entity* e = getEntityByHandle(handle))
        e->fireEntityEvent(eventId, &handle, sizeof handle);
}

// ---- the grid -------------------------------------------------------------------------------------------

bool EntityBattleSceneSystem::findInGrid(uint32_t handle, int& line, int& column) const
{
    if (handle == 0)
        return false;
    for (int l = 0; l < 4; ++l)
        for (int c = 0; c < 6; ++c)
            if (grid_[l][c] == handle)
            {
                line = l;
                column = c;
                return true;
            }
    return false;
}

uint8_t EntityBattleSceneSystem::getSide(uint32_t handle) const
{
    int line = 0;
    int column = 0;
    if (!findInGrid(handle, line, column))
        return 255;
    if (line == sideLines_[0] || line == sideLines_[1])
        return 0;
    if (line == sideLines_[2] || line == sideLines_[3])
        return 1;
    return 255;
}

uint32_t EntityBattleSceneSystem::getEntityAt(int line, int column) const
{
    return inLine(line) && column >= 0 && column < 6 ? grid_[line][column] : 0;
}

namespace
{
// The line standing where `to` sends the side slot holding `line`; false when no slot holds it.
bool mapLine(const uint8_t* sideLines, int line, const int (&to)[4], int& mapped)
{
    for (int i = 0; i < 4; ++i)
        if (line == sideLines[i])
        {
            mapped = sideLines[to[i]];
            return true;
        }
    return false;
}
} // namespace

bool EntityBattleSceneSystem::getPartnerLine(int line, int& other) const
{
    static constexpr int kPartner[4] = {1, 0, 3, 2};
    return mapLine(sideLines_, line, kPartner, other);
}

bool EntityBattleSceneSystem::getEnemyLines(int line, int& first, int& second) const
{
    if (line == sideLines_[0] || line == sideLines_[1])
    {
        first = sideLines_[2];
        second = sideLines_[3];
        return true;
    }
    if (line == sideLines_[2] || line == sideLines_[3])
    {
        first = sideLines_[0];
        second = sideLines_[1];
        return true;
    }
    return false;
}

bool EntityBattleSceneSystem::isInBattleGrid(uint32_t handle) const
{
    int line = 0;
    int column = 0;
    return findInGrid(handle, line, column);
}

uint8_t EntityBattleSceneSystem::getWatcherSide(uint32_t handle) const
{
    if (sideAWatchers_.count(handle))
        return 0;
    return sideBWatchers_.count(handle) ? 1 : 255;
}

bool EntityBattleSceneSystem::flipsLines(bool withWatchers) const
{
    const uint32_t player = static_cast<uint32_t>(global()->getMainPlayerId());
    if (viewMode_ == 1 || getSide(player) == 0)
        return false;
    return !(withWatchers && sideAWatchers_.count(player));
}

bool EntityBattleSceneSystem::flipsPositions() const
{
    const uint32_t player = static_cast<uint32_t>(global()->getMainPlayerId());
    return getSide(player) == 1 || getWatcherSide(player) == 1;
}

int EntityBattleSceneSystem::exchangeLine(int line, bool withWatchers, const char* error) const
{
    static constexpr int kOther[4] = {2, 3, 0, 1};
    if (!flipsLines(withWatchers))
        return line;
    int other = line;
    if (!mapLine(sideLines_, line, kOther, other))
        CLIENT_LOG(5, "%s", error);
    return other;
}

int EntityBattleSceneSystem::logicLineToUILine(int line) const
{
    return exchangeLine(line, true, "logicLineToUILine error ");
}

int EntityBattleSceneSystem::uiLineToLogicLine(int line) const
{
    return exchangeLine(line, false, "uiLineToLogicLine error ");
}

uint8_t EntityBattleSceneSystem::getLineUPID(int line) const
{
    CLIENT_LOG(2, "EntityBattleSceneSystem::getLineUPID!");
    const bool sideA = line == sideLines_[0] || line == sideLines_[1];
    const bool flip = flipsLines(true);
    return sideA != flip ? lineupIdA_ : lineupIdB_;
}

float EntityBattleSceneSystem::getFacingAngle(uint32_t handle, bool opposite) const
{
    int line = 0;
    int column = 0;
    if (!findInGrid(handle, line, column) || getEntityByHandle(handle) == nullptr)
        return 0.0f;
    const LineupPos pos = LineupMgr::getPosition(getLineUPID(line), logicLineToUILine(line), column);
    return directionToAngle(opposite ? oppositeDirection(pos.direction) : pos.direction);
}

void EntityBattleSceneSystem::placeSide(int side, bool flip, bool force)
{
    const bool flipped = flipsPositions();
    for (int i = 0; i < 2; ++i)
    {
        const int own = side == 0 ? i : i + 2;
        const int other = side == 0 ? i + 2 : i;
        const int line = sideLines_[own];
        if (!inLine(line))
            continue;
        for (int column = 0; column < 6; ++column)
        {
            Entity* e = getEntityByHandle(grid_[line][column]);
            if (e == nullptr)
                continue;
            const LineupPos pos =
                flipped ? LineupMgr::getPosition(side == 0 ? lineupIdB_ : lineupIdA_, sideLines_[other], column)
                        : LineupMgr::getPosition(side == 0 ? lineupIdA_ : lineupIdB_, line, column);
            if (CGameLiving* living = e->getLiving())
            {
                living->setPosition(pos.x, pos.y);
                if (force || e->getPropInt(16, 0) == 0)
                    living->setFacing(directionToAngle(flip ? oppositeDirection(pos.direction) : pos.direction));
            }
        }
    }
}

void EntityBattleSceneSystem::placeAll()
{
    placeSide(0, ambushKind_ == 2, true);
    placeSide(1, ambushKind_ == 1, true);
}

bool EntityBattleSceneSystem::getGridPosition(uint32_t handle, float& x, float& y, float& direction) const
{
    int line = 0;
    int column = 0;
    if (!findInGrid(handle, line, column))
        return false;
    const bool flipped = flipsPositions();
    LineupPos pos;
    if (line == sideLines_[0] || line == sideLines_[1])
    {
        const int i = line == sideLines_[0] ? 0 : 1;
        pos = flipped ? LineupMgr::getPosition(lineupIdB_, sideLines_[i + 2], column)
                      : LineupMgr::getPosition(lineupIdA_, sideLines_[i], column);
    }
    else if (line == sideLines_[2] || line == sideLines_[3])
    {
        const int i = line == sideLines_[2] ? 0 : 1;
        pos = flipped ? LineupMgr::getPosition(lineupIdA_, sideLines_[i], column)
                      : LineupMgr::getPosition(lineupIdB_, sideLines_[i + 2], column);
    }
    else
    {
        return false;
    }
    x = pos.x;
    y = pos.y;
    direction = static_cast<float>(pos.direction);
    return true;
}

bool EntityBattleSceneSystem::swapCells(uint8_t line1, uint8_t col1, uint8_t line2, uint8_t col2, bool moveModels)
{
    if (line1 > 3 || line2 > 3 || col1 >= 6 || col2 >= 6)
        return true;
    actionPlayer_.swapCells(line1, col1, line2, col2);
    std::swap(grid_[line1][col1], grid_[line2][col2]);
    for (auto [l, c] : {std::pair<int, int>{line1, col1}, std::pair<int, int>{line2, col2}})
    {
        Entity* e = getEntityByHandle(grid_[l][c]);
        if (e == nullptr)
            continue;
        e->setPropInt(11, l);
        e->setPropInt(12, c);
        if (moveModels && e->getLiving())
        {
            const LineupPos pos = LineupMgr::getPosition(getLineUPID(l), logicLineToUILine(l), c);
            e->getLiving()->setPosition(pos.x, pos.y);
        }
    }
    return true;
}

bool EntityBattleSceneSystem::switchTwoPos(uint8_t line1, uint8_t col1, uint8_t line2, uint8_t col2)
{
    CLIENT_LOG(2, "EntityBattleSceneSystem::switchTwoPos!");
    return swapCells(line1, col1, line2, col2, false);
}

bool EntityBattleSceneSystem::switchTwoPosImme(uint8_t line1, uint8_t col1, uint8_t line2, uint8_t col2)
{
    CLIENT_LOG(2, "EntityBattleSceneSystem::switchTwoPosImme!");
    return swapCells(line1, col1, line2, col2, true);
}

void EntityBattleSceneSystem::subscribeOwner(Entity* e)
{
    using Msg = Tavik::ClientMsgServerDelegateTemplate<EntityBattleSceneSystem>;
    using Evt = Tavik::EventServerDelegateTemplate<EntityBattleSceneSystem>;
    e->getMsgServer()->subscribe(kBattleMsg, new Msg(&EntityBattleSceneSystem::onServerBattleMsg, this));
    e->getEventServer()->subscribe(CLIENT_EVENTID_ENTITY_PROP_CHANGE,
                                   new Evt(&EntityBattleSceneSystem::onOwnerPropChange, this));
}

void EntityBattleSceneSystem::subscribeCombatant(Entity* e)
{
    using Evt = Tavik::EventServerDelegateTemplate<EntityBattleSceneSystem>;
    e->getEventServer()->subscribe(CLIENT_EVENTID_ENTITY_PLAY_DEAD_ACTION_FINISH,
                                   new Evt(&EntityBattleSceneSystem::onEntityPlayingDeathActionFinish, this));
    e->getEventServer()->subscribe(CLIENT_EVENTID_ENTITY_PLAY_HIT_FLY_FINISH,
                                   new Evt(&EntityBattleSceneSystem::onEntityPlayingHitFlyFinish, this));
}

bool EntityBattleSceneSystem::addCreateEntity(uint32_t handle, int line, int column)
{
    Entity* e = getEntityByHandle(handle);
    if (e == nullptr)
    {
        CLIENT_LOG(5, "BattleScene::addCreateEntity line:%d,col:%d  entityNULL", line, column);
        return false;
    }
    if (!inLine(line) || column < 0 || column > 5)
    {
        CLIENT_LOG(5, "BattleScene::addCreateEntity line:%d,col:%d  error", line, column);
        return false;
    }
    if (Entity* held = getEntityByHandle(grid_[line][column]); held && held->getPropInt(2, 0) != 2)
        return false;
    subscribeCombatant(e);
    grid_[line][column] = handle;
    e->setPropInt(11, line);
    e->setPropInt(12, column);
    const uint8_t lineup = getLineUPID(line);
    CLIENT_LOG(3, "BattleScene::addCreateEntity line:%d,col:%d  entityID:%d", line, column, static_cast<int>(handle));
    const LineupPos pos = LineupMgr::getPosition(lineup, logicLineToUILine(line), column);
    if (CGameLiving* living = e->getLiving())
    {
        living->setPosition(pos.x, pos.y);
        living->setVisible(true);
        living->setFacing(directionToAngle(pos.direction));
    }
    fireOn(handle, CLIENT_EVENTID_ENTITY_ENTER_BATTLE_SCENE);
    fireOn(handle, CLIENT_EVENTID_ENTITY_ENTER_BATTLE_BOUT_BEGIN);
    if (Entity* again = getEntityByHandle(handle); again && again->getLiving())
    {
        CGameLiving* living = again->getLiving();
        living->playEffect("Q9_Common_zhaohuan");
        const uint32_t player = static_cast<uint32_t>(global()->getMainPlayerId());
        const uint8_t side = getSide(handle);
        const bool friendly = getSide(player) == side || (sideAWatchers_.count(ownerId_) && side == 0) ||
                              (sideBWatchers_.count(ownerId_) && side == 1);
        if (friendly && !specialBattle_)
            living->showBloodBar();
        if (again->getPropInt(151, 0) == 1)
            living->showSpecialBar();
        if (viewMode_ == 15)
            living->showBloodBar();
        living->setHeadSide(1, getSide(player) == side ? 0 : 1);
    }
    fireOn(handle, CLIENT_EVENTID_ENTITY_JOINED_GRID);
    return true;
}

uint32_t EntityBattleSceneSystem::findPetOfOwner(uint32_t owner) const
{
    if (owner == 0)
        return 0;
    for (const auto& line : grid_)
        for (uint32_t h : line)
            if (Entity* e = getEntityByHandle(h);
                e && e->getPropInt(2, 0) == 3 && static_cast<uint32_t>(e->getPropInt(163, 0)) == owner)
                return h;
    return 0;
}

PrePosST EntityBattleSceneSystem::getPrePosST(uint32_t handle) const
{
    auto it = prePositions_.find(handle);
    if (it == prePositions_.end())
    {
        CLIENT_LOG(3, "getPrePosST ID:%d, error!", static_cast<int>(handle));
        return PrePosST{};
    }
    return it->second;
}

void EntityBattleSceneSystem::recordPrePos(uint32_t handle)
{
    Entity* e = getEntityByHandle(handle);
    if (e == nullptr)
        return;
    prePositions_[handle] = PrePosST{e->getPosX(), e->getPosY(), e->getLiving() ? e->getLiving()->getFacing() : 0.0f};
}

void EntityBattleSceneSystem::clearGrid()
{
    for (auto& line : grid_)
        for (uint32_t& cell : line)
        {
            const uint32_t handle = cell;
            cell = 0;
            if (Entity* e = getEntityByHandle(handle))
            {
                if (e->getLiving())
                    e->getLiving()->setVisible(false);
                global()->getEntityFactory()->destroyEntity(handle, true);
            }
        }
}

std::vector<uint32_t> EntityBattleSceneSystem::getAllies(uint32_t handle) const
{
    std::vector<uint32_t> out;
    getSideEntities(getSide(handle) == 0 ? 0 : 1, out);
    return out;
}

bool EntityBattleSceneSystem::getSideEntities(uint8_t side, std::vector<uint32_t>& out) const
{
    if (side > 1)
        return false;
    out.clear();
    for (int line = 0; line < 4; ++line)
    {
        const bool onSide = side == 0 ? (line == sideLines_[0] || line == sideLines_[1])
                                      : (line == sideLines_[2] || line == sideLines_[3]);
        if (!onSide)
            continue;
        for (int c = 0; c < 6; ++c)
            if (grid_[line][c] != 0)
                out.push_back(grid_[line][c]);
    }
    return true;
}

int EntityBattleSceneSystem::onEntityDestroyed(Tavik::EventArgBlock* args)
{
    if (args == nullptr || args->data == nullptr || args->length < 4)
        return 0;
    uint32_t handle;
    std::memcpy(&handle, args->data, sizeof handle);
    for (auto& line : grid_)
        for (uint32_t& cell : line)
            if (cell == handle)
                cell = 0;
    readyIcons_.erase(handle);
    return 0;
}

// ---- events ---------------------------------------------------------------------------------------------

int EntityBattleSceneSystem::onOwnerPropChange(Tavik::EventArgBlock*)
{
    // Property 305 refreshes the automatic-attack window, which is not built yet.
    return 0;
}

int EntityBattleSceneSystem::onEnterWatchBattle(Tavik::EventArgBlock*)
{
    return 0;
}

int EntityBattleSceneSystem::onLeaveWatchBattle(Tavik::EventArgBlock*)
{
    return 0;
}

void EntityBattleSceneSystem::onCombatantActionFinished(Tavik::EventArgBlock* args, const char* text)
{
    uint32_t handle = 0;
    if (args && args->data && args->length >= 4)
        std::memcpy(&handle, args->data, sizeof handle);
    CLIENT_LOG(3, text, static_cast<int>(handle));
    if (!hasEntityPlayingDeadAction() && !hasEntityPlayingHitFlyAction())
        actionPlayer_.onActionFinished();
}

int EntityBattleSceneSystem::onEntityPlayingDeathActionFinish(Tavik::EventArgBlock* args)
{
    onCombatantActionFinished(
        args, "EntityBattleSceneSystem onEntityPlayingDeathActionFinish: entityID:%d play dead action finish!");
    return 0;
}

int EntityBattleSceneSystem::onEntityPlayingHitFlyFinish(Tavik::EventArgBlock* args)
{
    onCombatantActionFinished(
        args, "EntityBattleSceneSystem onEntityPlayingHitFlyFinish: entityID:%d play hit fly action finish!");
    return 0;
}

void EntityBattleSceneSystem::onTimer(int)
{
    // The entry scene's binding comes with the battle presentation.
}

// ---- messages -------------------------------------------------------------------------------------------

int EntityBattleSceneSystem::onServerBattleMsg(int, const char* data, int length)
{
    if (length < 1)
        return 0;
    switch (static_cast<uint8_t>(data[0]))
    {
    case 2:
        onPrepare(data, length);
        break;
    case 3:
        onEnter(data, length);
        break;
    case 4:
        onWaitState();
        break;
    case 5:
        onDoState(data, length, false);
        break;
    case 6:
        onBoutEnd();
        break;
    case 7:
        onDoState(data, length, true);
        break;
    case 17:
        onForbidden(data, length);
        break;
    case 23:
        onWatchStart(data, length);
        break;
    case 24:
        onWatchEnter(data, length);
        break;
    case 26:
        onSideMember(data, length);
        break;
    case 37:
        onWatchId(data, length);
        break;
    case 45:
        onListedIds(data, length);
        break;
    default:
        break;
    }
    return 0;
}

void EntityBattleSceneSystem::onPrepare(const char* data, int length)
{
    if (length != 35)
    {
        LOG_EXACT_LENGTH(ownerId_, kBattleMsg, 2, 35, length);
        return;
    }
    extraFlag2_ = extraFlag3_ = 0;
    doState_ = 0;
    petId_ = 0;
    serverFlag_ = 0;
    leavingScene_ = 0;
    Entity* owner = getEntityByHandle(ownerId_);
    if (owner == nullptr || !isMainPlayerOwner())
        return;
    roundNo_ = 1;
    const uint32_t battleId = readAt<uint32_t>(data, 3);
    sceneCfg_ = BattleSceneCfg::getScene(readAt<int32_t>(data, 7));
    fightBattleId_ = battleId;
    if (sceneCfg_ == nullptr)
        return;
    battleId_ = battleId;
    viewMode_ = readAt<uint8_t>(data, 1);
    sceneVariant_ = readAt<uint8_t>(data, 2);
    std::memcpy(guardLines_, data + 11, 4);
    owner->setPropInt(9, static_cast<int32_t>(battleId));
    petId_ = readAt<uint32_t>(data, 15);
    for (int i = 0; i < 5; ++i)
        fightPetIds_[i] = readAt<uint32_t>(data, 15 + 4 * i);
    global()->getGameScene()->setEntitiesVisible(false, false);
    if (sceneCfg_->kind == 14 && owner->getOnceFlags()[0] == 0)
    {
        owner->getOnceFlags()[0] = 1;
        owner->sendOnceFlags();
    }
}

void EntityBattleSceneSystem::readHeader(const char* data, bool watch)
{
    battleId_ = readAt<uint32_t>(data, 1);
    battleType_ = readAt<uint8_t>(data, 9);
    ambushKind_ = readAt<uint8_t>(data, 10);
    lineupIdA_ = readAt<uint8_t>(data, 12);
    lineupIdB_ = readAt<uint8_t>(data, 13);
    randomEventId_ = readAt<uint32_t>(data, 14);
    enterExtra_ = readAt<uint32_t>(data, 18);
    std::memcpy(sideLines_, data + 24, 4);
    noRedirect_ = readAt<uint8_t>(data, 28);
    if (watch)
    {
        roundNo_ = readAt<uint8_t>(data, 29);
        formationIdA_ = readAt<uint8_t>(data, 30);
        formationIdB_ = readAt<uint8_t>(data, 31);
    }
    else
    {
        formationIdA_ = readAt<uint8_t>(data, 29);
        formationIdB_ = readAt<uint8_t>(data, 30);
    }
    battleMode_ = readAt<uint8_t>(data, 32);
    CLIENT_LOG(3, watch ? "观战进入战斗场景ID:%d:type:%d!" : "进入战斗场景ID:%d:type:%d!", static_cast<int>(battleId_),
               battleType_);
    if (ambushKind_ == 1)
        CLIENT_LOG(3, "玩家偷袭NPC!");
    else if (ambushKind_ == 2)
        CLIENT_LOG(3, "NPC偷袭玩家");
    else
        CLIENT_LOG(3, "无偷袭被偷袭");
    CLIENT_LOG(3, "随机事件ID:%d", static_cast<int>(randomEventId_));
}

void EntityBattleSceneSystem::applyFormations(bool flipped)
{
    if (formationIdA_ != 0)
    {
        if (const FormationRow* f = FormationCfg::getFormation(formationIdA_))
        {
            if (flipped)
                lineupIdB_ = static_cast<uint8_t>(f->lineupId - 1);
            else
                lineupIdA_ = f->lineupId;
        }
    }
    if (formationIdB_ != 0)
    {
        if (const FormationRow* f = FormationCfg::getFormation(formationIdB_))
        {
            if (flipped)
                lineupIdA_ = f->lineupId;
            else
                lineupIdB_ = static_cast<uint8_t>(f->lineupId - 1);
        }
    }
}

void EntityBattleSceneSystem::onEnter(const char* data, int length)
{
    if (length < 33)
    {
        LOG_MIN_LENGTH(ownerId_, kBattleMsg, 3, length, 33);
        return;
    }
    const int count = readAt<uint8_t>(data, 22);
    // A list shorter than its count keeps its whole records.
    const int records = (length - 33) / 5 < count ? (length - 33) / 5 : count;
    const bool continued = data[31] != 0;
    inBattleScene_ = 1;
    Entity* owner = getEntityByHandle(ownerId_);
    if (owner == nullptr || !isMainPlayerOwner())
        return;
    if (!continued)
    {
        global()->getGameScene()->setEntitiesVisible(false, false);
        bloodBarsHidden_ = 0;
        std::memset(grid_, 0, sizeof grid_);
    }
    readHeader(data, false);
    for (int i = 0; i < records; ++i)
    {
        const uint32_t handle = readAt<uint32_t>(data, 33 + 5 * i);
        const int position = readAt<uint8_t>(data, 37 + 5 * i);
        const int line = position / 6;
        const int column = position % 6;
        if (inLine(line))
            grid_[line][column] = handle;
        Entity* e = getEntityByHandle(handle);
        if (e == nullptr)
            continue;
        recordPrePos(handle);
        e->setPropInt(11, line);
        e->setPropInt(12, column);
        fireOn(handle, CLIENT_EVENTID_ENTITY_ENTER_BATTLE_SCENE);
        fireOn(handle, CLIENT_EVENTID_ENTITY_ENTER_BATTLE_BOUT_BEGIN);
        if (Tavik::ITimeAxis* axis = global()->getTimeAxis())
            axis->setTimer(kTimerEnterScene, this, 200, "EnterBattleScene", 1);
        if (Entity* again = getEntityByHandle(handle))
        {
            if (auto* battle = dynamic_cast<IEntityBattleSceneSystem*>(again->getSubSystem(kType)))
                battle->setExtraFlag1(0);
            subscribeCombatant(again);
        }
    }
    applyFormations(getSide(static_cast<uint32_t>(global()->getMainPlayerId())) != 0);
    if (continued)
    {
        placeSide(1, false, true);
    }
    else
    {
        boutBeginPlayer_.reset(true);
        actionPlayer_.reset(true);
        boutEndPlayer_.reset(true);
        placeAll();
    }
    const uint8_t mySide = getSide(static_cast<uint32_t>(global()->getMainPlayerId()));
    for (const auto& line : grid_)
        for (uint32_t handle : line)
        {
            Entity* e = getEntityByHandle(handle);
            if (e == nullptr)
                continue;
            if (viewMode_ != 15 && mySide != 255 && getSide(handle) != mySide &&
                !(e->getPropInt(2, 0) == 2 && e->getPropInt(191, 0) != 0))
            {
                e->setPropInt(23, 100);
                e->setPropInt(22, 100);
            }
            fireOn(handle, CLIENT_EVENTID_ENTITY_ENTER_BATTLE_SCENE_AFTER);
        }
    if (!continued && petId_ != 0)
    {
        const uint32_t pair[2] = {ownerId_, petId_};
        if (Entity* o = getEntityByHandle(ownerId_))
            o->fireEntityEvent(CLIENT_EVENTID_MAIN_PLAYER_PET_ENTER_BATTLE, pair, sizeof pair);
    }
}

void EntityBattleSceneSystem::onWatchStart(const char* data, int length)
{
    if (length != 15)
    {
        LOG_EXACT_LENGTH(ownerId_, kBattleMsg, 23, 15, length);
        return;
    }
    extraFlag2_ = extraFlag3_ = 0;
    petId_ = 0;
    Entity* owner = getEntityByHandle(ownerId_);
    if (owner == nullptr || !isMainPlayerOwner())
        return;
    roundNo_ = 1;
    sceneCfg_ = BattleSceneCfg::getScene(readAt<int32_t>(data, 7));
    if (sceneCfg_ == nullptr)
        return;
    watchBattleId_ = battleId_ = readAt<uint32_t>(data, 3);
    viewMode_ = readAt<uint8_t>(data, 1);
    sceneVariant_ = readAt<uint8_t>(data, 2);
    std::memcpy(guardLines_, data + 11, 4);
    if (global()->getMapCfg() && global()->getMapCfg()->getMap(owner->getPropInt(4, 0)))
        global()->getGameScene()->setEntitiesVisible(false, false);
}

void EntityBattleSceneSystem::onWatchEnter(const char* data, int length)
{
    if (length < 33)
    {
        LOG_MIN_LENGTH(ownerId_, kBattleMsg, 24, length, 33);
        return;
    }
    // The fighters, then the two watcher lists, each checked whole before anything changes.
    const int count = readAt<uint8_t>(data, 22);
    int pos = 33 + kWatchFighter * count;
    int countA = -1;
    int countB = -1;
    if (length > pos)
    {
        countA = readAt<uint8_t>(data, pos);
        pos += 1 + 4 * countA;
        if (length > pos)
        {
            countB = readAt<uint8_t>(data, pos);
            pos += 1 + 4 * countB;
        }
    }
    if (countB < 0 || length < pos)
    {
        LOG_MIN_LENGTH(ownerId_, kBattleMsg, 24, length, countB < 0 ? 35 + kWatchFighter * count : pos);
        return;
    }
    leavingScene_ = 0;
    Entity* owner = getEntityByHandle(ownerId_);
    if (owner == nullptr || !isMainPlayerOwner())
        return;
    std::memset(grid_, 0, sizeof grid_);
    readHeader(data, true);
    const uint32_t watchKind = readAt<uint32_t>(data, 5);
    if (watchKind == 100018 || watchKind == 2933)
        bloodBarsHidden_ = 1;
    std::vector<uint32_t> arrived;
    for (int i = 0; i < count; ++i)
    {
        const int at = 33 + kWatchFighter * i;
        const uint32_t handle = readAt<uint32_t>(data, at);
        const int position = readAt<uint8_t>(data, at + 4);
        arrived.push_back(handle);
        if (inLine(position / 6))
            grid_[position / 6][position % 6] = handle;
        Entity* e = getEntityByHandle(handle);
        if (e == nullptr)
            continue;
        recordPrePos(handle);
        if (e->getPropInt(2, 0) == 1)
            e->setPropInt(269, readAt<int32_t>(data, at + 14));
        e->setPropInt(22, readAt<int32_t>(data, at + 6));
        e->setPropInt(23, readAt<int32_t>(data, at + 10));
        e->setPropInt(16, readAt<uint8_t>(data, at + 5));
        if (Entity* again = getEntityByHandle(handle))
        {
            if (again->getLiving())
                again->getLiving()->setVisible(true);
            if (auto* battle = dynamic_cast<IEntityBattleSceneSystem*>(again->getSubSystem(kType)))
                battle->setExtraFlag1(0);
            again->fireEntityEvent(CLIENT_EVENTID_ENTITY_WATCHED_COMBATANT, nullptr, 0);
        }
    }
    int at = 33 + kWatchFighter * count;
    for (int i = 0, n = readAt<uint8_t>(data, at); i < n; ++i)
        addSideAWatcher(readAt<uint32_t>(data, at + 1 + 4 * i));
    at += 1 + 4 * readAt<uint8_t>(data, at);
    for (int i = 0, n = readAt<uint8_t>(data, at); i < n; ++i)
        addSideBWatcher(readAt<uint32_t>(data, at + 1 + 4 * i));
    for (uint32_t handle : arrived)
    {
        Entity* e = getEntityByHandle(handle);
        if (e == nullptr || e->getLiving() == nullptr || (e->getPropInt(2, 0) == 1 && battleMode_ == 11))
            continue;
        if (viewMode_ == 15)
        {
            e->getLiving()->showBloodBar();
            continue;
        }
        const uint8_t side = getSide(handle);
        if (((isSideAWatcher(ownerId_) && side == 0) || (isSideBWatcher(ownerId_) && side == 1)) && !bloodBarsHidden_)
            e->getLiving()->showBloodBar();
        if (e->getPropInt(151, 0) == 1)
            e->getLiving()->showSpecialBar();
    }
    if (Entity* o = getEntityByHandle(ownerId_))
        o->fireEntityEvent(CLIENT_EVENTID_ENTITY_WATCH_ENTERED, &ownerId_, sizeof ownerId_);
    boutBeginPlayer_.reset(true);
    actionPlayer_.reset(true);
    boutEndPlayer_.reset(true);
    applyFormations(getWatcherSide(static_cast<uint32_t>(global()->getMainPlayerId())) != 0);
    placeAll();
    if (Entity* o = getEntityByHandle(ownerId_))
        o->fireEntityEvent(CLIENT_EVENTID_ENTITY_WATCH_PLACED, &ownerId_, sizeof ownerId_);
    global()->getGameScene()->refreshEntityVisibility(true, true);
}

void EntityBattleSceneSystem::onSideMember(const char* data, int length)
{
    if (length != 6)
    {
        LOG_EXACT_LENGTH(ownerId_, kBattleMsg, 26, 6, length);
        return;
    }
    const uint32_t handle = readAt<uint32_t>(data, 2);
    if (data[1] == 0)
        addSideAWatcher(handle);
    else
        addSideBWatcher(handle);
}

void EntityBattleSceneSystem::onWatchId(const char* data, int length)
{
    if (length < 5)
    {
        LOG_MIN_LENGTH(ownerId_, kBattleMsg, 37, length, 5);
        return;
    }
    watchBattleId_ = readAt<uint32_t>(data, 1);
    if (Entity* o = getEntityByHandle(ownerId_))
        o->fireEntityEvent(watchBattleId_ != 0 ? CLIENT_EVENTID_ENTITY_ENTER_WATCH_BATTLE
                                               : CLIENT_EVENTID_ENTITY_LEAVE_WATCH_BATTLE,
                           &ownerId_, sizeof ownerId_);
}

void EntityBattleSceneSystem::onWaitState()
{
    commandedIds_.clear();
    doState_ = 0;
    std::vector<uint32_t> handles;
    for (const auto& line : grid_)
        for (uint32_t h : line)
            if (h != 0)
                handles.push_back(h);
    for (uint32_t h : handles)
    {
        fireOn(h, CLIENT_EVENTID_ENTITY_ENTER_BATTLE_BOUT_BEGIN);
        fireOn(h, CLIENT_EVENTID_ENTITY_ENTER_BATTLE_WAIT_STATE);
        if (Entity* e = getEntityByHandle(h))
            if (auto* skills = dynamic_cast<ISkillSystem*>(e->getSubSystem(ISkillSystem::kType)))
                skills->onBoutBegin();
    }
    for (const auto* watchers : {&sideAWatchers_, &sideBWatchers_})
    {
        const std::vector<uint32_t> copy(watchers->begin(), watchers->end());
        for (uint32_t h : copy)
            fireOn(h, CLIENT_EVENTID_ENTITY_ENTER_BATTLE_BOUT_BEGIN);
    }
}

void EntityBattleSceneSystem::onDoState(const char* data, int length, bool quiet)
{
    if (!quiet)
    {
        titleKind_ = length >= 2 ? readAt<int8_t>(data, 1) : 0;
        doState_ = 1;
    }
    showCommandArrow(ownerId_, false);
    showCommandArrow(petId_, false);
    if (battleMode_ == 11)
        for (uint32_t h : getOwnPets())
            showCommandArrow(h, false);
    readyIcons_.clear();
    if (quiet)
        return;
    std::vector<uint32_t> handles;
    for (const auto& line : grid_)
        for (uint32_t h : line)
            if (h != 0)
                handles.push_back(h);
    for (uint32_t h : handles)
        fireOn(h, CLIENT_EVENTID_ENTITY_ENTER_BATTLE_DO_STATE);
}

void EntityBattleSceneSystem::onBoutEnd()
{
    std::vector<uint32_t> handles;
    for (const auto& line : grid_)
        for (uint32_t h : line)
            if (h != 0)
                handles.push_back(h);
    for (uint32_t h : handles)
        fireOn(h, CLIENT_EVENTID_ENTITY_ENTER_BATTLE_BOUT_END);
}

void EntityBattleSceneSystem::onForbidden(const char* data, int length)
{
    if (length < 16)
    {
        LOG_MIN_LENGTH(ownerId_, kBattleMsg, 17, length, 16);
        return;
    }
    std::memcpy(forbiddenInstructions_, data + 2, sizeof forbiddenInstructions_);
}

void EntityBattleSceneSystem::onListedIds(const char* data, int length)
{
    const int count = length >= 2 ? readAt<uint8_t>(data, 1) : 0;
    if (length < 2 + 4 * count)
    {
        LOG_MIN_LENGTH(ownerId_, kBattleMsg, 45, length, 2 + 4 * count);
        return;
    }
    listedIds_.clear();
    for (int i = 0; i < count && listedIds_.size() < 10; ++i)
        listedIds_.insert(readAt<uint32_t>(data, 2 + 4 * i));
}

// ---- commands -------------------------------------------------------------------------------------------

bool EntityBattleSceneSystem::isInstructionForbidden(uint8_t insType) const
{
    return insType > 13 || forbiddenInstructions_[13] != 0 || forbiddenInstructions_[insType] != 0;
}

void EntityBattleSceneSystem::showCommandArrow(uint32_t handle, bool show) const
{
    Entity* e = getEntityByHandle(handle);
    if (e == nullptr || e->getLiving() == nullptr)
        return;
    if (show)
        e->getLiving()->playEffect("Q9_UI_jiantou");
    else
        e->getLiving()->stopEffect("Q9_UI_jiantou");
}

void EntityBattleSceneSystem::fireReady(uint32_t eventId, int32_t first) const
{
    const int32_t args[2] = {first, roundNo_};
    if (Entity* player = global()->getMainPlayer())
        player->fireEntityEvent(eventId, args, sizeof args);
}

std::vector<uint32_t> EntityBattleSceneSystem::getOwnPets() const
{
    // The pet subsystem that tells own pets apart is not built yet: pets whose owner property names the main
    // player stand in for it.
    std::vector<uint32_t> out;
    const int32_t player = global()->getMainPlayerId();
    for (const auto& line : grid_)
        for (uint32_t h : line)
            if (Entity* e = getEntityByHandle(h); h != 0 && static_cast<int32_t>(h) != player && e &&
                                                  e->getPropInt(2, 0) == 3 && e->getPropInt(163, 0) == player)
                out.push_back(h);
    return out;
}

uint32_t EntityBattleSceneSystem::getNextCommander() const
{
    if (battleMode_ != 11)
        return petId_;
    for (uint32_t h : getOwnPets())
    {
        auto it = commandedIds_.find(h);
        if (it == commandedIds_.end() || !it->second)
            return h;
    }
    return 0;
}

bool EntityBattleSceneSystem::beginPetCommand(uint32_t handle)
{
    Entity* e = getEntityByHandle(handle);
    if (e == nullptr || petCanAct_ == 0)
        return false;
    commandingId_ = handle;
    commandState_ = 2;
    if (Entity* player = global()->getMainPlayer())
        player->fireEntityEvent(CLIENT_EVENTID_ENTITY_PET_COMMAND, &handle, sizeof handle);
    showCommandArrow(handle, true);
    fireReady(CLIENT_EVENTID_ENTITY_PET_READY_INS, static_cast<int32_t>(petId_));
    return true;
}

namespace
{
// The skill check of a command: false (logged) when the skill is missing or refuses the target.
bool skillAllows(ISkillSystem* skills, int32_t skillId, uint32_t target, uint8_t insType, bool checkTarget,
                 bool typeSkillFor7, const char* who)
{
    const bool builtIn = insType == 1 || (insType >= 4 && insType <= 10);
    if (!builtIn)
    {
        ISkill* skill = skills ? skills->getSkill(skillId) : nullptr;
        if (skill == nullptr)
        {
            CLIENT_LOG(3, "%s 你没有学会这个技能,ID:%d:!", who, skillId);
            return false;
        }
        Tavik::String reason;
        if (!skill->hasNoTargetCheck() && checkTarget && skill->checkTarget(target, reason, 1) != 1)
        {
            CLIENT_LOG(3, "%s!", reason.c_str());
            return false;
        }
    }
    if (insType == 1 || insType == 10 || (insType == 7 && typeSkillFor7))
    {
        ISkill* skill = skills ? skills->getTypeSkill(insType) : nullptr;
        if (skill == nullptr)
        {
            CLIENT_LOG(3, "%s 你没有学会这个技能,insType:%d,ID:%d:!", who, insType, skillId);
            return false;
        }
        Tavik::String reason;
        if (!skill->hasNoTargetCheck() && checkTarget && skill->checkTarget(target, reason, 1) != 1)
        {
            CLIENT_LOG(3, "%s!", reason.c_str());
            return false;
        }
    }
    return true;
}
} // namespace

void EntityBattleSceneSystem::selectSkillTarget(int32_t skillId, uint32_t target, uint8_t insType, bool checkTarget)
{
    Entity* owner = getEntityByHandle(ownerId_);
    if (owner == nullptr || owner->getSubSystem(ISkillSystem::kType) == nullptr)
        return;
    auto* skills = dynamic_cast<ISkillSystem*>(owner->getSubSystem(ISkillSystem::kType));
    if (!skillAllows(skills, skillId, target, insType, checkTarget, true, "selectSkillTarget"))
        return;
    Tavik::oStreambufferT<4096> out;
    out << static_cast<uint16_t>(kBattleCode) << static_cast<uint8_t>(9) << insType << static_cast<int32_t>(target)
        << skillId;
    send(out);
    if (!isInBattleGrid(petId_))
        petId_ = 0;
    showCommandArrow(ownerId_, false);
    commandingId_ = 0;
    if (!beginPetCommand(getNextCommander()))
        commandState_ = 0;
}

void EntityBattleSceneSystem::selfPetSelectAttackTarget(int32_t skillId, uint32_t target, uint8_t insType)
{
    Entity* pet = getEntityByHandle(getCommandingId());
    if (pet == nullptr || pet->getSubSystem(ISkillSystem::kType) == nullptr)
        return;
    auto* skills = dynamic_cast<ISkillSystem*>(pet->getSubSystem(ISkillSystem::kType));
    if (!skillAllows(skills, skillId, target, insType, true, false, "selfPetSelectAttackTarget"))
        return;
    const uint32_t petHandle = battleMode_ == 11 ? commandingId_ : petId_;
    Tavik::oStreambufferT<4096> out;
    out << static_cast<uint16_t>(kBattleCode) << static_cast<uint8_t>(16) << insType << static_cast<int32_t>(target)
        << skillId << static_cast<int32_t>(petHandle);
    send(out);
    showCommandArrow(petHandle, false);
    if (battleMode_ == 11)
    {
        commandedIds_[petHandle] = true;
        if (beginPetCommand(getNextCommander()))
            return;
    }
    commandState_ = 0;
}

void EntityBattleSceneSystem::sendBattleValue(int32_t value)
{
    Tavik::oStreambufferT<4096> out;
    out << static_cast<uint16_t>(kBattleCode) << static_cast<uint8_t>(21) << value;
    send(out);
}

void EntityBattleSceneSystem::leaveWatchBattle()
{
    Tavik::oStreambufferT<4096> out;
    if (global()->isWatchingReplay())
        out << static_cast<uint16_t>(0x3200);
    else
        out << static_cast<uint16_t>(kBattleCode) << static_cast<uint8_t>(22);
    send(out);
}

void EntityBattleSceneSystem::onQteFinished()
{
    qteRunning_ = 0;
    Tavik::oStreambufferT<4096> out;
    out << static_cast<uint16_t>(kBattleCode) << static_cast<uint8_t>(33) << static_cast<uint8_t>(1);
    send(out);
    if (petCanAct_)
    {
        commandState_ = 2;
        showCommandArrow(ownerId_, false);
        showCommandArrow(petId_, true);
        fireReady(CLIENT_EVENTID_ENTITY_PET_READY_INS, static_cast<int32_t>(petId_));
    }
}

uint32_t EntityBattleSceneSystem::redirectTarget(uint32_t target) const
{
    int line = 0;
    int column = 0;
    if (noRedirect_ == 1 || !findInGrid(target, line, column))
        return target;
    const uint8_t side = getSide(target);
    uint32_t candidate = 0;
    // Guard lines outside the grid hold nobody.
    auto guardOf = [&](int guarded, int guard) -> uint32_t
    { return line == guarded && inLine(guard) ? grid_[guard][column] : 0; };
    if (side == 0)
        candidate = guardOf(guardLines_[0], guardLines_[1]);
    else if (battleType_ != 1)
        candidate = guardOf(guardLines_[2], guardLines_[3]);
    else if (line == 0)
        candidate = grid_[1][column];
    else
        return target;
    if (candidate == 0)
        return target;
    Entity* guard = getEntityByHandle(candidate);
    if (guard == nullptr || guard->getPropInt(16, 0) != 0)
        return target;
    auto* battle = dynamic_cast<IEntityBattleSceneSystem*>(guard->getSubSystem(kType));
    if (battle && battle->isGuardDisabled())
        return target;
    return candidate;
}

IEntitySystem* makeEntityBattleSceneSystem(const CreatorRow&)
{
    return new (std::nothrow) EntityBattleSceneSystem;
}
