// A render system without window or GPU. It records what it is asked to do (frames, viewports, matrices,
// draws, clears, swaps), answers capabilities that callers may change, and makes buffers in system memory.
// Tests drive the engine on it, and the client runs on it when asked to run headless.
#pragma once

#include "vela/Matrix4.h"
#include "vela/Plugin.h"
#include "vela/RenderOperation.h"
#include "vela/RenderSystem.h"

#include <cstdint>
#include <vector>

namespace Vela
{

class HardwareBufferManager;

class HeadlessRenderSystem;

class HeadlessRenderWindow : public RenderWindow
{
public:
    explicit HeadlessRenderWindow(HeadlessRenderSystem* owner) : owner(owner) {}

    void create(const String& name, uint32_t width, uint32_t height, bool fullScreen,
                const NameValuePairList* miscParams) override;
    void destroy() override { closed = true; }
    void resize(uint32_t newWidth, uint32_t newHeight) override;
    void reposition(int newLeft, int newTop) override;
    bool isClosed() const override { return closed; }
    void swapBuffers(bool waitForVSync = true) override;
    // Writes a black picture of the window's size, in the format of the file name's extension.
    void writeContentsToFile(const String& fileName) override;
    bool requiresTextureFlipping() const override { return false; }

    uint32_t getSwapCount() const { return swapCount; }

private:
    HeadlessRenderSystem* owner;
    bool closed = false;
    uint32_t swapCount = 0;
};

// The pass and renderable state the headless system was last given, recorded with each draw.
struct RenderState
{
    ColourValue ambientLight{0, 0, 0, 1};
    bool lightingEnabled = true;
    size_t lightCount = 0;
    TVelaName vertexProgram;
    TVelaName fragmentProgram;
    SceneBlendFactor sourceBlend = SBF_ONE;
    SceneBlendFactor destBlend = SBF_ZERO;
    std::vector<TVelaName> textures;
    bool depthCheck = true;
    bool depthWrite = true;
    CompareFunction depthFunction = CMPF_LESS_EQUAL;
    CompareFunction alphaRejectFunction = CMPF_ALWAYS_PASS;
    uint8_t alphaRejectValue = 0;
    bool colourWrite[4] = {true, true, true, true};
    int shading = SO_GOURAUD;
    int polygonMode = PM_SOLID;
    int fogMode = FOG_NONE;
    bool normaliseNormals = false;
    size_t clipPlanes = 0;
};

class HeadlessRenderSystem : public RenderSystem
{
public:
    // One recorded request.
    struct Call
    {
        enum Kind
        {
            BEGIN_FRAME,
            END_FRAME,
            SET_VIEWPORT,
            WORLD_MATRIX,
            VIEW_MATRIX,
            PROJECTION_MATRIX,
            CULLING_MODE,
            CLEAR,
            RENDER,
            SWAP
        };
        Kind kind;
        Matrix4 matrix = Matrix4::IDENTITY;
        const Viewport* viewport = nullptr;
        const RenderTarget* target = nullptr;
        uint32_t value = 0; // culling mode, clear buffers
        RenderOperation::OperationType operationType = RenderOperation::OT_TRIANGLE_LIST;
        size_t vertexCount = 0;
        size_t indexCount = 0;
        bool useIndexes = false;
        const Renderable* renderable = nullptr;
        // Draws: the pass and renderable state in force.
        RenderState state{};
    };

    HeadlessRenderSystem();
    ~HeadlessRenderSystem() override;

    const String& getName() const override;
    ConfigOptionMap& getConfigOptions() override { return options; }
    // An option it does not have is logged and ignored.
    void setConfigOption(const String& name, const String& value) override;
    String validateConfigOptions() override;
    // Makes the system-memory buffer manager, and a window of the "Video Mode" size when asked.
    RenderWindow* initialise(bool autoCreateWindow, const String& windowTitle = "Vela Render Window") override;
    void reinitialise() override;
    void shutdown() override;
    RenderWindow* createRenderWindow(const String& name, uint32_t width, uint32_t height, bool fullScreen,
                                     const NameValuePairList* miscParams = nullptr) override;
    String getErrorDescription(long errorNumber) const override;
    VertexElementType getColourVertexElementType() const override { return colourType; }
    // ARGB unless a test asks for the other packing.
    void setColourVertexElementType(VertexElementType type) { colourType = type; }
    float getHorizontalTexelOffset() override { return 0.0f; }
    float getVerticalTexelOffset() override { return 0.0f; }
    float getMinimumDepthInputValue() override { return 0.0f; }
    float getMaximumDepthInputValue() override { return 1.0f; }

    void _setWorldMatrix(const Matrix4& m) override;
    void _setViewMatrix(const Matrix4& m) override;
    void _setProjectionMatrix(const Matrix4& m) override;
    void _beginFrame() override;
    void _endFrame() override;
    void _setViewport(Viewport* vp, bool useGBuffer = false) override;
    void _setCullingMode(CullingMode mode) override;
    void clearFrameBuffer(uint32_t buffers, const ColourValue& colour = ColourValue::Black, float depth = 1.0f,
                          uint16_t stencil = 0) override;
    void _render(const RenderOperation& op) override;

    // What the system has no device for: accepted and forgotten.
    void setHardwareCursorTexture(const TexturePtr&) override {}
    // A query that counts nothing.
    HardwareOcclusionQuery* createHardwareOcclusionQuery() override;
    void setAmbientLight(float r, float g, float b) override { state.ambientLight = ColourValue(r, g, b, 1.0f); }
    void setShadingType(ShadeOptions so) override { state.shading = so; }
    void setLightingEnabled(bool enabled) override { state.lightingEnabled = enabled; }
    void _useLights(const LightList& lights, uint16_t limit) override;
    void _setSurfaceParams(const ColourValue&, const ColourValue&, const ColourValue&, const ColourValue&, Real,
                           uint32_t) override
    {
    }
    void _setPointSpritesEnabled(bool) override {}
    void _setPointParameters(Real, bool, Real, Real, Real, Real, Real) override {}
    using RenderSystem::_setTexture;
    void _setTexture(size_t, bool, const TexturePtr&) override {}
    void _setTextureCoordSet(size_t, size_t) override {}
    void _setTextureCoordCalculation(size_t, TexCoordCalcMethod, const Frustum*) override {}
    void _setTextureBlendMode(size_t, const LayerBlendModeEx&) override {}
    using RenderSystem::_setTextureUnitFiltering;
    void _setTextureUnitFiltering(size_t, FilterType, FilterOptions) override {}
    void _setTextureLayerAnisotropy(size_t, unsigned int) override {}
    void _setTextureAddressingMode(size_t, const UVWAddressingMode&) override {}
    void _setTextureBorderColour(size_t, const ColourValue&) override {}
    void _setTextureMipmapBias(size_t, float) override {}
    void _setTextureMatrix(size_t, const Matrix4&) override {}
    void _setTextureUnitSettings(size_t unit, TextureUnitState& tl) override;
    void _disableTextureUnitsFrom(size_t unit) override;
    void _setSceneBlending(SceneBlendFactor source, SceneBlendFactor dest) override;
    void _setAlphaRejectSettings(CompareFunction func, unsigned char value) override;
    void _setDepthBufferParams(bool depthTest, bool depthWrite, CompareFunction depthFunction) override;
    void _setDepthBufferCheckEnabled(bool) override {}
    void _setDepthBufferWriteEnabled(bool) override {}
    void _setDepthBufferFunction(CompareFunction) override {}
    void _setColourBufferWriteEnabled(bool red, bool green, bool blue, bool alpha) override;
    void _setDepthBias(float, float) override {}
    void _setFog(FogMode mode, const ColourValue&, Real, Real, Real) override { state.fogMode = mode; }
    // Projections in the engine's own convention (depth -1 to 1, right-handed): copied or made as they are.
    void _convertProjectionMatrix(const Matrix4& matrix, Matrix4& dest, bool) override { dest = matrix; }
    void _makeProjectionMatrix(Real left, Real right, Real bottom, Real top, Real nearPlane, Real farPlane,
                               Matrix4& dest, bool forGpuProgram = false) override;
    void _makeProjectionMatrix(Real fovy, Real aspect, Real nearPlane, Real farPlane, Matrix4& dest,
                               bool forGpuProgram = false) override;
    void _makeOrthoMatrix(Real fovy, Real aspect, Real nearPlane, Real farPlane, Matrix4& dest,
                          bool forGpuProgram = false) override;
    void _applyObliqueDepthProjection(Matrix4&, const Plane&, bool) override {}
    void setPolygonMode(PolygonMode level) override { state.polygonMode = level; }
    void setStencilCheckEnabled(bool) override {}
    void setStencilBufferParams(CompareFunction, uint32_t, uint32_t, StencilOperation, StencilOperation,
                                StencilOperation, bool, uint32_t) override
    {
    }
    void setVertexDeclaration(VertexDeclaration*) override {}
    void setVertexBufferBinding(VertexBufferBinding*) override {}
    void setNormaliseNormals(bool normalise) override { state.normaliseNormals = normalise; }
    void bindGpuProgram(GpuProgram* prg) override;
    void unbindGpuProgram(GpuProgramType gptype) override;
    void bindGpuProgramParameters(GpuProgramType, GpuProgramParametersSharedPtr) override {}
    void bindGpuProgramMultiPassParameters(GpuProgramType) override {}
    void setClipPlanes(const PlaneList& planes) override { state.clipPlanes = planes.size(); }
    long setClipPlane(uint16_t, Real, Real, Real, Real) override { return 0; }
    using RenderSystem::setClipPlane;
    void enableClipPlane(uint16_t, bool) override {}
    void setScissorTest(bool, size_t, size_t, size_t, size_t) override {}
    void preExtraThreadsStarted() override {}
    void postExtraThreadsStarted() override {}
    int registerThread() override { return 0; }
    void unregisterThread(int) override {}
    bool isMultiSampleAntiAliasEnabled() override { return false; }
    void setMultiSampleAntiAlias(bool) override {}
    void showHardwareCursor(bool) override {}
    void setHardwareCursorPosition(int, int) override {}
    void setHardwareCursorHotSpot(uint32_t, uint32_t) override {}

    // The capabilities a caller may change before the engine asks for them.
    RenderSystemCapabilities& getMutableCapabilities() { return *capabilities; }
    const std::vector<Call>& getCalls() const { return calls; }
    // The pass and renderable state set last.
    const RenderState& getRenderState() const { return state; }
    void clearCalls() { calls.clear(); }
    // The window made last by createRenderWindow.
    RenderWindow* getLastWindow() const { return lastWindow; }

    // Names the system is registered under; the options it offers.
    static const String NAME;

private:
    void record(Call call) { calls.push_back(call); }

    ConfigOptionMap options;
    std::vector<Call> calls;
    HardwareBufferManager* bufferManager = nullptr;
    VertexElementType colourType = VET_COLOUR_ARGB;
    RenderState state;
    RenderWindow* lastWindow = nullptr;
    friend class HeadlessRenderWindow;
};

// Installs the headless render system with the root, as a renderer's plug-in does: the system is created by
// install and deleted by uninstall.
class HeadlessRenderSystemPlugin : public Plugin
{
public:
    const TVelaName& getName() const override;
    void install() override;
    void initialise() override {}
    void shutdown() override {}
    void uninstall() override;

    HeadlessRenderSystem* getRenderSystem() const { return renderSystem; }

private:
    HeadlessRenderSystem* renderSystem = nullptr;
};

} // namespace Vela
