// The skill table and its coefficient table.
#pragma once

#include "game/tables/skill/ISkillCfg.h"

#include <unordered_map>

namespace Tavik
{
class TDBCFile;
}

class SkillCfg final : public ISkillCfg
{
public:
    const SkillCfgRecord* getSkillCfg(int32_t skillId) const override;
    const SkillXiShuRecord* getSkillXiShuCfg(int32_t skillId) const override;

    // Reads the binary skill table at path, then the coefficient table; adds and replaces records by id.
    // False for a null path, a table that does not open, a record whose category-and-level cell is empty or
    // malformed (the records before it stay) and a coefficient table that does not open.
    bool create(const char* path);
    // Reads "GameConfig/csv/SkillXiShu.csv" into the coefficient map.
    bool createXiShuCfg();
    // Cells of the form a#b: false for a null text (both 0) and for a single piece (logged, both untouched).
    static bool paraseTwoIntValue(const char* text, int32_t& first, int32_t& second);
    // The special-parameter cell; param is written only when the text names a known mechanic with the right
    // number of pieces.
    static void paraseSkillTeShuParam(Tavik::String text, SkillTeShuParam& param);

private:
    // One record; false ends the load (the category-and-level cell).
    bool loadRecord(const Tavik::TDBCFile& table, int32_t row);

    std::unordered_map<int32_t, SkillCfgRecord> skills_;
    std::unordered_map<int32_t, SkillXiShuRecord> xiShu_;
};
