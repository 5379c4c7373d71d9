#include "VelaLogCapture.h"

#include "vela/Exception.h"
#include "vela/LogManager.h"

#include "plat/thread.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <thread>

using namespace Vela;

namespace
{

// letter + thread id + " HH:MM:SS: " + message.
bool isLogLine(const std::string& line, char letter, const std::string& thread, const std::string& message)
{
    std::string head = std::string(1, letter) + thread + " ";
    if (line.compare(0, head.size(), head) != 0 || line.size() != head.size() + 10 + message.size())
        return false;
    std::string time = line.substr(head.size(), 10);
    for (size_t i : {0, 1, 3, 4, 6, 7})
        if (!std::isdigit(static_cast<unsigned char>(time[i])))
            return false;
    return time[2] == ':' && time[5] == ':' && time.compare(8, 2, ": ") == 0 &&
           line.compare(head.size() + 10, std::string::npos, message) == 0;
}

std::vector<std::string> readLines(const std::string& path)
{
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(LogTest, LinesCarryLevelLetterThreadAndTime)
{
    CapturedLog captured;
    const std::pair<int, char> levels[] = {{0, 'D'}, {1, 'I'}, {2, 'N'}, {3, 'W'}, {4, 'E'}, {7, 'U'}};
    for (const auto& [level, letter] : levels)
        captured.log().logMessage("message " + std::to_string(level), LogMessageLevel(level));
    std::vector<std::string> lines = readLines(captured.dir().file("test.log"));
    ASSERT_EQ(lines.size(), 6u);
    std::string thread = std::to_string(plat::getCurrentThreadId());
    for (size_t i = 0; i < lines.size(); ++i)
    {
        EXPECT_TRUE(isLogLine(lines[i], levels[i].second, thread, "message " + std::to_string(levels[i].first)))
            << lines[i];
    }
    EXPECT_EQ(Log::letterLevel('E'), 4);
    EXPECT_EQ(Log::letterLevel('U'), -1);
    EXPECT_EQ(Log::letterLevel('x'), -1);
}

TEST(LogTest, ThresholdDropsBeforeListenersAndFile)
{
    CapturedLog captured;
    captured.manager().setThreshold(3);
    captured.log().logMessage("dropped", LML_NORMAL);
    captured.log().logMessage("kept", LML_WARNING);
    ASSERT_EQ(captured.collector().messages().size(), 1u);
    EXPECT_EQ(captured.collector().messages()[0].text, "kept");
    EXPECT_EQ(readLines(captured.dir().file("test.log")).size(), 1u);
}

TEST(LogTest, MaskedMessagesSkipOnlyTheEcho)
{
    CapturedLog captured;
    captured.log().setDebugOutputEnabled(true);
    testing::internal::CaptureStderr();
    captured.log().logMessage("masked line", LML_NORMAL, true);
    captured.log().logMessage("echoed line", LML_NORMAL, false);
    std::string echoed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(echoed, "echoed line\n");
    ASSERT_EQ(captured.collector().messages().size(), 2u);
    EXPECT_TRUE(captured.collector().messages()[0].maskDebug);
    EXPECT_EQ(readLines(captured.dir().file("test.log")).size(), 2u);
}

TEST(LogTest, DefaultLogFollowsCreationAndDestruction)
{
    ScratchDir dir;
    LogManager manager;
    Log* b = manager.createLog(dir.file("b.log"));
    Log* a = manager.createLog(dir.file("a.log"));
    Log* c = manager.createLog(dir.file("c.log"));
    EXPECT_EQ(manager.getDefaultLog(), c);
    EXPECT_EQ(manager.getLog(dir.file("b.log")), b);
    manager.destroyLog(dir.file("c.log"));
    EXPECT_EQ(manager.getDefaultLog(), a); // first remaining in name order
    EXPECT_EQ(manager.setDefaultLog(b), a);
    manager.destroyLog(a);
    EXPECT_EQ(manager.getDefaultLog(), b);
    EXPECT_THROW(manager.getLog(dir.file("a.log")), InvalidParametersException);
    manager.destroyLog(b);
    EXPECT_EQ(manager.getDefaultLog(), nullptr);
    manager.logMessage("nowhere"); // no default log: ignored
    try
    {
        manager.stream();
        FAIL() << "no exception";
    }
    catch (const InvalidParametersException& e)
    {
        EXPECT_EQ(e.getDescription(), "Default log not found. ");
        EXPECT_EQ(e.getSource(), "LogManager::stream");
    }
}

TEST(LogTest, DestroyByPointerFindsBackslashNames)
{
    ScratchDir dir;
    ScopedCwd cwd(dir.path());
    std::filesystem::create_directory("log");
    LogManager manager;
    Log* log = manager.createLog("log\\vela.log");
    EXPECT_EQ(log->getName(), "log/vela.log");
    manager.destroyLog(log);
    EXPECT_EQ(manager.getDefaultLog(), nullptr);
    EXPECT_THROW(manager.getLog("log\\vela.log"), InvalidParametersException);
}

TEST(LogTest, TakenFileNamesGetANumber)
{
    ScratchDir dir;
    Log first(dir.file("game.log"));
    Log second(dir.file("game.log"));
    Log third(dir.file("game.log"));
    EXPECT_EQ(first.getName(), dir.file("game.log"));
    EXPECT_EQ(second.getName(), dir.file("game1.log"));
    EXPECT_EQ(third.getName(), dir.file("game2.log"));
    second.setDebugOutputEnabled(false);
    second.logMessage("to the second");
    EXPECT_EQ(readLines(dir.file("game1.log")).size(), 1u);
    EXPECT_EQ(readLines(dir.file("game.log")).size(), 0u);
}

TEST(LogTest, UnopenableFileLeavesListenersWorking)
{
    ScratchDir dir;
    Log log(dir.file("no/such/folder/x.log"));
    EXPECT_TRUE(log.isFileSuppressed());
    MessageCollector collector;
    log.setDebugOutputEnabled(false);
    log.addListener(&collector);
    log.logMessage("still heard", LML_WARNING);
    log.removeListener(&collector);
    log.logMessage("unheard", LML_WARNING);
    ASSERT_EQ(collector.messages().size(), 1u);
    EXPECT_EQ(collector.messages()[0].level, LML_WARNING);
}

TEST(LogTest, GetLinesFiltersByLevelAndPattern)
{
    CapturedLog captured;
    Log& log = captured.log();
    log.logMessage("debug", LML_DEBUG);
    log.logMessage("warn one", LML_WARNING);
    log.logMessage("error one", LML_ERROR);
    log.logMessage("unknown level", LogMessageLevel(9));
    log.logMessage("warn two", LML_WARNING);
    std::list<String> lines;
    log.getLines(lines, 3, "");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines.front()[0], 'W');
    lines.clear();
    log.getLines(lines, 0, "*WARN T*");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines.front().find("warn two"), std::string::npos);
    // The file is still written after the read.
    log.logMessage("after", LML_ERROR);
    EXPECT_EQ(readLines(captured.dir().file("test.log")).size(), 6u);
}

TEST(LogTest, StreamsAndTaggedLines)
{
    CapturedLog captured;
    {
        Log::Stream s = captured.manager().stream();
        s << "count " << 12u << " of " << String("parts");
    }
    captured.manager().stream(LML_ERROR, true) << "";
    captured.manager().logTagged("Net", LML_WARNING, "lost");
    captured.manager().logMessage(LML_INFO, "level first");
    std::vector<LoggedMessage> messages = captured.collector().messages();
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0].text, "count 12 of parts");
    EXPECT_EQ(messages[0].level, LML_NORMAL);
    EXPECT_EQ(messages[1].text, "[Net] lost");
    EXPECT_EQ(messages[2].level, LML_INFO);
}

TEST(LogTest, ThreadsWriteWholeLines)
{
    CapturedLog captured;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back(
            [&, t]
            {
                for (int i = 0; i < 200; ++i)
                    LogManager::getSingleton().logMessage("thread " + std::to_string(t) + " line " + std::to_string(i));
            });
    for (std::thread& th : threads)
        th.join();
    std::vector<std::string> lines = readLines(captured.dir().file("test.log"));
    ASSERT_EQ(lines.size(), 800u);
    size_t whole = 0;
    for (const std::string& line : lines)
    {
        size_t at = line.find(": thread ");
        ASSERT_NE(at, std::string::npos) << line;
        std::string message = line.substr(at + 2);
        std::string id = line.substr(1, line.find(' ') - 1);
        whole += isLogLine(line, 'N', id, message) && message.find(" line ") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(whole, lines.size());
}

} // namespace
