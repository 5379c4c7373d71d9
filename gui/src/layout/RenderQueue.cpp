#include "weft/RenderQueue.h"

#include "weft/Renderer.h"

#include <algorithm>

namespace Weft
{

void RenderQueue::draw() const
{
    for (const GeometryBuffer* buffer : d_buffers)
        buffer->draw();
}

void RenderQueue::removeGeometryBuffer(const GeometryBuffer& buffer)
{
    auto it = std::find(d_buffers.begin(), d_buffers.end(), &buffer);
    if (it != d_buffers.end())
        d_buffers.erase(it);
}

} // namespace Weft
