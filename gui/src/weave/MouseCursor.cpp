#include "weft/MouseCursor.h"

#include "weft/Image.h"
#include "weft/Renderer.h"

namespace Weft
{

const String& MouseCursor::EventNamespace()
{
    static const String value("MouseCursor");
    return value;
}

const String& MouseCursor::EventImageChanged()
{
    static const String value("ImageChanged");
    return value;
}

MouseCursor::MouseCursor(Renderer& renderer, const Rect& constraintArea)
    : d_renderer(renderer), d_constraints(constraintArea), d_geometry(&renderer.createGeometryBuffer())
{
    d_geometry->setClippingRegion(constraintArea);
}

MouseCursor::~MouseCursor()
{
    d_renderer.destroyGeometryBuffer(*d_geometry);
}

void MouseCursor::setImage(const Image* image)
{
    if (image == d_cursorImage)
        return;
    d_cursorImage = image;
    d_geometryValid = false;
    MouseCursorEventArgs args(this);
    args.image = image;
    onImageChanged(args);
}

void MouseCursor::onImageChanged(MouseCursorEventArgs& e)
{
    fireEvent(EventImageChanged(), e, EventNamespace());
}

void MouseCursor::setPosition(const Vector2& position)
{
    d_position = position;
    constrainPosition();
    d_geometry->setTranslation(Vector3(d_position.d_x, d_position.d_y, 0));
}

void MouseCursor::setConstraintArea(const Rect& area)
{
    d_constraints = area;
    constrainPosition();
}

void MouseCursor::constrainPosition()
{
    if (d_position.d_x >= d_constraints.d_right)
        d_position.d_x = d_constraints.d_right - 1;
    if (d_position.d_y >= d_constraints.d_bottom)
        d_position.d_y = d_constraints.d_bottom - 1;
    if (d_position.d_y < d_constraints.d_top)
        d_position.d_y = d_constraints.d_top;
    if (d_position.d_x < d_constraints.d_left)
        d_position.d_x = d_constraints.d_left;
}

void MouseCursor::notifyDisplaySizeChanged(const Size& size)
{
    d_geometry->setClippingRegion(Rect(0, 0, size.d_width, size.d_height));
    d_geometryValid = false;
}

void MouseCursor::cacheGeometry() const
{
    d_geometry->reset();
    if (d_cursorImage)
        d_cursorImage->draw(*d_geometry, Vector2(0, 0), d_cursorImage->getSize(), nullptr,
                            ColourRect(colour(1, 1, 1, 1)));
    d_geometryValid = true;
}

void MouseCursor::draw() const
{
    if (!d_visible || !d_cursorImage)
        return;
    if (!d_geometryValid)
        cacheGeometry();
    d_geometry->draw();
}

} // namespace Weft
