// A device that counts the calls made to it and passes each one on to the real device, so that tests see
// which states were written.
#pragma once

#include "plat/d3d9.h"

#include <map>
#include <string>

namespace d3d9counting
{
using namespace plat;

class CountingDevice : public IDirect3DDevice9
{
public:
    explicit CountingDevice(plat::IDirect3DDevice9* inner) : inner(inner) {}
    virtual ~CountingDevice() = default;

    // Calls of the named operation since the last reset.
    int count(const std::string& name) const
    {
        auto it = calls.find(name);
        return it == calls.end() ? 0 : it->second;
    }
    void reset() { calls.clear(); }
    plat::IDirect3DDevice9* real() const { return inner; }

    plat::HRESULT QueryInterface(plat::REFIID riid, void** ppvObj) override
    {
        return inner->QueryInterface(riid, ppvObj);
    }
    plat::ULONG AddRef() override { return inner->AddRef(); }
    plat::ULONG Release() override { return inner->Release(); }

    HRESULT TestCooperativeLevel() override
    {
        return pass("TestCooperativeLevel", &IDirect3DDevice9::TestCooperativeLevel);
    }

    UINT GetAvailableTextureMem() override
    {
        return pass("GetAvailableTextureMem", &IDirect3DDevice9::GetAvailableTextureMem);
    }

    HRESULT EvictManagedResources() override
    {
        return pass("EvictManagedResources", &IDirect3DDevice9::EvictManagedResources);
    }

    HRESULT GetDirect3D(IDirect3D9** ppD3D9) override
    {
        return pass("GetDirect3D", &IDirect3DDevice9::GetDirect3D, ppD3D9);
    }

    HRESULT GetDeviceCaps(D3DCAPS9* pCaps) override
    {
        return pass("GetDeviceCaps", &IDirect3DDevice9::GetDeviceCaps, pCaps);
    }

    HRESULT GetDisplayMode(UINT iSwapChain, D3DDISPLAYMODE* pMode) override
    {
        return pass("GetDisplayMode", &IDirect3DDevice9::GetDisplayMode, iSwapChain, pMode);
    }

    HRESULT GetCreationParameters(D3DDEVICE_CREATION_PARAMETERS* pParameters) override
    {
        return pass("GetCreationParameters", &IDirect3DDevice9::GetCreationParameters, pParameters);
    }

    HRESULT SetCursorProperties(UINT XHotSpot, UINT YHotSpot, IDirect3DSurface9* pCursorBitmap) override
    {
        return pass("SetCursorProperties", &IDirect3DDevice9::SetCursorProperties, XHotSpot, YHotSpot, pCursorBitmap);
    }

    void SetCursorPosition(int X, int Y, DWORD Flags) override
    {
        return pass("SetCursorPosition", &IDirect3DDevice9::SetCursorPosition, X, Y, Flags);
    }

    BOOL ShowCursor(BOOL bShow) override { return pass("ShowCursor", &IDirect3DDevice9::ShowCursor, bShow); }

    HRESULT CreateAdditionalSwapChain(D3DPRESENT_PARAMETERS* pPresentationParameters,
                                      IDirect3DSwapChain9** pSwapChain) override
    {
        return pass("CreateAdditionalSwapChain", &IDirect3DDevice9::CreateAdditionalSwapChain, pPresentationParameters,
                    pSwapChain);
    }

    HRESULT GetSwapChain(UINT iSwapChain, IDirect3DSwapChain9** pSwapChain) override
    {
        return pass("GetSwapChain", &IDirect3DDevice9::GetSwapChain, iSwapChain, pSwapChain);
    }

    UINT GetNumberOfSwapChains() override
    {
        return pass("GetNumberOfSwapChains", &IDirect3DDevice9::GetNumberOfSwapChains);
    }

    HRESULT Reset(D3DPRESENT_PARAMETERS* pPresentationParameters) override
    {
        return pass("Reset", &IDirect3DDevice9::Reset, pPresentationParameters);
    }

    HRESULT Present(const RECT* pSourceRect, const RECT* pDestRect, HWND hDestWindowOverride,
                    const void* pDirtyRegion) override
    {
        return pass("Present", &IDirect3DDevice9::Present, pSourceRect, pDestRect, hDestWindowOverride, pDirtyRegion);
    }

    HRESULT GetBackBuffer(UINT iSwapChain, UINT iBackBuffer, D3DBACKBUFFER_TYPE Type,
                          IDirect3DSurface9** ppBackBuffer) override
    {
        return pass("GetBackBuffer", &IDirect3DDevice9::GetBackBuffer, iSwapChain, iBackBuffer, Type, ppBackBuffer);
    }

    HRESULT GetRasterStatus(UINT iSwapChain, D3DRASTER_STATUS* pRasterStatus) override
    {
        return pass("GetRasterStatus", &IDirect3DDevice9::GetRasterStatus, iSwapChain, pRasterStatus);
    }

    HRESULT SetDialogBoxMode(BOOL bEnableDialogs) override
    {
        return pass("SetDialogBoxMode", &IDirect3DDevice9::SetDialogBoxMode, bEnableDialogs);
    }

    void SetGammaRamp(UINT iSwapChain, DWORD Flags, const D3DGAMMARAMP* pRamp) override
    {
        return pass("SetGammaRamp", &IDirect3DDevice9::SetGammaRamp, iSwapChain, Flags, pRamp);
    }

    void GetGammaRamp(UINT iSwapChain, D3DGAMMARAMP* pRamp) override
    {
        return pass("GetGammaRamp", &IDirect3DDevice9::GetGammaRamp, iSwapChain, pRamp);
    }

    HRESULT CreateTexture(UINT Width, UINT Height, UINT Levels, DWORD Usage, D3DFORMAT Format, D3DPOOL Pool,
                          IDirect3DTexture9** ppTexture, HANDLE* pSharedHandle) override
    {
        return pass("CreateTexture", &IDirect3DDevice9::CreateTexture, Width, Height, Levels, Usage, Format, Pool,
                    ppTexture, pSharedHandle);
    }

    HRESULT CreateVolumeTexture(UINT Width, UINT Height, UINT Depth, UINT Levels, DWORD Usage, D3DFORMAT Format,
                                D3DPOOL Pool, IDirect3DVolumeTexture9** ppVolumeTexture, HANDLE* pSharedHandle) override
    {
        return pass("CreateVolumeTexture", &IDirect3DDevice9::CreateVolumeTexture, Width, Height, Depth, Levels, Usage,
                    Format, Pool, ppVolumeTexture, pSharedHandle);
    }

    HRESULT CreateCubeTexture(UINT EdgeLength, UINT Levels, DWORD Usage, D3DFORMAT Format, D3DPOOL Pool,
                              IDirect3DCubeTexture9** ppCubeTexture, HANDLE* pSharedHandle) override
    {
        return pass("CreateCubeTexture", &IDirect3DDevice9::CreateCubeTexture, EdgeLength, Levels, Usage, Format, Pool,
                    ppCubeTexture, pSharedHandle);
    }

    HRESULT CreateVertexBuffer(UINT Length, DWORD Usage, DWORD FVF, D3DPOOL Pool,
                               IDirect3DVertexBuffer9** ppVertexBuffer, HANDLE* pSharedHandle) override
    {
        return pass("CreateVertexBuffer", &IDirect3DDevice9::CreateVertexBuffer, Length, Usage, FVF, Pool,
                    ppVertexBuffer, pSharedHandle);
    }

    HRESULT CreateIndexBuffer(UINT Length, DWORD Usage, D3DFORMAT Format, D3DPOOL Pool,
                              IDirect3DIndexBuffer9** ppIndexBuffer, HANDLE* pSharedHandle) override
    {
        return pass("CreateIndexBuffer", &IDirect3DDevice9::CreateIndexBuffer, Length, Usage, Format, Pool,
                    ppIndexBuffer, pSharedHandle);
    }

    HRESULT CreateRenderTarget(UINT Width, UINT Height, D3DFORMAT Format, D3DMULTISAMPLE_TYPE MultiSample,
                               DWORD MultisampleQuality, BOOL Lockable, IDirect3DSurface9** ppSurface,
                               HANDLE* pSharedHandle) override
    {
        return pass("CreateRenderTarget", &IDirect3DDevice9::CreateRenderTarget, Width, Height, Format, MultiSample,
                    MultisampleQuality, Lockable, ppSurface, pSharedHandle);
    }

    HRESULT CreateDepthStencilSurface(UINT Width, UINT Height, D3DFORMAT Format, D3DMULTISAMPLE_TYPE MultiSample,
                                      DWORD MultisampleQuality, BOOL Discard, IDirect3DSurface9** ppSurface,
                                      HANDLE* pSharedHandle) override
    {
        return pass("CreateDepthStencilSurface", &IDirect3DDevice9::CreateDepthStencilSurface, Width, Height, Format,
                    MultiSample, MultisampleQuality, Discard, ppSurface, pSharedHandle);
    }

    HRESULT UpdateSurface(IDirect3DSurface9* pSourceSurface, const RECT* pSourceRect,
                          IDirect3DSurface9* pDestinationSurface, const POINT* pDestPoint) override
    {
        return pass("UpdateSurface", &IDirect3DDevice9::UpdateSurface, pSourceSurface, pSourceRect, pDestinationSurface,
                    pDestPoint);
    }

    HRESULT UpdateTexture(IDirect3DBaseTexture9* pSourceTexture, IDirect3DBaseTexture9* pDestinationTexture) override
    {
        return pass("UpdateTexture", &IDirect3DDevice9::UpdateTexture, pSourceTexture, pDestinationTexture);
    }

    HRESULT GetRenderTargetData(IDirect3DSurface9* pRenderTarget, IDirect3DSurface9* pDestSurface) override
    {
        return pass("GetRenderTargetData", &IDirect3DDevice9::GetRenderTargetData, pRenderTarget, pDestSurface);
    }

    HRESULT GetFrontBufferData(UINT iSwapChain, IDirect3DSurface9* pDestSurface) override
    {
        return pass("GetFrontBufferData", &IDirect3DDevice9::GetFrontBufferData, iSwapChain, pDestSurface);
    }

    HRESULT StretchRect(IDirect3DSurface9* pSourceSurface, const RECT* pSourceRect, IDirect3DSurface9* pDestSurface,
                        const RECT* pDestRect, D3DTEXTUREFILTERTYPE Filter) override
    {
        return pass("StretchRect", &IDirect3DDevice9::StretchRect, pSourceSurface, pSourceRect, pDestSurface, pDestRect,
                    Filter);
    }

    HRESULT ColorFill(IDirect3DSurface9* pSurface, const RECT* pRect, D3DCOLOR color) override
    {
        return pass("ColorFill", &IDirect3DDevice9::ColorFill, pSurface, pRect, color);
    }

    HRESULT CreateOffscreenPlainSurface(UINT Width, UINT Height, D3DFORMAT Format, D3DPOOL Pool,
                                        IDirect3DSurface9** ppSurface, HANDLE* pSharedHandle) override
    {
        return pass("CreateOffscreenPlainSurface", &IDirect3DDevice9::CreateOffscreenPlainSurface, Width, Height,
                    Format, Pool, ppSurface, pSharedHandle);
    }

    HRESULT SetRenderTarget(DWORD RenderTargetIndex, IDirect3DSurface9* pRenderTarget) override
    {
        return pass("SetRenderTarget", &IDirect3DDevice9::SetRenderTarget, RenderTargetIndex, pRenderTarget);
    }

    HRESULT GetRenderTarget(DWORD RenderTargetIndex, IDirect3DSurface9** ppRenderTarget) override
    {
        return pass("GetRenderTarget", &IDirect3DDevice9::GetRenderTarget, RenderTargetIndex, ppRenderTarget);
    }

    HRESULT SetDepthStencilSurface(IDirect3DSurface9* pNewZStencil) override
    {
        return pass("SetDepthStencilSurface", &IDirect3DDevice9::SetDepthStencilSurface, pNewZStencil);
    }

    HRESULT GetDepthStencilSurface(IDirect3DSurface9** ppZStencilSurface) override
    {
        return pass("GetDepthStencilSurface", &IDirect3DDevice9::GetDepthStencilSurface, ppZStencilSurface);
    }

    HRESULT BeginScene() override { return pass("BeginScene", &IDirect3DDevice9::BeginScene); }

    HRESULT EndScene() override { return pass("EndScene", &IDirect3DDevice9::EndScene); }

    HRESULT Clear(DWORD Count, const D3DRECT* pRects, DWORD Flags, D3DCOLOR Color, float Z, DWORD Stencil) override
    {
        return pass("Clear", &IDirect3DDevice9::Clear, Count, pRects, Flags, Color, Z, Stencil);
    }

    HRESULT SetTransform(D3DTRANSFORMSTATETYPE State, const D3DMATRIX* pMatrix) override
    {
        return pass("SetTransform", &IDirect3DDevice9::SetTransform, State, pMatrix);
    }

    HRESULT GetTransform(D3DTRANSFORMSTATETYPE State, D3DMATRIX* pMatrix) override
    {
        return pass("GetTransform", &IDirect3DDevice9::GetTransform, State, pMatrix);
    }

    HRESULT MultiplyTransform(D3DTRANSFORMSTATETYPE State, const D3DMATRIX* pMatrix) override
    {
        return pass("MultiplyTransform", &IDirect3DDevice9::MultiplyTransform, State, pMatrix);
    }

    HRESULT SetViewport(const D3DVIEWPORT9* pViewport) override
    {
        return pass("SetViewport", &IDirect3DDevice9::SetViewport, pViewport);
    }

    HRESULT GetViewport(D3DVIEWPORT9* pViewport) override
    {
        return pass("GetViewport", &IDirect3DDevice9::GetViewport, pViewport);
    }

    HRESULT SetMaterial(const D3DMATERIAL9* pMaterial) override
    {
        return pass("SetMaterial", &IDirect3DDevice9::SetMaterial, pMaterial);
    }

    HRESULT GetMaterial(D3DMATERIAL9* pMaterial) override
    {
        return pass("GetMaterial", &IDirect3DDevice9::GetMaterial, pMaterial);
    }

    HRESULT SetLight(DWORD Index, const D3DLIGHT9* pLight) override
    {
        return pass("SetLight", &IDirect3DDevice9::SetLight, Index, pLight);
    }

    HRESULT GetLight(DWORD Index, D3DLIGHT9* pLight) override
    {
        return pass("GetLight", &IDirect3DDevice9::GetLight, Index, pLight);
    }

    HRESULT LightEnable(DWORD Index, BOOL Enable) override
    {
        return pass("LightEnable", &IDirect3DDevice9::LightEnable, Index, Enable);
    }

    HRESULT GetLightEnable(DWORD Index, BOOL* pEnable) override
    {
        return pass("GetLightEnable", &IDirect3DDevice9::GetLightEnable, Index, pEnable);
    }

    HRESULT SetClipPlane(DWORD Index, const float* pPlane) override
    {
        return pass("SetClipPlane", &IDirect3DDevice9::SetClipPlane, Index, pPlane);
    }

    HRESULT GetClipPlane(DWORD Index, float* pPlane) override
    {
        return pass("GetClipPlane", &IDirect3DDevice9::GetClipPlane, Index, pPlane);
    }

    HRESULT SetRenderState(D3DRENDERSTATETYPE State, DWORD Value) override
    {
        return pass("SetRenderState", &IDirect3DDevice9::SetRenderState, State, Value);
    }

    HRESULT GetRenderState(D3DRENDERSTATETYPE State, DWORD* pValue) override
    {
        return pass("GetRenderState", &IDirect3DDevice9::GetRenderState, State, pValue);
    }

    HRESULT CreateStateBlock(D3DSTATEBLOCKTYPE Type, IDirect3DStateBlock9** ppSB) override
    {
        return pass("CreateStateBlock", &IDirect3DDevice9::CreateStateBlock, Type, ppSB);
    }

    HRESULT BeginStateBlock() override { return pass("BeginStateBlock", &IDirect3DDevice9::BeginStateBlock); }

    HRESULT EndStateBlock(IDirect3DStateBlock9** ppSB) override
    {
        return pass("EndStateBlock", &IDirect3DDevice9::EndStateBlock, ppSB);
    }

    HRESULT SetClipStatus(const D3DCLIPSTATUS9* pClipStatus) override
    {
        return pass("SetClipStatus", &IDirect3DDevice9::SetClipStatus, pClipStatus);
    }

    HRESULT GetClipStatus(D3DCLIPSTATUS9* pClipStatus) override
    {
        return pass("GetClipStatus", &IDirect3DDevice9::GetClipStatus, pClipStatus);
    }

    HRESULT GetTexture(DWORD Stage, IDirect3DBaseTexture9** ppTexture) override
    {
        return pass("GetTexture", &IDirect3DDevice9::GetTexture, Stage, ppTexture);
    }

    HRESULT SetTexture(DWORD Stage, IDirect3DBaseTexture9* pTexture) override
    {
        return pass("SetTexture", &IDirect3DDevice9::SetTexture, Stage, pTexture);
    }

    HRESULT GetTextureStageState(DWORD Stage, D3DTEXTURESTAGESTATETYPE Type, DWORD* pValue) override
    {
        return pass("GetTextureStageState", &IDirect3DDevice9::GetTextureStageState, Stage, Type, pValue);
    }

    HRESULT SetTextureStageState(DWORD Stage, D3DTEXTURESTAGESTATETYPE Type, DWORD Value) override
    {
        return pass("SetTextureStageState", &IDirect3DDevice9::SetTextureStageState, Stage, Type, Value);
    }

    HRESULT GetSamplerState(DWORD Sampler, D3DSAMPLERSTATETYPE Type, DWORD* pValue) override
    {
        return pass("GetSamplerState", &IDirect3DDevice9::GetSamplerState, Sampler, Type, pValue);
    }

    HRESULT SetSamplerState(DWORD Sampler, D3DSAMPLERSTATETYPE Type, DWORD Value) override
    {
        return pass("SetSamplerState", &IDirect3DDevice9::SetSamplerState, Sampler, Type, Value);
    }

    HRESULT ValidateDevice(DWORD* pNumPasses) override
    {
        return pass("ValidateDevice", &IDirect3DDevice9::ValidateDevice, pNumPasses);
    }

    HRESULT SetPaletteEntries(UINT PaletteNumber, const PALETTEENTRY* pEntries) override
    {
        return pass("SetPaletteEntries", &IDirect3DDevice9::SetPaletteEntries, PaletteNumber, pEntries);
    }

    HRESULT GetPaletteEntries(UINT PaletteNumber, PALETTEENTRY* pEntries) override
    {
        return pass("GetPaletteEntries", &IDirect3DDevice9::GetPaletteEntries, PaletteNumber, pEntries);
    }

    HRESULT SetCurrentTexturePalette(UINT PaletteNumber) override
    {
        return pass("SetCurrentTexturePalette", &IDirect3DDevice9::SetCurrentTexturePalette, PaletteNumber);
    }

    HRESULT GetCurrentTexturePalette(UINT* PaletteNumber) override
    {
        return pass("GetCurrentTexturePalette", &IDirect3DDevice9::GetCurrentTexturePalette, PaletteNumber);
    }

    HRESULT SetScissorRect(const RECT* pRect) override
    {
        return pass("SetScissorRect", &IDirect3DDevice9::SetScissorRect, pRect);
    }

    HRESULT GetScissorRect(RECT* pRect) override
    {
        return pass("GetScissorRect", &IDirect3DDevice9::GetScissorRect, pRect);
    }

    HRESULT SetSoftwareVertexProcessing(BOOL bSoftware) override
    {
        return pass("SetSoftwareVertexProcessing", &IDirect3DDevice9::SetSoftwareVertexProcessing, bSoftware);
    }

    BOOL GetSoftwareVertexProcessing() override
    {
        return pass("GetSoftwareVertexProcessing", &IDirect3DDevice9::GetSoftwareVertexProcessing);
    }

    HRESULT SetNPatchMode(float nSegments) override
    {
        return pass("SetNPatchMode", &IDirect3DDevice9::SetNPatchMode, nSegments);
    }

    float GetNPatchMode() override { return pass("GetNPatchMode", &IDirect3DDevice9::GetNPatchMode); }

    HRESULT DrawPrimitive(D3DPRIMITIVETYPE PrimitiveType, UINT StartVertex, UINT PrimitiveCount) override
    {
        return pass("DrawPrimitive", &IDirect3DDevice9::DrawPrimitive, PrimitiveType, StartVertex, PrimitiveCount);
    }

    HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE PrimitiveType, INT BaseVertexIndex, UINT MinVertexIndex,
                                 UINT NumVertices, UINT startIndex, UINT primCount) override
    {
        return pass("DrawIndexedPrimitive", &IDirect3DDevice9::DrawIndexedPrimitive, PrimitiveType, BaseVertexIndex,
                    MinVertexIndex, NumVertices, startIndex, primCount);
    }

    HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE PrimitiveType, UINT PrimitiveCount, const void* pVertexStreamZeroData,
                            UINT VertexStreamZeroStride) override
    {
        return pass("DrawPrimitiveUP", &IDirect3DDevice9::DrawPrimitiveUP, PrimitiveType, PrimitiveCount,
                    pVertexStreamZeroData, VertexStreamZeroStride);
    }

    HRESULT DrawIndexedPrimitiveUP(D3DPRIMITIVETYPE PrimitiveType, UINT MinVertexIndex, UINT NumVertices,
                                   UINT PrimitiveCount, const void* pIndexData, D3DFORMAT IndexDataFormat,
                                   const void* pVertexStreamZeroData, UINT VertexStreamZeroStride) override
    {
        return pass("DrawIndexedPrimitiveUP", &IDirect3DDevice9::DrawIndexedPrimitiveUP, PrimitiveType, MinVertexIndex,
                    NumVertices, PrimitiveCount, pIndexData, IndexDataFormat, pVertexStreamZeroData,
                    VertexStreamZeroStride);
    }

    HRESULT ProcessVertices(UINT SrcStartIndex, UINT DestIndex, UINT VertexCount, IDirect3DVertexBuffer9* pDestBuffer,
                            IDirect3DVertexDeclaration9* pVertexDecl, DWORD Flags) override
    {
        return pass("ProcessVertices", &IDirect3DDevice9::ProcessVertices, SrcStartIndex, DestIndex, VertexCount,
                    pDestBuffer, pVertexDecl, Flags);
    }

    HRESULT CreateVertexDeclaration(const D3DVERTEXELEMENT9* pVertexElements,
                                    IDirect3DVertexDeclaration9** ppDecl) override
    {
        return pass("CreateVertexDeclaration", &IDirect3DDevice9::CreateVertexDeclaration, pVertexElements, ppDecl);
    }

    HRESULT SetVertexDeclaration(IDirect3DVertexDeclaration9* pDecl) override
    {
        return pass("SetVertexDeclaration", &IDirect3DDevice9::SetVertexDeclaration, pDecl);
    }

    HRESULT GetVertexDeclaration(IDirect3DVertexDeclaration9** ppDecl) override
    {
        return pass("GetVertexDeclaration", &IDirect3DDevice9::GetVertexDeclaration, ppDecl);
    }

    HRESULT SetFVF(DWORD FVF) override { return pass("SetFVF", &IDirect3DDevice9::SetFVF, FVF); }

    HRESULT GetFVF(DWORD* pFVF) override { return pass("GetFVF", &IDirect3DDevice9::GetFVF, pFVF); }

    HRESULT CreateVertexShader(const DWORD* pFunction, IDirect3DVertexShader9** ppShader) override
    {
        return pass("CreateVertexShader", &IDirect3DDevice9::CreateVertexShader, pFunction, ppShader);
    }

    HRESULT SetVertexShader(IDirect3DVertexShader9* pShader) override
    {
        return pass("SetVertexShader", &IDirect3DDevice9::SetVertexShader, pShader);
    }

    HRESULT GetVertexShader(IDirect3DVertexShader9** ppShader) override
    {
        return pass("GetVertexShader", &IDirect3DDevice9::GetVertexShader, ppShader);
    }

    HRESULT SetVertexShaderConstantF(UINT StartRegister, const float* pConstantData, UINT Vector4fCount) override
    {
        return pass("SetVertexShaderConstantF", &IDirect3DDevice9::SetVertexShaderConstantF, StartRegister,
                    pConstantData, Vector4fCount);
    }

    HRESULT GetVertexShaderConstantF(UINT StartRegister, float* pConstantData, UINT Vector4fCount) override
    {
        return pass("GetVertexShaderConstantF", &IDirect3DDevice9::GetVertexShaderConstantF, StartRegister,
                    pConstantData, Vector4fCount);
    }

    HRESULT SetVertexShaderConstantI(UINT StartRegister, const int* pConstantData, UINT Vector4iCount) override
    {
        return pass("SetVertexShaderConstantI", &IDirect3DDevice9::SetVertexShaderConstantI, StartRegister,
                    pConstantData, Vector4iCount);
    }

    HRESULT GetVertexShaderConstantI(UINT StartRegister, int* pConstantData, UINT Vector4iCount) override
    {
        return pass("GetVertexShaderConstantI", &IDirect3DDevice9::GetVertexShaderConstantI, StartRegister,
                    pConstantData, Vector4iCount);
    }

    HRESULT SetVertexShaderConstantB(UINT StartRegister, const BOOL* pConstantData, UINT BoolCount) override
    {
        return pass("SetVertexShaderConstantB", &IDirect3DDevice9::SetVertexShaderConstantB, StartRegister,
                    pConstantData, BoolCount);
    }

    HRESULT GetVertexShaderConstantB(UINT StartRegister, BOOL* pConstantData, UINT BoolCount) override
    {
        return pass("GetVertexShaderConstantB", &IDirect3DDevice9::GetVertexShaderConstantB, StartRegister,
                    pConstantData, BoolCount);
    }

    HRESULT SetStreamSource(UINT StreamNumber, IDirect3DVertexBuffer9* pStreamData, UINT OffsetInBytes,
                            UINT Stride) override
    {
        return pass("SetStreamSource", &IDirect3DDevice9::SetStreamSource, StreamNumber, pStreamData, OffsetInBytes,
                    Stride);
    }

    HRESULT GetStreamSource(UINT StreamNumber, IDirect3DVertexBuffer9** ppStreamData, UINT* pOffsetInBytes,
                            UINT* pStride) override
    {
        return pass("GetStreamSource", &IDirect3DDevice9::GetStreamSource, StreamNumber, ppStreamData, pOffsetInBytes,
                    pStride);
    }

    HRESULT SetStreamSourceFreq(UINT StreamNumber, UINT Setting) override
    {
        return pass("SetStreamSourceFreq", &IDirect3DDevice9::SetStreamSourceFreq, StreamNumber, Setting);
    }

    HRESULT GetStreamSourceFreq(UINT StreamNumber, UINT* pSetting) override
    {
        return pass("GetStreamSourceFreq", &IDirect3DDevice9::GetStreamSourceFreq, StreamNumber, pSetting);
    }

    HRESULT SetIndices(IDirect3DIndexBuffer9* pIndexData) override
    {
        return pass("SetIndices", &IDirect3DDevice9::SetIndices, pIndexData);
    }

    HRESULT GetIndices(IDirect3DIndexBuffer9** ppIndexData) override
    {
        return pass("GetIndices", &IDirect3DDevice9::GetIndices, ppIndexData);
    }

    HRESULT CreatePixelShader(const DWORD* pFunction, IDirect3DPixelShader9** ppShader) override
    {
        return pass("CreatePixelShader", &IDirect3DDevice9::CreatePixelShader, pFunction, ppShader);
    }

    HRESULT SetPixelShader(IDirect3DPixelShader9* pShader) override
    {
        return pass("SetPixelShader", &IDirect3DDevice9::SetPixelShader, pShader);
    }

    HRESULT GetPixelShader(IDirect3DPixelShader9** ppShader) override
    {
        return pass("GetPixelShader", &IDirect3DDevice9::GetPixelShader, ppShader);
    }

    HRESULT SetPixelShaderConstantF(UINT StartRegister, const float* pConstantData, UINT Vector4fCount) override
    {
        return pass("SetPixelShaderConstantF", &IDirect3DDevice9::SetPixelShaderConstantF, StartRegister, pConstantData,
                    Vector4fCount);
    }

    HRESULT GetPixelShaderConstantF(UINT StartRegister, float* pConstantData, UINT Vector4fCount) override
    {
        return pass("GetPixelShaderConstantF", &IDirect3DDevice9::GetPixelShaderConstantF, StartRegister, pConstantData,
                    Vector4fCount);
    }

    HRESULT SetPixelShaderConstantI(UINT StartRegister, const int* pConstantData, UINT Vector4iCount) override
    {
        return pass("SetPixelShaderConstantI", &IDirect3DDevice9::SetPixelShaderConstantI, StartRegister, pConstantData,
                    Vector4iCount);
    }

    HRESULT GetPixelShaderConstantI(UINT StartRegister, int* pConstantData, UINT Vector4iCount) override
    {
        return pass("GetPixelShaderConstantI", &IDirect3DDevice9::GetPixelShaderConstantI, StartRegister, pConstantData,
                    Vector4iCount);
    }

    HRESULT SetPixelShaderConstantB(UINT StartRegister, const BOOL* pConstantData, UINT BoolCount) override
    {
        return pass("SetPixelShaderConstantB", &IDirect3DDevice9::SetPixelShaderConstantB, StartRegister, pConstantData,
                    BoolCount);
    }

    HRESULT GetPixelShaderConstantB(UINT StartRegister, BOOL* pConstantData, UINT BoolCount) override
    {
        return pass("GetPixelShaderConstantB", &IDirect3DDevice9::GetPixelShaderConstantB, StartRegister, pConstantData,
                    BoolCount);
    }

    HRESULT DrawRectPatch(UINT Handle, const float* pNumSegs, const D3DRECTPATCH_INFO* pRectPatchInfo) override
    {
        return pass("DrawRectPatch", &IDirect3DDevice9::DrawRectPatch, Handle, pNumSegs, pRectPatchInfo);
    }

    HRESULT DrawTriPatch(UINT Handle, const float* pNumSegs, const D3DTRIPATCH_INFO* pTriPatchInfo) override
    {
        return pass("DrawTriPatch", &IDirect3DDevice9::DrawTriPatch, Handle, pNumSegs, pTriPatchInfo);
    }

    HRESULT DeletePatch(UINT Handle) override { return pass("DeletePatch", &IDirect3DDevice9::DeletePatch, Handle); }

    HRESULT CreateQuery(D3DQUERYTYPE Type, IDirect3DQuery9** ppQuery) override
    {
        return pass("CreateQuery", &IDirect3DDevice9::CreateQuery, Type, ppQuery);
    }

private:
    // Counts the call under its name and hands it to the real device.
    template <class R, class... Params, class... Args>
    R pass(const char* name, R (IDirect3DDevice9::*method)(Params...), Args... args)
    {
        ++calls[name];
        return (inner->*method)(args...);
    }

    plat::IDirect3DDevice9* inner;
    std::map<std::string, int> calls;
};

} // namespace d3d9counting

using d3d9counting::CountingDevice;
