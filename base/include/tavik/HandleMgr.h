// The handle table: maps 32-bit handles to stored values (DATA, usually an object pointer). A handle holds the
// slot index in its low 20 bits and a check number (1 to 2047) above them; a slot remembers the check number
// of the handle that holds it, so a released or reused slot no longer answers an old handle. Handles with a
// check number below 512 live in the first sub-table, the others in the second. Each sub-table starts with
// 81,920 slots and grows in steps of 8,192 when a handle's index lies beyond it. Failures are logged at level 5
// through the "FCL" source. One thread at a time.
#pragma once

#include "tavik/LogSource.h"
#include "tavik/String.h"

#include <cstdint>
#include <new>
#include <vector>

namespace Tavik
{

template <class DATA, class HANDLE = uint32_t>
class HandleMgr
{
public:
    static constexpr uint32_t kIndexBits = 20;
    static constexpr uint32_t kIndexMask = (1u << kIndexBits) - 1;
    static constexpr uint32_t kMaxCheck = 2047; // a slot keeps 11 bits of check number
    static constexpr uint32_t kSplitCheck = 512;
    static constexpr uint32_t kInitialCapacity = 81920;
    static constexpr uint32_t kGrowStep = 8192;
    // A handle can only address 2^20 slots.
    static constexpr uint32_t kMaxCapacity = 1u << kIndexBits;
    static constexpr uint32_t kNone = 2097152; // free-list link meaning none

    static constexpr HANDLE makeHandle(uint32_t index, uint32_t check)
    {
        return static_cast<HANDLE>((check << kIndexBits) | (index & kIndexMask));
    }
    static constexpr uint32_t indexOf(HANDLE h) { return static_cast<uint32_t>(h) & kIndexMask; }
    static constexpr uint32_t checkOf(HANDLE h) { return static_cast<uint32_t>(h) >> kIndexBits; }

    HandleMgr()
    {
        for (Table& t : tables_)
            grow(t, kInitialCapacity);
    }
    HandleMgr(const HandleMgr&) = delete;
    HandleMgr& operator=(const HandleMgr&) = delete;

    // Reserves the slot of a handle chosen by the caller and answers its zeroed cell, or null when the
    // handle is not usable, its slot is taken or the table cannot grow.
    DATA* AcquireFromIndex(HANDLE handle)
    {
        const uint32_t index = indexOf(handle);
        const uint32_t check = checkOf(handle);
        const bool second = check >= kSplitCheck;
        Table& t = tables_[second ? 1 : 0];
        const char* name = second ? "AcquireFromIndex1" : "AcquireFromIndex";
        if (check == 0 || check > kMaxCheck)
        {
            // Such a slot could never be found or released again.
            TAVIK_LOG(FclLogSource::instance(), 5,
                      "HandleMgr <DATA, HANDLE> :: %s( HANDLE handle ) 无效句柄,index:%d,check:%d\n", name,
                      static_cast<int>(index), static_cast<int>(check));
            return nullptr;
        }
        if (index >= t.capacity() && !growTo(t, index))
            return nullptr;
        if (t.freeHead == kNone)
        {
            TAVIK_LOG(FclLogSource::instance(), 5, "HandleMgr <DATA, HANDLE> :: %s( HANDLE handle ) 没有空闲的句柄\n",
                      name);
            return nullptr;
        }
        Slot& s = t.slots[index];
        if (s.inUse)
        {
            TAVIK_LOG(FclLogSource::instance(), 5,
                      "HandleMgr <DATA, HANDLE> :: %s( HANDLE handle ) 请求分配的句柄,index:%d正在被使用\n", name,
                      static_cast<int>(index));
            return nullptr;
        }
        unlink(t, index);
        return take(t, index, check);
    }

    // Picks a free slot of the first sub-table, gives it its next check number and answers its zeroed cell,
    // with the handle in *handle; null when the table cannot grow.
    DATA* Acquire(HANDLE* handle)
    {
        Table& t = tables_[0];
        if (t.freeHead == kNone && !growTo(t, t.capacity()))
            return nullptr;
        const uint32_t index = t.freeHead;
        uint32_t check = t.slots[index].check;
        if (check == 0 || check >= kSplitCheck)
            check = 1; // stay inside the first sub-table's range
        unlink(t, index);
        if (handle != nullptr)
            *handle = makeHandle(index, check);
        return take(t, index, check);
    }

    // The cell of a live handle, or null (handle 0, a stale or released handle, an index out of range).
    DATA* get(HANDLE handle)
    {
        const uint32_t check = checkOf(handle);
        Table& t = tables_[check >= kSplitCheck ? 1 : 0];
        const uint32_t index = indexOf(handle);
        if (index >= t.capacity() || !matches(t.slots[index], index, check))
            return nullptr;
        return &t.slots[index].cell;
    }
    const DATA* get(HANDLE handle) const { return const_cast<HandleMgr*>(this)->get(handle); }

    // Frees the slot of a live handle; its next check number is the released one plus 1 (1 after 2047).
    bool Release(HANDLE handle)
    {
        const uint32_t check = checkOf(handle);
        const bool second = check >= kSplitCheck;
        Table& t = tables_[second ? 1 : 0];
        const uint32_t index = indexOf(handle);
        if (index >= t.capacity())
        {
            TAVIK_LOG(FclLogSource::instance(), 5,
                      "HandleMgr <DATA, HANDLE> :: %s( HANDLE handle ) "
                      "无效句柄不能释放,释放句柄的index:%d不小于当前最大容量:%d\n",
                      second ? "Release1" : "Release", static_cast<int>(index), static_cast<int>(t.capacity()));
            return false;
        }
        Slot& s = t.slots[index];
        if (!matches(s, index, check))
        {
            TAVIK_LOG(FclLogSource::instance(), 5,
                      "HandleMgr <DATA, HANDLE> :: Release( HANDLE handle ) 无效句柄不能释放\n");
            return false;
        }
        s.check = check >= kMaxCheck ? 1 : check + 1;
        s.inUse = false;
        s.cell = DATA{};
        --t.count;
        appendFree(t, index);
        return true;
    }

    // Slots in use, over both sub-tables.
    uint32_t getCount() const { return tables_[0].count + tables_[1].count; }
    // Slots of a sub-table (0: check numbers below 512, 1: the others).
    uint32_t getCapacity(int subTable) const { return tables_[subTable != 0 ? 1 : 0].capacity(); }

private:
    struct Slot
    {
        DATA cell{};
        uint32_t check = 1; // in use: index | check << 21; free: the next check number
        uint32_t prev = kNone;
        uint32_t next = kNone;
        bool inUse = false;
    };

    struct Table
    {
        std::vector<Slot> slots;
        uint32_t freeHead = kNone;
        uint32_t freeTail = kNone;
        uint32_t count = 0;
        uint32_t capacity() const { return static_cast<uint32_t>(slots.size()); }
    };

    static constexpr uint32_t kCheckShift = 21;
    static constexpr uint32_t kSlotIndexMask = (1u << kCheckShift) - 1;

    static bool matches(const Slot& s, uint32_t index, uint32_t check)
    {
        return s.inUse && check != 0 && (s.check & kSlotIndexMask) == index && (s.check >> kCheckShift) == check;
    }

    DATA* take(Table& t, uint32_t index, uint32_t check)
    {
        Slot& s = t.slots[index];
        s.inUse = true;
        s.check = index | (check << kCheckShift);
        s.cell = DATA{};
        ++t.count;
        return &s.cell;
    }

    void unlink(Table& t, uint32_t index)
    {
        Slot& s = t.slots[index];
        if (s.prev != kNone)
            t.slots[s.prev].next = s.next;
        else
            t.freeHead = s.next;
        if (s.next != kNone)
            t.slots[s.next].prev = s.prev;
        else
            t.freeTail = s.prev;
        s.prev = s.next = kNone;
    }

    void appendFree(Table& t, uint32_t index)
    {
        Slot& s = t.slots[index];
        s.prev = t.freeTail;
        s.next = kNone;
        if (t.freeTail != kNone)
            t.slots[t.freeTail].next = index;
        else
            t.freeHead = index;
        t.freeTail = index;
    }

    // Grows by whole steps until the capacity exceeds index; logs and fails when that is not possible.
    bool growTo(Table& t, uint32_t index)
    {
        uint64_t capacity = t.capacity();
        while (capacity <= index)
            capacity += kGrowStep;
        if (capacity > kMaxCapacity || !grow(t, static_cast<uint32_t>(capacity)))
        {
            TAVIK_LOG(FclLogSource::instance(), 5,
                      "HandleMgr <DATA, HANDLE> :: Acquire 分配句柄时,扩充最大容量失败,当前最大容量:%d\n",
                      static_cast<int>(t.capacity()));
            return false;
        }
        return true;
    }

    // New slots are free, with next check number 1, appended to the free list in index order.
    bool grow(Table& t, uint32_t capacity)
    {
        const uint32_t old = t.capacity();
        try
        {
            t.slots.resize(capacity);
        }
        catch (const std::bad_alloc&)
        {
            return false;
        }
        for (uint32_t i = old; i < capacity; ++i)
            appendFree(t, i);
        return true;
    }

    Table tables_[2];
};

} // namespace Tavik
