#include "war/WarSystemCfgCreator.h"

#include "war/WarCfgClass.h"
#include "war/WarCfgTables.h"

#include <utility>

namespace
{

constexpr const char* kSourceFile = "..\\..\\src\\WarSystem\\WarSystemCfg";

// The table of one id, made from the pool and loaded; null for an id without a table class.
template <int Id>
IWarCfg* makeTable()
{
    if constexpr (requires { typename WarCfgClass<Id>::type; })
    {
        using Table = typename WarCfgClass<Id>::type;
        Table* table = Tavik::poolNew<Table>(Tavik::getMemPool(), WarCfgClass<Id>::name, kSourceFile, __LINE__);
        if (table != nullptr)
            table->create();
        return table;
    }
    else
        return nullptr;
}

using MakeTable = IWarCfg* (*)();

template <size_t... Ids>
constexpr std::array<MakeTable, sizeof...(Ids)> makersOf(std::index_sequence<Ids...>)
{
    return {&makeTable<static_cast<int>(Ids)>...};
}

constexpr auto kMakers = makersOf(std::make_index_sequence<WarSystemCfgCreator::kIdCount>());

} // namespace

IWarCfgMgr* createWarCfgMgr()
{
    return Tavik::poolNew<WarSystemCfgCreator>(Tavik::getMemPool(), "WarSystemCfgCreator", kSourceFile, __LINE__);
}

WarSystemCfgCreator::WarSystemCfgCreator()
{
    loadAll();
}

WarSystemCfgCreator::~WarSystemCfgCreator()
{
    releaseTables();
}

bool WarSystemCfgCreator::loadAll()
{
    for (size_t id = 0; id < tables_.size(); ++id)
    {
        if (tables_[id] != nullptr)
            tables_[id]->release();
        tables_[id] = kMakers[id]();
    }
    return true;
}

void WarSystemCfgCreator::releaseTables()
{
    for (IWarCfg*& table : tables_)
        if (table != nullptr)
        {
            table->release();
            table = nullptr;
        }
}

void WarSystemCfgCreator::release()
{
    releaseTables();
    Tavik::poolDelete<WarSystemCfgCreator>(this, Tavik::getMemPool());
}

IWarCfg* WarSystemCfgCreator::get(int32_t id) const
{
    if (id < 0 || id >= kIdCount)
        return nullptr;
    return tables_[static_cast<size_t>(id)];
}
