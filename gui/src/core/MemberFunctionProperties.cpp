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

MemberFunctionProperty<WeftColourProperty, Weft::colour>::MemberFunctionProperty(
    uint32_t flags, const TVelaName& name, const TVelaName& className, IPropertyNotifier* notifier,
    PropertyValue<Weft::colour>* valueAccessor)
    : WeftCompositeMemberFunctionProperty(flags, name, className, notifier, valueAccessor)
{
    addSubProperty<0, RealProperty, float>("R");
    addSubProperty<1, RealProperty, float>("G");
    addSubProperty<2, RealProperty, float>("B");
    addSubProperty<3, RealProperty, float>("A");
}

MemberFunctionProperty<WeftColourRectProperty, Weft::ColourRect>::MemberFunctionProperty(
    uint32_t flags, const TVelaName& name, const TVelaName& className, IPropertyNotifier* notifier,
    PropertyValue<Weft::ColourRect>* valueAccessor)
    : WeftCompositeMemberFunctionProperty(flags, name, className, notifier, valueAccessor)
{
    addSubProperty<0, WeftColourProperty, Weft::colour>("TopLeft");
    addSubProperty<1, WeftColourProperty, Weft::colour>("TopRight");
    addSubProperty<2, WeftColourProperty, Weft::colour>("BottomLeft");
    addSubProperty<3, WeftColourProperty, Weft::colour>("BottomRight");
}

MemberFunctionProperty<WeftSizeProperty, Weft::Size>::MemberFunctionProperty(uint32_t flags, const TVelaName& name,
                                                                             const TVelaName& className,
                                                                             IPropertyNotifier* notifier,
                                                                             PropertyValue<Weft::Size>* valueAccessor)
    : WeftCompositeMemberFunctionProperty(flags, name, className, notifier, valueAccessor)
{
    addSubProperty<0, RealProperty, float>("Width");
    addSubProperty<1, RealProperty, float>("Height");
}

MemberFunctionProperty<WeftRectProperty, Weft::Rect>::MemberFunctionProperty(uint32_t flags, const TVelaName& name,
                                                                             const TVelaName& className,
                                                                             IPropertyNotifier* notifier,
                                                                             PropertyValue<Weft::Rect>* valueAccessor)
    : WeftCompositeMemberFunctionProperty(flags, name, className, notifier, valueAccessor)
{
    addSubProperty<0, RealProperty, float>("Left");
    addSubProperty<1, RealProperty, float>("Top");
    addSubProperty<2, RealProperty, float>("Right");
    addSubProperty<3, RealProperty, float>("Bottom");
}

} // namespace Vela
