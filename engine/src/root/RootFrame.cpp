// The root's frame loop: listeners, event times and frame statistics.
#include "vela/Root.h"

#include "vela/HardwareBufferManager.h"
#include "vela/RenderSystem.h"
#include "vela/Timer.h"

#include "plat/window.h"

#include <algorithm>

namespace Vela
{
namespace
{

// Drops the listeners whose removal is pending, keeping the order of the others.
void sweep(std::set<FrameListener*>& listeners, std::vector<FrameListener*>& order, std::set<FrameListener*>& removed)
{
    if (removed.empty())
        return;
    for (FrameListener* l : removed)
        listeners.erase(l);
    order.erase(std::remove_if(order.begin(), order.end(), [&](FrameListener* l) { return removed.count(l) != 0; }),
                order.end());
    removed.clear();
}

} // namespace

void Root::addFrameListener(FrameListener* listener)
{
    // A listener whose removal is pending simply stays registered.
    removedFrameListeners.erase(listener);
    if (frameListeners.insert(listener).second)
        listenerOrder.push_back(listener);
}

void Root::removeFrameListener(FrameListener* listener)
{
    removedFrameListeners.insert(listener);
}

bool Root::_fireFrameStarted(FrameEvent& evt)
{
    ++frameNumber;
    sweep(frameListeners, listenerOrder, removedFrameListeners);
    for (size_t i = 0; i < listenerOrder.size(); ++i)
        if (!listenerOrder[i]->frameStarted(evt))
            return false;
    return true;
}

bool Root::_fireFrameRenderingQueued(FrameEvent& evt)
{
    sweep(frameListeners, listenerOrder, removedFrameListeners);
    for (size_t i = 0; i < listenerOrder.size(); ++i)
        if (!listenerOrder[i]->frameRenderingQueued(evt))
            return false;
    return true;
}

bool Root::_fireFrameEnded(FrameEvent& evt)
{
    sweep(frameListeners, listenerOrder, removedFrameListeners);
    bool ret = true;
    for (size_t i = 0; i < listenerOrder.size(); ++i)
    {
        if (!listenerOrder[i]->frameEnded(evt))
        {
            ret = false;
            break;
        }
    }
    if (HardwareBufferManager* buffers = HardwareBufferManager::getSingletonPtr())
        buffers->_releaseBufferCopies(false);
    processWorkQueueResponses();
    return ret;
}

bool Root::_fireFrameStarted()
{
    const unsigned long now = timer->getMilliseconds();
    FrameEvent evt{calculateEventTime(now, FETT_ANY), calculateEventTime(now, FETT_STARTED)};
    return _fireFrameStarted(evt);
}

bool Root::_fireFrameRenderingQueued()
{
    const unsigned long now = timer->getMilliseconds();
    FrameEvent evt{calculateEventTime(now, FETT_ANY), calculateEventTime(now, FETT_ENDED)};
    return _fireFrameRenderingQueued(evt);
}

bool Root::_fireFrameEnded()
{
    const unsigned long now = timer->getMilliseconds();
    FrameEvent evt{calculateEventTime(now, FETT_ANY), calculateEventTime(now, FETT_ENDED)};
    return _fireFrameEnded(evt);
}

float Root::calculateEventTime(unsigned long now, int type)
{
    std::deque<unsigned long>& times = eventTimes[type];
    times.push_back(now);
    if (times.size() == 1)
        return 0.0f;
    const unsigned long threshold = static_cast<unsigned long>(frameSmoothingTime * 1000.0f);
    // Drop the stamps older than the smoothing period, keeping at least the last two.
    auto end = times.end() - 2;
    auto it = times.begin();
    while (it != end && now - *it > threshold)
        ++it;
    times.erase(times.begin(), it);
    return float(times.back() - times.front()) / (float(times.size() - 1) * 1000.0f);
}

bool Root::_updateAllRenderTargets()
{
    if (!activeRenderer)
        return true;
    activeRenderer->_updateAllRenderTargets(false);
    const unsigned long now = timer->getMilliseconds();
    FrameEvent evt{calculateEventTime(now, FETT_ANY), calculateEventTime(now, FETT_ENDED)};
    const bool ret = activeRenderer->_fireFrameRenderingQueued(evt);
    activeRenderer->_swapAllRenderTargetBuffers(activeRenderer->getWaitForVerticalBlank());
    return ret;
}

bool Root::_updateAllRenderTargets(FrameEvent& evt)
{
    if (!activeRenderer)
        return true;
    activeRenderer->_updateAllRenderTargets(false);
    const bool ret = activeRenderer->_fireFrameRenderingQueued(evt);
    activeRenderer->_swapAllRenderTargetBuffers(activeRenderer->getWaitForVerticalBlank());
    return ret;
}

bool Root::renderOneFrame()
{
    _clearRenderStatistics();
    if (!_fireFrameStarted())
        return false;
    updateFrameServices();
    if (!_updateAllRenderTargets())
        return false;
    const bool ret = _fireFrameEnded();
    updateStatistics();
    return ret;
}

bool Root::renderOneFrame(float timeSinceLastFrame)
{
    _clearRenderStatistics();
    FrameEvent evt{calculateEventTime(timer->getMilliseconds(), FETT_ANY), timeSinceLastFrame};
    if (!_fireFrameStarted(evt))
        return false;
    updateFrameServices();
    if (!_updateAllRenderTargets(evt))
        return false;
    evt.timeSinceLastEvent = calculateEventTime(timer->getMilliseconds(), FETT_ANY);
    evt.timeSinceLastFrame = timeSinceLastFrame;
    const bool ret = _fireFrameEnded(evt);
    updateStatistics();
    return ret;
}

void Root::startRendering()
{
    if (activeRenderer)
        activeRenderer->_initRenderTargets();
    for (auto& times : eventTimes)
        times.clear();
    queuedEnd = false;
    while (!queuedEnd)
    {
        plat::MSG msg{};
        while (plat::peekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE))
        {
            plat::translateMessage(&msg);
            plat::dispatchMessage(&msg);
        }
        if (!renderOneFrame())
            break;
    }
}

void Root::_addRenderStatistics(uint32_t triangles, uint32_t batches)
{
    stats.triangleCount += triangles;
    stats.batchCount += batches;
}

void Root::_clearRenderStatistics()
{
    stats.triangleCount = 0;
    stats.batchCount = 0;
}

void Root::resetStatistics()
{
    timing.reset(stats, timer ? timer->getMilliseconds() : 0);
}

void Root::updateStatistics()
{
    timing.frameDone(stats, timer->getMilliseconds());
}

} // namespace Vela
