#include "vela/RenderTarget.h"

#include "vela/Exception.h"
#include "vela/LogManager.h"
#include "vela/RenderSystem.h"
#include "vela/Root.h"
#include "vela/Timer.h"
#include "vela/Viewport.h"

#include "plat/clock.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace Vela
{

RenderTarget::RenderTarget()
{
    if (Root* root = Root::getSingletonPtr())
        timer = root->getTimer();
    resetStatistics();
}

RenderTarget::~RenderTarget()
{
    iteratingListeners = true;
    for (RenderTargetListener* l : listeners)
        l->renderTargetDestroyed(RenderTargetEvent{this});
    iteratingListeners = false;
    for (auto& [zOrder, vp] : viewportList)
    {
        fireViewportRemoved(vp);
        delete vp;
    }
    viewportList.clear();

    if (LogManager* log = LogManager::getSingletonPtr())
    {
        std::ostringstream line;
        line << "Render Target '" << name << "' "
             << "Average FPS: " << stats.avgFPS << " "
             << "Best FPS: " << stats.bestFPS << " "
             << "Worst FPS: " << stats.worstFPS;
        log->logMessage(LML_NORMAL, line.str());
    }
}

void RenderTarget::getMetrics(uint32_t& w, uint32_t& h, uint32_t& depth) const
{
    w = width;
    h = height;
    depth = colourDepth;
}

uint32_t RenderTarget::timerMilliseconds() const
{
    return timer ? timer->getMilliseconds() : 0;
}

void RenderTarget::update(bool swap)
{
    firePreUpdate();
    stats.triangleCount = 0;
    stats.batchCount = 0;
    for (auto& [zOrder, vp] : viewportList)
    {
        fireViewportPreUpdate(vp);
        vp->update();
        stats.triangleCount += vp->_getNumRenderedFaces();
        stats.batchCount += vp->_getNumRenderedBatches();
        fireViewportPostUpdate(vp);
    }
    if (Root* root = Root::getSingletonPtr())
        root->_addRenderStatistics(stats.triangleCount, stats.batchCount);
    firePostUpdate();
    timing.frameDone(stats, timerMilliseconds());
    if (swap)
    {
        Root* root = Root::getSingletonPtr();
        RenderSystem* rs = root ? root->getRenderSystem() : nullptr;
        swapBuffers(rs ? rs->getWaitForVerticalBlank() : true);
    }
}

void RenderTarget::swapBuffers(bool) {}

Viewport* RenderTarget::addViewport(Camera* cam, int ZOrder, float left, float top, float w, float h)
{
    if (viewportList.count(ZOrder))
    {
        std::ostringstream text;
        text << "Can't create another viewport for " << name << " with Z-Order " << ZOrder
             << " because a viewport exists with this Z-Order already.";
        VELA_EXCEPT(Exception::ERR_INVALIDPARAMS, text.str(), "RenderTarget::addViewport");
    }
    auto* vp = new Viewport(cam, this, left, top, w, h, ZOrder);
    viewportList.emplace(ZOrder, vp);
    fireViewportAdded(vp);
    return vp;
}

Viewport* RenderTarget::getViewport(uint16_t index)
{
    auto it = viewportList.begin();
    std::advance(it, index);
    return it->second;
}

void RenderTarget::removeViewport(int ZOrder)
{
    auto it = viewportList.find(ZOrder);
    if (it == viewportList.end())
        return;
    fireViewportRemoved(it->second);
    delete it->second;
    viewportList.erase(it);
}

void RenderTarget::removeAllViewports()
{
    for (auto& [zOrder, vp] : viewportList)
    {
        fireViewportRemoved(vp);
        delete vp;
    }
    viewportList.clear();
}

void RenderTarget::getStatistics(float& lastFPS, float& avgFPS, float& bestFPS, float& worstFPS) const
{
    lastFPS = stats.lastFPS;
    avgFPS = stats.avgFPS;
    bestFPS = stats.bestFPS;
    worstFPS = stats.worstFPS;
}

void RenderTarget::resetStatistics()
{
    timing.reset(stats, timerMilliseconds());
}

void FrameTiming::reset(FrameStats& stats, uint32_t now)
{
    stats = FrameStats();
    lastTime = lastSecond = now;
    frameCount = 0;
}

void FrameTiming::frameDone(FrameStats& stats, uint32_t now)
{
    ++frameCount;
    const uint32_t frameTime = now - lastTime;
    lastTime = now;
    stats.bestFrameTime = std::min(stats.bestFrameTime, frameTime);
    stats.worstFrameTime = std::max(stats.worstFrameTime, frameTime);
    if (now - lastSecond > 1000)
    {
        stats.lastFPS = float(frameCount) / float(now - lastSecond) * 1000.0f;
        stats.avgFPS = stats.avgFPS == 0 ? stats.lastFPS : (stats.avgFPS + stats.lastFPS) * 0.5f;
        stats.bestFPS = std::max(stats.bestFPS, stats.lastFPS);
        stats.worstFPS = std::min(stats.worstFPS, stats.lastFPS);
        lastSecond = now;
        frameCount = 0;
    }
}

void RenderTarget::getCustomAttribute(const TVelaName&, void*)
{
    VELA_EXCEPT(Exception::ERR_INVALIDPARAMS, "Attribute not found.", "RenderTarget::getCustomAttribute");
}

void RenderTarget::addListener(RenderTargetListener* listener)
{
    if (iteratingListeners)
        VELA_EXCEPT(Exception::ERR_RT_ASSERTION_FAILED, "mIteringListener", "RenderTarget::addListener");
    listeners.push_back(listener);
}

void RenderTarget::removeListener(RenderTargetListener* listener)
{
    if (iteratingListeners)
        VELA_EXCEPT(Exception::ERR_RT_ASSERTION_FAILED, "mIteringListener", "RenderTarget::addListener");
    auto it = std::find(listeners.begin(), listeners.end(), listener);
    if (it != listeners.end())
        listeners.erase(it);
}

void RenderTarget::removeAllListeners()
{
    if (iteratingListeners)
        VELA_EXCEPT(Exception::ERR_RT_ASSERTION_FAILED, "mIteringListener", "RenderTarget::addListener");
    listeners.clear();
}

String RenderTarget::writeContentsToTimestampedFile(const String& prefix, const String& suffix)
{
    plat::SYSTEMTIME now{};
    plat::getLocalTime(&now);
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%02u%02u%04u_%02u%02u%02u%03u", unsigned(now.wMonth), unsigned(now.wDay),
                  unsigned(now.wYear), unsigned(now.wHour), unsigned(now.wMinute), unsigned(now.wSecond),
                  unsigned(timerMilliseconds() % 1000));
    const String fileName = prefix + stamp + suffix;
    writeContentsToFile(fileName);
    return fileName;
}

void RenderTarget::_notifyCameraRemoved(const Camera* camera)
{
    for (auto& [zOrder, vp] : viewportList)
        if (vp->getCamera() == camera)
            vp->setCamera(nullptr);
}

void RenderTarget::_updateViewportDimensions()
{
    for (auto& [zOrder, vp] : viewportList)
        vp->_updateDimensions();
}

void RenderTarget::checkImageExtension(const String& fileName, const char* source)
{
    if (fileName.find_last_of('.') == String::npos)
        VELA_EXCEPT(Exception::ERR_INVALIDPARAMS,
                    "Unable to determine image type for '" + fileName + "' - invalid extension.", source);
}

void RenderTarget::firePreUpdate()
{
    iteratingListeners = true;
    for (RenderTargetListener* l : listeners)
        l->preRenderTargetUpdate(RenderTargetEvent{this});
    iteratingListeners = false;
}

void RenderTarget::firePostUpdate()
{
    iteratingListeners = true;
    for (RenderTargetListener* l : listeners)
        l->postRenderTargetUpdate(RenderTargetEvent{this});
    iteratingListeners = false;
}

void RenderTarget::fireViewportPreUpdate(Viewport* vp)
{
    iteratingListeners = true;
    for (RenderTargetListener* l : listeners)
        l->preViewportUpdate(RenderTargetViewportEvent{vp});
    iteratingListeners = false;
}

void RenderTarget::fireViewportPostUpdate(Viewport* vp)
{
    iteratingListeners = true;
    for (RenderTargetListener* l : listeners)
        l->postViewportUpdate(RenderTargetViewportEvent{vp});
    iteratingListeners = false;
}

void RenderTarget::fireViewportAdded(Viewport* vp)
{
    iteratingListeners = true;
    for (RenderTargetListener* l : listeners)
        l->viewportAdded(RenderTargetViewportEvent{vp});
    iteratingListeners = false;
}

void RenderTarget::fireViewportRemoved(Viewport* vp)
{
    iteratingListeners = true;
    for (RenderTargetListener* l : listeners)
        l->viewportRemoved(RenderTargetViewportEvent{vp});
    iteratingListeners = false;
}

RenderWindow::RenderWindow()
{
    priority = RENDER_WINDOW_PRIORITY;
}

void RenderWindow::getMetrics(uint32_t& w, uint32_t& h, uint32_t& depth, int& l, int& t) const
{
    w = width;
    h = height;
    depth = colourDepth;
    l = left;
    t = top;
}

void RenderWindow::update(bool swap)
{
    RenderTarget::update(swap);
}

} // namespace Vela
