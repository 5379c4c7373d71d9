// The drawable part of a widget look: imagery sections of frames, images and texts placed in component areas,
// state imageries of ordered layers whose section specifications name sections of a look, and named areas.
#pragma once

#include "weft/Colour.h"
#include "weft/Dimensions.h"
#include "weft/RefCounted.h"
#include "weft/RenderedString.h"

#include <utility>

namespace Weft
{

class BiDiVisualMapping;
class Image;
class Window;
class XMLSerializer;

// An image kept by the names of its imageset and of the image, so that it is found again when its imageset is
// destroyed and loaded anew (and is no image while the imageset is gone).
using ImageNames = std::pair<String, String>;
// The image the names stand for, or null.
const Image* resolveImage(const ImageNames& names);
// The names of an image (empty for null).
ImageNames imageNamesOf(const Image* image);

// What every drawing component of a section shares: where it lies, its colours (fixed or from a window
// property) and where its formattings may come from.
class WeaveComponentBase : public Vela::VelaObject
{
public:
    VELA_DECLARE_CLASS()

    WeaveComponentBase();
    WeaveComponentBase(const WeaveComponentBase&) = default;
    WeaveComponentBase& operator=(const WeaveComponentBase&) = default;
    ~WeaveComponentBase() override = default;

    // Draws into the window's geometry at the area measured against the window (or the base rectangle),
    // clipped to that rectangle and the clipper; given colours multiply the component's own.
    void render(Window& srcWindow, const ColourRect* modColours = nullptr, const Rect* clipper = nullptr,
                bool clipToDisplay = false) const;
    void render(Window& srcWindow, const Rect& baseRect, const ColourRect* modColours = nullptr,
                const Rect* clipper = nullptr, bool clipToDisplay = false) const;
    virtual void writeXMLToStream(XMLSerializer& xml) const = 0;

    const ComponentArea& getComponentArea() const { return d_area; }
    void setComponentArea(const ComponentArea& area) { d_area = area; }
    const ColourRect& getColours() const { return d_colours; }
    void setColours(const ColourRect& colours) { d_colours = colours; }
    void setColoursPropertySource(const String& property) { d_colourPropertyName = property; }
    const String& getColoursPropertySource() const { return d_colourPropertyName; }
    void setColoursPropertyIsColourRect(bool setting) { d_colourProperyIsRect = setting; }
    bool isColoursPropertyColourRect() const { return d_colourProperyIsRect; }
    void setVertFormattingPropertySource(const String& property) { d_vertFormatPropertyName = property; }
    const String& getVertFormattingPropertySource() const { return d_vertFormatPropertyName; }
    void setHorzFormattingPropertySource(const String& property) { d_horzFormatPropertyName = property; }
    const String& getHorzFormattingPropertySource() const { return d_horzFormatPropertyName; }

protected:
    friend class LookReflection;
    virtual void render_impl(Window& srcWindow, const Rect& destRect, const ColourRect* modColours, const Rect* clipper,
                             bool clipToDisplay) const = 0;
    // The fixed colours, or the window property's, times the modulation when given.
    void initColoursRect(const Window& wnd, const ColourRect* modColours, ColourRect& out) const;
    // The formattings, from the window property when one is named (the words of look-and-feel files).
    VerticalFormatting vertFormatting(const Window& wnd, VerticalFormatting fixed) const;
    HorizontalFormatting horzFormatting(const Window& wnd, HorizontalFormatting fixed) const;
    // Whether an element was written.
    bool writeColoursXML(XMLSerializer& xml) const;
    bool writeVertFormatXML(XMLSerializer& xml) const;
    bool writeHorzFormatXML(XMLSerializer& xml) const;

    ComponentArea d_area;
    ColourRect d_colours;
    String d_colourPropertyName;
    bool d_colourProperyIsRect = false;
    String d_vertFormatPropertyName;
    String d_horzFormatPropertyName;

private:
    void renderInto(Window& srcWindow, Rect destRect, const ColourRect* modColours, const Rect* clipper,
                    bool clipToDisplay) const;
};

// A nine-part frame: corners, edges and background. Drawing: the background over the whole area (the full frame
// drawing is still to come).
class FrameComponent : public WeaveComponentBase
{
public:
    VELA_DECLARE_CLASS()

    FrameComponent();
    const Image* getImage(FrameImageComponent part) const { return resolveImage(d_frameImages[part]); }
    void setImage(FrameImageComponent part, const Image* image) { d_frameImages[part] = imageNamesOf(image); }
    // No image when the imageset or the image does not exist.
    void setImage(FrameImageComponent part, const String& imageset, const String& image);
    void setImagePropertySource(FrameImageComponent part, const String& property)
    {
        d_frameImagePropertyNames[part] = property;
    }
    VerticalFormatting getBackgroundVerticalFormatting() const { return d_vertFormatting; }
    void setBackgroundVerticalFormatting(VerticalFormatting fmt) { d_vertFormatting = fmt; }
    HorizontalFormatting getBackgroundHorizontalFormatting() const { return d_horzFormatting; }
    void setBackgroundHorizontalFormatting(HorizontalFormatting fmt) { d_horzFormatting = fmt; }
    VerticalFormatting getLeftEdgeFormatting() const { return d_leftEdgeFormatting; }
    void setLeftEdgeFormatting(VerticalFormatting fmt) { d_leftEdgeFormatting = fmt; }
    VerticalFormatting getRightEdgeFormatting() const { return d_rightEdgeFormatting; }
    void setRightEdgeFormatting(VerticalFormatting fmt) { d_rightEdgeFormatting = fmt; }
    HorizontalFormatting getTopEdgeFormatting() const { return d_topEdgeFormatting; }
    void setTopEdgeFormatting(HorizontalFormatting fmt) { d_topEdgeFormatting = fmt; }
    HorizontalFormatting getBottomEdgeFormatting() const { return d_bottomEdgeFormatting; }
    void setBottomEdgeFormatting(HorizontalFormatting fmt) { d_bottomEdgeFormatting = fmt; }
    void setLeftEdgeFormattingPropertySource(const String& property) { d_leftEdgeFormatPropertyName = property; }
    void setRightEdgeFormattingPropertySource(const String& property) { d_rightEdgeFormatPropertyName = property; }
    void setTopEdgeFormattingPropertySource(const String& property) { d_topEdgeFormatPropertyName = property; }
    void setBottomEdgeFormattingPropertySource(const String& property) { d_bottomEdgeFormatPropertyName = property; }
    void writeXMLToStream(XMLSerializer& xml) const override;

protected:
    void render_impl(Window& srcWindow, const Rect& destRect, const ColourRect* modColours, const Rect* clipper,
                     bool clipToDisplay) const override;

private:
    friend class LookReflection;
    VerticalFormatting d_vertFormatting = VF_STRETCHED;
    HorizontalFormatting d_horzFormatting = HF_STRETCHED;
    ImageNames d_frameImages[FIC_FRAME_IMAGE_COUNT];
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

// One image, fixed or from a window property, placed by its two formattings.
class ImageryComponent : public WeaveComponentBase
{
public:
    VELA_DECLARE_CLASS()

    ImageryComponent() = default;
    const Image* getImage() const { return resolveImage(d_image); }
    void setImage(const Image* image) { d_image = imageNamesOf(image); }
    // No image when the imageset or the image does not exist.
    void setImage(const String& imageset, const String& image);
    VerticalFormatting getVerticalFormatting() const { return d_vertFormatting; }
    void setVerticalFormatting(VerticalFormatting fmt) { d_vertFormatting = fmt; }
    HorizontalFormatting getHorizontalFormatting() const { return d_horzFormatting; }
    void setHorizontalFormatting(HorizontalFormatting fmt) { d_horzFormatting = fmt; }
    bool isImageFetchedFromProperty() const { return !d_imagePropertyName.empty(); }
    const String& getImagePropertySource() const { return d_imagePropertyName; }
    void setImagePropertySource(const String& property) { d_imagePropertyName = property; }
    void writeXMLToStream(XMLSerializer& xml) const override;

protected:
    void render_impl(Window& srcWindow, const Rect& destRect, const ColourRect* modColours, const Rect* clipper,
                     bool clipToDisplay) const override;

private:
    friend class LookReflection;
    ImageNames d_image;
    VerticalFormatting d_vertFormatting = VF_TOP_ALIGNED;
    HorizontalFormatting d_horzFormatting = HF_LEFT_ALIGNED;
    String d_imagePropertyName;
};

// A text (its own, a window property's or the window's) in a font (named, a window property's or the window's).
// Drawing: one line placed by the text formattings (the full text drawing is still to come).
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
    const String& getTextPropertySource() const { return d_textPropertyName; }
    void setTextPropertySource(const String& property) { d_textPropertyName = property; }
    const String& getFontPropertySource() const { return d_fontPropertyName; }
    void setFontPropertySource(const String& property) { d_fontPropertyName = property; }
    const RefCounted<FormattedRenderedString>& getFormattedString() const { return d_formattedRenderedString; }
    void writeXMLToStream(XMLSerializer& xml) const override;

protected:
    void render_impl(Window& srcWindow, const Rect& destRect, const ColourRect* modColours, const Rect* clipper,
                     bool clipToDisplay) const override;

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
    void setMasterColoursPropertySource(const String& property) { d_colourPropertyName = property; }
    const String& getMasterColoursPropertySource() const { return d_colourPropertyName; }
    void setMasterColoursPropertyIsColourRect(bool setting) { d_colourProperyIsRect = setting; }
    void addFrameComponent(const FrameComponent& frame) { d_frames.push_back(frame); }
    void addImageryComponent(const ImageryComponent& image) { d_images.push_back(image); }
    void addTextComponent(const TextComponent& text) { d_texts.push_back(text); }
    void clearFrameComponents() { d_frames.clear(); }
    void clearImageryComponents() { d_images.clear(); }
    void clearTextComponents() { d_texts.clear(); }
    const GuiVector<FrameComponent>& getFrameComponents() const { return d_frames; }
    const GuiVector<ImageryComponent>& getImageryComponents() const { return d_images; }
    const GuiVector<TextComponent>& getTextComponents() const { return d_texts; }
    unsigned int getTextComponentCount() const { return unsigned(d_texts.size()); }
    // InvalidRequestException for an index not below the count.
    const TextComponent& getTextComponent(unsigned int index) const;

    // Frames, then images, then texts, each in the colours of the component times the section's master colours
    // times the modulation.
    void render(Window& srcWindow, const ColourRect* modColours = nullptr, const Rect* clipper = nullptr,
                bool clipToDisplay = false) const;
    void render(Window& srcWindow, const Rect& baseRect, const ColourRect* modColours = nullptr,
                const Rect* clipper = nullptr, bool clipToDisplay = false) const;
    // The rectangle from (0, 0) that covers every component's area.
    Rect getBoundingRect(const Window& wnd) const;
    Rect getBoundingRect(const Window& wnd, const Rect& baseRect) const;
    void getEffectiveMasterColours(const Window& wnd, ColourRect& out) const;
    void writeXML(XMLSerializer& xml) const;
    // Every area's dimensions, then the fonts that text components name.
    void validateComponents() const;

private:
    friend class LookReflection;
    template <class Draw>
    void renderAll(const Window& srcWindow, const ColourRect* modColours, bool packedWhiteTest, Draw draw) const;
    template <class Measure>
    Rect boundingRect(Measure measure) const;

    String d_name;
    ColourRect d_masterColours;
    GuiVector<FrameComponent> d_frames;
    GuiVector<ImageryComponent> d_images;
    GuiVector<TextComponent> d_texts;
    String d_colourPropertyName;
    bool d_colourProperyIsRect = false;
};

// Names an imagery section of a look and draws it for a window, in override colours when asked, and only when a
// render-control property of the window, its parent or a named child says so.
class SectionSpecification : public Vela::VelaObject
{
public:
    VELA_DECLARE_CLASS()

    SectionSpecification(const String& owner = String(), const String& sectionName = String(),
                         const String& controlProperty = String(), const String& controlValue = String(),
                         const String& controlWidget = String());
    SectionSpecification(const String& owner, const String& sectionName, const String& controlProperty,
                         const String& controlValue, const String& controlWidget, const ColourRect& colours);

    void render(Window& srcWindow, const ColourRect* modColours = nullptr, const Rect* clipper = nullptr,
                bool clipToDisplay = false) const;
    void render(Window& srcWindow, const Rect& baseRect, const ColourRect* modColours = nullptr,
                const Rect* clipper = nullptr, bool clipToDisplay = false) const;
    // Whether the render-control property allows drawing for the window.
    bool shouldBeDrawn(const Window& wnd) const;
    void writeXMLToStream(XMLSerializer& xml) const;

    const String& getOwnerWidgetLookFeel() const { return d_owner; }
    const String& getSectionName() const { return d_sectionName; }
    const ColourRect& getOverrideColours() const { return d_coloursOverride; }
    void setOverrideColours(const ColourRect& colours) { d_coloursOverride = colours; }
    bool isUsingOverrideColours() const { return d_usingColourOverride; }
    void setUsingOverrideColours(bool setting) { d_usingColourOverride = setting; }
    void setOverrideColoursPropertySource(const String& property) { d_colourPropertyName = property; }
    void setOverrideColoursPropertyIsColourRect(bool setting) { d_colourProperyIsRect = setting; }
    const String& getRenderControlPropertySource() const { return d_renderControlProperty; }
    void setRenderControlPropertySource(const String& property) { d_renderControlProperty = property; }
    const String& getRenderControlValue() const { return d_renderControlValue; }
    void setRenderControlValue(const String& value) { d_renderControlValue = value; }
    const String& getRenderControlWidget() const { return d_renderControlWidget; }
    void setRenderControlWidget(const String& widget) { d_renderControlWidget = widget; }

private:
    friend class LookReflection;
    void initColourRectForOverride(const Window& wnd, ColourRect& out) const;
    template <class Draw>
    void renderSection(Window& srcWindow, const ColourRect* modColours, Draw draw) const;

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
    void render(Window& srcWindow, const ColourRect* modColours = nullptr, const Rect* clipper = nullptr,
                bool clipToDisplay = false) const;
    void render(Window& srcWindow, const Rect& baseRect, const ColourRect* modColours = nullptr,
                const Rect* clipper = nullptr, bool clipToDisplay = false) const;
    void addSectionSpecification(const SectionSpecification& section) { d_sections.push_back(section); }
    void clearSectionSpecifications() { d_sections.clear(); }
    const GuiVector<SectionSpecification>& getSectionSpecifications() const { return d_sections; }
    uint32_t getLayerPriority() const { return d_layerPriority; }
    bool operator<(const LayerSpecification& other) const { return d_layerPriority < other.d_layerPriority; }
    void writeXMLToStream(XMLSerializer& xml) const;
    // Every section's look and imagery section must exist (UnknownObjectException otherwise).
    void validate() const;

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
    // Layers keep the order they were added in until a draw sorts them by priority (stable).
    void addLayer(const LayerSpecification& layer);
    void clearLayers() { d_layers.clear(); }
    const GuiVector<LayerSpecification>& getLayers() const { return d_layers; }
    // Sorts the layers when needed; the order they draw in.
    const GuiVector<LayerSpecification>& sortedLayers() const;
    bool isClippedToDisplay() const { return d_clipToDisplay; }
    void setClippedToDisplay(bool setting) { d_clipToDisplay = setting; }
    bool needsSorting() const { return d_layersNeedSorting; }
    void notifyLayersChanged() { d_layersNeedSorting = true; }

    void render(Window& srcWindow, const ColourRect* modColours = nullptr, const Rect* clipper = nullptr) const;
    void render(Window& srcWindow, const Rect& baseRect, const ColourRect* modColours = nullptr,
                const Rect* clipper = nullptr) const;
    void writeXML(XMLSerializer& xml) const;
    void validateSections() const;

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
    void setAreaName(const String& name) { d_name = name; }
    const ComponentArea& getArea() const { return d_area; }
    void setArea(const ComponentArea& area) { d_area = area; }
    void writeXML(XMLSerializer& xml) const;
    void validate() const { d_area.validateDimensions(); }

private:
    friend class LookReflection;
    String d_name;
    ComponentArea d_area;
};

} // namespace Weft
