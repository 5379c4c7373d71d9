#include "TableTestSupport.h"
#include "support/TdbcWriter.h"

#include "tavik/TDBCFile.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <functional>
#include <string>

using namespace Tavik;
using tdbc::put;
using tdbc::TdbcWriter;

namespace
{

constexpr uint8_t kInt = 1, kFloat = 3, kBool = 4, kInt64 = 132, kString = 133, kDict = 0x40;
constexpr int kW = 4, kE = 5;
const char* const kFormatError = "文件格式错误。";

class TdbcTest : public ScratchFolderTest
{
protected:
    // Writes the table and opens it from disk.
    bool load(TDBCFile& table, const std::vector<uint8_t>& bytes, const char* name = "t.dbc")
    {
        writeFile(name, bytes);
        return table.open(name, nullptr);
    }

    LogCapture log_;
};

// One record per kind of plain cell: int, float, bool, int64, string.
TdbcWriter plainTable()
{
    TdbcWriter w;
    w.addColumn("Id", kInt);
    w.addColumn("Speed", kFloat);
    w.addColumn("Flag", kBool);
    w.addColumn("Big", kInt64);
    w.addColumn("Name", kString);
    const uint32_t hello = w.text("hello");
    const uint32_t number = w.text(" 0x10 ");
    const uint32_t bad = w.text("12abc");
    auto& r0 = w.addRecord();
    put<int32_t>(r0, -15), put<float>(r0, 1.5f), put<uint8_t>(r0, 0), put<int64_t>(r0, 1LL << 40),
        put<uint32_t>(r0, hello);
    auto& r1 = w.addRecord();
    put<int32_t>(r1, 0x7FFFFFFF), put<float>(r1, FLT_MAX), put<uint8_t>(r1, 255), put<int64_t>(r1, INT64_MAX),
        put<uint32_t>(r1, 0);
    auto& r2 = w.addRecord();
    put<int32_t>(r2, 7), put<float>(r2, -2.9f), put<uint8_t>(r2, 1), put<int64_t>(r2, -3), put<uint32_t>(r2, number);
    auto& r3 = w.addRecord();
    put<int32_t>(r3, 0), put<float>(r3, 2.9f), put<uint8_t>(r3, 200), put<int64_t>(r3, 0), put<uint32_t>(r3, bad);
    return w;
}

TEST_F(TdbcTest, PlainTableReadsEveryTypeAndConversion)
{
    TDBCFile t;
    ASSERT_TRUE(load(t, plainTable().build()));
    EXPECT_EQ(t.getRecordCount(), 4);
    EXPECT_EQ(t.getFieldCount(), 5);
    EXPECT_EQ(t.getKeyField(), -1);
    EXPECT_STREQ(t.getFileName(), "t.dbc");
    EXPECT_STREQ(t.getFieldName(4), "Name");
    EXPECT_STREQ(t.getColumnName(0), "Id");
    EXPECT_EQ(t.getFieldType(3), 132);
    EXPECT_EQ(t.getFieldName(5), nullptr);
    EXPECT_EQ(t.getFieldName(-1), nullptr);
    EXPECT_EQ(t.getFieldType(5), 0);

    // Row 0: plain values and the conversions of each.
    EXPECT_EQ(t.getInt32(0, 0, 9), -15);
    EXPECT_EQ(t.getInt64(0, 0, 9), -15);
    EXPECT_EQ(t.getString(0, 0, "d"), "-15");
    EXPECT_FLOAT_EQ(t.getFloat(0, 0, 9), -15.0f);
    EXPECT_TRUE(t.getBoolean(0, 0, false));
    EXPECT_FLOAT_EQ(t.getFloat(0, 1, 9), 1.5f);
    EXPECT_EQ(t.getString(0, 1, "d"), "1.500000");
    EXPECT_EQ(t.getInt32(0, 1, 9), 1);
    EXPECT_EQ(t.getString(0, 2, "d"), "false");
    EXPECT_FALSE(t.getBoolean(0, 2, true));
    EXPECT_EQ(t.getInt64(0, 3, 9), 1LL << 40);
    EXPECT_EQ(t.getInt32(0, 3, 9), 0) << "the low 32 bits";
    EXPECT_EQ(t.getString(0, 3, "d"), "1099511627776");
    EXPECT_EQ(t.getString(0, 4, "d"), "hello");

    // Row 1: every cell holds its empty marker.
    for (int col = 0; col < 5; ++col)
    {
        EXPECT_TRUE(t.isEmpty(1, col)) << col;
        EXPECT_EQ(t.getInt32(1, col, 42), 42) << col;
        EXPECT_EQ(t.getString(1, col, "d"), "d") << col;
    }

    // Rows 2 and 3: truncation, bool bytes, text parsing.
    EXPECT_EQ(t.getInt32(2, 1, 9), -2);
    EXPECT_EQ(t.getInt64(2, 1, 9), -2);
    EXPECT_EQ(t.getInt32(3, 1, 9), 2);
    EXPECT_FLOAT_EQ(t.getFloat(2, 2, 9), 1.0f);
    EXPECT_EQ(t.getInt32(3, 2, 9), 200) << "the bool byte";
    EXPECT_EQ(t.getInt32(2, 4, 9), 16) << "0x10 between blanks";
    EXPECT_EQ(t.getInt64(2, 4, 9), 16);
    EXPECT_FLOAT_EQ(t.getFloat(2, 4, 9), 9.0f) << "hexadecimal is no float";
    EXPECT_EQ(t.getInt32(3, 4, 9), 9);
    EXPECT_FALSE(t.isEmpty(3, 4));
}

TEST_F(TdbcTest, ConversionMessages)
{
    TDBCFile t;
    ASSERT_TRUE(load(t, plainTable().build()));
    log_.reset();
    t.getFloat(2, 2, 0);
    t.getInt32(0, 0, 0);
    t.getString(0, 2, "");
    t.getString(0, 4, "");
    EXPECT_TRUE(log_.lineCount() == 0) << "bool to float, int to int and plain texts need no message";

    t.getInt32(2, 1, 0);
    EXPECT_EQ(log_.countContaining(kW, "TDBCFile::getInt32(2,1):从float转换到int,可能丢失精度!表格:t.dbc\n"), 1);
    t.getInt32(3, 4, 0);
    EXPECT_EQ(log_.countContaining(kE, "TDBCFile::getInt32(3,4):不能从string(\"12abc\")转换到int!表格:t.dbc\n"), 1);
    t.getString(0, 0, "");
    EXPECT_EQ(log_.countContaining(
                  kW, "TDBCFile::getString(0,0):从int转换到string,使用内部缓冲区,函数不可重入, 小心!表格:t.dbc"),
              1);
    t.getInt64(3, 4, 0);
    EXPECT_EQ(log_.countContaining(kE, "TDBCFile::getInt64(3,4):不能从string(\"12abc\")转换到int64! 表格:t.dbc\n"), 1);
    t.getBoolean(0, 3, false);
    EXPECT_EQ(log_.countContaining(kW, "TDBCFile::getBoolean(0,3):从int64转换到bool,可能丢失精度!表格:t.dbc\n"), 1);
    log_.reset();
    t.getInt32(1, 1, 0);
    EXPECT_TRUE(log_.lineCount() == 0) << "an empty cell gives the default silently";
}

TEST_F(TdbcTest, StringCellsParseBooleans)
{
    TdbcWriter w;
    w.addColumn("S", kString);
    const char* texts[] = {"TRUE", "False", "2", "0", "yes", ""};
    for (const char* s : texts)
        put<uint32_t>(w.addRecord(), s[0] ? w.text(s) : w.text("x") + 1);
    TDBCFile t;
    ASSERT_TRUE(load(t, w.build()));
    EXPECT_TRUE(t.getBoolean(0, 0, false));
    EXPECT_FALSE(t.getBoolean(1, 0, true));
    EXPECT_TRUE(t.getBoolean(2, 0, false));
    EXPECT_FALSE(t.getBoolean(3, 0, true));
    EXPECT_TRUE(t.getBoolean(4, 0, true)) << "no bool: the default";
    EXPECT_EQ(log_.countContaining(kE, "TDBCFile::getBoolean(4,0):不能从string(\"yes\")转换到bool!表格:t.dbc\n"), 1);
    EXPECT_FALSE(t.getBoolean(5, 0, true)) << "an empty text parses as false";
    EXPECT_EQ(t.getInt32(5, 0, 3), 0);
    EXPECT_TRUE(t.isEmpty(5, 0)) << "a text with no characters";
}

TEST_F(TdbcTest, IntegerWidthsAndTheirEmptyMarkers)
{
    TdbcWriter w;
    w.addColumn("W1", kInt, 1);
    w.addColumn("W2", kInt, 2);
    w.addColumn("W4", kInt, 4);
    w.addColumn("W3", kInt, 3);
    w.addColumn("After", kInt);
    auto& empty = w.addRecord();
    put<uint8_t>(empty, 0x7F), put<uint16_t>(empty, 0x7FFF), put<int32_t>(empty, 0x7FFFFFFF);
    empty.insert(empty.end(), {1, 2, 3});
    put<int32_t>(empty, 11);
    auto& values = w.addRecord();
    put<uint8_t>(values, 0x80), put<int16_t>(values, -2), put<int32_t>(values, 123456);
    values.insert(values.end(), {0, 0, 0});
    put<int32_t>(values, 12);
    TDBCFile t;
    ASSERT_TRUE(load(t, w.build()));
    for (int col = 0; col < 4; ++col)
        EXPECT_EQ(t.getInt32(0, col, -9), -9) << col;
    EXPECT_EQ(t.getInt32(1, 0, 0), -128);
    EXPECT_EQ(t.getInt32(1, 1, 0), -2);
    EXPECT_EQ(t.getInt32(1, 2, 0), 123456);
    EXPECT_EQ(t.getInt32(1, 3, -9), -9) << "width 3 reads as empty in every row";
    EXPECT_TRUE(t.isEmpty(1, 3));
    EXPECT_EQ(t.getInt32(0, 4, 0), 11) << "width 3 still advances the record by 3";
    EXPECT_EQ(t.getInt32(1, 4, 0), 12);
}

TEST_F(TdbcTest, DictionaryCodedColumns)
{
    TdbcWriter w;
    w.version = 2;
    const uint16_t floats = w.addDictionary(tdbc::values<float>({0.5f, 1.5f, 2.5f, 3.5f, 4.5f, 5.5f}));
    const uint16_t bigs = w.addDictionary(tdbc::values<int64_t>({INT64_MAX, -7}));
    const uint16_t texts = w.addDictionary(tdbc::values<uint32_t>({0x7FFFFFFF, w.text("packed")}));
    w.addColumn("F2", kFloat | kDict, 2, floats);
    w.addColumn("F0", kFloat | kDict, 0, floats);
    w.addColumn("B1", kInt64 | kDict, 1, bigs);
    w.addColumn("S1", kString | kDict, 1, texts);
    w.addColumn("Flag", kBool | kDict, 1, 999); // the flag means nothing on a bool
    w.addColumn("After", kInt, 1);
    auto& r0 = w.addRecord();
    put<uint16_t>(r0, 5), put<uint8_t>(r0, 1), put<uint8_t>(r0, 1), put<uint8_t>(r0, 1), put<int8_t>(r0, 33);
    auto& r1 = w.addRecord();
    put<uint16_t>(r1, 0), put<uint8_t>(r1, 0), put<uint8_t>(r1, 0), put<uint8_t>(r1, 255), put<int8_t>(r1, 34);
    TDBCFile t;
    ASSERT_TRUE(load(t, w.build()));
    EXPECT_EQ(t.getFieldType(0), kFloat) << "the flag is masked off";
    EXPECT_FLOAT_EQ(t.getFloat(0, 0, 0), 5.5f) << "index 5 of the dictionary";
    EXPECT_FLOAT_EQ(t.getFloat(0, 1, 0), 0.5f) << "width 0: the first value";
    EXPECT_FLOAT_EQ(t.getFloat(1, 1, 0), 0.5f);
    EXPECT_EQ(t.getInt64(0, 2, 0), -7);
    EXPECT_EQ(t.getInt64(1, 2, 9), 9) << "an empty value from the dictionary";
    EXPECT_EQ(t.getString(0, 3, "d"), "packed");
    EXPECT_EQ(t.getString(1, 3, "d"), "d") << "0x7FFFFFFF is an empty text in a dictionary";
    EXPECT_TRUE(t.getBoolean(0, 4, false));
    EXPECT_EQ(t.getInt32(0, 5, 0), 33) << "width 0 took no record bytes";
    EXPECT_EQ(t.getInt32(1, 5, 0), 34);
}

TEST_F(TdbcTest, VersionsOneAndThree)
{
    TdbcWriter v1 = plainTable();
    v1.dictionarySizeField = 1000;
    TDBCFile t;
    EXPECT_TRUE(load(t, v1.build())) << "version 1 ignores the dictionary size";
    EXPECT_EQ(t.getString(0, 4, ""), "hello");

    TdbcWriter v3;
    v3.version = 3;
    const uint16_t d = v3.addDictionary(tdbc::values<int32_t>({10, 20}));
    v3.addColumn("I", kInt | kDict, 1, d);
    put<uint8_t>(v3.addRecord(), 1);
    EXPECT_TRUE(load(t, v3.build())) << "version 3 reads as version 2";
    EXPECT_EQ(t.getInt32(0, 0, 0), 20);
}

TEST_F(TdbcTest, OutOfRangeAndUnknownTypes)
{
    TdbcWriter w;
    w.addColumn("Odd", 9);
    w.addColumn("I", kInt);
    put<int32_t>(w.addRecord(), 5);
    TDBCFile t;
    ASSERT_TRUE(load(t, w.build()));
    log_.reset();
    EXPECT_EQ(t.getInt32(1, 1, 77), 77) << "row equal to the record count";
    EXPECT_EQ(log_.countContaining(kE, "记录【1:1】超过表大小，记录数：1，字段数：2"), 1);
    EXPECT_TRUE(t.isEmpty(1, 1));
    EXPECT_TRUE(t.isEmpty(0, -1));
    EXPECT_EQ(t.getString(0, 2, "d"), "d");
    EXPECT_EQ(t.getFloat(-1, 0, 1.5f), 1.5f);
    EXPECT_EQ(log_.countContaining(kE, "超过表大小"), 5);

    EXPECT_EQ(t.getInt32(0, 0, 3), 3);
    EXPECT_EQ(log_.countContaining(kE, "TDBCFile::getInt32: 未知的类型!表格:t.dbc (0,0)\n"), 1);
    EXPECT_EQ(t.getString(0, 0, "d"), "d");
    EXPECT_EQ(log_.countContaining(kE, "TDBCFile::getString: 未知的类型!表格:t.dbc (0,0)\n"), 1);
    EXPECT_TRUE(t.isEmpty(0, 0));
    EXPECT_EQ(t.getInt32(0, 1, 0), 5) << "an unknown type of width 0 takes no bytes";
}

TdbcWriter keyedInts(std::initializer_list<int32_t> keys, uint8_t width = 0)
{
    TdbcWriter w;
    w.keyField = 1;
    w.addColumn("Value", kInt);
    w.addColumn("Key", kInt, width);
    int32_t value = 0;
    for (int32_t k : keys)
    {
        auto& r = w.addRecord();
        put<int32_t>(r, value++);
        if (width == 1)
            put<int8_t>(r, static_cast<int8_t>(k));
        else if (width == 2)
            put<int16_t>(r, static_cast<int16_t>(k));
        else
            put<int32_t>(r, k);
    }
    return w;
}

TEST_F(TdbcTest, FindRecordOnIntegerKeys)
{
    struct Case
    {
        uint8_t width;
        int32_t key;
        int32_t expected;
    };
    const Case cases[] = {
        {0, 7, 2}, {0, -5, 0}, {0, 100, 5}, {0, 8, -1},  {0, 101, -1}, {0, -6, -1},
        {1, 7, 2}, {1, -5, 0}, {1, 6, -1},  {2, 100, 5}, {2, 3, 1},
    };
    for (const Case& c : cases)
    {
        TDBCFile t;
        ASSERT_TRUE(load(t, keyedInts({-5, 3, 7, 7, 7, 100}, c.width).build()));
        EXPECT_EQ(t.findRecord(c.key), c.expected) << "width " << int(c.width) << " key " << c.key;
    }
    TDBCFile t;
    ASSERT_TRUE(load(t, keyedInts({1, 2}).build()));
    EXPECT_EQ(t.findRecord(int64_t(2)), -1) << "an int64 read would pass the record's end";
    EXPECT_EQ(t.findRecord("2"), -1);
}

TEST_F(TdbcTest, FindRecordOnTextFloatAndInt64Keys)
{
    TdbcWriter w;
    w.keyField = 0;
    w.addColumn("Name", kString);
    for (const char* s : {"apple", "banana", "cherry", "\xB0\xA1"})
        put<uint32_t>(w.addRecord(), w.text(s));
    TDBCFile t;
    ASSERT_TRUE(load(t, w.build()));
    EXPECT_EQ(t.findRecord("banana"), 1);
    EXPECT_EQ(t.findRecord("\xB0\xA1"), 3) << "bytes compare unsigned";
    EXPECT_EQ(t.findRecord("blueberry"), -1);
    EXPECT_EQ(t.findRecord(static_cast<const char*>(nullptr)), -1);

    TdbcWriter f;
    f.keyField = 0;
    f.addColumn("F", kFloat);
    f.addColumn("Big", kInt64);
    for (float v : {-1.5f, 0.25f, 3.0f})
    {
        auto& r = f.addRecord();
        put<float>(r, v), put<int64_t>(r, 0);
    }
    ASSERT_TRUE(load(t, f.build()));
    EXPECT_EQ(t.findRecord(0.25f), 1);
    EXPECT_EQ(t.findRecord(0.5f), -1);

    TdbcWriter big;
    big.keyField = 0;
    big.addColumn("K", kInt64);
    for (int64_t v : {-(1LL << 40), 5LL, 1LL << 40})
        put<int64_t>(big.addRecord(), v);
    ASSERT_TRUE(load(t, big.build()));
    EXPECT_EQ(t.findRecord(int64_t(1) << 40), 2);
    EXPECT_EQ(t.findRecord(int64_t(6)), -1);

    ASSERT_TRUE(load(t, plainTable().build()));
    EXPECT_EQ(t.findRecord(int32_t(7)), -1) << "no key field";
}

TEST_F(TdbcTest, FailedOpenLeavesTheTableEmpty)
{
    TDBCFile t;
    ASSERT_TRUE(load(t, plainTable().build()));
    log_.reset();
    EXPECT_FALSE(t.open("missing.dbc", nullptr));
    EXPECT_TRUE(log_.lineCount() == 0) << "a missing disk file is not logged";
    EXPECT_EQ(t.getRecordCount(), 0);
    EXPECT_EQ(t.getFieldCount(), 0);
    EXPECT_EQ(t.getKeyField(), -1);
    EXPECT_STREQ(t.getFileName(), "");
    EXPECT_EQ(t.getColumnName(0), nullptr);
    EXPECT_EQ(t.findRecord(1), -1);
}

TEST_F(TdbcTest, OpenThroughTheResourceGroup)
{
    MemoryLocator locator;
    locator.files["GameConfig/csv/Skill.dbc"] = []
    {
        auto b = plainTable().build();
        return std::string(b.begin(), b.end());
    }();
    TDBCFile t;
    EXPECT_TRUE(t.openFile("GameConfig/csv/Skill.dbc"));
    EXPECT_EQ(log_.countContaining(kW, "TDBCFile::openFile(\"GameConfig/csv/Skill.dbc\")\n"), 1);
    EXPECT_EQ(t.getString(0, 4, ""), "hello");
    EXPECT_FALSE(t.open("GameConfig/csv/None.dbc", "Config"));
    EXPECT_EQ(log_.countContaining(kW, "打开资源（Config:GameConfig/csv/None.dbc）失败"), 1);
}

TEST_F(TdbcTest, MagicAndPoolObjects)
{
    auto bytes = plainTable().build();
    bytes[0] = 'X';
    TDBCFile t;
    EXPECT_FALSE(load(t, bytes));
    EXPECT_EQ(log_.countContaining(kE, std::string("t.dbc:") + kFormatError), 1);

    TDBCFile* pooled = createTDBCFile();
    ASSERT_NE(pooled, nullptr);
    writeFile("p.dbc", plainTable().build());
    EXPECT_TRUE(pooled->open("p.dbc", ""));
    EXPECT_EQ(pooled->getRecordCount(), 4);
    pooled->release();
}

// A version-2 table that uses every kind of offset a file can hold.
TdbcWriter richTable()
{
    TdbcWriter w;
    w.version = 2;
    w.keyField = 0;
    const uint16_t ints = w.addDictionary(tdbc::values<int32_t>({1, 2, 3}));
    const uint16_t texts = w.addDictionary(tdbc::values<uint32_t>({w.text("alpha"), w.text("beta")}));
    w.addColumn("Key", kInt);
    w.addColumn("Text", kString);
    w.addColumn("Coded", kInt | kDict, 1, ints);
    w.addColumn("CodedText", kString | kDict, 2, texts);
    for (int32_t i = 0; i < 3; ++i)
    {
        auto& r = w.addRecord();
        put<int32_t>(r, i), put<uint32_t>(r, w.text("row")), put<uint8_t>(r, uint8_t(i)),
            put<uint16_t>(r, uint16_t(i % 2));
    }
    return w;
}

TEST_F(TdbcTest, RichTableReads)
{
    TDBCFile t;
    ASSERT_TRUE(load(t, richTable().build()));
    EXPECT_EQ(t.getInt32(2, 2, 0), 3);
    EXPECT_EQ(t.getString(1, 3, ""), "beta");
    EXPECT_EQ(t.findRecord(1), 1);
}

TEST_F(TdbcTest, EveryTruncatedFileIsRefused)
{
    const auto full = richTable().build();
    for (size_t size = 0; size < full.size(); ++size)
    {
        log_.reset();
        TDBCFile t;
        EXPECT_FALSE(load(t, std::vector<uint8_t>(full.begin(), full.begin() + ptrdiff_t(size)))) << size;
        EXPECT_EQ(log_.countContaining(kE, kFormatError), 1) << size;
        EXPECT_EQ(t.getRecordCount(), 0);
    }
}

TEST_F(TdbcTest, EveryLyingHeaderBlockOrColumnIsRefused)
{
    const TdbcWriter w = richTable();
    const tdbc::Layout l = w.layout();
    const size_t recordSize = 4 + 4 + 1 + 2;
    const size_t stringSize = l.dictionaryBlock - l.strings;
    struct Case
    {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> corrupt;
    };
    using tdbc::patch;
    const Case cases[] = {
        {"record count +1", [](auto& f) { patch<uint32_t>(f, TdbcWriter::kRecordCount, 4); }},
        {"record count huge", [](auto& f) { patch<uint32_t>(f, TdbcWriter::kRecordCount, 0xFFFFFFFF); }},
        {"field count +1", [](auto& f) { patch<uint32_t>(f, TdbcWriter::kFieldCount, 5); }},
        {"field count huge", [](auto& f) { patch<uint32_t>(f, TdbcWriter::kFieldCount, 0x7FFFFFFF); }},
        {"record size -1", [&](auto& f) { patch<uint32_t>(f, TdbcWriter::kRecordSize, uint32_t(recordSize - 1)); }},
        {"record size huge", [](auto& f) { patch<uint32_t>(f, TdbcWriter::kRecordSize, 0x80000000); }},
        {"dictionary size huge", [](auto& f) { patch<uint32_t>(f, TdbcWriter::kDictionarySize, 0xFFFFFFF0); }},
        {"string size huge", [](auto& f) { patch<uint32_t>(f, TdbcWriter::kStringSize, 0xFFFFFFFF); }},
        {"key field = field count", [](auto& f) { patch<int32_t>(f, TdbcWriter::kKeyField, 4); }},
        {"key field -2", [](auto& f) { patch<int32_t>(f, TdbcWriter::kKeyField, -2); }},
        {"name offset = string size", [&](auto& f) { patch<uint32_t>(f, l.descriptors + 8, uint32_t(stringSize)); }},
        {"width past the record", [&](auto& f) { patch<uint8_t>(f, l.descriptors + 8 * 3 + 5, 200); }},
        {"float read past the record",
         [&](auto& f)
         {
             patch<uint8_t>(f, l.descriptors + 8 * 3 + 4, kFloat); // 4 bytes read from a 2-byte column at the end
         }},
        {"dictionary number = count", [&](auto& f) { patch<uint16_t>(f, l.descriptors + 8 * 2 + 6, 2); }},
        {"dictionary count huge", [&](auto& f) { patch<uint32_t>(f, l.dictionaryBlock, 0x10000000); }},
        {"pool offset huge", [&](auto& f) { patch<uint32_t>(f, l.dictionaryBlock + 4 + 4, 0xFFFFFFF0); }},
        {"string block without terminator", [&](auto& f) { f[l.dictionaryBlock - 1] = 'x'; }},
    };
    for (const Case& c : cases)
    {
        auto bytes = w.build();
        c.corrupt(bytes);
        log_.reset();
        TDBCFile t;
        EXPECT_FALSE(load(t, bytes)) << c.what;
        EXPECT_EQ(log_.countContaining(kE, std::string("t.dbc:") + kFormatError), 1) << c.what;
        EXPECT_EQ(t.getRecordCount(), 0) << c.what;
    }
}

// A cell that points outside its block reads as empty, with one log line per table; the rest of the table reads.
TEST_F(TdbcTest, BadCellsReadAsEmptyWithOneLineForTheTable)
{
    const TdbcWriter w = richTable();
    const tdbc::Layout l = w.layout();
    const size_t recordSize = 4 + 4 + 1 + 2;
    const size_t stringSize = l.dictionaryBlock - l.strings;
    struct Case
    {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> corrupt;
        int32_t row;
        int32_t col;
    };
    using tdbc::patch;
    const Case cases[] = {
        {"string cell offset = string size",
         [&](auto& f) { patch<uint32_t>(f, l.records + recordSize + 4, uint32_t(stringSize)); }, 1, 1},
        {"string cell offset 0x7FFFFFFF", [&](auto& f) { patch<uint32_t>(f, l.records + 4, 0x7FFFFFFF); }, 0, 1},
        {"dictionary index past the pool", [&](auto& f) { patch<uint8_t>(f, l.records + 8, 200); }, 0, 2},
        {"coded text index past the pool", [&](auto& f) { patch<uint16_t>(f, l.records + 9, 2); }, 0, 3},
        {"pool offset moves values past the end", [&](auto& f) { patch<uint32_t>(f, l.dictionaryBlock + 4 + 4, 12); },
         2, 2},
        {"coded text value past the strings", [&](auto& f) { patch<uint32_t>(f, l.pool + 12, uint32_t(stringSize)); },
         0, 3},
        // The table of dictionaries then takes the first pool values as a third entry: the pool shrinks under the
        // text dictionary's values.
        {"dictionary count +1", [&](auto& f) { patch<uint32_t>(f, l.dictionaryBlock, 3); }, 0, 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto bytes = w.build();
        c.corrupt(bytes);
        log_.reset();
        TDBCFile t;
        ASSERT_TRUE(load(t, bytes));
        EXPECT_EQ(t.getString(c.row, c.col, "default"), "default");
        EXPECT_EQ(t.getString(c.row, c.col, "again"), "again");
        EXPECT_TRUE(t.isEmpty(c.row, c.col));
        EXPECT_EQ(t.findRecord(1), 1) << "the table still serves";
        EXPECT_EQ(t.getString(1, 0, ""), "1");
        const std::string line = "TDBCFile(" + std::to_string(c.row) + "," + std::to_string(c.col) +
                                 "):单元格数据无效,按空值读取!表格:t.dbc";
        EXPECT_EQ(log_.countContaining(kE, line), 1);
        EXPECT_EQ(log_.countContaining(kE, "单元格数据无效"), 1);
        ASSERT_TRUE(load(t, bytes));
        (void)t.getString(c.row, c.col, "");
        EXPECT_EQ(log_.countContaining(kE, "单元格数据无效"), 2) << "a table loaded again logs again";
    }
}

} // namespace
