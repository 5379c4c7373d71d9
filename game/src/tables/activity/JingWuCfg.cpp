#include "tables/activity/JingWuCfg.h"

#include "config/TableLog.h"
#include "tables/TableCells.h"

#include <cstdlib>

using Tavik::String;
using namespace tables;

namespace
{

constexpr const char* kSourceFile = "Common/WarSystem/JingWu/JingWuCfg";

bool openOrLog(Tavik::Csv& csv, const char* path)
{
    csv.clear();
    if (csv.open(path))
        return true;
    TABLE_ERROR(kSourceFile, __LINE__, "JingWuCfg::initCfg [%s]文件打开失败", path);
    return false;
}

// Parts of key#first#second; only an empty table takes them.
void fillPairTable(const String& text, std::map<int32_t, std::pair<int32_t, int32_t>>& table)
{
    if (!table.empty())
        return;
    for (const std::vector<String>& part : groups(text, ";", "#"))
        if (part.size() == 3)
            table[part[0].toInt()] = {part[1].toInt(), part[2].toInt()};
}

} // namespace

bool JingWuCfg::initCfg()
{
    Tavik::Csv csv(',');
    if (!openOrLog(csv, "GameConfig/csv/WarSystem/JingWu/JingWu.csv"))
        return true;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        JingWuInfo r;
        r.rangeLow = cellInt(csv, row, 0);
        r.rangeHigh = cellInt(csv, row, 1);
        r.factor = cellFloat(csv, row, 2);
        int32_t a = 0, b = 0;
        if (exactPair(cellText(csv, row, 3), "#", a, b))
        {
            r.floatPair[0] = static_cast<float>(a);
            r.floatPair[1] = static_cast<float>(b);
        }
        r.intA = cellInt(csv, row, 4);
        exactPair(cellText(csv, row, 5), "#", r.intPairA[0], r.intPairA[1]);
        r.intB = cellInt(csv, row, 6);
        r.intC = cellInt(csv, row, 7);
        r.intD = cellInt(csv, row, 8);
        exactPair(cellText(csv, row, 9), "#", r.intPairB[0], r.intPairB[1]);
        int32_t* const tail[] = {&r.intE, &r.intF, &r.intG, &r.intH, &r.intI, &r.intJ};
        for (int32_t i = 0; i < 6; ++i)
            *tail[i] = cellInt(csv, row, 10 + i);
        fillPairTable(cellText(csv, row, 16), pairTableA_);
        fillPairTable(cellText(csv, row, 17), pairTableB_);
        r.numberList = intList(cellText(csv, row, 18), "#");
        infoByLow_[r.rangeLow] = std::move(r);
    }
    if (!openOrLog(csv, "GameConfig/csv/WarSystem/JingWu/JingWuRobot.csv"))
        return true;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        JingWuRobot r;
        r.id = cellInt(csv, row, 0);
        r.texts = split(cellText(csv, row, 1), "#");
        r.robotValue = cellInt(csv, row, 2);
        robotById_[r.id] = std::move(r);
    }
    if (!openOrLog(csv, "GameConfig/csv/WarSystem/JingWu/JingWuSkill.csv"))
        return true;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
        skillMap_[cellInt(csv, row, 0)] = cellInt(csv, row, 1);
    return true;
}

const JingWuRobot* JingWuCfg::getJingWuRobot(int32_t id) const
{
    const auto it = robotById_.find(id);
    return it == robotById_.end() ? nullptr : &it->second;
}

const JingWuInfo* JingWuCfg::findJingWuInfo(int32_t value) const
{
    for (const auto& [low, info] : infoByLow_)
        if (info.rangeLow <= value && value <= info.rangeHigh)
            return &info;
    return nullptr;
}

int32_t JingWuCfg::getJingWuSkill(int32_t id) const
{
    const auto it = skillMap_.find(id);
    return it == skillMap_.end() ? id : it->second;
}

String JingWuCfg::getRobotText(int32_t robotId) const
{
    const JingWuRobot* robot = getJingWuRobot(robotId);
    if (robot == nullptr || robot->texts.empty())
        return String("我行我素");
    return robot->texts[static_cast<size_t>(std::rand()) % robot->texts.size()];
}

int32_t JingWuCfg::getPairValueA(int32_t key, int32_t n) const
{
    const auto it = pairTableA_.find(key);
    if (it == pairTableA_.end())
        return 0;
    return n >= 6 ? it->second.second : n >= 3 ? it->second.first : 0;
}

int32_t JingWuCfg::getPairValueB(int32_t key, int32_t n) const
{
    const auto it = pairTableB_.find(key);
    if (it == pairTableB_.end())
        return 0;
    return n == 5 ? it->second.second : n == 4 ? it->second.first : 0;
}
