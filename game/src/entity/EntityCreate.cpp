// Creation of an entity from its server record, kind by kind, and its release.
#include "game/entity/Entity.h"

#include "entity/EntityCallbackScope.h"
#include "entity/EntityRecord.h"

#include "game/climgr/Direction.h"
#include "game/config/IConfigFileMgr.h"
#include "game/core/ClientEvents.h"
#include "game/core/ClientLog.h"
#include "game/core/GlobalProvider.h"
#include "game/living/GameLiving.h"
#include "game/tables/biology/IBiologySystemCfg.h"

#include "tavik/TrackedAlloc.h"

#include "plat/file.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace
{

using entityrecord::readAt;
using entityrecord::textField;

constexpr int kTimerNpc = 0;
constexpr int kTimerTick = 1;
constexpr int kTimerMinute = 2;
constexpr int kForever = 0x7FFFFFFF;
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// Sub types of the messages the entity handles itself, in the order of subscription after 21, 24, 80, 27.
constexpr int kServerMsgs[] = {136, 137, 138, 143, 141, 142, 144, 146, 153, 183, 190, 199, 211};

// The day phase of a server time in seconds: (minutes * 60 + seconds) / 150 mod 12 of the local time.
int nightOf(int32_t seconds)
{
    const std::time_t t = seconds;
    std::tm local{};
    localtime_r(&t, &local);
    const int phase = ((local.tm_min * 60 + local.tm_sec) / 150) % 12;
    return phase <= 2 || phase >= 9 ? 1 : 0;
}

void setCellPosition(Tavik::CPropertySet& p, const char* record, int xOffset, int yOffset)
{
    p.setInt(5, static_cast<int32_t>(readAt<float>(record, xOffset)));
    p.setInt(6, static_cast<int32_t>(readAt<float>(record, yOffset)));
}

// The head that players, NPCs, logic objects and statues share: kind, id, name, scene id (int32 at 26), map id
// (uint16 at 30) and the position (floats at 32 and 36).
void storeCommonHead(Tavik::CPropertySet& p, const char* record, int nameSize)
{
    p.setInt(2, readAt<int8_t>(record, 0));
    p.setInt(0, readAt<int32_t>(record, 1));
    p.setString(1, textField(record, 5, nameSize).c_str());
    p.setInt(3, readAt<int32_t>(record, 26));
    p.setInt(4, readAt<uint16_t>(record, 30));
    setCellPosition(p, record, 32, 36);
}

} // namespace

int Entity::fixedPartSize(const char* record, int length, bool isMainPlayer)
{
    if (record == nullptr || length < 1)
        return -1;
    if (isMainPlayer)
        return length > 62 ? (record[62] != 0 ? kMainPlayerFixed + kMainPlayerExtension : kMainPlayerFixed) : -1;
    switch (static_cast<signed char>(record[0]))
    {
    case 1:
        return kPlayerFixed;
    case 2:
        return length > 129 ? (record[129] != 0 ? kNpcFixed + kNpcMountBlock : kNpcFixed) : -1;
    case 3:
        return length > 26 ? (record[26] != 0 ? kOwnPetFixed : kOtherPetFixed) : -1;
    case 4:
        return kLogicObjFixed;
    case 5:
        return kPlainLogicObjFixed;
    case 6:
        return kStatueFixed;
    default:
        return 0;
    }
}

bool Entity::checkRecord(const char* record, int length, bool isMainPlayer, int& fixedSize)
{
    const int kind = record && length > 0 ? static_cast<signed char>(record[0]) : 0;
    const uint32_t handle = record && length >= 5 ? readAt<uint32_t>(record, 1) : 0;
    fixedSize = fixedPartSize(record, length, isMainPlayer);
    const int needed =
        fixedSize < 0 ? (isMainPlayer ? kMainPlayerFixed : (kind == 2 ? kNpcFixed : kOtherPetFixed)) : fixedSize;
    if (fixedSize < 0 || length < fixedSize)
    {
        CLIENT_LOG(5, "Entity::create entityID:%u kind:%d 数据长度不正确，需求长度=%d，实际长度=%d.\n", handle, kind,
                   needed, length);
        return false;
    }
    if (fixedSize == 0)
        return true;
    const int blockEnd = entityrecord::blockChainEnd(record, length, fixedSize);
    if (blockEnd >= 0)
    {
        CLIENT_LOG(5, "Entity::create entityID:%u kind:%d 子系统数据块越界:位置=%d,长度=%d\n", handle, kind, blockEnd,
                   length);
        return false;
    }
    // The cells the position becomes.
    const int xOffset = !isMainPlayer && kind == 3 ? 35 : 32;
    if (!entityrecord::isCellCoordinate(readAt<float>(record, xOffset)) ||
        !entityrecord::isCellCoordinate(readAt<float>(record, xOffset + 4)))
    {
        CLIENT_LOG(5, "Entity::create entityID:%u kind:%d 坐标无效,长度=%d\n", handle, kind, length);
        return false;
    }
    return true;
}

void Entity::notifyCreating()
{
    for (IEntitySystem* s : subsystemList_)
        s->onEntityCreating();
}

void Entity::notifyCreated()
{
    for (IEntitySystem* s : subsystemList_)
        s->onEntityCreated();
}

void Entity::handOutBlocks(const char* record, int length, int offset)
{
    const uint32_t id = getId();
    int pos = offset;
    // The chain was checked whole before anything was filled.
    while (length - pos >= 4)
    {
        const uint16_t type = readAt<uint16_t>(record, pos);
        const uint16_t size = readAt<uint16_t>(record, pos + 2);
        pos += 4;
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

void Entity::getModelName(int, Tavik::String& out)
{
    // The model table is not loaded by the client yet.
    out.clear();
}

void Entity::createLiving(int modelId, bool mainPlayer)
{
    Tavik::String name;
    getModelName(modelId, name);
    if (living_ != nullptr)
        living_->release();
    living_ = new CGameLiving;
    living_->create(getId(), name.c_str(), mainPlayer, 1, modelId, 0);
}

void Entity::placeLiving(float x, float y, float scale, float facing)
{
    if (living_ == nullptr)
        return;
    living_->setScale(scale);
    living_->setPosition(std::trunc(x), std::trunc(y));
    living_->setFacing(facing);
}

void Entity::turnByAngles(const char* record, int offset)
{
    if (living_ != nullptr)
        living_->setFacing(static_cast<float>(readAt<int32_t>(record, offset)) * kDegToRad);
}

void Entity::createMainPlayer(const char* record, int length, int fixedSize)
{
    GlobalProvider* g = global();
    isMainPlayer_ = true;
    Tavik::CPropertySet& p = properties_;
    storeCommonHead(p, record, 20);
    p.setInt(159, readAt<int8_t>(record, 49));
    p.setInt(16, readAt<uint8_t>(record, 44));
    p.setInt(15, readAt<uint16_t>(record, 45));
    p.setInt(168, readAt<int32_t>(record, 54));
    p.setString(274, textField(record, 119, 21).c_str());
    p.setInt(411, readAt<int32_t>(record, 166));
    p.setInt64(158, readAt<int64_t>(record, 170));
    p.setInt(163, readAt<uint8_t>(record, 178));
    p.setInt(419, readAt<int16_t>(record, 179));
    p.setInt(430, readAt<int16_t>(record, 181));
    p.setInt(431, readAt<int16_t>(record, 183));
    p.setInt(432, readAt<int16_t>(record, 185));
    p.setInt(195, readAt<int32_t>(record, 187));
    p.setInt(601, readAt<uint8_t>(record, 191));
    p.setInt(646, readAt<int32_t>(record, 192));
    p.setInt(689, readAt<int32_t>(record, 196));
    p.setInt(417, readAt<int32_t>(record, 200));
    g->setSelectionText(textField(record, 140, 21).c_str());
    const int32_t serverTime = readAt<int32_t>(record, 187);
    if (serverTime > 0)
        isNight_ = nightOf(serverTime);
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
    g->setServerValue(readAt<int16_t>(record, 63));
    // Offset 66 goes to the auto-attack window, which the client does not have yet.
    const bool extension = fixedSize > kMainPlayerFixed;
    p.setInt64(190, extension ? readAt<int64_t>(record, 204) : 0);
    p.setString(191, extension ? textField(record, 212, 21).c_str() : "");
    p.setInt(192, extension ? readAt<int8_t>(record, 233) : 0);
    p.setInt(193, extension ? readAt<int32_t>(record, 234) : 0);

    CLIENT_LOG(3, "Entity::createMainPlayer 创建主玩家:%s,entityID:%d", p.getString(1, ""), static_cast<int>(getId()));
    notifyCreating();
    handOutBlocks(record, length, fixedSize);
    g->setMainPlayer(this);

    const int32_t shape = readAt<int32_t>(record, 166);
    if (shape != 0)
    {
        modelBeforeShape_ = readAt<int32_t>(record, 50);
        p.setInt(14, shape);
    }
    else
    {
        p.setInt(14, readAt<int32_t>(record, 50));
    }
    createLiving(p.getInt(14, 0), true);
    lifeFsm_.init(getId(), readAt<uint8_t>(record, 44));
    placeLiving(readAt<float>(record, 32), readAt<float>(record, 36), 1.0f,
                directionToAngle(readAt<uint16_t>(record, 47)));
    notifyCreated();
    if (living_)
        living_->setScale(readAt<float>(record, 58));
    // Offset 73 goes to the loading window, offset 74 to the team option and 161 to 165 to the system
    // settings: none of them exists in the client yet.
    if (std::FILE* f = std::fopen(plat::nativePath("config/CheckJianRong").c_str(), "wb"))
        std::fclose(f);
    updateWindowTitle();
}

void Entity::createPlayer(const char* record, int length)
{
    Tavik::CPropertySet& p = properties_;
    storeCommonHead(p, record, 20);
    p.setInt(159, readAt<int8_t>(record, 48));
    p.setInt(8, readAt<uint8_t>(record, 47));
    p.setInt(9, readAt<int32_t>(record, 40));
    p.setInt(16, readAt<uint8_t>(record, 44));
    p.setInt(163, readAt<uint8_t>(record, 49));
    p.setInt(15, readAt<uint16_t>(record, 45));
    p.setInt(14, readAt<int32_t>(record, 50));
    p.setFloat(17, readAt<float>(record, 54));
    p.setInt(168, readAt<int32_t>(record, 58));
    p.setInt(22, readAt<int32_t>(record, 66));
    p.setInt(23, readAt<int32_t>(record, 62));
    p.setInt(29, readAt<int32_t>(record, 74));
    p.setInt(30, readAt<int32_t>(record, 70));
    p.setInt(166, readAt<int32_t>(record, 82));
    p.setInt(167, readAt<int32_t>(record, 78));
    p.setFloat(7, readAt<float>(record, 86));
    p.setInt(261, readAt<int8_t>(record, 95));
    p.setString(191, textField(record, 118, 21).c_str());
    p.setInt64(158, readAt<int64_t>(record, 139));
    p.setInt(269, readAt<int32_t>(record, 147));
    p.setString(274, textField(record, 151, 21).c_str());
    p.setInt(411, readAt<int32_t>(record, 172));
    p.setInt(419, readAt<int16_t>(record, 176));
    p.setInt(430, readAt<int16_t>(record, 178));
    p.setInt(431, readAt<int16_t>(record, 180));
    p.setInt(432, readAt<int16_t>(record, 182));
    p.setInt(601, readAt<uint8_t>(record, 184));
    p.setInt(646, readAt<int32_t>(record, 185));
    p.setInt(151, readAt<int32_t>(record, 189));
    p.setInt(153, readAt<int32_t>(record, 193));
    shortValue_ = readAt<int16_t>(record, 112);
    setStateBits(readAt<uint32_t>(record, 90));

    CLIENT_LOG(3, "Entity::createPlayer 创建其他玩家:%s,entityID:%d", p.getString(1, ""), static_cast<int>(getId()));
    notifyCreating();
    handOutBlocks(record, length, kPlayerFixed);
    const int32_t shape = readAt<int32_t>(record, 172);
    if (shape != 0)
    {
        modelBeforeShape_ = readAt<int32_t>(record, 50);
        p.setInt(14, shape);
    }
    createLiving(p.getInt(14, 0), false);
    lifeFsm_.init(getId(), readAt<uint8_t>(record, 44));
    placeLiving(readAt<float>(record, 32), readAt<float>(record, 36), p.getFloat(17, 1.0f),
                directionToAngle(readAt<uint8_t>(record, 47)));
    notifyCreated();
    updateVisibility(true, true);
}

bool Entity::createNPC(const char* record, int length, int fixedSize)
{
    const int32_t owner = readAt<int32_t>(record, 124);
    if (owner > 0 && owner != global()->getMainPlayerId())
        return false;
    IConfigFileMgr* cfg = global()->getConfigFileMgr();
    IBiologySystemCfg* biology = cfg ? cfg->getBiologySystemCfg() : nullptr;
    const BiologyMonsterRecord* row = biology ? biology->getMonster(readAt<int32_t>(record, 52)) : nullptr;
    if (row == nullptr || !evaluateOpenCondition(row->zoneRule.c_str()))
        return false;

    Tavik::CPropertySet& p = properties_;
    storeCommonHead(p, record, 20);
    p.setInt(9, readAt<int32_t>(record, 40));
    p.setInt(16, readAt<uint8_t>(record, 44));
    p.setInt(15, readAt<uint16_t>(record, 45));
    p.setInt(14, readAt<int32_t>(record, 47));
    p.setInt(180, readAt<int8_t>(record, 51));
    p.setInt(157, readAt<int32_t>(record, 52));
    p.setInt(23, readAt<int32_t>(record, 56));
    p.setInt(22, readAt<int32_t>(record, 60));
    p.setInt(30, readAt<int32_t>(record, 64));
    p.setInt(29, readAt<int32_t>(record, 68));
    p.setFloat(17, readAt<float>(record, 72));
    p.setFloat(7, readAt<float>(record, 76));
    for (int i = 0; i < 3; ++i)
        p.setInt(161 + i, readAt<int32_t>(record, 80 + 4 * i));
    for (int i = 0; i < 5; ++i)
        p.setInt(35 + 5 * i, readAt<int32_t>(record, 92 + 4 * i));
    p.setInt(87, readAt<int32_t>(record, 112));
    p.setInt(93, readAt<int32_t>(record, 116));
    p.setInt(168, readAt<int32_t>(record, 120));
    p.setInt(181, owner);
    p.setInt(178, readAt<int8_t>(record, 128));
    p.setInt(174, readAt<int8_t>(record, 129));
    p.setInt(183, readAt<int32_t>(record, 130));
    p.setInt(184, readAt<int32_t>(record, 134));
    p.setInt(151, readAt<int32_t>(record, 138));
    p.setInt(153, readAt<int32_t>(record, 142));
    const bool mounted = fixedSize > kNpcFixed;
    if (mounted)
        p.setInt(176, readAt<int32_t>(record, kNpcFixed + 4));

    CLIENT_LOG(3, "Entity::createNPC 创建NPC:%s,entityID:%d", p.getString(1, ""), static_cast<int>(getId()));
    notifyCreating();
    handOutBlocks(record, length, fixedSize);
    createLiving(readAt<int32_t>(record, 47), false);
    lifeFsm_.init(getId(), readAt<uint8_t>(record, 44));
    placeLiving(readAt<float>(record, 32), readAt<float>(record, 36), readAt<float>(record, 72), 0.0f);
    turnByAngles(record, 80);
    if (mounted)
        bindMount(record + kNpcFixed);
    notifyCreated();
    updateVisibility(true, true);
    if (Tavik::ITimeAxis* axis = global()->getTimeAxis())
        axis->setTimer(kTimerNpc, this, 100, "", kForever);
    return true;
}

bool Entity::createPet(const char* record, int length)
{
    Tavik::CPropertySet& p = properties_;
    const bool own = record[26] != 0;
    if (!own && readAt<int32_t>(record, 81) == global()->getMainPlayerId())
        return false;
    p.setInt(2, readAt<int8_t>(record, 0));
    p.setInt(0, readAt<int32_t>(record, 1));
    p.setString(1, textField(record, 5, 21).c_str());
    p.setInt(14, readAt<int32_t>(record, 27));
    p.setFloat(17, readAt<float>(record, 31));
    setCellPosition(p, record, 35, 39);
    p.setInt(3, readAt<int32_t>(record, 43));
    p.setInt(4, readAt<int32_t>(record, 47));
    p.setInt(8, readAt<int32_t>(record, 51));
    p.setInt(9, readAt<int32_t>(record, 56));
    p.setString(166, textField(record, 60, 21).c_str());
    p.setInt(163, readAt<int32_t>(record, 81));
    if (!own)
    {
        p.setInt(15, readAt<int32_t>(record, 85));
        p.setInt(22, readAt<int32_t>(record, 89));
        p.setInt(23, readAt<int32_t>(record, 93));
        p.setInt(29, readAt<int32_t>(record, 97));
        p.setInt(30, readAt<int32_t>(record, 101));
        // Both groups of five go under the same keys; the second remains.
        static constexpr int kGroupKeys[5] = {169, 170, 171, 168, 172};
        for (int group : {105, 125})
            for (int i = 0; i < 5; ++i)
                p.setInt(kGroupKeys[i], readAt<int32_t>(record, group + 4 * i));
        p.setInt(164, readAt<int32_t>(record, 145));
        p.setInt(179, readAt<int16_t>(record, 149));
        p.setInt(186, readAt<uint8_t>(record, 151));
        p.setInt(187, readAt<uint8_t>(record, 152));
        p.setInt(203, readAt<uint8_t>(record, 153));
        p.setInt(153, readAt<int32_t>(record, 154));
        p.setInt(185, readAt<uint8_t>(record, 158));
        p.setInt(180, readAt<uint8_t>(record, 159));
        notifyCreating();
        handOutBlocks(record, length, kOtherPetFixed);
        createLiving(readAt<int32_t>(record, 27), false);
        placeLiving(readAt<float>(record, 35), readAt<float>(record, 39), readAt<float>(record, 31), 0.0f);
        p.setInt(16, readAt<uint8_t>(record, 55));
        lifeFsm_.init(getId(), readAt<uint8_t>(record, 55));
        notifyCreated();
        CLIENT_LOG(3, "Entity::createPet 创建别人宠物:%s,entityID:%d", p.getString(1, ""), static_cast<int>(getId()));
    }
    else
    {
        p.setInt(16, readAt<uint8_t>(record, 55));
        const uint8_t category = readAt<uint8_t>(record, 85);
        p.setInt(187, category);
        p.setInt(164, readAt<int32_t>(record, 86));
        p.setInt(15, readAt<uint8_t>(record, 90));
        p.setInt(158, readAt<int32_t>(record, 91));
        p.setInt(159, readAt<uint16_t>(record, 95));
        p.setInt(161, readAt<int32_t>(record, 99));
        p.setInt(165, readAt<uint8_t>(record, 103));
        p.setInt(167, readAt<uint8_t>(record, 104));
        p.setInt(215, readAt<uint8_t>(record, 105));
        p.setInt(203, readAt<uint8_t>(record, 106));
        p.setInt(207, readAt<uint8_t>(record, 107));
        p.setInt(195, readAt<int16_t>(record, 108));
        p.setInt(179, readAt<int16_t>(record, 110));
        p.setInt(181, readAt<uint8_t>(record, 112));
        p.setInt(185, readAt<uint8_t>(record, 113));
        p.setInt(186, readAt<uint8_t>(record, 114));
        static constexpr int kKeys115[5] = {169, 170, 171, 168, 172};
        for (int i = 0; i < 5; ++i)
        {
            p.setInt(kKeys115[i], readAt<uint16_t>(record, 115 + 2 * i));
            p.setInt(110 + 4 * i, readAt<uint16_t>(record, 125 + 2 * i));
            p.setInt(112 + 4 * i, readAt<uint16_t>(record, 135 + 2 * i));
            p.setInt(111 + 4 * i, readAt<uint16_t>(record, 231 + 2 * i));
        }
        p.setInt(219, readAt<int32_t>(record, 145));
        p.setInt(220, readAt<uint8_t>(record, 149));
        for (int i = 0; i < 5; ++i)
            p.setInt(221 + i, readAt<uint8_t>(record, 150 + i));
        p.setInt(226, readAt<uint16_t>(record, 155));
        p.setInt(183, readAt<uint8_t>(record, 158));
        p.setInt(184, readAt<uint16_t>(record, 159));
        if (category == 5)
        {
            p.setInt(192, readAt<int16_t>(record, 161));
            p.setInt(193, readAt<int16_t>(record, 163));
            p.setInt(194, readAt<int16_t>(record, 165));
            for (int i = 0; i < 6; ++i)
                p.setInt(196 + i, readAt<int16_t>(record, 167 + 2 * i));
            p.setInt(205, readAt<uint8_t>(record, 179));
            p.setInt(206, readAt<uint8_t>(record, 180));
            p.setInt(204, readAt<uint8_t>(record, 181));
            p.setInt(190, readAt<int16_t>(record, 182));
        }
        else
        {
            static constexpr int kKeys[11] = {23, 22, 30, 29, 40, 35, 45, 50, 55, 75, 60};
            for (int i = 0; i < 11; ++i)
                p.setInt(kKeys[i], readAt<uint16_t>(record, 161 + 2 * i));
            p.setInt(63, readAt<uint16_t>(record, 181));
            p.setInt(180, readAt<uint8_t>(record, 183));
            p.setInt(178, readAt<uint8_t>(record, 184));
            for (int i = 0; i < 6; ++i)
                p.setInt(109 + 4 * i, readAt<uint16_t>(record, 187 + 2 * i));
            p.setInt(232, readAt<uint8_t>(record, 199));
            p.setInt(236, readAt<uint8_t>(record, 200));
        }
        p.setInt(229, readAt<int32_t>(record, 201));
        p.setInt(230, readAt<uint8_t>(record, 205));
        p.setInt(231, readAt<uint8_t>(record, 206));
        p.setInt(234, readAt<uint16_t>(record, 207));
        p.setInt(233, readAt<uint16_t>(record, 209));
        p.setInt(235, readAt<int32_t>(record, 211));
        p.setInt(153, readAt<int32_t>(record, 215));
        for (int i = 0; i < 6; ++i)
            p.setInt(237 + i, readAt<uint16_t>(record, 219 + 2 * i));
        p.setInt(28, readAt<int32_t>(record, 241));
        static constexpr int kQuads[7] = {24, 31, 36, 41, 46, 51, 56};
        for (int q = 0; q < 7; ++q)
            for (int i = 0; i < 4; ++i)
                p.setInt(kQuads[q] + i, readAt<int32_t>(record, 245 + 16 * q + 4 * i));
        lifeFsm_.init(getId(), readAt<uint8_t>(record, 55));
        notifyCreating();
        handOutBlocks(record, length, kOwnPetFixed);
        CLIENT_LOG(3, "Entity::createPet 创建宠物:%s,entityID:%d", p.getString(1, ""), static_cast<int>(getId()));
    }
    // The special part of the display value and the pet manager's registration come with the pet module.
    updateVisibility(true, true);
    if (own)
        notifyCreated();
    return true;
}

void Entity::finishObject(const char* record, int length, int fixedSize, int modelOffset, int scaleOffset,
                          int anglesOffset)
{
    notifyCreating();
    handOutBlocks(record, length, fixedSize);
    createLiving(readAt<int32_t>(record, modelOffset), false);
    lifeFsm_.init(getId(), readAt<uint8_t>(record, 44));
    placeLiving(readAt<float>(record, 32), readAt<float>(record, 36), readAt<float>(record, scaleOffset), 0.0f);
    turnByAngles(record, anglesOffset);
    notifyCreated();
    updateVisibility(true, true);
}

bool Entity::createLogicObj(const char* record, int length, bool plain)
{
    if (!plain)
    {
        const int32_t owner = readAt<int32_t>(record, 76);
        if (owner > 0 && owner != global()->getMainPlayerId())
            return false;
    }
    Tavik::CPropertySet& p = properties_;
    storeCommonHead(p, record, 21);
    p.setInt(9, readAt<int32_t>(record, 40));
    p.setInt(16, readAt<uint8_t>(record, 44));
    p.setInt(8, readAt<uint8_t>(record, 47));
    p.setInt(14, readAt<int32_t>(record, 48));
    p.setFloat(17, readAt<float>(record, 52));
    if (!plain)
    {
        p.setInt(158, readAt<int32_t>(record, 56));
        for (int i = 0; i < 3; ++i)
            p.setInt(159 + i, readAt<int32_t>(record, 60 + 4 * i));
        p.setInt(157, readAt<int32_t>(record, 72));
        p.setInt(162, readAt<int32_t>(record, 76));
    }
    CLIENT_LOG(3, "Entity::createLogicObj 创建逻辑物件:%s,entityID:%d", p.getString(1, ""), static_cast<int>(getId()));
    finishObject(record, length, plain ? kPlainLogicObjFixed : kLogicObjFixed, 48, 52, plain ? 56 : 60);
    return true;
}

void Entity::createStatue(const char* record, int length)
{
    Tavik::CPropertySet& p = properties_;
    storeCommonHead(p, record, 21);
    p.setInt(9, readAt<int32_t>(record, 40));
    p.setInt(16, readAt<uint8_t>(record, 44));
    p.setInt(8, readAt<uint8_t>(record, 47));
    p.setFloat(17, readAt<float>(record, 48));
    p.setInt(14, readAt<int32_t>(record, 64));
    // Offsets 68 and 82 both go to property 157; 82 remains.
    p.setInt(157, readAt<int32_t>(record, 68));
    p.setInt(158, readAt<int32_t>(record, 72));
    p.setInt(159, readAt<uint8_t>(record, 76));
    p.setInt(160, readAt<uint8_t>(record, 77));
    p.setInt(165, readAt<int32_t>(record, 78));
    p.setInt(157, readAt<int32_t>(record, 82));
    p.setInt(166, readAt<int32_t>(record, 90));
    CLIENT_LOG(3, "Entity::createStatue 创建雕像:%s,entityID:%d", p.getString(1, ""), static_cast<int>(getId()));
    finishObject(record, length, kStatueFixed, 64, 48, 52);
}

bool Entity::create(const char* record, int length, bool isMainPlayer)
{
    int fixedSize = 0;
    if (!checkRecord(record, length, isMainPlayer, fixedSize))
        return false;
    Tavik::ITimeAxis* axis = global()->getTimeAxis();
    if (isMainPlayer)
    {
        createMainPlayer(record, length, fixedSize);
        if (axis)
            axis->setTimer(kTimerMinute, this, 60000, "", kForever);
        Tavik::oStreambufferT<4096> out;
        out << static_cast<uint16_t>(0x9102);
        sendBuffer(out);
    }
    else
    {
        switch (static_cast<signed char>(record[0]))
        {
        case 1:
            createPlayer(record, length);
            break;
        case 2:
            if (!createNPC(record, length, fixedSize))
                return false;
            break;
        case 3:
            if (!createPet(record, length))
                return false;
            break;
        case 4:
            if (!createLogicObj(record, length, false))
                return false;
            break;
        case 5:
            createLogicObj(record, length, true);
            break;
        case 6:
            createStatue(record, length);
            break;
        default:
            break;
        }
    }
    if (axis)
        axis->setTimer(kTimerTick, this, 500, "", kForever);
    subscribeHandlers();
    return true;
}

void Entity::subscribeHandlers()
{
    using Msg = Tavik::ClientMsgServerDelegateTemplate<Entity>;
    using Evt = Tavik::EventServerDelegateTemplate<Entity>;
    msgServer_.subscribe(21, new Msg(&Entity::onPropertyMsg, this));
    eventServer_.subscribe(CLIENT_EVENTID_ENTITY_PROP_CHANGE, new Evt(&Entity::onPropertyChanged, this));
    msgServer_.subscribe(24, new Msg(&Entity::onPropertyBatchMsg, this));
    msgServer_.subscribe(80, new Msg(&Entity::onGuildRecordMsg, this));
    msgServer_.subscribe(27, new Msg(&Entity::onAttributeMsg, this));
    for (int sub : kServerMsgs)
        msgServer_.subscribe(static_cast<uint32_t>(sub), new Msg(&Entity::onServerMsg, this));
    subscribed_ = true;
}

void Entity::unsubscribeHandlers()
{
    if (!subscribed_)
        return;
    using Msg = Tavik::ClientMsgServerDelegateTemplate<Entity>;
    using Evt = Tavik::EventServerDelegateTemplate<Entity>;
    msgServer_.unsubscribe(21, new Msg(&Entity::onPropertyMsg, this));
    eventServer_.unsubscribe(CLIENT_EVENTID_ENTITY_PROP_CHANGE, new Evt(&Entity::onPropertyChanged, this));
    msgServer_.unsubscribe(24, new Msg(&Entity::onPropertyBatchMsg, this));
    msgServer_.unsubscribe(80, new Msg(&Entity::onGuildRecordMsg, this));
    msgServer_.unsubscribe(27, new Msg(&Entity::onAttributeMsg, this));
    for (int sub : kServerMsgs)
        msgServer_.unsubscribe(static_cast<uint32_t>(sub), new Msg(&Entity::onServerMsg, this));
    subscribed_ = false;
}

void Entity::fireEntityEvent(uint32_t eventId, const void* data, size_t length)
{
    if (releasePending_)
        return;
    EntityCallbackScope scope(*this);
    Tavik::EventArgBlock args{data, static_cast<int32_t>(length)};
    eventServer_.fireEvent(eventId, &args);
}

void Entity::dispatchMessage(int subType, const char* data, int length)
{
    if (releasePending_)
        return;
    EntityCallbackScope scope(*this);
    msgServer_.dispatch(static_cast<uint32_t>(subType), data, length);
}

void Entity::release()
{
    if (callbackDepth_ > 0)
    {
        // Inside one of its own callbacks: ended when that returns.
        releasePending_ = true;
        return;
    }
    finishRelease();
}

void Entity::finishRelease()
{
    releasePending_ = false;
    ++callbackDepth_; // a release in the events below is this one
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
        for (int timer = 0; timer <= 4; ++timer)
            axis->killTimer(timer, this);
    }
    if (living_)
        living_->release();
    if (mountLiving_)
        mountLiving_->release();
    living_ = nullptr;
    mountLiving_ = nullptr;
    Tavik::poolDelete<Entity>(this, Tavik::getMemPool());
}

bool Entity::walkPath(const MovePoint* points, int count, float speed, int moveFlags, int runMode)
{
    return living_ != nullptr && living_->walkPath(points, count, speed, moveFlags, runMode);
}

void Entity::getPositionF(float& x, float& y) const
{
    if (living_ != nullptr)
    {
        float h = 0.0f;
        living_->getPosition(x, h, y);
        return;
    }
    x = static_cast<float>(getPosX());
    y = static_cast<float>(getPosY());
}
