// One GUI surface: a rendering root with its own sheet (root window), mouse cursor, keyboard modifier state,
// click tracking, default font, default cursor image and default tooltip. The host feeds it raw input and time
// and it turns them into events on the right window; once per frame the host asks it to render. The GUI system
// is the target root of the main window; further roots serve detached pop-up windows.
#pragma once

#include "weft/EventSet.h"
#include "weft/Vector.h"

#include <cstdint>

namespace Weft
{

class Font;
class Image;
class MouseCursor;
class Renderer;
class RenderingRoot;
class Tooltip;
class Window;

class TargetRoot : public EventSet, public GuiAllocatedObject
{
public:
    static const String& EventNamespace();
    static const String& EventGUISheetChanged();
    static const String& EventSingleClickTimeoutChanged();
    static const String& EventMultiClickTimeoutChanged();
    static const String& EventMultiClickAreaSizeChanged();
    static const String& EventDefaultFontChanged();
    static const String& EventDefaultMouseCursorChanged();
    static const String& EventMouseMoveScalingChanged();
    static const String& EventDisplaySizeChanged();
    // The name of the default tooltip a root makes itself.
    static const String& DefaultTooltipName();

    // Scan codes that change the system keys.
    enum ModifierScanCode : uint32_t
    {
        LeftShift = 42,
        RightShift = 54,
        LeftControl = 29,
        RightControl = 157,
        LeftAlt = 56,
        RightAlt = 184
    };

    TargetRoot(RenderingRoot& root, Renderer& renderer);
    // Deletes the cursor; the sheet and the default tooltip belong to the window manager.
    ~TargetRoot() override;

    bool renderGUI();
    Window* setGUISheet(Window* sheet);
    Window* getGUISheet() const { return d_activeSheet; }
    Renderer* getRenderer() const { return d_renderer; }
    RenderingRoot& getRenderingRoot() const { return *d_renderingRoot; }
    const Font* getDefaultFont() const { return d_defaultFont; }
    void setDefaultFont(const String& name);
    void setDefaultFont(const Font* font);
    Window* getWindowContainingMouse() const { return d_wndWithMouse; }
    Window* getModalTarget() const { return d_modalTarget; }
    void setModalTarget(Window* target) { d_modalTarget = target; }
    uint32_t getSystemKeys() const { return d_sysKeys; }
    bool isSystemKeyDown(uint32_t key) const { return (d_sysKeys & key) != 0; }
    void signalRedraw() { d_gui_redraw = true; }
    bool isRedrawRequested() const { return d_gui_redraw; }
    double getSingleClickTimeout() const { return d_click_timeout; }
    double getMultiClickTimeout() const { return d_dblclick_timeout; }
    const Size& getMultiClickToleranceAreaSize() const { return d_dblclick_size; }
    void setSingleClickTimeout(double timeout);
    void setMultiClickTimeout(double timeout);
    void setMultiClickToleranceAreaSize(const Size& size);
    float getMouseMoveScaling() const { return d_mouseScalingFactor; }
    void setMouseMoveScaling(float scaling);
    bool isMouseClickEventGenerationEnabled() const { return d_generateMouseClickEvents; }
    void setMouseClickEventGenerationEnabled(bool enable) { d_generateMouseClickEvents = enable; }
    const Image* getDefaultMouseCursor() const { return d_defaultMouseCursor; }
    void setDefaultMouseCursor(const Image* image);
    void setDefaultMouseCursor(const String& imageset, const String& image);
    MouseCursor& getMouseCursor() const { return *d_mouseCursor; }
    MouseCursor* getMouseCursorPtr() const { return d_mouseCursor; }
    void setMouseCursor(MouseCursor* cursor) { d_mouseCursor = cursor; }
    Tooltip* getDefaultTooltip();
    void setDefaultTooltip(Tooltip* tooltip);
    void setDefaultTooltip(const String& tooltipType);
    void notifyDisplaySizeChanged(const Size& newSize);
    Size getTargetAreaSize() const;
    void setDrawSheet(bool setting) { d_drawSheet = setting; }
    void invalidateAll();

    bool injectMouseMove(float deltaX, float deltaY);
    bool injectMousePosition(float x, float y);
    bool injectMouseLeaves();
    bool injectMouseButtonDown(MouseButton button);
    bool injectMouseButtonUp(MouseButton button);
    bool injectMouseButtonClick(MouseButton button);
    bool injectMouseButtonDoubleClick(MouseButton button);
    bool injectMouseButtonTripleClick(MouseButton button);
    bool injectMouseWheelChange(float delta);
    bool injectKeyDown(uint32_t keyCode);
    bool injectKeyUp(uint32_t keyCode);
    bool injectChar(utf32 codePoint);
    bool injectImeProcess(uint32_t message, uint32_t wParam, uint32_t lParam);
    bool injectTimePulse(float timeElapsed);
    void releaseMouseButtons();
    // Clears every field that holds the window.
    void notifyWindowDestroyed(const Window* window);
    void requestWindowContainingMouseUpdate() { d_wndWithMouseOutOfDate = true; }

    // The mouse target at a position (capture, modal target and pass-through windows considered).
    Window* getTargetWindow(const Vector2& position, bool allowDisabled) const;
    Window* getKeyboardTargetWindow() const;

protected:
    struct MouseClickTracker
    {
        double d_timer_start = 0.0;
        int32_t d_click = 0;
        Rect d_click_area{0.0f, 0.0f, 0.0f, 0.0f};
        Window* d_target_window = nullptr;
    };

    // The platform clock in seconds.
    static double now();
    static uint32_t mouseButtonToSyskey(MouseButton button);
    bool updateWindowContainingMouse();
    Window* getCommonAncestor(Window* w1, Window* w2) const;
    void notifyMouseTransition(Window* root, Window* target, void (Window::*func)(MouseEventArgs&),
                               MouseEventArgs& args) const;
    void onDefaultFontChanged();
    void fireRootEvent(const String& name, EventArgs& args) { fireEvent(name, args, EventNamespace()); }
    void initMouseEvent(MouseEventArgs& ma, MouseButton button) const;
    // The key-state flag of a modifier scan code, and the system-key bit unless the twin key is held.
    void updateModifierKeys(uint32_t keyCode, bool down);
    bool injectKey(uint32_t keyCode, bool down);
    // A synthesised click of the handler's kind at the cursor; the double and triple kinds only to windows that
    // want them.
    bool injectClick(MouseButton button, void (Window::*handler)(MouseEventArgs&), bool multiClick);

    Renderer* d_renderer;
    const Font* d_defaultFont = nullptr;
    bool d_gui_redraw = false;
    Window* d_wndWithMouse = nullptr;
    Window* d_activeSheet = nullptr;
    Window* d_modalTarget = nullptr;
    uint32_t d_sysKeys = 0;
    bool d_lshift = false, d_rshift = false, d_lctrl = false, d_rctrl = false, d_lalt = false, d_ralt = false;
    double d_click_timeout = 0.0;
    double d_dblclick_timeout = 0.33;
    Size d_dblclick_size{12.0f, 12.0f};
    MouseClickTracker* d_clickTrackers;
    const Image* d_defaultMouseCursor = nullptr;
    float d_mouseScalingFactor = 1.0f;
    Tooltip* d_defaultTooltip = nullptr;
    bool d_weOwnTooltip = false;
    String d_defaultTooltipType;
    bool d_generateMouseClickEvents = true;
    bool d_wndWithMouseOutOfDate = true;
    bool d_drawSheet = true;
    RenderingRoot* d_renderingRoot;
    MouseCursor* d_mouseCursor = nullptr;
};

} // namespace Weft
