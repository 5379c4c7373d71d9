// What the tests of the two delegate servers (EventServer, ClientMsgServer) share: subscribers A..D that record
// their calls in the world and run their hook on their first call, delegates that count themselves so that the
// tests see when the server deletes them, the table form of the cases that change subscriptions during a
// delivery, and the checks that read the same for both servers.
#pragma once

#include "LogCapture.h"

#include "tavik/ClientMsgServer.h"
#include "tavik/EventServer.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <type_traits>

template <class Server>
struct SubscriberWorld
{
    static constexpr bool kEvents = std::is_same_v<Server, Tavik::EventServer>;

    struct Node : Tavik::ObjectHandleBase<Node>
    {
        Node(SubscriberWorld& world, char name) : world(world), name(name) {}
        int onEvent(Tavik::EventArgBlock*) { return called(); }
        int onMsg(int msgId, const char* data, int length)
        {
            EXPECT_EQ(msgId, 1);
            EXPECT_EQ(std::string(data, length), "xy");
            return called();
        }
        int onOther(Tavik::EventArgBlock*) { return 0; }
        int onOther(int, const char*, int) { return 0; }

        int called()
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

        SubscriberWorld& world;
        char name;
        std::function<void()> hook;
    };

    using Delegate = std::conditional_t<kEvents, Tavik::EventServerDelegateTemplate<Node>,
                                        Tavik::ClientMsgServerDelegateTemplate<Node>>;
    using Function = typename Delegate::Function;
    // The function every subscription of the cases binds.
    static Function onCall()
    {
        if constexpr (kEvents)
            return &Node::onEvent;
        else
            return &Node::onMsg;
    }

    struct CountedDelegate : Delegate
    {
        CountedDelegate(Function function, Node* target) : Delegate(function, target) { ++live; }
        ~CountedDelegate() override { --live; }
        static inline int live = 0;
    };

    SubscriberWorld()
    {
        CountedDelegate::live = 0;
        for (int i = 0; i < 4; ++i)
            nodes[i].emplace(*this, static_cast<char>('A' + i));
    }
    ~SubscriberWorld() { server.reset(); }

    Node* node(char name) { return nodes[name - 'A'] ? &*nodes[name - 'A'] : nullptr; }
    void sub(uint32_t id, char name) { server->subscribe(id, new CountedDelegate(onCall(), node(name))); }
    void unsub(uint32_t id, char name) { server->unsubscribe(id, new CountedDelegate(onCall(), node(name))); }
    void kill(char name) { nodes[name - 'A'].reset(); }
    void revive(char name) { nodes[name - 'A'].emplace(*this, name); } // same storage, same address
    // One delivery of the id (the message "xy"); the calls it made.
    std::string deliver(uint32_t id)
    {
        calls.clear();
        if (!server)
            return calls;
        if constexpr (kEvents)
            server->fireEvent(id, nullptr);
        else
            server->dispatch(id, "xy", 2);
        return calls;
    }

    LogCapture log;
    std::optional<Server> server{std::in_place};
    std::optional<Node> nodes[4];
    std::string calls;
    int observed = -1;
};

template <class World>
struct DeliveryCase
{
    const char* name;
    void (*arrange)(World&); // A, B and C are subscribed to id 1 in this order beforehand
    const char* first;
    int liveAfterFirst;
    const char* second; // empty when the server is gone
    int observed;       // a value a hook records, -1 when none
    int duplicateLogs;
    int goneLogs; // over both deliveries
};

// A's hook: B dies, a new object at its address subscribes and then unsubscribes, all within the delivery.
template <class World>
void replaceStaleThenUnsubscribe(World& w)
{
    w.node('A')->hook = [&w]
    {
        w.kill('B');
        w.revive('B');
        w.sub(1, 'B');
        w.unsub(1, 'B');
    };
}

template <class World>
void PrintTo(const DeliveryCase<World>& c, std::ostream* os)
{
    *os << c.name;
}

// duplicate, gone: the server's lines for a refused subscription to id 1 and for a call to a dead target.
template <class World>
void checkDelivery(const DeliveryCase<World>& c, const char* duplicate, const char* gone)
{
    World w;
    for (char name : {'A', 'B', 'C'})
        w.sub(1, name);
    c.arrange(w);
    EXPECT_EQ(w.deliver(1), c.first);
    EXPECT_EQ(World::CountedDelegate::live, c.liveAfterFirst);
    EXPECT_EQ(w.deliver(1), c.second);
    EXPECT_EQ(w.observed, c.observed);
    EXPECT_EQ(w.log.count(5, duplicate), c.duplicateLogs);
    EXPECT_EQ(w.log.count(5, gone), c.goneLogs);
}

// The key is the function and the object: only a second subscription of both is refused, with its id.
template <class World>
void checkDuplicateKeys(uint32_t id, const char* refusedLine)
{
    using Node = typename World::Node;
    using Function = typename World::Function;
    struct Case
    {
        const char* name;
        char second; // node of the second subscription
        Function secondFunction;
        int subscriptions;
    };
    const Case cases[] = {
        {"same function, same object", 'A', World::onCall(), 1},
        {"same function, two objects", 'B', World::onCall(), 2},
        {"two functions, one object", 'A', static_cast<Function>(&Node::onOther), 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        World w;
        w.sub(id, 'A');
        w.server->subscribe(id, new typename World::CountedDelegate(c.secondFunction, w.node(c.second)));
        EXPECT_EQ(World::CountedDelegate::live, c.subscriptions);
        EXPECT_EQ(w.log.count(5, refusedLine), c.subscriptions == 1 ? 1 : 0);
    }
}

template <class World>
void checkUnknownIdsAndKeysChangeNothing()
{
    World w;
    w.sub(1, 'A');
    EXPECT_EQ(w.deliver(2), "");
    w.unsub(2, 'A'); // id without a record: the probe goes
    w.unsub(1, 'B'); // key not subscribed
    w.server->unsubscribe(1, nullptr);
    w.server->subscribe(1, nullptr);
    EXPECT_EQ(World::CountedDelegate::live, 1);
    EXPECT_EQ(w.deliver(1), "A");
    EXPECT_TRUE(w.log.lineCount() == 0);
}
