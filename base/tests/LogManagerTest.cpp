// The log manager: thresholds kept equal to the lowest level any logger takes, and delivery by level.
#include "tavik/LogManager.h"
#include "tavik/BlankString.h"
#include "tavik/ILogger.h"
#include "tavik/LogFileWriter.h"
#include "tavik/LogSource.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

using namespace Tavik;

namespace
{

struct CountingLogger : ILogger
{
    explicit CountingLogger(const char* only = nullptr) : only(only) {}
    void write(int32_t, const char*) override { ++count; }
    bool accepts(const char* name) override { return !only || std::string(name) == only; }
    const char* only;
    std::atomic<int> count{0};
};

class LogManagerTest : public ::testing::Test
{
protected:
    LogManager manager;
    LogSource fcl{"FCL"};
    LogSource other{"<Client>"};
    CountingLogger a, b;
};

} // namespace

TEST_F(LogManagerTest, NoLoggerMeansThresholdSeven)
{
    fcl.setLogManager(&manager);
    EXPECT_EQ(manager.getGlobalLevel(), 7);
    EXPECT_EQ(fcl.getLevel(), 7);
}

TEST_F(LogManagerTest, GlobalLoggerLowersEverySourceIncludingLaterOnes)
{
    fcl.setLogManager(&manager);
    manager.addLogger(&a, 1, false);
    EXPECT_EQ(manager.getGlobalLevel(), 1);
    EXPECT_EQ(fcl.getLevel(), 1);
    other.setLogManager(&manager);
    EXPECT_EQ(other.getLevel(), 1);

    manager.removeLogger(&a);
    EXPECT_EQ(manager.getGlobalLevel(), 7);
    EXPECT_EQ(fcl.getLevel(), 7);
    EXPECT_EQ(other.getLevel(), 7);
}

TEST_F(LogManagerTest, SetGlobalLevelSevenSilencesLevelFive)
{
    fcl.setLogManager(&manager);
    manager.addLogger(&a, 1, false);
    manager.addLogger(&b, 1, false);
    manager.setGlobalLevel(7);
    EXPECT_EQ(manager.getGlobalLevel(), 7);
    EXPECT_EQ(fcl.getLevel(), 7);
    EXPECT_FALSE(fcl.isEnabled(5));
    fcl.write(5, "f", 1, "dropped");
    EXPECT_EQ(a.count + b.count, 0);
    fcl.write(7, "f", 1, "kept");
    EXPECT_EQ(a.count, 1);
    EXPECT_EQ(b.count, 1);
}

TEST_F(LogManagerTest, AddingAgainKeepsFirstLevel)
{
    manager.addLogger(&a, 1, false);
    manager.addLogger(&a, 3, false);
    EXPECT_EQ(manager.getGlobalLevel(), 1);
    manager.setLoggerLevel(&a, 4);
    EXPECT_EQ(manager.getGlobalLevel(), 4);
}

TEST_F(LogManagerTest, DispatchReachesOnlyLoggersAtOrBelowLevel)
{
    fcl.setLogManager(&manager);
    manager.addLogger(&a, 1, false);
    manager.addLogger(&b, 5, false);
    fcl.write(3, "f", 1, "m");
    EXPECT_EQ(a.count, 1);
    EXPECT_EQ(b.count, 0);
}

TEST_F(LogManagerTest, PerSourceLoggerMatchesByNameBeforeOrAfterRegistration)
{
    CountingLogger onlyFcl("FCL");
    fcl.setLogManager(&manager); // before the logger
    manager.addLogger(&onlyFcl, 2, true);
    other.setLogManager(&manager);
    LogSource lateFcl("FCL"); // after the logger
    lateFcl.setLogManager(&manager);

    EXPECT_EQ(fcl.getLevel(), 2);
    EXPECT_EQ(lateFcl.getLevel(), 2);
    EXPECT_EQ(other.getLevel(), 7);
    fcl.write(2, "f", 1, "m");
    lateFcl.write(2, "f", 1, "m");
    other.write(7, "f", 1, "m");
    EXPECT_EQ(onlyFcl.count, 2);

    manager.setLoggerLevel(&onlyFcl, 4);
    EXPECT_EQ(fcl.getLevel(), 4);

    manager.removeLogger(&onlyFcl);
    EXPECT_EQ(fcl.getLevel(), 7);
    EXPECT_EQ(lateFcl.getLevel(), 7);
    fcl.write(7, "f", 1, "m");
    EXPECT_EQ(onlyFcl.count, 2);
}

TEST_F(LogManagerTest, PerSourceThresholdIsLowestOfGlobalAndOwn)
{
    CountingLogger onlyFcl("FCL");
    fcl.setLogManager(&manager);
    manager.addLogger(&onlyFcl, 5, true);
    manager.addLogger(&a, 3, false);
    EXPECT_EQ(fcl.getLevel(), 3);
    manager.setGlobalLevel(7); // per-source loggers keep their levels
    EXPECT_EQ(fcl.getLevel(), 5);
}

TEST_F(LogManagerTest, LoggerBothGlobalAndAttachedGetsLineTwice)
{
    fcl.setLogManager(&manager);
    manager.addLogger(&a, 1, false);
    manager.addLogger(&a, 1, true);
    fcl.write(5, "f", 1, "m");
    EXPECT_EQ(a.count, 2);
    manager.removeLogger(&a);
    fcl.write(7, "f", 1, "m");
    EXPECT_EQ(a.count, 2);
}

TEST_F(LogManagerTest, UnregisteredSourceLeavesPerSourceLists)
{
    CountingLogger onlyFcl("FCL");
    manager.addLogger(&onlyFcl, 1, true);
    {
        LogSource temp("FCL");
        temp.setLogManager(&manager);
        EXPECT_EQ(temp.getLevel(), 1);
    }
    // The gone source must not be touched when the logger changes or leaves.
    manager.setLoggerLevel(&onlyFcl, 3);
    manager.removeLogger(&onlyFcl);
    manager.unregisterSource(fcl.record()); // never registered: nothing happens
    manager.removeLogger(&b);               // never added: nothing happens
    SUCCEED();
}

TEST_F(LogManagerTest, ThreadsLogWhileLoggersComeAndGo)
{
    fcl.setLogManager(&manager);
    manager.addLogger(&a, 1, false);
    constexpr int threads = 4, lines = 300;
    std::vector<std::thread> writers;
    for (int t = 0; t < threads; ++t)
        writers.emplace_back(
            [this]
            {
                for (int i = 0; i < lines; ++i)
                    fcl.write(5, "f", i, "m");
            });
    for (int i = 0; i < 200; ++i)
    {
        manager.addLogger(&b, 1, i % 2 == 0);
        manager.removeLogger(&b);
    }
    for (auto& w : writers)
        w.join();
    EXPECT_EQ(a.count, threads * lines);
}

TEST(DefaultLogWriter, RegisteredBeforeMainAtLevelOneWithNoFile)
{
    LogManager& manager = LogManager::instance();
    EXPECT_EQ(manager.getGlobalLevel(), 1);
    EXPECT_TRUE(FclLogSource::instance().isEnabled(1));
    LogFileLogger& writer = defaultLogWriter();
    EXPECT_FALSE(writer.writer().file().isOpen());
    EXPECT_TRUE(writer.accepts("anything"));
    FclLogSource::instance().write(5, "f", 1, "dropped by the closed writer");
    EXPECT_TRUE(blankString.empty());
    EXPECT_TRUE(tableBlankString.empty());
}
