// Tables whose columns are found by their header texts: each header of the file is compared, ignoring case,
// with the table's own list of header texts, so that columns may stand in any order and unknown columns are
// skipped. The match is worked out once per file; the rows then fill their fields column by column in file
// order, so that of two columns with the same header the later one's value stays.
#pragma once

#include "tavik/Csv.h"
#include "tavik/String.h"

#include <cstdint>
#include <vector>

namespace tables
{

// The header text of a column; empty when the reader has none.
inline Tavik::String headerOf(const Tavik::Csv& csv, int32_t col)
{
    return Tavik::String(csv.getFieldName(col));
}

// For every column of the file, the index of the first of the names that its header equals ignoring case, or
// -1.
inline std::vector<int32_t> matchHeaders(const Tavik::Csv& csv, const std::vector<Tavik::String>& names)
{
    std::vector<int32_t> fields(static_cast<size_t>(csv.getFieldCount()), -1);
    for (int32_t col = 0; col < csv.getFieldCount(); ++col)
    {
        const Tavik::String header = headerOf(csv, col);
        for (size_t i = 0; i < names.size(); ++i)
            if (header.compareNoCase(names[i]) == 0)
            {
                fields[static_cast<size_t>(col)] = static_cast<int32_t>(i);
                break;
            }
    }
    return fields;
}

} // namespace tables
