#include "tavik/EventServer.h"

#include "LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>

using Tavik::EventArgBlock;
using Tavik::EventServer;
using Tavik::EventServerDelegateBase;
using Tavik::EventServerDelegateTemplate;
using Tavik::ObjectHandleBase;

namespace
{

const char DUPLICATE[] = "EventServer::subscribe [1]\n";
const char GONE[] = "消息回掉对象已经无效\n";

struct World;

// A subscriber that records its calls in the world and runs its hook on its first call.
struct Node : ObjectHandleBase<Node>
{
    Node(World& world, char name) : world(world), name(name) {}
    int onEvent(EventArgBlock* args);
    int onOther(EventArgBlock*) { return 0; }

    World& world;
    char name;
    std::function<void()> hook;
};

// Counts live delegates so that the tests see when the server deletes them.
struct CountedDelegate : EventServerDelegateTemplate<Node>
{
    CountedDelegate(Function function, Node* target) : EventServerDelegateTemplate<Node>(function, target) { ++live; }
    ~CountedDelegate() override { --live; }
    static inline int live = 0;
};

struct World
{
    World()
    {
        CountedDelegate::live = 0;
        for (int i = 0; i < 4; ++i)
            nodes[i].emplace(*this, static_cast<char>('A' + i));
    }

    Node* node(char name) { return nodes[name - 'A'] ? &*nodes[name - 'A'] : nullptr; }
    void sub(uint32_t id, char name) { server.subscribe(id, new CountedDelegate(&Node::onEvent, node(name))); }
    void unsub(uint32_t id, char name) { server.unsubscribe(id, new CountedDelegate(&Node::onEvent, node(name))); }
    void kill(char name) { nodes[name - 'A'].reset(); }
    void revive(char name) { nodes[name - 'A'].emplace(*this, name); } // same storage, same address
    std::string fire(uint32_t id)
    {
        calls.clear();
        server.fireEvent(id, nullptr);
        return calls;
    }

    LogCapture log;
    EventServer server;
    std::optional<Node> nodes[4];
    std::string calls;
    int observed = -1;
};

int Node::onEvent(EventArgBlock*)
{
    world.calls += name;
    if (hook)
    {
        auto run = std::move(hook);
        hook = nullptr;
        run();
    }
    return 0;
}

struct DeliveryCase
{
    const char* name;
    void (*arrange)(World&); // A, B and C are subscribed to id 1 in this order beforehand
    const char* first;
    int liveAfterFirst;
    const char* second;
    int observed; // a value a hook records, -1 when none
    int duplicateLogs;
    int goneLogs; // over both deliveries
};

void PrintTo(const DeliveryCase& c, std::ostream* os)
{
    *os << c.name;
}

const DeliveryCase DELIVERY_CASES[] = {
    {"delegate unsubscribes itself: finishes, deleted at the end",
     [](World& w) { w.node('A')->hook = [&w] { w.unsub(1, 'A'); }; }, "ABC", 2, "BC", -1, 0, 0},
    {"earlier delegate unsubscribes a later one: not called",
     [](World& w) { w.node('A')->hook = [&w] { w.unsub(1, 'C'); }; }, "AB", 2, "AB", -1, 0, 0},
    {"later delegate unsubscribes an earlier one", [](World& w) { w.node('C')->hook = [&w] { w.unsub(1, 'A'); }; },
     "ABC", 2, "BC", -1, 0, 0},
    {"subscribed during delivery: first called next time",
     [](World& w) { w.node('A')->hook = [&w] { w.sub(1, 'D'); }; }, "ABC", 4, "ABCD", -1, 0, 0},
    {"unsubscribe then subscribe again in one delivery: refused, gone after the sweep",
     [](World& w)
     {
         w.node('A')->hook = [&w]
         {
             w.unsub(1, 'B');
             w.sub(1, 'B');
         };
     },
     "AC", 2, "AC", -1, 1, 0},
    {"nested delivery: disabled inside, skipped outside, deleted when the outer ends",
     [](World& w)
     {
         w.node('A')->hook = [&w]
         {
             w.server.fireEvent(1, nullptr);
             w.observed = CountedDelegate::live;
         };
         w.node('B')->hook = [&w] { w.unsub(1, 'C'); };
     },
     "AABB", 2, "AB", 3, 0, 0},
    {"unsubscribe from another id while it is idle: deleted at once",
     [](World& w)
     {
         w.sub(2, 'D');
         w.node('A')->hook = [&w]
         {
             w.unsub(2, 'D');
             w.observed = CountedDelegate::live;
         };
     },
     "ABC", 3, "ABC", 3, 0, 0},
    {"dead target: skipped with a log line at every delivery", [](World& w) { w.kill('B'); }, "AC", 3, "AC", -1, 0, 2},
    {"unsubscribe after the target died removes nothing",
     [](World& w)
     {
         w.kill('B');
         w.unsub(1, 'B');
     },
     "AC", 3, "AC", -1, 0, 2},
    {"target destroyed by an earlier delegate", [](World& w) { w.node('A')->hook = [&w] { w.kill('C'); }; }, "AB", 3,
     "AB", -1, 0, 2},
    {"new object at a dead subscriber's address is not refused",
     [](World& w)
     {
         w.kill('B');
         w.revive('B');
         w.sub(1, 'B');
     },
     "ACB", 3, "ACB", -1, 0, 0},
    {"stale entry replaced during a delivery",
     [](World& w)
     {
         w.node('A')->hook = [&w]
         {
             w.kill('B');
             w.revive('B');
             w.sub(1, 'B');
         };
     },
     "AC", 3, "ACB", -1, 0, 0},
};

} // namespace

class EventServerDelivery : public testing::TestWithParam<DeliveryCase>
{
};

TEST_P(EventServerDelivery, SubscriptionChangesDuringDelivery)
{
    const DeliveryCase& c = GetParam();
    World w;
    for (char name : {'A', 'B', 'C'})
        w.sub(1, name);
    c.arrange(w);
    EXPECT_EQ(w.fire(1), c.first);
    EXPECT_EQ(CountedDelegate::live, c.liveAfterFirst);
    EXPECT_EQ(w.fire(1), c.second);
    EXPECT_EQ(w.observed, c.observed);
    EXPECT_EQ(w.log.count(5, DUPLICATE), c.duplicateLogs);
    EXPECT_EQ(w.log.count(5, GONE), c.goneLogs);
}

INSTANTIATE_TEST_SUITE_P(Cases, EventServerDelivery, testing::ValuesIn(DELIVERY_CASES),
                         [](const testing::TestParamInfo<DeliveryCase>& info)
                         { return "Case" + std::to_string(info.index); });

TEST(EventServerTest, DuplicateKeysAreRefusedWithTheEventId)
{
    struct Case
    {
        const char* name;
        char second; // node of the second subscription
        int (Node::*secondFunction)(EventArgBlock*);
        int subscriptions;
    };
    const Case cases[] = {
        {"same function, same object", 'A', &Node::onEvent, 1},
        {"same function, two objects", 'B', &Node::onEvent, 2},
        {"two functions, one object", 'A', &Node::onOther, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        World w;
        w.sub(7, 'A');
        w.server.subscribe(7, new CountedDelegate(c.secondFunction, w.node(c.second)));
        EXPECT_EQ(CountedDelegate::live, c.subscriptions);
        EXPECT_EQ(w.log.count(5, "EventServer::subscribe [7]\n"), c.subscriptions == 1 ? 1 : 0);
    }
}

TEST(EventServerTest, UnknownIdsAndUnknownKeysChangeNothing)
{
    World w;
    w.sub(1, 'A');
    EXPECT_EQ(w.fire(2), "");
    w.unsub(2, 'A'); // id without a record: the probe goes
    w.unsub(1, 'B'); // key not subscribed
    w.server.unsubscribe(1, nullptr);
    w.server.subscribe(1, nullptr);
    EXPECT_EQ(CountedDelegate::live, 1);
    EXPECT_EQ(w.fire(1), "A");
    EXPECT_TRUE(w.log.lineCount() == 0);
}

TEST(EventServerTest, ArgumentBlockReachesEveryDelegateUnchanged)
{
    struct Reader : ObjectHandleBase<Reader>
    {
        int onEvent(EventArgBlock* args)
        {
            seen.push_back(args);
            return 0;
        }
        std::vector<EventArgBlock*> seen;
    };
    Reader r1, r2;
    EventServer server;
    server.subscribe(3, new EventServerDelegateTemplate<Reader>(&Reader::onEvent, &r1));
    server.subscribe(3, new EventServerDelegateTemplate<Reader>(&Reader::onEvent, &r2));
    int32_t entityId = 42;
    EventArgBlock block{&entityId, 4};
    server.fireEvent(3, &block);
    server.fireEvent(3, nullptr);
    const std::vector<EventArgBlock*> expected = {&block, nullptr};
    EXPECT_EQ(r1.seen, expected);
    EXPECT_EQ(r2.seen, expected);
}

TEST(EventServerDeathTest, DestroyedDuringItsOwnDelivery)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            struct Owner : ObjectHandleBase<Owner>
            {
                std::optional<EventServer> server{std::in_place};
                int onEvent(EventArgBlock*)
                {
                    server.reset();
                    return 0;
                }
            } owner;
            owner.server->subscribe(1, new EventServerDelegateTemplate<Owner>(&Owner::onEvent, &owner));
            owner.server->fireEvent(1, nullptr);
        },
        "destroyed during its own delivery");
}

// Both lines carry the source position of the original, not this program's own.
TEST(EventServerTest, LogLinesCarryTheirFixedPositions)
{
    World w;
    w.sub(7, 'A');
    w.sub(7, 'A');
    w.kill('A');
    w.fire(7);
    EXPECT_EQ(w.log.countAt(5, "EventServer|75", "EventServer::subscribe [7]\n"), 1);
    EXPECT_EQ(w.log.countAt(5, "EventServer|83", GONE), 1);
}
