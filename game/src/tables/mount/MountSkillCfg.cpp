#include "tables/mount/MountSkillCfg.h"

#include "tables/Lookup.h"
#include "tables/TableOpen.h"
#include "tables/TableRead.h"

#include <iterator>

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
    if (!openOrLog(csv, path, "Common/Mount/MountSkillCfg", __LINE__, "MountSkillCfg::load %s 打开失败", path))
        return false;
    skills_.clear();
    // What each column holds, decided once by its header: the first of the six names it equals.
    enum Field
    {
        kNone,
        kId,
        kName,
        kType,
        kResource,
        kEffect,
        kDescription
    };
    static const char* const kHeaders[] = {"技能ID", "技能名称", "技能类型", "资源", "技能效果", "技能描述"};
    std::vector<Field> fields(static_cast<size_t>(csv.getFieldCount()), kNone);
    for (size_t col = 0; col < fields.size(); ++col)
    {
        const String name(csv.getFieldName(static_cast<int32_t>(col)));
        for (size_t h = 0; h < std::size(kHeaders) && fields[col] == kNone; ++h)
            if (name.compareNoCase(kHeaders[h]) == 0)
                fields[col] = static_cast<Field>(h + 1);
    }
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        MountSkillCfgRecord r;
        for (int32_t col = 0; col < static_cast<int32_t>(fields.size()); ++col)
            switch (fields[static_cast<size_t>(col)])
            {
            case kNone:
                break;
            case kId:
                r.id = cellInt(csv, row, col);
                break;
            case kName:
                r.name = cellText(csv, row, col);
                break;
            case kType:
            {
                const String& type = cellText(csv, row, col);
                if (type.compareNoCase("被动") == 0)
                    r.type = MOUNT_SKILL_PASSIVE;
                if (type.compareNoCase("主动") == 0)
                    r.type = MOUNT_SKILL_ACTIVE;
                break;
            }
            case kResource:
                r.resource = cellText(csv, row, col);
                break;
            case kEffect:
            {
                EffectCfgItem item;
                if (parseSkillEffect(cellText(csv, row, col), item))
                    r.effects.push_back(std::move(item));
                break;
            }
            case kDescription:
                r.description = cellText(csv, row, col);
                break;
            }
        skills_[r.id] = std::move(r);
    }
    return true;
}

const MountSkillCfgRecord* MountSkillCfg::getMountSkillCfg(int32_t id) const
{
    return findIn(skills_, id);
}
