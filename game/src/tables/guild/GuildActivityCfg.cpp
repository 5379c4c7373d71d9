#include "tables/guild/GuildActivityCfg.h"

#include "config/TableLog.h"
#include "tables/TableOpen.h"
#include "tables/TablePieces.h"

using Tavik::String;
using namespace tables;

namespace
{

// Appends the battle rows of an open file. The lists of a group repeat its id when withId is set.
void readBattles(const Tavik::Csv& csv, bool withId, std::vector<BattleRangeCfgRecord>& out)
{
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        BattleRangeCfgRecord r;
        readRangeOrNone(cellText(csv, row, 0), r.lower, r.upper);
        for (const std::vector<int32_t>& e : entryLists(cellText(csv, row, 1)))
            if (e.size() >= 2)
                r.groups[e[0]].assign(e.begin() + (withId ? 0 : 1), e.end());
        out.push_back(std::move(r));
    }
}

const BattleRangeCfgRecord* findBattle(const std::vector<BattleRangeCfgRecord>& battles, int32_t value)
{
    for (const BattleRangeCfgRecord& r : battles)
        if (r.lower <= value && value <= r.upper)
            return &r;
    return nullptr;
}

// The cell forms of the settings rows.
void appendList(const Tavik::Csv& csv, int32_t col, std::vector<int32_t>& list)
{
    for (int32_t n : intList(cellText(csv, 0, col), "#"))
        list.push_back(n);
}

void readPair(const Tavik::Csv& csv, int32_t col, GuildIntPair& pair)
{
    const std::vector<int32_t> v = intList(cellText(csv, 0, col), "#");
    if (v.size() == 2)
        pair = {v[0], v[1]};
}

void readRealPair(const Tavik::Csv& csv, int32_t col, GuildRealPair& pair)
{
    const std::vector<String> p = split(cellText(csv, 0, col), "#");
    if (p.size() == 2)
        pair = {p[0].toFloat(), p[1].toInt()};
}

void appendWeighted(const Tavik::Csv& csv, int32_t col, std::vector<WeightedIntList>& list)
{
    int32_t total = 0;
    for (const std::vector<int32_t>& e : entryLists(cellText(csv, 0, col)))
        if (e.size() >= 2)
        {
            total = saturatingAdd(total, e[0]);
            list.push_back({total, std::vector<int32_t>(e.begin() + 1, e.end())});
        }
}

} // namespace

bool UnionQiangDaoCfg::create()
{
    constexpr const char* source = "Common/Union/UnionQiangDaoCfg";
    {
        Tavik::Csv csv(',');
        if (!openOrLog(csv, "GameConfig/csv/Uinon/BanPaiQiangDaoBattle.csv", source, __LINE__,
                       "UnionQiangDaoCfg::create 文件打开失败GameConfig/csv/Uinon/BanPaiQiangDaoBattle.csv"))
            return false;
        readBattles(csv, true, battles_);
    }
    Tavik::Csv csv(',');
    if (!openOrLog(csv, "GameConfig/csv/Uinon/BanPaiQiangDaoRefresh.csv", source, __LINE__,
                   "UnionQiangDaoCfg::create 文件打开失败GameConfig/csv/Uinon/BanPaiQiangDaoRefresh.csv"))
        return false;
    UnionQiangDaoRefreshCfg& s = refreshCfg_;
    s.value0 = cellInt(csv, 0, 0);
    s.text1 = cellText(csv, 0, 1);
    appendList(csv, 2, s.list2);
    readPair(csv, 3, s.pair3);
    readPair(csv, 4, s.pair4);
    readRealPair(csv, 5, s.real5);
    appendWeighted(csv, 6, s.weighted6);
    readRealPair(csv, 7, s.real7);
    appendWeighted(csv, 8, s.weighted8);
    readRealPair(csv, 9, s.real9);
    appendWeighted(csv, 10, s.weighted10);
    readRealPair(csv, 11, s.real11);
    appendWeighted(csv, 12, s.weighted12);
    s.value13 = cellInt(csv, 0, 13);
    s.value14 = cellInt(csv, 0, 14);
    s.value15 = cellInt(csv, 0, 15);
    return true;
}

const BattleRangeCfgRecord* UnionQiangDaoCfg::getBattleCfg(int32_t value) const
{
    return findBattle(battles_, value);
}

bool MenPaiRuQingCfg::create(const char* path)
{
    constexpr const char* source = "Common/MenPaiRuQing/MenPaiRuQingCfg";
    if (path == nullptr)
    {
        TABLE_ERROR(source, __LINE__, "MenPaiRuQingCfg::create fileName NULL");
        return false;
    }
    {
        Tavik::Csv csv(',');
        if (!openOrLog(csv, path, source, __LINE__, "MenPaiRuQingCfg::create [%s]文件打开失败", path))
            return false;
        if (csv.rowCount() == 0)
        {
            TABLE_ERROR(source, __LINE__, "MenPaiRuQingCfg::create [%s]文件打开失败", path);
            return false;
        }
        MenPaiRuQingSettingCfg& s = setting_;
        s.value0 = cellInt(csv, 0, 0);
        s.text1 = cellText(csv, 0, 1);
        appendList(csv, 2, s.list2);
        readPair(csv, 3, s.pair3);
        readPair(csv, 4, s.pair4);
        readPair(csv, 5, s.pair5);
        appendList(csv, 6, s.list6);
        readRealPair(csv, 7, s.real7);
        appendWeighted(csv, 8, s.weighted8);
        readPair(csv, 9, s.pair9);
        readRealPair(csv, 10, s.real10);
        appendWeighted(csv, 11, s.weighted11);
        readPair(csv, 12, s.pair12);
        readRealPair(csv, 13, s.real13);
        appendWeighted(csv, 14, s.weighted14);
        readPair(csv, 15, s.pair15);
        readRealPair(csv, 16, s.real16);
        appendWeighted(csv, 17, s.weighted17);
        readPair(csv, 18, s.pair18);
        readRealPair(csv, 19, s.real19);
        readPair(csv, 20, s.pair20);
        s.value21 = cellInt(csv, 0, 21);
    }
    Tavik::Csv csv(',');
    if (!openOrLog(csv, "GameConfig/csv/MenPaiRuQing/MenPaiRuQingBattle.csv", source, __LINE__,
                   "MenPaiRuQingCfg::create [GameConfig/csv/MenPaiRuQing/MenPaiRuQingBattle.csv]文件打开失败"))
        return true;
    readBattles(csv, false, battles_);
    return true;
}

const BattleRangeCfgRecord* MenPaiRuQingCfg::getBattleCfg(int32_t value) const
{
    return findBattle(battles_, value);
}

bool bangPaiYanHuaCfg::create()
{
    constexpr const char* path = "GameConfig/csv/Uinon/BangPaiYanHuaHuoDong.csv";
    Tavik::Csv csv(',');
    if (!csv.open(path) || csv.rowCount() == 0)
    {
        TABLE_ERROR("Common/Union/bangPaiYanHuaCfg", __LINE__, "bangPaiYanHuaCfg::create [%s]文件打开失败", path);
        return false;
    }
    BangPaiYanHuaSettings& s = settings_;
    s.value0 = cellInt(csv, 0, 0);
    for (auto [col, pair] : {std::pair{1, &s.pair1}, std::pair{2, &s.pair2}})
    {
        const std::vector<int32_t> v = intList(cellText(csv, 0, col), "#");
        *pair = v.size() == 2 ? GuildIntPair{v[0], v[1]} : GuildIntPair{-1, -1};
    }
    for (const std::vector<int32_t>& e : entryLists(cellText(csv, 0, 3)))
        if (e.size() == 3)
            s.triples3.push_back(e);
    const auto pairsOf = [&](int32_t col, std::vector<GuildIntPair>& list)
    {
        for (const std::vector<int32_t>& e : entryLists(cellText(csv, 0, col)))
            if (e.size() == 2)
                list.push_back({e[0], e[1]});
    };
    pairsOf(4, s.pairs4);
    pairsOf(5, s.pairs5);
    s.float6 = cellFloat(csv, 0, 6);
    pairsOf(7, s.pairs7);
    pairsOf(8, s.pairs8);
    s.float9 = cellFloat(csv, 0, 9);
    loadBattles();
    return true;
}

void bangPaiYanHuaCfg::loadBattles()
{
    constexpr const char* path = "GameConfig/csv/Uinon/BangPaiYanHuaXiaoShuRenBattle.csv";
    Tavik::Csv csv(',');
    if (!openOrLog(csv, path, "Common/Union/bangPaiYanHuaCfg", __LINE__,
                   "bangPaiYanHuaCfg::loadBattles [%s]文件打开失败", path))
        return;
    readBattles(csv, false, settings_.battles);
}

const BattleRangeCfgRecord* bangPaiYanHuaCfg::getBattleCfg(int32_t value) const
{
    return findBattle(settings_.battles, value);
}
