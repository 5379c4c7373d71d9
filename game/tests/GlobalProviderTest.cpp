#include "GameTestSupport.h"

#include "game/core/ClientEvents.h"
#include "game/core/GlobalProvider.h"
#include "game/core/TextConversions.h"
#include "game/entity/Entity.h"

#include "core/NetworkAdapter.h"

#include "plat/clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <set>
#include <string>

namespace
{

// The date helpers work in local time; the tests fix it to UTC.
struct UtcZone
{
    UtcZone()
    {
        setenv("TZ", "UTC", 1);
        tzset();
    }
};

int64_t utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    static UtcZone zone;
    return GlobalProvider::makeTime(y, mo, d, h, mi, s);
}

} // namespace

TEST(GlobalProviderTest, DateHelpers)
{
    EXPECT_EQ(GlobalProvider::getDaysInMonth(2000, 2), 29);
    EXPECT_EQ(GlobalProvider::getDaysInMonth(1900, 2), 28);
    EXPECT_EQ(GlobalProvider::getDaysInMonth(2024, 2), 29);
    EXPECT_EQ(GlobalProvider::getDaysInMonth(2023, 4), 30);
    EXPECT_EQ(GlobalProvider::getDaysInMonth(2023, 13), 0);
    EXPECT_EQ(GlobalProvider::getDaysInMonth(2023, 0), 0);

    struct WeekCase
    {
        int64_t a;
        int64_t b;
        int weeks;
    };
    // 2024-01-01 is a Monday.
    const WeekCase weeks[] = {
        {utc(2024, 1, 1, 10), utc(2024, 1, 7, 23), 0},
        {utc(2024, 1, 7, 23), utc(2024, 1, 8, 0), 1},
        {utc(2024, 1, 22), utc(2024, 1, 2), 3},
        {0, utc(2024, 1, 2), -1},
    };
    for (const WeekCase& c : weeks)
        EXPECT_EQ(GlobalProvider::getWeekDiff(c.a, c.b), c.weeks);

    // Week of the month: the first day's weekday w gives s = 2 (Sunday) or 2 - w.
    struct MonthCase
    {
        int64_t t;
        int week;
    };
    const MonthCase months[] = {
        {utc(2024, 1, 1), 1},                       // Monday the 1st: s = 1
        {utc(2024, 1, 8), 2}, {utc(2024, 9, 1), 0}, // Sunday the 1st: s = 2, 1 - 2 < 0
        {utc(2024, 9, 2), 1}, {utc(2024, 9, 9), 2}, {0, -1},
    };
    for (const MonthCase& c : months)
        EXPECT_EQ(GlobalProvider::getWeekOfMonth(c.t), c.week) << c.t;

    EXPECT_EQ(GlobalProvider::getDayDiff(utc(2024, 3, 5, 23, 59), utc(2024, 3, 5, 0, 1), false), 0);
    EXPECT_EQ(GlobalProvider::getDayDiff(utc(2024, 3, 5), utc(2024, 3, 1, 12), false), 4);
    EXPECT_EQ(GlobalProvider::getDayDiff(utc(2024, 3, 1), utc(2024, 3, 5), false), 4);
    EXPECT_EQ(GlobalProvider::getDayDiff(utc(2024, 3, 1), utc(2024, 3, 5), true), -1) << "a before b, not the same day";
    EXPECT_EQ(GlobalProvider::getDayDiff(utc(2024, 3, 1, 1), utc(2024, 3, 1, 20), true), 0);
    EXPECT_EQ(GlobalProvider::getDayDiff(-5, utc(2024, 3, 1), false), -1);
}

TEST(GlobalProviderTest, ServerTimeDayCycleAndTheMainPlayer)
{
    plat::ManualClock clock(1000);
    plat::ScopedClock scoped(clock);
    GlobalProvider* g = global();
    EXPECT_EQ(g->getServerTime(), 0);
    EXPECT_EQ(g->getGameHour(), 12);
    EXPECT_TRUE(g->isNight());
    EntityCreator creators;
    Entity* player = creators.createEntity(5, false);
    player->getPropertySet()->setInt(0, 77);
    player->getPropertySet()->setInt(195, static_cast<int32_t>(utc(2024, 5, 6, 12, 37, 0)));
    player->getPropertySet()->setInt(417, static_cast<int32_t>(utc(2024, 5, 1, 9)));
    g->setMainPlayer(player);
    clock.advanceMilliseconds(30500); // the seconds since the base count, whole seconds only
    EXPECT_EQ(g->getServerTime(), static_cast<int32_t>(utc(2024, 5, 6, 12, 37, 30)));
    EXPECT_EQ(g->getGameHour(), 3) << "((37 * 60 + 30) / 150) mod 12";
    EXPECT_FALSE(g->isNight());
    EXPECT_EQ(g->getMainPlayerId(), 77);
    EXPECT_EQ(g->getServerOpenDay(), 6);
    EXPECT_EQ(g->getServerDayStart(2), utc(2024, 5, 2));
    EXPECT_EQ(g->getServerDayStart(0), 0);
    g->setMainPlayer(nullptr);
    player->release();
}

TEST(GlobalProviderTest, TextChecksAndSmallLookups)
{
    struct Case
    {
        std::string text;
        bool forbidden;
    };
    const Case cases[] = {
        {"", true},    {"abc", false}, {"a b", true},  {"a_b", true}, {"中文名字", false},
        {"x<y", true}, {"[GM]", true}, {"\x7f", true}, {"$", true},   {"name1", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GlobalProvider::hasForbiddenChar(c.text.c_str(), static_cast<int>(c.text.size())), c.forbidden)
            << c.text;
    EXPECT_TRUE(GlobalProvider::hasForbiddenChar(nullptr, 3));

    GlobalProvider* g = global();
    EXPECT_EQ(g->formatChatEmotes("a@1b"), "a!b");
    EXPECT_EQ(g->formatChatEmotes("@x"), "!x") << "no digits: emote 0, also unknown";
    EXPECT_EQ(g->formatChatEmotes(std::string(2048, 'a').c_str()), "");
    EXPECT_EQ(GlobalProvider::getAttributeName(25), "气血");
    EXPECT_EQ(GlobalProvider::getAttributeName(108), "法术忽防");
    EXPECT_EQ(GlobalProvider::getAttributeName(26), "");
    EXPECT_FALSE(GlobalProvider::hasExtendedHandle(255u << 20));
    EXPECT_TRUE(GlobalProvider::hasExtendedHandle(256u << 20));
}

TEST(GlobalProviderTest, ReceiveBuffersAndPathRequests)
{
    GlobalProvider* g = global();
    g->lockPacketQueue();
    std::set<char*> buffers;
    for (int i = 0; i < 201; ++i)
        buffers.insert(g->allocPacketBuffer());
    EXPECT_EQ(buffers.size(), 201u);
    EXPECT_EQ(g->getFreePacketBufferCount(), 0u) << "200 from the pool, then one new one";
    for (char* b : buffers)
        g->freePacketBuffer(b);
    EXPECT_EQ(g->getFreePacketBufferCount(), 201u);
    char* large = g->allocLargePacketBuffer(10000);
    large[9999] = 1;
    g->freePacketBuffer(large);
    EXPECT_EQ(g->getFreePacketBufferCount(), 201u) << "a payload's own buffer is not pooled";
    PacketEntry e;
    EXPECT_FALSE(g->popPacket(e));
    g->unlockPacketQueue();

    PathRequest first;
    first.toX = 1;
    PathRequest second;
    second.toX = 2;
    g->requestPath(first);
    g->requestPath(second);
    PathRequest taken;
    ASSERT_TRUE(g->takePathRequest(taken));
    EXPECT_EQ(taken.toX, 2);
    EXPECT_FALSE(g->takePathRequest(taken));
}

TEST(GlobalProviderTest, SelectingAnEntityThatIsGoneStoresNothing)
{
    struct Listener : Tavik::ObjectHandleBase<Listener>
    {
        std::vector<std::pair<uint32_t, uint32_t>> seen;
        int on(Tavik::EventArgBlock* args)
        {
            const auto* r = static_cast<const uint32_t*>(args->data);
            seen.emplace_back(r[0], r[1]);
            return 0;
        }
    } listener;
    global()->getEventServer()->subscribe(CLIENT_EVENTID_GLOBAL_TARGET_ENTITY_CHANGE,
                                          new Tavik::EventServerDelegateTemplate<Listener>(&Listener::on, &listener));
    global()->setSelectedEntity((1u << 20) | 5);
    EXPECT_EQ(global()->getSelectedEntity(), 0u);
    global()->setSelectedEntity(0);
    EXPECT_EQ(listener.seen, (std::vector<std::pair<uint32_t, uint32_t>>{{0, (1u << 20) | 5}}));
}

TEST(TextConversionsTest, NarrowWideAndGui)
{
    EXPECT_EQ(ansiToWeftString(""), "");
    EXPECT_EQ(ansiToWeftString("中文abc"), std::string(reinterpret_cast<const char*>(u8"中文abc")));
    EXPECT_EQ(ansiToWString(std::string("ab\0cd", 5)), u"ab");
    char small[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(wideToMultiByte(small, u"中文", sizeof small, 936), 0) << "one byte too small";
    EXPECT_EQ(small[0], '\0');
    char fits[5];
    EXPECT_EQ(wideToMultiByte(fits, u"中文", sizeof fits, 936), 5);
    EXPECT_STREQ(fits, "中文");
    EXPECT_EQ(wideToMultiByte(fits, u"x", 0, 936), 0);
}

TEST(NetworkAdapterTest, TheFirstPciOrWirelessAdapterNamesTheMachine)
{
    auto adapter = [](const char* name, bool pci, int type, std::initializer_list<uint8_t> mac)
    {
        AdapterRecord a;
        a.name = name;
        a.pci = pci;
        a.type = type;
        int i = 0;
        for (uint8_t b : mac)
            a.address[i++] = b;
        a.addressLength = i;
        return a;
    };
    EXPECT_EQ(chooseMacAddress({adapter("veth0", false, 6, {1, 2, 3, 4, 5, 6})}), "");
    EXPECT_EQ(
        chooseMacAddress({adapter("lo", false, 24, {}), adapter("eth0", true, 6, {0, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E})}),
        "00-1A-2B-3C-4D-5E");
    EXPECT_EQ(chooseMacAddress({adapter("wlan0", false, 71, {0xAA, 1, 2, 3, 4, 5}),
                                adapter("eth0", true, 6, {0, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E})}),
              "AA-01-02-03-04-05");
    EXPECT_EQ(chooseMacAddress({adapter("eth0", true, 6, {})}), "") << "no address on the chosen adapter";
    EXPECT_STREQ(global()->getMacAddress(), "ff-ee-ff-cc");
}

TEST(LauncherRecordTest, ARedirectPointsTheRecordAtItsServerAndKeepsTheWayHome)
{
    const struct
    {
        uint16_t port;
        int length;
        bool taken;
    } cases[] = {
        {9100, 95, true},
        {40000, 95, true}, // above the signed 16-bit range: still the port it names
        {9100, 94, false},
    };
    for (const auto& c : cases)
    {
        std::string bytes(95, '\0');
        std::memcpy(bytes.data(), "10.9.8.7", 8);
        std::memcpy(&bytes[16], &c.port, 2);
        const int32_t value = 55;
        const int64_t actor = 0x1234567890;
        std::memcpy(&bytes[82], &value, 4);
        std::memcpy(&bytes[86], &actor, 8);
        LauncherLoginRecord record;
        record.setAddress("10.1.1.1");
        record.setPort(8000);
        LoginFlow flow;
        EXPECT_EQ(applyRedirect(bytes.data(), c.length, 3, record, flow), c.taken) << c.length;
        if (!c.taken)
        {
            EXPECT_STREQ(record.address(), "10.1.1.1");
            EXPECT_EQ(flow.stage, 0);
            continue;
        }
        EXPECT_STREQ(record.address(), "10.9.8.7");
        EXPECT_EQ(record.port(), c.port);
        EXPECT_STREQ(flow.homeAddress, "10.1.1.1");
        EXPECT_EQ(flow.homePort, 8000);
        EXPECT_EQ(flow.stage, 3);
        EXPECT_EQ(flow.value, 55);
        EXPECT_EQ(flow.actorId, actor);
    }
}
