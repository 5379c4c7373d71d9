// Reflected objects whose class is made at run time. A template is at once the objects' class record, their
// property set and their object factory, so its objects can be edited as text, saved, loaded and created by
// class name like those of compiled classes. Each object keeps its values in one buffer laid out by the template.
#pragma once

#include "vela/AllocatedObject.h"
#include "vela/ClassInfo.h"
#include "vela/ColourValue.h"
#include "vela/Math.h"
#include "vela/ObjectFactory.h"
#include "vela/Property.h"
#include "vela/Quaternion.h"
#include "vela/SharedPtr.h"
#include "vela/String.h"
#include "vela/Vector2.h"
#include "vela/Vector3.h"
#include "vela/Vector4.h"
#include "vela/VelaName.h"
#include "vela/VelaObject.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace Vela
{

class DynamicObjectTemplate;

// The type id of the values a template property of type T holds.
template <class T>
struct DynamicPropertyType;
#define VELA_DYNAMIC_PROPERTY_TYPE(T, id)                                                                              \
    template <>                                                                                                        \
    struct DynamicPropertyType<T>                                                                                      \
    {                                                                                                                  \
        static constexpr int value = id;                                                                               \
    }
VELA_DYNAMIC_PROPERTY_TYPE(bool, PT_Bool);
VELA_DYNAMIC_PROPERTY_TYPE(int8_t, PT_Byte);
VELA_DYNAMIC_PROPERTY_TYPE(int16_t, PT_Short);
VELA_DYNAMIC_PROPERTY_TYPE(int32_t, PT_Int);
VELA_DYNAMIC_PROPERTY_TYPE(Real, PT_Real);
VELA_DYNAMIC_PROPERTY_TYPE(Radian, PT_Radian);
VELA_DYNAMIC_PROPERTY_TYPE(String, PT_String);
VELA_DYNAMIC_PROPERTY_TYPE(SharedPtr<VelaObject>, PT_Object);
VELA_DYNAMIC_PROPERTY_TYPE(Vector2, PT_Vector2);
VELA_DYNAMIC_PROPERTY_TYPE(Vector3, PT_Vector3);
VELA_DYNAMIC_PROPERTY_TYPE(Vector4, PT_Vector4);
VELA_DYNAMIC_PROPERTY_TYPE(ColourValue, PT_Colour);
VELA_DYNAMIC_PROPERTY_TYPE(Quaternion, PT_Quaternion);
#undef VELA_DYNAMIC_PROPERTY_TYPE

class DynamicObject : public VelaObject
{
public:
    // Takes a buffer with every value at its initial value and enters itself among the template's instances.
    explicit DynamicObject(DynamicObjectTemplate* owner);
    DynamicObject(const DynamicObject&) = delete;
    DynamicObject& operator=(const DynamicObject&) = delete;
    ~DynamicObject() override;

    // The template's own record and set.
    const ClassInfo* getClassInfo() const override;
    PropertySet* getPropertySet() const override;

    DynamicObjectTemplate* getTemplate() const { return owner; }
    unsigned char* getBuffer() const { return buffer; }

    // The accessors the template's properties are bound to: the value at the property's offset in the buffer.
    template <class T>
    const T& getBufferValue(const Property* property) const
    {
        return *reinterpret_cast<const T*>(buffer + property->getOffset());
    }
    template <class T>
    void setBufferValue(const Property* property, const T& value)
    {
        *reinterpret_cast<T*>(buffer + property->getOffset()) = value;
    }

    // The property's text form; InternalErrorException when the template has no such property.
    String getAsString(const String& propertyName) const;
    void setFromString(const String& propertyName, const String& text);
    String getAsString(uint32_t index) const;
    void setFromString(uint32_t index, const String& text);

    // Direct access to a value whose property has exactly the type id of T; InternalErrorException otherwise.
    template <class T>
    void setProperty(const String& propertyName, const T& value)
    {
        const Property* property = findTyped(propertyName, DynamicPropertyType<T>::value, "DynamicObject::setProperty");
        *reinterpret_cast<T*>(buffer + property->getOffset()) = value;
    }
    template <class T>
    const T& getProperty(const String& propertyName) const
    {
        const Property* property = findTyped(propertyName, DynamicPropertyType<T>::value, "DynamicObject::getProperty");
        return *reinterpret_cast<const T*>(buffer + property->getOffset());
    }

private:
    const Property* findTyped(const String& propertyName, int type, const char* source) const;
    Property* findByName(const String& propertyName, const char* source) const;
    Property* findByIndex(uint32_t index, const char* source) const;

    DynamicObjectTemplate* owner;
    unsigned char* buffer;
};

// Hands a caller's notifier to a property, which deletes its own notifier: the caller's one survives.
class PropertyNotifierWrapper : public IPropertyNotifier
{
public:
    explicit PropertyNotifierWrapper(IPropertyNotifier* wrapped) : wrapped(wrapped) {}
    void notify(VelaObject* object, Property* property) override { wrapped->notify(object, property); }

private:
    IPropertyNotifier* wrapped;
};

// A class made at run time. Values lie in the instance buffer in creation order, each offset rounded up to its
// value's alignment. Properties can be added or removed only while the template has no instances.
class DynamicObjectTemplate : public VelaObject, public ObjectFactory
{
    VELA_DECLARE_CLASS()

public:
    DynamicObjectTemplate(const DynamicObjectTemplate&) = delete;
    DynamicObjectTemplate& operator=(const DynamicObjectTemplate&) = delete;

    // Adds a property of a type id (2 to 8, 11, 13 to 15, 17, 19) after the last one. A taken name throws
    // ItemIdentityException, another type id InvalidParametersException, live instances InternalErrorException.
    // A given notifier stays the caller's.
    Property* createProperty(const TVelaName& className, const TVelaName& propertyName, int type,
                             const String& description, IPropertyNotifier* notifier = nullptr);
    // Lays the remaining values out again; nothing for an unknown name. InternalErrorException while instances
    // live.
    void destroyProperty(const TVelaName& propertyName);
    void destroyAllProperties();

    Property* getProperty(const TVelaName& propertyName) const;
    Property* getProperty(uint32_t index) const;
    uint32_t getNumProperties() const { return uint32_t(properties.size()); }
    // The byte size of an instance buffer.
    size_t getBufferSize() const { return bufferSize; }
    size_t getInstanceCount() const { return instances.size(); }

    // The record and the property set of the objects made from this template.
    const ClassInfo* getObjectClassInfo() const { return &objectClass; }
    PropertySet* getObjectPropertySet() const { return propertySet; }

    // A new object of this template; the name is not used.
    VelaObject* createObject(const TVelaName& objectName) override;

    // A buffer with every value at its initial value; null when there are no values.
    unsigned char* _requestBuffer() const;
    // Destroys the values and frees the buffer.
    void _releaseBuffer(unsigned char* buffer) const;

private:
    friend class DynamicObject;
    friend class DynamicObjectManager;

    explicit DynamicObjectTemplate(const TVelaName& templateName);
    ~DynamicObjectTemplate() override;

    void refuseWhileInstances(const String& description, const char* source) const;
    // Destroys the values of the properties before end (all when null) and frees the buffer.
    void _releaseBuffer(unsigned char* buffer, const Property* end) const;
    void layout();
    void removeInstance(DynamicObject* object);

    std::vector<Property*> properties;
    std::map<TVelaName, uint32_t> propertyIndex;
    std::set<DynamicObject*> instances;
    PropertySet* propertySet = nullptr;
    ClassInfo objectClass;
    size_t bufferSize = 0;
    // Set when the manager went while objects lived: the last object deletes the template.
    bool orphaned = false;
};

// Owns the templates by name; one instance, made by the base root before use and deleted before the property
// system.
class DynamicObjectManager : public AllocatedObject<CategorisedAllocPolicy<MEMCATEGORY_GENERAL>>
{
public:
    DynamicObjectManager();
    DynamicObjectManager(const DynamicObjectManager&) = delete;
    DynamicObjectManager& operator=(const DynamicObjectManager&) = delete;
    // Deletes every template; one whose objects still live is logged and goes with its last object.
    ~DynamicObjectManager();

    static DynamicObjectManager* getSingletonPtr();
    static DynamicObjectManager& getSingleton();

    // ItemIdentityException when a factory or a template of that name exists.
    DynamicObjectTemplate* createTemplate(const TVelaName& templateName);
    DynamicObjectTemplate* getTemplate(const TVelaName& templateName) const;
    // Nothing for an unknown name; InternalErrorException, with nothing changed, while objects of it live.
    void destroyTemplate(const TVelaName& templateName);
    // ItemIdentityException when there is no such template.
    DynamicObject* createDynamicObject(const TVelaName& templateName);

private:
    std::map<TVelaName, DynamicObjectTemplate*> templates;
};

} // namespace Vela
