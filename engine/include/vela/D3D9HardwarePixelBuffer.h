// One Direct3D 9 surface (1D, 2D and cube textures, render surfaces) or volume (3D textures) as a pixel
// buffer: box locks, copies through D3DX, read-back through a scratch texture, mipmap regeneration after writes,
// and one render texture per slice for render-target usage.
#pragma once

#include "vela/HardwarePixelBuffer.h"

#include "plat/d3d9.h"

#include <cstdint>
#include <vector>

namespace Vela
{

class RenderTexture;

class D3D9HardwarePixelBuffer : public HardwarePixelBuffer
{
public:
    explicit D3D9HardwarePixelBuffer(Usage usage);
    // Destroys the render textures of its slices.
    ~D3D9HardwarePixelBuffer() override;

    // Attaches the storage and takes the extent and format from it; render-target usage makes (or, with update,
    // rebinds) the render textures.
    void bind(plat::IDirect3DDevice9* dev, plat::IDirect3DSurface9* surf, plat::IDirect3DSurface9* fsaaSurf,
              bool update, uint32_t fsaa);
    void bind(plat::IDirect3DDevice9* dev, plat::IDirect3DVolume9* vol, bool update);
    // Regenerate the texture's lower levels after each write, in hardware or through D3DX.
    void _setMipmapping(bool doMipmapGen, bool hwMipmaps, plat::IDirect3DBaseTexture9* mipTex);

    using HardwarePixelBuffer::lockImpl;
    PixelBox lockImpl(const Box& box, LockOptions options) override;
    void unlockImpl() override;
    using HardwarePixelBuffer::blit;
    void blit(HardwarePixelBuffer& src, const Box& srcBox, const Box& dstBox) override;
    using HardwarePixelBuffer::blitFromMemory;
    void blitFromMemory(const PixelBox& src, const Box& dstBox) override;
    using HardwarePixelBuffer::blitToMemory;
    void blitToMemory(const Box& srcBox, const PixelBox& dst) override;
    RenderTexture* getRenderTarget(size_t zoffset = 0) override;
    void _clearSliceRTT(size_t zoffset) override;

    void _genMipmaps();
    void createRenderTexture(bool update, uint32_t fsaa);
    void destroyRenderTextures();

    plat::IDirect3DSurface9* getSurface() const { return surface; }
    plat::IDirect3DSurface9* getFSAASurface() const { return fsaaSurface; }
    plat::IDirect3DVolume9* getVolume() const { return volume; }
    // The storage was released with the device; the buffer is bound again after the reset.
    void _releaseSurface();
    plat::IDirect3DDevice9* getDevice() const { return device; }

    // Pitches in pixels from a Direct3D lock; block-compressed formats count blocks by their pixel width.
    static void fromD3DLock(PixelBox& box, const plat::D3DLOCKED_RECT& lock);
    static void fromD3DLock(PixelBox& box, const plat::D3DLOCKED_BOX& lock);

private:
    // The box lies inside the buffer (checked in 64 bits).
    bool contains(const Box& box) const;
    // Takes the size and format of the bound surface or volume.
    void takeExtent(uint32_t newWidth, uint32_t newHeight, uint32_t newDepth, plat::D3DFORMAT d3dFormat, bool update,
                    uint32_t fsaa);

    plat::IDirect3DDevice9* device = nullptr;
    plat::IDirect3DSurface9* surface = nullptr;
    plat::IDirect3DSurface9* fsaaSurface = nullptr;
    plat::IDirect3DVolume9* volume = nullptr;
    bool doMipmapGen = false;
    bool hwMipmaps = false;
    plat::IDirect3DBaseTexture9* mipTex = nullptr;
    std::vector<RenderTexture*> sliceRenderTargets;
};

} // namespace Vela
