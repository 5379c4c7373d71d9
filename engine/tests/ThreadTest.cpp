#include "vela/Thread.h"
#include "vela/Event.h"
#include "vela/Exception.h"
#include "vela/Mutex.h"
#include "vela/Runnable.h"
#include "vela/ThreadLocalStorage.h"

#include "plat/clock.h"
#include "plat/kernel.h"
#include "plat/thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace Vela;

namespace
{

// Expects a std::exception whose text is exactly text.
template <class F>
void expectThrowText(F&& f, const char* text)
{
    try
    {
        f();
        ADD_FAILURE() << "no exception, expected \"" << text << "\"";
    }
    catch (const Exception& e)
    {
        ADD_FAILURE() << "engine exception " << e.what() << ", expected \"" << text << "\"";
    }
    catch (const std::exception& e)
    {
        EXPECT_STREQ(text, e.what());
    }
}

// Runs a std::function passed as the thread's data.
void runFunction(void* data)
{
    (*static_cast<std::function<void()>*>(data))();
}

// A runnable that blocks until released, so a test controls when its thread ends.
class Gate : public Runnable
{
public:
    void run() override
    {
        ++runs;
        entered.set();
        release.wait();
    }

    std::atomic<int> runs{0};
    Event entered;
    Event release;
};

struct Recorder
{
    void work()
    {
        ranOn = plat::getCurrentThreadId();
        current = Thread::current();
    }

    plat::DWORD ranOn = 0;
    Thread* current = nullptr;
};

} // namespace

TEST(Thread, UnnamedThreadsAreNumberedInCreationOrder)
{
    Thread first;
    Thread second;
    EXPECT_GT(first.id(), 0);
    EXPECT_EQ(first.id() + 1, second.id());
    EXPECT_EQ("#" + std::to_string(first.id()), first.getName());
    EXPECT_EQ("#" + std::to_string(second.id()), second.getName());

    Thread named("loader");
    EXPECT_EQ(second.id() + 1, named.id());
    EXPECT_EQ("loader", named.getName());
    named.setName("载入线程");
    EXPECT_EQ("载入线程", named.getName());
}

TEST(Thread, RunsAdapterOnItsOwnThreadAndKnowsItself)
{
    Recorder recorder;
    RunnableAdapter<Recorder> adapter(recorder, &Recorder::work);
    Thread thread;
    thread.start(adapter);
    thread.join();

    EXPECT_FALSE(thread.isRunning());
    EXPECT_NE(plat::getCurrentThreadId(), recorder.ranOn);
    EXPECT_EQ(thread.getThreadId(), recorder.ranOn);
    EXPECT_EQ(&thread, recorder.current);
    EXPECT_EQ(nullptr, Thread::current());
    EXPECT_EQ(nullptr, ThreadImpl::current());

    // The call operator runs the work too.
    recorder.ranOn = 0;
    adapter();
    EXPECT_EQ(plat::getCurrentThreadId(), recorder.ranOn);
}

TEST(Thread, RunsCallbackWithItsData)
{
    std::atomic<int> calls{0};
    plat::DWORD ranOn = 0;
    std::function<void()> body = [&]
    {
        ++calls;
        ranOn = plat::getCurrentThreadId();
    };
    Thread thread;
    thread.start(&runFunction, &body);
    thread.join();
    EXPECT_EQ(1, calls);
    EXPECT_EQ(thread.getThreadId(), ranOn);
}

TEST(Thread, BareWrapperIsCurrentButNoThreadObject)
{
    ThreadImpl* seenImpl = nullptr;
    Thread* seenThread = reinterpret_cast<Thread*>(1);
    std::function<void()> body = [&]
    {
        seenImpl = ThreadImpl::current();
        seenThread = Thread::current();
    };
    ThreadImpl impl;
    impl.start(&runFunction, &body);
    impl.join();
    EXPECT_EQ(&impl, seenImpl);
    EXPECT_EQ(nullptr, seenThread);
}

TEST(Thread, StartWhileRunningIsRefusedAndLeavesTheThreadAlone)
{
    Gate gate;
    Thread thread;
    thread.start(gate);
    gate.entered.wait();
    const plat::DWORD firstId = thread.getThreadId();
    EXPECT_TRUE(thread.isRunning());

    Gate other;
    expectThrowText([&] { thread.start(other); }, "thread already running");
    std::function<void()> body = [] {};
    expectThrowText([&] { thread.start(&runFunction, &body); }, "thread already running");
    EXPECT_EQ(firstId, thread.getThreadId());
    EXPECT_TRUE(thread.isRunning());

    gate.release.set();
    thread.join();
    EXPECT_EQ(1, gate.runs);
    EXPECT_EQ(0, other.runs);
}

TEST(Thread, FinishedThreadMayBeStartedAgain)
{
    std::atomic<int> calls{0};
    std::function<void()> body = [&] { ++calls; };
    Thread thread;
    thread.start(&runFunction, &body);
    while (thread.isRunning())
        plat::sleep(1);
    // Started again without a join in between: the old handle is not lost.
    thread.start(&runFunction, &body);
    thread.join();
    EXPECT_EQ(2, calls);
}

TEST(Thread, JoinsOfAThreadNeverStartedReturnAtOnce)
{
    Thread thread;
    EXPECT_FALSE(thread.isRunning());
    thread.join();
    EXPECT_TRUE(thread.joinImpl(0));
    EXPECT_TRUE(thread.joinImpl(plat::INFINITE));
    EXPECT_TRUE(thread.tryJoin());
    thread.join(0);
}

TEST(Thread, TimedJoinOfARunningThread)
{
    Gate gate;
    Thread thread;
    thread.start(gate);
    gate.entered.wait();

    expectThrowText([&] { thread.join(0); }, "time out");
    EXPECT_FALSE(thread.tryJoin());
    EXPECT_FALSE(thread.joinImpl(2));
    EXPECT_TRUE(thread.isRunning());

    gate.release.set();
    thread.join(plat::INFINITE); // an infinite time must not wrap to zero
    EXPECT_FALSE(thread.isRunning());
    EXPECT_TRUE(thread.tryJoin());
}

TEST(Thread, Priorities)
{
    struct Case
    {
        int priority;
        bool running;
        const char* error; // null when accepted
    };
    const Case cases[] = {
        {plat::THREAD_PRIORITY_NORMAL, false, nullptr},
        {plat::THREAD_PRIORITY_HIGHEST, false, nullptr},
        {7, false, nullptr}, // stored only: no thread to apply it to
        {plat::THREAD_PRIORITY_LOWEST, true, nullptr},
        {plat::THREAD_PRIORITY_NORMAL, true, nullptr},
        {7, true, "ccannot set thread priorit"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "priority " << c.priority << (c.running ? " running" : " idle"));
        Gate gate;
        Thread thread;
        if (c.running)
        {
            thread.start(gate);
            gate.entered.wait();
        }
        if (c.error)
            expectThrowText([&] { thread.setPriority(c.priority); }, c.error);
        else
            thread.setPriority(c.priority);
        EXPECT_EQ(c.priority, thread.getPriority());
        gate.release.set();
        thread.join();
    }
}

TEST(Thread, StoredPriorityIsAppliedAtStart)
{
    std::function<void()> body = [] {};
    Thread good;
    good.setPriority(plat::THREAD_PRIORITY_ABOVE_NORMAL);
    good.start(&runFunction, &body);
    good.join();

    // A value the system refuses fails the start, but the thread already runs and can still be joined.
    Thread bad;
    bad.setPriority(7);
    expectThrowText([&] { bad.start(&runFunction, &body); }, "cannot set thread priority");
    bad.join();
    EXPECT_FALSE(bad.isRunning());
}

TEST(Event, AutoResetWaits)
{
    Event event;
    EXPECT_FALSE(event.wait(0));
    event.set();
    event.set(); // a second set before a wait is not counted
    EXPECT_TRUE(event.wait(0));
    EXPECT_FALSE(event.wait(0));

    event.set();
    event.reset();
    EXPECT_FALSE(event.wait(1));

    event.set();
    event.wait(); // consumed at once
    EXPECT_FALSE(event.waitImpl(0));
}

TEST(Event, SetFromAnotherThreadWakesTheWaiter)
{
    Event go;
    Event done;
    std::function<void()> body = [&]
    {
        go.wait();
        done.set();
    };
    Thread thread;
    thread.start(&runFunction, &body);
    EXPECT_FALSE(done.wait(2));
    go.set();
    EXPECT_TRUE(done.wait(plat::INFINITE));
    thread.join();
}

TEST(Mutex, TimedTryLockOnAMutexHeldElsewhere)
{
    Mutex mutex;
    Event held;
    Event release;
    std::function<void()> body = [&]
    {
        mutex.lock();
        held.set();
        release.wait();
        mutex.unlock();
    };
    Thread holder;
    holder.start(&runFunction, &body);
    held.wait();

    const plat::ULONGLONG start = plat::tickCount64();
    EXPECT_FALSE(mutex.tryLockImpl(20));
    const plat::ULONGLONG elapsed = plat::tickCount64() - start;
    EXPECT_GE(elapsed, 20u);
    EXPECT_LT(elapsed, 10000u);
    EXPECT_FALSE(mutex.tryLock(0)); // a zero time still tries once
    EXPECT_FALSE(mutex.tryLock());

    release.set();
    holder.join();
    EXPECT_TRUE(mutex.tryLock(0));
    EXPECT_TRUE(mutex.tryLock(20)); // recursive for its owner
    mutex.unlock();
    mutex.unlock();
}

TEST(Mutex, TimedTryLockWaitsForARelease)
{
    Mutex mutex;
    Event held;
    std::function<void()> body = [&]
    {
        mutex.lock();
        held.set();
        plat::sleep(10);
        mutex.unlock();
    };
    Thread holder;
    holder.start(&runFunction, &body);
    held.wait();
    EXPECT_TRUE(mutex.tryLock(60000));
    mutex.unlock();
    holder.join();
}

TEST(Mutex, ExcludesOtherThreads)
{
    Mutex mutex;
    int counter = 0;
    std::function<void()> body = [&]
    {
        for (int i = 0; i < 2000; ++i)
        {
            Mutex::ScopedLock lock(mutex);
            ++counter;
        }
    };
    std::vector<std::unique_ptr<Thread>> threads;
    for (int i = 0; i < 4; ++i)
    {
        threads.push_back(std::make_unique<Thread>());
        threads.back()->start(&runFunction, &body);
    }
    for (auto& thread : threads)
        thread->join();
    EXPECT_EQ(8000, counter);
}

namespace
{

// The kinds of thread a slot can be reached from.
enum class ThreadKind
{
    Main,
    EngineThread,
    BareWrapper,
    PlatformThread,
    StdThread
};

const char* kindName(ThreadKind kind)
{
    switch (kind)
    {
    case ThreadKind::Main:
        return "main";
    case ThreadKind::EngineThread:
        return "engine thread";
    case ThreadKind::BareWrapper:
        return "bare wrapper";
    case ThreadKind::PlatformThread:
        return "platform thread";
    case ThreadKind::StdThread:
        return "std::thread";
    }
    return "?";
}

plat::DWORD platformEntry(void* data)
{
    runFunction(data);
    return 0;
}

// Runs body on a thread of the kind and waits until it has run.
void runOn(ThreadKind kind, std::function<void()> body)
{
    switch (kind)
    {
    case ThreadKind::Main:
        body();
        break;
    case ThreadKind::EngineThread:
    {
        Thread thread;
        thread.start(&runFunction, &body);
        thread.join();
        break;
    }
    case ThreadKind::BareWrapper:
    {
        ThreadImpl thread;
        thread.start(&runFunction, &body);
        thread.join();
        break;
    }
    case ThreadKind::PlatformThread:
    {
        plat::HANDLE thread = plat::createThread(0, &platformEntry, &body, 0, nullptr);
        ASSERT_NE(nullptr, thread);
        EXPECT_EQ(plat::WAIT_OBJECT_0, plat::waitForSingleObject(thread, plat::INFINITE));
        plat::closeHandle(thread);
        break;
    }
    case ThreadKind::StdThread:
        std::thread(body).join();
        break;
    }
}

struct Counted
{
    ~Counted() { ++destroyed; }
    int value = 0;
    static inline std::atomic<int> destroyed{0};
};

const int keyA = 0;
const int keyB = 0;

} // namespace

TEST(ThreadLocal, EveryThreadHasItsOwnSlots)
{
    int& mainValue = TLSSlot<int>::get(&keyA);
    mainValue = 7;
    for (ThreadKind kind : {ThreadKind::EngineThread, ThreadKind::BareWrapper, ThreadKind::PlatformThread,
                            ThreadKind::StdThread, ThreadKind::Main})
    {
        SCOPED_TRACE(kindName(kind));
        runOn(kind,
              [&]
              {
                  int& value = TLSSlot<int>::get(&keyA);
                  if (kind == ThreadKind::Main)
                  {
                      EXPECT_EQ(&mainValue, &value);
                      return;
                  }
                  EXPECT_NE(&mainValue, &value);
                  EXPECT_EQ(0, value);
                  value = 99;
                  EXPECT_EQ(&value, &TLSSlot<int>::get(&keyA));
                  EXPECT_EQ(0, TLSSlot<int>::get(&keyB)); // keys are apart
                  TLSSlot<int>::remove(&keyA);
                  EXPECT_EQ(0, TLSSlot<int>::get(&keyA));
              });
        EXPECT_EQ(7, TLSSlot<int>::get(&keyA));
    }
    TLSSlot<int>::remove(&keyA);
    EXPECT_EQ(0, TLSSlot<int>::get(&keyA));
    TLSSlot<int>::remove(&keyA);
}

TEST(ThreadLocal, SlotsLiveAsLongAsTheirStorage)
{
    // An engine thread's slots belong to its Thread object.
    Counted::destroyed = 0;
    {
        Thread thread;
        std::function<void()> body = [] { TLSSlot<Counted>::get(&keyA).value = 1; };
        thread.start(&runFunction, &body);
        thread.join();
        EXPECT_EQ(0, Counted::destroyed);
        EXPECT_EQ(nullptr, thread.tls().get(&keyB)); // a new key is entered empty
    }
    EXPECT_EQ(1, Counted::destroyed);

    // Any other thread's slots go when the thread ends.
    Counted::destroyed = 0;
    std::thread([] { TLSSlot<Counted>::get(&keyA).value = 1; }).join();
    EXPECT_EQ(1, Counted::destroyed);

    // clear deletes the calling thread's storage, whatever started the thread.
    for (ThreadKind kind : {ThreadKind::EngineThread, ThreadKind::StdThread, ThreadKind::Main})
    {
        SCOPED_TRACE(kindName(kind));
        Counted::destroyed = 0;
        runOn(kind,
              []
              {
                  TLSSlot<Counted>::get(&keyA).value = 5;
                  TLSSlot<Counted>::get(&keyB).value = 6;
                  ThreadLocalStorage::clear();
                  EXPECT_EQ(2, Counted::destroyed);
                  EXPECT_EQ(0, TLSSlot<Counted>::get(&keyA).value);
                  TLSSlot<Counted>::remove(&keyA);
                  TLSSlot<Counted>::remove(&keyA); // a missing key is no fault
                  EXPECT_EQ(3, Counted::destroyed);
              });
    }
}

TEST(ThreadLocal, ThreadClearTLSDeletesItsSlots)
{
    Counted::destroyed = 0;
    Thread thread;
    std::function<void()> body = [] { TLSSlot<Counted>::get(&keyA).value = 1; };
    thread.start(&runFunction, &body);
    thread.join();
    thread.clearTLS();
    EXPECT_EQ(1, Counted::destroyed);
    thread.clearTLS();
    EXPECT_EQ(1, Counted::destroyed);
}

namespace
{
// A thread-local made before the thread's slot storage, so it is destroyed after it, and reaches slots then
// (as a static of the main thread does at process exit).
struct LateSlotUser
{
    ~LateSlotUser()
    {
        TLSSlot<int>::remove(this);
        sawEmpty = TLSSlot<int>::get(this) == 0;
        TLSSlot<int>::remove(this);
    }
    void touch() {}
    static inline std::atomic<bool> sawEmpty{false};
};
} // namespace

TEST(ThreadLocalStorageTest, SlotsReachedAfterTheStorageIsGoneAreEmpty)
{
    std::thread worker(
        []
        {
            static thread_local LateSlotUser user;
            user.touch();
            TLSSlot<int>::get(&user) = 5;
        });
    worker.join();
    EXPECT_TRUE(LateSlotUser::sawEmpty);
}
