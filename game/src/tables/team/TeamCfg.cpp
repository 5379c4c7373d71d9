#include "tables/team/TeamCfg.h"

#include "tables/TableOpen.h"
#include "tables/TableRead.h"

using Tavik::String;
using namespace tables;

bool TeamCfg::initCfg()
{
    Tavik::Csv csv(',');
    if (!openOrLog(csv, "GameConfig/csv/team/teamTargetCfg.csv", "Common/Team/TeamCfg", __LINE__,
                   "TeamCfg::initCfg [GameConfig/csv/team/teamTargetCfg.csv]文件打开失败"))
        return true;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        TeamTargetCfgRecord r;
        r.id = cellInt(csv, row, 0);
        r.groupId = cellInt(csv, row, 1);
        r.name = cellText(csv, row, 2);
        r.groupName = cellText(csv, row, 3);
        r.countKind = cellInt(csv, row, 4);
        r.countParam = cellInt(csv, row, 5);
        for (const String& piece : split(cellText(csv, row, 6), ";"))
            if (split(piece, "#").size() == 2)
                r.levelRanges.push_back(piece);
        r.limitDesc = cellText(csv, row, 7);
        r.timeDesc = cellText(csv, row, 8);
        r.countDesc = cellText(csv, row, 9);
        r.extraValue = cellInt(csv, row, 10);
        targets_[r.id] = r;
        groups_[r.groupId].push_back(std::move(r));
    }
    return true;
}

bool TeamCfg::getLevelRange(int32_t id, int32_t index, int32_t playerLevel, int32_t& minimum, int32_t& maximum) const
{
    const auto it = targets_.find(id);
    if (it == targets_.end() || static_cast<uint32_t>(index) >= it->second.levelRanges.size())
        return false;
    const std::vector<String> parts = split(it->second.levelRanges[static_cast<size_t>(index)], "#");
    if (parts.size() != 2)
        return false;
    const auto value = [&](const String& part) { return part == "@1" ? playerLevel : part.toInt(); };
    minimum = value(parts[0]);
    maximum = value(parts[1]);
    return true;
}

bool TeamCfg::getTarget(int32_t id, TeamTargetCfgRecord& out) const
{
    const auto it = targets_.find(id);
    if (it == targets_.end())
        return false;
    out = it->second;
    return true;
}

bool TeamCfg::getTargetText(int32_t id, int32_t index, int32_t playerLevel, String& out) const
{
    int32_t minimum = 0, maximum = 0;
    if (!getLevelRange(id, index, playerLevel, minimum, maximum))
        return false;
    TeamTargetCfgRecord record;
    if (!getTarget(id, record))
        return false;
    out.format("%s  %d级-%d级", record.name.c_str(), minimum, maximum);
    return true;
}
