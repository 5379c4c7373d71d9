#include "tables/xiulian/XiuLianCfg.h"

#include "config/TableLog.h"
#include "tables/Lookup.h"
#include "tables/TableOpen.h"
#include "tables/TablePieces.h"

using namespace tables;

namespace
{

constexpr const char* kSourceFile = "Common/XiuLian/XiuLianCfg";

} // namespace

bool XiuLianCfg::create(const char* path)
{
    if (path == nullptr)
    {
        TABLE_ERROR(kSourceFile, __LINE__, "XiuLianCfg::create fileName NULL");
        return false;
    }
    Tavik::Csv csv(',');
    if (!openOrLog(csv, path, kSourceFile, __LINE__, "XiuLianCfg::create [%s]文件打开失败", path))
        return false;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        XiuLianCfgRecord r;
        for (int32_t kind = 0; kind < 10; ++kind)
            r.maxima[kind] = cellInt(csv, row, 1 + kind);
        levels_[cellInt(csv, row, 0)] = r;
    }
    return true;
}

const XiuLianCfgRecord* XiuLianCfg::getXiuLian(int32_t level) const
{
    return findIn(levels_, level);
}

const LifeSkillExpCfgRecord* LifeSkillExpCfg::getLifeSkillExp(int32_t level) const
{
    return findIn(levels_, level);
}
