#include "weft/MemberFunctionProperties.h"

namespace Vela
{

MemberFunctionProperty<WeftUDimProperty, Weft::UDim>::MemberFunctionProperty(uint32_t flags, const TVelaName& name,
                                                                             const TVelaName& className,
                                                                             IPropertyNotifier* notifier,
                                                                             PropertyValue<Weft::UDim>* valueAccessor)
    : WeftCompositeMemberFunctionProperty(flags, name, className, notifier, valueAccessor)
{
    addSubProperty<0, RealProperty, float>("Scale");
    addSubProperty<1, RealProperty, float>("Offset");
}

MemberFunctionProperty<WeftVector3Property, Weft::Vector3>::MemberFunctionProperty(
    uint32_t flags, const TVelaName& name, const TVelaName& className, IPropertyNotifier* notifier,
    PropertyValue<Weft::Vector3>* valueAccessor)
    : WeftCompositeMemberFunctionProperty(flags, name, className, notifier, valueAccessor)
{
    addSubProperty<0, RealProperty, float>("X");
    addSubProperty<1, RealProperty, float>("Y");
    addSubProperty<2, RealProperty, float>("Z");
}

MemberFunctionProperty<WeftUVector2Property, Weft::UVector2>::MemberFunctionProperty(
    uint32_t flags, const TVelaName& name, const TVelaName& className, IPropertyNotifier* notifier,
    PropertyValue<Weft::UVector2>* valueAccessor)
    : WeftCompositeMemberFunctionProperty(flags, name, className, notifier, valueAccessor)
{
    addSubProperty<0, WeftUDimProperty, Weft::UDim>("X");
    addSubProperty<1, WeftUDimProperty, Weft::UDim>("Y");
}

MemberFunctionProperty<WeftURectProperty, Weft::URect>::MemberFunctionProperty(
    uint32_t flags, const TVelaName& name, const TVelaName& className, IPropertyNotifier* notifier,
    PropertyValue<Weft::URect>* valueAccessor)
    : WeftCompositeMemberFunctionProperty(flags, name, className, notifier, valueAccessor)
{
    addSubProperty<0, WeftUVector2Property, Weft::UVector2>("Min");
    addSubProperty<1, WeftUVector2Property, Weft::UVector2>("Max");
}

MemberFunctionProperty<WeftUBoxProperty, Weft::UBox>::MemberFunctionProperty(uint32_t flags, const TVelaName& name,
                                                                             const TVelaName& className,
                                                                             IPropertyNotifier* notifier,
                                                                             PropertyValue<Weft::UBox>* valueAccessor)
    : WeftCompositeMemberFunctionProperty(flags, name, className, notifier, valueAccessor)
{
    addSubProperty<0, WeftUDimProperty, Weft::UDim>("Top");
    addSubProperty<1, WeftUDimProperty, Weft::UDim>("Left");
    addSubProperty<2, WeftUDimProperty, Weft::UDim>("Bottom");
    addSubProperty<3, WeftUDimProperty, Weft::UDim>("Right");
}

} // namespace Vela
