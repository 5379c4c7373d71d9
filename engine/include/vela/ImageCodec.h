// The codecs of picture files: the image data that travels with decoded pixels.
#pragma once

#include "vela/Codec.h"
#include "vela/PixelFormat.h"

#include <cstddef>
#include <cstdint>

namespace Vela
{

class ImageCodec : public Codec
{
public:
    class ImageData : public Codec::CodecData
    {
    public:
        uint32_t height = 0;
        uint32_t width = 0;
        uint32_t depth = 1;
        size_t size = 0; // bytes of all faces and levels
        uint16_t num_mipmaps = 0;
        uint32_t flags = 0; // the image flags
        PixelFormat format = PF_UNKNOWN;

        TVelaName dataType() const override { return TVelaName("ImageData"); }
    };

    TVelaName getDataType() const override { return TVelaName("ImageData"); }
};

} // namespace Vela
