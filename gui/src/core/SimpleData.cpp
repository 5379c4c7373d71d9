#include "weft/SimpleData.h"

#include "weft/PropertyKinds.h"
#include "weft/SimpleDataRegistration.h"

#include "vela/PropertySet.h"
#include "vela/PropertySystem.h"
#include "vela/Stream.h"

#include <cstddef>

namespace Vela
{
namespace DataBinding
{

namespace
{
// The bridge kind of each value type.
template <class T>
struct WeftDataTraits;

using ImageNames = std::pair<Weft::String, Weft::String>;

#define WEFT_DATA_TRAITS(Type, Kind)                                                                                   \
    template <>                                                                                                        \
    struct WeftDataTraits<Type>                                                                                        \
    {                                                                                                                  \
        using PropertyKind = Kind;                                                                                     \
    }

WEFT_DATA_TRAITS(Weft::String, WeftStringProperty);
WEFT_DATA_TRAITS(bool, WeftBoolProperty);
WEFT_DATA_TRAITS(Weft::Image*, WeftImageProperty);
WEFT_DATA_TRAITS(ImageNames, WeftImageStructProperty);
WEFT_DATA_TRAITS(Weft::UDim, WeftUDimProperty);
WEFT_DATA_TRAITS(Weft::UVector2, WeftUVector2Property);
WEFT_DATA_TRAITS(Weft::URect, WeftURectProperty);
WEFT_DATA_TRAITS(Weft::Vector2, WeftVector2Property);
WEFT_DATA_TRAITS(Weft::Size, WeftSizeProperty);
WEFT_DATA_TRAITS(Weft::Vector3, WeftVector3Property);
WEFT_DATA_TRAITS(Weft::Rect, WeftRectProperty);
WEFT_DATA_TRAITS(Weft::colour, WeftColourProperty);
WEFT_DATA_TRAITS(Weft::UBox, WeftUBoxProperty);
WEFT_DATA_TRAITS(Weft::ColourRect, WeftColourRectProperty);

#undef WEFT_DATA_TRAITS
} // namespace

template <class T, int N>
constinit ClassInfo TWeftSimpleData<T, N>::sClassInfo;

template <class T, int N>
void TWeftSimpleData<T, N>::setValue(const T& value)
{
    d_value = value;
    if (Plug* in = s_in ? findPlug(s_in) : nullptr; in && in->getState() != Plug::EVALUATING)
        in->propagate(true);
}

template <class T, int N>
void TWeftSimpleData<T, N>::update()
{
    if (Plug* out = s_out ? findPlug(s_out) : nullptr)
        out->evaluate();
}

template <class T, int N>
bool TWeftSimpleData<T, N>::saveInputValues(Stream& stream)
{
    if (s_in)
        s_in->saveValue(&d_value, stream.getSerialiser());
    return true;
}

template <class T, int N>
bool TWeftSimpleData<T, N>::loadInputValues(Stream& stream)
{
    if (s_in)
        s_in->loadValue(&d_value, stream.getSerialiser());
    return true;
}

template <class T, int N>
void TWeftSimpleData<T, N>::initPropertySet()
{
    using Kind = typename WeftDataTraits<T>::PropertyKind;
    // A set left by an earlier GUI system in the same property system is replaced.
    if (findPropertySet())
        releasePropertySet();
    const TVelaName className(sClassInfo.getName());
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
    const int32_t offset = int32_t(offsetof(TWeftSimpleData, d_value));
#pragma GCC diagnostic pop
    registerValueSet<Kind>(className, offset, s_in, s_out);
}

template <class T, int N>
void TWeftSimpleData<T, N>::releasePropertySet()
{
    if (PropertySystem* system = PropertySystem::getSingletonPtr())
        system->unregisterPropertySet(TVelaName(sClassInfo.getName()));
    s_in = nullptr;
    s_out = nullptr;
}

template <class T, int N>
PropertySet* TWeftSimpleData<T, N>::findPropertySet()
{
    PropertySystem* system = PropertySystem::getSingletonPtr();
    return system ? system->getPropertySet(TVelaName(sClassInfo.getName())) : nullptr;
}

template class TWeftSimpleData<Weft::String, 0>;
template class TWeftSimpleData<bool, 1>;
template class TWeftSimpleData<Weft::Image*, 0>;
template class TWeftSimpleData<std::pair<Weft::String, Weft::String>, 0>;
template class TWeftSimpleData<Weft::UDim, 0>;
template class TWeftSimpleData<Weft::UVector2, 0>;
template class TWeftSimpleData<Weft::URect, 0>;
template class TWeftSimpleData<Weft::Vector2, 0>;
template class TWeftSimpleData<Weft::Size, 0>;
template class TWeftSimpleData<Weft::Vector3, 0>;
template class TWeftSimpleData<Weft::Rect, 0>;
template class TWeftSimpleData<Weft::colour, 0>;
template class TWeftSimpleData<Weft::UBox, 0>;
template class TWeftSimpleData<Weft::ColourRect, 0>;

VELA_REGISTER_CLASS(WeftStringData::sClassInfo, "WeftStringData", &SimpleDataBase::sClassInfo);
VELA_REGISTER_CLASS(WeftBoolData::sClassInfo, "WeftBoolData", &SimpleDataBase::sClassInfo);
VELA_REGISTER_CLASS(WeftImageData::sClassInfo, "WeftImageData", &SimpleDataBase::sClassInfo);
VELA_REGISTER_CLASS(WeftImageStructData::sClassInfo, "WeftImageStructData", &SimpleDataBase::sClassInfo);
VELA_REGISTER_CLASS(WeftUDimData::sClassInfo, "WeftUDimData", &SimpleDataBase::sClassInfo);
VELA_REGISTER_CLASS(WeftUVector2Data::sClassInfo, "WeftUVector2Data", &SimpleDataBase::sClassInfo);
VELA_REGISTER_CLASS(WeftURectData::sClassInfo, "WeftURectData", &SimpleDataBase::sClassInfo);
VELA_REGISTER_CLASS(WeftVector2Data::sClassInfo, "WeftVector2Data", &SimpleDataBase::sClassInfo);
VELA_REGISTER_CLASS(WeftSizeData::sClassInfo, "WeftSizeData", &SimpleDataBase::sClassInfo);
VELA_REGISTER_CLASS(WeftVector3Data::sClassInfo, "WeftVector3Data", &SimpleDataBase::sClassInfo);
VELA_REGISTER_CLASS(WeftRectData::sClassInfo, "WeftRectData", &SimpleDataBase::sClassInfo);
VELA_REGISTER_CLASS(WeftColourData::sClassInfo, "WeftColourData", &SimpleDataBase::sClassInfo);
VELA_REGISTER_CLASS(WeftUBoxData::sClassInfo, "WeftUBoxData", &SimpleDataBase::sClassInfo);
VELA_REGISTER_CLASS(WeftColourRectData::sClassInfo, "WeftColourRectData", &SimpleDataBase::sClassInfo);

} // namespace DataBinding
} // namespace Vela
