#include "weft/String.h"

#include "vela/FMalloc.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <ostream>
#include <stdexcept>

namespace Weft
{

namespace
{

const char* const kIndexOutOfRange = "Index is out of range for Weft::String";
const char* const kTooBig = "Resulting Weft::String would be too big";
const char* const kCharNpos = "Length for char array can not be 'npos'";
const char* const kUtf8Npos = "Length for utf8 encoded string can not be 'npos'";
const char* const kCodePointNpos = "Code point count can not be 'npos'";

void* reallocate(void* old, std::size_t bytes)
{
    void* p = Vela::getMalloc()->realloc(old, bytes);
    if (!p)
        throw std::bad_alloc();
    return p;
}

void release(void* p)
{
    if (p)
        Vela::getMalloc()->free(p);
}

// Classification of a UTF-8 lead byte: how many bytes its sequence takes.
inline unsigned sequenceLength(utf8 b)
{
    return b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
}

// One unit decoded from bytes [p, end): missing continuation bytes count as zero bits and are not read.
inline utf16 decodeOne(const utf8* p, const utf8* end, unsigned& used)
{
    const unsigned n = sequenceLength(p[0]);
    const unsigned avail = unsigned(std::min<std::ptrdiff_t>(end - p, n));
    auto at = [&](unsigned i) -> unsigned { return i < avail ? p[i] : 0u; };
    used = avail;
    switch (n)
    {
    case 1:
        return p[0];
    case 2:
        return utf16(((p[0] & 0x1F) << 6) | (at(1) & 0x3F));
    case 3:
        return utf16(((p[0] & 0x0F) << 12) | ((at(1) & 0x3F) << 6) | (at(2) & 0x3F));
    default:
        return utf16(((at(1) & 0x0F) << 12) | ((at(2) & 0x3F) << 6) | (at(3) & 0x3F));
    }
}

inline int lengthRule(String::size_type a, String::size_type b)
{
    return a < b ? -1 : a > b ? 1 : 0;
}

} // namespace

// ---- helpers ----

const utf16* String::emptyUnits()
{
    static const utf16 zero = 0;
    return &zero;
}

void String::init()
{
    d_length = 0;
    d_reserve = 0;
    d_utf8Buffer = nullptr;
    d_utf8Length = 0;
    d_utf8Capacity = 0;
    d_buffer = nullptr;
}

bool String::grow(size_type newSize)
{
    if (newSize >= max_size())
        throw std::length_error(kTooBig);
    if (d_reserve >= newSize + 1)
        return false;
    d_buffer = static_cast<utf16*>(reallocate(d_buffer, std::size_t(newSize + 1) * sizeof(utf16)));
    d_reserve = newSize + 1;
    return true;
}

void String::setlen(size_type len)
{
    d_length = len;
    d_buffer[len] = 0;
}

bool String::inside(const void* text) const
{
    const auto* p = static_cast<const char*>(text);
    const auto* b = reinterpret_cast<const char*>(d_buffer);
    return d_buffer && p >= b && p < b + std::size_t(d_reserve) * sizeof(utf16);
}

String::size_type String::checkedLength(std::size_t len)
{
    if (len >= max_size())
        throw std::length_error(kTooBig);
    return size_type(len);
}

// ---- construction ----

String::String()
{
    init();
    grow(1);
    setlen(0);
}

String::String(const String& str)
{
    init();
    assign(str);
}

String::String(String&& str) noexcept
{
    init();
    swap(str);
}

String::String(const String& str, size_type idx, size_type len)
{
    init();
    assign(str, idx, len);
}

String::String(const utf16* text)
{
    init();
    assign(text);
}

String::String(const utf16* text, size_type len)
{
    init();
    assign(text, len);
}

String::String(const char* text)
{
    init();
    assign(text);
}

String::String(const char* text, size_type len)
{
    init();
    assign(text, len);
}

String::String(const std::string& text)
{
    init();
    assign(text);
}

String::String(const utf8* text)
{
    init();
    assign(text);
}

String::String(const utf8* text, size_type len)
{
    init();
    assign(text, len);
}

String::String(size_type num, utf32 codePoint)
{
    init();
    assign(num, codePoint);
}

String::~String()
{
    release(d_buffer);
    if (d_utf8Capacity != 0 && d_utf8Buffer)
        release(d_utf8Buffer);
}

String& String::operator=(String&& str) noexcept
{
    swap(str);
    return *this;
}

// ---- access ----

utf16& String::at(size_type idx)
{
    if (idx >= d_length)
        throw std::out_of_range(kIndexOutOfRange);
    return d_buffer[idx];
}

utf16 String::at(size_type idx) const
{
    if (idx >= d_length)
        throw std::out_of_range(kIndexOutOfRange);
    return d_buffer[idx];
}

void String::build_utf8_buff() const
{
    const size_type needed = encoded_size(ptr(), d_length) + 1;
    if (d_utf8Capacity < needed)
    {
        release(d_utf8Buffer);
        d_utf8Buffer = nullptr;
        d_utf8Capacity = 0;
        d_utf8Buffer = static_cast<utf8*>(reallocate(nullptr, needed));
        d_utf8Capacity = needed;
    }
    if (d_length != 0)
        encode(d_buffer, d_utf8Buffer, needed, d_length);
    d_utf8Buffer[needed - 1] = 0;
    d_utf8Length = needed;
}

const char* String::c_str() const
{
    build_utf8_buff();
    return reinterpret_cast<const char*>(d_utf8Buffer);
}

std::string String::toUtf8() const
{
    std::string out(encoded_size(ptr(), d_length), '\0');
    if (!out.empty())
        encode(d_buffer, reinterpret_cast<utf8*>(out.data()), size_type(out.size()), d_length);
    return out;
}

std::wstring String::toStdWString() const
{
    return std::wstring(begin(), end());
}

// ---- assignment ----

String& String::assign(const String& str, size_type idx, size_type len)
{
    if (str.d_length < idx)
        throw std::out_of_range("Index was out of range for Weft::String object");
    const size_type n = std::min(len, str.d_length - idx);
    grow(n);
    if (n)
        std::memmove(d_buffer, str.d_buffer + idx, std::size_t(n) * sizeof(utf16));
    setlen(n);
    return *this;
}

String& String::assign(const utf16* text)
{
    return assign(text, utf_length(text));
}

String& String::assign(const utf16* text, size_type len)
{
    if (len == npos)
        throw std::length_error("Length for utf16 encoded string can not be 'npos'");
    if (inside(text))
        return assign(String(std::u16string(text, len).c_str(), len));
    grow(len);
    if (len)
        std::memcpy(d_buffer, text, std::size_t(len) * sizeof(utf16));
    setlen(len);
    return *this;
}

String& String::assign(const char* text)
{
    return assign(text, checkedLength(std::strlen(text)));
}

String& String::assign(const char* text, size_type len)
{
    if (len == npos)
        throw std::length_error(kCharNpos);
    grow(len);
    for (size_type i = 0; i < len; ++i)
        d_buffer[i] = utf16(static_cast<unsigned char>(text[i]));
    setlen(len);
    return *this;
}

String& String::assign(const std::string& text, size_type idx, size_type len)
{
    if (text.size() < idx)
        throw std::out_of_range("Index was out of range for std::string object");
    const std::size_t n = std::min<std::size_t>(len, text.size() - idx);
    return assign(text.data() + idx, checkedLength(n));
}

String& String::assign(const utf8* text)
{
    return assign(text, checkedLength(std::strlen(reinterpret_cast<const char*>(text))));
}

String& String::assign(const utf8* text, size_type len)
{
    if (len == npos)
        throw std::length_error(kUtf8Npos);
    const size_type units = encoded_size(text, len);
    grow(units);
    if (units)
        decode(text, d_buffer, units, len);
    setlen(units);
    return *this;
}

String& String::assign(size_type num, utf32 codePoint)
{
    if (num == npos)
        throw std::length_error(kCodePointNpos);
    grow(num);
    std::fill(d_buffer, d_buffer + num, utf16(codePoint));
    setlen(num);
    return *this;
}

void String::swap(String& str) noexcept
{
    std::swap(d_length, str.d_length);
    std::swap(d_reserve, str.d_reserve);
    std::swap(d_buffer, str.d_buffer);
}

// ---- appending ----

String& String::append(const String& str, size_type idx, size_type len)
{
    if (str.d_length < idx)
        throw std::out_of_range(kIndexOutOfRange);
    const size_type n = std::min(len, str.d_length - idx);
    const size_type old = d_length;
    grow(old + n);
    // Read through str after growing: when str is this string its buffer has moved with it.
    if (n)
        std::memmove(d_buffer + old, str.d_buffer + idx, std::size_t(n) * sizeof(utf16));
    setlen(old + n);
    return *this;
}

String& String::append(const std::string& text)
{
    return append(text.data(), checkedLength(text.size()));
}

String& String::append(const utf8* text)
{
    return append(text, checkedLength(std::strlen(reinterpret_cast<const char*>(text))));
}

String& String::append(const utf8* text, size_type len)
{
    if (len == npos)
        throw std::length_error(kUtf8Npos);
    const size_type units = encoded_size(text, len);
    const size_type old = d_length;
    if (std::size_t(old) + units >= max_size())
        throw std::length_error(kTooBig);
    grow(old + units);
    if (units)
        decode(text, d_buffer + old, units, len);
    setlen(old + units);
    return *this;
}

String& String::append(const char* text)
{
    return append(text, checkedLength(std::strlen(text)));
}

String& String::append(const char* text, size_type len)
{
    if (len == npos)
        throw std::length_error(kCharNpos);
    const size_type old = d_length;
    if (std::size_t(old) + len >= max_size())
        throw std::length_error(kTooBig);
    if (inside(text))
        return append(std::string(text, len));
    grow(old + len);
    for (size_type i = 0; i < len; ++i)
        d_buffer[old + i] = utf16(static_cast<unsigned char>(text[i]));
    setlen(old + len);
    return *this;
}

String& String::append(size_type num, utf32 codePoint)
{
    if (num == npos)
        throw std::length_error(kCodePointNpos);
    const size_type old = d_length;
    if (std::size_t(old) + num >= max_size())
        throw std::length_error(kTooBig);
    grow(old + num);
    std::fill(d_buffer + old, d_buffer + old + num, utf16(codePoint));
    setlen(old + num);
    return *this;
}

// ---- editing ----

String& String::insert(size_type idx, const String& str, size_type strIdx, size_type strNum)
{
    if (d_length < idx || str.d_length < strIdx)
        throw std::out_of_range(kIndexOutOfRange);
    if (&str == this)
    {
        const String copy(str);
        return insert(idx, copy, strIdx, strNum);
    }
    if (strNum == npos || strNum > str.d_length - strIdx)
        strNum = str.d_length - strIdx;
    const size_type old = d_length;
    if (std::size_t(old) + strNum >= max_size())
        throw std::length_error(kTooBig);
    grow(old + strNum);
    std::memmove(d_buffer + idx + strNum, d_buffer + idx, std::size_t(old - idx) * sizeof(utf16));
    if (strNum)
        std::memcpy(d_buffer + idx, str.d_buffer + strIdx, std::size_t(strNum) * sizeof(utf16));
    setlen(old + strNum);
    return *this;
}

String& String::insert(size_type idx, size_type num, utf32 codePoint)
{
    if (d_length < idx)
        throw std::out_of_range(kIndexOutOfRange);
    if (num == npos)
        throw std::length_error(kCodePointNpos);
    const size_type old = d_length;
    if (std::size_t(old) + num >= max_size())
        throw std::length_error(kTooBig);
    grow(old + num);
    std::memmove(d_buffer + idx + num, d_buffer + idx, std::size_t(old - idx) * sizeof(utf16));
    std::fill(d_buffer + idx, d_buffer + idx + num, utf16(codePoint));
    setlen(old + num);
    return *this;
}

String& String::replace(size_type idx, size_type len, const String& str, size_type strIdx, size_type strNum)
{
    if (d_length < idx || str.d_length < strIdx)
        throw std::out_of_range(kIndexOutOfRange);
    if (&str == this)
    {
        const String copy(str);
        return replace(idx, len, copy, strIdx, strNum);
    }
    if (strNum == npos || strNum > str.d_length - strIdx)
        strNum = str.d_length - strIdx;
    if (len == npos || len > d_length - idx)
        len = d_length - idx;
    const std::size_t newLength = std::size_t(d_length) + strNum - len;
    if (newLength >= max_size())
        throw std::length_error(kTooBig);
    const size_type tail = d_length - idx - len;
    grow(size_type(newLength));
    if (tail)
        std::memmove(d_buffer + idx + strNum, d_buffer + idx + len, std::size_t(tail) * sizeof(utf16));
    if (strNum)
        std::memcpy(d_buffer + idx, str.d_buffer + strIdx, std::size_t(strNum) * sizeof(utf16));
    setlen(size_type(newLength));
    return *this;
}

String& String::erase()
{
    clear();
    return *this;
}

String& String::erase(size_type idx, size_type len)
{
    if (len == 0)
        return *this;
    if (d_length < idx)
        throw std::out_of_range(kIndexOutOfRange);
    if (len == npos || len > d_length - idx)
        len = d_length - idx;
    std::memmove(d_buffer + idx, d_buffer + idx + len, std::size_t(d_length - idx - len) * sizeof(utf16));
    setlen(d_length - len);
    return *this;
}

void String::clear()
{
    grow(0);
    setlen(0);
    trim();
}

void String::resize(size_type num, utf16 fill)
{
    if (num > d_length)
        append(num - d_length, fill);
    else
    {
        grow(num);
        setlen(num);
    }
}

String String::substr(size_type idx, size_type len) const
{
    if (d_length < idx)
        throw std::out_of_range("Index is out of range for this Weft::String");
    return String(*this, idx, len);
}

void String::trim()
{
    if (d_length + 1 < d_reserve)
    {
        d_buffer = static_cast<utf16*>(reallocate(d_buffer, std::size_t(d_length + 1) * sizeof(utf16)));
        d_reserve = d_length + 1;
    }
}

// ---- searching ----

String::size_type String::find(utf32 codePoint, size_type idx) const
{
    const utf16 unit = utf16(codePoint);
    for (; idx < d_length; ++idx)
        if (d_buffer[idx] == unit)
            return idx;
    return npos;
}

String::size_type String::find(const String& str, size_type idx) const
{
    if (str.d_length == 0)
        return idx < d_length ? idx : npos;
    for (; idx < d_length && d_length - idx >= str.d_length; ++idx)
        if (std::memcmp(d_buffer + idx, str.d_buffer, std::size_t(str.d_length) * sizeof(utf16)) == 0)
            return idx;
    return npos;
}

String::size_type String::find(const char* text, size_type idx) const
{
    return find(text, idx, checkedLength(std::strlen(text)));
}

String::size_type String::find(const char* text, size_type idx, size_type len) const
{
    if (len == npos)
        throw std::length_error(kCharNpos);
    if (len == 0)
        return idx < d_length ? idx : npos;
    for (; idx < d_length && d_length - idx >= len; ++idx)
    {
        size_type i = 0;
        while (i < len && d_buffer[idx + i] == utf16(static_cast<unsigned char>(text[i])))
            ++i;
        if (i == len)
            return idx;
    }
    return npos;
}

String::size_type String::rfind(const String& str, size_type idx) const
{
    if (str.d_length == 0)
        return std::min(idx, d_length);
    if (str.d_length > d_length)
        return npos;
    size_type pos = std::min(idx, d_length - str.d_length);
    for (;;)
    {
        if (std::memcmp(d_buffer + pos, str.d_buffer, std::size_t(str.d_length) * sizeof(utf16)) == 0)
            return pos;
        if (pos == 0)
            return npos;
        --pos;
    }
}

String::size_type String::find_first_of(const String& chars, size_type idx) const
{
    for (; idx < d_length; ++idx)
        if (chars.find(d_buffer[idx]) != npos)
            return idx;
    return npos;
}

// ---- comparing ----

int String::compare(size_type idx, size_type len, const String& str, size_type strIdx, size_type strLen) const
{
    if (d_length < idx || str.d_length < strIdx)
        throw std::out_of_range(kIndexOutOfRange);
    if (len == npos || len > d_length - idx)
        len = d_length - idx;
    if (strLen == npos || strLen > str.d_length - strIdx)
        strLen = str.d_length - strIdx;
    if (len != 0)
    {
        const size_type n = std::min(len, strLen);
        const utf16* a = ptr() + idx;
        const utf16* b = str.ptr() + strIdx;
        for (size_type i = 0; i < n; ++i)
            if (a[i] != b[i])
                return a[i] < b[i] ? -1 : 1;
    }
    return lengthRule(len, strLen);
}

int String::compare(size_type idx, size_type len, const std::string& text, size_type textIdx, size_type textLen) const
{
    if (d_length < idx)
        throw std::out_of_range(kIndexOutOfRange);
    if (text.size() < textIdx)
        throw std::out_of_range("Index is out of range for std::string");
    if (len == npos || len > d_length - idx)
        len = d_length - idx;
    std::size_t other = std::min<std::size_t>(textLen, text.size() - textIdx);
    return compare(idx, len, text.data() + textIdx, checkedLength(other));
}

int String::compare(const char* text) const
{
    return compare(0, d_length, text, checkedLength(std::strlen(text)));
}

int String::compare(size_type idx, size_type len, const char* text, size_type textLen) const
{
    if (d_length < idx)
        throw std::out_of_range(kIndexOutOfRange);
    if (textLen == npos)
        throw std::length_error(kCharNpos);
    if (len == npos || len > d_length - idx)
        len = d_length - idx;
    if (len != 0)
    {
        const size_type n = std::min(len, textLen);
        const utf16* a = ptr() + idx;
        for (size_type i = 0; i < n; ++i)
        {
            const utf16 b = static_cast<unsigned char>(text[i]);
            if (a[i] != b)
                return a[i] < b ? -1 : 1;
        }
    }
    return lengthRule(len, textLen);
}

int String::compare(const utf8* text) const
{
    return compare(d_length, text, encoded_size(text));
}

int String::compare(size_type len, const utf8* text, size_type unitCount) const
{
    if (unitCount == npos)
        throw std::length_error(kUtf8Npos);
    len = std::min(len, d_length);
    if (len != 0)
    {
        const size_type n = std::min(len, unitCount);
        const utf8* p = text;
        const utf8* end = text + std::strlen(reinterpret_cast<const char*>(text));
        for (size_type i = 0; i < n && p < end; ++i)
        {
            unsigned used = 0;
            const utf16 b = decodeOne(p, end, used);
            p += used;
            if (d_buffer[i] != b)
                return d_buffer[i] < b ? -1 : 1;
        }
    }
    return lengthRule(len, unitCount);
}

int String::compare(const utf16* text) const
{
    return compare(d_length, text);
}

int String::compare(size_type len, const utf16* text) const
{
    len = std::min(len, d_length);
    const size_type other = utf_length(text);
    if (len != 0)
    {
        const size_type n = std::min(len, other);
        for (size_type i = 0; i < n; ++i)
            if (d_buffer[i] != text[i])
                return d_buffer[i] < text[i] ? -1 : 1;
    }
    return lengthRule(len, other);
}

// ---- conversion ----

String::size_type String::encode(const utf16* src, utf8* dest, size_type destLen, size_type srcLen)
{
    if (srcLen == 0)
        srcLen = utf_length(src);
    size_type written = 0;
    for (size_type i = 0; i < srcLen; ++i)
    {
        const utf16 u = src[i];
        if (u < 0x80)
        {
            if (destLen - written < 1)
                break;
            dest[written++] = utf8(u);
        }
        else if (u < 0x800)
        {
            if (destLen - written < 2)
                break;
            dest[written++] = utf8(0xC0 | (u >> 6));
            dest[written++] = utf8(0x80 | (u & 0x3F));
        }
        else
        {
            if (destLen - written < 3)
                break;
            dest[written++] = utf8(0xE0 | (u >> 12));
            dest[written++] = utf8(0x80 | ((u >> 6) & 0x3F));
            dest[written++] = utf8(0x80 | (u & 0x3F));
        }
    }
    return written;
}

String::size_type String::decode(const utf8* src, utf16* dest, size_type destLen, size_type srcLen)
{
    if (srcLen == 0)
        srcLen = utf_length(src);
    const utf8* p = src;
    const utf8* end = src + srcLen;
    size_type written = 0;
    while (p < end && written < destLen)
    {
        unsigned used = 0;
        dest[written++] = decodeOne(p, end, used);
        p += used;
    }
    return written;
}

String::size_type String::encoded_size(const utf16* units, size_type len)
{
    size_type total = 0;
    for (size_type i = 0; i < len; ++i)
        total += units[i] < 0x80 ? 1 : units[i] < 0x800 ? 2 : 3;
    return total;
}

String::size_type String::encoded_size(const utf8* bytes, size_type len)
{
    size_type count = 0;
    size_type i = 0;
    while (i < len)
    {
        ++count;
        const unsigned n = sequenceLength(bytes[i]);
        if (len - i < n)
            break;
        i += n;
    }
    return count;
}

String::size_type String::encoded_size(const utf8* bytes)
{
    return encoded_size(bytes, utf_length(bytes));
}

String::size_type String::utf_length(const utf16* text)
{
    size_type n = 0;
    while (text[n])
        ++n;
    return n;
}

String::size_type String::utf_length(const utf8* text)
{
    return checkedLength(std::strlen(reinterpret_cast<const char*>(text)));
}

bool String::FastLessCompare::operator()(const String& a, const String& b) const noexcept
{
    const size_type la = a.d_length;
    const size_type lb = b.d_length;
    if (la != lb)
        return la < lb;
    return la != 0 && std::memcmp(a.d_buffer, b.d_buffer, std::size_t(la) * sizeof(utf16)) < 0;
}

// ---- free operators ----

bool operator==(const String& a, const String& b)
{
    return a.size() == b.size() && a.compare(b) == 0;
}
bool operator!=(const String& a, const String& b)
{
    return !(a == b);
}
bool operator<(const String& a, const String& b)
{
    return a.compare(b) < 0;
}
bool operator>(const String& a, const String& b)
{
    return a.compare(b) > 0;
}
bool operator<=(const String& a, const String& b)
{
    return a.compare(b) <= 0;
}
bool operator>=(const String& a, const String& b)
{
    return a.compare(b) >= 0;
}

#define WEFT_STRING_COMPARISONS(Other)                                                                                 \
    bool operator==(const String& a, Other b)                                                                          \
    {                                                                                                                  \
        return a.compare(b) == 0;                                                                                      \
    }                                                                                                                  \
    bool operator!=(const String& a, Other b)                                                                          \
    {                                                                                                                  \
        return a.compare(b) != 0;                                                                                      \
    }                                                                                                                  \
    bool operator<(const String& a, Other b)                                                                           \
    {                                                                                                                  \
        return a.compare(b) < 0;                                                                                       \
    }                                                                                                                  \
    bool operator>(const String& a, Other b)                                                                           \
    {                                                                                                                  \
        return a.compare(b) > 0;                                                                                       \
    }                                                                                                                  \
    bool operator<=(const String& a, Other b)                                                                          \
    {                                                                                                                  \
        return a.compare(b) <= 0;                                                                                      \
    }                                                                                                                  \
    bool operator>=(const String& a, Other b)                                                                          \
    {                                                                                                                  \
        return a.compare(b) >= 0;                                                                                      \
    }                                                                                                                  \
    bool operator==(Other a, const String& b)                                                                          \
    {                                                                                                                  \
        return b.compare(a) == 0;                                                                                      \
    }                                                                                                                  \
    bool operator!=(Other a, const String& b)                                                                          \
    {                                                                                                                  \
        return b.compare(a) != 0;                                                                                      \
    }                                                                                                                  \
    bool operator<(Other a, const String& b)                                                                           \
    {                                                                                                                  \
        return b.compare(a) > 0;                                                                                       \
    }                                                                                                                  \
    bool operator>(Other a, const String& b)                                                                           \
    {                                                                                                                  \
        return b.compare(a) < 0;                                                                                       \
    }                                                                                                                  \
    bool operator<=(Other a, const String& b)                                                                          \
    {                                                                                                                  \
        return b.compare(a) >= 0;                                                                                      \
    }                                                                                                                  \
    bool operator>=(Other a, const String& b)                                                                          \
    {                                                                                                                  \
        return b.compare(a) <= 0;                                                                                      \
    }

WEFT_STRING_COMPARISONS(const std::string&)
WEFT_STRING_COMPARISONS(const utf8*)
WEFT_STRING_COMPARISONS(const char*)

#undef WEFT_STRING_COMPARISONS

bool operator==(const String& a, const utf16* b)
{
    return a.compare(b) == 0;
}
bool operator==(const utf16* a, const String& b)
{
    return b.compare(a) == 0;
}

namespace
{
// The concatenation behind every operator+: a copy of the left side with the right one appended.
template <class L, class R>
String joined(const L& a, const R& b)
{
    String r(a);
    r.append(b);
    return r;
}
} // namespace

String operator+(const String& a, const String& b)
{
    return joined(a, b);
}
String operator+(const String& a, const std::string& b)
{
    return joined(a, b);
}
String operator+(const std::string& a, const String& b)
{
    return joined(a, b);
}
String operator+(const String& a, const utf8* b)
{
    return joined(a, b);
}
String operator+(const utf8* a, const String& b)
{
    return joined(a, b);
}
String operator+(const String& a, const char* b)
{
    return joined(a, b);
}
String operator+(const char* a, const String& b)
{
    return joined(a, b);
}
String operator+(const String& a, utf32 codePoint)
{
    String r(a);
    r.append(1, codePoint);
    return r;
}
String operator+(utf32 codePoint, const String& a)
{
    String r(1, codePoint);
    r.append(a);
    return r;
}

std::ostream& operator<<(std::ostream& s, const String& str)
{
    return s << str.c_str();
}

} // namespace Weft
