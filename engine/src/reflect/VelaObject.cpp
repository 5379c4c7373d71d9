#include "vela/VelaObject.h"

#include "vela/Property.h"
#include "vela/PropertySet.h"
#include "vela/PropertySystem.h"
#include "vela/StreamSerialiser.h"

#include <vector>

namespace Vela
{

constinit ClassInfo VelaObject::sClassInfo;
VELA_REGISTER_CLASS(VelaObject::sClassInfo, "VelaObject", nullptr);

namespace
{
// Computed on first use, so that objects saved during static initialisation see them.
uint32_t propertiesChunk()
{
    static const uint32_t id = StreamSerialiser::makeIdentifier("PPTR");
    return id;
}

uint32_t propertyChunk()
{
    static const uint32_t id = StreamSerialiser::makeIdentifier("PPTP");
    return id;
}

// The properties of the object's set and its bases' sets, hidden ones left out.
std::vector<Property*> collectAll(const VelaObject& object)
{
    std::vector<Property*> properties;
    PropertySystem* system = PropertySystem::getSingletonPtr();
    if (const PropertySet* set = object.getPropertySet(); system && set)
        system->collectProperties(set->getClassName(), true, properties);
    return properties;
}
} // namespace

const ClassInfo* VelaObject::getClassInfo() const
{
    return &sClassInfo;
}

void VelaObject::setName(const TVelaName& newName)
{
    name = newName;
}

VelaObject::~VelaObject() = default;

PropertySet* VelaObject::getPropertySet() const
{
    PropertySystem* system = PropertySystem::getSingletonPtr();
    if (!system)
        return nullptr;
    for (const ClassInfo* record = getClassInfo(); record; record = record->getParent())
        if (PropertySet* set = system->getPropertySet(record->getName()))
            return set;
    return nullptr;
}

void VelaObject::notifyAllPropertiesChanged()
{
    for (Property* property : collectAll(*this))
        notifyPropertyChanged(this, property);
}

void VelaObject::copyPropertiesTo(VelaObject* target) const
{
    for (Property* property : collectAll(*this))
        if (!property->hasFlag(PF_NOT_SAVED))
            property->copyValue(property->getField(this), property->getField(target));
}

void VelaObject::saveProperties(StreamSerialiser& serialiser) const
{
    const uint32_t kPropertiesChunk = propertiesChunk();
    const uint32_t kPropertyChunk = propertyChunk();
    serialiser.writeChunkBegin(kPropertiesChunk, 1);
    for (Property* property : collectAll(*this))
    {
        if (property->hasFlag(PF_NOT_SAVED))
            continue;
        serialiser.writeChunkBegin(kPropertyChunk, 1);
        serialiser.writeName(property->getName());
        property->saveValue(property->getField(this), serialiser);
        serialiser.writeChunkEnd(kPropertyChunk);
    }
    serialiser.writeChunkEnd(kPropertiesChunk);
}

bool VelaObject::loadProperties(StreamSerialiser& serialiser)
{
    const uint32_t kPropertiesChunk = propertiesChunk();
    const uint32_t kPropertyChunk = propertyChunk();
    if (!serialiser.readChunkBegin(kPropertiesChunk, 1))
        return false;
    const PropertySet* set = getPropertySet();
    while (!serialiser.isEndOfChunk(kPropertiesChunk))
    {
        if (!serialiser.readChunkBegin(kPropertyChunk, 1))
            break;
        TVelaName propertyName = serialiser.readName();
        // Properties that no longer exist are skipped with the rest of their chunk.
        if (Property* property = set ? set->findProperty(propertyName) : nullptr)
            property->loadValue(property->getField(this), serialiser);
        serialiser.readChunkEnd(kPropertyChunk);
    }
    serialiser.readChunkEnd(kPropertiesChunk);
    return true;
}

bool VelaObject::linkReferences(Stream&, Linker*)
{
    return true;
}

void VelaObject::onPropertyChanged(Property*) {}

void VelaObject::notifyPropertyChanged(VelaObject* object, Property* property)
{
    if (IPropertyNotifier* notifier = property->getNotifier())
        notifier->notify(object, property);
    else if (object)
        object->onPropertyChanged(property);
}

bool VelaObject::getPropertyValue(const String& propertyName, const VelaObject* object, void* value)
{
    const PropertySet* set = object ? object->getPropertySet() : nullptr;
    Property* property = set ? set->findOwnProperty(TVelaName(propertyName, NAME_FIND)) : nullptr;
    if (!property)
        return false;
    property->getValue(property->getField(object), value);
    return true;
}

bool VelaObject::setPropertyValue(const String& propertyName, VelaObject* object, const void* value)
{
    const PropertySet* set = object ? object->getPropertySet() : nullptr;
    Property* property = set ? set->findOwnProperty(TVelaName(propertyName, NAME_FIND)) : nullptr;
    if (!property)
        return false;
    property->setValue(property->getField(object), value);
    return true;
}

} // namespace Vela
