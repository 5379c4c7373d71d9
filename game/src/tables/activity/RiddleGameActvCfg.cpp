#include "tables/activity/RiddleGameActvCfg.h"

#include "config/TableLog.h"
#include "tables/TableCells.h"

#include <cstdlib>

using namespace tables;

namespace
{

constexpr const char* kSourceFile = "Common/WarSystem/RiddleGameActv/RiddleGameActvCfg";
constexpr const char* kActvPath = "GameConfig/csv/WarSystem/RiddleGameActv/RiddleGame.csv";
constexpr const char* kQstPath = "GameConfig/csv/WarSystem/RiddleGameActv/RiddleGameQst.csv";

} // namespace

bool CRiddleGameActvCfg::LoadActvData()
{
    actv_ = {};
    Tavik::Csv csv(',');
    if (!csv.open(kActvPath))
    {
        TABLE_ERROR(kSourceFile, __LINE__, "CRiddleGameActvCfg::LoadActvData [%s]文件打开失败", kActvPath);
        return false;
    }
    RiddleGameActvRecord& r = actv_;
    const auto num = [&](int32_t col) { return cellInt(csv, 0, col); };
    const auto pair = [&](int32_t col, int32_t(&out)[2]) { leadingPair(cellText(csv, 0, col), "#", out[0], out[1]); };
    const auto list = [&](int32_t col) { return intList(cellText(csv, 0, col), "#"); };
    for (int32_t i = 0; i < 5; ++i)
        r.values0[i] = num(i);
    r.actvMapId = num(5);
    r.value6 = num(6);
    pair(7, r.pair7);
    pair(8, r.pair8);
    r.lanternCount = num(9);
    r.list10 = list(10);
    r.value11 = num(11);
    r.list12 = list(12);
    pair(13, r.pair13);
    pair(14, r.pair14);
    pair(15, r.pair15);
    for (int32_t i = 0; i < 5; ++i)
        r.values16[i] = num(16 + i);
    r.list21 = list(21);
    for (int32_t i = 0; i < 4; ++i)
        r.values22[i] = num(22 + i);
    r.idleText = cellText(csv, 0, 26);
    r.otherText = cellText(csv, 0, 27);
    r.value28 = num(28);
    r.value29 = num(29);
    return true;
}

bool CRiddleGameActvCfg::LoadQstData()
{
    questions_.clear();
    Tavik::Csv csv(',');
    if (!csv.open(kQstPath))
    {
        TABLE_ERROR(kSourceFile, __LINE__, "CRiddleGameActvCfg::LoadQstData [%s]文件打开失败", kQstPath);
        return false;
    }
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        const int32_t id = cellInt(csv, row, 0);
        if (id <= 0)
            continue;
        RiddleGameQstRecord& q = questions_[id];
        q.id = id;
        q.number = cellInt(csv, row, 1);
        q.questionText = cellText(csv, row, 2);
        q.extraText = cellText(csv, row, 3);
    }
    return true;
}

const RiddleGameQstRecord* CRiddleGameActvCfg::getQuestion(int32_t id) const
{
    const auto it = questions_.find(id);
    return it == questions_.end() ? nullptr : &it->second;
}

void CRiddleGameActvCfg::randomQuestions(int32_t count, std::vector<int32_t>& out) const
{
    out.clear();
    std::vector<int32_t> pool;
    pool.reserve(questions_.size());
    for (const auto& entry : questions_)
        pool.push_back(entry.first);
    if (static_cast<uint32_t>(count) >= pool.size())
    {
        out = std::move(pool);
        return;
    }
    for (int32_t n = 0; n < count && !pool.empty(); ++n)
    {
        const size_t index = static_cast<size_t>(std::rand()) % pool.size();
        out.push_back(pool[index]);
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(index));
    }
}
