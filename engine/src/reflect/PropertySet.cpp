#include "vela/PropertySet.h"

#include "vela/Property.h"
#include "vela/PropertySystem.h"

#include <algorithm>

namespace Vela
{

PropertySet::PropertySet(const TVelaName& className, const TVelaName& baseClassName)
    : className(className), baseClassName(baseClassName)
{
    properties.reserve(20);
}

PropertySet::~PropertySet()
{
    for (Property* property : properties)
        delete property;
}

void PropertySet::addProperty(Property* property)
{
    properties.push_back(property);
    property->setPropertySet(this);
}

void PropertySet::removeProperty(Property* property)
{
    auto it = std::find(properties.begin(), properties.end(), property);
    if (it != properties.end())
        properties.erase(it);
}

void PropertySet::removeProperty(const TVelaName& propertyName)
{
    auto it = std::find_if(properties.begin(), properties.end(),
                           [&](const Property* p) { return p->getName() == propertyName; });
    if (it != properties.end())
        properties.erase(it);
}

Property* PropertySet::findOwnProperty(const TVelaName& propertyName) const
{
    for (Property* property : properties)
        if (property->getName() == propertyName)
            return property;
    return nullptr;
}

Property* PropertySet::findProperty(const TVelaName& propertyName) const
{
    if (Property* own = findOwnProperty(propertyName))
        return own;
    PropertySystem* system = PropertySystem::getSingletonPtr();
    // The depth bound stops a set that names itself, directly or not, as its base.
    const PropertySet* set = this;
    for (int depth = 0; system && !set->baseClassName.isEmpty() && depth < 1024; ++depth)
    {
        set = system->getPropertySet(set->baseClassName);
        if (!set)
            return nullptr;
        if (Property* found = set->findOwnProperty(propertyName))
            return found;
    }
    return nullptr;
}

} // namespace Vela
