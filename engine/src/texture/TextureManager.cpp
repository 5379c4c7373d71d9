#include "vela/TextureManager.h"

#include "vela/ResourceGroupManager.h"

namespace Vela
{

int TextureManager::defaultNumMipmaps = 65535;

TextureManager::TextureManager()
{
    resourceType = TVelaName("Texture");
    loadingOrder = 75.0f;
    scriptPatterns.push_back("*.ddsinfo");
    removeOnUnload = true;
    if (ResourceGroupManager* groups = ResourceGroupManager::getSingletonPtr())
        groups->_registerScriptLoader(this);
}

TextureManager::~TextureManager()
{
    if (ResourceGroupManager* groups = ResourceGroupManager::getSingletonPtr())
        groups->_unregisterScriptLoader(this);
}

namespace
{

int resolvedMipmaps(const TextureManager& manager, int numMipmaps)
{
    return numMipmaps == MIP_DEFAULT ? manager.getDefaultNumMipmaps() : numMipmaps;
}

} // namespace

TexturePtr TextureManager::load(const TVelaName& name, TextureType type, int numMipmaps, float gamma, bool isAlpha,
                                PixelFormat desiredFormat)
{
    ResourceCreateOrRetrieveResult result = createOrRetrieve(name, false, nullptr, nullptr);
    TexturePtr texture = staticPointerCast<Texture>(result.first);
    if (result.second)
    {
        texture->setTextureType(type);
        texture->setNumMipmaps(uint32_t(resolvedMipmaps(*this, numMipmaps)));
        texture->setGamma(gamma);
        texture->setTreatLuminanceAsAlpha(isAlpha);
        texture->setFormat(desiredFormat);
    }
    texture->load(false);
    return texture;
}

TexturePtr TextureManager::loadImage(const TVelaName& name, const Image& image, TextureType type, int numMipmaps,
                                     float gamma, bool isAlpha, PixelFormat desiredFormat)
{
    TexturePtr texture = staticPointerCast<Texture>(create(name, true));
    texture->setTextureType(type);
    texture->setNumMipmaps(uint32_t(resolvedMipmaps(*this, numMipmaps)));
    texture->setGamma(gamma);
    texture->setTreatLuminanceAsAlpha(isAlpha);
    texture->setFormat(desiredFormat);
    texture->loadImage(image);
    return texture;
}

TexturePtr TextureManager::loadRawData(const TVelaName& name, DataStreamPtr& stream, uint16_t width, uint16_t height,
                                       PixelFormat format, TextureType type, int numMipmaps, float gamma)
{
    TexturePtr texture = staticPointerCast<Texture>(create(name, true));
    texture->setTextureType(type);
    texture->setNumMipmaps(uint32_t(resolvedMipmaps(*this, numMipmaps)));
    texture->setGamma(gamma);
    texture->loadRawData(stream, width, height, format);
    return texture;
}

TexturePtr TextureManager::createManual(const TVelaName& name, TextureType type, uint32_t width, uint32_t height,
                                        uint32_t depth, int numMipmaps, PixelFormat format, uint32_t usage,
                                        ManualResourceLoader* loader, uint32_t fsaa)
{
    TexturePtr texture = staticPointerCast<Texture>(create(name, true, loader));
    texture->setTextureType(type);
    texture->setWidth(width);
    texture->setHeight(height);
    texture->setDepth(depth);
    texture->setNumMipmaps(uint32_t(resolvedMipmaps(*this, numMipmaps)));
    texture->setFormat(format);
    texture->setUsage(usage);
    texture->setFSAA(fsaa);
    texture->createInternalResources();
    return texture;
}

template <class Setter>
void TextureManager::applyToTextures(bool reload, Setter setter)
{
    plat::CriticalSectionGuard guard(lock);
    for (auto& [name, resource] : resources)
    {
        Texture* texture = static_cast<Texture*>(resource.get());
        if (reload && texture->isLoaded() && texture->isReloadable())
        {
            texture->unload();
            setter(texture);
            texture->load(false);
        }
        else
            setter(texture);
    }
}

void TextureManager::setPreferredIntegerBitDepth(uint16_t bits, bool reloadTextures)
{
    preferredIntegerBitDepth = bits;
    applyToTextures(reloadTextures, [bits](Texture* t) { t->setDesiredIntegerBitDepth(bits); });
}

void TextureManager::setPreferredFloatBitDepth(uint16_t bits, bool reloadTextures)
{
    preferredFloatBitDepth = bits;
    applyToTextures(reloadTextures, [bits](Texture* t) { t->setDesiredFloatBitDepth(bits); });
}

void TextureManager::setPreferredBitDepths(uint16_t integerBits, uint16_t floatBits, bool reloadTextures)
{
    preferredIntegerBitDepth = integerBits;
    preferredFloatBitDepth = floatBits;
    applyToTextures(reloadTextures,
                    [integerBits, floatBits](Texture* t) { t->setDesiredBitDepths(integerBits, floatBits); });
}

bool TextureManager::isFormatSupported(TextureType type, PixelFormat format, uint32_t usage)
{
    return getNativeFormat(type, format, usage) == format;
}

bool TextureManager::isEquivalentFormatSupported(TextureType type, PixelFormat format, uint32_t usage)
{
    return PixelUtil::getNumElemBits(getNativeFormat(type, format, usage)) >= PixelUtil::getNumElemBits(format);
}

} // namespace Vela
