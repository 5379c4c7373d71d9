// Decodes arbitrary bytes as a raw snappy stream into a destination of a size the first two bytes pick; a
// stream that declares another length must be refused before anything is written.
#include "vela/DataStream.h"
#include "vela/VemrixCodec.h"

#include "CrtAllocator.h"

#include <cstdint>

using namespace Vela;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static VemrixCodec codec;
    if (size < 2)
        return 0;
    const size_t room = size_t(data[0]) << 8 | data[1];
    DataStreamPtr input(new MemoryDataStream(const_cast<uint8_t*>(data + 2), size - 2));
    DataStreamPtr output(new MemoryDataStream(room));
    codec.decompressSnappy(input, output);
    return 0;
}
