// The furniture table (JiaJu.csv) and the fixed courtyard decorations (HouseLiba.csv).
#include "tables/house/HouseCfg.h"

#include "tables/house/HouseRead.h"

using Tavik::String;
using namespace tables;

namespace
{

// Kind words in code order from 1; the first equal word wins, none leaves 0.
const char* const kJiaJuKinds[] = {"壁画", "杂物", "地毯", "窗帘",   "椅子", "台饰、花", "桌子", "屏风",
                                   "柜子", "床",   "地板", "宠物笼", "路面", "房屋",     "动物"};

int32_t jiaJuKind(const String& text)
{
    return wordIndex(text, kJiaJuKinds, Match::NoCase) + 1; // none: 0
}

} // namespace

void HouseCfg::loadJiaJuCfg()
{
    Tavik::Csv csv(',');
    HOUSE_OPEN_OR_RETURN(csv, "JiaJu.csv", "HouseCfg::createCfg [JiaJu.csv]文件打开失败");
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        JiaJuRecord r;
        r.jiaJuId = cellInt(csv, row, 0);
        r.name = cellText(csv, row, 1);
        r.kind = jiaJuKind(cellText(csv, row, 2));
        r.modelFacing0 = cellInt(csv, row, 3);
        r.modelFacing2 = cellInt(csv, row, 4);
        r.modelFacing1 = cellInt(csv, row, 5);
        r.modelFacing3 = cellInt(csv, row, 6);
        const std::vector<String> entries = split(cellText(csv, row, 7), ";");
        if (entries.size() == 2)
        {
            float a[2], b[2];
            if (readFloats(entries[0], "#", 2, a))
            {
                r.halfWidthA = a[0];
                r.halfDepthA = a[1];
            }
            if (readFloats(entries[1], "#", 2, b))
            {
                r.halfWidthB = b[0];
                r.halfDepthB = b[1];
            }
        }
        r.param8 = cellInt(csv, row, 8);
        r.param9 = cellText(csv, row, 9).toFloat();
        r.param10 = cellInt(csv, row, 10);
        if (cellText(csv, row, 11).compareNoCase("庭院") == 0)
            r.place = 1;
        r.param12 = cellInt(csv, row, 12);
        furniture_.try_emplace(r.jiaJuId, std::move(r));
    }
}

void HouseCfg::loadTyZhuangShi()
{
    Tavik::Csv csv(',');
    HOUSE_OPEN_OR_RETURN(csv, "HouseLiba.csv", "HouseCfg::loadTyZhuangShi [HouseLiba.csv]文件打开失败");
    decorations_.clear();
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        const int32_t id = cellInt(csv, row, 0);
        if (decorations_.count(id))
            continue;
        TyZhuangShiRecord& r = decorations_[id];
        r.decorationId = id;
        (void)cellText(csv, row, 1); // read and not kept
        r.modelA = cellInt(csv, row, 2);
        r.modelB = cellInt(csv, row, 3);
        r.pointsA = house::pointList(cellText(csv, row, 4));
        r.pointsB = house::pointList(cellText(csv, row, 5));
    }
}
