// The DDS file header read from a data stream, and the place of each surface (face and level) in the file.
// DDS files may come from downloads: the header is only trusted after check() accepted it against the
// stream's size.
#pragma once

#include "vela/DataStream.h"
#include "vela/PixelFormat.h"

#include <cstddef>
#include <cstdint>

namespace Vela
{

constexpr uint32_t DDS_MAGIC = 0x20534444; // "DDS "
constexpr uint32_t DDSD_CAPS = 0x1;
constexpr uint32_t DDSD_HEIGHT = 0x2;
constexpr uint32_t DDSD_WIDTH = 0x4;
constexpr uint32_t DDSD_PITCH = 0x8;
constexpr uint32_t DDSD_PIXELFORMAT = 0x1000;
constexpr uint32_t DDSD_DEPTH = 0x800000;
constexpr uint32_t DDPF_ALPHAPIXELS = 0x1;
constexpr uint32_t DDPF_FOURCC = 0x4;
constexpr uint32_t DDPF_RGB = 0x40;
constexpr uint32_t DDSCAPS_COMPLEX = 0x8;
constexpr uint32_t DDSCAPS_TEXTURE = 0x1000;
constexpr uint32_t DDSCAPS_MIPMAP = 0x400000;
constexpr uint32_t DDSCAPS2_CUBEMAP = 0x200;
constexpr uint32_t DDSCAPS2_CUBEMAP_ALLFACES = 0xFC00;
constexpr uint32_t DDSCAPS2_VOLUME = 0x200000;

struct DDSPixelFormat
{
    uint32_t size;
    uint32_t flags;
    uint32_t fourCC;
    uint32_t bitCount;
    uint32_t redMask;
    uint32_t greenMask;
    uint32_t blueMask;
    uint32_t alphaMask;
};

// The 128 bytes at the start of a DDS file, magic included, every field little-endian.
struct DDSHeader
{
    uint32_t magic;
    uint32_t size;
    uint32_t flags;
    uint32_t height;
    uint32_t width;
    uint32_t pitch;
    uint32_t depth;
    uint32_t mipMapCount;
    uint32_t reserved1[11];
    DDSPixelFormat pixelFormat;
    uint32_t caps1;
    uint32_t caps2;
    uint32_t caps3;
    uint32_t caps4;
    uint32_t reserved2;

    static constexpr size_t BYTES = 128;

    // Parses the 128 bytes; no check of the values.
    static DDSHeader fromBytes(const uint8_t bytes[BYTES]);
    void toBytes(uint8_t bytes[BYTES]) const;
};

// What the decoder needs of a file once its header is accepted.
struct DDSLayout
{
    uint32_t width = 0, height = 0, depth = 1;
    size_t mipmaps = 0; // levels below the top
    size_t faces = 1;
    PixelFormat format = PF_UNKNOWN;
    // Bytes between source rows of the top level; 0 when rows are packed. Only for uncompressed formats.
    uint32_t pitch = 0;

    // The dimensions of a level, halved and not below 1.
    uint32_t levelWidth(size_t level) const;
    uint32_t levelHeight(size_t level) const;
    uint32_t levelDepth(size_t level) const;
    // Bytes between source rows of a level (uncompressed formats).
    size_t sourceRowBytes(size_t level) const;
    // Bytes a level takes in the file.
    size_t sourceLevelBytes(size_t level) const;
    // Offset in the file of the surface of a face and level.
    size_t surfaceOffset(size_t face, size_t level) const;
};

class DDSReader
{
public:
    // The largest width, height and depth accepted.
    static constexpr uint32_t MAX_DIMENSION = 32768;

    explicit DDSReader(DataStream& stream) : stream(stream) {}

    // Reads the header at the stream's start; false on a short read.
    bool readHeader();
    const DDSHeader& getHeader() const { return header; }

    // Throws the engine's exceptions for a header that is not a DDS header, names no known pixel format, or
    // whose dimensions, levels or pitch are out of range or need more bytes than the stream holds.
    DDSLayout check() const;

    // The pixel format of the header's pixel-format block; throws ItemIdentityException when there is none.
    static PixelFormat convertPixelFormat(const DDSPixelFormat& pf);

private:
    DataStream& stream;
    DDSHeader header{};
};

} // namespace Vela
