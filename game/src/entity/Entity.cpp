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

// Sub types of the entity messages the entity handles itself.
constexpr int kMsgProperty = 21;
constexpr int kMsgPropertyBatch = 24;

// The entity's timers on the time axis.
constexpr int kTimerTick = 1;   // every 500 ms, every entity
constexpr int kTimerMinute = 2; // every 60,000 ms, the main player
constexpr int kForever = 0x7FFFFFFF;

// Fixed parts of the creation records by kind (bytes before the first subsystem block).
constexpr int kMainPlayerFixed = 204;
constexpr int kMainPlayerExtension = 34;
constexpr int kPlayerFixed = 197;
constexpr int kNpcFixed = 146;
constexpr int kNpcMountBlock = 14;
constexpr int kOtherPetFixed = 160;
constexpr int kOwnPetFixed = 357;
constexpr int kLogicObjFixed = 80;
constexpr int kPlainLogicObjFixed = 68;
constexpr int kStatueFixed = 94;

template <typename T>
T readAt(const char* record, int offset)
{
    T v;
    std::memcpy(&v, record + offset, sizeof v);
    return v;
}

// A position from the wire or a caller, cut towards zero. A value no int holds (or NaN) gives INT32_MIN, the
// value the processor's own conversion gives, instead of undefined behaviour.
int32_t truncateToInt(float value)
{
    if (!(value > -2147483904.0f && value < 2147483648.0f))
        return INT32_MIN;
    return static_cast<int32_t>(value);
}

// A GBK text field of `size` bytes, read only up to the field's end.
Tavik::String textField(const char* record, int offset, int size)
{
    return Tavik::String(record + offset, strnlen(record + offset, static_cast<size_t>(size)));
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

bool Entity::fillFromRecord(const char* record, int length, bool isMainPlayer, int& fixedSize)
{
    const int kind = length > 0 ? static_cast<signed char>(record[0]) : 0;
    if (isMainPlayer)
        fixedSize = length > 62 && record[62] != 0 ? kMainPlayerFixed + kMainPlayerExtension : kMainPlayerFixed;
    else if (kind == 1)
        fixedSize = kPlayerFixed;
    else if (kind == 2)
        fixedSize = length > 129 && record[129] != 0 ? kNpcFixed + kNpcMountBlock : kNpcFixed;
    else if (kind == 3)
        fixedSize = length > 26 && record[26] != 0 ? kOwnPetFixed : kOtherPetFixed;
    else if (kind == 4)
        fixedSize = kLogicObjFixed;
    else if (kind == 5)
        fixedSize = kPlainLogicObjFixed;
    else if (kind == 6)
        fixedSize = kStatueFixed;
    else
        fixedSize = 0; // other kinds fill nothing
    // A record shorter than its kind's fixed part is malformed; nothing is read beyond it.
    if (length < fixedSize)
        return false;
    if (fixedSize == 0)
        return true;

    isMainPlayer_ = isMainPlayer;
    properties_.setInt(2, kind);
    properties_.setInt(0, readAt<int32_t>(record, 1));
    if (isMainPlayer || kind == 1 || kind == 2)
    {
        // The name field (5 to 24) ends at byte 25, whatever the record holds there.
        properties_.setString(1, textField(record, 5, 20).c_str());
        properties_.setInt(3, readAt<int32_t>(record, 26));
        properties_.setInt(4, readAt<uint16_t>(record, 30));
        properties_.setInt(5, truncateToInt(readAt<float>(record, 32)));
        properties_.setInt(6, truncateToInt(readAt<float>(record, 36)));
        properties_.setInt(16, readAt<uint8_t>(record, 44));
        properties_.setInt(15, readAt<uint16_t>(record, 45));
    }
    else if (kind == 3)
    {
        properties_.setString(1, textField(record, 5, 21).c_str());
        properties_.setInt(5, truncateToInt(readAt<float>(record, 35)));
        properties_.setInt(6, truncateToInt(readAt<float>(record, 39)));
        properties_.setInt(3, readAt<int32_t>(record, 43));
        properties_.setInt(4, readAt<int32_t>(record, 47));
    }
    else
    {
        properties_.setString(1, textField(record, 5, 20).c_str());
    }
    if (isMainPlayer)
    {
        properties_.setInt64(158, readAt<int64_t>(record, 170));
        properties_.setInt(195, readAt<int32_t>(record, 187));
        global()->setSelectionText(textField(record, 140, 21).c_str());
        global()->setServerValue(readAt<int16_t>(record, 63));
        shortValue_ = readAt<int16_t>(record, 99);
        for (int i = 0; i < 12; ++i)
            shortValues_[i] = readAt<int16_t>(record, 75 + 2 * i);
        currentDye_ = readAt<int16_t>(record, 113);
        for (int i = 0; i < 6; ++i)
            dyeSchemes_[i] = readAt<int16_t>(record, 101 + 2 * i);
        creationValue_ = readAt<int32_t>(record, 115);
        detailBytes_[0] = readAt<int8_t>(record, 70);
        detailBytes_[1] = readAt<int8_t>(record, 71);
        showMapPoints_ = readAt<uint8_t>(record, 72);
    }
    return true;
}

void Entity::handOutBlocks(const char* record, int length, int offset)
{
    const uint32_t id = getId();
    int pos = offset;
    while (length - pos >= 4)
    {
        const uint16_t type = readAt<uint16_t>(record, pos);
        const uint16_t size = readAt<uint16_t>(record, pos + 2);
        pos += 4;
        // A block longer than what is left makes the rest of the record unreadable: its blocks are dropped.
        if (size > length - pos)
            break;
        if (IEntitySystem* system = getSubSystem(type))
        {
            if (isMainPlayer_)
                system->create(id, record + pos, size);
            else
                system->createObserver(id, record + pos, size);
        }
        pos += size;
    }
}

bool Entity::create(const char* record, int length, bool isMainPlayer)
{
    int fixedSize = 0;
    if (record == nullptr || !fillFromRecord(record, length, isMainPlayer, fixedSize))
        return false;
    const int kind = properties_.getInt(2, 0);
    const Tavik::String name = properties_.getString(1, "");
    const int id = static_cast<int>(getId());
    if (isMainPlayer)
        CLIENT_LOG(3, "Entity::createMainPlayer 创建主玩家:%s,entityID:%d", name.c_str(), id);
    else if (kind == 1)
        CLIENT_LOG(3, "Entity::createPlayer 创建其他玩家:%s,entityID:%d", name.c_str(), id);
    else if (kind == 2)
        CLIENT_LOG(3, "Entity::createNPC 创建NPC:%s,entityID:%d", name.c_str(), id);
    else if (kind == 3)
        CLIENT_LOG(3,
                   record[26] != 0 ? "Entity::createPet 创建宠物:%s,entityID:%d"
                                   : "Entity::createPet 创建别人宠物:%s,entityID:%d",
                   name.c_str(), id);
    else if (kind == 4 || kind == 5)
        CLIENT_LOG(3, "Entity::createLogicObj 创建逻辑物件:%s,entityID:%d", name.c_str(), id);
    else if (kind == 6)
        CLIENT_LOG(3, "Entity::createStatue 创建雕像:%s,entityID:%d", name.c_str(), id);

    if (fixedSize > 0)
    {
        for (IEntitySystem* s : subsystemList_)
            s->onPropertiesSet();
        handOutBlocks(record, length, fixedSize);
        if (isMainPlayer)
            global()->setMainPlayer(this);
        for (IEntitySystem* s : subsystemList_)
            s->onEntityCreated();
    }

    Tavik::ITimeAxis* axis = global()->getTimeAxis();
    if (isMainPlayer)
    {
        if (axis)
            axis->setTimer(kTimerMinute, this, 60000, "", kForever);
        // The server-time request: code 0x9102, no body.
        Tavik::oStreambufferT<4096> out;
        out << static_cast<uint16_t>(0x9102);
        sendBuffer(out);
    }
    if (axis)
        axis->setTimer(kTimerTick, this, 500, "", kForever);
    subscribeHandlers();
    return true;
}

void Entity::subscribeHandlers()
{
    msgServer_.subscribe(kMsgProperty,
                         new Tavik::ClientMsgServerDelegateTemplate<Entity>(&Entity::onPropertyMsg, this));
    msgServer_.subscribe(kMsgPropertyBatch,
                         new Tavik::ClientMsgServerDelegateTemplate<Entity>(&Entity::onPropertyBatchMsg, this));
    subscribed_ = true;
}

void Entity::unsubscribeHandlers()
{
    if (!subscribed_)
        return;
    msgServer_.unsubscribe(kMsgProperty,
                           new Tavik::ClientMsgServerDelegateTemplate<Entity>(&Entity::onPropertyMsg, this));
    msgServer_.unsubscribe(kMsgPropertyBatch,
                           new Tavik::ClientMsgServerDelegateTemplate<Entity>(&Entity::onPropertyBatchMsg, this));
    subscribed_ = false;
}

void Entity::release()
{
    int32_t id = static_cast<int32_t>(getId());
    Tavik::EventArgBlock args{&id, sizeof id};
    eventServer_.fireEvent(CLIENT_EVENTID_ENTITY_DESTROY, &args);
    Tavik::EventArgBlock globalArgs{&id, sizeof id};
    global()->getEventServer()->fireEvent(CLIENT_EVENTID_GLOBAL_ENTITY_DESTORY, &globalArgs);

    for (IEntitySystem* s : subsystemList_)
        s->release();
    subsystemList_.clear();
    subsystemMap_.clear();
    unsubscribeHandlers();

    const Tavik::String name = properties_.getString(1, "");
    if (properties_.getInt(2, 0) == 1)
        CLIENT_LOG(3, "Entity::release 销毁玩家:%s,entityID:%d", name.c_str(), id);
    else
        CLIENT_LOG(3, "Entity::release 销毁实体:%s,entityID:%d", name.c_str(), id);
    destroyNamedEffect();
    if (Tavik::ITimeAxis* axis = global()->getTimeAxis())
    {
        for (int timer = 0; timer <= 3; ++timer)
            axis->killTimer(timer, this);
    }
    Tavik::poolDelete<Entity>(this, Tavik::getMemPool());
}

void Entity::onTimer(int)
{
    // The timers' work (visibility, day and night, the server-time request) comes with the entity's timer
    // handling; the timers themselves run from creation to release.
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
    Tavik::EventArgBlock args{&change, sizeof change};
    eventServer_.fireEvent(CLIENT_EVENTID_ENTITY_PROP_CHANGE, &args);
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
    Tavik::EventArgBlock args{&change, sizeof change};
    eventServer_.fireEvent(CLIENT_EVENTID_ENTITY_PROP_CHANGE, &args);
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
    Tavik::EventArgBlock args{&change, sizeof change};
    eventServer_.fireEvent(CLIENT_EVENTID_ENTITY_PROP_CHANGE, &args);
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
    Tavik::EventArgBlock args{&change, sizeof change};
    eventServer_.fireEvent(CLIENT_EVENTID_ENTITY_PROP_CHANGE, &args);
}

void Entity::setPropCustom(int key, const char* data, int length)
{
    properties_.setCustom(key, data, length);
    PropertyChange change;
    change.entityId = static_cast<int32_t>(getId());
    change.key = key;
    change.type = Tavik::dtCustom;
    Tavik::EventArgBlock args{&change, sizeof change};
    eventServer_.fireEvent(CLIENT_EVENTID_ENTITY_PROP_CHANGE, &args);
}

bool Entity::storeValue(int key, int type, Tavik::iStreambuffer& in)
{
    switch (type)
    {
    case Tavik::dtInt:
    {
        int32_t v = 0;
        in >> v;
        if (!in.isGood())
            return false;
        setPropInt(key, v);
        return true;
    }
    case Tavik::dtFloat:
    {
        float v = 0.0f;
        in >> v;
        if (!in.isGood())
            return false;
        setPropFloat(key, v);
        return true;
    }
    case Tavik::dtInt64:
    {
        int64_t v = 0;
        in >> v;
        if (!in.isGood())
            return false;
        setPropInt64(key, v);
        return true;
    }
    case Tavik::dtString:
    {
        const char* text = nullptr;
        in >> text;
        if (text == nullptr)
            return false;
        setPropString(key, text);
        return true;
    }
    case Tavik::dtCustom:
    {
        int32_t size = 0;
        in >> size;
        if (!in.isGood() || size < 0 || static_cast<uint32_t>(size) > in.getSize() - in.getPos())
            return false;
        setPropCustom(key, in.getCurrent(), size);
        in.skip(static_cast<uint32_t>(size));
        return true;
    }
    default:
        return false;
    }
}

int Entity::onPropertyMsg(int, const char* data, int length)
{
    Tavik::iStreambuffer in(data, static_cast<uint32_t>(length > 0 ? length : 0));
    uint32_t key = 0;
    uint32_t type = 0;
    in >> key >> type;
    if (in.isGood())
        storeValue(static_cast<int>(key), static_cast<int>(type), in);
    return 0;
}

int Entity::onPropertyBatchMsg(int, const char* data, int length)
{
    propsSynced_ = false;
    Tavik::iStreambuffer in(data, static_cast<uint32_t>(length > 0 ? length : 0));
    uint16_t count = 0;
    in >> count;
    for (uint16_t i = 0; i < count && in.isGood(); ++i)
    {
        uint16_t key = 0;
        uint8_t type = 0;
        in >> key >> type;
        if (!in.isGood())
            break;
        const bool known = type == Tavik::dtInt || type == Tavik::dtFloat || type == Tavik::dtInt64 ||
                           type == Tavik::dtString || type == Tavik::dtCustom;
        if (known && !storeValue(key, type, in))
            break;
    }
    propsSynced_ = true;
    return 0;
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
    Tavik::EventArgBlock args{&change, sizeof change};
    eventServer_.fireEvent(CLIENT_EVENTID_ENTITY_STATE_CHANGED, &args);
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

bool Entity::die(bool, int)
{
    // The life state machine that plays the death comes with the battle presentation.
    properties_.setInt(16, 1);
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
