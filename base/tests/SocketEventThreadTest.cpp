#include "tavik/NetErrorLog.h"
#include "tavik/ThreadRoute.h"

#include "NetTestSupport.h"

#include "plat/kernel.h"
#include "plat/thread.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace
{

// Remembers each call with the thread that made it.
class CountingSink final : public Tavik::IEventSink
{
public:
    void onEvent(int32_t cookie) override
    {
        std::lock_guard lock(mutex_);
        events.push_back(cookie);
        threads.push_back(plat::getCurrentThreadId());
        changed_.notify_all();
    }
    void onRemoved(int32_t cookie) override
    {
        std::lock_guard lock(mutex_);
        removed.push_back(cookie);
    }
    bool waitForEvents(size_t n)
    {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, 10s, [&] { return events.size() >= n; });
    }
    std::vector<int32_t> snapshot()
    {
        std::lock_guard lock(mutex_);
        return events;
    }

    std::vector<int32_t> events;
    std::vector<plat::DWORD> threads;
    std::vector<int32_t> removed;

private:
    std::mutex mutex_;
    std::condition_variable changed_;
};

class SocketEventThreadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        route_ = Tavik::CThreadRoute::create();
        ASSERT_NE(route_, nullptr);
    }
    void TearDown() override { route_->release(); }

    void signal(int32_t cookie) { ASSERT_TRUE(plat::setEvent(route_->getEvent(cookie))); }

    NetLogFolder log_;
    Tavik::CThreadRoute* route_ = nullptr;
};

TEST_F(SocketEventThreadTest, SignalledHandlesReachTheirSinksOnTheRouteThread)
{
    ASSERT_TRUE(route_->start());
    CountingSink a;
    CountingSink b;
    int32_t cookieA = 0;
    int32_t cookieB = 0;
    ASSERT_TRUE(route_->addEvent(&a, &cookieA));
    ASSERT_TRUE(route_->addEvent(&b, &cookieB));
    EXPECT_GT(cookieB, cookieA);
    signal(cookieB);
    ASSERT_TRUE(b.waitForEvents(1));
    signal(cookieA);
    ASSERT_TRUE(a.waitForEvents(1));
    EXPECT_EQ(a.snapshot(), std::vector<int32_t>{cookieA});
    EXPECT_EQ(b.snapshot(), std::vector<int32_t>{cookieB});
    EXPECT_EQ(a.threads.front(), route_->getThreadId());
    EXPECT_NE(a.threads.front(), plat::getCurrentThreadId());
}

TEST_F(SocketEventThreadTest, RemovingTheFirstKeepsTheOthersInOrder)
{
    ASSERT_TRUE(route_->start());
    CountingSink sinks[3];
    int32_t cookies[3] = {};
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(route_->addEvent(&sinks[i], &cookies[i]));
    route_->removeEvent(cookies[0]);
    EXPECT_EQ(sinks[0].removed, std::vector<int32_t>{cookies[0]});
    EXPECT_EQ(route_->getEvent(cookies[0]), nullptr);
    for (int i = 1; i < 3; ++i)
    {
        signal(cookies[i]);
        ASSERT_TRUE(sinks[i].waitForEvents(1));
        EXPECT_EQ(sinks[i].snapshot(), std::vector<int32_t>{cookies[i]});
    }
    EXPECT_TRUE(sinks[0].snapshot().empty());
    // A cookie is never handed out twice.
    int32_t again = 0;
    ASSERT_TRUE(route_->addEvent(&sinks[0], &again));
    EXPECT_GT(again, cookies[2]);
}

TEST_F(SocketEventThreadTest, The64thRegistrationIsRefused)
{
    ASSERT_TRUE(route_->start());
    CountingSink sink;
    std::vector<int32_t> cookies;
    for (int i = 0; i < 63; ++i)
    {
        int32_t cookie = 0;
        ASSERT_TRUE(route_->addEvent(&sink, &cookie)) << i;
        cookies.push_back(cookie);
    }
    int32_t cookie = -1;
    EXPECT_FALSE(route_->addEvent(&sink, &cookie));
    EXPECT_EQ(cookie, 0);
    EXPECT_TRUE(log_.contains("Thread Route AddEvent, nUserEventCount error!"));
    // The last of the 63 is still served.
    signal(cookies.back());
    ASSERT_TRUE(sink.waitForEvents(1));
    EXPECT_EQ(sink.snapshot(), std::vector<int32_t>{cookies.back()});
}

TEST_F(SocketEventThreadTest, SecondStartIsRefusedWithALogLine)
{
    ASSERT_TRUE(route_->start());
    const plat::HANDLE thread = route_->getThread();
    EXPECT_TRUE(route_->start());
    EXPECT_EQ(route_->getThread(), thread);
    EXPECT_TRUE(log_.contains("Thread Route Start failed!!! NULL!=thread handle"));
    route_->stop(3000);
    EXPECT_EQ(route_->getThread(), nullptr);
    // Stopped, the thread has ended; a new start makes a new one.
    EXPECT_TRUE(route_->start());
    CountingSink sink;
    int32_t cookie = 0;
    ASSERT_TRUE(route_->addEvent(&sink, &cookie));
    signal(cookie);
    EXPECT_TRUE(sink.waitForEvents(1));
}

TEST_F(SocketEventThreadTest, RegistrationsMadeBeforeStartAreServedAfterIt)
{
    CountingSink sink;
    int32_t cookie = 0;
    ASSERT_TRUE(route_->addEvent(&sink, &cookie));
    ASSERT_TRUE(route_->start());
    signal(cookie);
    EXPECT_TRUE(sink.waitForEvents(1));
}

TEST(NetErrorLogTest, LinesCarryTimeThreadAndAMessageCutTo1023Bytes)
{
    NetLogFolder log;
    Tavik::writeNetErrorLog("错误消息(%s),ErrCode(%d)", "与服务器失去联系", 10054);
    Tavik::writeNetErrorLog("%s", std::string(2000, 'x').c_str());
    const std::string text = log.read();
    const size_t first = text.find('\n');
    ASSERT_NE(first, std::string::npos);
    const std::string line = text.substr(0, first);
    // "[yyyy-mm-dd HH:MM:SS(#tid)]:message"
    const std::string tail =
        "(#" + std::to_string(plat::getCurrentThreadId()) + ")]:错误消息(与服务器失去联系),ErrCode(10054)";
    ASSERT_EQ(line.size(), 20 + tail.size());
    EXPECT_EQ(line[0], '[');
    EXPECT_EQ(line[5], '-');
    EXPECT_EQ(line[11], ' ');
    EXPECT_EQ(line.substr(20), tail);
    const std::string second = text.substr(first + 1);
    const size_t colon = second.find("]:");
    ASSERT_NE(colon, std::string::npos);
    EXPECT_EQ(second.substr(colon + 2), std::string(1023, 'x') + "\n");
}

TEST(NetErrorLogTest, WithoutTheFolderTheLineIsDropped)
{
    NetLogFolder log;
    std::filesystem::remove_all(std::filesystem::path(log.path()) / "Log");
    plat::flushPathCache();
    Tavik::writeNetErrorLog("lost");
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(log.path()) / "Log"));
}

} // namespace
