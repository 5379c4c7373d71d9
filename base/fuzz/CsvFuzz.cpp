// Reads arbitrary bytes as a text table through the resource path, then reads every cell with every getter.
// The first byte picks the separator (';', TAB or '|', else ','). Every other name the table asks for
// (definition files) is served as an empty resource, so nothing is read from disk.
#include "tavik/Csv.h"

#include "../tests/MemoryResources.h"
#include "../tests/NullLogger.h"

#include <algorithm>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static MemoryLocator locator;
    static bool ready = false;
    if (!ready)
    {
        NullLogger::install();
        locator.everyName = true;
        ready = true;
    }
    if (size == 0)
        return 0;
    const char first = static_cast<char>(data[0]);
    locator.files["fuzz.csv"].assign(reinterpret_cast<const char*>(data) + 1, size - 1);
    Tavik::Csv csv(first == ';' || first == '\t' || first == '|' ? first : ',');
    csv.open("fuzz.csv");

    const Tavik::String none("none");
    const int32_t rows = std::min(csv.rowCount(), 256);
    const int32_t cols = std::min(csv.getFieldCount(), 64);
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t c = 0; c < cols; ++c)
        {
            (void)csv.getBool(r, c, false);
            (void)csv.getInt(r, c, 0);
            (void)csv.getInt64(r, c, 0);
            (void)csv.getFloat(r, c, 0);
            (void)csv.getString(r, c, none).size();
        }
    (void)csv.getInt(rows, cols, 0);
    for (int32_t c = 0; c <= cols; ++c)
        (void)csv.getFieldIndex(csv.getFieldName(c));
    return 0;
}
