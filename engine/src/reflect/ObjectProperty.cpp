#include "vela/ObjectProperty.h"

#include "FieldAccess.h"
#include "LoadedObjects.h"
#include "vela/PropertySet.h"
#include "vela/PropertySystem.h"
#include "vela/SharedPtr.h"
#include "vela/Stream.h"
#include "vela/StringUtil.h"
#include "vela/VelaObject.h"

#include <algorithm>
#include <new>
#include <utility>
#include <vector>

namespace Vela
{

namespace
{
using ObjectPtr = SharedPtr<VelaObject>;

// The class and name pieces of an object's text form, or null when the text is not exactly two pieces.
VelaObject* createFromText(const String& text)
{
    StringVector pieces = StringUtil::split(text, ",");
    if (pieces.size() != 2)
        return nullptr;
    return VelaObject::createObjectByClass(TVelaName(pieces[0], NAME_ADD), TVelaName(pieces[1], NAME_ADD));
}

} // namespace

ObjectProperty::ObjectProperty(int32_t offset, uint32_t flags, const TVelaName& name, const TVelaName& className,
                               IPropertyNotifier* notifier, const ClassInfo* declaredClass)
    : Property(offset, flags, name, className, notifier), declaredClass(declaredClass)
{
}

String ObjectProperty::objectToString(const VelaObject* object)
{
    if (!object)
        return String();
    String text = object->getClassInfo()->getName().toString();
    std::vector<Property*> properties;
    const PropertySet* set = object->getPropertySet();
    if (PropertySystem* system = PropertySystem::getSingletonPtr(); system && set)
        system->collectProperties(set->getClassName(), true, properties);
    for (const Property* property : properties)
        if (property->getType() < PT_Array)
        {
            text += ',';
            text += property->toString(property->getField(object));
        }
    return text;
}

void ObjectProperty::saveObject(VelaObject* object, StreamSerialiser& serialiser)
{
    if (!object)
        return;
    Stream nested(&serialiser);
    object->addToStream(nested, 0);
    nested.saveFlaggedObjects();
    nested.saveObjects();
}

VelaObject* ObjectProperty::loadObject(StreamSerialiser& serialiser, SharedPtr<VelaObject>& sharedOwner)
{
    sharedOwner.setNull();
    // An empty field saved nothing: the enclosing chunk ends here.
    if (serialiser.getCurrentChunk() && serialiser.isEndOfChunk(serialiser.getCurrentChunkID()))
        return nullptr;
    Stream nested(&serialiser);
    return takeFirstLoaded(nested, sharedOwner);
}

String ObjectProperty::toString(const void* field) const
{
    return objectToString(loadField<VelaObject*>(field));
}

void ObjectProperty::fromString(const String& text, void* field) const
{
    if (VelaObject* held = loadField<VelaObject*>(field))
    {
        // An object whose class has no factory is left alone, but no longer referenced.
        VelaObject::destroyObject(held);
        storeField<VelaObject*>(field, nullptr);
    }
    storeField<VelaObject*>(field, createFromText(text));
}

void ObjectProperty::copyValue(const void* srcField, void* dstField) const
{
    storeField<VelaObject*>(dstField, loadField<VelaObject*>(srcField));
}

void ObjectProperty::saveValue(const void* field, StreamSerialiser& serialiser) const
{
    saveObject(loadField<VelaObject*>(field), serialiser);
}

void ObjectProperty::loadValue(void* field, StreamSerialiser& serialiser) const
{
    ObjectPtr sharedOwner;
    VelaObject* loaded = loadObject(serialiser, sharedOwner);
    // A plain pointer cannot own an object that the other loaded objects share: it is left to them.
    if (sharedOwner)
        loaded = nullptr;
    // A damaged stream may hold the property twice: the object loaded first is replaced like a text value.
    if (VelaObject* held = loadField<VelaObject*>(field); held && held != loaded)
        VelaObject::destroyObject(held);
    storeField<VelaObject*>(field, loaded);
}

VelaObject* ObjectProperty::getObject(const void* field) const
{
    return loadField<VelaObject*>(field);
}

// Shared pointers: the field holds a SharedPtr<VelaObject> constructed in place.

String ObjectPtrProperty::toString(const void* field) const
{
    return objectToString(static_cast<const ObjectPtr*>(field)->get());
}

void ObjectPtrProperty::fromString(const String& text, void* field) const
{
    ObjectPtr& held = *static_cast<ObjectPtr*>(field);
    held.setNull();
    if (VelaObject* created = createFromText(text))
        held.bind(created);
}

void ObjectPtrProperty::copyValue(const void* srcField, void* dstField) const
{
    *static_cast<ObjectPtr*>(dstField) = *static_cast<const ObjectPtr*>(srcField);
}

size_t ObjectPtrProperty::getSize() const
{
    return sizeof(ObjectPtr);
}

void* ObjectPtrProperty::createValue() const
{
    void* memory = getMalloc()->malloc(sizeof(ObjectPtr));
    if (!memory)
        throw std::bad_alloc();
    return new (memory) ObjectPtr();
}

void ObjectPtrProperty::destroyValue(void* value) const
{
    if (!value)
        return;
    static_cast<ObjectPtr*>(value)->~ObjectPtr();
    getMalloc()->free(value);
}

void ObjectPtrProperty::setValue(void* field, const void* value) const
{
    *static_cast<ObjectPtr*>(field) = *static_cast<const ObjectPtr*>(value);
}

void ObjectPtrProperty::getValue(const void* field, void* value) const
{
    *static_cast<ObjectPtr*>(value) = *static_cast<const ObjectPtr*>(field);
}

void ObjectPtrProperty::saveValue(const void* field, StreamSerialiser& serialiser) const
{
    saveObject(static_cast<const ObjectPtr*>(field)->get(), serialiser);
}

void ObjectPtrProperty::loadValue(void* field, StreamSerialiser& serialiser) const
{
    ObjectPtr sharedOwner;
    VelaObject* loaded = loadObject(serialiser, sharedOwner);
    ObjectPtr& held = *static_cast<ObjectPtr*>(field);
    if (sharedOwner)
        held = std::move(sharedOwner);
    else if (loaded)
        held.bind(loaded);
    else
        held.setNull();
}

VelaObject* ObjectPtrProperty::getObject(const void* field) const
{
    return static_cast<const ObjectPtr*>(field)->get();
}

} // namespace Vela
