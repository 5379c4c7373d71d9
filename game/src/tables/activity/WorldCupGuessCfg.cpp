#include "tables/activity/WorldCupGuessCfg.h"

#include "tables/Lookup.h"
#include "tables/TableOpen.h"
#include "tables/TablePieces.h"

using Tavik::String;
using namespace tables;

namespace
{

constexpr const char* kSourceFile = "Common/WorldCupGuess/WorldCupGuessCfg";
constexpr const char* kMessage = "CWorldCupGuessMgr::loadGroupCsvCfgg [%s]文件打开失败";

} // namespace

bool WorldCupGuessCfg::hasGroup(int32_t key) const
{
    return groups_.count(key) != 0;
}

String WorldCupGuessCfg::getGroupName(int32_t key) const
{
    const String* name = findIn(groups_, key);
    return name ? *name : String("——");
}

bool WorldCupGuessCfg::loadGroupCsvCfg()
{
    constexpr const char* kPath = "GameConfig/csv/WorldCupGroup.csv";
    Tavik::Csv csv(',');
    if (!openOrLog(csv, kPath, kSourceFile, __LINE__, kMessage, kPath))
        return false;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
        groups_.try_emplace(cellInt(csv, row, 0), cellText(csv, row, 1));
    return true;
}

String CWorldCupSupportCfg::getSupportText(int32_t key) const
{
    const String* text = findIn(texts_, key);
    return text ? *text : String();
}

bool CWorldCupSupportCfg::loadSupportCsvCfg()
{
    constexpr const char* kPath = "GameConfig/csv/WorldCupSupport.csv";
    Tavik::Csv csv(',');
    if (!openOrLog(csv, kPath, kSourceFile, __LINE__, kMessage, kPath))
        return false;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
        texts_[cellInt(csv, row, 0)] = cellText(csv, row, 1);
    return true;
}
