#include "vela/RenderTexture.h"

#include "vela/FMalloc.h"
#include "vela/Image.h"

namespace Vela
{

RenderTexture::RenderTexture(HardwarePixelBuffer* buffer, uint32_t zoffset) : buffer(buffer), zOffset(zoffset)
{
    priority = RENDER_TEXTURE_PRIORITY;
    width = buffer->getWidth();
    height = buffer->getHeight();
    colourDepth = uint32_t(PixelUtil::getNumElemBytes(buffer->getFormat()) * 8);
}

RenderTexture::~RenderTexture()
{
    if (buffer)
        buffer->_clearSliceRTT(zOffset);
}

void RenderTexture::writeContentsToFile(const String& fileName)
{
    checkImageExtension(fileName, "GLRenderTexture::writeContentsToFile");
    const PixelFormat format = PF_A8B8G8R8;
    auto* data = static_cast<unsigned char*>(getMalloc()->malloc(PixelUtil::getMemorySize(width, height, 1, format)));
    Image image;
    image.loadDynamicImage(data, width, height, format, true);
    buffer->blitToMemory(Box(0, 0, zOffset, width, height, zOffset + 1), image.getPixelBox());
    image.save(fileName);
}

} // namespace Vela
