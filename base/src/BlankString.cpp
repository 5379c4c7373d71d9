#include "tavik/BlankString.h"

namespace Tavik
{

// std::string's default constructor is constexpr, so these are constant-initialised and usable from any static
// initialiser.
const std::string blankString{};
const std::string tableBlankString{};

} // namespace Tavik
