// The engine's text types: narrow text is GBK, wide text UTF-16.
#pragma once

#include <string>
#include <vector>

namespace Vela
{

using String = std::string;
using WString = std::u16string;
using StringVector = std::vector<String>;

} // namespace Vela
