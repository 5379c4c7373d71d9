// The process-wide memory services: the two general pools, the allocation tracker, the class-name registry
// and the timing profiler, in one singleton created on first use and destroyed at process exit.
#pragma once

#include "tavik/MemPool.h"
#include "tavik/MemStat.h"
#include "tavik/String.h"
#include "tavik/TickProfiler.h"

#include "plat/sync.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Tavik
{

// One entry of the class-name registry. A registrant is a static entry built from (name, key, second,
// third): its construction registers it and leaves its index in id (-1 when refused).
struct SingleNameEntry
{
    SingleNameEntry(const char* name, int32_t key, int32_t second, int32_t third);
    SingleNameEntry(const SingleNameEntry&) = default;
    SingleNameEntry& operator=(const SingleNameEntry&) = default;

    int32_t id = -1;
    int32_t key = 0;
    int32_t second = 0;
    int32_t third = 0;
    String name;

private:
    friend class GlobalData;
    SingleNameEntry() = default;
};

class GlobalData
{
public:
    // The singleton. The first call must come before a second thread uses these services.
    static GlobalData* instance();

    // The process uses instance(); tests may build one of their own.
    GlobalData();
    ~GlobalData();
    GlobalData(const GlobalData&) = delete;
    GlobalData& operator=(const GlobalData&) = delete;

    // Appends a copy of entry with the given numbers and name and sets entry.id to its index; a second
    // registration of the same (key, second, third) raises an assertion and answers false.
    bool AddSingleName(int32_t key, int32_t second, int32_t third, SingleNameEntry& entry, const char* name);
    // The id of the first entry with this key, or -1.
    int32_t findSingleName(int32_t key) const;

    MemStat* getMemStat() { return tracker_.get(); }
    MemPool_M* getMemPool() { return objectPool_.get(); }
    MemPoolSList_M* getBaseMemPool() { return basePool_.get(); }
    TickProfiler* getProfiler() { return profiler_.get(); }

private:
    std::unique_ptr<TickProfiler> profiler_;
    std::unique_ptr<MemPoolSList_M> basePool_;
    std::unique_ptr<MemPool_M> objectPool_;
    std::unique_ptr<MemStat> tracker_;
    mutable plat::CriticalSection lock_;
    std::vector<SingleNameEntry> names_;
};

// The tracker; the single-thread pool of the game's tracked objects; the thread-safe pool of the base
// library's own objects.
MemStat* getMemStat();
MemPool_M* getMemPool();
MemPoolSList_M* getBaseMemPool();

namespace detail
{
// A failed internal check: reported on stderr in the form of the runtime's assertion message; the caller
// goes on and refuses the operation.
void assertionFailed(const char* expression, const char* file, int line);
} // namespace detail

} // namespace Tavik
