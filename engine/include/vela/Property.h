// A reflected property: one value of a reflected class, found at the owner's address plus the property's total
// offset. The property never holds a value; every operation takes the address of one.
#pragma once

#include "vela/AllocatedObject.h"
#include "vela/String.h"
#include "vela/VelaName.h"

#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>
#include <vector>

namespace Vela
{

class Property;
class PropertySet;
class StreamSerialiser;
class VelaObject;

// Type ids shared by every property class of the engine and the GUI; 0 and 12 are unused.
enum PropertyType : int
{
    PT_Bit = 1,
    PT_Bool = 2,
    PT_Byte = 3,
    PT_Short = 4,
    PT_Int = 5, // also enumerations
    PT_Real = 6,
    PT_Radian = 7,
    PT_String = 8,
    PT_Name = 9,
    PT_Array = 10, // lists, maps and arrays
    PT_Object = 11,
    PT_Vector2 = 13,
    PT_Vector3 = 14, // also Euler angles
    PT_Vector4 = 15,
    PT_URect = 16,
    PT_Colour = 17,
    PT_ColourRect = 18,
    PT_Quaternion = 19
};

enum PropertyFlags : uint32_t
{
    PF_OUTPUT = 1,    // an output plug in node graphs, not transferred by their own save and load
    PF_HIDDEN = 2,    // left out when a class's properties are collected
    PF_NOT_SAVED = 8, // neither saved nor copied
};

// Told after a property of an object changed through its text form.
class IPropertyNotifier : public AllocatedObject<CategorisedAllocPolicy<MEMCATEGORY_GENERAL>>
{
public:
    virtual ~IPropertyNotifier() = default;
    virtual void notify(VelaObject* object, Property* property) = 0;
};

// Names and values of an enumerated int property, in the order they were added.
struct PropertyEnumTable : public AllocatedObject<CategorisedAllocPolicy<MEMCATEGORY_GENERAL>>
{
    std::vector<String> names;
    std::vector<int32_t> values;
};

class Property : public AllocatedObject<CategorisedAllocPolicy<MEMCATEGORY_GENERAL>>
{
public:
    // The notifier becomes the property's own (deleted with it).
    Property(int32_t offset, uint32_t flags, const TVelaName& name, const TVelaName& className,
             IPropertyNotifier* notifier = nullptr);
    Property(const Property&) = delete;
    Property& operator=(const Property&) = delete;
    virtual ~Property();

    // A field is the address of the value inside an owner; a value is a free-standing value made by createValue.
    virtual void fromString(const String& text, void* field) const = 0;
    virtual String toString(const void* field) const = 0;
    virtual void copyValue(const void* srcField, void* dstField) const;
    virtual int getType() const = 0;
    virtual size_t getSize() const = 0;
    // getSize bytes from the engine allocator.
    virtual void* createValue() const;
    // Frees a value made by createValue of the same property; null is ignored.
    virtual void destroyValue(void* value) const;
    virtual void setValue(void* field, const void* value) const;
    virtual void getValue(const void* field, void* value) const;
    virtual void saveValue(const void* field, StreamSerialiser& serialiser) const = 0;
    virtual void loadValue(void* field, StreamSerialiser& serialiser) const = 0;

    // The offset inside the enclosing value plus the offsets of all enclosing properties.
    int32_t getOffset() const { return parent ? offset + parent->getOffset() : offset; }
    int32_t getLocalOffset() const { return offset; }
    void setOffset(int32_t newOffset) { offset = newOffset; }
    uint32_t getFlags() const { return flags; }
    bool hasFlag(uint32_t flag) const { return (flags & flag) != 0; }
    const TVelaName& getName() const { return name; }
    const TVelaName& getClassName() const { return className; }
    Property* getParent() const { return parent; }
    PropertySet* getPropertySet() const { return set; }
    void setPropertySet(PropertySet* owner) { set = owner; }
    IPropertyNotifier* getNotifier() const { return notifier; }
    // Replaces the owned notifier without deleting the old one.
    void setNotifier(IPropertyNotifier* newNotifier) { notifier = newNotifier; }

    // The field of this property inside an owner object.
    void* getField(VelaObject* owner) const { return reinterpret_cast<char*>(owner) + getOffset(); }
    const void* getField(const VelaObject* owner) const { return reinterpret_cast<const char*>(owner) + getOffset(); }

    // Takes ownership of child and makes this property its parent.
    void addChild(Property* child);
    const std::vector<Property*>& getChildren() const { return children; }
    // The first child of that name, or null.
    Property* findChild(const TVelaName& childName) const;
    // Deletes every child (their links to this property as notifier are cleared first).
    void destroyChildren();

    // Properties of the same class this one's value is computed from; not owned.
    void addDependency(Property* input) { dependencies.push_back(input); }
    const std::vector<Property*>& getDependencies() const { return dependencies; }

    // Appends an enumerator to the owned table, creating it on first use.
    void addEnumValue(const String& enumName, int32_t value);
    const PropertyEnumTable* getEnumTable() const { return enumTable; }

protected:
    Property* parent = nullptr;
    PropertyEnumTable* enumTable = nullptr;
    int32_t offset;
    uint32_t flags;
    TVelaName className;
    TVelaName name;
    PropertySet* set = nullptr;
    IPropertyNotifier* notifier;
    std::vector<Property*> children;
    std::vector<Property*> dependencies;
};

// A property object held by a class static and built before main; null when its allocation fails, so that the
// other initialisers run on.
template <class P, class... Args>
P* createStaticProperty(Args&&... args)
{
    try
    {
        return new P(std::forward<Args>(args)...);
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
}

} // namespace Vela
