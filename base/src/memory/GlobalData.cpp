#include "tavik/GlobalData.h"

#include <cstdio>

namespace Tavik
{

SingleNameEntry::SingleNameEntry(const char* name, int32_t key, int32_t second, int32_t third)
    : key(key), second(second), third(third), name(name)
{
    GlobalData::instance()->AddSingleName(key, second, third, *this, name);
}

GlobalData* GlobalData::instance()
{
    // Destroyed at exit, after every static object that was built after it.
    static GlobalData data;
    return &data;
}

GlobalData::GlobalData()
{
    profiler_ = std::make_unique<TickProfiler>();
    basePool_ = std::make_unique<MemPoolSList_M>();
    basePool_->Init();
    objectPool_ = std::make_unique<MemPool_M>();
    objectPool_->Init();
    tracker_ = std::make_unique<MemStat>();
}

GlobalData::~GlobalData()
{
    // Memory still held by objects goes with the pools' pages.
    profiler_.reset();
    basePool_.reset();
    objectPool_.reset();
    tracker_.reset();
    names_.clear();
}

bool GlobalData::AddSingleName(int32_t key, int32_t second, int32_t third, SingleNameEntry& entry, const char* name)
{
    plat::CriticalSectionGuard guard(lock_);
    for (const SingleNameEntry& e : names_)
    {
        if (e.key == key && e.second == second && e.third == third)
        {
            entry.id = -1;
            detail::assertionFailed("0 && \"AddSingleName find exist class name\"", __FILE__, __LINE__);
            return false;
        }
    }
    SingleNameEntry copy;
    copy.id = static_cast<int32_t>(names_.size());
    copy.key = key;
    copy.second = second;
    copy.third = third;
    copy.name = String(name);
    names_.push_back(copy);
    entry.id = copy.id;
    return true;
}

int32_t GlobalData::findSingleName(int32_t key) const
{
    // Registrants are static objects that may be built on any thread, so the lookup takes the lock too.
    plat::CriticalSectionGuard guard(lock_);
    for (const SingleNameEntry& e : names_)
    {
        if (e.key == key)
            return e.id;
    }
    return -1;
}

MemStat* getMemStat()
{
    return GlobalData::instance()->getMemStat();
}

MemPool_M* getMemPool()
{
    return GlobalData::instance()->getMemPool();
}

MemPoolSList_M* getBaseMemPool()
{
    return GlobalData::instance()->getBaseMemPool();
}

namespace detail
{

void assertionFailed(const char* expression, const char* file, int line)
{
    std::fprintf(stderr, "Assertion failed: %s, file %s, line %d\n", expression, file, line);
}

} // namespace detail

} // namespace Tavik
