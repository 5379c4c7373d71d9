#include "tables/exam/DaTiSelectCfg.h"

#include "tables/TableOpen.h"
#include "tables/TablePieces.h"

#include <cstdlib>
#include <cstring>

using Tavik::String;
using namespace tables;

namespace
{

constexpr const char* kSourceFile = "Common/DaTiSelct/DaTiSelect";

constexpr const char* kXiangShi = "GameConfig/csv/Answer/XiangShiAnswer.csv";
constexpr const char* kHuiShi = "GameConfig/csv/Answer/HuiShiAnswer.csv";
constexpr const char* kDianShi = "GameConfig/csv/Answer/DianShiAnswer.csv";

// The three exam-stage files leave the extra text empty.
bool readsExtraText(const char* path)
{
    return std::strcmp(path, kXiangShi) != 0 && std::strcmp(path, kHuiShi) != 0 && std::strcmp(path, kDianShi) != 0;
}

} // namespace

DaTiSelectCfg& DaTiSelectCfg::instance()
{
    static DaTiSelectCfg table;
    return table;
}

void DaTiSelectCfg::initCfg()
{
    loadAnswerFile(answers1_, "GameConfig/csv/Answer/Answer1.csv");
    loadAnswerFile(answers2_, "GameConfig/csv/Answer/Answer2.csv");
    loadAnswerFile(answers9_, "GameConfig/csv/Answer/Answer3.csv");
    loadAnswerFile(childAnswers3_, "GameConfig/csv/Answer/ChildAnswer3.csv");
    loadAnswerFile(xiangShiAnswers_, kXiangShi);
    loadAnswerFile(huiShiAnswers_, kHuiShi);
    loadAnswerFile(dianShiAnswers_, kDianShi);
    loadAnswerFile(dianShiAnswers2_, kDianShi);
    loadAwardXiShu();
}

void DaTiSelectCfg::loadAnswerFile(std::vector<DaTiAnswerRecord>& list, const char* path)
{
    list.clear();
    Tavik::Csv csv(',');
    if (!openOrLog(csv, path, kSourceFile, __LINE__, "DaTiSelectCfg::initCfg [%s]文件打开失败", path))
        return;
    const bool extra = readsExtraText(path);
    list.reserve(static_cast<size_t>(csv.rowCount()));
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        DaTiAnswerRecord r;
        r.questionId = cellInt(csv, row, 0);
        r.question = cellText(csv, row, 1);
        r.option0 = cellText(csv, row, 2);
        r.option1 = cellText(csv, row, 3);
        r.option2 = cellText(csv, row, 4);
        r.option3 = cellText(csv, row, 5);
        if (extra)
            r.extraText = cellText(csv, row, 6);
        list.push_back(std::move(r));
    }
}

void DaTiSelectCfg::loadAwardXiShu()
{
    Tavik::Csv csv(',');
    if (!openOrLog(csv, "GameConfig/csv/Answer/AnswerAwardXiShu.csv", kSourceFile, __LINE__,
                   "DaTiSelectCfg::initCfg AnswerAwardXiShu.csv 文件打开失败"))
        return;
    const std::vector<String> first = split(cellText(csv, 0, 0), "#");
    if (first.size() == 2)
    {
        awardXiShu_.coefficient1 = first[0].toFloat();
        awardXiShu_.amount1 = first[1].toInt();
    }
    const std::vector<String> second = split(cellText(csv, 0, 1), "#");
    if (second.size() == 2)
    {
        awardXiShu_.coefficient2 = second[0].toFloat();
        awardXiShu_.amount2 = second[1].toInt();
    }
    awardXiShu_.amount3 = cellInt(csv, 0, 2);
}

const std::vector<DaTiAnswerRecord>* DaTiSelectCfg::list(int32_t type) const
{
    const std::vector<DaTiAnswerRecord>* const lists[] = {&answers1_,       &answers2_,        &answers3_,
                                                          &childAnswers3_,  &xiangShiAnswers_, &huiShiAnswers_,
                                                          &dianShiAnswers_, &dianShiAnswers2_, &answers9_};
    return type >= 1 && type <= 9 ? lists[type - 1] : nullptr;
}

const DaTiAnswerRecord* DaTiSelectCfg::getAnswer(int32_t type, int32_t questionId) const
{
    if (const std::vector<DaTiAnswerRecord>* answers = list(type))
        for (const DaTiAnswerRecord& r : *answers)
            if (r.questionId == questionId)
                return &r;
    return nullptr;
}

bool DaTiSelectCfg::randomAnswers(int32_t type, int32_t count, std::vector<DaTiAnswerRecord>& out) const
{
    const std::vector<DaTiAnswerRecord>* answers = list(type);
    if (answers == nullptr || answers->size() <= static_cast<uint32_t>(count))
        return false;
    out.clear();
    std::vector<size_t> pool(answers->size());
    for (size_t i = 0; i < pool.size(); ++i)
        pool[i] = i;
    for (int32_t i = 0; i < count; ++i)
    {
        const size_t k = static_cast<size_t>(std::rand()) % pool.size();
        out.push_back((*answers)[pool[k]]);
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(k));
    }
    return true;
}
