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
#include <type_traits>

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

// The struct types of ComponentsProperty: component names in memory order, and the text parser.

namespace
{
template <class T>
struct Components;

template <>
struct Components<Vector2>
{
    static constexpr const char* names = "xy";
    static Vector2 parse(const String& text) { return StringConverter::parseVector2(text); }
};

template <>
struct Components<Vector3>
{
    static constexpr const char* names = "xyz";
    static Vector3 parse(const String& text) { return StringConverter::parseVector3(text); }
};

template <>
struct Components<Vector4>
{
    static constexpr const char* names = "xyzw";
    static Vector4 parse(const String& text) { return StringConverter::parseVector4(text); }
};

template <>
struct Components<Quaternion>
{
    static constexpr const char* names = "wxyz";
    static Quaternion parse(const String& text) { return StringConverter::parseQuaternion(text); }
};

template <>
struct Components<ColourValue>
{
    static constexpr const char* names = "rgba";
    static ColourValue parse(const String& text) { return StringConverter::parseColourValue(text); }
};
} // namespace

template <class T, int Type, size_t Size>
ComponentsProperty<T, Type, Size>::ComponentsProperty(int32_t offset, uint32_t flags, const TVelaName& name,
                                                      const TVelaName& className, IPropertyNotifier* notifier)
    : StructProperty(offset, flags, name, className, notifier)
{
    static_assert(sizeof(T) == Size);
    for (int32_t i = 0; Components<T>::names[i] != 0; ++i)
    {
        const char componentName[2] = {Components<T>::names[i], 0};
        addComponent(componentName, i * int32_t(sizeof(float)));
    }
}

template <class T, int Type, size_t Size>
void ComponentsProperty<T, Type, Size>::fromString(const String& text, void* field) const
{
    storeField(field, Components<T>::parse(text));
}

template <class T, int Type, size_t Size>
String ComponentsProperty<T, Type, Size>::toString(const void* field) const
{
    return StringConverter::toString(loadField<T>(field));
}

template <class T, int Type, size_t Size>
void ComponentsProperty<T, Type, Size>::saveValue(const void* field, StreamSerialiser& serialiser) const
{
    if constexpr (std::is_same_v<T, ColourValue>)
        saveFieldBytes<T>(field, serialiser);
    else
        saveFieldValue<T>(field, serialiser);
}

template <class T, int Type, size_t Size>
void ComponentsProperty<T, Type, Size>::loadValue(void* field, StreamSerialiser& serialiser) const
{
    if constexpr (std::is_same_v<T, ColourValue>)
        loadFieldBytes<T>(field, serialiser);
    else
        loadFieldValue<T>(field, serialiser);
}

template class ComponentsProperty<Vector2, PT_Vector2, 8>;
template class ComponentsProperty<Vector3, PT_Vector3, 12>;
template class ComponentsProperty<Vector4, PT_Vector4, 16>;
template class ComponentsProperty<Quaternion, PT_Quaternion, 16>;
template class ComponentsProperty<ColourValue, PT_Colour, 16>;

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
