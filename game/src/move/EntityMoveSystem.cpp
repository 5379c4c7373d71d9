#include "move/EntityMoveSystem.h"

#include "entity/EntityRecord.h"
#include "entity/EntitySystemCreator.h"

#include "game/climgr/Direction.h"
#include "game/core/ClientEvents.h"
#include "game/core/ClientLog.h"
#include "game/core/GlobalProvider.h"
#include "game/core/LengthCheck.h"
#include "game/entity/Entity.h"
#include "game/entity/IEntityBattleSceneSystem.h"
#include "game/living/GameLiving.h"

#include "tavik/ClientMsgServer.h"
#include "tavik/Streambuffer.h"

#include "plat/clock.h"

#include <cmath>
#include <cstring>
#include <ctime>
#include <new>

namespace
{

using entityrecord::readAt;

constexpr int kMoveMsg = 3;
constexpr int kStateMsg = 82;
constexpr int kWalkingFlag = 10;

MovePoint wirePoint(const char* data, int offset)
{
    return MovePoint{readAt<uint16_t>(data, offset) / 100.0f, readAt<uint16_t>(data, offset + 2) / 100.0f};
}

void writeWirePoint(Tavik::oStreambuffer& out, const MovePoint& p)
{
    out << static_cast<uint16_t>(p.x * 100.0f) << static_cast<uint16_t>(p.y * 100.0f);
}

float pathLength(const std::vector<MovePoint>& p)
{
    float d = 0.0f;
    for (size_t i = 1; i < p.size(); ++i)
    {
        const float dx = p[i].x - p[i - 1].x;
        const float dy = p[i].y - p[i - 1].y;
        d += std::sqrt(dx * dx + dy * dy);
    }
    return d;
}

void send(const Tavik::oStreambuffer& out)
{
    if (out.isGood())
        global()->getClientSocket()->send(out.getBuffer(), static_cast<int>(out.getLength()));
}

bool gridHolds(int x, int y)
{
    return global()->getGameScene()->getGrid().contains(Lindra::Point{x, y});
}

} // namespace

void splitPath(const std::vector<MovePoint>& path, std::vector<MovePoint>& first, std::vector<MovePoint>& rest)
{
    first.clear();
    rest.clear();
    if (path.empty())
        return;
    first.push_back(path[0]);
    float sum = 0.0f;
    for (size_t i = 1; i < path.size(); ++i)
    {
        first.push_back(path[i]);
        const float dx = path[i].x - path[i - 1].x;
        const float dy = path[i].y - path[i - 1].y;
        sum += dx * dx + dy * dy;
        if (sum >= 400.0f || i >= 7)
        {
            rest.assign(path.begin() + static_cast<std::ptrdiff_t>(i), path.end());
            return;
        }
    }
}

std::vector<MovePoint> straightenCells(const std::vector<MovePoint>& targetFirst)
{
    return std::vector<MovePoint>(targetFirst.rbegin(), targetFirst.rend());
}

bool walkGridLine(int fromX, int fromY, int toX, int toY)
{
    int x = fromX;
    int y = fromY;
    const int dx = std::abs(toX - fromX);
    const int dy = -std::abs(toY - fromY);
    const int sx = fromX < toX ? 1 : -1;
    const int sy = fromY < toY ? 1 : -1;
    int err = dx + dy;
    for (;;)
    {
        if (isSceneCellBlocked(x, y))
            return false;
        if (x == toX && y == toY)
            return true;
        const int e2 = 2 * err;
        if (e2 >= dy)
        {
            err += dy;
            x += sx;
        }
        if (e2 <= dx)
        {
            err += dx;
            y += sy;
        }
    }
}

EntityMoveSystem::EntityMoveSystem() : standTime_(now()) {}

EntityMoveSystem::~EntityMoveSystem() = default;

int32_t EntityMoveSystem::now()
{
    return static_cast<int32_t>(std::time(nullptr));
}

void EntityMoveSystem::subscribe(Entity* e, bool mainPlayer)
{
    using Msg = Tavik::ClientMsgServerDelegateTemplate<EntityMoveSystem>;
    using Evt = Tavik::EventServerDelegateTemplate<EntityMoveSystem>;
    e->getMsgServer()->subscribe(kMoveMsg, new Msg(&EntityMoveSystem::onMoveMsg, this));
    e->getMsgServer()->subscribe(kStateMsg, new Msg(&EntityMoveSystem::onStateFlagsMsg, this));
    Tavik::EventServer* events = e->getEventServer();
    events->subscribe(CLIENT_EVENTID_ENTITY_ENTER_BATTLE_SCENE, new Evt(&EntityMoveSystem::onEnterBattleScene, this));
    events->subscribe(CLIENT_EVENTID_ENTITY_LEAVE_BATTLE_SCENE, new Evt(&EntityMoveSystem::onIgnoredEvent, this));
    if (mainPlayer)
        events->subscribe(CLIENT_EVENTID_ENTITY_MOVE_START, new Evt(&EntityMoveSystem::onIgnoredEvent, this));
    events->subscribe(CLIENT_EVENTID_ENTITY_MOVE_END, new Evt(&EntityMoveSystem::onMoveEnd, this));
    events->subscribe(CLIENT_EVENTID_ENTITY_ON_MOVE, new Evt(&EntityMoveSystem::onMove, this));
    events->subscribe(CLIENT_EVENTID_ENTITY_TRANS_BEGIN, new Evt(&EntityMoveSystem::onTransBegin, this));
    subscribed_ = true;
    mainPlayer_ = mainPlayer;
}

void EntityMoveSystem::release()
{
    Entity* e = getEntityByHandle(entityHandle_);
    if (e && subscribed_)
    {
        using Msg = Tavik::ClientMsgServerDelegateTemplate<EntityMoveSystem>;
        using Evt = Tavik::EventServerDelegateTemplate<EntityMoveSystem>;
        e->getMsgServer()->unsubscribe(kMoveMsg, new Msg(&EntityMoveSystem::onMoveMsg, this));
        e->getMsgServer()->unsubscribe(kStateMsg, new Msg(&EntityMoveSystem::onStateFlagsMsg, this));
        Tavik::EventServer* events = e->getEventServer();
        events->unsubscribe(CLIENT_EVENTID_ENTITY_ENTER_BATTLE_SCENE,
                            new Evt(&EntityMoveSystem::onEnterBattleScene, this));
        events->unsubscribe(CLIENT_EVENTID_ENTITY_LEAVE_BATTLE_SCENE, new Evt(&EntityMoveSystem::onIgnoredEvent, this));
        events->unsubscribe(CLIENT_EVENTID_ENTITY_MOVE_START, new Evt(&EntityMoveSystem::onIgnoredEvent, this));
        events->unsubscribe(CLIENT_EVENTID_ENTITY_MOVE_END, new Evt(&EntityMoveSystem::onMoveEnd, this));
        events->unsubscribe(CLIENT_EVENTID_ENTITY_ON_MOVE, new Evt(&EntityMoveSystem::onMove, this));
        events->unsubscribe(CLIENT_EVENTID_ENTITY_TRANS_BEGIN, new Evt(&EntityMoveSystem::onTransBegin, this));
    }
    delete this;
}

bool EntityMoveSystem::create(uint32_t entityId, const char* data, int length)
{
    entityHandle_ = entityId;
    if (length >= 8)
    {
        clockOffset_ = static_cast<int32_t>(readAt<uint32_t>(data, 0) - plat::timeGetTime());
        moveLimit_ = readAt<uint32_t>(data, 4);
    }
    Entity* e = getEntityByHandle(entityId);
    if (e == nullptr)
        return false;
    subscribe(e, true);
    if (length < 16)
        return false;
    moveSpeed_ = readAt<float>(data, 8);
    pendingPath_.clear();
    for (int pos = 16; length - pos >= 4; pos += 4)
        pendingPath_.push_back(wirePoint(data, pos));
    return true;
}

bool EntityMoveSystem::createObserver(uint32_t entityId, const char* data, int length)
{
    entityHandle_ = entityId;
    moveLimit_ = 0;
    if (length >= 8)
    {
        moveSpeed_ = readAt<float>(data, 0);
        actionId_ = readAt<uint32_t>(data, 4);
        pendingPath_.clear();
        for (int pos = 8; length - pos >= 4; pos += 4)
            pendingPath_.push_back(wirePoint(data, pos));
    }
    Entity* e = getEntityByHandle(entityId);
    if (e == nullptr)
        return false;
    subscribe(e, false);
    return true;
}

bool EntityMoveSystem::onEntityCreated()
{
    Entity* e = getEntityByHandle(entityHandle_);
    if (e == nullptr)
        return false;
    if (!pendingPath_.empty() && e->getLiving())
        e->getLiving()->setCellPosition(static_cast<int>(pendingPath_[0].x), static_cast<int>(pendingPath_[0].y));
    if (pendingPath_.size() > 1)
        startWalk(e, pendingPath_, moveSpeed_);
    pendingPath_.clear();
    return true;
}

void EntityMoveSystem::startWalk(Entity* e, const std::vector<MovePoint>& points, float speed)
{
    e->walkPath(points.data(), static_cast<int>(points.size()), speed, kMoveFlags, runMode_);
    currentPath_ = points;
    nodeIndex_ = 0;
}

int EntityMoveSystem::onMove(Tavik::EventArgBlock* args)
{
    if (args == nullptr || args->data == nullptr || args->length < 12)
        return 0;
    int32_t words[3];
    std::memcpy(words, args->data, sizeof words);
    const float x = static_cast<float>(words[1]);
    const float y = static_cast<float>(words[2]);
    if (!currentPath_.empty() && nodeIndex_ < static_cast<int>(currentPath_.size()) - 1)
    {
        const MovePoint& next = currentPath_[static_cast<size_t>(nodeIndex_) + 1];
        if (std::fabs(next.x - x) < 1.0f && std::fabs(next.y - y) < 1.0f)
            ++nodeIndex_;
    }
    Entity* self = getEntityByHandle(entityHandle_);
    if (self == nullptr || self != global()->getMainPlayer() || pendingPath_.empty())
        return 0;
    Entity* e = getEntityByHandle(static_cast<uint32_t>(words[0]));
    if (e == nullptr)
        return 0;
    if (static_cast<int>(pendingPath_[0].x) != e->getPosX() || static_cast<int>(pendingPath_[0].y) != e->getPosY())
        return 0;
    // The rest of the route goes on as a result of its own.
    Tavik::oStreambufferT<4096> out;
    out << static_cast<uint8_t>(26) << e->getPropInt(3, 0) << static_cast<uint8_t>(0)
        << static_cast<uint16_t>(pendingPath_.size());
    for (auto it = pendingPath_.rbegin(); it != pendingPath_.rend(); ++it)
        out << static_cast<int16_t>(it->x) << static_cast<int16_t>(it->y);
    if (out.isGood())
        onPathFindingResult(out.getBuffer(), static_cast<int>(out.getLength()));
    return 0;
}

int EntityMoveSystem::onMoveEnd(Tavik::EventArgBlock* args)
{
    if (args && args->data && args->length >= 4)
    {
        uint32_t handle;
        std::memcpy(&handle, args->data, sizeof handle);
        if (Entity* e = getEntityByHandle(handle))
            e->clearStateBit(kWalkingFlag, false);
    }
    standTime_ = now();
    previousPath_ = currentPath_;
    currentPath_.clear();
    return 0;
}

int EntityMoveSystem::onEnterBattleScene(Tavik::EventArgBlock*)
{
    Entity* e = getEntityByHandle(entityHandle_);
    if (e == nullptr)
        return 0;
    e->clearStateBit(kWalkingFlag, false);
    if (e->getLiving())
        e->getLiving()->stop();
    return 0;
}

int EntityMoveSystem::onTransBegin(Tavik::EventArgBlock*)
{
    nodeIndex_ = 0;
    currentPath_.clear();
    previousPath_.clear();
    Entity* e = getEntityByHandle(entityHandle_);
    if (e && e == global()->getMainPlayer() && e->getLiving())
        e->getLiving()->showTransferEffect(true);
    return 0;
}

void EntityMoveSystem::resumeMove()
{
    Entity* e = getEntityByHandle(entityHandle_);
    if (e == nullptr || e->getLiving() == nullptr)
        return;
    if (currentPath_.empty() && !previousPath_.empty())
    {
        currentPath_ = previousPath_;
        previousPath_.clear();
    }
    if (currentPath_.empty())
        return;
    if (static_cast<size_t>(nodeIndex_) + 1 < currentPath_.size())
    {
        std::vector<MovePoint> path;
        float x = 0.0f;
        float h = 0.0f;
        float y = 0.0f;
        e->getLiving()->getPosition(x, h, y);
        path.push_back(MovePoint{x, y});
        path.insert(path.end(), currentPath_.begin() + nodeIndex_ + 1, currentPath_.end());
        startWalk(e, path, moveSpeed_);
        return;
    }
    currentPath_.clear();
    previousPath_.clear();
    nodeIndex_ = 0;
}

void EntityMoveSystem::stopMove(bool notifyServer, int8_t direction, bool applyDirection)
{
    Entity* e = getEntityByHandle(entityHandle_);
    CGameLiving* living = e ? e->getLiving() : nullptr;
    if (e != nullptr && living != nullptr)
    {
        const bool isMain = e == global()->getMainPlayer();
        if (!notifyServer || !isMain)
        {
            e->clearStateBit(kWalkingFlag, false);
            living->stop();
            if (direction != 100)
                living->setFacing(directionToAngle(direction));
            else
                direction = static_cast<int8_t>(e->getPropInt(8, 0));
        }
        if (moveLimit_ & (0x02 | 0x04 | 0x10))
            return;
        const bool report = isMain && notifyServer && !(moveLimit_ != 0 && e->hasStateBit(kWalkingFlag));
        if (report)
        {
            if (direction == 100)
                direction = static_cast<int8_t>(e->getPropInt(8, 0));
            float x = 0.0f;
            float y = 0.0f;
            e->getPositionF(x, y);
            const MovePoint at{x, y};
            if (fitsWirePoint(at))
            {
                Tavik::oStreambufferT<4096> out;
                out << static_cast<uint16_t>(0x0202) << static_cast<uint8_t>(25) << e->getPropInt(3, 0) << direction;
                writeWirePoint(out, at);
                send(out);
            }
            else
            {
                CLIENT_LOG(5, "EntityMoveSystem::stopMove entityID:%u 坐标超出范围:%.2f,%.2f\n", entityHandle_, x, y);
            }
            if (applyDirection)
                living->setFacing(directionToAngle(direction));
            living->stop();
            e->setPropInt(8, direction);
            e->setPropInt(5, static_cast<int32_t>(x));
            e->setPropInt(6, static_cast<int32_t>(y));
        }
    }
    previousPath_.clear();
    currentPath_.clear();
    nodeIndex_ = 0;
    standTime_ = now();
}

void EntityMoveSystem::sendMoveOption(int8_t value)
{
    Tavik::oStreambufferT<4096> out;
    out << static_cast<uint16_t>(0x0202) << static_cast<uint8_t>(22) << value;
    send(out);
}

bool EntityMoveSystem::isWatcher(Entity* e) const
{
    if (e == nullptr || e != global()->getMainPlayer())
        return false;
    auto* battle = dynamic_cast<IEntityBattleSceneSystem*>(e->getSubSystem(Entity::kBattleSceneSystem));
    return battle && (battle->isSideAWatcher(e->getId()) || battle->isSideBWatcher(e->getId()));
}

bool EntityMoveSystem::restricted(Entity*, bool) const
{
    if (moveLimit_ != 0)
    {
        CLIENT_LOG(3, "EntityMoveSystem::moveToPosition 移动限制:%d", static_cast<int>(moveLimit_));
        return true;
    }
    // The team subsystem's member state comes with the team subsystem: no team restriction applies yet.
    return false;
}

bool EntityMoveSystem::checkActorIsInBlockTile()
{
    Entity* player = global()->getMainPlayer();
    if (player == nullptr)
        return false;
    const int x = player->getPosX();
    const int y = player->getPosY();
    const SceneGird& grid = global()->getGameScene()->getGrid();
    if (grid.getWidth() == 0)
        return false;
    if (!grid.contains(Lindra::Point{x, y}) || !grid.isBlocked(x, y))
        return true;
    CLIENT_LOG(4, "EntityMoveSystem::checkActorIsInBlockTile 玩家在阻碍块上:x[%d],y[%d]", x, y);
    Tavik::oStreambufferT<4096> out;
    out << static_cast<uint16_t>(0x0202) << static_cast<uint8_t>(41) << player->getPropInt(4, 0);
    send(out);
    return false;
}

bool EntityMoveSystem::moveToPosition(int x, int y)
{
    if (!canMove_ || !checkActorIsInBlockTile())
        return false;
    Entity* e = getEntityByHandle(entityHandle_);
    if (e == nullptr || e != global()->getMainPlayer() || restricted(e, false))
        return false;
    const float target[2] = {static_cast<float>(x), static_cast<float>(y)};
    e->requestMoveTo(target, 0, 0);
    return true;
}

bool EntityMoveSystem::moveToPosition(int x, int y, int stopShort)
{
    if (!canMove_ || stopShort < 0 || !checkActorIsInBlockTile())
        return false;
    Entity* e = getEntityByHandle(entityHandle_);
    if (e == nullptr || e != global()->getMainPlayer() || restricted(e, false))
        return false;
    PathRequest request;
    request.sceneId = e->getPropInt(3, 0);
    request.fromX = e->getPosX();
    request.fromY = e->getPosY();
    request.toX = x;
    request.toY = y;
    request.mode = 0;
    request.startIndex = stopShort;
    global()->requestPath(request);
    return true;
}

void EntityMoveSystem::joinToPosition(std::vector<MovePoint>& p, const MovePoint& c, size_t t, bool npc) const
{
    const int cx = static_cast<int>(c.x);
    const int cy = static_cast<int>(c.y);
    const int tx = static_cast<int>(p[t].x);
    const int ty = static_cast<int>(p[t].y);
    if (!gridHolds(cx, cy) || !gridHolds(tx, ty))
        return;
    if (walkGridLine(cx, cy, tx, ty))
    {
        if (t == 2)
            p.erase(p.begin());
        p[0] = c;
        return;
    }
    std::vector<Lindra::Point> found;
    bool cut = false;
    if (!global()->getGameScene()->findPath(cx, cy, tx, ty, found, 1000, 1, true, cut))
        return;
    if (cut && found.empty())
    {
        if (npc)
            p[0] = c;
        return;
    }
    std::vector<MovePoint> cells;
    for (const Lindra::Point& q : found)
        cells.push_back(MovePoint{static_cast<float>(q.x), static_cast<float>(q.y)});
    const std::vector<MovePoint> detour = straightenCells(cells);
    std::vector<MovePoint> rebuilt{c};
    for (size_t i = t; i < detour.size(); ++i)
        rebuilt.push_back(detour[i]);
    for (size_t i = t + 1; i < p.size(); ++i)
        rebuilt.push_back(p[i]);
    p.swap(rebuilt);
}

void EntityMoveSystem::onServerPath(const char* data, int length)
{
    Entity* e = getEntityByHandle(entityHandle_);
    if (isWatcher(e))
        return;
    if (length < 5)
    {
        LOG_MIN_LENGTH(entityHandle_, kMoveMsg, 12, length, 5);
        return;
    }
    const float serverSpeed = readAt<float>(data, 0);
    const int n = readAt<uint8_t>(data, 4);
    if (length < 5 + 4 * n)
    {
        LOG_MIN_LENGTH(entityHandle_, kMoveMsg, 12, length, 5 + 4 * n);
        return;
    }
    std::vector<MovePoint> p;
    for (int i = 0; i < n; ++i)
        p.push_back(wirePoint(data, 5 + 4 * i));
    if (p.size() < 2)
    {
        stopMove(false, 100, true);
        return;
    }
    if (e == nullptr)
        return;
    const float serverTime = serverSpeed > 0.0f ? pathLength(p) / serverSpeed : 0.0f;
    if (CGameLiving* living = e->getLiving())
    {
        float cx = 0.0f;
        float h = 0.0f;
        float cy = 0.0f;
        living->getPosition(cx, h, cy);
        const MovePoint c{cx, cy};
        if (p[0].x != c.x || p[0].y != c.y)
        {
            size_t t = 1;
            if (p.size() > 2 && sameCell(p[0], p[1]) &&
                std::abs(static_cast<int>(p[0].x) - static_cast<int>(p[2].x)) <= 1 &&
                std::abs(static_cast<int>(p[0].y) - static_cast<int>(p[2].y)) <= 1)
                t = 2;
            joinToPosition(p, c, t, e->getPropInt(2, 0) == 2);
        }
    }
    for (size_t i = 1; i < p.size(); ++i)
    {
        p[i].x = std::trunc(p[i].x);
        p[i].y = std::trunc(p[i].y);
    }
    if (p.size() > 2 && sameCell(p[0], p[1]))
        p.erase(p.begin());
    const float clientSpeed = serverTime > 0.0f ? pathLength(p) / serverTime : 0.0f;
    e->setStateBit(kWalkingFlag, false);
    startWalk(e, p, clientSpeed);
}

void EntityMoveSystem::onStand(const char* data, int)
{
    pendingPath_.clear();
    GlobalProvider* g = global();
    Entity* player = g->getMainPlayer();
    if (player == nullptr)
        return;
    previousPath_.clear();
    currentPath_.clear();
    nodeIndex_ = 0;
    Entity* e = getEntityByHandle(entityHandle_);
    if (isWatcher(e))
        return;
    if (e != nullptr)
    {
        const int8_t direction = readAt<int8_t>(data, 1);
        const int x = readAt<uint16_t>(data, 2) / 100;
        const int y = readAt<uint16_t>(data, 4) / 100;
        const bool apply = data[6] != 0;
        CLIENT_LOG(2, "EntityMoveSystem onServerMsgEntityStand[%s] :%.2f,%.2f", e->getPropString(1, "").c_str(),
                   static_cast<double>(x), static_cast<double>(y));
        if (player->getPropInt(9, 0) != 0 && player->getPropInt(9, 0) == e->getPropInt(9, 0))
            return;
        e->clearStateBit(kWalkingFlag, false);
        CGameLiving* living = e->getLiving();
        if (e->getPropInt(2, 0) == 2 && living)
        {
            living->stop();
            int towards = 0;
            if (calcDirection(GridPoint{e->getPosX(), e->getPosY()}, GridPoint{player->getPosX(), player->getPosY()},
                              towards))
            {
                living->setFacing(directionToAngle(towards));
                e->setPropInt(8, towards);
            }
            e->setPropInt(5, x);
            e->setPropInt(6, y);
            standTime_ = now();
            if (apply)
            {
                living->setFacing(directionToAngle(direction));
                e->setPropInt(8, direction);
            }
            return;
        }
        if (living)
        {
            living->setCellPosition(x, y);
            if (apply)
                living->setFacing(directionToAngle(direction));
            living->stop();
        }
        if (apply)
            e->setPropInt(8, direction);
        e->setPropInt(5, x);
        e->setPropInt(6, y);
        const SceneGird& grid = g->getGameScene()->getGrid();
        if (grid.contains(Lindra::Point{x, y}) && grid.isBlocked(x, y))
        {
            CLIENT_LOG(5, "ST_MSG_LC_ENTITY_MOVESYSTEM_STAND 进阻碍了,[map:%d],[%d,%d]", e->getPropInt(4, 0), x, y);
            CLIENT_LOG(5, "========>[%d,%d]", readAt<uint16_t>(data, 2), readAt<uint16_t>(data, 4));
        }
    }
    standTime_ = now();
}

void EntityMoveSystem::onNpcStop(const char* data, int)
{
    Entity* e = getEntityByHandle(entityHandle_);
    if (global()->getMainPlayer() == nullptr || e == nullptr || e->getPropInt(2, 0) != 2)
        return;
    e->clearStateBit(kWalkingFlag, false);
    if (e->getLiving())
        e->getLiving()->stop();
    e->setPropInt(5, readAt<uint16_t>(data, 1) / 100);
    e->setPropInt(6, readAt<uint16_t>(data, 3) / 100);
    standTime_ = now();
    pendingPath_.clear();
    previousPath_.clear();
    currentPath_.clear();
    nodeIndex_ = 0;
}

void EntityMoveSystem::onResetPosition(const char* data, int length)
{
    const int32_t mapId = readAt<int32_t>(data, 1);
    const int32_t x = readAt<int32_t>(data, 5);
    const int32_t y = readAt<int32_t>(data, 9);
    Entity* player = global()->getMainPlayer();
    if (player == nullptr)
        return;
    const SceneGird& grid = global()->getGameScene()->getGrid();
    if (!grid.contains(Lindra::Point{x, y}))
    {
        LOG_EXACT_LENGTH(entityHandle_, kMoveMsg, 42, 13, length);
        return;
    }
    const int px = player->getPosX();
    const int py = player->getPosY();
    if (!grid.contains(Lindra::Point{px, py}) || !grid.isBlocked(px, py) || player->getPropInt(9, 0) != 0 ||
        player->getPropInt(4, 0) != mapId || isMoving() || isWatcher(player))
        return;
    player->setPropInt(5, x);
    player->setPropInt(6, y);
    if (player->getLiving())
        player->getLiving()->setCellPosition(x, y);
    CLIENT_LOG(4, "EntityMoveSystem::onServerEntityResetPosition 玩家位置重置到:x[%d],y[%d]", x, y);
}

void EntityMoveSystem::sendTimeSync()
{
    Tavik::oStreambufferT<64> out;
    out << static_cast<uint16_t>(0x0202) << static_cast<uint8_t>(30)
        << static_cast<uint32_t>(plat::timeGetTime() + static_cast<uint32_t>(clockOffset_));
    send(out);
}

bool EntityMoveSystem::sendPath(const std::vector<MovePoint>& chunk, uint8_t showRoute)
{
    previousPath_.clear();
    currentPath_.clear();
    nodeIndex_ = 0;
    if (chunk.size() < 2 || chunk.size() > 255)
        return false;
    for (const MovePoint& p : chunk)
    {
        if (!fitsWirePoint(p))
        {
            CLIENT_LOG(5, "EntityMoveSystem::sendPath entityID:%u 坐标超出范围:%.2f,%.2f\n", entityHandle_, p.x, p.y);
            return false;
        }
    }
    currentPath_ = chunk;
    Entity* player = global()->getMainPlayer();
    Tavik::oStreambufferT<4096> out;
    out << static_cast<uint16_t>(0x0202) << static_cast<uint8_t>(11) << (player ? player->getPropInt(3, 0) : 0)
        << showRoute << static_cast<uint8_t>(chunk.size());
    for (const MovePoint& p : chunk)
        writeWirePoint(out, p);
    if (!out.isGood())
        return false;
    send(out);
    return true;
}

void EntityMoveSystem::onPathFindingResult(const char* data, int length)
{
    Entity* e = getEntityByHandle(entityHandle_);
    if (e == nullptr || e != global()->getMainPlayer() || restricted(e, true))
        return;
    const int count = length >= 8 ? readAt<uint16_t>(data, 6) : -1;
    if (count < 0 || length != 8 + 4 * count)
    {
        LOG_EXACT_LENGTH(entityHandle_, kMoveMsg, 26, 8 + 4 * (count < 0 ? 0 : count), length);
        return;
    }
    pendingPath_.clear();
    if (readAt<int32_t>(data, 1) != e->getPropInt(3, 0))
        return;
    const uint8_t showRoute = readAt<uint8_t>(data, 5);
    std::vector<MovePoint> q;
    for (int i = 0; i < count; ++i)
    {
        const int x = readAt<int16_t>(data, 8 + 4 * i);
        const int y = readAt<int16_t>(data, 10 + 4 * i);
        if (!gridHolds(x, y))
        {
            CLIENT_LOG(5, "EntityMoveSystem::onPathFindingResult entityID:%u 格子不在地图上:%d,%d\n", entityHandle_, x,
                       y);
            return;
        }
        q.push_back(MovePoint{static_cast<float>(x), static_cast<float>(y)});
    }
    if (q.size() < 2)
        return;
    std::vector<MovePoint> p = straightenCells(q);
    MovePoint c;
    e->getPositionF(c.x, c.y);
    if (sameCell(c, p[0]))
        p[0] = c;
    else if (gridHolds(static_cast<int>(c.x), static_cast<int>(c.y)))
    {
        if (walkGridLine(static_cast<int>(c.x), static_cast<int>(c.y), static_cast<int>(p[1].x),
                         static_cast<int>(p[1].y)))
        {
            if (sameCell(p[1], c) && p.size() > 2)
                p.erase(p.begin());
            p[0] = c;
        }
        else
        {
            std::vector<Lindra::Point> found;
            bool cut = false;
            if (global()->getGameScene()->findPath(static_cast<int>(c.x), static_cast<int>(c.y),
                                                   static_cast<int>(p[1].x), static_cast<int>(p[1].y), found, 1000, 1,
                                                   true, cut))
            {
                std::vector<MovePoint> cells;
                for (const Lindra::Point& pt : found)
                    cells.push_back(MovePoint{static_cast<float>(pt.x), static_cast<float>(pt.y)});
                const std::vector<MovePoint> detour = straightenCells(cells);
                std::vector<MovePoint> rebuilt{c};
                for (size_t i = 1; i < detour.size(); ++i)
                    rebuilt.push_back(detour[i]);
                for (size_t i = 2; i < p.size(); ++i)
                    rebuilt.push_back(p[i]);
                p.swap(rebuilt);
            }
        }
    }
    if (p.size() > 1 && p[1].x == p[0].x && p[1].y == p[0].y)
        p.erase(p.begin());
    std::vector<MovePoint> chunk;
    if (p.size() < 9)
        chunk = p;
    else
        splitPath(p, chunk, pendingPath_);
    if (chunk.empty())
        return;
    CLIENT_LOG(2, "EntityMoveSystem moveToPosition[%s] 移动到目标点:%.2f,%.2f", e->getPropString(1, "").c_str(),
               chunk.back().x, chunk.back().y);
    if (sendPath(chunk, showRoute))
        e->walkPath(chunk.data(), static_cast<int>(chunk.size()), moveSpeed_, kMoveFlags, runMode_);
}

int EntityMoveSystem::onStateFlagsMsg(int, const char* data, int length)
{
    if (length < 1 || data[0] != 1)
        return 0;
    if (length < 9)
    {
        LOG_MIN_LENGTH(entityHandle_, kStateMsg, 1, length, 9);
        return 0;
    }
    if (Entity* e = getEntityByHandle(entityHandle_))
        e->setStateBits(readAt<uint64_t>(data, 1));
    return 0;
}

int EntityMoveSystem::onMoveMsg(int, const char* data, int length)
{
    if (length < 1)
        return 0;
    const int sub = static_cast<uint8_t>(data[0]);
    // The exact length of each sub-command with a fixed body.
    int exact = -1;
    switch (sub)
    {
    case 13:
        exact = 7;
        break;
    case 14:
    case 24:
    case 40:
    case 46:
    case 55:
    case 56:
        exact = 5;
        break;
    case 23:
    case 50:
        exact = 2;
        break;
    case 42:
        exact = 13;
        break;
    case 48:
        exact = 6;
        break;
    default:
        break;
    }
    if (exact >= 0 && length != exact)
    {
        LOG_EXACT_LENGTH(entityHandle_, kMoveMsg, sub, exact, length);
        return 0;
    }
    Entity* e = getEntityByHandle(entityHandle_);
    switch (sub)
    {
    case 12:
    case 21:
        onServerPath(data + 1, length - 1);
        break;
    case 13:
        onStand(data, length);
        break;
    case 14:
        moveLimit_ = readAt<uint32_t>(data, 1);
        CLIENT_LOG(2, "EntityMoveSystem onServerMsgMoveLimit[%s] :%d", e ? e->getPropString(1, "").c_str() : "",
                   static_cast<int>(moveLimit_));
        break;
    case 23:
        if (e && e->getLiving())
            e->getLiving()->setFacing(directionToAngle(readAt<int8_t>(data, 1)));
        break;
    case 24:
        if (e && e->getLiving())
            moveSpeed_ = readAt<float>(data, 1);
        break;
    case 26:
        onPathFindingResult(data, length);
        break;
    case 29:
        sendTimeSync();
        break;
    case 40:
        if (e && e->getLiving())
        {
            const int32_t style = readAt<int32_t>(data, 1);
            if (style == 1)
                runMode_ = 0;
            else if (style == 2)
                runMode_ = 1;
        }
        break;
    case 42:
        onResetPosition(data, length);
        break;
    case 45:
        stopMove(true, 100, true);
        break;
    case 46:
        if (e)
            e->setPropInt(214, readAt<int32_t>(data, 1));
        break;
    case 47:
        if (length < 5)
            LOG_MIN_LENGTH(entityHandle_, kMoveMsg, sub, length, 5);
        else if (e)
            e->setPropInt(319, readAt<int32_t>(data, 1));
        break;
    case 48:
        // The team subsystem's member state is not built: the count applies unless the entity is dead.
        if (e && readAt<int32_t>(data, 1) > 0 && data[5] != 0 && e->getPropInt(16, 0) != 1)
            e->setPropInt(214, readAt<int32_t>(data, 1));
        break;
    case 50:
        if (e && e->getSubSystem(70) != nullptr)
            actionId_ = readAt<uint8_t>(data, 1);
        break;
    case 56:
        onNpcStop(data, length);
        break;
    case 58:
        if (e && e->getLiving())
            e->getLiving()->playEffect("Q9_UI_feisheng");
        break;
    default:
        break;
    }
    return 0;
}

IEntitySystem* makeEntityMoveSystem(const CreatorRow&)
{
    return new (std::nothrow) EntityMoveSystem;
}
