// The weather kinds: the map table turns the weather names of its rows into codes 1..6 (0 for any other
// name), and the weather window asks for the effect template of a code. The kinds are fixed in the code;
// no file feeds the effect templates, so every code answers none.
#pragma once

#include "tavik/String.h"

#include <cstdint>

// Rebuilds both tables: the six weather names, and no effect templates. Always answers false.
bool loadWeatherCfg();
// The code kept for exactly this name (no trimming, no case folding), or 0.
int32_t getWeatherTypeByName(Tavik::String name);
// The effect template of a code, or null; valid until the next loadWeatherCfg.
const Tavik::String* getWeatherResource(int32_t type);
