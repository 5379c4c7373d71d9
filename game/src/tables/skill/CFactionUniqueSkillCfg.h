#pragma once

#include "game/tables/skill/IFactionUniqueSkillCfg.h"

#include <map>

class CFactionUniqueSkillCfg final : public IFactionUniqueSkillCfg
{
public:
    const FactionUniqueSkillRecord* getUniqueSkill(int32_t id) const override;
    // A row is all or nothing: the first with a compound column of the wrong piece count ends the load with
    // false (silently); rows stored before it stay. A file that does not open is logged.
    bool create();
    // Five "#" pieces into out; false (out untouched) for another count.
    static bool parseFiveInts(const Tavik::String& text, std::array<int32_t, 5>& out);

private:
    std::map<int32_t, FactionUniqueSkillRecord> skills_;
};
