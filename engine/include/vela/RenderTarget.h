// Anything the renderer draws into: windows, render textures and multiple render targets. A target keeps
// frame statistics and tells its listeners about updates.
#pragma once

#include "vela/AllocatedObject.h"
#include "vela/SharedPtr.h"
#include "vela/String.h"
#include "vela/VelaName.h"

#include <cstdint>
#include <map>
#include <vector>

namespace Vela
{

class Camera;
class RenderTarget;
class Texture;
class Timer;
class Viewport;

using NameValuePairList = std::map<String, String>;

struct FrameStats
{
    float lastFPS = 0.0f;
    float avgFPS = 0.0f;
    float bestFPS = 0.0f;
    float worstFPS = 999.0f;
    uint32_t bestFrameTime = 999999;
    uint32_t worstFrameTime = 0;
    uint32_t triangleCount = 0;
    uint32_t batchCount = 0;
};

// The frame counting the root and every render target keep: frame times every frame, the frame rates once
// more than a second has passed.
struct FrameTiming
{
    uint32_t lastSecond = 0; // start of the current measuring period
    uint32_t lastTime = 0;   // time of the last frame
    uint32_t frameCount = 0; // frames in the current period

    // The statistics to their start values, the period starting now.
    void reset(FrameStats& stats, uint32_t now);
    void frameDone(FrameStats& stats, uint32_t now);
};

struct RenderTargetEvent
{
    RenderTarget* source;
};

struct RenderTargetViewportEvent
{
    Viewport* source;
};

// Every body is empty.
class RenderTargetListener
{
public:
    virtual ~RenderTargetListener() = default;
    virtual void preRenderTargetUpdate(const RenderTargetEvent&) {}
    virtual void postRenderTargetUpdate(const RenderTargetEvent&) {}
    virtual void preViewportUpdate(const RenderTargetViewportEvent&) {}
    virtual void postViewportUpdate(const RenderTargetViewportEvent&) {}
    virtual void viewportAdded(const RenderTargetViewportEvent&) {}
    virtual void viewportRemoved(const RenderTargetViewportEvent&) {}
    virtual void renderTargetDestroyed(const RenderTargetEvent&) {}
};

class RenderTarget : public AllocatedObject<CategorisedAllocPolicy<MEMCATEGORY_GENERAL>>
{
public:
    // Owned viewports by Z-order, drawn in ascending order.
    using ViewportList = std::map<int, Viewport*>;

    // Update order: lower first.
    enum : uint8_t
    {
        RENDER_TEXTURE_PRIORITY = 2,
        RENDER_WINDOW_PRIORITY = 4
    };

    RenderTarget();
    // Tells the listeners and logs the target's frame rates.
    virtual ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    virtual const TVelaName& getName() const { return name; }
    virtual void getMetrics(uint32_t& width, uint32_t& height, uint32_t& colourDepth) const;
    virtual uint32_t getWidth() const { return width; }
    virtual uint32_t getHeight() const { return height; }
    virtual uint32_t getColourDepth() const { return colourDepth; }
    // Fires the update events, draws every viewport in Z-order, adds this target's counts to the root's frame
    // totals, updates the statistics and swaps when asked.
    virtual void update(bool swapBuffers = true);
    virtual void swapBuffers(bool waitForVSync = true);
    // The rectangle is relative (0 to 1); a Z-order already in use throws InvalidParametersException.
    virtual Viewport* addViewport(Camera* cam, int ZOrder = 0, float left = 0.0f, float top = 0.0f, float width = 1.0f,
                                  float height = 1.0f);
    virtual uint16_t getNumViewports() const { return uint16_t(viewportList.size()); }
    // The viewport at that position in ascending Z-order; the index must be below the count.
    virtual Viewport* getViewport(uint16_t index);
    // A Z-order without viewport does nothing.
    virtual void removeViewport(int ZOrder);
    virtual void removeAllViewports();
    virtual const FrameStats& getStatistics() const { return stats; }
    virtual void getStatistics(float& lastFPS, float& avgFPS, float& bestFPS, float& worstFPS) const;
    virtual float getLastFPS() const { return stats.lastFPS; }
    virtual float getAverageFPS() const { return stats.avgFPS; }
    virtual float getBestFPS() const { return stats.bestFPS; }
    virtual float getWorstFPS() const { return stats.worstFPS; }
    virtual float getBestFrameTime() const { return float(stats.bestFrameTime); }
    virtual float getWorstFrameTime() const { return float(stats.worstFrameTime); }
    virtual void resetStatistics();
    // The base knows no attribute and throws InvalidParametersException.
    virtual void getCustomAttribute(const TVelaName& attribute, void* data);
    // All three throw RuntimeAssertionException when called from inside a listener.
    virtual void addListener(RenderTargetListener* listener);
    virtual void removeListener(RenderTargetListener* listener);
    virtual void removeAllListeners();
    virtual void setPriority(uint8_t p) { priority = p; }
    virtual uint8_t getPriority() const { return priority; }
    virtual bool isActive() const { return active; }
    virtual void setActive(bool state) { active = state; }
    virtual void setAutoUpdated(bool autoUpdate) { autoUpdated = autoUpdate; }
    virtual bool isAutoUpdated() const { return autoUpdated; }
    virtual void writeContentsToFile(const String& fileName) = 0;
    // Writes to prefix + month, day, year, "_", hour, minute, second and milliseconds + suffix; answers the name.
    virtual String writeContentsToTimestampedFile(const String& prefix, const String& suffix);
    virtual bool requiresTextureFlipping() const = 0;
    virtual uint32_t getTriangleCount() const { return stats.triangleCount; }
    virtual uint32_t getBatchCount() const { return stats.batchCount; }
    virtual void _notifyCameraRemoved(const Camera* camera);
    virtual bool isPrimary() const { return false; }
    virtual void* _getImpl() { return nullptr; }
    // Copies what the target shows onto the texture's top level; the base copies nothing.
    virtual void copyRenderTargrt(const SharedPtr<Texture>&) {}
    virtual uint32_t getFSAA() const { return fsaa; }
    // Every viewport recomputes its pixel rectangle from the target's size.
    void _updateViewportDimensions();

protected:
    virtual void firePreUpdate();
    virtual void firePostUpdate();
    virtual void fireViewportPreUpdate(Viewport* vp);
    virtual void fireViewportPostUpdate(Viewport* vp);
    virtual void fireViewportAdded(Viewport* vp);
    virtual void fireViewportRemoved(Viewport* vp);
    uint32_t timerMilliseconds() const;
    // A picture file needs an extension that names its format; InvalidParametersException otherwise.
    static void checkImageExtension(const String& fileName, const char* source);

    TVelaName name;
    uint8_t priority = RENDER_WINDOW_PRIORITY;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t colourDepth = 0;
    bool depthBuffered = true;
    FrameStats stats;
    Timer* timer = nullptr;
    FrameTiming timing;
    bool active = true;
    bool autoUpdated = true;
    bool iteratingListeners = false;
    uint32_t fsaa = 0;
    ViewportList viewportList;
    std::vector<RenderTargetListener*> listeners;
};

class RenderWindow : public RenderTarget
{
public:
    RenderWindow();

    virtual void create(const String& name, uint32_t width, uint32_t height, bool fullScreen,
                        const NameValuePairList* miscParams) = 0;
    virtual void setFullscreen(bool, uint32_t, uint32_t) {}
    virtual void destroy() = 0;
    virtual void resize(uint32_t width, uint32_t height) = 0;
    virtual void windowMovedOrResized() {}
    virtual void reposition(int left, int top) = 0;
    virtual bool isVisible() const { return true; }
    virtual void setVisible(bool) {}
    virtual bool isClosed() const = 0;
    virtual bool isFullScreen() const { return fullScreen; }
    virtual void getMetrics(uint32_t& width, uint32_t& height, uint32_t& colourDepth, int& left, int& top) const;
    using RenderTarget::getMetrics;

    void update(bool swapBuffers = true) override;
    bool isActive() const override { return active && isVisible(); }
    bool isPrimary() const override { return primary; }
    // The root marks the window whose creation ran its post-window initialisation.
    void _setPrimary() { primary = true; }

protected:
    bool fullScreen = false;
    bool primary = false;
    int left = 0;
    int top = 0;
};

} // namespace Vela
