#include "tables/war/AutoChessCfg.h"

#include "game/tables/war/DirectionName.h"
#include "tables/Lookup.h"
#include "tables/TableCells.h"
#include "tables/TablePieces.h"
#include "tables/creation/HeaderColumns.h"
#include "tables/war/WarTableLoad.h"

#include <algorithm>

using Tavik::String;
using namespace tables;

namespace
{

constexpr const char* kSource = "..\\..\\..\\Common\\WarSystem\\AutoChess\\AutoChessCfg";
constexpr const char* kFolder = "GameConfig\\csv\\WarSystem\\AutoChess\\";

// The scope of a bond level's fourth part, compared byte for byte.
int32_t scopeOf(const String& text)
{
    static const char* const kWords[] = {"我方全体", "敌方全体", "本职业", "本种族"};
    static const int32_t kScopes[] = {2, 3, 1, 1};
    const int32_t i = wordIndex(text, kWords, Match::Bytes);
    return i < 0 ? 0 : kScopes[i];
}

// A file float truncated toward zero, when an int can hold it.
bool gridKeyOf(float value, int32_t& out)
{
    if (!(value > -2147483649.0f && value < 2147483648.0f)) // out of range or not a number
        return false;
    out = static_cast<int32_t>(value);
    return true;
}

// x#y entries of at least two parts at ";", as slots.
std::vector<AutoChessSlot> slotsOf(const String& text)
{
    std::vector<AutoChessSlot> out;
    for (const std::vector<String>& p : groups(text, ";", "#"))
        if (p.size() >= 2)
            out.push_back({p[0].toFloat(), p[1].toFloat(), 0, 0, 0});
    return out;
}

} // namespace

void AutoChessCfg::create()
{
    const String folder(kFolder);
    createAutoChessBuff(folder + "AutoChessBuff.csv");
    createAutoChessConf(folder + "AutoChessConf.csv");
    createAutoChessGain(folder + "AutoChessGain.csv");
    createAutoChessMapInfo(folder + "AutoChessMapInfo.csv");
    createAutoChessMatch(folder + "AutoChessMatch.csv");
    createAutoChessManual(folder + "AutoChessManual.csv");
    createAutoChessTime(folder + "AutoChessTime.csv");
}

bool AutoChessCfg::createAutoChessBuff(const String& path)
{
    Tavik::Csv csv(',');
    if (!openLogged(csv, path.c_str(), kSource, __LINE__, "AutoChessCfg::createAutoChessBuff"))
        return false;
    enum
    {
        kId,
        kName,
        kDescription,
        kBigIcon,
        kSmallIcon,
        kLevel,
        kSpecial,
    };
    const std::vector<int32_t> fields =
        matchHeaders(csv, {"id", "种族与职业", "描述", "种族或职业大图标", "种族或职业小图标",
                           "数量#正常buff#加成buff#作用范围", "特殊羁绊类型"});
    // The id and the master flag carry over from row to row until their columns set them.
    int32_t id = 0;
    bool isMaster = false;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        AutoChessBuffRecord r;
        for (int32_t col = 0; col < csv.getFieldCount(); ++col)
            switch (fields[static_cast<size_t>(col)])
            {
            case kId:
                id = cellInt(csv, row, col);
                break;
            case kName:
                r.name = cellText(csv, row, col);
                break;
            case kDescription:
                r.description = cellText(csv, row, col);
                break;
            case kBigIcon:
                r.bigIcon = cellText(csv, row, col);
                break;
            case kSmallIcon:
                r.smallIcon = cellText(csv, row, col);
                break;
            case kLevel:
                if (const std::vector<String> p = split(cellText(csv, row, col), "#"); p.size() >= 4)
                    r.levels.push_back({p[0].toInt(), p[1].toInt(), p[2].toInt(), scopeOf(p[3])});
                break;
            case kSpecial:
                isMaster = cellText(csv, row, col).compareNoCase("宗师羁绊") == 0;
                break;
            default:
                break;
            }
        r.id = id;
        r.isMaster = isMaster;
        (isMaster ? masterBuffs_ : buffs_)[id] = std::move(r);
    }
    return true;
}

bool AutoChessCfg::createAutoChessConf(const String& path)
{
    Tavik::Csv csv(',');
    if (!openLogged(csv, path.c_str(), kSource, __LINE__, "AutoChessCfg::createAutoChessConf"))
        return false;
    enum
    {
        kPieceId,
        kQuality,
        kStar,
        kPoolCount,
        kBuyPrice,
        kSellPrice,
        kCreatureId,
        kHpLoss,
        kFacing,
        kRace,
        kProfession,
        kSkill1,
        kSkill2,
        kSkill3,
    };
    const std::vector<int32_t> fields =
        matchHeaders(csv, {"棋子id", "棋子品质", "星级", "棋库数量", "买价", "售价", "生物id", "扣血量",
                           "刷新棋子的面向（180至-180）", "种族（对应AutoChessBuff的种族和职业id）",
                           "职业（对应AutoChessBuff的种族和职业id）", "技能1", "技能2", "技能3"});
    AutoChessPieceRecord r; // the numbers carry over from row to row until their columns set them
    int32_t* const numbers[] = {&r.pieceId,   &r.quality,    &r.star,   &r.poolCount, &r.buyPrice,
                                &r.sellPrice, &r.creatureId, &r.hpLoss, &r.facing};
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        r.buffIds.clear();
        r.skills.clear();
        for (int32_t col = 0; col < csv.getFieldCount(); ++col)
        {
            const int32_t field = fields[static_cast<size_t>(col)];
            if (field >= kPieceId && field <= kFacing)
                *numbers[field] = cellInt(csv, row, col);
            else if (field == kRace || field == kProfession)
                r.buffIds.push_back(cellInt(csv, row, col));
            else if (field >= kSkill1 && field <= kSkill3)
                r.skills.push_back(cellText(csv, row, col));
        }
        pieces_[r.pieceId] = r;
        piecesByCreature_[r.creatureId] = r;
    }
    return true;
}

bool AutoChessCfg::createAutoChessGain(const String& path)
{
    Tavik::Csv csv(',');
    if (!openLogged(csv, path.c_str(), kSource, __LINE__, "AutoChessCfg::createAutoChessGain"))
        return false;
    const std::vector<int32_t> fields = matchHeaders(csv, {"排名", "积分", "掉落ID", "物品ID"});
    AutoChessGainRecord r; // one record serves every row
    int32_t* const targets[] = {&r.rank, &r.score, &r.dropId, &r.itemId};
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        for (int32_t col = 0; col < csv.getFieldCount(); ++col)
            if (const int32_t field = fields[static_cast<size_t>(col)]; field >= 0)
                *targets[field] = cellInt(csv, row, col);
        gains_[r.rank] = r;
    }
    return true;
}

bool AutoChessCfg::createAutoChessMapInfo(const String& path)
{
    Tavik::Csv csv(',');
    if (!openLogged(csv, path.c_str(), kSource, __LINE__, "AutoChessCfg::createAutoChessMapInfo"))
        return false;
    enum
    {
        kMessenger,
        kModels,
        kTeleport,
        kWait,
        kFight,
        kCells,
        kBattleMap,
    };
    const std::vector<int32_t> fields = matchHeaders(csv, {"信使", "模型id", "传送坐标", "等待区坐标（10个）",
                                                           "上场区坐标（10个）", "上场区范围坐标", "战斗调用场景地图"});
    AutoChessMapInfoRecord r; // the messenger and the teleport point carry over until their columns set them
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        r.modelIds.clear();
        r.waitSlots.clear();
        r.fightSlots.clear();
        r.fightCells.clear();
        r.battleMap = String();
        for (int32_t col = 0; col < csv.getFieldCount(); ++col)
        {
            const int32_t field = fields[static_cast<size_t>(col)];
            if (field < 0)
                continue;
            const String& cell = cellText(csv, row, col);
            switch (field)
            {
            case kMessenger:
                r.messengerId = cellInt(csv, row, col);
                break;
            case kModels:
                for (int32_t id : intList(cell, "#"))
                    r.modelIds.push_back(id);
                break;
            case kTeleport:
                if (const std::vector<String> p = split(cell, "#"); p.size() >= 3)
                {
                    r.teleportX = p[0].toFloat();
                    r.teleportY = p[1].toFloat();
                    getDirectionRotation(p[2], r.teleportRotation[0], r.teleportRotation[1], r.teleportRotation[2]);
                }
                break;
            case kWait:
            case kFight:
                for (const AutoChessSlot& slot : slotsOf(cell))
                {
                    (field == kWait ? r.waitSlots : r.fightSlots).push_back(slot);
                    int32_t x = 0, y = 0;
                    if (gridKeyOf(slot.x, x) && gridKeyOf(slot.y, y))
                        gridPositions_[{x, y}] = {slot.x, slot.y};
                }
                break;
            case kCells:
            {
                std::vector<std::pair<float, float>> points;
                for (const std::vector<String>& p : groups(cell, ";", "#"))
                    if (p.size() == 2)
                        points.emplace_back(p[0].toFloat(), p[1].toFloat());
                buildFightCells(std::move(points), r);
                break;
            }
            case kBattleMap:
                r.battleMap = cell;
                break;
            default:
                break;
            }
        }
        mapInfos_[r.messengerId] = r;
    }
    return true;
}

void AutoChessCfg::buildFightCells(std::vector<std::pair<float, float>> points, AutoChessMapInfoRecord& record)
{
    constexpr size_t kColumns = 3;
    constexpr size_t kRows = 6;
    if (points.size() < kColumns * kRows)
        return;
    const auto at = [&](size_t r, size_t c) { return points[kColumns * r + c]; };
    for (size_t c = 0; c + 1 < kColumns; ++c)
        for (size_t r = 0; r + 1 < kRows; ++r)
            record.fightCells.push_back({at(r, c), at(r + 1, c), at(r + 1, c + 1), at(r, c + 1)});
}

bool AutoChessCfg::createAutoChessMatch(const String& path)
{
    Tavik::Csv csv(',');
    if (!openLogged(csv, path.c_str(), kSource, __LINE__, "AutoChessCfg::createAutoChessMatch"))
        return false;
    enum
    {
        kRound,
        kScene,
        kBaseGold,
        kWinGold,
        kInterest,
        kStreak,
    };
    const std::vector<int32_t> fields =
        matchHeaders(csv, {"回合数", "战斗场景（-1为玩家镜像）", "基础金币", "胜利金币", "金币利息（利息#最大值）",
                           "连胜连败金币（连胜次数#金币，连胜连败大于4的都按4算）"});
    AutoChessMatchRecord r; // the numbers carry over from row to row until their columns set them
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        r.streakGold.clear();
        for (int32_t col = 0; col < csv.getFieldCount(); ++col)
            switch (fields[static_cast<size_t>(col)])
            {
            case kRound:
                r.round = cellInt(csv, row, col);
                break;
            case kScene:
                r.battleScene = cellInt(csv, row, col);
                break;
            case kBaseGold:
                r.baseGold = cellInt(csv, row, col);
                break;
            case kWinGold:
                r.winGold = cellInt(csv, row, col);
                break;
            case kInterest:
                if (const std::vector<String> p = split(cellText(csv, row, col), "#"); p.size() >= 2)
                {
                    // The rate's last character (the "%") goes; an empty rate reads as 0.
                    const String rate = p[0].empty() ? String() : p[0].left(p[0].size() - 1);
                    r.interestRate = rate.toFloat() / 100;
                    r.interestMax = p[1].toInt();
                }
                break;
            case kStreak:
                for (const std::vector<String>& p : groups(cellText(csv, row, col), ";", "#"))
                    if (p.size() >= 2)
                        r.streakGold[p[0].toInt()] = p[1].toInt();
                break;
            default:
                break;
            }
        matches_[r.round] = r;
    }
    return true;
}

bool AutoChessCfg::createAutoChessManual(const String& path)
{
    Tavik::Csv csv(',');
    if (!openLogged(csv, path.c_str(), kSource, __LINE__, "AutoChessCfg::createAutoChessManual"))
        return false;
    const std::vector<int32_t> fields =
        matchHeaders(csv, {"棋谱等级", "棋谱升级经验", "棋子1概率", "棋子2概率", "棋子3概率", "棋子4概率", "棋子5概率",
                           "阵型区最大棋子数量"});
    AutoChessManualRecord r; // one record serves every row
    int32_t* const targets[] = {&r.level,      &r.upgradeExp, &r.pieceRate1, &r.pieceRate2,
                                &r.pieceRate3, &r.pieceRate4, &r.pieceRate5, &r.maxFormationPieces};
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        for (int32_t col = 0; col < csv.getFieldCount(); ++col)
            if (const int32_t field = fields[static_cast<size_t>(col)]; field >= 0)
                *targets[field] = cellInt(csv, row, col);
        manuals_[r.level] = r;
    }
    return true;
}

bool AutoChessCfg::createAutoChessTime(const String& path)
{
    Tavik::Csv csv(',');
    if (!openLogged(csv, path.c_str(), kSource, __LINE__, "AutoChessCfg::createAutoChessTime"))
        return false;
    // The first row alone, by position; the header line is never read.
    timeValue0_ = cellInt(csv, 0, 0);
    timeValue1_ = cellInt(csv, 0, 1);
    const auto readBlock = [&](AutoChessTimeBlock& block, int32_t listColumn)
    {
        for (int32_t v : intList(cellText(csv, 0, listColumn), "#"))
            block.numberList.push_back(v);
        for (int32_t time = 1; time <= 4; ++time)
            parseTimeColumn(cellText(csv, 0, listColumn + time), time, block.periods);
        block.waitMapId = cellInt(csv, 0, listColumn + 5);
        block.trailValue = cellInt(csv, 0, listColumn + 6);
        parsePositions(cellText(csv, 0, listColumn + 7), block.positions);
    };
    firstTimeBlock_.leadValue = cellInt(csv, 0, 2);
    readBlock(firstTimeBlock_, 3);
    secondTimeBlock_.leadValue = cellInt(csv, 0, 11);
    timeValue12_ = cellInt(csv, 0, 12);
    readBlock(secondTimeBlock_, 13);
    return true;
}

void AutoChessCfg::parseTimeColumn(const String& text, int32_t time, std::vector<AutoChessPeriod>& periods)
{
    const std::vector<String> parts = split(text, ";");
    if (periods.empty())
        periods.resize(parts.size());
    const size_t slot = static_cast<size_t>(time - 1) * 2;
    for (size_t i = 0; i < parts.size() && i < periods.size(); ++i)
    {
        const std::vector<String> hm = split(parts[i], ":");
        if (hm.size() < 2)
            return;
        periods[i].times[slot] = hm[0].toInt();
        periods[i].times[slot + 1] = hm[1].toInt();
    }
}

void AutoChessCfg::parsePositions(const String& text, std::vector<AutoChessSlot>& positions)
{
    for (const AutoChessSlot& slot : slotsOf(text))
        positions.push_back(slot);
}

const AutoChessBuffRecord* AutoChessCfg::getBuff(int32_t id) const
{
    if (const AutoChessBuffRecord* r = findIn(buffs_, id))
        return r;
    return findIn(masterBuffs_, id);
}

const AutoChessPieceRecord* AutoChessCfg::getPiece(int32_t pieceId) const
{
    return findIn(pieces_, pieceId);
}

const AutoChessPieceRecord* AutoChessCfg::getPieceByCreature(int32_t creatureId) const
{
    return findIn(piecesByCreature_, creatureId);
}

const AutoChessGainRecord* AutoChessCfg::getGain(int32_t rank) const
{
    return findIn(gains_, rank);
}

const AutoChessMapInfoRecord* AutoChessCfg::getMapInfo(int32_t messengerId) const
{
    return findIn(mapInfos_, messengerId);
}

bool AutoChessCfg::getGridPosition(int32_t x, int32_t y, float& outX, float& outY) const
{
    outX = 0.0f;
    outY = 0.0f;
    const std::pair<float, float>* p = findIn(gridPositions_, std::make_pair(x, y));
    if (p == nullptr)
        return false;
    outX = p->first;
    outY = p->second;
    return true;
}

const AutoChessManualRecord* AutoChessCfg::getManual(int32_t level) const
{
    return findIn(manuals_, level);
}

int32_t AutoChessCfg::getManualLevel(int32_t exp) const
{
    int64_t left = exp; // 64 bits: the file's upgrade amounts cannot overflow it
    int32_t level = 1;
    for (const auto& [key, r] : manuals_)
    {
        left -= r.upgradeExp;
        if (left < 0)
            break;
        ++level;
    }
    return level;
}

void AutoChessCfg::getManualProgress(int32_t exp, int32_t& level, int32_t& restExp) const
{
    int64_t left = exp;
    level = 1;
    for (const auto& [key, r] : manuals_)
    {
        left -= r.upgradeExp;
        if (left < 0)
        {
            restExp = clampToInt(left + r.upgradeExp);
            return;
        }
        ++level;
    }
    restExp = clampToInt(left); // every record walked, or none at all
}
