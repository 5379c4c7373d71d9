// The MSVC printf family (_vsnprintf, _vsnwprintf). Each conversion is parsed with the MSVC rules, its argument
// fetched with the Windows type widths, and numbers are then formatted by the C library one conversion at a time;
// strings and characters are written here so narrow and wide text can meet.
#include "TextGbk.h"

#include "plat/text.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace plat
{
namespace
{

template <class C>
struct Out
{
    C* buf;
    size_t cap; // elements that may be written
    size_t len = 0;
    bool failed = false;

    void put(C c)
    {
        if (len < cap)
            buf[len] = c;
        ++len;
    }
    void put(const C* s, size_t n)
    {
        if (len < cap)
            std::copy_n(s, std::min(n, cap - len), buf + len);
        len += n;
    }
    void fill(C c, size_t n)
    {
        if (len < cap)
            std::fill_n(buf + len, std::min(n, cap - len), c);
        len += n;
    }
    void putAscii(const char* s, size_t n)
    {
        if constexpr (sizeof(C) == 1)
        {
            put(s, n);
        }
        else
        {
            for (size_t i = 0; i < n; ++i)
                put(C(static_cast<unsigned char>(s[i])));
        }
    }
};

enum class Len
{
    None,
    hh,
    h,
    l,
    ll,
    L,
    I32,
    I64,
    Iptr,
    w,
    z,
    j,
    t
};

struct Conversion
{
    bool minus = false;
    bool plus = false;
    bool space = false;
    bool hash = false;
    bool zero = false;
    int width = -1;
    int prec = -1;
    Len len = Len::None;
};

// "%<flags><width>.<prec><length><conv>" for the C library; width and precision are already resolved.
void cConversion(char* out, const Conversion& s, const char* length, char conv)
{
    char* q = out;
    *q++ = '%';
    if (s.minus)
        *q++ = '-';
    if (s.plus)
        *q++ = '+';
    if (s.space)
        *q++ = ' ';
    if (s.hash)
        *q++ = '#';
    if (s.zero)
        *q++ = '0';
    if (s.width >= 0)
        q += std::sprintf(q, "%d", s.width);
    if (s.prec >= 0)
        q += std::sprintf(q, ".%d", s.prec);
    while (*length)
        *q++ = *length++;
    *q++ = conv;
    *q = '\0';
}

template <class C, class V>
void emitC(Out<C>& out, const char* cFormat, V value)
{
    char tmp[256];
    int n = std::snprintf(tmp, sizeof tmp, cFormat, value);
    if (n < 0)
    {
        out.failed = true;
        return;
    }
    if (size_t(n) < sizeof tmp)
    {
        out.putAscii(tmp, size_t(n));
        return;
    }
    std::string big(size_t(n) + 1, '\0');
    std::snprintf(big.data(), big.size(), cFormat, value);
    out.putAscii(big.data(), size_t(n));
}

// Pads a body of n elements to the field width. MSVC pads with zeros under the '0' flag for every conversion,
// strings and characters included.
template <class C, class F>
void padded(Out<C>& out, const Conversion& s, size_t n, F&& body)
{
    size_t pad = s.width > 0 && size_t(s.width) > n ? size_t(s.width) - n : 0;
    if (!s.minus)
        out.fill(s.zero ? C('0') : C(' '), pad);
    body();
    if (s.minus)
        out.fill(C(' '), pad);
}

size_t limit(const Conversion& s)
{
    return s.prec >= 0 ? size_t(s.prec) : SIZE_MAX;
}

// GBK bytes of UTF-16 text, at most max bytes and never half a character; unmappable characters become '?'.
std::string toGbk(const char16_t* w, size_t max)
{
    const detail::GbkTables& t = detail::gbkTables();
    std::string r;
    for (size_t i = 0; w[i] != 0; ++i)
    {
        char32_t cp = w[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && w[i + 1] >= 0xDC00 && w[i + 1] <= 0xDFFF)
            ++i, cp = 0x10000; // any supplementary character: not in code page 936
        int code = detail::gbkEncode(t, cp);
        size_t n = code < 0 || code < 0x100 ? 1 : 2;
        if (r.size() + n > max)
            break;
        if (code < 0)
            r.push_back('?');
        else if (code < 0x100)
            r.push_back(char(code));
        else
            r.push_back(char(code >> 8)), r.push_back(char(code & 0xFF));
    }
    return r;
}

// UTF-16 of GBK text, at most max units.
std::u16string fromGbk(const char* s, size_t max)
{
    const detail::GbkTables& t = detail::gbkTables();
    auto* p = reinterpret_cast<const unsigned char*>(s);
    size_t n = std::strlen(s);
    std::u16string r;
    for (size_t i = 0; i < n && r.size() < max;)
    {
        char32_t cp;
        bool valid;
        i += detail::gbkDecode(t, p + i, n - i, cp, valid);
        r.push_back(char16_t(cp));
    }
    return r;
}

template <class C>
void emitNarrowString(Out<C>& out, const Conversion& s, const char* str)
{
    if (str == nullptr)
        str = "(null)";
    if constexpr (sizeof(C) == 1)
    {
        size_t n = strnlen(str, limit(s));
        padded(out, s, n, [&] { out.put(str, n); });
    }
    else
    {
        std::u16string w = fromGbk(str, limit(s));
        padded(out, s, w.size(), [&] { out.put(w.data(), w.size()); });
    }
}

template <class C>
void emitWideString(Out<C>& out, const Conversion& s, const char16_t* str)
{
    if (str == nullptr)
        str = u"(null)";
    if constexpr (sizeof(C) == 1)
    {
        std::string g = toGbk(str, limit(s));
        padded(out, s, g.size(), [&] { out.put(g.data(), g.size()); });
    }
    else
    {
        size_t n = 0;
        for (size_t max = limit(s); n < max && str[n] != 0;)
            ++n;
        padded(out, s, n, [&] { out.put(str, n); });
    }
}

template <class C>
void emitNarrowChar(Out<C>& out, const Conversion& s, char c)
{
    if constexpr (sizeof(C) == 1)
    {
        padded(out, s, 1, [&] { out.put(c); });
    }
    else
    {
        char32_t cp;
        bool valid;
        auto b = static_cast<unsigned char>(c);
        detail::gbkDecode(detail::gbkTables(), &b, 1, cp, valid);
        padded(out, s, 1, [&] { out.put(char16_t(cp)); });
    }
}

template <class C>
void emitWideChar(Out<C>& out, const Conversion& s, char16_t c)
{
    if constexpr (sizeof(C) == 1)
    {
        const char16_t w[2] = {c, 0};
        std::string g = c == 0 ? std::string(1, '\0') : toGbk(w, SIZE_MAX);
        padded(out, s, g.size(), [&] { out.put(g.data(), g.size()); });
    }
    else
    {
        padded(out, s, 1, [&] { out.put(c); });
    }
}

long long signedArg(Len len, va_list* ap)
{
    switch (len)
    {
    case Len::hh:
        return static_cast<signed char>(va_arg(*ap, int));
    case Len::h:
        return static_cast<short>(va_arg(*ap, int));
    case Len::ll:
    case Len::I64:
        return va_arg(*ap, long long);
    case Len::j:
        return va_arg(*ap, intmax_t);
    case Len::Iptr:
    case Len::z:
    case Len::t:
        return va_arg(*ap, ptrdiff_t);
    default: // none, 'l' and 'I32': 32 bits as on Windows
        return va_arg(*ap, int);
    }
}

unsigned long long unsignedArg(Len len, va_list* ap)
{
    switch (len)
    {
    case Len::hh:
        return static_cast<unsigned char>(va_arg(*ap, unsigned));
    case Len::h:
        return static_cast<unsigned short>(va_arg(*ap, unsigned));
    case Len::ll:
    case Len::I64:
        return va_arg(*ap, unsigned long long);
    case Len::j:
        return va_arg(*ap, uintmax_t);
    case Len::Iptr:
    case Len::z:
    case Len::t:
        return va_arg(*ap, size_t);
    default:
        return va_arg(*ap, unsigned);
    }
}

template <class C>
int parseNumber(const C*& p)
{
    long long v = 0;
    while (*p >= '0' && *p <= '9')
    {
        v = std::min<long long>(v * 10 + (*p - '0'), INT_MAX);
        ++p;
    }
    return int(v);
}

template <class C>
void format(Out<C>& out, const C* p, va_list* ap)
{
    constexpr bool wideOut = sizeof(C) > 1;
    while (*p != 0)
    {
        if (*p != '%')
        {
            const C* q = p;
            while (*q != 0 && *q != '%')
                ++q;
            out.put(p, size_t(q - p));
            p = q;
            continue;
        }
        const C* start = p++;
        Conversion s;
        for (bool flag = true; flag;)
        {
            switch (*p)
            {
            case '-':
                s.minus = true;
                break;
            case '+':
                s.plus = true;
                break;
            case ' ':
                s.space = true;
                break;
            case '#':
                s.hash = true;
                break;
            case '0':
                s.zero = true;
                break;
            default:
                flag = false;
                continue;
            }
            ++p;
        }
        if (*p == '*')
        {
            int w = va_arg(*ap, int);
            if (w < 0)
            {
                s.minus = true;
                w = w == INT_MIN ? INT_MAX : -w;
            }
            s.width = w;
            ++p;
        }
        else if (*p >= '0' && *p <= '9')
        {
            s.width = parseNumber(p);
        }
        if (*p == '.')
        {
            ++p;
            if (*p == '*')
            {
                int v = va_arg(*ap, int);
                s.prec = v < 0 ? -1 : v;
                ++p;
            }
            else
            {
                s.prec = parseNumber(p);
            }
        }
        switch (*p)
        {
        case 'h':
            s.len = p[1] == 'h' ? (++p, Len::hh) : Len::h;
            ++p;
            break;
        case 'l':
            s.len = p[1] == 'l' ? (++p, Len::ll) : Len::l;
            ++p;
            break;
        case 'L':
            s.len = Len::L, ++p;
            break;
        case 'w':
            s.len = Len::w, ++p;
            break;
        case 'z':
            s.len = Len::z, ++p;
            break;
        case 'j':
            s.len = Len::j, ++p;
            break;
        case 't':
            s.len = Len::t, ++p;
            break;
        case 'I':
            if (p[1] == '6' && p[2] == '4')
                s.len = Len::I64, p += 3;
            else if (p[1] == '3' && p[2] == '2')
                s.len = Len::I32, p += 3;
            else
                s.len = Len::Iptr, ++p;
            break;
        default:
            break;
        }
        const C conv = *p;
        if (conv == 0)
        {
            out.put(start, size_t(p - start)); // an unfinished conversion stays as written
            break;
        }
        ++p;
        char cFormat[64];
        switch (conv)
        {
        case '%':
            out.put(C('%'));
            break;
        case 'd':
        case 'i':
            cConversion(cFormat, s, "ll", char(conv));
            emitC(out, cFormat, signedArg(s.len, ap));
            break;
        case 'o':
        case 'u':
        case 'x':
        case 'X':
            cConversion(cFormat, s, "ll", char(conv));
            emitC(out, cFormat, unsignedArg(s.len, ap));
            break;
        case 'a':
        case 'A':
            if (s.prec < 0)
                s.prec = 13; // MSVC always writes all 13 hex digits of a double
            [[fallthrough]];
        case 'e':
        case 'E':
        case 'f':
        case 'F':
        case 'g':
        case 'G':
            // MSVC's long double is a double, so 'L' takes a double too.
            cConversion(cFormat, s, "", char(conv));
            emitC(out, cFormat, va_arg(*ap, double));
            break;
        case 'p':
            s.prec = int(2 * sizeof(void*));
            cConversion(cFormat, s, "ll", 'X');
            emitC(out, cFormat, static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(va_arg(*ap, void*))));
            break;
        case 'c':
        case 'C':
        {
            bool wide = s.len == Len::l || s.len == Len::w || (s.len != Len::h && (conv == 'c') == wideOut);
            int v = va_arg(*ap, int);
            if (wide)
                emitWideChar(out, s, char16_t(v));
            else
                emitNarrowChar(out, s, char(v));
            break;
        }
        case 's':
        case 'S':
        {
            bool wide = s.len == Len::l || s.len == Len::w || (s.len != Len::h && (conv == 's') == wideOut);
            if (wide)
                emitWideString(out, s, va_arg(*ap, const char16_t*));
            else
                emitNarrowString(out, s, va_arg(*ap, const char*));
            break;
        }
        case 'n':
            va_arg(*ap, void*); // MSVC refuses %n; nothing is stored
            break;
        default:
            out.put(start, size_t(p - start)); // unknown conversion: written as it stands
            break;
        }
    }
}

template <class C>
int vformat(C* buf, size_t count, const C* fmt, va_list args)
{
    if (fmt == nullptr || (buf == nullptr && count != 0))
        return -1;
    Out<C> out{buf, count};
    va_list ap;
    va_copy(ap, args);
    format(out, fmt, &ap);
    va_end(ap);
    if (out.failed || out.len > size_t(INT_MAX))
        return -1;
    if (buf == nullptr)
        return int(out.len); // count 0 and no buffer: the length the text needs
    if (out.len < count)
        buf[out.len] = 0;
    return out.len <= count ? int(out.len) : -1;
}

} // namespace

int vsnprintf(char* buf, size_t count, const char* fmt, va_list args)
{
    return vformat(buf, count, fmt, args);
}

int snprintf(char* buf, size_t count, const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    int n = vformat(buf, count, fmt, args);
    va_end(args);
    return n;
}

int vsnwprintf(char16_t* buf, size_t count, const char16_t* fmt, va_list args)
{
    return vformat(buf, count, fmt, args);
}

int snwprintf(char16_t* buf, size_t count, const char16_t* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    int n = vformat(buf, count, fmt, args);
    va_end(args);
    return n;
}

} // namespace plat
