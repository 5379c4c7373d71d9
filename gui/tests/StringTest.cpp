// The GUI string: buffers and growth, UTF-8 decoding and encoding with their odd cases, the argument checks and
// their exact messages, comparisons, searches and the map order.
#include "weft/String.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>

using Weft::String;
using Weft::utf16;
using Weft::utf8;

namespace
{

const utf8* u8(const char* text)
{
    return reinterpret_cast<const utf8*>(text);
}

std::string bytes(const String& s)
{
    return std::string(s.c_str());
}

} // namespace

TEST(StringTest, BuffersStartAsTheConstructorsSay)
{
    String def;
    EXPECT_EQ(def.capacity(), 2u);
    EXPECT_EQ(def.length(), 0u);
    String fromEmpty("");
    EXPECT_EQ(fromEmpty.capacity(), 1u);
    EXPECT_STREQ(def.c_str(), "");
    EXPECT_STREQ(fromEmpty.c_str(), "");

    String s("abc");
    s.reserve(9);
    EXPECT_EQ(s.capacity(), 10u);
    s.trim();
    EXPECT_EQ(s.capacity(), 4u);
    s.clear();
    EXPECT_EQ(s.capacity(), 1u);
}

TEST(StringTest, NarrowTextWidensByteByByteAndUtf8Decodes)
{
    struct Case
    {
        const char* name;
        String value;
        std::u16string units;
        std::string utf8Out;
    };
    const Case cases[] = {
        {"narrow e-acute", String("\xE9"), u"\u00E9", "\xC3\xA9"},
        {"four-byte sequence keeps the low 16 bits", String(u8("\xF0\x9F\x98\x80")), u"\uF600", "\xEF\x98\x80"},
        {"three-byte sequence round-trips", String(u8("\xE4\xB8\xAD")), u"\u4E2D", "\xE4\xB8\xAD"},
        {"lone lead byte at the end", String(u8("\xE4")), u"\u4000", "\xE4\x80\x80"},
        {"stray continuation byte takes the next", String(u8("\x80\x41")), u"\u0001", "\x01"},
        {"code point copies", String(3, 0x1F600), u"\uF600\uF600\uF600", "\xEF\x98\x80\xEF\x98\x80\xEF\x98\x80"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value.toU16(), c.units);
        EXPECT_EQ(bytes(c.value), c.utf8Out);
    }
}

TEST(StringTest, DecodingStopsAtTheGivenLength)
{
    // Nothing past the source is read: the length bounds the sequence, not the terminator.
    const char text[] = "\xE4\xB8\xAD\xE4";
    String s(reinterpret_cast<const utf8*>(text), 4);
    EXPECT_EQ(s.toU16(), std::u16string(u"\u4E2D\u4000"));
    EXPECT_EQ(String::encoded_size(reinterpret_cast<const utf8*>(text), 0), 0u);
}

TEST(StringTest, ArgumentChecksThrowWithTheirTextsAndChangeNothing)
{
    struct Case
    {
        const char* name;
        std::function<void(String&)> call;
        bool lengthError;
        const char* message;
    };
    const Case cases[] = {
        {"assign index", [](String& s) { s.assign(String("ab"), 3); }, false,
         "Index was out of range for Weft::String object"},
        {"assign std::string index", [](String& s) { s.assign(std::string("ab"), 3); }, false,
         "Index was out of range for std::string object"},
        {"assign utf16 npos", [](String& s) { s.assign(u"x", String::npos); }, true,
         "Length for utf16 encoded string can not be 'npos'"},
        {"assign utf8 npos", [](String& s) { s.assign(u8("x"), String::npos); }, true,
         "Length for utf8 encoded string can not be 'npos'"},
        {"assign code point npos", [](String& s) { s.assign(String::npos, 'x'); }, true,
         "Code point count can not be 'npos'"},
        {"append index", [](String& s) { s.append(String("ab"), 3); }, false, "Index is out of range for Weft::String"},
        {"append char npos", [](String& s) { s.append("x", String::npos); }, true,
         "Length for char array can not be 'npos'"},
        {"insert index", [](String& s) { s.insert(9, String("x")); }, false, "Index is out of range for Weft::String"},
        {"insert code points npos", [](String& s) { s.insert(0, String::npos, 'x'); }, true,
         "Code point count can not be 'npos'"},
        {"replace index", [](String& s) { s.replace(0, 1, String("x"), 5, 1); }, false,
         "Index is out of range for Weft::String"},
        {"substr index", [](String& s) { (void)s.substr(5); }, false, "Index is out of range for this Weft::String"},
        {"erase index", [](String& s) { s.erase(5, 1); }, false, "Index is out of range for Weft::String"},
        {"at index", [](String& s) { (void)s.at(4); }, false, "Index is out of range for Weft::String"},
        {"compare std::string index", [](String& s) { (void)s.compare(0, 1, std::string("a"), 2, 1); }, false,
         "Index is out of range for std::string"},
        {"find narrow npos", [](String& s) { (void)s.find("a", 0, String::npos); }, true,
         "Length for char array can not be 'npos'"},
        {"too big", [](String& s) { s.append(0x7FFFFFFF, 'x'); }, true, "Resulting Weft::String would be too big"},
        {"std::string too big", [](String& s) { s.append(std::string("abcd"), 4).reserve(0x7FFFFFFF); }, true,
         "Resulting Weft::String would be too big"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        String s("abcd");
        try
        {
            c.call(s);
            ADD_FAILURE() << "no exception";
        }
        catch (const std::length_error& e)
        {
            EXPECT_TRUE(c.lengthError);
            EXPECT_STREQ(e.what(), c.message);
        }
        catch (const std::out_of_range& e)
        {
            EXPECT_FALSE(c.lengthError);
            EXPECT_STREQ(e.what(), c.message);
        }
        EXPECT_EQ(s, String("abcd"));
    }
}

TEST(StringTest, EditingKeepsTheTerminatorAndHandlesSelfReference)
{
    String s("abcdef");
    s.replace(1, 2, String("XYZ"));
    EXPECT_EQ(s, "aXYZdef");
    s.insert(0, s);
    EXPECT_EQ(s, "aXYZdefaXYZdef");
    s.append(s, 7);
    EXPECT_EQ(s, "aXYZdefaXYZdefaXYZdef");
    s.erase(3);
    EXPECT_EQ(s, "aXY");
    EXPECT_EQ(s.ptr()[s.length()], 0);
    s.erase(1, 0);
    EXPECT_EQ(s, "aXY");
    s.insert(3, 2, '!');
    EXPECT_EQ(s, "aXY!!");
    s.resize(2);
    EXPECT_EQ(s, "aX");
}

TEST(StringTest, ComparesAndSearches)
{
    EXPECT_EQ(String("abc").compare(String("abcd")), -1);
    EXPECT_EQ(String("b").compare(String("abc")), 1);
    EXPECT_EQ(String("abc").compare(0, 0, String("x")), -1);
    EXPECT_EQ(String(u"\u4E2D").compare(u8("\xE4\xB8\xAD")), 0);
    EXPECT_EQ(String("abcd").substr(4), String());
    EXPECT_EQ(String("abc").find(String(), 3), String::npos);
    EXPECT_EQ(String("abc").rfind(String(), String::npos), 3u);
    EXPECT_EQ(String("abcabc").rfind(String("bc")), 4u);
    EXPECT_EQ(String("abcabc").find(String("ca")), 2u);
    EXPECT_EQ(String("a.b.c").find('.', 2), 3u);
    EXPECT_EQ(String("a.b.c").find_first_of(String("xc")), 4u);
    EXPECT_EQ(String("Frame/Title").find("Title"), 6u);

    // Narrow text against the GUI string, both ways round.
    EXPECT_FALSE("abc" < String("abc"));
    EXPECT_FALSE(String("abc") > "abc");
    EXPECT_TRUE("abb" < String("abc"));
    EXPECT_TRUE(String("\xE9") == "\xE9");
    EXPECT_TRUE(String("\xE9") != u8("\xE9"));
    EXPECT_TRUE(String("ab") == u"ab");
}

TEST(StringTest, FastLessCompareOrdersByLengthThenRawBytes)
{
    String::FastLessCompare less;
    EXPECT_TRUE(less(String("zz"), String("aaa")));
    EXPECT_FALSE(less(String("aaa"), String("zz")));
    const String high(1, 0x0100);
    const String low(1, 0x00FF);
    EXPECT_TRUE(less(high, low));
    EXPECT_FALSE(less(low, high));
    EXPECT_FALSE(less(low, low));
    // The lexicographic order disagrees for the same pair.
    EXPECT_TRUE(low < high);

    std::map<String, int, String::FastLessCompare> map{{"bb", 1}, {"a", 2}, {"ccc", 3}};
    std::string order;
    for (const auto& entry : map)
        order += bytes(entry.first) + ",";
    EXPECT_EQ(order, "a,bb,ccc,");
}

TEST(StringTest, CopiesOwnTheirBuffersAndConcatenationWorksBothWays)
{
    String a("left");
    String b(a);
    b[0] = 'L';
    EXPECT_EQ(a, "left");
    EXPECT_EQ(String("x") + String("y") + "z" + std::string("w") + Weft::utf32('!'), "xyzw!");
    EXPECT_EQ("pre" + String("fix"), "prefix");
    EXPECT_EQ(Weft::utf32('<') + String(">"), "<>");
    String moved(std::move(b));
    EXPECT_EQ(moved, "Left");
}
