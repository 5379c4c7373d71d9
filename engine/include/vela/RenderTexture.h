// A render target that draws into one slice of a texture's pixel buffer.
#pragma once

#include "vela/HardwarePixelBuffer.h"
#include "vela/RenderTarget.h"

#include <cstdint>

namespace Vela
{

class RenderTexture : public RenderTarget
{
public:
    // Priority 2; the buffer's size; 8 bits for each byte of its pixel format.
    RenderTexture(HardwarePixelBuffer* buffer, uint32_t zoffset);
    // Tells the buffer to forget the slice's render target.
    ~RenderTexture() override;

    // The slice read back as A8B8G8R8 and written in the format of the file name's extension.
    void writeContentsToFile(const String& fileName) override;

    HardwarePixelBuffer* getBuffer() const { return buffer; }
    uint32_t getZOffset() const { return zOffset; }

protected:
    HardwarePixelBuffer* buffer;
    uint32_t zOffset;
};

} // namespace Vela
