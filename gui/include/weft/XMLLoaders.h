// The XML handlers that build imagesets, fonts, widget looks and window layouts from their files.
#pragma once

#include "weft/WindowManager.h"
#include "weft/XMLHandler.h"

namespace Weft
{

class Font;
class Imageset;
class WidgetLookFeel;
class WidgetLookManager;
class Window;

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
    Imageset* d_imageset = nullptr;
    mutable bool d_objectRead = false;
    String d_resourceGroup;
    int d_depth = 0;
};

// Parses one font file at once; the font is made by the font manager's factory of its type.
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
    Font* d_font = nullptr;
    mutable bool d_objectRead = false;
    String d_resourceGroup;
    int d_depth = 0;
};

// Builds the widget looks of a look-and-feel file, keeping each look's name and its property initialisers, and
// hands each to the manager when its element ends.
class Weave_xmlHandler : public XMLHandler
{
public:
    explicit Weave_xmlHandler(WidgetLookManager& manager);
    ~Weave_xmlHandler() override;

    void elementStart(const String& element, const XMLAttributes& attributes) override;
    void elementEnd(const String& element) override;

private:
    WidgetLookManager& d_manager;
    WidgetLookFeel* d_widgetlook = nullptr;
    int d_depth = 0;
    // Depth of the look's own element, so only its direct "Property" children are its initialisers.
    int d_lookDepth = 0;
    bool d_rootSeen = false;
};

// Builds the windows of a layout file, names prefixed, properties applied through the callback.
class GUILayout_xmlHandler : public XMLHandler
{
public:
    GUILayout_xmlHandler(const String& namePrefix, WindowManager::PropertyCallback* callback, void* userdata);
    ~GUILayout_xmlHandler() override;

    Window* getLayoutRootWindow() const { return d_root; }
    // Destroys every window the handler made; used when the layout fails.
    void cleanupLoadedWindows();

    void elementStart(const String& element, const XMLAttributes& attributes) override;
    void elementEnd(const String& element) override;
    void text(const String& text) override;

private:
    void applyPendingProperty();

    Window* d_root = nullptr;
    // Each open window and whether it was made by this handler (auto windows are found, not made).
    GuiVector<std::pair<Window*, bool>> d_stack;
    String d_layoutParent;
    const String& d_namingPrefix;
    WindowManager::PropertyCallback* d_propertyCallback;
    void* d_userData;
    String d_propertyName;
    String d_propertyValue;
    bool d_inProperty = false;
    int d_depth = 0;
};

// The deepest nesting of elements a GUI XML file may have.
inline constexpr int kMaxXmlDepth = 256;

} // namespace Weft
