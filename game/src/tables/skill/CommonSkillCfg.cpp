#include "tables/skill/CommonSkillCfg.h"

#include "config/TableLog.h"
#include "tables/RowGroups.h"
#include "tables/TableOpen.h"
#include "tables/TableRead.h"

using namespace tables;

namespace
{

constexpr const char* kSourceFile = "Common/Skill/cfg/MenPaiSkill";

} // namespace

bool CommonSkillCfg::create(const char* path)
{
    if (path == nullptr)
    {
        TABLE_ERROR(kSourceFile, __LINE__, "CommonSkillCfg::create fileName NULL");
        return false;
    }
    Tavik::Csv csv(',');
    if (!openOrLog(csv, path, kSourceFile, __LINE__, "CommonSkillCfg::create [%s]文件打开失败", path))
        return false;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        CommonSkillLevelRecord r;
        r.id = cellInt(csv, row, 0);
        r.level = cellInt(csv, row, 1);
        r.description = cellText(csv, row, 2);
        r.needExp = cellInt(csv, row, 3);
        r.needSilver = cellInt(csv, row, 4);
        addToGroup(skills_, index_, r);
    }
    return true;
}

bool menPaiDes::create(const char* path)
{
    if (path == nullptr)
    {
        TABLE_ERROR(kSourceFile, __LINE__, "menPaiDes::create fileName NULL");
        return false;
    }
    Tavik::Csv csv(',');
    if (!openOrLog(csv, path, kSourceFile, __LINE__, "menPaiDes::create [%s]文件打开失败", path))
        return false;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
        records_.push_back({cellInt(csv, row, 0), cellInt(csv, row, 1), cellText(csv, row, 2), cellText(csv, row, 3)});
    return true;
}

MenPaiDesRecord menPaiDes::getDes(int32_t key1, int32_t key2) const
{
    for (const MenPaiDesRecord& r : records_)
        if (r.key1 == key1 && r.key2 == key2)
            return r;
    return {};
}
