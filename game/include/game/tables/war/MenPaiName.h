// School names as the activity tables write them.
#pragma once

#include "tavik/String.h"

#include <cstdint>

// The school id of a school name, compared whole and byte for byte; false (id 0) for any other text.
bool getMenPaiIdByName(int32_t& id, Tavik::String name);
