#include "tavik/PropertySet.h"

#include "LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

using namespace Tavik;

namespace
{

using Messages = std::vector<std::string>;

class PropertySetTest : public ::testing::Test
{
protected:
    LogCapture log;
    CPropertySet set;
};

TEST_F(PropertySetTest, EachTypeRoundTrips)
{
    EXPECT_TRUE(set.setInt(0, -123456));
    EXPECT_TRUE(set.setFloat(1, 2.5f));
    EXPECT_TRUE(set.setInt64(2, 0x123456789ABCDEFll));
    EXPECT_TRUE(set.setString(3, "名字"));
    const unsigned char block[] = {1, 2, 3, 0, 5};
    EXPECT_TRUE(set.setCustom(2047, block, sizeof(block)));

    EXPECT_EQ(set.getInt(0), -123456);
    EXPECT_EQ(set.getFloat(1), 2.5f);
    EXPECT_EQ(set.getInt64(2), 0x123456789ABCDEFll);
    EXPECT_STREQ(set.getString(3), "名字");
    unsigned char out[8] = {};
    EXPECT_EQ(set.getCustom(2047, out, sizeof(out)), 5);
    EXPECT_EQ(std::memcmp(out, block, sizeof(block)), 0);

    const PropertyType types[] = {dtInt, dtFloat, dtInt64, dtString};
    for (int key = 0; key < 4; ++key)
        EXPECT_EQ(set.getType(key), types[key]);
    EXPECT_EQ(set.getType(2047), dtCustom);
    EXPECT_EQ(set.getType(4), dtNull);
    EXPECT_TRUE(log.take(5).empty());
}

TEST_F(PropertySetTest, SameTypeOverwrites)
{
    set.setInt(5, 1);
    set.setInt(5, 2);
    set.setString(6, "long text that needs its own allocation");
    set.setString(6, nullptr);
    EXPECT_EQ(set.getInt(5), 2);
    EXPECT_STREQ(set.getString(6, "default"), "");
    EXPECT_TRUE(log.take(5).empty());
}

TEST_F(PropertySetTest, UnsetOrBeyondTheTableGivesTheDefaultQuietly)
{
    set.setInt(10, 7);
    EXPECT_EQ(set.getInt(9, 42), 42);    // inside the table, unset
    EXPECT_EQ(set.getInt(11, 43), 43);   // beyond the table
    EXPECT_EQ(set.getInt(5000, 44), 44); // beyond any key
    EXPECT_EQ(set.getInt(-1, 45), 45);
    EXPECT_EQ(set.getFloat(3000, 1.5f), 1.5f);
    EXPECT_EQ(set.getInt64(11, -9), -9);
    EXPECT_STREQ(set.getString(11, "none"), "none");
    EXPECT_EQ(set.getString(11, nullptr), nullptr);
    char buffer[4];
    EXPECT_EQ(set.getCustom(11, buffer, sizeof(buffer)), 0);
    EXPECT_TRUE(log.take(5).empty());
}

// Keys scattered the way an entity's are: each keeps its value, its neighbours and the gaps between the keys
// read as unset, in the set and in a copy of it.
TEST_F(PropertySetTest, ScatteredKeysKeepTheirValuesAndLeaveTheGapsUnset)
{
    const int keys[] = {0, 31, 32, 63, 64, 646, 2047};
    for (int key : keys)
        EXPECT_TRUE(set.setInt(key, key + 1000));
    set.setString(400, "far");
    const CPropertySet copy(set);
    const CPropertySet* sets[] = {&set, &copy};
    for (const CPropertySet* s : sets)
    {
        for (int key : keys)
        {
            SCOPED_TRACE(key);
            EXPECT_EQ(s->getType(key), dtInt);
            EXPECT_EQ(s->getInt(key, -1), key + 1000);
        }
        for (int key : {1, 30, 33, 62, 65, 96, 399, 401, 645, 647, 1000, 2046})
        {
            SCOPED_TRACE(key);
            EXPECT_EQ(s->getType(key), dtNull);
            EXPECT_EQ(s->getInt(key, -1), -1);
        }
        EXPECT_STREQ(s->getString(400, "none"), "far");
    }
    EXPECT_TRUE(log.take(5).empty());
}

TEST_F(PropertySetTest, StoreOfAnotherTypeIsRefusedAndLogged)
{
    set.setInt(7, 11);
    set.setString(8, "text");
    struct Case
    {
        bool (*store)(CPropertySet&, int key);
        int key;
        const char* message;
    };
    const Case cases[] = {
        {[](CPropertySet& s, int k) { return s.setInt64(k, 5); }, 7,
         "CPropertySet::setInt64() type != dtInt64,key=7,type=dtInt\n"},
        {[](CPropertySet& s, int k) { return s.setFloat(k, 1.0f); }, 7,
         "CPropertySet::setFloat() type != dtFloat,key=7,type=dtInt\n"},
        {[](CPropertySet& s, int k) { return s.setString(k, "x"); }, 7,
         "CPropertySet::setString() type != dtString,key=7,type=dtInt\n"},
        {[](CPropertySet& s, int k) { return s.setCustom(k, "xy", 2); }, 7,
         "CPropertySet::setCustom() type != dtCustom,key=7,type=dtInt\n"},
        {[](CPropertySet& s, int k) { return s.setInt(k, 3); }, 8,
         "CPropertySet::setInt() type != dtInt,key=8,type=dtString\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.message);
        EXPECT_FALSE(c.store(set, c.key));
        EXPECT_EQ(log.take(5), Messages{c.message});
    }
    EXPECT_EQ(set.getInt(7), 11);
    EXPECT_STREQ(set.getString(8), "text");
}

TEST_F(PropertySetTest, KeyOutOfRangeIsRefusedAndLogged)
{
    struct Case
    {
        bool (*store)(CPropertySet&, int key);
        int key;
        const char* message;
    };
    const Case cases[] = {
        {[](CPropertySet& s, int k) { return s.setInt(k, 1); }, 2048, "CPropertySet::setInt() key=2048: too large\n"},
        {[](CPropertySet& s, int k) { return s.setFloat(k, 1); }, 4096,
         "CPropertySet::setFloat() key=4096: too large\n"},
        {[](CPropertySet& s, int k) { return s.setInt64(k, 1); }, 2048,
         "CPropertySet::setInt64() key=2048: too large\n"},
        {[](CPropertySet& s, int k) { return s.setString(k, "a"); }, -1,
         "CPropertySet::setString() key=4294967295: too large\n"},
        {[](CPropertySet& s, int k) { return s.setCustom(k, "a", 1); }, 70000,
         "CPropertySet::setCustom() key=70000: too large\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.message);
        EXPECT_FALSE(c.store(set, c.key));
        EXPECT_EQ(log.take(5), Messages{c.message});
    }
    EXPECT_TRUE(set.setInt(2047, 1)); // the last key is fine
    EXPECT_EQ(set.getType(2048), dtNull);
    EXPECT_TRUE(log.take(5).empty());
}

TEST_F(PropertySetTest, ReadOfTheWrongTypeGivesTheDefaultAndLogs)
{
    set.setInt(7, 11);
    set.setInt64(9, 12);
    set.setString(10, "s");
    EXPECT_EQ(set.getInt64(7, -1), -1);
    EXPECT_EQ(set.getFloat(7, 0.5f), 0.5f);
    EXPECT_EQ(set.getInt(9, -2), -2);
    EXPECT_STREQ(set.getString(9, "d"), "d");
    EXPECT_EQ(set.getInt(10, -3), -3);
    char buffer[4];
    EXPECT_EQ(set.getCustom(10, buffer, sizeof(buffer)), 0);
    const Messages expected = {
        "CPropertySet key[7]类型错误(132,dtInt)\n",   "CPropertySet key[7]类型错误(3,dtInt)\n",
        "CPropertySet key[9]类型错误(1,dtInt64)\n",   "CPropertySet key[9]类型错误(133,dtInt64)\n",
        "CPropertySet key[10]类型错误(1,dtString)\n", "CPropertySet key[10]类型错误(134,dtString)\n",
    };
    EXPECT_EQ(log.take(5), expected);
}

TEST_F(PropertySetTest, CustomBlocks)
{
    std::vector<unsigned char> data(CPropertySet::kMaxCustomSize);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<unsigned char>(i * 7);
    std::vector<unsigned char> out(70000);

    struct Case
    {
        int length;
        bool stored;
        int readBack; // into a 70,000-byte buffer
    };
    const Case cases[] = {
        {0, true, 0}, {10, true, 10}, {65500, true, 65500}, {3, true, 3}, {65501, false, 0}, {20, true, 20},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.length);
        std::vector<unsigned char> input(data.begin(), data.begin() + std::min(c.length, 65500));
        input.resize(static_cast<size_t>(c.length), 0xEE);
        EXPECT_EQ(set.setCustom(30, input.data(), c.length), c.stored);
        EXPECT_EQ(set.getType(30), dtCustom);
        EXPECT_EQ(set.getCustom(30, out.data(), static_cast<int>(out.size())), c.readBack);
        if (c.readBack > 0)
        {
            EXPECT_EQ(std::memcmp(out.data(), input.data(), static_cast<size_t>(c.readBack)), 0);
        }
    }
    Messages refused = log.take(5);
    ASSERT_EQ(refused.size(), 1u); // the block over 65,500 bytes
    EXPECT_NE(refused[0].find("setCustom"), std::string::npos);

    // A small buffer gets the front of the block.
    unsigned char small[4];
    EXPECT_EQ(set.getCustom(30, small, sizeof(small)), 4);
    EXPECT_EQ(std::memcmp(small, data.data(), 4), 0);
    EXPECT_EQ(set.getCustom(30, nullptr, 10), 0);
}

TEST_F(PropertySetTest, CopiesAreIndependent)
{
    set.resize(759);
    set.setInt(1, 5);
    set.setString(2, "original");
    set.setCustom(3, "abc", 3);

    CPropertySet copy(set);
    set.setString(2, "changed");
    set.setCustom(3, "z", 1);
    EXPECT_STREQ(copy.getString(2), "original");
    char out[8] = {};
    EXPECT_EQ(copy.getCustom(3, out, sizeof(out)), 3);
    EXPECT_STREQ(out, "abc");
    EXPECT_EQ(copy.getInt(1), 5);

    CPropertySet assigned;
    assigned.setInt(2, 9); // replaced by the assignment
    assigned = copy;
    EXPECT_STREQ(assigned.getString(2), "original");

    CPropertySet moved(std::move(copy));
    EXPECT_STREQ(moved.getString(2), "original");
}

} // namespace
