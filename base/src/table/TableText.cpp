#include "TableText.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace Tavik::detail
{

namespace
{

bool isBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

const char* skipBlanks(const char* p)
{
    while (isBlank(*p))
        ++p;
    return p;
}

int digitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z')
        return c - 'A' + 10;
    return 99;
}

// Sign and magnitude of the integer at the start of text (saturated at 2^64 - 1); false when there are no
// digits or something other than white space follows.
bool parseMagnitude(const char* text, bool& negative, uint64_t& magnitude)
{
    const char* p = skipBlanks(text);
    negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    int base = 10;
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X') && digitValue(p[2]) < 16)
    {
        base = 16;
        p += 2;
    }
    else if (p[0] == '0')
        base = 8;
    const char* digits = p;
    uint64_t value = 0;
    bool saturated = false;
    for (int d; (d = digitValue(*p)) < base; ++p)
    {
        if (value > (std::numeric_limits<uint64_t>::max() - static_cast<uint64_t>(d)) / static_cast<uint64_t>(base))
            saturated = true;
        else
            value = value * static_cast<uint64_t>(base) + static_cast<uint64_t>(d);
    }
    if (p == digits || *skipBlanks(p) != 0)
        return false;
    magnitude = saturated ? std::numeric_limits<uint64_t>::max() : value;
    return true;
}

template <typename T>
bool parseSigned(const char* text, T& value)
{
    bool negative = false;
    uint64_t magnitude = 0;
    if (!text || !parseMagnitude(text, negative, magnitude))
        return false;
    const uint64_t limit = static_cast<uint64_t>(std::numeric_limits<T>::max());
    if (negative)
        value = magnitude > limit ? std::numeric_limits<T>::min() : static_cast<T>(-static_cast<T>(magnitude));
    else
        value = magnitude > limit ? std::numeric_limits<T>::max() : static_cast<T>(magnitude);
    return true;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

bool parseTableInt32(const char* text, int32_t& value)
{
    return parseSigned(text, value);
}

bool parseTableInt64(const char* text, int64_t& value)
{
    return parseSigned(text, value);
}

bool parseTableFloat(const char* text, float& value)
{
    if (!text)
        return false;
    // Only the decimal form: sign, digits, point, fraction, exponent. strtod alone would also take hexadecimal
    // numbers, infinities and NaN.
    const char* start = skipBlanks(text);
    const char* p = start;
    if (*p == '+' || *p == '-')
        ++p;
    bool digits = false;
    for (; isDigit(*p); ++p)
        digits = true;
    if (*p == '.')
        for (++p; isDigit(*p); ++p)
            digits = true;
    if (!digits)
        return false;
    if (*p == 'e' || *p == 'E')
    {
        const char* q = p + 1;
        if (*q == '+' || *q == '-')
            ++q;
        if (isDigit(*q))
        {
            while (isDigit(*q))
                ++q;
            p = q;
        }
    }
    if (*skipBlanks(p) != 0)
        return false;
    value = narrowToFloat(std::strtod(start, nullptr));
    return true;
}

bool parseTableBool(const char* text, bool& value)
{
    if (!text)
        return false;
    const auto equalsNoCase = [](const char* a, const char* word)
    {
        for (; *word; ++a, ++word)
            if ((*a | 0x20) != *word)
                return false;
        return *a == 0;
    };
    if (equalsNoCase(text, "true"))
    {
        value = true;
        return true;
    }
    if (equalsNoCase(text, "false"))
    {
        value = false;
        return true;
    }
    int64_t number = 0;
    if (!parseTableInt64(text, number))
        return false;
    value = number != 0;
    return true;
}

float narrowToFloat(double value)
{
    constexpr double kMax = std::numeric_limits<float>::max();
    if (value > kMax)
        return std::numeric_limits<float>::infinity();
    if (value < -kMax)
        return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

namespace
{

template <typename T>
T truncateTo(double value)
{
    if (std::isnan(value))
        return 0;
    // Both limits as doubles: the minimum exactly, the maximum rounded up to the next power of two.
    constexpr double kMin = static_cast<double>(std::numeric_limits<T>::min());
    if (value <= kMin)
        return std::numeric_limits<T>::min();
    if (value >= -kMin)
        return std::numeric_limits<T>::max();
    return static_cast<T>(value);
}

} // namespace

int32_t truncateToInt32(double value)
{
    return truncateTo<int32_t>(value);
}

int64_t truncateToInt64(double value)
{
    return truncateTo<int64_t>(value);
}

} // namespace Tavik::detail
