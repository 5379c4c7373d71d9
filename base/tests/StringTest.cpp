#include "tavik/String.h"
#include "tavik/SplitString.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <ios>
#include <string>
#include <unordered_set>
#include <vector>

using Tavik::FormatString;
using Tavik::String;
using Tavik::WString;

namespace
{

// "中文" in GBK, and a character whose trail byte is '\\' (0x5C) or 'A' (0x41), the classic traps of
// byte-wise processing.
const char* const CHINESE = "中文";
const char TRAIL_BACKSLASH[] = "\x81\x5C";
const char TRAIL_A[] = "\x81\x41";

} // namespace

TEST(StringTest, ConstructionForms)
{
    EXPECT_TRUE(String(static_cast<const char*>(nullptr)).empty());
    EXPECT_EQ(String(std::string("ab\0cd", 5)), "ab"); // a platform string is read up to its first zero
    const String withZero(std::string("ab\0cd", 5).data(), 5);
    EXPECT_EQ(String(withZero).size(), 5u); // the copy constructor takes the whole text
    EXPECT_EQ(String(std::string("hello"), 1, 3), "ell");
    EXPECT_EQ(String("hello", 2, 10), "llo");
    EXPECT_EQ(String(3, 'x'), "xxx");
    EXPECT_THROW(String(std::string("abc"), 4, 1), std::out_of_range);
    EXPECT_THROW(String("abc", 4, 1), std::out_of_range);

    String s;
    s = static_cast<const char*>(nullptr);
    EXPECT_TRUE(s.empty());
    s = std::string("xyz");
    EXPECT_EQ(s, "xyz");
    s.append(String("1")).append('2') += "3";
    EXPECT_EQ(s, "xyz123");
    s.append(std::string("4\0"
                         "5",
                         3)); // appended up to the first zero
    EXPECT_EQ(s, "xyz1234");

    std::unordered_set<String> set{String("a"), String("b")};
    EXPECT_EQ(set.count(String("a")), 1u);
}

TEST(StringTest, GbkRoundTrips)
{
    const char* cases[] = {"", "abc", CHINESE, "混合 text 文字 123", TRAIL_BACKSLASH, "\xA1\xA1全角空格"};
    for (const char* text : cases)
    {
        SCOPED_TRACE(text);
        String narrow(text);
        const char16_t* wide = narrow.toWide();
        ASSERT_NE(wide, nullptr);
        WString back(wide);
        const char* again = back.toNarrow();
        ASSERT_NE(again, nullptr);
        EXPECT_STREQ(again, text);
    }
    String s(CHINESE);
    EXPECT_EQ(std::u16string(s.toWide()), u"中文");
    WString w(u"漢字 ok");
    EXPECT_STREQ(w.toNarrow(), "漢字 ok");
}

TEST(StringTest, CacheIsPerCallAndNeverShared)
{
    String s("one");
    const char16_t* first = s.toWide();
    const char16_t* second = s.toWide();
    EXPECT_NE(first, second); // a fresh array each call; ASan reports a leak if the first is not released
    s = "two";
    EXPECT_EQ(std::u16string(second), u"one"); // ordinary operations leave the cache alone
    EXPECT_EQ(std::u16string(s.toWide()), u"two");

    String copy(s);
    EXPECT_EQ(std::u16string(copy.toWide()), u"two"); // the copy converts on its own
    String assigned;
    assigned = copy;
    assigned.toWide();
    WString empty;
    ASSERT_NE(empty.toNarrow(), nullptr);
    EXPECT_STREQ(empty.toNarrow(), "");
}

TEST(StringTest, FormatLimits)
{
    const std::string big(3000, 'x');
    EXPECT_EQ(FormatString("%s", big.c_str()).size(), 2047u);
    EXPECT_EQ(FormatString("%s", big.substr(0, 2047).c_str()).size(), 2047u);
    EXPECT_EQ(FormatString("%s", big.substr(0, 2046).c_str()).size(), 2046u);
    EXPECT_EQ(FormatString("%d|%s|%I64d", 7, "x", int64_t{-5}), "7|x|-5");
    EXPECT_EQ(FormatString("%s", "abc").toString(), "abc");

    String s;
    s.format("%05d", 42);
    EXPECT_EQ(s, "00042");
    EXPECT_EQ(s.format("%s", big.c_str()).size(), 2047u);

    const std::u16string wideBig(3000, u'y');
    WString w;
    EXPECT_EQ(w.format(u"%s", wideBig.c_str()).size(), 2046u);
    EXPECT_EQ(w.format(u"%s", wideBig.substr(0, 2046).c_str()).size(), 2046u);
    EXPECT_EQ(w.format(u"%d-%s", 3, u"文"), u"3-文");
}

TEST(StringTest, Trimming)
{
    struct Case
    {
        const char* text;
        const char* set;
        const char* left;
        const char* right;
        const char* both;
    };
    const Case cases[] = {
        {"  word  ", " ", "word  ", "  word", "word"},
        {" a b ", " ", "a b ", " a b", "a b"},
        {"    ", " ", "", "", ""},
        {"\t\r\nx\r\n", " \t\r\n", "x\r\n", "\t\r\nx", "x"},
        {"xyxzy", "xy", "zy", "xyxz", "z"},
        {"abc", "", "abc", "abc", "abc"},
        {"", " ", "", "", ""},
        // A trail byte equal to a set character is part of its double-byte character, never trimmed.
        {"\\\x81\x5C", "\\", "\x81\x5C", "\\\x81\x5C", "\x81\x5C"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(String(c.text).trimLeft(c.set), c.left);
        EXPECT_EQ(String(c.text).trimRight(c.set), c.right);
        EXPECT_EQ(String(c.text).trim(c.set), c.both);
    }
    EXPECT_EQ(String("--a--").trim('-'), "a");
    EXPECT_EQ(String("--a--").trimLeft('-'), "a--");
    EXPECT_EQ(String("--a--").trimRight('-'), "--a");
    EXPECT_EQ(String(" a ").trim(static_cast<const char*>(nullptr)), " a ");
    EXPECT_EQ(WString(u"  宽 ").trim(u' '), u"宽");
}

TEST(StringTest, SubStringsClamp)
{
    const String s("abc");
    EXPECT_EQ(s.left(2), "ab");
    EXPECT_EQ(s.left(10), "abc");
    EXPECT_EQ(s.right(2), "bc");
    EXPECT_EQ(s.right(10), "abc");
    EXPECT_EQ(s.mid(1), "bc");
    EXPECT_EQ(s.mid(5), "");
    EXPECT_EQ(s.mid(1, 1), "b");
    EXPECT_EQ(s.mid(1, 99), "bc");
    EXPECT_EQ(s.mid(7, 2), "");

    const String path("a/b/c.txt");
    EXPECT_EQ(path.beforeFirst('/'), "a");
    EXPECT_EQ(path.afterLast('/'), "c.txt");
    EXPECT_EQ(path.beforeFirst('#'), "");
    EXPECT_EQ(path.afterLast('#'), "");
    // The trail byte 0x5C of a double-byte character is no separator.
    const String gbkPath = String("dir\\") + TRAIL_BACKSLASH + "x";
    EXPECT_EQ(gbkPath.afterLast('\\'), String(TRAIL_BACKSLASH) + "x");
    EXPECT_EQ(String(String(TRAIL_BACKSLASH) + "\\y").beforeFirst('\\'), TRAIL_BACKSLASH);
}

TEST(StringTest, ReplaceAll)
{
    struct Case
    {
        const char* text;
        const char* search;
        const char* replacement;
        const char* expected;
    };
    const Case cases[] = {
        {"aaaa", "aa", "a", "a"}, // a match may start inside the last n - 1 inserted characters
        {"abb", "ab", "xa", "xxa"},
        {"abab", "ab", "", ""},
        {"aaaa", "a", "aa", "aaaaaaaa"}, // a one-character search resumes after the replacement
        {"hello world", "o", "0", "hell0 w0rld"},
        {"abc", "", "x", "abc"},
        {"abc", "abcd", "x", "abc"},
        {"x-y-z", "-", "--", "x--y--z"},
        {"文字文", "文", "字", "字字字"},
        // A search text that would start on a trail byte is no match.
        {"\x81\x5C"
         "n\\n",
         "\\n", "N",
         "\x81\x5C"
         "nN"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        String s(c.text);
        s.replaceAll(c.search, c.replacement);
        EXPECT_EQ(s, c.expected);
    }
    // The search and replacement are read up to their first zero.
    String s("a.b");
    s.replaceAll(std::string(".\0x", 3), std::string("-\0y", 3));
    EXPECT_EQ(s, "a-b");
    // A replacement taken from the string itself.
    String self("ab");
    self.replaceAll("a", std::string_view(self).substr(0, 2));
    EXPECT_EQ(self, "abb");
    WString w(u"a--b");
    w.replaceAll(u"--", u"+");
    EXPECT_EQ(w, u"a+b");
}

TEST(StringTest, CharacterOperationsKeepDoubleByteCharacters)
{
    String s = String("AbC") + TRAIL_A + "Z";
    s.makeLower();
    EXPECT_EQ(s, String("abc") + TRAIL_A + "z");
    s.makeUpper();
    EXPECT_EQ(s, String("ABC") + TRAIL_A + "Z");

    String r = String("ab") + CHINESE;
    r.reverse();
    EXPECT_EQ(r, "文中ba");
    WString wr(u"ab\U0001F600c");
    wr.reverse();
    EXPECT_EQ(wr, u"c\U0001F600ba");

    String path = String("a\\b") + TRAIL_BACKSLASH;
    path.replaceChar('\\', '/');
    EXPECT_EQ(path, String("a/b") + TRAIL_BACKSLASH);
    String zero(std::string("a\0a", 3).data(), 3);
    zero.replaceChar('a', 'b');
    EXPECT_EQ(zero, std::string("b\0a", 3)); // stops at the first zero

    EXPECT_EQ(String("HeLLo").compareNoCase("hello"), 0);
    EXPECT_LT(String("abc").compareNoCase("ABD"), 0);
    EXPECT_GT(String("b").compareNoCase(std::string("A")), 0);
    EXPECT_NE(String(TRAIL_A).compareNoCase("\x81\x61"), 0); // trail bytes never fold
    EXPECT_EQ(WString(u"ABC文").compareNoCase(u"abc文"), 0);
    EXPECT_NE(WString(u"a").compareNoCase(u"b"), 0);

    EXPECT_EQ(String(CHINESE).byteLength(), 4);
    EXPECT_EQ(WString(u"中文").byteLength(), 4);
}

TEST(StringTest, NumberParsing)
{
    struct Case
    {
        const char* text;
        int asInt;
        int64_t asInt64;
        double asDouble;
    };
    const Case cases[] = {
        {"42", 42, 42, 42.0},
        {"  -17xyz", -17, -17, -17.0},
        {"+8", 8, 8, 8.0},
        {"abc", 0, 0, 0.0},
        {"", 0, 0, 0.0},
        {"3.75", 3, 3, 3.75},
        {"\t\n 12", 12, 12, 12.0},
        {"- 5", 0, 0, 0.0},
        {"2147483648", INT_MAX, 2147483648LL, 2147483648.0},
        {"-2147483649", INT_MIN, -2147483649LL, -2147483649.0},
        {"99999999999999999999", INT_MAX, INT64_MAX, 1e20},
        {"-9223372036854775808", INT_MIN, INT64_MIN, -9223372036854775808.0},
        {"1e3", 1, 1, 1000.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        const String s(c.text);
        EXPECT_EQ(s.toInt(), c.asInt);
        EXPECT_EQ(s.toLong(), c.asInt);
        EXPECT_EQ(s.toInt64(), c.asInt64);
        EXPECT_DOUBLE_EQ(s.toDouble(), c.asDouble);
        EXPECT_FLOAT_EQ(s.toFloat(), static_cast<float>(c.asDouble));
        const WString w(String(c.text).toWide());
        EXPECT_EQ(w.toInt(), c.asInt);
        EXPECT_EQ(w.toInt64(), c.asInt64);
        EXPECT_DOUBLE_EQ(w.toDouble(), c.asDouble);
    }
}

TEST(StringTest, NumberPrinting)
{
    struct Case
    {
        int64_t value;
        int radix;
        const char* asInt;
        const char* asInt64;
    };
    const Case cases[] = {
        {255, 16, "ff", "ff"},
        {0, 10, "0", "0"},
        {-42, 10, "-42", "-42"},
        {-1, 16, "ffffffff", "ffffffffffffffff"}, // other radixes print the bits unsigned
        {35, 36, "z", "z"},
        {5, 2, "101", "101"},
        {INT_MIN, 10, "-2147483648", "-2147483648"},
        {7, 1, "", ""}, // no such radix
        {7, 37, "", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        String s("old");
        EXPECT_EQ(s.fromInt(static_cast<int>(c.value), c.radix), c.asInt);
        EXPECT_EQ(String().fromLong(static_cast<int32_t>(c.value), c.radix), c.asInt);
        EXPECT_EQ(String().fromInt64(c.value, c.radix), c.asInt64);
        EXPECT_EQ(WString().fromInt64(c.value, c.radix), WString(String(c.asInt64).toWide()));
    }
    String bits;
    bits.fromInt64(INT64_MAX, 2);
    EXPECT_EQ(bits, std::string(63, '1'));
    EXPECT_EQ(bits.size(), 63u);
    EXPECT_EQ(String().fromInt64(INT64_MIN, 10), "-9223372036854775808");
}

TEST(StringTest, FloatPrinting)
{
    EXPECT_EQ(String().fromDouble(3.14159), "3.14159");
    EXPECT_EQ(String().fromDouble(3.14159, 3), "3.14");
    EXPECT_EQ(String().fromFloat(2.5f, 6, 6, '*'), "***2.5");
    EXPECT_EQ(String().fromDouble(2.5, 2, 0, ' ', std::ios_base::fixed), "2.50");
    EXPECT_EQ(String().fromDouble(2.5, 2, 7, '0', std::ios_base::fixed | std::ios_base::left), "2.50000");
    EXPECT_EQ(String().fromDouble(-2.5, 6, 6, '0', std::ios_base::internal), "-002.5");
    EXPECT_EQ(String().fromDouble(1234.5, 2, 0, ' ', std::ios_base::scientific | std::ios_base::uppercase), "1.23E+03");
    EXPECT_EQ(WString().fromDouble(2.5, 6, 5, u'文'), u"文文2.5");
    EXPECT_EQ(WString().fromFloat(0.25f), u"0.25");
}

TEST(StringTest, SplitStringPieces)
{
    struct Case
    {
        const char* text;
        const char* delimiter;
        std::vector<std::string> pieces;
    };
    const Case cases[] = {
        {"a#b#c", "#", {"a", "b", "c"}},
        {"abc", "#", {"abc"}},
        {"a##b", "#", {"a", "", "b"}},
        {"#a", "#", {"", "a"}},
        {"a#", "#", {"a"}},
        {"a##", "#", {"a", ""}},
        {"#", "#", {""}},
        {"", "#", {}},
        {"abc", "", {}},
        {"1::2::", "::", {"1", "2"}},
        {"中文#文", "#", {CHINESE, "文"}},
    };
    for (const Case& c : cases)
    {
        std::vector<String> out{"kept"};
        const int n = Tavik::splitString(c.text, c.delimiter, out);
        ASSERT_EQ(n, static_cast<int>(c.pieces.size())) << c.text;
        ASSERT_EQ(out.size(), c.pieces.size() + 1) << c.text;
        EXPECT_EQ(out[0], "kept"); // appended to, never cleared
        for (size_t i = 0; i < c.pieces.size(); ++i)
            EXPECT_EQ(out[i + 1], c.pieces[i]) << c.text << " piece " << i;
    }
}
