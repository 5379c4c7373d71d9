// The new-server currency exchange (activity 99): the first row of "GameConfig/csv/WarSystem/NewServerActv/
// NewServerCurrency/NewServerCurrency.csv".
#pragma once

#include <cstdint>

struct NewServerCurrencyInfo
{
    int32_t firstCurrencyItemId = 0;  // charged on the exchange page's first tab
    int32_t secondCurrencyItemId = 0; // charged on its second tab
    int32_t thirdValue = 0;
};
