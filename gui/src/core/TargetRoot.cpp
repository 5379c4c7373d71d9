#include "weft/TargetRoot.h"

#include "weft/AnimationManager.h"
#include "weft/Exceptions.h"
#include "weft/Font.h"
#include "weft/FontManager.h"
#include "weft/Imageset.h"
#include "weft/ImagesetManager.h"
#include "weft/Logger.h"
#include "weft/MouseCursor.h"
#include "weft/PropertyHelper.h"
#include "weft/Renderer.h"
#include "weft/RenderingWindow.h"
#include "weft/Tooltip.h"
#include "weft/Window.h"
#include "weft/WindowManager.h"

#include "plat/clock.h"

namespace Weft
{

namespace
{
const char* const kSource = "weft/src/WeftTargetRoot";
constexpr int kTrackerCount = 5;
} // namespace

#define WEFT_CONSTANT(Function, Text)                                                                                  \
    const String& TargetRoot::Function()                                                                               \
    {                                                                                                                  \
        static const String value(Text);                                                                               \
        return value;                                                                                                  \
    }

WEFT_CONSTANT(EventNamespace, "System")
WEFT_CONSTANT(EventGUISheetChanged, "GUISheetChanged")
WEFT_CONSTANT(EventSingleClickTimeoutChanged, "SingleClickTimeoutChanged")
WEFT_CONSTANT(EventMultiClickTimeoutChanged, "MultiClickTimeoutChanged")
WEFT_CONSTANT(EventMultiClickAreaSizeChanged, "MultiClickAreaSizeChanged")
WEFT_CONSTANT(EventDefaultFontChanged, "DefaultFontChanged")
WEFT_CONSTANT(EventDefaultMouseCursorChanged, "DefaultMouseCursorChanged")
WEFT_CONSTANT(EventMouseMoveScalingChanged, "MouseMoveScalingChanged")
WEFT_CONSTANT(EventDisplaySizeChanged, "DisplaySizeChanged")
WEFT_CONSTANT(DefaultTooltipName, "Weft::TargetRoot::default__auto_tooltip__")

#undef WEFT_CONSTANT

double TargetRoot::now()
{
    return double(plat::timeGetTime()) / 1000.0;
}

TargetRoot::TargetRoot(RenderingRoot& root, Renderer& renderer)
    : d_renderer(&renderer), d_clickTrackers(new MouseClickTracker[kTrackerCount]), d_renderingRoot(&root)
{
    const double start = now();
    for (int i = 0; i < kTrackerCount; ++i)
        d_clickTrackers[i].d_timer_start = start;
    d_renderingRoot->getRenderTarget().setArea(Rect(0, 0, 5000, 5000));
}

TargetRoot::~TargetRoot()
{
    // The sheet outlives the root in the window manager: it must not point back here.
    if (d_activeSheet && d_activeSheet->getSystem() == this)
        d_activeSheet->setGUISystem(nullptr);
    delete d_mouseCursor;
    delete[] d_clickTrackers;
}

uint32_t TargetRoot::mouseButtonToSyskey(MouseButton button)
{
    switch (button)
    {
    case LeftButton:
        return LeftMouse;
    case RightButton:
        return RightMouse;
    case MiddleButton:
        return MiddleMouse;
    case X1Button:
        return X1Mouse;
    case X2Button:
        return X2Mouse;
    default:
        WEFT_THROW(InvalidRequestException,
                   "TargetRoot::mouseButtonToSyskey - the parameter 'btn' is not a valid MouseButton value.");
    }
}

// ---- settings ----

Window* TargetRoot::setGUISheet(Window* sheet)
{
    Window* old = d_activeSheet;
    d_activeSheet = sheet;
    if (sheet)
    {
        sheet->setGUISystem(this);
        WindowEventArgs sized(nullptr);
        sheet->onParentSized(sized);
    }
    WindowEventArgs args(old);
    fireRootEvent(EventGUISheetChanged(), args);
    if (old && old != sheet && old->getSystem() == this)
        old->setGUISystem(nullptr);
    return old;
}

void TargetRoot::setDefaultFont(const String& name)
{
    setDefaultFont(name.empty() ? nullptr : &FontManager::getSingleton().get(name));
}

void TargetRoot::setDefaultFont(const Font* font)
{
    d_defaultFont = font;
    onDefaultFontChanged();
}

void TargetRoot::onDefaultFontChanged()
{
    if (WindowManager* windows = WindowManager::getSingletonPtr())
    {
        WindowEventArgs args(nullptr);
        for (WindowManager::WindowIterator it = windows->getIterator(); !it.isAtEnd(); ++it)
        {
            Window* wnd = it.getCurrentValue();
            if (!wnd->getFont(false))
            {
                args.window = wnd;
                wnd->onFontChanged(args);
                args.handled = 0;
            }
        }
    }
    EventArgs args;
    fireRootEvent(EventDefaultFontChanged(), args);
}

void TargetRoot::setSingleClickTimeout(double timeout)
{
    d_click_timeout = timeout;
    EventArgs args;
    fireRootEvent(EventSingleClickTimeoutChanged(), args);
}

void TargetRoot::setMultiClickTimeout(double timeout)
{
    d_dblclick_timeout = timeout;
    EventArgs args;
    fireRootEvent(EventMultiClickTimeoutChanged(), args);
}

void TargetRoot::setMultiClickToleranceAreaSize(const Size& size)
{
    d_dblclick_size = size;
    EventArgs args;
    fireRootEvent(EventMultiClickAreaSizeChanged(), args);
}

void TargetRoot::setMouseMoveScaling(float scaling)
{
    d_mouseScalingFactor = scaling;
    EventArgs args;
    fireRootEvent(EventMouseMoveScalingChanged(), args);
}

void TargetRoot::setDefaultMouseCursor(const Image* image)
{
    d_defaultMouseCursor = image;
    EventArgs args;
    fireRootEvent(EventDefaultMouseCursorChanged(), args);
}

void TargetRoot::setDefaultMouseCursor(const String& imageset, const String& image)
{
    setDefaultMouseCursor(&ImagesetManager::getSingleton().get(imageset).getImage(image));
}

Tooltip* TargetRoot::getDefaultTooltip()
{
    if (!d_defaultTooltip && !d_defaultTooltipType.empty())
    {
        WindowManager* windows = WindowManager::getSingletonPtr();
        if (windows && !windows->isLocked())
        {
            Window* tip = windows->createWindow(d_defaultTooltipType, DefaultTooltipName());
            d_defaultTooltip = dynamic_cast<Tooltip*>(tip);
            if (d_defaultTooltip)
            {
                d_defaultTooltip->setWritingXMLAllowed(false);
                d_weOwnTooltip = true;
            }
            else
                windows->destroyWindow(tip);
        }
    }
    return d_defaultTooltip;
}

void TargetRoot::setDefaultTooltip(Tooltip* tooltip)
{
    if (d_defaultTooltip && d_weOwnTooltip)
        if (WindowManager* windows = WindowManager::getSingletonPtr())
            windows->destroyWindow(d_defaultTooltip);
    d_defaultTooltip = tooltip;
    d_weOwnTooltip = false;
    if (tooltip)
        tooltip->setWritingXMLAllowed(false);
}

void TargetRoot::setDefaultTooltip(const String& tooltipType)
{
    if (d_defaultTooltip && d_weOwnTooltip)
    {
        if (WindowManager* windows = WindowManager::getSingletonPtr())
            windows->destroyWindow(d_defaultTooltip);
        d_defaultTooltip = nullptr;
    }
    d_weOwnTooltip = false;
    d_defaultTooltipType = tooltipType;
}

Size TargetRoot::getTargetAreaSize() const
{
    return d_renderingRoot->getRenderTarget().getArea().getSize();
}

void TargetRoot::notifyDisplaySizeChanged(const Size& newSize)
{
    RenderTarget& target = d_renderingRoot->getRenderTarget();
    Rect area(target.getArea());
    area.setSize(newSize);
    target.setArea(area);

    if (ImagesetManager* imagesets = ImagesetManager::getSingletonPtr())
        imagesets->notifyDisplaySizeChanged(newSize);
    if (FontManager* fonts = FontManager::getSingletonPtr())
        fonts->notifyDisplaySizeChanged(newSize);
    if (d_mouseCursor)
        d_mouseCursor->notifyDisplaySizeChanged(newSize);
    if (d_activeSheet)
    {
        WindowEventArgs args(nullptr);
        d_activeSheet->onParentSized(args);
    }
    invalidateAll();
    DisplayEventArgs args(newSize);
    fireRootEvent(EventDisplaySizeChanged(), args);
    Logger::log("Display resize: w=" + PropertyHelper::floatToString(newSize.d_width) +
                " h=" + PropertyHelper::floatToString(newSize.d_height));
}

void TargetRoot::invalidateAll()
{
    if (WindowManager* windows = WindowManager::getSingletonPtr())
        for (WindowManager::WindowIterator it = windows->getIterator(); !it.isAtEnd(); ++it)
        {
            Window* wnd = it.getCurrentValue();
            wnd->invalidate();
            if (RenderingSurface* surface = wnd->getRenderingSurface(); surface && surface->isRenderingWindow())
                static_cast<RenderingWindow*>(surface)->invalidateGeometry();
        }
    if (d_mouseCursor)
        d_mouseCursor->invalidate();
}

// ---- targets ----

Window* TargetRoot::getTargetWindow(const Vector2& position, bool allowDisabled) const
{
    if (!d_activeSheet || !d_activeSheet->isEffectiveVisible())
        return nullptr;
    Window* dest = nullptr;
    if (Window* capture = Window::getCaptureWindow())
    {
        dest = capture;
        if (capture->distributesCapturedInputs())
            if (Window* child = capture->getTargetChildAtPosition(position, allowDisabled))
                dest = child;
    }
    else
    {
        dest = d_activeSheet->getTargetChildAtPosition(position, allowDisabled);
        if (!dest)
            dest = d_activeSheet;
    }
    if (d_modalTarget && dest != d_modalTarget && !dest->isAncestor(d_modalTarget))
        dest = d_modalTarget;
    return dest;
}

Window* TargetRoot::getKeyboardTargetWindow() const
{
    if (!d_activeSheet || !d_activeSheet->isEffectiveVisible())
        return nullptr;
    if (d_modalTarget)
    {
        Window* active = d_modalTarget->getActiveChild();
        return active ? active : d_modalTarget;
    }
    return d_activeSheet->getActiveChild();
}

void TargetRoot::initMouseEvent(MouseEventArgs& ma, MouseButton button) const
{
    ma.position = d_mouseCursor ? d_mouseCursor->getPosition() : Vector2(0, 0);
    ma.moveDelta = Vector2(0, 0);
    ma.button = button;
    ma.sysKeys = d_sysKeys;
    ma.wheelChange = 0;
    ma.clickCount = 0;
}

// ---- mouse ----

bool TargetRoot::injectMouseMove(float deltaX, float deltaY)
{
    const Vector2 delta(deltaX * d_mouseScalingFactor, deltaY * d_mouseScalingFactor);
    if (delta.d_x == 0 && delta.d_y == 0)
        return false;
    d_mouseCursor->offsetPosition(delta);
    MouseEventArgs ma(nullptr);
    initMouseEvent(ma, NoButton);
    ma.moveDelta = delta;
    updateWindowContainingMouse();
    if (!d_wndWithMouse)
        return false;
    ma.position = d_wndWithMouse->getUnprojectedPosition(ma.position);
    ma.window = d_wndWithMouse;
    ma.handled = 0;
    d_wndWithMouse->onMouseMove(ma);
    return ma.handled != 0;
}

bool TargetRoot::injectMousePosition(float x, float y)
{
    const Vector2 delta = Vector2(x, y) - d_mouseCursor->getPosition();
    if (delta.d_x == 0 && delta.d_y == 0)
        return false;
    d_mouseCursor->setPosition(Vector2(x, y));
    MouseEventArgs ma(nullptr);
    initMouseEvent(ma, NoButton);
    ma.moveDelta = delta;
    updateWindowContainingMouse();
    if (!d_wndWithMouse)
        return false;
    ma.position = d_wndWithMouse->getUnprojectedPosition(ma.position);
    ma.window = d_wndWithMouse;
    ma.handled = 0;
    d_wndWithMouse->onMouseMove(ma);
    return ma.handled != 0;
}

bool TargetRoot::injectMouseLeaves()
{
    if (!d_wndWithMouse)
        return false;
    MouseEventArgs ma(d_wndWithMouse);
    initMouseEvent(ma, NoButton);
    ma.position = d_wndWithMouse->getUnprojectedPosition(ma.position);
    Window* left = d_wndWithMouse;
    d_wndWithMouse = nullptr;
    left->onMouseLeaves(ma);
    return ma.handled != 0;
}

bool TargetRoot::injectMouseWheelChange(float delta)
{
    MouseEventArgs ma(nullptr);
    initMouseEvent(ma, NoButton);
    Window* target = getTargetWindow(ma.position, false);
    if (!target)
        return false;
    ma.window = target;
    ma.position = target->getUnprojectedPosition(ma.position);
    ma.wheelChange = delta;
    target->onMouseWheel(ma);
    return ma.handled != 0;
}

bool TargetRoot::injectMouseButtonDown(MouseButton button)
{
    d_sysKeys |= mouseButtonToSyskey(button);
    MouseEventArgs ma(nullptr);
    initMouseEvent(ma, button);
    ma.window = getTargetWindow(ma.position, false);
    if (ma.window)
        ma.position = ma.window->getUnprojectedPosition(ma.position);

    MouseClickTracker& tracker = d_clickTrackers[button];
    ++tracker.d_click;
    if ((d_dblclick_timeout > 0 && now() - tracker.d_timer_start > d_dblclick_timeout) ||
        !tracker.d_click_area.isPointInRect(ma.position) || tracker.d_target_window != ma.window || tracker.d_click > 3)
    {
        tracker.d_click = 1;
        tracker.d_click_area.d_left = ma.position.d_x - d_dblclick_size.d_width / 2;
        tracker.d_click_area.d_top = ma.position.d_y - d_dblclick_size.d_height / 2;
        tracker.d_click_area.setSize(d_dblclick_size);
        tracker.d_target_window = ma.window;
    }
    ma.clickCount = uint32_t(tracker.d_click);

    if (ma.window)
    {
        if (d_generateMouseClickEvents && ma.window->wantsMultiClickEvents())
        {
            switch (tracker.d_click)
            {
            case 2:
                ma.window->onMouseDoubleClicked(ma);
                break;
            case 3:
                ma.window->onMouseTripleClicked(ma);
                break;
            default:
                ma.window->onMouseButtonDown(ma);
                break;
            }
        }
        else
            ma.window->onMouseButtonDown(ma);
    }
    tracker.d_timer_start = now();
    return ma.handled != 0;
}

bool TargetRoot::injectMouseButtonUp(MouseButton button)
{
    d_sysKeys &= ~mouseButtonToSyskey(button);
    MouseEventArgs ma(nullptr);
    initMouseEvent(ma, button);
    Window* target = getTargetWindow(ma.position, false);
    if (target)
        ma.position = target->getUnprojectedPosition(ma.position);
    MouseClickTracker& tracker = d_clickTrackers[button];
    ma.clickCount = uint32_t(tracker.d_click);
    if (!target)
        return false;
    ma.window = target;
    target->onMouseButtonUp(ma);
    const uint32_t upHandled = ma.handled;
    ma.window = target;
    if (d_generateMouseClickEvents && (d_click_timeout == 0 || now() - tracker.d_timer_start <= d_click_timeout) &&
        tracker.d_click_area.isPointInRect(ma.position) && tracker.d_target_window == target)
    {
        ma.handled = 0;
        target->onMouseClicked(ma);
    }
    return ma.handled + upHandled != 0;
}

bool TargetRoot::injectClick(MouseButton button, void (Window::*handler)(MouseEventArgs&), bool multiClick)
{
    MouseEventArgs ma(nullptr);
    initMouseEvent(ma, button);
    Window* target = getTargetWindow(ma.position, false);
    if (!target || (multiClick && !target->wantsMultiClickEvents()))
        return false;
    ma.window = target;
    ma.position = target->getUnprojectedPosition(ma.position);
    (target->*handler)(ma);
    return ma.handled != 0;
}

bool TargetRoot::injectMouseButtonClick(MouseButton button)
{
    return injectClick(button, &Window::onMouseClicked, false);
}

bool TargetRoot::injectMouseButtonDoubleClick(MouseButton button)
{
    return injectClick(button, &Window::onMouseDoubleClicked, true);
}

bool TargetRoot::injectMouseButtonTripleClick(MouseButton button)
{
    return injectClick(button, &Window::onMouseTripleClicked, true);
}

void TargetRoot::releaseMouseButtons()
{
    static const MouseButton order[] = {RightButton, LeftButton, MiddleButton, X1Button, X2Button};
    for (MouseButton button : order)
        if (d_sysKeys & mouseButtonToSyskey(button))
            injectMouseButtonUp(button);
    d_sysKeys = 0;
}

// ---- keys ----

void TargetRoot::updateModifierKeys(uint32_t keyCode, bool down)
{
    struct Modifier
    {
        uint32_t scanCode;
        bool TargetRoot::*state;
        bool TargetRoot::*twin;
        uint32_t bit;
    };
    static const Modifier modifiers[] = {
        {LeftShift, &TargetRoot::d_lshift, &TargetRoot::d_rshift, Shift},
        {RightShift, &TargetRoot::d_rshift, &TargetRoot::d_lshift, Shift},
        {LeftControl, &TargetRoot::d_lctrl, &TargetRoot::d_rctrl, Control},
        {RightControl, &TargetRoot::d_rctrl, &TargetRoot::d_lctrl, Control},
        {LeftAlt, &TargetRoot::d_lalt, &TargetRoot::d_ralt, Alt},
        {RightAlt, &TargetRoot::d_ralt, &TargetRoot::d_lalt, Alt},
    };
    for (const Modifier& m : modifiers)
        if (m.scanCode == keyCode)
        {
            this->*m.state = down;
            // The bit follows the key unless its twin is held.
            if (!(this->*m.twin))
                d_sysKeys = down ? d_sysKeys | m.bit : d_sysKeys & ~m.bit;
            return;
        }
}

bool TargetRoot::injectKey(uint32_t keyCode, bool down)
{
    updateModifierKeys(keyCode, down);
    Window* target = getKeyboardTargetWindow();
    if (!target)
        return false;
    KeyEventArgs args(target);
    args.scancode = keyCode;
    args.sysKeys = d_sysKeys;
    if (down)
        target->onKeyDown(args);
    else
        target->onKeyUp(args);
    return args.handled != 0;
}

bool TargetRoot::injectKeyDown(uint32_t keyCode)
{
    return injectKey(keyCode, true);
}

bool TargetRoot::injectKeyUp(uint32_t keyCode)
{
    return injectKey(keyCode, false);
}

bool TargetRoot::injectChar(utf32 codePoint)
{
    Window* target = getKeyboardTargetWindow();
    if (!target)
        return false;
    KeyEventArgs args(target);
    args.codepoint = codePoint;
    args.sysKeys = d_sysKeys;
    target->onCharacter(args);
    return args.handled != 0;
}

bool TargetRoot::injectImeProcess(uint32_t message, uint32_t wParam, uint32_t lParam)
{
    Window* target = getKeyboardTargetWindow();
    if (!target)
        return false;
    if (!target->isActive())
        target = d_activeSheet;
    ImeEventArgs args;
    args.window = target;
    args.message = message;
    args.wParam = wParam;
    args.lParam = lParam;
    target->onImeProcess(args);
    return args.handled != 0;
}

bool TargetRoot::injectTimePulse(float timeElapsed)
{
    if (AnimationManager* animations = AnimationManager::getSingletonPtr())
        animations->stepInstances(timeElapsed);
    if (d_activeSheet && d_activeSheet->isEffectiveVisible())
    {
        d_activeSheet->update(timeElapsed);
        return true;
    }
    return false;
}

// ---- rendering ----

bool TargetRoot::renderGUI()
{
    if (d_wndWithMouseOutOfDate)
        updateWindowContainingMouse();
    d_renderer->beginRendering();
    if (d_gui_redraw)
    {
        if (d_activeSheet)
        {
            RenderingSurface& surface = d_activeSheet->getTargetRenderingSurface();
            surface.clearGeometry();
            if (surface.isRenderingWindow())
                static_cast<RenderingWindow&>(surface).getOwner().clearGeometry();
            if (d_drawSheet)
                d_activeSheet->render();
        }
        else
            d_renderingRoot->clearGeometry();
        d_gui_redraw = false;
    }
    d_renderingRoot->draw();
    if (d_mouseCursor && d_mouseCursor->isVisible() && d_mouseCursor->getImage())
        d_mouseCursor->draw();
    d_renderer->endRendering();
    if (WindowManager* windows = WindowManager::getSingletonPtr())
        windows->cleanDeadPool();
    return true;
}

void TargetRoot::notifyWindowDestroyed(const Window* window)
{
    if (d_wndWithMouse == window)
        d_wndWithMouse = nullptr;
    if (d_activeSheet == window)
        d_activeSheet = nullptr;
    if (d_modalTarget == window)
        d_modalTarget = nullptr;
    if (d_defaultTooltip == window)
    {
        d_defaultTooltip = nullptr;
        d_weOwnTooltip = false;
    }
    // Trackers only compare their window with the next target; a freed window's address may come back.
    for (int i = 0; i < kTrackerCount; ++i)
        if (d_clickTrackers[i].d_target_window == window)
        {
            d_clickTrackers[i].d_target_window = nullptr;
            d_clickTrackers[i].d_click = 0;
            d_clickTrackers[i].d_click_area = Rect(0, 0, 0, 0);
        }
}

// ---- the window under the mouse ----

Window* TargetRoot::getCommonAncestor(Window* w1, Window* w2) const
{
    if (!w1 || !w2)
        return nullptr;
    if (w1 == w2)
        return w1;
    if (w1->isAncestor(w2))
        return w2;
    for (Window* w = w1; w; w = w->getParent())
        if (w2->isAncestor(w))
            return w;
    return nullptr;
}

void TargetRoot::notifyMouseTransition(Window* root, Window* target, void (Window::*func)(MouseEventArgs&),
                                       MouseEventArgs& args) const
{
    if (root == target)
        return;
    if (target->getParent() && target->getParent() != root)
        notifyMouseTransition(root, target->getParent(), func, args);
    args.handled = 0;
    args.window = target;
    (target->*func)(args);
}

bool TargetRoot::updateWindowContainingMouse()
{
    d_wndWithMouseOutOfDate = false;
    const Vector2 position = d_mouseCursor ? d_mouseCursor->getPosition() : Vector2(0, 0);
    Window* curr = getTargetWindow(position, true);
    if (curr == d_wndWithMouse)
        return false;
    Window* old = d_wndWithMouse;
    d_wndWithMouse = curr;

    MouseEventArgs ma(nullptr);
    initMouseEvent(ma, NoButton);
    if (old)
    {
        ma.window = old;
        ma.position = old->getUnprojectedPosition(position);
        old->onMouseLeaves(ma);
    }
    if (curr)
    {
        ma.handled = 0;
        ma.window = curr;
        ma.position = curr->getUnprojectedPosition(position);
        curr->onMouseEnters(ma);
    }
    Window* root = getCommonAncestor(old, curr);
    if (old && old != root)
    {
        ma.position = old->getUnprojectedPosition(position);
        notifyMouseTransition(root, old, &Window::onMouseLeavesArea, ma);
    }
    if (curr && curr != root)
    {
        ma.position = curr->getUnprojectedPosition(position);
        notifyMouseTransition(root, curr, &Window::onMouseEntersArea, ma);
    }
    return true;
}

} // namespace Weft
