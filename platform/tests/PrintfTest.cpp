#include "plat/text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

namespace
{

std::string f(const char* fmt, ...)
{
    char buf[512];
    va_list args;
    va_start(args, fmt);
    int n = plat::vsnprintf(buf, sizeof buf, fmt, args);
    va_end(args);
    return n < 0 ? "<cut>" : std::string(buf, size_t(n));
}

std::u16string w(const char16_t* fmt, ...)
{
    char16_t buf[512];
    va_list args;
    va_start(args, fmt);
    int n = plat::vsnwprintf(buf, 512, fmt, args);
    va_end(args);
    return n < 0 ? u"<cut>" : std::u16string(buf, size_t(n));
}

struct Case
{
    std::string expected;
    std::string actual;
};

void check(const Case* cases, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        EXPECT_EQ(cases[i].actual, cases[i].expected) << "case " << i;
}

TEST(Printf, Integers)
{
    const Case cases[] = {
        {"42", f("%d", 42)},
        {"   42", f("%5d", 42)},
        {"42   |", f("%-5d|", 42)},
        {"-0042", f("%05d", -42)},
        {"+5 -5", f("%+d %+i", 5, -5)},
        {"000000ff", f("%08x", 255u)},
        {"0A", f("%02X", 10)},
        {"0xff 0377", f("%#x %#o", 255, 255)},
        {"-5", f("%ld", int32_t(-5))}, // 'l' is 32-bit as on Windows
        {"deadbeef", f("%lx", uint32_t(0xDEADBEEF))},
        {"4294967295", f("%lu", uint32_t(0xFFFFFFFF))},
        {"4294967295", f("%u", -1)},
        {"-9000000000", f("%I64d", int64_t(-9000000000))},
        {"18446744073709551615", f("%I64u", UINT64_MAX)},
        {"ABCDEF0123456789", f("%I64X", uint64_t(0xABCDEF0123456789))},
        {"-9000000000", f("%lld", -9000000000LL)},
        {"-1 4294967295", f("%I32d %I32u", -1, -1)},
        {"-1 18446744073709551615", f("%Id %Iu", ptrdiff_t(-1), SIZE_MAX)},
        {"7 8 9", f("%zu %jd %td", size_t(7), intmax_t(8), ptrdiff_t(9))},
        {"4464 65535 44", f("%hd %hu %hhd", 70000, -1, 300)},
        {"12 3.500000 x", f("%I64d %f %c", int64_t(12), 3.5, 'x')}, // arguments after a 64-bit one stay aligned
        {"   42|42   |", f("%*d|%-*d|", 5, 42, 5, 42)},
        {"42   |", f("%*d|", -5, 42)},
        {"00042", f("%.5d", 42)},
    };
    check(cases, std::size(cases));
}

TEST(Printf, FloatsAndPointers)
{
    const Case cases[] = {
        {"1.500000", f("%f", 1.5)},
        {"3.142", f("%.3f", 3.14159)},
        {"3.14", f("%.*f", 2, 3.14159)},
        {"2.000000 1.000000", f("%lf %Lf", 2.0, 1.0)}, // MSVC's long double is a double
        {"1.234568e+04 1.234568E+04", f("%e %E", 12345.678, 12345.678)},
        {"0.0001 1e+20", f("%g %g", 0.0001, 1e20)},
        {"  1.5", f("%5.1f", 1.5)},
        {"0x1.0000000000000p+0", f("%a", 1.0)},
        {"inf -inf", f("%f %f", HUGE_VAL, -HUGE_VAL)},
        {"0000000000001234", f("%p", reinterpret_cast<void*>(0x1234))},
        {"0000000000000000", f("%p", static_cast<void*>(nullptr))},
        {"(00007FFFDEADBEEF)", f("(%p)", reinterpret_cast<void*>(0x7FFFDEADBEEF))},
        {"    0000000000000001|", f("%20p|", reinterpret_cast<void*>(1))},
    };
    check(cases, std::size(cases));
}

TEST(Printf, TextAndCharacters)
{
    const char* nullText = nullptr;
    const char16_t* nullWide = nullptr;
    const Case cases[] = {
        {"abc", f("%s", "abc")},
        {"ab", f("%.2s", "abc")},
        {"abc", f("%.*s", -1, "abc")},
        {"  abc|abc  |", f("%5s|%-5s|", "abc", "abc")},
        {"000ab", f("%05s", "ab")}, // MSVC pads strings with zeros too
        {"(null) (nu", f("%s %.3s", nullText, nullText)},
        {"(null)", f("%S", nullWide)},
        {"收到非法数据", f("%S", u"收到非法数据")},
        {"收到|收到|abc|中文", f("%ls|%ws|%hs|%s", u"收到", u"收到", "abc", "中文")},
        {"收", f("%.3ls", u"收到")}, // precision counts bytes and never cuts a character
        {"  收", f("%4S", u"收")},
        {"a?b", f("%S", u"a\u0E01b")}, // not in code page 936
        {"A|  A|A  |", f("%c|%3c|%-3c|", 'A', 'A', 'A')},
        {"中|中|x", f("%lc|%C|%hc", u'中', u'中', 'x')},
        {std::string("a\0b", 3), f("a%cb", 0)},
        {"100%", f("%d%%", 100)},
        {"E|0101 12:00:00.000|FCL|main.cpp|42|1a2b|",
         f("%c|%s|%s|%s|%d|%lx|", 'E', "0101 12:00:00.000", "FCL", "main.cpp", 42, uint32_t(0x1a2b))},
        {"%y|", f("%y|")},   // unknown conversion stays as written
        {"abc%", f("abc%")}, // so does an unfinished one
        {"%-5", f("%-5")},
    };
    check(cases, std::size(cases));
}

TEST(Printf, PercentNStoresNothing)
{
    int stored = 1234;
    EXPECT_EQ(f("ab%ncd", &stored), "abcd");
    EXPECT_EQ(stored, 1234);
}

// MSVC _vsnprintf: the count of characters written, terminated only when room is left; -1 when cut, with the
// first count characters in the buffer and nothing after them.
TEST(Printf, CutRule)
{
    struct CutCase
    {
        size_t count;
        const char* text;
        int result;
        std::string content; // the buffer's first count + 1 bytes
    };
    const CutCase cases[] = {
        {10, "hello", 5, std::string("hello\0######", 11)},
        {6, "hello", 5, std::string("hello\0#", 7)},
        {5, "hello", 5, "hello#"}, // exactly full: no terminator
        {4, "hello", -1, "hell#"},
        {1, "hello", -1, "h#"},
        {0, "hello", -1, "#"},
        {0, "", 0, "#"},
        {3, "", 0, std::string("\0###", 4)},
    };
    for (const CutCase& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.count) + " " + c.text);
        char buf[16];
        std::fill(std::begin(buf), std::end(buf), '#');
        EXPECT_EQ(plat::snprintf(buf, c.count, "%s", c.text), c.result);
        EXPECT_EQ(std::string(buf, c.count + 1), c.content);
    }
    char buf[8];
    std::fill(std::begin(buf), std::end(buf), '#');
    EXPECT_EQ(plat::snprintf(buf, 3, "%d", 12345), -1); // cut inside a conversion
    EXPECT_EQ(std::string(buf, 4), "123#");
    EXPECT_EQ(plat::snprintf(nullptr, 0, "%d-%s", 12345, "ab"), 8); // size query
    EXPECT_EQ(plat::snprintf(nullptr, 5, "x"), -1);
    EXPECT_EQ(plat::snprintf(buf, 8, nullptr), -1);
}

TEST(Printf, LongTextKeepsTheFirstCountCharacters)
{
    std::string big(3000, 'a');
    big[2046] = 'b';
    big[2047] = 'c';
    char buf[2048];
    EXPECT_EQ(plat::snprintf(buf, 2047, "%s", big.c_str()), -1);
    EXPECT_EQ(std::string(buf, 2047), big.substr(0, 2047));
    EXPECT_EQ(plat::snprintf(buf, 2048, "%2000d|", 7), 2001);
    EXPECT_EQ(std::string(buf + 1995, 6), "    7|");
}

TEST(WidePrintf, Conversions)
{
    struct WCase
    {
        std::u16string expected;
        std::u16string actual;
    };
    const char16_t* nullWide = nullptr;
    const WCase cases[] = {
        {u"宽|窄|7|字", w(u"%s|%S|%d|%c", u"宽", "窄", 7, u'字')},
        {u"宽|窄|窄", w(u"%ls|%hs|%hS", u"宽", "窄", "窄")},
        {u"  宽|宽  |", w(u"%3s|%-3s|", u"宽", u"宽")},
        {u"ab", w(u"%.2s", u"abc")},
        {u"(null)", w(u"%s", nullWide)},
        {u"-9000000000 ff 1.50", w(u"%I64d %lx %.2f", int64_t(-9000000000), uint32_t(255), 1.5)},
        {u"0000000000001234", w(u"%p", reinterpret_cast<void*>(0x1234))},
        {u"x|\u20AC", w(u"%C|%C", 'x', '\x80')},
        {u"中文%", w(u"中文%%")},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].actual, cases[i].expected) << "case " << i;
}

TEST(WidePrintf, CutRule)
{
    char16_t buf[8];
    std::fill(std::begin(buf), std::end(buf), u'#');
    EXPECT_EQ(plat::snwprintf(buf, 3, u"%s", u"hello"), -1);
    EXPECT_EQ(std::u16string(buf, 4), u"hel#");
    EXPECT_EQ(plat::snwprintf(buf, 6, u"%s", u"hello"), 5);
    EXPECT_EQ(std::u16string(buf, 6), std::u16string(u"hello\0", 6));
    EXPECT_EQ(plat::snwprintf(nullptr, 0, u"%d", 123), 3);
}

} // namespace
