#include "game/living/GameLiving.h"

#include "game/core/ClientEvents.h"
#include "game/core/GlobalProvider.h"
#include "game/entity/Entity.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int kWalkTimer = 0;
}

CGameLiving::~CGameLiving()
{
    if (timerSet_)
    {
        if (Tavik::ITimeAxis* axis = global()->getTimeAxis())
            axis->killTimer(kWalkTimer, this);
    }
}

bool CGameLiving::create(uint32_t entityId, const char* modelName, bool, int visible, int modelId, int)
{
    entityId_ = entityId;
    modelName_ = modelName ? modelName : "";
    modelId_ = modelId;
    visible_ = visible != 0;
    return true;
}

void CGameLiving::release()
{
    delete this;
}

void CGameLiving::setPosition(float x, float y)
{
    x_ = x;
    y_ = y;
}

void CGameLiving::getPosition(float& x, float& height, float& y) const
{
    x = x_;
    height = 0.0f;
    y = y_;
}

void CGameLiving::fade(float, float to, float)
{
    alpha_ = to;
}

bool CGameLiving::playEffect(const char* name)
{
    if (name == nullptr || *name == '\0')
        return false;
    effects_.emplace_back(name);
    return true;
}

void CGameLiving::stopEffect(const char* name)
{
    auto it = std::find(effects_.begin(), effects_.end(), name ? name : "");
    if (it != effects_.end())
        effects_.erase(it);
}

bool CGameLiving::hasEffect(const char* name) const
{
    return std::find(effects_.begin(), effects_.end(), name ? name : "") != effects_.end();
}

void CGameLiving::fireEvent(uint32_t eventId, const void* data, size_t length)
{
    if (Entity* e = getEntityByHandle(entityId_))
        e->fireEntityEvent(eventId, data, length);
}

bool CGameLiving::walkPath(const MovePoint* points, int count, float speed, int moveFlags, int)
{
    if (points == nullptr || count < 2)
        return false;
    walk_.assign(points, points + count);
    for (int i = 1; i < count; ++i)
    {
        if (i == 1 && sameCell(walk_[0], walk_[1]))
            continue;
        walk_[static_cast<size_t>(i)].x = std::trunc(walk_[static_cast<size_t>(i)].x) + 0.5f;
        walk_[static_cast<size_t>(i)].y = std::trunc(walk_[static_cast<size_t>(i)].y) + 0.5f;
    }
    walkNext_ = 1;
    walkSpeed_ = speed;
    moveFlags_ = moveFlags | 0x100;
    x_ = walk_[0].x;
    y_ = walk_[0].y;
    if (!timerSet_)
    {
        if (Tavik::ITimeAxis* axis = global()->getTimeAxis())
            timerSet_ = axis->setTimer(kWalkTimer, this, kWalkStepMs, "CGameLiving walk", 0x7FFFFFFF);
    }
    const uint32_t id = entityId_;
    fireEvent(CLIENT_EVENTID_ENTITY_MOVE_START, &id, sizeof id);
    return true;
}

void CGameLiving::stop()
{
    walk_.clear();
    walkNext_ = 0;
}

void CGameLiving::onTimer(int)
{
    if (walk_.empty())
        return;
    // Holds this object while its events run: a handler may release the entity and with it this model.
    Tavik::ObjectHandle<CGameLiving> self = ObjectHandleBase<CGameLiving>::getHandle();
    float budget = walkSpeed_ > 0.0f ? walkSpeed_ * static_cast<float>(kWalkStepMs) / 1000.0f : 1e9f;
    while (budget > 0.0f && walkNext_ < walk_.size())
    {
        const MovePoint target = walk_[walkNext_];
        const float dx = target.x - x_;
        const float dy = target.y - y_;
        const float d = std::sqrt(dx * dx + dy * dy);
        const int oldX = static_cast<int>(x_);
        const int oldY = static_cast<int>(y_);
        if (d <= budget)
        {
            x_ = target.x;
            y_ = target.y;
            budget -= d;
            ++walkNext_;
        }
        else
        {
            x_ += dx / d * budget;
            y_ += dy / d * budget;
            budget = 0.0f;
        }
        if (static_cast<int>(x_) != oldX || static_cast<int>(y_) != oldY)
        {
            // The entity stands where its model stands.
            if (Entity* e = getEntityByHandle(entityId_))
            {
                e->setPropInt(5, static_cast<int32_t>(x_));
                e->setPropInt(6, static_cast<int32_t>(y_));
            }
            if (!self.isValid())
                return;
            const int32_t args[3] = {static_cast<int32_t>(entityId_), static_cast<int32_t>(x_),
                                     static_cast<int32_t>(y_)};
            fireEvent(CLIENT_EVENTID_ENTITY_ON_MOVE, args, sizeof args);
            if (!self.isValid() || walk_.empty())
                return;
        }
    }
    if (walkNext_ >= walk_.size())
    {
        walk_.clear();
        walkNext_ = 0;
        const uint32_t id = entityId_;
        fireEvent(CLIENT_EVENTID_ENTITY_MOVE_END, &id, sizeof id);
    }
}
