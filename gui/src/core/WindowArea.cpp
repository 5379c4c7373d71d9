#include "weft/Window.h"

#include "weft/CoordConverter.h"
#include "weft/Renderer.h"
#include "weft/RenderingWindow.h"
#include "weft/TargetRoot.h"
#include "weft/WindowRenderer.h"

namespace Weft
{

namespace
{
Size rootAreaSize(const Window& wnd)
{
    TargetRoot* root = wnd.getSystem();
    return root ? root->getTargetAreaSize() : Size(0, 0);
}
} // namespace

Size Window::getParentPixelSize() const
{
    return d_parent ? d_parent->d_pixelSize : rootAreaSize(*this);
}

Size Window::getBaseSizeForSize() const
{
    if (d_parent && !d_nonClientContent)
        return d_parent->getUnclippedInnerRect().getSize();
    return getParentPixelSize();
}

bool Window::constrainToMinSize(const Size& baseSize, UVector2& size) const
{
    const Vector2 absSize = size.asAbsolute(baseSize);
    const Vector2 absMin = d_minSize.asAbsolute(rootAreaSize(*this));
    bool changed = false;
    if (absSize.d_x < absMin.d_x)
    {
        const float offset = std::min(size.d_x.d_offset, d_minSize.d_x.d_offset);
        size.d_x = UDim(baseSize.d_width != 0 ? (absMin.d_x - offset) / baseSize.d_width : 0.0f, offset);
        changed = true;
    }
    if (absSize.d_y < absMin.d_y)
    {
        const float offset = std::min(size.d_y.d_offset, d_minSize.d_y.d_offset);
        size.d_y = UDim(baseSize.d_height != 0 ? (absMin.d_y - offset) / baseSize.d_height : 0.0f, offset);
        changed = true;
    }
    return changed;
}

bool Window::constrainToMaxSize(const Size& baseSize, UVector2& size) const
{
    const Vector2 absSize = size.asAbsolute(baseSize);
    const Vector2 absMax = d_maxSize.asAbsolute(rootAreaSize(*this));
    bool changed = false;
    if (absSize.d_x > absMax.d_x)
    {
        const float offset = std::max(size.d_x.d_offset, d_maxSize.d_x.d_offset);
        size.d_x = UDim(baseSize.d_width != 0 ? (absMax.d_x - offset) / baseSize.d_width : 0.0f, offset);
        changed = true;
    }
    if (absSize.d_y > absMax.d_y)
    {
        const float offset = std::max(size.d_y.d_offset, d_maxSize.d_y.d_offset);
        size.d_y = UDim(baseSize.d_height != 0 ? (absMax.d_y - offset) / baseSize.d_height : 0.0f, offset);
        changed = true;
    }
    return changed;
}

void Window::setArea(const UDim& xpos, const UDim& ypos, const UDim& width, const UDim& height)
{
    setArea(UVector2(xpos, ypos), UVector2(width, height));
}

void Window::setArea(const UVector2& pos, const UVector2& size)
{
    UVector2 newSize(size);
    const Size base = getBaseSizeForSize();
    constrainToMinSize(base, newSize);
    constrainToMaxSize(base, newSize);
    setArea_impl(pos, newSize, false, true);
}

void Window::setArea(const URect& area)
{
    setArea(area.d_min, area.getSize());
}

void Window::setPosition(const UVector2& pos)
{
    setArea_impl(pos, d_area.getSize());
}

void Window::setXPosition(const UDim& x)
{
    setArea_impl(UVector2(x, d_area.d_min.d_y), d_area.getSize());
}

void Window::setYPosition(const UDim& y)
{
    setArea_impl(UVector2(d_area.d_min.d_x, y), d_area.getSize());
}

void Window::setSize(const UVector2& size)
{
    UVector2 newSize(size);
    const Size base = getBaseSizeForSize();
    constrainToMinSize(base, newSize);
    constrainToMaxSize(base, newSize);
    setArea_impl(d_area.d_min, newSize);
}

void Window::setWidth(const UDim& width)
{
    setSize(UVector2(width, getSize().d_y));
}

void Window::setHeight(const UDim& height)
{
    setSize(UVector2(getSize().d_x, height));
}

void Window::setMaxSize(const UVector2& size)
{
    d_maxSize = size;
    UVector2 current = getSize();
    if (constrainToMaxSize(getBaseSizeForSize(), current))
        setSize(current);
}

void Window::setMinSize(const UVector2& size)
{
    d_minSize = size;
    UVector2 current = getSize();
    if (constrainToMinSize(getBaseSizeForSize(), current))
        setSize(current);
}

void Window::setArea_impl(const UVector2& pos, const UVector2& size, bool topLeftSizing, bool fireEvents)
{
    invalidateRectCaches();
    const Size oldSize(d_pixelSize);

    const Size root = rootAreaSize(*this);
    const Vector2 absMax = d_maxSize.asAbsolute(root);
    const Vector2 absMin = d_minSize.asAbsolute(root);
    const Vector2 absSize = size.asAbsolute(getBaseSizeForSize());
    d_pixelSize.d_width = absMin.d_x > absSize.d_x ? absMin.d_x : absSize.d_x > absMax.d_x ? absMax.d_x : absSize.d_x;
    d_pixelSize.d_height = absMin.d_y > absSize.d_y ? absMin.d_y : absSize.d_y > absMax.d_y ? absMax.d_y : absSize.d_y;

    d_area.d_max = d_area.d_min + size;
    const bool sized = d_pixelSize != oldSize;

    bool moved = false;
    if ((!topLeftSizing || sized) && pos != d_area.d_min)
    {
        UVector2 newPos(pos);
        TargetRoot* system = getSystem();
        if (s_keepOnScreen && d_parent && system && d_parent == system->getGUISheet())
        {
            const float W = float(int32_t(root.d_width));
            const float H = float(int32_t(root.d_height));
            const float width = size.d_x.d_scale * W + size.d_x.d_offset;
            const float height = size.d_y.d_scale * H + size.d_y.d_offset;
            const float left = float(int32_t(newPos.d_x.d_scale * W + newPos.d_x.d_offset));
            if (left < 0)
                newPos.d_x.d_offset = -(newPos.d_x.d_scale * W);
            else if (left + width > W)
                newPos.d_x.d_offset = W - width - newPos.d_x.d_scale * W;
            const float top = float(int32_t(newPos.d_y.d_scale * H + newPos.d_y.d_offset));
            if (top < 0)
                newPos.d_y.d_offset = -(newPos.d_y.d_scale * H);
            else if (top + height > H)
                newPos.d_y.d_offset = H - height - newPos.d_y.d_scale * H;
        }
        d_area.setPosition(newPos);
        moved = true;
    }

    if (fireEvents)
    {
        WindowEventArgs args(this);
        if (moved)
        {
            onMoved(args);
            args.handled = 0;
        }
        if (sized)
            onSized(args);
    }
    if (moved || sized)
        if (TargetRoot* system = getSystem())
            system->requestWindowContainingMouseUpdate();
    if (!d_outerUnclippedRectValid)
        updateGeometryRenderSettings();
}

void Window::setHorizontalAlignment(HorizontalAlignment alignment)
{
    if (d_horzAlign == alignment)
        return;
    d_horzAlign = alignment;
    WindowEventArgs args(this);
    onHorizontalAlignmentChanged(args);
}

void Window::setVerticalAlignment(VerticalAlignment alignment)
{
    if (d_vertAlign == alignment)
        return;
    d_vertAlign = alignment;
    WindowEventArgs args(this);
    onVerticalAlignmentChanged(args);
}

void Window::setRotation(const Vector3& rotation)
{
    if (rotation == d_rotation)
        return;
    d_rotation = rotation;
    WindowEventArgs args(this);
    onRotated(args);
}

void Window::setXRotation(float x)
{
    setRotation(Vector3(x, d_rotation.d_y, d_rotation.d_z));
}

void Window::setYRotation(float y)
{
    setRotation(Vector3(d_rotation.d_x, y, d_rotation.d_z));
}

void Window::setZRotation(float z)
{
    setRotation(Vector3(d_rotation.d_x, d_rotation.d_y, z));
}

void Window::setClippedByParent(bool setting)
{
    if (d_clippedByParent == setting)
        return;
    const bool wasFree = isFreeOfParentHitArea();
    d_clippedByParent = setting;
    if (d_parent && wasFree != isFreeOfParentHitArea())
        d_parent->addFreeDescendants(wasFree ? -1 : 1);
    WindowEventArgs args(this);
    onClippingChanged(args);
}

void Window::setNonClientWindow(bool setting)
{
    if (d_nonClientContent == setting)
        return;
    d_nonClientContent = setting;
    WindowEventArgs args(this);
    onNonClientChanged(args);
}

void Window::setMargin(const UBox& margin)
{
    d_margin = margin;
    WindowEventArgs args(this);
    onMarginChanged(args);
}

// ---- rectangles ----

const Rect& Window::getUnclippedOuterRect() const
{
    if (!d_outerUnclippedRectValid)
    {
        d_outerUnclippedRect = getUnclippedOuterRect_impl();
        d_outerUnclippedRectValid = true;
    }
    return d_outerUnclippedRect;
}

const Rect& Window::getUnclippedInnerRect() const
{
    if (!d_innerUnclippedRectValid)
    {
        d_innerUnclippedRect = getUnclippedInnerRect_impl();
        d_innerUnclippedRectValid = true;
    }
    return d_innerUnclippedRect;
}

const Rect& Window::getOuterRectClipper() const
{
    if (!d_outerRectClipperValid)
    {
        d_outerRectClipper = getOuterRectClipper_impl();
        d_outerRectClipperValid = true;
    }
    return d_outerRectClipper;
}

const Rect& Window::getInnerRectClipper() const
{
    if (!d_innerRectClipperValid)
    {
        d_innerRectClipper = getInnerRectClipper_impl();
        d_innerRectClipperValid = true;
    }
    return d_innerRectClipper;
}

const Rect& Window::getHitTestRect() const
{
    if (!d_hitTestRectValid)
    {
        d_hitTestRect = getHitTestRect_impl();
        d_hitTestRectValid = true;
    }
    return d_hitTestRect;
}

Rect Window::getUnclippedOuterRect_impl() const
{
    const Vector2 base = CoordConverter::getBaseValue(*this);
    return Rect(base, d_pixelSize);
}

Rect Window::getUnclippedInnerRect_impl() const
{
    return d_windowRenderer ? d_windowRenderer->getUnclippedInnerRect() : getUnclippedOuterRect();
}

Rect Window::getParentElementClipIntersection(const Rect& unclippedArea) const
{
    if (d_parent && d_clippedByParent)
        return unclippedArea.getIntersection(d_nonClientContent ? d_parent->getOuterRectClipper()
                                                                : d_parent->getInnerRectClipper());
    return unclippedArea.getIntersection(Rect(Vector2(0, 0), rootAreaSize(*this)));
}

Rect Window::getOuterRectClipper_impl() const
{
    if (d_surface && d_surface->isRenderingWindow())
        return getUnclippedOuterRect();
    return getParentElementClipIntersection(getUnclippedOuterRect());
}

Rect Window::getInnerRectClipper_impl() const
{
    if (d_surface && d_surface->isRenderingWindow())
        return getUnclippedInnerRect();
    return getParentElementClipIntersection(getUnclippedInnerRect());
}

Rect Window::getHitTestRect_impl() const
{
    if (d_parent && d_clippedByParent)
        return getUnclippedOuterRect().getIntersection(d_parent->getHitTestRect().getIntersection(
            d_nonClientContent ? d_parent->getOuterRectClipper() : d_parent->getInnerRectClipper()));
    return getUnclippedOuterRect().getIntersection(Rect(Vector2(0, 0), rootAreaSize(*this)));
}

bool Window::isInnerRectSizeChanged() const
{
    const Size oldSize(d_innerUnclippedRect.getSize());
    d_innerUnclippedRectValid = false;
    return oldSize != getUnclippedInnerRect().getSize();
}

bool Window::isHit(const Vector2& position, bool allowDisabled) const
{
    // The cheap rectangle test first: most windows asked are not under the point.
    const Rect& test = getHitTestRect();
    if (test.getWidth() == 0 || test.getHeight() == 0 || !test.isPointInRect(position))
        return false;
    return allowDisabled || !isEffectiveDisabled();
}

Window* Window::getChildAtPosition(const Vector2& position) const
{
    // Children of a hidden window are not effectively visible.
    return isEffectiveVisible() ? findChildAt(position, false, false) : nullptr;
}

Window* Window::getTargetChildAtPosition(const Vector2& position, bool allowDisabled) const
{
    return isEffectiveVisible() ? findChildAt(position, true, allowDisabled) : nullptr;
}

Window* Window::findChildAt(const Vector2& position, bool target, bool allowDisabled) const
{
    Vector2 p(position);
    if (d_surface && d_surface->isRenderingWindow())
        static_cast<RenderingWindow*>(d_surface)->unprojectPoint(position, p);
    for (auto it = d_drawList.rbegin(); it != d_drawList.rend(); ++it)
    {
        const Window* child = *it;
        // This window is visible, so a child is effectively visible when its own flag is set.
        if (!child->d_visible)
            continue;
        // A subtree whose windows all lie within the child's hit-test area holds nothing under a point outside
        // it (the area of a window clipped by its parent lies within the parent's).
        const bool ownSurface = child->d_surface && child->d_surface->isRenderingWindow();
        if (child->d_freeDescendants != 0 || ownSurface || child->getHitTestRect().isPointInRect(p))
            if (Window* found = child->findChildAt(p, target, allowDisabled))
                return found;
        if ((!target || !child->isMousePassThroughEnabled()) && child->isHit(p, target && allowDisabled))
            return const_cast<Window*>(child);
    }
    return nullptr;
}

void Window::invalidateRectCaches()
{
    d_outerUnclippedRectValid = false;
    d_innerUnclippedRectValid = false;
    d_outerRectClipperValid = false;
    d_innerRectClipperValid = false;
    d_hitTestRectValid = false;
}

bool Window::isFreeOfParentHitArea() const
{
    return !d_clippedByParent || (d_surface && d_surface->isRenderingWindow());
}

void Window::addFreeDescendants(ptrdiff_t delta)
{
    if (delta == 0)
        return;
    for (Window* w = this; w; w = w->d_parent)
        w->d_freeDescendants = size_t(ptrdiff_t(w->d_freeDescendants) + delta);
}

void Window::setSurfaceField(RenderingSurface* surface)
{
    const bool wasFree = isFreeOfParentHitArea();
    d_surface = surface;
    if (d_parent && wasFree != isFreeOfParentHitArea())
        d_parent->addFreeDescendants(wasFree ? -1 : 1);
}

Vector2 Window::getUnprojectedPosition(const Vector2& position) const
{
    RenderingSurface* surface = &getTargetRenderingSurface();
    if (!surface->isRenderingWindow())
        return position;
    Vector2 in(position);
    Vector2 out(position);
    auto* window = static_cast<RenderingWindow*>(surface);
    for (;;)
    {
        window->unprojectPoint(in, out);
        in = out;
        RenderingSurface& owner = window->getOwner();
        if (!owner.isRenderingWindow())
            break;
        window = static_cast<RenderingWindow*>(&owner);
    }
    return out;
}

void Window::notifyScreenAreaChanged(bool recursive)
{
    invalidateRectCaches();
    updateGeometryRenderSettings();
    if (recursive)
        for (Window* child : d_children)
            child->notifyScreenAreaChanged(true);
}

void Window::notifyClippingChanged()
{
    d_outerRectClipperValid = false;
    d_innerRectClipperValid = false;
    d_hitTestRectValid = false;
    for (Window* child : d_children)
        if (child->isClippedByParent())
            child->notifyClippingChanged();
}

// ---- handlers of this area ----

void Window::onSized(WindowEventArgs& e)
{
    if (d_surface && d_surface->isRenderingWindow())
        static_cast<RenderingWindow*>(d_surface)->setSize(d_pixelSize);
    notifyScreenAreaChanged(false);
    performChildWindowLayout();
    for (Window* child : d_children)
    {
        WindowEventArgs args(this);
        child->onParentSized(args);
    }
    invalidate();
    fireWindowEvent(EventSized(), e);
}

void Window::onMoved(WindowEventArgs& e)
{
    notifyScreenAreaChanged(false);
    for (Window* child : d_children)
        child->notifyScreenAreaChanged(true);
    if (d_parent)
    {
        d_parent->invalidateRenderingSurface();
        if (d_parent->getTargetRenderingSurface().isRenderingWindow())
            if (TargetRoot* system = getSystem())
                system->signalRedraw();
    }
    fireWindowEvent(EventMoved(), e);
}

void Window::onParentSized(WindowEventArgs& e)
{
    setArea_impl(d_area.d_min, d_area.getSize(), false, false);
    const bool moved = d_area.d_min.d_x.d_scale != 0 || d_area.d_min.d_y.d_scale != 0 || d_horzAlign != HA_LEFT ||
                       d_vertAlign != VA_TOP;
    const bool sized = d_area.d_max.d_x.d_scale != 0 || d_area.d_max.d_y.d_scale != 0 || isInnerRectSizeChanged();
    if (moved)
        onMoved(e);
    if (sized)
        onSized(e);
    if (!moved && !sized)
        performChildWindowLayout();
    fireWindowEvent(EventParentSized(), e);
}

void Window::onHorizontalAlignmentChanged(WindowEventArgs& e)
{
    notifyScreenAreaChanged(true);
    fireWindowEvent(EventHorizontalAlignmentChanged(), e);
}

void Window::onVerticalAlignmentChanged(WindowEventArgs& e)
{
    notifyScreenAreaChanged(true);
    fireWindowEvent(EventVerticalAlignmentChanged(), e);
}

void Window::onClippingChanged(WindowEventArgs& e)
{
    invalidate();
    notifyClippingChanged();
    fireWindowEvent(EventClippedByParentChanged(), e);
}

void Window::onRotated(WindowEventArgs& e)
{
    const Vector3 pivot(d_pixelSize.d_width / 2.0f, d_pixelSize.d_height / 2.0f, 0.0f);
    if (d_surface && d_surface->isRenderingWindow())
    {
        auto* window = static_cast<RenderingWindow*>(d_surface);
        window->setRotation(d_rotation);
        window->setPivot(pivot);
    }
    else
    {
        d_geometry->setRotation(d_rotation);
        d_geometry->setPivot(pivot);
    }
    fireWindowEvent(EventRotated(), e);
}

void Window::onNonClientChanged(WindowEventArgs& e)
{
    fireWindowEvent(EventNonClientChanged(), e);
}

void Window::onMarginChanged(WindowEventArgs& e)
{
    fireWindowEvent(EventMarginChanged(), e);
}

} // namespace Weft
