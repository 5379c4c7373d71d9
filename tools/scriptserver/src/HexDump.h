#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace scriptserver
{

// "01 0a ff", at most max bytes, then "…" and the count of the rest.
std::string hexBytes(std::string_view bytes, size_t max = 16);

// Rows of 16 bytes with their offsets, each row indented by four spaces and ended by a newline. Wildcard bytes
// (where wild is given and true) show as "??". A long dump keeps its head, the rows around mark and its last
// row, so a difference deep inside a 4 KB frame still shows.
std::string hexDump(std::string_view bytes, const std::vector<bool>* wild = nullptr,
                    size_t mark = std::string_view::npos);

} // namespace scriptserver
