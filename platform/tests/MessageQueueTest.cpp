#include "WindowFixture.h"

#include "plat/clock.h"
#include "plat/thread.h"

#include <gmock/gmock.h>

#include <chrono>
#include <thread>

namespace plat::testing
{
namespace
{

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

const HWND kThreadOnly = reinterpret_cast<HWND>(intptr_t{-1});

class MessageQueueTest : public WindowFixture
{
protected:
    // Retrieves with PM_REMOVE until empty; answers the message numbers in order.
    static std::vector<UINT> takeAll(HWND filter = nullptr, UINT min = 0, UINT max = 0)
    {
        std::vector<UINT> out;
        MSG m;
        while (out.size() < 20000 && peekMessage(&m, filter, min, max, PM_REMOVE))
        {
            out.push_back(m.message);
            dispatchMessage(&m);
        }
        return out;
    }

    // Pumps the calling thread until done is set.
    static void pumpUntil(const std::atomic<bool>& done)
    {
        while (!done)
        {
            drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
};

TEST_F(MessageQueueTest, PostedMessagesComeInFifoOrderWithTheirNumbers)
{
    HWND h = make();
    for (UINT i = 0; i < 5; ++i)
        ASSERT_TRUE(postMessage(h, WM_USER + 123, i, LPARAM(i) * 10));
    MSG m;
    for (UINT i = 0; i < 5; ++i)
    {
        ASSERT_TRUE(peekMessage(&m, nullptr, 0, 0, PM_REMOVE));
        EXPECT_EQ(m.hwnd, h);
        EXPECT_EQ(m.message, 1147u);
        EXPECT_EQ(m.wParam, i);
        EXPECT_EQ(m.lParam, LPARAM(i) * 10);
    }
    EXPECT_FALSE(peekMessage(&m, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(MessageQueueTest, RetrievalOrderIsPostedQuitInputPaintTimer)
{
    ManualClock clock(1000);
    ScopedClock scoped(clock);
    HWND h = make();
    ASSERT_NE(setTimer(h, 7, 100, nullptr), 0u);
    clock.advanceMilliseconds(100);
    ASSERT_TRUE(invalidateRect(h, nullptr, TRUE));
    ASSERT_TRUE(postInputMessage(MSG{h, WM_MOUSEMOVE, 0, 0, 0, {}}));
    postQuitMessage(3);
    ASSERT_TRUE(postMessage(h, WM_USER + 1, 0, 0));
    ASSERT_TRUE(postMessage(nullptr, WM_USER + 2, 0, 0)); // a thread message
    // WM_PAINT repeats until the default procedure validates it during dispatch.
    EXPECT_THAT(takeAll(), ElementsAre(WM_USER + 1, WM_USER + 2, WM_QUIT, WM_MOUSEMOVE, WM_PAINT, WM_TIMER));
}

TEST_F(MessageQueueTest, PaintRepeatsUntilValidated)
{
    HWND h = make();
    hook() = [](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT>
    { return m == WM_PAINT ? std::optional<LRESULT>(0) : std::nullopt; }; // ignores WM_PAINT
    invalidateRect(h, nullptr, FALSE);
    MSG m;
    for (int i = 0; i < 3; ++i)
    {
        ASSERT_TRUE(peekMessage(&m, nullptr, 0, 0, PM_REMOVE));
        EXPECT_EQ(m.message, WM_PAINT);
        dispatchMessage(&m);
    }
    clearSeen();
    updateWindow(h); // sends WM_PAINT at once while invalid
    EXPECT_THAT(seenMessages(h), ElementsAre(WM_PAINT));
    validateRect(h, nullptr);
    EXPECT_FALSE(peekMessage(&m, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(MessageQueueTest, FiltersByWindowAndRange)
{
    HWND a = make();
    HWND b = make();
    ASSERT_TRUE(postMessage(a, WM_USER + 1, 0, 0));
    ASSERT_TRUE(postMessage(b, WM_USER + 2, 0, 0));
    ASSERT_TRUE(postThreadMessage(getCurrentThreadId(), WM_APP + 1, 0, 0));
    ASSERT_TRUE(postMessage(a, WM_USER + 3, 0, 0));
    struct Case
    {
        HWND filter;
        UINT min, max;
        UINT expected; // 0: nothing
    };
    const Case cases[] = {
        {nullptr, 0, 0, WM_USER + 1},
        {b, 0, 0, WM_USER + 2},
        {kThreadOnly, 0, 0, WM_APP + 1},
        {nullptr, WM_USER + 2, WM_USER + 3, WM_USER + 2},
        {a, WM_USER + 2, WM_USER + 3, WM_USER + 3},
        {b, WM_USER + 3, WM_USER + 3, 0},
        {nullptr, WM_APP + 2, 0xFFFF, 0},
    };
    for (const Case& c : cases)
    {
        MSG m{};
        const BOOL got = peekMessage(&m, c.filter, c.min, c.max, PM_NOREMOVE);
        EXPECT_EQ(got != FALSE, c.expected != 0) << c.expected;
        if (got)
        {
            EXPECT_EQ(m.message, c.expected);
        }
    }
    // Taking one from the middle keeps the others in order.
    EXPECT_THAT(takeAll(b), ElementsAre(WM_USER + 2));
    EXPECT_THAT(takeAll(), ElementsAre(WM_USER + 1, WM_APP + 1, WM_USER + 3));
}

TEST_F(MessageQueueTest, QuitComesAfterPostedMessagesAndCarriesTheExitCode)
{
    HWND h = make();
    postQuitMessage(-1);
    ASSERT_TRUE(postMessage(h, WM_USER, 0, 0));
    MSG m;
    ASSERT_TRUE(peekMessage(&m, nullptr, WM_USER, WM_USER, PM_NOREMOVE));
    EXPECT_EQ(m.message, WM_USER);
    ASSERT_EQ(getMessage(&m, nullptr, 0, 0), 1);
    EXPECT_EQ(m.message, WM_USER);

    // Quit ignores the number range but not a window filter; PM_NOREMOVE keeps it.
    EXPECT_FALSE(peekMessage(&m, h, 0, 0, PM_NOREMOVE));
    ASSERT_TRUE(peekMessage(&m, nullptr, WM_USER, WM_USER, PM_NOREMOVE));
    EXPECT_EQ(m.message, WM_QUIT);
    EXPECT_EQ(getMessage(&m, nullptr, WM_USER, WM_USER), 0);
    EXPECT_EQ(m.message, WM_QUIT);
    EXPECT_EQ(static_cast<int>(m.wParam), -1);
    EXPECT_FALSE(peekMessage(&m, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(MessageQueueTest, QueueHoldsTenThousandPostedMessages)
{
    HWND h = make();
    for (int i = 0; i < 10000; ++i)
        ASSERT_TRUE(postMessage(h, WM_USER, i, 0, std::make_unique<CountedAttachment>(i))) << i;
    EXPECT_EQ(CountedAttachment::live, 10000);
    setLastError(0);
    EXPECT_FALSE(postMessage(h, WM_USER, 0, 0, std::make_unique<CountedAttachment>(-1)));
    EXPECT_EQ(getLastError(), ERROR_NOT_ENOUGH_QUOTA);
    EXPECT_EQ(CountedAttachment::live, 10000); // the refused one is released
    EXPECT_FALSE(postThreadMessage(getCurrentThreadId(), WM_USER, 0, 0));
    EXPECT_EQ(getLastError(), ERROR_NOT_ENOUGH_QUOTA);

    MSG m;
    ASSERT_TRUE(peekMessage(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.wParam, 0u);
    EXPECT_TRUE(postMessage(h, WM_USER, 10000, 0));
    EXPECT_EQ(drain(), 10000);
    EXPECT_EQ(CountedAttachment::live, 0);
}

TEST_F(MessageQueueTest, PostsFromOtherThreadsKeepEachSendersOrder)
{
    HWND h = make();
    const DWORD mainId = getCurrentThreadId();
    constexpr int kThreads = 4, kEach = 2000;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back(
            [=]
            {
                for (int i = 0; i < kEach; ++i)
                {
                    // Half to the window, half to the thread.
                    const BOOL ok = (i % 2) ? postMessage(h, WM_USER, t, i) : postThreadMessage(mainId, WM_USER, t, i);
                    EXPECT_TRUE(ok);
                }
            });
    std::vector<LPARAM> last(kThreads, -1);
    MSG m;
    for (int n = 0; n < kThreads * kEach; ++n)
    {
        ASSERT_EQ(getMessage(&m, nullptr, 0, 0), 1);
        ASSERT_LT(m.wParam, WPARAM(kThreads));
        EXPECT_EQ(m.lParam, last[m.wParam] + 1);
        EXPECT_EQ(m.hwnd, (m.lParam % 2) ? h : nullptr);
        last[m.wParam] = m.lParam;
    }
    for (std::thread& t : threads)
        t.join();
    EXPECT_FALSE(peekMessage(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_FALSE(postThreadMessage(0xFFFFFFF0u, WM_USER, 0, 0));
    EXPECT_EQ(getLastError(), ERROR_INVALID_THREAD_ID);
}

TEST_F(MessageQueueTest, GetMessageWaitsForAPost)
{
    HWND h = make();
    std::thread t(
        [h]
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            postMessage(h, WM_USER + 9, 0, 0);
        });
    MSG m;
    EXPECT_EQ(getMessage(&m, nullptr, 0, 0), 1);
    EXPECT_EQ(m.message, WM_USER + 9);
    t.join();
}

TEST_F(MessageQueueTest, SendMessageFromAnotherThreadRunsOnTheOwner)
{
    HWND h = make();
    const DWORD mainId = getCurrentThreadId();
    std::atomic<HWND> workerWindow{nullptr};
    hook() = [&](HWND, UINT m, WPARAM w, LPARAM) -> std::optional<LRESULT>
    {
        if (m == WM_USER + 5)
        {
            EXPECT_EQ(getCurrentThreadId(), mainId);
            // Calls back into the waiting sender, which must serve it while it waits.
            return LRESULT(w) * 2 + sendMessage(workerWindow, WM_USER + 6, 0, 0);
        }
        if (m == WM_USER + 6)
        {
            EXPECT_NE(getCurrentThreadId(), mainId);
            return 1;
        }
        return std::nullopt;
    };
    std::atomic<bool> done{false};
    LRESULT result = 0;
    std::thread t(
        [&]
        {
            workerWindow = createWindowEx(0, kClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
            result = sendMessage(h, WM_USER + 5, 20, 0);
            destroyWindow(workerWindow);
            done = true;
        });
    pumpUntil(done);
    t.join();
    EXPECT_EQ(result, 41);
}

TEST_F(MessageQueueTest, SendMessageToAThreadThatEndsAnswersZero)
{
    std::atomic<HWND> target{nullptr};
    std::atomic<bool> sending{false};
    std::thread t(
        [&]
        {
            target = createWindowEx(0, kClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
            while (!sending)
                std::this_thread::yield();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            // Ends without ever pumping.
        });
    while (!target)
        std::this_thread::yield();
    sending = true;
    EXPECT_EQ(sendMessage(target, WM_USER, 0, 0), 0);
    t.join();
    EXPECT_FALSE(isWindow(target));
}

TEST_F(MessageQueueTest, WindowTimersFollowThePlatClock)
{
    ManualClock clock(0xFFFFFF00ull); // across the 32-bit wrap
    ScopedClock scoped(clock);
    HWND h = make();
    ASSERT_EQ(setTimer(h, 143, 200, nullptr), 143u);
    MSG m;
    EXPECT_FALSE(peekMessage(&m, nullptr, 0, 0, PM_REMOVE));
    clock.advanceMilliseconds(199);
    EXPECT_FALSE(peekMessage(&m, nullptr, 0, 0, PM_REMOVE));
    clock.advanceMilliseconds(1);
    ASSERT_TRUE(peekMessage(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.hwnd, h);
    EXPECT_EQ(m.message, WM_TIMER);
    EXPECT_EQ(m.wParam, 143u);
    EXPECT_EQ(m.lParam, 0);
    EXPECT_FALSE(peekMessage(&m, nullptr, 0, 0, PM_REMOVE));

    // Five periods late still gives one WM_TIMER; the next is a full period after it was taken.
    clock.advanceMilliseconds(1000);
    EXPECT_THAT(takeAll(), ElementsAre(WM_TIMER));
    clock.advanceMilliseconds(199);
    EXPECT_THAT(takeAll(), ElementsAre());
    clock.advanceMilliseconds(1);
    ASSERT_TRUE(peekMessage(&m, nullptr, 0, 0, PM_NOREMOVE));
    ASSERT_TRUE(peekMessage(&m, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_THAT(takeAll(), ElementsAre(WM_TIMER));

    EXPECT_TRUE(killTimer(h, 143));
    EXPECT_FALSE(killTimer(h, 143));
    clock.advanceMilliseconds(1000);
    EXPECT_THAT(takeAll(), ElementsAre());

    // Periods below the minimum are raised to 10 ms; a destroyed window's timers go with it.
    ASSERT_NE(setTimer(h, 1, 1, nullptr), 0u);
    clock.advanceMilliseconds(9);
    EXPECT_THAT(takeAll(), ElementsAre());
    clock.advanceMilliseconds(1);
    EXPECT_THAT(takeAll(), ElementsAre(WM_TIMER));
    destroyWindow(h);
    clock.advanceMilliseconds(100);
    EXPECT_THAT(takeAll(), ElementsAre());
}

struct TimerCall
{
    HWND hwnd;
    UINT message;
    UINT_PTR id;
};
std::vector<TimerCall> timerCalls;
void recordTimer(HWND hwnd, UINT message, UINT_PTR id, DWORD)
{
    timerCalls.push_back(TimerCall{hwnd, message, id});
}

TEST_F(MessageQueueTest, TimerProcsAreCalledByDispatch)
{
    ManualClock clock(1000);
    ScopedClock scoped(clock);
    timerCalls.clear();
    const UINT_PTR a = setTimer(nullptr, 0, 50, &recordTimer);
    const UINT_PTR b = setTimer(nullptr, 0, 60, &recordTimer);
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    EXPECT_NE(a, b);
    EXPECT_EQ(setTimer(nullptr, a, 80, &recordTimer), a); // an existing thread timer is reset

    clock.advanceMilliseconds(60);
    MSG m;
    ASSERT_TRUE(peekMessage(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, WM_TIMER);
    EXPECT_EQ(m.hwnd, nullptr);
    EXPECT_EQ(m.wParam, b);
    EXPECT_EQ(dispatchMessage(&m), 0);
    ASSERT_EQ(timerCalls.size(), 1u);
    EXPECT_EQ(timerCalls[0].id, b);
    EXPECT_EQ(timerCalls[0].message, WM_TIMER);

    HWND h = make();
    ASSERT_EQ(setTimer(h, 9, 10, &recordTimer), 9u);
    clock.advanceMilliseconds(20);
    takeAll();
    ASSERT_EQ(timerCalls.size(), 3u); // the earliest due first: h's at 1070, then a's at 1080
    EXPECT_EQ(timerCalls[1].hwnd, h);
    EXPECT_EQ(timerCalls[1].id, 9u);
    EXPECT_EQ(timerCalls[2].id, a);
    EXPECT_THAT(seenMessages(h), ::testing::Not(::testing::Contains(WM_TIMER))); // the callback, not the procedure

    EXPECT_TRUE(killTimer(nullptr, a));
    EXPECT_TRUE(killTimer(nullptr, b));
    EXPECT_TRUE(killTimer(h, 9));

    // A posted WM_TIMER naming a callback that is no live timer calls nothing.
    ASSERT_TRUE(postMessage(h, WM_TIMER, 9, reinterpret_cast<LPARAM>(&recordTimer)));
    takeAll();
    EXPECT_EQ(timerCalls.size(), 3u);
}

TEST_F(MessageQueueTest, AttachmentIsReadableDuringDispatchAndReleasedAfter)
{
    HWND h = make();
    std::vector<int> read;
    hook() = [&](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT>
    {
        if (m != WM_USER + 123)
            return std::nullopt;
        auto* a = dynamic_cast<CountedAttachment*>(currentMessageAttachment());
        read.push_back(a ? a->value : 0);
        if (a && a->value == 1)
        {
            // A nested loop dispatches the next message; the outer attachment comes back afterwards.
            drain();
            auto* again = dynamic_cast<CountedAttachment*>(currentMessageAttachment());
            read.push_back(again ? again->value : 0);
        }
        return 0;
    };
    ASSERT_TRUE(postMessage(h, WM_USER + 123, 0, 0, std::make_unique<CountedAttachment>(1)));
    ASSERT_TRUE(postMessage(h, WM_USER + 123, 0, 0, std::make_unique<CountedAttachment>(2)));
    ASSERT_TRUE(postMessage(h, WM_USER + 123, 0, 0));

    MSG m;
    ASSERT_TRUE(peekMessage(&m, nullptr, 0, 0, PM_NOREMOVE));
    dispatchMessage(&m); // not taken from the queue: no attachment
    EXPECT_EQ(CountedAttachment::live, 2);
    drain();
    EXPECT_THAT(read, ElementsAre(0, 1, 2, 0, 1));
    EXPECT_EQ(CountedAttachment::live, 0);
    EXPECT_EQ(currentMessageAttachment(), nullptr);
}

TEST_F(MessageQueueTest, AttachmentsOfDroppedMessagesAreReleased)
{
    HWND h = make();
    HWND other = make();
    // Destroying a window drops its pending messages.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(postMessage(h, WM_USER, 0, 0, std::make_unique<CountedAttachment>(i)));
    ASSERT_TRUE(postMessage(other, WM_USER, 0, 0, std::make_unique<CountedAttachment>(9)));
    destroyWindow(h);
    EXPECT_EQ(CountedAttachment::live, 1);

    // A post to a dead window releases its attachment at once.
    EXPECT_FALSE(postMessage(h, WM_USER, 0, 0, std::make_unique<CountedAttachment>(5)));
    EXPECT_EQ(getLastError(), ERROR_INVALID_WINDOW_HANDLE);
    EXPECT_EQ(CountedAttachment::live, 1);

    // Taken but never dispatched: released by the next retrieval.
    ASSERT_TRUE(postMessage(other, WM_USER + 1, 0, 0));
    MSG m;
    ASSERT_TRUE(peekMessage(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(CountedAttachment::live, 1);
    ASSERT_TRUE(peekMessage(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(CountedAttachment::live, 0);
    EXPECT_THAT(takeAll(), ElementsAre());
}

TEST_F(MessageQueueTest, AttachmentsAreReleasedWhenTheQueueThreadEnds)
{
    std::atomic<HWND> target{nullptr};
    std::atomic<bool> posted{false};
    std::thread t(
        [&]
        {
            target = createWindowEx(0, kClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
            while (!posted)
                std::this_thread::yield();
        });
    while (!target)
        std::this_thread::yield();
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(postMessage(target, WM_USER + 123, 0, 0, std::make_unique<CountedAttachment>(i)));
    EXPECT_EQ(CountedAttachment::live, 4);
    posted = true;
    t.join();
    EXPECT_EQ(CountedAttachment::live, 0);
    EXPECT_FALSE(postMessage(target, WM_USER, 0, 0, std::make_unique<CountedAttachment>(5)));
    EXPECT_EQ(CountedAttachment::live, 0);
}

} // namespace
} // namespace plat::testing
