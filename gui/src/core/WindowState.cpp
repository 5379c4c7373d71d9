#include "weft/Window.h"

#include "weft/TargetRoot.h"

#include <algorithm>

namespace Weft
{

namespace
{
const char* const kSource = "weft/src/WeftWindow";
}

bool Window::isVisible(bool localOnly) const
{
    if (localOnly)
        return d_visible;
    for (const Window* wnd = this; wnd; wnd = wnd->d_parent)
        if (!wnd->d_visible)
            return false;
    return true;
}

bool Window::isDisabled(bool localOnly) const
{
    if (localOnly)
        return !d_enabled;
    for (const Window* wnd = this; wnd; wnd = wnd->d_parent)
        if (!wnd->d_enabled)
            return true;
    return false;
}

bool Window::isActive() const
{
    for (const Window* wnd = this; wnd; wnd = wnd->d_parent)
        if (!wnd->d_active)
            return false;
    return true;
}

void Window::setVisible(bool setting)
{
    if (d_visible == setting)
        return;
    if (!setting && getModalState())
        setModalState(false);
    d_visible = setting;
    WindowEventArgs args(this);
    if (setting)
        onShown(args);
    else
        onHidden(args);
    if (TargetRoot* system = getSystem())
        system->requestWindowContainingMouseUpdate();
}

void Window::setEnabled(bool setting)
{
    if (d_enabled == setting)
        return;
    d_enabled = setting;
    WindowEventArgs args(this);
    if (setting)
    {
        if (!d_parent || !d_parent->isEffectiveDisabled())
            onEnabled(args);
    }
    else
        onDisabled(args);
    if (TargetRoot* system = getSystem())
        system->requestWindowContainingMouseUpdate();
}

void Window::activate()
{
    if (!isEffectiveVisible())
        return;
    if (s_captureWindow && s_captureWindow != this)
    {
        Window* lost = s_captureWindow;
        s_captureWindow = nullptr;
        WindowEventArgs args(nullptr);
        lost->onCaptureLost(args);
    }
    moveToFront_impl(false);
}

void Window::deactivate()
{
    ActivationEventArgs args(this);
    args.otherWindow = nullptr;
    onDeactivated(args);
}

bool Window::moveToFront_impl(bool byClick)
{
    bool took = false;
    if (!d_parent)
    {
        if (isActive())
            return false;
        ActivationEventArgs args(this);
        args.otherWindow = nullptr;
        onActivated(args);
        return true;
    }
    took = d_parent->moveToFront_impl(byClick);
    Window* activeSibling = getActiveSibling();
    if (activeSibling != this)
    {
        ActivationEventArgs args(this);
        args.otherWindow = activeSibling;
        if (activeSibling)
        {
            ActivationEventArgs deactivation(activeSibling);
            deactivation.otherWindow = this;
            activeSibling->onDeactivated(deactivation);
        }
        onActivated(args);
        took = true;
    }
    if (!d_zOrderingEnabled || (byClick && !d_riseOnClick) || isTopOfZOrder())
        return took;
    d_parent->removeWindowFromDrawList(*this);
    d_parent->addWindowToDrawList(*this);
    onZChange_impl();
    return true;
}

void Window::moveToBack()
{
    if (isActive())
    {
        ActivationEventArgs args(this);
        args.otherWindow = nullptr;
        onDeactivated(args);
    }
    if (!d_parent)
        return;
    if (d_zOrderingEnabled)
    {
        d_parent->removeWindowFromDrawList(*this);
        d_parent->addWindowToDrawList(*this, true);
        onZChange_impl();
    }
    d_parent->moveToBack();
}

void Window::addWindowToDrawList(Window& window, bool atBack)
{
    if (atBack)
    {
        auto pos = d_drawList.begin();
        if (window.isAlwaysOnTop())
            pos =
                std::find_if(d_drawList.begin(), d_drawList.end(), [](const Window* w) { return w->isAlwaysOnTop(); });
        d_drawList.insert(pos, &window);
    }
    else
    {
        if (window.isAlwaysOnTop())
            d_drawList.push_back(&window);
        else
        {
            auto pos =
                std::find_if(d_drawList.begin(), d_drawList.end(), [](const Window* w) { return w->isAlwaysOnTop(); });
            d_drawList.insert(pos, &window);
        }
    }
}

void Window::removeWindowFromDrawList(const Window& window)
{
    auto it = std::find(d_drawList.begin(), d_drawList.end(), &window);
    if (it != d_drawList.end())
        d_drawList.erase(it);
}

bool Window::isTopOfZOrder() const
{
    if (!d_parent)
        return true;
    const auto& list = d_parent->d_drawList;
    auto pos = list.rbegin();
    if (!d_alwaysOnTop)
        while (pos != list.rend() && (*pos)->isAlwaysOnTop())
            ++pos;
    return pos != list.rend() && *pos == this;
}

void Window::setAlwaysOnTop(bool setting)
{
    if (d_alwaysOnTop == setting)
        return;
    d_alwaysOnTop = setting;
    if (d_parent)
    {
        Window* parent = d_parent;
        parent->removeChild_impl(this);
        parent->addChild_impl(this);
        onZChange_impl();
    }
    WindowEventArgs args(this);
    onAlwaysOnTopChanged(args);
}

void Window::moveInFront(const Window* window)
{
    moveNextTo(window, true);
}

void Window::moveBehind(const Window* window)
{
    moveNextTo(window, false);
}

void Window::moveNextTo(const Window* window, bool inFront)
{
    if (!window || !window->d_parent || window->d_parent != d_parent || window == this ||
        window->d_alwaysOnTop != d_alwaysOnTop || !d_zOrderingEnabled)
        return;
    auto& list = d_parent->d_drawList;
    auto p = std::find(list.begin(), list.end(), this);
    WEFT_ASSERT(p != d_parent->d_drawList.end(), kSource, __LINE__);
    list.erase(p);
    auto i = std::find(list.begin(), list.end(), window);
    WEFT_ASSERT(i != d_parent->d_drawList.end(), kSource, __LINE__);
    list.insert(inFront ? i + 1 : i, this);
    onZChange_impl();
}

void Window::onZChange_impl()
{
    if (d_parent)
    {
        for (Window* sibling : d_parent->d_children)
        {
            WindowEventArgs args(sibling);
            sibling->onZChanged(args);
        }
    }
    else
    {
        WindowEventArgs args(this);
        onZChanged(args);
    }
    if (TargetRoot* system = getSystem())
        system->requestWindowContainingMouseUpdate();
}

size_t Window::getZIndexFromTop() const
{
    if (!d_parent)
        return 0;
    const auto& list = d_parent->d_drawList;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? 0 : size_t(list.end() - it - 1);
}

namespace
{
// The chain from the root down to the window.
GuiVector<const Window*> chainOf(const Window* wnd)
{
    GuiVector<const Window*> chain;
    for (; wnd; wnd = wnd->getParent())
        chain.insert(chain.begin(), wnd);
    return chain;
}

// Compares the z-indexes at the first level where the chains differ: <0 this side in front, >0 behind, 0 none.
int compareDepth(const Window* a, const Window* b)
{
    const auto ca = chainOf(a);
    const auto cb = chainOf(b);
    const size_t n = std::min(ca.size(), cb.size());
    for (size_t i = 0; i < n; ++i)
    {
        if (ca[i] == cb[i])
            continue;
        const size_t za = ca[i]->getZIndexFromTop();
        const size_t zb = cb[i]->getZIndexFromTop();
        return za < zb ? -1 : za > zb ? 1 : 0;
    }
    return 0;
}
} // namespace

bool Window::isInFront(const Window& window) const
{
    return compareDepth(this, &window) < 0;
}

bool Window::isBehind(const Window& window) const
{
    return compareDepth(this, &window) > 0;
}

Window* Window::getActiveSibling()
{
    if (isActive())
        return this;
    if (!d_parent)
        return nullptr;
    for (auto it = d_parent->d_drawList.rbegin(); it != d_parent->d_drawList.rend(); ++it)
        if ((*it)->d_active && d_parent->isActive())
            return *it;
    return nullptr;
}

Window* Window::getActiveChild()
{
    if (!isActive())
        return nullptr;
    Window* current = this;
    for (;;)
    {
        Window* next = nullptr;
        for (auto it = current->d_drawList.rbegin(); it != current->d_drawList.rend(); ++it)
            if ((*it)->d_active)
            {
                next = *it;
                break;
            }
        if (!next)
            return current;
        current = next;
    }
}

void Window::setModalState(bool setting)
{
    if (getModalState() == setting)
        return;
    TargetRoot* system = getSystem();
    if (!system)
        return;
    if (setting)
    {
        activate();
        system->setModalTarget(this);
    }
    else
        system->setModalTarget(nullptr);
}

bool Window::getModalState() const
{
    TargetRoot* system = getSystem();
    return system && system->getModalTarget() == this;
}

bool Window::captureInput()
{
    if (!isActive())
        return false;
    if (s_captureWindow == this)
        return true;
    Window* previous = s_captureWindow;
    s_captureWindow = this;
    WindowEventArgs args(this);
    if (previous && d_restoreOldCapture)
    {
        d_oldCapture = previous;
        onCaptureGained(args);
        return true;
    }
    if (previous)
        previous->onCaptureLost(args);
    if (d_restoreOldCapture)
        d_oldCapture = previous;
    onCaptureGained(args);
    return true;
}

void Window::releaseInput()
{
    if (s_captureWindow != this)
        return;
    if (d_restoreOldCapture)
    {
        s_captureWindow = d_oldCapture;
        if (Window* restored = d_oldCapture)
        {
            d_oldCapture = nullptr;
            restored->moveToFront_impl(false);
        }
    }
    else
        s_captureWindow = nullptr;
    WindowEventArgs args(this);
    onCaptureLost(args);
}

void Window::setRestoreCapture(bool setting)
{
    d_restoreOldCapture = setting;
    for (Window* child : d_children)
        child->setRestoreCapture(setting);
}

// ---- handlers ----

void Window::onShown(WindowEventArgs& e)
{
    invalidate();
    fireWindowEvent(EventShown(), e);
}

void Window::onHidden(WindowEventArgs& e)
{
    if (isActive())
    {
        ActivationEventArgs args(this);
        args.otherWindow = nullptr;
        onDeactivated(args);
    }
    invalidate();
    fireWindowEvent(EventHidden(), e);
}

void Window::onEnabled(WindowEventArgs& e)
{
    notifyEnabledChildren(&Window::onEnabled);
    fireWindowEvent(EventEnabled(), e);
}

void Window::onDisabled(WindowEventArgs& e)
{
    notifyEnabledChildren(&Window::onDisabled);
    fireWindowEvent(EventDisabled(), e);
}

void Window::notifyEnabledChildren(void (Window::*handler)(WindowEventArgs&))
{
    for (Window* child : d_children)
        if (child->d_enabled)
        {
            WindowEventArgs args(child);
            (child->*handler)(args);
        }
    invalidate();
}

void Window::onActivated(ActivationEventArgs& e)
{
    d_active = true;
    invalidate();
    fireWindowEvent(EventActivated(), e);
}

void Window::onDeactivated(ActivationEventArgs& e)
{
    for (Window* child : d_children)
        if (child->isActive())
        {
            ActivationEventArgs args(child);
            args.otherWindow = e.otherWindow;
            child->onDeactivated(args);
        }
    d_active = false;
    invalidate();
    fireWindowEvent(EventDeactivated(), e);
}

void Window::onAlwaysOnTopChanged(WindowEventArgs& e)
{
    if (TargetRoot* system = getSystem())
        system->signalRedraw();
    fireWindowEvent(EventAlwaysOnTopChanged(), e);
}

void Window::onZChanged(WindowEventArgs& e)
{
    if (TargetRoot* system = getSystem())
        system->signalRedraw();
    fireWindowEvent(EventZOrderChanged(), e);
}

void Window::onCaptureGained(WindowEventArgs& e)
{
    fireWindowEvent(EventInputCaptureGained(), e);
}

void Window::onCaptureLost(WindowEventArgs& e)
{
    d_repeatButton = NoButton;
    if (d_restoreOldCapture && d_oldCapture)
    {
        Window* old = d_oldCapture;
        d_oldCapture = nullptr;
        old->onCaptureLost(e);
    }
    if (TargetRoot* system = getSystem())
        system->injectMouseMove(0, 0);
    fireWindowEvent(EventInputCaptureLost(), e);
}

} // namespace Weft
