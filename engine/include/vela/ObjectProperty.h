// Properties whose value refers to another reflected object: a raw pointer or a shared pointer. The text form
// is the class name and the plain property values; saving nests an object stream in the property's data.
#pragma once

#include "vela/Property.h"

namespace Vela
{

class ClassInfo;
template <class T>
class SharedPtr;

class ObjectProperty : public Property
{
public:
    using ValueType = VelaObject*;
    // declaredClass: the class the referenced objects are meant to be of (null: any); informative only.
    ObjectProperty(int32_t offset, uint32_t flags, const TVelaName& name, const TVelaName& className,
                   IPropertyNotifier* notifier = nullptr, const ClassInfo* declaredClass = nullptr);

    // Empty for no object, else the class name then ",value" per collected property of type below 10.
    String toString(const void* field) const override;
    // Destroys the held object through its class's factory; then, for a text of exactly two comma-separated
    // pieces, creates an object of the class named first with the second as its name.
    void fromString(const String& text, void* field) const override;
    // Copies the pointer.
    void copyValue(const void* srcField, void* dstField) const override;
    int getType() const override { return PT_Object; }
    size_t getSize() const override { return sizeof(VelaObject*); }
    // Nothing for no object, else a nested object stream holding the object.
    void saveValue(const void* field, StreamSerialiser& serialiser) const override;
    // The first object of a nested object stream; null when it holds none. An object held before is destroyed
    // as fromString does; when loading throws, the field is left as it was.
    void loadValue(void* field, StreamSerialiser& serialiser) const override;

    virtual VelaObject* getObject(const void* field) const;

    const ClassInfo* getDeclaredClass() const { return declaredClass; }

protected:
    // The text form of a referenced object.
    static String objectToString(const VelaObject* object);
    // Saves object in a nested stream (nothing for null).
    static void saveObject(VelaObject* object, StreamSerialiser& serialiser);
    // The first object of a nested stream, or null; the other objects loaded with it are destroyed, and all of
    // them when loading fails or throws. sharedOwner receives the owner of the first object when the loaded
    // objects already share it, and is emptied otherwise.
    static VelaObject* loadObject(StreamSerialiser& serialiser, SharedPtr<VelaObject>& sharedOwner);

private:
    const ClassInfo* declaredClass;
};

// The field is a SharedPtr<VelaObject>.
class ObjectPtrProperty : public ObjectProperty
{
public:
    using ValueType = SharedPtr<VelaObject>;
    using ObjectProperty::ObjectProperty;

    String toString(const void* field) const override;
    // Releases the held object, then creates one as ObjectProperty does and takes shared ownership.
    void fromString(const String& text, void* field) const override;
    // Shared-pointer assignment.
    void copyValue(const void* srcField, void* dstField) const override;
    size_t getSize() const override;
    // An empty shared pointer.
    void* createValue() const override;
    void destroyValue(void* value) const override;
    void setValue(void* field, const void* value) const override;
    void getValue(const void* field, void* value) const override;
    void saveValue(const void* field, StreamSerialiser& serialiser) const override;
    void loadValue(void* field, StreamSerialiser& serialiser) const override;
    VelaObject* getObject(const void* field) const override;
};

} // namespace Vela
