// Internal: the text-to-value conversions of the tables. Leading white space is skipped and only white space
// may follow the value; integers take an automatic base (0x hexadecimal, leading 0 octal) and saturate at
// their type's limits; floats are decimal, read in double precision and narrowed.
#pragma once

#include <cstdint>

namespace Tavik::detail
{

bool parseTableInt32(const char* text, int32_t& value);
bool parseTableInt64(const char* text, int64_t& value);
bool parseTableFloat(const char* text, float& value);
// "true" / "false" in any case, else an integer that is true when non-zero.
bool parseTableBool(const char* text, bool& value);

// Narrowing without undefined behaviour: out-of-range values take the nearest limit (float: infinity), NaN
// gives 0 for the integers.
float narrowToFloat(double value);
int32_t truncateToInt32(double value);
int64_t truncateToInt64(double value);

} // namespace Tavik::detail
