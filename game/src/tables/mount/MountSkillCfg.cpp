#include "tables/mount/MountSkillCfg.h"

#include "config/TableLog.h"
#include "tables/TableRead.h"

using Tavik::String;
using namespace tables;

bool MountSkillCfg::parseSkillEffect(const String& text, EffectCfgItem& item)
{
    if (split(text, "#").empty())
        return false;
    String whole(text);
    return EffectCfgParse::getSingleton()->parseEffectCfg(whole, item);
}

bool MountSkillCfg::load()
{
    constexpr const char* path = "GameConfig/csv/Mount/MountSkill.csv";
    Tavik::Csv csv(',');
    if (!csv.open(path))
    {
        TABLE_ERROR("Common/Mount/MountSkillCfg", __LINE__, "MountSkillCfg::load %s 打开失败", path);
        return false;
    }
    skills_.clear();
    const int32_t columns = csv.getFieldCount();
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        MountSkillCfgRecord r;
        for (int32_t col = 0; col < columns; ++col)
        {
            const String name(csv.getFieldName(col));
            if (name.compareNoCase("技能ID") == 0)
                r.id = cellInt(csv, row, col);
            else if (name.compareNoCase("技能名称") == 0)
                r.name = cellText(csv, row, col);
            else if (name.compareNoCase("技能类型") == 0)
            {
                const String& type = cellText(csv, row, col);
                if (type.compareNoCase("被动") == 0)
                    r.type = MOUNT_SKILL_PASSIVE;
                if (type.compareNoCase("主动") == 0)
                    r.type = MOUNT_SKILL_ACTIVE;
            }
            else if (name.compareNoCase("资源") == 0)
                r.resource = cellText(csv, row, col);
            else if (name.compareNoCase("技能效果") == 0)
            {
                EffectCfgItem item;
                if (parseSkillEffect(cellText(csv, row, col), item))
                    r.effects.push_back(std::move(item));
            }
            else if (name.compareNoCase("技能描述") == 0)
                r.description = cellText(csv, row, col);
        }
        skills_[r.id] = std::move(r);
    }
    return true;
}

const MountSkillCfgRecord* MountSkillCfg::getMountSkillCfg(int32_t id) const
{
    const auto it = skills_.find(id);
    return it == skills_.end() ? nullptr : &it->second;
}
