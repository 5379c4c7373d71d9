#include "tables/prize/PrizeBackCfg.h"

#include "config/TableLog.h"
#include "tables/TableOpen.h"
#include "tables/TablePieces.h"

using Tavik::String;
using namespace tables;

namespace
{

constexpr const char* kSourceFile = "Common/7DayPrizeCfg/PrizeUpGradeCfg";

// Every piece of a package's award list must be id#count; an empty cell gives no items.
bool strictAwardList(const String& text, PrizeItemList& out)
{
    for (const String& piece : split(text, ";"))
    {
        int32_t item[2];
        if (!readInts(piece, "#", 2, item))
            return false;
        out.push_back({item[0], item[1]});
    }
    return true;
}

} // namespace

const PrizeBackCfgRecord* PrizeBackCfg::getBackPrize(uint32_t index) const
{
    return index < kSlots ? &slots_[index] : nullptr;
}

std::array<int32_t, 8> PrizeBackCfg::getValue1Pairs() const
{
    std::array<int32_t, 8> out{};
    for (size_t i = 0; i < kSlots; ++i)
    {
        out[2 * i] = slots_[i].value1A;
        out[2 * i + 1] = slots_[i].value1B;
    }
    return out;
}

bool PrizeBackCfg::create(const char* path)
{
    const char* const name = path ? path : "";
    Tavik::Csv csv(',');
    if (!openOrLog(csv, path, kSourceFile, __LINE__, "PrizeBackCfg::create [%s]文件打开失败", name))
        return false;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        if (row == kSlots)
        {
            TABLE_ERROR(kSourceFile, __LINE__, "PrizeBackCfg::create [%s]只读取前%d行配置", name, kSlots);
            break;
        }
        PrizeBackCfgRecord r;
        r.value0 = cellInt(csv, row, 0);
        int32_t pair[2];
        if (!readInts(cellText(csv, row, 1), "#", 2, pair))
        {
            TABLE_ERROR(kSourceFile, __LINE__, "PrizeBackCfg::create [%s]读取配置失败1", name);
            return false;
        }
        r.value1A = pair[0];
        r.value1B = pair[1];
        r.fixedValue = 50;
        r.value2 = cellInt(csv, row, 2);
        r.value3 = cellInt(csv, row, 3);
        r.value4 = cellInt(csv, row, 4);
        if (!readInts(cellText(csv, row, 5), "#", 2, pair))
        {
            TABLE_ERROR(kSourceFile, __LINE__, "PrizeBackCfg::create [%s]读取配置失败2", name);
            return false;
        }
        r.expFactor = pair[0];
        r.expBase = pair[1];
        if (!readInts(cellText(csv, row, 6), "#", 2, pair))
        {
            TABLE_ERROR(kSourceFile, __LINE__, "PrizeBackCfg::create [%s]读取配置失败3", name);
            return false;
        }
        r.silverFactor = pair[0];
        r.silverBase = pair[1];
        for (int32_t i = 0; i < 10; ++i)
            r.tiers[i] = {cellInt(csv, row, 7 + 2 * i), cellFloat(csv, row, 8 + 2 * i)};
        for (int32_t j = 0; j < 3; ++j)
        {
            r.packages[j].needCount = cellInt(csv, row, 27 + 2 * j);
            if (!strictAwardList(cellText(csv, row, 28 + 2 * j), r.packages[j].awards))
            {
                TABLE_ERROR(kSourceFile, __LINE__, "PrizeBackCfg::create [%s]读取配置失败4", name);
                return false;
            }
        }
        slots_[static_cast<size_t>(row)] = std::move(r);
    }
    return true;
}
