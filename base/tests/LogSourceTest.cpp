// Log sources: the line header, newline rules, thresholds and naming.
#include "tavik/LogSource.h"
#include "tavik/ILogger.h"
#include "tavik/LogManager.h"

#include "log/LogLine.h"

#include "plat/thread.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

using namespace Tavik;

namespace
{

struct CaptureLogger : ILogger
{
    std::vector<std::pair<int32_t, std::string>> lines;
    void write(int32_t level, const char* text) override { lines.emplace_back(level, text); }
    bool accepts(const char*) override { return true; }
};

plat::SYSTEMTIME makeTime(int month, int day, int hour, int minute, int second, int ms)
{
    plat::SYSTEMTIME t;
    t.wYear = 2016;
    t.wMonth = plat::WORD(month);
    t.wDay = plat::WORD(day);
    t.wHour = plat::WORD(hour);
    t.wMinute = plat::WORD(minute);
    t.wSecond = plat::WORD(second);
    t.wMilliseconds = plat::WORD(ms);
    return t;
}

std::string format(int level, const plat::SYSTEMTIME& time, const char* name, const char* file, int line, uint32_t tid,
                   const char* message)
{
    char buffer[LOG_LINE_SIZE];
    int length = formatLogLine(buffer, level, time, name, file, line, tid, message);
    EXPECT_EQ(size_t(length), std::strlen(buffer));
    return buffer;
}

} // namespace

TEST(LogLine, HeaderFieldsAndNewlineRules)
{
    const plat::SYSTEMTIME t = makeTime(12, 20, 14, 5, 9, 7);
    struct Case
    {
        int level;
        const char* name;
        const char* file;
        int line;
        uint32_t tid;
        const char* message;
        const char* expected;
    } cases[] = {
        {5, "FCL", "C:\\work\\src\\EventServer.cpp", 836, 2748, "hello",
         "E|1220 14:05:09.007|FCL|EventServer.cpp|836|abc|hello\n"},
        {5, "FCL", "/home/u/src/Event.cpp", 1, 1, "x\n", "E|1220 14:05:09.007|FCL|Event.cpp|1|1|x\n"},
        {2, "<GLOBAL>", "a\\b/c\\d/Mixed.cpp", 10, 0xFFFFFFFF, "",
         "I|1220 14:05:09.007|<GLOBAL>|Mixed.cpp|10|ffffffff|\n"},
        {3, "N", "a/b\\c/d\\Other.cpp", 0, 0x10, "m", "N|1220 14:05:09.007|N|Other.cpp|0|10|m\n"},
        {4, "FCL", "bare.cpp", 7, 7, "a|b", "W|1220 14:05:09.007|FCL|bare.cpp|7|7|a|b\n"},
        {7, "a|b", "dir/", 7, 7, "two\n\n", "S|1220 14:05:09.007|a|b||7|7|two\n\n"},
        {0, "FCL", "", 7, 7, "m", "L|1220 14:05:09.007|FCL||7|7|m\n"},
        {1, "FCL", "f", 7, 7, "m", "D|1220 14:05:09.007|FCL|f|7|7|m\n"},
        {6, "FCL", "f", 7, 7, "m", "F|1220 14:05:09.007|FCL|f|7|7|m\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(format(c.level, t, c.name, c.file, c.line, c.tid, c.message), c.expected) << c.file;
}

TEST(LogLine, TimeFieldsArePadded)
{
    struct Case
    {
        plat::SYSTEMTIME time;
        const char* stamp;
    } cases[] = {
        {makeTime(1, 2, 3, 4, 5, 7), "0102 03:04:05.007"},
        {makeTime(12, 31, 23, 59, 59, 999), "1231 23:59:59.999"},
        {makeTime(10, 10, 0, 0, 0, 0), "1010 00:00:00.000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(format(5, c.time, "FCL", "f", 1, 1, "m"), std::string("E|") + c.stamp + "|FCL|f|1|1|m\n");
}

TEST(LogLine, LongMessageIsCutKeepingHeaderAndNewline)
{
    std::string message(6000, 'x');
    std::string line = format(5, makeTime(1, 1, 1, 1, 1, 1), "FCL", "f.cpp", 1, 1, message.c_str());
    EXPECT_EQ(line.size(), size_t(LOG_LINE_SIZE - 1));
    EXPECT_EQ(line.rfind("E|0101 01:01:01.001|FCL|f.cpp|1|1|", 0), 0u);
    EXPECT_EQ(line.back(), '\n');
    EXPECT_EQ(line[line.size() - 2], 'x');
}

class LogSourceTest : public ::testing::Test
{
protected:
    LogManager manager;
    CaptureLogger logger;
};

TEST_F(LogSourceTest, WriteBuildsLineWithCallerThreadAndDispatches)
{
    LogSource source("FCL");
    source.setLogManager(&manager);
    manager.addLogger(&logger, 1, false);

    source.write(5, "C:\\src\\LogSourceTest.cpp", 836, "hello");
    ASSERT_EQ(logger.lines.size(), 1u);
    EXPECT_EQ(logger.lines[0].first, 5);
    char tid[16];
    std::snprintf(tid, sizeof tid, "%x", unsigned(plat::getCurrentThreadId()));
    EXPECT_TRUE(matchesShape(logger.lines[0].second,
                             std::string("E|#### ##:##:##.###|FCL|LogSourceTest.cpp|836|") + tid + "|hello\n"))
        << logger.lines[0].second;

    source.writeRaw(3, "raw text");
    ASSERT_EQ(logger.lines.size(), 2u);
    EXPECT_EQ(logger.lines[1], std::make_pair(3, std::string("raw text")));
}

TEST_F(LogSourceTest, ThresholdFollowsLoggers)
{
    LogSource source("FCL");
    EXPECT_EQ(source.getLevel(), 7);
    source.setLogManager(&manager);
    EXPECT_FALSE(source.isEnabled(5));
    EXPECT_TRUE(source.isEnabled(7));

    manager.addLogger(&logger, 1, false);
    EXPECT_FALSE(source.isEnabled(0));
    for (int level = 1; level <= 7; ++level)
        EXPECT_TRUE(source.isEnabled(level)) << level;
}

TEST_F(LogSourceTest, SourceWithoutManagerWritesNothing)
{
    manager.addLogger(&logger, 1, false);
    LogSource source("FCL");
    source.write(7, "f", 1, "never registered");
    source.setLogManager(&manager);
    source.setLogManager(nullptr);
    EXPECT_EQ(source.logManager(), nullptr);
    source.write(7, "f", 1, "after leaving");
    source.writeRaw(7, "raw");
    EXPECT_TRUE(logger.lines.empty());
}

TEST_F(LogSourceTest, DestructorUnregisters)
{
    manager.addLogger(&logger, 1, false);
    {
        LogSource source("temp");
        source.setLogManager(&manager);
    }
    // A later source at the same address starts clean; the registry holds no stale record.
    LogSource other("other");
    other.setLogManager(&manager);
    other.write(5, "f", 1, "m");
    EXPECT_EQ(logger.lines.size(), 1u);
}

TEST(LogSourceNaming, ParentAndSetName)
{
    LogSource parent("Game");
    struct Case
    {
        const char* given;
        bool withParent;
        const char* expected;
    } cases[] = {
        {"Net", true, "Game.Net"},
        {"a.b.Net", true, "Game.Net"},
        {"Net", false, "Net"},
        {"a.b.Net", false, "Net"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LogSource(c.given, c.withParent ? &parent : nullptr).name(), c.expected) << c.given;

    LogSource dotted("A.x", &parent);
    EXPECT_EQ(dotted.name(), "Game.x");
    dotted.setName("B");
    EXPECT_EQ(dotted.name(), "Game.B");
    LogSource plain("x");
    plain.setName("B");
    EXPECT_EQ(plain.name(), "B");
}

TEST(LogSourceNaming, SetNameRematchesPerSourceLoggers)
{
    struct OnlyB : CaptureLogger
    {
        bool accepts(const char* name) override { return std::string(name) == "B"; }
    } onlyB;
    LogManager manager;
    manager.addLogger(&onlyB, 2, true);
    LogSource source("A");
    source.setLogManager(&manager);
    EXPECT_EQ(source.getLevel(), 7);
    source.setName("B");
    EXPECT_EQ(source.getLevel(), 2);
    source.write(2, "f", 1, "m");
    EXPECT_EQ(onlyB.lines.size(), 1u);
}

TEST(SharedSources, NamesAndRegistration)
{
    FclLogSource& fcl = FclLogSource::instance();
    GlobalLogSource& global = GlobalLogSource::instance();
    EXPECT_EQ(fcl.name(), "FCL");
    EXPECT_EQ(global.name(), "<GLOBAL>");
    EXPECT_EQ(fcl.logManager(), &LogManager::instance());
    EXPECT_EQ(global.logManager(), &LogManager::instance());
    EXPECT_EQ(&FclLogSource::instance(), &fcl);
}

TEST(SharedSources, FirstUseFromManyThreadsMakesOneSource)
{
    std::vector<LogSource*> seen(8);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&seen, i] { seen[i] = &GlobalLogSource::instance(); });
    for (auto& t : threads)
        t.join();
    for (LogSource* s : seen)
        EXPECT_EQ(s, seen[0]);
}
