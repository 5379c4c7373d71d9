#include "plat/text.h"
#include "plat/error.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace
{

using namespace std::string_literals;

std::string u8s(const char8_t* s)
{
    return reinterpret_cast<const char*>(s);
}

// Converts bytes with an explicit length through multiByteToWideChar (size query, then the conversion).
std::u16string toWide(plat::UINT cp, const std::string& bytes, plat::DWORD flags = 0)
{
    int n = plat::multiByteToWideChar(cp, flags, bytes.data(), int(bytes.size()), nullptr, 0);
    if (n == 0)
        return u"<fail>";
    std::u16string r(size_t(n), u'\0');
    EXPECT_EQ(n, plat::multiByteToWideChar(cp, flags, bytes.data(), int(bytes.size()), r.data(), n));
    return r;
}

std::string toNarrow(plat::UINT cp, const std::u16string& wide, plat::DWORD flags = 0)
{
    int n = plat::wideCharToMultiByte(cp, flags, wide.data(), int(wide.size()), nullptr, 0, nullptr, nullptr);
    if (n == 0)
        return "<fail>";
    std::string r(size_t(n), '\0');
    EXPECT_EQ(n, plat::wideCharToMultiByte(cp, flags, wide.data(), int(wide.size()), r.data(), n, nullptr, nullptr));
    return r;
}

TEST(CodePage, LiteralsAreGbk)
{
    EXPECT_EQ("收到非法数据"s, "\xca\xd5\xb5\xbd\xb7\xc7\xb7\xa8\xca\xfd\xbe\xdd"s);
}

TEST(CodePage, ChineseTextsRoundTrip)
{
    struct Case
    {
        std::string gbk;
        std::u16string wide;
        std::string utf8;
    };
    const Case cases[] = {
        {"收到非法数据", u"收到非法数据", u8s(u8"收到非法数据")},
        {"CDriverFrame::init 全局对象初始化失败!", u"CDriverFrame::init 全局对象初始化失败!",
         u8s(u8"CDriverFrame::init 全局对象初始化失败!")},
        {"价格 \x80 5", u"价格 \u20AC 5", u8s(u8"价格 \u20AC 5")},
        {"丂並乲", u"\u4E02\u4E26\u4E72", u8s(u8"\u4E02\u4E26\u4E72")},
        {"", u"", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(plat::gbkToWide(c.gbk), c.wide);
        EXPECT_EQ(plat::wideToGbk(c.wide), c.gbk);
        EXPECT_EQ(plat::gbkToUtf8(c.gbk), c.utf8);
        EXPECT_EQ(plat::utf8ToGbk(c.utf8), c.gbk);
        EXPECT_EQ(plat::utf8ToWide(c.utf8), c.wide);
        EXPECT_EQ(plat::wideToUtf8(c.wide), c.utf8);
        if (!c.gbk.empty())
        {
            EXPECT_EQ(toWide(plat::CP_ACP, c.gbk), c.wide);
            EXPECT_EQ(toNarrow(plat::CP_ACP, c.wide), c.gbk);
            EXPECT_EQ(toWide(plat::CP_UTF8, c.utf8), c.wide);
            EXPECT_EQ(toNarrow(plat::CP_UTF8, c.wide), c.utf8);
        }
    }
}

// Windows' 936 rules: unmappable input becomes U+30FB (the code page's default Unicode character); a lead byte
// without a byte of the trail range is invalid alone and the next byte is read on its own.
TEST(CodePage, Gbk936Decoding)
{
    struct Case
    {
        std::string bytes;
        std::u16string wide;
        bool valid;
    };
    const Case cases[] = {
        {"A", u"A", true},
        {"\x80", u"\u20AC", true},
        {"\xff", u"\uF8F5", true},
        {"\x81\x40", u"\u4E02", true},
        {"\xa1\xa4", u"\u00B7", true},
        {"\xaa\xa1", u"\uE000", true},             // user-defined area
        {"\xa1\x40", u"\uE4C6", true},             // user-defined area
        {"a\0b"s, u"a\0b"s, true},                 // embedded zero converted as a character
        {"\xd6\xd0\0\xce\xc4"s, u"中\0文"s, true}, // and between Chinese characters
        {"\x81", u"\u30FB", false},                // lone lead byte at the end
        {"\xd6\xd0\x81", u"中\u30FB", false},
        {"\x81\x7f", u"\u30FB\x7F", false}, // 0x7F is no trail byte
        {"\x81 x", u"\u30FB x", false},     // an ASCII byte is never swallowed
        {"\x81\0"s, u"\u30FB\0"s, false},   // nor the terminator
        {"\x81\xff", u"\u30FB\uF8F5", false},
        {"\xa2\xe3", u"\u30FB", false}, // a pair in the trail range without a character: one default
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        EXPECT_EQ(toWide(plat::CP_ACP, c.bytes), c.wide);
        EXPECT_EQ(toWide(plat::CP_GBK, c.bytes), c.wide);
        EXPECT_EQ(plat::gbkToWide(c.bytes), c.wide);
        plat::setLastError(0);
        int n = plat::multiByteToWideChar(plat::CP_ACP, plat::MB_ERR_INVALID_CHARS, c.bytes.data(), int(c.bytes.size()),
                                          nullptr, 0);
        EXPECT_EQ(n != 0, c.valid);
        if (!c.valid)
        {
            EXPECT_EQ(plat::getLastError(), plat::ERROR_NO_UNICODE_TRANSLATION);
        }
    }
}

TEST(CodePage, GbkTableCoversTheCodePage)
{
    int mapped = 0;
    for (unsigned lead = 0x81; lead <= 0xFE; ++lead)
    {
        for (unsigned trail = 0x40; trail <= 0xFE; ++trail)
        {
            const char pair[2] = {char(lead), char(trail)};
            char16_t w = 0;
            if (plat::multiByteToWideChar(936, plat::MB_ERR_INVALID_CHARS, pair, 2, &w, 1) != 1)
                continue;
            ++mapped;
            ASSERT_NE(w, 0x30FB);
            // Every character maps back to a code that reads as the same character.
            char back[2] = {};
            plat::BOOL usedDefault = plat::TRUE;
            int n = plat::wideCharToMultiByte(936, 0, &w, 1, back, 2, nullptr, &usedDefault);
            ASSERT_EQ(n, 2) << std::hex << lead << trail;
            ASSERT_FALSE(usedDefault);
            char16_t again = 0;
            ASSERT_EQ(plat::multiByteToWideChar(936, 0, back, 2, &again, 1), 1);
            ASSERT_EQ(again, w);
        }
    }
    EXPECT_GE(mapped, 21886 + 1800); // GBK's characters and the user-defined areas
    EXPECT_LE(mapped, 126 * 190);
}

TEST(CodePage, Gbk936Encoding)
{
    struct Case
    {
        std::u16string wide;
        std::string bytes;
        bool usedDefault;
    };
    const Case cases[] = {
        {u"收到", "收到", false},       {u"\u20AC", "\x80", false},
        {u"\uF8F5", "\xff", false},     {u"a\u0E01b", "a?b", true},     // Thai: not in code page 936
        {u"\u30FB", "?", true},         {u"x\U0001F600y", "x?y", true}, // a surrogate pair is one character
        {u"x\xD800y", "x?y", true},                                     // lone surrogate
        {u"中\0文"s, "中\0文"s, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.bytes);
        char buf[32] = {};
        plat::BOOL used = 7;
        int n = plat::wideCharToMultiByte(plat::CP_ACP, 0, c.wide.data(), int(c.wide.size()), buf, sizeof buf, nullptr,
                                          &used);
        EXPECT_EQ(std::string(buf, size_t(n)), c.bytes);
        EXPECT_EQ(used, c.usedDefault ? plat::TRUE : plat::FALSE);
        EXPECT_EQ(plat::wideToGbk(c.wide), c.bytes);
    }
    char buf[8] = {};
    const char16_t thai[] = u"\u0E01!";
    EXPECT_EQ(plat::wideCharToMultiByte(936, 0, thai, -1, buf, sizeof buf, "*", nullptr), 3);
    EXPECT_STREQ(buf, "*!");
    EXPECT_EQ(plat::wideCharToMultiByte(936, 0, thai, -1, buf, sizeof buf, "中", nullptr), 4);
    EXPECT_STREQ(buf, "中!");
}

TEST(CodePage, Utf8Decoding)
{
    struct Case
    {
        std::string bytes;
        std::u16string wide;
    };
    const Case cases[] = {
        {"\xF0\x9F\x98\x80", u"\U0001F600"}, // surrogate pair
        {"a\xF4\x8F\xBF\xBF", u"a\U0010FFFF"},
        {"\xC0\xAF", u"\uFFFD\uFFFD"}, // overlong
        {"\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},           // encoded surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"}, // above U+10FFFF
        {"\xE4\xB8", u"\uFFFD"},                           // cut character: one replacement
        {"\xE4\xB8"
         "A",
         u"\uFFFDA"},
        {"\xF0\x9F\x98"
         "A",
         u"\uFFFDA"},
        {"\xFF\x80", u"\uFFFD\uFFFD"},
        {"x\0y"s, u"x\0y"s},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        EXPECT_EQ(toWide(plat::CP_UTF8, c.bytes), c.wide);
        EXPECT_EQ(plat::utf8ToWide(c.bytes), c.wide);
        bool valid = c.wide.find(u'\uFFFD') == std::u16string::npos;
        plat::setLastError(0);
        EXPECT_EQ(plat::multiByteToWideChar(plat::CP_UTF8, plat::MB_ERR_INVALID_CHARS, c.bytes.data(),
                                            int(c.bytes.size()), nullptr, 0) != 0,
                  valid);
        if (!valid)
        {
            EXPECT_EQ(plat::getLastError(), plat::ERROR_NO_UNICODE_TRANSLATION);
        }
    }
}

TEST(CodePage, Utf8Encoding)
{
    EXPECT_EQ(toNarrow(plat::CP_UTF8, u"\U0001F600"), "\xF0\x9F\x98\x80");
    EXPECT_EQ(toNarrow(plat::CP_UTF8, u"a\xD800"
                                      u"b"),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(toNarrow(plat::CP_UTF8, u"\xDC00"), "\xEF\xBF\xBD");
    EXPECT_EQ(plat::wideToUtf8(u"\xD83D"), "\xEF\xBF\xBD"); // high surrogate cut at the end
    plat::setLastError(0);
    const char16_t lone[] = u"a\xD800";
    EXPECT_EQ(
        plat::wideCharToMultiByte(plat::CP_UTF8, plat::WC_ERR_INVALID_CHARS, lone, -1, nullptr, 0, nullptr, nullptr),
        0);
    EXPECT_EQ(plat::getLastError(), plat::ERROR_NO_UNICODE_TRANSLATION);
}

// -1 counts the terminator; 0 asks for the size; a buffer one short fails without claiming success.
TEST(CodePage, LengthsAndBuffers)
{
    const char* text = "收到abc"; // 7 bytes, 5 characters
    EXPECT_EQ(plat::multiByteToWideChar(plat::CP_ACP, 0, text, -1, nullptr, 0), 6);
    EXPECT_EQ(plat::multiByteToWideChar(plat::CP_ACP, 0, text, 7, nullptr, 0), 5);

    char16_t wide[8];
    std::fill(std::begin(wide), std::end(wide), u'#');
    EXPECT_EQ(plat::multiByteToWideChar(plat::CP_ACP, 0, text, -1, wide, 6), 6);
    EXPECT_EQ(std::u16string(wide), u"收到abc");
    EXPECT_EQ(wide[6], u'#');

    std::fill(std::begin(wide), std::end(wide), u'#');
    plat::setLastError(0);
    EXPECT_EQ(plat::multiByteToWideChar(plat::CP_ACP, 0, text, -1, wide, 5), 0);
    EXPECT_EQ(plat::getLastError(), plat::ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(wide[5], u'#'); // nothing written past the buffer

    const char16_t* src = u"收到abc";
    EXPECT_EQ(plat::wideCharToMultiByte(plat::CP_ACP, 0, src, -1, nullptr, 0, nullptr, nullptr), 8);
    EXPECT_EQ(plat::wideCharToMultiByte(plat::CP_UTF8, 0, src, -1, nullptr, 0, nullptr, nullptr), 10);
    char narrow[16];
    std::fill(std::begin(narrow), std::end(narrow), '#');
    EXPECT_EQ(plat::wideCharToMultiByte(plat::CP_UTF8, 0, src, -1, narrow, 10, nullptr, nullptr), 10);
    EXPECT_STREQ(narrow, u8s(u8"收到abc").c_str());
    std::fill(std::begin(narrow), std::end(narrow), '#');
    plat::setLastError(0);
    EXPECT_EQ(plat::wideCharToMultiByte(plat::CP_ACP, 0, src, -1, narrow, 7, nullptr, nullptr), 0);
    EXPECT_EQ(plat::getLastError(), plat::ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(narrow[7], '#');

    // A surrogate pair is never split over the end of the buffer.
    plat::setLastError(0);
    EXPECT_EQ(plat::multiByteToWideChar(plat::CP_UTF8, 0, "\xF0\x9F\x98\x80", 4, wide, 1), 0);
    EXPECT_EQ(plat::getLastError(), plat::ERROR_INSUFFICIENT_BUFFER);
    // A two-byte character is never split either.
    EXPECT_EQ(plat::wideCharToMultiByte(plat::CP_ACP, 0, u"中", 1, narrow, 1, nullptr, nullptr), 0);
}

TEST(CodePage, InvalidParameters)
{
    char16_t w[4];
    char n[4];
    plat::BOOL used;
    struct Case
    {
        const char* what;
        int result;
    };
    const Case cases[] = {
        {"srcLen 0", plat::multiByteToWideChar(plat::CP_ACP, 0, "a", 0, w, 4)},
        {"srcLen -2", plat::multiByteToWideChar(plat::CP_ACP, 0, "a", -2, w, 4)},
        {"null source", plat::multiByteToWideChar(plat::CP_ACP, 0, nullptr, 1, w, 4)},
        {"null buffer", plat::multiByteToWideChar(plat::CP_ACP, 0, "a", 1, nullptr, 4)},
        {"negative size", plat::multiByteToWideChar(plat::CP_ACP, 0, "a", 1, w, -1)},
        {"code page 1252", plat::multiByteToWideChar(1252, 0, "a", 1, w, 4)},
        {"wide srcLen 0", plat::wideCharToMultiByte(plat::CP_ACP, 0, u"a", 0, n, 4, nullptr, nullptr)},
        {"wide code page 437", plat::wideCharToMultiByte(437, 0, u"a", 1, n, 4, nullptr, nullptr)},
        {"UTF-8 with usedDefault", plat::wideCharToMultiByte(plat::CP_UTF8, 0, u"a", 1, n, 4, nullptr, &used)},
        {"UTF-8 with default char", plat::wideCharToMultiByte(plat::CP_UTF8, 0, u"a", 1, n, 4, "?", nullptr)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.result, 0);
    }
    plat::setLastError(0);
    plat::multiByteToWideChar(plat::CP_ACP, 0, "a", 0, w, 4);
    EXPECT_EQ(plat::getLastError(), plat::ERROR_INVALID_PARAMETER);
}

TEST(CodePage, FirstUseFromManyThreads)
{
    std::vector<std::thread> threads;
    std::vector<std::u16string> results(8);
    for (size_t i = 0; i < results.size(); ++i)
        threads.emplace_back([&results, i] { results[i] = plat::gbkToWide("收到非法数据"); });
    for (auto& t : threads)
        t.join();
    for (const auto& r : results)
        EXPECT_EQ(r, u"收到非法数据");
}

TEST(GbkString, CompareNoCase)
{
    struct Case
    {
        const char* a;
        const char* b;
        int sign;
    };
    const Case cases[] = {
        {"Hello", "hELLO", 0},
        {"abc", "abd", -1},
        {"abc", "ab", 1},
        {"_", "A", -1},            // letters fold to lower case, as _stricmp does
        {"中文Abc", "中文aBC", 0}, // ASCII after double-byte characters still folds
        {"並", "乲", -1},          // 0x814B vs 0x816B: a trail byte is never folded
        {"並x", "乲X", -1},
        {"\x81\x41", "\x81\x61", -1},
        {"中", "z", 1}, // a double-byte character is above every ASCII character
        {"", "", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.a) + " | " + c.b);
        int r = plat::stricmp(c.a, c.b);
        EXPECT_EQ((r > 0) - (r < 0), c.sign);
        r = plat::stricmp(c.b, c.a);
        EXPECT_EQ((r > 0) - (r < 0), -c.sign);
    }
}

TEST(GbkString, CompareNoCaseLimited)
{
    EXPECT_EQ(plat::strnicmp("abcX", "ABCY", 3), 0);
    EXPECT_LT(plat::strnicmp("abcX", "ABCY", 4), 0);
    EXPECT_EQ(plat::strnicmp("ab", "AB", 10), 0);
    EXPECT_NE(plat::strnicmp("並", "乲", 2), 0);
    EXPECT_EQ(plat::strnicmp("a並", "A乲", 2), 0); // the pair cut by n counts by its lead byte
    EXPECT_EQ(plat::strnicmp("x", "y", 0), 0);
}

TEST(GbkString, Reverse)
{
    struct Case
    {
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        {"abc", "cba"},
        {"中文", "文中"},
        {"a中b", "b中a"},
        {"收到非法数据!", "!据数法非到收"},
        {"並A乲", "乲A並"},
        {"ab\x81", "\x81"
                   "ba"}, // a lone lead byte stays a single byte
        {"", ""},
    };
    for (const Case& c : cases)
    {
        std::string s = c.in;
        EXPECT_EQ(plat::strrev(s.data()), s.data());
        EXPECT_EQ(s, c.out);
    }
}

TEST(Rand, MsvcSequence)
{
    plat::srand(1);
    const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
    for (int e : expected)
        EXPECT_EQ(plat::rand(), e);
    plat::srand(1);
    EXPECT_EQ(plat::rand(), 41);
    for (int i = 0; i < 1000; ++i)
    {
        int r = plat::rand();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, plat::MSVC_RAND_MAX);
    }
}

TEST(Rand, StatePerThread)
{
    plat::srand(77);
    plat::rand();
    std::vector<int> seen;
    std::thread t(
        [&seen]
        {
            for (int i = 0; i < 3; ++i)
                seen.push_back(plat::rand()); // a new thread starts with seed 1
            plat::srand(5);
        });
    t.join();
    EXPECT_EQ(seen, (std::vector<int>{41, 18467, 6334}));
    int next = plat::rand(); // this thread's sequence went on undisturbed
    plat::srand(77);
    plat::rand();
    EXPECT_EQ(plat::rand(), next);
}

} // namespace
