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
        ++calls["TestCooperativeLevel"];
        return inner->TestCooperativeLevel();
    }

    UINT GetAvailableTextureMem() override
    {
        ++calls["GetAvailableTextureMem"];
        return inner->GetAvailableTextureMem();
    }

    HRESULT EvictManagedResources() override
    {
        ++calls["EvictManagedResources"];
        return inner->EvictManagedResources();
    }

    HRESULT GetDirect3D(IDirect3D9** ppD3D9) override
    {
        ++calls["GetDirect3D"];
        return inner->GetDirect3D(ppD3D9);
    }

    HRESULT GetDeviceCaps(D3DCAPS9* pCaps) override
    {
        ++calls["GetDeviceCaps"];
        return inner->GetDeviceCaps(pCaps);
    }

    HRESULT GetDisplayMode(UINT iSwapChain, D3DDISPLAYMODE* pMode) override
    {
        ++calls["GetDisplayMode"];
        return inner->GetDisplayMode(iSwapChain, pMode);
    }

    HRESULT GetCreationParameters(D3DDEVICE_CREATION_PARAMETERS* pParameters) override
    {
        ++calls["GetCreationParameters"];
        return inner->GetCreationParameters(pParameters);
    }

    HRESULT SetCursorProperties(UINT XHotSpot, UINT YHotSpot, IDirect3DSurface9* pCursorBitmap) override
    {
        ++calls["SetCursorProperties"];
        return inner->SetCursorProperties(XHotSpot, YHotSpot, pCursorBitmap);
    }

    void SetCursorPosition(int X, int Y, DWORD Flags) override
    {
        ++calls["SetCursorPosition"];
        return inner->SetCursorPosition(X, Y, Flags);
    }

    BOOL ShowCursor(BOOL bShow) override
    {
        ++calls["ShowCursor"];
        return inner->ShowCursor(bShow);
    }

    HRESULT CreateAdditionalSwapChain(D3DPRESENT_PARAMETERS* pPresentationParameters,
                                      IDirect3DSwapChain9** pSwapChain) override
    {
        ++calls["CreateAdditionalSwapChain"];
        return inner->CreateAdditionalSwapChain(pPresentationParameters, pSwapChain);
    }

    HRESULT GetSwapChain(UINT iSwapChain, IDirect3DSwapChain9** pSwapChain) override
    {
        ++calls["GetSwapChain"];
        return inner->GetSwapChain(iSwapChain, pSwapChain);
    }

    UINT GetNumberOfSwapChains() override
    {
        ++calls["GetNumberOfSwapChains"];
        return inner->GetNumberOfSwapChains();
    }

    HRESULT Reset(D3DPRESENT_PARAMETERS* pPresentationParameters) override
    {
        ++calls["Reset"];
        return inner->Reset(pPresentationParameters);
    }

    HRESULT Present(const RECT* pSourceRect, const RECT* pDestRect, HWND hDestWindowOverride,
                    const void* pDirtyRegion) override
    {
        ++calls["Present"];
        return inner->Present(pSourceRect, pDestRect, hDestWindowOverride, pDirtyRegion);
    }

    HRESULT GetBackBuffer(UINT iSwapChain, UINT iBackBuffer, D3DBACKBUFFER_TYPE Type,
                          IDirect3DSurface9** ppBackBuffer) override
    {
        ++calls["GetBackBuffer"];
        return inner->GetBackBuffer(iSwapChain, iBackBuffer, Type, ppBackBuffer);
    }

    HRESULT GetRasterStatus(UINT iSwapChain, D3DRASTER_STATUS* pRasterStatus) override
    {
        ++calls["GetRasterStatus"];
        return inner->GetRasterStatus(iSwapChain, pRasterStatus);
    }

    HRESULT SetDialogBoxMode(BOOL bEnableDialogs) override
    {
        ++calls["SetDialogBoxMode"];
        return inner->SetDialogBoxMode(bEnableDialogs);
    }

    void SetGammaRamp(UINT iSwapChain, DWORD Flags, const D3DGAMMARAMP* pRamp) override
    {
        ++calls["SetGammaRamp"];
        return inner->SetGammaRamp(iSwapChain, Flags, pRamp);
    }

    void GetGammaRamp(UINT iSwapChain, D3DGAMMARAMP* pRamp) override
    {
        ++calls["GetGammaRamp"];
        return inner->GetGammaRamp(iSwapChain, pRamp);
    }

    HRESULT CreateTexture(UINT Width, UINT Height, UINT Levels, DWORD Usage, D3DFORMAT Format, D3DPOOL Pool,
                          IDirect3DTexture9** ppTexture, HANDLE* pSharedHandle) override
    {
        ++calls["CreateTexture"];
        return inner->CreateTexture(Width, Height, Levels, Usage, Format, Pool, ppTexture, pSharedHandle);
    }

    HRESULT CreateVolumeTexture(UINT Width, UINT Height, UINT Depth, UINT Levels, DWORD Usage, D3DFORMAT Format,
                                D3DPOOL Pool, IDirect3DVolumeTexture9** ppVolumeTexture, HANDLE* pSharedHandle) override
    {
        ++calls["CreateVolumeTexture"];
        return inner->CreateVolumeTexture(Width, Height, Depth, Levels, Usage, Format, Pool, ppVolumeTexture,
                                          pSharedHandle);
    }

    HRESULT CreateCubeTexture(UINT EdgeLength, UINT Levels, DWORD Usage, D3DFORMAT Format, D3DPOOL Pool,
                              IDirect3DCubeTexture9** ppCubeTexture, HANDLE* pSharedHandle) override
    {
        ++calls["CreateCubeTexture"];
        return inner->CreateCubeTexture(EdgeLength, Levels, Usage, Format, Pool, ppCubeTexture, pSharedHandle);
    }

    HRESULT CreateVertexBuffer(UINT Length, DWORD Usage, DWORD FVF, D3DPOOL Pool,
                               IDirect3DVertexBuffer9** ppVertexBuffer, HANDLE* pSharedHandle) override
    {
        ++calls["CreateVertexBuffer"];
        return inner->CreateVertexBuffer(Length, Usage, FVF, Pool, ppVertexBuffer, pSharedHandle);
    }

    HRESULT CreateIndexBuffer(UINT Length, DWORD Usage, D3DFORMAT Format, D3DPOOL Pool,
                              IDirect3DIndexBuffer9** ppIndexBuffer, HANDLE* pSharedHandle) override
    {
        ++calls["CreateIndexBuffer"];
        return inner->CreateIndexBuffer(Length, Usage, Format, Pool, ppIndexBuffer, pSharedHandle);
    }

    HRESULT CreateRenderTarget(UINT Width, UINT Height, D3DFORMAT Format, D3DMULTISAMPLE_TYPE MultiSample,
                               DWORD MultisampleQuality, BOOL Lockable, IDirect3DSurface9** ppSurface,
                               HANDLE* pSharedHandle) override
    {
        ++calls["CreateRenderTarget"];
        return inner->CreateRenderTarget(Width, Height, Format, MultiSample, MultisampleQuality, Lockable, ppSurface,
                                         pSharedHandle);
    }

    HRESULT CreateDepthStencilSurface(UINT Width, UINT Height, D3DFORMAT Format, D3DMULTISAMPLE_TYPE MultiSample,
                                      DWORD MultisampleQuality, BOOL Discard, IDirect3DSurface9** ppSurface,
                                      HANDLE* pSharedHandle) override
    {
        ++calls["CreateDepthStencilSurface"];
        return inner->CreateDepthStencilSurface(Width, Height, Format, MultiSample, MultisampleQuality, Discard,
                                                ppSurface, pSharedHandle);
    }

    HRESULT UpdateSurface(IDirect3DSurface9* pSourceSurface, const RECT* pSourceRect,
                          IDirect3DSurface9* pDestinationSurface, const POINT* pDestPoint) override
    {
        ++calls["UpdateSurface"];
        return inner->UpdateSurface(pSourceSurface, pSourceRect, pDestinationSurface, pDestPoint);
    }

    HRESULT UpdateTexture(IDirect3DBaseTexture9* pSourceTexture, IDirect3DBaseTexture9* pDestinationTexture) override
    {
        ++calls["UpdateTexture"];
        return inner->UpdateTexture(pSourceTexture, pDestinationTexture);
    }

    HRESULT GetRenderTargetData(IDirect3DSurface9* pRenderTarget, IDirect3DSurface9* pDestSurface) override
    {
        ++calls["GetRenderTargetData"];
        return inner->GetRenderTargetData(pRenderTarget, pDestSurface);
    }

    HRESULT GetFrontBufferData(UINT iSwapChain, IDirect3DSurface9* pDestSurface) override
    {
        ++calls["GetFrontBufferData"];
        return inner->GetFrontBufferData(iSwapChain, pDestSurface);
    }

    HRESULT StretchRect(IDirect3DSurface9* pSourceSurface, const RECT* pSourceRect, IDirect3DSurface9* pDestSurface,
                        const RECT* pDestRect, D3DTEXTUREFILTERTYPE Filter) override
    {
        ++calls["StretchRect"];
        return inner->StretchRect(pSourceSurface, pSourceRect, pDestSurface, pDestRect, Filter);
    }

    HRESULT ColorFill(IDirect3DSurface9* pSurface, const RECT* pRect, D3DCOLOR color) override
    {
        ++calls["ColorFill"];
        return inner->ColorFill(pSurface, pRect, color);
    }

    HRESULT CreateOffscreenPlainSurface(UINT Width, UINT Height, D3DFORMAT Format, D3DPOOL Pool,
                                        IDirect3DSurface9** ppSurface, HANDLE* pSharedHandle) override
    {
        ++calls["CreateOffscreenPlainSurface"];
        return inner->CreateOffscreenPlainSurface(Width, Height, Format, Pool, ppSurface, pSharedHandle);
    }

    HRESULT SetRenderTarget(DWORD RenderTargetIndex, IDirect3DSurface9* pRenderTarget) override
    {
        ++calls["SetRenderTarget"];
        return inner->SetRenderTarget(RenderTargetIndex, pRenderTarget);
    }

    HRESULT GetRenderTarget(DWORD RenderTargetIndex, IDirect3DSurface9** ppRenderTarget) override
    {
        ++calls["GetRenderTarget"];
        return inner->GetRenderTarget(RenderTargetIndex, ppRenderTarget);
    }

    HRESULT SetDepthStencilSurface(IDirect3DSurface9* pNewZStencil) override
    {
        ++calls["SetDepthStencilSurface"];
        return inner->SetDepthStencilSurface(pNewZStencil);
    }

    HRESULT GetDepthStencilSurface(IDirect3DSurface9** ppZStencilSurface) override
    {
        ++calls["GetDepthStencilSurface"];
        return inner->GetDepthStencilSurface(ppZStencilSurface);
    }

    HRESULT BeginScene() override
    {
        ++calls["BeginScene"];
        return inner->BeginScene();
    }

    HRESULT EndScene() override
    {
        ++calls["EndScene"];
        return inner->EndScene();
    }

    HRESULT Clear(DWORD Count, const D3DRECT* pRects, DWORD Flags, D3DCOLOR Color, float Z, DWORD Stencil) override
    {
        ++calls["Clear"];
        return inner->Clear(Count, pRects, Flags, Color, Z, Stencil);
    }

    HRESULT SetTransform(D3DTRANSFORMSTATETYPE State, const D3DMATRIX* pMatrix) override
    {
        ++calls["SetTransform"];
        return inner->SetTransform(State, pMatrix);
    }

    HRESULT GetTransform(D3DTRANSFORMSTATETYPE State, D3DMATRIX* pMatrix) override
    {
        ++calls["GetTransform"];
        return inner->GetTransform(State, pMatrix);
    }

    HRESULT MultiplyTransform(D3DTRANSFORMSTATETYPE State, const D3DMATRIX* pMatrix) override
    {
        ++calls["MultiplyTransform"];
        return inner->MultiplyTransform(State, pMatrix);
    }

    HRESULT SetViewport(const D3DVIEWPORT9* pViewport) override
    {
        ++calls["SetViewport"];
        return inner->SetViewport(pViewport);
    }

    HRESULT GetViewport(D3DVIEWPORT9* pViewport) override
    {
        ++calls["GetViewport"];
        return inner->GetViewport(pViewport);
    }

    HRESULT SetMaterial(const D3DMATERIAL9* pMaterial) override
    {
        ++calls["SetMaterial"];
        return inner->SetMaterial(pMaterial);
    }

    HRESULT GetMaterial(D3DMATERIAL9* pMaterial) override
    {
        ++calls["GetMaterial"];
        return inner->GetMaterial(pMaterial);
    }

    HRESULT SetLight(DWORD Index, const D3DLIGHT9* pLight) override
    {
        ++calls["SetLight"];
        return inner->SetLight(Index, pLight);
    }

    HRESULT GetLight(DWORD Index, D3DLIGHT9* pLight) override
    {
        ++calls["GetLight"];
        return inner->GetLight(Index, pLight);
    }

    HRESULT LightEnable(DWORD Index, BOOL Enable) override
    {
        ++calls["LightEnable"];
        return inner->LightEnable(Index, Enable);
    }

    HRESULT GetLightEnable(DWORD Index, BOOL* pEnable) override
    {
        ++calls["GetLightEnable"];
        return inner->GetLightEnable(Index, pEnable);
    }

    HRESULT SetClipPlane(DWORD Index, const float* pPlane) override
    {
        ++calls["SetClipPlane"];
        return inner->SetClipPlane(Index, pPlane);
    }

    HRESULT GetClipPlane(DWORD Index, float* pPlane) override
    {
        ++calls["GetClipPlane"];
        return inner->GetClipPlane(Index, pPlane);
    }

    HRESULT SetRenderState(D3DRENDERSTATETYPE State, DWORD Value) override
    {
        ++calls["SetRenderState"];
        return inner->SetRenderState(State, Value);
    }

    HRESULT GetRenderState(D3DRENDERSTATETYPE State, DWORD* pValue) override
    {
        ++calls["GetRenderState"];
        return inner->GetRenderState(State, pValue);
    }

    HRESULT CreateStateBlock(D3DSTATEBLOCKTYPE Type, IDirect3DStateBlock9** ppSB) override
    {
        ++calls["CreateStateBlock"];
        return inner->CreateStateBlock(Type, ppSB);
    }

    HRESULT BeginStateBlock() override
    {
        ++calls["BeginStateBlock"];
        return inner->BeginStateBlock();
    }

    HRESULT EndStateBlock(IDirect3DStateBlock9** ppSB) override
    {
        ++calls["EndStateBlock"];
        return inner->EndStateBlock(ppSB);
    }

    HRESULT SetClipStatus(const D3DCLIPSTATUS9* pClipStatus) override
    {
        ++calls["SetClipStatus"];
        return inner->SetClipStatus(pClipStatus);
    }

    HRESULT GetClipStatus(D3DCLIPSTATUS9* pClipStatus) override
    {
        ++calls["GetClipStatus"];
        return inner->GetClipStatus(pClipStatus);
    }

    HRESULT GetTexture(DWORD Stage, IDirect3DBaseTexture9** ppTexture) override
    {
        ++calls["GetTexture"];
        return inner->GetTexture(Stage, ppTexture);
    }

    HRESULT SetTexture(DWORD Stage, IDirect3DBaseTexture9* pTexture) override
    {
        ++calls["SetTexture"];
        return inner->SetTexture(Stage, pTexture);
    }

    HRESULT GetTextureStageState(DWORD Stage, D3DTEXTURESTAGESTATETYPE Type, DWORD* pValue) override
    {
        ++calls["GetTextureStageState"];
        return inner->GetTextureStageState(Stage, Type, pValue);
    }

    HRESULT SetTextureStageState(DWORD Stage, D3DTEXTURESTAGESTATETYPE Type, DWORD Value) override
    {
        ++calls["SetTextureStageState"];
        return inner->SetTextureStageState(Stage, Type, Value);
    }

    HRESULT GetSamplerState(DWORD Sampler, D3DSAMPLERSTATETYPE Type, DWORD* pValue) override
    {
        ++calls["GetSamplerState"];
        return inner->GetSamplerState(Sampler, Type, pValue);
    }

    HRESULT SetSamplerState(DWORD Sampler, D3DSAMPLERSTATETYPE Type, DWORD Value) override
    {
        ++calls["SetSamplerState"];
        return inner->SetSamplerState(Sampler, Type, Value);
    }

    HRESULT ValidateDevice(DWORD* pNumPasses) override
    {
        ++calls["ValidateDevice"];
        return inner->ValidateDevice(pNumPasses);
    }

    HRESULT SetPaletteEntries(UINT PaletteNumber, const PALETTEENTRY* pEntries) override
    {
        ++calls["SetPaletteEntries"];
        return inner->SetPaletteEntries(PaletteNumber, pEntries);
    }

    HRESULT GetPaletteEntries(UINT PaletteNumber, PALETTEENTRY* pEntries) override
    {
        ++calls["GetPaletteEntries"];
        return inner->GetPaletteEntries(PaletteNumber, pEntries);
    }

    HRESULT SetCurrentTexturePalette(UINT PaletteNumber) override
    {
        ++calls["SetCurrentTexturePalette"];
        return inner->SetCurrentTexturePalette(PaletteNumber);
    }

    HRESULT GetCurrentTexturePalette(UINT* PaletteNumber) override
    {
        ++calls["GetCurrentTexturePalette"];
        return inner->GetCurrentTexturePalette(PaletteNumber);
    }

    HRESULT SetScissorRect(const RECT* pRect) override
    {
        ++calls["SetScissorRect"];
        return inner->SetScissorRect(pRect);
    }

    HRESULT GetScissorRect(RECT* pRect) override
    {
        ++calls["GetScissorRect"];
        return inner->GetScissorRect(pRect);
    }

    HRESULT SetSoftwareVertexProcessing(BOOL bSoftware) override
    {
        ++calls["SetSoftwareVertexProcessing"];
        return inner->SetSoftwareVertexProcessing(bSoftware);
    }

    BOOL GetSoftwareVertexProcessing() override
    {
        ++calls["GetSoftwareVertexProcessing"];
        return inner->GetSoftwareVertexProcessing();
    }

    HRESULT SetNPatchMode(float nSegments) override
    {
        ++calls["SetNPatchMode"];
        return inner->SetNPatchMode(nSegments);
    }

    float GetNPatchMode() override
    {
        ++calls["GetNPatchMode"];
        return inner->GetNPatchMode();
    }

    HRESULT DrawPrimitive(D3DPRIMITIVETYPE PrimitiveType, UINT StartVertex, UINT PrimitiveCount) override
    {
        ++calls["DrawPrimitive"];
        return inner->DrawPrimitive(PrimitiveType, StartVertex, PrimitiveCount);
    }

    HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE PrimitiveType, INT BaseVertexIndex, UINT MinVertexIndex,
                                 UINT NumVertices, UINT startIndex, UINT primCount) override
    {
        ++calls["DrawIndexedPrimitive"];
        return inner->DrawIndexedPrimitive(PrimitiveType, BaseVertexIndex, MinVertexIndex, NumVertices, startIndex,
                                           primCount);
    }

    HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE PrimitiveType, UINT PrimitiveCount, const void* pVertexStreamZeroData,
                            UINT VertexStreamZeroStride) override
    {
        ++calls["DrawPrimitiveUP"];
        return inner->DrawPrimitiveUP(PrimitiveType, PrimitiveCount, pVertexStreamZeroData, VertexStreamZeroStride);
    }

    HRESULT DrawIndexedPrimitiveUP(D3DPRIMITIVETYPE PrimitiveType, UINT MinVertexIndex, UINT NumVertices,
                                   UINT PrimitiveCount, const void* pIndexData, D3DFORMAT IndexDataFormat,
                                   const void* pVertexStreamZeroData, UINT VertexStreamZeroStride) override
    {
        ++calls["DrawIndexedPrimitiveUP"];
        return inner->DrawIndexedPrimitiveUP(PrimitiveType, MinVertexIndex, NumVertices, PrimitiveCount, pIndexData,
                                             IndexDataFormat, pVertexStreamZeroData, VertexStreamZeroStride);
    }

    HRESULT ProcessVertices(UINT SrcStartIndex, UINT DestIndex, UINT VertexCount, IDirect3DVertexBuffer9* pDestBuffer,
                            IDirect3DVertexDeclaration9* pVertexDecl, DWORD Flags) override
    {
        ++calls["ProcessVertices"];
        return inner->ProcessVertices(SrcStartIndex, DestIndex, VertexCount, pDestBuffer, pVertexDecl, Flags);
    }

    HRESULT CreateVertexDeclaration(const D3DVERTEXELEMENT9* pVertexElements,
                                    IDirect3DVertexDeclaration9** ppDecl) override
    {
        ++calls["CreateVertexDeclaration"];
        return inner->CreateVertexDeclaration(pVertexElements, ppDecl);
    }

    HRESULT SetVertexDeclaration(IDirect3DVertexDeclaration9* pDecl) override
    {
        ++calls["SetVertexDeclaration"];
        return inner->SetVertexDeclaration(pDecl);
    }

    HRESULT GetVertexDeclaration(IDirect3DVertexDeclaration9** ppDecl) override
    {
        ++calls["GetVertexDeclaration"];
        return inner->GetVertexDeclaration(ppDecl);
    }

    HRESULT SetFVF(DWORD FVF) override
    {
        ++calls["SetFVF"];
        return inner->SetFVF(FVF);
    }

    HRESULT GetFVF(DWORD* pFVF) override
    {
        ++calls["GetFVF"];
        return inner->GetFVF(pFVF);
    }

    HRESULT CreateVertexShader(const DWORD* pFunction, IDirect3DVertexShader9** ppShader) override
    {
        ++calls["CreateVertexShader"];
        return inner->CreateVertexShader(pFunction, ppShader);
    }

    HRESULT SetVertexShader(IDirect3DVertexShader9* pShader) override
    {
        ++calls["SetVertexShader"];
        return inner->SetVertexShader(pShader);
    }

    HRESULT GetVertexShader(IDirect3DVertexShader9** ppShader) override
    {
        ++calls["GetVertexShader"];
        return inner->GetVertexShader(ppShader);
    }

    HRESULT SetVertexShaderConstantF(UINT StartRegister, const float* pConstantData, UINT Vector4fCount) override
    {
        ++calls["SetVertexShaderConstantF"];
        return inner->SetVertexShaderConstantF(StartRegister, pConstantData, Vector4fCount);
    }

    HRESULT GetVertexShaderConstantF(UINT StartRegister, float* pConstantData, UINT Vector4fCount) override
    {
        ++calls["GetVertexShaderConstantF"];
        return inner->GetVertexShaderConstantF(StartRegister, pConstantData, Vector4fCount);
    }

    HRESULT SetVertexShaderConstantI(UINT StartRegister, const int* pConstantData, UINT Vector4iCount) override
    {
        ++calls["SetVertexShaderConstantI"];
        return inner->SetVertexShaderConstantI(StartRegister, pConstantData, Vector4iCount);
    }

    HRESULT GetVertexShaderConstantI(UINT StartRegister, int* pConstantData, UINT Vector4iCount) override
    {
        ++calls["GetVertexShaderConstantI"];
        return inner->GetVertexShaderConstantI(StartRegister, pConstantData, Vector4iCount);
    }

    HRESULT SetVertexShaderConstantB(UINT StartRegister, const BOOL* pConstantData, UINT BoolCount) override
    {
        ++calls["SetVertexShaderConstantB"];
        return inner->SetVertexShaderConstantB(StartRegister, pConstantData, BoolCount);
    }

    HRESULT GetVertexShaderConstantB(UINT StartRegister, BOOL* pConstantData, UINT BoolCount) override
    {
        ++calls["GetVertexShaderConstantB"];
        return inner->GetVertexShaderConstantB(StartRegister, pConstantData, BoolCount);
    }

    HRESULT SetStreamSource(UINT StreamNumber, IDirect3DVertexBuffer9* pStreamData, UINT OffsetInBytes,
                            UINT Stride) override
    {
        ++calls["SetStreamSource"];
        return inner->SetStreamSource(StreamNumber, pStreamData, OffsetInBytes, Stride);
    }

    HRESULT GetStreamSource(UINT StreamNumber, IDirect3DVertexBuffer9** ppStreamData, UINT* pOffsetInBytes,
                            UINT* pStride) override
    {
        ++calls["GetStreamSource"];
        return inner->GetStreamSource(StreamNumber, ppStreamData, pOffsetInBytes, pStride);
    }

    HRESULT SetStreamSourceFreq(UINT StreamNumber, UINT Setting) override
    {
        ++calls["SetStreamSourceFreq"];
        return inner->SetStreamSourceFreq(StreamNumber, Setting);
    }

    HRESULT GetStreamSourceFreq(UINT StreamNumber, UINT* pSetting) override
    {
        ++calls["GetStreamSourceFreq"];
        return inner->GetStreamSourceFreq(StreamNumber, pSetting);
    }

    HRESULT SetIndices(IDirect3DIndexBuffer9* pIndexData) override
    {
        ++calls["SetIndices"];
        return inner->SetIndices(pIndexData);
    }

    HRESULT GetIndices(IDirect3DIndexBuffer9** ppIndexData) override
    {
        ++calls["GetIndices"];
        return inner->GetIndices(ppIndexData);
    }

    HRESULT CreatePixelShader(const DWORD* pFunction, IDirect3DPixelShader9** ppShader) override
    {
        ++calls["CreatePixelShader"];
        return inner->CreatePixelShader(pFunction, ppShader);
    }

    HRESULT SetPixelShader(IDirect3DPixelShader9* pShader) override
    {
        ++calls["SetPixelShader"];
        return inner->SetPixelShader(pShader);
    }

    HRESULT GetPixelShader(IDirect3DPixelShader9** ppShader) override
    {
        ++calls["GetPixelShader"];
        return inner->GetPixelShader(ppShader);
    }

    HRESULT SetPixelShaderConstantF(UINT StartRegister, const float* pConstantData, UINT Vector4fCount) override
    {
        ++calls["SetPixelShaderConstantF"];
        return inner->SetPixelShaderConstantF(StartRegister, pConstantData, Vector4fCount);
    }

    HRESULT GetPixelShaderConstantF(UINT StartRegister, float* pConstantData, UINT Vector4fCount) override
    {
        ++calls["GetPixelShaderConstantF"];
        return inner->GetPixelShaderConstantF(StartRegister, pConstantData, Vector4fCount);
    }

    HRESULT SetPixelShaderConstantI(UINT StartRegister, const int* pConstantData, UINT Vector4iCount) override
    {
        ++calls["SetPixelShaderConstantI"];
        return inner->SetPixelShaderConstantI(StartRegister, pConstantData, Vector4iCount);
    }

    HRESULT GetPixelShaderConstantI(UINT StartRegister, int* pConstantData, UINT Vector4iCount) override
    {
        ++calls["GetPixelShaderConstantI"];
        return inner->GetPixelShaderConstantI(StartRegister, pConstantData, Vector4iCount);
    }

    HRESULT SetPixelShaderConstantB(UINT StartRegister, const BOOL* pConstantData, UINT BoolCount) override
    {
        ++calls["SetPixelShaderConstantB"];
        return inner->SetPixelShaderConstantB(StartRegister, pConstantData, BoolCount);
    }

    HRESULT GetPixelShaderConstantB(UINT StartRegister, BOOL* pConstantData, UINT BoolCount) override
    {
        ++calls["GetPixelShaderConstantB"];
        return inner->GetPixelShaderConstantB(StartRegister, pConstantData, BoolCount);
    }

    HRESULT DrawRectPatch(UINT Handle, const float* pNumSegs, const D3DRECTPATCH_INFO* pRectPatchInfo) override
    {
        ++calls["DrawRectPatch"];
        return inner->DrawRectPatch(Handle, pNumSegs, pRectPatchInfo);
    }

    HRESULT DrawTriPatch(UINT Handle, const float* pNumSegs, const D3DTRIPATCH_INFO* pTriPatchInfo) override
    {
        ++calls["DrawTriPatch"];
        return inner->DrawTriPatch(Handle, pNumSegs, pTriPatchInfo);
    }

    HRESULT DeletePatch(UINT Handle) override
    {
        ++calls["DeletePatch"];
        return inner->DeletePatch(Handle);
    }

    HRESULT CreateQuery(D3DQUERYTYPE Type, IDirect3DQuery9** ppQuery) override
    {
        ++calls["CreateQuery"];
        return inner->CreateQuery(Type, ppQuery);
    }

private:
    plat::IDirect3DDevice9* inner;
    std::map<std::string, int> calls;
};

} // namespace d3d9counting

using d3d9counting::CountingDevice;
