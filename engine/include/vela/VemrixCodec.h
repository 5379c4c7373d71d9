// The codec of the packed resource archives: the one-byte scramble key XOR-ed into package heads and entries,
// the two-byte package magic, and the stream transforms by which entries are stored (plain copy, LZMA in the
// stand-alone layout of 5 property bytes and an 8-byte size, raw snappy). Transforms report failure with a
// null stream and never write past the destination.
#pragma once

#include "vela/AllocatedObject.h"
#include "vela/DataStream.h"
#include "vela/Singleton.h"

#include <snappy-sinksource.h>

#include <cstddef>
#include <cstdint>

namespace Vela
{

// Lets snappy append its output to an engine stream.
class DataStreamSink : public snappy::Sink
{
public:
    explicit DataStreamSink(const DataStreamPtr& target) : target(target) {}
    void Append(const char* bytes, size_t n) override;

private:
    DataStreamPtr target;
};

class VemrixCodec : public Singleton<VemrixCodec>, public AllocatedObject<CategorisedAllocPolicy<MEMCATEGORY_GENERAL>>
{
public:
    // Builds the key and the magic and hands the key to the scrambling streams.
    VemrixCodec();
    virtual ~VemrixCodec();

    uint8_t getScrambleKey() const { return scrambleKey; }
    const uint8_t* getPackageMagic() const { return packageMagic; }
    // True when the two bytes are the package magic, first byte then second.
    bool isPackageMagic(const uint8_t bytes[2]) const;

    // XORs each byte with the key in place; the same call unscrambles.
    void scramble(void* data, size_t length) const;

    // Copies the input to its end in pieces of 16 KiB.
    DataStreamPtr copyStream(const DataStreamPtr& input, const DataStreamPtr& output) const;
    // Decodes into the output's memory, which must hold exactly the length the input declares.
    DataStreamPtr decompressSnappy(const DataStreamPtr& input, const DataStreamPtr& output) const;
    DataStreamPtr compressSnappy(const DataStreamPtr& input, const DataStreamPtr& output) const;
    // Decodes through the output's write; a short write is a failure.
    DataStreamPtr decompressLZMA(const DataStreamPtr& input, const DataStreamPtr& output) const;
    // Level 5, one thread, the input's size in the header; each thread keeps an encoder of its own.
    DataStreamPtr compressLZMA(const DataStreamPtr& input, const DataStreamPtr& output);

private:
    uint8_t scrambleKey;
    uint8_t packageMagic[2];
};

} // namespace Vela
