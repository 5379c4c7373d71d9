// The render system on a Direct3D 9 device: its configuration options, the adapter choice, the device taken over
// from the first window with the texture, buffer and program managers made then, the capabilities read once,
// the render and texture-stage states (every state read first and written only when it differs), frames,
// viewports and draws, and the release and restore of what a lost device takes with it.
#pragma once

#include "vela/D3D9Mappings.h"
#include "vela/RenderSystem.h"

#include "plat/d3d9.h"
#include "plat/d3dx9.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace Vela
{

class D3D9Driver;
class D3D9DriverList;
class D3D9GpuProgramManager;
class D3D9HardwareBufferManager;
class D3D9RenderWindow;

// The failure rule: a failed Direct3D call throws the exception its result chooses (out of video memory: code
// 13, out of memory: code 12, anything else: a rendering-API error), the text followed by the active render
// system's description of the result.
[[noreturn]] void throwD3D9Exception(long hr, const String& text, const char* source, const char* file, int line);
#define VELA_D3D9_EXCEPT(hr, text, source) ::Vela::throwD3D9Exception((hr), (text), (source), __FILE__, __LINE__)

class D3D9RenderSystem : public RenderSystem
{
public:
    // One shared depth-stencil surface and its size.
    struct ZBufferRef
    {
        plat::IDirect3DSurface9* surface = nullptr;
        uint32_t width = 0;
        uint32_t height = 0;
    };
    using ZBufferFormat = std::pair<plat::D3DFORMAT, plat::D3DMULTISAMPLE_TYPE>;

    // What one sampler stage holds.
    struct sD3DTextureStageDesc
    {
        D3D9Mappings::eD3DTexType texType = D3D9Mappings::D3D_TEX_TYPE_NORMAL;
        size_t coordIndex = 0;
        TexCoordCalcMethod autoTexCoordType = TEXCALC_NONE;
        const Frustum* frustum = nullptr; // borrowed
        plat::IDirect3DBaseTexture9* pTex = nullptr;
        plat::IDirect3DBaseTexture9* pVertexTex = nullptr;
    };

    static constexpr size_t MAX_TEXTURE_STAGES = 16;
    static constexpr size_t MAX_LIGHTS = 8;

    // Creates the Direct3D object (InternalErrorException when it cannot) and the options.
    explicit D3D9RenderSystem(plat::HINSTANCE hInstance);
    // Shuts down and releases the Direct3D object.
    ~D3D9RenderSystem() override;

    // Configuration and start-up.
    const String& getName() const override;
    ConfigOptionMap& getConfigOptions() override { return options; }
    // An unknown option is logged and the option's side effects still run.
    void setConfigOption(const String& name, const String& value) override;
    String validateConfigOptions() override;
    RenderWindow* initialise(bool autoCreateWindow, const String& windowTitle = "Vela Render Window") override;
    void reinitialise() override;
    void shutdown() override;
    // The first window owns the device; later ones draw through additional swap chains.
    RenderWindow* createRenderWindow(const String& name, uint32_t width, uint32_t height, bool fullScreen,
                                     const NameValuePairList* miscParams = nullptr) override;
    // "Lockable" among the parameters gives a lockable render-target surface instead of a texture.
    RenderTexture* createRenderTexture(const String& name, uint32_t width, uint32_t height,
                                       TextureType texType = TEX_TYPE_2D, PixelFormat format = PF_X8R8G8B8,
                                       const NameValuePairList* miscParams = nullptr) override;
    using RenderSystem::destroyRenderTarget;
    // Losing the primary window frees the device.
    void destroyRenderTarget(const String& name) override;
    // "ErrorCode : 0x", 8 hexadecimal digits, " ErrorString : ", the result's name, " ErrorDesc : ", its text.
    String getErrorDescription(long hr) const override;
    D3D9DriverList* getDirect3DDrivers();
    // Only while no device exists.
    void setFSAA(plat::D3DMULTISAMPLE_TYPE type, plat::DWORD quality);
    bool isGBufferEnabled() const { return gBufferEnabled; }
    HardwareOcclusionQuery* createHardwareOcclusionQuery() override;

    // Device loss.
    void _notifyDeviceLost();
    bool isDeviceLost() const { return deviceLost; }
    // Releases the default-pool objects, resets the device and makes them again.
    void _restoreLostDevice();
    void _cleanupDepthStencils();
    bool _fireFrameRenderingQueued(FrameEvent& evt) override;

    // Render states.
    void setAmbientLight(float r, float g, float b) override;
    void setShadingType(ShadeOptions so) override;
    void setLightingEnabled(bool enabled) override;
    void _useLights(const LightList& lights, uint16_t limit) override;
    void _setWorldMatrix(const Matrix4& m) override;
    void _setViewMatrix(const Matrix4& m) override;
    void _setProjectionMatrix(const Matrix4& m) override;
    void _setSurfaceParams(const ColourValue& ambient, const ColourValue& diffuse, const ColourValue& specular,
                           const ColourValue& emissive, Real shininess, uint32_t tracking = TVC_NONE) override;
    void _setSceneBlending(SceneBlendFactor sourceFactor, SceneBlendFactor destFactor) override;
    void _setAlphaRejectSettings(CompareFunction func, unsigned char value) override;
    void _setCullingMode(CullingMode mode) override;
    void _setDepthBufferParams(bool depthTest = true, bool depthWrite = true,
                               CompareFunction depthFunction = CMPF_LESS_EQUAL) override;
    void _setDepthBufferCheckEnabled(bool enabled = true) override;
    void _setDepthBufferWriteEnabled(bool enabled = true) override;
    void _setDepthBufferFunction(CompareFunction func = CMPF_LESS_EQUAL) override;
    void _setColourBufferWriteEnabled(bool red, bool green, bool blue, bool alpha) override;
    void _setDepthBias(float constantBias, float slopeScaleBias = 0.0f) override;
    void _setFog(FogMode mode = FOG_NONE, const ColourValue& colour = ColourValue::White, Real expDensity = 1.0,
                 Real linearStart = 0.0, Real linearEnd = 1.0) override;
    void setPolygonMode(PolygonMode level) override;
    void setStencilCheckEnabled(bool enabled) override;
    void setStencilBufferParams(CompareFunction func = CMPF_ALWAYS_PASS, uint32_t refValue = 0,
                                uint32_t mask = 0xFFFFFFFF, StencilOperation stencilFailOp = SOP_KEEP,
                                StencilOperation depthFailOp = SOP_KEEP, StencilOperation passOp = SOP_KEEP,
                                bool twoSidedOperation = false, uint32_t writeMask = 0xFFFFFFFF) override;
    void setVertexDeclaration(VertexDeclaration* decl) override;
    void setD3D9Light(size_t index, Light* light);

    // Texture units.
    using RenderSystem::_setTexture;
    void _setTexture(size_t unit, bool enabled, const TVelaName& textureName) override;
    void _setTexture(size_t unit, bool enabled, const TexturePtr& texture) override;
    void _setVertexTexture(size_t unit, const TexturePtr& texture) override;
    void _disableTextureUnit(size_t unit) override;
    void _setTextureCoordSet(size_t unit, size_t index) override;
    void _setTextureCoordCalculation(size_t unit, TexCoordCalcMethod method, const Frustum* frustum = nullptr) override;
    void _setTextureBlendMode(size_t unit, const LayerBlendModeEx& bm) override;
    using RenderSystem::_setTextureUnitFiltering;
    void _setTextureUnitFiltering(size_t unit, FilterType ftype, FilterOptions filter) override;
    void _setTextureLayerAnisotropy(size_t unit, unsigned int maxAnisotropy) override;
    void _setTextureAddressingMode(size_t unit, const UVWAddressingMode& uvw) override;
    void _setTextureBorderColour(size_t unit, const ColourValue& colour) override;
    void _setTextureMipmapBias(size_t unit, float bias) override;
    void _setTextureMatrix(size_t unit, const Matrix4& xform) override;

    // Frames, viewports and draws.
    void _beginFrame() override;
    void _endFrame() override;
    void _setViewport(Viewport* vp, bool useGBuffer = false) override;
    void clearFrameBuffer(uint32_t buffers, const ColourValue& colour = ColourValue::Black, float depth = 1.0f,
                          uint16_t stencil = 0) override;
    // A shared depth-stencil surface at least that large, or null when no depth format fits; the cache keeps
    // the reference.
    plat::IDirect3DSurface9* _getDepthStencilFor(plat::D3DFORMAT format, plat::D3DMULTISAMPLE_TYPE multisample,
                                                 uint32_t width, uint32_t height);
    void setScissorTest(bool enabled, size_t left = 0, size_t top = 0, size_t right = 800,
                        size_t bottom = 600) override;
    void setClipPlanes(const PlaneList& clipPlanes) override;
    void setVertexBufferBinding(VertexBufferBinding* binding) override;
    void _render(const RenderOperation& op) override;
    void bindGpuProgramParameters(GpuProgramType gptype, GpuProgramParametersSharedPtr params) override;
    void bindGpuProgramMultiPassParameters(GpuProgramType gptype) override;

    // Small operations and projections.
    void setHardwareCursorTexture(const TexturePtr& texture) override;
    void _setPointSpritesEnabled(bool enabled) override;
    void _setPointParameters(Real size, bool attenuationEnabled, Real constant, Real linear, Real quadratic,
                             Real minSize, Real maxSize) override;
    VertexElementType getColourVertexElementType() const override { return VET_COLOUR_ARGB; }
    void _convertProjectionMatrix(const Matrix4& matrix, Matrix4& dest, bool forGpuProgram = false) override;
    void _makeProjectionMatrix(Real left, Real right, Real bottom, Real top, Real nearPlane, Real farPlane,
                               Matrix4& dest, bool forGpuProgram = false) override;
    void _makeProjectionMatrix(Real fovy, Real aspect, Real nearPlane, Real farPlane, Matrix4& dest,
                               bool forGpuProgram = false) override;
    void _makeOrthoMatrix(Real fovy, Real aspect, Real nearPlane, Real farPlane, Matrix4& dest,
                          bool forGpuProgram = false) override;
    void _applyObliqueDepthProjection(Matrix4& matrix, const Plane& plane, bool forGpuProgram) override;
    void setNormaliseNormals(bool normalise) override;
    using RenderSystem::setClipPlane;
    long setClipPlane(uint16_t index, Real A, Real B, Real C, Real D) override;
    // Sets or clears the plane's bit.
    void enableClipPlane(uint16_t index, bool enable) override;
    float getHorizontalTexelOffset() override { return -0.5f; }
    float getVerticalTexelOffset() override { return -0.5f; }
    float getMinimumDepthInputValue() override { return 0.0f; }
    float getMaximumDepthInputValue() override { return -1.0f; }
    void preExtraThreadsStarted() override {}
    void postExtraThreadsStarted() override {}
    int registerThread() override { return 0; }
    void unregisterThread(int) override {}
    size_t getAvailableTextureMemory() override;
    bool isMultiSampleAntiAliasEnabled() override;
    void setMultiSampleAntiAlias(bool enabled) override;
    void showHardwareCursor(bool show) override;
    void setHardwareCursorPosition(int x, int y) override;
    // The hot spot travels in the base's members.
    void setHardwareCursorHotSpot(uint32_t, uint32_t) override {}

    // Format questions.
    bool _checkTextureFilteringSupported(TextureType type, PixelFormat format, uint32_t usage);
    plat::D3DFORMAT _getDepthStencilFormatFor(plat::D3DFORMAT format);

    // The state write rule: read the state, write it only when it differs.
    plat::HRESULT __SetRenderState(plat::D3DRENDERSTATETYPE state, plat::DWORD value);
    plat::HRESULT __SetSamplerState(plat::DWORD sampler, plat::D3DSAMPLERSTATETYPE type, plat::DWORD value);
    plat::HRESULT __SetTextureStageState(plat::DWORD stage, plat::D3DTEXTURESTAGESTATETYPE type, plat::DWORD value);

    plat::IDirect3D9* getDirect3D() const { return d3d; }
    plat::IDirect3DDevice9* getDevice() const { return device; }
    const plat::D3DCAPS9& getDeviceCaps() const { return caps; }
    D3D9RenderWindow* getPrimaryWindow() const { return primaryWindow; }
    D3D9Driver* getActiveDriver() const { return activeD3DDriver; }
    const sD3DTextureStageDesc& getTextureStageDesc(size_t unit) const { return texStageDesc[unit]; }
    uint16_t getCurrentLightCount() const { return currentLights; }
    uint32_t getLastVertexSourceCount() const { return lastVertexSourceCount; }
    plat::D3DMULTISAMPLE_TYPE getFSAAType() const { return fsaaType; }
    plat::DWORD getFSAAQuality() const { return fsaaQuality; }
    bool isSkippingNextRender() const { return skipNextRender; }
    // Raised when a bound texture has nothing to show yet: the next draw is dropped.
    void _setSkipNextRender() { skipNextRender = true; }
    // The capabilities the device reported; tests change them before the engine asks.
    RenderSystemCapabilities& getMutableCapabilities() { return *capabilities; }

protected:
    virtual void initConfigOptions();
    void refreshD3DSettings();
    void refreshFSAAOptions();
    void initCapabilities();
    void convertVertexShaderCaps();
    void convertPixelShaderCaps();
    bool checkVertexTextureFormats();
    // Releases the device and what is bound to it.
    void freeDevice();
    // The stream of each index below the last source count unbound.
    void unbindStreamsFrom(uint32_t first, uint32_t last, const char* text, const char* source);
    plat::D3DFORMAT backBufferFormat();
    // One render state by the state write rule; a failure is thrown under the caller's text and source.
    void setRenderStateOrThrow(plat::D3DRENDERSTATETYPE state, plat::DWORD value, const char* text, const char* source);
    // The projector's image-space transform of a projective texture unit.
    Matrix4 projectiveTextureMatrix(const Matrix4& xform, const Matrix4& clipToImage, const Frustum* frustum) const;

    plat::IDirect3D9* d3d = nullptr;
    plat::IDirect3DDevice9* device = nullptr;
    plat::HINSTANCE hInstance;
    D3D9DriverList* driverList = nullptr;
    D3D9Driver* activeD3DDriver = nullptr;
    ConfigOptionMap options;
    plat::D3DMULTISAMPLE_TYPE fsaaType = plat::D3DMULTISAMPLE_NONE;
    plat::DWORD fsaaQuality = 0;
    bool useNVPerfHUD = false;
    bool gBufferEnabled = true;
    D3D9RenderWindow* primaryWindow = nullptr;
    std::vector<D3D9RenderWindow*> secondaryWindows;
    D3D9HardwareBufferManager* hardwareBufferManager = nullptr;
    D3D9GpuProgramManager* gpuProgramManager = nullptr;
    bool deviceLost = false;
    bool basicStatesInitialised = false;
    plat::D3DCAPS9 caps{};
    bool perStageConstantSupport = false;
    std::map<plat::D3DFORMAT, plat::D3DFORMAT> depthStencilHash;
    std::map<ZBufferFormat, ZBufferRef> zBufferHash;
    uint32_t lastVertexSourceCount = 0;
    sD3DTextureStageDesc texStageDesc[MAX_TEXTURE_STAGES];
    Light* lights[MAX_LIGHTS] = {};
    uint16_t currentLights = 0;
    Matrix4 viewMatrix;
    bool skipNextRender = false;
    bool lastUseGBuffer = false;
};

} // namespace Vela
