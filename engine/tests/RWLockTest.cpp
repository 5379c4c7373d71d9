#include "vela/Event.h"
#include "vela/ReadWriteLock.h"
#include "vela/Thread.h"

#include "plat/clock.h"
#include "plat/kernel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Vela;

namespace
{

void runFunction(void* data)
{
    (*static_cast<std::function<void()>*>(data))();
}

// A thread that takes the lock one way, holds it until released, then unlocks.
class Holder
{
public:
    Holder(ReadWriteLock& lock, bool write) : lock(lock), write(write)
    {
        body = [this]
        {
            if (this->write)
                this->lock.writeLock();
            else
                this->lock.readLock();
            inside.set();
            release.wait();
            this->lock.unlock();
        };
        thread.start(&runFunction, &body);
    }
    ~Holder()
    {
        release.set();
        thread.join();
    }

    void waitInside() { inside.wait(); }
    bool isInside(plat::DWORD ms) { return inside.wait(ms); }

private:
    ReadWriteLock& lock;
    bool write;
    std::function<void()> body;
    Event inside;
    Event release;
    Thread thread;
};

// Polls until a writer has announced itself: from then on tryReadLock fails at once.
bool waitForWaitingWriter(ReadWriteLock& lock)
{
    for (int i = 0; i < 10000; ++i)
    {
        if (!lock.tryReadLock())
            return true;
        lock.unlock();
        plat::sleep(1);
    }
    return false;
}

enum class State
{
    Free,
    ReadHeld,
    WriteHeld
};

} // namespace

TEST(ReadWriteLock, TryOperationsByState)
{
    struct Case
    {
        State state;
        bool write;
        bool expected;
    };
    const Case cases[] = {
        {State::Free, false, true},     {State::Free, true, true},        {State::ReadHeld, false, true},
        {State::ReadHeld, true, false}, {State::WriteHeld, false, false}, {State::WriteHeld, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "state " << int(c.state) << (c.write ? " tryWriteLock" : " tryReadLock"));
        ReadWriteLock lock;
        {
            std::unique_ptr<Holder> holder;
            if (c.state != State::Free)
            {
                holder = std::make_unique<Holder>(lock, c.state == State::WriteHeld);
                holder->waitInside();
            }
            const plat::ULONGLONG start = plat::tickCount64();
            const bool taken = c.write ? lock.tryWriteLock() : lock.tryReadLock();
            EXPECT_EQ(c.expected, taken);
            EXPECT_LT(plat::tickCount64() - start, 5000u); // one short attempt, never a real wait
            if (taken)
                lock.unlock();

            // A failed try leaves no trace: readers still enter beside a reader.
            if (c.state != State::WriteHeld)
            {
                EXPECT_TRUE(lock.tryReadLock());
                lock.unlock();
            }
        }
        // Once everyone has left, the lock is free both ways.
        EXPECT_TRUE(lock.tryWriteLock());
        lock.unlock();
        EXPECT_TRUE(lock.tryReadLock());
        EXPECT_TRUE(lock.tryReadLock());
        lock.unlock();
        lock.unlock();
    }
}

TEST(ReadWriteLock, ReadersShareAndAWaitingWriterHoldsBackNewReaders)
{
    ReadWriteLock lock;
    std::mutex logMutex;
    std::vector<std::string> log;
    auto note = [&](const char* text)
    {
        std::lock_guard guard(logMutex);
        log.push_back(text);
    };

    auto first = std::make_unique<Holder>(lock, false);
    auto second = std::make_unique<Holder>(lock, false);
    first->waitInside();
    second->waitInside(); // two readers at once

    Event writerInside;
    Event lateReaderInside;
    std::function<void()> writerBody = [&]
    {
        lock.writeLock();
        note("writer in");
        // The late reader asked before this point, yet is still outside.
        EXPECT_FALSE(lateReaderInside.wait(2));
        note("writer out");
        lock.unlock();
    };
    Thread writer;
    writer.start(&runFunction, &writerBody);
    ASSERT_TRUE(waitForWaitingWriter(lock));

    std::function<void()> readerBody = [&]
    {
        lock.readLock();
        note("late reader in");
        lateReaderInside.set();
        lock.unlock();
    };
    Thread lateReader;
    lateReader.start(&runFunction, &readerBody);

    // Neither gets in while the first readers stay.
    EXPECT_FALSE(writer.joinImpl(2));
    EXPECT_FALSE(lateReader.joinImpl(0));
    first.reset();
    EXPECT_FALSE(writer.joinImpl(2));
    second.reset();

    writer.join();
    lateReader.join();
    const std::vector<std::string> expected = {"writer in", "writer out", "late reader in"};
    EXPECT_EQ(expected, log);

    EXPECT_TRUE(lock.tryWriteLock());
    lock.unlock();
}

TEST(ReadWriteLock, WriteThenUnlockLeavesItFree)
{
    ReadWriteLock lock;
    lock.writeLock();
    EXPECT_FALSE(lock.tryReadLock());
    lock.unlock();

    lock.readLock();
    lock.readLock(); // readers may hold it several times
    EXPECT_FALSE(lock.tryWriteLock());
    lock.unlock();
    EXPECT_FALSE(lock.tryWriteLock());
    lock.unlock();
    EXPECT_TRUE(lock.tryWriteLock());
    lock.unlock();
    EXPECT_TRUE(lock.tryReadLock());
    lock.unlock();
}

TEST(ReadWriteLock, ScopedReadLockUnlocksWhenAnExceptionLeaves)
{
    ReadWriteLock lock;
    try
    {
        ScopedReadLock guard(&lock);
        EXPECT_FALSE(lock.tryWriteLock());
        throw std::runtime_error("leave");
    }
    catch (const std::runtime_error&)
    {
    }
    EXPECT_TRUE(lock.tryWriteLock());
    lock.unlock();
}

TEST(ReadWriteLock, WritersAreAloneUnderLoad)
{
    ReadWriteLock lock;
    std::atomic<int> readersInside{0};
    std::atomic<int> writersInside{0};
    std::atomic<int> faults{0};
    int value = 0;

    std::function<void()> writerBody = [&]
    {
        for (int i = 0; i < 200; ++i)
        {
            lock.writeLock();
            if (++writersInside != 1 || readersInside != 0)
                ++faults;
            ++value;
            --writersInside;
            lock.unlock();
        }
    };
    std::function<void()> readerBody = [&]
    {
        for (int i = 0; i < 400; ++i)
        {
            ScopedReadLock guard(&lock);
            ++readersInside;
            if (writersInside != 0)
                ++faults;
            --readersInside;
        }
    };
    std::vector<std::unique_ptr<Thread>> threads;
    for (int i = 0; i < 6; ++i)
    {
        threads.push_back(std::make_unique<Thread>());
        threads.back()->start(&runFunction, i < 2 ? &writerBody : &readerBody);
    }
    for (auto& thread : threads)
        thread->join();
    EXPECT_EQ(0, faults);
    EXPECT_EQ(400, value);
    EXPECT_TRUE(lock.tryWriteLock());
    lock.unlock();
}
