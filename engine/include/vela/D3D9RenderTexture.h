// A render texture on a Direct3D 9 pixel buffer's surface, with its own G-buffer. The class keeps the lists a
// device reset walks: the G-buffers of render textures drawn through one, and the pixel buffers standalone render
// textures own (lockable render surfaces).
#pragma once

#include "vela/D3D9GBuffer.h"
#include "vela/RenderTexture.h"

#include <cstdint>

namespace Vela
{

class D3D9HardwarePixelBuffer;

class D3D9RenderTexture : public RenderTexture
{
public:
    // Buffers made without render-target usage are owned by the render texture.
    D3D9RenderTexture(const TVelaName& name, D3D9HardwarePixelBuffer* buffer, uint32_t fsaa);
    ~D3D9RenderTexture() override;

    // The buffer's new size and format; a G-buffer render texture makes its G-buffer again.
    void rebind(D3D9HardwarePixelBuffer* buffer);
    void update(bool swapBuffers = true) override;
    // Resolves the anti-aliased surface into the texture.
    void swapBuffers(bool waitForVSync = true) override;
    void getCustomAttribute(const TVelaName& name, void* data) override;
    bool requiresTextureFlipping() const override { return false; }

    D3D9GBuffer& getGBuffer() { return gBuffer; }

    // Before a device reset: the G-buffers' objects and the owned buffers' surfaces are released.
    static void releaseDeviceSurfaces();
    // After it: the owned buffers get lockable render surfaces again.
    static void restoreDeviceSurfaces();

private:
    D3D9HardwarePixelBuffer* d3dBuffer();

    D3D9GBuffer gBuffer;
    bool ownsBuffer;
};

} // namespace Vela
