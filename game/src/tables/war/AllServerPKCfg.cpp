#include "tables/war/AllServerPKCfg.h"

#include "tables/TableCells.h"
#include "tables/TablePieces.h"
#include "tables/war/WarTableLoad.h"

#include <limits>

using Tavik::String;
using namespace tables;

namespace
{

constexpr const char* kSource = "Common/WarSystem/AllServerPK/AllServerPKCfg";
constexpr const char* kFolder = "GameConfig/csv/WarSystem/AllServerPK/";

} // namespace

void CAllServerPKCfg::create()
{
    const bool basic = LoadBasicCfg();
    const bool levels = LoadScoreLevel();
    const bool tips = LoadTipCfg();
    loaded_ = loaded_ && basic && levels && tips;
}

bool CAllServerPKCfg::LoadBasicCfg()
{
    const String path = String(kFolder) + "AllServerPKBasic.csv";
    Tavik::Csv csv(',');
    if (!openLogged(csv, path.c_str(), kSource, __LINE__, "CAllServerPKCfg::LoadBasicCfg"))
        return false;
    AllServerPKBasicCfg& b = basic_;
    b.baseId = cellInt(csv, 0, 0);
    const auto addBracket = [&](int32_t index, int32_t value, int16_t lower, int16_t upper) {
        b.brackets.push_back({index, value, lower, upper});
    };
    if (!readScoreBrackets(cellText(csv, 0, 1), addBracket))
        return false;
    for (const std::array<int32_t, 2>& e : intEntries<2>(cellText(csv, 0, 2), ";", "#"))
        b.pairList.emplace_back(e[0], e[1]);
    if (b.pairList.empty())
        return false;
    b.value3 = cellInt(csv, 0, 3);
    b.value4 = cellInt(csv, 0, 4);
    b.value5 = low16s(cellInt(csv, 0, 5));
    b.value6 = low8s(cellInt(csv, 0, 6));
    for (int32_t id : intList(cellText(csv, 0, 7), "#"))
        b.listedIds.insert(id);
    b.value8 = low16s(cellInt(csv, 0, 8));
    b.value9 = cellInt(csv, 0, 9);
    b.value10 = low8s(cellInt(csv, 0, 10));
    b.value11 = cellInt(csv, 0, 11);
    b.scoreCap = cellInt(csv, 0, 12);
    readNumberMap(cellText(csv, 0, 13), b.valueMap13);
    for (const std::vector<String>& p : groups(cellText(csv, 0, 14), ";", "#"))
        if (p.size() == 6)
            b.winAwards[p[0].toInt()] = {p[0].toInt(),   p[1].toInt(), p[3].toInt(),
                                         p[2].toFloat(), p[5].toInt(), p[4].toFloat()};
    if (b.winAwards.size() > 8)
        return false;
    b.rankingClosed = cellInt(csv, 0, 15) > 0;
    b.value16 = cellInt(csv, 0, 16);
    for (int32_t col = 17; col <= 18; ++col)
        for (const std::array<int32_t, 6>& e : intEntries<6>(cellText(csv, 0, col), ";", "#", Count::AtLeast))
        {
            AllServerPKIntRow row;
            std::copy(e.begin(), e.end(), row.values);
            (col == 17 ? b.rows17 : b.rows18).push_back(row);
        }
    b.maxFightCount = low16(cellInt(csv, 0, 19));
    leadingPair(cellText(csv, 0, 20), "#", b.value20a, b.value20b);
    return true;
}

bool CAllServerPKCfg::LoadScoreLevel()
{
    const String path = String(kFolder) + "AllServerPKScoreLevel.csv";
    Tavik::Csv csv(',');
    if (!openLogged(csv, path.c_str(), kSource, __LINE__, "CAllServerPKCfg::LoadScoreLevel"))
        return false;
    int32_t counter = 0;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        AllServerPKScoreLevel r;
        r.level = low8(++counter);
        r.name = cellText(csv, row, 1);
        if (!exactPair(cellText(csv, row, 2), "#", r.minScore, r.maxScore) || r.minScore > r.maxScore)
            return false;
        for (const std::vector<String>& p : groups(cellText(csv, row, 3), ";", "#"))
        {
            if (p.size() != 2)
                return false;
            r.awardItems.emplace_back(p[0].toInt(), p[1].toInt());
        }
        r.awardId = cellInt(csv, row, 4);
        r.segmentImage = cellText(csv, row, 5);
        r.badgeImage = cellText(csv, row, 6);
        r.showStars = cellInt(csv, row, 7) > 0;
        r.promoteEffect = cellText(csv, row, 8);
        r.demoteEffect = cellText(csv, row, 9);
        r.value10 = cellInt(csv, row, 10);
        scoreLevels_.push_back(std::move(r));
    }
    return true;
}

bool CAllServerPKCfg::LoadTipCfg()
{
    const String path = String(kFolder) + "AllServerPKTip.csv";
    Tavik::Csv csv(',');
    if (!openLogged(csv, path.c_str(), kSource, __LINE__, "CAllServerPKCfg::LoadTipCfg"))
        return false;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
        tips_.push_back(cellText(csv, row, 1));
    return true;
}

const AllServerPKScoreLevel* CAllServerPKCfg::getLevelByScore(int32_t score) const
{
    for (const AllServerPKScoreLevel& r : scoreLevels_)
        if (r.minScore <= score && score <= r.maxScore)
            return &r;
    return nullptr;
}

String CAllServerPKCfg::getScoreLevelName(int32_t score) const
{
    const AllServerPKScoreLevel* r = loaded_ ? getLevelByScore(score) : nullptr;
    return r ? r->name : String();
}

int32_t CAllServerPKCfg::getLevelNumberByScore(int32_t score) const
{
    const AllServerPKScoreLevel* r = getLevelByScore(score);
    return r ? r->level : 0;
}

const AllServerPKScoreLevel* CAllServerPKCfg::getLevelByNumber(int32_t number) const
{
    for (const AllServerPKScoreLevel& r : scoreLevels_)
        if (r.level == number)
            return &r;
    return nullptr;
}

String CAllServerPKCfg::getLevelNameByNumber(int32_t number) const
{
    const AllServerPKScoreLevel* r = getLevelByNumber(number);
    return r ? r->name : String();
}

int32_t CAllServerPKCfg::getLevelAwardId(int32_t number) const
{
    const AllServerPKScoreLevel* r = getLevelByNumber(number);
    return r ? r->awardId : 0;
}

const AllServerPKBracket* CAllServerPKCfg::bracketOf(int32_t x) const
{
    if (!loaded_)
        return nullptr;
    for (const AllServerPKBracket& b : basic_.brackets)
        if (b.lower <= x && x <= b.upper)
            return &b;
    return nullptr;
}

int32_t CAllServerPKCfg::getBracketValue(int32_t x) const
{
    const AllServerPKBracket* b = bracketOf(x);
    return b ? b->value : 0;
}

int32_t CAllServerPKCfg::getBracketIndex(int32_t x) const
{
    const AllServerPKBracket* b = bracketOf(x);
    return b ? b->index : 0;
}

std::vector<int32_t> CAllServerPKCfg::getBracketIndicesByValue(int32_t v) const
{
    std::vector<int32_t> out;
    for (const AllServerPKBracket& b : basic_.brackets)
        if (b.value == v)
            out.push_back(b.index);
    return out;
}
