#include "tables/mall/MallCfg.h"

#include "tables/TableOpen.h"
#include "tables/TablePieces.h"

using Tavik::String;
using namespace tables;

namespace
{

constexpr const char* kSourceFile = "Common/Mall/MallCfg";

// year/month/day; anything but three parts leaves the date at 0.
void readDate(const String& text, std::tm& date)
{
    const std::vector<int32_t> v = intList(text, "/");
    if (v.size() != 3)
        return;
    date.tm_year = v[0] - 1900;
    date.tm_mon = v[1] - 1;
    date.tm_mday = v[2];
}

} // namespace

IMallCfg::Items* MallCfg::categoryList(int32_t category)
{
    switch (category)
    {
    case 0:
        return &category0_;
    case 1:
        return &category1_;
    case 2:
        return &category2_;
    case 3:
        return &category3_;
    case 4:
        return &category4_;
    case 6:
        return &category6_;
    case 7:
        return &category7_;
    case 8:
        return &category8_;
    case 9:
        return &category9_;
    default:
        return nullptr;
    }
}

bool MallCfg::create()
{
    Tavik::Csv csv(',');
    if (!openOrLog(csv, "GameConfig/csv/Mall/Mall.csv", kSourceFile, __LINE__,
                   "MallCfg::create GameConfig/csv/Mall/Mall.csv打开失败"))
        return false;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        MallItemRecord r;
        r.id = cellInt(csv, row, 0);
        r.itemId = cellInt(csv, row, 1);
        r.type = cellText(csv, row, 2);
        int32_t* numbers[] = {&r.value3, &r.value4, &r.price, &r.discount, &r.category, &r.limitCount, &r.minValue};
        for (int32_t i = 0; i < 7; ++i)
            *numbers[i] = cellInt(csv, row, 3 + i);
        const std::vector<String> dates = split(cellText(csv, row, 10), "-");
        if (dates.size() == 2)
        {
            readDate(dates[0], r.saleStart);
            readDate(dates[1], r.saleEnd);
        }
        r.permanentLimit = cellText(csv, row, 11).compareNoCase("永久限购") == 0 ? 1 : 0;
        if (Items* list = categoryList(r.category))
            list->push_back(r);
        allItems_.push_back(std::move(r));
    }
    loadRecommendMall();
    loadRecommendDiscount();
    return true;
}

void MallCfg::loadRecommendMall()
{
    Tavik::Csv csv(',');
    if (!openOrLog(csv, "GameConfig/csv/Mall/RecommonMall.csv", kSourceFile, __LINE__,
                   "MallCfg::create GameConfig/csv/Mall/RecommonMall.csv打开失败"))
        return;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        MallRecommendRecord r;
        r.groupId = cellInt(csv, row, 0);
        r.value1 = cellInt(csv, row, 1);
        r.itemId = cellInt(csv, row, 2);
        r.value3 = cellInt(csv, row, 3);
        r.text4 = cellText(csv, row, 4);
        r.value5 = cellInt(csv, row, 5);
        r.value6 = cellInt(csv, row, 6);
        r.text7 = cellText(csv, row, 7);
        r.variant = cellInt(csv, row, 8);
        recommendGroups_[r.groupId].push_back(std::move(r));
    }
}

void MallCfg::loadRecommendDiscount()
{
    Tavik::Csv csv(',');
    if (!openOrLog(csv, "GameConfig/csv/Mall/RecommonDis.csv", kSourceFile, __LINE__,
                   "MallCfg::create GameConfig/csv/Mall/RecommonDis.csv打开失败"))
        return;
    MallRecommendDiscount& d = recommendDiscount_;
    d.periodId = cellInt(csv, 0, 0);
    d.minCount = cellInt(csv, 0, 1);
    d.maxCount = cellInt(csv, 0, 2);
    d.maxDiscount = cellInt(csv, 0, 3);
    readInts(cellText(csv, 0, 4), "#", 3, d.startDate, Count::AtLeast);
    readInts(cellText(csv, 0, 5), "#", 3, d.endDate, Count::AtLeast);
    d.discountTimes = cellInt(csv, 0, 6);
    d.timeText = cellText(csv, 0, 7);
}

const MallItemRecord* MallCfg::getItem(int32_t id) const
{
    for (const MallItemRecord& r : allItems_)
        if (r.id == id)
            return &r;
    return nullptr;
}

const MallRecommendRecord* MallCfg::getRecommendEntry(int32_t groupId, uint32_t index) const
{
    const auto it = recommendGroups_.find(groupId);
    if (it == recommendGroups_.end() || index == 0 || index > it->second.size())
        return nullptr;
    return &it->second[index - 1];
}
