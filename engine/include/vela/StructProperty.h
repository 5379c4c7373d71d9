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

class Vector2Property : public StructProperty
{
public:
    using ValueType = Vector2;
    Vector2Property(int32_t offset, uint32_t flags, const TVelaName& name, const TVelaName& className,
                    IPropertyNotifier* notifier = nullptr);
    void fromString(const String& text, void* field) const override;
    String toString(const void* field) const override;
    int getType() const override { return PT_Vector2; }
    size_t getSize() const override { return 8; }
    void saveValue(const void* field, StreamSerialiser& serialiser) const override;
    void loadValue(void* field, StreamSerialiser& serialiser) const override;
};

class Vector3Property : public StructProperty
{
public:
    using ValueType = Vector3;
    Vector3Property(int32_t offset, uint32_t flags, const TVelaName& name, const TVelaName& className,
                    IPropertyNotifier* notifier = nullptr);
    void fromString(const String& text, void* field) const override;
    String toString(const void* field) const override;
    int getType() const override { return PT_Vector3; }
    size_t getSize() const override { return 12; }
    void saveValue(const void* field, StreamSerialiser& serialiser) const override;
    void loadValue(void* field, StreamSerialiser& serialiser) const override;
};

class Vector4Property : public StructProperty
{
public:
    using ValueType = Vector4;
    Vector4Property(int32_t offset, uint32_t flags, const TVelaName& name, const TVelaName& className,
                    IPropertyNotifier* notifier = nullptr);
    void fromString(const String& text, void* field) const override;
    String toString(const void* field) const override;
    int getType() const override { return PT_Vector4; }
    size_t getSize() const override { return 16; }
    void saveValue(const void* field, StreamSerialiser& serialiser) const override;
    void loadValue(void* field, StreamSerialiser& serialiser) const override;
};

// Components w, x, y, z in that order.
class QuaternionProperty : public StructProperty
{
public:
    using ValueType = Quaternion;
    QuaternionProperty(int32_t offset, uint32_t flags, const TVelaName& name, const TVelaName& className,
                       IPropertyNotifier* notifier = nullptr);
    void fromString(const String& text, void* field) const override;
    String toString(const void* field) const override;
    int getType() const override { return PT_Quaternion; }
    size_t getSize() const override { return 16; }
    void saveValue(const void* field, StreamSerialiser& serialiser) const override;
    void loadValue(void* field, StreamSerialiser& serialiser) const override;
};

// Components r, g, b, a.
class ColourProperty : public StructProperty
{
public:
    using ValueType = ColourValue;
    ColourProperty(int32_t offset, uint32_t flags, const TVelaName& name, const TVelaName& className,
                   IPropertyNotifier* notifier = nullptr);
    void fromString(const String& text, void* field) const override;
    String toString(const void* field) const override;
    int getType() const override { return PT_Colour; }
    size_t getSize() const override { return 16; }
    void saveValue(const void* field, StreamSerialiser& serialiser) const override;
    void loadValue(void* field, StreamSerialiser& serialiser) const override;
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
