// The XML handlers that build imagesets, fonts, widget looks and window layouts from their files.
#pragma once

#include "weft/Colour.h"
#include "weft/Dimensions.h"
#include "weft/Enums.h"
#include "weft/WindowManager.h"
#include "weft/XMLHandler.h"

#include <memory>

namespace Weft
{

class ComponentArea;
class FrameComponent;
class Font;
class ImageryComponent;
class ImagerySection;
class Imageset;
class LayerSpecification;
class NamedArea;
class PropertyLinkDefinition;
class SectionSpecification;
class StateImagery;
class TextComponent;
class WidgetComponent;
class WidgetLookFeel;
class WidgetLookManager;
class Window;

// The deepest nesting of elements a GUI XML file may have.
inline constexpr int kMaxXmlDepth = 256;

// Parses one imageset file at once into a new imageset.
class Imageset_xmlHandler : public XMLHandler
{
public:
    Imageset_xmlHandler(const String& filename, const String& resourceGroup);
    // Deletes the imageset unless it was handed over.
    ~Imageset_xmlHandler() override;

    // InvalidRequestException when no imageset was read.
    const String& getName() const;
    Imageset& getObject() const;

    void elementStart(const String& element, const XMLAttributes& attributes) override;
    void elementEnd(const String& element) override;

private:
    void elementImagesetStart(const XMLAttributes& attributes);
    void elementImageStart(const XMLAttributes& attributes);

    Imageset* d_imageset = nullptr;
    mutable bool d_objectRead = false;
    String d_resourceGroup;
};

// Parses one font file at once; the font is made by the font manager's "FontSystem" factory.
class Font_xmlHandler : public XMLHandler
{
public:
    Font_xmlHandler(const String& filename, const String& resourceGroup);
    ~Font_xmlHandler() override;

    const String& getName() const;
    Font& getObject() const;

    void elementStart(const String& element, const XMLAttributes& attributes) override;
    void elementEnd(const String& element) override;

private:
    void elementFontStart(const XMLAttributes& attributes);

    Font* d_font = nullptr;
    mutable bool d_objectRead = false;
    String d_resourceGroup;
};

// Builds the widget looks of a look-and-feel file: each object when its start tag is read, handed to its
// container when its end tag is; a finished look goes to the manager. Elements nested against the rules end the
// parse with InvalidRequestException.
class Weave_xmlHandler : public ChainedXMLHandler
{
public:
    explicit Weave_xmlHandler(WidgetLookManager& manager);
    ~Weave_xmlHandler() override;

protected:
    void elementStartLocal(const String& element, const XMLAttributes& attributes) override;
    void elementEndLocal(const String& element) override;

private:
    using StartHandler = void (Weave_xmlHandler::*)(const XMLAttributes&);
    using EndHandler = void (Weave_xmlHandler::*)();

    // InvalidRequestException naming the element when a rule of nesting does not hold.
    void require(bool condition, const char* element, const char* rule) const;
    // The colour of an attribute (eight hexadecimal digits), else InvalidRequestException.
    static colour readColour(const XMLAttributes& attributes, const char* name);
    void applyColours(const ColourRect& colours);
    void applyColourProperty(const String& name, bool isRect);
    VerticalFormatting readVertFormat(const XMLAttributes& attributes) const;
    HorizontalFormatting readHorzFormat(const XMLAttributes& attributes) const;

    void elementWeaveStart(const XMLAttributes&);
    void elementWidgetLookStart(const XMLAttributes&);
    void elementChildStart(const XMLAttributes&);
    void elementImagerySectionStart(const XMLAttributes&);
    void elementStateImageryStart(const XMLAttributes&);
    void elementLayerStart(const XMLAttributes&);
    void elementSectionStart(const XMLAttributes&);
    void elementImageryComponentStart(const XMLAttributes&);
    void elementTextComponentStart(const XMLAttributes&);
    void elementFrameComponentStart(const XMLAttributes&);
    void elementAreaStart(const XMLAttributes&);
    void elementNamedAreaStart(const XMLAttributes&);
    void elementImageStart(const XMLAttributes&);
    void elementImagePropertyStart(const XMLAttributes&);
    void elementColoursStart(const XMLAttributes&);
    void elementColourStart(const XMLAttributes&);
    void elementColourPropertyStart(const XMLAttributes&);
    void elementColourRectPropertyStart(const XMLAttributes&);
    void elementVertFormatStart(const XMLAttributes&);
    void elementHorzFormatStart(const XMLAttributes&);
    void elementVertFormatPropertyStart(const XMLAttributes&);
    void elementHorzFormatPropertyStart(const XMLAttributes&);
    void elementTopFormatStart(const XMLAttributes&);
    void elementBottomFormatStart(const XMLAttributes&);
    void elementLeftFormatStart(const XMLAttributes&);
    void elementRightFormatStart(const XMLAttributes&);
    void elementTopFormatPropertyStart(const XMLAttributes&);
    void elementBottomFormatPropertyStart(const XMLAttributes&);
    void elementLeftFormatPropertyStart(const XMLAttributes&);
    void elementRightFormatPropertyStart(const XMLAttributes&);
    void elementTextStart(const XMLAttributes&);
    void elementTextPropertyStart(const XMLAttributes&);
    void elementFontPropertyStart(const XMLAttributes&);
    void elementAreaPropertyStart(const XMLAttributes&);
    void elementVertAlignmentStart(const XMLAttributes&);
    void elementHorzAlignmentStart(const XMLAttributes&);
    void elementPropertyStart(const XMLAttributes&);
    void elementPropertyDefinitionStart(const XMLAttributes&);
    void elementPropertyLinkDefinitionStart(const XMLAttributes&);
    void elementPropertyLinkTargetStart(const XMLAttributes&);
    void elementAnimationDefinitionStart(const XMLAttributes&);

    void elementWeaveEnd();
    void elementWidgetLookEnd();
    void elementChildEnd();
    void elementImagerySectionEnd();
    void elementStateImageryEnd();
    void elementLayerEnd();
    void elementSectionEnd();
    void elementImageryComponentEnd();
    void elementTextComponentEnd();
    void elementFrameComponentEnd();
    void elementAreaEnd();
    void elementNamedAreaEnd();
    void elementPropertyLinkDefinitionEnd();

    WidgetLookManager& d_manager;
    GuiMap<String, StartHandler, String::FastLessCompare> d_startHandlers;
    GuiMap<String, EndHandler, String::FastLessCompare> d_endHandlers;
    std::unique_ptr<WidgetLookFeel> d_widgetlook;
    std::unique_ptr<WidgetComponent> d_childcomponent;
    std::unique_ptr<ImagerySection> d_imagerysection;
    std::unique_ptr<StateImagery> d_stateimagery;
    std::unique_ptr<LayerSpecification> d_layer;
    std::unique_ptr<SectionSpecification> d_section;
    std::unique_ptr<ImageryComponent> d_imagerycomponent;
    std::unique_ptr<ComponentArea> d_area;
    Dimension d_dimension;
    std::unique_ptr<TextComponent> d_textcomponent;
    std::unique_ptr<NamedArea> d_namedArea;
    std::unique_ptr<FrameComponent> d_framecomponent;
    std::unique_ptr<PropertyLinkDefinition> d_propertyLink;
    bool d_rootSeen = false;
};

// Builds the windows of a layout file, names prefixed, properties applied through the callback. A failed load
// destroys every window it made.
class GUILayout_xmlHandler : public XMLHandler
{
public:
    GUILayout_xmlHandler(const String& namePrefix, WindowManager::PropertyCallback* callback, void* userdata);
    ~GUILayout_xmlHandler() override;

    Window* getLayoutRootWindow() const { return d_root; }
    // Destroys every open window the handler made; the closed ones are their children.
    void cleanupLoadedWindows();

    void elementStart(const String& element, const XMLAttributes& attributes) override;
    void elementEnd(const String& element) override;
    void text(const String& text) override;

private:
    void elementGUILayoutStart(const XMLAttributes& attributes);
    void elementWindowStart(const XMLAttributes& attributes);
    void elementAutoWindowStart(const XMLAttributes& attributes);
    void elementPropertyStart(const XMLAttributes& attributes);
    void elementLayoutImportStart(const XMLAttributes& attributes);
    void elementEventStart(const XMLAttributes& attributes);
    void elementGUILayoutEnd();
    void elementWindowEnd();
    void elementAutoWindowEnd();
    void elementPropertyEnd();
    void applyProperty(Window& window, const String& name, const String& value);
    // Cleans up, then throws the exception with the message.
    template <class E>
    [[noreturn]] void abort(const String& message, int line);

    Window* d_root = nullptr;
    // Each open window and whether it was made by this handler (auto windows are found, not made).
    GuiVector<std::pair<Window*, bool>> d_stack;
    String d_layoutParent;
    const String& d_namingPrefix;
    WindowManager::PropertyCallback* d_propertyCallback;
    void* d_userData;
    String d_propertyName;
    String d_propertyValue;
    // The top-level window has closed: the layout has its root.
    bool d_rootClosed = false;
};

} // namespace Weft
