// Cutting a text at a separator, the way every table cell and effect text is cut: pieces are appended in
// order, an empty piece stands between two touching separators and before a leading one, and a separator at
// the end adds no empty piece.
#pragma once

#include "tavik/String.h"

#include <string_view>
#include <vector>

namespace Tavik
{

// Appends the pieces of text between the occurrences of delimiter (searched from the left, each search going
// on behind the last match), then the rest after the last one when it is not empty. An empty text or an empty
// delimiter appends nothing. Returns the number of pieces appended; out is never cleared.
int splitString(std::string_view text, std::string_view delimiter, std::vector<String>& out);

} // namespace Tavik
