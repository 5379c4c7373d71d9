// The reflection base of engine and GUI objects: a class record, a named property table reached through the
// class name, creation by class name through registered factories, and saving, loading and cloning through
// the object stream.
#pragma once

#include "vela/AllocatedObject.h"
#include "vela/ClassInfo.h"
#include "vela/String.h"
#include "vela/VelaName.h"

#include <cstdint>
#include <set>

namespace Vela
{

class Linker;
class ObjectFactory;
class Property;
class PropertySet;
class Stream;
class StreamSerialiser;

class VelaObject : public AllocatedObject<CategorisedAllocPolicy<MEMCATEGORY_GENERAL>>
{
public:
    static ClassInfo sClassInfo;

    VelaObject() = default;
    explicit VelaObject(const TVelaName& objectName) : name(objectName) {}
    VelaObject(const VelaObject&) = default;
    VelaObject& operator=(const VelaObject&) = default;

    virtual const ClassInfo* getClassInfo() const;
    virtual void setName(const TVelaName& newName);
    virtual ~VelaObject();
    // The set registered under the class name, else that of the nearest base class that has one; null when none.
    virtual PropertySet* getPropertySet() const;
    // Reads the stored id and the name, and enters this object and its linker in the stream.
    virtual bool load(Stream& stream, Linker* linker);
    // Writes the object's id in the stream (0 when not in it) and the name.
    virtual bool save(Stream& stream);
    virtual void notifyAllPropertiesChanged();
    // Copies every collected property not flagged PF_NOT_SAVED; the target is of this class or a subclass.
    virtual void copyPropertiesTo(VelaObject* target) const;
    // One "PPTR" chunk holding a "PPTP" chunk (name, value) per saved property.
    virtual void saveProperties(StreamSerialiser& serialiser) const;
    // Reads what saveProperties wrote; unknown names are skipped, nothing is notified.
    virtual bool loadProperties(StreamSerialiser& serialiser);
    // A new object with this one's class, name and property values, made through a stream; null when the class
    // has no factory.
    virtual VelaObject* clone() const;
    // Appends this object to the stream's list, or only sets its flag when it is there already (false).
    virtual bool addToStream(Stream& stream, uint8_t flag);
    // Turns stored ids into objects once the whole stream has been read.
    virtual bool linkReferences(Stream& stream, Linker* linker);
    virtual void onPropertyChanged(Property* property);

    const TVelaName& getName() const { return name; }
    bool isKindOf(const ClassInfo* record) const { return getClassInfo()->isDerivedFrom(record); }

    // Reports a change of property on object: to the property's notifier when it has one, else to the object.
    static void notifyPropertyChanged(VelaObject* object, Property* property);

    static const ClassInfo* findClassInfo(const TVelaName& className) { return ClassInfo::find(className); }
    static void collectDerivedClassNames(const ClassInfo* record, std::set<TVelaName>& names)
    {
        ClassInfo::collectDerivedClassNames(record, names);
    }

    static bool hasFactory(const TVelaName& className);
    // Throws ItemIdentityException (number 5) when no factory is registered.
    static ObjectFactory* getFactory(const TVelaName& className);
    // Null when no factory is registered.
    static VelaObject* createObjectByClass(const TVelaName& className, const TVelaName& objectName);
    // False, with nothing done, when the object's class has no factory.
    static bool destroyObject(VelaObject* object);

    // The text of the value a property path names, and assignment from text with the change reported.
    bool setPropertyFromString(const String& path, const String& text);
    bool getPropertyAsString(const String& path, String& out);

    // Raw copies of a property of the object's own set (not its bases); false when the name is not there.
    static bool getPropertyValue(const String& propertyName, const VelaObject* object, void* value);
    static bool setPropertyValue(const String& propertyName, VelaObject* object, const void* value);

protected:
    TVelaName name;
};

// The object when its class is T or derives from it, else null.
template <class T>
T* classCast(VelaObject* object)
{
    return object && object->isKindOf(&T::sClassInfo) ? static_cast<T*>(object) : nullptr;
}

template <class T>
const T* classCast(const VelaObject* object)
{
    return object && object->isKindOf(&T::sClassInfo) ? static_cast<const T*>(object) : nullptr;
}

} // namespace Vela
