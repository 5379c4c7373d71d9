// Reads a mix of fields from arbitrary bytes: each field is chosen by an operation byte taken from the data
// itself, so the fuzzer steers both what is read and what it is read from.
#include "tavik/ILogger.h"
#include "tavik/LogManager.h"
#include "tavik/Streambuffer.h"

#include <cstdint>
#include <cstring>

namespace
{

// Takes every line, so that the overflow lines are formatted as well.
class NullLogger final : public Tavik::ILogger
{
public:
    void write(int32_t, const char*) override {}
    bool accepts(const char*) override { return true; }
};

void check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

void readFields(Tavik::iStreambuffer& in, int depth)
{
    for (;;)
    {
        uint8_t op = 0;
        const uint32_t before = in.getPos();
        in >> op;
        if (in.getPos() == before)
            return; // nothing left
        switch (op % 12)
        {
        case 0:
        {
            bool v;
            in >> v;
            break;
        }
        case 1:
        {
            int16_t v;
            in >> v;
            break;
        }
        case 2:
        {
            uint32_t v;
            in >> v;
            break;
        }
        case 3:
        {
            int64_t v;
            in >> v;
            break;
        }
        case 4:
        {
            float v;
            in >> v;
            break;
        }
        case 5:
        {
            double v;
            in >> v;
            break;
        }
        case 6:
        {
            char16_t v;
            in >> v;
            break;
        }
        case 7:
        {
            const char* text = nullptr;
            const uint32_t at = in.getPos();
            in >> text;
            if (text)
            {
                const size_t length = std::strlen(text);
                check(text == in.getBuffer() + at && at + length + 1 == in.getPos());
            }
            break;
        }
        case 8:
        {
            char raw[16];
            in.read(raw, op >> 4);
            break;
        }
        case 9:
            in.skip(op >> 4);
            break;
        case 10:
        {
            // A dispatcher handing the unread rest to the next reader.
            if (depth < 4)
            {
                Tavik::iStreambuffer rest(in.getCurrent(), in.getSize() - in.getPos());
                readFields(rest, depth + 1);
                in.skip(rest.getPos());
            }
            break;
        }
        default:
        {
#pragma pack(push, 1)
            struct Record
            {
                int32_t a;
                uint8_t b;
                char name[16];
            } record;
#pragma pack(pop)
            in >> record;
            break;
        }
        }
        check(in.getPos() <= in.getSize());
        check(in.isEnd() || in.getPos() < in.getSize());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static NullLogger logger;
    static const bool registered = (Tavik::LogManager::instance().addLogger(&logger, 1, false), true);
    (void)registered;
    Tavik::iStreambuffer in(data, static_cast<uint32_t>(size));
    readFields(in, 0);
    return 0;
}
