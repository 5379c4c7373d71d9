#include "weft/Property.h"

#include "weft/Exceptions.h"
#include "weft/MemberFunctionProperties.h"
#include "weft/PropertyReceiver.h"
#include "weft/XMLSerializer.h"

namespace Weft
{

namespace
{
const char* const kSource = "weft/src/WeftProperty";

PropertyReceiver* receiverOf(void* owner)
{
    return static_cast<PropertyReceiver*>(static_cast<Vela::VelaObject*>(owner));
}
} // namespace

VELA_IMPLEMENT_CLASS(Property, "WeftProperty", Vela::VelaObject);

// The accessor of a text binding: the engine's reads and writes become the GUI property's get and set on the
// receiver, once the binding has been entered in a property class.
class PropertyTextValue : public Vela::PropertyValue<String>
{
public:
    String get(const Vela::Property* caller, void* owner) const override
    {
        return property(caller)->get(receiverOf(owner));
    }
    void set(const Vela::Property* caller, void* owner, String value) const override
    {
        property(caller)->set(receiverOf(owner), value);
    }

    Property* d_property = nullptr;

private:
    Property* property(const Vela::Property* caller) const
    {
        if (!d_property)
            WEFT_THROW(UnknownObjectException, "There is no Weft Property named '" +
                                                   String(caller->getName().toString()) +
                                                   "' available in the VelaProperty.");
        return d_property;
    }
};

Property::Property(const String& name, const String& help, const String& defaultValue, bool writesXML)
    : d_name(name), d_help(help), d_default(defaultValue), d_writeXML(writesXML)
{
}

Property::Property(const Property& other)
    : Vela::VelaObject(other), d_name(other.d_name), d_help(other.d_help), d_default(other.d_default),
      d_writeXML(other.d_writeXML), d_skipForAutoWindows(other.d_skipForAutoWindows),
      d_reflectedProperty(other.d_reflectedProperty), d_textValue(other.d_textValue)
{
}

Property& Property::operator=(const Property& other)
{
    if (this == &other)
        return *this;
    Vela::VelaObject::operator=(other);
    d_name = other.d_name;
    d_help = other.d_help;
    d_default = other.d_default;
    d_writeXML = other.d_writeXML;
    d_skipForAutoWindows = other.d_skipForAutoWindows;
    if (d_textValue && d_textValue->d_property == this)
        d_textValue->d_property = nullptr;
    d_reflectedProperty = other.d_reflectedProperty;
    d_textValue = other.d_textValue;
    return *this;
}

Property::~Property()
{
    if (d_textValue && d_textValue->d_property == this)
        d_textValue->d_property = nullptr;
}

bool Property::isDefault(const PropertyReceiver* receiver) const
{
    return get(receiver) == d_default;
}

String Property::getDefault(const PropertyReceiver*) const
{
    return d_default;
}

void Property::writeXMLToStream(const PropertyReceiver* receiver, XMLSerializer& xml) const
{
    if (!d_writeXML)
        return;
    xml.openTag("Property").attribute("Name", d_name);
    const String value = get(receiver);
    if (value.find(utf32('\n')) != String::npos)
        xml.text(value);
    else
        xml.attribute("Value", value);
    xml.closeTag();
}

Vela::Property* Property::getReflectedProperty()
{
    if (!d_reflectedProperty.isValid())
    {
        auto* accessor = new PropertyTextValue();
        Vela::Property* binding = nullptr;
        try
        {
            binding = new Vela::MemberFunctionProperty<Vela::WeftStringProperty, String>(
                0, Vela::TVelaName(d_name.toUtf8()), Vela::TVelaName(), nullptr, accessor);
        }
        catch (...)
        {
            delete accessor;
            throw;
        }
        setReflectedProperty(binding);
        d_textValue = accessor;
    }
    return d_reflectedProperty.get();
}

void Property::linkReflectedProperty()
{
    if (d_textValue)
        d_textValue->d_property = this;
}

void Property::setReflectedProperty(Vela::Property* binding)
{
    d_reflectedProperty = RefCounted<Vela::Property>(binding);
    d_textValue = nullptr;
}

} // namespace Weft
