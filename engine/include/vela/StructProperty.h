// Properties of small structures of floats (vectors, colours, quaternions, Euler angles). Each owns one child
// property per component, so a path can name a component; a change through a child is reported as a change of
// the whole struct.
#pragma once

#include "vela/BasicProperties.h"
#include "vela/Property.h"

namespace Vela
{

class ColourValue;
class Quaternion;
class Vector2;
class Vector3;
class Vector4;

class StructProperty : public Property, public IPropertyNotifier
{
public:
    using Property::operator new;
    using Property::operator delete;

    using Property::Property;
    // A change of a child on object: told to this property's notifier when it has one, else to the object, as a
    // change of this property.
    void notify(VelaObject* object, Property* child) override;

protected:
    // Adds a RealProperty child over the float at offset inside the value, reporting to this property.
    void addComponent(const char* componentName, int32_t componentOffset);
};

// A struct of floats with one child per float (named after the component, in memory order), its own text form,
// and its binary form: the serialiser's reals, or for a colour one raw 16-byte item. The size is given, as the
// struct types are only declared here; the instances are the classes below.
template <class T, int Type, size_t Size>
class ComponentsProperty : public StructProperty
{
public:
    using ValueType = T;
    ComponentsProperty(int32_t offset, uint32_t flags, const TVelaName& name, const TVelaName& className,
                       IPropertyNotifier* notifier = nullptr);
    void fromString(const String& text, void* field) const override;
    String toString(const void* field) const override;
    int getType() const override { return Type; }
    size_t getSize() const override { return Size; }
    void saveValue(const void* field, StreamSerialiser& serialiser) const override;
    void loadValue(void* field, StreamSerialiser& serialiser) const override;
};

extern template class ComponentsProperty<Vector2, PT_Vector2, 8>;
extern template class ComponentsProperty<Vector3, PT_Vector3, 12>;
extern template class ComponentsProperty<Vector4, PT_Vector4, 16>;
extern template class ComponentsProperty<Quaternion, PT_Quaternion, 16>;
extern template class ComponentsProperty<ColourValue, PT_Colour, 16>;

class Vector2Property : public ComponentsProperty<Vector2, PT_Vector2, 8>
{
public:
    using ComponentsProperty::ComponentsProperty;
};

class Vector3Property : public ComponentsProperty<Vector3, PT_Vector3, 12>
{
public:
    using ComponentsProperty::ComponentsProperty;
};

class Vector4Property : public ComponentsProperty<Vector4, PT_Vector4, 16>
{
public:
    using ComponentsProperty::ComponentsProperty;
};

// Components w, x, y, z in that order.
class QuaternionProperty : public ComponentsProperty<Quaternion, PT_Quaternion, 16>
{
public:
    using ComponentsProperty::ComponentsProperty;
};

// Components r, g, b, a.
class ColourProperty : public ComponentsProperty<ColourValue, PT_Colour, 16>
{
public:
    using ComponentsProperty::ComponentsProperty;
};

// A rotation quaternion shown and exchanged as three angles in degrees about X, Y and Z (R = Rx * Ry * Rz),
// whatever the angle unit.
class EularAnglesProperty : public StructProperty
{
public:
    EularAnglesProperty(int32_t offset, uint32_t flags, const TVelaName& name, const TVelaName& className,
                        IPropertyNotifier* notifier = nullptr);
    void fromString(const String& text, void* field) const override;
    String toString(const void* field) const override;
    int getType() const override { return PT_Vector3; }
    size_t getSize() const override { return 16; }
    // The exchange value is a Vector3 of degrees (12 bytes).
    void* createValue() const override;
    void setValue(void* field, const void* value) const override;
    void getValue(const void* field, void* value) const override;
    void saveValue(const void* field, StreamSerialiser& serialiser) const override;
    void loadValue(void* field, StreamSerialiser& serialiser) const override;
};

// One angle (index 0 about X, 1 about Y, 2 about Z) of the parent's quaternion, in degrees.
class EularAngleProperty : public RealProperty
{
public:
    EularAngleProperty(int index, const TVelaName& name, const TVelaName& className,
                       IPropertyNotifier* notifier = nullptr);
    void fromString(const String& text, void* field) const override;
    String toString(const void* field) const override;

private:
    int index;
};

} // namespace Vela
