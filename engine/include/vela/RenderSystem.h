// The abstract renderer the root drives every frame: the registry of render targets and their update order,
// the geometry counters of a frame, the renderer's event listeners and its configuration options. What
// touches a device is left to the renderer.
#pragma once

#include "vela/AllocatedObject.h"
#include "vela/ColourValue.h"
#include "vela/FrameListener.h"
#include "vela/Matrix4.h"
#include "vela/RenderStateTypes.h"
#include "vela/RenderSystemCapabilities.h"
#include "vela/RenderTarget.h"
#include "vela/String.h"
#include "vela/VelaName.h"

#include <cstdint>
#include <list>
#include <map>
#include <vector>

namespace Vela
{

class RenderOperation;
class Viewport;

// Packed colour layouts of vertex elements.
enum VertexColourType
{
    VET_COLOUR_ARGB = 10,
    VET_COLOUR_ABGR = 11
};

struct ConfigOption
{
    String name;
    String currentValue;
    StringVector possibleValues;
    bool immutable = false;
};
// Ordered by option name.
using ConfigOptionMap = std::map<String, ConfigOption>;

class RenderSystem : public AllocatedObject<CategorisedAllocPolicy<MEMCATEGORY_GENERAL>>
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void eventOccurred(const String& eventName, const NameValuePairList* parameters) = 0;
    };

    using RenderTargetMap = std::map<TVelaName, RenderTarget*>;
    using RenderTargetPriorityMap = std::multimap<uint8_t, RenderTarget*>;

    RenderSystem();
    // Shuts down, then deletes the capabilities.
    virtual ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    virtual const String& getName() const = 0;
    virtual ConfigOptionMap& getConfigOptions() = 0;
    virtual void setConfigOption(const String& name, const String& value) = 0;
    // An empty text when the options can be used.
    virtual String validateConfigOptions() = 0;
    // The base clears the program-bound flags and creates no window.
    virtual RenderWindow* initialise(bool autoCreateWindow, const String& windowTitle = "Vela Render Window");
    virtual void reinitialise() = 0;
    // Deletes every target, the primary window last.
    virtual void shutdown();

    virtual RenderWindow* createRenderWindow(const String& name, uint32_t width, uint32_t height, bool fullScreen,
                                             const NameValuePairList* miscParams = nullptr) = 0;
    virtual void destroyRenderWindow(const String& name) { destroyRenderTarget(name); }
    virtual void destroyRenderTarget(RenderTarget* target);
    virtual void destroyRenderTarget(const String& name);
    // An existing entry under the same name stays; the target joins the update order all the same.
    virtual void attachRenderTarget(RenderTarget& target);
    virtual RenderTarget* getRenderTarget(const String& name);
    virtual RenderTarget* detachRenderTarget(const String& name);
    const RenderTargetMap& getRenderTargets() const { return renderTargets; }
    virtual String getErrorDescription(long errorNumber) const = 0;

    virtual void _setWorldMatrix(const Matrix4& m) = 0;
    // Sets the identity world matrix; the matrices are not used.
    virtual void _setWorldMatrices(const Matrix4* m, uint16_t count);
    virtual void _setViewMatrix(const Matrix4& m) = 0;
    virtual void _setProjectionMatrix(const Matrix4& m) = 0;
    virtual void _beginFrame() = 0;
    virtual void _endFrame() = 0;
    virtual void _setViewport(Viewport* vp, bool useGBuffer = false) = 0;
    virtual Viewport* _getViewport() { return activeViewport; }
    virtual void _setCullingMode(CullingMode mode) = 0;
    virtual CullingMode _getCullingMode() const { return cullingMode; }
    virtual void clearFrameBuffer(uint32_t buffers, const ColourValue& colour = ColourValue::Black, float depth = 1.0f,
                                  uint16_t stencil = 0) = 0;

    virtual void _beginGeometryCount();
    virtual uint32_t _getFaceCount() const { return faceCount; }
    virtual uint32_t _getBatchCount() const { return batchCount; }
    virtual uint32_t _getVertexCount() const { return vertexCount; }
    // Packed as ABGR when vertex colours are ABGR, else ARGB.
    virtual void convertColourValue(const ColourValue& colour, uint32_t* dest);
    virtual VertexColourType getColourVertexElementType() const = 0;
    // Counts the faces, vertices and batches of one draw; renderers call it before they draw.
    virtual void _render(const RenderOperation& op);

    virtual void _initRenderTargets();
    virtual void _notifyCameraRemoved(const Camera* camera);
    // Updates every active, auto-updated target in priority order.
    virtual void _updateAllRenderTargets(bool swapBuffers = true);
    virtual void _swapAllRenderTargetBuffers(bool waitForVSync = true);
    virtual void setInvertVertexWinding(bool invert) { invertVertexWinding = invert; }
    // Where texel centres lie against pixel centres, and the depth range vertex programs write.
    virtual float getHorizontalTexelOffset() = 0;
    virtual float getVerticalTexelOffset() = 0;
    virtual float getMinimumDepthInputValue() = 0;
    virtual float getMaximumDepthInputValue() = 0;
    virtual void addListener(Listener* listener);
    // Removes every entry equal to it.
    virtual void removeListener(Listener* listener);
    virtual const StringVector& getRenderSystemEvents() const { return eventNames; }
    virtual size_t getAvailableTextureMemory() { return 0; }
    // Passes to the root's frame-rendering-queued broadcast.
    virtual bool _fireFrameRenderingQueued(FrameEvent& evt);
    virtual void fireEvent(const String& name, const NameValuePairList* params = nullptr);

    void setCurrentPassIterationCount(uint32_t count) { currentPassIterationCount = count; }
    void setWaitForVerticalBlank(bool enabled) { vSync = enabled; }
    bool getWaitForVerticalBlank() const { return vSync; }
    void setWBufferEnabled(bool enabled) { wBuffer = enabled; }
    bool getWBufferEnabled() const { return wBuffer; }
    const RenderSystemCapabilities* getCapabilities() const { return capabilities; }
    bool getInvertVertexWinding() const { return invertVertexWinding; }

protected:
    RenderTargetMap renderTargets;
    RenderTargetPriorityMap prioritisedRenderTargets;
    RenderTarget* activeRenderTarget = nullptr;
    RenderSystemCapabilities* capabilities;
    Viewport* activeViewport = nullptr;
    CullingMode cullingMode = CULL_CLOCKWISE;
    bool vSync = true;
    bool wBuffer = false;
    uint32_t batchCount = 0;
    uint32_t faceCount = 0;
    uint32_t vertexCount = 0;
    bool invertVertexWinding = false;
    uint32_t currentPassIterationCount = 0;
    StringVector eventNames;
    std::list<Listener*> eventListeners;
    bool vertexProgramBound = false;
    bool fragmentProgramBound = false;
};

} // namespace Vela
