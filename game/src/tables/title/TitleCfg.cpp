#include "tables/title/TitleCfg.h"

#include "game/config/IConfigFileMgr.h"
#include "game/core/GlobalProvider.h"
#include "game/tables/property/IEntityPropertyCfg.h"

#include "config/TableLog.h"
#include "tables/Lookup.h"
#include "tables/TableOpen.h"
#include "tables/TablePieces.h"
#include "tables/TableTime.h"

#include <algorithm>

using Tavik::String;
using namespace tables;

namespace
{

constexpr const char* kSourceFile = "Common/Title/TitleCfg";

// year#month#day#hour#minute#second as a local time, each part pulled into its range; 0 for another count.
int64_t readDateTime(const String& text)
{
    int32_t v[6];
    if (!readInts(text, "#", 6, v))
        return 0;
    std::tm calendar{};
    calendar.tm_year = std::max(calendarYear(v[0]), 0);
    calendar.tm_mon = v[1] >= 1 && v[1] <= 12 ? v[1] - 1 : 0;
    calendar.tm_mday = v[2] >= 1 && v[2] <= 31 ? v[2] : 1;
    calendar.tm_hour = std::clamp(v[3], 0, 23);
    calendar.tm_min = std::clamp(v[4], 0, 59);
    calendar.tm_sec = std::clamp(v[5], 0, 59);
    return makeLocalTime(calendar);
}

// The number of a property name, -1 when the entity property table does not know it (or is not there yet).
int32_t propertyId(const String& name)
{
    IConfigFileMgr* mgr = global()->getConfigFileMgr();
    return mgr ? mgr->getEntityPropertyCfg()->getPropertyId(name) : -1;
}

} // namespace

TitleCfg& TitleCfg::instance()
{
    static TitleCfg table;
    return table;
}

void TitleCfg::initCfg()
{
    Tavik::Csv csv(',');
    if (!openOrLog(csv, "GameConfig/csv/Title/Title.csv", kSourceFile, __LINE__,
                   "TitleCfg::initCfg [Title.csv]文件打开失败"))
        return;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        TitleRecord r;
        r.titleId = cellInt(csv, row, 0);
        r.name = cellText(csv, row, 1);
        r.description = cellText(csv, row, 2);
        r.param3 = cellInt(csv, row, 3);
        r.dateTime = readDateTime(cellText(csv, row, 4));
        const String& color = cellText(csv, row, 5);
        int32_t rgb[3];
        if (!color.empty() && readInts(color, "#", 3, rgb))
        {
            r.colorR = static_cast<uint8_t>(rgb[0]);
            r.colorG = static_cast<uint8_t>(rgb[1]);
            r.colorB = static_cast<uint8_t>(rgb[2]);
        }
        r.headEffect = cellText(csv, row, 6);
        int32_t pair[2];
        if (readInts(cellText(csv, row, 7), "#", 2, pair))
        {
            r.param7a = pair[0];
            r.param7b = pair[1];
        }
        const String& attributes = cellText(csv, row, 8);
        forEachEntry(attributes, ";", "#",
                     [&](const std::vector<String>& parts)
                     {
                         if (parts.size() != 3)
                         {
                             TABLE_ERROR(kSourceFile, __LINE__, "TitleCfg::init 附加属性1[%s]", attributes.c_str());
                             return;
                         }
                         TitleAttribute a;
                         a.propertyId = static_cast<int16_t>(propertyId(parts[0]));
                         a.isPerTenThousand = parts[1].compareNoCase("万分比") == 0 ? 1 : 0;
                         a.value = parts[2].toInt();
                         r.attributes.push_back(a);
                     });
        r.seriesId = cellInt(csv, row, 9);
        r.param10 = cellInt(csv, row, 10);
        r.param11 = cellInt(csv, row, 11);
        r.titleEffectId = cellInt(csv, row, 12);
        r.effectLastDay = cellInt(csv, row, 13);
        titles_.try_emplace(r.titleId, std::move(r));
    }
}

const TitleRecord* TitleCfg::getTitleCfg(int32_t titleId) const
{
    return findIn(titles_, titleId);
}
