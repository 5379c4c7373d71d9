#include "weft/WindowProperties.h"

#include "ClassPropertyCreator.h"

#include "weft/Exceptions.h"
#include "weft/Font.h"
#include "weft/PropertyHelper.h"
#include "weft/TargetRoot.h"
#include "weft/Window.h"
#include "weft/WindowFactory.h"
#include "weft/XMLSerializer.h"

namespace Weft
{

namespace WindowProperties
{

namespace
{

Window* win(PropertyReceiver* receiver)
{
    return static_cast<Window*>(receiver);
}

const Window* win(const PropertyReceiver* receiver)
{
    return static_cast<const Window*>(receiver);
}

Vela::TVelaName velaName(const String& name)
{
    return Vela::TVelaName(name.toUtf8());
}

String vertAlignToString(Weft::VerticalAlignment value)
{
    return String(value == VA_CENTRE ? "Centre" : value == VA_BOTTOM ? "Bottom" : "Top");
}

Weft::VerticalAlignment stringToVertAlign(const String& text)
{
    return text == "Centre" ? VA_CENTRE : text == "Bottom" ? VA_BOTTOM : VA_TOP;
}

String horzAlignToString(Weft::HorizontalAlignment value)
{
    return String(value == HA_CENTRE ? "Centre" : value == HA_RIGHT ? "Right" : "Left");
}

Weft::HorizontalAlignment stringToHorzAlign(const String& text)
{
    return text == "Centre" ? HA_CENTRE : text == "Right" ? HA_RIGHT : HA_LEFT;
}

String parserTypeToString(EnumTextParserType value)
{
    return String(value == TPT_DEFAULT ? "Default" : value == TPT_HTML ? "Html" : "Basic");
}

EnumTextParserType stringToParserType(const String& text)
{
    return text == "Html" ? TPT_HTML : text == "Default" ? TPT_DEFAULT : TPT_BASIC;
}

String updateModeToString(WindowUpdateMode value)
{
    return String(value == WUM_ALWAYS ? "Always" : value == WUM_NEVER ? "Never" : "Visible");
}

WindowUpdateMode stringToUpdateMode(const String& text)
{
    return text == "Always" ? WUM_ALWAYS : text == "Never" ? WUM_NEVER : WUM_VISIBLE;
}

} // namespace

// Each constructor: the GUI property's texts, then its reflected binding over the window's setter and getter.
#define WEFT_PROPERTY_CTOR(Name, Help, Default, Xml) Name::Name() : Property(#Name, Help, Default, Xml)

#define WEFT_BIND(...)                                                                                                 \
    setReflectedProperty(Vela::createClassProperty(__VA_ARGS__, velaName(d_name), d_help.toUtf8(), Vela::TVelaName()))

WEFT_PROPERTY_CTOR(ID, "Property to get/set the ID value of the Window.  Value is an unsigned integer number.", "0",
                   true)
{
    WEFT_BIND(&Window::setID, &Window::getID);
}
String ID::get(const PropertyReceiver* r) const
{
    return PropertyHelper::uintToString(win(r)->getID());
}
void ID::set(PropertyReceiver* r, const String& v)
{
    win(r)->setID(PropertyHelper::stringToUint(v));
}

WEFT_PROPERTY_CTOR(Alpha, "Property to get/set the alpha value of the Window.  Value is floating point number.", "1",
                   true)
{
    WEFT_BIND(&Window::setAlpha, &Window::getAlpha, 0x0);
}
String Alpha::get(const PropertyReceiver* r) const
{
    return PropertyHelper::floatToString(win(r)->getAlpha());
}
void Alpha::set(PropertyReceiver* r, const String& v)
{
    win(r)->setAlpha(PropertyHelper::stringToFloat(v));
}

WEFT_PROPERTY_CTOR(Font,
                   "Property to get/set the font for the Window.  Value is the name of the font to use (must be loaded "
                   "already).",
                   "", true)
{
    WEFT_BIND(static_cast<void (Window::*)(const String&)>(&Window::setFont), &Window::getFontName);
}
String Font::get(const PropertyReceiver* r) const
{
    return const_cast<Window*>(win(r))->getFontName();
}
void Font::set(PropertyReceiver* r, const String& v)
{
    if (v.empty())
    {
        win(r)->setFont(static_cast<const Weft::Font*>(nullptr));
        return;
    }
    try
    {
        win(r)->setFont(v);
    }
    catch (const UnknownObjectException&)
    {
    }
}
bool Font::isDefault(const PropertyReceiver* r) const
{
    return win(r)->getFont(false) == nullptr;
}

WEFT_PROPERTY_CTOR(Text, "Property to get/set the text / caption for the Window.  Value is the text string to use.", "",
                   true)
{
    WEFT_BIND(&Window::setText, &Window::getText, 0x8000);
}
String Text::get(const PropertyReceiver* r) const
{
    return win(r)->getText();
}
void Text::set(PropertyReceiver* r, const String& v)
{
    win(r)->setText(v);
}

Vela::DataBinding::SimpleDataBase* Text::getDataMember(PropertyReceiver* r) const
{
    return &static_cast<Window*>(r)->getTextData();
}

WEFT_PROPERTY_CTOR(MouseCursorImage,
                   "Property to get/set the mouse cursor image for the Window.  Value should be \"set:<imageset name> "
                   "image:<image name>\".",
                   "", true)
{
    WEFT_BIND(static_cast<void (Window::*)(const Image*)>(&Window::setMouseCursor),
              static_cast<const Image* (Window::*)() const>(&Window::getMouseCursor));
}
String MouseCursorImage::get(const PropertyReceiver* r) const
{
    return PropertyHelper::imageToString(win(r)->getMouseCursor(true));
}
void MouseCursorImage::set(PropertyReceiver* r, const String& v)
{
    if (!v.empty())
        win(r)->setMouseCursor(PropertyHelper::stringToImage(v));
}
bool MouseCursorImage::isDefault(const PropertyReceiver* r) const
{
    const Image* own = win(r)->getOwnMouseCursor();
    return !own || own == defaultMouseCursorImage();
}

// A property read and written through a pair of text forms; Bind makes its reflected binding.
#define WEFT_CONVERTED_PROPERTY(Name, Help, Default, Xml, Bind, Getter, Setter, Writer, Reader)                        \
    WEFT_PROPERTY_CTOR(Name, Help, Default, Xml)                                                                       \
    {                                                                                                                  \
        Bind;                                                                                                          \
    }                                                                                                                  \
    String Name::get(const PropertyReceiver* r) const                                                                  \
    {                                                                                                                  \
        return PropertyHelper::Writer(win(r)->Getter());                                                               \
    }                                                                                                                  \
    void Name::set(PropertyReceiver* r, const String& v)                                                               \
    {                                                                                                                  \
        win(r)->Setter(PropertyHelper::Reader(v));                                                                     \
    }

#define WEFT_BOOL_PROPERTY(Name, Help, Default, Xml, Flags, Getter, Setter)                                            \
    WEFT_CONVERTED_PROPERTY(Name, Help, Default, Xml, WEFT_BIND(&Window::Setter, &Window::Getter, Flags), Getter,      \
                            Setter, boolToString, stringToBool)

WEFT_BOOL_PROPERTY(ClippedByParent,
                   "Property to get/set the 'clipped by parent' setting for the Window.  Value is either \"True\" or "
                   "\"False\".",
                   "True", true, 0x0, isClippedByParent, setClippedByParent)
WEFT_BOOL_PROPERTY(InheritsAlpha,
                   "Property to get/set the 'inherits alpha' setting for the Window.  Value is either \"True\" or "
                   "\"False\".",
                   "True", true, 0x0, inheritsAlpha, setInheritsAlpha)
WEFT_BOOL_PROPERTY(AlwaysOnTop,
                   "Property to get/set the 'always on top' setting for the Window.  Value is either \"True\" or "
                   "\"False\".",
                   "False", true, 0x0, isAlwaysOnTop, setAlwaysOnTop)
WEFT_BOOL_PROPERTY(DestroyedByParent,
                   "Property to get/set the 'destroyed by parent' setting for the Window.  Value is either \"True\" or "
                   "\"False\".",
                   "True", true, 0x0, isDestroyedByParent, setDestroyedByParent)
WEFT_BOOL_PROPERTY(ZOrderChangeEnabled,
                   "Property to get/set the 'z-order changing enabled' setting for the Window.  Value is either "
                   "\"True\" or \"False\".",
                   "True", true, 0x0, isZOrderingEnabled, setZOrderingEnabled)
WEFT_BOOL_PROPERTY(WantsMultiClickEvents,
                   "Property to get/set whether the window will receive double-click and triple-click events.  Value "
                   "is either \"True\" or \"False\".",
                   "True", true, 0x0, wantsMultiClickEvents, setWantsMultiClickEvents)
WEFT_BOOL_PROPERTY(MouseButtonDownAutoRepeat,
                   "Property to get/set whether the window will receive autorepeat mouse button down events.  Value "
                   "is either \"True\" or \"False\".",
                   "False", true, 0x0, isMouseAutoRepeatEnabled, setMouseAutoRepeatEnabled)
WEFT_BOOL_PROPERTY(DistributeCapturedInputs,
                   "Property to get/set whether captured inputs are passed to child windows.  Value is either "
                   "\"True\" or \"False\".",
                   "False", true, 0x0, distributesCapturedInputs, setDistributesCapturedInputs)
WEFT_BOOL_PROPERTY(InheritsTooltipText,
                   "Property to get/set whether the window inherits its parents tooltip text when it has none of its "
                   "own.  Value is either \"True\" or \"False\".",
                   "True", true, 0x0, inheritsTooltipText, setInheritsTooltipText)
WEFT_BOOL_PROPERTY(RiseOnClick,
                   "Property to get/set whether the window will come tot he top of the z order hwn clicked.  Value is "
                   "either \"True\" or \"False\".",
                   "True", true, 0x0, isRiseOnClickEnabled, setRiseOnClickEnabled)
WEFT_BOOL_PROPERTY(MousePassThroughEnabled,
                   "Property to get/set whether the window ignores mouse events and pass them through to any windows "
                   "behind it. Value is either \"True\" or \"False\".",
                   "False", true, 0x0, isMousePassThroughEnabled, setMousePassThroughEnabled)
WEFT_BOOL_PROPERTY(DragDropTarget,
                   "Property to get/set whether the Window will receive drag and drop related notifications.  Value "
                   "is either \"True\" or \"False\".",
                   "True", true, 0x0, isDragDropTarget, setDragDropTarget)
WEFT_BOOL_PROPERTY(AutoRenderingSurface,
                   "Property to get/set whether the Window will automatically attempt to use a full imagery caching "
                   "RenderingSurface (if supported by the renderer).  Here, full imagery caching usually will mean "
                   "caching a window's representation onto a texture (although no such implementation requirement is "
                   "specified.)  Value is either \"True\" or \"False\".",
                   "False", true, 0x0, isUsingAutoRenderingSurface, setUsingAutoRenderingSurface)
WEFT_BOOL_PROPERTY(NonClient,
                   "Property to get/set the 'non-client' setting for the Window.  Value is either \"True\" or "
                   "\"False\".",
                   "False", true, 0x0, isNonClientWindow, setNonClientWindow)
WEFT_BOOL_PROPERTY(TextParsingEnabled,
                   "Property to get/set the text parsing setting for the Window.  Value is either \"True\" or "
                   "\"False\".",
                   "True", false, 0x2, isTextParsingEnabled, setTextParsingEnabled)
WEFT_BOOL_PROPERTY(MouseInputPropagationEnabled,
                   "Property to get/set whether unhandled mouse inputs should be propagated back to the Window's "
                   "parent.  Value is either \"True\" or \"False\".",
                   "False", true, 0x0, isMouseInputPropagationEnabled, setMouseInputPropagationEnabled)

WEFT_PROPERTY_CTOR(Disabled,
                   "Property to get/set the 'disabled state' setting for the Window.  Value is either \"True\" or "
                   "\"False\".",
                   "False", true)
{
    WEFT_BIND(&Window::setDisabled, &Window::isEffectiveDisabled, 0x0);
}
String Disabled::get(const PropertyReceiver* r) const
{
    return PropertyHelper::boolToString(win(r)->isEffectiveDisabled());
}
void Disabled::set(PropertyReceiver* r, const String& v)
{
    win(r)->setDisabled(PropertyHelper::stringToBool(v));
}
bool Disabled::isDefault(const PropertyReceiver* r) const
{
    return !win(r)->isDisabled(true);
}

WEFT_PROPERTY_CTOR(Visible,
                   "Property to get/set the 'visible state' setting for the Window.  Value is either \"True\" or "
                   "\"False\".",
                   "True", true)
{
    WEFT_BIND(&Window::setVisible, &Window::isEffectiveVisible, 0x0);
}
String Visible::get(const PropertyReceiver* r) const
{
    return PropertyHelper::boolToString(win(r)->isEffectiveVisible());
}
void Visible::set(PropertyReceiver* r, const String& v)
{
    win(r)->setVisible(PropertyHelper::stringToBool(v));
}
bool Visible::isDefault(const PropertyReceiver* r) const
{
    return win(r)->isVisible(true);
}

WEFT_PROPERTY_CTOR(RestoreOldCapture,
                   "Property to get/set the 'restore old capture' setting for the Window.  Value is either \"True\" or "
                   "\"False\".",
                   "False", true)
{
    WEFT_BIND(&Window::setRestoreCapture, &Window::restoresOldCapture, 0x0);
}
String RestoreOldCapture::get(const PropertyReceiver* r) const
{
    return PropertyHelper::boolToString(win(r)->restoresOldCapture());
}
void RestoreOldCapture::set(PropertyReceiver* r, const String& v)
{
    win(r)->setRestoreCapture(PropertyHelper::stringToBool(v));
}

#define WEFT_FLOAT_PROPERTY(Name, Help, Default, Xml, Flags, Getter, Setter)                                           \
    WEFT_CONVERTED_PROPERTY(Name, Help, Default, Xml, WEFT_BIND(&Window::Setter, &Window::Getter, Flags), Getter,      \
                            Setter, floatToString, stringToFloat)

WEFT_FLOAT_PROPERTY(AutoRepeatDelay,
                    "Property to get/set the autorepeat delay.  Value is a floating point number indicating the delay "
                    "required in seconds.",
                    "0.3", true, 0x0, getAutoRepeatDelay, setAutoRepeatDelay)
WEFT_FLOAT_PROPERTY(AutoRepeatRate,
                    "Property to get/set the autorepeat rate.  Value is a floating point number indicating the rate "
                    "required in seconds.",
                    "0.06", true, 0x0, getAutoRepeatRate, setAutoRepeatRate)
WEFT_FLOAT_PROPERTY(XRotation, "Property to get/set the window's x axis rotation factor.  Value is \"[float]\".", "0",
                    false, 0x2, getXRotation, setXRotation)
WEFT_FLOAT_PROPERTY(YRotation, "Property to get/set the window's y axis rotation factor.  Value is \"[float]\".", "0",
                    false, 0x2, getYRotation, setYRotation)
WEFT_FLOAT_PROPERTY(ZRotation, "Property to get/set the window's z axis rotation factor.  Value is \"[float]\".", "0",
                    false, 0x2, getZRotation, setZRotation)

WEFT_PROPERTY_CTOR(CustomTooltipType,
                   "Property to get/set the custom tooltip for the window.  Value is the type name of the custom "
                   "tooltip.",
                   "", true)
{
    WEFT_BIND(&Window::setTooltipType, &Window::getTooltipType, 0x2000);
}
String CustomTooltipType::get(const PropertyReceiver* r) const
{
    return win(r)->getTooltipType();
}
void CustomTooltipType::set(PropertyReceiver* r, const String& v)
{
    win(r)->setTooltipType(v);
}

WEFT_PROPERTY_CTOR(Tooltip,
                   "Property to get/set the tooltip text for the window.  Value is the tooltip text for the window.",
                   "", true)
{
    WEFT_BIND(&Window::setTooltipText, &Window::getTooltipText, 0x8000);
}
String Tooltip::get(const PropertyReceiver* r) const
{
    const Window* wnd = win(r);
    const Window* parent = wnd->getParent();
    if (parent && wnd->inheritsTooltipText() && wnd->getTooltipText() == parent->getTooltipText())
        return String();
    return wnd->getTooltipText();
}
void Tooltip::set(PropertyReceiver* r, const String& v)
{
    win(r)->setTooltipText(v);
}

WEFT_PROPERTY_CTOR(VerticalAlignment,
                   "Property to get/set the windows vertical alignment.  Value is one of \"Top\", \"Centre\" or "
                   "\"Bottom\".",
                   "Top", true)
{
    WEFT_BIND(&Window::setVerticalAlignment, &Window::getVerticalAlignment);
}
String VerticalAlignment::get(const PropertyReceiver* r) const
{
    return vertAlignToString(win(r)->getVerticalAlignment());
}
void VerticalAlignment::set(PropertyReceiver* r, const String& v)
{
    win(r)->setVerticalAlignment(stringToVertAlign(v));
}

WEFT_PROPERTY_CTOR(HorizontalAlignment,
                   "Property to get/set the windows horizontal alignment.  Value is one of \"Left\", \"Centre\" or "
                   "\"Right\".",
                   "Left", true)
{
    WEFT_BIND(&Window::setHorizontalAlignment, &Window::getHorizontalAlignment);
}
String HorizontalAlignment::get(const PropertyReceiver* r) const
{
    return horzAlignToString(win(r)->getHorizontalAlignment());
}
void HorizontalAlignment::set(PropertyReceiver* r, const String& v)
{
    win(r)->setHorizontalAlignment(stringToHorzAlign(v));
}

#define WEFT_VALUE_PROPERTY(Name, Help, Default, Xml, Getter, Setter, SetterType, Writer, Reader)                      \
    WEFT_CONVERTED_PROPERTY(Name, Help, Default, Xml,                                                                  \
                            WEFT_BIND(static_cast<void (Window::*)(SetterType)>(&Window::Setter), &Window::Getter),    \
                            Getter, Setter, Writer, Reader)

WEFT_VALUE_PROPERTY(UnifiedAreaRect, "Property to get/set the windows unified area rectangle.  Value is a \"URect\".",
                    "{{0,0},{0,0},{0,0},{0,0}}", false, getArea, setArea, const URect&, urectToString, stringToURect)
WEFT_VALUE_PROPERTY(UnifiedPosition, "Property to get/set the windows unified position.  Value is a \"UVector2\".",
                    "{{0,0},{0,0}}", true, getPosition, setPosition, const UVector2&, uvector2ToString,
                    stringToUVector2)
WEFT_VALUE_PROPERTY(UnifiedXPosition,
                    "Property to get/set the windows unified position x-coordinate.  Value is a \"UDim\".", "{0,0}",
                    false, getXPosition, setXPosition, const UDim&, udimToString, stringToUDim)
WEFT_VALUE_PROPERTY(UnifiedYPosition,
                    "Property to get/set the windows unified position y-coordinate.  Value is a \"UDim\".", "{0,0}",
                    false, getYPosition, setYPosition, const UDim&, udimToString, stringToUDim)
WEFT_VALUE_PROPERTY(UnifiedSize, "Property to get/set the windows unified size.  Value is a \"UVector2\".",
                    "{{0,0},{0,0}}", true, getSize, setSize, const UVector2&, uvector2ToString, stringToUVector2)
WEFT_VALUE_PROPERTY(UnifiedWidth, "Property to get/set the windows unified width.  Value is a \"UDim\".", "{0,0}",
                    false, getWidth, setWidth, const UDim&, udimToString, stringToUDim)
WEFT_VALUE_PROPERTY(UnifiedHeight, "Property to get/set the windows unified height.  Value is a \"UDim\".", "{0,0}",
                    false, getHeight, setHeight, const UDim&, udimToString, stringToUDim)
WEFT_VALUE_PROPERTY(UnifiedMinSize, "Property to get/set the windows unified minimum size.  Value is a \"UVector2\".",
                    "{{0,0},{0,0}}", true, getMinSize, setMinSize, const UVector2&, uvector2ToString, stringToUVector2)
WEFT_VALUE_PROPERTY(UnifiedMaxSize, "Property to get/set the windows unified maximum size.  Value is a \"UVector2\".",
                    "{{1,0},{1,0}}", true, getMaxSize, setMaxSize, const UVector2&, uvector2ToString, stringToUVector2)
WEFT_VALUE_PROPERTY(Rotation,
                    "Property to get/set the windows rotation factors.  Value is \"x:[x_float] y:[y_float] "
                    "z:[z_float]\".",
                    "x:0 y:0 z:0", true, getRotation, setRotation, const Vector3&, vector3ToString, stringToVector3)
WEFT_VALUE_PROPERTY(Margin,
                    "Property to get/set margin for the Window. Value "
                    "format:{top:{[tops],[topo]},left:{[lefts],[lefto]},bottom:{[bottoms],[bottomo]},right:{[rights],["
                    "righto]}}.",
                    "{top:{0,0},left:{0,0},bottom:{0,0},right:{0,0}}", true, getMargin, setMargin, const UBox&,
                    uboxToString, stringToUBox)

WEFT_PROPERTY_CTOR(WindowRenderer,
                   "Property to get/set the windows assigned window renderer objects name.  Value is a string.", "",
                   true)
{
    WEFT_BIND(&Window::setWindowRenderer, &Window::getWindowRendererName, 0x1);
}
String WindowRenderer::get(const PropertyReceiver* r) const
{
    return win(r)->getWindowRendererName();
}
void WindowRenderer::set(PropertyReceiver* r, const String& v)
{
    win(r)->setWindowRenderer(v);
}
void WindowRenderer::writeXMLToStream(const PropertyReceiver* r, XMLSerializer& xml) const
{
    const WindowFactoryManager* factories = WindowFactoryManager::getSingletonPtr();
    if (!factories || !factories->isWeaveMappedType(win(r)->getType()))
        Property::writeXMLToStream(r, xml);
}

WEFT_PROPERTY_CTOR(LookNFeel, "Property to get/set the windows assigned look'n'feel.  Value is a string.", "", true)
{
    WEFT_BIND(static_cast<void (Window::*)(const String&)>(&Window::setLookNFeel), &Window::getLookNFeel, 0x20000);
}
String LookNFeel::get(const PropertyReceiver* r) const
{
    return win(r)->getLookNFeel();
}
void LookNFeel::set(PropertyReceiver* r, const String& v)
{
    win(r)->setLookNFeel(v);
}
void LookNFeel::writeXMLToStream(const PropertyReceiver* r, XMLSerializer& xml) const
{
    const WindowFactoryManager* factories = WindowFactoryManager::getSingletonPtr();
    if (!factories || !factories->isWeaveMappedType(win(r)->getType()))
        Property::writeXMLToStream(r, xml);
}

WEFT_PROPERTY_CTOR(TextParserType, u"设置Text的解析器类型", "Basic", true)
{
    WEFT_BIND(&Window::setTextParsingMode, &Window::getTextParsingMode);
    if (Vela::Property* binding = d_reflectedProperty.get())
    {
        binding->addEnumValue("Default", TPT_DEFAULT);
        binding->addEnumValue("Basic", TPT_BASIC);
        binding->addEnumValue("Html", TPT_HTML);
    }
}
String TextParserType::get(const PropertyReceiver* r) const
{
    return parserTypeToString(win(r)->getTextParsingMode());
}
void TextParserType::set(PropertyReceiver* r, const String& v)
{
    win(r)->setTextParsingMode(stringToParserType(v));
}

WEFT_PROPERTY_CTOR(UpdateMode,
                   "Property to get/set the window update mode setting.  Value is one of \"Always\", \"Never\" or "
                   "\"Visible\".",
                   "Visible", true)
{
    WEFT_BIND(&Window::setUpdateMode, &Window::getUpdateMode);
    if (Vela::Property* binding = d_reflectedProperty.get())
    {
        binding->addEnumValue("Always", WUM_ALWAYS);
        binding->addEnumValue("Never", WUM_NEVER);
        binding->addEnumValue("Visible", WUM_VISIBLE);
    }
}
String UpdateMode::get(const PropertyReceiver* r) const
{
    return updateModeToString(win(r)->getUpdateMode());
}
void UpdateMode::set(PropertyReceiver* r, const String& v)
{
    win(r)->setUpdateMode(stringToUpdateMode(v));
}

WEFT_PROPERTY_CTOR(PropertyAnimationFile, u"这个窗口所用的属性动画文件名", "", true)
{
    WEFT_BIND(&Window::setPropertyAnimationFile, &Window::getPropertyAnimationFile, 0x2);
}
String PropertyAnimationFile::get(const PropertyReceiver* r) const
{
    return win(r)->getPropertyAnimationFile();
}
void PropertyAnimationFile::set(PropertyReceiver* r, const String& v)
{
    win(r)->setPropertyAnimationFile(v);
}

WEFT_PROPERTY_CTOR(GeometryRenderEffectType, u"这个窗口使用的效果（如灰度效果）", "", true)
{
    WEFT_BIND(&Window::setGeometryRenderEffectType, &Window::getGeometryRenderEffectType, 0x10000);
}
String GeometryRenderEffectType::get(const PropertyReceiver* r) const
{
    return win(r)->getGeometryRenderEffectType();
}
void GeometryRenderEffectType::set(PropertyReceiver* r, const String& v)
{
    win(r)->setGeometryRenderEffectType(v);
}

ChildrenWindow::ChildrenWindow() : Property("Children", u"子窗口列表", "", false) {}
String ChildrenWindow::get(const PropertyReceiver*) const
{
    return String();
}
void ChildrenWindow::set(PropertyReceiver*, const String&) {}

Events::Events() : Property("Events", u"窗口触发脚本事件列表", "", false) {}
String Events::get(const PropertyReceiver*) const
{
    return String();
}
void Events::set(PropertyReceiver*, const String&) {}

#undef WEFT_PROPERTY_CTOR
#undef WEFT_BIND
#undef WEFT_BOOL_PROPERTY
#undef WEFT_FLOAT_PROPERTY
#undef WEFT_VALUE_PROPERTY

namespace
{

// The objects, built together the first time a window needs them.
struct All
{
    ChildrenWindow children;
    Events events;
    UnifiedPosition unifiedPosition;
    UnifiedSize unifiedSize;
    Rotation rotation;
    Alpha alpha;
    Visible visible;
    Disabled disabled;
    TextParserType textParserType;
    TextParsingEnabled textParsingEnabled;
    Text text;
    Font font;
    VerticalAlignment verticalAlignment;
    HorizontalAlignment horizontalAlignment;
    GeometryRenderEffectType geometryRenderEffectType;
    AlwaysOnTop alwaysOnTop;
    ClippedByParent clippedByParent;
    DestroyedByParent destroyedByParent;
    ID id;
    InheritsAlpha inheritsAlpha;
    MouseCursorImage mouseCursorImage;
    RestoreOldCapture restoreOldCapture;
    ZOrderChangeEnabled zOrderChangeEnabled;
    WantsMultiClickEvents wantsMultiClickEvents;
    MouseButtonDownAutoRepeat mouseButtonDownAutoRepeat;
    AutoRepeatDelay autoRepeatDelay;
    AutoRepeatRate autoRepeatRate;
    DistributeCapturedInputs distributeCapturedInputs;
    CustomTooltipType customTooltipType;
    Tooltip tooltip;
    InheritsTooltipText inheritsTooltipText;
    RiseOnClick riseOnClick;
    UnifiedAreaRect unifiedAreaRect;
    UnifiedXPosition unifiedXPosition;
    UnifiedYPosition unifiedYPosition;
    UnifiedWidth unifiedWidth;
    UnifiedHeight unifiedHeight;
    UnifiedMinSize unifiedMinSize;
    UnifiedMaxSize unifiedMaxSize;
    MousePassThroughEnabled mousePassThroughEnabled;
    DragDropTarget dragDropTarget;
    AutoRenderingSurface autoRenderingSurface;
    XRotation xRotation;
    YRotation yRotation;
    ZRotation zRotation;
    NonClient nonClient;
    Margin margin;
    UpdateMode updateMode;
    MouseInputPropagationEnabled mouseInputPropagationEnabled;
    PropertyAnimationFile propertyAnimationFile;
    WindowRenderer windowRenderer;
    LookNFeel lookNFeel;

    GuiVector<Property*> order;
    GuiVector<Property*> skipped;

    All()
    {
        order = {&children,
                 &events,
                 &unifiedPosition,
                 &unifiedSize,
                 &rotation,
                 &alpha,
                 &visible,
                 &disabled,
                 &textParserType,
                 &textParsingEnabled,
                 &text,
                 &font,
                 &verticalAlignment,
                 &horizontalAlignment,
                 &geometryRenderEffectType,
                 &alwaysOnTop,
                 &clippedByParent,
                 &destroyedByParent,
                 &id,
                 &inheritsAlpha,
                 &mouseCursorImage,
                 &restoreOldCapture,
                 &zOrderChangeEnabled,
                 &wantsMultiClickEvents,
                 &mouseButtonDownAutoRepeat,
                 &autoRepeatDelay,
                 &autoRepeatRate,
                 &distributeCapturedInputs,
                 &customTooltipType,
                 &tooltip,
                 &inheritsTooltipText,
                 &riseOnClick,
                 &unifiedAreaRect,
                 &unifiedXPosition,
                 &unifiedYPosition,
                 &unifiedWidth,
                 &unifiedHeight,
                 &unifiedMinSize,
                 &unifiedMaxSize,
                 &mousePassThroughEnabled,
                 &dragDropTarget,
                 &autoRenderingSurface,
                 &xRotation,
                 &yRotation,
                 &zRotation,
                 &nonClient,
                 &margin,
                 &updateMode,
                 &mouseInputPropagationEnabled,
                 &propertyAnimationFile,
                 &windowRenderer,
                 &lookNFeel};
        skipped = {&destroyedByParent,
                   &verticalAlignment,
                   &horizontalAlignment,
                   &unifiedAreaRect,
                   &unifiedPosition,
                   &unifiedXPosition,
                   &unifiedYPosition,
                   &unifiedSize,
                   &unifiedWidth,
                   &unifiedHeight,
                   &unifiedMinSize,
                   &unifiedMaxSize,
                   &windowRenderer,
                   &lookNFeel,
                   &children,
                   &events};
    }
};

All& all()
{
    static All objects;
    return objects;
}

} // namespace

const GuiVector<Property*>& registrationOrder()
{
    return all().order;
}

const GuiVector<Property*>& skippedForAutoWindows()
{
    return all().skipped;
}

Property& textProperty()
{
    return all().text;
}

} // namespace WindowProperties

} // namespace Weft
