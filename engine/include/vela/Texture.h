// The resource base of every texture: size, kind, formats, mipmap counts and usage, and the loading of decoded
// images into the texture's pixel buffers. The device objects and the pixel buffers are the render system's
// subclass's.
#pragma once

#include "vela/DataStream.h"
#include "vela/HardwarePixelBuffer.h"
#include "vela/PixelFormat.h"
#include "vela/Resource.h"
#include "vela/SharedPtr.h"

#include <cstdint>
#include <set>
#include <vector>

namespace Vela
{

class Image;

enum TextureType
{
    TEX_TYPE_1D = 1,
    TEX_TYPE_2D = 2,
    TEX_TYPE_3D = 3,
    TEX_TYPE_CUBE_MAP = 4
};

enum TextureUsage : uint32_t
{
    TU_STATIC = 0x1,
    TU_DYNAMIC = 0x2,
    TU_WRITE_ONLY = 0x4,
    TU_STATIC_WRITE_ONLY = 0x5,
    TU_DYNAMIC_WRITE_ONLY = 0x6,
    TU_AUTOMIPMAP = 0x100,
    TU_RENDERTARGET = 0x200,
    // A render target drawn through a G-buffer; carried unchanged to the pixel buffers.
    TU_GBUFFER = 0x400,
    TU_DEFAULT = 0x105
};

enum TextureMipmap : int32_t
{
    MIP_DEFAULT = -1,
    MIP_UNLIMITED = 0x7FFFFFFF
};

class Texture : public Resource
{
    VELA_DECLARE_CLASS()

public:
    using ConstImagePtrList = std::vector<const Image*>;

    Texture(ResourceManager* creator, const TVelaName& name, ResourceHandle handle, bool isManual,
            ManualResourceLoader* loader);
    ~Texture() override;

    virtual void setTextureType(TextureType type) { textureType = type; }
    virtual TextureType getTextureType() const { return textureType; }
    virtual uint32_t getNumMipmaps() const { return numMipmaps; }
    virtual void setNumMipmaps(uint32_t n)
    {
        numRequestedMipmaps = n;
        numMipmaps = n;
    }
    virtual bool getMipmapsHardwareGenerated() const { return mipmapsHardwareGenerated; }
    virtual float getGamma() const { return gamma; }
    virtual void setGamma(float g) { gamma = g; }
    virtual uint32_t getHeight() const { return height; }
    virtual uint32_t getWidth() const { return width; }
    virtual uint32_t getDepth() const { return depth; }
    virtual uint32_t getSrcHeight() const { return srcHeight; }
    virtual uint32_t getSrcWidth() const { return srcWidth; }
    virtual uint32_t getSrcDepth() const { return srcDepth; }
    virtual void setHeight(uint32_t h) { height = srcHeight = h; }
    virtual void setWidth(uint32_t w) { width = srcWidth = w; }
    virtual void setDepth(uint32_t d) { depth = srcDepth = d; }
    virtual uint32_t getUsage() const { return usage; }
    virtual void setUsage(uint32_t u) { usage = u; }
    // Make the device objects once; a creation that throws leaves them unmade.
    virtual void createInternalResources();
    virtual void freeInternalResources();
    // Every face and level present on both, through the pixel buffers; with automatic mipmaps on either side only
    // the top level.
    virtual void copyToTexture(SharedPtr<Texture>& target);
    // Loads once; another thread's load in progress makes this return at once.
    virtual void loadImage(const Image& image);
    virtual void loadRawData(DataStreamPtr& stream, uint16_t width, uint16_t height, PixelFormat format);
    virtual void loadImages(const ConstImagePtrList& images);
    virtual PixelFormat getFormat() const { return format; }
    virtual PixelFormat getDesiredFormat() const { return desiredFormat; }
    virtual PixelFormat getSrcFormat() const { return srcFormat; }
    virtual void setFormat(PixelFormat pf) { format = desiredFormat = srcFormat = pf; }
    virtual bool hasAlpha() const { return PixelUtil::hasAlpha(format); }
    virtual void setDesiredIntegerBitDepth(uint16_t bits) { desiredIntegerBitDepth = bits; }
    virtual uint16_t getDesiredIntegerBitDepth() const { return desiredIntegerBitDepth; }
    virtual void setDesiredFloatBitDepth(uint16_t bits) { desiredFloatBitDepth = bits; }
    virtual uint16_t getDesiredFloatBitDepth() const { return desiredFloatBitDepth; }
    virtual void setDesiredBitDepths(uint16_t integerBits, uint16_t floatBits)
    {
        desiredIntegerBitDepth = integerBits;
        desiredFloatBitDepth = floatBits;
    }
    virtual void setTreatLuminanceAsAlpha(bool b) { treatLuminanceAsAlpha = b; }
    virtual bool getTreatLuminanceAsAlpha() const { return treatLuminanceAsAlpha; }
    virtual size_t getNumFaces() const { return textureType == TEX_TYPE_CUBE_MAP ? 6 : 1; }
    virtual HardwarePixelBufferSharedPtr getBuffer(size_t face = 0, size_t mipmap = 0) = 0;
    virtual void setFSAA(uint32_t n) { fsaa = n; }
    virtual uint32_t getFSAA() const { return fsaa; }
    // The file names the texture depends on: its own name.
    virtual void collectResourceNames(std::set<TVelaName>& names) const { names.insert(getName()); }

    bool isInternalResourcesCreated() const { return internalResourcesCreated; }

protected:
    virtual void createInternalResourcesImpl() = 0;
    virtual void freeInternalResourcesImpl() = 0;
    void unloadImpl() override { freeInternalResources(); }
    uint32_t calculateSize() const override;

    uint32_t height = 512;
    uint32_t width = 512;
    uint32_t depth = 1;
    uint32_t numRequestedMipmaps = 0;
    uint32_t numMipmaps = 0;
    bool mipmapsHardwareGenerated = false;
    float gamma = 1.0f;
    uint32_t fsaa = 0;
    TextureType textureType = TEX_TYPE_2D;
    PixelFormat format = PF_UNKNOWN;
    uint32_t usage = TU_DEFAULT;
    PixelFormat srcFormat = PF_UNKNOWN;
    uint32_t srcWidth = 0;
    uint32_t srcHeight = 0;
    uint32_t srcDepth = 0;
    PixelFormat desiredFormat = PF_UNKNOWN;
    uint16_t desiredIntegerBitDepth = 0;
    uint16_t desiredFloatBitDepth = 0;
    bool treatLuminanceAsAlpha = false;
    bool internalResourcesCreated = false;
};

using TexturePtr = SharedPtr<Texture>;

} // namespace Vela
