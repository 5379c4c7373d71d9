#include "weft/Window.h"

#include "weft/Exceptions.h"
#include "weft/Logger.h"
#include "weft/RenderEffect.h"
#include "weft/Renderer.h"
#include "weft/RenderingWindow.h"
#include "weft/System.h"
#include "weft/WindowAnimationSet.h"
#include "weft/WindowRenderer.h"

namespace Weft
{

void Window::update(float elapsed)
{
    for (Vela::DataBinding::SimpleDataBase* binding : d_dataBindings)
        binding->update();
    if (d_animationSet)
    {
        d_animationSet->update(elapsed);
        d_animationSet->apply(*this);
    }
    updateSelf(elapsed);
    if (d_surface && d_surface->isRenderingWindow())
    {
        auto* window = static_cast<RenderingWindow*>(d_surface);
        if (RenderEffect* effect = window->getRenderEffect())
            if (!effect->update(elapsed, *window))
                window->invalidateGeometry();
    }
    UpdateEventArgs args(this, elapsed);
    fireWindowEvent(EventWindowUpdated(), args);
    for (size_t i = 0; i < d_children.size(); ++i)
    {
        Window* child = d_children[i];
        const WindowUpdateMode mode = child->getUpdateMode();
        if (mode == WUM_ALWAYS || (mode == WUM_VISIBLE && child->isVisible(true)))
            child->update(elapsed);
    }
}

void Window::updateSelf(float elapsed)
{
    if (d_autoRepeat && d_repeatButton != NoButton)
    {
        d_repeatElapsed += elapsed;
        if (d_repeating)
        {
            if (d_repeatElapsed > d_repeatRate)
            {
                d_repeatElapsed -= d_repeatRate;
                generateAutoRepeatEvent(d_repeatButton);
            }
        }
        else if (d_repeatElapsed > d_repeatDelay)
        {
            d_repeatElapsed = 0;
            d_repeating = true;
            generateAutoRepeatEvent(d_repeatButton);
        }
    }
    if (d_windowRenderer)
        d_windowRenderer->update(elapsed);
}

void Window::invalidate(bool recursive)
{
    invalidate_impl(recursive);
    if (TargetRoot* system = getSystem())
        system->signalRedraw();
}

void Window::invalidate_impl(bool recursive)
{
    d_needsRedraw = true;
    invalidateRenderingSurface();
    if (recursive)
        for (Window* child : d_children)
            child->invalidate_impl(true);
}

void Window::invalidateRenderingSurface()
{
    for (Window* wnd = this; wnd; wnd = wnd->d_parent)
        if (wnd->d_surface)
        {
            wnd->d_surface->invalidate();
            return;
        }
}

void Window::markRedraw()
{
    invalidate();
}

void Window::getRenderingContext(RenderingContext& ctx) const
{
    if (d_windowRenderer)
        d_windowRenderer->getRenderingContext(ctx);
    else
        getRenderingContext_impl(ctx);
}

void Window::getRenderingContext_impl(RenderingContext& ctx) const
{
    if (d_surface)
    {
        ctx.surface = d_surface;
        ctx.owner = this;
        ctx.offset = getUnclippedOuterRect().getPosition();
        ctx.queue = RQ_BASE;
    }
    else if (d_parent)
    {
        if (d_parent->d_windowRenderer)
            d_parent->d_windowRenderer->getRenderingContext(ctx);
        else
            d_parent->getRenderingContext_impl(ctx);
    }
    else
    {
        TargetRoot* system = getSystem();
        ctx.surface = system ? &system->getRenderingRoot() : nullptr;
        ctx.owner = nullptr;
        ctx.offset = Vector2(0, 0);
        ctx.queue = RQ_BASE;
    }
}

void Window::render()
{
    if (!isEffectiveVisible())
        return;
    RenderingContext ctx;
    getRenderingContext(ctx);
    if (!ctx.surface)
        return;
    if (ctx.owner == this)
        ctx.surface->clearGeometry();
    if (!d_surface || d_surface->isInvalidated() || !d_surface->getRenderTarget().isImageryCache())
    {
        drawSelf(ctx);
        for (size_t i = 0; i < d_drawList.size(); ++i)
            d_drawList[i]->render();
    }
    if (ctx.owner == this)
        ctx.surface->draw();
}

void Window::drawSelf(const RenderingContext& ctx)
{
    if (d_needsRedraw)
    {
        d_geometry->reset();
        WindowEventArgs args(this);
        onRenderingStarted(args);
        getRenderedString();
        if (d_windowRenderer)
            d_windowRenderer->render();
        else
            populateGeometryBuffer();
        args.handled = 0;
        onRenderingEnded(args);
        d_needsRedraw = false;
    }
    ctx.surface->addGeometryBuffer(ctx.queue, *d_geometry);
}

RenderingSurface& Window::getTargetRenderingSurface() const
{
    for (const Window* wnd = this; wnd; wnd = wnd->d_parent)
        if (wnd->d_surface)
            return *wnd->d_surface;
    return getSystem()->getRenderingRoot();
}

void Window::setRenderingSurface(RenderingSurface* surface)
{
    if (d_surface == surface)
        return;
    if (d_autoRenderingWindow)
    {
        releaseRenderingWindow();
        notifyScreenAreaChanged(true);
    }
    setSurfaceField(surface);
    if (!surface)
        return;
    transferChildSurfaces();
    invalidateRectCaches();
    updateGeometryRenderSettings();
    for (Window* child : d_children)
        child->notifyScreenAreaChanged(true);
}

void Window::setUsingAutoRenderingSurface(bool setting)
{
    if (setting)
        allocateRenderingWindow();
    else
        releaseRenderingWindow();
    notifyScreenAreaChanged(true);
}

void Window::allocateRenderingWindow()
{
    if (d_autoRenderingWindow)
        return;
    d_autoRenderingWindow = true;
    TextureTarget* target = System::getSingleton().getRenderer()->createTextureTarget();
    if (!target)
    {
        Logger::log("Window::allocateRenderingWindow - Failed to create a suitable TextureTarget for use by Window '" +
                        d_name + "'",
                    Errors);
        setSurfaceField(nullptr);
        return;
    }
    setSurfaceField(&getTargetRenderingSurface().createRenderingWindow(*target));
    transferChildSurfaces();
    auto* window = static_cast<RenderingWindow*>(d_surface);
    window->setSize(d_pixelSize);
    window->setPosition(getUnclippedOuterRect().getPosition());
    if (TargetRoot* system = getSystem())
        system->signalRedraw();
}

void Window::releaseRenderingWindow()
{
    if (!d_autoRenderingWindow || !d_surface)
        return;
    auto* window = static_cast<RenderingWindow*>(d_surface);
    d_autoRenderingWindow = false;
    setSurfaceField(nullptr);
    transferChildSurfaces();
    TextureTarget& target = window->getTextureTarget();
    window->getOwner().destroyRenderingWindow(*window);
    System::getSingleton().getRenderer()->destroyTextureTarget(&target);
    if (TargetRoot* system = getSystem())
        system->signalRedraw();
}

void Window::transferChildSurfaces()
{
    RenderingSurface& target = getTargetRenderingSurface();
    for (Window* child : d_children)
    {
        if (child->d_surface && child->d_surface->isRenderingWindow())
            target.transferRenderingWindow(*static_cast<RenderingWindow*>(child->d_surface));
        else
            child->transferChildSurfaces();
    }
}

void Window::onParentChanged()
{
    if (!d_surface)
        transferChildSurfaces();
    else if (d_surface->isRenderingWindow())
    {
        RenderingSurface& target = d_parent ? d_parent->getTargetRenderingSurface() : getSystem()->getRenderingRoot();
        target.transferRenderingWindow(*static_cast<RenderingWindow*>(d_surface));
    }
}

void Window::updateGeometryRenderSettings()
{
    RenderingContext ctx;
    getRenderingContext(ctx);
    if (!ctx.surface)
        return;
    if (ctx.owner == this && ctx.surface->isRenderingWindow())
    {
        auto* window = static_cast<RenderingWindow*>(ctx.surface);
        window->setPosition(getUnclippedOuterRect().getPosition());
        const Vector3 pivot(d_pixelSize.d_width / 2.0f, d_pixelSize.d_height / 2.0f, 0.0f);
        window->setPivot(pivot);
        d_geometry->setTranslation(Vector3(0, 0, 0));
    }
    else
    {
        const Vector2 offset = getUnclippedOuterRect().getPosition() - ctx.offset;
        d_geometry->setTranslation(Vector3(offset.d_x, offset.d_y, 0));
    }
    initialiseClippers(ctx);
}

void Window::initialiseClippers(const RenderingContext& ctx)
{
    if (ctx.surface && ctx.surface->isRenderingWindow() && ctx.owner == this)
    {
        auto* window = static_cast<RenderingWindow*>(ctx.surface);
        if (d_clippedByParent && d_parent)
            window->setClippingRegion(d_parent->getInnerRectClipper());
        else
        {
            TargetRoot* system = getSystem();
            window->setClippingRegion(Rect(Vector2(0, 0), system ? system->getTargetAreaSize() : Size(0, 0)));
        }
        d_geometry->setClippingRegion(Rect(Vector2(0, 0), d_pixelSize));
    }
    else
    {
        Rect clip(getOuterRectClipper());
        clip.offset(Vector2(-ctx.offset.d_x, -ctx.offset.d_y));
        d_geometry->setClippingRegion(clip);
    }
}

void Window::setAlpha(float alpha)
{
    d_alpha = alpha > 1.0f ? 1.0f : alpha < 0.0f ? 0.0f : alpha;
    WindowEventArgs args(this);
    onAlphaChanged(args);
}

float Window::getEffectiveAlpha() const
{
    if (!d_parent || !d_inheritsAlpha)
        return d_alpha;
    return d_parent->getEffectiveAlpha() * d_alpha;
}

void Window::setInheritsAlpha(bool setting)
{
    if (d_inheritsAlpha == setting)
        return;
    const float oldAlpha = getEffectiveAlpha();
    d_inheritsAlpha = setting;
    WindowEventArgs args(this);
    onInheritsAlphaChanged(args);
    if (oldAlpha != getEffectiveAlpha())
    {
        args.handled = 0;
        onAlphaChanged(args);
    }
}

void Window::onAlphaChanged(WindowEventArgs& e)
{
    for (Window* child : d_children)
        if (child->inheritsAlpha())
        {
            WindowEventArgs args(child);
            child->onAlphaChanged(args);
        }
    invalidate();
    fireWindowEvent(EventAlphaChanged(), e);
}

void Window::onInheritsAlphaChanged(WindowEventArgs& e)
{
    invalidate();
    fireWindowEvent(EventInheritsAlphaChanged(), e);
}

void Window::setGeometryRenderEffectType(const String& name)
{
    if (d_surface)
        return;
    RenderEffectManager* effects = RenderEffectManager::getSingletonPtr();
    if (!effects)
        return;
    // The new effect first (an unknown name changes nothing), then the one it replaces goes.
    RenderEffect* replacement = name.empty() ? nullptr : &effects->create(name);
    RenderEffect* old = d_geometry->getRenderEffect();
    d_geometry->setRenderEffect(replacement);
    if (old)
    {
        try
        {
            effects->destroy(*old);
        }
        catch (const InvalidRequestException&)
        {
        }
    }
}

const String& Window::getGeometryRenderEffectType() const
{
    static const String none;
    if (d_surface)
        return none;
    RenderEffect* effect = d_geometry->getRenderEffect();
    return effect ? effect->getName() : none;
}

void Window::setPropertyAnimationFile(const String& name)
{
    WindowAnimationSet& set = getWindowAnimationSet();
    if (!name.empty())
        set.loadFromFile(name);
    else
        set.destroyAllAnimations();
    // Recorded only once the file loaded.
    set.setFileName(name);
}

WindowAnimationSet& Window::getWindowAnimationSet()
{
    if (!d_animationSet)
        d_animationSet = new WindowAnimationSet();
    return *d_animationSet;
}

const String& Window::getPropertyAnimationFile() const
{
    static const String none;
    return d_animationSet ? d_animationSet->getFileName() : none;
}

} // namespace Weft
