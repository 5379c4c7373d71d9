// Loads arbitrary bytes as a picture the way the engine does: the codec found by the first bytes (the DDS
// codec is registered), with the first byte of the input choosing expansion of compressed data; then every
// face and level is visited, the image flipped, scaled and encoded again. Only the engine's exceptions may
// come out.
#include "CrtAllocator.h"

#include "vela/DDSCodec.h"
#include "vela/Exception.h"
#include "vela/Image.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace Vela;
    static const bool started = []
    {
        DDSCodec::startup();
        return true;
    }();
    (void)started;
    if (size < 1)
        return 0;
    const bool decompress = data[0] & 1;
    DataStreamPtr stream(new MemoryDataStream(size - 1));
    if (size > 1)
        std::memcpy(stream->getPtr(), data + 1, size - 1);

    Image image;
    try
    {
        image.load(stream, TVelaName(), decompress);
    }
    catch (const Exception&)
    {
        return 0;
    }
    for (size_t face = 0; face < image.getNumFaces(); ++face)
        for (size_t level = 0; level <= image.getNumMipmaps(); ++level)
        {
            const PixelBox box = image.getPixelBox(face, level);
            if (static_cast<unsigned char*>(box.data) + box.getConsecutiveSize() > image.getData() + image.getSize())
                __builtin_trap();
        }
    try
    {
        if (PixelUtil::isAccessible(image.getFormat()))
        {
            (void)image.getColourAt(0, 0);
            image.flipAroundX();
            if (image.getBPP() <= 32)
                image.flipAroundY();
            image.resize(uint16_t(std::min<uint32_t>(image.getWidth(), 8) + 1), 3,
                         (data[0] & 2) ? Image::FILTER_BILINEAR : Image::FILTER_NEAREST);
        }
        (void)image.encode(TVelaName("dds"));
    }
    catch (const Exception&)
    {
    }
    return 0;
}
