#include "tavik/String.h"

#include "plat/text.h"

#include <climits>
#include <cstdlib>
#include <sstream>

namespace Tavik
{

namespace
{

template <typename CharT>
bool isSpace(CharT c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// atoi rules on either width: white space, an optional sign, decimal digits; the value is clamped to
// [minValue, maxValue] as the runtime library clamps on overflow.
template <typename CharT>
int64_t parseInteger(const CharT* s, int64_t minValue, int64_t maxValue)
{
    if (!s)
        return 0;
    while (isSpace(*s))
        ++s;
    bool negative = false;
    if (*s == '+' || *s == '-')
        negative = *s++ == '-';
    const uint64_t limit = negative ? 0 - static_cast<uint64_t>(minValue) : static_cast<uint64_t>(maxValue);
    uint64_t magnitude = 0;
    for (; *s >= '0' && *s <= '9'; ++s)
    {
        const unsigned digit = static_cast<unsigned>(*s - '0');
        if (magnitude > (limit - digit) / 10)
            return negative ? minValue : maxValue;
        magnitude = magnitude * 10 + digit;
    }
    return negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
}

template <typename CharT>
bool inSet(CharT c, const CharT* set)
{
    for (; *set; ++set)
        if (*set == c)
            return true;
    return false;
}

} // namespace

// ---- narrow traits

int TextTraits<char>::compareNoCase(const char* a, const char* b)
{
    return plat::stricmp(a, b);
}

int TextTraits<char>::vprint(char* buf, size_t count, const char* fmt, va_list args)
{
    return plat::vsnprintf(buf, count, fmt, args);
}

void TextTraits<char>::reverse(char* s)
{
    plat::strrev(s);
}

int TextTraits<char>::parseInt(const char* s)
{
    return static_cast<int>(parseInteger(s, INT_MIN, INT_MAX));
}

int32_t TextTraits<char>::parseLong(const char* s)
{
    return static_cast<int32_t>(parseInteger(s, INT32_MIN, INT32_MAX));
}

int64_t TextTraits<char>::parseInt64(const char* s)
{
    return parseInteger(s, INT64_MIN, INT64_MAX);
}

double TextTraits<char>::parseDouble(const char* s)
{
    return s ? std::strtod(s, nullptr) : 0.0;
}

char16_t* TextTraits<char>::convert(const char* src, size_t length, plat::UINT codePage)
{
    const size_t units = length + 1;
    if (units > INT_MAX)
        return nullptr;
    auto* out = new char16_t[units];
    const int n = plat::multiByteToWideChar(codePage, 0, src, -1, out, static_cast<int>(units));
    if (n == 0)
    {
        delete[] out;
        return nullptr;
    }
    out[static_cast<size_t>(n) < units ? n : units - 1] = 0;
    return out;
}

// ---- wide traits

int TextTraits<char16_t>::compareNoCase(const char16_t* a, const char16_t* b)
{
    for (;; ++a, ++b)
    {
        const int ca = toLower(*a);
        const int cb = toLower(*b);
        if (ca != cb || ca == 0)
            return ca - cb;
    }
}

int TextTraits<char16_t>::vprint(char16_t* buf, size_t count, const char16_t* fmt, va_list args)
{
    return plat::vsnwprintf(buf, count, fmt, args);
}

void TextTraits<char16_t>::reverse(char16_t* s)
{
    size_t n = 0;
    while (s[n])
        ++n;
    for (size_t i = 0, j = n; i + 1 < j; ++i, --j)
        std::swap(s[i], s[j - 1]);
    // Put the halves of each surrogate pair back in order.
    for (size_t i = 0; i + 1 < n; ++i)
    {
        if (s[i] >= 0xDC00 && s[i] <= 0xDFFF && s[i + 1] >= 0xD800 && s[i + 1] <= 0xDBFF)
        {
            std::swap(s[i], s[i + 1]);
            ++i;
        }
    }
}

int TextTraits<char16_t>::parseInt(const char16_t* s)
{
    return static_cast<int>(parseInteger(s, INT_MIN, INT_MAX));
}

int32_t TextTraits<char16_t>::parseLong(const char16_t* s)
{
    return static_cast<int32_t>(parseInteger(s, INT32_MIN, INT32_MAX));
}

int64_t TextTraits<char16_t>::parseInt64(const char16_t* s)
{
    return parseInteger(s, INT64_MIN, INT64_MAX);
}

double TextTraits<char16_t>::parseDouble(const char16_t* s)
{
    if (!s)
        return 0.0;
    // A number is ASCII: its leading ASCII run is all strtod can use.
    std::string ascii;
    for (; *s && *s < 0x80; ++s)
        ascii.push_back(static_cast<char>(*s));
    return std::strtod(ascii.c_str(), nullptr);
}

char* TextTraits<char16_t>::convert(const char16_t* src, size_t length, plat::UINT codePage)
{
    const size_t bytes = 2 * length + 2;
    if (bytes > INT_MAX)
        return nullptr;
    auto* out = new char[bytes];
    const int n = plat::wideCharToMultiByte(codePage, 0, src, -1, out, static_cast<int>(bytes), nullptr, nullptr);
    if (n == 0)
    {
        delete[] out;
        return nullptr;
    }
    out[static_cast<size_t>(n) < bytes ? n : bytes - 1] = 0;
    return out;
}

// ---- shared string operations

template <typename CharT, typename Self>
const typename BasicString<CharT, Self>::OtherChar* BasicString<CharT, Self>::convertCache()
{
    OtherChar* converted = Traits::convert(this->c_str(), this->size(), plat::CP_ACP);
    if (!converted)
        return nullptr;
    delete[] cache_;
    cache_ = converted;
    return cache_;
}

template <typename CharT, typename Self>
Self& BasicString<CharT, Self>::makeLower()
{
    CharT* s = this->data();
    const size_type n = this->size();
    for (size_type i = 0; i < n;)
    {
        const size_type len = Traits::charLength(s, i, n);
        if (len == 1)
            s[i] = Traits::toLower(s[i]);
        i += len;
    }
    return self();
}

template <typename CharT, typename Self>
Self& BasicString<CharT, Self>::makeUpper()
{
    CharT* s = this->data();
    const size_type n = this->size();
    for (size_type i = 0; i < n;)
    {
        const size_type len = Traits::charLength(s, i, n);
        if (len == 1)
            s[i] = Traits::toUpper(s[i]);
        i += len;
    }
    return self();
}

template <typename CharT, typename Self>
Self& BasicString<CharT, Self>::trimLeft(const CharT* set)
{
    if (!set || !*set || this->empty())
        return self();
    const CharT* s = this->data();
    const size_type n = this->size();
    size_type i = 0;
    while (i < n && s[i] != 0 && Traits::charLength(s, i, n) == 1 && inSet(s[i], set))
        ++i;
    this->erase(0, i);
    return self();
}

template <typename CharT, typename Self>
Self& BasicString<CharT, Self>::trimRight(const CharT* set)
{
    if (!set || !*set || this->empty())
        return self();
    // Walk forward so that the end is always cut on a character boundary.
    const CharT* s = this->data();
    const size_type n = this->size();
    size_type keep = 0;
    for (size_type i = 0; i < n;)
    {
        const size_type len = Traits::charLength(s, i, n);
        i += len;
        if (len != 1 || !inSet(s[i - 1], set))
            keep = i;
    }
    this->erase(keep);
    return self();
}

template <typename CharT, typename Self>
Self BasicString<CharT, Self>::beforeFirst(CharT c) const
{
    const CharT* s = this->data();
    const size_type n = this->size();
    for (size_type i = 0; i < n;)
    {
        const size_type len = Traits::charLength(s, i, n);
        if (len == 1 && s[i] == c)
            return Self(s, i);
        i += len;
    }
    return Self();
}

template <typename CharT, typename Self>
Self BasicString<CharT, Self>::afterLast(CharT c) const
{
    const CharT* s = this->data();
    const size_type n = this->size();
    size_type found = npos;
    for (size_type i = 0; i < n;)
    {
        const size_type len = Traits::charLength(s, i, n);
        if (len == 1 && s[i] == c)
            found = i;
        i += len;
    }
    return found == npos ? Self() : Self(s + found + 1, n - found - 1);
}

template <typename CharT, typename Self>
Self& BasicString<CharT, Self>::reverse()
{
    Traits::reverse(this->data());
    return self();
}

template <typename CharT, typename Self>
Self& BasicString<CharT, Self>::replaceChar(CharT from, CharT to)
{
    CharT* s = this->data();
    const size_type n = this->size();
    for (size_type i = 0; i < n && s[i] != 0;)
    {
        const size_type len = Traits::charLength(s, i, n);
        if (len == 1 && s[i] == from)
            s[i] = to;
        i += len;
    }
    return self();
}

template <typename CharT, typename Self>
Self& BasicString<CharT, Self>::replaceAll(std::basic_string_view<CharT> search,
                                           std::basic_string_view<CharT> replacement)
{
    search = search.substr(0, search.find(CharT(0)));
    replacement = replacement.substr(0, replacement.find(CharT(0)));
    const size_type n = search.size();
    const size_type r = replacement.size();
    if (n == 0)
        return self();
    // If the replacement is a view into this very text, keep a copy: the text changes under it.
    const CharT* base = this->data();
    std::basic_string<CharT> replacementCopy;
    if (!replacement.empty() && replacement.data() >= base && replacement.data() < base + this->size())
    {
        replacementCopy.assign(replacement);
        replacement = replacementCopy;
    }
    if (!search.empty() && search.data() >= base && search.data() < base + this->size())
    {
        std::basic_string<CharT> searchCopy(search);
        return replaceAll(searchCopy, replacement);
    }

    size_type boundary = 0; // a character boundary at or before the candidate being checked
    size_type from = 0;
    for (;;)
    {
        const size_type p = this->find(search.data(), from, n);
        if (p == npos)
            break;
        // A match that starts inside a double-byte character is not a match.
        if (p < boundary)
            boundary = 0;
        while (boundary < p)
            boundary += Traits::charLength(this->data(), boundary, this->size());
        if (boundary != p)
        {
            from = p + 1;
            continue;
        }
        this->replace(p, n, replacement.data(), r);
        from = p + r + 1 > n ? p + r + 1 - n : 0;
    }
    return self();
}

template <typename CharT, typename Self>
Self& BasicString<CharT, Self>::fromNumber(uint64_t magnitude, bool negative, int radix)
{
    this->clear();
    if (radix < 2 || radix > 36)
        return self();
    CharT digits[66];
    size_type k = 0;
    do
    {
        const unsigned d = static_cast<unsigned>(magnitude % static_cast<unsigned>(radix));
        digits[k++] = static_cast<CharT>(d < 10 ? '0' + d : 'a' + d - 10);
        magnitude /= static_cast<unsigned>(radix);
    } while (magnitude != 0);
    if (negative)
        digits[k++] = '-';
    this->reserve(k);
    while (k > 0)
        this->push_back(digits[--k]);
    return self();
}

template <typename CharT, typename Self>
Self& BasicString<CharT, Self>::fromInt(int value, int radix)
{
    if (radix == 10 && value < 0)
        return fromNumber(0 - static_cast<uint64_t>(static_cast<int64_t>(value)), true, radix);
    return fromNumber(static_cast<uint32_t>(value), false, radix);
}

template <typename CharT, typename Self>
Self& BasicString<CharT, Self>::fromLong(int32_t value, int radix)
{
    return fromInt(value, radix);
}

template <typename CharT, typename Self>
Self& BasicString<CharT, Self>::fromInt64(int64_t value, int radix)
{
    if (radix == 10 && value < 0)
        return fromNumber(0 - static_cast<uint64_t>(value), true, radix);
    return fromNumber(static_cast<uint64_t>(value), false, radix);
}

template <typename CharT, typename Self>
Self& BasicString<CharT, Self>::fromFloating(double value, int precision, int width, CharT fill, int flags)
{
    // The stream writes ASCII only; the wide string pads with a placeholder that becomes its own fill unit.
    constexpr char placeholder = '\x01';
    std::ostringstream stream;
    stream.precision(static_cast<std::streamsize>(precision));
    stream.width(static_cast<std::streamsize>(width));
    stream.fill(sizeof(CharT) == 1 ? static_cast<char>(fill) : placeholder);
    if (flags != 0)
        stream.flags(stream.flags() | static_cast<std::ios_base::fmtflags>(flags & 0xFFFF));
    stream << value;
    const std::string text = stream.str();
    this->clear();
    this->reserve(text.size());
    for (char c : text)
        this->push_back(sizeof(CharT) != 1 && c == placeholder ? fill : static_cast<CharT>(c));
    return self();
}

template <typename CharT, typename Self>
Self& BasicString<CharT, Self>::fromFloat(float value, int precision, int width, CharT fill, int flags)
{
    return fromFloating(value, precision, width, fill, flags);
}

template <typename CharT, typename Self>
Self& BasicString<CharT, Self>::fromDouble(double value, int precision, int width, CharT fill, int flags)
{
    return fromFloating(value, precision, width, fill, flags);
}

template <typename CharT, typename Self>
Self& BasicString<CharT, Self>::format(const CharT* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    formatV(fmt, args);
    va_end(args);
    return self();
}

template <typename CharT, typename Self>
Self& BasicString<CharT, Self>::formatV(const CharT* fmt, va_list args)
{
    // Narrow text keeps 2047 characters, wide text 2046, as the runtime's counts were set.
    constexpr size_type limit = sizeof(CharT) == 1 ? 2047 : 2046;
    if (!fmt)
    {
        this->clear();
        return self();
    }
    CharT buf[2048];
    const int n = Traits::vprint(buf, limit, fmt, args);
    if (n < 0 || static_cast<size_type>(n) >= limit)
        buf[limit] = 0;
    this->assign(buf);
    return self();
}

template class BasicString<char, String>;
template class BasicString<char16_t, WString>;

FormatString::FormatString(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    formatV(fmt, args);
    va_end(args);
}

} // namespace Tavik
