// The registry of property sets by class name; one instance, made by the engine's base root.
#pragma once

#include "vela/AllocatedObject.h"
#include "vela/VelaName.h"

#include <map>
#include <vector>

namespace Vela
{

class ClassInfo;
class Property;
class PropertySet;

class PropertySystem : public AllocatedObject<CategorisedAllocPolicy<MEMCATEGORY_GENERAL>>
{
public:
    // Becomes the single instance.
    PropertySystem();
    PropertySystem(const PropertySystem&) = delete;
    PropertySystem& operator=(const PropertySystem&) = delete;
    // Deletes every registered set and clears the single instance.
    ~PropertySystem();

    static PropertySystem* getSingletonPtr();
    static PropertySystem& getSingleton();

    // Takes ownership. A second set for one class throws ItemIdentityException (number 4) and the caller keeps it.
    void registerPropertySet(PropertySet* set);
    // Deletes the set; nothing when none.
    void unregisterPropertySet(const TVelaName& className);
    PropertySet* getPropertySet(const TVelaName& className) const;

    // The class's properties in list order, hidden ones left out, then (withBases) those of its base classes.
    void collectProperties(const TVelaName& className, bool withBases, std::vector<Property*>& out) const;
    void collectProperties(const ClassInfo* record, bool withBases, std::vector<Property*>& out) const;

private:
    std::map<TVelaName, PropertySet*> sets;
};

} // namespace Vela
