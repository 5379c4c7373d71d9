#include "game/entity/Entity.h"

#include "game/core/ClientEvents.h"
#include "game/core/ClientLog.h"
#include "game/core/GlobalProvider.h"

#include "tavik/SplitString.h"
#include "tavik/TrackedAlloc.h"

#include "plat/clock.h"

#include <cstdint>
#include <cstring>

namespace
{

// A position from the wire or a caller, cut towards zero. A value no int holds (or NaN) gives INT32_MIN, the
// value the processor's own conversion gives, instead of undefined behaviour.
int32_t truncateToInt(float value)
{
    if (!(value > -2147483904.0f && value < 2147483648.0f))
        return INT32_MIN;
    return static_cast<int32_t>(value);
}

} // namespace

Entity::Entity() = default;

Entity::~Entity() = default;

void Entity::addSubSystem(IEntitySystem* system)
{
    if (system == nullptr)
        return;
    const int type = system->getType();
    if (subsystemMap_.count(type) != 0)
    {
        // Not attached, so nobody else would free it.
        system->release();
        return;
    }
    subsystemList_.push_back(system);
    subsystemMap_.emplace(type, system);
}

IEntitySystem* Entity::getSubSystem(int type) const
{
    auto it = subsystemMap_.find(type);
    return it == subsystemMap_.end() ? nullptr : it->second;
}

// Each setter reads the current value with the type's zero as default (a key of another type reads so too,
// with the property set's log line), stops when it equals the new value, stores, and fires event 5.
void Entity::setPropInt(int key, int32_t value)
{
    const int32_t old = properties_.getInt(key, 0);
    if (old == value)
        return;
    properties_.setInt(key, value);
    PropertyChange change;
    change.entityId = static_cast<int32_t>(getId());
    change.key = key;
    change.type = Tavik::dtInt;
    change.oldValue.intValue = old;
    change.newValue.intValue = value;
    fireEntityEvent(CLIENT_EVENTID_ENTITY_PROP_CHANGE, &change, sizeof change);
}

void Entity::setPropFloat(int key, float value)
{
    const float old = properties_.getFloat(key, 0.0f);
    if (old == value)
        return;
    properties_.setFloat(key, value);
    PropertyChange change;
    change.entityId = static_cast<int32_t>(getId());
    change.key = key;
    change.type = Tavik::dtFloat;
    change.oldValue.floatValue = old;
    change.newValue.floatValue = value;
    fireEntityEvent(CLIENT_EVENTID_ENTITY_PROP_CHANGE, &change, sizeof change);
}

void Entity::setPropInt64(int key, int64_t value)
{
    const int64_t old = properties_.getInt64(key, 0);
    if (old == value)
        return;
    properties_.setInt64(key, value);
    PropertyChange change;
    change.entityId = static_cast<int32_t>(getId());
    change.key = key;
    change.type = Tavik::dtInt64;
    change.oldValue.pointerValue = &old;
    change.newValue.pointerValue = &value;
    fireEntityEvent(CLIENT_EVENTID_ENTITY_PROP_CHANGE, &change, sizeof change);
}

void Entity::setPropString(int key, const char* text)
{
    const Tavik::String old(properties_.getString(key, ""));
    if (old == (text ? text : ""))
        return;
    properties_.setString(key, text);
    PropertyChange change;
    change.entityId = static_cast<int32_t>(getId());
    change.key = key;
    change.type = Tavik::dtString;
    change.oldValue.pointerValue = old.c_str();
    change.newValue.pointerValue = &text;
    fireEntityEvent(CLIENT_EVENTID_ENTITY_PROP_CHANGE, &change, sizeof change);
}

void Entity::setPropCustom(int key, const char* data, int length)
{
    properties_.setCustom(key, data, length);
    PropertyChange change;
    change.entityId = static_cast<int32_t>(getId());
    change.key = key;
    change.type = Tavik::dtCustom;
    fireEntityEvent(CLIENT_EVENTID_ENTITY_PROP_CHANGE, &change, sizeof change);
}

bool Entity::requestMoveTo(const float target[2], int mode, int startIndex)
{
    if (global()->getMainPlayer() != this)
        return false;
    const int tx = truncateToInt(target[0]);
    const int ty = truncateToInt(target[1]);
    if (tx == getPosX() && ty == getPosY())
        return false;
    PathRequest request;
    request.sceneId = properties_.getInt(3, 0);
    request.fromX = getPosX();
    request.fromY = getPosY();
    request.toX = tx;
    request.toY = ty;
    request.mode = mode;
    request.startIndex = startIndex;
    global()->requestPath(request);
    return true;
}

void Entity::sendBuffer(const Tavik::oStreambuffer& out)
{
    if (out.isGood())
        global()->getClientSocket()->send(out.getBuffer(), static_cast<int>(out.getLength()));
}

void Entity::fireStateChange(uint64_t oldWord)
{
    StateChange change{static_cast<int32_t>(getId()), stateBits_, oldWord};
    fireEntityEvent(CLIENT_EVENTID_ENTITY_STATE_CHANGED, &change, sizeof change);
}

void Entity::setStateBit(int64_t bit, bool viaServer)
{
    if (viaServer)
    {
        Tavik::oStreambufferT<4096> out;
        out << static_cast<uint16_t>(0x5102) << static_cast<uint8_t>(0) << static_cast<uint8_t>(1) << bit;
        sendBuffer(out);
        return;
    }
    if (bit < 0 || bit > 63)
        return;
    const uint64_t old = stateBits_;
    stateBits_ |= uint64_t{1} << bit;
    if (old != stateBits_)
        fireStateChange(old);
}

void Entity::clearStateBit(int64_t bit, bool viaServer)
{
    if (viaServer)
    {
        Tavik::oStreambufferT<4096> out;
        out << static_cast<uint16_t>(0x5102) << static_cast<uint8_t>(0) << static_cast<uint8_t>(0) << bit;
        sendBuffer(out);
        return;
    }
    if (bit < 0 || bit > 63)
        return;
    const uint64_t old = stateBits_;
    stateBits_ &= ~(uint64_t{1} << bit);
    if (old != stateBits_)
        fireStateChange(old);
}

void Entity::setStateBits(uint64_t word)
{
    const uint64_t old = stateBits_;
    stateBits_ = word;
    if (old != word)
        fireStateChange(old);
}

bool Entity::die(bool playAction, int actionArg)
{
    properties_.setInt(16, 1);
    lifeFsm_.changeToDeath(playAction ? 1 : 0, actionArg);
    return true;
}

bool Entity::isTeammateOfMainPlayer() const
{
    // The team subsystem's membership test comes with the team subsystem.
    return false;
}

void Entity::sendLifeRequest(int target)
{
    Tavik::oStreambufferT<4096> out;
    out << static_cast<uint16_t>(0x1902) << static_cast<uint8_t>(2) << static_cast<int32_t>(target);
    sendBuffer(out);
}

int Entity::getCultivationLevel(int index) const
{
    static constexpr int kKeys[10] = {221, 223, 222, 224, 235, 237, 236, 238, 243, 244};
    return index >= 0 && index <= 9 ? properties_.getInt(kKeys[index], 0) : 0;
}

int Entity::getCultivationProgress(int index) const
{
    static constexpr int kKeys[10] = {217, 219, 218, 220, 229, 231, 230, 232, 233, 234};
    return index >= 0 && index <= 9 ? properties_.getInt(kKeys[index], 0) : 0;
}

int Entity::getCultivationValue(int index) const
{
    return index >= 0 && index <= 9 ? properties_.getInt(249 + index, 0) : 0;
}

bool Entity::isCultivationDone(int) const
{
    // The cap comes from the actor upgrade table, which the client does not load yet, so it is 0: done.
    return getCultivationCap() <= 0;
}

int Entity::getCountdownSeconds() const
{
    const uint32_t seconds = (plat::tickCount() - receivedTick_) / 1000;
    if (seconds == 0)
        return countdownBase_;
    const int64_t left = static_cast<int64_t>(countdownBase_) - seconds;
    return left > 0 ? static_cast<int>(left) : 0;
}

void Entity::setShowMapPoints(uint8_t value)
{
    showMapPoints_ = value;
    Tavik::oStreambufferT<256> out;
    out << static_cast<uint16_t>(0x8B02) << value;
    sendBuffer(out);
}

int Entity::getCurrentDye() const
{
    if (properties_.getInt(2, 0) != 1)
        return -1;
    const int variant = properties_.getInt(601, 0);
    if (variant == 0)
        return currentDye_;
    if (variant == 1)
        return properties_.getInt(602, 0);
    return -1;
}

void Entity::sendOnceFlags()
{
    Tavik::oStreambufferT<256> out;
    out << static_cast<uint16_t>(0x9802);
    out.write(onceFlags_, sizeof onceFlags_);
    sendBuffer(out);
}

bool Entity::setServerCounter(int index, int value)
{
    if (index < 0 || index > 5)
        return false;
    serverCounters_[index] = value;
    return true;
}

int Entity::getServerCounter(int index, int def) const
{
    return index >= 0 && index <= 5 ? serverCounters_[index] : def;
}

bool Entity::canDoAction(int action, int argument) const
{
    for (int type : {88, 36, 86})
    {
        if (IEntitySystem* s = getSubSystem(type))
        {
            if (!s->canDoAction(action, argument))
                return false;
        }
    }
    return true;
}

bool Entity::hasFlagBit(int n) const
{
    if (n < 0 || n > 29)
        return false;
    return (static_cast<uint32_t>(properties_.getInt(313, 0)) >> n) & 1u;
}

bool Entity::restoreShapeModel()
{
    if (modelBeforeShape_ == 0)
        return false;
    const int before = properties_.getInt(14, 0);
    setPropInt(14, modelBeforeShape_);
    return properties_.getInt(14, 0) != before;
}

bool Entity::applyShapeModel()
{
    const int shape = properties_.getInt(411, 0);
    if (shape == 0)
        return false;
    const int before = properties_.getInt(14, 0);
    setPropInt(14, shape);
    return properties_.getInt(14, 0) != before;
}

int Entity::getShownLevelEx(bool& raised) const
{
    raised = false;
    const int level = properties_.getInt(15, 0);
    if (properties_.getInt(2, 0) != 1)
        return level;
    const int shown = properties_.getInt(599, 0);
    if (properties_.getInt(598, 0) != 0 && level < shown)
    {
        raised = true;
        return shown;
    }
    return level;
}

bool Entity::evaluateOpenCondition(const char* text) const
{
    std::vector<Tavik::String> pieces;
    Tavik::splitString(text ? text : "", "#", pieces);
    if (pieces.size() < 2)
        return true;
    const Tavik::String selection = global()->getSelectionText();
    bool found = false;
    for (size_t i = 1; i < pieces.size(); ++i)
        found |= pieces[i] == selection;
    if (pieces[0] == "开启")
        return found;
    if (pieces[0] == "关闭")
        return !found;
    return true;
}
