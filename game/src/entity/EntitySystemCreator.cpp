#include "entity/EntitySystemCreator.h"

#include "game/entity/IEntitySystem.h"

#include "tavik/TrackedAlloc.h"

#include <new>

namespace
{

// A subsystem whose own class is not built yet: it answers its type id and ignores its creation block.
class PendingEntitySystem final : public IEntitySystem
{
public:
    PendingEntitySystem(int type, bool pooled) : type_(type), pooled_(pooled) {}
    ~PendingEntitySystem() override = default;

    int getType() override { return type_; }
    void release() override
    {
        if (pooled_)
            Tavik::poolDelete<PendingEntitySystem>(this, Tavik::getMemPool());
        else
            delete this;
    }
    bool create(uint32_t, const char*, int) override { return true; }
    bool createObserver(uint32_t, const char*, int) override { return true; }

private:
    int type_;
    bool pooled_;
};

IEntitySystem* makePending(const CreatorRow& row)
{
    if (!row.tracked)
        return new (std::nothrow) PendingEntitySystem(row.typeId, false);
    PendingEntitySystem* p =
        Tavik::poolNew<PendingEntitySystem>(Tavik::getMemPool(), row.systemClass, __FILE__, __LINE__, 1, false, false);
    return p ? new (p) PendingEntitySystem(row.typeId, true) : nullptr;
}

const CreatorRow kRows[] = {
#define ENTITY_SYSTEM_CREATOR(Creator, Name, System, Type, Observed, Tracked)                                          \
    {#Creator, Name, #System, Type, Observed, Tracked, &make##System},
#define ENTITY_SYSTEM_PENDING(Creator, Name, System, Type, Observed, Tracked)                                          \
    {#Creator, Name, #System, Type, Observed, Tracked, &makePending},
#include "entity/EntitySystemCreators.inc"
#undef ENTITY_SYSTEM_CREATOR
#undef ENTITY_SYSTEM_PENDING
};

class TableCreator final : public IEntitySystemCreator
{
public:
    TableCreator(const CreatorRow& row, bool pooled) : row_(row), pooled_(pooled) {}
    ~TableCreator() override = default;

    void release() override
    {
        if (pooled_)
            Tavik::poolDelete<TableCreator>(this, Tavik::getMemPool());
        else
            delete this;
    }
    IEntitySystem* create() override { return row_.make(row_); }
    void getName(Tavik::String& out) override { out = row_.name; }
    bool isForAllEntities() override { return row_.observed; }

private:
    const CreatorRow& row_;
    bool pooled_;
};

} // namespace

const CreatorRow& creatorRow(CreatorId id)
{
    return kRows[static_cast<int>(id)];
}

IEntitySystemCreator* makeCreator(CreatorId id, bool pooled)
{
    const CreatorRow& row = creatorRow(id);
    if (!pooled)
        return new (std::nothrow) TableCreator(row, false);
    TableCreator* p =
        Tavik::poolNew<TableCreator>(Tavik::getMemPool(), row.creatorClass, __FILE__, __LINE__, 1, false, false);
    return p ? new (p) TableCreator(row, true) : nullptr;
}
