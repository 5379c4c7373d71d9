// Internal: where the text tables' physical lines come from.
#pragma once

#include <cstddef>
#include <string_view>

namespace Tavik::detail
{

// Physical lines without their line end (LF, and a CR before it). A line is never cut: a table row longer
// than one read piece stays one row.
class CsvLineSource
{
public:
    virtual ~CsvLineSource() = default;
    // False at the end; the view stays valid until the next call.
    virtual bool next(std::string_view& line) = 0;
    // Bytes still to come when known in advance (0 otherwise), to size the table once.
    virtual size_t byteHint() const { return 0; }

protected:
    static std::string_view trimLineEnd(std::string_view line)
    {
        if (!line.empty() && line.back() == '\n')
            line.remove_suffix(1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        return line;
    }
};

} // namespace Tavik::detail
