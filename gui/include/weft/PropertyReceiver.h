// Objects that carry named properties. Properties are not stored per object: each object points to one shared
// property class (a property set named by the chain of classes it went through, "Base", Window.Base,
// Scrollbar.Window.Base ...), which also mirrors its properties into the engine's reflection.
#pragma once

#include "weft/PropertySet.h"

#include "vela/VelaObject.h"

#include <initializer_list>

namespace Weft
{

class PropertyReceiver : public Vela::VelaObject
{
public:
    PropertyReceiver() = default;
    ~PropertyReceiver() override = default;
};

class PropertyInterface : public PropertyReceiver
{
public:
    // Enters the class "Base".
    PropertyInterface();
    ~PropertyInterface() override;

    // The class name + "." + the current class's name (the name alone without one); the class is created on
    // first use as a copy of the current one. Returns the class only when this call created it.
    PropertySet* enterPropertyClass(const String& name);
    PropertySet* enterPropertyClass(const char* name) { return enterPropertyClass(String(name)); }
    // Enters the class of that name and, when this call created it, adds the properties to it (each the
    // class's own); a later object of the class finds them there.
    void addPropertiesOnce(const char* className, std::initializer_list<Property*> properties);
    // Leaves the leading component name; false when it is not the leading one or was the last.
    bool exitPropertyClass(const String& name);
    // As exitPropertyClass, then destroys the class left (even if other objects are in it).
    bool exitAndDestroyPropertyClass(const String& name);

    String getProperty(const String& name) const;
    void setProperty(const String& name, const String& value);
    bool isPropertyDefault(const String& name) const;
    String getPropertyDefault(const String& name) const;
    const String& getPropertyHelp(const String& name) const;
    bool isPropertyPresent(const String& name) const;
    PropertySet::Iterator getPropertyIterator() const;
    const String& getPropertyClassName() const;
    PropertySet* getPropertyClass() const { return d_propertySet; }

    Vela::PropertySet* getPropertySet() const override;

protected:
    PropertySet* d_propertySet = nullptr;
};

} // namespace Weft
