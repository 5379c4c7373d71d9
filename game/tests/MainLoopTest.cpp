#include "GameTestSupport.h"
#include "support/ClientTestSupport.h"

#include "game/client/DriverFrame.h"
#include "game/core/ClientEvents.h"
#include "game/core/GlobalProvider.h"
#include "game/entity/Entity.h"
#include "game/move/IEntityMoveSystem.h"
#include "game/net/ClientSocket.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{

// A movement subsystem that says whether it walks.
class WalkingSystem final : public IEntityMoveSystem
{
public:
    explicit WalkingSystem(bool walking) : walking_(walking) {}
    int getType() override { return kType; }
    void release() override { delete this; }
    bool create(uint32_t, const char*, int) override { return true; }
    bool createObserver(uint32_t, const char*, int) override { return true; }
    bool isMoving() const override { return walking_; }

private:
    ~WalkingSystem() override = default;
    bool walking_;
};

// Counts the packets the pump dispatches, moving the clock on by a step for each.
class PacketCounter : public Tavik::ObjectHandleBase<PacketCounter>
{
public:
    PacketCounter(plat::ManualClock& clock, uint64_t stepMs) : clock_(clock), step_(stepMs)
    {
        global()->getMsgServer()->subscribe(
            MSG_PACKET, new Tavik::ClientMsgServerDelegateTemplate<PacketCounter>(&PacketCounter::on, this));
    }
    ~PacketCounter()
    {
        global()->getMsgServer()->unsubscribe(
            MSG_PACKET, new Tavik::ClientMsgServerDelegateTemplate<PacketCounter>(&PacketCounter::on, this));
    }
    std::vector<std::string> seen;

private:
    int on(int, const char* data, int length)
    {
        seen.emplace_back(data, static_cast<size_t>(length));
        clock_.advanceMilliseconds(step_);
        return 0;
    }
    plat::ManualClock& clock_;
    uint64_t step_;
};

void queue(const std::string& payload)
{
    ClientSocket::queuePacket(reinterpret_cast<const uint8_t*>(payload.data()), static_cast<int32_t>(payload.size()));
}

Entity* mainPlayerWith(EntityCreator& creators, IEntitySystem* move)
{
    Entity* player = creators.createEntity(5, false);
    player->addSubSystem(move);
    player->getPropertySet()->setInt(0, 4242);
    player->getPropertySet()->setInt(3, 31);
    global()->setMainPlayer(player);
    return player;
}

} // namespace

TEST(MainLoopTest, ThePumpKeepsToItsBudgetWhileTheMainPlayerWalks)
{
    plat::ManualClock clock(100000);
    plat::ScopedClock scoped(clock);
    CDriverFrame frame;
    PacketCounter counter(clock, 10);
    EntityCreator creators;
    Entity* player = mainPlayerWith(creators, new WalkingSystem(true));
    for (int i = 0; i < 7; ++i)
        queue(std::string(1, static_cast<char>('a' + i)));

    // 10 ms per packet: the third brings the frame to 30 ms, so three go now, in queue order.
    frame.pumpNetwork();
    EXPECT_EQ(counter.seen, (std::vector<std::string>{"a", "b", "c"}));
    frame.pumpNetwork();
    frame.pumpNetwork();
    EXPECT_EQ(counter.seen.size(), 7u);
    EXPECT_EQ(counter.seen.back(), "g");
    frame.pumpNetwork();
    EXPECT_EQ(counter.seen.size(), 7u) << "an empty queue ends the pump";

    // A slow packet: at least one is handled per frame.
    PacketCounter slow(clock, 100);
    queue("x");
    queue("y");
    frame.pumpNetwork();
    EXPECT_EQ(slow.seen, std::vector<std::string>{"x"});
    frame.pumpNetwork();

    // Standing still: everything at once.
    global()->setMainPlayer(nullptr);
    player->release();
    player = mainPlayerWith(creators, new WalkingSystem(false));
    for (int i = 0; i < 5; ++i)
        queue("z");
    counter.seen.clear();
    frame.pumpNetwork();
    EXPECT_EQ(counter.seen.size(), 5u);
    global()->setMainPlayer(nullptr);
    player->release();
}

TEST(MainLoopTest, ReceivedPayloadsAreQueuedWholeInTheirOrder)
{
    GlobalProvider* g = global();
    queue("");
    ClientSocket::queuePacket(nullptr, 5);
    const std::string big(4097, 'b');
    queue(std::string(4096, 'a'));
    queue(big);
    queue("after");
    g->lockPacketQueue();
    ASSERT_EQ(g->getPacketCount(), 3u);
    PacketEntry e;
    ASSERT_TRUE(g->popPacket(e));
    EXPECT_EQ(e.length, 4096);
    g->freePacketBuffer(e.buffer);
    ASSERT_TRUE(g->popPacket(e));
    ASSERT_EQ(e.length, 4097) << "a payload longer than a pooled buffer gets one of its own";
    EXPECT_EQ(std::string(e.buffer, 4097), big);
    g->freePacketBuffer(e.buffer);
    ASSERT_TRUE(g->popPacket(e));
    EXPECT_EQ(std::string(e.buffer, static_cast<size_t>(e.length)), "after");
    g->freePacketBuffer(e.buffer);
    g->unlockPacketQueue();
}

TEST(MainLoopTest, ThePathWorkerQueuesItsPathAsAnEntityPacket)
{
    GlobalProvider* g = global();
    // A corridor of ten cells: the planned path has ten points, goal first.
    std::vector<uint32_t> cells(10, 0x001);
    g->getGameScene()->getGrid().assign(10, 1, cells);
    g->getGameScene()->bindLoadedGrid("");
    EntityCreator creators;
    Entity* player = mainPlayerWith(creators, new WalkingSystem(false));

    struct Case
    {
        const char* name;
        int toX;
        int startIndex;
        int32_t sceneId;
        bool sent;
        std::vector<int> xs; // the points sent, in order
    };
    const Case cases[] = {
        {"from the start index", 5, 2, 31, true, {3, 2, 1, 0}},
        {"two points, start index 1: the whole path", 1, 1, 31, true, {1, 0}},
        {"five points, start index 4: from the fourth", 4, 4, 31, true, {1, 0}},
        {"another scene: dropped", 5, 0, 30, false, {}},
        {"no path: dropped", 20, 0, 31, false, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        g->refreshWorkerView();
        PathRequest request;
        request.sceneId = c.sceneId;
        request.fromX = 0;
        request.toX = c.toX;
        request.mode = 0x105;
        request.startIndex = c.startIndex;
        g->requestPath(request);
        EXPECT_EQ(g->runPathWorkerPass(), c.sent);
        g->lockPacketQueue();
        PacketEntry e;
        const bool queued = g->popPacket(e);
        g->unlockPacketQueue();
        ASSERT_EQ(queued, c.sent);
        if (!queued)
            continue;
        scriptserver::Payload expected;
        expected.u8(2).u8(3).i32(4242).u8(26).i32(31).u8(0x05).u16(static_cast<uint16_t>(c.xs.size()));
        for (int x : c.xs)
            expected.u16(static_cast<uint16_t>(x)).u16(0);
        EXPECT_EQ(std::string(e.buffer, static_cast<size_t>(e.length)), expected.data());
        g->lockPacketQueue();
        g->freePacketBuffer(e.buffer);
        g->unlockPacketQueue();
    }
    // Without a main player the request waits.
    g->setMainPlayer(nullptr);
    g->refreshWorkerView();
    PathRequest request;
    request.sceneId = 31;
    request.toX = 3;
    g->requestPath(request);
    EXPECT_FALSE(g->runPathWorkerPass());
    PathRequest still;
    EXPECT_TRUE(g->takePathRequest(still));
    player->release();
}
