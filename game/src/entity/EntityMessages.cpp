// The entity's own server messages: properties (21, 24, 27, 80), the reactions to its property changes, and
// the detail, time, dye, flag and counter messages.
#include "game/entity/Entity.h"

#include "entity/EntityRecord.h"

#include "game/core/ClientEvents.h"
#include "game/core/ClientLog.h"
#include "game/core/GlobalProvider.h"
#include "game/core/LengthCheck.h"
#include "game/entity/IEntityBattleSceneSystem.h"
#include "game/living/GameLiving.h"

#include "plat/clock.h"

#include <cstring>

namespace
{

using entityrecord::readAt;

constexpr int kPropertyMsg = 21;

// The type codes that carry a value in messages 21 and 24.
bool knownType(int type)
{
    return type == Tavik::dtInt || type == Tavik::dtFloat || type == Tavik::dtInt64 || type == Tavik::dtString ||
           type == Tavik::dtCustom;
}

} // namespace

// Reads one value of a type code at pos and stores it; false (nothing stored) when the value is cut short by
// the end of the message or a text has no terminator inside it.
static bool readValue(Entity& e, int key, int type, const char* data, int length, int& pos)
{
    const int left = length - pos;
    switch (type)
    {
    case Tavik::dtInt:
        if (left < 4)
            return false;
        e.setPropInt(key, readAt<int32_t>(data, pos));
        pos += 4;
        return true;
    case Tavik::dtFloat:
        if (left < 4)
            return false;
        e.setPropFloat(key, readAt<float>(data, pos));
        pos += 4;
        return true;
    case Tavik::dtInt64:
        if (left < 8)
            return false;
        e.setPropInt64(key, readAt<int64_t>(data, pos));
        pos += 8;
        return true;
    case Tavik::dtString:
    {
        const void* end = left > 0 ? std::memchr(data + pos, 0, static_cast<size_t>(left)) : nullptr;
        if (end == nullptr)
            return false;
        e.setPropString(key, data + pos);
        pos = static_cast<int>(static_cast<const char*>(end) - data) + 1;
        return true;
    }
    case Tavik::dtCustom:
    {
        if (left < 4)
            return false;
        const int32_t size = readAt<int32_t>(data, pos);
        if (size < 0 || size > left - 4)
            return false;
        e.setPropCustom(key, data + pos + 4, size);
        pos += 4 + size;
        return true;
    }
    default:
        return true;
    }
}

int Entity::onPropertyMsg(int, const char* data, int length)
{
    if (length < 8)
    {
        LOG_MIN_LENGTH(getId(), kPropertyMsg, -1, length, 8);
        return 0;
    }
    const uint32_t key = readAt<uint32_t>(data, 0);
    const uint32_t type = readAt<uint32_t>(data, 4);
    if (!knownType(static_cast<int>(type)))
        return 0;
    int pos = 8;
    if (!readValue(*this, static_cast<int>(key), static_cast<int>(type), data, length, pos))
        CLIENT_LOG(5, "Entity::onPropertyMsg entityID:%u key:%u type:%u 数据长度不正确，长度为%d\n", getId(), key, type,
                   length);
    return 0;
}

int Entity::onPropertyBatchMsg(int, const char* data, int length)
{
    propsSynced_ = false;
    int count = length >= 2 ? readAt<uint16_t>(data, 0) : 0;
    int pos = 2;
    for (; count > 0; --count)
    {
        if (length - pos < 3)
            break; // the list is shorter than its count: its whole entries are kept
        const uint16_t key = readAt<uint16_t>(data, pos);
        const uint8_t type = readAt<uint8_t>(data, pos + 2);
        pos += 3;
        if (!knownType(type))
            continue; // no value bytes: the next key follows at once
        if (!readValue(*this, key, type, data, length, pos))
        {
            CLIENT_LOG(5, "Entity::onPropertyBatchMsg entityID:%u key:%u type:%u 数据长度不正确，长度为%d\n", getId(),
                       key, type, length);
            break;
        }
        if (releasePending_)
            break;
    }
    propsSynced_ = true;
    return 0;
}

int Entity::onAttributeMsg(int, const char* data, int length)
{
    if (length < 33)
    {
        LOG_MIN_LENGTH(getId(), 27, -1, length, 33);
        return 0;
    }
    setPropInt(18, readAt<int32_t>(data, 0));
    if (properties_.getInt(2, 0) != 1)
        return 0;
    setPropInt(261, readAt<int8_t>(data, 4));
    static constexpr int kKeys[7] = {40, 35, 45, 50, 55, 75, 161};
    for (int i = 0; i < 7; ++i)
        setPropInt(kKeys[i], readAt<int32_t>(data, 5 + 4 * i));
    return 0;
}

int Entity::onGuildRecordMsg(int, const char*, int length)
{
    if (length != 66)
    {
        LOG_EXACT_LENGTH(getId(), 80, -1, 66, length);
        return 0;
    }
    // The union subsystem that takes the record is not built yet.
    return 0;
}

int Entity::onPropertyChanged(Tavik::EventArgBlock* args)
{
    if (args == nullptr || args->data == nullptr || args->length < static_cast<int32_t>(sizeof(PropertyChange)))
        return 0;
    const auto* change = static_cast<const PropertyChange*>(args->data);
    GlobalProvider* g = global();
    const int32_t id = static_cast<int32_t>(getId());
    switch (change->key)
    {
    case 16:
        if (change->newValue.intValue == 1)
        {
            lifeFsm_.changeToDeath(1, 0);
        }
        else if (change->newValue.intValue == 0 && !removalDeferred_)
        {
            if (lifeFsm_.isDeadStateBusy())
                lifeFsm_.setRevivePending(true);
            else
                lifeFsm_.changeToLife();
        }
        break;
    case 14:
    {
        const int shape = properties_.getInt(411, 0);
        if (shape != 0)
        {
            const int model = properties_.getInt(14, 0);
            if (model != modelBeforeShape_)
            {
                if (model != shape)
                    modelBeforeShape_ = model;
                properties_.setInt(14, shape);
            }
        }
        else
        {
            modelBeforeShape_ = properties_.getInt(14, 0);
        }
        changeModel(change->oldValue.intValue, properties_.getInt(14, 0));
        break;
    }
    case 411:
        if (change->newValue.intValue != 0)
        {
            if (modelBeforeShape_ == 0)
                modelBeforeShape_ = properties_.getInt(14, 0);
            applyShapeModel();
        }
        else
        {
            restoreShapeModel();
        }
        break;
    case 140:
        if (change->newValue.intValue != 0)
        {
            modelBeforeOverride_ = properties_.getInt(14, 0);
            properties_.setInt(14, change->newValue.intValue);
            changeModel(modelBeforeOverride_, properties_.getInt(14, 0));
        }
        else if (modelBeforeOverride_ != 0)
        {
            properties_.setInt(14, modelBeforeOverride_);
            changeModel(change->oldValue.intValue, properties_.getInt(14, 0));
            modelBeforeOverride_ = 0;
        }
        break;
    case 17:
        if (living_ != nullptr)
            living_->setScale(change->newValue.floatValue);
        break;
    case 9:
    {
        const bool entering = change->newValue.intValue != 0;
        Tavik::EventArgBlock globalArgs{&id, sizeof id};
        g->getEventServer()->fireEvent(entering ? CLIENT_EVENTID_GLOBAL_ENTER_BATTLE_STATE
                                                : CLIENT_EVENTID_GLOBAL_LEAVE_BATTLE_STATE,
                                       &globalArgs);
        fireEntityEvent(entering ? CLIENT_EVENTID_ENTITY_ENTER_BATTLE_STATE : CLIENT_EVENTID_ENTITY_LEAVE_BATTLE_STATE,
                        &id, sizeof id);
        break;
    }
    case 15:
    {
        Entity* player = g->getMainPlayer();
        if (living_ == nullptr || change->newValue.intValue <= change->oldValue.intValue || player == nullptr)
            break;
        auto* battle = dynamic_cast<IEntityBattleSceneSystem*>(player->getSubSystem(kBattleSceneSystem));
        if (player->getPropInt(9, 0) != 0 || battle == nullptr || battle->isInBattle())
            break;
        const uint32_t now = plat::tickCount();
        const bool self = player == this;
        if (self || g->getServerValue() > 39 || now < lastLevelEffectTick_ || now - lastLevelEffectTick_ >= 300)
        {
            living_->playEffect("Q9_UI_shengji");
            if (!self && g->getServerValue() <= 39)
                lastLevelEffectTick_ = now;
        }
        break;
    }
    default:
        // The buff and prize windows that keys 311 to 313, 318, 522 and 523 refresh are not built yet.
        break;
    }
    return 0;
}

int Entity::onServerMsg(int subType, const char* data, int length)
{
    // Every sub type's body has a fixed head; a body shorter than it is dropped whole.
    int needed = 0;
    switch (subType)
    {
    case 136:
        needed = 5;
        break;
    case 137:
        needed = 175;
        break;
    case 138:
        needed = 16;
        break;
    case 141:
        needed = 2;
        break;
    case 142:
        needed = 24;
        break;
    case 143:
    case 183:
        needed = subType == 143 ? 4 : 2;
        break;
    case 144:
        needed = 14;
        break;
    case 146:
    case 153:
    case 199:
        needed = 8;
        break;
    case 190:
        needed = 3;
        break;
    case 211:
        if (length != 101)
            LOG_EXACT_LENGTH(getId(), 211, -1, 101, length);
        // The model view that plays the named action is not built yet.
        return 0;
    default:
        return 0;
    }
    if (length < needed)
    {
        LOG_MIN_LENGTH(getId(), subType, -1, length, needed);
        return 0;
    }
    switch (subType)
    {
    case 137:
    {
        for (int i = 0; i < 9; ++i)
            detailBytes_[i] = readAt<int8_t>(data, i);
        for (int i = 0; i < 4; ++i)
            detailValues_[i] = readAt<uint8_t>(data, 9 + i);
        detailValues_[4] = readAt<int8_t>(data, 13);
        detailValues_[5] = readAt<int8_t>(data, 14);
        for (int i = 0; i < 4; ++i)
            detailValues_[6 + i] = readAt<int32_t>(data, 15 + 4 * i);
        timedCounts_.clear();
        for (int i = 0; i < 15; ++i)
        {
            const uint32_t key = readAt<uint32_t>(data, 31 + 6 * i);
            if (key != 0)
                timedCounts_[static_cast<int>(key)] = readAt<int16_t>(data, 35 + 6 * i);
        }
        for (int i = 0; i < 4; ++i)
            extraFlags_[i] = readAt<uint8_t>(data, 121 + i);
        detailFlagB_ = readAt<uint8_t>(data, 125);
        detailFlagA_ = readAt<uint8_t>(data, 126);
        static constexpr int kKeys[4] = {333, 335, 336, 337};
        for (int i = 0; i < 4; ++i)
            setPropInt(kKeys[i], readAt<int32_t>(data, 127 + 4 * i));
        holidayGiftIndex_ = readAt<int32_t>(data, 143);
        setPropString(444, entityrecord::textField(data, 151, 12).c_str());
        for (int i = 0; i < 3; ++i)
            detailTail_[i] = readAt<int32_t>(data, 163 + 4 * i);
        break;
    }
    case 138:
        setPropInt(319, readAt<int32_t>(data, 0));
        for (int i = 0; i < 3; ++i)
            receivedValues_[i] = readAt<int32_t>(data, 4 + 4 * i);
        receivedTick_ = plat::tickCount();
        break;
    case 141:
        shortValue_ = readAt<int16_t>(data, 0);
        break;
    case 142:
        for (int i = 0; i < 12; ++i)
            shortValues_[i] = static_cast<int16_t>(readAt<uint16_t>(data, 2 * i));
        break;
    case 143:
        // The battle-command edit window that takes the texts is not built yet.
        break;
    case 144:
        for (int i = 0; i < 6; ++i)
            dyeSchemes_[i] = static_cast<int16_t>(readAt<uint16_t>(data, 2 * i));
        currentDye_ = static_cast<int16_t>(readAt<uint16_t>(data, 12));
        break;
    case 146:
    {
        const uint32_t serverTime = readAt<uint32_t>(data, 0);
        signInCycleStart_ = readAt<int32_t>(data, 4);
        if (serverTime != 0)
        {
            setPropInt(195, static_cast<int32_t>(serverTime));
            global()->resyncServerTime();
            const int night = global()->isNight() ? 1 : 0;
            if (night != isNight_)
            {
                isNight_ = night;
                refreshSceneForDayNight();
                int32_t flag = night;
                Tavik::EventArgBlock args{&flag, sizeof flag};
                global()->getEventServer()->fireEvent(CLIENT_EVENTID_GLOBAL_DAY_NIGHT_CHANGED, &args);
            }
        }
        break;
    }
    case 153:
        std::memcpy(onceFlags_, data, sizeof onceFlags_);
        break;
    case 183:
    {
        const int count = readAt<uint16_t>(data, 0);
        const int stored = count < 6 ? count : 6;
        if (length < 2 + 4 * stored)
        {
            LOG_MIN_LENGTH(getId(), subType, -1, length, 2 + 4 * stored);
            return 0;
        }
        for (int i = 0; i < stored; ++i)
            serverCounters_[i] = readAt<int32_t>(data, 2 + 4 * i);
        break;
    }
    case 190:
        msg190_.value = readAt<int16_t>(data, 0);
        msg190_.flag = readAt<uint8_t>(data, 2);
        break;
    case 199:
        if (readAt<uint32_t>(data, 0) == getId())
        {
            creationValue_ = readAt<int32_t>(data, 4);
            const uint32_t id = getId();
            fireEntityEvent(CLIENT_EVENTID_ENTITY_CREATION_VALUE, &id, sizeof id);
        }
        break;
    default:
        break;
    }
    return 0;
}
