#include "TableTestSupport.h"

#include "tavik/Csv.h"
#include "tavik/FileStream.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

using namespace Tavik;

namespace
{

constexpr int kW = 4, kE = 5;

class CsvTest : public ScratchFolderTest
{
protected:
    // Writes t.csv and reads it the way the loaders do (resource group, here from disk).
    bool openText(Csv& csv, const std::string& text)
    {
        writeFile("t.csv", text);
        return csv.open("t.csv");
    }
    // Writes t.csv and reads it as a plain file.
    bool openPlain(Csv& csv, const std::string& text)
    {
        writeFile("t.csv", text);
        return csv.openFile("t.csv");
    }

    // Every cell as text, nullopt for an empty slot.
    static std::vector<std::vector<std::optional<std::string>>> cells(const Csv& csv)
    {
        static const String kNone("<none>");
        std::vector<std::vector<std::optional<std::string>>> out;
        for (int32_t r = 0; r < csv.rowCount(); ++r)
        {
            auto& row = out.emplace_back();
            for (int32_t c = 0; c < csv.getFieldCount(); ++c)
            {
                const String& s = csv.getString(r, c, kNone);
                row.push_back(&s == &kNone ? std::nullopt : std::optional<std::string>(s));
            }
        }
        return out;
    }

    LogCapture log_;
};

TEST_F(CsvTest, SurplusCellsAreDroppedAndWarnedOnce)
{
    Csv csv(',');
    ASSERT_TRUE(openText(csv, "a,b,c\nstring,string,string\na,b,c\na,b,c,d\na,b,c,d,e\n"));
    ASSERT_EQ(csv.rowCount(), 3);
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(csv.getString(r, 2, ""), "c") << r;
    EXPECT_EQ(log_.countContaining(kW, "[Csv::parseRecord]t.csv:格式错误，字段太多。\n"), 1);
    EXPECT_EQ(log_.countContaining(kW, "Csv::open(\"t.csv\")\n"), 1);
}

TEST_F(CsvTest, TrailingCommasLeaveEmptyCells)
{
    Csv csv(',');
    ASSERT_TRUE(openText(csv, "a,b,c,d\nint,int,int,int\n1,2,,\n,,,\n"));
    ASSERT_EQ(csv.rowCount(), 1) << "a record of separators only adds no row";
    EXPECT_EQ(csv.getInt(0, 1, -1), 2);
    EXPECT_EQ(csv.getInt(0, 2, -1), -1);
    EXPECT_EQ(csv.getInt(0, 3, -1), -1);
    EXPECT_EQ(log_.count(kE), 0) << "empty cells read as the default silently";
}

TEST_F(CsvTest, QuotingRules)
{
    struct Case
    {
        const char* cell;
        std::optional<std::string> expected;
        const char* error;
    };
    const Case cases[] = {
        {"\"x,y\"", "x,y", nullptr},
        {"a\"\"b", "a\"b", nullptr},
        {"\"a\"\"b\"", "a\"b", nullptr},
        {"  \"  padded \"  ", "  padded ", nullptr},
        {"\"\"", std::nullopt, nullptr},
        {"\"ab\"c", std::nullopt, "Csv::parseField[row:0][col:0][\"\"ab\"c\"]:format error!字段前后的引号不匹配.\n"},
        {"a\"b\"c", std::nullopt, "Csv::parseField[row:0][col:0]: format error!字段中间的引号必需是连续两个.\n"},
    };
    for (const Case& c : cases)
    {
        log_.reset();
        Csv csv(',');
        ASSERT_TRUE(openText(csv, std::string("n,m\nstring,string\n") + c.cell + ",tail\n")) << c.cell;
        ASSERT_EQ(csv.rowCount(), 1) << c.cell;
        EXPECT_EQ(cells(csv)[0][0], c.expected) << c.cell;
        EXPECT_EQ(csv.getString(0, 1, ""), "tail") << c.cell;
        if (c.error)
            EXPECT_EQ(log_.countContaining(kE, c.error), 1) << c.cell;
        else
            EXPECT_EQ(log_.count(kE), 0) << c.cell;
    }
}

TEST_F(CsvTest, LineBreakInsideQuotesIsOneLineFeedOnBothPaths)
{
    const char* files[] = {
        "n,m\nstring,string\n\"first\n\nthird\",x\nnext,y\n",
        "n,m\r\nstring,string\r\n\"first\r\n\r\nthird\",x\r\nnext,y\r\n",
    };
    for (const char* file : files)
    {
        Csv resource(',');
        ASSERT_TRUE(openText(resource, file));
        Csv plain(',');
        ASSERT_TRUE(openPlain(plain, file));
        for (const Csv* csv : {&resource, &plain})
        {
            ASSERT_EQ(csv->rowCount(), 2);
            EXPECT_EQ(csv->getString(0, 0, ""), "first\n\nthird");
            EXPECT_EQ(csv->getString(0, 1, ""), "x");
            EXPECT_EQ(csv->getString(1, 0, ""), "next");
        }
    }
}

TEST_F(CsvTest, CommentWithAnOddQuoteSwallowsLines)
{
    Csv csv(',');
    ASSERT_TRUE(openText(csv, "# say \"hi\na,b\n\"\nn\nstring\nv\n"));
    EXPECT_STREQ(csv.getFieldName(0), "n");
    EXPECT_EQ(csv.getFieldCount(), 1);
    ASSERT_EQ(csv.rowCount(), 1);
    EXPECT_EQ(csv.getString(0, 0, ""), "v");
}

TEST_F(CsvTest, MacroDefinitionsAndReferences)
{
    Csv csv(',');
    ASSERT_TRUE(openText(csv, "#DEFINE MAX = 10\n"
                              "#define = 5\n"
                              "#define X\n"
                              "#define Y =\n"
                              "#defineZ=1\n"
                              "#define MAX = 11\n"
                              "#define LIST = a,b \n"
                              "n1,n2,n3,n4,n5\n"
                              "int,int,bool,string,macro\n"
                              "MAX,-MAX,true,MAX,10\n"
                              "Y,Z,false,X,LIST\n"));
    EXPECT_STREQ(csv.getMacro("MAX"), "10");
    EXPECT_STREQ(csv.getMacro("Z"), "1");
    EXPECT_STREQ(csv.getMacro("Y"), "");
    EXPECT_STREQ(csv.getMacro("LIST"), "a,b");
    EXPECT_EQ(csv.getMacro("X"), nullptr);
    EXPECT_EQ(csv.getMacro("max"), nullptr) << "names are case-sensitive";
    EXPECT_EQ(log_.countContaining(kE, "[Csv::parseMacro]t.csv:宏定义错误'#define = 5'\n"), 1);
    EXPECT_EQ(log_.countContaining(kE, "[Csv::parseMacro]t.csv:宏定义错误'#define X'\n"), 1);
    EXPECT_EQ(log_.countContaining(kW, "[Csv::parseMacro]t.csv:宏[MAX]重复定义!\n"), 1);

    EXPECT_EQ(csv.getInt(0, 0, 0), 10);
    EXPECT_EQ(csv.getString(0, 1, ""), "-MAX") << "a number's first byte: no lookup";
    EXPECT_EQ(csv.getInt(0, 1, -1), -1);
    EXPECT_EQ(log_.countContaining(kE, "t.csv: 数值字段宏引用[true]没有定义，该宏在第0条记录的2列被引用.\n"), 1);
    EXPECT_TRUE(csv.getBool(0, 2, false)) << "the text stays and still reads as true";
    EXPECT_EQ(csv.getString(0, 3, ""), "MAX") << "string columns take no macros";
    EXPECT_EQ(log_.countContaining(kE, "t.csv: 宏[10]没有定义，该宏在第0条记录的4列被引用.\n"), 1);
    EXPECT_EQ(csv.getString(0, 4, ""), "10");

    EXPECT_EQ(csv.getString(1, 0, "d"), "") << "an empty macro value is a cell with an empty text";
    EXPECT_EQ(csv.getInt(1, 0, -1), -1);
    EXPECT_EQ(csv.getInt(1, 1, 0), 1);
    EXPECT_EQ(csv.getString(1, 4, ""), "a,b");
}

TEST_F(CsvTest, DefinitionFilesOnBothPaths)
{
    writeFile("defs.txt", "#define A = 5\r\n#DEFINE B = 6\n   #define C=7\n#include other.txt\nD=8\n");
    const std::string table = "#include defs.txt\n#include\tmissing.txt ,\nn\nint\nA\nC\n";
    Csv resource(',');
    ASSERT_TRUE(openText(resource, table));
    EXPECT_STREQ(resource.getMacro("A"), "5");
    EXPECT_EQ(resource.getMacro("B"), nullptr) << "only lower-case #define counts in a definition file";
    EXPECT_STREQ(resource.getMacro("C"), "7");
    EXPECT_EQ(resource.getMacro("D"), nullptr);
    ASSERT_EQ(resource.getIncludeCount(), 2);
    EXPECT_EQ(resource.getInclude(0), "defs.txt");
    EXPECT_EQ(resource.getInclude(1), "missing.txt");
    EXPECT_EQ(resource.getInclude(2), "");
    EXPECT_EQ(log_.countContaining(kE, "t.csv:读取DEF文件错误(missing.txt).\n"), 1);
    EXPECT_EQ(resource.getInt(0, 0, 0), 5);
    EXPECT_EQ(resource.getInt(1, 0, 0), 7);

    log_.reset();
    Csv plain(',');
    ASSERT_TRUE(openPlain(plain, table));
    EXPECT_EQ(plain.getInt(0, 0, 0), 5);
    EXPECT_EQ(plain.getIncludeCount(), 2);
    EXPECT_EQ(log_.count(kE), 0) << "the plain reader does not report a missing definition file";
    EXPECT_EQ(log_.countContaining(kW, "Csv::open("), 0);
}

TEST_F(CsvTest, TablesAndDefinitionsComeFromTheResourceIndex)
{
    MemoryLocator locator;
    locator.files["GameConfig/csv/a.csv"] = "#include GameConfig/csv/defs.def\nid\nint\nN\n";
    locator.files["GameConfig/csv/defs.def"] = "#define N = 42\n";
    Csv csv(',');
    ASSERT_TRUE(csv.open("GameConfig/csv/a.csv", nullptr));
    EXPECT_EQ(csv.getInt(0, 0, 0), 42);
    EXPECT_EQ(log_.countContaining(kW, "Csv::open(\"GameConfig/csv/a.csv\")\n"), 1);
    Csv missing(',');
    EXPECT_FALSE(missing.open("GameConfig/csv/none.csv"));
    EXPECT_EQ(log_.count(kE), 0) << "a missing table is the loader's to report";
}

TEST_F(CsvTest, TypedGetters)
{
    Csv csv(',');
    ASSERT_TRUE(openText(csv, "v\nstring\n0x10\n010\n08\n7a\n1.5\nTRUE\n2\n0\nyes\n99999999999\n-99999999999999999999\n"
                              "-0X1f\n1e3\n"));
    struct Case
    {
        int row;
        std::optional<int32_t> i;
        std::optional<int64_t> i64;
        std::optional<float> f;
        std::optional<bool> b;
    };
    const Case cases[] = {
        {0, 16, 16, std::nullopt, true},
        {1, 8, 8, 10.0f, true},
        {2, std::nullopt, std::nullopt, 8.0f, std::nullopt},
        {3, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {4, std::nullopt, std::nullopt, 1.5f, std::nullopt},
        {5, std::nullopt, std::nullopt, std::nullopt, true},
        {6, 2, 2, 2.0f, true},
        {7, 0, 0, 0.0f, false},
        {8, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {9, INT32_MAX, 99999999999LL, 99999999999.0f, true},
        {10, INT32_MIN, INT64_MIN, -1e20f, true},
        {11, -31, -31, std::nullopt, true},
        {12, std::nullopt, std::nullopt, 1000.0f, std::nullopt},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(csv.getInt(c.row, 0, 12345), c.i.value_or(12345)) << c.row;
        EXPECT_EQ(csv.getInt64(c.row, 0, 12345), c.i64.value_or(12345)) << c.row;
        EXPECT_FLOAT_EQ(csv.getFloat(c.row, 0, 0.25f), c.f.value_or(0.25f)) << c.row;
        if (c.b)
            EXPECT_EQ(csv.getBool(c.row, 0, !*c.b), *c.b) << c.row;
        else
        {
            EXPECT_TRUE(csv.getBool(c.row, 0, true)) << c.row;
            EXPECT_FALSE(csv.getBool(c.row, 0, false)) << c.row;
        }
    }
    EXPECT_EQ(log_.countContaining(
                  kE, "[t.csv]:getInt:row[2]col[0]:[08]: 本字段不是一个Int值, 且也不能将它转化为一个Int值.\n"),
              1);
    EXPECT_EQ(log_.countContaining(
                  kE, "[t.csv]:getBool:row[8]col[0]:[yes]: 本字段不是一个bool值, 且也不能将它转化为一个bool值.\n"),
              2);
    EXPECT_EQ(log_.countContaining(kE, "[t.csv]:getFloat:row[3]col[0]:[7a]: 本字段不是一个float值"), 1);
    EXPECT_EQ(log_.countContaining(kE, "[t.csv]:getInt64:row[3]col[0]:[7a]: 本字段不是一个Int64值"), 1);

    ASSERT_TRUE(csv.setString(0, 0, " 7 "));
    EXPECT_EQ(csv.getInt(0, 0, 0), 7);
}

TEST_F(CsvTest, HeaderLines)
{
    struct Case
    {
        const char* file;
        bool opens;
        const char* error;
    };
    const Case cases[] = {
        {"a,b\nint, float\n", false, "[Csv::parseFieldType]t.csv:不存在数据类型 float\n"},
        {"a,b\nint,float,\n", false, "[Csv::parseFieldType]t.csv:不存在数据类型\n"},
        {"a,b\nINT,Int64\n", true, nullptr},
        {"", true, nullptr},
        {"# only a comment\n#define A=1\n\n", true, nullptr},
    };
    for (const Case& c : cases)
    {
        log_.reset();
        Csv csv(',');
        EXPECT_EQ(openText(csv, c.file), c.opens) << c.file;
        if (c.error)
            EXPECT_EQ(log_.countContaining(kE, c.error), 1) << c.file;
        else
            EXPECT_EQ(log_.count(kE), 0) << c.file;
    }
    Csv names(',');
    ASSERT_TRUE(openText(names, "a,b,\n"));
    EXPECT_EQ(names.getFieldCount(), 0) << "names only: no types";
    EXPECT_EQ(names.rowCount(), 0);
    EXPECT_STREQ(names.getFieldName(2), "") << "a trailing separator gives an empty last name";
    EXPECT_EQ(names.getFieldName(3), nullptr);

    Csv partial(',');
    EXPECT_FALSE(openText(partial, "a,b,c\nint,bad,float\n"));
    EXPECT_EQ(partial.getFieldCount(), 1) << "the types before the bad piece stay";
}

TEST_F(CsvTest, LineNumbersCountNonEmptyLines)
{
    Csv csv(',');
    EXPECT_FALSE(openText(csv, "n\n\nstring\n\"open\nmore\n"));
    EXPECT_EQ(log_.countContaining(kE, "[Csv::open]t.csv(3):行\"不配对!\n"), 1);
    Csv plain(',');
    EXPECT_FALSE(openPlain(plain, "n\n\nstring\n\"open\n"));
    EXPECT_EQ(log_.countContaining(kE, "Csv::open(), csv file format ERROR, quote count is odd!\n"), 1);
}

TEST_F(CsvTest, SecondOpenWithoutClearFails)
{
    Csv csv(',');
    ASSERT_TRUE(openText(csv, "# comment\nn\nint\n1\n"));
    EXPECT_FALSE(csv.open("t.csv"));
    EXPECT_EQ(log_.countContaining(kE, "[Csv::open]t.csv(2):字段描述已经存在!\n"), 1);
    EXPECT_EQ(csv.rowCount(), 1) << "what was read stays";
    EXPECT_FALSE(csv.openFile("t.csv"));
    EXPECT_EQ(
        log_.countContaining(kE, "Csv::open(), the field description had been parse, maybe '#include' TAVIKERROR!\n"),
        1);
    csv.clear();
    EXPECT_EQ(csv.rowCount(), 0);
    EXPECT_EQ(csv.getFieldCount(), 0);
    EXPECT_TRUE(csv.open("t.csv"));
    EXPECT_EQ(csv.getInt(0, 0, 0), 1);
}

TEST_F(CsvTest, OpenThroughAnOpenStream)
{
    writeFile("s.csv", "skip me\nn\nint\n5\n");
    CFileStream stream("s.csv");
    ASSERT_TRUE(stream.open("rb"));
    char line[16];
    ASSERT_GT(stream.readLine(line, sizeof line), 0);
    Csv csv(',');
    ASSERT_TRUE(csv.open(stream));
    EXPECT_TRUE(stream.isOpen()) << "a stream the caller opened stays open";
    EXPECT_EQ(csv.getInt(0, 0, 0), 5);
    Csv missing(',');
    CFileStream none("none.csv");
    EXPECT_FALSE(missing.open(none));
}

TEST_F(CsvTest, SettersAndStructure)
{
    Csv csv(';');
    ASSERT_TRUE(openText(csv, "Id;Name;Flag\nint;string;bool\n1;a;true\n2;b;false\n"));
    EXPECT_EQ(csv.getFieldIndex("name"), 1);
    EXPECT_EQ(csv.getFieldIndex("none"), -1);
    EXPECT_EQ(csv.getFieldType(2), 4);
    EXPECT_EQ(csv.getFieldType(3), 0);
    EXPECT_TRUE(csv.setFieldType(9, 1));
    EXPECT_TRUE(csv.setFieldType(0, 132));
    EXPECT_EQ(csv.getFieldType(0), 132);
    EXPECT_TRUE(csv.setFieldName(1, "Title"));
    EXPECT_FALSE(csv.setFieldName(3, "x"));
    EXPECT_STREQ(csv.getFieldName(1), "Title");

    EXPECT_TRUE(csv.setString(0, 1, "  "));
    EXPECT_EQ(csv.getString(0, 1, "d"), "d") << "white space only empties the cell";
    EXPECT_TRUE(csv.setString(0, 1, " x "));
    EXPECT_EQ(csv.getString(0, 1, ""), " x ");
    EXPECT_TRUE(csv.setInt(1, 0, -42));
    EXPECT_EQ(csv.getString(1, 0, ""), "-42");
    EXPECT_TRUE(csv.setBool(1, 2, true));
    EXPECT_EQ(csv.getString(1, 2, ""), "true");
    EXPECT_FALSE(csv.setInt(2, 0, 1));
    EXPECT_EQ(log_.countContaining(kE, "[t.csv]:setInt:row[2]col[0]: 行或者列值超出范围.\n"), 1);
    EXPECT_EQ(csv.getInt(0, 3, 9), 9);
    EXPECT_EQ(log_.countContaining(kE, "[t.csv]:getInt:row[0]col[3]: 行或者列值超出范围.\n"), 1);
    EXPECT_EQ(csv.getString(-1, 0, "d"), "d");

    EXPECT_TRUE(csv.addRow());
    EXPECT_EQ(csv.rowCount(), 3);
    EXPECT_EQ(csv.getString(2, 2, "d"), "d");
    EXPECT_TRUE(csv.removeRow(0));
    EXPECT_FALSE(csv.removeRow(2));
    EXPECT_EQ(csv.getInt(0, 0, 0), -42) << "later rows moved up";

    csv.addInclude("x.def");
    EXPECT_EQ(csv.getIncludeCount(), 1);
    csv.clearIncludes();
    EXPECT_EQ(csv.getIncludeCount(), 0);
}

TEST_F(CsvTest, SaveWritesTheTableForm)
{
    writeFile("defs.txt", "#define TEN = 10\n");
    Csv csv(',');
    ASSERT_TRUE(
        openText(csv, "#include defs.txt\nid,name,n\nint,string,macro\nTEN,\"a,b\",TEN\n,,\n2,\"say \"\"hi\"\"\",\n"));
    csv.setFieldType(2, 99);
    ASSERT_TRUE(csv.save());
    EXPECT_EQ(readFile("t.csv"), "#include defs.txt\r\nid,name,n\r\nint,string,\r\n10,\"a,b\",10\r\n2,\"say "
                                 "\"\"hi\"\"\",\r\n");
    Csv unnamed(',');
    EXPECT_FALSE(unnamed.save()) << "no file name";
}

TEST_F(CsvTest, SavedTablesReadBackEqual)
{
    Csv csv(',');
    ASSERT_TRUE(openText(csv, "a,b,c\nstring,string,int\n"));
    const std::vector<std::vector<const char*>> rows = {
        {"x,y", "say \"hi\"", "1"},      {"line1\nline2", "a\n\nb", "ends\n"},
        {" lead", "trail ", "\ttab"},    {"#hash", "semi;colon", "cr\rinside"},
        {"\"", "\"\"", "plain"},         {nullptr, nullptr, nullptr},
        {nullptr, nullptr, "last only"}, {"\n", " ", ","},
    };
    for (const auto& row : rows)
    {
        ASSERT_TRUE(csv.addRow());
        for (int c = 0; c < 3; ++c)
            if (row[size_t(c)])
            {
                ASSERT_TRUE(csv.setString(csv.rowCount() - 1, c, row[size_t(c)]));
            }
    }
    const auto before = cells(csv);
    ASSERT_TRUE(csv.save());

    Csv resource(',');
    ASSERT_TRUE(resource.open("t.csv"));
    EXPECT_EQ(cells(resource), before);
    Csv plain(',');
    ASSERT_TRUE(plain.openFile("t.csv"));
    EXPECT_EQ(cells(plain), before);
}

TEST_F(CsvTest, LongRowsStayOneRow)
{
    const std::string big(70000, 'x');
    const std::string file = "a,b\nstring,string\n" + big + ",\"" + big + "\n" + big + "\"\nshort,s\n";
    Csv resource(',');
    ASSERT_TRUE(openText(resource, file));
    Csv plain(',');
    ASSERT_TRUE(openPlain(plain, file));
    for (const Csv* csv : {&resource, &plain})
    {
        ASSERT_EQ(csv->rowCount(), 2);
        EXPECT_EQ(csv->getString(0, 0, ""), big);
        EXPECT_EQ(csv->getString(0, 1, ""), big + "\n" + big);
        EXPECT_EQ(csv->getString(1, 1, ""), "s");
    }
}

} // namespace
