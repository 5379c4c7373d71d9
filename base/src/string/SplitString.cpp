#include "tavik/SplitString.h"

namespace Tavik
{

int splitString(std::string_view text, std::string_view delimiter, std::vector<String>& out)
{
    if (text.empty() || delimiter.empty())
        return 0;
    int pieces = 0;
    size_t start = 0;
    for (size_t at; (at = text.find(delimiter, start)) != std::string_view::npos; start = at + delimiter.size())
    {
        out.emplace_back(text.data() + start, at - start);
        ++pieces;
    }
    if (start < text.size())
    {
        out.emplace_back(text.data() + start, text.size() - start);
        ++pieces;
    }
    return pieces;
}

} // namespace Tavik
