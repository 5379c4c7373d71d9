// The fixed word tables of the biology loaders (whole-text, byte-for-byte comparison).
#pragma once

#include "tavik/String.h"

#include <cstdint>

// The kind code of a condition word of the NPC function cells; 100 for any other word.
int32_t parseConditionKind(Tavik::String word);
// The career id of a career name; false (careerId 0) for any other name.
bool parseCareerName(Tavik::String name, int32_t& careerId);
