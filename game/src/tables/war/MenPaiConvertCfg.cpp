#include "tables/war/MenPaiConvertCfg.h"

#include "tables/TableCells.h"
#include "tables/creation/HeaderColumns.h"
#include "tables/war/WarTableLoad.h"

using Tavik::String;
using namespace tables;

namespace
{

constexpr const char* kPath = "GameConfig/csv/WarSystem/MenPaiConvert/MenPaiConvert.csv";
constexpr const char* kSource = "Common/WarSystem/MenPaiConvert/MenPaiConvertCfg";

enum Field
{
    kLevelBand,
    kMenPaiGold,
    kRoleGold,
    kMenPaiYuanBao,
    kRoleYuanBao,
    kCouponItem,
    kCouponRate,
};

} // namespace

void MenPaiConvertCfg::create()
{
    Tavik::Csv csv(',');
    if (!openLogged(csv, kPath, kSource, __LINE__, "MenPaiConvertCfg::create"))
        return;
    const std::vector<int32_t> fields =
        matchHeaders(csv, {"等级段", "转门派金币费用", "转角色金币费用", "转门派元宝费用", "转角色元宝费用",
                           "元宝折扣物品ID", "元宝折扣万分比"});
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        MenPaiConvertDiscount coupon; // 0 and 0 where the file lacks its columns
        for (int32_t col = 0; col < csv.getFieldCount(); ++col)
            switch (fields[static_cast<size_t>(col)])
            {
            case kLevelBand:
                if (int32_t low = 0, high = 0; exactPair(cellText(csv, row, col), "-", low, high))
                    data_.levelBands.emplace_back(low, high);
                break;
            case kMenPaiGold:
                data_.menPaiGoldCosts.push_back(cellInt(csv, row, col));
                break;
            case kRoleGold:
                data_.roleGoldCosts.push_back(cellInt(csv, row, col));
                break;
            case kMenPaiYuanBao:
                data_.menPaiYuanBaoCosts.push_back(cellInt(csv, row, col));
                break;
            case kRoleYuanBao:
                data_.roleYuanBaoCosts.push_back(cellInt(csv, row, col));
                break;
            case kCouponItem:
                coupon.itemId = cellInt(csv, row, col);
                break;
            case kCouponRate:
                coupon.rate = cellInt(csv, row, col);
                break;
            default:
                break;
            }
        data_.discounts.push_back(coupon);
    }
}

bool MenPaiConvertCfg::getLevelIndex(int32_t level, int32_t& index) const
{
    for (size_t i = 0; i < data_.levelBands.size(); ++i)
        if (data_.levelBands[i].first <= level && level <= data_.levelBands[i].second)
        {
            index = static_cast<int32_t>(i);
            return true;
        }
    return false;
}

const MenPaiConvertData* MenPaiConvertCfg::getConvertData() const
{
    const size_t n = data_.levelBands.size();
    const bool aligned = data_.roleGoldCosts.size() == n && data_.roleYuanBaoCosts.size() == n &&
                         data_.menPaiGoldCosts.size() == n && data_.menPaiYuanBaoCosts.size() == n;
    return aligned ? &data_ : nullptr;
}
