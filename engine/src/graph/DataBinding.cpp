#include "vela/DataBinding.h"

#include "vela/BasicProperties.h"
#include "vela/PropertySet.h"
#include "vela/PropertySystem.h"
#include "vela/Stream.h"
#include "vela/StructProperty.h"

#include <cstddef>

namespace Vela
{
namespace DataBinding
{

VELA_IMPLEMENT_CLASS(SimpleDataBase, "SimpleDataBase", ComputeNode);

namespace
{
// The property class of each value type and the name its class is registered under.
template <class T>
struct ValueTraits;

#define VELA_DATA_TRAITS(Type, PropertyClass, text)                                                                    \
    template <>                                                                                                        \
    struct ValueTraits<Type>                                                                                           \
    {                                                                                                                  \
        using Property = PropertyClass;                                                                                \
        static constexpr const char* className = text;                                                                 \
    }

VELA_DATA_TRAITS(int32_t, IntProperty, "IntData");
VELA_DATA_TRAITS(bool, BoolProperty, "BoolData");
VELA_DATA_TRAITS(char, ByteProperty, "CharData");
VELA_DATA_TRAITS(int16_t, ShortProperty, "ShortData");
VELA_DATA_TRAITS(float, RealProperty, "RealData");
VELA_DATA_TRAITS(String, StringProperty, "StringData");
VELA_DATA_TRAITS(Vector2, Vector2Property, "Vector2Data");
VELA_DATA_TRAITS(Vector3, Vector3Property, "Vector3Data");
VELA_DATA_TRAITS(Vector4, Vector4Property, "Vector4Data");
VELA_DATA_TRAITS(ColourValue, ColourProperty, "ColourValueData");
VELA_DATA_TRAITS(Quaternion, QuaternionProperty, "QuaternionData");

#undef VELA_DATA_TRAITS
} // namespace

void SimpleDataComputer::compute(Plug*) {}

SimpleDataBase::~SimpleDataBase() = default;

void SimpleDataBase::compute(Plug* output)
{
    if (computer)
        computer->compute(output);
}

Plug* SimpleDataBase::getOwnPlug(const Property* property)
{
    if (!property)
        return nullptr;
    if (Plug* plug = findPlug(property))
        return plug;
    Plug* plug = getPlug(property);
    if (computer)
        plug->setConverter(computer);
    return plug;
}

void SimpleDataBase::registerValueSet(const TVelaName& className, Property* in, Property* out)
{
    auto* set = new PropertySet(className, sClassInfo.getName());
    out->addDependency(in);
    set->addProperty(in);
    set->addProperty(out);
    try
    {
        PropertySystem::getSingleton().registerPropertySet(set);
    }
    catch (...)
    {
        delete set;
        throw;
    }
}

void SimpleDataBase::bindTo(SimpleDataBase* target)
{
    if (!target)
        return;
    Plug* out = getOutPlug();
    Plug* in = target->getInPlug();
    if (!out || !in)
        return;
    in->connect(out);
    target->getOutPlug();
}

template <class T, int Kind>
constinit ClassInfo TVelaBaseSimpleData<T, Kind>::sClassInfo;
template <class T, int Kind>
Property* TVelaBaseSimpleData<T, Kind>::inProperty = nullptr;
template <class T, int Kind>
Property* TVelaBaseSimpleData<T, Kind>::outProperty = nullptr;

// Zero, false or empty; a colour starts opaque white and a quaternion as the identity, as their own default
// constructors make them.
template <class T, int Kind>
TVelaBaseSimpleData<T, Kind>::TVelaBaseSimpleData() : value()
{
}

template <class T, int Kind>
void TVelaBaseSimpleData<T, Kind>::set(const T& newValue)
{
    value = newValue;
    if (Plug* in = inProperty ? findPlug(inProperty) : nullptr)
        in->propagate(true);
}

template <class T, int Kind>
TVelaBaseSimpleData<T, Kind>& TVelaBaseSimpleData<T, Kind>::operator=(const TVelaBaseSimpleData& other)
{
    auto& source = const_cast<TVelaBaseSimpleData&>(other);
    source.update();
    set(source.value);
    return *this;
}

template <class T, int Kind>
void TVelaBaseSimpleData<T, Kind>::update()
{
    if (Plug* out = outProperty ? findPlug(outProperty) : nullptr)
        out->evaluate();
}

template <class T, int Kind>
bool TVelaBaseSimpleData<T, Kind>::saveInputValues(Stream& stream)
{
    if (inProperty)
        inProperty->saveValue(&value, stream.getSerialiser());
    return true;
}

template <class T, int Kind>
bool TVelaBaseSimpleData<T, Kind>::loadInputValues(Stream& stream)
{
    if (inProperty)
        inProperty->loadValue(&value, stream.getSerialiser());
    return true;
}

template <class T, int Kind>
void TVelaBaseSimpleData<T, Kind>::createPropertySet()
{
    using PropertyClass = typename ValueTraits<T>::Property;
    const TVelaName className(ValueTraits<T>::className);
    // The value follows the base part; offsetof on a class with virtual functions is supported by the
    // compilers this builds with.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
    const int32_t offset = int32_t(offsetof(TVelaBaseSimpleData, value));
#pragma GCC diagnostic pop
    registerValueSet<PropertyClass>(className, offset, inProperty, outProperty);
}

template <class T, int Kind>
void TVelaBaseSimpleData<T, Kind>::releasePropertySet()
{
    if (PropertySystem* system = PropertySystem::getSingletonPtr())
        system->unregisterPropertySet(TVelaName(ValueTraits<T>::className));
    inProperty = nullptr;
    outProperty = nullptr;
}

template class TVelaBaseSimpleData<int32_t, 0>;
template class TVelaBaseSimpleData<bool, 0>;
template class TVelaBaseSimpleData<char, 0>;
template class TVelaBaseSimpleData<int16_t, 0>;
template class TVelaBaseSimpleData<float, 0>;
template class TVelaBaseSimpleData<String, 0>;
template class TVelaBaseSimpleData<Vector2, 0>;
template class TVelaBaseSimpleData<Vector3, 0>;
template class TVelaBaseSimpleData<Vector4, 0>;
template class TVelaBaseSimpleData<ColourValue, 0>;
template class TVelaBaseSimpleData<Quaternion, 0>;

VELA_REGISTER_CLASS(IntData::sClassInfo, "IntData", &SimpleDataBase::sClassInfo);
VELA_REGISTER_CLASS(BoolData::sClassInfo, "BoolData", &SimpleDataBase::sClassInfo);
VELA_REGISTER_CLASS(CharData::sClassInfo, "CharData", &SimpleDataBase::sClassInfo);
VELA_REGISTER_CLASS(ShortData::sClassInfo, "ShortData", &SimpleDataBase::sClassInfo);
VELA_REGISTER_CLASS(RealData::sClassInfo, "RealData", &SimpleDataBase::sClassInfo);
VELA_REGISTER_CLASS(StringData::sClassInfo, "StringData", &SimpleDataBase::sClassInfo);
VELA_REGISTER_CLASS(Vector2Data::sClassInfo, "Vector2Data", &SimpleDataBase::sClassInfo);
VELA_REGISTER_CLASS(Vector3Data::sClassInfo, "Vector3Data", &SimpleDataBase::sClassInfo);
VELA_REGISTER_CLASS(Vector4Data::sClassInfo, "Vector4Data", &SimpleDataBase::sClassInfo);
VELA_REGISTER_CLASS(ColourValueData::sClassInfo, "ColourValueData", &SimpleDataBase::sClassInfo);
VELA_REGISTER_CLASS(QuaternionData::sClassInfo, "QuaternionData", &SimpleDataBase::sClassInfo);

namespace
{
template <class... T>
struct ClassList
{
    static void registerAll() { ((registerComputeNodeFactory<T>(), T::createPropertySet()), ...); }
    static void unregisterAll() { (unregisterComputeNodeFactory(&T::sClassInfo), ...); }
};

using AllClasses = ClassList<IntData, BoolData, CharData, ShortData, RealData, StringData, Vector2Data, Vector3Data,
                             Vector4Data, ColourValueData, QuaternionData>;
} // namespace

void registerDataBindingClasses()
{
    AllClasses::registerAll();
}

void unregisterDataBindingClasses()
{
    AllClasses::unregisterAll();
}

} // namespace DataBinding
} // namespace Vela
