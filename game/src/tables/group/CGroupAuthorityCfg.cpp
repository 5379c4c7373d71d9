#include "tables/group/CGroupAuthorityCfg.h"

#include "tables/TableRead.h"

namespace
{

const char* const kRightColumns[] = {"创建群组",     "邀请加入群组", "被邀请",       "踢出群组",
                                     "踢出被邀请者", "离开群组",     "群组成员任命", "群主更换",
                                     "群组公告",     "群组频道聊天", "群组改名",     "群组解散"};

} // namespace

bool CGroupAuthorityCfg::reload()
{
    rights_.clear();
    Tavik::Csv csv(',');
    if (!csv.open("GameConfig/csv/Group/GroupAuthority.csv"))
        return false;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        int32_t position = 0;
        int32_t mask = 0;
        for (int32_t col = 0; col < csv.getFieldCount(); ++col)
        {
            const Tavik::String name(csv.getFieldName(col));
            if (name.compareNoCase("职位名称") == 0)
            {
                position = tables::cellInt(csv, row, col);
                continue;
            }
            for (int32_t bit = 0; bit < 12; ++bit)
                if (name.compareNoCase(kRightColumns[bit]) == 0 && tables::cellInt(csv, row, col) != 0)
                    mask |= 1 << bit;
        }
        rights_.emplace(position, mask);
    }
    return true;
}

int32_t CGroupAuthorityCfg::getRights(int32_t position) const
{
    const auto it = rights_.find(position);
    return it == rights_.end() ? 0 : it->second;
}
