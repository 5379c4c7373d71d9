// An ordered list of geometry buffers (not owned), drawn in list order.
#pragma once

#include "weft/Base.h"
#include "weft/EventArgs.h"

namespace Weft
{

class GeometryBuffer;

class RenderQueue
{
public:
    explicit RenderQueue(RenderQueueID id = RQ_BASE) : d_id(id) {}

    void draw() const;
    void addGeometryBuffer(const GeometryBuffer& buffer) { d_buffers.push_back(&buffer); }
    // Removes the first occurrence.
    void removeGeometryBuffer(const GeometryBuffer& buffer);
    void reset() { d_buffers.clear(); }
    RenderQueueID getID() const { return d_id; }
    const GuiVector<const GeometryBuffer*>& getBuffers() const { return d_buffers; }

private:
    RenderQueueID d_id;
    GuiVector<const GeometryBuffer*> d_buffers;
};

} // namespace Weft
