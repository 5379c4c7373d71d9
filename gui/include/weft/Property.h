// A GUI property: a named, text-valued accessor of one attribute of a receiver (a window, a window renderer, a
// font). One object serves every receiver of its class. Each property also holds a typed reflected binding,
// through which the engine's reflection reads and writes the same attribute; a property that was given none
// gets a text binding on first demand. As a data-binding converter it moves a value arriving on an engine data
// plug into the receiver that embeds the plug's data object.
#pragma once

#include "weft/Base.h"
#include "weft/RefCounted.h"
#include "weft/String.h"

#include "vela/DataBinding.h"
#include "vela/Property.h"
#include "vela/VelaObject.h"

namespace Weft
{

class PropertyReceiver;
class XMLSerializer;
class PropertyTextValue;

class Property : public Vela::VelaObject, public Vela::DataBinding::SimpleDataComputer
{
public:
    VELA_DECLARE_CLASS()

    Property(const String& name, const String& help, const String& defaultValue = String(), bool writesXML = true);
    Property(const Property& other);
    // Shares the other's reflected binding.
    Property& operator=(const Property& other);
    ~Property() override;

    const String& getName() const { return d_name; }
    const String& getHelp() const { return d_help; }

    virtual String get(const PropertyReceiver* receiver) const = 0;
    virtual void set(PropertyReceiver* receiver, const String& value) = 0;
    // get of the receiver compared exactly with the default text.
    virtual bool isDefault(const PropertyReceiver* receiver) const;
    virtual String getDefault(const PropertyReceiver* receiver) const;
    // One "Property" element with "Name" and the value as "Value", or as text when it holds a line feed;
    // nothing when the property does not write XML.
    virtual void writeXMLToStream(const PropertyReceiver* receiver, XMLSerializer& xml) const;
    void setSkippedForAutoWindows(bool skip = true) { d_skipForAutoWindows = skip; }
    bool isSkippedForAutoWindows() const { return d_skipForAutoWindows; }
    bool isWritingXML() const { return d_writeXML; }

    // The data object inside the receiver that this property binds to outside data; null for a property that is
    // not bindable.
    virtual Vela::DataBinding::SimpleDataBase* getDataMember(PropertyReceiver* receiver) const;

    // Writes the source's value into the receiver that owns the destination's data object, through the reflected
    // binding: as a typed value when both sides have the same type code and representation, else through text.
    // Without a binding or an owner it converts as the engine's default converter does.
    void convert(Vela::Plug* source, Vela::Plug* destination) override;

    // The reflected binding, made over the text side when the property holds none.
    Vela::Property* getReflectedProperty();
    Vela::Property* getReflectedPropertyIfAny() const { return d_reflectedProperty.get(); }
    const RefCounted<Vela::Property>& getReflectedBinding() const { return d_reflectedProperty; }
    // Makes the text binding (if that is what the property holds) act for this property.
    void linkReflectedProperty();

protected:
    // Keeps the binding in the counted handle (nothing for null).
    void setReflectedProperty(Vela::Property* binding);

    String d_name;
    String d_help;
    String d_default;
    bool d_writeXML;
    bool d_skipForAutoWindows = false;
    RefCounted<Vela::Property> d_reflectedProperty;
    PropertyTextValue* d_textValue = nullptr;
};

// True only for a property that exists and is skipped for auto windows.
inline bool isSkippedForAutoWindows(const Property* property)
{
    return property && property->isSkippedForAutoWindows();
}

} // namespace Weft
