// Reads arbitrary bytes as a text table, then reads every cell with every getter. The first byte picks the
// separator (';', TAB or '|', else ','); bit 0 of the second byte picks the way in: the resource path, or the
// file-opening path over real files written to the working folder (where the game's tables lie too). The rest
// holds up to three files separated by two zero bytes: the table "fuzz.csv" and the definition files "a.def" and
// "b.def", so that "#include" lines find real content (the table itself included). Through the resource path any
// other name is an empty resource.
#include "tavik/Csv.h"

#include "../tests/MemoryResources.h"
#include "../tests/NullLogger.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string_view>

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
    if (size < 2)
        return 0;
    const char first = static_cast<char>(data[0]);
    const bool fromFile = (data[1] & 1) != 0;
    const std::string_view rest(reinterpret_cast<const char*>(data) + 2, size - 2);
    const char* const names[] = {"fuzz.csv", "a.def", "b.def"};
    size_t at = 0;
    for (const char* name : names)
    {
        const size_t end = std::min(rest.find(std::string_view("\0\0", 2), at), rest.size());
        const std::string_view part = at <= rest.size() ? rest.substr(at, end - at) : std::string_view();
        locator.files[name].assign(part.data(), part.size());
        if (fromFile)
            std::ofstream(name, std::ios::binary | std::ios::trunc).write(part.data(), std::streamsize(part.size()));
        at = end + 2;
    }
    Tavik::Csv csv(first == ';' || first == '\t' || first == '|' ? first : ',');
    if (fromFile)
        csv.openFile("fuzz.csv");
    else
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
