#include "tables/war/NewServerCurrencyCfg.h"

#include "tables/war/WarTableLoad.h"

using namespace tables;

void CNewServerCurrencyCfg::loadNewServerCurrencyCfg()
{
    Tavik::Csv csv(',');
    if (!openLogged(csv, "GameConfig/csv/WarSystem/NewServerActv/NewServerCurrency/NewServerCurrency.csv",
                    "..\\..\\..\\Common\\WarSystem\\NewServerActv\\NewServerCurrency\\NewServerCurrencyCfg", 29,
                    "CNewServerCurrencyCfg::loadNewServerCurrencyCfg", "NewServerCurrency.csv"))
        return;
    info_.firstCurrencyItemId = cellInt(csv, 0, 0);
    info_.secondCurrencyItemId = cellInt(csv, 0, 1);
    info_.thirdValue = cellInt(csv, 0, 2);
}
