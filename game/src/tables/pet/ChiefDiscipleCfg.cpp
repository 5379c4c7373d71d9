#include "tables/pet/ChiefDiscipleCfg.h"

#include "tables/TableOpen.h"
#include "tables/TablePieces.h"

using Tavik::String;
using namespace tables;

namespace
{

void readPair(const String& cell, const char* separator, size_t needed, ChiefDisciplePair& pair)
{
    const std::vector<int32_t> v = intList(cell, separator);
    if (v.size() < needed)
        return;
    pair.first = v[0];
    pair.second = v[1];
}

} // namespace

const ChiefDiscipleCfgRecord* ChiefDiscipleCfg::getFirstRecord() const
{
    return records_.empty() ? nullptr : &records_.begin()->second;
}

bool ChiefDiscipleCfg::create(const char* path)
{
    Tavik::Csv csv(',');
    if (!openOrLog(csv, path, "Common/ChiefDisciple/ChiefDiscipleCfg", __LINE__,
                   "ChiefDiscipleCfg::create [%s]文件打开失败", path ? path : ""))
        return false;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        ChiefDiscipleCfgRecord r;
        r.id = cellInt(csv, row, 0);
        r.value1 = cellInt(csv, row, 1);
        for (int32_t k = 0; k < 3; ++k)
            readPair(cellText(csv, row, 2 + k), ":", 3, r.colonPairs[k]);
        readNumbersAndText(cellText(csv, row, 5), r.mainEntry);
        for (int32_t col = 6; col <= 9; ++col)
        {
            ChiefDiscipleEntry entry;
            if (readNumbersAndText(cellText(csv, row, col), entry))
                r.entryList.push_back(std::move(entry));
        }
        for (int32_t k = 0; k < 8; ++k)
            readPair(cellText(csv, row, 10 + k), "#", 2, r.pairs[k]);
        for (int32_t k = 0; k < 3; ++k)
        {
            r.groups[k].value = cellInt(csv, row, 18 + 3 * k);
            readPair(cellText(csv, row, 19 + 3 * k), "#", 2, r.groups[k].firstPair);
            readPair(cellText(csv, row, 20 + 3 * k), "#", 2, r.groups[k].secondPair);
        }
        for (int32_t col = 27; col <= 37; ++col)
        {
            ChiefDiscipleShortEntry entry;
            if (readNumbersAndText(cellText(csv, row, col), entry))
                r.shortEntryList.push_back(std::move(entry));
        }
        records_[r.id] = std::move(r);
    }
    return true;
}
