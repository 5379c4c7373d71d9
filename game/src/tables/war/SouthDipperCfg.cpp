#include "tables/war/SouthDipperCfg.h"

#include "config/TableLog.h"
#include "tables/Lookup.h"
#include "tables/TableRead.h"

#include <algorithm>

using Tavik::String;
using namespace tables;

namespace
{

constexpr const char* kSource = "..\\..\\..\\Common\\WarSystem\\SouthDipper\\SouthDipperCfg";
constexpr const char* kFolder = "GameConfig/csv/WarSystem/SouthDipper/";

// Opens a file of the folder; a missing one logs its full path at the loader's line.
bool openIn(Tavik::Csv& csv, const char* name, int line,
            const char* format = "CSouthDipperCfg::loadData [%s]文件打开失败")
{
    const String path = String(kFolder) + name;
    if (csv.open(path.c_str()))
        return true;
    TABLE_ERROR(kSource, line, format, path.c_str());
    return false;
}

// The record of a key, made on its first row; later rows of the key reach it again.
template <class Map>
typename Map::mapped_type& keyed(Map& map, const Tavik::Csv& csv, int32_t row)
{
    const int32_t key = cellInt(csv, row, 0);
    auto& r = map[key];
    r.id = key;
    return r;
}

// Cards and environments: column 1 a number, 2 to 4 texts.
void readCard(const Tavik::Csv& csv, int32_t row, SouthDipperCardInfo& r)
{
    r.column1Value = cellInt(csv, row, 1);
    r.column2Text = cellText(csv, row, 2);
    r.icon = cellText(csv, row, 3);
    r.desc = cellText(csv, row, 4);
}

} // namespace

void CSouthDipperCfg::parseIntList(std::vector<int32_t>& list, const String& text, bool clearFirst)
{
    const std::vector<int32_t> v = intList(text, "#");
    if (clearFirst)
        list.clear();
    list.insert(list.end(), v.begin(), v.end());
}

bool CSouthDipperCfg::loadData()
{
    bool ok = true;
    for (bool loaded : {LoadActvData(), loadDayData(), loadBattleData(), loadRewardData(), loadCardData(),
                        loadMonsterData(), loadEnvData(), loadBattleDescData()})
        ok = ok && loaded;
    return ok;
}

bool CSouthDipperCfg::LoadActvData()
{
    actvInfo_ = SouthDipperActvInfo();
    Tavik::Csv csv(',');
    if (!openIn(csv, "SouthDipper.csv", 167, "CSouthDipperCfg::LoadActvData [%s]文件打开失败"))
        return false;
    SouthDipperActvInfo& a = actvInfo_;
    std::vector<int32_t> list;
    parseIntList(list, cellText(csv, 0, 0), true);
    if (list.size() >= 3)
        std::copy(list.begin(), list.begin() + 3, a.column0Values);
    a.column1Value = cellInt(csv, 0, 1);
    a.column2Value = cellInt(csv, 0, 2);
    for (const String& piece : split(cellText(csv, 0, 3), ";"))
    {
        parseIntList(list, piece, true);
        if (list.size() >= 3)
            a.column3Triples.push_back({list[0], list[1], list[2]});
    }
    a.column4Value = cellInt(csv, 0, 4);
    a.cardPageMinLevel = cellInt(csv, 0, 5);
    a.column6Value = cellInt(csv, 0, 6);
    a.column7Value = cellInt(csv, 0, 7);
    a.column8Value = cellInt(csv, 0, 8);
    a.envOpen = cellInt(csv, 0, 9) != 0;
    a.cardOpen = cellInt(csv, 0, 10) != 0;
    for (int32_t col = 11; col <= 20; ++col)
        a.columns11To20[col - 11] = cellInt(csv, 0, col);
    parseIntList(a.column21List, cellText(csv, 0, 21), true);
    for (int32_t col = 22; col <= 37; ++col)
        a.columns22To37[col - 22] = cellInt(csv, 0, col);
    a.column38Text = cellText(csv, 0, 38);
    a.column39Text = cellText(csv, 0, 39);
    return true;
}

bool CSouthDipperCfg::loadDayData()
{
    dayMap_.clear();
    Tavik::Csv csv(',');
    if (!openIn(csv, "SouthDipperDay.csv", 277))
        return false;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        const int32_t key = cellInt(csv, row, 0);
        SouthDipperDayInfo& r = dayMap_[key];
        r.day = key;
        parseIntList(r.column1List, cellText(csv, row, 1), true);
        r.monsterId = cellInt(csv, row, 2);
        r.envId = cellInt(csv, row, 3);
        parseIntList(r.column4List, cellText(csv, row, 4), true);
        r.alternateTexts = cellInt(csv, row, 5) != 0;
        parseIntList(r.column6List, cellText(csv, row, 6), true);
    }
    return true;
}

bool CSouthDipperCfg::loadBattleData()
{
    battleMap_.clear();
    Tavik::Csv csv(',');
    if (!openIn(csv, "SouthDipperBattle.csv", 316))
        return false;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        SouthDipperBattleInfo& r = keyed(battleMap_, csv, row);
        for (int32_t star = 1; star <= 6; ++star)
        {
            const int32_t desc = cellInt(csv, row, star);
            r.descIds.push_back(desc); // a later row of the key adds six more
            descStarMap_[desc] = star;
        }
        r.column7Value = cellInt(csv, row, 7);
    }
    return true;
}

bool CSouthDipperCfg::loadRewardData()
{
    rewardMap_.clear();
    Tavik::Csv csv(',');
    if (!openIn(csv, "SouthDipperReward.csv", 350))
        return false;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        const int32_t key = cellInt(csv, row, 0);
        SouthDipperRewardInfo& r = rewardMap_[key];
        r.level = key;
        r.lowScore = cellInt(csv, row, 1);
        r.highScore = cellInt(csv, row, 2);
        r.column3Value = cellInt(csv, row, 3);
        r.icon = cellText(csv, row, 4);
    }
    return true;
}

bool CSouthDipperCfg::loadCardData()
{
    cardMap_.clear();
    cardIds_.clear();
    Tavik::Csv csv(',');
    if (!openIn(csv, "SouthDipperCard.csv", 380))
        return false;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        SouthDipperCardInfo& r = keyed(cardMap_, csv, row);
        readCard(csv, row, r);
        cardIds_.push_back(r.id);
    }
    return true;
}

bool CSouthDipperCfg::loadMonsterData()
{
    monsterMap_.clear();
    monsterIds_.clear();
    Tavik::Csv csv(',');
    if (!openIn(csv, "SouthDipperMonster.csv", 412))
        return false;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        SouthDipperMonsterInfo& r = keyed(monsterMap_, csv, row);
        r.column1Text = cellText(csv, row, 1);
        r.icon = cellText(csv, row, 2);
        std::vector<String>* const textGroups[] = {&r.textGroup1, &r.textGroup2, &r.textGroup3, &r.textGroup4};
        for (int32_t col = 3; col <= 26; ++col)
            textGroups[(col - 3) / 6]->push_back(cellText(csv, row, col));
        monsterIds_.push_back(r.id);
    }
    return true;
}

bool CSouthDipperCfg::loadEnvData()
{
    envMap_.clear();
    envIds_.clear();
    Tavik::Csv csv(',');
    if (!openIn(csv, "SouthDipperEnv.csv", 466))
        return false;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        SouthDipperEnvInfo& r = keyed(envMap_, csv, row);
        readCard(csv, row, r);
        envIds_.push_back(r.id);
    }
    return true;
}

bool CSouthDipperCfg::loadBattleDescData()
{
    battleDescMap_.clear();
    Tavik::Csv csv(',');
    if (!openIn(csv, "SouthDipperBattleDesc.csv", 497))
        return false;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
        keyed(battleDescMap_, csv, row).text = cellText(csv, row, 1);
    return true;
}

const SouthDipperDayInfo* CSouthDipperCfg::getDayInfo(int32_t day) const
{
    return findIn(dayMap_, day);
}

const SouthDipperBattleInfo* CSouthDipperCfg::getBattleInfo(int32_t id) const
{
    return findIn(battleMap_, id);
}

const SouthDipperRewardInfo* CSouthDipperCfg::getRewardInfo(int32_t level) const
{
    return findIn(rewardMap_, level);
}

const SouthDipperCardInfo* CSouthDipperCfg::getCardInfo(int32_t id) const
{
    return findIn(cardMap_, id);
}

const SouthDipperMonsterInfo* CSouthDipperCfg::getMonsterInfo(int32_t id) const
{
    return findIn(monsterMap_, id);
}

const SouthDipperEnvInfo* CSouthDipperCfg::getEnvInfo(int32_t id) const
{
    return findIn(envMap_, id);
}

const SouthDipperBattleDescInfo* CSouthDipperCfg::getBattleDescInfo(int32_t id) const
{
    return findIn(battleDescMap_, id);
}

int32_t CSouthDipperCfg::getRewardLevel(int32_t score) const
{
    if (score < 0)
        return 0;
    int32_t result = 0;
    for (const auto& [level, r] : rewardMap_)
    {
        if (r.lowScore <= score && score <= r.highScore)
            return level;
        if (r.highScore < score && result < level)
            result = level;
    }
    return result;
}

const SouthDipperRewardInfo* CSouthDipperCfg::getRewardInfoByScore(int32_t score) const
{
    return getRewardInfo(getRewardLevel(score));
}

int32_t CSouthDipperCfg::getStarOfDesc(int32_t descId) const
{
    const int32_t* star = findIn(descStarMap_, descId);
    return star ? *star : 0;
}
