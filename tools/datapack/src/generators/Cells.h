// What the generators of wide tables read by position share: all-text columns and rows given by column.
#pragma once

#include "datapack/Pack.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace datapack
{

// A table of n text columns.
inline CsvTable textColumns(size_t n)
{
    return CsvTable::ofTypes(std::vector<std::string>(n, "string"));
}

// A row of n cells, every one empty but those given by column.
inline std::vector<std::string> cellsAt(size_t n, std::initializer_list<std::pair<size_t, std::string>> cells)
{
    std::vector<std::string> row(n);
    for (const auto& [col, text] : cells)
        row[col] = text;
    return row;
}

} // namespace datapack
