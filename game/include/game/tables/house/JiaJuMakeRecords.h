// The recipes of furniture making ("GameConfig/csv/House/JiaJuMake.csv") and of the house workshop
// ("GameConfig/csv/House/HouseWork.csv").
#pragma once

#include "tavik/String.h"

#include <array>
#include <cstdint>
#include <vector>

struct RecipeMaterial
{
    int32_t itemId = 0;
    int32_t count = 0;
};

struct JiaJuMakeRecord
{
    int32_t recipeId = 0;
    Tavik::String name;
    int32_t place = 0; // 0 indoor furniture ("室内家具"), 1 courtyard furniture ("庭院家具")
    int32_t productItemId = 0;
    int32_t grade = 0;  // 1..4 from "一级家具" .. "四级家具", 0 for any other text
    int32_t param5 = 0; // shown in the recipe's list row
    int32_t param6 = 0; // shown in the recipe's detail
    std::array<RecipeMaterial, 4> materials{};
};

// Workshop crafts and levels.
inline constexpr int32_t HOUSE_WORK_COOKING = 1; // "烹饪料理"
inline constexpr int32_t HOUSE_WORK_TEXTILE = 2; // "纺织工艺"

struct HouseWorkRecord
{
    int32_t recipeId = 0;
    Tavik::String name;
    int32_t craft = 0;
    int32_t workLevel = 0; // 1 "初级加工", 2 "中级加工", 3 "高级加工"
    Tavik::String text4;
    Tavik::String text5;
    int32_t param6a = 10000; // kept
    int32_t productItemId = 0;
    int32_t param6c = 0;                       // kept
    int32_t param7a = 0;                       // kept
    int32_t param7b = 0;                       // kept
    std::vector<std::array<int32_t, 3>> list8; // kept
    std::vector<RecipeMaterial> materials;     // at most four, in column order
    int32_t param13a = 0;                      // kept
    int32_t param13b = 0;                      // kept
};
