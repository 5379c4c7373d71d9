// The abstract renderer the root drives every frame: the registry of render targets and their update order,
// the geometry counters of a frame, the hardware occlusion queries, the renderer's event listeners and its
// configuration options, and the renderer-independent part of binding a texture unit. What touches a device is
// left to the renderer.
#pragma once

#include "vela/AllocatedObject.h"
#include "vela/ColourValue.h"
#include "vela/FrameListener.h"
#include "vela/GpuProgramParameters.h"
#include "vela/Matrix4.h"
#include "vela/PixelFormat.h"
#include "vela/Plane.h"
#include "vela/RenderStateTypes.h"
#include "vela/RenderSystemCapabilities.h"
#include "vela/RenderTarget.h"
#include "vela/String.h"
#include "vela/Texture.h"
#include "vela/VelaName.h"
#include "vela/VertexIndexData.h"

#include <cstdint>
#include <list>
#include <map>
#include <vector>

namespace Vela
{

class Frustum;
class GpuProgram;
class HardwareOcclusionQuery;
class Light;
class RenderOperation;
class RenderTexture;
class TextureManager;
class TextureUnitState;
class VertexBufferBinding;
class VertexDeclaration;
class Viewport;

using LightList = std::vector<Light*>;
using PlaneList = std::vector<Plane>;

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

    virtual void setHardwareCursorTexture(const TexturePtr& texture) = 0;
    virtual const String& getName() const = 0;
    virtual ConfigOptionMap& getConfigOptions() = 0;
    virtual void setConfigOption(const String& name, const String& value) = 0;
    // The renderer's query, kept in the list until destroyed or shut down.
    virtual HardwareOcclusionQuery* createHardwareOcclusionQuery() = 0;
    // A query that is not in the list is left alone.
    virtual void destroyHardwareOcclusionQuery(HardwareOcclusionQuery* query);
    // An empty text when the options can be used.
    virtual String validateConfigOptions() = 0;
    // The base clears the program-bound flags and creates no window.
    virtual RenderWindow* initialise(bool autoCreateWindow, const String& windowTitle = "Vela Render Window");
    virtual void reinitialise() = 0;
    // Deletes the occlusion queries and every target, the primary window last.
    virtual void shutdown();
    virtual void setAmbientLight(float r, float g, float b) = 0;
    virtual void setShadingType(ShadeOptions so) = 0;
    virtual void setLightingEnabled(bool enabled) = 0;

    virtual RenderWindow* createRenderWindow(const String& name, uint32_t width, uint32_t height, bool fullScreen,
                                             const NameValuePairList* miscParams = nullptr) = 0;
    // The render target of a manual render-target texture's top surface.
    virtual RenderTexture* createRenderTexture(const String& name, uint32_t width, uint32_t height,
                                               TextureType texType = TEX_TYPE_2D, PixelFormat format = PF_X8R8G8B8,
                                               const NameValuePairList* miscParams = nullptr);
    virtual void destroyRenderWindow(const String& name) { destroyRenderTarget(name); }
    virtual void destroyRenderTexture(const String& name) { destroyRenderTarget(name); }
    virtual void destroyRenderTarget(RenderTarget* target);
    virtual void destroyRenderTarget(const String& name);
    // An existing entry under the same name stays; the target joins the update order all the same.
    virtual void attachRenderTarget(RenderTarget& target);
    virtual RenderTarget* getRenderTarget(const String& name);
    virtual RenderTarget* detachRenderTarget(const String& name);
    const RenderTargetMap& getRenderTargets() const { return renderTargets; }
    virtual String getErrorDescription(long errorNumber) const = 0;

    virtual void _useLights(const LightList& lights, uint16_t limit) = 0;
    virtual void _setWorldMatrix(const Matrix4& m) = 0;
    // Sets the identity world matrix; the matrices are not used.
    virtual void _setWorldMatrices(const Matrix4* m, uint16_t count);
    virtual void _setViewMatrix(const Matrix4& m) = 0;
    virtual void _setProjectionMatrix(const Matrix4& m) = 0;
    // Blends the source's positions (and normals) into the target with the blend matrices picked by the index
    // map. More than 256 entries, or an entry past the matrices given, is refused with
    // InvalidParametersException before anything is written.
    virtual void softwareVertexBlend(const VertexData* source, const VertexData* target, const Matrix4* blendMatrices,
                                     size_t numMatrices, const std::vector<uint16_t>& indexMap, bool blendNormals);
    // Binds the unit's texture, then its coordinate set, filters, anisotropy, mipmap bias, combiners,
    // addressing, effects and matrix.
    virtual void _setTextureUnitSettings(size_t unit, TextureUnitState& tl);
    virtual void _disableTextureUnit(size_t unit);
    // Units at or above the unit last disabled from are taken as disabled already.
    virtual void _disableTextureUnitsFrom(size_t unit);
    virtual void _setSurfaceParams(const ColourValue& ambient, const ColourValue& diffuse, const ColourValue& specular,
                                   const ColourValue& emissive, Real shininess, uint32_t tracking = TVC_NONE) = 0;
    virtual void _setPointSpritesEnabled(bool enabled) = 0;
    virtual void _setPointParameters(Real size, bool attenuationEnabled, Real constant, Real linear, Real quadratic,
                                     Real minSize, Real maxSize) = 0;
    // By name through the texture manager.
    virtual void _setTexture(size_t unit, bool enabled, const TVelaName& textureName);
    virtual void _setTexture(size_t unit, bool enabled, const TexturePtr& texture) = 0;
    // Separate vertex samplers; the base has none and throws UnimplementedException.
    virtual void _setVertexTexture(size_t unit, const TexturePtr& texture);
    virtual void _setTextureCoordSet(size_t unit, size_t index) = 0;
    virtual void _setTextureCoordCalculation(size_t unit, TexCoordCalcMethod method,
                                             const Frustum* frustum = nullptr) = 0;
    virtual void _setTextureBlendMode(size_t unit, const LayerBlendModeEx& bm) = 0;
    virtual void _setTextureUnitFiltering(size_t unit, FilterType ftype, FilterOptions filter) = 0;
    // Minification, magnification and mip filter in that order.
    virtual void _setTextureUnitFiltering(size_t unit, FilterOptions minFilter, FilterOptions magFilter,
                                          FilterOptions mipFilter);
    virtual void _setTextureLayerAnisotropy(size_t unit, unsigned int maxAnisotropy) = 0;
    virtual void _setTextureAddressingMode(size_t unit, const UVWAddressingMode& uvw) = 0;
    virtual void _setTextureBorderColour(size_t unit, const ColourValue& colour) = 0;
    virtual void _setTextureMipmapBias(size_t unit, float bias) = 0;
    virtual void _setTextureMatrix(size_t unit, const Matrix4& xform) = 0;
    virtual void _setSceneBlending(SceneBlendFactor sourceFactor, SceneBlendFactor destFactor) = 0;
    virtual void _setAlphaRejectSettings(CompareFunction func, unsigned char value) = 0;
    virtual void _beginFrame() = 0;
    virtual void _endFrame() = 0;
    virtual void _setViewport(Viewport* vp, bool useGBuffer = false) = 0;
    virtual Viewport* _getViewport() { return activeViewport; }
    virtual void _setCullingMode(CullingMode mode) = 0;
    virtual CullingMode _getCullingMode() const { return cullingMode; }
    virtual void _setDepthBufferParams(bool depthTest = true, bool depthWrite = true,
                                       CompareFunction depthFunction = CMPF_LESS_EQUAL) = 0;
    virtual void _setDepthBufferCheckEnabled(bool enabled = true) = 0;
    virtual void _setDepthBufferWriteEnabled(bool enabled = true) = 0;
    virtual void _setDepthBufferFunction(CompareFunction func = CMPF_LESS_EQUAL) = 0;
    virtual void _setColourBufferWriteEnabled(bool red, bool green, bool blue, bool alpha) = 0;
    virtual void _setDepthBias(float constantBias, float slopeScaleBias = 0.0f) = 0;
    virtual void _setFog(FogMode mode = FOG_NONE, const ColourValue& colour = ColourValue::White, Real expDensity = 1.0,
                         Real linearStart = 0.0, Real linearEnd = 1.0) = 0;

    virtual void _beginGeometryCount();
    virtual uint32_t _getFaceCount() const { return faceCount; }
    virtual uint32_t _getBatchCount() const { return batchCount; }
    virtual uint32_t _getVertexCount() const { return vertexCount; }
    // Packed as ABGR when vertex colours are ABGR, else ARGB.
    virtual void convertColourValue(const ColourValue& colour, uint32_t* dest);
    // VET_COLOUR_ARGB or VET_COLOUR_ABGR.
    virtual VertexElementType getColourVertexElementType() const = 0;
    // The projection in the renderer's depth range and handedness, for fixed function or for GPU programs.
    virtual void _convertProjectionMatrix(const Matrix4& matrix, Matrix4& dest, bool forGpuProgram = false) = 0;
    virtual void _makeProjectionMatrix(Real left, Real right, Real bottom, Real top, Real nearPlane, Real farPlane,
                                       Matrix4& dest, bool forGpuProgram = false) = 0;
    virtual void _makeProjectionMatrix(Real fovy, Real aspect, Real nearPlane, Real farPlane, Matrix4& dest,
                                       bool forGpuProgram = false) = 0;
    virtual void _makeOrthoMatrix(Real fovy, Real aspect, Real nearPlane, Real farPlane, Matrix4& dest,
                                  bool forGpuProgram = false) = 0;
    virtual void _applyObliqueDepthProjection(Matrix4& matrix, const Plane& plane, bool forGpuProgram) = 0;
    virtual void setPolygonMode(PolygonMode level) = 0;
    virtual void setStencilCheckEnabled(bool enabled) = 0;
    virtual void setStencilBufferParams(CompareFunction func = CMPF_ALWAYS_PASS, uint32_t refValue = 0,
                                        uint32_t mask = 0xFFFFFFFF, StencilOperation stencilFailOp = SOP_KEEP,
                                        StencilOperation depthFailOp = SOP_KEEP, StencilOperation passOp = SOP_KEEP,
                                        bool twoSidedOperation = false, uint32_t writeMask = 0xFFFFFFFF) = 0;
    virtual void setVertexDeclaration(VertexDeclaration* decl) = 0;
    virtual void setVertexBufferBinding(VertexBufferBinding* binding) = 0;
    virtual void setNormaliseNormals(bool normalise) = 0;
    // Counts the faces, vertices and batches of one draw; renderers call it before they draw.
    virtual void _render(const RenderOperation& op);
    // The base keeps the program-bound flags; renderers call it from theirs.
    virtual void bindGpuProgram(GpuProgram* prg);
    virtual void bindGpuProgramParameters(GpuProgramType gptype, GpuProgramParametersSharedPtr params) = 0;
    virtual void bindGpuProgramMultiPassParameters(GpuProgramType gptype) = 0;
    virtual void unbindGpuProgram(GpuProgramType gptype);
    virtual bool isGpuProgramBound(GpuProgramType gptype);
    virtual void setClipPlanes(const PlaneList& clipPlanes) = 0;

    virtual void _initRenderTargets();
    virtual void _notifyCameraRemoved(const Camera* camera);
    // Updates every active, auto-updated target in priority order.
    virtual void _updateAllRenderTargets(bool swapBuffers = true);
    virtual void _swapAllRenderTargetBuffers(bool waitForVSync = true);
    // The device's answer.
    virtual long setClipPlane(uint16_t index, Real A, Real B, Real C, Real D) = 0;
    long setClipPlane(uint16_t index, const Plane& p)
    {
        return setClipPlane(index, p.normal.x, p.normal.y, p.normal.z, p.d);
    }
    virtual void enableClipPlane(uint16_t index, bool enable) = 0;
    virtual void setInvertVertexWinding(bool invert) { invertVertexWinding = invert; }
    virtual void setScissorTest(bool enabled, size_t left = 0, size_t top = 0, size_t right = 800,
                                size_t bottom = 600) = 0;
    virtual void clearFrameBuffer(uint32_t buffers, const ColourValue& colour = ColourValue::Black, float depth = 1.0f,
                                  uint16_t stencil = 0) = 0;
    // Where texel centres lie against pixel centres, and the depth range vertex programs write.
    virtual float getHorizontalTexelOffset() = 0;
    virtual float getVerticalTexelOffset() = 0;
    virtual float getMinimumDepthInputValue() = 0;
    virtual float getMaximumDepthInputValue() = 0;
    virtual void addListener(Listener* listener);
    // Removes every entry equal to it.
    virtual void removeListener(Listener* listener);
    virtual const StringVector& getRenderSystemEvents() const { return eventNames; }
    // Hooks for threads that share the device; nothing calls them.
    virtual void preExtraThreadsStarted() = 0;
    virtual void postExtraThreadsStarted() = 0;
    virtual int registerThread() = 0;
    virtual void unregisterThread(int threadId) = 0;
    virtual size_t getAvailableTextureMemory() { return 0; }
    virtual bool isMultiSampleAntiAliasEnabled() = 0;
    virtual void setMultiSampleAntiAlias(bool enabled) = 0;
    // Passes to the root's frame-rendering-queued broadcast.
    virtual bool _fireFrameRenderingQueued(FrameEvent& evt);
    virtual void showHardwareCursor(bool show) = 0;
    virtual void setHardwareCursorPosition(int x, int y) = 0;
    virtual void setHardwareCursorHotSpot(uint32_t x, uint32_t y) = 0;
    virtual void fireEvent(const String& name, const NameValuePairList* params = nullptr);

    void setCurrentPassIterationCount(uint32_t count) { currentPassIterationCount = count; }
    // Lowers the iteration count and advances the pass-iteration constants of the bound programs; false when no
    // further iteration is due.
    bool updatePassIterationRenderState();
    void setWaitForVerticalBlank(bool enabled) { vSync = enabled; }
    bool getWaitForVerticalBlank() const { return vSync; }
    void setWBufferEnabled(bool enabled) { wBuffer = enabled; }
    bool getWBufferEnabled() const { return wBuffer; }
    const RenderSystemCapabilities* getCapabilities() const { return capabilities; }
    bool getInvertVertexWinding() const { return invertVertexWinding; }
    void setDepthBufferFor(bool bindWithViewport) { bindDepthStencilWithViewport = bindWithViewport; }
    TextureManager* getTextureManager() const { return textureManager; }
    const std::list<HardwareOcclusionQuery*>& getHardwareOcclusionQueries() const { return hwOcclusionQueries; }
    // Written by the cursor manager before it calls showHardwareCursor and setHardwareCursorHotSpot.
    void _setHardwareCursorShown(bool shown) { hardwareCursorShown = shown; }
    bool _isHardwareCursorShown() const { return hardwareCursorShown; }
    void _setHardwareCursorHotSpotMembers(uint32_t x, uint32_t y)
    {
        hardwareCursorHotSpotX = x;
        hardwareCursorHotSpotY = y;
    }

protected:
    RenderTargetMap renderTargets;
    RenderTargetPriorityMap prioritisedRenderTargets;
    RenderTarget* activeRenderTarget = nullptr;
    GpuProgramParametersSharedPtr activeVertexGpuProgramParameters;
    GpuProgramParametersSharedPtr activeFragmentGpuProgramParameters;
    TextureManager* textureManager = nullptr;
    RenderSystemCapabilities* capabilities;
    Viewport* activeViewport = nullptr;
    CullingMode cullingMode = CULL_CLOCKWISE;
    bool vSync = true;
    bool wBuffer = false;
    bool bindDepthStencilWithViewport = true;
    uint32_t batchCount = 0;
    uint32_t faceCount = 0;
    uint32_t vertexCount = 0;
    // Per texture unit: the manual colours of the colour combiner's two arguments.
    ColourValue manualBlendColours[16][2];
    bool invertVertexWinding = false;
    size_t disabledTexUnitsFrom = 0;
    uint32_t currentPassIterationCount = 0;
    StringVector eventNames;
    std::list<Listener*> eventListeners;
    std::list<HardwareOcclusionQuery*> hwOcclusionQueries;
    bool vertexProgramBound = false;
    bool fragmentProgramBound = false;
    bool hardwareCursorShown = false;
    uint32_t hardwareCursorHotSpotX = 0;
    uint32_t hardwareCursorHotSpotY = 0;
};

} // namespace Vela
