// The device: the IDirect3DDevice9 calls over a full copy of the Direct3D 9 state, applied to GL lazily when a
// draw, clear or copy needs it.
#pragma once

#include "core/Direct3D9.h"
#include "core/Object.h"
#include "device/State.h"
#include "ffp/Blocks.h"
#include "ffp/FixedFunction.h"
#include "ffp/ProgramCache.h"
#include "gl/GlState.h"
#include "resource/VertexDeclaration.h"

#include <atomic>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace plat::d3d9
{

class GlContext;
class StreamRing;
class SwapChain;
class PlainSurface;
class Query;
class IndexBuffer;

class Device final : public IDirect3DDevice9, public Object
{
public:
    enum GlKind : uint8_t
    {
        GlTexture,
        GlRenderbuffer,
        GlBuffer,
        GlVertexArray,
        GlQuery,
        GlProgram
    };

    static HRESULT create(Direct3D9* d3d, D3DDEVTYPE type, HWND focusWindow, DWORD flags, D3DPRESENT_PARAMETERS* params,
                          IDirect3DDevice9** device);
    ~Device() override;

    // Internal services of the resources.
    bool onDeviceThread() const { return std::this_thread::get_id() == thread_; }
    bool makeCurrent();
    void deferDelete(GlKind kind, GLuint name);
    void deferDeleteSync(GLsync sync);
    void countDefaultPool(int delta) { defaultPoolObjects_.fetch_add(delta); }
    HRESULT readRenderbuffer(Image& image, const D3DBOX& box, void* dst, size_t rowPitch);
    bool lostForQueries() const { return lost_.load(); }
    void occlusionStarted(Query* q);
    void occlusionEnded(Query* q);
    GlContext& context() { return *context_; }
    Direct3D9& direct3D() { return *d3d_; }
    GLuint blitFramebuffer(bool read) const { return read ? readFbo_ : blitFbo_; }
    // Device thread: attaches a surface to one of the blit framebuffers.
    bool attachForBlit(GLuint fbo, SurfaceBase& surface, GLbitfield* buffers);
    void framebufferChanged() { dirty_ |= DirtyFramebuffer; }
    // Device thread: blits are cut by the scissor test, which they must not be.
    void prepareBlit()
    {
        gl_.enable(GlState::ScissorTest, false);
        dirty_ |= DirtyScissor;
    }
    void setLost(bool lost);
    ProgramCache& programs() { return programs_; }

    // IUnknown
    HRESULT QueryInterface(REFIID riid, void** ppvObj) override;
    ULONG AddRef() override { return addRef(); }
    ULONG Release() override { return release(); }

    // IDirect3DDevice9
    HRESULT TestCooperativeLevel() override;
    UINT GetAvailableTextureMem() override;
    HRESULT EvictManagedResources() override;
    HRESULT GetDirect3D(IDirect3D9** ppD3D9) override;
    HRESULT GetDeviceCaps(D3DCAPS9* pCaps) override;
    HRESULT GetDisplayMode(UINT iSwapChain, D3DDISPLAYMODE* pMode) override;
    HRESULT GetCreationParameters(D3DDEVICE_CREATION_PARAMETERS* pParameters) override;
    HRESULT SetCursorProperties(UINT XHotSpot, UINT YHotSpot, IDirect3DSurface9* pCursorBitmap) override;
    void SetCursorPosition(int X, int Y, DWORD Flags) override;
    BOOL ShowCursor(BOOL bShow) override;
    HRESULT CreateAdditionalSwapChain(D3DPRESENT_PARAMETERS* pPresentationParameters,
                                      IDirect3DSwapChain9** pSwapChain) override;
    HRESULT GetSwapChain(UINT iSwapChain, IDirect3DSwapChain9** pSwapChain) override;
    UINT GetNumberOfSwapChains() override;
    HRESULT Reset(D3DPRESENT_PARAMETERS* pPresentationParameters) override;
    HRESULT Present(const RECT* pSourceRect, const RECT* pDestRect, HWND hDestWindowOverride,
                    const void* pDirtyRegion) override;
    HRESULT GetBackBuffer(UINT iSwapChain, UINT iBackBuffer, D3DBACKBUFFER_TYPE Type,
                          IDirect3DSurface9** ppBackBuffer) override;
    HRESULT GetRasterStatus(UINT iSwapChain, D3DRASTER_STATUS* pRasterStatus) override;
    HRESULT SetDialogBoxMode(BOOL bEnableDialogs) override;
    void SetGammaRamp(UINT iSwapChain, DWORD Flags, const D3DGAMMARAMP* pRamp) override;
    void GetGammaRamp(UINT iSwapChain, D3DGAMMARAMP* pRamp) override;
    HRESULT CreateTexture(UINT Width, UINT Height, UINT Levels, DWORD Usage, D3DFORMAT Format, D3DPOOL Pool,
                          IDirect3DTexture9** ppTexture, HANDLE* pSharedHandle) override;
    HRESULT CreateVolumeTexture(UINT Width, UINT Height, UINT Depth, UINT Levels, DWORD Usage, D3DFORMAT Format,
                                D3DPOOL Pool, IDirect3DVolumeTexture9** ppVolumeTexture,
                                HANDLE* pSharedHandle) override;
    HRESULT CreateCubeTexture(UINT EdgeLength, UINT Levels, DWORD Usage, D3DFORMAT Format, D3DPOOL Pool,
                              IDirect3DCubeTexture9** ppCubeTexture, HANDLE* pSharedHandle) override;
    HRESULT CreateVertexBuffer(UINT Length, DWORD Usage, DWORD FVF, D3DPOOL Pool,
                               IDirect3DVertexBuffer9** ppVertexBuffer, HANDLE* pSharedHandle) override;
    HRESULT CreateIndexBuffer(UINT Length, DWORD Usage, D3DFORMAT Format, D3DPOOL Pool,
                              IDirect3DIndexBuffer9** ppIndexBuffer, HANDLE* pSharedHandle) override;
    HRESULT CreateRenderTarget(UINT Width, UINT Height, D3DFORMAT Format, D3DMULTISAMPLE_TYPE MultiSample,
                               DWORD MultisampleQuality, BOOL Lockable, IDirect3DSurface9** ppSurface,
                               HANDLE* pSharedHandle) override;
    HRESULT CreateDepthStencilSurface(UINT Width, UINT Height, D3DFORMAT Format, D3DMULTISAMPLE_TYPE MultiSample,
                                      DWORD MultisampleQuality, BOOL Discard, IDirect3DSurface9** ppSurface,
                                      HANDLE* pSharedHandle) override;
    HRESULT UpdateSurface(IDirect3DSurface9* pSourceSurface, const RECT* pSourceRect,
                          IDirect3DSurface9* pDestinationSurface, const POINT* pDestPoint) override;
    HRESULT UpdateTexture(IDirect3DBaseTexture9* pSourceTexture, IDirect3DBaseTexture9* pDestinationTexture) override;
    HRESULT GetRenderTargetData(IDirect3DSurface9* pRenderTarget, IDirect3DSurface9* pDestSurface) override;
    HRESULT GetFrontBufferData(UINT iSwapChain, IDirect3DSurface9* pDestSurface) override;
    HRESULT StretchRect(IDirect3DSurface9* pSourceSurface, const RECT* pSourceRect, IDirect3DSurface9* pDestSurface,
                        const RECT* pDestRect, D3DTEXTUREFILTERTYPE Filter) override;
    HRESULT ColorFill(IDirect3DSurface9* pSurface, const RECT* pRect, D3DCOLOR color) override;
    HRESULT CreateOffscreenPlainSurface(UINT Width, UINT Height, D3DFORMAT Format, D3DPOOL Pool,
                                        IDirect3DSurface9** ppSurface, HANDLE* pSharedHandle) override;
    HRESULT SetRenderTarget(DWORD RenderTargetIndex, IDirect3DSurface9* pRenderTarget) override;
    HRESULT GetRenderTarget(DWORD RenderTargetIndex, IDirect3DSurface9** ppRenderTarget) override;
    HRESULT SetDepthStencilSurface(IDirect3DSurface9* pNewZStencil) override;
    HRESULT GetDepthStencilSurface(IDirect3DSurface9** ppZStencilSurface) override;
    HRESULT BeginScene() override;
    HRESULT EndScene() override;
    HRESULT Clear(DWORD Count, const D3DRECT* pRects, DWORD Flags, D3DCOLOR Color, float Z, DWORD Stencil) override;
    HRESULT SetTransform(D3DTRANSFORMSTATETYPE State, const D3DMATRIX* pMatrix) override;
    HRESULT GetTransform(D3DTRANSFORMSTATETYPE State, D3DMATRIX* pMatrix) override;
    HRESULT MultiplyTransform(D3DTRANSFORMSTATETYPE State, const D3DMATRIX* pMatrix) override;
    HRESULT SetViewport(const D3DVIEWPORT9* pViewport) override;
    HRESULT GetViewport(D3DVIEWPORT9* pViewport) override;
    HRESULT SetMaterial(const D3DMATERIAL9* pMaterial) override;
    HRESULT GetMaterial(D3DMATERIAL9* pMaterial) override;
    HRESULT SetLight(DWORD Index, const D3DLIGHT9* pLight) override;
    HRESULT GetLight(DWORD Index, D3DLIGHT9* pLight) override;
    HRESULT LightEnable(DWORD Index, BOOL Enable) override;
    HRESULT GetLightEnable(DWORD Index, BOOL* pEnable) override;
    HRESULT SetClipPlane(DWORD Index, const float* pPlane) override;
    HRESULT GetClipPlane(DWORD Index, float* pPlane) override;
    HRESULT SetRenderState(D3DRENDERSTATETYPE State, DWORD Value) override;
    HRESULT GetRenderState(D3DRENDERSTATETYPE State, DWORD* pValue) override;
    HRESULT CreateStateBlock(D3DSTATEBLOCKTYPE Type, IDirect3DStateBlock9** ppSB) override;
    HRESULT BeginStateBlock() override;
    HRESULT EndStateBlock(IDirect3DStateBlock9** ppSB) override;
    HRESULT SetClipStatus(const D3DCLIPSTATUS9* pClipStatus) override;
    HRESULT GetClipStatus(D3DCLIPSTATUS9* pClipStatus) override;
    HRESULT GetTexture(DWORD Stage, IDirect3DBaseTexture9** ppTexture) override;
    HRESULT SetTexture(DWORD Stage, IDirect3DBaseTexture9* pTexture) override;
    HRESULT GetTextureStageState(DWORD Stage, D3DTEXTURESTAGESTATETYPE Type, DWORD* pValue) override;
    HRESULT SetTextureStageState(DWORD Stage, D3DTEXTURESTAGESTATETYPE Type, DWORD Value) override;
    HRESULT GetSamplerState(DWORD Sampler, D3DSAMPLERSTATETYPE Type, DWORD* pValue) override;
    HRESULT SetSamplerState(DWORD Sampler, D3DSAMPLERSTATETYPE Type, DWORD Value) override;
    HRESULT ValidateDevice(DWORD* pNumPasses) override;
    HRESULT SetPaletteEntries(UINT PaletteNumber, const PALETTEENTRY* pEntries) override;
    HRESULT GetPaletteEntries(UINT PaletteNumber, PALETTEENTRY* pEntries) override;
    HRESULT SetCurrentTexturePalette(UINT PaletteNumber) override;
    HRESULT GetCurrentTexturePalette(UINT* PaletteNumber) override;
    HRESULT SetScissorRect(const RECT* pRect) override;
    HRESULT GetScissorRect(RECT* pRect) override;
    HRESULT SetSoftwareVertexProcessing(BOOL bSoftware) override;
    BOOL GetSoftwareVertexProcessing() override;
    HRESULT SetNPatchMode(float nSegments) override;
    float GetNPatchMode() override;
    HRESULT DrawPrimitive(D3DPRIMITIVETYPE PrimitiveType, UINT StartVertex, UINT PrimitiveCount) override;
    HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE PrimitiveType, INT BaseVertexIndex, UINT MinVertexIndex,
                                 UINT NumVertices, UINT startIndex, UINT primCount) override;
    HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE PrimitiveType, UINT PrimitiveCount, const void* pVertexStreamZeroData,
                            UINT VertexStreamZeroStride) override;
    HRESULT DrawIndexedPrimitiveUP(D3DPRIMITIVETYPE PrimitiveType, UINT MinVertexIndex, UINT NumVertices,
                                   UINT PrimitiveCount, const void* pIndexData, D3DFORMAT IndexDataFormat,
                                   const void* pVertexStreamZeroData, UINT VertexStreamZeroStride) override;
    HRESULT ProcessVertices(UINT SrcStartIndex, UINT DestIndex, UINT VertexCount, IDirect3DVertexBuffer9* pDestBuffer,
                            IDirect3DVertexDeclaration9* pVertexDecl, DWORD Flags) override;
    HRESULT CreateVertexDeclaration(const D3DVERTEXELEMENT9* pVertexElements,
                                    IDirect3DVertexDeclaration9** ppDecl) override;
    HRESULT SetVertexDeclaration(IDirect3DVertexDeclaration9* pDecl) override;
    HRESULT GetVertexDeclaration(IDirect3DVertexDeclaration9** ppDecl) override;
    HRESULT SetFVF(DWORD FVF) override;
    HRESULT GetFVF(DWORD* pFVF) override;
    HRESULT CreateVertexShader(const DWORD* pFunction, IDirect3DVertexShader9** ppShader) override;
    HRESULT SetVertexShader(IDirect3DVertexShader9* pShader) override;
    HRESULT GetVertexShader(IDirect3DVertexShader9** ppShader) override;
    HRESULT SetVertexShaderConstantF(UINT StartRegister, const float* pConstantData, UINT Vector4fCount) override;
    HRESULT GetVertexShaderConstantF(UINT StartRegister, float* pConstantData, UINT Vector4fCount) override;
    HRESULT SetVertexShaderConstantI(UINT StartRegister, const int* pConstantData, UINT Vector4iCount) override;
    HRESULT GetVertexShaderConstantI(UINT StartRegister, int* pConstantData, UINT Vector4iCount) override;
    HRESULT SetVertexShaderConstantB(UINT StartRegister, const BOOL* pConstantData, UINT BoolCount) override;
    HRESULT GetVertexShaderConstantB(UINT StartRegister, BOOL* pConstantData, UINT BoolCount) override;
    HRESULT SetStreamSource(UINT StreamNumber, IDirect3DVertexBuffer9* pStreamData, UINT OffsetInBytes,
                            UINT Stride) override;
    HRESULT GetStreamSource(UINT StreamNumber, IDirect3DVertexBuffer9** ppStreamData, UINT* pOffsetInBytes,
                            UINT* pStride) override;
    HRESULT SetStreamSourceFreq(UINT StreamNumber, UINT Setting) override;
    HRESULT GetStreamSourceFreq(UINT StreamNumber, UINT* pSetting) override;
    HRESULT SetIndices(IDirect3DIndexBuffer9* pIndexData) override;
    HRESULT GetIndices(IDirect3DIndexBuffer9** ppIndexData) override;
    HRESULT CreatePixelShader(const DWORD* pFunction, IDirect3DPixelShader9** ppShader) override;
    HRESULT SetPixelShader(IDirect3DPixelShader9* pShader) override;
    HRESULT GetPixelShader(IDirect3DPixelShader9** ppShader) override;
    HRESULT SetPixelShaderConstantF(UINT StartRegister, const float* pConstantData, UINT Vector4fCount) override;
    HRESULT GetPixelShaderConstantF(UINT StartRegister, float* pConstantData, UINT Vector4fCount) override;
    HRESULT SetPixelShaderConstantI(UINT StartRegister, const int* pConstantData, UINT Vector4iCount) override;
    HRESULT GetPixelShaderConstantI(UINT StartRegister, int* pConstantData, UINT Vector4iCount) override;
    HRESULT SetPixelShaderConstantB(UINT StartRegister, const BOOL* pConstantData, UINT BoolCount) override;
    HRESULT GetPixelShaderConstantB(UINT StartRegister, BOOL* pConstantData, UINT BoolCount) override;
    HRESULT DrawRectPatch(UINT Handle, const float* pNumSegs, const D3DRECTPATCH_INFO* pRectPatchInfo) override;
    HRESULT DrawTriPatch(UINT Handle, const float* pNumSegs, const D3DTRIPATCH_INFO* pTriPatchInfo) override;
    HRESULT DeletePatch(UINT Handle) override;
    HRESULT CreateQuery(D3DQUERYTYPE Type, IDirect3DQuery9** ppQuery) override;

    // What the tests and the swap chains read.
    SwapChain& implicitSwapChain() { return *swapChain_; }
    const D3DPRESENT_PARAMETERS& presentParameters() const;

private:
    // Groups of state that a change marks for the next draw.
    enum Dirty : uint32_t
    {
        DirtyFramebuffer = 1u << 0,
        DirtyViewport = 1u << 1,
        DirtyScissor = 1u << 2,
        DirtyBlend = 1u << 3,
        DirtyColourMask = 1u << 4,
        DirtyDepth = 1u << 5,
        DirtyStencil = 1u << 6,
        DirtyRaster = 1u << 7,
        DirtyVertexKey = 1u << 8,
        DirtyFragmentKey = 1u << 9,
        DirtyTransform = 1u << 10,
        DirtyLighting = 1u << 11,
        DirtyTexMatrices = 1u << 12,
        DirtyFragmentBlock = 1u << 13,
        DirtyDeviceBlock = 1u << 14,
        DirtyVsConstants = 1u << 15,
        DirtyPsConstants = 1u << 16,
        DirtyInput = 1u << 17,
        DirtyAll = 0xFFFFFFFFu,
    };

    Device(Direct3D9* d3d, D3DDEVTYPE type, HWND focusWindow, DWORD flags);
    HRESULT initialise(D3DPRESENT_PARAMETERS* params);
    void initialiseGl();
    HRESULT createImplicit(D3DPRESENT_PARAMETERS* params);
    void resetToDefaults();

    // State helpers.
    void renderStateChanged(DWORD state);
    void targetChanged(unsigned index);
    HRESULT setStateMatrix(D3DTRANSFORMSTATETYPE state, const D3DMATRIX& m);

    // Draw path.
    HRESULT prepareDraw(D3DPRIMITIVETYPE type, UINT count);
    bool applyFramebuffer();
    void applyFixedState();
    bool applyPrograms();
    void applyUniforms();
    void applyTextures();
    VertexDeclaration::Vao* applyVertexInput();
    void targetsDrawn();
    GLuint samplerObject(unsigned slot);
    void buildVertexKey(VertexKey& k) const;
    void buildFragmentKey(FragmentKey& k, bool points) const;
    // Fog of the pixel stage: 0 none, 1 the interpolated vertex factor, 2..4 table exp, exp2, linear.
    uint8_t pixelFogMode() const;
    void fillTransformBlock(TransformBlock& b) const;
    void fillLightingBlock(LightingBlock& b) const;
    void fillFragmentBlock(FragmentBlock& b) const;
    void fillDeviceBlock(DeviceBlock& b) const;
    void drainDeletes();
    bool validStreams(INT baseVertex, UINT firstVertex, UINT vertexCount) const;
    HRESULT drawUserPointer(D3DPRIMITIVETYPE type, UINT primitiveCount, UINT vertexCount, const void* vertices,
                            UINT stride, const void* indices, D3DFORMAT indexFormat, UINT minIndex);

    // Framebuffers.
    struct FramebufferKey
    {
        GLuint colour[kRenderTargets];
        GLint colourLevel[kRenderTargets];
        GLint colourLayer[kRenderTargets];
        GLuint depth;
        bool operator<(const FramebufferKey& o) const;
    };
    GLuint framebufferFor(const FramebufferKey& key);
    void forgetFramebuffers(GLuint name);

    friend class SwapChain;

    Direct3D9* d3d_;
    D3DDEVTYPE type_;
    HWND focusWindow_;
    DWORD flags_;
    std::thread::id thread_;
    D3DCAPS9 caps_;
    std::unique_ptr<GlContext> context_;
    SwapChain* swapChain_ = nullptr; // the implicit one, held
    Held<Image> autoDepth_;
    PlainSurface* autoDepthSurface_ = nullptr;

    State state_;
    uint32_t dirty_ = DirtyAll;
    uint32_t dirtyTextures_ = 0xFFFFFFFFu;
    uint32_t dirtySamplers_ = 0xFFFFFFFFu;
    bool inScene_ = false;

    std::atomic<bool> lost_{false};
    std::atomic<bool> notReset_{false};
    std::atomic<long> defaultPoolObjects_{0};

    std::mutex deleteMutex_;
    std::vector<std::pair<GlKind, GLuint>> deletes_;
    std::vector<GLsync> syncDeletes_;
    std::atomic<bool> anyDeletes_{false};

    // GL side.
    GlState gl_;
    ProgramCache programs_;
    std::unique_ptr<StreamRing> uniformRing_;
    std::unique_ptr<StreamRing> vertexRing_;
    GLint uniformAlign_ = 256;
    std::map<FramebufferKey, GLuint> framebuffers_;
    GLuint currentFbo_ = 0;
    uint8_t xAlphaTargets_ = 0; // render targets whose format has no alpha
    int targetDepthBits_ = 24;
    bool targetHasStencil_ = false;
    bool framebufferComplete_ = false;
    GLuint readFbo_ = 0, blitFbo_ = 0;
    struct SamplerKey
    {
        DWORD v[10];
        bool operator==(const SamplerKey& o) const { return std::memcmp(v, o.v, sizeof v) == 0; }
    };
    struct SamplerKeyHash
    {
        size_t operator()(const SamplerKey& k) const;
    };
    std::unordered_map<SamplerKey, GLuint, SamplerKeyHash> samplers_;
    bool lastPoints_ = false;
    GLuint samplerObjects_[kSamplers] = {};
    Query* activeOcclusion_ = nullptr;

    VertexKey vertexKey_;
    FragmentKey fragmentKey_;
    const Program* vertexProgram_ = nullptr;
    const Program* fragmentProgram_ = nullptr;
    GLuint programVs_ = 0, programFs_ = 0;
    uint32_t inputSignature_ = 0;
    VertexDeclaration* fvfDeclaration_ = nullptr;
    std::unordered_map<DWORD, VertexDeclaration*> fvfDeclarations_;

    // The cursor is the window layer's image cursor made from the bitmap, set while shown. Gamma and palettes
    // are kept and answered, not applied.
    void dropCursor();
    HCURSOR cursor_ = nullptr;
    int cursorX_ = 0, cursorY_ = 0;
    BOOL cursorShown_ = FALSE;
    D3DGAMMARAMP gamma_{};
    std::unordered_map<UINT, std::array<PALETTEENTRY, 256>> palettes_;
};

} // namespace plat::d3d9
