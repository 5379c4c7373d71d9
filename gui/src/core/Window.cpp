#include "weft/Window.h"

#include "weft/AnimationManager.h"
#include "weft/Exceptions.h"
#include "weft/Logger.h"
#include "weft/Renderer.h"
#include "weft/RenderingSurface.h"
#include "weft/System.h"
#include "weft/Tooltip.h"
#include "weft/WidgetLookFeel.h"
#include "weft/WindowAnimationSet.h"
#include "weft/WindowManager.h"
#include "weft/WindowProperties.h"
#include "weft/WindowRenderer.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace Weft
{

namespace
{
const char* const kSource = "weft/src/WeftWindow";
}

VELA_IMPLEMENT_CLASS(Window, "Window", Vela::VelaObject);

#define WEFT_CONSTANT(Function, Text)                                                                                  \
    const String& Window::Function()                                                                                   \
    {                                                                                                                  \
        static const String value(Text);                                                                               \
        return value;                                                                                                  \
    }

WEFT_CONSTANT(EventNamespace, "Window")
WEFT_CONSTANT(EventWindowUpdated, "WindowUpdate")
WEFT_CONSTANT(EventParentSized, "ParentSized")
WEFT_CONSTANT(EventSized, "Sized")
WEFT_CONSTANT(EventMoved, "Moved")
WEFT_CONSTANT(EventTextChanged, "TextChanged")
WEFT_CONSTANT(EventFontChanged, "FontChanged")
WEFT_CONSTANT(EventAlphaChanged, "AlphaChanged")
WEFT_CONSTANT(EventIDChanged, "IDChanged")
WEFT_CONSTANT(EventActivated, "Activated")
WEFT_CONSTANT(EventDeactivated, "Deactivated")
WEFT_CONSTANT(EventShown, "Shown")
WEFT_CONSTANT(EventHidden, "Hidden")
WEFT_CONSTANT(EventEnabled, "Enabled")
WEFT_CONSTANT(EventDisabled, "Disabled")
WEFT_CONSTANT(EventClippedByParentChanged, "ClippingChanged")
WEFT_CONSTANT(EventDestroyedByParentChanged, "DestroyedByParentChanged")
WEFT_CONSTANT(EventInheritsAlphaChanged, "InheritAlphaChanged")
WEFT_CONSTANT(EventAlwaysOnTopChanged, "AlwaysOnTopChanged")
WEFT_CONSTANT(EventInputCaptureGained, "CaptureGained")
WEFT_CONSTANT(EventInputCaptureLost, "CaptureLost")
WEFT_CONSTANT(EventRenderingStarted, "StartRender")
WEFT_CONSTANT(EventRenderingEnded, "EndRender")
WEFT_CONSTANT(EventChildAdded, "AddedChild")
WEFT_CONSTANT(EventChildRemoved, "RemovedChild")
WEFT_CONSTANT(EventDestructionStarted, "DestructStart")
WEFT_CONSTANT(EventZOrderChanged, "ZChanged")
WEFT_CONSTANT(EventDragDropItemEnters, "DragDropItemEnters")
WEFT_CONSTANT(EventDragDropItemLeaves, "DragDropItemLeaves")
WEFT_CONSTANT(EventDragDropItemDropped, "DragDropItemDropped")
WEFT_CONSTANT(EventVerticalAlignmentChanged, "VerticalAlignmentChanged")
WEFT_CONSTANT(EventHorizontalAlignmentChanged, "HorizontalAlignmentChanged")
WEFT_CONSTANT(EventWindowRendererAttached, "WindowRendererAttached")
WEFT_CONSTANT(EventWindowRendererDetached, "WindowRendererDetached")
WEFT_CONSTANT(EventRotated, "Rotated")
WEFT_CONSTANT(EventNonClientChanged, "NonClientChanged")
WEFT_CONSTANT(EventTextParsingChanged, "TextParsingChanged")
WEFT_CONSTANT(EventMarginChanged, "MarginChanged")
WEFT_CONSTANT(EventMouseEntersArea, "MouseEntersArea")
WEFT_CONSTANT(EventMouseLeavesArea, "MouseLeavesArea")
WEFT_CONSTANT(EventMouseEnters, "MouseEnter")
WEFT_CONSTANT(EventMouseLeaves, "MouseLeave")
WEFT_CONSTANT(EventMouseMove, "MouseMove")
WEFT_CONSTANT(EventMouseWheel, "MouseWheel")
WEFT_CONSTANT(EventMouseButtonDown, "MouseButtonDown")
WEFT_CONSTANT(EventMouseButtonUp, "MouseButtonUp")
WEFT_CONSTANT(EventMouseClick, "MouseClick")
WEFT_CONSTANT(EventMouseDoubleClick, "MouseDoubleClick")
WEFT_CONSTANT(EventMouseTripleClick, "MouseTripleClick")
WEFT_CONSTANT(EventKeyDown, "KeyDown")
WEFT_CONSTANT(EventKeyUp, "KeyUp")
WEFT_CONSTANT(EventCharacterKey, "CharacterKey")
WEFT_CONSTANT(EventImeProcess, "ImeProcess")
WEFT_CONSTANT(AutoWidgetNameSuffix, "__auto_")
WEFT_CONSTANT(TooltipNameSuffix, "__auto_tooltip__")

#undef WEFT_CONSTANT

Window::Window(const String& type, const String& name)
    : d_type(type), d_name(name), d_autoWindow(name.find(AutoWidgetNameSuffix()) != String::npos),
      d_mouseCursor(defaultMouseCursorImage()), d_margin(UDim(0, 0)),
      d_area(UDim(0, 0), UDim(0, 0), UDim(0, 0), UDim(0, 0)), d_minSize(UDim(0, 0), UDim(0, 0)),
      d_maxSize(UDim(1, 0), UDim(1, 0))
{
    d_geometry = &System::getSingleton().getRenderer()->createGeometryBuffer();
    addStandardProperties();
    // The text reaches the window through its property when it arrives from a bound source.
    d_textData.setComputer(&WindowProperties::textProperty());
    d_textData.setOwner(this);
}

Window::~Window()
{
    if (System* system = System::getSingletonPtr())
        system->getRenderer()->destroyGeometryBuffer(*d_geometry);
    delete d_bidiVisualMapping;
    delete d_animationSet;
}

void Window::addStandardProperties()
{
    if (PropertySet* set = enterPropertyClass("Window"))
    {
        for (Property* property : WindowProperties::registrationOrder())
            set->addProperty(property, true);
        for (Property* property : WindowProperties::skippedForAutoWindows())
            set->setSkippedForAutoWindows(property->getName());
    }
}

bool Window::testClassName_impl(const String& className) const
{
    return className == "Window";
}

void Window::setID(unsigned int ID)
{
    if (d_ID == ID)
        return;
    d_ID = ID;
    WindowEventArgs args(this);
    onIDChanged(args);
}

void Window::setDestroyedByParent(bool setting)
{
    if (d_destroyedByParent == setting)
        return;
    d_destroyedByParent = setting;
    WindowEventArgs args(this);
    onParentDestroyChanged(args);
}

TargetRoot* Window::getSystem() const
{
    for (const Window* wnd = this; wnd; wnd = wnd->d_parent)
        if (wnd->d_system)
            return wnd->d_system;
    return System::getSingletonPtr();
}

void Window::setUserString(const String& name, const String& value)
{
    d_userStrings[name] = value;
}

bool Window::isUserStringDefined(const String& name) const
{
    return d_userStrings.find(name) != d_userStrings.end();
}

const String& Window::getUserString(const String& name) const
{
    auto it = d_userStrings.find(name);
    if (it == d_userStrings.end())
        WEFT_THROW(UnknownObjectException, "Window::getUserString: a user string named '" + name +
                                               "' is not defined for Window '" + d_name + "'.");
    return it->second;
}

// ---- tree ----

Window* Window::getRootWindow()
{
    Window* wnd = this;
    while (wnd->d_parent)
        wnd = wnd->d_parent;
    return wnd;
}

bool Window::isChild(const String& name) const
{
    for (const Window* child : d_children)
        if (child->d_name == name)
            return true;
    return false;
}

bool Window::isChild(unsigned int ID) const
{
    for (const Window* child : d_children)
        if (child->d_ID == ID)
            return true;
    return false;
}

bool Window::isChild(const Window* window) const
{
    return std::find(d_children.begin(), d_children.end(), window) != d_children.end();
}

bool Window::isChildRecursive(unsigned int ID) const
{
    for (const Window* child : d_children)
        if (child->d_ID == ID || child->isChildRecursive(ID))
            return true;
    return false;
}

Window* Window::getChild(const String& name) const
{
    for (Window* child : d_children)
        if (child->d_name == name)
            return child;
    WEFT_THROW(UnknownObjectException,
               "Window::getChild - The Window object named '" + name + "' is not attached to Window '" + d_name + "'.");
}

Window* Window::getChild(unsigned int ID) const
{
    for (Window* child : d_children)
        if (child->d_ID == ID)
            return child;
    char hex[16];
    std::snprintf(hex, sizeof hex, "%X", ID);
    WEFT_THROW(UnknownObjectException,
               "Window::getChild: A Window with ID: '" + String(hex) + "' is not attached to Window '" + d_name + "'.");
}

Window* Window::getChildRecursive(const String& name) const
{
    for (Window* child : d_children)
    {
        if (child->d_name == name)
            return child;
        if (Window* found = child->getChildRecursive(name))
            return found;
    }
    return nullptr;
}

Window* Window::getChildRecursive(unsigned int ID) const
{
    for (Window* child : d_children)
    {
        if (child->d_ID == ID)
            return child;
        if (Window* found = child->getChildRecursive(ID))
            return found;
    }
    return nullptr;
}

bool Window::isAncestor(const String& name) const
{
    for (const Window* wnd = d_parent; wnd; wnd = wnd->d_parent)
        if (wnd->d_name == name)
            return true;
    return false;
}

bool Window::isAncestor(unsigned int ID) const
{
    for (const Window* wnd = d_parent; wnd; wnd = wnd->d_parent)
        if (wnd->d_ID == ID)
            return true;
    return false;
}

bool Window::isAncestor(const Window* window) const
{
    for (const Window* wnd = d_parent; wnd; wnd = wnd->d_parent)
        if (wnd == window)
            return true;
    return false;
}

void Window::addChildWindow(Window* window)
{
    // Nothing for null, for the window itself or for an ancestor (which would close a loop in the tree).
    if (!window || window == this || isAncestor(window))
        return;
    addChild_impl(window);
    WindowEventArgs args(window);
    onChildAdded(args);
    window->onZChange_impl();
}

void Window::addChildWindow(const String& name)
{
    WindowManager* manager = WindowManager::getSingletonPtr();
    if (!manager)
        return;
    addChildWindow(manager->getWindow(name));
}

void Window::removeChildWindow(Window* window)
{
    removeChild_impl(window);
    WindowEventArgs args(window);
    onChildRemoved(args);
    window->onZChange_impl();
}

void Window::removeChildWindow(const String& name)
{
    for (Window* child : d_children)
        if (child->d_name == name)
        {
            removeChildWindow(child);
            return;
        }
}

void Window::removeChildWindow(unsigned int ID)
{
    for (Window* child : d_children)
        if (child->d_ID == ID)
        {
            removeChildWindow(child);
            return;
        }
}

void Window::addChild_impl(Window* window)
{
    Window* oldParent = window->d_parent;
    const Size oldParentSize = oldParent ? oldParent->d_pixelSize : Size(0, 0);
    if (oldParent)
    {
        oldParent->removeChild_impl(window);
        WindowEventArgs args(window);
        oldParent->onChildRemoved(args);
        window->onZChange_impl();
    }
    addWindowToDrawList(*window);
    d_children.push_back(window);
    window->d_parent = this;
    addFreeDescendants(ptrdiff_t(window->d_freeDescendants) + (window->isFreeOfParentHitArea() ? 1 : 0));
    window->onParentChanged();

    window->invalidateRectCaches();
    window->updateGeometryRenderSettings();
    for (Window* child : window->d_children)
        child->notifyScreenAreaChanged(true);
    window->invalidate(true);
    if (TargetRoot* root = getSystem())
        root->signalRedraw();

    if (oldParent && oldParentSize == d_pixelSize)
        return;
    WindowEventArgs args(this);
    window->onParentSized(args);
}

void Window::removeChild_impl(Window* window)
{
    removeWindowFromDrawList(*window);
    auto it = std::find(d_children.begin(), d_children.end(), window);
    if (it != d_children.end())
    {
        d_children.erase(it);
        window->d_parent = nullptr;
        addFreeDescendants(-(ptrdiff_t(window->d_freeDescendants) + (window->isFreeOfParentHitArea() ? 1 : 0)));
        window->onParentChanged();
    }
}

void Window::destroy()
{
    WindowManager* manager = WindowManager::getSingletonPtr();
    if (manager && manager->isWindowPresent(d_name) && manager->getWindow(d_name) == this)
    {
        manager->destroyWindow(this);
        return;
    }

    WindowEventArgs args(this);
    onDestructionStarted(args);
    releaseInput();

    if (Tooltip* tip = getTooltip(); tip && tip->getTargetWindow() == this)
        tip->setTargetWindow(nullptr);
    setTooltip(nullptr);

    // Destruction goes on whatever the look or the renderer report (the exceptions have logged themselves).
    if (!d_lookName.empty())
    {
        try
        {
            if (d_windowRenderer)
                d_windowRenderer->onLookNFeelUnassigned();
            if (WidgetLookManager* looks = WidgetLookManager::getSingletonPtr();
                looks && looks->isWidgetLookAvailable(d_lookName))
                looks->getWidgetLook(d_lookName).cleanUpWidget(*this);
        }
        catch (const Exception&)
        {
        }
    }
    if (AnimationManager* animations = AnimationManager::getSingletonPtr())
        animations->destroyAnimationInstancesOfWindow(this);
    if (d_windowRenderer)
    {
        WindowRenderer* renderer = std::exchange(d_windowRenderer, nullptr);
        try
        {
            renderer->onDetach();
        }
        catch (const Exception&)
        {
        }
        renderer->setWindow(nullptr);
        if (WindowRendererManager* renderers = WindowRendererManager::getSingletonPtr())
            renderers->destroyWindowRenderer(renderer);
        else
            delete renderer;
    }
    if (d_parent)
        d_parent->removeChildWindow(this);
    cleanupChildren();
    releaseRenderingWindow();
    invalidate();
}

void Window::cleanupChildren()
{
    while (!d_children.empty())
    {
        Window* child = d_children.front();
        removeChild_impl(child);
        WindowEventArgs args(child);
        onChildRemoved(args);
        child->onZChange_impl();
        if (child->isDestroyedByParent())
            if (WindowManager* manager = WindowManager::getSingletonPtr())
                manager->destroyWindow(child);
    }
}

} // namespace Weft
