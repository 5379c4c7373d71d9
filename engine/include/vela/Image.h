// One picture in memory: a pixel buffer in one format, optionally with mipmap levels and six cube faces,
// loaded and saved through the image codecs.
#pragma once

#include "vela/AllocatedObject.h"
#include "vela/ColourValue.h"
#include "vela/DataStream.h"
#include "vela/PixelFormat.h"
#include "vela/VelaName.h"

#include <cstddef>
#include <cstdint>

namespace Vela
{

enum ImageFlags : uint32_t
{
    IF_COMPRESSED = 0x1,
    IF_CUBEMAP = 0x2,
    IF_3D_TEXTURE = 0x4
};

class Image : public AllocatedObject<CategorisedAllocPolicy<MEMCATEGORY_GENERAL>>
{
public:
    enum Filter
    {
        FILTER_NEAREST = 0,
        FILTER_LINEAR = 1,
        FILTER_BILINEAR = 2 // every other value is treated as nearest
    };

    Image() = default;
    Image(const Image& other);
    Image& operator=(const Image& other);
    virtual ~Image();

    // Frees the buffer when the image owns it.
    void freeMemory();

    // Takes data as the buffer of a 2D image with no mipmaps; owns it (it must come from the engine allocator)
    // when autoDelete.
    Image& loadDynamicImage(unsigned char* data, uint32_t width, uint32_t height, PixelFormat format,
                            bool autoDelete = false);
    // The stream must hold exactly one level of width x height pixels.
    Image& loadRawData(DataStreamPtr& stream, uint32_t width, uint32_t height, PixelFormat format);
    // Decodes with the codec of the type, or the one recognising the first bytes when the type is empty.
    Image& load(DataStreamPtr& stream, const TVelaName& type = TVelaName(), bool decompress = false);
    // Opens the file through the resource groups; a file that cannot be opened is replaced by
    // "tex_not_found.dds".
    Image& load(const String& fileName, bool decompress = false);
    // The codec is chosen by the name's extension.
    void save(const String& fileName);
    DataStreamPtr encode(const TVelaName& extension);
    // The type of the codec recognising the stream's first bytes, or the empty name.
    static TVelaName getFileExtFromMagic(DataStreamPtr& stream);

    // Throws for a level above the mipmap count or a face beyond the face count.
    PixelBox getPixelBox(size_t face = 0, size_t mipmap = 0) const;
    ColourValue getColourAt(uint32_t x, uint32_t y) const;

    // Both drop the mipmap levels.
    Image& flipAroundX();
    Image& flipAroundY();
    // Rescales the top level to width x height; the image must own its buffer.
    Image& resize(uint16_t width, uint16_t height, Filter filter = FILTER_BILINEAR);
    static void scale(const PixelBox& src, const PixelBox& dst, Filter filter = FILTER_BILINEAR);
    // Multiplies bytes 0 to 2 of every 24- or 32-bit pixel by gamma in place; a pixel whose products pass 255 is
    // scaled down as a whole, so that its hue stays. Other pixel sizes and a gamma of 1 change nothing.
    static void scaleByGamma(uint8_t* buffer, float gamma, uint32_t size, uint8_t bitsPerPixel);

    // The colour image's pixels with alpha = (r + g + b) / 3 of the alpha image's.
    Image& combineTwoImagesAsRGBA(const Image& rgb, const Image& alpha, PixelFormat format = PF_A8R8G8B8);
    Image& loadTwoImagesAsRGBA(DataStreamPtr& rgbStream, DataStreamPtr& alphaStream, PixelFormat format = PF_A8R8G8B8,
                               const TVelaName& rgbType = TVelaName(), const TVelaName& alphaType = TVelaName());
    Image& loadTwoImagesAsRGBA(const String& rgbFileName, const String& alphaFileName,
                               PixelFormat format = PF_A8R8G8B8);

    // Bytes of all faces and levels 0 to mipmaps.
    static size_t calculateSize(size_t mipmaps, size_t faces, uint32_t width, uint32_t height, uint32_t depth,
                                PixelFormat format);

    unsigned char* getData() { return buffer; }
    const unsigned char* getData() const { return buffer; }
    size_t getSize() const { return bufSize; }
    size_t getNumMipmaps() const { return numMipmaps; }
    bool hasFlag(ImageFlags flag) const { return (flags & flag) != 0; }
    uint32_t getFlags() const { return flags; }
    uint32_t getWidth() const { return width; }
    uint32_t getHeight() const { return height; }
    uint32_t getDepth() const { return depth; }
    size_t getNumFaces() const { return hasFlag(IF_CUBEMAP) ? 6 : 1; }
    size_t getRowSpan() const { return size_t(width) * pixelSize; }
    PixelFormat getFormat() const { return format; }
    uint8_t getBPP() const { return uint8_t(pixelSize * 8); }
    bool getHasAlpha() const;
    bool getAutoDelete() const { return autoDelete; }

    // The file the loaders open when a picture's own file cannot be opened.
    static const TVelaName NOT_FOUND_TEXTURE;

private:
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t depth = 0;
    size_t bufSize = 0;
    size_t numMipmaps = 0;
    uint32_t flags = 0;
    PixelFormat format = PF_UNKNOWN;
    uint8_t pixelSize = 0;
    unsigned char* buffer = nullptr;
    bool autoDelete = true;
};

} // namespace Vela
