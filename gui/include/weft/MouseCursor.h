// The mouse cursor of one target root: a position kept inside a constraint area, an image drawn there, and a
// geometry buffer rebuilt when marked invalid.
#pragma once

#include "weft/EventArgs.h"
#include "weft/EventSet.h"
#include "weft/Vector.h"

namespace Weft
{

class GeometryBuffer;
class Image;
class Renderer;

class MouseCursor : public EventSet, public GuiAllocatedObject
{
public:
    static const String& EventNamespace();
    static const String& EventImageChanged();

    MouseCursor(Renderer& renderer, const Rect& constraintArea);
    ~MouseCursor() override;

    void setImage(const Image* image);
    const Image* getImage() const { return d_cursorImage; }
    // Constrained to the area; the geometry moves with it.
    void setPosition(const Vector2& position);
    void offsetPosition(const Vector2& offset) { setPosition(d_position + offset); }
    const Vector2& getPosition() const { return d_position; }
    void setConstraintArea(const Rect& area);
    const Rect& getConstraintArea() const { return d_constraints; }
    void setVisible(bool visible) { d_visible = visible; }
    bool isVisible() const { return d_visible; }
    void draw() const;
    void invalidate() { d_geometryValid = false; }
    bool isGeometryValid() const { return d_geometryValid; }
    void notifyDisplaySizeChanged(const Size& size);
    GeometryBuffer& getGeometryBuffer() { return *d_geometry; }

    virtual void onImageChanged(MouseCursorEventArgs& e);

private:
    void constrainPosition();
    void cacheGeometry() const;

    Renderer& d_renderer;
    const Image* d_cursorImage = nullptr;
    Vector2 d_position{0.0f, 0.0f};
    bool d_visible = true;
    Rect d_constraints;
    GeometryBuffer* d_geometry;
    mutable bool d_geometryValid = false;
};

} // namespace Weft
