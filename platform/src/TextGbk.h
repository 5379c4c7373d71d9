// Code page 936 tables and one-character codecs shared by the conversions and the printf family.
#pragma once

#include <cstddef>
#include <cstdint>

namespace plat::detail
{

// Windows' default Unicode character of code page 936 (katakana middle dot): what an unmapped pair and a lead
// byte without its trail byte (also one at the end of the input) turn into.
inline constexpr char16_t kGbkDefaultWide = 0x30FB;

struct GbkTables
{
    static constexpr int kTrailCount = 0xFE - 0x40 + 1; // trail bytes 0x40-0xFE; 0x7F stays unmapped
    char16_t toWide[(0xFE - 0x81 + 1) * kTrailCount];   // by (lead - 0x81) * kTrailCount + trail - 0x40; 0 unmapped
    uint16_t fromWide[0x10000];                         // 0 unmapped, < 0x100 a single byte, else lead << 8 | trail
};

// Built once, on first use, from the C library's iconv tables; never destroyed so users at exit stay safe.
const GbkTables& gbkTables();

inline bool isGbkTrailByte(unsigned char c)
{
    return c >= 0x40 && c <= 0xFE && c != 0x7F;
}

// Decodes the character at s (n > 0 bytes left) into cp; returns the bytes used. Sets valid to false for a byte
// sequence that code page 936 cannot map; cp is then kGbkDefaultWide.
inline size_t gbkDecode(const GbkTables& t, const unsigned char* s, size_t n, char32_t& cp, bool& valid)
{
    unsigned char c = s[0];
    valid = true;
    if (c < 0x80)
    {
        cp = c;
        return 1;
    }
    if (c == 0x80)
    {
        cp = 0x20AC; // euro sign, as Windows maps it
        return 1;
    }
    if (c == 0xFF)
    {
        cp = 0xF8F5; // Windows keeps this byte as a private-use character
        return 1;
    }
    // A lead byte. With a byte in the trail range the pair is one character (mapped or not); otherwise the lead
    // byte alone is invalid and the next byte is read on its own, so a broken pair never swallows an ASCII
    // character or the terminator.
    if (n >= 2 && isGbkTrailByte(s[1]))
    {
        char16_t u = t.toWide[(c - 0x81) * GbkTables::kTrailCount + (s[1] - 0x40)];
        cp = u ? u : kGbkDefaultWide;
        valid = u != 0;
        return 2;
    }
    cp = kGbkDefaultWide;
    valid = false;
    return 1;
}

// The GBK code of cp (see GbkTables::fromWide), or -1 when code page 936 has none.
inline int gbkEncode(const GbkTables& t, char32_t cp)
{
    if (cp < 0x80)
        return int(cp);
    if (cp > 0xFFFF)
        return -1;
    uint16_t code = t.fromWide[cp];
    return code ? code : -1;
}

} // namespace plat::detail
