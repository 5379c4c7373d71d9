#include "weft/PropertyReceiver.h"

#include "weft/Exceptions.h"
#include "weft/Property.h"

namespace Weft
{

namespace
{
const char* const kSource = "weft/src/WeftPropertySet";
}

PropertyInterface::PropertyInterface()
{
    enterPropertyClass("Base");
}

PropertyInterface::~PropertyInterface() = default;

PropertySet* PropertyInterface::enterPropertyClass(const String& name)
{
    String className;
    if (d_propertySet)
    {
        className.reserve(name.length() + 1 + d_propertySet->getName().length());
        className.append(name).append(1, '.').append(d_propertySet->getName());
    }
    else
        className = name;
    bool created = false;
    PropertySet* set = PropertySystem::getSingleton().getOrCreatePropertySet(className, created);
    if (created && d_propertySet)
    {
        for (const auto& entry : d_propertySet->getProperties())
            set->addProperty(entry.second, false);
        // The engine list keeps the current class's order.
        set->clearVelaList();
        for (Vela::Property* binding : d_propertySet->getVelaPropertySet()->getProperties())
            set->getVelaPropertySet()->addProperty(binding);
    }
    d_propertySet = set;
    return created ? set : nullptr;
}

void PropertyInterface::addPropertiesOnce(const char* className, std::initializer_list<Property*> properties)
{
    if (PropertySet* set = enterPropertyClass(className))
        for (Property* property : properties)
            set->addProperty(property, true);
}

bool PropertyInterface::exitPropertyClass(const String& name)
{
    if (!d_propertySet)
        return false;
    const String& current = d_propertySet->getName();
    if (current.length() < name.length() || current.compare(0, name.length(), name, 0, String::npos) != 0)
        return false;
    if (current.length() <= name.length())
    {
        d_propertySet = nullptr;
        return false;
    }
    const String remaining = current.substr(name.length() + 1);
    bool created = false;
    d_propertySet = PropertySystem::getSingleton().getOrCreatePropertySet(remaining, created);
    return true;
}

bool PropertyInterface::exitAndDestroyPropertyClass(const String& name)
{
    const String left = d_propertySet ? d_propertySet->getName() : String();
    if (!exitPropertyClass(name))
        return false;
    PropertySystem::getSingleton().destroyPropertySet(left);
    return true;
}

String PropertyInterface::getProperty(const String& name) const
{
    Property* property = d_propertySet ? d_propertySet->findProperty(name) : nullptr;
    if (!property)
        WEFT_THROW(UnknownObjectException,
                   "There is no Property named '" + name + "' available in the set." + getPropertyClassName());
    return property->get(this);
}

void PropertyInterface::setProperty(const String& name, const String& value)
{
    Property* property = d_propertySet ? d_propertySet->findProperty(name) : nullptr;
    if (!property)
        WEFT_THROW(UnknownObjectException, "There is no Property named '" + name + "' available in the set." + value +
                                               " " + getPropertyClassName());
    property->set(this, value);
}

bool PropertyInterface::isPropertyDefault(const String& name) const
{
    Property* property = d_propertySet ? d_propertySet->findProperty(name) : nullptr;
    if (!property)
        WEFT_THROW(UnknownObjectException, "There is no Property named '" + name + "' available in the set.");
    return property->get(this) == property->getDefault(this);
}

String PropertyInterface::getPropertyDefault(const String& name) const
{
    Property* property = d_propertySet ? d_propertySet->findProperty(name) : nullptr;
    if (!property)
        WEFT_THROW(UnknownObjectException, "There is no Property named '" + name + "' available in the set.");
    return property->getDefault(this);
}

const String& PropertyInterface::getPropertyHelp(const String& name) const
{
    if (!d_propertySet)
        WEFT_THROW(UnknownObjectException, "There is no Property named '" + name + "' available in the set.");
    return d_propertySet->getPropertyHelp(name);
}

bool PropertyInterface::isPropertyPresent(const String& name) const
{
    return d_propertySet && d_propertySet->isPropertyPresent(name);
}

PropertySet::Iterator PropertyInterface::getPropertyIterator() const
{
    return d_propertySet->getIterator();
}

const String& PropertyInterface::getPropertyClassName() const
{
    static const String none;
    return d_propertySet ? d_propertySet->getName() : none;
}

Vela::PropertySet* PropertyInterface::getPropertySet() const
{
    return d_propertySet ? d_propertySet->getVelaPropertySet() : nullptr;
}

} // namespace Weft
