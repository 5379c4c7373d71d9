#include "image/DDSReader.h"

#include "vela/Exception.h"

#include <algorithm>

namespace Vela
{
namespace
{

uint32_t fourCC(char a, char b, char c, char d)
{
    return uint32_t(uint8_t(a)) | uint32_t(uint8_t(b)) << 8 | uint32_t(uint8_t(c)) << 16 | uint32_t(uint8_t(d)) << 24;
}

uint32_t get32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void put32(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
    p[3] = uint8_t(v >> 24);
}

// The header's 32 words in file order.
template <class Header, class Visit>
void forEachWord(Header& h, Visit visit)
{
    visit(h.magic);
    visit(h.size);
    visit(h.flags);
    visit(h.height);
    visit(h.width);
    visit(h.pitch);
    visit(h.depth);
    visit(h.mipMapCount);
    for (auto& r : h.reserved1)
        visit(r);
    visit(h.pixelFormat.size);
    visit(h.pixelFormat.flags);
    visit(h.pixelFormat.fourCC);
    visit(h.pixelFormat.bitCount);
    visit(h.pixelFormat.redMask);
    visit(h.pixelFormat.greenMask);
    visit(h.pixelFormat.blueMask);
    visit(h.pixelFormat.alphaMask);
    visit(h.caps1);
    visit(h.caps2);
    visit(h.caps3);
    visit(h.caps4);
    visit(h.reserved2);
}

uint32_t halved(uint32_t extent, size_t level)
{
    return level >= 32 ? 1 : std::max(1u, extent >> level);
}

// Levels a full chain of the largest extent has.
size_t fullChainLevels(uint32_t largest)
{
    size_t levels = 1;
    while (largest > 1)
    {
        largest >>= 1;
        ++levels;
    }
    return levels;
}

} // namespace

DDSHeader DDSHeader::fromBytes(const uint8_t bytes[BYTES])
{
    DDSHeader h{};
    const uint8_t* p = bytes;
    forEachWord(h,
                [&p](uint32_t& word)
                {
                    word = get32(p);
                    p += 4;
                });
    return h;
}

void DDSHeader::toBytes(uint8_t bytes[BYTES]) const
{
    uint8_t* p = bytes;
    forEachWord(*this,
                [&p](const uint32_t& word)
                {
                    put32(p, word);
                    p += 4;
                });
}

uint32_t DDSLayout::levelWidth(size_t level) const
{
    return halved(width, level);
}

uint32_t DDSLayout::levelHeight(size_t level) const
{
    return halved(height, level);
}

uint32_t DDSLayout::levelDepth(size_t level) const
{
    return halved(depth, level);
}

size_t DDSLayout::sourceRowBytes(size_t level) const
{
    const size_t row = size_t(levelWidth(level)) * PixelUtil::getNumElemBytes(format);
    if (pitch == 0)
        return row;
    // Rows lie pitch >> level bytes apart, never closer than a row.
    return std::max<size_t>({level >= 32 ? 0 : pitch >> level, 1, row});
}

size_t DDSLayout::sourceLevelBytes(size_t level) const
{
    if (PixelUtil::isCompressed(format))
        return PixelUtil::getMemorySize(levelWidth(level), levelHeight(level), levelDepth(level), format);
    return sourceRowBytes(level) * levelHeight(level) * levelDepth(level);
}

size_t DDSLayout::surfaceOffset(size_t face, size_t level) const
{
    size_t faceBytes = 0, before = 0;
    for (size_t k = 0; k <= mipmaps; ++k)
    {
        if (k == level)
            before = faceBytes;
        faceBytes += sourceLevelBytes(k);
    }
    return DDSHeader::BYTES + face * faceBytes + before;
}

bool DDSReader::readHeader()
{
    uint8_t bytes[DDSHeader::BYTES];
    stream.seek(0);
    if (stream.read(bytes, sizeof bytes) != sizeof bytes)
        return false;
    header = DDSHeader::fromBytes(bytes);
    return true;
}

PixelFormat DDSReader::convertPixelFormat(const DDSPixelFormat& pf)
{
    if (pf.flags & DDPF_FOURCC)
    {
        const uint32_t code = pf.fourCC;
        if (code == fourCC('D', 'X', 'T', '1'))
            return PF_DXT1;
        if (code == fourCC('D', 'X', 'T', '2'))
            return PF_DXT2;
        if (code == fourCC('D', 'X', 'T', '3'))
            return PF_DXT3;
        if (code == fourCC('D', 'X', 'T', '4'))
            return PF_DXT4;
        if (code == fourCC('D', 'X', 'T', '5'))
            return PF_DXT5;
        switch (code)
        {
        case 111:
            return PF_FLOAT16_R;
        case 112:
            return PF_FLOAT16_GR;
        case 113:
            return PF_FLOAT16_RGBA;
        case 114:
            return PF_FLOAT32_R;
        case 115:
            return PF_FLOAT32_GR;
        case 116:
            return PF_FLOAT32_RGBA;
        default:
            VELA_EXCEPT(Exception::ERR_ITEM_NOT_FOUND, "Unsupported FourCC format found in DDS file",
                        "DDSCodec::decode");
        }
    }

    const uint32_t alphaMask = (pf.flags & DDPF_ALPHAPIXELS) ? pf.alphaMask : 0;
    for (int i = 1; i < PF_COUNT; ++i)
    {
        const PixelFormat f = PixelFormat(i);
        if (PixelUtil::getNumElemBits(f) != pf.bitCount)
            continue;
        uint32_t masks[4];
        int bits[4];
        PixelUtil::getBitMasks(f, masks);
        PixelUtil::getBitDepths(f, bits);
        if (masks[0] == pf.redMask && masks[1] == pf.greenMask && masks[2] == pf.blueMask &&
            (masks[3] == alphaMask || (alphaMask == 0 && bits[3] == 0)))
            return f;
    }
    VELA_EXCEPT(Exception::ERR_ITEM_NOT_FOUND, "Cannot determine pixel format", "DDSCodec::convertPixelFormat");
}

DDSLayout DDSReader::check() const
{
    if (header.magic != DDS_MAGIC)
        VELA_EXCEPT(Exception::ERR_INVALIDPARAMS, "This is not a DDS file!", "DDSCodec::decode");
    if (header.size != 124 || header.pixelFormat.size != 32)
        VELA_EXCEPT(Exception::ERR_INVALIDPARAMS, "DDS header size mismatch!", "DDSCodec::decode");

    DDSLayout layout;
    layout.width = header.width;
    layout.height = header.height;
    if (header.caps2 & DDSCAPS2_CUBEMAP)
        layout.faces = 6;
    else if (header.caps2 & DDSCAPS2_VOLUME)
        layout.depth = header.depth;
    layout.format = convertPixelFormat(header.pixelFormat);

    if (layout.width == 0 || layout.height == 0 || layout.depth == 0 || layout.width > MAX_DIMENSION ||
        layout.height > MAX_DIMENSION || layout.depth > MAX_DIMENSION)
        VELA_EXCEPT(Exception::ERR_INVALIDPARAMS, "DDS dimensions out of range", "DDSCodec::decode");
    if (header.caps1 & DDSCAPS_MIPMAP)
    {
        // A count of 0 with the mipmap flag means the top level alone.
        const size_t levels = std::max<uint32_t>(header.mipMapCount, 1);
        if (levels > fullChainLevels(std::max({layout.width, layout.height, layout.depth})))
            VELA_EXCEPT(Exception::ERR_INVALIDPARAMS, "DDS mipmap count out of range", "DDSCodec::decode");
        layout.mipmaps = levels - 1;
    }
    if (!PixelUtil::isCompressed(layout.format) && (header.flags & DDSD_PITCH))
        layout.pitch = header.pitch;

    // Every surface must lie in the stream. Dimensions up to 2^15 keep these sums far inside 64 bits.
    const size_t available = stream.size();
    if (available != 0)
    {
        uint64_t needed = DDSHeader::BYTES;
        for (size_t face = 0; face < layout.faces; ++face)
            for (size_t level = 0; level <= layout.mipmaps; ++level)
                needed += layout.sourceLevelBytes(level);
        if (!PixelUtil::isCompressed(layout.format))
            needed -= layout.sourceRowBytes(layout.mipmaps) -
                      size_t(layout.levelWidth(layout.mipmaps)) * PixelUtil::getNumElemBytes(layout.format);
        if (needed > available)
            VELA_EXCEPT(Exception::ERR_INVALIDPARAMS, "DDS file is truncated", "DDSCodec::decode");
    }
    return layout;
}

} // namespace Vela
