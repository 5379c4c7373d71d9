#include "VelaLogCapture.h"

#include "vela/ColourValue.h"
#include "vela/StringUtil.h"

#include "plat/text.h"

#include <gtest/gtest.h>

using namespace Vela;

namespace
{

TEST(StringUtilTest, WildcardMatchIgnoresCase)
{
    struct Case
    {
        const char* str;
        const char* pattern;
        bool match;
    };
    const Case cases[] = {
        {"Foo.PNG", "*.png", true},
        {"abc", "a*c", true},
        {"", "*", false},
        {"", "", true},
        {"abc", "*", true},
        {"abc", "abd", false},
        {"abc", "ab", false},
        {"aab", "*ab", true},
        {"a.b.c", "*.c", true},
        {"ab", "a*b*", false},
        {"mesh01.mesh", "MESH*.MESH", true},
        {"名字.TXT", "名字*.txt", true},
        {"x", "*x*", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StringUtil::match(c.str, c.pattern), c.match) << c.str << " ~ " << c.pattern;
}

TEST(StringUtilTest, SplitDropsEmptyPiecesAndHonoursTheLimit)
{
    struct Case
    {
        const char* str;
        const char* delims;
        unsigned maxSplits;
        StringVector pieces;
    };
    const Case cases[] = {
        {",a,,b,", ",", 0, {"a", "b"}},
        {"", ",", 0, {""}},
        {"a,b,c", ",", 1, {"a", "b,c"}},
        {"a b\tc\nd", "\t\n ", 0, {"a", "b", "c", "d"}},
        {"  lead", " ", 0, {"lead"}},
        {"one", ",", 0, {"one"}},
        {",,,", ",", 0, {}},
        // a trail byte 0x5C is not a separator
        {"\xD5\x5C\\x", "\\", 0, {"\xD5\x5C", "x"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StringUtil::split(c.str, c.delims, c.maxSplits), c.pieces) << c.str;
}

TEST(StringUtilTest, TokeniseKeepsQuotedPieces)
{
    EXPECT_EQ(StringUtil::tokenise("a \"b c\" d"), (StringVector{"a", "b c", "d"}));
    EXPECT_EQ(StringUtil::tokenise("\"x y\""), (StringVector{"x y"}));
    EXPECT_EQ(StringUtil::tokenise("a 'q r' s", " ", "'"), (StringVector{"a", "q r", "s"}));
    EXPECT_EQ(StringUtil::tokenise("a \"\" b"), (StringVector{"a", "", "b"}));
    EXPECT_EQ(StringUtil::tokenise("a b c", " ", "\"", 1), (StringVector{"a", "b c"}));
}

TEST(StringUtilTest, CaseTrimPrefixAndReplace)
{
    String s = "AbC\x81\x41xY"; // 0x81 0x41 is one character: its trail byte stays
    StringUtil::toLowerCase(s);
    EXPECT_EQ(s, "abc\x81\x41xy");
    StringUtil::toUpperCase(s);
    EXPECT_EQ(s, "ABC\x81\x41XY");

    String t = " \t\rtext \r\t ";
    StringUtil::trim(t, false, true);
    EXPECT_EQ(t, " \t\rtext");
    StringUtil::trim(t);
    EXPECT_EQ(t, "text");
    String blank = " \t ";
    StringUtil::trim(blank);
    EXPECT_EQ(blank, "");

    EXPECT_TRUE(StringUtil::startsWith("Texture.DDS", "tex"));
    EXPECT_FALSE(StringUtil::startsWith("Texture.DDS", "Tex")); // the pattern is not lower-cased
    EXPECT_TRUE(StringUtil::startsWith("Texture.DDS", "Tex", false));
    EXPECT_FALSE(StringUtil::startsWith("ab", ""));
    EXPECT_FALSE(StringUtil::startsWith("ab", "abc"));
    EXPECT_TRUE(StringUtil::endsWith("Texture.DDS", ".dds"));
    EXPECT_FALSE(StringUtil::endsWith("Texture.DDS", ".dds", false));

    EXPECT_EQ(StringUtil::replaceAll("aaa", "a", "aa"), "aaaaaa");
    EXPECT_EQ(StringUtil::replaceAll("a.b.c", ".", "::"), "a::b::c");
    EXPECT_EQ(StringUtil::replaceAll("abc", "", "x"), "abc");
    EXPECT_EQ(StringUtil::replaceAll("\xD5\x5C\\", "\\", "/"), "\xD5\x5C/");
}

TEST(StringUtilTest, FormatMeasuresAnyLength)
{
    EXPECT_EQ(StringUtil::format("%d-%s-%05.1f", 42, "x", 3.14159), "42-x-003.1");
    EXPECT_EQ(StringUtil::format("%I64d", int64_t(1) << 40), "1099511627776");
    String longText(1000, 'z');
    EXPECT_EQ(StringUtil::format("<%s>", longText.c_str()), "<" + longText + ">");
    EXPECT_EQ(StringUtil::format(""), "");
}

TEST(StringUtilTest, FileNameSplitting)
{
    String base, path, ext;
    StringUtil::splitFilename("dir\\sub\\file.txt", base, path);
    EXPECT_EQ(path, "dir/sub/");
    EXPECT_EQ(base, "file.txt");
    StringUtil::splitFilename("plain", base, path);
    EXPECT_EQ(path, "");
    EXPECT_EQ(base, "plain");
    StringUtil::splitFilename("目录\\\xD5\x5C.txt", base, path); // the trail byte 0x5C is no separator
    EXPECT_EQ(path, "目录/");
    EXPECT_EQ(base, "\xD5\x5C.txt");

    StringUtil::splitBaseFilename("archive.tar.gz", base, ext);
    EXPECT_EQ(base, "archive.tar");
    EXPECT_EQ(ext, "gz");
    StringUtil::splitBaseFilename("README", base, ext);
    EXPECT_EQ(base, "README");
    EXPECT_EQ(ext, "");

    StringUtil::splitFullFilename("a/b\\c.d.e", base, ext, path);
    EXPECT_EQ(path, "a/b/");
    EXPECT_EQ(base, "c.d");
    EXPECT_EQ(ext, "e");

    EXPECT_EQ(StringUtil::standardisePath("a\\b"), "a/b/");
    EXPECT_EQ(StringUtil::standardisePath("a/b/"), "a/b/");
    EXPECT_EQ(StringUtil::standardisePath(""), "");
}

TEST(StringUtilTest, NormalizeAndRelativePaths)
{
    ScratchDir dir;
    std::filesystem::create_directory(dir.file("sub"));
    ScopedCwd cwd(dir.file("sub"));
    String root = dir.path();
    String rootBackslash = StringUtil::replaceAll(root, "/", "\\");
    EXPECT_EQ(StringUtil::normalizePath(""), "");
    EXPECT_EQ(StringUtil::normalizePath("log\\VelaNames.csv"), rootBackslash + "\\sub\\log\\VelaNames.csv");
    EXPECT_EQ(StringUtil::normalizePath("./a/../b/./c.txt"), rootBackslash + "\\sub\\b\\c.txt");
    EXPECT_EQ(StringUtil::normalizePath("..\\x"), rootBackslash + "\\x");
    EXPECT_EQ(StringUtil::normalizePath("/abs/path"), "\\abs\\path");
    EXPECT_EQ(StringUtil::normalizePath("C:\\dir\\f"), "C:\\dir\\f");

    size_t depth = StringUtil::split(root, "/").size() + 1;
    String tooMany;
    for (size_t i = 0; i <= depth; ++i)
        tooMany += "../";
    tooMany += "name";
    CapturedLog captured;
    EXPECT_EQ(StringUtil::normalizePath(tooMany), tooMany);
    std::vector<LoggedMessage> messages = captured.collector().messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "The path '" + tooMany + "' contains too many \"..\"!");
    EXPECT_EQ(messages[0].level, LML_WARNING);

    EXPECT_EQ(StringUtil::toRelativePath(root + "/sub/a/b.txt", false), "a/b.txt");
    EXPECT_EQ(StringUtil::toRelativePath(rootBackslash + "\\other\\c.txt", false), "../other/c.txt");
    EXPECT_EQ(StringUtil::toRelativePath("rel\\x.txt", false), "rel/x.txt");
}

TEST(StringUtilTest, GbkUtf16Utf8RoundTrips)
{
    const char* texts[] = {"", "ascii only", "中文名字", "混合 text 与符号！", "\xD5\x5C"};
    for (const char* gbk : texts)
    {
        WString wide = StringUtil::ansiToWide(gbk);
        EXPECT_EQ(wide, plat::gbkToWide(gbk)) << gbk;
        EXPECT_EQ(StringUtil::wideToAnsi(wide), gbk);
        EXPECT_EQ(StringUtil::wideToAnsi(wide.c_str()), gbk);

        size_t length = StringUtil::utf8Length(wide.c_str());
        EXPECT_EQ(length, StringUtil::utf8Length(wide.data(), wide.size()));
        std::string utf8(length, '\0');
        EXPECT_EQ(StringUtil::utf8Encode(utf8.data(), utf8.size(), wide.c_str(), 0), length);
        EXPECT_EQ(utf8, plat::gbkToUtf8(gbk));
        WString decoded;
        for (size_t at = 0; at < utf8.size();)
        {
            char16_t unit = 0;
            ASSERT_EQ(StringUtil::utf8DecodeChar(utf8.size() - at, utf8.data() + at, unit), 1);
            decoded.push_back(unit);
            unsigned char lead = static_cast<unsigned char>(utf8[at]);
            at += lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead >= 0xF0 ? 4 : 3;
        }
        EXPECT_EQ(decoded, wide);
    }
    EXPECT_EQ(StringUtil::ansiToWide(nullptr, 3), WString());
    EXPECT_EQ(StringUtil::wideToAnsi(static_cast<const char16_t*>(nullptr)), String());
    // Conversions stop at the first zero.
    EXPECT_EQ(StringUtil::ansiToWide(String("ab\0cd", 5)), u"ab");
}

TEST(StringUtilTest, SingleCharacterConversions)
{
    char out[2];
    EXPECT_TRUE(StringUtil::wideCharToAnsi(out, u'中'));
    EXPECT_EQ(std::string(out, 2), "中");
    EXPECT_TRUE(StringUtil::wideCharToAnsi(out, u'A'));
    EXPECT_EQ(out[0], 'A');
    EXPECT_EQ(out[1], 0);
    EXPECT_FALSE(StringUtil::wideCharToAnsi(out, u'\u00E9' + 0x1000)); // no GBK form
    EXPECT_EQ(StringUtil::ansiCharToWide("中"), u'中');
    EXPECT_EQ(StringUtil::ansiCharToWide("Z"), u'Z');
}

TEST(StringUtilTest, Utf8EdgeCases)
{
    EXPECT_EQ(StringUtil::utf8CharLength(0x7F), 1u);
    EXPECT_EQ(StringUtil::utf8CharLength(0x80), 2u);
    EXPECT_EQ(StringUtil::utf8CharLength(0x7FF), 2u);
    EXPECT_EQ(StringUtil::utf8CharLength(0x800), 3u);
    // Stops before a character that does not fit.
    const char16_t units[] = {u'a', u'中', u'b', 0};
    char buffer[8] = {};
    EXPECT_EQ(StringUtil::utf8Encode(buffer, 3, units, 3), 1u);
    EXPECT_EQ(StringUtil::utf8Encode(buffer, 4, units, 3), 4u);
    EXPECT_EQ(StringUtil::utf8Encode(buffer, 8, units, 0), 5u);

    char16_t unit = 0;
    EXPECT_EQ(StringUtil::utf8DecodeChar(0, "", unit), 0);
    EXPECT_EQ(StringUtil::utf8DecodeChar(0, "\xF0\x9F\x98\x80", unit), 1); // U+1F600: the low 16 bits
    EXPECT_EQ(unit, char16_t(0xF600));
    EXPECT_EQ(StringUtil::utf8DecodeChar(2, "\xE4\xB8\xAD", unit), 0); // cut short: not read past the count
    EXPECT_EQ(StringUtil::utf8DecodeChar(0, "\xE4\xB8", unit), 0);
    EXPECT_EQ(StringUtil::utf8DecodeChar(3, "\xE4\xB8\xAD", unit), 1);
    EXPECT_EQ(unit, u'中');
}

TEST(StringUtilTest, ColourPacking)
{
    ColourValue c(1.0f, 0.5f, 0.0f, 1.0f);
    EXPECT_EQ(c.getAsARGB(), 0xFFFF7F00u);
    EXPECT_EQ(c.getAsRGBA(), 0xFF7F00FFu);
    EXPECT_EQ(c.getAsBGRA(), 0x007FFFFFu);
    EXPECT_EQ(c.getAsABGR(), 0xFF007FFFu);
    EXPECT_EQ(ColourValue(0.999f, 0, 0, 0).getAsRGBA(), 0xFE000000u);            // truncated, not rounded
    EXPECT_EQ(ColourValue(-1.0f / 255.0f, 2.0f, 0, 0).getAsRGBA(), 0xFFFE0000u); // low 8 bits, not clamped

    struct Case
    {
        void (ColourValue::*set)(uint32_t);
        uint32_t (ColourValue::*get)() const;
    };
    const Case orders[] = {{&ColourValue::setAsRGBA, &ColourValue::getAsRGBA},
                           {&ColourValue::setAsARGB, &ColourValue::getAsARGB},
                           {&ColourValue::setAsBGRA, &ColourValue::getAsBGRA},
                           {&ColourValue::setAsABGR, &ColourValue::getAsABGR}};
    for (const Case& order : orders)
    {
        ColourValue v;
        (v.*order.set)(0x12345678u);
        EXPECT_EQ((v.*order.get)(), 0x12345678u);
    }
    ColourValue v;
    v.setAsARGB(0x80FF0000u);
    EXPECT_EQ(v, ColourValue(1.0f, 0.0f, 0.0f, 128.0f / 255.0f));
    EXPECT_NE(v, ColourValue(1.0f, 0.0f, 0.0f, 0.5f));
}

TEST(StringUtilTest, HueSaturationBrightness)
{
    struct Case
    {
        float h, s, b;
        ColourValue expected;
    };
    const Case cases[] = {
        {0.0f, 1.0f, 1.0f, ColourValue(1, 0, 0, 0.25f)},      {1.0f, 1.0f, 1.0f, ColourValue(1, 0, 0, 0.25f)},
        {2.0f, 1.0f, 1.0f, ColourValue(1, 0, 0, 0.25f)},      {1.0f / 3, 1.0f, 1.0f, ColourValue(0, 1, 0, 0.25f)},
        {-1.0f / 3, 1.0f, 1.0f, ColourValue(0, 0, 1, 0.25f)}, {0.5f, 0.0f, 0.6f, ColourValue(0.6f, 0.6f, 0.6f, 0.25f)},
        {0.5f, 1.0f, 0.0f, ColourValue(0, 0, 0, 0.25f)},      {0.5f, 2.0f, 3.0f, ColourValue(0, 1, 1, 0.25f)},
        {-1.0f, 1.0f, 1.0f, ColourValue(1, 0, 0, 0.25f)},
    };
    for (const Case& c : cases)
    {
        ColourValue v(9, 9, 9, 0.25f);
        v.setHSB(c.h, c.s, c.b);
        EXPECT_NEAR(v.r, c.expected.r, 1e-5f) << c.h;
        EXPECT_NEAR(v.g, c.expected.g, 1e-5f) << c.h;
        EXPECT_NEAR(v.b, c.expected.b, 1e-5f) << c.h;
        EXPECT_EQ(v.a, 0.25f);
    }
}

} // namespace
