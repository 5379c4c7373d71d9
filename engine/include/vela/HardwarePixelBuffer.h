// The lockable, copyable view of one mipmap level of one face of a texture, or of a stand-alone surface. The
// base class turns whole-buffer byte locks into box locks and copies between two buffers in software; what
// holds the pixels is the render system's.
#pragma once

#include "vela/HardwareBuffer.h"
#include "vela/PixelFormat.h"
#include "vela/SharedPtr.h"

#include <cstdint>

namespace Vela
{

class RenderTexture;

class HardwarePixelBuffer : public HardwareBuffer
{
public:
    HardwarePixelBuffer(uint32_t width, uint32_t height, uint32_t depth, PixelFormat format, Usage usage,
                        bool systemMemory, bool useShadowBuffer);
    ~HardwarePixelBuffer() override;

    // Byte ranges mean nothing to a pixel buffer: the whole buffer is locked whatever they say.
    void* lock(size_t offset, size_t length, LockOptions options) override;
    using HardwareBuffer::lock;
    virtual const PixelBox& lock(const Box& box, LockOptions options);
    void* lockImpl(size_t offset, size_t length, LockOptions options) override;
    void readData(size_t offset, size_t length, void* dest) override;
    void writeData(size_t offset, size_t length, const void* source, bool discardWholeBuffer = false) override;

    virtual PixelBox lockImpl(const Box& box, LockOptions options) = 0;
    // A render texture of a slice was destroyed elsewhere.
    virtual void _clearSliceRTT(size_t) {}
    // Converts when the formats differ and scales when the extents do.
    virtual void blit(HardwarePixelBuffer& src, const Box& srcBox, const Box& dstBox);
    void blit(HardwarePixelBuffer& src);
    // The source scaled to the destination box.
    virtual void blitFromMemory(const PixelBox& src, const Box& dstBox) = 0;
    void blitFromMemory(const PixelBox& src) { blitFromMemory(src, Box(0, 0, 0, width, height, depth)); }
    virtual void blitToMemory(const Box& srcBox, const PixelBox& dst) = 0;
    void blitToMemory(const PixelBox& dst) { blitToMemory(Box(0, 0, 0, width, height, depth), dst); }
    virtual RenderTexture* getRenderTarget(size_t zoffset = 0);

    const PixelBox& getCurrentLock() const { return currentLock; }
    uint32_t getWidth() const { return width; }
    uint32_t getHeight() const { return height; }
    uint32_t getDepth() const { return depth; }
    PixelFormat getFormat() const { return format; }

protected:
    uint32_t width;
    uint32_t height;
    uint32_t depth;
    uint32_t rowPitch;
    uint32_t slicePitch;
    PixelFormat format;
    PixelBox currentLock;
};

using HardwarePixelBufferSharedPtr = SharedPtr<HardwarePixelBuffer>;

} // namespace Vela
