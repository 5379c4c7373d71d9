// Reflected classes shared by the reflection tests: a class with a field of every property type, a class whose
// values sit behind getters and setters, and small classes for object references and factories.
#pragma once

#include "FieldOffset.h"

#include "vela/BasicProperties.h"
#include "vela/ColourValue.h"
#include "vela/Math.h"
#include "vela/MemberFunctionProperty.h"
#include "vela/ObjectFactory.h"
#include "vela/ObjectProperty.h"
#include "vela/PropertySet.h"
#include "vela/PropertySystem.h"
#include "vela/Quaternion.h"
#include "vela/SharedPtr.h"
#include "vela/StructProperty.h"
#include "vela/Vector2.h"
#include "vela/Vector3.h"
#include "vela/Vector4.h"
#include "vela/VelaObject.h"

#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

namespace ReflectTest
{

using Vela::TVelaName;

// Records every property change it is told of.
class Recorder : public Vela::VelaObject
{
public:
    VELA_DECLARE_CLASS()
    void onPropertyChanged(Vela::Property* property) override { changed.push_back(property); }
    std::vector<Vela::Property*> changed;
};

class Base : public Recorder
{
public:
    VELA_DECLARE_CLASS()
    int32_t baseInt = 0;
};

class AllTypes : public Base
{
public:
    VELA_DECLARE_CLASS()
    uint32_t bits = 0;
    bool flag = false;
    int8_t byteValue = 0;
    int16_t shortValue = 0;
    int32_t intValue = 0;
    int32_t enumValue = 0;
    float realValue = 0;
    Vela::Radian angle;
    Vela::String text;
    Vela::WString wide;
    TVelaName nameValue;
    Vela::VelaObject* object = nullptr;
    Vela::SharedPtr<Vela::VelaObject> shared;
    Vela::Vector2 v2;
    Vela::Vector3 v3;
    Vela::Vector4 v4;
    Vela::ColourValue colour;
    Vela::Quaternion rotation;
    Vela::Quaternion euler;
    int32_t hidden = 0;
    int32_t notSaved = 0;
};

// A referenced object: one int and one string, created by its factory.
class Part : public Vela::VelaObject
{
public:
    VELA_DECLARE_CLASS()
    int32_t count = 0;
    Vela::String label;
};

// A class with exactly one plain property, so that its text form reads back.
class Tag : public Vela::VelaObject
{
public:
    VELA_DECLARE_CLASS()
    int32_t value = 0;
};

// Values behind accessors, one getter/setter pair per type, with call counts.
class Accessors : public Recorder
{
public:
    VELA_DECLARE_CLASS()
    std::tuple<bool, char, short, int, float, Vela::Radian, Vela::String, Vela::Vector2, Vela::Vector3, Vela::Vector4,
               Vela::ColourValue, Vela::Quaternion, Vela::SharedPtr<Vela::VelaObject>>
        values;
    mutable int gets = 0;
    int sets = 0;

    template <class T>
    T get() const
    {
        ++gets;
        return std::get<T>(values);
    }
    template <class T>
    void set(T value)
    {
        ++sets;
        std::get<T>(values) = value;
    }
    // The const-reference forms.
    const Vela::String& getText() const
    {
        ++gets;
        return std::get<Vela::String>(values);
    }
    void setText(const Vela::String& value)
    {
        ++sets;
        std::get<Vela::String>(values) = value;
    }
};

inline constinit Vela::ClassInfo Recorder::sClassInfo;
inline constinit Vela::ClassInfo Base::sClassInfo;
inline constinit Vela::ClassInfo AllTypes::sClassInfo;
inline constinit Vela::ClassInfo Part::sClassInfo;
inline constinit Vela::ClassInfo Tag::sClassInfo;
inline constinit Vela::ClassInfo Accessors::sClassInfo;
// AllTypes and Base come before their parents on purpose: the tree must not depend on the order.
inline const Vela::ClassRegistration allTypesRecord(AllTypes::sClassInfo, "AllTypes", &Base::sClassInfo);
inline const Vela::ClassRegistration baseRecord(Base::sClassInfo, "ReflectBase", &Recorder::sClassInfo);
inline const Vela::ClassRegistration recorderRecord(Recorder::sClassInfo, "Recorder", &Vela::VelaObject::sClassInfo);
inline const Vela::ClassRegistration partRecord(Part::sClassInfo, "Part", &Vela::VelaObject::sClassInfo);
inline const Vela::ClassRegistration tagRecord(Tag::sClassInfo, "Tag", &Vela::VelaObject::sClassInfo);
inline const Vela::ClassRegistration accessorsRecord(Accessors::sClassInfo, "Accessors", &Recorder::sClassInfo);

// A property system with the sets of the test classes and factories for Part, Tag and AllTypes.
class Registry
{
public:
    Registry()
    {
        using namespace Vela;
        const TVelaName all("AllTypes");
        auto* base = new PropertySet(TVelaName("ReflectBase"));
        base->addProperty(new IntProperty(offsetIn(&Base::baseInt), 0, TVelaName("baseInt"), TVelaName("ReflectBase")));
        system.registerPropertySet(base);

        auto* set = new PropertySet(all, TVelaName("ReflectBase"));
        set->addProperty(new BitProperty(offsetIn(&AllTypes::bits), 4, 0, TVelaName("bits"), all));
        set->addProperty(new BoolProperty(offsetIn(&AllTypes::flag), 0, TVelaName("flag"), all));
        set->addProperty(new ByteProperty(offsetIn(&AllTypes::byteValue), 0, TVelaName("byteValue"), all));
        set->addProperty(new ShortProperty(offsetIn(&AllTypes::shortValue), 0, TVelaName("shortValue"), all));
        set->addProperty(new IntProperty(offsetIn(&AllTypes::intValue), 0, TVelaName("intValue"), all));
        auto* enumerated = new IntProperty(offsetIn(&AllTypes::enumValue), 0, TVelaName("enumValue"), all);
        enumerated->addEnumValue("Centre", 1);
        enumerated->addEnumValue("Bottom", 2);
        enumerated->addEnumValue("Top", 0);
        set->addProperty(enumerated);
        set->addProperty(new RealProperty(offsetIn(&AllTypes::realValue), 0, TVelaName("realValue"), all));
        set->addProperty(new RadianProperty(offsetIn(&AllTypes::angle), 0, TVelaName("angle"), all));
        set->addProperty(new StringProperty(offsetIn(&AllTypes::text), 0, TVelaName("text"), all));
        set->addProperty(new WideStringProperty(offsetIn(&AllTypes::wide), 0, TVelaName("wide"), all));
        set->addProperty(new NameProperty(offsetIn(&AllTypes::nameValue), 0, TVelaName("nameValue"), all));
        set->addProperty(new ObjectProperty(offsetIn(&AllTypes::object), 0, TVelaName("object"), all));
        set->addProperty(new ObjectPtrProperty(offsetIn(&AllTypes::shared), 0, TVelaName("shared"), all));
        set->addProperty(new Vector2Property(offsetIn(&AllTypes::v2), 0, TVelaName("v2"), all));
        set->addProperty(new Vector3Property(offsetIn(&AllTypes::v3), 0, TVelaName("v3"), all));
        set->addProperty(new Vector4Property(offsetIn(&AllTypes::v4), 0, TVelaName("v4"), all));
        set->addProperty(new ColourProperty(offsetIn(&AllTypes::colour), 0, TVelaName("colour"), all));
        set->addProperty(new QuaternionProperty(offsetIn(&AllTypes::rotation), 0, TVelaName("rotation"), all));
        set->addProperty(new EularAnglesProperty(offsetIn(&AllTypes::euler), 0, TVelaName("euler"), all));
        set->addProperty(new IntProperty(offsetIn(&AllTypes::hidden), PF_HIDDEN, TVelaName("hidden"), all));
        set->addProperty(new IntProperty(offsetIn(&AllTypes::notSaved), PF_NOT_SAVED, TVelaName("notSaved"), all));
        system.registerPropertySet(set);

        auto* part = new PropertySet(TVelaName("Part"));
        part->addProperty(new IntProperty(offsetIn(&Part::count), 0, TVelaName("count"), TVelaName("Part")));
        part->addProperty(new StringProperty(offsetIn(&Part::label), 0, TVelaName("label"), TVelaName("Part")));
        system.registerPropertySet(part);

        auto* tag = new PropertySet(TVelaName("Tag"));
        tag->addProperty(new IntProperty(offsetIn(&Tag::value), 0, TVelaName("value"), TVelaName("Tag")));
        system.registerPropertySet(tag);

        registerVelaFactory(TVelaName("Part"), &partFactory);
        registerVelaFactory(TVelaName("Tag"), &tagFactory);
        registerVelaFactory(all, &allFactory);
    }
    ~Registry()
    {
        Vela::unregisterVelaFactory(TVelaName("Part"));
        Vela::unregisterVelaFactory(TVelaName("Tag"));
        Vela::unregisterVelaFactory(TVelaName("AllTypes"));
    }

    Vela::Property* property(const char* className, const char* name)
    {
        return system.getPropertySet(TVelaName(className))->findProperty(TVelaName(name));
    }

    Vela::PropertySystem system;
    Vela::TObjectFactory<Part> partFactory;
    Vela::TObjectFactory<Tag> tagFactory;
    Vela::TObjectFactory<AllTypes> allFactory;
};

} // namespace ReflectTest
