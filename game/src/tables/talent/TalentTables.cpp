#include "tables/talent/TalentTables.h"

#include "tables/Lookup.h"
#include "tables/TableOpen.h"
#include "tables/TableRead.h"

#include <cstring>

using Tavik::String;
using namespace tables;

namespace
{

constexpr const char* kSourceFile = "Common/TalentCfg/TalentCfg";

struct Career
{
    const char* name;
    int32_t id;
};

const Career kCareers[] = {{"守护", 1}, {"刀客", 2}, {"射手", 3}, {"狂战", 4},
                           {"游侠", 6}, {"医师", 7}, {"猎影", 8}, {"沙弥", 9}};

// A parameter name and the slots its values go to (second: -1 for a name with one value).
struct TalentParam
{
    const char* name;
    int32_t first;
    int32_t second;
};

const TalentParam kBasicParams[] = {
    {"天赋金身", 0, 1},       {"天赋法盾", 3, 4},       {"天赋坚甲", 6, -1},      {"天赋魔抗", 8, -1},
    {"天赋强壮", 10, -1},     {"天赋老兵", 12, -1},     {"天赋神行", 14, -1},     {"天赋狂怒", 16, -1},
    {"天赋济世", 18, -1},     {"天赋聚神", 20, -1},     {"天赋嘲讽", 22, -1},     {"天赋一线生机", 24, -1},
    {"天赋狂暴血脉", 27, -1}, {"天赋物理抗暴", 30, -1}, {"天赋法术抗暴", 32, -1}, {"天赋自然抗性", 34, -1},
};

const TalentParam kAdvancedParams[] = {
    {"进阶金身", 2, -1},      {"进阶法盾", 5, -1},      {"进阶坚甲", 7, -1},      {"进阶魔抗", 9, -1},
    {"进阶强壮", 11, -1},     {"进阶老兵", 13, -1},     {"进阶神行", 15, -1},     {"进阶狂怒", 17, -1},
    {"进阶济世", 19, -1},     {"进阶聚神", 21, -1},     {"进阶嘲讽", 23, -1},     {"进阶一线生机", 25, 26},
    {"进阶狂暴血脉", 28, 29}, {"进阶物理抗暴", 31, -1}, {"进阶法术抗暴", 33, -1}, {"进阶自然抗性", 35, -1},
};

// Sets the slots of the first name that equals piece 0 (byte for byte). A second value is taken only when the
// cell has a third piece.
template <size_t N>
void parseParam(const String& text, const TalentParam (&names)[N], NewPlayerTalentParams& params)
{
    const std::vector<String> pieces = split(text, "#");
    if (pieces.size() < 2)
        return;
    for (const TalentParam& p : names)
    {
        if (std::strcmp(pieces[0].c_str(), p.name) != 0)
            continue;
        params.slots[p.first] = pieces[1].toInt();
        if (p.second >= 0 && pieces.size() >= 3)
            params.slots[p.second] = pieces[2].toInt();
        return;
    }
}

} // namespace

const CharTalentCfgRecord* CharTalentCfg::getCharTalentCfg(int32_t id) const
{
    return findIn(records_, id);
}

bool CharTalentCfg::create(const char* path)
{
    Tavik::Csv csv(',');
    if (!openOrLog(csv, path, kSourceFile, __LINE__, "CharTalentCfg::create [%s] CharTalentCfg open error",
                   path ? path : ""))
        return false;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        CharTalentCfgRecord r;
        r.id = cellInt(csv, row, 0);
        r.layer = cellInt(csv, row, 1);
        const String& career = cellText(csv, row, 2);
        for (const Career& c : kCareers)
            if (career.compareNoCase(c.name) == 0)
            {
                r.career = c.id;
                break;
            }
        r.name = cellText(csv, row, 3);
        r.icon = cellText(csv, row, 4);
        r.extraValue = cellInt(csv, row, 5);
        r.needLevel = cellInt(csv, row, 6);
        for (int32_t col = 7; col <= 11; ++col)
            r.levelSkills.push_back(cellInt(csv, row, col));
        for (const String& piece : split(cellText(csv, row, 12), ";"))
        {
            const std::vector<int32_t> v = intList(piece, "#");
            if (v.size() == 2)
                r.pairs.emplace_back(v[0], v[1]);
        }
        for (int32_t k = 0; k < 6; ++k)
            r.costFactors[k] = cellFloat(csv, row, 13 + k);
        for (int32_t col = 19; col <= 23; ++col)
            r.levelTexts.push_back(cellText(csv, row, col));
        records_[r.id] = std::move(r);
    }
    return true;
}

const NewPlayerTalentCfgRecord* NewPlayerTalentCfg::getNewPlayerTalentCfg(uint16_t id) const
{
    return findIn(records_, id);
}

void NewPlayerTalentCfg::parseBasicParam(const String& text)
{
    parseParam(text, kBasicParams, params_);
}

void NewPlayerTalentCfg::parseAdvancedParam(const String& text)
{
    parseParam(text, kAdvancedParams, params_);
}

bool NewPlayerTalentCfg::create()
{
    Tavik::Csv csv(',');
    if (!openOrLog(csv, "GameConfig/csv/PlayerTalent/NewPlayerTalent.csv", kSourceFile, __LINE__,
                   "NewPlayerTalentCfg::create NewPlayerTalent.csv open error"))
        return false;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        NewPlayerTalentCfgRecord r;
        r.id = static_cast<uint16_t>(cellInt(csv, row, 0));
        r.name = cellText(csv, row, 1);
        const String& grade = cellText(csv, row, 2);
        if (grade == "高级天赋")
            r.grade = NEW_TALENT_HIGH;
        else if (grade == "进阶天赋")
            r.grade = NEW_TALENT_ADVANCED;
        r.activeIcon = cellText(csv, row, 3);
        r.inactiveIcon = cellText(csv, row, 4);
        String effect(cellText(csv, row, 5));
        EffectCfgParse::getSingleton()->parseEffectCfg(effect, r.effect);
        parseBasicParam(cellText(csv, row, 6));
        parseAdvancedParam(cellText(csv, row, 7));
        for (int32_t k = 0; k < 8; ++k)
            r.levelTexts[k] = cellText(csv, row, 8 + k);
        const std::vector<int32_t> values = intList(cellText(csv, row, 16), "#");
        for (size_t k = 0; k < values.size() && k < 8; ++k)
            r.levelValues[k] = values[k];
        records_[r.id] = std::move(r);
    }
    return true;
}

const TalentPointCfgRecord* TalentPointCfg::getTalentPointCfg(int32_t id) const
{
    return findIn(records_, id);
}

bool TalentPointCfg::create(const char* path)
{
    Tavik::Csv csv(',');
    if (!openOrLog(csv, path, kSourceFile, __LINE__, "TalentPointCfg::create [%s] TalentPointCfg open error",
                   path ? path : ""))
        return false;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        const int32_t id = cellInt(csv, row, 0);
        records_[id] = {id, cellInt(csv, row, 1)};
    }
    return true;
}
