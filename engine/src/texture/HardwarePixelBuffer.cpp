#include "vela/HardwarePixelBuffer.h"

#include "vela/Exception.h"
#include "vela/Image.h"

namespace Vela
{

HardwarePixelBuffer::HardwarePixelBuffer(uint32_t width, uint32_t height, uint32_t depth, PixelFormat format,
                                         Usage usage, bool systemMemory, bool useShadowBuffer)
    : HardwareBuffer(usage, systemMemory, useShadowBuffer), width(width), height(height), depth(depth), rowPitch(width),
      slicePitch(width * height), format(format)
{
    sizeInBytes = PixelUtil::getMemorySize(width, height, depth, format);
}

HardwarePixelBuffer::~HardwarePixelBuffer() = default;

void* HardwarePixelBuffer::lock(size_t, size_t, LockOptions options)
{
    return lock(Box(0, 0, 0, width, height, depth), options).data;
}

const PixelBox& HardwarePixelBuffer::lock(const Box& box, LockOptions options)
{
    if (useShadowBuffer && shadowBuffer)
    {
        if (options != HBL_READ_ONLY)
            shadowUpdated = true;
        currentLock = static_cast<HardwarePixelBuffer*>(shadowBuffer)->lock(box, options);
    }
    else
    {
        currentLock = lockImpl(box, options);
        locked = true;
    }
    return currentLock;
}

void* HardwarePixelBuffer::lockImpl(size_t, size_t, LockOptions)
{
    VELA_EXCEPT(Exception::ERR_INTERNAL_ERROR,
                "lockImpl(offset,length) is not valid for PixelBuffers and should never be called",
                "HardwarePixelBuffer::lockImpl");
}

void HardwarePixelBuffer::readData(size_t, size_t, void*)
{
    VELA_EXCEPT(Exception::ERR_NOT_IMPLEMENTED, "Reading a byte range is not implemented. Use blitToMemory.",
                "HardwarePixelBuffer::readData");
}

void HardwarePixelBuffer::writeData(size_t, size_t, const void*, bool)
{
    VELA_EXCEPT(Exception::ERR_NOT_IMPLEMENTED, "Writing a byte range is not implemented. Use blitFromMemory.",
                "HardwarePixelBuffer::writeData");
}

void HardwarePixelBuffer::blit(HardwarePixelBuffer& src, const Box& srcBox, const Box& dstBox)
{
    if (isLocked() || src.isLocked())
        VELA_EXCEPT(Exception::ERR_INTERNAL_ERROR, "Source and destination buffer may not be locked!",
                    "HardwarePixelBuffer::blit");
    if (&src == this)
        VELA_EXCEPT(Exception::ERR_INVALIDPARAMS, "Source must not be the same object", "HardwarePixelBuffer::blit");
    const PixelBox srclock = src.lock(srcBox, HBL_READ_ONLY);
    const LockOptions method = dstBox == Box(0, 0, 0, width, height, depth) ? HBL_DISCARD : HBL_NORMAL;
    const PixelBox dstlock = lock(dstBox, method);
    if (dstlock.getWidth() != srclock.getWidth() || dstlock.getHeight() != srclock.getHeight() ||
        dstlock.getDepth() != srclock.getDepth())
        Image::scale(srclock, dstlock, Image::FILTER_BILINEAR);
    else
        PixelUtil::bulkPixelConversion(srclock, dstlock);
    unlock();
    src.unlock();
}

void HardwarePixelBuffer::blit(HardwarePixelBuffer& src)
{
    blit(src, Box(0, 0, 0, src.getWidth(), src.getHeight(), src.getDepth()), Box(0, 0, 0, width, height, depth));
}

RenderTexture* HardwarePixelBuffer::getRenderTarget(size_t)
{
    VELA_EXCEPT(Exception::ERR_NOT_IMPLEMENTED, "Not yet implemented for this rendersystem.",
                "HardwarePixelBuffer::getRenderTarget");
}

} // namespace Vela
