// Feeds a byte stream to the link's frame cutter in reads of random sizes (the first four bytes seed the
// sizes, the rest is the stream) and compares every delivered payload with an independent reading of the same
// stream: each complete frame is delivered once, whole and in order, and a bad length is reported exactly
// where it stands.
#include "tavik/FrameCutter.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace
{

void check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

struct Expected
{
    std::vector<std::vector<uint8_t>> payloads;
    bool badLength = false; // a bad length follows the last complete frame
};

Expected readFrames(const uint8_t* data, size_t size)
{
    Expected out;
    size_t at = 0;
    while (size - at >= 2)
    {
        const size_t length = size_t(data[at]) | (size_t(data[at + 1]) << 8);
        if (length < 3 || length > 16894)
        {
            out.badLength = true;
            break;
        }
        if (size - at < length + 2)
            break;
        out.payloads.emplace_back(data + at + 4, data + at + 2 + length);
        at += length + 2;
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 4)
        return 0;
    uint32_t seed = 0;
    std::memcpy(&seed, data, 4);
    seed |= 1;
    data += 4;
    size -= 4;
    const Expected expected = readFrames(data, size);

    auto nextRandom = [&seed]
    {
        seed ^= seed << 13;
        seed ^= seed >> 17;
        seed ^= seed << 5;
        return seed;
    };
    size_t position = 0;
    // Reads of 0 ("nothing waiting"), a few bytes, or large blocks; false once the stream is used up.
    auto read = [&](uint8_t* destination, int32_t* length)
    {
        if (position >= size)
            return false;
        const uint32_t r = nextRandom();
        size_t want = (r & 3) == 0 ? r % 20000 : (r >> 2) % 6;
        want = want < size_t(*length) ? want : size_t(*length);
        want = want < size - position ? want : size - position;
        std::memcpy(destination, data + position, want);
        position += want;
        *length = int32_t(want);
        return true;
    };

    static Tavik::FrameCutter cutter;
    cutter.clear();
    size_t delivered = 0;
    bool failed = false;
    for (int idle = 0; idle < 100000;)
    {
        uint8_t* payload = nullptr;
        const int32_t length = cutter.next(read, &payload);
        if (length > 0)
        {
            check(delivered < expected.payloads.size());
            const std::vector<uint8_t>& want = expected.payloads[delivered++];
            check(size_t(length) == want.size() && std::memcmp(payload, want.data(), want.size()) == 0);
            continue;
        }
        if (length < 0)
        {
            failed = true;
            break;
        }
        check(length == 0);
        if (position >= size)
            break;
        ++idle;
    }
    if (failed)
        check(expected.badLength && delivered == expected.payloads.size());
    else if (position >= size)
        check(!expected.badLength && delivered == expected.payloads.size());
    return 0;
}
