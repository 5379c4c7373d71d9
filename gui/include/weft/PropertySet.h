// One shared property class, and the registry of all of them. A class owns an engine property set registered
// under the same name, holding the reflected binding of each of its properties; the properties themselves
// belong to nobody here.
#pragma once

#include "weft/Singleton.h"
#include "weft/String.h"

#include "vela/PropertySet.h"

namespace Weft
{

class Property;

class PropertySet : public GuiAllocatedObject
{
public:
    using PropertyMap = GuiMap<String, Property*, String::FastLessCompare>;

    // Walks the properties in map order (shorter names first).
    class Iterator
    {
    public:
        Iterator(PropertyMap::const_iterator start, PropertyMap::const_iterator end)
            : d_start(start), d_current(start), d_end(end)
        {
        }
        bool isAtEnd() const { return d_current == d_end; }
        Iterator& operator++()
        {
            ++d_current;
            return *this;
        }
        const String& getCurrentKey() const { return d_current->first; }
        Property* getCurrentValue() const { return d_current->second; }
        void toStart() { d_current = d_start; }

    private:
        PropertyMap::const_iterator d_start, d_current, d_end;
    };

    explicit PropertySet(const String& name);
    PropertySet(const PropertySet&) = delete;
    PropertySet& operator=(const PropertySet&) = delete;
    virtual ~PropertySet();

    // Inserts the property and mirrors its reflected binding into the engine set (taking the class's group
    // name when adopt is set); the binding, or null when the property has none.
    Vela::Property* addProperty(Property* property, bool adopt);
    void removeProperty(const String& name);
    bool isPropertyPresent(const String& name) const { return d_properties.find(name) != d_properties.end(); }
    // Null when absent.
    Property* findProperty(const String& name) const;
    const String& getPropertyHelp(const String& name) const;
    void banPropertyFromXML(const Property* property);
    void setSkippedForAutoWindows(const String& name);
    bool isPropertyBannedFromXML(const String& name) const;

    const String& getName() const { return d_name; }
    Vela::PropertySet* getVelaPropertySet() const { return d_velaSet; }
    Iterator getIterator() const { return Iterator(d_properties.begin(), d_properties.end()); }
    const PropertyMap& getProperties() const { return d_properties; }

private:
    friend class PropertyInterface;
    // Takes every engine property out of the engine set's list without deleting it.
    void clearVelaList();

    PropertyMap d_properties;
    String d_name;
    Vela::PropertySet* d_velaSet;
    bool d_velaSetRegistered = false;
};

class PropertySystem : public Singleton<PropertySystem>, public GuiAllocatedObject
{
public:
    PropertySystem() = default;
    ~PropertySystem();

    // The class of that name, created and registered when absent (created then set).
    PropertySet* getOrCreatePropertySet(const String& name, bool& created);
    // AlreadyExistsException for a registered name.
    PropertySet* createPropertySet(const String& name);
    PropertySet* getPropertySet(const String& name) const;
    void destroyPropertySet(const String& name);

private:
    GuiMap<String, PropertySet*> d_sets;
};

} // namespace Weft
