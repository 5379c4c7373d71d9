#include "weft/Dimensions.h"

#include "weft/Exceptions.h"
#include "weft/Font.h"
#include "weft/FontManager.h"
#include "weft/Imageset.h"
#include "weft/ImagesetManager.h"
#include "weft/Property.h"
#include "weft/PropertyHelper.h"
#include "weft/PropertyKinds.h"
#include "weft/PropertySet.h"
#include "weft/WeaveEnumNames.h"
#include "weft/Window.h"
#include "weft/WindowManager.h"
#include "weft/XMLSerializer.h"

#include <array>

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

// A window's URect property. A property whose reflected binding is of the URect kind reads the same attribute
// as its text does, so the value is taken from the binding without the text round trip; any other property is
// read as text.
URect readAreaProperty(const Window& wnd, const String& name)
{
    const PropertySet* set = wnd.getPropertyClass();
    const Property* property = set ? set->findProperty(name) : nullptr;
    if (property)
        if (const auto* typed = dynamic_cast<const Vela::WeftURectProperty*>(property->getReflectedPropertyIfAny()))
        {
            URect value;
            typed->getValue(typed->getField(static_cast<const Vela::VelaObject*>(&wnd)), &value);
            return value;
        }
    return PropertyHelper::stringToURect(wnd.getProperty(name));
}
const char* const kSource = "weft/src/weave/WeftFalDimensions";

// The window named by a suffix of the window's name (the window itself for an empty suffix), or null.
const Window* widgetOf(const Window& wnd, const String& suffix)
{
    if (suffix.empty())
        return &wnd;
    WindowManager* windows = WindowManager::getSingletonPtr();
    return windows ? windows->getWindow(wnd.getName() + suffix) : nullptr;
}

bool combines(DimensionOperator op)
{
    return op == DOP_ADD || op == DOP_SUBTRACT || op == DOP_MULTIPLY || op == DOP_DIVIDE;
}

float combine(DimensionOperator op, float value, float operand)
{
    switch (op)
    {
    case DOP_ADD:
        return value + operand;
    case DOP_SUBTRACT:
        return value - operand;
    case DOP_MULTIPLY:
        return value * operand;
    default:
        return value / operand;
    }
}

[[noreturn]] void chainTooLong(const char* operation)
{
    WEFT_THROW(InvalidRequestException, String(operation) + " - a dimension chain may have at most 256 nodes.");
}
} // namespace

// ---- chains ----

BaseDim::~BaseDim()
{
    // Node by node, so a long chain never deepens the stack.
    BaseDim* next = d_operand;
    while (next)
    {
        BaseDim* node = next;
        next = node->d_operand;
        node->d_operand = nullptr;
        delete node;
    }
}

size_t BaseDim::getChainLength() const
{
    size_t length = 0;
    for (const BaseDim* node = this; node; node = node->d_operand)
        ++length;
    return length;
}

BaseDim* BaseDim::clone() const
{
    BaseDim* head = cloneSelf();
    head->d_operator = d_operator;
    BaseDim* tail = head;
    try
    {
        for (const BaseDim* node = d_operand; node; node = node->d_operand)
        {
            tail->d_operand = node->cloneSelf();
            tail = tail->d_operand;
            tail->d_operator = node->d_operator;
        }
    }
    catch (...)
    {
        delete head;
        throw;
    }
    return head;
}

void BaseDim::setOperand(const BaseDim& operand)
{
    if (1 + operand.getChainLength() > MaxChainLength)
        chainTooLong("BaseDim::setOperand");
    BaseDim* copy = operand.clone();
    delete d_operand;
    d_operand = copy;
}

void BaseDim::clearOperand()
{
    delete d_operand;
    d_operand = nullptr;
}

// Right-associative: a op1 (b op2 (c ...)); the walk stops at the first node that combines nothing.
template <class Evaluate>
float BaseDim::chainValue(Evaluate evaluate) const
{
    std::array<const BaseDim*, MaxChainLength> nodes;
    size_t count = 0;
    for (const BaseDim* node = this;;)
    {
        if (count == nodes.size())
            chainTooLong("BaseDim::getValue");
        nodes[count++] = node;
        if (!node->d_operand || !combines(node->d_operator))
            break;
        node = node->d_operand;
    }
    float value = evaluate(*nodes[count - 1]);
    for (size_t i = count - 1; i-- > 0;)
        value = combine(nodes[i]->d_operator, evaluate(*nodes[i]), value);
    return value;
}

float BaseDim::getValue(const Window& wnd) const
{
    return chainValue([&wnd](const BaseDim& node) { return node.evaluate(wnd); });
}

float BaseDim::getValue(const Window& wnd, const Rect& container) const
{
    return chainValue([&wnd, &container](const BaseDim& node) { return node.evaluate(wnd, container); });
}

void BaseDim::writeXML(XMLSerializer& xml) const
{
    size_t open = 0;
    for (const BaseDim* node = this; node; node = node->d_operand)
    {
        node->writeElementName(xml);
        node->writeElementAttributes(xml);
        ++open;
        if (node->d_operand)
        {
            xml.openTag("DimOperator").attribute("op", WeaveEnumNames::dimensionOperatorName(node->d_operator));
            ++open;
        }
    }
    while (open--)
        xml.closeTag();
}

// ---- absolute and unified ----

void AbsoluteDim::writeElementName(XMLSerializer& xml) const
{
    xml.openTag("AbsoluteDim");
}

void AbsoluteDim::writeElementAttributes(XMLSerializer& xml) const
{
    xml.attribute("value", PropertyHelper::floatToString(d_val));
}

float UnifiedDim::valueAgainst(float width, float height) const
{
    switch (d_what)
    {
    case DT_LEFT_EDGE:
    case DT_X_POSITION:
    case DT_RIGHT_EDGE:
    case DT_WIDTH:
    case DT_X_OFFSET:
        return d_value.asAbsolute(width);
    case DT_TOP_EDGE:
    case DT_Y_POSITION:
    case DT_BOTTOM_EDGE:
    case DT_HEIGHT:
    case DT_Y_OFFSET:
        return d_value.asAbsolute(height);
    default:
        WEFT_THROW(InvalidRequestException, "UnifiedDim::getValue - unknown or unsupported DimensionType encountered.");
    }
}

float UnifiedDim::evaluate(const Window& wnd) const
{
    return valueAgainst(wnd.getPixelSize().d_width, wnd.getPixelSize().d_height);
}

float UnifiedDim::evaluate(const Window&, const Rect& container) const
{
    return valueAgainst(container.getWidth(), container.getHeight());
}

void UnifiedDim::writeElementName(XMLSerializer& xml) const
{
    xml.openTag("UnifiedDim");
}

void UnifiedDim::writeElementAttributes(XMLSerializer& xml) const
{
    if (d_value.d_scale != 0)
        xml.attribute("scale", PropertyHelper::floatToString(d_value.d_scale));
    if (d_value.d_offset != 0)
        xml.attribute("offset", PropertyHelper::floatToString(d_value.d_offset));
    xml.attribute("type", WeaveEnumNames::dimensionTypeName(d_what));
}

// ---- the kinds that read images, windows, fonts and properties ----

float ImageDim::evaluate(const Window&) const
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

void ImageDim::writeElementName(XMLSerializer& xml) const
{
    xml.openTag("ImageDim");
}

void ImageDim::writeElementAttributes(XMLSerializer& xml) const
{
    xml.attribute("imageset", d_imageset)
        .attribute("image", d_image)
        .attribute("dimension", WeaveEnumNames::dimensionTypeName(d_what));
}

float WidgetDim::evaluate(const Window& wnd) const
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

void WidgetDim::writeElementName(XMLSerializer& xml) const
{
    xml.openTag("WidgetDim");
}

void WidgetDim::writeElementAttributes(XMLSerializer& xml) const
{
    if (!d_widgetName.empty())
        xml.attribute("widget", d_widgetName);
    xml.attribute("dimension", WeaveEnumNames::dimensionTypeName(d_what));
}

float FontDim::evaluate(const Window& wnd) const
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

void FontDim::writeElementName(XMLSerializer& xml) const
{
    xml.openTag("FontDim");
}

void FontDim::writeElementAttributes(XMLSerializer& xml) const
{
    if (!d_childSuffix.empty())
        xml.attribute("widget", d_childSuffix);
    if (!d_font.empty())
        xml.attribute("font", d_font);
    if (!d_text.empty())
        xml.attribute("string", d_text);
    if (d_padding != 0)
        xml.attribute("padding", PropertyHelper::floatToString(d_padding));
    xml.attribute("type", WeaveEnumNames::fontMetricTypeName(d_metric));
}

float PropertyDim::evaluate(const Window& wnd) const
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

void PropertyDim::writeElementName(XMLSerializer& xml) const
{
    xml.openTag("PropertyDim");
}

void PropertyDim::writeElementAttributes(XMLSerializer& xml) const
{
    if (!d_childSuffix.empty())
        xml.attribute("widget", d_childSuffix);
    xml.attribute("name", d_property);
    if (d_type != DT_INVALID)
        xml.attribute("type", WeaveEnumNames::dimensionTypeName(d_type));
}

// ---- the holder ----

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
    if (dim.getChainLength() > BaseDim::MaxChainLength)
        chainTooLong("Dimension::setBaseDimension");
    BaseDim* copy = dim.clone();
    delete d_value;
    d_value = copy;
}

void Dimension::writeXML(XMLSerializer& xml) const
{
    xml.openTag("Dim").attribute("type", WeaveEnumNames::dimensionTypeName(d_type));
    if (d_value)
        d_value->writeXML(xml);
    xml.closeTag();
}

void Dimension::validate() const
{
    if (d_type == DT_INVALID)
        WEFT_THROW(UnknownObjectException, String(u"Dimension的Type不正确，不应使用DT_INVALID"));
    if (!d_value)
        WEFT_THROW(UnknownObjectException, String(u"Dimension的Value不正确，不应为空"));
}

// ---- areas ----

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
    if (isAreaFetchedFromProperty())
        return readAreaProperty(wnd, d_areaProperty).asAbsolute(wnd.getPixelSize());
    validateDimensions();
    Rect rect;
    rect.d_left = d_left.getBaseDimension()->getValue(wnd);
    rect.d_top = d_top.getBaseDimension()->getValue(wnd);
    const float right = d_right_or_width.getBaseDimension()->getValue(wnd);
    rect.d_right = d_right_or_width.getDimensionType() == DT_WIDTH ? rect.d_left + right : right;
    const float bottom = d_bottom_or_height.getBaseDimension()->getValue(wnd);
    rect.d_bottom = d_bottom_or_height.getDimensionType() == DT_HEIGHT ? rect.d_top + bottom : bottom;
    return rect;
}

Rect ComponentArea::getPixelRect(const Window& wnd, const Rect& container) const
{
    if (isAreaFetchedFromProperty())
        return getPixelRect(wnd);
    validateDimensions();
    Rect rect;
    rect.d_left = d_left.getBaseDimension()->getValue(wnd, container) + container.d_left;
    rect.d_top = d_top.getBaseDimension()->getValue(wnd, container) + container.d_top;
    const float right = d_right_or_width.getBaseDimension()->getValue(wnd, container);
    rect.d_right = d_right_or_width.getDimensionType() == DT_WIDTH ? rect.d_left + right : right + container.d_left;
    const float bottom = d_bottom_or_height.getBaseDimension()->getValue(wnd, container);
    rect.d_bottom = d_bottom_or_height.getDimensionType() == DT_HEIGHT ? rect.d_top + bottom : bottom + container.d_top;
    return rect;
}

void ComponentArea::writeXML(XMLSerializer& xml) const
{
    xml.openTag("Area");
    if (isAreaFetchedFromProperty())
        xml.openTag("AreaProperty").attribute("name", d_areaProperty).closeTag();
    else
        for (const Dimension* dim : {&d_left, &d_top, &d_right_or_width, &d_bottom_or_height})
            dim->writeXML(xml);
    xml.closeTag();
}

void ComponentArea::validateDimensions() const
{
    if (isAreaFetchedFromProperty())
        return;
    const DimensionType left = d_left.getDimensionType();
    const DimensionType top = d_top.getDimensionType();
    const DimensionType right = d_right_or_width.getDimensionType();
    const DimensionType bottom = d_bottom_or_height.getDimensionType();
    if (left != DT_LEFT_EDGE && left != DT_X_POSITION)
        WEFT_THROW(UnknownObjectException, String(u"d_left不正确，应使用DT_LEFT_EDGE或DT_X_POSITION"));
    if (top != DT_TOP_EDGE && top != DT_Y_POSITION)
        WEFT_THROW(UnknownObjectException, String(u"d_top不正确，应使用DT_TOP_EDGE或DT_Y_POSITION"));
    if (right != DT_RIGHT_EDGE && right != DT_WIDTH)
        WEFT_THROW(UnknownObjectException, String(u"d_right_or_width不正确，应使用DT_RIGHT_EDGE或DT_WIDTH"));
    if (bottom != DT_BOTTOM_EDGE && bottom != DT_HEIGHT)
        WEFT_THROW(UnknownObjectException, String(u"d_bottom_or_height不正确，应使用DT_BOTTOM_EDGE或DT_HEIGHT"));
    for (const Dimension* dim : {&d_left, &d_top, &d_right_or_width, &d_bottom_or_height})
        dim->validate();
}

} // namespace Weft
