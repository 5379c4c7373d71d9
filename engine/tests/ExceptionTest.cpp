#include "VelaLogCapture.h"

#include "vela/Exception.h"
#include "vela/ExceptionStackWalker.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <typeinfo>

using namespace Vela;

namespace
{

TEST(ExceptionTest, FullDescriptions)
{
    struct Case
    {
        int number;
        const char* description;
        const char* source;
        const char* typeName;
        const char* file;
        int line;
        const char* expected;
    };
    const Case cases[] = {
        {7, "检查到错误", "MallocWindowsCheck", "InternalErrorException", "F", 487,
         "VELA EXCEPTION(7:InternalErrorException): 检查到错误 in MallocWindowsCheck at F (line 487)"},
        {2, "Log not found. ", "LogManager::getLog", "InvalidParametersException", "F", 0,
         "VELA EXCEPTION(2:InvalidParametersException): Log not found.  in LogManager::getLog"},
        {5, "d", "s", "ItemIdentityException", "x.cpp", -3, "VELA EXCEPTION(5:ItemIdentityException): d in s"},
    };
    for (const Case& c : cases)
    {
        Exception e(c.number, c.description, c.source, c.typeName, c.file, c.line);
        EXPECT_EQ(e.getFullDescription(), c.expected);
        EXPECT_STREQ(e.what(), c.expected);
    }
    Exception shortForm(9, "D", "S");
    EXPECT_EQ(shortForm.getFullDescription(), "VELA EXCEPTION(9:): D in S");
    EXPECT_EQ(shortForm.getLine(), 0);
    EXPECT_EQ(shortForm.getFile(), "");
}

template <int code, typename Expected>
void expectFactory(const char* typeText)
{
    auto e = ExceptionFactory::create<code>("desc", "Src::op", "file.cpp", 12);
    static_assert(std::is_same_v<decltype(e), Expected>);
    EXPECT_EQ(e.getNumber(), code);
    std::string expected = "VELA EXCEPTION(" + std::to_string(code) + ":" + typeText + "): desc in Src::op";
    if (code == Exception::ERR_CRASH_RENDER_WINDOW)
        expected += " at ..\\src\\VelaD3D9RenderWindow (line 732)";
    else
        expected += " at file.cpp (line 12)";
    EXPECT_EQ(e.getFullDescription(), expected);
}

TEST(ExceptionTest, FactoryBuildsTheClassAndTypeTextOfEachCode)
{
    expectFactory<0, IOException>("IOException");
    expectFactory<1, InvalidStateException>("InvalidStateException");
    expectFactory<2, InvalidParametersException>("InvalidParametersException");
    expectFactory<3, RenderingAPIException>("RenderingAPIException");
    expectFactory<4, ItemIdentityException>("ItemIdentityException");
    expectFactory<5, ItemIdentityException>("ItemIdentityException");
    expectFactory<6, FileNotFoundException>("FileNotFoundException");
    expectFactory<7, InternalErrorException>("InternalErrorException");
    expectFactory<8, RuntimeAssertionException>("RuntimeAssertionException");
    expectFactory<9, UnimplementedException>("UnimplementedException");
    expectFactory<10, CrashException>("RuntimeAssertionException");
    expectFactory<11, CrashException>("RuntimeAssertionException");
    expectFactory<12, CrashException>("RuntimeAssertionException");
    expectFactory<13, CrashException>("RuntimeAssertionException");
}

TEST(ExceptionTest, ThrowMacroCarriesTheThrowSite)
{
    int line = 0;
    try
    {
        line = __LINE__ + 1;
        VELA_EXCEPT(Exception::ERR_CRASH, "out of memory", "FMallocWindows::malloc");
    }
    catch (const CrashException& e)
    {
        EXPECT_EQ(e.getNumber(), 12);
        EXPECT_EQ(e.getLine(), line);
        EXPECT_NE(e.getFile().find("ExceptionTest.cpp"), std::string::npos);
        EXPECT_NE(e.getFullDescription().find("(12:RuntimeAssertionException)"), std::string::npos);
        return;
    }
    FAIL() << "not caught as CrashException";
}

TEST(ExceptionTest, CopiesRebuildTheirDescription)
{
    InternalErrorException original(7, "a", "b", "InternalErrorException", "f", 3);
    (void)original.what();
    InternalErrorException copy(original);
    EXPECT_EQ(copy.getFullDescription(), original.getFullDescription());
    EXPECT_EQ(typeid(copy), typeid(InternalErrorException));

    Exception target(1, "old", "old", "InvalidStateException", "g", 0);
    (void)target.what(); // caches the old text
    target = original;
    EXPECT_EQ(target.getFullDescription(), "VELA EXCEPTION(7:InternalErrorException): a in b at f (line 3)");
}

TEST(ExceptionTest, ConstructionLogsOnceWithTheEchoMasked)
{
    {
        // Without a log manager nothing is written and nothing fails.
        Exception silent(7, "x", "y", "InternalErrorException", "f", 1);
    }
    CapturedLog captured;
    Exception e(7, "检查到错误", "MallocWindowsCheck", "InternalErrorException", "F", 487);
    std::vector<LoggedMessage> messages = captured.collector().messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, e.getFullDescription());
    EXPECT_EQ(messages[0].level, LML_ERROR);
    EXPECT_TRUE(messages[0].maskDebug);

    Exception shortForm(3, "D", "S");
    EXPECT_EQ(captured.collector().messages().size(), 1u);
}

TEST(ExceptionTest, CallStackSwitchWritesTheStackToTheLog)
{
    CapturedLog captured;
    captured.manager().setCallStackLogOnException(true);
    Exception e(1, "x", "y", "InvalidStateException", "f", 1);
    std::vector<LoggedMessage> messages = captured.collector().messages();
    ASSERT_GE(messages.size(), 3u);
    EXPECT_EQ(messages.front().level, LML_ERROR);
    for (size_t i = 1; i < messages.size(); ++i)
    {
        EXPECT_EQ(messages[i].level, LML_NORMAL);
        EXPECT_FALSE(messages[i].maskDebug);
    }
    EXPECT_EQ(messages.back().text.rfind("保存dump log成功，耗时:", 0), 0u);
    EXPECT_NE(messages.back().text.find("毫秒"), std::string::npos);
}

TEST(ExceptionTest, DumpSwitchWritesTheDumpFileWhenItCan)
{
    CapturedLog captured;
    captured.manager().setMiniDumpOnException(true);
    captured.manager().setDumpFolder(captured.dir().path() + "/missing");
    Exception skipped(1, "x", "y", "InvalidStateException", "f", 1);
    EXPECT_FALSE(captured.collector().contains("保存dmp文件"));

    captured.collector().clear();
    captured.manager().setDumpFolder(captured.dir().path());
    Exception written(1, "x", "y", "InvalidStateException", "f", 1);
    EXPECT_TRUE(std::filesystem::exists(captured.dir().file("vela_except_.dmp")));
    std::vector<LoggedMessage> messages = captured.collector().messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].text.rfind("保存dmp文件" + captured.dir().path() + "\\vela_except_.dmp成功，耗时:", 0), 0u);
    EXPECT_EQ(messages[1].level, LML_NORMAL);
}

} // namespace
