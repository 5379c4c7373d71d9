// The one manager of textures: the shortcuts through which the engine creates and loads textures, the preferred
// bit depths, the default mipmap count and the format questions the render system's subclass answers.
#pragma once

#include "vela/ResourceManager.h"
#include "vela/Singleton.h"
#include "vela/Texture.h"

#include <cstdint>

namespace Vela
{

// The texture load below hides the base's by-name load on purpose: both would take load(name).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"
class TextureManager : public ResourceManager, public Singleton<TextureManager>
{
public:
    TextureManager();
    ~TextureManager() override;

    using Singleton<TextureManager>::getSingleton;
    using Singleton<TextureManager>::getSingletonPtr;

    // The texture of the name, made with these settings when it is new, then loaded.
    virtual TexturePtr load(const TVelaName& name, TextureType type = TEX_TYPE_2D, int numMipmaps = MIP_DEFAULT,
                            float gamma = 1.0f, bool isAlpha = false, PixelFormat desiredFormat = PF_UNKNOWN);
    virtual TexturePtr loadImage(const TVelaName& name, const Image& image, TextureType type = TEX_TYPE_2D,
                                 int numMipmaps = MIP_DEFAULT, float gamma = 1.0f, bool isAlpha = false,
                                 PixelFormat desiredFormat = PF_UNKNOWN);
    virtual TexturePtr loadRawData(const TVelaName& name, DataStreamPtr& stream, uint16_t width, uint16_t height,
                                   PixelFormat format, TextureType type = TEX_TYPE_2D, int numMipmaps = MIP_DEFAULT,
                                   float gamma = 1.0f);
    virtual TexturePtr createManual(const TVelaName& name, TextureType type, uint32_t width, uint32_t height,
                                    uint32_t depth, int numMipmaps, PixelFormat format, uint32_t usage = TU_DEFAULT,
                                    ManualResourceLoader* loader = nullptr, uint32_t fsaa = 0);
    TexturePtr createManual(const TVelaName& name, TextureType type, uint32_t width, uint32_t height, int numMipmaps,
                            PixelFormat format, uint32_t usage = TU_DEFAULT, ManualResourceLoader* loader = nullptr)
    {
        return createManual(name, type, width, height, 1, numMipmaps, format, usage, loader, 0);
    }
    // With reload, loaded reloadable textures are loaded again at the new depth.
    virtual void setPreferredIntegerBitDepth(uint16_t bits, bool reloadTextures = true);
    virtual uint16_t getPreferredIntegerBitDepth() const { return preferredIntegerBitDepth; }
    virtual void setPreferredFloatBitDepth(uint16_t bits, bool reloadTextures = true);
    virtual uint16_t getPreferredFloatBitDepth() const { return preferredFloatBitDepth; }
    virtual void setPreferredBitDepths(uint16_t integerBits, uint16_t floatBits, bool reloadTextures = true);
    virtual bool isFormatSupported(TextureType type, PixelFormat format, uint32_t usage);
    // The native format keeps at least as many bits per element.
    virtual bool isEquivalentFormatSupported(TextureType type, PixelFormat format, uint32_t usage);
    virtual PixelFormat getNativeFormat(TextureType type, PixelFormat format, uint32_t usage) = 0;
    virtual bool isHardwareFilteringSupported(TextureType type, PixelFormat format, uint32_t usage,
                                              bool preciseFormatOnly = false) = 0;
    virtual int getDefaultNumMipmaps() const { return defaultNumMipmaps; }
    virtual void saveAllTextures(const String& folder) = 0;

    static void setDefaultNumMipmaps(int n) { defaultNumMipmaps = n; }
    // The texture of the name, or null.
    TexturePtr getTexture(const TVelaName& name) { return staticPointerCast<Texture>(getByName(name)); }

protected:
    // Calls the setter of every texture, unloading and loading again the loaded reloadable ones when asked.
    template <class Setter>
    void applyToTextures(bool reload, Setter setter);

    uint16_t preferredIntegerBitDepth = 0;
    uint16_t preferredFloatBitDepth = 0;

private:
    static int defaultNumMipmaps;
};
#pragma GCC diagnostic pop

} // namespace Vela
