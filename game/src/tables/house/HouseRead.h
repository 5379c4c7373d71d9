// What the house loaders share: the source file of their log lines, opening a file under
// "GameConfig/csv/House/", and the wall and ground places of ChuangLian.csv, BiHua.csv and plantPos.csv.
#pragma once

#include "game/tables/house/HouseRecords.h"

#include "config/TableLog.h"
#include "tables/TablePieces.h"

#include "tavik/Csv.h"

#include <string>

namespace house
{

inline constexpr const char* kSourceFile = "Common/House/HouseCfg";

// Opens GameConfig/csv/House/<file>; when it does not open, logs message (written at line) and answers false.
inline bool open(Tavik::Csv& csv, const char* file, const char* message, int line)
{
    if (csv.open((std::string("GameConfig/csv/House/") + file).c_str()))
        return true;
    TABLE_ERROR(kSourceFile, line, "%s", message);
    return false;
}

// The facing words of a place, ignoring the case of Latin letters; any other text leaves facing as it was.
inline void readFacing(const Tavik::String& text, int32_t& facing)
{
    if (text.compareNoCase("右下") == 0)
        facing = HOUSE_FACING_DOWN_RIGHT;
    else if (text.compareNoCase("左下") == 0)
        facing = HOUSE_FACING_DOWN_LEFT;
}

inline void readPoint(const Tavik::String& text, HousePoint& point)
{
    float xz[2];
    if (tables::readFloats(text, "#", 2, xz))
        point = {xz[0], xz[1]};
}

// How the anchor column of a place is written.
enum class Anchor
{
    Pair,   // x#z
    Single, // one number for both
};

// A place from six columns starting at first: the second corner, the first, the third, the fourth, the
// anchor and the facing.
inline void readPlacementArea(const Tavik::Csv& csv, int32_t row, int32_t first, Anchor anchor, PlacementArea& area)
{
    using tables::cellText;
    readPoint(cellText(csv, row, first), area.corner2);
    readPoint(cellText(csv, row, first + 1), area.corner1);
    readPoint(cellText(csv, row, first + 2), area.corner3);
    readPoint(cellText(csv, row, first + 3), area.corner4);
    if (anchor == Anchor::Pair)
    {
        float xz[2];
        if (tables::readFloats(cellText(csv, row, first + 4), "#", 2, xz))
        {
            area.anchorX = xz[0];
            area.anchorZ = xz[1];
        }
    }
    else
        area.anchorX = area.anchorZ = cellText(csv, row, first + 4).toFloat();
    readFacing(cellText(csv, row, first + 5), area.facing);
}

// The entries of a list cell ("a#b;c#d") of exactly two pieces each, as points (atof).
inline std::vector<HousePoint> pointList(const Tavik::String& text)
{
    std::vector<HousePoint> out;
    tables::forEachEntry(text, ";", "#",
                         [&](const std::vector<Tavik::String>& pieces)
                         {
                             float xz[2];
                             if (tables::readFloats(pieces, 2, xz))
                                 out.push_back({xz[0], xz[1]});
                         });
    return out;
}

} // namespace house

// Opens a house file or leaves the loader with its message.
#define HOUSE_OPEN_OR_RETURN(csv, file, message)                                                                       \
    do                                                                                                                 \
    {                                                                                                                  \
        if (!::house::open(csv, file, message, __LINE__))                                                              \
            return;                                                                                                    \
    } while (0)
