#include "weft/Property.h"

#include "weft/Exceptions.h"
#include "weft/MemberFunctionProperties.h"
#include "weft/PropertyKinds.h"
#include "weft/PropertyReceiver.h"
#include "weft/SimpleData.h"
#include "weft/XMLSerializer.h"

#include "vela/Plug.h"

namespace Weft
{

namespace
{
const char* const kSource = "weft/src/WeftProperty";

PropertyReceiver* receiverOf(void* owner)
{
    return static_cast<PropertyReceiver*>(static_cast<Vela::VelaObject*>(owner));
}

// Several kinds share a type code (the GUI string, image and image-name kinds and the engine's own strings all
// use 8): a raw move needs the same size and the same GUI kind bits as well.
bool sameRepresentation(const Vela::Property& a, const Vela::Property& b)
{
    constexpr uint32_t kindBits = Vela::PF_WEFT_STRING | Vela::PF_WEFT_IMAGE | Vela::PF_WEFT_BOOL |
                                  Vela::PF_WEFT_COLOUR | Vela::PF_WEFT_COLOUR_RECT;
    return a.getType() == b.getType() && a.getSize() == b.getSize() &&
           (a.getFlags() & kindBits) == (b.getFlags() & kindBits);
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

Vela::DataBinding::SimpleDataBase* Property::getDataMember(PropertyReceiver*) const
{
    return nullptr;
}

void Property::convert(Vela::Plug* source, Vela::Plug* destination)
{
    Vela::Property* reflected = d_reflectedProperty.get();
    auto* data = dynamic_cast<Vela::DataBinding::WeftSimpleDataBase*>(destination->getNode());
    Vela::VelaObject* owner = data ? data->getOwner() : nullptr;
    if (!reflected || !owner)
    {
        Vela::PlugDataConverter::getDefault().convert(source, destination);
        return;
    }
    const Vela::Property& from = *source->getProperty();
    void* field = reflected->getField(owner);
    if (sameRepresentation(from, *reflected))
    {
        void* value = from.createValue();
        try
        {
            from.getValue(source->getValueAddress(), value);
            reflected->setValue(field, value);
        }
        catch (...)
        {
            from.destroyValue(value);
            throw;
        }
        from.destroyValue(value);
    }
    else
        reflected->fromString(from.toString(source->getValueAddress()), field);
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
