// Look-and-feel areas: a dimension supplies one edge or size of a component area through a base dimension
// (a fixed value, an image's, a widget's or a font's metric, a unified value or a window property), possibly
// combined with an operand by an operator.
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

    BaseDim() = default;
    BaseDim(const BaseDim& other);
    BaseDim& operator=(const BaseDim&) = delete;
    ~BaseDim() override;

    // The value against the window (and a base rectangle), with the operand applied.
    float getValue(const Window& wnd) const;
    float getValue(const Window& wnd, const Rect& container) const;
    BaseDim* clone() const override = 0;
    DimensionOperator getDimensionOperator() const { return d_operator; }
    void setDimensionOperator(DimensionOperator op) { d_operator = op; }
    const BaseDim* getOperand() const { return d_operand; }
    // A copy of the operand is kept; null removes it.
    void setOperand(const BaseDim& operand);
    void clearOperand();

protected:
    friend class LookReflection;
    virtual float getValue_impl(const Window& wnd) const = 0;
    virtual float getValue_impl(const Window& wnd, const Rect& container) const = 0;
    float applyOperator(float value, float operand) const;

    DimensionOperator d_operator = DOP_NOOP;
    BaseDim* d_operand = nullptr;
};

class AbsoluteDim : public BaseDim
{
public:
    VELA_DECLARE_CLASS()
    explicit AbsoluteDim(float value = 0.0f) : d_val(value) {}
    void setValue(float value) { d_val = value; }
    float getBaseValue() const { return d_val; }
    BaseDim* clone() const override { return new AbsoluteDim(*this); }

protected:
    friend class LookReflection;
    float getValue_impl(const Window&) const override { return d_val; }
    float getValue_impl(const Window&, const Rect&) const override { return d_val; }

    float d_val;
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
    BaseDim* clone() const override { return new ImageDim(*this); }

protected:
    friend class LookReflection;
    float getValue_impl(const Window& wnd) const override;
    float getValue_impl(const Window& wnd, const Rect& container) const override;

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
    BaseDim* clone() const override { return new WidgetDim(*this); }

protected:
    friend class LookReflection;
    float getValue_impl(const Window& wnd) const override;
    float getValue_impl(const Window& wnd, const Rect& container) const override;

    String d_widgetName;
    DimensionType d_what;
};

class UnifiedDim : public BaseDim
{
public:
    VELA_DECLARE_CLASS()
    UnifiedDim(const UDim& value = UDim(0.0f, 0.0f), DimensionType dim = DT_WIDTH) : d_value(value), d_what(dim) {}
    BaseDim* clone() const override { return new UnifiedDim(*this); }
    const UDim& getBaseValue() const { return d_value; }

protected:
    friend class LookReflection;
    float getValue_impl(const Window& wnd) const override;
    float getValue_impl(const Window& wnd, const Rect& container) const override;

    UDim d_value;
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
    BaseDim* clone() const override { return new FontDim(*this); }
    FontMetricType getMetric() const { return d_metric; }

protected:
    friend class LookReflection;
    float getValue_impl(const Window& wnd) const override;
    float getValue_impl(const Window& wnd, const Rect& container) const override;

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
    BaseDim* clone() const override { return new PropertyDim(*this); }

protected:
    friend class LookReflection;
    float getValue_impl(const Window& wnd) const override;
    float getValue_impl(const Window& wnd, const Rect& container) const override;

    String d_property;
    String d_childSuffix;
    DimensionType d_type;
};

class Dimension : public Vela::VelaObject
{
public:
    VELA_DECLARE_CLASS()

    Dimension() = default;
    Dimension(const BaseDim& dim, DimensionType type) : d_value(dim.clone()), d_type(type) {}
    Dimension(const Dimension& other);
    Dimension& operator=(const Dimension& other);
    ~Dimension() override;

    const BaseDim* getBaseDimension() const { return d_value; }
    void setBaseDimension(const BaseDim& dim);
    DimensionType getDimensionType() const { return d_type; }
    void setDimensionType(DimensionType type) { d_type = type; }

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

    // The area in pixels against the window (or a container rectangle).
    Rect getPixelRect(const Window& wnd) const;
    Rect getPixelRect(const Window& wnd, const Rect& container) const;
    bool isAreaFetchedFromProperty() const { return !d_areaProperty.empty(); }
    const String& getAreaPropertySource() const { return d_areaProperty; }
    void setAreaPropertySource(const String& property) { d_areaProperty = property; }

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
