#include "weft/RenderingWindow.h"

#include "weft/RenderEffect.h"
#include "weft/Renderer.h"
#include "weft/System.h"

namespace Weft
{

RenderingWindow::RenderingWindow(TextureTarget& target, RenderingSurface& owner)
    : RenderingSurface(target), d_renderer(*System::getSingleton().getRenderer()), d_textarget(target),
      d_owner(&owner), d_geometry(&d_renderer.createGeometryBuffer())
{
    d_geometry->setBlendMode(BM_RTT_PREMULTIPLIED);
}

RenderingWindow::~RenderingWindow()
{
    d_renderer.destroyGeometryBuffer(*d_geometry);
}

void RenderingWindow::setClippingRegion(const Rect& region)
{
    Rect final(region);
    if (d_owner->isRenderingWindow())
    {
        const Vector2& ownerPos = static_cast<RenderingWindow*>(d_owner)->getPosition();
        final.offset(Vector2(-ownerPos.d_x, -ownerPos.d_y));
    }
    d_geometry->setClippingRegion(final);
}

void RenderingWindow::setPosition(const Vector2& position)
{
    d_position = position;
    Vector3 translation(position.d_x, position.d_y, 0);
    if (d_owner->isRenderingWindow())
    {
        const Vector2& ownerPos = static_cast<RenderingWindow*>(d_owner)->getPosition();
        translation.d_x -= ownerPos.d_x;
        translation.d_y -= ownerPos.d_y;
    }
    d_geometry->setTranslation(translation);
}

void RenderingWindow::setSize(const Size& size)
{
    d_size.d_width = PixelAligned(size.d_width);
    d_size.d_height = PixelAligned(size.d_height);
    d_geometryValid = false;
    d_textarget.declareRenderSize(d_size);
}

void RenderingWindow::setRotation(const Vector3& rotation)
{
    d_rotation = rotation;
    d_geometry->setRotation(d_rotation);
}

void RenderingWindow::setPivot(const Vector3& pivot)
{
    d_pivot = pivot;
    d_geometry->setPivot(d_pivot);
}

void RenderingWindow::setRenderEffect(RenderEffect* effect)
{
    d_geometry->setRenderEffect(effect);
}

RenderEffect* RenderingWindow::getRenderEffect()
{
    return d_geometry->getRenderEffect();
}

void RenderingWindow::unprojectPoint(const Vector2& pointIn, Vector2& pointOut) const
{
    d_textarget.unprojectPoint(*d_geometry, pointIn, pointOut);
}

void RenderingWindow::realiseGeometry_impl()
{
    Texture& texture = d_textarget.getTexture();
    const float tu = d_size.d_width * texture.getTexelScaling().d_x;
    const float tv = d_size.d_height * texture.getTexelScaling().d_y;
    const Rect texRect(d_textarget.isRenderingInverted() ? Rect(0, 1, tu, 1 - tv) : Rect(0, 0, tu, tv));
    const Rect area(0, 0, d_size.d_width, d_size.d_height);
    const colour c(1, 1, 1, 1);
    Vertex v[6];
    v[0] = {Vector3(area.d_left, area.d_top, 0), Vector2(texRect.d_left, texRect.d_top), c};
    v[1] = {Vector3(area.d_left, area.d_bottom, 0), Vector2(texRect.d_left, texRect.d_bottom), c};
    v[2] = {Vector3(area.d_right, area.d_bottom, 0), Vector2(texRect.d_right, texRect.d_bottom), c};
    v[3] = {Vector3(area.d_right, area.d_top, 0), Vector2(texRect.d_right, texRect.d_top), c};
    v[4] = {Vector3(area.d_left, area.d_top, 0), Vector2(texRect.d_left, texRect.d_top), c};
    v[5] = {Vector3(area.d_right, area.d_bottom, 0), Vector2(texRect.d_right, texRect.d_bottom), c};
    d_geometry->setActiveTexture(&texture);
    d_geometry->appendGeometry(v, 6);
}

void RenderingWindow::draw()
{
    if (!d_geometryValid)
    {
        d_geometry->reset();
        RenderEffect* effect = d_geometry->getRenderEffect();
        if (!effect || !effect->realiseGeometry(*this, *d_geometry))
            realiseGeometry_impl();
        d_geometryValid = true;
    }
    if (d_invalidated)
    {
        drawContent();
        d_invalidated = false;
    }
    d_owner->addGeometryBuffer(RQ_BASE, *d_geometry);
}

void RenderingWindow::invalidate()
{
    if (!d_invalidated)
    {
        d_invalidated = true;
        d_textarget.clear();
    }
    d_owner->invalidate();
}

} // namespace Weft
