#include "weft/Dimensions.h"

#include "weft/Exceptions.h"
#include "weft/Font.h"
#include "weft/FontManager.h"
#include "weft/Imageset.h"
#include "weft/ImagesetManager.h"
#include "weft/PropertyHelper.h"
#include "weft/Window.h"
#include "weft/WindowManager.h"

namespace Weft
{

VELA_IMPLEMENT_CLASS(BaseDim, "BaseDim", Vela::VelaObject);
VELA_IMPLEMENT_CLASS(AbsoluteDim, "AbsoluteDim", BaseDim);
VELA_IMPLEMENT_CLASS(ImageDim, "ImageDim", BaseDim);
VELA_IMPLEMENT_CLASS(WidgetDim, "WidgetDim", BaseDim);
VELA_IMPLEMENT_CLASS(UnifiedDim, "UnifiedDim", BaseDim);
VELA_IMPLEMENT_CLASS(FontDim, "FontDim", BaseDim);
VELA_IMPLEMENT_CLASS(PropertyDim, "PropertyDim", BaseDim);
VELA_IMPLEMENT_CLASS(Dimension, "Dimension", Vela::VelaObject);
VELA_IMPLEMENT_CLASS(ComponentArea, "ComponentArea", Vela::VelaObject);

namespace
{
// The window named by a suffix of the window's name (the window itself for an empty suffix), or null.
const Window* widgetOf(const Window& wnd, const String& suffix)
{
    if (suffix.empty())
        return &wnd;
    WindowManager* windows = WindowManager::getSingletonPtr();
    return windows ? windows->getWindow(wnd.getName() + suffix) : nullptr;
}

} // namespace

BaseDim::BaseDim(const BaseDim& other)
    : Vela::VelaObject(other), d_operator(other.d_operator), d_operand(other.d_operand ? other.d_operand->clone() : nullptr)
{
}

BaseDim::~BaseDim()
{
    delete d_operand;
}

void BaseDim::setOperand(const BaseDim& operand)
{
    BaseDim* copy = operand.clone();
    delete d_operand;
    d_operand = copy;
}

void BaseDim::clearOperand()
{
    delete d_operand;
    d_operand = nullptr;
}

float BaseDim::applyOperator(float value, float operand) const
{
    switch (d_operator)
    {
    case DOP_ADD:
        return value + operand;
    case DOP_SUBTRACT:
        return value - operand;
    case DOP_MULTIPLY:
        return value * operand;
    case DOP_DIVIDE:
        return operand != 0 ? value / operand : 0.0f;
    default:
        return value;
    }
}

float BaseDim::getValue(const Window& wnd) const
{
    const float value = getValue_impl(wnd);
    return d_operand ? applyOperator(value, d_operand->getValue(wnd)) : value;
}

float BaseDim::getValue(const Window& wnd, const Rect& container) const
{
    const float value = getValue_impl(wnd, container);
    return d_operand ? applyOperator(value, d_operand->getValue(wnd, container)) : value;
}

float ImageDim::getValue_impl(const Window&) const
{
    ImagesetManager* imagesets = ImagesetManager::getSingletonPtr();
    if (!imagesets || !imagesets->isDefined(d_imageset))
        return 0.0f;
    const Imageset& set = imagesets->get(d_imageset);
    if (!set.isImageDefined(d_image))
        return 0.0f;
    const Image& image = set.getImage(d_image);
    switch (d_what)
    {
    case DT_WIDTH:
        return image.getWidth();
    case DT_HEIGHT:
        return image.getHeight();
    case DT_X_OFFSET:
        return image.getOffsetX();
    case DT_Y_OFFSET:
        return image.getOffsetY();
    case DT_LEFT_EDGE:
    case DT_X_POSITION:
        return image.getSourceTextureArea().d_left;
    case DT_TOP_EDGE:
    case DT_Y_POSITION:
        return image.getSourceTextureArea().d_top;
    case DT_RIGHT_EDGE:
        return image.getSourceTextureArea().d_right;
    case DT_BOTTOM_EDGE:
        return image.getSourceTextureArea().d_bottom;
    default:
        return 0.0f;
    }
}

float ImageDim::getValue_impl(const Window& wnd, const Rect&) const
{
    return getValue_impl(wnd);
}

float WidgetDim::getValue_impl(const Window& wnd) const
{
    const Window* widget = widgetOf(wnd, d_widgetName);
    if (!widget)
        return 0.0f;
    switch (d_what)
    {
    case DT_WIDTH:
        return widget->getPixelSize().d_width;
    case DT_HEIGHT:
        return widget->getPixelSize().d_height;
    case DT_X_OFFSET:
    case DT_Y_OFFSET:
        return 0.0f;
    case DT_LEFT_EDGE:
    case DT_X_POSITION:
        return widget->getPosition().d_x.asAbsolute(widget->getParentPixelWidth());
    case DT_TOP_EDGE:
    case DT_Y_POSITION:
        return widget->getPosition().d_y.asAbsolute(widget->getParentPixelHeight());
    case DT_RIGHT_EDGE:
        return widget->getArea().d_max.d_x.asAbsolute(widget->getParentPixelWidth());
    case DT_BOTTOM_EDGE:
        return widget->getArea().d_max.d_y.asAbsolute(widget->getParentPixelHeight());
    default:
        return 0.0f;
    }
}

float WidgetDim::getValue_impl(const Window& wnd, const Rect&) const
{
    return getValue_impl(wnd);
}

float UnifiedDim::getValue_impl(const Window& wnd) const
{
    switch (d_what)
    {
    case DT_LEFT_EDGE:
    case DT_RIGHT_EDGE:
    case DT_WIDTH:
    case DT_X_OFFSET:
    case DT_X_POSITION:
        return d_value.asAbsolute(wnd.getPixelSize().d_width);
    case DT_TOP_EDGE:
    case DT_BOTTOM_EDGE:
    case DT_HEIGHT:
    case DT_Y_OFFSET:
    case DT_Y_POSITION:
        return d_value.asAbsolute(wnd.getPixelSize().d_height);
    default:
        return 0.0f;
    }
}

float UnifiedDim::getValue_impl(const Window&, const Rect& container) const
{
    switch (d_what)
    {
    case DT_LEFT_EDGE:
    case DT_RIGHT_EDGE:
    case DT_WIDTH:
    case DT_X_OFFSET:
    case DT_X_POSITION:
        return d_value.asAbsolute(container.getWidth());
    case DT_TOP_EDGE:
    case DT_BOTTOM_EDGE:
    case DT_HEIGHT:
    case DT_Y_OFFSET:
    case DT_Y_POSITION:
        return d_value.asAbsolute(container.getHeight());
    default:
        return 0.0f;
    }
}

float FontDim::getValue_impl(const Window& wnd) const
{
    const Window* widget = widgetOf(wnd, d_childSuffix);
    if (!widget)
        return 0.0f;
    const Font* font = nullptr;
    if (d_font.empty())
        font = widget->getFont(true);
    else if (FontManager* fonts = FontManager::getSingletonPtr(); fonts && fonts->isDefined(d_font))
        font = &fonts->get(d_font);
    if (!font)
        return 0.0f;
    switch (d_metric)
    {
    case FMT_LINE_SPACING:
        return font->getLineSpacing() + d_padding;
    case FMT_BASELINE:
        return font->getBaseline() + d_padding;
    case FMT_HORZ_EXTENT:
        return font->getTextExtent(d_text.empty() ? widget->getText() : d_text) + d_padding;
    default:
        return 0.0f;
    }
}

float FontDim::getValue_impl(const Window& wnd, const Rect&) const
{
    return getValue_impl(wnd);
}

float PropertyDim::getValue_impl(const Window& wnd) const
{
    const Window* widget = widgetOf(wnd, d_childSuffix);
    if (!widget || !widget->isPropertyPresent(d_property))
        return 0.0f;
    const String value = widget->getProperty(d_property);
    if (d_type == DT_WIDTH)
        return PropertyHelper::stringToUDim(value).asAbsolute(widget->getPixelSize().d_width);
    if (d_type == DT_HEIGHT)
        return PropertyHelper::stringToUDim(value).asAbsolute(widget->getPixelSize().d_height);
    return PropertyHelper::stringToFloat(value);
}

float PropertyDim::getValue_impl(const Window& wnd, const Rect&) const
{
    return getValue_impl(wnd);
}

Dimension::Dimension(const Dimension& other)
    : Vela::VelaObject(other), d_value(other.d_value ? other.d_value->clone() : nullptr), d_type(other.d_type)
{
}

Dimension& Dimension::operator=(const Dimension& other)
{
    if (this != &other)
    {
        BaseDim* copy = other.d_value ? other.d_value->clone() : nullptr;
        delete d_value;
        d_value = copy;
        d_type = other.d_type;
        name = other.name;
    }
    return *this;
}

Dimension::~Dimension()
{
    delete d_value;
}

void Dimension::setBaseDimension(const BaseDim& dim)
{
    BaseDim* copy = dim.clone();
    delete d_value;
    d_value = copy;
}

ComponentArea::ComponentArea(const ComponentArea& other)
    : Vela::VelaObject(other), d_left(other.d_left), d_top(other.d_top), d_right_or_width(other.d_right_or_width),
      d_bottom_or_height(other.d_bottom_or_height), d_areaProperty(other.d_areaProperty)
{
}

ComponentArea& ComponentArea::operator=(const ComponentArea& other)
{
    if (this != &other)
    {
        name = other.name;
        d_left = other.d_left;
        d_top = other.d_top;
        d_right_or_width = other.d_right_or_width;
        d_bottom_or_height = other.d_bottom_or_height;
        d_areaProperty = other.d_areaProperty;
    }
    return *this;
}

Rect ComponentArea::getPixelRect(const Window& wnd) const
{
    return getPixelRect(wnd, Rect(Vector2(0, 0), wnd.getPixelSize()));
}

Rect ComponentArea::getPixelRect(const Window& wnd, const Rect& container) const
{
    if (isAreaFetchedFromProperty())
        return PropertyHelper::stringToURect(wnd.getProperty(d_areaProperty)).asAbsolute(wnd.getPixelSize());
    auto value = [&](const Dimension& dim) { return dim.getBaseDimension() ? dim.getBaseDimension()->getValue(wnd, container) : 0.0f; };
    Rect rect;
    rect.d_left = value(d_left) + container.d_left;
    rect.d_top = value(d_top) + container.d_top;
    rect.d_right = d_right_or_width.getDimensionType() == DT_WIDTH ? rect.d_left + value(d_right_or_width)
                                                                   : value(d_right_or_width) + container.d_left;
    rect.d_bottom = d_bottom_or_height.getDimensionType() == DT_HEIGHT ? rect.d_top + value(d_bottom_or_height)
                                                                       : value(d_bottom_or_height) + container.d_top;
    return rect;
}

} // namespace Weft
