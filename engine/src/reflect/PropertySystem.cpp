#include "vela/PropertySystem.h"

#include "vela/ClassInfo.h"
#include "vela/Exception.h"
#include "vela/Property.h"
#include "vela/PropertySet.h"

#include <atomic>

namespace Vela
{

namespace
{
std::atomic<PropertySystem*> gInstance{nullptr};
// A chain of base class names longer than this is taken for a loop.
constexpr int kMaxDepth = 1024;
} // namespace

PropertySystem::PropertySystem()
{
    gInstance.store(this, std::memory_order_release);
}

PropertySystem::~PropertySystem()
{
    for (auto& entry : sets)
        delete entry.second;
    sets.clear();
    PropertySystem* self = this;
    gInstance.compare_exchange_strong(self, nullptr);
}

PropertySystem* PropertySystem::getSingletonPtr()
{
    return gInstance.load(std::memory_order_acquire);
}

PropertySystem& PropertySystem::getSingleton()
{
    return *getSingletonPtr();
}

void PropertySystem::registerPropertySet(PropertySet* set)
{
    auto [it, added] = sets.emplace(set->getClassName(), set);
    if (!added)
        VELA_EXCEPT(Exception::ERR_DUPLICATE_ITEM, "重复的类型" + set->getClassName().toString(),
                    "PropertySystem::registerPropertySet");
}

void PropertySystem::unregisterPropertySet(const TVelaName& className)
{
    auto it = sets.find(className);
    if (it == sets.end())
        return;
    delete it->second;
    sets.erase(it);
}

PropertySet* PropertySystem::getPropertySet(const TVelaName& className) const
{
    auto it = sets.find(className);
    return it == sets.end() ? nullptr : it->second;
}

void PropertySystem::collectProperties(const TVelaName& className, bool withBases, std::vector<Property*>& out) const
{
    const PropertySet* set = getPropertySet(className);
    for (int depth = 0; set && depth < kMaxDepth; ++depth)
    {
        for (Property* property : set->getProperties())
            if (!property->hasFlag(PF_HIDDEN))
                out.push_back(property);
        if (!withBases || set->getBaseClassName().isEmpty())
            break;
        set = getPropertySet(set->getBaseClassName());
    }
}

void PropertySystem::collectProperties(const ClassInfo* record, bool withBases, std::vector<Property*>& out) const
{
    // Starts at the nearest class on the chain that has a set, as the objects' own lookup does.
    for (; record; record = record->getParent())
    {
        if (getPropertySet(record->getName()))
        {
            collectProperties(record->getName(), withBases, out);
            return;
        }
    }
}

} // namespace Vela
