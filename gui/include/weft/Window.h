// The node of the GUI's window tree and the base of every widget: a named, typed window with a unified area,
// text, font, alpha, visibility, enabled and active states, input capture, user strings, children and a draw
// list. It is at once a property receiver (its named properties are mirrored into the engine's reflection) and
// an event set. Windows are made and destroyed by the window manager; a window never deletes itself.
#pragma once

#include "weft/Colour.h"
#include "weft/Enums.h"
#include "weft/EventArgs.h"
#include "weft/EventSet.h"
#include "weft/PropertyReceiver.h"
#include "weft/RenderedString.h"
#include "weft/SimpleData.h"
#include "weft/String.h"
#include "weft/UDim.h"
#include "weft/Vector.h"

#include <cstdint>

namespace Weft
{

class DragContainer;
class Font;
class GeometryBuffer;
class Image;
class RenderEffect;
class RenderedStringParser;
class RenderingSurface;
class RenderingWindow;
class TargetRoot;
class Tooltip;
class WindowAnimationSet;
class WindowRenderer;
class XMLSerializer;

// What a window draws into: the surface, the window owning it (null for a rendering root), the surface's
// offset on screen and the render queue.
struct RenderingContext
{
    RenderingSurface* surface = nullptr;
    const class Window* owner = nullptr;
    Vector2 offset{0.0f, 0.0f};
    RenderQueueID queue = RQ_BASE;
};

// A visual-order mapping of bidirectional text; nothing in the GUI makes one yet.
class BiDiVisualMapping : public GuiAllocatedObject
{
public:
    virtual ~BiDiVisualMapping() = default;
    // Rebuilds the visual text from the logical one; false on failure.
    virtual bool updateVisual(const String& logical) = 0;
    virtual const String& getTextVisual() const = 0;
};

class Window : public PropertyInterface, public EventSet
{
public:
    VELA_DECLARE_CLASS()

    // Event names, fired in the namespace "Window".
    static const String& EventNamespace();
    static const String& EventWindowUpdated();
    static const String& EventParentSized();
    static const String& EventSized();
    static const String& EventMoved();
    static const String& EventTextChanged();
    static const String& EventFontChanged();
    static const String& EventAlphaChanged();
    static const String& EventIDChanged();
    static const String& EventActivated();
    static const String& EventDeactivated();
    static const String& EventShown();
    static const String& EventHidden();
    static const String& EventEnabled();
    static const String& EventDisabled();
    static const String& EventClippedByParentChanged();
    static const String& EventDestroyedByParentChanged();
    static const String& EventInheritsAlphaChanged();
    static const String& EventAlwaysOnTopChanged();
    static const String& EventInputCaptureGained();
    static const String& EventInputCaptureLost();
    static const String& EventRenderingStarted();
    static const String& EventRenderingEnded();
    static const String& EventChildAdded();
    static const String& EventChildRemoved();
    static const String& EventDestructionStarted();
    static const String& EventZOrderChanged();
    static const String& EventDragDropItemEnters();
    static const String& EventDragDropItemLeaves();
    static const String& EventDragDropItemDropped();
    static const String& EventVerticalAlignmentChanged();
    static const String& EventHorizontalAlignmentChanged();
    static const String& EventWindowRendererAttached();
    static const String& EventWindowRendererDetached();
    static const String& EventRotated();
    static const String& EventNonClientChanged();
    static const String& EventTextParsingChanged();
    static const String& EventMarginChanged();
    static const String& EventMouseEntersArea();
    static const String& EventMouseLeavesArea();
    static const String& EventMouseEnters();
    static const String& EventMouseLeaves();
    static const String& EventMouseMove();
    static const String& EventMouseWheel();
    static const String& EventMouseButtonDown();
    static const String& EventMouseButtonUp();
    static const String& EventMouseClick();
    static const String& EventMouseDoubleClick();
    static const String& EventMouseTripleClick();
    static const String& EventKeyDown();
    static const String& EventKeyUp();
    static const String& EventCharacterKey();
    static const String& EventImeProcess();
    // "__auto_" and "__auto_tooltip__".
    static const String& AutoWidgetNameSuffix();
    static const String& TooltipNameSuffix();

    Window(const String& type, const String& name);
    ~Window() override;

    // ---- identity and tree ----
    const String& getType() const { return d_weaveType.empty() ? d_type : d_weaveType; }
    const String& getName() const { return d_name; }
    const String& getPlainType() const { return d_type; }
    const String& getWeaveType() const { return d_weaveType; }
    void setWeaveType(const String& type) { d_weaveType = type; }
    bool isAutoWindow() const { return d_autoWindow; }
    bool testClassName(const String& className) const { return testClassName_impl(className); }
    unsigned int getID() const { return d_ID; }
    void setID(unsigned int ID);
    bool isDestroyedByParent() const { return d_destroyedByParent; }
    void setDestroyedByParent(bool setting);
    bool isInitialising() const { return d_initialising; }
    bool isDestructionStarted() const { return d_destructionStarted; }
    // The first target root set on the window or an ancestor, else the GUI system.
    TargetRoot* getSystem() const;
    void setGUISystem(TargetRoot* system) { d_system = system; }
    void* getUserData() const { return d_userData; }
    void setUserData(void* data) { d_userData = data; }
    void setUserString(const String& name, const String& value);
    bool isUserStringDefined(const String& name) const;
    const String& getUserString(const String& name) const;

    Window* getParent() const { return d_parent; }
    size_t getChildCount() const { return d_children.size(); }
    Window* getChildAtIdx(size_t idx) const { return d_children[idx]; }
    Window* getRootWindow();
    bool isChild(const String& name) const;
    bool isChild(unsigned int ID) const;
    bool isChild(const Window* window) const;
    bool isChildRecursive(unsigned int ID) const;
    Window* getChild(const String& name) const;
    Window* getChild(unsigned int ID) const;
    Window* getChildRecursive(const String& name) const;
    Window* getChildRecursive(unsigned int ID) const;
    bool isAncestor(const String& name) const;
    bool isAncestor(unsigned int ID) const;
    bool isAncestor(const Window* window) const;
    void addChildWindow(Window* window);
    void addChildWindow(const String& name);
    void removeChildWindow(Window* window);
    void removeChildWindow(const String& name);
    void removeChildWindow(unsigned int ID);
    const GuiVector<Window*>& getDrawList() const { return d_drawList; }

    // ---- area ----
    const URect& getArea() const { return d_area; }
    const UVector2& getPosition() const { return d_area.d_min; }
    const UDim& getXPosition() const { return d_area.d_min.d_x; }
    const UDim& getYPosition() const { return d_area.d_min.d_y; }
    UVector2 getSize() const { return d_area.getSize(); }
    UDim getWidth() const { return d_area.getSize().d_x; }
    UDim getHeight() const { return d_area.getSize().d_y; }
    const UVector2& getMinSize() const { return d_minSize; }
    const UVector2& getMaxSize() const { return d_maxSize; }
    const Size& getPixelSize() const { return d_pixelSize; }
    Size getParentPixelSize() const;
    float getParentPixelWidth() const { return getParentPixelSize().d_width; }
    float getParentPixelHeight() const { return getParentPixelSize().d_height; }
    HorizontalAlignment getHorizontalAlignment() const { return d_horzAlign; }
    VerticalAlignment getVerticalAlignment() const { return d_vertAlign; }
    const Vector3& getRotation() const { return d_rotation; }
    float getXRotation() const { return d_rotation.d_x; }
    float getYRotation() const { return d_rotation.d_y; }
    float getZRotation() const { return d_rotation.d_z; }
    const UBox& getMargin() const { return d_margin; }
    bool isClippedByParent() const { return d_clippedByParent; }
    bool isNonClientWindow() const { return d_nonClientContent; }

    void setArea(const UDim& xpos, const UDim& ypos, const UDim& width, const UDim& height);
    void setArea(const UVector2& pos, const UVector2& size);
    void setArea(const URect& area);
    void setPosition(const UVector2& pos);
    void setXPosition(const UDim& x);
    void setYPosition(const UDim& y);
    void setSize(const UVector2& size);
    void setWidth(const UDim& width);
    void setHeight(const UDim& height);
    void setMaxSize(const UVector2& size);
    void setMinSize(const UVector2& size);
    void setHorizontalAlignment(HorizontalAlignment alignment);
    void setVerticalAlignment(VerticalAlignment alignment);
    void setRotation(const Vector3& rotation);
    void setXRotation(float x);
    void setYRotation(float y);
    void setZRotation(float z);
    void setClippedByParent(bool setting);
    void setNonClientWindow(bool setting);
    virtual void setMargin(const UBox& margin);

    const Rect& getUnclippedOuterRect() const;
    const Rect& getUnclippedInnerRect() const;
    const Rect& getOuterRectClipper() const;
    const Rect& getInnerRectClipper() const;
    const Rect& getHitTestRect() const;
    const Rect& getUnclippedRect(bool inner) const { return inner ? getUnclippedInnerRect() : getUnclippedOuterRect(); }
    const Rect& getClipRect(bool nonClient = false) const
    {
        return nonClient ? getOuterRectClipper() : getInnerRectClipper();
    }
    Rect computeUnclippedRect(bool outer) const
    {
        return outer ? computeUnclippedOuterRect() : computeUnclippedInnerRect();
    }
    // The rectangles in which child windows are placed (client and non-client).
    const Rect& getChildWindowContentArea(bool nonClient = false) const
    {
        return nonClient ? getUnclippedOuterRect() : getUnclippedInnerRect();
    }
    virtual bool isHit(const Vector2& position, bool allowDisabled = false) const;
    Window* getChildAtPosition(const Vector2& position) const;
    Window* getTargetChildAtPosition(const Vector2& position, bool allowDisabled = false) const;
    Vector2 getUnprojectedPosition(const Vector2& position) const;
    void notifyScreenAreaChanged(bool recursive = true);
    void notifyClippingChanged();

    // Class-wide switch: top-level windows of the sheet are kept on screen when they move.
    static void setKeepOnScreen(bool setting) { s_keepOnScreen = setting; }
    static bool isKeepOnScreen() { return s_keepOnScreen; }

    // ---- states, z-order, activation, capture ----
    bool isVisible(bool localOnly = false) const;
    bool isEffectiveVisible() const { return isVisible(false); }
    bool isDisabled(bool localOnly = false) const;
    bool isEffectiveDisabled() const { return isDisabled(false); }
    bool isActive() const;
    void setVisible(bool setting);
    void show() { setVisible(true); }
    void hide() { setVisible(false); }
    void setEnabled(bool setting);
    void setDisabled(bool setting) { setEnabled(!setting); }
    void enable() { setEnabled(true); }
    void disable() { setEnabled(false); }
    void activate();
    void deactivate();
    Window* getActiveChild();
    const Window* getActiveChild() const { return const_cast<Window*>(this)->getActiveChild(); }
    Window* getActiveSibling();
    void moveToFront() { moveToFront_impl(false); }
    void moveToBack();
    void moveInFront(const Window* window);
    void moveBehind(const Window* window);
    bool isInFront(const Window& window) const;
    bool isBehind(const Window& window) const;
    size_t getZIndexFromTop() const;
    bool isTopOfZOrder() const;
    void setAlwaysOnTop(bool setting);
    bool isAlwaysOnTop() const { return d_alwaysOnTop; }
    void setZOrderingEnabled(bool setting) { d_zOrderingEnabled = setting; }
    bool isZOrderingEnabled() const { return d_zOrderingEnabled; }
    void setRiseOnClickEnabled(bool setting) { d_riseOnClick = setting; }
    bool isRiseOnClickEnabled() const { return d_riseOnClick; }
    void setModalState(bool setting);
    bool getModalState() const;
    bool captureInput();
    void releaseInput();
    bool isCapturedByThis() const { return s_captureWindow == this; }
    static Window* getCaptureWindow() { return s_captureWindow; }
    void setRestoreCapture(bool setting);
    bool restoresOldCapture() const { return d_restoreOldCapture; }
    void setDistributesCapturedInputs(bool setting) { d_distCapturedInputs = setting; }
    bool distributesCapturedInputs() const { return d_distCapturedInputs; }

    // ---- input settings, tooltips, cursor ----
    void setMouseInputPropagationEnabled(bool setting) { d_propagateMouseInputs = setting; }
    bool isMouseInputPropagationEnabled() const { return d_propagateMouseInputs; }
    void setWantsMultiClickEvents(bool setting) { d_wantsMultiClicks = setting; }
    bool wantsMultiClickEvents() const { return d_wantsMultiClicks; }
    void setMousePassThroughEnabled(bool setting) { d_mousePassThroughEnabled = setting; }
    bool isMousePassThroughEnabled() const { return d_mousePassThroughEnabled; }
    void setDragDropTarget(bool setting) { d_dragDropTarget = setting; }
    bool isDragDropTarget() const { return d_dragDropTarget; }
    void setMouseAutoRepeatEnabled(bool setting);
    bool isMouseAutoRepeatEnabled() const { return d_autoRepeat; }
    void setAutoRepeatDelay(float delay) { d_repeatDelay = delay; }
    float getAutoRepeatDelay() const { return d_repeatDelay; }
    void setAutoRepeatRate(float rate) { d_repeatRate = rate; }
    float getAutoRepeatRate() const { return d_repeatRate; }
    void notifyDragDropItemEnters(DragContainer* item);
    void notifyDragDropItemLeaves(DragContainer* item);
    void notifyDragDropItemDropped(DragContainer* item);

    Tooltip* getTooltip() const;
    bool isUsingDefaultTooltip() const { return d_customTip == nullptr; }
    void setTooltip(Tooltip* tooltip);
    void setTooltipType(const String& tooltipType);
    String getTooltipType() const;
    void setTooltipText(const String& tip);
    const String& getTooltipText() const;
    void setInheritsTooltipText(bool setting) { d_inheritsTipText = setting; }
    bool inheritsTooltipText() const { return d_inheritsTipText; }

    const Image* getMouseCursor() const { return getMouseCursor(true); }
    const Image* getMouseCursor(bool useDefault) const;
    // The window's own value, the default-cursor value included.
    const Image* getOwnMouseCursor() const { return d_mouseCursor; }
    void setMouseCursor(const Image* image);
    void setMouseCursor(MouseCursorImage image);
    void setMouseCursor(const String& imageset, const String& imageName);

    // ---- update and drawing ----
    virtual void update(float elapsed);
    void setUpdateMode(WindowUpdateMode mode) { d_updateMode = mode; }
    WindowUpdateMode getUpdateMode() const { return d_updateMode; }
    void invalidate() { invalidate(false); }
    void invalidate(bool recursive);
    void invalidateRenderingSurface();
    void render();
    GeometryBuffer& getGeometryBuffer() { return *d_geometry; }
    void getRenderingContext(RenderingContext& ctx) const;
    RenderingSurface* getRenderingSurface() const { return d_surface; }
    RenderingSurface& getTargetRenderingSurface() const;
    void setRenderingSurface(RenderingSurface* surface);
    bool isUsingAutoRenderingSurface() const { return d_autoRenderingWindow; }
    void setUsingAutoRenderingSurface(bool setting);
    void allocateRenderingWindow();
    void releaseRenderingWindow();
    void transferChildSurfaces();
    void updateGeometryRenderSettings();
    float getAlpha() const { return d_alpha; }
    void setAlpha(float alpha);
    float getEffectiveAlpha() const;
    bool inheritsAlpha() const { return d_inheritsAlpha; }
    void setInheritsAlpha(bool setting);
    void setGeometryRenderEffectType(const String& name);
    const String& getGeometryRenderEffectType() const;
    void setPropertyAnimationFile(const String& name);
    const String& getPropertyAnimationFile() const;
    // Made on first use; it lives as long as the window.
    WindowAnimationSet& getWindowAnimationSet();
    bool isRedrawNeeded() const { return d_needsRedraw; }

    // ---- renderer, look, text and font ----
    void setWindowRenderer(const String& name);
    WindowRenderer* getWindowRenderer() const { return d_windowRenderer; }
    String getWindowRendererName() const;
    const String& getLookNFeel() const { return d_lookName; }
    virtual void setLookNFeel(const String& look);
    void switchLookScheme(const String& look, const String& renderer);
    virtual void performChildWindowLayout();
    void setText(const String& text);
    const String& getText() const;
    void insertText(const String& text, size_t position);
    void appendText(const String& text);
    const String& getTextVisual() const;
    const RenderedString& getRenderedString() const;
    virtual RenderedStringParser* getRenderedStringParser() const;
    RenderedStringParser* getCustomRenderedStringParser() const { return d_customStringParser; }
    void setCustomRenderedStringParser(RenderedStringParser* parser);
    void setTextParsingMode(EnumTextParserType mode);
    EnumTextParserType getTextParsingMode() const { return EnumTextParserType(d_textParsingMode); }
    bool isTextParsingEnabled() const { return d_textParsingMode != TPT_DEFAULT; }
    void setTextParsingEnabled(bool setting);
    const Font* getFont() const { return getFont(true); }
    const Font* getFont(bool useDefault) const;
    void setFont(const Font* font);
    void setFont(const String& name);
    // The name of getFont(true); empty without any font.
    const String& getFontName();
    Vela::DataBinding::WeftStringData& getTextData() { return d_textData; }

    // ---- XML, cloning, renaming, data binding ----
    virtual void writeXMLToStream(XMLSerializer& xml) const;
    bool isPropertyAtDefault(const Property* property) const;
    void setWritingXMLAllowed(bool allow) { d_allowWriteXML = allow; }
    bool isWritingXMLAllowed() const { return d_allowWriteXML; }
    // The engine object copy stays reachable beside the window copy.
    using Vela::VelaObject::clone;
    Window* clone(const String& newName, bool deepCopy = true) const;
    virtual void clonePropertiesTo(Window& target) const;
    virtual void cloneChildWidgetsTo(Window& target) const;
    void rename(const String& newName);

    // Feeds the window's data member behind a bindable property from the source (a property that is not
    // bindable is ignored); the member is then refreshed every update.
    void bindProperty(const String& propertyName, Vela::DataBinding::SimpleDataBase& source);
    // Takes the member of a bound property off its source.
    void unbindProperty(const String& propertyName);
    // Connects the target member of the window to the source and lists it among the window's bindings.
    static void bindData(Vela::DataBinding::SimpleDataBase& source, Window& window,
                         Vela::DataBinding::SimpleDataBase& target);
    bool isDataBound(const Vela::DataBinding::SimpleDataBase& member) const
    {
        return d_dataBindings.count(const_cast<Vela::DataBinding::SimpleDataBase*>(&member)) != 0;
    }

    // Typed access to string-valued properties, through their text forms.
    void setImageProperty(const String& name, const Image* value);
    const Image* getImageProperty(const String& name) const;
    void setBoolProperty(const String& name, bool value);
    bool getBoolProperty(const String& name) const;
    void setFloatProperty(const String& name, float value);
    float getFloatProperty(const String& name) const;
    void setIntProperty(const String& name, int value);
    int getIntProperty(const String& name) const;
    void setColourProperty(const String& name, const colour& value);
    colour getColourProperty(const String& name) const;
    void setColourRectProperty(const String& name, const ColourRect& value);
    ColourRect getColourRectProperty(const String& name) const;
    void setVertFormatProperty(const String& name, VerticalFormatting value);
    VerticalFormatting getVertFormatProperty(const String& name) const;
    void setHorzFormatProperty(const String& name, HorizontalFormatting value);
    HorizontalFormatting getHorzFormatProperty(const String& name) const;

    // ---- lifecycle ----
    virtual void destroy();
    virtual void beginInitialisation() { d_initialising = true; }
    virtual void endInitialisation() { d_initialising = false; }
    virtual void initialiseComponents() {}

    // ---- handlers (each does the window's own work, then fires its event in "Window") ----
    virtual void onSized(WindowEventArgs& e);
    virtual void onMoved(WindowEventArgs& e);
    virtual void onTextChanged(WindowEventArgs& e);
    virtual void onFontChanged(WindowEventArgs& e);
    virtual void onAlphaChanged(WindowEventArgs& e);
    virtual void onIDChanged(WindowEventArgs& e);
    virtual void onShown(WindowEventArgs& e);
    virtual void onHidden(WindowEventArgs& e);
    virtual void onEnabled(WindowEventArgs& e);
    virtual void onDisabled(WindowEventArgs& e);
    virtual void onClippingChanged(WindowEventArgs& e);
    virtual void onParentDestroyChanged(WindowEventArgs& e);
    virtual void onInheritsAlphaChanged(WindowEventArgs& e);
    virtual void onAlwaysOnTopChanged(WindowEventArgs& e);
    virtual void onCaptureGained(WindowEventArgs& e);
    virtual void onCaptureLost(WindowEventArgs& e);
    virtual void onRenderingStarted(WindowEventArgs& e);
    virtual void onRenderingEnded(WindowEventArgs& e);
    virtual void onZChanged(WindowEventArgs& e);
    virtual void onDestructionStarted(WindowEventArgs& e);
    virtual void onActivated(ActivationEventArgs& e);
    virtual void onDeactivated(ActivationEventArgs& e);
    virtual void onParentSized(WindowEventArgs& e);
    virtual void onChildAdded(WindowEventArgs& e);
    virtual void onChildRemoved(WindowEventArgs& e);
    virtual void onMouseEntersArea(MouseEventArgs& e);
    virtual void onMouseLeavesArea(MouseEventArgs& e);
    virtual void onMouseEnters(MouseEventArgs& e);
    virtual void onMouseLeaves(MouseEventArgs& e);
    virtual void onMouseMove(MouseEventArgs& e);
    virtual void onMouseWheel(MouseEventArgs& e);
    virtual void onMouseButtonDown(MouseEventArgs& e);
    virtual void onMouseButtonUp(MouseEventArgs& e);
    virtual void onMouseClicked(MouseEventArgs& e);
    virtual void onMouseDoubleClicked(MouseEventArgs& e);
    virtual void onMouseTripleClicked(MouseEventArgs& e);
    virtual void onKeyDown(KeyEventArgs& e);
    virtual void onKeyUp(KeyEventArgs& e);
    virtual void onCharacter(KeyEventArgs& e);
    virtual void onDragDropItemEnters(DragDropEventArgs& e);
    virtual void onDragDropItemLeaves(DragDropEventArgs& e);
    virtual void onDragDropItemDropped(DragDropEventArgs& e);
    virtual void onVerticalAlignmentChanged(WindowEventArgs& e);
    virtual void onHorizontalAlignmentChanged(WindowEventArgs& e);
    virtual void onWindowRendererAttached(WindowEventArgs& e);
    virtual void onWindowRendererDetached(WindowEventArgs& e);
    virtual void onRotated(WindowEventArgs& e);
    virtual void onNonClientChanged(WindowEventArgs& e);
    virtual void onTextParsingChanged(WindowEventArgs& e);
    virtual void onMarginChanged(WindowEventArgs& e);
    virtual void onImeProcess(ImeEventArgs& e);

protected:
    friend class WindowManager;
    friend class WindowRenderer;

    virtual Rect getUnclippedInnerRect_impl() const;
    virtual void getRenderingContext_impl(RenderingContext& ctx) const;
    virtual void releaseLookNFeel();
    // Applies d_lookName.
    virtual void setLookNFeel();
    virtual void updateSelf(float elapsed);
    virtual void drawSelf(const RenderingContext& ctx);
    virtual void populateGeometryBuffer() {}
    virtual bool testClassName_impl(const String& className) const;
    virtual bool validateWindowRenderer(const String& name) const;
    virtual void cleanupChildren();
    virtual void addChild_impl(Window* window);
    virtual void removeChild_impl(Window* window);
    virtual void onZChange_impl();
    virtual bool moveToFront_impl(bool byClick);
    virtual Rect getUnclippedOuterRect_impl() const;
    virtual Rect getOuterRectClipper_impl() const;
    virtual Rect getInnerRectClipper_impl() const;
    virtual Rect getHitTestRect_impl() const;
    virtual Rect computeUnclippedOuterRect() const { return getUnclippedOuterRect_impl(); }
    virtual Rect computeUnclippedInnerRect() const { return getUnclippedInnerRect_impl(); }
    virtual int writePropertiesXML(XMLSerializer& xml) const;
    virtual int writeEventsXML(XMLSerializer& xml) const;
    virtual int writeChildWindowsXML(XMLSerializer& xml) const;
    virtual bool writeAutoChildWindowXML(XMLSerializer& xml) const;

    // Fires the event in the namespace "Window".
    void fireWindowEvent(const String& name, EventArgs& args) { fireEvent(name, args, EventNamespace()); }

    void addStandardProperties();
    // Marks all five cached rectangles out of date.
    void invalidateRectCaches();
    // Directly after (in front of) or before the sibling in the draw list, under moveInFront's conditions.
    void moveNextTo(const Window* window, bool inFront);
    // The handler for every child whose own enabled flag is set, then a redraw of this window.
    void notifyEnabledChildren(void (Window::*handler)(WindowEventArgs&));
    // Whether the window's own hit-test area can lie outside its parent's (see d_freeDescendants).
    bool isFreeOfParentHitArea() const;
    // Adds the delta to the counts of this window and every ancestor.
    void addFreeDescendants(ptrdiff_t delta);
    void setSurfaceField(RenderingSurface* surface);
    // The search behind getChildAtPosition (target false) and getTargetChildAtPosition (target true), for a
    // window known to be visible with all its ancestors.
    Window* findChildAt(const Vector2& position, bool target, bool allowDisabled) const;
    void setArea_impl(const UVector2& pos, const UVector2& size, bool topLeftSizing = false, bool fireEvents = true);
    // Constrains a unified size to the minimum and maximum; true when it changed.
    bool constrainToMinSize(const Size& baseSize, UVector2& size) const;
    bool constrainToMaxSize(const Size& baseSize, UVector2& size) const;
    Size getBaseSizeForSize() const;
    Rect getParentElementClipIntersection(const Rect& unclippedArea) const;
    bool isInnerRectSizeChanged() const;
    void invalidate_impl(bool recursive);
    void markRedraw();
    void addWindowToDrawList(Window& window, bool atBack = false);
    void removeWindowFromDrawList(const Window& window);
    bool isMouseEventTargetRoot() const;
    void generateAutoRepeatEvent(MouseButton button);
    void bubbleMouse(void (Window::*handler)(MouseEventArgs&), MouseEventArgs& e, bool countClick);
    void bubbleKey(void (Window::*handler)(KeyEventArgs&), KeyEventArgs& e);
    void showCursorImage(const Image* image) const;
    void initialiseClippers(const RenderingContext& ctx);
    // The new parent's surfaces after an attach or detach.
    void onParentChanged();
    void writeAutoWindowContents(XMLSerializer& xml) const;

    String d_type;
    String d_name;
    String d_weaveType;
    bool d_autoWindow;
    bool d_initialising = false;
    bool d_destructionStarted = false;
    bool d_enabled = true;
    bool d_visible = true;
    bool d_active = false;
    GuiVector<Window*> d_children;
    GuiVector<Window*> d_drawList;
    Window* d_parent = nullptr;
    bool d_destroyedByParent = true;
    bool d_clippedByParent = true;
    // How many windows below this one can be hit outside this window's hit-test rectangle: those not clipped
    // by their parent and those with a rendering window of their own. While none, a point outside the
    // rectangle cannot hit anything below and the search for the window at a point skips the subtree.
    size_t d_freeDescendants = 0;
    bool d_nonClientContent = false;
    String d_lookName;
    WindowRenderer* d_windowRenderer = nullptr;
    GeometryBuffer* d_geometry = nullptr;
    RenderingSurface* d_surface = nullptr;
    bool d_needsRedraw = true;
    bool d_autoRenderingWindow = false;
    const Image* d_mouseCursor;
    float d_alpha = 1.0f;
    bool d_inheritsAlpha = true;
    Window* d_oldCapture = nullptr;
    bool d_restoreOldCapture = false;
    bool d_distCapturedInputs = false;
    const Font* d_font = nullptr;
    Vela::DataBinding::WeftStringData d_textData;
    BiDiVisualMapping* d_bidiVisualMapping = nullptr;
    mutable bool d_bidiDataValid = false;
    mutable RenderedString d_renderedString;
    mutable bool d_renderedStringValid = false;
    RenderedStringParser* d_customStringParser = nullptr;
    int d_textParsingMode = TPT_BASIC;
    UBox d_margin;
    unsigned int d_ID = 0;
    void* d_userData = nullptr;
    GuiMap<String, String, String::FastLessCompare> d_userStrings;
    bool d_alwaysOnTop = false;
    bool d_riseOnClick = true;
    bool d_zOrderingEnabled = true;
    bool d_wantsMultiClicks = true;
    bool d_mousePassThroughEnabled = false;
    bool d_autoRepeat = false;
    float d_repeatDelay = 0.3f;
    float d_repeatRate = 0.06f;
    MouseButton d_repeatButton = NoButton;
    bool d_repeating = false;
    float d_repeatElapsed = 0.0f;
    bool d_dragDropTarget = true;
    String d_tooltipText;
    Tooltip* d_customTip = nullptr;
    bool d_weOwnTip = false;
    bool d_inheritsTipText = true;
    bool d_allowWriteXML = true;
    URect d_area;
    Size d_pixelSize{0.0f, 0.0f};
    UVector2 d_minSize;
    UVector2 d_maxSize;
    HorizontalAlignment d_horzAlign = HA_LEFT;
    VerticalAlignment d_vertAlign = VA_TOP;
    Vector3 d_rotation{0.0f, 0.0f, 0.0f};
    mutable Rect d_outerUnclippedRect{0.0f, 0.0f, 0.0f, 0.0f};
    mutable Rect d_innerUnclippedRect{0.0f, 0.0f, 0.0f, 0.0f};
    mutable Rect d_outerRectClipper{0.0f, 0.0f, 0.0f, 0.0f};
    mutable Rect d_innerRectClipper{0.0f, 0.0f, 0.0f, 0.0f};
    mutable Rect d_hitTestRect{0.0f, 0.0f, 0.0f, 0.0f};
    mutable bool d_outerUnclippedRectValid = false;
    mutable bool d_innerUnclippedRectValid = false;
    mutable bool d_outerRectClipperValid = false;
    mutable bool d_innerRectClipperValid = false;
    mutable bool d_hitTestRectValid = false;
    WindowUpdateMode d_updateMode = WUM_VISIBLE;
    bool d_propagateMouseInputs = false;
    WindowAnimationSet* d_animationSet = nullptr;
    GuiSet<Vela::DataBinding::SimpleDataBase*> d_dataBindings;
    TargetRoot* d_system = nullptr;

    static inline Window* s_captureWindow = nullptr;
    static inline bool s_keepOnScreen = false;
};

} // namespace Weft
