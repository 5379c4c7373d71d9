#include "tables/pass/TPKillEnemyCfg.h"

#include "config/TableLog.h"
#include "tables/TableCells.h"

using Tavik::String;
using namespace tables;

namespace
{

constexpr const char* kSourceFile = "Common/TPKillEnemyCfg/TPKillEnemyCfg";
constexpr const char* kKillEnemyPath = "GameConfig/csv/ThroughPassKillEnemy/ThroughPassKillEnemy.csv";
constexpr const char* kDuanWuPath = "GameConfig/csv/ThroughPassKillEnemy/DuanWuPass.csv";
constexpr const char* kChallengePath = "GameConfig/csv/ThroughPassKillEnemy/ChallengeTheDead.csv";
constexpr const char* kFindTheOnePath = "GameConfig/csv/ThroughPassKillEnemy/FindTheOne.csv";

// The missing-file line at the line number the log has always named for that file.
void logMissing(int line, const char* path)
{
    TABLE_ERROR(kSourceFile, line, "TPKillEnemyCfg::initCfg [%s]文件打开失败", path);
}

void readDate(const String& text, std::tm& out)
{
    const std::vector<int32_t> v = intList(text, "/");
    if (v.size() != 3)
        return;
    out.tm_year = clampToInt(static_cast<int64_t>(v[0]) - 1900);
    out.tm_mon = clampToInt(static_cast<int64_t>(v[1]) - 1);
    out.tm_mday = v[2];
}

void readFloatPair(const String& text, float (&out)[2])
{
    const std::vector<float> v = floatList(text, "#");
    if (v.size() != 2)
        return;
    out[0] = v[0];
    out[1] = v[1];
}

void readGroupMap(const String& text, std::unordered_map<int32_t, TPKillEnemyGroup>& out)
{
    for (const String& entry : split(text, ";"))
    {
        const std::vector<int32_t> v = intList(entry, "#");
        if (v.size() < 2)
            continue;
        const size_t count = v[1] > 0 ? static_cast<size_t>(v[1]) : 0;
        const size_t leadEnd = std::min(v.size(), 2 + count);
        TPKillEnemyGroup& group = out[v[0]];
        group.key = v[0];
        group.leadList.assign(v.begin() + 2, v.begin() + static_cast<std::ptrdiff_t>(leadEnd));
        group.tailList.assign(v.begin() + static_cast<std::ptrdiff_t>(leadEnd), v.end());
    }
}

// The pass block of row 0; the dragon-boat file holds a date range in column 1.
void readPass(const Tavik::Csv& csv, bool dragonBoat, TPKillEnemyPassInfo& b)
{
    const auto text = [&](int32_t col) -> const String& { return cellText(csv, 0, col); };
    b.number0 = cellInt(csv, 0, 0);
    if (dragonBoat)
    {
        const std::vector<String> range = split(text(1), "-");
        if (range.size() == 2)
        {
            readDate(range[0], b.dates[0]);
            readDate(range[1], b.dates[1]);
        }
    }
    else
        b.number1 = cellInt(csv, 0, 1);
    readClock(text(2), b.dayTime);
    readClock(text(3), b.dayTimes[0]);
    readClock(text(4), b.dayTimes[1]);
    for (const std::vector<String>& p : groups(text(5), ";", "#"))
        if (p.size() == 5)
            b.items.push_back({{p[0].toInt(), p[1].toInt(), p[2].toInt(), p[3].toInt()}, p[4]});
    readGroupMap(text(6), b.groups);
    b.numberList7 = intList(text(7), "#");
    for (int32_t i = 0; i < 3; ++i)
        readFloatPair(text(8 + i), b.floatPairs[i]);
    b.numberList11 = intList(text(11), "#");
    readNumberMap(text(12), b.numberMap);
}

} // namespace

bool TPKillEnemyCfg::initCfg()
{
    Tavik::Csv csv(',');
    if (!csv.open(kKillEnemyPath))
    {
        logMissing(31, kKillEnemyPath);
        return true;
    }
    readPass(csv, false, killEnemy_);
    csv.clear();
    if (!csv.open(kDuanWuPath))
    {
        logMissing(219, kDuanWuPath);
        return true;
    }
    readPass(csv, true, duanWu_);
    csv.clear();
    loadChallengeTheDead();
    loadFindTheOne();
    return true;
}

void TPKillEnemyCfg::loadChallengeTheDead()
{
    Tavik::Csv csv(',');
    if (!csv.open(kChallengePath))
    {
        logMissing(440, kChallengePath);
        return;
    }
    ChallengeTheDeadInfo& c = challenge_;
    const auto text = [&](int32_t col) -> const String& { return cellText(csv, 0, col); };
    readGroupMap(text(0), c.groups);
    readFloatPair(text(1), c.floatPair1);
    readFloatPair(text(2), c.floatPair2);
    c.numberList3 = intList(text(3), "#");
    readNumberMap(text(4), c.numberMap4);
    for (const std::vector<String>& p : groups(text(5), ";", "#"))
        if (p.size() == 2)
        {
            c.numberPair5[0] = p[0].toInt();
            c.numberPair5[1] = p[1].toInt();
        }
    for (const std::vector<String>& p : groups(text(6), ";", "#"))
        if (p.size() == 3)
            c.triples.push_back({p[0].toInt(), p[1].toInt(), p[2].toInt()});
    c.number7 = cellInt(csv, 0, 7);
    c.number8 = cellInt(csv, 0, 8);
    readNumberMap(text(9), c.numberMap9);
    readNumberMap(text(10), c.numberMap10);
    for (const std::vector<String>& p : groups(text(11), ";", "#"))
        if (p.size() == 6)
            c.grades.push_back({{p[0].toInt(), p[1].toInt(), p[2].toInt(), p[3].toInt()}, p[4], p[5]});
}

void TPKillEnemyCfg::loadFindTheOne()
{
    Tavik::Csv csv(',');
    if (!csv.open(kFindTheOnePath))
    {
        logMissing(603, kFindTheOnePath);
        return;
    }
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        (void)cellInt(csv, row, 0);
        findTheOne_.rowLists.push_back(intList(cellText(csv, row, 1), "#"));
        if (row == 0)
            readNumberMap(cellText(csv, row, 2), findTheOne_.numberMap);
    }
}

int32_t TPKillEnemyCfg::getChallengeTheDeadValue(int32_t first, int32_t second) const
{
    for (const ChallengeTheDeadTriple& t : challenge_.triples)
        if (t.first == first && t.second == second)
            return t.value;
    return 0;
}
