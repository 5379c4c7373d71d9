// The properties a reflected class declares itself, and the name of the base class whose set continues them.
#pragma once

#include "vela/AllocatedObject.h"
#include "vela/VelaName.h"

#include <vector>

namespace Vela
{

class Property;

class PropertySet : public AllocatedObject<CategorisedAllocPolicy<MEMCATEGORY_GENERAL>>
{
public:
    // An empty base class name ends lookups at this set.
    explicit PropertySet(const TVelaName& className, const TVelaName& baseClassName = TVelaName());
    PropertySet(const PropertySet&) = delete;
    PropertySet& operator=(const PropertySet&) = delete;
    // Deletes every property of the list.
    ~PropertySet();

    // Takes ownership and sets the property's set.
    void addProperty(Property* property);
    // Remove the first match from the list without deleting it.
    void removeProperty(Property* property);
    void removeProperty(const TVelaName& propertyName);

    // This set's own properties only.
    Property* findOwnProperty(const TVelaName& propertyName) const;
    // This set, then the sets of the base classes; null when none has it or a base class has no set.
    Property* findProperty(const TVelaName& propertyName) const;

    const std::vector<Property*>& getProperties() const { return properties; }
    const TVelaName& getClassName() const { return className; }
    const TVelaName& getBaseClassName() const { return baseClassName; }

private:
    std::vector<Property*> properties;
    TVelaName className;
    TVelaName baseClassName;
};

} // namespace Vela
