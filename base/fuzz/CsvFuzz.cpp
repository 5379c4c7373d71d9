// Reads arbitrary bytes as a text table through the resource path, then reads every cell with every getter.
// The first byte picks the separator (';', TAB or '|', else ','). Every other name the table asks for
// (definition files) is served as an empty resource, so nothing is read from disk.
#include "tavik/Csv.h"
#include "tavik/ILogger.h"
#include "tavik/LogManager.h"

#include "../tests/MemoryResources.h"

#include <algorithm>
#include <cstdint>

namespace
{

// Takes every line, so that the messages with cell texts are formatted as well.
class NullLogger final : public Tavik::ILogger
{
public:
    void write(int32_t, const char*) override {}
    bool accepts(const char*) override { return true; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static NullLogger logger;
    static MemoryLocator locator;
    static bool ready = false;
    if (!ready)
    {
        Tavik::LogManager::instance().addLogger(&logger, 0, false);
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
