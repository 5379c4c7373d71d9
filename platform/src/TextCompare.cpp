// GBK-aware case-insensitive compare and reverse (_mbsicmp, _mbsnbicmp, _mbsrev).
#include "plat/text.h"

#include <algorithm>
#include <cstdint>

namespace plat
{
namespace
{

unsigned foldAscii(unsigned c)
{
    return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
}

// The next character of s as one unit: a lead byte with a following non-zero byte makes a double-byte unit
// (lead << 8 | trail, never folded); a single byte is folded. Stops at the terminator or after left bytes.
unsigned nextUnit(const unsigned char*& s, size_t& left)
{
    unsigned c = *s;
    if (c == 0)
        return 0;
    if (isGbkLeadByte(c) && left >= 2 && s[1] != 0)
    {
        unsigned unit = c << 8 | s[1];
        s += 2;
        left -= 2;
        return unit;
    }
    ++s;
    --left;
    return foldAscii(c);
}

int compareUnits(const char* a, const char* b, size_t n)
{
    auto* pa = reinterpret_cast<const unsigned char*>(a);
    auto* pb = reinterpret_cast<const unsigned char*>(b);
    size_t la = n;
    size_t lb = n;
    while (la > 0 && lb > 0)
    {
        unsigned ca = nextUnit(pa, la);
        unsigned cb = nextUnit(pb, lb);
        if (ca != cb)
            return ca < cb ? -1 : 1;
        if (ca == 0)
            return 0;
    }
    return 0;
}

} // namespace

int stricmp(const char* a, const char* b)
{
    return compareUnits(a, b, SIZE_MAX);
}

// A double-byte character cut by n is compared by its lead byte alone.
int strnicmp(const char* a, const char* b, size_t n)
{
    return compareUnits(a, b, n);
}

char* strrev(char* s)
{
    // Swap the bytes of each pair first, so reversing the whole text puts them back in order.
    size_t len = 0;
    while (s[len] != '\0')
    {
        if (isGbkLeadByte(static_cast<unsigned char>(s[len])) && s[len + 1] != '\0')
        {
            std::swap(s[len], s[len + 1]);
            len += 2;
        }
        else
        {
            ++len;
        }
    }
    std::reverse(s, s + len);
    return s;
}

} // namespace plat
