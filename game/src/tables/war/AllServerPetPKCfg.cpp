#include "tables/war/AllServerPetPKCfg.h"

#include "game/core/GlobalProvider.h"
#include "tables/Lookup.h"
#include "tables/TableCells.h"
#include "tables/TablePieces.h"
#include "tables/war/WarTableLoad.h"

#include <algorithm>
#include <limits>

using Tavik::String;
using namespace tables;

namespace
{

constexpr const char* kSource = "..\\..\\..\\Common\\WarSystem\\AllServerPetPK\\AllServerPetPKCfg";
constexpr const char* kFolder = "GameConfig/csv/WarSystem/AllServerPetPK/";
constexpr int32_t kLotterySlots = 8;

// Opens a file of the folder; a missing one logs the loader with the bare file name.
bool openIn(Tavik::Csv& csv, const char* name, int line, const char* loader)
{
    return openLogged(csv, (String(kFolder) + name).c_str(), kSource, line, loader, name);
}

// The first two numbers of a list of at least two.
bool firstTwo(const String& text, int32_t& first, int32_t& second)
{
    std::vector<int32_t> v;
    CAllServerPetPKCfg::parseIntList(text, v);
    if (v.size() < 2)
        return false;
    first = v[0];
    second = v[1];
    return true;
}

} // namespace

void CAllServerPetPKCfg::create()
{
    for (bool ok : {loadASPPKScoreLvCfg(), loadASPPKBasicCfg(), loadASPPKWeekSkillCfg(), loadASPPKSkillCfg(),
                    loadASPPKLotteryAwardCfg()})
        loaded_ = loaded_ && ok;
}

void CAllServerPetPKCfg::parseIntPair(const String& text, int32_t& first, int32_t& second)
{
    leadingPair(text, "#", first, second);
}

void CAllServerPetPKCfg::parseIntList(const String& text, std::vector<int32_t>& out)
{
    for (int32_t v : intList(text, "#"))
        out.push_back(v);
}

void CAllServerPetPKCfg::parsePairList(const String& text, std::vector<std::pair<int32_t, int32_t>>& out)
{
    for (const std::vector<String>& p : groups(text, ";", "#"))
        if (p.size() >= 2)
            out.emplace_back(p[0].toInt(), p[1].toInt());
}

void CAllServerPetPKCfg::parsePairMap(const String& text, std::map<int32_t, std::pair<int32_t, int32_t>>& out)
{
    for (const std::vector<String>& p : groups(text, ";", "#"))
    {
        if (p.size() < 3)
            return; // the first short group ends the cell
        out[p[0].toInt()] = {p[1].toInt(), p[2].toInt()};
    }
}

void CAllServerPetPKCfg::parseIntMap(const String& text, std::map<int32_t, int32_t>& out)
{
    for (const std::vector<String>& p : groups(text, ";", "#"))
    {
        if (p.size() < 2)
            return;
        out[p[0].toInt()] = p[1].toInt();
    }
}

void CAllServerPetPKCfg::parseFourInts(const String& text, int32_t (&out)[4])
{
    readInts(text, "#", 4, out, Count::AtLeast);
}

int32_t CAllServerPetPKCfg::parseDate(const String& text)
{
    const std::vector<int32_t> v = intList(text, "#");
    if (v.size() < 3)
        return 0;
    // The year and month the helper lowers by 1900 and 1 are kept where that cannot overflow.
    const int32_t year = std::max(v[0], std::numeric_limits<int32_t>::min() + 1900);
    const int32_t month = std::max(v[1], std::numeric_limits<int32_t>::min() + 1);
    return static_cast<int32_t>(GlobalProvider::makeTime(year, month, v[2], 0, 0, 0)); // the low 32 bits
}

bool CAllServerPetPKCfg::loadASPPKBasicCfg()
{
    Tavik::Csv csv(',');
    if (!openIn(csv, "AllServerPetPKBasic.csv", 185, "CAllServerPetPKCfg::loadASPPKBasicCfg"))
        return false;
    AllServerPetPKBaseCfg& b = base_;
    const auto addRange = [&](int32_t index, int32_t value, int16_t low, int16_t high) {
        b.scoreRanges.push_back({index, value, low, high});
    };
    if (!readScoreBrackets(cellText(csv, 0, 0), addRange))
        return false;
    b.column1Value = cellInt(csv, 0, 1);
    parsePairList(cellText(csv, 0, 2), b.column2Pairs);
    b.column3Value = cellInt(csv, 0, 3);
    parsePairList(cellText(csv, 0, 4), b.column4Pairs);
    b.column5Value = cellInt(csv, 0, 5);
    if (!firstTwo(cellText(csv, 0, 6), b.column6First, b.column6Second))
        return false;
    b.column7Value = cellInt(csv, 0, 7);
    b.column8Value = cellInt(csv, 0, 8);
    b.weekSkillStartDate = parseDate(cellText(csv, 0, 9));
    b.quickPanelOffset = cellInt(csv, 0, 10);
    parseIntPair(cellText(csv, 0, 11), b.weeklyBattleCount, b.column11Second);
    b.normalDrawScore = cellInt(csv, 0, 12);
    b.advancedDrawScore = cellInt(csv, 0, 13);
    b.column14Value = cellInt(csv, 0, 14);
    return true;
}

bool CAllServerPetPKCfg::loadASPPKScoreLvCfg()
{
    Tavik::Csv csv(',');
    if (!openIn(csv, "AllServerPetPKScoreLevel.csv", 332, "CAllServerPetPKCfg::loadASPPKScoreLvCfg"))
        return false;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        AllServerPetPKScoreLvCfg r;
        r.levelId = cellInt(csv, row, 0);
        r.name = cellText(csv, row, 1);
        parseIntPair(cellText(csv, row, 2), r.requiredScore, r.column2Second);
        r.valueMap3.value = cellInt(csv, row, 3);
        parsePairMap(cellText(csv, row, 4), r.valueMap3.entries);
        r.valueMap5.value = cellInt(csv, row, 5);
        parsePairMap(cellText(csv, row, 6), r.valueMap5.entries);
        parseIntPair(cellText(csv, row, 7), r.column7First, r.column7Second);
        r.column8Value = cellInt(csv, row, 8);
        parseIntMap(cellText(csv, row, 9), r.column9Map);
        parseIntMap(cellText(csv, row, 10), r.column10Map);
        r.column11Value = cellInt(csv, row, 11);
        if (!firstTwo(cellText(csv, row, 12), r.column12First, r.column12Second))
            return false;
        r.image = cellText(csv, row, 13);
        r.awardIcon = cellText(csv, row, 14);
        parseFourInts(cellText(csv, row, 15), r.column15Values);
        parseFourInts(cellText(csv, row, 16), r.column16Values);
        if (!firstTwo(cellText(csv, row, 17), r.firstAllowance, r.secondAllowance))
            return false;
        parsePairList(cellText(csv, row, 18), r.awards.levelAwards);
        r.awards.levelAwardFlag = cellInt(csv, row, 19);
        scoreLevels_[r.levelId] = std::move(r);
    }
    return true;
}

bool CAllServerPetPKCfg::loadASPPKWeekSkillCfg()
{
    Tavik::Csv csv(',');
    if (!openIn(csv, "AllServerPetPKWeekSkill.csv", 407, "CAllServerPetPKCfg::loadASPPKWeekSkillCfg"))
        return false;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
        weekSkills_.push_back({cellInt(csv, row, 0), cellText(csv, row, 1), cellInt(csv, row, 2), cellText(csv, row, 3),
                               cellText(csv, row, 4), cellText(csv, row, 5), cellText(csv, row, 6)});
    return true;
}

bool CAllServerPetPKCfg::loadASPPKSkillCfg()
{
    Tavik::Csv csv(',');
    if (!openIn(csv, "AllServerPetPKSkill.csv", 433, "CAllServerPetPKCfg::loadASPPKSkillCfg"))
        return false;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        AllServerPetPKSkillCfg r;
        r.column0Value = cellInt(csv, row, 0);
        r.unlockValue = cellInt(csv, row, 1);
        for (int32_t i = 0; i < 4; ++i)
            r.options[i] = {cellInt(csv, row, 2 + 2 * i), cellInt(csv, row, 3 + 2 * i)};
        talents_.push_back(r);
    }
    return true;
}

bool CAllServerPetPKCfg::loadASPPKLotteryAwardCfg()
{
    Tavik::Csv csv(',');
    if (!openIn(csv, "AllServerPetPKLotteryAwar.csv", 461, "CAllServerPetPKCfg::loadASPPKLotteryAwardCfg"))
        return false;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        AllServerPetPKLotteryCfg r;
        r.slotId = cellInt(csv, row, 0);
        std::vector<int32_t> lists[3];
        for (int32_t i = 0; i < 3; ++i)
            parseIntList(cellText(csv, row, 1 + i), lists[i]);
        if (lists[0].size() != lists[1].size() || lists[1].size() != lists[2].size())
            return false;
        for (size_t j = 0; j < lists[0].size(); ++j)
            r.items.push_back({lists[0][j], lists[1][j], lists[2][j]});
        r.effect = cellText(csv, row, 4);
        (r.slotId < 100 ? normalLottery_ : advancedLottery_).push_back(std::move(r));
    }
    return true;
}

const AllServerPetPKScoreLvCfg* CAllServerPetPKCfg::getScoreLvCfg(int32_t levelId) const
{
    return findIn(scoreLevels_, levelId);
}

const AllServerPetPKWeekSkillCfg* CAllServerPetPKCfg::getCurrentWeekSkill() const
{
    return getWeekSkillAt(global()->getServerTime());
}

const AllServerPetPKWeekSkillCfg* CAllServerPetPKCfg::getWeekSkillAt(int32_t serverTime) const
{
    const int weeks = GlobalProvider::getWeekDiff(base_.weekSkillStartDate, serverTime);
    if (weekSkills_.empty() || weeks < 0)
        return nullptr;
    return &weekSkills_[static_cast<size_t>(weeks) % weekSkills_.size()];
}

const AllServerPetPKSkillCfg* CAllServerPetPKCfg::getSkillCfg(int32_t slot) const
{
    if (slot < 1 || slot > 4 || static_cast<size_t>(slot) > talents_.size())
        return nullptr;
    return &talents_[static_cast<size_t>(slot - 1)];
}

AllServerPetPKLotteryItem CAllServerPetPKCfg::lotteryItem(const std::vector<AllServerPetPKLotteryCfg>& rows,
                                                          int32_t level, int32_t slot)
{
    if (slot < 1 || slot > kLotterySlots || static_cast<size_t>(slot) > rows.size() || level < 1)
        return {};
    const std::vector<AllServerPetPKLotteryItem>& items = rows[static_cast<size_t>(slot - 1)].items;
    if (items.empty())
        return {};
    return static_cast<size_t>(level) > items.size() ? items.back() : items[static_cast<size_t>(level - 1)];
}

std::vector<AllServerPetPKLotteryItem>
CAllServerPetPKCfg::lotteryItems(const std::vector<AllServerPetPKLotteryCfg>& rows, int32_t level)
{
    std::vector<AllServerPetPKLotteryItem> out;
    if (level < 1)
        return out;
    for (int32_t slot = 1; slot <= kLotterySlots; ++slot)
        out.push_back(lotteryItem(rows, level, slot));
    return out;
}

AllServerPetPKLotteryItem CAllServerPetPKCfg::getNormalLotteryItem(int32_t level, int32_t slot) const
{
    return lotteryItem(normalLottery_, level, slot);
}

AllServerPetPKLotteryItem CAllServerPetPKCfg::getAdvancedLotteryItem(int32_t level, int32_t slot) const
{
    return lotteryItem(advancedLottery_, level, slot);
}

std::vector<AllServerPetPKLotteryItem> CAllServerPetPKCfg::getNormalLotteryItems(int32_t level) const
{
    return lotteryItems(normalLottery_, level);
}

std::vector<AllServerPetPKLotteryItem> CAllServerPetPKCfg::getAdvancedLotteryItems(int32_t level) const
{
    return lotteryItems(advancedLottery_, level);
}
