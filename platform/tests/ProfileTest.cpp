#include "FileTestDir.h"

#include "plat/error.h"
#include "plat/file.h"

#include <sys/stat.h>

namespace
{

using plat::getLastError;

// A literal with embedded NULs, without its own terminator.
template <size_t N>
std::string lit(const char (&s)[N])
{
    return std::string(s, N - 1);
}

class ProfileTest : public FileTestDir
{
protected:
    void SetUp() override
    {
        FileTestDir::SetUp();
        put("config/Settings.ini", "; comment\r\n"
                                   "[General]\r\n"
                                   "  Name  =  Hello World  \r\n"
                                   "Quoted = \"  spaced  \"\r\n"
                                   "Single='x'\r\n"
                                   "Mismatch=\"abc'\r\n"
                                   "Empty=\r\n"
                                   "Num=12abc\r\n"
                                   "Neg=-7\r\n"
                                   "Big=4294967297\r\n"
                                   ";Hidden=1\r\n"
                                   "no equals sign\r\n"
                                   "[ Spaced Section ]\r\n"
                                   "Key=v\r\n"
                                   "[中文]\r\n"
                                   "键=值\r\n"
                                   "[考慮]\r\n" // the GBK trail byte of 慮 is ']'
                                   "k=慮\r\n"
                                   "[Dup]\r\n"
                                   "a=1\r\n"
                                   "[dup]\r\n"
                                   "a=2\r\n");
    }

    static constexpr const char* kFile = "Config\\SETTINGS.INI";
};

TEST_F(ProfileTest, ReadsValuesWithWin32Rules)
{
    ASSERT_EQ(std::string("慮")[1], ']');
    struct Case
    {
        const char* section;
        const char* key;
        const char* def;
        plat::DWORD size;
        std::string value;
        plat::DWORD result;
    } cases[] = {
        {"General", "Name", "d", 64, "Hello World", 11},
        {"GENERAL", "name", "d", 64, "Hello World", 11},
        {"General", "Quoted", "d", 64, "  spaced  ", 10},
        {"General", "Single", "d", 64, "x", 1},
        {"General", "Mismatch", "d", 64, "\"abc'", 5},
        {"General", "Empty", "d", 64, "", 0},
        {"General", "Hidden", "def  ", 64, "def", 3},
        {"General", ";Hidden", "d", 64, "d", 1},
        {"General", "no equals sign", "d", 64, "d", 1},
        {"General", "Missing", nullptr, 64, "", 0},
        {"Spaced Section", "KEY", "d", 64, "v", 1},
        {"中文", "键", "d", 64, "值", 2},
        {"考慮", "K", "d", 64, "慮", 2},
        {"dup", "A", "d", 64, "1", 1},
        {"General", "Name", "d", 6, "Hello", 5},
        {"General", "Name", "d", 1, "", 0},
        {"Nowhere", "Name", "default", 4, "def", 3},
    };
    for (const Case& c : cases)
    {
        char buf[65];
        std::memset(buf, 'Z', sizeof buf);
        EXPECT_EQ(plat::getPrivateProfileString(c.section, c.key, c.def, buf, c.size, kFile), c.result)
            << c.section << "/" << c.key;
        EXPECT_EQ(std::string(buf), c.value) << c.section << "/" << c.key;
        EXPECT_EQ(buf[c.size], 'Z') << "wrote past the buffer";
    }
}

TEST_F(ProfileTest, MissingFileGivesTheDefault)
{
    char buf[16];
    EXPECT_EQ(plat::getPrivateProfileString("UI", "Resolution", "0", buf, sizeof buf, "config\\none.ini"), 1u);
    EXPECT_STREQ(buf, "0");
    EXPECT_EQ(getLastError(), plat::ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(plat::getPrivateProfileInt("UI", "Wnd", 3, "config\\none.ini"), 3u);
}

TEST_F(ProfileTest, ListsSectionsAndKeysDoubleNullTerminated)
{
    char buf[128];
    std::string sections = lit("General\0Spaced Section\0中文\0考慮\0Dup\0dup\0");
    plat::DWORD n = plat::getPrivateProfileString(nullptr, "ignored", "d", buf, sizeof buf, kFile);
    EXPECT_EQ(std::string(buf, n + 1), sections + '\0');

    std::string keys = lit("Name\0Quoted\0Single\0Mismatch\0Empty\0Num\0Neg\0Big\0");
    n = plat::getPrivateProfileString("general", nullptr, "d", buf, sizeof buf, kFile);
    EXPECT_EQ(std::string(buf, n + 1), keys + '\0');

    // Cut: size - 2 chars, then two NULs.
    std::memset(buf, 'Z', sizeof buf);
    EXPECT_EQ(plat::getPrivateProfileString(nullptr, nullptr, nullptr, buf, 11, kFile), 9u);
    EXPECT_EQ(std::string(buf, 11), lit("General\0S\0\0"));
    EXPECT_EQ(buf[11], 'Z');

    EXPECT_EQ(plat::getPrivateProfileString("Nowhere", nullptr, "d", buf, sizeof buf, kFile), 0u);
    EXPECT_EQ(buf[0], '\0');
    EXPECT_EQ(buf[1], '\0');
}

TEST_F(ProfileTest, ReadsIntegersLikeWindows)
{
    struct Case
    {
        const char* key;
        int def;
        plat::UINT value;
    } cases[] = {
        {"Num", 5, 12}, {"Neg", 5, plat::UINT(-7)}, {"Empty", 5, 5}, {"Missing", -2, plat::UINT(-2)}, {"Name", 5, 0},
        {"Big", 5, 1},  {"Single", 9, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(plat::getPrivateProfileInt("General", c.key, c.def, kFile), c.value) << c.key;
}

class ProfileWriteTest : public FileTestDir
{
};

TEST_F(ProfileWriteTest, EditsKeepTheRestOfTheFileByteForByte)
{
    const std::string base = "top\n[S]\nK = old ; note\n; c\n\n[T]\nx=1\n";
    struct Case
    {
        const char* name;
        std::string before;
        const char* section;
        const char* key;
        const char* value;
        std::string after;
    } cases[] = {
        {"replace", base, "s", "k", "new", "top\n[S]\nK=new\n; c\n\n[T]\nx=1\n"},
        {"add key", base, "S", "z", "9", "top\n[S]\nK = old ; note\n; c\nz=9\n\n[T]\nx=1\n"},
        {"add to last", "[S]\r\nk=v", "S", "n", "1", "[S]\r\nk=v\r\nn=1"},
        {"add after a last line ending in a bare CR", "[S]\r\nk=v\r", "S", "n", "1", "[S]\r\nk=v\r\nn=1"},
        {"new section", "[S]\r\nk=v", "N", "q", "1", "[S]\r\nk=v\r\n[N]\r\nq=1\r\n"},
        {"delete key", base, "S", "K", nullptr, "top\n[S]\n; c\n\n[T]\nx=1\n"},
        {"delete missing key", base, "S", "none", nullptr, base},
        {"delete section", base, "s", nullptr, nullptr, "top\n[T]\nx=1\n"},
        {"delete last section", base, "T", nullptr, nullptr, "top\n[S]\nK = old ; note\n; c\n\n"},
        {"gbk", "", "中文", "键", "值", "[中文]\r\n键=值\r\n"},
        {"gbk trail ]", "[考慮]\r\nk=1\r\n", "考慮", "k", "2", "[考慮]\r\nk=2\r\n"},
    };
    for (const Case& c : cases)
    {
        put("cfg/a.ini", c.before);
        EXPECT_TRUE(plat::writePrivateProfileString(c.section, c.key, c.value, "CFG\\A.INI")) << c.name;
        EXPECT_EQ(read("cfg/a.ini"), c.after) << c.name;
    }
}

TEST_F(ProfileWriteTest, CreatesTheFileInTheExistingFolderAndReadsItBack)
{
    std::filesystem::create_directory("config");
    EXPECT_TRUE(plat::writePrivateProfileString("UI", "Resolution", "2", "Config\\SysOperation.ini"));
    EXPECT_EQ(read("config/SysOperation.ini"), "[UI]\r\nResolution=2\r\n");
    EXPECT_EQ(plat::getPrivateProfileInt("ui", "RESOLUTION", 0, "config/SysOperation.ini"), 2u);

    EXPECT_FALSE(plat::writePrivateProfileString("UI", "Wnd", "1", "nodir\\x.ini"));
    EXPECT_EQ(getLastError(), plat::ERROR_PATH_NOT_FOUND);
    // Deleting from a missing file creates nothing.
    EXPECT_TRUE(plat::writePrivateProfileString("UI", "Wnd", nullptr, "config\\none.ini"));
    EXPECT_FALSE(std::filesystem::exists("config/none.ini"));
}

TEST_F(ProfileWriteTest, RefusesTextThatWouldForgeLines)
{
    const std::string before = "[S]\nk=v\n";
    put("a.ini", before);
    EXPECT_FALSE(plat::writePrivateProfileString("S", "k", "x\r\n[Admin]\r\nop=1", "a.ini"));
    EXPECT_EQ(getLastError(), plat::ERROR_INVALID_PARAMETER);
    EXPECT_FALSE(plat::writePrivateProfileString("S]x", "k", "v", "a.ini"));
    EXPECT_FALSE(plat::writePrivateProfileString("S", "k=j", "v", "a.ini"));
    EXPECT_FALSE(plat::writePrivateProfileString("S", "\n", "v", "a.ini"));
    EXPECT_EQ(read("a.ini"), before);
}

TEST_F(ProfileWriteTest, ReplacesAtomicallyKeepingPermissions)
{
    put("a.ini", "[S]\nk=v\n");
    ::chmod("a.ini", 0640);
    EXPECT_TRUE(plat::writePrivateProfileString("S", "k", "w", "a.ini"));
    struct stat st;
    ASSERT_EQ(::stat("a.ini", &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator("."))
        ++entries;
    EXPECT_EQ(entries, 1) << "a temporary file was left behind";
}

} // namespace
