// Look-and-feel areas: a dimension supplies one edge or size of a component area. A dimension is a chain: a base
// value of some kind (a fixed value, a unified value, an image's, a widget's or a font's metric, a window
// property), combined by an operator with the value of the rest of the chain (right-associative). Every copy of
// a chain is deep.
#pragma once

#include "weft/Enums.h"
#include "weft/String.h"
#include "weft/UDim.h"
#include "weft/Vector.h"

#include "vela/ObjectFactory.h"
#include "vela/VelaObject.h"

namespace Weft
{

class Window;
class XMLSerializer;

class BaseDim : public Vela::VelaObject
{
public:
    VELA_DECLARE_CLASS()

    // The longest chain a dimension may have: longer ones are refused when built and when evaluated.
    static constexpr size_t MaxChainLength = 256;

    BaseDim() = default;
    BaseDim(const BaseDim& other) = delete;
    BaseDim& operator=(const BaseDim&) = delete;
    // Frees the rest of the chain.
    ~BaseDim() override;

    // The chain's value against the window (and a base rectangle).
    float getValue(const Window& wnd) const;
    float getValue(const Window& wnd, const Rect& container) const;
    // A deep copy of the whole chain, owned by the caller.
    BaseDim* clone() const override;
    DimensionOperator getDimensionOperator() const { return d_operator; }
    // Any number is stored; one outside the four operators combines nothing.
    void setDimensionOperator(DimensionOperator op) { d_operator = op; }
    const BaseDim* getOperand() const { return d_operand; }
    // Replaces the rest of the chain with a deep copy of the given one; InvalidRequestException when the chain
    // would grow beyond MaxChainLength (nothing changes then).
    void setOperand(const BaseDim& operand);
    void clearOperand();
    // The kind's element, a "DimOperator" element holding the operand's when there is one.
    void writeXML(XMLSerializer& xml) const;
    // The number of nodes of the chain from this one.
    size_t getChainLength() const;

protected:
    friend class LookReflection;
    virtual float evaluate(const Window& wnd, const Rect& container) const = 0;
    virtual float evaluate(const Window& wnd) const = 0;
    // A new node of the same kind with the same own fields, no operator and no operand.
    virtual BaseDim* cloneSelf() const = 0;
    virtual void writeElementName(XMLSerializer& xml) const = 0;
    virtual void writeElementAttributes(XMLSerializer& xml) const = 0;

    DimensionOperator d_operator = DOP_NOOP;
    BaseDim* d_operand = nullptr;

private:
    template <class Evaluate>
    float chainValue(Evaluate evaluate) const;
};

class AbsoluteDim : public BaseDim
{
public:
    VELA_DECLARE_CLASS()
    explicit AbsoluteDim(float value = 0.0f) : d_val(value) {}
    void setValue(float value) { d_val = value; }
    float getBaseValue() const { return d_val; }

protected:
    friend class LookReflection;
    float evaluate(const Window&, const Rect&) const override { return d_val; }
    float evaluate(const Window&) const override { return d_val; }
    BaseDim* cloneSelf() const override { return new AbsoluteDim(d_val); }
    void writeElementName(XMLSerializer& xml) const override;
    void writeElementAttributes(XMLSerializer& xml) const override;

    float d_val;
};

class UnifiedDim : public BaseDim
{
public:
    VELA_DECLARE_CLASS()
    UnifiedDim(const UDim& value = UDim(0.0f, 0.0f), DimensionType dim = DT_WIDTH) : d_value(value), d_what(dim) {}
    const UDim& getBaseValue() const { return d_value; }
    DimensionType getSourceDimension() const { return d_what; }

protected:
    friend class LookReflection;
    float evaluate(const Window& wnd, const Rect& container) const override;
    float evaluate(const Window& wnd) const override;
    BaseDim* cloneSelf() const override { return new UnifiedDim(d_value, d_what); }
    void writeElementName(XMLSerializer& xml) const override;
    void writeElementAttributes(XMLSerializer& xml) const override;
    // InvalidRequestException for a type outside the ten measures.
    float valueAgainst(float width, float height) const;

    UDim d_value;
    DimensionType d_what;
};

class ImageDim : public BaseDim
{
public:
    VELA_DECLARE_CLASS()
    ImageDim(const String& imageset = String(), const String& image = String(), DimensionType dim = DT_WIDTH)
        : d_imageset(imageset), d_image(image), d_what(dim)
    {
    }
    void setSourceImage(const String& imageset, const String& image)
    {
        d_imageset = imageset;
        d_image = image;
    }
    void setSourceDimension(DimensionType dim) { d_what = dim; }
    DimensionType getSourceDimension() const { return d_what; }

protected:
    friend class LookReflection;
    float evaluate(const Window& wnd, const Rect&) const override { return evaluate(wnd); }
    float evaluate(const Window& wnd) const override;
    BaseDim* cloneSelf() const override { return new ImageDim(d_imageset, d_image, d_what); }
    void writeElementName(XMLSerializer& xml) const override;
    void writeElementAttributes(XMLSerializer& xml) const override;

    String d_imageset;
    String d_image;
    DimensionType d_what;
};

class WidgetDim : public BaseDim
{
public:
    VELA_DECLARE_CLASS()
    WidgetDim(const String& name = String(), DimensionType dim = DT_WIDTH) : d_widgetName(name), d_what(dim) {}
    void setWidgetName(const String& name) { d_widgetName = name; }
    void setSourceDimension(DimensionType dim) { d_what = dim; }

protected:
    friend class LookReflection;
    float evaluate(const Window& wnd, const Rect&) const override { return evaluate(wnd); }
    float evaluate(const Window& wnd) const override;
    BaseDim* cloneSelf() const override { return new WidgetDim(d_widgetName, d_what); }
    void writeElementName(XMLSerializer& xml) const override;
    void writeElementAttributes(XMLSerializer& xml) const override;

    String d_widgetName;
    DimensionType d_what;
};

class FontDim : public BaseDim
{
public:
    VELA_DECLARE_CLASS()
    FontDim(const String& name = String(), const String& font = String(), const String& text = String(),
            FontMetricType metric = FMT_HORZ_EXTENT, float padding = 0.0f)
        : d_font(font), d_text(text), d_childSuffix(name), d_metric(metric), d_padding(padding)
    {
    }
    FontMetricType getMetric() const { return d_metric; }

protected:
    friend class LookReflection;
    float evaluate(const Window& wnd, const Rect&) const override { return evaluate(wnd); }
    float evaluate(const Window& wnd) const override;
    BaseDim* cloneSelf() const override { return new FontDim(d_childSuffix, d_font, d_text, d_metric, d_padding); }
    void writeElementName(XMLSerializer& xml) const override;
    void writeElementAttributes(XMLSerializer& xml) const override;

    String d_font;
    String d_text;
    String d_childSuffix;
    FontMetricType d_metric;
    float d_padding;
};

class PropertyDim : public BaseDim
{
public:
    VELA_DECLARE_CLASS()
    PropertyDim(const String& name = String(), const String& property = String(), DimensionType type = DT_WIDTH)
        : d_property(property), d_childSuffix(name), d_type(type)
    {
    }

protected:
    friend class LookReflection;
    float evaluate(const Window& wnd, const Rect&) const override { return evaluate(wnd); }
    float evaluate(const Window& wnd) const override;
    BaseDim* cloneSelf() const override { return new PropertyDim(d_childSuffix, d_property, d_type); }
    void writeElementName(XMLSerializer& xml) const override;
    void writeElementAttributes(XMLSerializer& xml) const override;

    String d_property;
    String d_childSuffix;
    DimensionType d_type;
};

// A chain in the role it plays in an area: which edge or size it gives.
class Dimension : public Vela::VelaObject
{
public:
    VELA_DECLARE_CLASS()

    Dimension() = default;
    Dimension(const BaseDim& dim, DimensionType type) : d_value(dim.clone()), d_type(type) {}
    Dimension(const Dimension& other);
    Dimension& operator=(const Dimension& other);
    ~Dimension() override;

    // Null while no chain is set.
    const BaseDim* getBaseDimension() const { return d_value; }
    void setBaseDimension(const BaseDim& dim);
    DimensionType getDimensionType() const { return d_type; }
    void setDimensionType(DimensionType type) { d_type = type; }
    // "Dim" with its type and the chain inside.
    void writeXML(XMLSerializer& xml) const;
    // UnknownObjectException for an invalid type, then for a missing chain.
    void validate() const;

private:
    friend class LookReflection;
    BaseDim* d_value = nullptr;
    DimensionType d_type = DT_INVALID;
};

class ComponentArea : public Vela::VelaObject
{
public:
    VELA_DECLARE_CLASS()

    ComponentArea() = default;
    ComponentArea(const ComponentArea& other);
    ComponentArea& operator=(const ComponentArea& other);
    ~ComponentArea() override = default;

    // The area in pixels against the window (or a container rectangle). Areas that take their rectangle from
    // dimensions need all four chains of the right types (validateDimensions checks that).
    Rect getPixelRect(const Window& wnd) const;
    Rect getPixelRect(const Window& wnd, const Rect& container) const;
    bool isAreaFetchedFromProperty() const { return !d_areaProperty.empty(); }
    const String& getAreaPropertySource() const { return d_areaProperty; }
    void setAreaPropertySource(const String& property) { d_areaProperty = property; }
    void writeXML(XMLSerializer& xml) const;
    // UnknownObjectException for the first dimension of a wrong type or without a chain; nothing for an area
    // taken from a property.
    void validateDimensions() const;

    Dimension d_left;
    Dimension d_top;
    Dimension d_right_or_width;
    Dimension d_bottom_or_height;

private:
    friend class LookReflection;
    String d_areaProperty;
};

// Makes base dimensions by class name for the engine's reflection.
template <class T>
class TDimObjectFactory : public Vela::ObjectFactory
{
public:
    Vela::VelaObject* createObject(const Vela::TVelaName& objectName) override
    {
        T* object = new T();
        object->setName(objectName);
        return object;
    }
};

} // namespace Weft
