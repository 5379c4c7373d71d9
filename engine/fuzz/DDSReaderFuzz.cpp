// Reads arbitrary bytes as a DDS file: the header checks, then the decoder with the first byte choosing whether
// compressed data is expanded. Only the engine's exceptions may come out.
#include "CrtAllocator.h"

#include "image/DDSReader.h"

#include "vela/DDSCodec.h"
#include "vela/Exception.h"
#include "vela/ImageCodec.h"

#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace Vela;
    if (size < 1)
        return 0;
    const bool decompress = data[0] & 1;
    DataStreamPtr stream(new MemoryDataStream(size - 1));
    if (size > 1)
        std::memcpy(stream->getPtr(), data + 1, size - 1);

    DDSReader reader(*stream);
    if (reader.readHeader())
    {
        try
        {
            const DDSLayout layout = reader.check();
            for (size_t face = 0; face < layout.faces; ++face)
                for (size_t level = 0; level <= layout.mipmaps; ++level)
                    (void)layout.surfaceOffset(face, level);
        }
        catch (const Exception&)
        {
        }
    }
    try
    {
        static DDSCodec codec;
        Codec::DecodeResult result = codec.decode(stream, decompress);
        auto* image = static_cast<ImageCodec::ImageData*>(result.second.get());
        if (result.first->size() < image->size)
            __builtin_trap();
    }
    catch (const Exception&)
    {
    }
    return 0;
}
