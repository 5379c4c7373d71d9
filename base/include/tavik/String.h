// The system's text types: Tavik::String (narrow GBK text), Tavik::WString (UTF-16 text), each with a cached
// copy in the other width, and Tavik::FormatString, the printf-style string that carries every log line.
#pragma once

#include "plat/types.h"

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Tavik
{

// The runtime-library calls in which the two string types differ, one set per character type.
// Single characters are matched on character boundaries: a GBK trail byte (narrow) or the low half of a
// surrogate pair (wide) is never taken for a character of its own.
template <typename CharT>
struct TextTraits;

template <>
struct TextTraits<char>
{
    using Other = char16_t;
    // Length in units of the character starting at s[i] (1 or 2); n is the text's length.
    static size_t charLength(const char* s, size_t i, size_t n)
    {
        return (static_cast<unsigned char>(s[i]) >= 0x81 && static_cast<unsigned char>(s[i]) <= 0xFE && i + 1 < n &&
                s[i + 1] != 0)
                   ? 2
                   : 1;
    }
    static char toLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c; }
    static char toUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - ('a' - 'A')) : c; }
    static int compareNoCase(const char* a, const char* b);
    static int vprint(char* buf, size_t count, const char* fmt, va_list args);
    static void reverse(char* s);
    static int parseInt(const char* s);
    static int32_t parseLong(const char* s);
    static int64_t parseInt64(const char* s);
    static float parseFloat(const char* s) { return static_cast<float>(parseDouble(s)); }
    static double parseDouble(const char* s);
    // Converts the terminated text into a new[] array of the other width; null when the conversion fails.
    static char16_t* convert(const char* src, size_t length, plat::UINT codePage);
};

template <>
struct TextTraits<char16_t>
{
    using Other = char;
    static size_t charLength(const char16_t* s, size_t i, size_t n)
    {
        return (s[i] >= 0xD800 && s[i] <= 0xDBFF && i + 1 < n && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) ? 2 : 1;
    }
    static char16_t toLower(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c; }
    static char16_t toUpper(char16_t c) { return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c; }
    static int compareNoCase(const char16_t* a, const char16_t* b);
    static int vprint(char16_t* buf, size_t count, const char16_t* fmt, va_list args);
    static void reverse(char16_t* s);
    static int parseInt(const char16_t* s);
    static int32_t parseLong(const char16_t* s);
    static int64_t parseInt64(const char16_t* s);
    static float parseFloat(const char16_t* s) { return static_cast<float>(parseDouble(s)); }
    static double parseDouble(const char16_t* s);
    static char* convert(const char16_t* src, size_t length, plat::UINT codePage);
};

// What String and WString share. Self is the derived string type that the sub-string operations return.
// Every ordinary string operation of the base string applies and leaves the cache alone.
template <typename CharT, typename Self>
class BasicString : public std::basic_string<CharT>
{
public:
    using Base = std::basic_string<CharT>;
    using Traits = TextTraits<CharT>;
    using OtherChar = typename Traits::Other;
    using size_type = typename Base::size_type;
    using Base::npos;

    BasicString() = default;
    // A null text gives an empty string.
    BasicString(const CharT* s) : Base(s ? s : emptyText()) {}
    // A platform string is taken up to its first zero character.
    BasicString(const Base& s) : Base(s.c_str()) {}
    BasicString(Base&& s) : Base(std::move(s)) { cutAtZero(); }
    BasicString(const BasicString& other) : Base(static_cast<const Base&>(other)) {}
    BasicString(BasicString&& other) noexcept : Base(std::move(static_cast<Base&>(other))) {}
    // Sub-range forms: a position past the end throws std::out_of_range, as the base string does.
    BasicString(const Base& s, size_type pos, size_type count = npos) : Base(s, pos, count) {}
    BasicString(const CharT* s, size_type pos, size_type count)
        : Base(std::basic_string_view<CharT>(s ? s : emptyText()), pos, count)
    {
    }
    BasicString(const CharT* p, size_type length) : Base(p ? p : emptyText(), p ? length : 0) {}
    BasicString(size_type count, CharT c) : Base(count, c) {}
    ~BasicString() { delete[] cache_; }

    BasicString& operator=(const BasicString& other)
    {
        Base::operator=(static_cast<const Base&>(other));
        return *this;
    }
    BasicString& operator=(BasicString&& other) noexcept
    {
        Base::operator=(std::move(static_cast<Base&>(other)));
        return *this;
    }
    BasicString& operator=(const CharT* s)
    {
        Base::assign(s ? s : emptyText());
        return *this;
    }
    using Base::operator=;

    // Appends the other text up to its first zero character.
    Self& append(const Base& other) { return append(other.c_str()); }
    Self& append(const CharT* s)
    {
        if (s)
            Base::append(s);
        return self();
    }
    Self& append(CharT c)
    {
        Base::push_back(c);
        return self();
    }
    using Base::append;
    Self& operator+=(const Base& other) { return append(other); }
    Self& operator+=(const CharT* s) { return append(s); }
    Self& operator+=(CharT c) { return append(c); }
    using Base::operator+=;

    // ASCII letters only; double-byte characters stay as they are.
    Self& makeLower();
    Self& makeUpper();
    // 0 when equal ignoring the case of ASCII letters; double-byte characters compare as units.
    int compareNoCase(const CharT* other) const
    {
        return Traits::compareNoCase(this->c_str(), other ? other : emptyText());
    }
    int compareNoCase(const Base& other) const { return Traits::compareNoCase(this->c_str(), other.c_str()); }

    // Remove the leading / trailing / both characters found in the terminated set.
    Self& trimLeft(const CharT* set);
    Self& trimRight(const CharT* set);
    Self& trim(const CharT* set)
    {
        trimLeft(set);
        return trimRight(set);
    }
    Self& trimLeft(CharT c)
    {
        const CharT set[2] = {c, 0};
        return trimLeft(set);
    }
    Self& trimRight(CharT c)
    {
        const CharT set[2] = {c, 0};
        return trimRight(set);
    }
    Self& trim(CharT c)
    {
        const CharT set[2] = {c, 0};
        return trim(set);
    }

    // Sub-strings; positions and counts are clamped to the text, never throw.
    Self left(size_type n) const { return Self(this->data(), n < this->size() ? n : this->size()); }
    Self right(size_type n) const
    {
        const size_type k = n < this->size() ? n : this->size();
        return Self(this->data() + this->size() - k, k);
    }
    Self mid(size_type pos) const { return mid(pos, npos); }
    Self mid(size_type pos, size_type count) const
    {
        const size_type p = pos < this->size() ? pos : this->size();
        const size_type rest = this->size() - p;
        return Self(this->data() + p, count < rest ? count : rest);
    }
    // Text before the first / after the last occurrence of c; empty when c does not occur.
    Self beforeFirst(CharT c) const;
    Self afterLast(CharT c) const;

    // Reverses in place by characters (double-byte characters and surrogate pairs stay whole).
    Self& reverse();
    // Replaces every occurrence of from (up to the first zero character) by to.
    Self& replaceChar(CharT from, CharT to);
    // Replaces every match of search (up to its first zero) by replacement; the search resumes at
    // p + r - n + 1, so a match may start inside the last n - 1 characters of an inserted replacement.
    Self& replaceAll(std::basic_string_view<CharT> search, std::basic_string_view<CharT> replacement);

    int byteLength() const { return static_cast<int>(this->size() * sizeof(CharT)); }

    // atoi-style parsing: leading white space, then a number; anything else gives 0. Out-of-range values are
    // clamped to the type's limits.
    int toInt() const { return Traits::parseInt(this->c_str()); }
    int32_t toLong() const { return Traits::parseLong(this->c_str()); }
    int64_t toInt64() const { return Traits::parseInt64(this->c_str()); }
    float toFloat() const { return Traits::parseFloat(this->c_str()); }
    double toDouble() const { return Traits::parseDouble(this->c_str()); }

    // The text becomes the value's digits in radix 2..36 (lower-case letters); a negative value has a minus
    // sign in radix 10 only, other radixes print its bits unsigned. Another radix gives an empty text.
    Self& fromInt(int value, int radix = 10);
    Self& fromLong(int32_t value, int radix = 10);
    Self& fromInt64(int64_t value, int radix = 10);
    // The text becomes the value as a string stream writes it with this precision, width, fill and the
    // std::ios_base format flags (low 16 bits) added to the defaults.
    Self& fromFloat(float value, int precision = 6, int width = 0, CharT fill = ' ', int flags = 0);
    Self& fromDouble(double value, int precision = 6, int width = 0, CharT fill = ' ', int flags = 0);

    // printf with the MSVC rules of plat::vsnprintf; the result keeps at most 2047 characters (wide: 2046).
    Self& format(const CharT* fmt, ...);
    Self& formatV(const CharT* fmt, va_list args);

protected:
    // Converts the text to the other width (code page CP_ACP) and keeps the result as the cache.
    const OtherChar* convertCache();

private:
    static const CharT* emptyText()
    {
        static const CharT empty[1] = {0};
        return empty;
    }
    Self& self() { return static_cast<Self&>(*this); }
    void cutAtZero()
    {
        const size_type z = Base::find(CharT(0));
        if (z != npos)
            Base::resize(z);
    }
    Self& fromNumber(uint64_t magnitude, bool negative, int radix);
    Self& fromFloating(double value, int precision, int width, CharT fill, int flags);

    OtherChar* cache_ = nullptr;
};

class String : public BasicString<char, String>
{
public:
    using BasicString::BasicString;
    using BasicString::operator=;

    // The text in UTF-16 (from the ANSI code page), kept until the next call or the destructor; null when
    // the conversion fails. Not refreshed by later changes of the text: call again for the current text.
    const char16_t* toWide() { return convertCache(); }
};

class WString : public BasicString<char16_t, WString>
{
public:
    using BasicString::BasicString;
    using BasicString::operator=;

    // The text in the ANSI code page (GBK), kept until the next call or the destructor; null on failure.
    const char* toNarrow() { return convertCache(); }
};

// A String built printf-style (MSVC format rules), at most 2047 characters; every log line is one.
class FormatString : public String
{
public:
    explicit FormatString(const char* fmt, ...);
    using String::operator=;

    String toString() const { return String(*this); }
};

extern template class BasicString<char, String>;
extern template class BasicString<char16_t, WString>;

} // namespace Tavik

template <>
struct std::hash<Tavik::String>
{
    size_t operator()(const Tavik::String& s) const noexcept { return std::hash<std::string_view>()(s); }
};

template <>
struct std::hash<Tavik::WString>
{
    size_t operator()(const Tavik::WString& s) const noexcept { return std::hash<std::u16string_view>()(s); }
};
