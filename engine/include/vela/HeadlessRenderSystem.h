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
    VertexColourType getColourVertexElementType() const override { return VET_COLOUR_ARGB; }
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

    // The capabilities a caller may change before the engine asks for them.
    RenderSystemCapabilities& getMutableCapabilities() { return *capabilities; }
    const std::vector<Call>& getCalls() const { return calls; }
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
