#include "tables/war/YinDaoCfg.h"

#include "tables/war/WarTableLoad.h"

using Tavik::String;
using namespace tables;

std::vector<String> YinDaoCfg::parseTextList(const String& text)
{
    return split(text, "#");
}

std::vector<int32_t> YinDaoCfg::parseIntList(const String& text)
{
    return intList(text, "#");
}

void YinDaoCfg::create()
{
    guides_.clear();
    Tavik::Csv csv(',');
    if (!openLogged(csv, "GameConfig/csv/WarSystem/YinDao/YinDao.csv", "Common/WarSystem/YinDao/YinDaoCfg", __LINE__,
                    "YinDaoCfg::create"))
        return;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        YinDaoRecord r;
        r.id = cellInt(csv, row, 0);
        r.titleImage = cellText(csv, row, 2);
        r.tipText = cellText(csv, row, 3);
        r.buttonTips = parseTextList(cellText(csv, row, 4));
        r.buttonImages = parseTextList(cellText(csv, row, 5));
        r.buttonActions = parseIntList(cellText(csv, row, 6));
        guides_[r.id] = std::move(r);
    }
}
