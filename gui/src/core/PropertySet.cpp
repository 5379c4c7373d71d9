#include "weft/PropertySet.h"

#include "PropertyAccess.h"

#include "weft/Exceptions.h"
#include "weft/Logger.h"
#include "weft/Property.h"
#include "weft/PropertyKinds.h"

#include "vela/Exception.h"
#include "vela/PropertySystem.h"

namespace Weft
{

namespace
{
const char* const kSource = "weft/src/WeftPropertySet";
}

PropertySet::PropertySet(const String& name)
    : d_name(name), d_velaSet(new Vela::PropertySet(Vela::TVelaName(name.toUtf8())))
{
    if (Vela::PropertySystem* engine = Vela::PropertySystem::getSingletonPtr())
    {
        try
        {
            engine->registerPropertySet(d_velaSet);
            d_velaSetRegistered = true;
        }
        catch (const Vela::Exception&)
        {
            // Another class of the engine has this name: the set stays ours, unseen by the engine.
            Logger::log("PropertySet::PropertySet: the engine already knows a class named '" + name + "'.", Errors);
        }
    }
}

PropertySet::~PropertySet()
{
    // The engine properties belong to the GUI properties, not to the set.
    clearVelaList();
    Vela::PropertySystem* engine = Vela::PropertySystem::getSingletonPtr();
    if (!d_velaSetRegistered)
        delete d_velaSet;
    else if (engine && engine->getPropertySet(d_velaSet->getClassName()) == d_velaSet)
        engine->unregisterPropertySet(d_velaSet->getClassName());
}

void PropertySet::clearVelaList()
{
    while (!d_velaSet->getProperties().empty())
        d_velaSet->removeProperty(d_velaSet->getProperties().front());
}

Vela::Property* PropertySet::addProperty(Property* property, bool adopt)
{
    if (!property)
        WEFT_THROW(NullObjectException, "The given Property object pointer is invalid.");
    if (!d_properties.emplace(property->getName(), property).second)
        WEFT_THROW(AlreadyExistsException,
                   "A Property named '" + property->getName() + "' already exists in the PropertySet.");
    Vela::Property* binding = property->getReflectedProperty();
    if (!binding)
        return nullptr;
    if (adopt)
        VelaPropertyAccess::setClassName(*binding, d_velaSet->getClassName());
    VelaPropertyAccess::addFlags(*binding, Vela::PF_WEFT_PROPERTY);
    property->linkReflectedProperty();
    d_velaSet->addProperty(binding);
    return binding;
}

void PropertySet::removeProperty(const String& name)
{
    d_properties.erase(name);
}

Property* PropertySet::findProperty(const String& name) const
{
    auto it = d_properties.find(name);
    return it == d_properties.end() ? nullptr : it->second;
}

const String& PropertySet::getPropertyHelp(const String& name) const
{
    Property* property = findProperty(name);
    if (!property)
        WEFT_THROW(UnknownObjectException, "There is no Property named '" + name + "' available in the set.");
    return property->getHelp();
}

void PropertySet::banPropertyFromXML(const Property* property)
{
    if (property)
        setSkippedForAutoWindows(property->getName());
}

void PropertySet::setSkippedForAutoWindows(const String& name)
{
    if (Property* found = findProperty(name))
        found->setSkippedForAutoWindows(true);
}

bool PropertySet::isPropertyBannedFromXML(const String& name) const
{
    const Property* property = findProperty(name);
    return property && property->isSkippedForAutoWindows();
}

PropertySystem::~PropertySystem()
{
    for (auto& entry : d_sets)
        delete entry.second;
    d_sets.clear();
}

PropertySet* PropertySystem::getOrCreatePropertySet(const String& name, bool& created)
{
    auto it = d_sets.find(name);
    if (it != d_sets.end())
    {
        created = false;
        return it->second;
    }
    created = true;
    PropertySet* set = new PropertySet(name);
    d_sets.emplace(name, set);
    return set;
}

PropertySet* PropertySystem::createPropertySet(const String& name)
{
    if (d_sets.find(name) != d_sets.end())
        WEFT_THROW(AlreadyExistsException, "A PropertySet named '" + name + "' already exists in the PropertySystem.");
    PropertySet* set = new PropertySet(name);
    d_sets.emplace(name, set);
    return set;
}

PropertySet* PropertySystem::getPropertySet(const String& name) const
{
    auto it = d_sets.find(name);
    return it == d_sets.end() ? nullptr : it->second;
}

void PropertySystem::destroyPropertySet(const String& name)
{
    auto it = d_sets.find(name);
    if (it == d_sets.end())
        return;
    PropertySet* set = it->second;
    d_sets.erase(it);
    delete set;
}

} // namespace Weft
