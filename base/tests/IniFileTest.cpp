#include "TableTestSupport.h"

#include "tavik/IniFile.h"

#include <gtest/gtest.h>

#include <string>

using namespace Tavik;

namespace
{

class IniFileTest : public ScratchFolderTest
{
protected:
    static constexpr const char* kText = "[Log]\r\n"
                                         "hasLogWindow = 1\r\n"
                                         "hasLogFile=0\r\n"
                                         "[UI]\r\n"
                                         "Resolution = 1024x768\r\n"
                                         "Empty =\r\n"
                                         "Scale = 1.25\r\n"
                                         "Title = \xD3\xCE\xCF\xB7\r\n"
                                         "Negative = -7\r\n";
};

TEST_F(IniFileTest, TypedGettersAndDefaults)
{
    writeFile("GameCfg.ini", kText);
    IniFile ini;
    ASSERT_TRUE(ini.loadFile("GameCfg.ini"));
    struct Case
    {
        const char* section;
        const char* key;
        int expected;
    };
    const Case cases[] = {
        {"Log", "hasLogWindow", 1}, {"log", "HASLOGFILE", 0}, {"UI", "Resolution", 1024},
        {"UI", "Empty", -5},        {"UI", "Missing", -5},    {"Nowhere", "hasLogFile", -5},
        {"UI", "Title", 0},         {"UI", "Negative", -7},   {"UI", "Scale", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ini.getInt(c.section, c.key, -5), c.expected) << c.section << "/" << c.key;
    EXPECT_EQ(ini.getInt("UI", "Missing", int16_t(-3)), -3);
    EXPECT_FLOAT_EQ(ini.getFloat("UI", "Scale", 0), 1.25f);
    EXPECT_FLOAT_EQ(ini.getFloat("UI", "Empty", 2.5f), 2.5f);
    EXPECT_FLOAT_EQ(ini.getFloat("UI", "Resolution", 0), 1024.0f);
    EXPECT_EQ(ini.getString("UI", "Title"), "\xD3\xCE\xCF\xB7") << "code-page text passes unchanged";
    EXPECT_EQ(ini.getString("UI", "Missing"), "");
    EXPECT_EQ(ini.getString("UI", "Missing", "dflt"), "dflt");
    EXPECT_EQ(ini.getString("UI", "Empty", "dflt"), "");
    EXPECT_EQ(ini.getString(nullptr, "Title", "dflt"), "dflt");
}

TEST_F(IniFileTest, LoadWithoutGroupReadsTheWorkingFolder)
{
    writeFile("GameCfg.ini", kText);
    IniFile ini;
    ASSERT_TRUE(ini.load("GameCfg.ini"));
    EXPECT_EQ(ini.getInt("Log", "hasLogWindow", 0), 1);
    EXPECT_TRUE(ini.setInt("Log", "hasLogFile", 1)) << "read from disk: it can be saved";
    EXPECT_TRUE(ini.save());
    IniFile again;
    ASSERT_TRUE(again.loadFile("GameCfg.ini"));
    EXPECT_EQ(again.getInt("Log", "hasLogFile", 0), 1);
    IniFile missing;
    EXPECT_FALSE(missing.load("none.ini"));
}

TEST_F(IniFileTest, ResourceDocumentsCannotBeSaved)
{
    writeFile("config/Game.ini", "[A]\nx = 1\n");
    MemoryLocator locator;
    locator.files["config/Packed.ini"] = "[A]\nx = 2\n";
    struct Case
    {
        const char* name;
        const char* group;
        int x;
    };
    const Case cases[] = {
        {"config/Packed.ini", nullptr, 2}, // indexed: read through the group "Config"
        {"config/Packed.ini", "Config", 2},
        {"config/Game.ini", "Config", 1}, // through a group, even when the stream came from disk
    };
    for (const Case& c : cases)
    {
        IniFile ini;
        ASSERT_TRUE(ini.load(c.name, c.group)) << c.name;
        EXPECT_EQ(ini.getInt("A", "x", 0), c.x) << c.name;
        EXPECT_TRUE(ini.setInt("A", "x", 5));
        EXPECT_FALSE(ini.save()) << c.name;
    }
    EXPECT_EQ(readFile("config/Game.ini"), "[A]\nx = 1\n");
    IniFile none;
    EXPECT_FALSE(none.load("config/None.ini", "Config"));
}

TEST_F(IniFileTest, SettersAndSaveRewriteTheSameFile)
{
    writeFile("h.ini", "; history\n[Select]\nLast = 2\n");
    IniFile ini;
    ASSERT_TRUE(ini.loadFile("h.ini"));
    EXPECT_TRUE(ini.setInt("Select", "Last", 3));
    EXPECT_TRUE(ini.setInt("Select", "Small", int16_t(-2)));
    EXPECT_TRUE(ini.setFloat("Select", "Zoom", 1.5f));
    EXPECT_TRUE(ini.setString("New", "Name", "abc", "; made by the test"));
    EXPECT_FALSE(ini.setString("New", "Name", nullptr));
    ASSERT_TRUE(ini.save());
    const std::string text = readFile("h.ini");
    EXPECT_NE(text.find("Last = 3"), std::string::npos) << text;
    EXPECT_NE(text.find("Small = -2"), std::string::npos) << text;
    EXPECT_NE(text.find("Zoom = 1.500000"), std::string::npos) << text;
    EXPECT_NE(text.find("; made by the test\r\nName = abc"), std::string::npos) << text;

    IniFile back;
    ASSERT_TRUE(back.loadFile("h.ini"));
    EXPECT_EQ(back.getInt("Select", "Last", 0), 3);
    EXPECT_EQ(back.getString("New", "Name"), "abc");
}

TEST_F(IniFileTest, SavedLinesEndInCrLf)
{
    struct Case
    {
        const char* name;
        const char* loaded;
        const char* saved;
    };
    const Case cases[] = {
        {"LF file", "[Select]\nLast = 2\nName = a\n", "[Select]\r\nLast = 3\r\nName = a\r\n"},
        {"CRLF file", "[Select]\r\nLast = 2\r\n[Next]\r\nK = v\r\n",
         "[Select]\r\nLast = 3\r\n\r\n\r\n[Next]\r\nK = v\r\n"},
        {"comments", "; file\r\n\r\n; section\r\n[Select]\r\n; key\r\nLast = 2\r\n",
         "; file\r\n\r\n\r\n; section\r\n[Select]\r\n\r\n; key\r\nLast = 3\r\n"},
    };
    for (const Case& c : cases)
    {
        writeFile("crlf.ini", c.loaded);
        IniFile ini;
        ASSERT_TRUE(ini.loadFile("crlf.ini")) << c.name;
        EXPECT_TRUE(ini.setInt("Select", "Last", 3));
        ASSERT_TRUE(ini.save()) << c.name;
        EXPECT_EQ(readFile("crlf.ini"), c.saved) << c.name;
    }
}

TEST_F(IniFileTest, ClearForgetsTheFile)
{
    writeFile("a.ini", "[S]\nk = v\n");
    IniFile ini;
    ASSERT_TRUE(ini.loadFile("a.ini"));
    ini.clear();
    EXPECT_EQ(ini.getString("S", "k"), "");
    EXPECT_FALSE(ini.save()) << "no file name";
    EXPECT_FALSE(ini.loadFile("missing.ini"));
}

} // namespace
