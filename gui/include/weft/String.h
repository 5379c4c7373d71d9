// The GUI's text: 16-bit code units on the engine allocator, with a UTF-8 form made on demand. Narrow text
// (char, std::string) is widened byte by byte with no code page; text typed utf8 is decoded as UTF-8. Game text
// in GBK goes through plat's conversion before it gets here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>

namespace Weft
{

using utf8 = unsigned char;
using utf16 = char16_t;
using utf32 = uint32_t;

class String
{
public:
    using size_type = uint32_t;
    using value_type = utf16;
    using iterator = utf16*;
    using const_iterator = const utf16*;
    static constexpr size_type npos = 0xFFFFFFFF;

    // Shorter strings first, then the raw bytes of the units (so not the order of compare).
    struct FastLessCompare
    {
        bool operator()(const String& a, const String& b) const noexcept;
    };

    String();
    String(const String& str);
    String(String&& str) noexcept;
    String(const String& str, size_type idx, size_type len = npos);
    String(const utf16* text);
    String(const utf16* text, size_type len);
    String(const char* text);
    String(const char* text, size_type len);
    String(const std::string& text);
    String(const utf8* text);
    String(const utf8* text, size_type len);
    String(size_type num, utf32 codePoint);
    ~String();

    size_type length() const { return d_length; }
    size_type size() const { return d_length; }
    bool empty() const { return d_length == 0; }
    static size_type max_size() { return 0x7FFFFFFF; }
    size_type capacity() const { return d_reserve; }
    // Room for num units without further growth.
    void reserve(size_type num) { grow(num); }

    const utf16* ptr() const { return d_buffer ? d_buffer : emptyUnits(); }
    utf16& operator[](size_type idx) { return d_buffer[idx]; }
    utf16 operator[](size_type idx) const { return d_buffer[idx]; }
    utf16& at(size_type idx);
    utf16 at(size_type idx) const;
    iterator begin() { return d_buffer; }
    iterator end() { return d_buffer + d_length; }
    const_iterator begin() const { return ptr(); }
    const_iterator end() const { return ptr() + d_length; }

    // The UTF-8 form; valid until the next c_str, change or destruction of this string.
    const char* c_str() const;
    // The UTF-8 form as a standard string.
    std::string toUtf8() const;
    std::wstring toStdWString() const;
    std::u16string toU16() const { return std::u16string(ptr(), d_length); }

    String& operator=(const String& str) { return assign(str); }
    String& operator=(String&& str) noexcept;
    String& operator=(const char* text) { return assign(text); }
    String& operator=(const utf8* text) { return assign(text); }
    String& operator=(const utf16* text) { return assign(text); }
    String& operator=(const std::string& text) { return assign(text); }
    String& operator+=(const String& str) { return append(str); }
    String& operator+=(const char* text) { return append(text); }
    String& operator+=(const utf8* text) { return append(text); }
    String& operator+=(const std::string& text) { return append(text); }
    String& operator+=(utf32 codePoint) { return append(1, codePoint); }

    String& assign(const String& str, size_type idx = 0, size_type len = npos);
    String& assign(const utf16* text);
    String& assign(const utf16* text, size_type len);
    String& assign(const char* text);
    String& assign(const char* text, size_type len);
    String& assign(const std::string& text, size_type idx = 0, size_type len = npos);
    String& assign(const utf8* text);
    String& assign(const utf8* text, size_type len);
    String& assign(size_type num, utf32 codePoint);
    void swap(String& str) noexcept;

    String& append(const String& str, size_type idx = 0, size_type len = npos);
    String& append(const std::string& text);
    String& append(const utf8* text);
    String& append(const utf8* text, size_type len);
    String& append(const char* text);
    String& append(const char* text, size_type len);
    String& append(size_type num, utf32 codePoint);

    String& insert(size_type idx, const String& str) { return insert(idx, str, 0, npos); }
    String& insert(size_type idx, const String& str, size_type strIdx, size_type strNum);
    String& insert(size_type idx, size_type num, utf32 codePoint);
    String& replace(size_type idx, size_type len, const String& str) { return replace(idx, len, str, 0, npos); }
    String& replace(size_type idx, size_type len, const String& str, size_type strIdx, size_type strNum);
    String& erase();
    String& erase(size_type idx, size_type len = npos);
    void clear();
    void resize(size_type num, utf16 fill = 0);
    String substr(size_type idx = 0, size_type len = npos) const;
    // Gives back unused capacity.
    void trim();

    size_type find(utf32 codePoint, size_type idx = 0) const;
    size_type find(const String& str, size_type idx = 0) const;
    size_type find(const char* text, size_type idx = 0) const;
    size_type find(const char* text, size_type idx, size_type len) const;
    size_type rfind(const String& str, size_type idx = npos) const;
    size_type find_first_of(const String& chars, size_type idx = 0) const;
    size_type find_first_of(utf32 codePoint, size_type idx = 0) const { return find(codePoint, idx); }

    // -1, 0 or 1.
    int compare(const String& str) const { return compare(0, d_length, str, 0, npos); }
    int compare(size_type idx, size_type len, const String& str, size_type strIdx = 0, size_type strLen = npos) const;
    int compare(const std::string& text) const { return compare(0, d_length, text, 0, npos); }
    int compare(size_type idx, size_type len, const std::string& text, size_type textIdx = 0,
                size_type textLen = npos) const;
    int compare(const char* text) const;
    int compare(size_type idx, size_type len, const char* text, size_type textLen) const;
    int compare(const utf8* text) const;
    int compare(size_type len, const utf8* text, size_type unitCount) const;
    int compare(const utf16* text) const;
    int compare(size_type len, const utf16* text) const;

    // Converters; a source length of 0 means up to the terminating zero. Both return what they wrote.
    static size_type encode(const utf16* src, utf8* dest, size_type destLen, size_type srcLen = 0);
    static size_type decode(const utf8* src, utf16* dest, size_type destLen, size_type srcLen = 0);
    // Bytes that units need as UTF-8; units that bytes decode to.
    static size_type encoded_size(const utf16* units, size_type len);
    static size_type encoded_size(const utf8* bytes, size_type len);
    static size_type encoded_size(const utf8* bytes);
    static size_type utf_length(const utf16* text);
    static size_type utf_length(const utf8* text);

private:
    static const utf16* emptyUnits();
    void init();
    bool grow(size_type newSize);
    void setlen(size_type len);
    // True when text points into this string's own buffer.
    bool inside(const void* text) const;
    // The length of narrow or byte text as a size_type; longer text throws length_error.
    static size_type checkedLength(std::size_t len);
    void build_utf8_buff() const;

    size_type d_length;
    size_type d_reserve;
    mutable utf8* d_utf8Buffer;
    mutable size_type d_utf8Length;
    mutable size_type d_utf8Capacity;
    utf16* d_buffer;
};

bool operator==(const String& a, const String& b);
bool operator!=(const String& a, const String& b);
bool operator<(const String& a, const String& b);
bool operator>(const String& a, const String& b);
bool operator<=(const String& a, const String& b);
bool operator>=(const String& a, const String& b);

bool operator==(const String& a, const std::string& b);
bool operator!=(const String& a, const std::string& b);
bool operator<(const String& a, const std::string& b);
bool operator>(const String& a, const std::string& b);
bool operator<=(const String& a, const std::string& b);
bool operator>=(const String& a, const std::string& b);
bool operator==(const std::string& a, const String& b);
bool operator!=(const std::string& a, const String& b);
bool operator<(const std::string& a, const String& b);
bool operator>(const std::string& a, const String& b);
bool operator<=(const std::string& a, const String& b);
bool operator>=(const std::string& a, const String& b);

bool operator==(const String& a, const utf8* b);
bool operator!=(const String& a, const utf8* b);
bool operator<(const String& a, const utf8* b);
bool operator>(const String& a, const utf8* b);
bool operator<=(const String& a, const utf8* b);
bool operator>=(const String& a, const utf8* b);
bool operator==(const utf8* a, const String& b);
bool operator!=(const utf8* a, const String& b);
bool operator<(const utf8* a, const String& b);
bool operator>(const utf8* a, const String& b);
bool operator<=(const utf8* a, const String& b);
bool operator>=(const utf8* a, const String& b);

bool operator==(const String& a, const char* b);
bool operator!=(const String& a, const char* b);
bool operator<(const String& a, const char* b);
bool operator>(const String& a, const char* b);
bool operator<=(const String& a, const char* b);
bool operator>=(const String& a, const char* b);
bool operator==(const char* a, const String& b);
bool operator!=(const char* a, const String& b);
bool operator<(const char* a, const String& b);
bool operator>(const char* a, const String& b);
bool operator<=(const char* a, const String& b);
bool operator>=(const char* a, const String& b);

bool operator==(const String& a, const utf16* b);
bool operator==(const utf16* a, const String& b);

String operator+(const String& a, const String& b);
String operator+(const String& a, const std::string& b);
String operator+(const std::string& a, const String& b);
String operator+(const String& a, const utf8* b);
String operator+(const utf8* a, const String& b);
String operator+(const String& a, const char* b);
String operator+(const char* a, const String& b);
String operator+(const String& a, utf32 codePoint);
String operator+(utf32 codePoint, const String& a);

std::ostream& operator<<(std::ostream& s, const String& str);

} // namespace Weft
