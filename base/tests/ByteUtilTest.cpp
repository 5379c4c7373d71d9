#include "tavik/ByteUtil.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace Tavik;

TEST(ByteUtilTest, SafeMemcpyCopiesOnlyWhatFits)
{
    char dst[4] = {'x', 'x', 'x', 'x'};
    safeMemcpy(dst, 3, "abcd", 4);
    EXPECT_EQ(std::memcmp(dst, "xxxx", 4), 0);
    safeMemcpy(dst, 4, "abcd", 4);
    EXPECT_EQ(std::memcmp(dst, "abcd", 4), 0);
    safeMemcpy(dst, 4, "zz", 2);
    EXPECT_EQ(std::memcmp(dst, "zzcd", 4), 0);

    fillBytes(dst, 0x41, 3);
    EXPECT_EQ(std::memcmp(dst, "AAAd", 4), 0);
}

TEST(ByteUtilTest, ReadCStringChainsAndRefusesWhatDoesNotFit)
{
    const char record[] = "name\0guild\0";
    char a[5] = "????";
    char b[6] = "?????";
    const char* p = readCString(a, sizeof a, record);
    EXPECT_STREQ(a, "name");
    EXPECT_EQ(p, record + 5);
    p = readCString(b, sizeof b, p);
    EXPECT_STREQ(b, "guild");
    EXPECT_EQ(p, record + 11);

    char small[4] = {'#', '#', '#', '#'}; // one short of "name" and its terminator
    EXPECT_EQ(readCString(small, sizeof small, record), record);
    EXPECT_EQ(std::memcmp(small, "####", 4), 0);
    // Only destinationSize bytes of an unterminated source are looked at (ASan catches a longer read).
    const char unterminated[3] = {'a', 'b', 'c'};
    EXPECT_EQ(readCString(small, 3, unterminated), unterminated);
    EXPECT_EQ(readCString(nullptr, 10, record), record);
}

TEST(ByteUtilTest, ResolveHostAddress)
{
    struct Case
    {
        const char* host;
        size_t room;
        bool ok;
        const char* expected;
    };
    const Case cases[] = {
        {"127.0.0.1", 16, true, "127.0.0.1"},
        {"127.1", 16, true, "127.1"},           // the short form is an address, copied as it is
        {"0x7f.0.0.1", 16, true, "0x7f.0.0.1"}, // so is the hexadecimal one
        {"127.0.0.1", 9, false, nullptr},       // one short of the terminator
        {"127.0.0.1", 10, true, "127.0.0.1"},
        {"localhost", 16, true, "127.0.0.1"},
        {"localhost", 9, false, nullptr},
        {"no-such-host.invalid", 16, false, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.host);
        char out[16];
        std::memset(out, '#', sizeof out);
        EXPECT_EQ(resolveHostAddress(out, c.room, c.host), c.ok);
        if (c.ok)
            EXPECT_STREQ(out, c.expected);
        else
            EXPECT_EQ(out[0], '#');
    }
    char out[16];
    EXPECT_FALSE(resolveHostAddress(nullptr, 16, "127.0.0.1"));
    EXPECT_FALSE(resolveHostAddress(out, sizeof out, nullptr));
}

TEST(ByteUtilTest, DesSealAndOpen)
{
    const unsigned char key[8] = {0x13, 0x34, 0x57, 0x79, 0x9B, 0xBC, 0xDF, 0xF1};
    DesKeySchedule schedule;
    desSetKey(schedule, key);

    for (size_t length : {size_t{1}, size_t{7}, size_t{8}, size_t{9}, size_t{16}, size_t{100}})
    {
        SCOPED_TRACE(length);
        std::vector<unsigned char> data(length);
        for (size_t i = 0; i < length; ++i)
            data[i] = static_cast<unsigned char>(i * 37 + 1);
        std::vector<unsigned char> sealed(desSealedSize(length) + 5);
        size_t capacity = sealed.size();
        ASSERT_TRUE(desSeal(schedule, data.data(), length, sealed.data(), capacity));
        EXPECT_EQ(capacity, desSealedSize(length));
        sealed.resize(capacity);

        std::vector<unsigned char> opened(length);
        size_t room = opened.size();
        ASSERT_TRUE(desOpen(schedule, sealed.data(), sealed.size(), opened.data(), room));
        EXPECT_EQ(room, length);
        EXPECT_EQ(opened, data);
    }
    EXPECT_EQ(desSealedSize(8), 144u);
    EXPECT_EQ(desSealedSize(9), 152u);
}

TEST(ByteUtilTest, DesSealedLayoutAndBlocks)
{
    // FIPS 46-3 worked example: key 133457799BBCDFF1 enciphers 0123456789ABCDEF to 85E813540F0AB405.
    const unsigned char key[8] = {0x13, 0x34, 0x57, 0x79, 0x9B, 0xBC, 0xDF, 0xF1};
    const unsigned char clear[9] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF, 0x55};
    const unsigned char cipher[8] = {0x85, 0xE8, 0x13, 0x54, 0x0F, 0x0A, 0xB4, 0x05};
    DesKeySchedule schedule;
    desSetKey(schedule, key);
    unsigned char sealed[152];
    size_t capacity = sizeof sealed;
    ASSERT_TRUE(desSeal(schedule, clear, sizeof clear, sealed, capacity));
    const unsigned char head[8] = {8, 0, 0, 0, 1, 0, 0, 0};
    EXPECT_EQ(std::memcmp(sealed, head, 8), 0);
    EXPECT_EQ(std::memcmp(sealed + 136, cipher, 8), 0);
    EXPECT_EQ(memmem(sealed, sizeof sealed, key, sizeof key), nullptr); // the key is nowhere in the clear
}

TEST(ByteUtilTest, DesRefusals)
{
    const unsigned char key[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    const unsigned char otherKey[8] = {8, 7, 6, 5, 4, 3, 2, 1};
    DesKeySchedule schedule;
    DesKeySchedule other;
    desSetKey(schedule, key);
    desSetKey(other, otherKey);
    const char data[] = "twelve bytes";
    unsigned char sealed[152];
    size_t capacity = 151;
    EXPECT_FALSE(desSeal(schedule, data, 12, sealed, capacity)); // one byte short
    capacity = sizeof sealed;
    EXPECT_FALSE(desSeal(schedule, data, 0, sealed, capacity));
    ASSERT_TRUE(desSeal(schedule, data, 12, sealed, capacity));
    ASSERT_EQ(capacity, 152u);

    char out[16];
    size_t room = sizeof out;
    EXPECT_FALSE(desOpen(other, sealed, 152, out, room)); // wrong schedule
    room = 11;
    EXPECT_FALSE(desOpen(schedule, sealed, 152, out, room)); // output one short
    room = sizeof out;
    EXPECT_FALSE(desOpen(schedule, sealed, 144, out, room)); // size disagrees with the head
    EXPECT_FALSE(desOpen(schedule, sealed, 130, out, room)); // below the head
    unsigned char changed[152];
    std::memcpy(changed, sealed, sizeof changed);
    changed[140] ^= 1;
    EXPECT_FALSE(desOpen(schedule, changed, 152, out, room)); // a changed block
    std::memcpy(changed, sealed, sizeof changed);
    changed[4] = 9; // tail length of 9 cannot be
    EXPECT_FALSE(desOpen(schedule, changed, 152, out, room));
    EXPECT_EQ(room, sizeof out);
    ASSERT_TRUE(desOpen(schedule, sealed, 152, out, room));
    EXPECT_EQ(room, 12u);
    EXPECT_EQ(std::memcmp(out, data, 12), 0);
}
