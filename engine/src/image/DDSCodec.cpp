#include "vela/DDSCodec.h"

#include "image/BlockDecoder.h"
#include "image/DDSReader.h"

#include "vela/Exception.h"
#include "vela/Image.h"
#include "vela/LogManager.h"
#include "vela/RenderSystem.h"
#include "vela/Root.h"

#include "plat/file.h"

#include <cstring>
#include <fstream>
#include <vector>

namespace Vela
{

DDSCodec* DDSCodec::instance = nullptr;

namespace
{

// Whether the active render system shows DXT textures as they are. Without a render system nothing asks
// for the pixels to be shown, so the data stays as stored.
bool renderSystemKeepsDXT()
{
    Root* root = Root::getSingletonPtr();
    RenderSystem* rs = root ? root->getRenderSystem() : nullptr;
    if (!rs)
        return true;
    const RenderSystemCapabilities* caps = rs->getCapabilities();
    return caps && caps->hasCapability(RSC_TEXTURE_COMPRESSION_DXT);
}

void readExactly(DataStream& stream, void* dest, size_t count)
{
    if (stream.read(dest, count) != count)
        VELA_EXCEPT(Exception::ERR_INVALIDPARAMS, "DDS file is truncated", "DDSCodec::decode");
}

bool isPowerOfTwo(uint32_t v)
{
    return v != 0 && (v & (v - 1)) == 0;
}

} // namespace

DDSCodec::DDSCodec() = default;

TVelaName DDSCodec::getType() const
{
    return TVelaName("dds");
}

TVelaName DDSCodec::magicNumberToFileExt(const char* magic, size_t count) const
{
    if (count >= 4)
    {
        uint32_t word;
        std::memcpy(&word, magic, 4);
        if (word == DDS_MAGIC)
            return TVelaName("dds");
    }
    return TVelaName();
}

void DDSCodec::startup()
{
    if (instance)
        return;
    if (LogManager* log = LogManager::getSingletonPtr())
        log->logMessage(LML_NORMAL, "DDS codec registering");
    instance = new DDSCodec;
    registerCodec(instance);
}

void DDSCodec::shutdown()
{
    if (!instance)
        return;
    unregisterCodec(instance);
    delete instance;
    instance = nullptr;
}

Codec::DecodeResult DDSCodec::decode(DataStreamPtr& input) const
{
    return decode(input, false);
}

Codec::DecodeResult DDSCodec::decode(DataStreamPtr& input, bool decompress) const
{
    DataStream& stream = *input;
    DDSReader reader(stream);
    if (!reader.readHeader())
        VELA_EXCEPT(Exception::ERR_INVALIDPARAMS, "DDS file is truncated", "DDSCodec::decode");
    const DDSLayout layout = reader.check();

    auto* data = new ImageData;
    CodecDataPtr dataPtr(data);
    data->width = layout.width;
    data->height = layout.height;
    data->depth = layout.depth;
    data->num_mipmaps = uint16_t(layout.mipmaps);
    if (layout.faces == 6)
        data->flags |= IF_CUBEMAP;
    else if (reader.getHeader().caps2 & DDSCAPS2_VOLUME)
        data->flags |= IF_3D_TEXTURE;

    const PixelFormat source = layout.format;
    const bool compressed = PixelUtil::isCompressed(source);
    const bool expand = compressed && (decompress || !renderSystemKeepsDXT());
    data->format = expand ? PF_A8R8G8B8 : source;
    if (compressed && !expand)
        data->flags |= IF_COMPRESSED;
    data->size =
        Image::calculateSize(layout.mipmaps, layout.faces, layout.width, layout.height, layout.depth, data->format);

    MemoryDataStreamPtr output(new MemoryDataStream(data->size));
    auto* dest = output->getPtr();
    if (expand)
        std::memset(dest, 0, data->size); // slices past the first of a compressed volume stay black

    const size_t targetFaceBytes =
        expand ? Image::calculateSize(layout.mipmaps, 1, layout.width, layout.height, layout.depth, data->format) : 0;
    std::vector<uint8_t> blocks;
    for (size_t face = 0; face < layout.faces; ++face)
    {
        size_t levelOffset = 0;
        for (size_t level = 0; level <= layout.mipmaps; ++level)
        {
            const uint32_t w = layout.levelWidth(level), h = layout.levelHeight(level), d = layout.levelDepth(level);
            if (!compressed)
            {
                const size_t rowBytes = size_t(w) * PixelUtil::getNumElemBytes(source);
                const size_t surplus = layout.sourceRowBytes(level) - rowBytes;
                for (size_t row = 0; row < size_t(h) * d; ++row)
                {
                    readExactly(stream, dest, rowBytes);
                    dest += rowBytes;
                    if (surplus)
                        stream.seek(stream.tell() + surplus);
                }
            }
            else if (!expand)
            {
                const size_t bytes = PixelUtil::getMemorySize(w, h, d, source);
                readExactly(stream, dest, bytes);
                dest += bytes;
            }
            else
            {
                auto* target = reinterpret_cast<uint32_t*>(output->getPtr() + face * targetFaceBytes + levelOffset);
                levelOffset += PixelUtil::getMemorySize(w, h, d, PF_A8R8G8B8);
                blocks.resize(layout.sourceLevelBytes(level));
                stream.seek(layout.surfaceOffset(face, level));
                readExactly(stream, blocks.data(), blocks.size());
                BlockDecoder::decodeSurface(source, blocks.data(), w, h, target, w);
            }
        }
    }
    return DecodeResult(output, dataPtr);
}

void DDSCodec::encodeTo(DataStream& out, MemoryDataStreamPtr& input, CodecDataPtr& codecData) const
{
    const auto* data = dynamic_cast<const ImageData*>(codecData.get());
    if (!data)
        VELA_EXCEPT(Exception::ERR_INVALIDPARAMS, "DDS encoding needs image data", "DDSCodec::codeToFile");

    String reasons;
    if (data->num_mipmaps != 0)
        reasons += " mipmaps";
    if (data->depth > 1 && data->width != data->height)
        reasons += " non square textures";
    if (!isPowerOfTwo(data->width))
        reasons += " non power two textures";
    switch (data->format)
    {
    case PF_R8G8B8:
    case PF_A8R8G8B8:
    case PF_X8R8G8B8:
    case PF_FLOAT32_R:
        break;
    default:
        reasons = " unsupported pixel format";
        break;
    }
    if (!reasons.empty())
        VELA_EXCEPT(Exception::ERR_NOT_IMPLEMENTED, "DDS encoding for" + reasons + " not supported",
                    "DDSCodec::codeToFile");
    if (input->size() < data->size)
        VELA_EXCEPT(Exception::ERR_INVALIDPARAMS, "DDS encoding: fewer pixel bytes than the image data says",
                    "DDSCodec::codeToFile");

    const bool cube =
        data->size == Image::calculateSize(data->num_mipmaps, 6, data->width, data->height, data->depth, data->format);
    const bool volume = data->depth > 1;
    const bool alpha = data->format == PF_A8R8G8B8;
    const bool floatR = data->format == PF_FLOAT32_R;
    const uint32_t bitCount = data->format == PF_R8G8B8 ? 24 : 32;

    DDSHeader h{};
    h.magic = DDS_MAGIC;
    h.size = 124;
    h.flags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH | DDSD_PIXELFORMAT | (volume ? DDSD_DEPTH : 0);
    h.height = data->height;
    h.width = data->width;
    h.pitch = data->width * bitCount; // a bit count; the pitch flag is not set
    h.depth = volume ? data->depth : cube ? 6 : 0;
    h.pixelFormat.size = 32;
    h.pixelFormat.flags = floatR ? DDPF_FOURCC : alpha ? DDPF_RGB | DDPF_ALPHAPIXELS : DDPF_RGB;
    h.pixelFormat.fourCC = floatR ? 114 : 0;
    h.pixelFormat.bitCount = bitCount;
    h.pixelFormat.redMask = floatR ? 0xFFFFFFFF : 0xFF0000;
    h.pixelFormat.greenMask = floatR ? 0 : 0xFF00;
    h.pixelFormat.blueMask = floatR ? 0 : 0xFF;
    h.pixelFormat.alphaMask = alpha ? 0xFF000000 : 0;
    h.caps1 = (cube || volume) ? DDSCAPS_TEXTURE | DDSCAPS_COMPLEX : DDSCAPS_TEXTURE;
    h.caps2 = volume ? DDSCAPS2_VOLUME : cube ? DDSCAPS2_CUBEMAP | DDSCAPS2_CUBEMAP_ALLFACES : 0;

    uint8_t bytes[DDSHeader::BYTES];
    h.toBytes(bytes);
    out.write(bytes, sizeof bytes);
    out.write(input->getPtr(), data->size);
}

DataStreamPtr DDSCodec::code(MemoryDataStreamPtr& input, CodecDataPtr& data) const
{
    const auto* image = dynamic_cast<const ImageData*>(data.get());
    const size_t pixels = image ? image->size : 0;
    MemoryDataStreamPtr out(new MemoryDataStream(pixels + DDSHeader::BYTES));
    encodeTo(*out, input, data);
    out->seek(0);
    return out;
}

void DDSCodec::codeToFile(MemoryDataStreamPtr& input, const String& outFileName, CodecDataPtr& data) const
{
    // Encoded in memory first, so a refused image leaves any existing file alone.
    DataStreamPtr encoded = code(input, data);
    std::ofstream file(plat::nativePath(outFileName), std::ios::binary | std::ios::trunc);
    if (!file)
        VELA_EXCEPT(Exception::ERR_CANNOT_WRITE_TO_FILE, "Cannot open '" + outFileName + "' for writing",
                    "DDSCodec::codeToFile");
    auto* memory = static_cast<MemoryDataStream*>(encoded.get());
    file.write(reinterpret_cast<const char*>(memory->getPtr()), std::streamsize(memory->size()));
    if (!file)
        VELA_EXCEPT(Exception::ERR_CANNOT_WRITE_TO_FILE, "Cannot write '" + outFileName + "'", "DDSCodec::codeToFile");
}

} // namespace Vela
