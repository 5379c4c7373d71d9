#include "tables/house/JiaJuMakeCfg.h"

#include "tables/TableOpen.h"
#include "tables/house/HouseRead.h"

using Tavik::String;
using namespace tables;

namespace
{

constexpr const char* kSourceFile = "Common/House/JiaJuMakeCfg";

// The code of the first equal word (ignoring the case of Latin letters), counted from first; 0 when none is.
template <size_t N>
int32_t wordCode(const String& text, const char* const (&words)[N], int32_t first)
{
    const int32_t i = wordIndex(text, words, Match::NoCase);
    return i < 0 ? 0 : first + i;
}

const char* const kPlaces[] = {"室内家具", "庭院家具"};
const char* const kGrades[] = {"一级家具", "二级家具", "三级家具", "四级家具"};
const char* const kCrafts[] = {"烹饪料理", "纺织工艺"};
const char* const kWorkLevels[] = {"初级加工", "中级加工", "高级加工"};

} // namespace

JiaJuMakeCfg& JiaJuMakeCfg::instance()
{
    static JiaJuMakeCfg table;
    return table;
}

void JiaJuMakeCfg::createCfg()
{
    Tavik::Csv csv(',');
    if (!openOrLog(csv, "GameConfig/csv/House/JiaJuMake.csv", kSourceFile, __LINE__,
                   "JiaJuMakeCfg::createCfg [JiaJuMake.csv]文件打开失败"))
        return;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        JiaJuMakeRecord r;
        r.recipeId = cellInt(csv, row, 0);
        r.name = cellText(csv, row, 1);
        r.place = wordCode(cellText(csv, row, 2), kPlaces, 0);
        r.productItemId = cellInt(csv, row, 3);
        r.grade = wordCode(cellText(csv, row, 4), kGrades, 1);
        r.param5 = cellInt(csv, row, 5);
        r.param6 = cellInt(csv, row, 6);
        for (int32_t k = 0; k < 4; ++k)
            r.materials[k] = {cellInt(csv, row, 7 + 2 * k), cellInt(csv, row, 8 + 2 * k)};
        recipes_[r.recipeId] = std::move(r);
    }
}

HouseWorkCfg& HouseWorkCfg::instance()
{
    static HouseWorkCfg table;
    return table;
}

void HouseWorkCfg::createCfg()
{
    Tavik::Csv csv(',');
    if (!openOrLog(csv, "GameConfig/csv/House/HouseWork.csv", kSourceFile, __LINE__,
                   "HouseWorkCfg::createCfg [HouseWork.csv]文件打开失败"))
        return;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        HouseWorkRecord r;
        r.recipeId = cellInt(csv, row, 0);
        r.name = cellText(csv, row, 1);
        r.craft = wordCode(cellText(csv, row, 2), kCrafts, 1);
        r.workLevel = wordCode(cellText(csv, row, 3), kWorkLevels, 1);
        r.text4 = cellText(csv, row, 4);
        r.text5 = cellText(csv, row, 5);
        int32_t v[3];
        if (readInts(cellText(csv, row, 6), "#", 3, v))
        {
            r.param6a = v[0];
            r.productItemId = v[1];
            r.param6c = v[2];
        }
        if (readInts(cellText(csv, row, 7), "#", 2, v))
        {
            r.param7a = v[0];
            r.param7b = v[1];
        }
        r.list8 = intEntries<3>(cellText(csv, row, 8), ";", "#");
        for (int32_t col = 9; col <= 12; ++col)
            if (readInts(cellText(csv, row, col), "#", 2, v))
                r.materials.push_back({v[0], v[1]});
        if (readInts(cellText(csv, row, 13), "#", 2, v))
        {
            r.param13a = v[0];
            r.param13b = v[1];
        }
        recipes_[r.recipeId] = std::move(r);
    }
}
