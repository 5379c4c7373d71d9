#include "VelaLogCapture.h"

#include "vela/Exception.h"
#include "vela/VelaName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <thread>

using namespace Vela;

namespace
{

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
}

TEST(NameTest, NamesLongerThanAPoolBlockStillIntern)
{
    std::string huge(70000, 'q');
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
    std::vector<std::string> texts;
    for (int i = 0; i < kNames; ++i)
        texts.push_back("Concurrent" + std::to_string(i) + "x");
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
