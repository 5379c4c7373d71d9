#include "tavik/HandleMgr.h"

#include "LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Tavik;

namespace
{

struct Object
{
    int value = 0;
};

using Mgr = HandleMgr<Object*, uint32_t>;
using Messages = std::vector<std::string>;

constexpr uint32_t handleOf(uint32_t index, uint32_t check)
{
    return Mgr::makeHandle(index, check);
}

class HandleMgrTest : public ::testing::Test
{
protected:
    // Holds the object in a fresh slot of the handle.
    void put(uint32_t handle, Object* object)
    {
        Object** cell = mgr->AcquireFromIndex(handle);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(*cell, nullptr);
        *cell = object;
    }
    Object* find(uint32_t handle)
    {
        Object** cell = mgr->get(handle);
        return cell != nullptr ? *cell : nullptr;
    }

    LogCapture log;
    std::unique_ptr<Mgr> mgr = std::make_unique<Mgr>();
    Object a, b;
};

TEST_F(HandleMgrTest, HandleLayout)
{
    EXPECT_EQ(handleOf(0x12345, 0x7FF), 0x7FF12345u);
    EXPECT_EQ(Mgr::indexOf(0x7FF12345u), 0x12345u);
    EXPECT_EQ(Mgr::checkOf(0x7FF12345u), 0x7FFu);
    EXPECT_EQ(mgr->getCapacity(0), 81920u);
    EXPECT_EQ(mgr->getCapacity(1), 81920u);
    EXPECT_EQ(mgr->getCount(), 0u);
}

TEST_F(HandleMgrTest, OnlyTheExactLiveHandleResolves)
{
    put(handleOf(5, 3), &a);
    put(handleOf(5, 600), &b); // same index, other sub-table
    EXPECT_EQ(find(handleOf(5, 3)), &a);
    EXPECT_EQ(find(handleOf(5, 600)), &b);
    EXPECT_EQ(mgr->getCount(), 2u);

    const uint32_t misses[] = {
        0,                     // no entity
        handleOf(5, 0),        // check 0 never resolves
        handleOf(5, 4),        // other check number
        handleOf(5, 601),      // other check number in the second sub-table
        handleOf(6, 3),        // free slot
        handleOf(0xFFFFF, 3),  // beyond the capacity
        handleOf(5, 3 + 2048), // a check number the slot cannot hold
    };
    for (uint32_t h : misses)
        EXPECT_EQ(mgr->get(h), nullptr) << std::hex << h;
    EXPECT_TRUE(log.take(5).empty());
}

TEST_F(HandleMgrTest, ReleasedSlotServesANewCheckNumberAndTheOldHandleGoesStale)
{
    const uint32_t first = handleOf(42, 7);
    put(first, &a);
    EXPECT_TRUE(mgr->Release(first));
    EXPECT_EQ(mgr->get(first), nullptr);
    EXPECT_EQ(mgr->getCount(), 0u);

    const uint32_t second = handleOf(42, 8);
    put(second, &b); // the cell comes back zeroed
    EXPECT_EQ(find(second), &b);
    EXPECT_EQ(mgr->get(first), nullptr);

    EXPECT_FALSE(mgr->Release(first));
    EXPECT_EQ(log.take(5), Messages{"HandleMgr <DATA, HANDLE> :: Release( HANDLE handle ) 无效句柄不能释放\n"});
    EXPECT_EQ(find(second), &b);
    EXPECT_EQ(mgr->getCount(), 1u);
}

TEST_F(HandleMgrTest, RefusedAcquisitionsAreLogged)
{
    put(handleOf(5, 3), &a);
    put(handleOf(9, 900), &b);
    struct Case
    {
        uint32_t handle;
        const char* message;
    };
    const Case cases[] = {
        {handleOf(5, 4),
         "HandleMgr <DATA, HANDLE> :: AcquireFromIndex( HANDLE handle ) 请求分配的句柄,index:5正在被使用\n"},
        {handleOf(9, 901),
         "HandleMgr <DATA, HANDLE> :: AcquireFromIndex1( HANDLE handle ) 请求分配的句柄,index:9正在被使用\n"},
        {handleOf(10, 0), "HandleMgr <DATA, HANDLE> :: AcquireFromIndex( HANDLE handle ) 无效句柄,index:10,check:0\n"},
        {0x80000000u | 11,
         "HandleMgr <DATA, HANDLE> :: AcquireFromIndex1( HANDLE handle ) 无效句柄,index:11,check:2048\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(mgr->AcquireFromIndex(c.handle), nullptr);
        EXPECT_EQ(log.take(5), Messages{c.message});
    }
    EXPECT_EQ(find(handleOf(5, 3)), &a); // the holders keep their slots
    EXPECT_EQ(find(handleOf(9, 900)), &b);
    EXPECT_EQ(mgr->getCount(), 2u);
}

TEST_F(HandleMgrTest, RefusedReleasesAreLogged)
{
    put(handleOf(5, 3), &a);
    struct Case
    {
        uint32_t handle;
        const char* message;
    };
    const Case cases[] = {
        {handleOf(100000, 3), "HandleMgr <DATA, HANDLE> :: Release( HANDLE handle ) "
                              "无效句柄不能释放,释放句柄的index:100000不小于当前最大容量:81920\n"},
        {handleOf(100000, 700), "HandleMgr <DATA, HANDLE> :: Release1( HANDLE handle ) "
                                "无效句柄不能释放,释放句柄的index:100000不小于当前最大容量:81920\n"},
        {handleOf(5, 4), "HandleMgr <DATA, HANDLE> :: Release( HANDLE handle ) 无效句柄不能释放\n"},
        {handleOf(6, 3), "HandleMgr <DATA, HANDLE> :: Release( HANDLE handle ) 无效句柄不能释放\n"},
        {handleOf(5, 515), "HandleMgr <DATA, HANDLE> :: Release( HANDLE handle ) 无效句柄不能释放\n"},
        {0, "HandleMgr <DATA, HANDLE> :: Release( HANDLE handle ) 无效句柄不能释放\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.message);
        EXPECT_FALSE(mgr->Release(c.handle));
        EXPECT_EQ(log.take(5), Messages{c.message});
    }
    EXPECT_EQ(find(handleOf(5, 3)), &a);
}

TEST_F(HandleMgrTest, GrowsInStepsToReachAnIndex)
{
    put(handleOf(7, 1), &a);
    struct Case
    {
        uint32_t index;
        uint32_t check;
        int subTable;
        uint32_t capacity;
    };
    const Case cases[] = {
        {81919, 2, 0, 81920},       // last slot of the start
        {81920, 2, 0, 90112},       // one step
        {100000, 2, 0, 106496},     // several steps at once
        {1048575, 700, 1, 1048576}, // the largest index a handle can carry
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.index);
        put(handleOf(c.index, c.check), &b);
        EXPECT_EQ(mgr->getCapacity(c.subTable), c.capacity);
        EXPECT_EQ(find(handleOf(c.index, c.check)), &b);
    }
    EXPECT_EQ(find(handleOf(7, 1)), &a); // older slots survive the copy
    EXPECT_EQ(mgr->getCapacity(0), 106496u);
    EXPECT_TRUE(mgr->Release(handleOf(100000, 2)));
    EXPECT_TRUE(log.take(5).empty());
}

TEST_F(HandleMgrTest, PickedHandlesTakeTheSlotsNextCheckNumber)
{
    uint32_t first = 0;
    Object** cell = mgr->Acquire(&first);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(first, handleOf(0, 1));
    *cell = &a;
    EXPECT_TRUE(mgr->Release(first)); // slot 0 goes to the back of the free list with next check 2

    uint32_t h = 0;
    for (uint32_t i = 1; i < 81920; ++i)
    {
        ASSERT_NE(mgr->Acquire(&h), nullptr);
        ASSERT_EQ(h, handleOf(i, 1));
    }
    ASSERT_NE(mgr->Acquire(&h), nullptr);
    EXPECT_EQ(h, handleOf(0, 2)); // slot 0 again, under a new check number
    EXPECT_EQ(mgr->get(first), nullptr);

    ASSERT_NE(mgr->Acquire(&h), nullptr); // full: grows by one step
    EXPECT_EQ(h, handleOf(81920, 1));
    EXPECT_EQ(mgr->getCapacity(0), 90112u);
    EXPECT_EQ(mgr->getCount(), 81921u);
    EXPECT_TRUE(log.take(5).empty());
}

} // namespace
