// The drawable part of a widget look: imagery sections of frames, images and texts placed in component areas,
// state imageries of ordered layers that refer to sections, and named areas.
#pragma once

#include "weft/Colour.h"
#include "weft/Dimensions.h"
#include "weft/RefCounted.h"
#include "weft/RenderedString.h"

namespace Weft
{

class BiDiVisualMapping;
class Image;

class WeaveComponentBase : public Vela::VelaObject
{
public:
    VELA_DECLARE_CLASS()

    WeaveComponentBase();
    WeaveComponentBase(const WeaveComponentBase&) = default;
    WeaveComponentBase& operator=(const WeaveComponentBase&) = default;
    ~WeaveComponentBase() override = default;

    const ComponentArea& getComponentArea() const { return d_area; }
    void setComponentArea(const ComponentArea& area) { d_area = area; }
    const ColourRect& getColours() const { return d_colours; }
    void setColours(const ColourRect& colours) { d_colours = colours; }
    void setColoursPropertySource(const String& property) { d_colourPropertyName = property; }
    void setColoursPropertyIsColourRect(bool setting) { d_colourProperyIsRect = setting; }
    void setVertFormattingPropertySource(const String& property) { d_vertFormatPropertyName = property; }
    void setHorzFormattingPropertySource(const String& property) { d_horzFormatPropertyName = property; }

protected:
    friend class LookReflection;
    ComponentArea d_area;
    ColourRect d_colours;
    String d_colourPropertyName;
    bool d_colourProperyIsRect = false;
    String d_vertFormatPropertyName;
    String d_horzFormatPropertyName;
};

class FrameComponent : public WeaveComponentBase
{
public:
    VELA_DECLARE_CLASS()

    FrameComponent();
    const Image* getImage(FrameImageComponent part) const { return d_frameImages[part]; }
    void setImage(FrameImageComponent part, const Image* image) { d_frameImages[part] = image; }
    void setImagePropertySource(FrameImageComponent part, const String& property)
    {
        d_frameImagePropertyNames[part] = property;
    }
    VerticalFormatting getBackgroundVerticalFormatting() const { return d_vertFormatting; }
    HorizontalFormatting getBackgroundHorizontalFormatting() const { return d_horzFormatting; }
    VerticalFormatting getLeftEdgeFormatting() const { return d_leftEdgeFormatting; }
    VerticalFormatting getRightEdgeFormatting() const { return d_rightEdgeFormatting; }
    HorizontalFormatting getTopEdgeFormatting() const { return d_topEdgeFormatting; }
    HorizontalFormatting getBottomEdgeFormatting() const { return d_bottomEdgeFormatting; }

private:
    friend class LookReflection;
    VerticalFormatting d_vertFormatting = VF_STRETCHED;
    HorizontalFormatting d_horzFormatting = HF_STRETCHED;
    const Image* d_frameImages[FIC_FRAME_IMAGE_COUNT] = {};
    String d_frameImagePropertyNames[FIC_FRAME_IMAGE_COUNT];
    VerticalFormatting d_leftEdgeFormatting = VF_STRETCHED;
    VerticalFormatting d_rightEdgeFormatting = VF_STRETCHED;
    HorizontalFormatting d_topEdgeFormatting = HF_STRETCHED;
    HorizontalFormatting d_bottomEdgeFormatting = HF_STRETCHED;
    String d_leftEdgeFormatPropertyName;
    String d_rightEdgeFormatPropertyName;
    String d_topEdgeFormatPropertyName;
    String d_bottomEdgeFormatPropertyName;
};

class ImageryComponent : public WeaveComponentBase
{
public:
    VELA_DECLARE_CLASS()

    ImageryComponent() = default;
    const Image* getImage() const { return d_image; }
    void setImage(const Image* image) { d_image = image; }
    VerticalFormatting getVerticalFormatting() const { return d_vertFormatting; }
    void setVerticalFormatting(VerticalFormatting fmt) { d_vertFormatting = fmt; }
    HorizontalFormatting getHorizontalFormatting() const { return d_horzFormatting; }
    void setHorizontalFormatting(HorizontalFormatting fmt) { d_horzFormatting = fmt; }
    void setImagePropertySource(const String& property) { d_imagePropertyName = property; }

private:
    friend class LookReflection;
    const Image* d_image = nullptr;
    VerticalFormatting d_vertFormatting = VF_TOP_ALIGNED;
    HorizontalFormatting d_horzFormatting = HF_LEFT_ALIGNED;
    String d_imagePropertyName;
};

class TextComponent : public WeaveComponentBase
{
public:
    VELA_DECLARE_CLASS()

    TextComponent();
    // The rendering cache is shared with the source, never the bidirectional mapping.
    TextComponent(const TextComponent& other);
    TextComponent& operator=(const TextComponent& other);
    ~TextComponent() override;

    const String& getText() const { return d_textLogical; }
    void setText(const String& text);
    const String& getFont() const { return d_font; }
    void setFont(const String& font) { d_font = font; }
    VerticalTextFormatting getVerticalFormatting() const { return d_vertFormatting; }
    void setVerticalFormatting(VerticalTextFormatting fmt) { d_vertFormatting = fmt; }
    HorizontalTextFormatting getHorizontalFormatting() const { return d_horzFormatting; }
    void setHorizontalFormatting(HorizontalTextFormatting fmt) { d_horzFormatting = fmt; }
    void setTextPropertySource(const String& property) { d_textPropertyName = property; }
    void setFontPropertySource(const String& property) { d_fontPropertyName = property; }
    const RefCounted<FormattedRenderedString>& getFormattedString() const { return d_formattedRenderedString; }

private:
    friend class LookReflection;
    String d_textLogical;
    BiDiVisualMapping* d_bidiVisualMapping = nullptr;
    bool d_bidiDataValid = false;
    RenderedString d_renderedString;
    RefCounted<FormattedRenderedString> d_formattedRenderedString;
    HorizontalTextFormatting d_lastHorzFormatting = HTF_LEFT_ALIGNED;
    String d_font;
    VerticalTextFormatting d_vertFormatting = VTF_TOP_ALIGNED;
    HorizontalTextFormatting d_horzFormatting = HTF_LEFT_ALIGNED;
    String d_textPropertyName;
    String d_fontPropertyName;
};

class ImagerySection : public Vela::VelaObject
{
public:
    VELA_DECLARE_CLASS()

    explicit ImagerySection(const String& name = String());

    const String& getName() const { return d_name; }
    const ColourRect& getMasterColours() const { return d_masterColours; }
    void setMasterColours(const ColourRect& colours) { d_masterColours = colours; }
    void addFrameComponent(const FrameComponent& frame) { d_frames.push_back(frame); }
    void addImageryComponent(const ImageryComponent& image) { d_images.push_back(image); }
    void addTextComponent(const TextComponent& text) { d_texts.push_back(text); }
    void clearFrameComponents() { d_frames.clear(); }
    void clearImageryComponents() { d_images.clear(); }
    void clearTextComponents() { d_texts.clear(); }
    const GuiVector<FrameComponent>& getFrameComponents() const { return d_frames; }
    const GuiVector<ImageryComponent>& getImageryComponents() const { return d_images; }
    const GuiVector<TextComponent>& getTextComponents() const { return d_texts; }
    void setMasterColoursPropertySource(const String& property) { d_colourPropertyName = property; }
    void setMasterColoursPropertyIsColourRect(bool setting) { d_colourProperyIsRect = setting; }

private:
    friend class LookReflection;
    String d_name;
    ColourRect d_masterColours;
    GuiVector<FrameComponent> d_frames;
    GuiVector<ImageryComponent> d_images;
    GuiVector<TextComponent> d_texts;
    String d_colourPropertyName;
    bool d_colourProperyIsRect = false;
};

class SectionSpecification : public Vela::VelaObject
{
public:
    VELA_DECLARE_CLASS()

    SectionSpecification(const String& owner = String(), const String& sectionName = String(),
                         const String& controlProperty = String(), const String& controlValue = String(),
                         const String& controlWidget = String());

    const String& getOwnerWidgetLookFeel() const { return d_owner; }
    const String& getSectionName() const { return d_sectionName; }
    const ColourRect& getOverrideColours() const { return d_coloursOverride; }
    void setOverrideColours(const ColourRect& colours) { d_coloursOverride = colours; }
    bool isUsingOverrideColours() const { return d_usingColourOverride; }
    void setUsingOverrideColours(bool setting) { d_usingColourOverride = setting; }
    void setOverrideColoursPropertySource(const String& property) { d_colourPropertyName = property; }
    void setOverrideColoursPropertyIsColourRect(bool setting) { d_colourProperyIsRect = setting; }
    const String& getRenderControlPropertySource() const { return d_renderControlProperty; }
    const String& getRenderControlValue() const { return d_renderControlValue; }
    const String& getRenderControlWidget() const { return d_renderControlWidget; }

private:
    friend class LookReflection;
    String d_owner;
    String d_sectionName;
    ColourRect d_coloursOverride;
    bool d_usingColourOverride = false;
    String d_colourPropertyName;
    bool d_colourProperyIsRect = false;
    String d_renderControlProperty;
    String d_renderControlValue;
    String d_renderControlWidget;
};

class LayerSpecification : public Vela::VelaObject
{
public:
    VELA_DECLARE_CLASS()

    explicit LayerSpecification(uint32_t priority = 0) : d_layerPriority(priority) {}
    void addSectionSpecification(const SectionSpecification& section) { d_sections.push_back(section); }
    void clearSectionSpecifications() { d_sections.clear(); }
    const GuiVector<SectionSpecification>& getSectionSpecifications() const { return d_sections; }
    uint32_t getLayerPriority() const { return d_layerPriority; }

private:
    friend class LookReflection;
    GuiVector<SectionSpecification> d_sections;
    uint32_t d_layerPriority;
};

class StateImagery : public Vela::VelaObject
{
public:
    VELA_DECLARE_CLASS()

    explicit StateImagery(const String& name = String()) : d_stateName(name) {}

    const String& getName() const { return d_stateName; }
    // Layers keep insertion order until sorted for drawing.
    void addLayer(const LayerSpecification& layer);
    void clearLayers() { d_layers.clear(); }
    const GuiVector<LayerSpecification>& getLayers() const { return d_layers; }
    // Stable-sorts the layers by priority (ascending) when needed; the order they draw in.
    const GuiVector<LayerSpecification>& sortedLayers() const;
    bool isClippedToDisplay() const { return d_clipToDisplay; }
    void setClippedToDisplay(bool setting) { d_clipToDisplay = setting; }
    bool needsSorting() const { return d_layersNeedSorting; }

private:
    friend class LookReflection;
    String d_stateName;
    mutable GuiVector<LayerSpecification> d_layers;
    bool d_clipToDisplay = false;
    mutable bool d_layersNeedSorting = true;
};

class NamedArea : public Vela::VelaObject
{
public:
    VELA_DECLARE_CLASS()

    explicit NamedArea(const String& name = String()) : d_name(name) {}
    const String& getName() const { return d_name; }
    const ComponentArea& getArea() const { return d_area; }
    void setArea(const ComponentArea& area) { d_area = area; }

private:
    friend class LookReflection;
    String d_name;
    ComponentArea d_area;
};

} // namespace Weft
