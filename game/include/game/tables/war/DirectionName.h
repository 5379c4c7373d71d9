// Direction names as the activity tables write them, turned into a facing.
#pragma once

#include "tavik/String.h"

#include <cstdint>

// At the first of the eight names ("左上", "左", "左下", "下", "右下", "右", "右上", "上") that the name equals,
// ignoring the case of Latin letters, sets the facing to (0, angle, 0) in degrees; any other name writes
// nothing.
void getDirectionRotation(Tavik::String name, int32_t& x, int32_t& y, int32_t& z);
