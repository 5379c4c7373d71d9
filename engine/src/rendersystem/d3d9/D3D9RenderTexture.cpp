#include "vela/D3D9RenderTexture.h"

#include "vela/D3D9HardwarePixelBuffer.h"
#include "vela/D3D9Mappings.h"
#include "vela/D3D9RenderSystem.h"
#include "vela/Root.h"
#include "vela/Texture.h"

#include "base/EngineInternal.h"
#include "rendersystem/d3d9/D3D9Names.h"

#include "plat/dxerr.h"

#include <algorithm>
#include <vector>

namespace Vela
{

using detail::logDefault;
using namespace plat;

namespace
{

// What a device reset walks; render thread only.
std::vector<D3D9GBuffer*>& gBufferList()
{
    static std::vector<D3D9GBuffer*> list;
    return list;
}

std::vector<D3D9HardwarePixelBuffer*>& ownedBufferList()
{
    static std::vector<D3D9HardwarePixelBuffer*> list;
    return list;
}

template <class T>
void removeFrom(std::vector<T*>& list, T* item)
{
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end())
        list.erase(it);
}

D3D9RenderSystem* renderSystem()
{
    Root* root = Root::getSingletonPtr();
    return root ? dynamic_cast<D3D9RenderSystem*>(root->getRenderSystem()) : nullptr;
}

} // namespace

D3D9RenderTexture::D3D9RenderTexture(const TVelaName& targetName, D3D9HardwarePixelBuffer* buffer, uint32_t fsaaLevel)
    : RenderTexture(buffer, 0), ownsBuffer(!(static_cast<unsigned>(buffer->getUsage()) & TU_RENDERTARGET))
{
    name = targetName;
    fsaa = fsaaLevel;
    if (static_cast<unsigned>(buffer->getUsage()) & TU_GBUFFER)
        gBufferList().push_back(&gBuffer);
    if (ownsBuffer)
        ownedBufferList().push_back(buffer);
}

D3D9RenderTexture::~D3D9RenderTexture()
{
    removeFrom(gBufferList(), &gBuffer);
    if (ownsBuffer)
    {
        auto* owned = d3dBuffer();
        removeFrom(ownedBufferList(), owned);
        // The surface of a standalone buffer is the render texture's own.
        if (owned && owned->getSurface())
            owned->getSurface()->Release();
        delete owned;
        buffer = nullptr;
    }
}

D3D9HardwarePixelBuffer* D3D9RenderTexture::d3dBuffer()
{
    return static_cast<D3D9HardwarePixelBuffer*>(buffer);
}

void D3D9RenderTexture::rebind(D3D9HardwarePixelBuffer* newBuffer)
{
    buffer = newBuffer;
    width = newBuffer->getWidth();
    height = newBuffer->getHeight();
    colourDepth = uint32_t(PixelUtil::getNumElemBytes(newBuffer->getFormat()) * 8);
    D3D9RenderSystem* rs = renderSystem();
    if (rs && rs->isGBufferEnabled() && (static_cast<unsigned>(newBuffer->getUsage()) & TU_GBUFFER))
    {
        // The texture holds the surface's reference (the buffer took none): the buffer only lets go of it.
        newBuffer->_releaseSurface();
        gBuffer.release();
        gBuffer.create(width, height, rs->getDevice());
    }
}

void D3D9RenderTexture::update(bool swap)
{
    D3D9RenderSystem* rs = renderSystem();
    if (rs && rs->isDeviceLost())
        return;
    RenderTexture::update(swap);
}

void D3D9RenderTexture::swapBuffers(bool)
{
    D3D9RenderSystem* rs = renderSystem();
    if (fsaa == 0 || !rs || rs->isDeviceLost())
        return;
    D3D9HardwarePixelBuffer* pixels = d3dBuffer();
    const HRESULT hr =
        rs->getDevice()->StretchRect(pixels->getFSAASurface(), nullptr, pixels->getSurface(), nullptr, D3DTEXF_NONE);
    if (hr >= 0)
        return;
    if (hr == E_OUTOFMEMORY || hr == D3DERR_OUTOFVIDEOMEMORY)
        logDefault(String("D3D Error Code: ") + (hr == E_OUTOFMEMORY ? "E_OUTOFMEMORY." : "D3DERR_OUTOFVIDEOMEMORY.") +
                       ", getName(): " + name.toString() + ", mWidth: " + std::to_string(width) +
                       ", mHeight: " + std::to_string(height),
                   LML_ERROR);
    VELA_D3D9_EXCEPT(hr, String("Unable to copy AA buffer to final buffer: ") + DXGetErrorString(hr),
                     "D3D9RenderTexture::swapBuffers");
}

void D3D9RenderTexture::getCustomAttribute(const TVelaName& attribute, void* data)
{
    const d3d9::Names& n = d3d9::names();
    D3D9HardwarePixelBuffer* pixels = d3dBuffer();
    if (attribute == n.backBuffer)
        *static_cast<IDirect3DSurface9**>(data) = fsaa > 0 ? pixels->getFSAASurface() : pixels->getSurface();
    else if (gBuffer.getCustomAttribute(attribute, data))
        return;
    else if (attribute == n.hwnd)
        *static_cast<HWND*>(data) = nullptr;
    else if (attribute == n.buffer)
        *static_cast<HardwarePixelBuffer**>(data) = pixels;
}

void D3D9RenderTexture::releaseDeviceSurfaces()
{
    for (D3D9GBuffer* g : gBufferList())
        g->release();
    for (D3D9HardwarePixelBuffer* pixels : ownedBufferList())
    {
        if (pixels->getSurface())
            pixels->getSurface()->Release();
        pixels->_releaseSurface();
    }
}

void D3D9RenderTexture::restoreDeviceSurfaces()
{
    D3D9RenderSystem* rs = renderSystem();
    if (!rs)
        return;
    for (D3D9HardwarePixelBuffer* pixels : ownedBufferList())
    {
        IDirect3DSurface9* surface = nullptr;
        rs->getDevice()->CreateRenderTarget(pixels->getWidth(), pixels->getHeight(),
                                            D3D9Mappings::_getPF(pixels->getFormat()), D3DMULTISAMPLE_NONE, 0, TRUE,
                                            &surface, nullptr);
        if (surface)
            pixels->bind(rs->getDevice(), surface, nullptr, false, 0);
    }
}

} // namespace Vela
