// Events, event sets and subscriptions: group order, the global event set heard first, muting, handled counts,
// connections that outlive or undo their subscriptions, and handlers that disconnect or remove while firing.
#include "weft/EventSet.h"
#include "weft/Exceptions.h"
#include "weft/GlobalEventSet.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Weft;

namespace
{

class EventTest : public ::testing::Test
{
protected:
    // A handler that records its tag and answers handled.
    SubscriberSlot tag(const std::string& name, bool handled = false)
    {
        return SubscriberSlot(
            [this, name, handled](const EventArgs&)
            {
                calls.push_back(name);
                return handled;
            });
    }

    EventSet set;
    std::vector<std::string> calls;
};

struct Receiver
{
    bool onEvent(const EventArgs&)
    {
        ++count;
        return true;
    }
    int count = 0;
};

bool freeHandler(const EventArgs&)
{
    return true;
}

} // namespace

TEST_F(EventTest, HandlersRunByGroupThenSubscriptionOrderAndCount)
{
    set.subscribeEvent("E", tag("none", true));
    set.subscribeEvent("E", 5, tag("five-a"));
    set.subscribeEvent("E", 5, tag("five-b", true));
    set.subscribeEvent("E", 0, tag("zero"));
    set.subscribeEvent("E", 0xFFFFFFFF, tag("explicit-none"));
    EventArgs args;
    set.fireEvent("E", args);
    EXPECT_EQ(calls, (std::vector<std::string>{"zero", "five-a", "five-b", "none", "explicit-none"}));
    EXPECT_EQ(args.handled, 2u);
}

TEST_F(EventTest, GlobalSetHearsFirstEvenWhenTheSetIsMutedOrLacksTheEvent)
{
    GlobalEventSet global;
    global.subscribeEvent("Window/Sized", tag("global", true));
    set.subscribeEvent("Sized", tag("own"));
    EventArgs args;
    set.fireEvent("Sized", args, "Window");
    EXPECT_EQ(calls, (std::vector<std::string>{"global", "own"}));
    EXPECT_EQ(args.handled, 1u);

    calls.clear();
    set.setMutedState(true);
    EventArgs muted;
    set.fireEvent("Sized", muted, "Window");
    EXPECT_EQ(calls, (std::vector<std::string>{"global"}));
    EXPECT_EQ(muted.handled, 1u);

    calls.clear();
    EventArgs absent;
    set.fireEvent("Nothing", absent, "");
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(set.isEventPresent("Nothing"));
    global.subscribeEvent("/Nothing", tag("slash"));
    set.fireEvent("Nothing", absent);
    EXPECT_EQ(calls, (std::vector<std::string>{"slash"}));
}

TEST_F(EventTest, SubscriberKindsAndConnections)
{
    Receiver receiver;
    Connection member = set.subscribeEvent("E", SubscriberSlot(&Receiver::onEvent, &receiver));
    Connection free = set.subscribeEvent("E", SubscriberSlot(&freeHandler));
    EventArgs args;
    set.fireEvent("E", args);
    EXPECT_EQ(receiver.count, 1);
    EXPECT_EQ(args.handled, 2u);

    member->disconnect();
    EXPECT_FALSE(member->connected());
    member->disconnect();
    EventArgs again;
    set.fireEvent("E", again);
    EXPECT_EQ(receiver.count, 1);
    EXPECT_EQ(again.handled, 1u);

    // A dropped connection leaves its handler active until the event goes.
    free = Connection();
    EventArgs third;
    set.fireEvent("E", third);
    EXPECT_EQ(third.handled, 1u);
}

TEST_F(EventTest, RemovingAnEventLeavesItsConnectionsHarmless)
{
    Connection c = set.subscribeEvent("E", tag("x"));
    EXPECT_TRUE(c->connected());
    set.removeEvent("E");
    EXPECT_FALSE(c->connected());
    c->disconnect();
    set.removeEvent("E");
    EXPECT_FALSE(set.isEventPresent("E"));
}

TEST_F(EventTest, AddingAPresentEventThrowsAndKeepsTheOld)
{
    set.subscribeEvent("E", tag("kept"));
    try
    {
        set.addEvent("E");
        FAIL();
    }
    catch (const AlreadyExistsException& e)
    {
        EXPECT_EQ(e.getMessage(), "An event named 'E' already exists in the EventSet.");
    }
    EventArgs args;
    set.fireEvent("E", args);
    EXPECT_EQ(calls, (std::vector<std::string>{"kept"}));
}

TEST_F(EventTest, HandlersMayDisconnectOrRemoveWhileFiring)
{
    Connection second;
    set.subscribeEvent("E", 1,
                       [&](const EventArgs&)
                       {
                           calls.push_back("first");
                           second->disconnect();
                           return false;
                       });
    second = set.subscribeEvent("E", 2, tag("second"));
    set.subscribeEvent("E", 3, tag("third"));
    EventArgs args;
    set.fireEvent("E", args);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));

    // A handler whose captures die with it may still finish after removing its own event.
    calls.clear();
    auto text = std::make_shared<std::string>("self");
    set.subscribeEvent("Gone",
                       [this, text](const EventArgs&)
                       {
                           set.removeEvent("Gone");
                           calls.push_back(*text);
                           return true;
                       });
    set.subscribeEvent("Gone", tag("after"));
    EventArgs gone;
    set.fireEvent("Gone", gone);
    EXPECT_EQ(calls, (std::vector<std::string>{"self"}));
    EXPECT_EQ(gone.handled, 1u);
    EXPECT_FALSE(set.isEventPresent("Gone"));
}

TEST_F(EventTest, AThrowingHandlerStopsTheChain)
{
    set.subscribeEvent("E", 1, [](const EventArgs&) -> bool { throw InvalidRequestException("boom", "test", 1); });
    set.subscribeEvent("E", 2, tag("never"));
    EventArgs args;
    EXPECT_THROW(set.fireEvent("E", args), InvalidRequestException);
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventTest, IteratorVisitsShorterNamesFirst)
{
    set.addEvent("zzzzz");
    set.addEvent("aaaaaa");
    set.addEvent("b");
    std::string order;
    for (EventSet::EventIterator it = set.getEventIterator(); !it.isAtEnd(); ++it)
        order += it.getCurrentKey().toUtf8() + ",";
    EXPECT_EQ(order, "b,zzzzz,aaaaaa,");
}

TEST_F(EventTest, ScriptedSubscriptionWithoutAModuleIsRefused)
{
    try
    {
        set.subscribeScriptedEvent("E", "handler");
        FAIL();
    }
    catch (const InvalidRequestException& e)
    {
        EXPECT_EQ(e.getMessage(), "[EventSet::subscribeScriptedEvent] No scripting module is available");
    }
}
