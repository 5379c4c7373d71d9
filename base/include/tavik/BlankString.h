// Empty texts passed as defaults: built before main, constant for the program's life.
#pragma once

#include <string>

namespace Tavik
{

// The base library's blank string.
extern const std::string blankString;
// The blank string of the mission and skill tables.
extern const std::string tableBlankString;

} // namespace Tavik
