#include "weft/Window.h"

#include "weft/Exceptions.h"
#include "weft/Imageset.h"
#include "weft/ImagesetManager.h"
#include "weft/MouseCursor.h"
#include "weft/RenderingSurface.h"
#include "weft/TargetRoot.h"
#include "weft/Tooltip.h"
#include "weft/WindowManager.h"

namespace Weft
{

bool Window::isMouseEventTargetRoot() const
{
    TargetRoot* system = getSystem();
    return system && system->getModalTarget() == this;
}

void Window::bubbleMouse(void (Window::*handler)(MouseEventArgs&), MouseEventArgs& e, bool countClick)
{
    if (e.handled == 0 && d_propagateMouseInputs && d_parent && !isMouseEventTargetRoot())
    {
        e.window = d_parent;
        (d_parent->*handler)(e);
        return;
    }
    if (countClick)
    {
        TargetRoot* system = getSystem();
        if (system && !system->isMouseClickEventGenerationEnabled())
            ++e.handled;
    }
    else
        ++e.handled;
}

void Window::bubbleKey(void (Window::*handler)(KeyEventArgs&), KeyEventArgs& e)
{
    if (e.handled == 0 && d_parent && !isMouseEventTargetRoot())
    {
        e.window = d_parent;
        (d_parent->*handler)(e);
    }
}

void Window::setMouseAutoRepeatEnabled(bool setting)
{
    if (d_autoRepeat == setting)
        return;
    d_autoRepeat = setting;
    d_repeatButton = NoButton;
}

void Window::notifyDragDropItemEnters(DragContainer* item)
{
    if (!item)
        return;
    DragDropEventArgs args(this);
    args.dragDropItem = item;
    onDragDropItemEnters(args);
}

void Window::notifyDragDropItemLeaves(DragContainer* item)
{
    if (!item)
        return;
    DragDropEventArgs args(this);
    args.dragDropItem = item;
    onDragDropItemLeaves(args);
}

void Window::notifyDragDropItemDropped(DragContainer* item)
{
    if (!item)
        return;
    DragDropEventArgs args(this);
    args.dragDropItem = item;
    onDragDropItemDropped(args);
}

// ---- tooltips ----

Tooltip* Window::getTooltip() const
{
    if (d_customTip)
        return d_customTip;
    TargetRoot* system = getSystem();
    return system ? system->getDefaultTooltip() : nullptr;
}

void Window::setTooltip(Tooltip* tooltip)
{
    if (d_weOwnTip && d_customTip)
        if (WindowManager* manager = WindowManager::getSingletonPtr())
            manager->destroyWindow(d_customTip);
    d_customTip = tooltip;
    d_weOwnTip = false;
}

void Window::setTooltipType(const String& tooltipType)
{
    if (d_weOwnTip && d_customTip)
        if (WindowManager* manager = WindowManager::getSingletonPtr())
            manager->destroyWindow(d_customTip);
    d_customTip = nullptr;
    d_weOwnTip = false;
    if (tooltipType.empty())
        return;
    try
    {
        Window* tip = WindowManager::getSingleton().createWindow(tooltipType, d_name + TooltipNameSuffix());
        d_customTip = dynamic_cast<Tooltip*>(tip);
        if (d_customTip)
            d_weOwnTip = true;
        else
            WindowManager::getSingleton().destroyWindow(tip);
    }
    catch (const UnknownObjectException&)
    {
        d_customTip = nullptr;
        d_weOwnTip = false;
    }
}

String Window::getTooltipType() const
{
    return d_customTip ? d_customTip->getType() : String();
}

void Window::setTooltipText(const String& tip)
{
    d_tooltipText = tip;
    Tooltip* tooltip = getTooltip();
    if (tooltip && tooltip->getTargetWindow() == this)
        tooltip->setText(tip);
}

const String& Window::getTooltipText() const
{
    const Window* wnd = this;
    while (wnd->d_inheritsTipText && wnd->d_tooltipText.empty() && wnd->d_parent)
        wnd = wnd->d_parent;
    return wnd->d_tooltipText;
}

// ---- cursor ----

const Image* Window::getMouseCursor(bool useDefault) const
{
    if (d_mouseCursor != defaultMouseCursorImage())
        return d_mouseCursor;
    if (!useDefault)
        return nullptr;
    TargetRoot* system = getSystem();
    return system ? system->getDefaultMouseCursor() : nullptr;
}

void Window::showCursorImage(const Image* image) const
{
    TargetRoot* system = getSystem();
    MouseCursor* cursor = system ? system->getMouseCursorPtr() : nullptr;
    if (cursor && cursor->getImage() != image)
        cursor->setImage(image);
}

void Window::setMouseCursor(const Image* image)
{
    d_mouseCursor = image;
    TargetRoot* system = getSystem();
    if (system && system->getWindowContainingMouse() == this)
        showCursorImage(image == defaultMouseCursorImage() ? system->getDefaultMouseCursor() : image);
}

void Window::setMouseCursor(MouseCursorImage image)
{
    setMouseCursor(image == DefaultMouseCursor ? defaultMouseCursorImage() : nullptr);
}

void Window::setMouseCursor(const String& imageset, const String& imageName)
{
    d_mouseCursor = &ImagesetManager::getSingleton().get(imageset).getImage(imageName);
}

// ---- input handlers ----

void Window::onMouseEntersArea(MouseEventArgs& e)
{
    fireWindowEvent(EventMouseEntersArea(), e);
}

void Window::onMouseLeavesArea(MouseEventArgs& e)
{
    fireWindowEvent(EventMouseLeavesArea(), e);
}

void Window::onMouseEnters(MouseEventArgs& e)
{
    TargetRoot* system = getSystem();
    if (system)
        showCursorImage(d_mouseCursor == defaultMouseCursorImage() ? system->getDefaultMouseCursor() : d_mouseCursor);
    Tooltip* tip = getTooltip();
    if (tip && (!d_parent || (tip != d_parent && !d_parent->isAncestor(tip))))
        tip->setTargetWindow(this);
    fireWindowEvent(EventMouseEnters(), e);
}

void Window::onMouseLeaves(MouseEventArgs& e)
{
    if (Tooltip* tip = getTooltip())
    {
        TargetRoot* system = getSystem();
        Window* mouseWindow = system ? system->getWindowContainingMouse() : nullptr;
        if (mouseWindow != tip && (!mouseWindow || !mouseWindow->isAncestor(tip)))
            tip->setTargetWindow(nullptr);
    }
    fireWindowEvent(EventMouseLeaves(), e);
}

void Window::onMouseMove(MouseEventArgs& e)
{
    if (Tooltip* tip = getTooltip();
        tip && (tip->getState() == Tooltip::Inactive || tip->getState() == Tooltip::Active))
        tip->resetTimer();
    fireWindowEvent(EventMouseMove(), e);
    bubbleMouse(&Window::onMouseMove, e, false);
}

void Window::onMouseWheel(MouseEventArgs& e)
{
    fireWindowEvent(EventMouseWheel(), e);
    bubbleMouse(&Window::onMouseWheel, e, false);
}

void Window::onMouseButtonDown(MouseEventArgs& e)
{
    if (Tooltip* tip = getTooltip())
        tip->setTargetWindow(nullptr);
    if (e.button == LeftButton && moveToFront_impl(true))
        ++e.handled;
    if (d_autoRepeat)
    {
        if (d_repeatButton == NoButton)
            captureInput();
        if (d_repeatButton != e.button && isCapturedByThis())
        {
            d_repeatButton = e.button;
            d_repeatElapsed = 0;
            d_repeating = false;
        }
    }
    fireWindowEvent(EventMouseButtonDown(), e);
    bubbleMouse(&Window::onMouseButtonDown, e, false);
}

void Window::onMouseButtonUp(MouseEventArgs& e)
{
    if (d_autoRepeat && d_repeatButton != NoButton)
    {
        releaseInput();
        d_repeatButton = NoButton;
    }
    fireWindowEvent(EventMouseButtonUp(), e);
    bubbleMouse(&Window::onMouseButtonUp, e, false);
}

void Window::onMouseClicked(MouseEventArgs& e)
{
    fireWindowEvent(EventMouseClick(), e);
    bubbleMouse(&Window::onMouseClicked, e, true);
}

void Window::onMouseDoubleClicked(MouseEventArgs& e)
{
    fireWindowEvent(EventMouseDoubleClick(), e);
    bubbleMouse(&Window::onMouseDoubleClicked, e, false);
}

void Window::onMouseTripleClicked(MouseEventArgs& e)
{
    fireWindowEvent(EventMouseTripleClick(), e);
    bubbleMouse(&Window::onMouseTripleClicked, e, false);
}

void Window::onKeyDown(KeyEventArgs& e)
{
    fireWindowEvent(EventKeyDown(), e);
    bubbleKey(&Window::onKeyDown, e);
}

void Window::onKeyUp(KeyEventArgs& e)
{
    fireWindowEvent(EventKeyUp(), e);
    bubbleKey(&Window::onKeyUp, e);
}

void Window::onCharacter(KeyEventArgs& e)
{
    fireWindowEvent(EventCharacterKey(), e);
    bubbleKey(&Window::onCharacter, e);
}

void Window::onDragDropItemEnters(DragDropEventArgs& e)
{
    fireWindowEvent(EventDragDropItemEnters(), e);
}

void Window::onDragDropItemLeaves(DragDropEventArgs& e)
{
    fireWindowEvent(EventDragDropItemLeaves(), e);
}

void Window::onDragDropItemDropped(DragDropEventArgs& e)
{
    fireWindowEvent(EventDragDropItemDropped(), e);
}

void Window::onImeProcess(ImeEventArgs& e)
{
    fireWindowEvent(EventImeProcess(), e);
}

void Window::onIDChanged(WindowEventArgs& e)
{
    fireWindowEvent(EventIDChanged(), e);
}

void Window::onParentDestroyChanged(WindowEventArgs& e)
{
    fireWindowEvent(EventDestroyedByParentChanged(), e);
}

void Window::onRenderingStarted(WindowEventArgs& e)
{
    fireWindowEvent(EventRenderingStarted(), e);
}

void Window::onRenderingEnded(WindowEventArgs& e)
{
    fireWindowEvent(EventRenderingEnded(), e);
}

void Window::onChildAdded(WindowEventArgs& e)
{
    if (TargetRoot* system = getSystem())
        system->signalRedraw();
    fireWindowEvent(EventChildAdded(), e);
}

void Window::onChildRemoved(WindowEventArgs& e)
{
    if (TargetRoot* system = getSystem())
        system->signalRedraw();
    getTargetRenderingSurface().invalidate();
    fireWindowEvent(EventChildRemoved(), e);
}

void Window::onDestructionStarted(WindowEventArgs& e)
{
    d_destructionStarted = true;
    fireWindowEvent(EventDestructionStarted(), e);
}

// ---- auto-repeat ----

void Window::generateAutoRepeatEvent(MouseButton button)
{
    MouseEventArgs ma(this);
    TargetRoot* system = getSystem();
    MouseCursor* cursor = system ? system->getMouseCursorPtr() : nullptr;
    ma.position = cursor ? getUnprojectedPosition(cursor->getPosition()) : Vector2(0, 0);
    ma.moveDelta = Vector2(0, 0);
    ma.button = button;
    ma.sysKeys = system ? system->getSystemKeys() : 0;
    ma.wheelChange = 0;
    ma.clickCount = 0;
    onMouseButtonDown(ma);
}

} // namespace Weft
