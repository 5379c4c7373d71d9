// Rotating log files: names, exclusive creation, rotation at the size limit, UTF-8 storage.
#include "tavik/LogFileWriter.h"
#include "tavik/LogSource.h"
#include "tavik/RotatingLogFile.h"
#include "tavik/TraceFile.h"

#include "plat/file.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

using namespace Tavik;
namespace fs = std::filesystem;

namespace
{

class LogFileTest : public ::testing::Test
{
protected:
    LogFileTest()
    {
        std::string pattern = (fs::temp_directory_path() / "tavik-logfile-XXXXXX").string();
        dir = ::mkdtemp(pattern.data());
    }
    ~LogFileTest() override { fs::remove_all(dir); }

    // The file on disk behind a name built with '\\' separators.
    static fs::path disk(const std::string& name) { return plat::nativePath(name); }
    static std::string utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

    // A line of exactly 50 bytes.
    static std::string line50(int i)
    {
        std::string text = "line " + std::to_string(i) + " ";
        text.resize(49, '.');
        return text + "\n";
    }

    // A line as the trace manager's flush hands it over.
    static void put(CTraceFile& file, const std::string& text) { file.write(TraceEntry{}, text.c_str()); }

    std::string dir;
};

} // namespace

TEST_F(LogFileTest, NameForms)
{
    const std::string stamp = "_##-##-##-##-##-##";
    struct Case
    {
        bool writer;
        bool stamped;
        uint32_t limit;
        std::string pattern;
    } cases[] = {
        {false, false, RotatingLogFile::NO_LIMIT, "\\client(0).log"},
        {false, true, RotatingLogFile::NO_LIMIT, "\\client(0)" + stamp + ".log"},
        {true, false, RotatingLogFile::NO_LIMIT, "\\client.log"},
        {true, true, RotatingLogFile::NO_LIMIT, "\\client" + stamp + ".log"},
        {true, false, 5000, "\\client(0).log"},
        {true, true, 5000, "\\client(0)" + stamp + ".log"},
    };
    int n = 0;
    for (const Case& c : cases)
    {
        std::string folder = dir + "/" + std::to_string(n++);
        std::string name;
        if (c.writer)
        {
            LogFileWriter writer;
            ASSERT_TRUE(writer.open(folder.c_str(), "client", c.stamped, c.limit));
            name = writer.fileName();
        }
        else
        {
            CTraceFile file;
            ASSERT_TRUE(file.open(folder.c_str(), "client", c.stamped));
            name = file.fileName();
        }
        EXPECT_TRUE(matchesShape(name, folder + c.pattern)) << name;
        EXPECT_TRUE(fs::exists(disk(name))) << name;
    }
}

TEST_F(LogFileTest, SequenceAdvancesEvenWhenOpenFails)
{
    std::ofstream(dir + "/notafolder") << "x";
    CTraceFile file;
    EXPECT_FALSE(file.open((dir + "/notafolder").c_str(), "client", false));
    EXPECT_EQ(file.fileName(), "");
    put(file, "dropped\n"); // nothing open: nothing happens
    ASSERT_TRUE(file.open(dir.c_str(), "client", false));
    EXPECT_EQ(file.fileName(), dir + "\\client(1).log");
}

TEST_F(LogFileTest, TraceFileNeverReusesAnExistingFile)
{
    std::ofstream(dir + "/client(0).log") << "other client";
    CTraceFile file;
    ASSERT_TRUE(file.open(dir.c_str(), "client", false));
    EXPECT_EQ(file.fileName(), dir + "\\client(1).log");
    EXPECT_EQ(readFile(dir + "/client(0).log"), "other client");

    // Two clients started in the same second: the second takes the next number.
    CTraceFile first, second;
    ASSERT_TRUE(first.open((dir + "/same").c_str(), "client", true));
    ASSERT_TRUE(second.open((dir + "/same").c_str(), "client", true));
    EXPECT_NE(first.fileName(), second.fileName());
    put(first, "first\n");
    put(second, "second\n");
    EXPECT_EQ(readFile(disk(first.fileName())), "first\n");
    EXPECT_EQ(readFile(disk(second.fileName())), "second\n");
}

TEST_F(LogFileTest, TraceFileRotatesAtTheHundredthWrite)
{
    CTraceFile file;
    ASSERT_TRUE(file.open(dir.c_str(), "client", false));
    file.setLimit(1000);
    std::string expectedOld;
    for (int i = 1; i <= 99; ++i)
    {
        put(file, line50(i));
        expectedOld += line50(i);
    }
    EXPECT_EQ(file.fileName(), dir + "\\client(0).log");
    put(file, line50(100));
    ASSERT_EQ(file.fileName(), dir + "\\client(1).log");

    EXPECT_EQ(readFile(dir + "/client(0).log"),
              expectedOld + utf8(u8"**** 日志文件过大, 另起新文件[") + dir + "\\client(1).log] ****\n");
    EXPECT_EQ(readFile(dir + "/client(1).log"), line50(100));
    EXPECT_EQ(file.file().writeCounter(), 0);
}

TEST_F(LogFileTest, WriterChecksEveryThousandWrites)
{
    LogFileWriter writer;
    ASSERT_TRUE(writer.open(dir.c_str(), "net", false, 1000));
    for (int i = 1; i <= 999; ++i)
        writer.write(line50(i).c_str());
    EXPECT_EQ(writer.fileName(), dir + "\\net(0).log");
    writer.write(line50(1000).c_str());
    EXPECT_EQ(writer.fileName(), dir + "\\net(1).log");
    EXPECT_EQ(readFile(dir + "/net(1).log"), line50(1000));
}

TEST_F(LogFileTest, DefaultLimitNeverRotates)
{
    CTraceFile file;
    ASSERT_TRUE(file.open(dir.c_str(), "client", false));
    for (int i = 0; i < 250; ++i)
        put(file, line50(i));
    EXPECT_EQ(file.fileName(), dir + "\\client(0).log");
    EXPECT_EQ(fs::file_size(dir + "/client(0).log"), 250u * 50u);
}

TEST_F(LogFileTest, FailedRotationKeepsOldFileAndPostponesCheck)
{
    std::string sub = dir + "/sub";
    CTraceFile file;
    ASSERT_TRUE(file.open(sub.c_str(), "client", false));
    file.setLimit(1000);
    for (int i = 1; i <= 99; ++i)
        put(file, line50(i));
    // Keep the old file reachable, then make its folder impossible to recreate.
    fs::create_hard_link(sub + "/client(0).log", dir + "/keep.log");
    fs::remove_all(sub);
    std::ofstream(sub) << "a file where the folder was";
    plat::flushPathCache();

    put(file, line50(100));
    EXPECT_EQ(file.fileName(), sub + "\\client(0).log");
    EXPECT_EQ(file.file().writeCounter(), -9900);
    std::string text = readFile(dir + "/keep.log");
    std::string tail = utf8(u8"**** 日志文件过大, 另起新文件失败, 还是接着写老文件吧 ****\n") + line50(100);
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
    EXPECT_EQ(text.size(), 99u * 50u + tail.size());
}

TEST_F(LogFileTest, GbkLinesAreStoredAsUtf8AndBytesAsGiven)
{
    CTraceFile file;
    ASSERT_TRUE(file.open(dir.c_str(), "client", false));
    put(file, "中文行\n");
    EXPECT_EQ(readFile(dir + "/client(0).log"), utf8(u8"中文行\n"));

    LogFileWriter writer;
    std::string path = dir + "\\raw/deeper\\bytes.bin";
    ASSERT_TRUE(writer.openPath(path.c_str()));
    EXPECT_EQ(writer.fileName(), path);
    const char bytes[] = {'\xD6', '\xD0', '\0', '\n'};
    writer.writeBytes(bytes, sizeof bytes);
    EXPECT_EQ(readFile(dir + "/raw/deeper/bytes.bin"), std::string(bytes, sizeof bytes));
    writer.close();
    EXPECT_EQ(writer.fileName(), "");
}

TEST_F(LogFileTest, FoldersAreCreatedAcrossBothSeparatorsAndLongNamesCut)
{
    CTraceFile file;
    ASSERT_TRUE(file.open((dir + "\\a/b\\c").c_str(), "client", false));
    EXPECT_TRUE(fs::is_directory(dir + "/a/b/c"));

    std::string longBase(300, 'n');
    CTraceFile longFile;
    longFile.open(dir.c_str(), longBase.c_str(), false);
    EXPECT_EQ(longFile.fileName().size(), RotatingLogFile::MAX_NAME);
}

TEST_F(LogFileTest, OpenLogFileFeedsTheDefaultWriter)
{
    ASSERT_TRUE(openLogFile(dir.c_str(), "Client", 1u << 20));
    const std::string name = defaultLogWriter().writer().fileName();
    EXPECT_TRUE(matchesShape(name, dir + "\\Client(0)_##-##-##-##-##-##.log")) << name;
    FclLogSource::instance().write(5, "src\\Net.cpp", 9, "网络错误");
    defaultLogWriter().writer().close();
    std::string text = readFile(disk(name));
    EXPECT_NE(text.find("|FCL|Net.cpp|9|"), std::string::npos) << text;
    EXPECT_NE(text.find(utf8(u8"网络错误\n")), std::string::npos) << text;
}
