// Rendering surfaces collect the GUI's geometry for one render target in render queues and draw the queues in
// ascending id order, announcing each with "RenderQueueStarted" and "RenderQueueEnded". A rendering root covers
// a whole target; rendering windows (surfaces over texture targets) hang below their owner surface.
#pragma once

#include "weft/EventSet.h"
#include "weft/RenderQueue.h"

namespace Weft
{

class GeometryBuffer;
class RenderQueue;
class RenderTarget;
class RenderingWindow;
class TextureTarget;

class RenderingSurface : public EventSet, public GuiAllocatedObject
{
public:
    static const String& EventNamespace();
    static const String& EventRenderQueueStarted();
    static const String& EventRenderQueueEnded();

    explicit RenderingSurface(RenderTarget& target);
    // Deletes the rendering windows it owns; the geometry buffers are left alone.
    ~RenderingSurface() override;

    void addGeometryBuffer(RenderQueueID queue, const GeometryBuffer& buffer);
    void removeGeometryBuffer(RenderQueueID queue, const GeometryBuffer& buffer);
    void clearGeometry(RenderQueueID queue);
    void clearGeometry();
    virtual void draw();
    virtual void invalidate() { d_invalidated = true; }
    // Set, or always when the target keeps no image.
    bool isInvalidated() const;
    virtual bool isRenderingWindow() const { return false; }
    virtual RenderingWindow& createRenderingWindow(TextureTarget& target);
    // Only a window owned by this surface.
    virtual void destroyRenderingWindow(RenderingWindow& window);
    virtual void transferRenderingWindow(RenderingWindow& window);
    RenderTarget& getRenderTarget() { return *d_target; }
    const RenderTarget& getRenderTarget() const { return *d_target; }

protected:
    void drawContent();
    // Takes the window out of this surface's list; true when it was there.
    bool detatchWindow(RenderingWindow& window);
    void attachWindow(RenderingWindow& window);

    GuiMap<RenderQueueID, RenderQueue> d_queues;
    GuiVector<RenderingWindow*> d_windows;
    RenderTarget* d_target;
    bool d_invalidated = true;
};

class RenderingRoot : public RenderingSurface
{
public:
    using RenderingSurface::RenderingSurface;
};

} // namespace Weft
