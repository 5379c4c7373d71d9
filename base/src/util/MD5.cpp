#include "tavik/MD5.h"

#include <cstring>

namespace Tavik
{

namespace
{

inline uint32_t rotl(uint32_t x, int n)
{
    return (x << n) | (x >> (32 - n));
}

inline uint32_t loadLe32(const uint8_t* p)
{
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

inline void storeLe32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// Per-step shift amounts and the sine-derived constants of RFC 1321.
constexpr int SHIFTS[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};
constexpr uint32_t K[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

} // namespace

MD5::MD5()
{
    reset();
}

MD5::MD5(std::FILE* file)
{
    reset();
    update(file);
    finalize();
}

void MD5::reset()
{
    hex_.clear();
    state_[0] = 0x67452301;
    state_[1] = 0xefcdab89;
    state_[2] = 0x98badcfe;
    state_[3] = 0x10325476;
    count_[0] = count_[1] = 0;
    std::memset(buffer_, 0, sizeof buffer_);
    std::memset(digest_, 0, sizeof digest_);
    finalized_ = false;
}

void MD5::transform(const uint8_t block[64])
{
    uint32_t x[16];
    for (int i = 0; i < 16; ++i)
        x[i] = loadLe32(block + 4 * i);
    uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3];
    for (int i = 0; i < 64; ++i)
    {
        const int round = i / 16;
        uint32_t f;
        int g;
        switch (round)
        {
        case 0:
            f = (b & c) | (~b & d);
            g = i;
            break;
        case 1:
            f = (d & b) | (~d & c);
            g = (5 * i + 1) % 16;
            break;
        case 2:
            f = b ^ c ^ d;
            g = (3 * i + 5) % 16;
            break;
        default:
            f = c ^ (b | ~d);
            g = (7 * i) % 16;
            break;
        }
        const uint32_t next = b + rotl(a + f + K[i] + x[g], SHIFTS[round][i % 4]);
        a = d;
        d = c;
        c = b;
        b = next;
    }
    state_[0] += a;
    state_[1] += b;
    state_[2] += c;
    state_[3] += d;
}

void MD5::update(const void* bytes, size_t length)
{
    if (finalized_ || !bytes || length == 0)
        return;
    const auto* in = static_cast<const uint8_t*>(bytes);
    size_t used = (count_[0] >> 3) & 63;
    const uint64_t bits = (uint64_t{count_[1]} << 32 | count_[0]) + uint64_t{length} * 8;
    count_[0] = static_cast<uint32_t>(bits);
    count_[1] = static_cast<uint32_t>(bits >> 32);

    if (used > 0)
    {
        const size_t take = length < 64 - used ? length : 64 - used;
        std::memcpy(buffer_ + used, in, take);
        in += take;
        length -= take;
        used += take;
        if (used < 64)
            return;
        transform(buffer_);
    }
    for (; length >= 64; in += 64, length -= 64)
        transform(in);
    if (length > 0)
        std::memcpy(buffer_, in, length);
}

void MD5::update(std::FILE* file)
{
    if (!file)
        return;
    uint8_t piece[1024];
    size_t n;
    while ((n = std::fread(piece, 1, sizeof piece, file)) > 0)
        update(piece, n);
    std::fclose(file);
}

void MD5::finalize()
{
    if (finalized_)
        return;
    uint8_t length[8];
    storeLe32(length, count_[0]);
    storeLe32(length + 4, count_[1]);
    const size_t used = (count_[0] >> 3) & 63;
    uint8_t padding[64] = {0x80};
    update(padding, used < 56 ? 56 - used : 120 - used);
    update(length, 8);
    for (int i = 0; i < 4; ++i)
        storeLe32(digest_ + 4 * i, state_[i]);
    std::memset(buffer_, 0, sizeof buffer_);
    finalized_ = true;
}

std::vector<uint8_t> MD5::rawDigest() const
{
    if (!finalized_)
        return {};
    return std::vector<uint8_t>(digest_, digest_ + 16);
}

const std::string& MD5::hexDigest()
{
    hex_.clear();
    if (!finalized_)
        return hex_;
    static const char digits[] = "0123456789abcdef";
    for (uint8_t b : digest_)
    {
        hex_.push_back(digits[b >> 4]);
        hex_.push_back(digits[b & 15]);
    }
    return hex_;
}

} // namespace Tavik
