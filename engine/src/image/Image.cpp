#include "vela/Image.h"

#include "image/ImageResampler.h"

#include "vela/Codec.h"
#include "vela/DDSCodec.h"
#include "vela/Exception.h"
#include "vela/ImageCodec.h"
#include "vela/ResourceGroupManager.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

namespace Vela
{

const TVelaName Image::NOT_FOUND_TEXTURE("tex_not_found.dds");

namespace
{

unsigned char* allocateBuffer(size_t bytes)
{
    auto* p = static_cast<unsigned char*>(getMalloc()->malloc(bytes ? bytes : 1));
    if (!p)
        throw std::bad_alloc();
    return p;
}

struct EngineFree
{
    void operator()(unsigned char* p) const { getMalloc()->free(p); }
};
using EngineBuffer = std::unique_ptr<unsigned char, EngineFree>;

uint32_t halve(uint32_t v)
{
    return v > 1 ? v / 2 : 1;
}

// The first bytes of a stream, which is left at its start.
size_t peekMagic(DataStream& stream, char magic[32])
{
    const size_t count = std::min<size_t>(stream.size(), 32);
    const size_t got = stream.read(magic, count);
    stream.seek(0);
    return got;
}

} // namespace

Image::Image(const Image& other)
{
    *this = other;
}

Image& Image::operator=(const Image& other)
{
    if (this == &other)
        return *this;
    freeMemory();
    width = other.width;
    height = other.height;
    depth = other.depth;
    bufSize = other.bufSize;
    numMipmaps = other.numMipmaps;
    flags = other.flags;
    format = other.format;
    pixelSize = other.pixelSize;
    autoDelete = other.autoDelete;
    if (other.autoDelete && other.buffer)
    {
        buffer = allocateBuffer(bufSize);
        std::memcpy(buffer, other.buffer, bufSize);
    }
    else
        buffer = other.buffer;
    return *this;
}

Image::~Image()
{
    freeMemory();
}

void Image::freeMemory()
{
    if (buffer && autoDelete)
        getMalloc()->free(buffer);
    buffer = nullptr;
}

bool Image::getHasAlpha() const
{
    return PixelUtil::hasAlpha(format);
}

size_t Image::calculateSize(size_t mipmaps, size_t faces, uint32_t width, uint32_t height, uint32_t depth,
                            PixelFormat format)
{
    size_t size = 0;
    for (size_t level = 0; level <= mipmaps; ++level)
    {
        size += PixelUtil::getMemorySize(width, height, depth, format);
        width = halve(width);
        height = halve(height);
        depth = halve(depth);
    }
    return size * faces;
}

Image& Image::loadDynamicImage(unsigned char* data, uint32_t w, uint32_t h, PixelFormat f, bool ownIt)
{
    freeMemory();
    width = w;
    height = h;
    depth = 1;
    format = f;
    numMipmaps = 0;
    flags = PixelUtil::isCompressed(f) ? uint32_t(IF_COMPRESSED) : 0u;
    bufSize = calculateSize(0, 1, w, h, 1, f);
    pixelSize = uint8_t(PixelUtil::getNumElemBytes(f));
    buffer = data;
    autoDelete = ownIt;
    return *this;
}

Image& Image::loadRawData(DataStreamPtr& stream, uint32_t w, uint32_t h, PixelFormat f)
{
    const size_t size = calculateSize(0, 1, w, h, 1, f);
    if (size != stream->size())
        VELA_EXCEPT(Exception::ERR_INVALIDPARAMS, "Stream size does not match calculated image size",
                    "Image::loadRawData");
    EngineBuffer data(allocateBuffer(size));
    if (stream->read(data.get(), size) != size)
        VELA_EXCEPT(Exception::ERR_INVALIDPARAMS, "Stream size does not match calculated image size",
                    "Image::loadRawData");
    return loadDynamicImage(data.release(), w, h, f, true);
}

Image& Image::load(DataStreamPtr& stream, const TVelaName& type, bool decompress)
{
    freeMemory();
    Codec* codec = nullptr;
    if (!type.isEmpty())
        codec = Codec::getCodec(type);
    else
    {
        char magic[32];
        const size_t count = peekMagic(*stream, magic);
        codec = Codec::getCodec(magic, count);
        if (!codec)
            VELA_EXCEPT(Exception::ERR_INVALIDPARAMS,
                        "Unable to load image: Image format is unknown. Unable to identify codec. Check it or specify "
                        "format explicitly.",
                        "Image::load");
    }

    Codec::DecodeResult result;
    auto* dds = codec->getType() == TVelaName("dds") ? dynamic_cast<DDSCodec*>(codec) : nullptr;
    result = dds ? dds->decode(stream, decompress) : codec->decode(stream);

    auto* data = dynamic_cast<ImageCodec::ImageData*>(result.second.get());
    if (!data || result.first.isNull() || result.first->size() < data->size)
        VELA_EXCEPT(Exception::ERR_INVALIDPARAMS, "Unable to load image: the codec gave no image data", "Image::load");
    width = data->width;
    height = data->height;
    depth = data->depth;
    bufSize = data->size;
    numMipmaps = data->num_mipmaps;
    flags = data->flags;
    format = data->format;
    pixelSize = uint8_t(PixelUtil::getNumElemBytes(format));
    // The image takes the decoded block over.
    result.first->setFreeOnClose(false);
    buffer = result.first->getPtr();
    autoDelete = true;
    return *this;
}

Image& Image::load(const String& fileName, bool decompress)
{
    const size_t dot = fileName.find_last_of('.');
    const String extension = dot != String::npos && dot + 1 < fileName.size() ? fileName.substr(dot + 1) : String();
    DataStreamPtr stream;
    try
    {
        stream = ResourceGroupManager::getSingleton().openResource(TVelaName(fileName));
    }
    catch (const Exception&)
    {
        // The stand-in picture is a DDS file whatever the missing file's type: it is decoded as what it is.
        stream = ResourceGroupManager::getSingleton().openResource(NOT_FOUND_TEXTURE);
        return load(stream, TVelaName(), decompress);
    }
    return load(stream, TVelaName(extension), decompress);
}

TVelaName Image::getFileExtFromMagic(DataStreamPtr& stream)
{
    char magic[32];
    const size_t count = peekMagic(*stream, magic);
    Codec* codec = Codec::getCodec(magic, count);
    return codec ? codec->getType() : TVelaName();
}

namespace
{

// The image data save and encode hand to the codec.
Codec::CodecDataPtr imageDataOf(const Image& image)
{
    auto* data = new ImageCodec::ImageData;
    Codec::CodecDataPtr ptr(data);
    data->format = image.getFormat();
    data->height = image.getHeight();
    data->width = image.getWidth();
    data->depth = image.getDepth();
    data->size = image.getSize();
    return ptr;
}

} // namespace

void Image::save(const String& fileName)
{
    if (!buffer)
        VELA_EXCEPT(Exception::ERR_INVALIDPARAMS, "No image data loaded", "Image::save");
    const size_t dot = fileName.find_last_of('.');
    if (dot == String::npos)
        VELA_EXCEPT(Exception::ERR_INVALIDPARAMS, "Unable to save image file '" + fileName + "' - invalid extension.",
                    "Image::save");
    Codec* codec = Codec::getCodec(TVelaName(fileName.substr(dot + 1)));
    Codec::CodecDataPtr data = imageDataOf(*this);
    MemoryDataStreamPtr pixels(new MemoryDataStream(buffer, bufSize, false));
    codec->codeToFile(pixels, fileName, data);
}

DataStreamPtr Image::encode(const TVelaName& extension)
{
    if (!buffer)
        VELA_EXCEPT(Exception::ERR_INVALIDPARAMS, "No image data loaded", "Image::encode");
    Codec* codec = Codec::getCodec(extension);
    Codec::CodecDataPtr data = imageDataOf(*this);
    MemoryDataStreamPtr pixels(new MemoryDataStream(buffer, bufSize, false));
    return codec->code(pixels, data);
}

PixelBox Image::getPixelBox(size_t face, size_t mipmap) const
{
    if (mipmap > numMipmaps)
        VELA_EXCEPT(Exception::ERR_NOT_IMPLEMENTED, "Mipmap index out of range", "Image::getPixelBox");
    if (face >= getNumFaces())
        VELA_EXCEPT(Exception::ERR_INVALIDPARAMS, "Face index out of range", "Image::getPixelBox");
    uint32_t w = width, h = height, d = depth;
    uint32_t levelW = w, levelH = h, levelD = d;
    size_t faceSize = 0, offset = 0;
    for (size_t level = 0; level <= numMipmaps; ++level)
    {
        if (level == mipmap)
        {
            offset = faceSize;
            levelW = w;
            levelH = h;
            levelD = d;
        }
        faceSize += PixelUtil::getMemorySize(w, h, d, format);
        w = halve(w);
        h = halve(h);
        d = halve(d);
    }
    PixelBox box(levelW, levelH, levelD, format, buffer + face * faceSize + offset);
    return box;
}

ColourValue Image::getColourAt(uint32_t x, uint32_t y) const
{
    ColourValue rval(1, 1, 1, 1);
    PixelUtil::unpackColour(&rval, format, buffer + pixelSize * (size_t(y) * width + x));
    return rval;
}

Image& Image::flipAroundX()
{
    if (!buffer)
        VELA_EXCEPT(Exception::ERR_INTERNAL_ERROR, "Can not flip an unitialized texture", "Image::flipAroundX");
    numMipmaps = 0;
    const size_t rowSpan = getRowSpan();
    EngineBuffer temp(allocateBuffer(rowSpan * height));
    for (uint32_t y = 0; y < height; ++y)
        std::memcpy(temp.get() + size_t(height - 1 - y) * rowSpan, buffer + size_t(y) * rowSpan, rowSpan);
    std::memcpy(buffer, temp.get(), rowSpan * height);
    return *this;
}

Image& Image::flipAroundY()
{
    if (!buffer)
        VELA_EXCEPT(Exception::ERR_INTERNAL_ERROR, "Can not flip an unitialized texture", "Image::flipAroundY");
    if (pixelSize < 1 || pixelSize > 4)
        VELA_EXCEPT(Exception::ERR_INTERNAL_ERROR, "Unknown pixel depth", "Image::flipAroundY");
    numMipmaps = 0;
    for (uint32_t y = 0; y < height; ++y)
    {
        unsigned char* row = buffer + size_t(y) * getRowSpan();
        for (uint32_t x = 0; x < width / 2; ++x)
        {
            unsigned char* a = row + size_t(x) * pixelSize;
            unsigned char* b = row + size_t(width - 1 - x) * pixelSize;
            std::swap_ranges(a, a + pixelSize, b);
        }
    }
    return *this;
}

Image& Image::resize(uint16_t newWidth, uint16_t newHeight, Filter filter)
{
    // The old pixels move into a temporary image, which frees them afterwards when this image owned them.
    Image source;
    source.loadDynamicImage(buffer, width, height, format, autoDelete);
    source.depth = depth;
    buffer = nullptr;

    width = newWidth;
    height = newHeight;
    depth = 1;
    numMipmaps = 0;
    // Only the top level of the first face is kept.
    flags &= ~uint32_t(IF_CUBEMAP | IF_3D_TEXTURE);
    bufSize = PixelUtil::getMemorySize(width, height, 1, format);
    buffer = allocateBuffer(bufSize);
    autoDelete = true;
    PixelBox from = source.getPixelBox();
    from.back = from.front + 1; // one slice of a volume
    scale(from, getPixelBox(), filter);
    return *this;
}

void Image::scaleByGamma(uint8_t* buffer, float gamma, uint32_t size, uint8_t bitsPerPixel)
{
    if (gamma == 1.0f || (bitsPerPixel != 24 && bitsPerPixel != 32))
        return;
    const uint32_t stride = bitsPerPixel / 8;
    for (uint32_t pixel = 0, count = size / stride; pixel < count; ++pixel, buffer += stride)
    {
        float products[3];
        float scale = 1.0f;
        for (int c = 0; c < 3; ++c)
        {
            products[c] = float(buffer[c]) * gamma;
            if (products[c] > 255.0f)
            {
                const float down = 255.0f / products[c];
                if (down < scale)
                    scale = down;
            }
        }
        for (int c = 0; c < 3; ++c)
            buffer[c] = uint8_t(int(products[c] * scale));
    }
}

void Image::scale(const PixelBox& src, const PixelBox& dst, Filter filter)
{
    const size_t elemBytes = PixelUtil::getNumElemBytes(src.format);

    // Resamplers of the source's own format write into a temporary box when the destination differs.
    auto viaSourceFormat = [&](auto resample)
    {
        if (src.format == dst.format)
        {
            resample(src, dst);
            return;
        }
        PixelBox temp(dst.getWidth(), dst.getHeight(), dst.getDepth(), src.format);
        EngineBuffer memory(allocateBuffer(temp.getConsecutiveSize()));
        temp.data = memory.get();
        resample(src, temp);
        PixelUtil::bulkPixelConversion(temp, dst);
    };

    if (filter == FILTER_LINEAR || filter == FILTER_BILINEAR)
    {
        switch (src.format)
        {
        case PF_L8:
        case PF_A8:
        case PF_BYTE_LA:
        case PF_R8G8B8:
        case PF_B8G8R8:
        case PF_A8R8G8B8:
        case PF_A8B8G8R8:
        case PF_B8G8R8A8:
        case PF_X8R8G8B8:
        case PF_X8B8G8R8:
        case PF_R8G8B8A8:
            switch (elemBytes)
            {
            case 1:
                viaSourceFormat(Resampler::linearByte<1>);
                return;
            case 2:
                viaSourceFormat(Resampler::linearByte<2>);
                return;
            case 3:
                viaSourceFormat(Resampler::linearByte<3>);
                return;
            default:
                viaSourceFormat(Resampler::linearByte<4>);
                return;
            }
        case PF_FLOAT32_RGB:
        case PF_FLOAT32_RGBA:
            if (dst.format == PF_FLOAT32_RGB || dst.format == PF_FLOAT32_RGBA)
            {
                Resampler::linearFloat32(src, dst);
                return;
            }
            break;
        default:
            break;
        }
        Resampler::linear(src, dst);
        return;
    }

    switch (elemBytes)
    {
    case 1:
        viaSourceFormat(Resampler::nearest<1>);
        break;
    case 2:
        viaSourceFormat(Resampler::nearest<2>);
        break;
    case 3:
        viaSourceFormat(Resampler::nearest<3>);
        break;
    case 4:
        viaSourceFormat(Resampler::nearest<4>);
        break;
    case 6:
        viaSourceFormat(Resampler::nearest<6>);
        break;
    case 8:
        viaSourceFormat(Resampler::nearest<8>);
        break;
    case 12:
        viaSourceFormat(Resampler::nearest<12>);
        break;
    case 16:
        viaSourceFormat(Resampler::nearest<16>);
        break;
    default:
        break; // other element sizes are not scaled
    }
}

Image& Image::combineTwoImagesAsRGBA(const Image& rgb, const Image& alpha, PixelFormat fmt)
{
    const char* source = "Image::combineTwoImagesAsRGBA";
    if (rgb.width != alpha.width || rgb.height != alpha.height || rgb.depth != alpha.depth)
        VELA_EXCEPT(Exception::ERR_INVALIDPARAMS, "Images must be the same dimensions", source);
    if (rgb.numMipmaps != alpha.numMipmaps || rgb.getNumFaces() != alpha.getNumFaces())
        VELA_EXCEPT(Exception::ERR_INVALIDPARAMS, "Images must have the same number of surfaces (faces & mipmaps)",
                    source);
    if (PixelUtil::getComponentCount(fmt) != 4)
        VELA_EXCEPT(Exception::ERR_INVALIDPARAMS, "Target format must have 4 components", source);
    if (PixelUtil::isCompressed(fmt) || PixelUtil::isCompressed(rgb.format) || PixelUtil::isCompressed(alpha.format))
        VELA_EXCEPT(Exception::ERR_INVALIDPARAMS, "Compressed formats are not supported in this method", source);

    freeMemory();
    width = rgb.width;
    height = rgb.height;
    depth = rgb.depth;
    format = fmt;
    numMipmaps = rgb.numMipmaps;
    flags = 0;
    if (depth != 1)
        flags |= IF_3D_TEXTURE;
    if (rgb.hasFlag(IF_CUBEMAP))
        flags |= IF_CUBEMAP;
    pixelSize = uint8_t(PixelUtil::getNumElemBytes(format));
    bufSize = calculateSize(numMipmaps, getNumFaces(), width, height, depth, format);
    buffer = allocateBuffer(bufSize);
    autoDelete = true;

    for (size_t face = 0; face < getNumFaces(); ++face)
    {
        for (size_t level = 0; level <= numMipmaps; ++level)
        {
            const PixelBox dst = getPixelBox(face, level);
            PixelUtil::bulkPixelConversion(rgb.getPixelBox(face, level), dst);
            const PixelBox srcAlpha = alpha.getPixelBox(face, level);
            const size_t alphaElem = PixelUtil::getNumElemBytes(alpha.format);
            for (size_t z = 0; z < dst.getDepth(); ++z)
                for (size_t y = 0; y < dst.getHeight(); ++y)
                    for (size_t x = 0; x < dst.getWidth(); ++x)
                    {
                        const size_t index = x + y * dst.rowPitch + z * dst.slicePitch;
                        unsigned char* pixel = static_cast<unsigned char*>(dst.data) + index * pixelSize;
                        const unsigned char* a = static_cast<const unsigned char*>(srcAlpha.data) + index * alphaElem;
                        ColourValue colour, alphaColour;
                        PixelUtil::unpackColour(&colour, format, pixel);
                        PixelUtil::unpackColour(&alphaColour, alpha.format, a);
                        colour.a = (alphaColour.r + alphaColour.g + alphaColour.b) / 3.0f;
                        PixelUtil::packColour(colour, format, pixel);
                    }
        }
    }
    return *this;
}

Image& Image::loadTwoImagesAsRGBA(const String& rgbFileName, const String& alphaFileName, PixelFormat fmt)
{
    Image rgb, alpha;
    rgb.load(rgbFileName);
    alpha.load(alphaFileName);
    return combineTwoImagesAsRGBA(rgb, alpha, fmt);
}

Image& Image::loadTwoImagesAsRGBA(DataStreamPtr& rgbStream, DataStreamPtr& alphaStream, PixelFormat fmt,
                                  const TVelaName& rgbType, const TVelaName& alphaType)
{
    Image rgb, alpha;
    rgb.load(rgbStream, rgbType);
    alpha.load(alphaStream, alphaType);
    return combineTwoImagesAsRGBA(rgb, alpha, fmt);
}

} // namespace Vela
