#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace scriptserver
{

// Script files are UTF-8; the game's narrow text is GBK. Empty when the text is not valid UTF-8 or holds a
// character GBK has no code for.
std::optional<std::string> utf8ToGbk(std::string_view utf8);

// For reports: the UTF-8 form, or empty when the bytes are not GBK text.
std::optional<std::string> gbkToUtf8(std::string_view gbk);

} // namespace scriptserver
