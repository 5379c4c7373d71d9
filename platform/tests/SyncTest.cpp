#include "plat/sync.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <set>
#include <thread>
#include <type_traits>
#include <vector>

namespace plat
{
namespace
{

// Runs f on another thread and answers its result.
template <typename F>
auto onOtherThread(F f)
{
    decltype(f()) result{};
    std::thread([&] { result = f(); }).join();
    return result;
}

TEST(CriticalSection, RecursiveOwnerKeepsItUntilLastLeave)
{
    CriticalSection cs;
    cs.enter();
    ASSERT_TRUE(cs.tryEnter());
    EXPECT_FALSE(onOtherThread([&] { return cs.tryEnter(); }));
    cs.leave();
    EXPECT_FALSE(onOtherThread([&] { return cs.tryEnter(); })) << "one leave of two enters must keep it";
    cs.leave();
    EXPECT_TRUE(onOtherThread(
        [&]
        {
            BOOL ok = cs.tryEnter();
            if (ok)
                cs.leave();
            return ok;
        }));
}

TEST(CriticalSection, LeaveByAnotherThreadIsIgnored)
{
    CriticalSection cs(4000);
    cs.enter();
    std::thread([&] { cs.leave(); }).join();
    EXPECT_FALSE(onOtherThread([&] { return cs.tryEnter(); }));
    cs.leave();
    cs.leave(); // one leave too many: ignored too
    EXPECT_TRUE(cs.tryEnter());
    cs.leave();
}

static_assert(std::is_trivially_destructible_v<CriticalSection>, "usable as a global without exit-time order");
constinit CriticalSection g_section(4000);

TEST(CriticalSection, ASectionLeftHeldByAnEndedThreadStaysHeldForLaterThreads)
{
    CriticalSection cs;
    EXPECT_TRUE(onOtherThread([&] { return cs.tryEnter(); })); // that thread ends without leaving
    // Later threads usually get the ended thread's stack and thread-local storage again; none of them owns it.
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(onOtherThread([&] { return cs.tryEnter(); })) << i;
    EXPECT_FALSE(cs.tryEnter());
}

TEST(CriticalSection, SetSpinCountAnswersThePreviousOne)
{
    EXPECT_EQ(g_section.setSpinCount(10), 4000u);
    EXPECT_EQ(g_section.setSpinCount(4000), 10u);
}

TEST(CriticalSection, GuardsACounterAcrossThreads)
{
    for (DWORD spin : {0u, 4000u})
    {
        CriticalSection cs(spin);
        long counter = 0;
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t)
            threads.emplace_back(
                [&]
                {
                    for (int i = 0; i < 20000; ++i)
                    {
                        CriticalSectionGuard outer(cs);
                        CriticalSectionGuard inner(cs);
                        ++counter;
                    }
                });
        for (auto& t : threads)
            t.join();
        EXPECT_EQ(counter, 80000) << "spin count " << spin;
    }
}

struct Node
{
    SLIST_ENTRY entry; // first, so the entry's address is the node's
    std::atomic<int> taken{0};
    int id = 0;
};

TEST(SList, PushPopFlushAndDepth)
{
    SLIST_HEADER head;
    initializeSListHead(&head);
    EXPECT_EQ(interlockedPopEntrySList(&head), nullptr);
    EXPECT_EQ(interlockedFlushSList(&head), nullptr);
    EXPECT_EQ(queryDepthSList(&head), 0);

    Node nodes[3];
    EXPECT_EQ(interlockedPushEntrySList(&head, &nodes[0].entry), nullptr);
    EXPECT_EQ(interlockedPushEntrySList(&head, &nodes[1].entry), &nodes[0].entry);
    EXPECT_EQ(interlockedPushEntrySList(&head, &nodes[2].entry), &nodes[1].entry);
    EXPECT_EQ(queryDepthSList(&head), 3);

    EXPECT_EQ(interlockedPopEntrySList(&head), &nodes[2].entry); // last in, first out
    EXPECT_EQ(queryDepthSList(&head), 2);

    SLIST_ENTRY* chain = interlockedFlushSList(&head);
    ASSERT_EQ(chain, &nodes[1].entry);
    EXPECT_EQ(chain->Next, &nodes[0].entry);
    EXPECT_EQ(chain->Next->Next, nullptr);
    EXPECT_EQ(queryDepthSList(&head), 0);
    EXPECT_EQ(interlockedPopEntrySList(&head), nullptr);
}

TEST(SList, DepthIsReportedModulo65536)
{
    SLIST_HEADER head;
    initializeSListHead(&head);
    std::vector<SLIST_ENTRY> entries(65536 + 5);
    for (auto& e : entries)
        interlockedPushEntrySList(&head, &e);
    EXPECT_EQ(queryDepthSList(&head), 5);
    // The full count is still right underneath: popping all of them empties the list exactly.
    size_t popped = 0;
    while (interlockedPopEntrySList(&head) != nullptr)
        ++popped;
    EXPECT_EQ(popped, entries.size());
}

// Few nodes and many threads make the same entry come back to the top again and again, which is where a list
// without a change sequence hands one entry to two threads or loses entries.
TEST(SList, ConcurrentPopPushNeverSharesOrLosesAnEntry)
{
    SLIST_HEADER head;
    initializeSListHead(&head);
    constexpr int kNodes = 4;
    std::vector<std::unique_ptr<Node>> nodes;
    for (int i = 0; i < kNodes; ++i)
    {
        nodes.push_back(std::make_unique<Node>());
        nodes.back()->id = i;
        interlockedPushEntrySList(&head, &nodes.back()->entry);
    }
    std::atomic<int> doubleTakes{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 6; ++t)
        threads.emplace_back(
            [&]
            {
                for (int i = 0; i < 40000; ++i)
                {
                    SLIST_ENTRY* e = interlockedPopEntrySList(&head);
                    if (e == nullptr)
                        continue;
                    Node* n = reinterpret_cast<Node*>(e);
                    if (n->taken.exchange(1) != 0)
                        doubleTakes.fetch_add(1);
                    n->taken.store(0);
                    interlockedPushEntrySList(&head, e);
                }
            });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(doubleTakes.load(), 0);
    EXPECT_EQ(queryDepthSList(&head), kNodes);
    std::set<int> seen;
    for (SLIST_ENTRY* e = interlockedFlushSList(&head); e != nullptr; e = e->Next)
        EXPECT_TRUE(seen.insert(reinterpret_cast<Node*>(e)->id).second) << "entry listed twice";
    EXPECT_EQ(seen.size(), size_t(kNodes));
}

} // namespace
} // namespace plat
