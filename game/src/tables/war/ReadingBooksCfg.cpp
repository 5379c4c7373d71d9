#include "tables/war/ReadingBooksCfg.h"

#include "tables/war/WarTableLoad.h"

using namespace tables;

void CReadingBooksCfg::create()
{
    Tavik::Csv csv(',');
    if (!openLogged(csv, "GameConfig/csv/WarSystem/ReadingBooks/ReadingBooks.csv",
                    "src/WarSystem/ReadingBooks/ReadingBooksCfg", __LINE__, "CReadingBooksCfg::create"))
        return;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
        books_[cellInt(csv, row, 0)] = {cellText(csv, row, 1), cellText(csv, row, 2)};
}
