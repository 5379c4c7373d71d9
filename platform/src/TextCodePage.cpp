// MultiByteToWideChar / WideCharToMultiByte for code pages 936 and 65001, and the string conveniences.
#include "TextGbk.h"

#include "plat/error.h"
#include "plat/text.h"

#include <climits>
#include <cstring>
#include <iconv.h>

namespace plat
{
namespace detail
{
namespace
{

// One character through iconv; 0 when the converter has no mapping.
char16_t iconvOne(iconv_t cd, const unsigned char* bytes, size_t n)
{
    if (cd == iconv_t(-1))
        return 0;
    char in[2] = {char(bytes[0]), n > 1 ? char(bytes[1]) : '\0'};
    unsigned char out[4] = {};
    char* ip = in;
    char* op = reinterpret_cast<char*>(out);
    size_t il = n;
    size_t ol = sizeof out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &ip, &il, &op, &ol) == size_t(-1) || il != 0 || ol != 2)
        return 0;
    return char16_t(out[0] | (out[1] << 8));
}

GbkTables* buildGbkTables()
{
    auto* t = new GbkTables{};
    iconv_t gbk = iconv_open("UTF-16LE", "CP936");
    if (gbk == iconv_t(-1))
        gbk = iconv_open("UTF-16LE", "GBK");
    // The user-defined areas, which glibc's GBK leaves out, map to the private-use area as on Windows.
    iconv_t gb18030 = iconv_open("UTF-16LE", "GB18030");
    for (unsigned lead = 0x81; lead <= 0xFE; ++lead)
    {
        for (unsigned trail = 0x40; trail <= 0xFE; ++trail)
        {
            if (trail == 0x7F)
                continue;
            const unsigned char pair[2] = {static_cast<unsigned char>(lead), static_cast<unsigned char>(trail)};
            char16_t u = iconvOne(gbk, pair, 2);
            if (u == 0)
            {
                char16_t pua = iconvOne(gb18030, pair, 2);
                if (pua >= 0xE000 && pua <= 0xF8FF)
                    u = pua;
            }
            if (u == 0)
                continue;
            t->toWide[(lead - 0x81) * GbkTables::kTrailCount + (trail - 0x40)] = u;
        }
    }
    if (gbk != iconv_t(-1))
        iconv_close(gbk);
    if (gb18030 != iconv_t(-1))
        iconv_close(gb18030);

    // Reverse table: single bytes win, then the first pair found for a character.
    for (unsigned c = 1; c < 0x80; ++c)
        t->fromWide[c] = uint16_t(c);
    t->fromWide[0x20AC] = 0x80;
    t->fromWide[0xF8F5] = 0xFF;
    for (unsigned lead = 0x81; lead <= 0xFE; ++lead)
    {
        for (unsigned trail = 0x40; trail <= 0xFE; ++trail)
        {
            if (trail == 0x7F)
                continue;
            char16_t u = t->toWide[(lead - 0x81) * GbkTables::kTrailCount + (trail - 0x40)];
            if (u != 0 && t->fromWide[u] == 0)
                t->fromWide[u] = uint16_t(lead << 8 | trail);
        }
    }
    return t;
}

} // namespace

const GbkTables& gbkTables()
{
    static const GbkTables* tables = buildGbkTables();
    return *tables;
}

} // namespace detail

namespace
{

using detail::GbkTables;

constexpr char32_t kReplacement = 0xFFFD;

// Output into a caller's buffer of cap elements (cap 0: count only). Counts on past the end so the caller learns
// the full size; what lies beyond cap is never written.
template <class C>
struct BufferOut
{
    C* p;
    size_t cap;
    size_t len = 0;
    void push(C c)
    {
        if (len < cap)
            p[len] = c;
        ++len;
    }
};

template <class C>
struct StringOut
{
    std::basic_string<C>& s;
    void push(C c) { s.push_back(c); }
};

// Encoders: take code points and push the units of one encoding.
template <class Out>
struct Utf16Enc
{
    Out out;
    void put(char32_t cp)
    {
        if (cp < 0x10000)
        {
            out.push(char16_t(cp));
            return;
        }
        cp -= 0x10000;
        out.push(char16_t(0xD800 + (cp >> 10)));
        out.push(char16_t(0xDC00 + (cp & 0x3FF)));
    }
};

template <class Out>
struct Utf8Enc
{
    Out out;
    void put(char32_t cp)
    {
        if (cp < 0x80)
        {
            out.push(char(cp));
        }
        else if (cp < 0x800)
        {
            out.push(char(0xC0 | (cp >> 6)));
            out.push(char(0x80 | (cp & 0x3F)));
        }
        else if (cp < 0x10000)
        {
            out.push(char(0xE0 | (cp >> 12)));
            out.push(char(0x80 | ((cp >> 6) & 0x3F)));
            out.push(char(0x80 | (cp & 0x3F)));
        }
        else
        {
            out.push(char(0xF0 | (cp >> 18)));
            out.push(char(0x80 | ((cp >> 12) & 0x3F)));
            out.push(char(0x80 | ((cp >> 6) & 0x3F)));
            out.push(char(0x80 | (cp & 0x3F)));
        }
    }
};

template <class Out>
struct GbkEnc
{
    Out out;
    const GbkTables& t;
    char def[2] = {'?', 0}; // the default character, one or two bytes
    bool usedDefault = false;
    void put(char32_t cp)
    {
        int code = detail::gbkEncode(t, cp);
        if (code < 0)
        {
            usedDefault = true;
            out.push(def[0]);
            if (def[1])
                out.push(def[1]);
        }
        else if (code < 0x100)
        {
            out.push(char(code));
        }
        else
        {
            out.push(char(code >> 8));
            out.push(char(code & 0xFF));
        }
    }
};

// Decoders: feed the code points of a source to an encoder. With strict set they stop at the first invalid
// sequence and answer false; otherwise invalid input becomes the code page's replacement character.
template <class Enc>
bool decodeGbk(const unsigned char* s, size_t n, bool strict, Enc& enc)
{
    const GbkTables& t = detail::gbkTables();
    size_t i = 0;
    while (i < n)
    {
        if (s[i] < 0x80)
        {
            enc.put(s[i++]);
            continue;
        }
        char32_t cp;
        bool valid;
        i += detail::gbkDecode(t, s + i, n - i, cp, valid);
        if (!valid && strict)
            return false;
        enc.put(cp);
    }
    return true;
}

// UTF-8 with the Unicode rule of one U+FFFD per maximal invalid subpart (overlongs, surrogates and values above
// U+10FFFF are invalid).
template <class Enc>
bool decodeUtf8(const unsigned char* s, size_t n, bool strict, Enc& enc)
{
    size_t i = 0;
    while (i < n)
    {
        unsigned char c = s[i];
        if (c < 0x80)
        {
            enc.put(c);
            ++i;
            continue;
        }
        int need;
        unsigned char lo = 0x80, hi = 0xBF;
        char32_t cp;
        if (c >= 0xC2 && c <= 0xDF)
            need = 1, cp = c & 0x1F;
        else if (c >= 0xE0 && c <= 0xEF)
        {
            need = 2, cp = c & 0x0F;
            if (c == 0xE0)
                lo = 0xA0;
            else if (c == 0xED)
                hi = 0x9F;
        }
        else if (c >= 0xF0 && c <= 0xF4)
        {
            need = 3, cp = c & 0x07;
            if (c == 0xF0)
                lo = 0x90;
            else if (c == 0xF4)
                hi = 0x8F;
        }
        else
            need = 0, cp = 0;
        size_t k = 1;
        bool ok = need > 0;
        for (; ok && k <= size_t(need); ++k)
        {
            if (i + k >= n || s[i + k] < lo || s[i + k] > hi)
            {
                ok = false;
                break;
            }
            cp = (cp << 6) | (s[i + k] & 0x3F);
            lo = 0x80, hi = 0xBF;
        }
        if (!ok)
        {
            if (strict)
                return false;
            enc.put(kReplacement);
            i += k;
            continue;
        }
        enc.put(cp);
        i += k;
    }
    return true;
}

// UTF-16: a lone surrogate is invalid.
template <class Enc>
bool decodeUtf16(const char16_t* s, size_t n, bool strict, Enc& enc)
{
    for (size_t i = 0; i < n; ++i)
    {
        char32_t u = s[i];
        if (u < 0xD800 || u > 0xDFFF)
        {
            enc.put(u);
        }
        else if (u <= 0xDBFF && i + 1 < n && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF)
        {
            enc.put(0x10000 + ((u - 0xD800) << 10) + (s[i + 1] - 0xDC00));
            ++i;
        }
        else
        {
            if (strict)
                return false;
            enc.put(kReplacement);
        }
    }
    return true;
}

bool isGbkPage(UINT codePage)
{
    return codePage == CP_ACP || codePage == CP_GBK;
}

// The call's answer for a finished conversion of len units into a buffer of cap units (cap 0: size query).
int finish(size_t len, int cap)
{
    if (len > size_t(INT_MAX) || (cap > 0 && len > size_t(cap)))
    {
        setLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    return int(len);
}

} // namespace

int multiByteToWideChar(UINT codePage, DWORD flags, const char* src, int srcLen, char16_t* dst, int dstLen)
{
    if (src == nullptr || srcLen == 0 || srcLen < -1 || dstLen < 0 || (dstLen > 0 && dst == nullptr) ||
        static_cast<const void*>(src) == static_cast<const void*>(dst) || (!isGbkPage(codePage) && codePage != CP_UTF8))
    {
        setLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    size_t n = srcLen == -1 ? std::strlen(src) + 1 : size_t(srcLen);
    auto* s = reinterpret_cast<const unsigned char*>(src);
    bool strict = (flags & MB_ERR_INVALID_CHARS) != 0;
    Utf16Enc<BufferOut<char16_t>> enc{{dst, size_t(dstLen)}};
    bool ok = isGbkPage(codePage) ? decodeGbk(s, n, strict, enc) : decodeUtf8(s, n, strict, enc);
    if (!ok)
    {
        setLastError(ERROR_NO_UNICODE_TRANSLATION);
        return 0;
    }
    return finish(enc.out.len, dstLen);
}

// Code page 936 maps each character exactly or writes the default character ('?' unless the caller gives one);
// there are no best-fit replacements, and a surrogate pair counts as one character.
int wideCharToMultiByte(UINT codePage, DWORD flags, const char16_t* src, int srcLen, char* dst, int dstLen,
                        const char* defaultChar, BOOL* usedDefault)
{
    bool gbk = isGbkPage(codePage);
    if (src == nullptr || srcLen == 0 || srcLen < -1 || dstLen < 0 || (dstLen > 0 && dst == nullptr) ||
        static_cast<const void*>(src) == static_cast<const void*>(dst) || (!gbk && codePage != CP_UTF8) ||
        (!gbk && (defaultChar != nullptr || usedDefault != nullptr)))
    {
        setLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    size_t n = srcLen == -1 ? std::char_traits<char16_t>::length(src) + 1 : size_t(srcLen);
    BufferOut<char> out{dst, size_t(dstLen)};
    if (gbk)
    {
        GbkEnc<BufferOut<char>> enc{out, detail::gbkTables()};
        if (defaultChar != nullptr && defaultChar[0] != '\0')
        {
            enc.def[0] = defaultChar[0];
            bool pair = isGbkLeadByte(defaultChar[0]) && detail::isGbkTrailByte(defaultChar[1]);
            enc.def[1] = pair ? defaultChar[1] : '\0';
        }
        decodeUtf16(src, n, false, enc);
        if (usedDefault != nullptr)
            *usedDefault = enc.usedDefault ? TRUE : FALSE;
        return finish(enc.out.len, dstLen);
    }
    Utf8Enc<BufferOut<char>> enc{out};
    if (!decodeUtf16(src, n, (flags & WC_ERR_INVALID_CHARS) != 0, enc))
    {
        setLastError(ERROR_NO_UNICODE_TRANSLATION);
        return 0;
    }
    return finish(enc.out.len, dstLen);
}

std::string gbkToUtf8(std::string_view gbk)
{
    std::string r;
    r.reserve(gbk.size() + gbk.size() / 2);
    Utf8Enc<StringOut<char>> enc{{r}};
    decodeGbk(reinterpret_cast<const unsigned char*>(gbk.data()), gbk.size(), false, enc);
    return r;
}

std::string utf8ToGbk(std::string_view utf8)
{
    std::string r;
    r.reserve(utf8.size());
    GbkEnc<StringOut<char>> enc{{r}, detail::gbkTables()};
    decodeUtf8(reinterpret_cast<const unsigned char*>(utf8.data()), utf8.size(), false, enc);
    return r;
}

std::u16string gbkToWide(std::string_view gbk)
{
    std::u16string r;
    r.reserve(gbk.size());
    Utf16Enc<StringOut<char16_t>> enc{{r}};
    decodeGbk(reinterpret_cast<const unsigned char*>(gbk.data()), gbk.size(), false, enc);
    return r;
}

std::string wideToGbk(std::u16string_view wide)
{
    std::string r;
    r.reserve(wide.size() * 2);
    GbkEnc<StringOut<char>> enc{{r}, detail::gbkTables()};
    decodeUtf16(wide.data(), wide.size(), false, enc);
    return r;
}

std::u16string utf8ToWide(std::string_view utf8)
{
    std::u16string r;
    r.reserve(utf8.size());
    Utf16Enc<StringOut<char16_t>> enc{{r}};
    decodeUtf8(reinterpret_cast<const unsigned char*>(utf8.data()), utf8.size(), false, enc);
    return r;
}

std::string wideToUtf8(std::u16string_view wide)
{
    std::string r;
    r.reserve(wide.size() * 3);
    Utf8Enc<StringOut<char>> enc{{r}};
    decodeUtf16(wide.data(), wide.size(), false, enc);
    return r;
}

} // namespace plat
