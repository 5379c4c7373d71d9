#include "weft/RenderingSurface.h"

#include "weft/Renderer.h"
#include "weft/RenderingWindow.h"

#include <algorithm>

namespace Weft
{

const String& RenderingSurface::EventNamespace()
{
    static const String value("RenderingSurface");
    return value;
}

const String& RenderingSurface::EventRenderQueueStarted()
{
    static const String value("RenderQueueStarted");
    return value;
}

const String& RenderingSurface::EventRenderQueueEnded()
{
    static const String value("RenderQueueEnded");
    return value;
}

RenderingSurface::RenderingSurface(RenderTarget& target) : d_target(&target) {}

RenderingSurface::~RenderingSurface()
{
    for (RenderingWindow* window : d_windows)
        delete window;
    d_windows.clear();
}

void RenderingSurface::addGeometryBuffer(RenderQueueID queue, const GeometryBuffer& buffer)
{
    d_queues.try_emplace(queue, queue).first->second.addGeometryBuffer(buffer);
}

void RenderingSurface::removeGeometryBuffer(RenderQueueID queue, const GeometryBuffer& buffer)
{
    d_queues.try_emplace(queue, queue).first->second.removeGeometryBuffer(buffer);
}

void RenderingSurface::clearGeometry(RenderQueueID queue)
{
    d_queues.try_emplace(queue, queue).first->second.reset();
}

void RenderingSurface::clearGeometry()
{
    for (auto& entry : d_queues)
        entry.second.reset();
}

void RenderingSurface::draw()
{
    drawContent();
}

void RenderingSurface::drawContent()
{
    RenderQueueEventArgs args(RQ_USER_0);
    d_target->activate();
    try
    {
        for (auto& entry : d_queues)
        {
            args.handled = 0;
            args.queueID = entry.first;
            fireEvent(EventRenderQueueStarted(), args, EventNamespace());
            d_target->draw(entry.second);
            args.handled = 0;
            fireEvent(EventRenderQueueEnded(), args, EventNamespace());
        }
    }
    catch (...)
    {
        d_target->deactivate();
        throw;
    }
    d_target->deactivate();
}

bool RenderingSurface::isInvalidated() const
{
    return d_invalidated || !d_target->isImageryCache();
}

RenderingWindow& RenderingSurface::createRenderingWindow(TextureTarget& target)
{
    RenderingWindow* window = new RenderingWindow(target, *this);
    attachWindow(*window);
    return *window;
}

void RenderingSurface::destroyRenderingWindow(RenderingWindow& window)
{
    if (&window.getOwner() != this)
        return;
    detatchWindow(window);
    delete &window;
}

void RenderingSurface::transferRenderingWindow(RenderingWindow& window)
{
    if (&window.getOwner() == this)
        return;
    window.getOwner().detatchWindow(window);
    attachWindow(window);
    window.setOwner(*this);
}

bool RenderingSurface::detatchWindow(RenderingWindow& window)
{
    auto it = std::find(d_windows.begin(), d_windows.end(), &window);
    if (it == d_windows.end())
        return false;
    d_windows.erase(it);
    invalidate();
    return true;
}

void RenderingSurface::attachWindow(RenderingWindow& window)
{
    d_windows.push_back(&window);
    invalidate();
}

} // namespace Weft
