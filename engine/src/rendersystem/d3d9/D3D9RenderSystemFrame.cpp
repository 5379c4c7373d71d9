// Frames, clears, shared depth-stencil surfaces, scissor and clip planes.
#include "vela/D3D9RenderSystem.h"

#include "vela/Exception.h"

#include "plat/dxerr.h"

namespace Vela
{

using namespace plat;

void D3D9RenderSystem::_beginFrame()
{
    const char* source = "D3D9RenderSystem::_beginFrame";
    if (!activeViewport)
        VELA_EXCEPT(Exception::ERR_INTERNAL_ERROR, "Cannot begin frame - no viewport selected.", source);
    HRESULT hr = device->BeginScene();
    if (hr < 0)
        VELA_D3D9_EXCEPT(hr, String("Error beginning frame :") + DXGetErrorString(hr), source);
    if (!basicStatesInitialised)
    {
        hr = __SetRenderState(D3DRS_SPECULARENABLE, TRUE);
        if (hr < 0)
            VELA_D3D9_EXCEPT(hr, String("Error enabling alpha blending option : ") + DXGetErrorString(hr), source);
        basicStatesInitialised = true;
    }
}

void D3D9RenderSystem::_endFrame()
{
    const HRESULT hr = device->EndScene();
    if (hr < 0)
        VELA_D3D9_EXCEPT(hr, "Error ending frame", "D3D9RenderSystem::_endFrame");
}

void D3D9RenderSystem::clearFrameBuffer(uint32_t buffers, const ColourValue& colour, float depth, uint16_t stencil)
{
    DWORD flags = 0;
    if (buffers & FBT_COLOUR)
        flags |= D3DCLEAR_TARGET;
    if (buffers & FBT_DEPTH)
        flags |= D3DCLEAR_ZBUFFER;
    if ((buffers & FBT_STENCIL) && capabilities->hasCapability(RSC_HWSTENCIL))
        flags |= D3DCLEAR_STENCIL;
    const HRESULT hr = device->Clear(0, nullptr, flags, colour.getAsARGB(), depth, stencil);
    if (hr < 0)
        VELA_D3D9_EXCEPT(hr, String("Error clearing frame buffer : ") + DXGetErrorString(hr),
                         "D3D9RenderSystem::clearFrameBuffer");
}

IDirect3DSurface9* D3D9RenderSystem::_getDepthStencilFor(D3DFORMAT format, D3DMULTISAMPLE_TYPE multisample,
                                                         uint32_t width, uint32_t height)
{
    const D3DFORMAT depthFormat = _getDepthStencilFormatFor(format);
    if (depthFormat == D3DFMT_UNKNOWN)
        return nullptr;
    const ZBufferFormat key(depthFormat, multisample);
    auto it = zBufferHash.find(key);
    if (it != zBufferHash.end())
    {
        if (it->second.width >= width && it->second.height >= height)
            return it->second.surface;
        width = std::max(width, it->second.width);
        height = std::max(height, it->second.height);
        it->second.surface->Release();
        zBufferHash.erase(it);
    }
    IDirect3DSurface9* surface = nullptr;
    const HRESULT hr =
        device->CreateDepthStencilSurface(width, height, depthFormat, multisample, 0, TRUE, &surface, nullptr);
    if (hr < 0)
        VELA_D3D9_EXCEPT(hr, String("Error CreateDepthStencilSurface : ") + DXGetErrorString(hr),
                         "D3D9RenderSystem::_getDepthStencilFor");
    ZBufferRef ref;
    ref.surface = surface;
    ref.width = width;
    ref.height = height;
    zBufferHash[key] = ref;
    return surface;
}

void D3D9RenderSystem::setScissorTest(bool enabled, size_t left, size_t top, size_t right, size_t bottom)
{
    const char* source = "D3D9RenderSystem::setScissorTest";
    if (enabled)
    {
        HRESULT hr = __SetRenderState(D3DRS_SCISSORTESTENABLE, TRUE);
        if (hr < 0)
            VELA_D3D9_EXCEPT(hr, "Unable to enable scissor rendering state; ", source);
        const RECT rect{LONG(left), LONG(top), LONG(right), LONG(bottom)};
        hr = device->SetScissorRect(&rect);
        if (hr < 0)
            VELA_D3D9_EXCEPT(hr, "Unable to set scissor rectangle; ", source);
    }
    else
    {
        const HRESULT hr = __SetRenderState(D3DRS_SCISSORTESTENABLE, FALSE);
        if (hr < 0)
            VELA_D3D9_EXCEPT(hr, "Unable to disable scissor rendering state; ", source);
    }
}

void D3D9RenderSystem::setClipPlanes(const PlaneList& clipPlanes)
{
    const char* source = "D3D9RenderSystem::setClipPlanes";
    DWORD mask = 0;
    for (size_t i = 0; i < clipPlanes.size(); ++i)
    {
        const Plane& p = clipPlanes[i];
        const float plane[4] = {p.normal.x, p.normal.y, p.normal.z, p.d};
        const HRESULT hr = device->SetClipPlane(DWORD(i), plane);
        if (hr < 0)
            VELA_D3D9_EXCEPT(hr, "Unable to set clip plane", source);
        mask |= 1u << i;
    }
    const HRESULT hr = __SetRenderState(D3DRS_CLIPPLANEENABLE, mask);
    if (hr < 0)
        VELA_D3D9_EXCEPT(hr, "Unable to set render state for clip planes", source);
}

void D3D9RenderSystem::bindGpuProgramParameters(GpuProgramType gptype, GpuProgramParametersSharedPtr params)
{
    // Programs are not bound to the device yet: the parameters are only kept for the pass iterations.
    if (gptype == GPT_VERTEX_PROGRAM)
        activeVertexGpuProgramParameters = params;
    else
        activeFragmentGpuProgramParameters = params;
}

void D3D9RenderSystem::bindGpuProgramMultiPassParameters(GpuProgramType) {}

} // namespace Vela
