#include "vela/Texture.h"

#include "vela/Exception.h"
#include "vela/Image.h"
#include "vela/StringConverter.h"
#include "vela/TextureManager.h"

#include "base/DefaultLog.h"

#include <vector>

namespace Vela
{

VELA_IMPLEMENT_CLASS(Texture, "Texture", Resource);

Texture::Texture(ResourceManager* creator, const TVelaName& name, ResourceHandle handle, bool isManual,
                 ManualResourceLoader* loader)
    : Resource(creator, name, handle, isManual, loader)
{
    if (TextureManager* manager = TextureManager::getSingletonPtr())
    {
        numRequestedMipmaps = numMipmaps = uint32_t(manager->getDefaultNumMipmaps());
        desiredIntegerBitDepth = manager->getPreferredIntegerBitDepth();
        desiredFloatBitDepth = manager->getPreferredFloatBitDepth();
    }
}

Texture::~Texture() = default;

void Texture::createInternalResources()
{
    if (internalResourcesCreated)
        return;
    createInternalResourcesImpl();
    internalResourcesCreated = true;
}

void Texture::freeInternalResources()
{
    if (!internalResourcesCreated)
        return;
    freeInternalResourcesImpl();
    internalResourcesCreated = false;
}

uint32_t Texture::calculateSize() const
{
    return uint32_t(PixelUtil::getMemorySize(width, height, depth, format) * getNumFaces());
}

void Texture::loadImage(const Image& image)
{
    int32_t state = LOADSTATE_UNLOADED;
    if (!loadingState.compare_exchange_strong(state, LOADSTATE_LOADING, std::memory_order_acq_rel))
        return;
    try
    {
        plat::CriticalSectionGuard guard(resourceLock);
        loadImages(ConstImagePtrList{&image});
    }
    catch (...)
    {
        loadingState.store(LOADSTATE_UNLOADED, std::memory_order_release);
        throw;
    }
    loadingState.store(LOADSTATE_LOADED, std::memory_order_release);
}

void Texture::loadRawData(DataStreamPtr& stream, uint16_t w, uint16_t h, PixelFormat pf)
{
    Image image;
    image.loadRawData(stream, w, h, pf);
    loadImage(image);
}

void Texture::loadImages(const ConstImagePtrList& images)
{
    if (images.empty())
        VELA_EXCEPT(Exception::ERR_INVALIDPARAMS, "Cannot load empty vector of images", "Texture::loadImages");

    const Image& first = *images[0];
    width = srcWidth = first.getWidth();
    height = srcHeight = first.getHeight();
    depth = srcDepth = first.getDepth();
    srcFormat = first.getFormat();
    if (treatLuminanceAsAlpha && srcFormat == PF_L8)
        srcFormat = PF_A8;
    format = desiredFormat != PF_UNKNOWN
                 ? desiredFormat
                 : PixelUtil::getFormatForBitDepths(srcFormat, desiredIntegerBitDepth, desiredFloatBitDepth);

    const uint32_t imageMips = uint32_t(first.getNumMipmaps());
    if (imageMips > 0)
    {
        numMipmaps = numRequestedMipmaps = imageMips;
        usage &= ~uint32_t(TU_AUTOMIPMAP);
    }

    createInternalResources();

    const bool multiImage = images.size() > 1;
    size_t faces = multiImage ? images.size() : first.getNumFaces();
    if (faces > getNumFaces())
        faces = getNumFaces();

    String line = "Texture: " + name.toString() + ": Loading " + StringConverter::toString(unsigned(faces)) + " faces" +
                  "(" + PixelUtil::getFormatName(first.getFormat()) + "," + StringConverter::toString(width) + "x" +
                  StringConverter::toString(height) + "x" + StringConverter::toString(depth) + ") with ";
    if (!(mipmapsHardwareGenerated && numMipmaps == 0))
        line += StringConverter::toString(numMipmaps);
    if (usage & TU_AUTOMIPMAP)
        line += String(mipmapsHardwareGenerated ? " hardware" : "") + " generated mipmaps";
    else
        line += " custom mipmaps";
    line += multiImage ? " from multiple Images." : " from Image.";
    HardwarePixelBufferSharedPtr top = getBuffer(0, 0);
    line += " Internal format is " + PixelUtil::getFormatName(top->getFormat()) + "," +
            StringConverter::toString(top->getWidth()) + "x" + StringConverter::toString(top->getHeight()) + "x" +
            StringConverter::toString(top->getDepth()) + ".";
    logDefault(line);

    for (uint32_t mip = 0; mip <= imageMips; ++mip)
    {
        for (size_t i = 0; i < faces; ++i)
        {
            PixelBox src = multiImage ? images[i]->getPixelBox(0, mip) : first.getPixelBox(i, mip);
            src.format = srcFormat;
            HardwarePixelBufferSharedPtr buffer = getBuffer(i, mip);
            if (gamma == 1.0f)
            {
                buffer->blitFromMemory(src);
                continue;
            }
            // The source images are never changed: gamma works on a converted copy.
            std::vector<uint8_t> scratch(
                PixelUtil::getMemorySize(src.getWidth(), src.getHeight(), src.getDepth(), srcFormat));
            PixelBox corrected(src.getWidth(), src.getHeight(), src.getDepth(), srcFormat, scratch.data());
            PixelUtil::bulkPixelConversion(src, corrected);
            Image::scaleByGamma(scratch.data(), gamma, uint32_t(scratch.size()),
                                uint8_t(PixelUtil::getNumElemBits(srcFormat)));
            buffer->blitFromMemory(corrected);
        }
    }
    size = calculateSize();
}

void Texture::copyToTexture(TexturePtr& target)
{
    if (target->getNumFaces() != getNumFaces())
        VELA_EXCEPT(Exception::ERR_INVALIDPARAMS, "Texture types must match", "Texture::copyToTexture");
    uint32_t levels = std::min(getNumMipmaps(), target->getNumMipmaps());
    if ((usage & TU_AUTOMIPMAP) || (target->getUsage() & TU_AUTOMIPMAP))
        levels = 0;
    for (size_t face = 0; face < getNumFaces(); ++face)
        for (uint32_t mip = 0; mip <= levels; ++mip)
            target->getBuffer(face, mip)->blit(*getBuffer(face, mip));
}

} // namespace Vela
