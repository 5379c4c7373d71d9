#include "tavik/MsgServer.h"
#include "tavik/ClientMsgServer.h"

#include "SubscriberWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

using Tavik::ClientMsgServer;
using Tavik::ClientMsgServerDelegateTemplate;
using Tavik::IMsgHandler;
using Tavik::MemberBinding;
using Tavik::MsgServer;
using Tavik::ObjectHandleBase;
using Tavik::ServerMsgServer;
using Tavik::ServerMsgServerDelegateBase;

namespace
{

const char DUPLICATE[] = "ClientMsgServer::subscribe [1]\n";
const char GONE[] = "事件回掉对象已经无效\n";

using World = SubscriberWorld<ClientMsgServer>;
using CountedDelegate = World::CountedDelegate;

const DeliveryCase<World> DISPATCH_CASES[] = {
    {"delegate unsubscribes itself: finishes, released after the dispatch",
     [](World& w)
     {
         w.node('A')->hook = [&w]
         {
             w.unsub(1, 'A');
             w.observed = CountedDelegate::live;
         };
     },
     "ABC", 2, "BC", 3, 0, 0},
    {"earlier delegate unsubscribes a later one: called once more, never after",
     [](World& w) { w.node('A')->hook = [&w] { w.unsub(1, 'C'); }; }, "ABC", 2, "AB", -1, 0, 0},
    {"subscribed during dispatch: first called next time",
     [](World& w) { w.node('A')->hook = [&w] { w.sub(1, 'D'); }; }, "ABC", 4, "ABCD", -1, 0, 0},
    {"unsubscribe then subscribe again in one dispatch",
     [](World& w)
     {
         w.node('A')->hook = [&w]
         {
             w.unsub(1, 'B');
             w.sub(1, 'B');
         };
     },
     "ABC", 3, "ACB", -1, 0, 0},
    {"nested dispatch takes its own snapshot",
     [](World& w)
     {
         w.node('A')->hook = [&w] { w.server->dispatch(1, "xy", 2); };
         w.node('B')->hook = [&w] { w.unsub(1, 'C'); };
     },
     "AABCBC", 2, "AB", -1, 0, 0},
    {"dead target: skipped with a log line at every dispatch", [](World& w) { w.kill('B'); }, "AC", 3, "AC", -1, 0, 2},
    {"unsubscribe after the target died removes nothing",
     [](World& w)
     {
         w.kill('B');
         w.unsub(1, 'B');
     },
     "AC", 3, "AC", -1, 0, 2},
    {"target destroyed by an earlier delegate", [](World& w) { w.node('A')->hook = [&w] { w.kill('C'); }; }, "AB", 3,
     "AB", -1, 0, 2},
    {"server destroyed by a delegate: the snapshot finishes",
     [](World& w)
     {
         w.node('A')->hook = [&w]
         {
             w.server.reset();
             w.observed = CountedDelegate::live;
         };
     },
     "ABC", 0, "", 3, 0, 0},
    {"new object at a dead subscriber's address is not refused",
     [](World& w)
     {
         w.kill('B');
         w.revive('B');
         w.sub(1, 'B');
     },
     "ACB", 3, "ACB", -1, 0, 0},
    {"stale entry replaced and the replacement unsubscribed in one dispatch: both go",
     replaceStaleThenUnsubscribe<World>, "AC", 2, "AC", -1, 0, 1},
};

} // namespace

class ClientMsgServerDispatch : public testing::TestWithParam<DeliveryCase<World>>
{
};

TEST_P(ClientMsgServerDispatch, SubscriptionChangesDuringDispatch)
{
    checkDelivery(GetParam(), DUPLICATE, GONE);
}

INSTANTIATE_TEST_SUITE_P(Cases, ClientMsgServerDispatch, testing::ValuesIn(DISPATCH_CASES),
                         [](const testing::TestParamInfo<DeliveryCase<World>>& info)
                         { return "Case" + std::to_string(info.index); });

TEST(ClientMsgServerTest, DuplicateKeysAreRefusedWithTheMessageId)
{
    checkDuplicateKeys<World>(1036, "ClientMsgServer::subscribe [1036]\n");
}

TEST(ClientMsgServerTest, UnknownIdsAndUnknownKeysChangeNothing)
{
    checkUnknownIdsAndKeysChangeNothing<World>();
}

TEST(ClientMsgServerTest, ManySubscribersAndSelfUnsubscribeBeyondTheInlineSnapshot)
{
    struct Sub : ObjectHandleBase<Sub>
    {
        ClientMsgServer* server = nullptr;
        int* calls = nullptr;
        int onMsg(int id, const char*, int)
        {
            ++*calls;
            server->unsubscribe(id, new ClientMsgServerDelegateTemplate<Sub>(&Sub::onMsg, this));
            return 0;
        }
    };
    ClientMsgServer server;
    int calls = 0;
    std::vector<Sub> subs(40);
    for (Sub& s : subs)
    {
        s.server = &server;
        s.calls = &calls;
        server.subscribe(5, new ClientMsgServerDelegateTemplate<Sub>(&Sub::onMsg, &s));
    }
    server.dispatch(5, nullptr, 0);
    EXPECT_EQ(calls, 40);
    server.dispatch(5, nullptr, 0);
    EXPECT_EQ(calls, 40);
}

namespace
{

// ServerMsgServer has no delegate template; its receivers bind it themselves.
struct SourceReceiver : ObjectHandleBase<SourceReceiver>
{
    int onMsg(int32_t source, int msgId, const char* data, int length)
    {
        seen.push_back(std::to_string(source) + ":" + std::to_string(msgId) + ":" + std::string(data, length));
        return 0;
    }
    std::vector<std::string> seen;
};

struct SourceDelegate : ServerMsgServerDelegateBase
{
    SourceDelegate(SourceReceiver* target) : binding(&SourceReceiver::onMsg, target) {}
    int invoke(int32_t source, int msgId, const char* data, int length) override
    {
        int result = 0;
        binding.call(result, source, msgId, data, length);
        return result;
    }
    Tavik::DelegateKey getKey() const override { return binding.key(); }
    MemberBinding<SourceReceiver, int(int32_t, int, const char*, int)> binding;
};

} // namespace

TEST(ServerMsgServerTest, DispatchCarriesTheSourceFirst)
{
    LogCapture log;
    SourceReceiver a, b;
    ServerMsgServer server;
    server.subscribe(9, new SourceDelegate(&a));
    server.subscribe(9, new SourceDelegate(&b));
    server.subscribe(9, new SourceDelegate(&a));
    EXPECT_EQ(log.count(5, "ClientMsgServer::subscribe [9]\n"), 1);
    server.dispatch(-3, 9, "ok", 2);
    server.dispatch(77, 8, "no", 2);
    server.unsubscribe(9, new SourceDelegate(&b));
    server.dispatch(5, 9, "z", 1);
    EXPECT_EQ(a.seen, (std::vector<std::string>{"-3:9:ok", "5:9:z"}));
    EXPECT_EQ(b.seen, (std::vector<std::string>{"-3:9:ok"}));
}

namespace
{

struct Handler : IMsgHandler
{
    explicit Handler(unsigned char type) : type(type) {}
    unsigned char getType() override { return type; }
    int handle(int context, int subType, const char* data, int length) override
    {
        seen.push_back(std::to_string(context) + ":" + std::to_string(subType) + ":" + std::string(data, length));
        return 100 + type;
    }
    unsigned char type;
    std::vector<std::string> seen;
};

} // namespace

TEST(MsgServerTest, DispatchByMainType)
{
    LogCapture log;
    Handler h0(0), h2(2), h255(255);
    MsgServer table;
    for (Handler* h : {&h0, &h2, &h255})
        ASSERT_TRUE(table.registerHandle(h));

    struct Case
    {
        int mainType;
        int result;
        Handler* reached; // null: nobody
    };
    const Case cases[] = {{0, 100, &h0},    {2, 102, &h2},     {255, 355, &h255}, {1, 0, nullptr},
                          {13, 0, nullptr}, {256, 0, nullptr}, {1000, 0, nullptr}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mainType);
        for (Handler* h : {&h0, &h2, &h255})
            h->seen.clear();
        EXPECT_EQ(table.dispatch(0, c.mainType, 7, "body", 4), c.result);
        for (Handler* h : {&h0, &h2, &h255})
            EXPECT_EQ(h->seen.size(), h == c.reached ? 1u : 0u);
        if (c.reached)
        {
            EXPECT_EQ(c.reached->seen[0], "0:7:body");
        }
    }
    EXPECT_EQ(log.count(5, "MsgServer::dispatch　消息ＩＤ:256　错误，不能大于２５５"), 1);
    EXPECT_EQ(log.count(5, "MsgServer::dispatch　消息ＩＤ:1000　错误，不能大于２５５"), 1);
    EXPECT_EQ(log.lineCount(), 2u);
}

TEST(MsgServerTest, SecondHandlerOfAMainTypeIsRefusedAndUnregisterClearsTheEntry)
{
    LogCapture log;
    Handler first(2), second(2);
    MsgServer table;
    EXPECT_TRUE(table.registerHandle(&first));
    EXPECT_FALSE(table.registerHandle(&second));
    EXPECT_EQ(log.count(5, "MsgServer::registerHandle　消息ＩＤ:2已经注册"), 1);
    table.dispatch(0, 2, 1, "", 0);
    EXPECT_EQ(first.seen.size(), 1u);
    EXPECT_TRUE(second.seen.empty());

    table.unregisterHandle(&second); // clears the entry although `first` holds it
    EXPECT_EQ(table.dispatch(0, 2, 1, "", 0), 0);
    EXPECT_EQ(first.seen.size(), 1u);
    EXPECT_TRUE(table.registerHandle(&second));
}

// Each line carries the source position of the original, not this program's own.
TEST(MsgServerTest, LogLinesCarryTheirFixedPositions)
{
    LogCapture log;
    Handler first(2), second(2);
    MsgServer table;
    table.registerHandle(&first);
    table.registerHandle(&second);
    table.dispatch(0, 300, 0, "", 0);

    World w;
    w.sub(4, 'A');
    w.sub(4, 'A');
    w.kill('A');
    w.deliver(4);

    SourceReceiver receiver;
    ServerMsgServer server;
    server.subscribe(6, new SourceDelegate(&receiver));
    server.subscribe(6, new SourceDelegate(&receiver));

    struct Case
    {
        const LogCapture& log;
        const char* position;
        const char* message;
    };
    const Case cases[] = {
        {log, "msgserver|39", "MsgServer::registerHandle　消息ＩＤ:2已经注册"},
        {log, "msgserver|56", "MsgServer::dispatch　消息ＩＤ:300　错误，不能大于２５５"},
        {w.log, "msgserver|113", "ClientMsgServer::subscribe [4]\n"},
        {w.log, "msgserver|103", GONE},
        {log, "msgserver|227", "ClientMsgServer::subscribe [6]\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.log.countAt(5, c.position, c.message), 1) << c.position;
}
