#include "VelaLogCapture.h"

#include "vela/Exception.h"
#include "vela/VelaName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstring>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <thread>

using namespace Vela;

namespace
{

// Texts of their own for each run of a test, so that the tests also pass when repeated in one process.
std::string runTag()
{
    static int runs = 0;
    return "Run" + std::to_string(++runs) + "_";
}

TEST(NameTest, PredefinedNamesHoldTheirIndices)
{
    const std::pair<const char*, uint32_t> cases[] = {
        {"Entity", 1}, {"ParticleSystem", 2}, {"Unnamed_", 5},   {"D3DDEVICE", 11},
        {"col", 22},   {"SHADOWS", 33},       {"MoveSpeed", 40}, {"_Auto_AniTrack_", 41}};
    for (const auto& [text, index] : cases)
    {
        TVelaName name(text, NAME_FIND);
        EXPECT_EQ(name.getIndex(), index) << text;
        EXPECT_EQ(name.getNumber(), -1) << text;
        EXPECT_EQ(name.toString(), text);
    }
    // "arbvp1" is stored whole; a name made from that text splits it into "arbvp" and 1.
    TVelaName whole;
    whole.init("arbvp1", 6, -1, NAME_FIND, false);
    EXPECT_EQ(whole.getIndex(), 32u);
    EXPECT_EQ(TVelaName("arbvp1").getNumber(), 1);
    EXPECT_EQ(TVelaName("arbvp1").toString(), "arbvp1");
    ASSERT_NE(VelaNameGlobalData::get().getEntry(0), nullptr);
    EXPECT_STREQ(VelaNameGlobalData::get().getEntry(0)->getText(), "None");
    EXPECT_TRUE(TVelaName("None").isEmpty());
    EXPECT_GE(VelaNameGlobalData::get().getNameCount(), 42u);
}

struct InternCase
{
    const char* text;
    int number;
    int mode;
    bool expectIndexOne; // the stored "Entity"
    int expectNumber;
    const char* expectText;
};

TEST(NameTest, InterningSplitsTrailingNumbersByTheRules)
{
    const InternCase cases[] = {
        {"entity", -1, NAME_FIND, true, -1, "Entity"},       // found ignoring case, stored text kept
        {"Entity12", -1, NAME_ADD, true, 12, "Entity12"},    // split
        {"ENTITY13", -1, NAME_ADD, true, 13, "Entity13"},    //
        {"Entity0", -1, NAME_ADD, true, 0, "Entity0"},       // a lone zero splits
        {"Entity012", -1, NAME_ADD, false, -1, "Entity012"}, // leading zero: whole
        {"Entity", 7, NAME_ADD, true, 7, "Entity7"},         // an explicit number
        {"Entity5", 9, NAME_ADD, false, 9, "Entity59"},      // no split when a number is given
    };
    for (const InternCase& c : cases)
    {
        TVelaName name(c.text, c.number, c.mode);
        EXPECT_EQ(name.getIndex() == 1, c.expectIndexOne) << c.text;
        EXPECT_EQ(name.getNumber(), c.expectNumber) << c.text;
        EXPECT_EQ(name.toString(), c.expectText) << c.text;
    }
    EXPECT_NE(TVelaName("Entity12"), TVelaName("Entity13"));
    EXPECT_EQ(TVelaName("Entity12").getIndex(), TVelaName("Entity13").getIndex());
}

TEST(NameTest, SplitNumberEdgeCases)
{
    struct Case
    {
        const char* text;
        bool split;
        int length;
        int number;
    };
    const Case cases[] = {
        {"A7", false, 2, -1},
        {"AB7", true, 2, 7},
        {"12345", false, 5, -1},
        {"Name0", true, 4, 0},
        {"Name01", false, 6, -1},
        {"Name", false, 4, -1},
        {"x_2147483647", true, 2, 2147483647},
        {"x_2147483648", false, 12, -1}, // too big for 32 bits
        {"x_99999999999", false, 13, -1},
    };
    for (const Case& c : cases)
    {
        int length = int(std::strlen(c.text));
        int number = -1;
        EXPECT_EQ(TVelaName::splitNumber(c.text, length, number), c.split) << c.text;
        EXPECT_EQ(length, c.length) << c.text;
        EXPECT_EQ(number, c.number) << c.text;
    }
    TVelaName whole("AB12345x99999999999");
    EXPECT_EQ(whole.getNumber(), -1);
    EXPECT_EQ(whole.toString(), "AB12345x99999999999");
}

TEST(NameTest, EmptyAndUnknownTextsGiveTheEmptyName)
{
    for (int mode : {NAME_FIND, NAME_ADD, NAME_REPLACE})
    {
        EXPECT_TRUE(TVelaName("", mode).isEmpty());
        EXPECT_TRUE(TVelaName("", 3, mode).isEmpty());
        EXPECT_TRUE(TVelaName(String(), mode).isEmpty());
    }
    EXPECT_TRUE(TVelaName().isEmpty());
    EXPECT_EQ(TVelaName().toString(), "");
    EXPECT_TRUE(TVelaName("NeverAddedNameQq", NAME_FIND).isEmpty());
    EXPECT_TRUE(TVelaName("NeverAddedNameQq", 5, NAME_FIND).isEmpty());
    EXPECT_TRUE(TVelaName("NeverAddedNameQq7", NAME_FIND).isEmpty());

    TVelaName nullText;
    nullText.init(nullptr, 4, -1, NAME_ADD, true);
    EXPECT_TRUE(nullText.isEmpty());
}

TEST(NameTest, ReplaceOverwritesTheStoredTextForEveryName)
{
    TVelaName before("ReplaceMeText");
    TVelaName numbered("ReplaceMeText3");
    TVelaName replaced("REPLACEMETEXT", NAME_REPLACE);
    EXPECT_EQ(replaced, before);
    EXPECT_EQ(before.toString(), "REPLACEMETEXT");
    EXPECT_EQ(numbered.toString(), "REPLACEMETEXT3");
    TVelaName added("FreshReplaceText", NAME_REPLACE);
    EXPECT_FALSE(added.isEmpty());
    EXPECT_EQ(added.toString(), "FreshReplaceText");
}

TEST(NameTest, OnlyAsciiLettersFold)
{
    // GBK characters whose second byte is an ASCII letter: 0x81 0x41 and 0x81 0x61 are different characters.
    TVelaName upperTrail("gbk\x81\x41tail");
    TVelaName lowerTrail("gbk\x81\x61tail");
    EXPECT_NE(upperTrail.getIndex(), lowerTrail.getIndex());
    TVelaName first("名字Ab");
    EXPECT_EQ(TVelaName("名字aB"), first);
    EXPECT_EQ(TVelaName("名字aB").toString(), "名字Ab");
    EXPECT_NE(TVelaName("名字"), TVelaName("名子"));
}

// The hash one byte at a time, as defined: MSB-first CRC table, right-shifting update, ASCII letters folded,
// both bytes of a GBK character as they are.
uint32_t referenceHash(const std::string& text)
{
    uint32_t table[256];
    for (uint32_t i = 0; i < 256; ++i)
    {
        uint32_t crc = i << 24;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
        table[i] = crc;
    }
    uint32_t hash = 0;
    for (size_t i = 0; i < text.size(); ++i)
    {
        unsigned char c = static_cast<unsigned char>(text[i]);
        bool lead = c >= 0x81 && c <= 0xFE && i + 1 < text.size();
        if (!lead && c >= 'a' && c <= 'z')
            c = static_cast<unsigned char>(c - 32);
        hash = table[(c ^ hash) & 0xFF] ^ (hash >> 8);
        if (lead)
        {
            c = static_cast<unsigned char>(text[++i]);
            hash = table[(c ^ hash) & 0xFF] ^ (hash >> 8);
        }
    }
    return hash;
}

TEST(NameTest, HashMatchesTheByteWiseDefinition)
{
    const std::string texts[] = {"",
                                 "a",
                                 "Entity",
                                 "entity",
                                 "shader_pipe_line",
                                 "Scene/Object1234_mesh",
                                 "名字Ab",
                                 "ab名字cdefgh",
                                 "\x81"
                                 "\x61"
                                 "abc",
                                 "x\x81"};
    for (const std::string& t : texts)
        EXPECT_EQ(VelaNameGlobalData::hashText(t.data(), int(t.size())), referenceHash(t)) << t;
    EXPECT_EQ(VelaNameGlobalData::hashText("ENTITY", 6), VelaNameGlobalData::hashText("entity", 6));
}

// Random texts of 0 to 40 bytes: ASCII of both cases, digits and signs, GBK characters (whose trail byte may be
// an ASCII letter), lone high bytes, and a lead byte at the very end.
std::string randomText(std::mt19937& rng)
{
    std::uniform_int_distribution<int> length(0, 40), kind(0, 9), byte(0, 255);
    const int n = length(rng);
    std::string text;
    while (int(text.size()) < n)
    {
        switch (kind(rng))
        {
        case 0:
        case 1:
        case 2:
            text += char('a' + byte(rng) % 26);
            break;
        case 3:
        case 4:
            text += char('A' + byte(rng) % 26);
            break;
        case 5:
            text += "_/.0123456789"[byte(rng) % 13];
            break;
        case 6:
        case 7:
            text += char(0x81 + byte(rng) % 0x7E);
            text += char(0x40 + byte(rng) % 0xBF);
            break;
        case 8:
            text += char(byte(rng) % 2 ? 0x80 : 0xFF);
            break;
        default:
            text += char('a' + byte(rng) % 26);
            text += char(0x81 + byte(rng) % 0x7E); // a lead byte, perhaps the last one
            break;
        }
    }
    text.resize(size_t(n));
    return text;
}

// The comparison as defined: ASCII letters fold; a GBK character of the given text compares as a unit.
bool referenceEqual(const std::string& stored, const std::string& given)
{
    if (stored.size() != given.size())
        return false;
    auto fold = [](unsigned char c) { return c >= 'a' && c <= 'z' ? c - 32 : c; };
    for (size_t i = 0; i < given.size(); ++i)
    {
        const auto a = static_cast<unsigned char>(stored[i]), b = static_cast<unsigned char>(given[i]);
        if (b >= 0x81 && b <= 0xFE && i + 1 < given.size())
        {
            if (a != b || stored[i + 1] != given[i + 1])
                return false;
            ++i;
        }
        else if (fold(a) != fold(b))
            return false;
    }
    return true;
}

// A text like `text`: the same with the case of some bytes flipped (ASCII letters and GBK trail bytes alike), or
// with one byte changed.
std::string variantOf(const std::string& text, std::mt19937& rng)
{
    std::string out = text;
    if (out.empty())
        return out;
    std::uniform_int_distribution<size_t> at(0, out.size() - 1);
    if (rng() % 4 == 0)
    {
        out[at(rng)] ^= char(1 + rng() % 0x7F);
        return out;
    }
    for (int flips = 1 + int(rng() % 4); flips > 0; --flips)
    {
        char& c = out[at(rng)];
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
            c ^= 0x20;
    }
    return out;
}

TEST(NameTest, WordWiseHashAndCompareMatchTheByteWiseDefinition)
{
    std::mt19937 rng(20240607); // fixed: a failure can be replayed
    const std::string tag = runTag();
    for (int round = 0; round < 4000; ++round)
    {
        const std::string text = randomText(rng);
        ASSERT_EQ(VelaNameGlobalData::hashText(text.data(), int(text.size())), referenceHash(text))
            << ::testing::PrintToString(text);
        if (text.empty())
            continue;
        // Stored with a prefix of this run, so that the lookups below see exactly the one stored text.
        const std::string stored = tag + std::to_string(round) + "|" + text;
        TVelaName name;
        name.init(stored.data(), int(stored.size()), -1, NAME_ADD, false);
        const std::string given = tag + std::to_string(round) + "|" + variantOf(text, rng);
        TVelaName found;
        found.init(given.data(), int(given.size()), -1, NAME_FIND, false);
        ASSERT_EQ(found == name, referenceEqual(stored, given))
            << ::testing::PrintToString(stored) << " against " << ::testing::PrintToString(given);
    }
}

// A replacement changes the stored text while other threads look it up and convert it: they see one text or
// the other, never a mix, and never a race (ThreadSanitizer watches this test).
TEST(NameTest, ReplacingWhileOthersLookUpAndConvert)
{
    const std::string lower = runTag() + "replaceracetext";
    std::string upper = lower;
    for (char& c : upper)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    const TVelaName name(lower);
    std::atomic<bool> stop{false};
    std::atomic<int> mixed{0}, lost{0};
    std::vector<std::thread> readers;
    for (int t = 0; t < 3; ++t)
        readers.emplace_back(
            [&]
            {
                while (!stop.load())
                {
                    if (TVelaName(upper, NAME_FIND) != name || TVelaName(lower, NAME_FIND) != name)
                        ++lost;
                    const String text = name.toString();
                    if (text != lower && text != upper)
                        ++mixed;
                }
            });
    for (int i = 0; i < 2000; ++i)
        TVelaName(i % 2 ? lower : upper, NAME_REPLACE);
    stop = true;
    for (std::thread& reader : readers)
        reader.join();
    EXPECT_EQ(mixed.load(), 0);
    EXPECT_EQ(lost.load(), 0);
    EXPECT_EQ(name.toString(), lower);
}

TEST(NameTest, OrderingAndEquality)
{
    TVelaName a = TVelaName::fromRaw(3, 5), b = TVelaName::fromRaw(3, 6), c = TVelaName::fromRaw(4, -1);
    EXPECT_TRUE(a < b);
    EXPECT_TRUE(b < c);
    EXPECT_FALSE(c < a);
    EXPECT_TRUE(TVelaName::fromRaw(3, -1) < a);
    EXPECT_EQ(a, TVelaName::fromRaw(3, 5));
    EXPECT_NE(a, b);
    EXPECT_EQ(std::hash<TVelaName>()(a), std::hash<TVelaName>()(TVelaName::fromRaw(3, 5)));
}

TEST(NameTest, IsEqualComparesNumberAndTextIgnoringCase)
{
    TVelaName name("Entity12");
    struct Case
    {
        const char* text;
        bool equal;
    };
    const Case cases[] = {{"Entity12", true},   {"ENTITY12", true}, {"Entity13", false}, {"Entity", false},
                          {"Entity012", false}, {"Entit12", false}, {"", false}};
    for (const Case& c : cases)
        EXPECT_EQ(name.isEqual(c.text), c.equal) << c.text;
    EXPECT_TRUE(TVelaName().isEqual(""));
    EXPECT_TRUE(TVelaName("Entity").isEqual("entity"));
}

TEST(NameTest, TextFormsAndConcatenation)
{
    TVelaName name("Entity4");
    EXPECT_EQ(name + String("_x"), "Entity4_x");
    EXPECT_EQ(name + "_y", "Entity4_y");
    EXPECT_EQ(String("空闲文件下载成功：") + name, "空闲文件下载成功：Entity4");
    std::ostringstream os;
    os << name;
    EXPECT_EQ(os.str(), "Entity4");
    EXPECT_EQ(TVelaName::fromRaw(0, 5).toString(), "5");
    EXPECT_EQ(TVelaName(std::string_view("Default3xyz", 8)).toString(), "Default3");
}

TEST(NameTest, IndexOutsideTheTableThrows)
{
    TVelaName wild = TVelaName::fromRaw(0x3FFFFFF0, 3);
    EXPECT_EQ(wild.getEntry(), nullptr);
    try
    {
        (void)wild.toString();
        FAIL() << "no exception";
    }
    catch (const ItemIdentityException& e)
    {
        EXPECT_EQ(e.getNumber(), Exception::ERR_ITEM_NOT_FOUND);
        std::string prefix = "VelaName的索引越界，请检查这个VelaName是否是野数据：Number:3Index:1073741808 AllCount:" +
                             std::to_string(VelaNameGlobalData::get().getNameCount());
        EXPECT_EQ(e.getDescription(), prefix);
    }
    EXPECT_THROW((void)wild.isEqual("abc"), ItemIdentityException);
    EXPECT_THROW((void)wild.isEqual(""), ItemIdentityException) << "the index is checked before the empty text";
    EXPECT_THROW((void)TVelaName::fromRaw(0x3FFFFFF0, -1).isEqual(""), ItemIdentityException);
}

TEST(NameTest, NamesLongerThanAPoolBlockStillIntern)
{
    std::string huge = runTag() + std::string(70000, 'q');
    huge += "Z";
    CapturedLog log;
    TVelaName big(huge);
    EXPECT_FALSE(big.isEmpty());
    EXPECT_EQ(big.toString(), huge);
    EXPECT_EQ(TVelaName(huge, NAME_FIND), big);
    EXPECT_TRUE(log.collector().contains("CurrentPoolEnd - CurrentPoolStart >= Size"));
    TVelaName after("AfterHugeName");
    EXPECT_EQ(after.toString(), "AfterHugeName");
}

TEST(NameTest, ThreadsInterningAtOnceAgreeOnIndices)
{
    constexpr int kThreads = 8;
    constexpr int kNames = 1500;
    const std::string tag = runTag();
    std::vector<std::string> texts;
    for (int i = 0; i < kNames; ++i)
        texts.push_back(tag + "Concurrent" + std::to_string(i) + "x");
    uint32_t countBefore = VelaNameGlobalData::get().getNameCount();
    std::vector<std::vector<TVelaName>> results(kThreads, std::vector<TVelaName>(kNames));
    std::vector<int> mismatches(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        threads.emplace_back(
            [&, t]
            {
                for (int k = 0; k < kNames; ++k)
                {
                    // Each thread walks the texts in its own order, reading back every name it makes.
                    int i = (k * 7 + t * 211) % kNames;
                    TVelaName name(texts[size_t(i)]);
                    results[size_t(t)][size_t(i)] = name;
                    if (name.toString() != texts[size_t(i)])
                        ++mismatches[size_t(t)];
                }
            });
    }
    for (std::thread& th : threads)
        th.join();
    std::set<uint32_t> indices;
    for (int i = 0; i < kNames; ++i)
    {
        for (int t = 1; t < kThreads; ++t)
            ASSERT_EQ(results[size_t(t)][size_t(i)], results[0][size_t(i)]) << texts[size_t(i)];
        indices.insert(results[0][size_t(i)].getIndex());
    }
    EXPECT_EQ(indices.size(), size_t(kNames));
    EXPECT_EQ(VelaNameGlobalData::get().getNameCount() - countBefore, uint32_t(kNames));
    for (int m : mismatches)
        EXPECT_EQ(m, 0);
}

TEST(NameTest, DumpWritesEveryEntryAndSkipsAnUnwritableFolder)
{
    ScratchDir dir;
    ScopedCwd cwd(dir.path());
    TVelaName::dumpNames(); // no "log" folder: nothing written, nothing thrown
    EXPECT_FALSE(std::filesystem::exists(dir.file("log/VelaNames.csv")));

    std::filesystem::create_directory(dir.file("log"));
    TVelaName("DumpedName");
    TVelaName::dumpNames();
    std::ifstream in(dir.file("log/VelaNames.csv"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    ASSERT_GE(lines.size(), 43u);
    EXPECT_EQ(lines[0], "index,length,name");
    EXPECT_EQ(lines[1], "0,4,\"None\"");
    EXPECT_EQ(lines[2], "1,6,\"Entity\"");
    EXPECT_EQ(lines.size(), size_t(VelaNameGlobalData::get().getNameCount()) + 1);
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        std::to_string(TVelaName("DumpedName").getIndex()) + ",10,\"DumpedName\""),
              lines.end());
}

TEST(NameTest, CountersTrackCalls)
{
    VelaNameGlobalData& table = VelaNameGlobalData::get();
    uint32_t inits = table.initCalls(), conversions = table.toStringCalls();
    TVelaName name("Entity");
    (void)name.toString();
    EXPECT_EQ(table.initCalls(), inits + 1);
    EXPECT_EQ(table.toStringCalls(), conversions + 1);
    EXPECT_GE(table.poolBlocks(), 1u);
    EXPECT_GT(table.totalEntryBytes(), 0);
}

} // namespace
