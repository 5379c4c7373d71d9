// The render-state vocabulary that materials name and render systems apply: blend factors and comparisons.
#pragma once

namespace Vela
{

enum SceneBlendFactor
{
    SBF_ONE = 0,
    SBF_ZERO = 1,
    SBF_DEST_COLOUR = 2,
    SBF_SOURCE_COLOUR = 3,
    SBF_ONE_MINUS_DEST_COLOUR = 4,
    SBF_ONE_MINUS_SOURCE_COLOUR = 5,
    SBF_DEST_ALPHA = 6,
    SBF_SOURCE_ALPHA = 7,
    SBF_ONE_MINUS_DEST_ALPHA = 8,
    SBF_ONE_MINUS_SOURCE_ALPHA = 9
};

enum CompareFunction
{
    CMPF_ALWAYS_FAIL = 0,
    CMPF_ALWAYS_PASS = 1,
    CMPF_LESS = 2,
    CMPF_LESS_EQUAL = 3,
    CMPF_EQUAL = 4,
    CMPF_NOT_EQUAL = 5,
    CMPF_GREATER_EQUAL = 6,
    CMPF_GREATER = 7
};

} // namespace Vela
