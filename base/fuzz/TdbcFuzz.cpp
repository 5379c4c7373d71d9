// Opens arbitrary bytes as a binary table, then reads every cell with every getter and searches the key
// column with keys taken from the table itself.
#include "tavik/TDBCFile.h"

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
        ready = true;
    }
    locator.files["fuzz.dbc"].assign(reinterpret_cast<const char*>(data), size);
    Tavik::TDBCFile table;
    if (!table.open("fuzz.dbc", "Config"))
        return 0;

    const int32_t rows = std::min(table.getRecordCount(), 256);
    const int32_t cols = std::min(table.getFieldCount(), 64);
    for (int32_t c = -1; c <= cols; ++c)
    {
        (void)table.getFieldName(c);
        (void)table.getFieldType(c);
    }
    for (int32_t r = 0; r <= rows; ++r)
        for (int32_t c = 0; c <= cols; ++c)
        {
            (void)table.isEmpty(r, c);
            (void)table.getBoolean(r, c, false);
            (void)table.getFloat(r, c, 0);
            (void)table.getInt64(r, c, 0);
            (void)table.getString(r, c, "").size();
            const int32_t key = table.getInt32(r, c, 0);
            if (c == table.getKeyField())
            {
                (void)table.findRecord(key);
                (void)table.findRecord(table.getInt64(r, c, 0));
                (void)table.findRecord(table.getFloat(r, c, 0));
                (void)table.findRecord(table.getString(r, c, "").c_str());
            }
        }
    return 0;
}
