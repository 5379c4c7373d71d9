#include "tavik/EventServer.h"

#include "SubscriberWorld.h"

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

using World = SubscriberWorld<EventServer>;
using CountedDelegate = World::CountedDelegate;

const DeliveryCase<World> DELIVERY_CASES[] = {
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
             w.server->fireEvent(1, nullptr);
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
    {"stale entry replaced and the replacement unsubscribed in one delivery: both go",
     replaceStaleThenUnsubscribe<World>, "AC", 2, "AC", -1, 0, 0},
};

} // namespace

class EventServerDelivery : public testing::TestWithParam<DeliveryCase<World>>
{
};

TEST_P(EventServerDelivery, SubscriptionChangesDuringDelivery)
{
    checkDelivery(GetParam(), DUPLICATE, GONE);
}

INSTANTIATE_TEST_SUITE_P(Cases, EventServerDelivery, testing::ValuesIn(DELIVERY_CASES),
                         [](const testing::TestParamInfo<DeliveryCase<World>>& info)
                         { return "Case" + std::to_string(info.index); });

TEST(EventServerTest, DuplicateKeysAreRefusedWithTheEventId)
{
    checkDuplicateKeys<World>(7, "EventServer::subscribe [7]\n");
}

TEST(EventServerTest, UnknownIdsAndUnknownKeysChangeNothing)
{
    checkUnknownIdsAndKeysChangeNothing<World>();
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
    w.deliver(7);
    EXPECT_EQ(w.log.countAt(5, "EventServer|75", "EventServer::subscribe [7]\n"), 1);
    EXPECT_EQ(w.log.countAt(5, "EventServer|83", GONE), 1);
}
