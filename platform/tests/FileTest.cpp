#include "FileTestDir.h"

#include "plat/error.h"
#include "plat/file.h"

#include <algorithm>
#include <vector>

namespace
{

using FileTest = FileTestDir;
using plat::getLastError;

TEST_F(FileTest, AttributesOfEachKindOfEntry)
{
    put("data/file.txt", "12345");
    put("data/.hidden");
    put("data/ro.txt");
    std::filesystem::permissions("data/ro.txt", std::filesystem::perms::owner_read);

    struct Case
    {
        const char* path;
        plat::DWORD attributes;
        plat::DWORD error;
    } cases[] = {
        {"DATA\\File.txt", plat::FILE_ATTRIBUTE_NORMAL, 0},
        {"Data", plat::FILE_ATTRIBUTE_DIRECTORY, 0},
        {"data\\.HIDDEN", plat::FILE_ATTRIBUTE_HIDDEN, 0},
        {"data\\RO.txt", plat::FILE_ATTRIBUTE_READONLY, 0},
        {"data\\none.txt", plat::INVALID_FILE_ATTRIBUTES, plat::ERROR_FILE_NOT_FOUND},
        {"nodir\\none.txt", plat::INVALID_FILE_ATTRIBUTES, plat::ERROR_PATH_NOT_FOUND},
    };
    for (const Case& c : cases)
    {
        plat::setLastError(0);
        EXPECT_EQ(plat::getFileAttributes(c.path), c.attributes) << c.path;
        if (c.error)
        {
            EXPECT_EQ(getLastError(), c.error) << c.path;
        }
    }
    EXPECT_TRUE(plat::fileExists("data\\FILE.TXT"));
    EXPECT_TRUE(plat::fileExists("DATA"));
    EXPECT_FALSE(plat::fileExists("data\\none.txt"));
}

TEST_F(FileTest, SizeIsSixtyFourBit)
{
    put("small.bin", "12345");
    put("big.bin");
    std::filesystem::resize_file("big.bin", 5'000'000'000ULL); // sparse
    EXPECT_EQ(plat::getFileSize("SMALL.bin"), 5);
    EXPECT_EQ(plat::getFileSize("big.bin"), 5'000'000'000LL);
    EXPECT_EQ(plat::getFileSize("none.bin"), -1);
    EXPECT_EQ(getLastError(), plat::ERROR_FILE_NOT_FOUND);

    std::FILE* f = plat::fopen("small.bin", "rb");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(plat::getFileSize(f), 5);
    std::fclose(f);
}

TEST_F(FileTest, OpensInWin32ModesThroughTheResolvedPath)
{
    std::filesystem::create_directory("log");
    std::FILE* f = plat::fopen("Log\\x.txt", "wt");
    ASSERT_NE(f, nullptr);
    std::fputs("one\n", f);
    std::fclose(f);
    EXPECT_EQ(read("log/x.txt"), "one\n");

    f = plat::fopen("LOG\\X.TXT", "a+b");
    ASSERT_NE(f, nullptr);
    std::fputs("two\n", f);
    std::fclose(f);

    f = plat::fopen("log\\x.txt", "r+b");
    ASSERT_NE(f, nullptr);
    std::fputc('O', f);
    std::fclose(f);
    EXPECT_EQ(read("log/x.txt"), "One\ntwo\n");

    EXPECT_EQ(plat::fopen("log\\none.txt", "rb"), nullptr);
    EXPECT_EQ(getLastError(), plat::ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(plat::fopen("nodir\\none.txt", "r"), nullptr);
    EXPECT_EQ(getLastError(), plat::ERROR_PATH_NOT_FOUND);
    EXPECT_EQ(plat::fopen("LOG", "r"), nullptr);
    EXPECT_EQ(getLastError(), plat::ERROR_ACCESS_DENIED);
    EXPECT_EQ(plat::fopen("log\\x.txt", "z"), nullptr);
    EXPECT_EQ(getLastError(), plat::ERROR_INVALID_PARAMETER);
}

TEST_F(FileTest, CreatesAndRemovesFolders)
{
    EXPECT_TRUE(plat::createDirectory("Log"));
    EXPECT_FALSE(plat::createDirectory("log"));
    EXPECT_EQ(getLastError(), plat::ERROR_ALREADY_EXISTS);
    EXPECT_FALSE(plat::createDirectory("a\\b"));
    EXPECT_EQ(getLastError(), plat::ERROR_PATH_NOT_FOUND);

    EXPECT_TRUE(plat::createDirectory("LOG\\sub"));
    EXPECT_TRUE(std::filesystem::is_directory("Log/sub"));
    EXPECT_TRUE(plat::createDirectories("a\\b\\\\c\\"));
    EXPECT_TRUE(std::filesystem::is_directory("a/b/c"));
    EXPECT_TRUE(plat::createDirectories("A\\B\\c")); // all there already
    put("file");
    EXPECT_FALSE(plat::createDirectories("file\\x"));

    EXPECT_FALSE(plat::removeDirectory("a\\b"));
    EXPECT_EQ(getLastError(), plat::ERROR_DIR_NOT_EMPTY);
    EXPECT_TRUE(plat::removeDirectory("A\\B\\C"));
    EXPECT_FALSE(std::filesystem::exists("a/b/c"));
    EXPECT_FALSE(plat::removeDirectory("a\\b\\c"));
    EXPECT_EQ(getLastError(), plat::ERROR_FILE_NOT_FOUND);
}

TEST_F(FileTest, DeletesFilesOnly)
{
    put("dir/f.txt");
    EXPECT_TRUE(plat::deleteFile("DIR\\F.TXT"));
    EXPECT_FALSE(std::filesystem::exists("dir/f.txt"));
    EXPECT_FALSE(plat::deleteFile("dir\\f.txt"));
    EXPECT_EQ(getLastError(), plat::ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(plat::deleteFile("dir"));
    EXPECT_EQ(getLastError(), plat::ERROR_ACCESS_DENIED);
    EXPECT_TRUE(std::filesystem::exists("dir"));
}

TEST_F(FileTest, MovesWithAndWithoutReplace)
{
    std::filesystem::create_directory("log");
    struct Case
    {
        const char* from;
        const char* to;
        plat::DWORD flags;
        bool targetExists;
        bool ok;
        plat::DWORD error;
        const char* landed; // native path holding "src" afterwards
    } cases[] = {
        {"SRC.txt", "dst.txt", 0, false, true, 0, "dst.txt"},
        {"src.txt", "dst.txt", 0, true, false, plat::ERROR_ALREADY_EXISTS, "src.txt"},
        {"src.txt", "DST.TXT", plat::MOVEFILE_REPLACE_EXISTING, true, true, 0, "dst.txt"},
        {"src.txt", "Log\\moved.txt", 0, false, true, 0, "log/moved.txt"},
        {"src.txt", "nodir\\x.txt", 0, false, false, plat::ERROR_PATH_NOT_FOUND, "src.txt"},
        {"none.txt", "dst.txt", 0, false, false, plat::ERROR_FILE_NOT_FOUND, nullptr},
    };
    for (const Case& c : cases)
    {
        std::filesystem::remove("dst.txt");
        std::filesystem::remove("log/moved.txt");
        put("src.txt", "src");
        if (c.targetExists)
            put("dst.txt", "old");
        EXPECT_EQ(plat::moveFileEx(c.from, c.to, c.flags), c.ok ? plat::TRUE : plat::FALSE) << c.to;
        if (!c.ok)
        {
            EXPECT_EQ(getLastError(), c.error) << c.to;
        }
        if (c.landed)
        {
            EXPECT_EQ(read(c.landed), "src") << c.to;
        }
        if (c.targetExists && !c.ok)
        {
            EXPECT_EQ(read("dst.txt"), "old");
        }
    }
}

TEST_F(FileTest, MoveCanChangeOnlyTheLetterCase)
{
    put("dir/name.txt", "x");
    EXPECT_TRUE(plat::moveFile("dir\\name.txt", "DIR\\Name.TXT"));
    EXPECT_TRUE(std::filesystem::exists("dir/Name.TXT"));
    EXPECT_FALSE(std::filesystem::exists("dir/name.txt"));
}

std::vector<std::string> findAll(const char* pattern, plat::DWORD* error = nullptr)
{
    std::vector<std::string> names;
    plat::WIN32_FIND_DATA data;
    plat::HANDLE h = plat::findFirstFile(pattern, &data);
    if (h == plat::INVALID_HANDLE_VALUE)
    {
        if (error)
            *error = getLastError();
        return names;
    }
    do
        names.push_back(data.cFileName);
    while (plat::findNextFile(h, &data));
    EXPECT_EQ(getLastError(), plat::ERROR_NO_MORE_FILES);
    EXPECT_TRUE(plat::findClose(h));
    return names;
}

TEST_F(FileTest, FindMatchesWildcardsWithoutRegardToCase)
{
    put("d/a.txt");
    put("d/B.TXT");
    put("d/c.dat");
    put("d/readme");
    put("d/sub/inner.txt");
    put(u8s(u8"d/中文.txt"));
    using V = std::vector<std::string>;
    struct Case
    {
        const char* pattern;
        V names;
    } cases[] = {
        {"D\\*.txt", V{"a.txt", "B.TXT", "中文.txt"}},
        {"d\\?.TXT", V{"a.txt", "B.TXT"}},
        {"d\\??.txt", V{"中文.txt"}},
        {"d\\*", V{".", "..", "a.txt", "B.TXT", "c.dat", "readme", "sub", "中文.txt"}},
        {"d\\*.*", V{".", "..", "a.txt", "B.TXT", "c.dat", "readme", "sub", "中文.txt"}},
        {"d\\R*", V{"readme"}},
        {"d\\b.txt", V{"B.TXT"}},
        {"D\\SUB\\*.TXT", V{"inner.txt"}},
        {"d\\*a*t*", V{"a.txt", "c.dat"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(findAll(c.pattern), c.names) << c.pattern;

    plat::DWORD error = 0;
    EXPECT_TRUE(findAll("d\\nothing*", &error).empty());
    EXPECT_EQ(error, plat::ERROR_FILE_NOT_FOUND);
    EXPECT_TRUE(findAll("missing\\*", &error).empty());
    EXPECT_EQ(error, plat::ERROR_PATH_NOT_FOUND);
}

TEST_F(FileTest, FindReportsAttributesAndSizeAndRefusesStaleHandles)
{
    put("d/f.bin", std::string(1234, 'x'));
    std::filesystem::create_directory("d/sub");
    plat::WIN32_FIND_DATA data;
    plat::HANDLE h = plat::findFirstFile("d\\F.BIN", &data);
    ASSERT_NE(h, plat::INVALID_HANDLE_VALUE);
    EXPECT_EQ(data.nFileSizeLow, 1234u);
    EXPECT_EQ(data.nFileSizeHigh, 0u);
    EXPECT_EQ(data.dwFileAttributes, plat::FILE_ATTRIBUTE_NORMAL);
    EXPECT_NE(data.ftLastWriteTime.dwHighDateTime, 0u);
    EXPECT_FALSE(plat::findNextFile(h, &data));
    EXPECT_EQ(getLastError(), plat::ERROR_NO_MORE_FILES);
    EXPECT_TRUE(plat::findClose(h));
    EXPECT_FALSE(plat::findClose(h));
    EXPECT_EQ(getLastError(), plat::ERROR_INVALID_HANDLE);
    EXPECT_FALSE(plat::findNextFile(h, &data));

    h = plat::findFirstFile("D\\Sub", &data);
    ASSERT_NE(h, plat::INVALID_HANDLE_VALUE);
    EXPECT_EQ(data.dwFileAttributes, plat::FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_STREQ(data.cFileName, "sub");
    plat::findClose(h);
}

TEST_F(FileTest, WorkingFolder)
{
    std::filesystem::create_directory(u8s(u8"子目录"));
    EXPECT_TRUE(plat::setCurrentDirectory("子目录"));
    char buf[4096];
    plat::DWORD n = plat::getCurrentDirectory(sizeof buf, buf);
    ASSERT_GT(n, 0u);
    EXPECT_EQ(n, std::strlen(buf));
    EXPECT_TRUE(std::string(buf).ends_with("/子目录")); // GBK, as the caller passes it back

    char small[4];
    EXPECT_EQ(plat::getCurrentDirectory(sizeof small, small), n + 1);
    EXPECT_EQ(plat::getCurrentDirectory(0, nullptr), n + 1);

    EXPECT_FALSE(plat::setCurrentDirectory("none"));
    EXPECT_EQ(getLastError(), plat::ERROR_FILE_NOT_FOUND);
}

TEST_F(FileTest, ModuleFileNameIsTheExecutable)
{
    char buf[4096];
    plat::DWORD n = plat::getModuleFileName(nullptr, buf, sizeof buf);
    ASSERT_GT(n, 0u);
    std::string path(buf, n);
    EXPECT_TRUE(path.ends_with("/plat_FileTest")) << path;
    EXPECT_EQ(plat::moduleDirectory() + "/plat_FileTest", path);

    char small[8];
    EXPECT_EQ(plat::getModuleFileName(nullptr, small, sizeof small), sizeof small);
    EXPECT_EQ(getLastError(), plat::ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(std::string(small), path.substr(0, 7));
}

} // namespace
