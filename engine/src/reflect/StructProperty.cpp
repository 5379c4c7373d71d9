#include "vela/StructProperty.h"

#include "FieldAccess.h"
#include "vela/ColourValue.h"
#include "vela/Math.h"
#include "vela/Matrix3.h"
#include "vela/Quaternion.h"
#include "vela/StreamSerialiser.h"
#include "vela/StringConverter.h"
#include "vela/Vector2.h"
#include "vela/Vector3.h"
#include "vela/Vector4.h"
#include "vela/VelaObject.h"

#include <cmath>

namespace Vela
{

namespace
{
// The angles (X, Y, Z) in degrees of R = Rx * Ry * Rz; Y within +-90, X and Z within +-180.
Vector3 quaternionToDegrees(const Quaternion& q)
{
    Matrix3 m;
    q.ToRotationMatrix(m);
    const float halfPi = Math::HALF_PI;
    float sinY = m[0][2];
    float y = sinY <= -1.0f ? -halfPi : sinY >= 1.0f ? halfPi : std::asin(sinY);
    float x;
    float z;
    if (y > -halfPi && y < halfPi)
    {
        x = std::atan2(-m[1][2], m[2][2]);
        z = std::atan2(-m[0][1], m[0][0]);
    }
    else
    {
        z = 0.0f;
        x = std::atan2(m[1][0], m[1][1]);
        if (y < 0.0f)
            x = -x;
    }
    return Vector3(x * Math::RAD_TO_DEG, y * Math::RAD_TO_DEG, z * Math::RAD_TO_DEG);
}

Quaternion degreesToQuaternion(const Vector3& degrees)
{
    Matrix3 m;
    m.FromEulerAnglesXYZ(Radian(degrees.x * Math::DEG_TO_RAD), Radian(degrees.y * Math::DEG_TO_RAD),
                         Radian(degrees.z * Math::DEG_TO_RAD));
    Quaternion q;
    q.FromRotationMatrix(m);
    return q;
}
} // namespace

void StructProperty::notify(VelaObject* object, Property*)
{
    VelaObject::notifyPropertyChanged(object, this);
}

void StructProperty::addComponent(const char* componentName, int32_t componentOffset)
{
    addChild(new RealProperty(componentOffset, 0, TVelaName(componentName), TVelaName(),
                              static_cast<IPropertyNotifier*>(this)));
}

// Vector2

Vector2Property::Vector2Property(int32_t offset, uint32_t flags, const TVelaName& name, const TVelaName& className,
                                 IPropertyNotifier* notifier)
    : StructProperty(offset, flags, name, className, notifier)
{
    addComponent("x", 0);
    addComponent("y", 4);
}

void Vector2Property::fromString(const String& text, void* field) const
{
    storeField(field, StringConverter::parseVector2(text));
}

String Vector2Property::toString(const void* field) const
{
    return StringConverter::toString(loadField<Vector2>(field));
}

void Vector2Property::saveValue(const void* field, StreamSerialiser& serialiser) const
{
    saveFieldValue<Vector2>(field, serialiser);
}

void Vector2Property::loadValue(void* field, StreamSerialiser& serialiser) const
{
    loadFieldValue<Vector2>(field, serialiser);
}

// Vector3

Vector3Property::Vector3Property(int32_t offset, uint32_t flags, const TVelaName& name, const TVelaName& className,
                                 IPropertyNotifier* notifier)
    : StructProperty(offset, flags, name, className, notifier)
{
    addComponent("x", 0);
    addComponent("y", 4);
    addComponent("z", 8);
}

void Vector3Property::fromString(const String& text, void* field) const
{
    storeField(field, StringConverter::parseVector3(text));
}

String Vector3Property::toString(const void* field) const
{
    return StringConverter::toString(loadField<Vector3>(field));
}

void Vector3Property::saveValue(const void* field, StreamSerialiser& serialiser) const
{
    saveFieldValue<Vector3>(field, serialiser);
}

void Vector3Property::loadValue(void* field, StreamSerialiser& serialiser) const
{
    loadFieldValue<Vector3>(field, serialiser);
}

// Vector4

Vector4Property::Vector4Property(int32_t offset, uint32_t flags, const TVelaName& name, const TVelaName& className,
                                 IPropertyNotifier* notifier)
    : StructProperty(offset, flags, name, className, notifier)
{
    addComponent("x", 0);
    addComponent("y", 4);
    addComponent("z", 8);
    addComponent("w", 12);
}

void Vector4Property::fromString(const String& text, void* field) const
{
    storeField(field, StringConverter::parseVector4(text));
}

String Vector4Property::toString(const void* field) const
{
    return StringConverter::toString(loadField<Vector4>(field));
}

void Vector4Property::saveValue(const void* field, StreamSerialiser& serialiser) const
{
    saveFieldValue<Vector4>(field, serialiser);
}

void Vector4Property::loadValue(void* field, StreamSerialiser& serialiser) const
{
    loadFieldValue<Vector4>(field, serialiser);
}

// Quaternion

QuaternionProperty::QuaternionProperty(int32_t offset, uint32_t flags, const TVelaName& name,
                                       const TVelaName& className, IPropertyNotifier* notifier)
    : StructProperty(offset, flags, name, className, notifier)
{
    addComponent("w", 0);
    addComponent("x", 4);
    addComponent("y", 8);
    addComponent("z", 12);
}

void QuaternionProperty::fromString(const String& text, void* field) const
{
    storeField(field, StringConverter::parseQuaternion(text));
}

String QuaternionProperty::toString(const void* field) const
{
    return StringConverter::toString(loadField<Quaternion>(field));
}

void QuaternionProperty::saveValue(const void* field, StreamSerialiser& serialiser) const
{
    saveFieldValue<Quaternion>(field, serialiser);
}

void QuaternionProperty::loadValue(void* field, StreamSerialiser& serialiser) const
{
    loadFieldValue<Quaternion>(field, serialiser);
}

// Colour: one raw 16-byte item in the binary form.

ColourProperty::ColourProperty(int32_t offset, uint32_t flags, const TVelaName& name, const TVelaName& className,
                               IPropertyNotifier* notifier)
    : StructProperty(offset, flags, name, className, notifier)
{
    addComponent("r", 0);
    addComponent("g", 4);
    addComponent("b", 8);
    addComponent("a", 12);
}

void ColourProperty::fromString(const String& text, void* field) const
{
    storeField(field, StringConverter::parseColourValue(text));
}

String ColourProperty::toString(const void* field) const
{
    return StringConverter::toString(loadField<ColourValue>(field));
}

void ColourProperty::saveValue(const void* field, StreamSerialiser& serialiser) const
{
    saveFieldBytes<ColourValue>(field, serialiser);
}

void ColourProperty::loadValue(void* field, StreamSerialiser& serialiser) const
{
    loadFieldBytes<ColourValue>(field, serialiser);
}

// Euler angles over a quaternion field.

EularAnglesProperty::EularAnglesProperty(int32_t offset, uint32_t flags, const TVelaName& name,
                                         const TVelaName& className, IPropertyNotifier* notifier)
    : StructProperty(offset, flags, name, className, notifier)
{
    const char* const names[3] = {"x", "y", "z"};
    for (int i = 0; i < 3; ++i)
        addChild(new EularAngleProperty(i, TVelaName(names[i]), TVelaName(), static_cast<IPropertyNotifier*>(this)));
}

void EularAnglesProperty::fromString(const String& text, void* field) const
{
    storeField(field, degreesToQuaternion(StringConverter::parseVector3(text)));
}

String EularAnglesProperty::toString(const void* field) const
{
    return StringConverter::toString(quaternionToDegrees(loadField<Quaternion>(field)));
}

void* EularAnglesProperty::createValue() const
{
    return getMalloc()->malloc(sizeof(Vector3));
}

void EularAnglesProperty::setValue(void* field, const void* value) const
{
    storeField(field, degreesToQuaternion(loadField<Vector3>(value)));
}

void EularAnglesProperty::getValue(const void* field, void* value) const
{
    storeField(value, quaternionToDegrees(loadField<Quaternion>(field)));
}

void EularAnglesProperty::saveValue(const void* field, StreamSerialiser& serialiser) const
{
    Quaternion value = loadField<Quaternion>(field);
    serialiser.write(&value, 1);
}

void EularAnglesProperty::loadValue(void* field, StreamSerialiser& serialiser) const
{
    Quaternion value = loadField<Quaternion>(field);
    serialiser.read(&value, 1);
    storeField(field, value);
}

EularAngleProperty::EularAngleProperty(int index, const TVelaName& name, const TVelaName& className,
                                       IPropertyNotifier* notifier)
    : RealProperty(0, 0, name, className, notifier), index(index)
{
}

void EularAngleProperty::fromString(const String& text, void* field) const
{
    Vector3 degrees = quaternionToDegrees(loadField<Quaternion>(field));
    degrees.ptr()[index] = StringConverter::parseReal(text);
    storeField(field, degreesToQuaternion(degrees));
}

String EularAngleProperty::toString(const void* field) const
{
    return StringConverter::toString(quaternionToDegrees(loadField<Quaternion>(field)).ptr()[index]);
}

} // namespace Vela
