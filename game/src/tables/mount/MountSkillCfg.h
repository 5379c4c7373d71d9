#pragma once

#include "game/tables/mount/IMountSkillCfg.h"

#include <map>

class MountSkillCfg final : public IMountSkillCfg
{
public:
    // Replaces the whole table when the file opens; false when it does not.
    bool load() override;
    // The load the manager's sequences run.
    bool create() { return load(); }
    const MountSkillCfgRecord* getMountSkillCfg(int32_t id) const override;

    // One "技能效果" cell into one effect; false for an empty cell or a text the effect parser rejects.
    static bool parseSkillEffect(const Tavik::String& text, EffectCfgItem& item);

private:
    std::map<int32_t, MountSkillCfgRecord> skills_;
};
