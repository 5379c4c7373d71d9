#include "vela/VemrixCodec.h"

#include "vela/FMalloc.h"
#include "vela/ThreadLocalStorage.h"

#include <lzma.h>
#include <snappy.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace Vela
{

namespace
{

constexpr size_t kCopyPiece = 16384;
constexpr size_t kLzmaBuffer = 65536;
constexpr size_t kLzmaHeader = 13;
constexpr uint64_t kUnknownSize = ~uint64_t(0);
// Dictionaries beyond this are refused rather than allocated (the encoder uses 16 MiB).
constexpr uint32_t kMaxDictionary = 1u << 30;

// The values every package of the system was made with.
constexpr uint32_t kKeySeed = 0x56454D52;
constexpr size_t kKeyTable = 256;
constexpr uint8_t kMagicXor[2] = {0x5A, 0xC3};

// The C library's generator sequence, kept private so the game's own use of rand is not reseeded.
class KeyGenerator
{
public:
    explicit KeyGenerator(uint32_t seed) : state(seed) {}
    int next()
    {
        state = state * 214013u + 2531011u;
        return int((state >> 16) & 0x7FFF);
    }

private:
    uint32_t state;
};

void* lzmaAlloc(void*, size_t count, size_t size)
{
    if (size != 0 && count > SIZE_MAX / size)
        return nullptr;
    return getMalloc()->malloc(count * size);
}

void lzmaFree(void*, void* p)
{
    if (p)
        getMalloc()->free(p);
}

const lzma_allocator kLzmaAllocator = {lzmaAlloc, lzmaFree, nullptr};

struct EngineBuffer
{
    explicit EngineBuffer(size_t size) : data(static_cast<uint8_t*>(getMalloc()->malloc(size)))
    {
        if (!data)
            throw std::bad_alloc();
    }
    ~EngineBuffer() { getMalloc()->free(data); }
    EngineBuffer(const EngineBuffer&) = delete;
    EngineBuffer& operator=(const EngineBuffer&) = delete;
    uint8_t* data;
};

// Ends the liblzma coder however the transform leaves.
struct LzmaStream
{
    LzmaStream() { stream.allocator = &kLzmaAllocator; }
    ~LzmaStream() { lzma_end(&stream); }
    LzmaStream(const LzmaStream&) = delete;
    LzmaStream& operator=(const LzmaStream&) = delete;
    lzma_stream stream = LZMA_STREAM_INIT;
};

uint32_t readLE32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void writeLE(uint8_t* p, uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        p[i] = uint8_t(value >> (8 * i));
}

// Reads until count bytes arrived or the stream gives no more.
size_t readFully(DataStream& stream, void* buf, size_t count)
{
    size_t done = 0;
    while (done < count)
    {
        const size_t got = stream.read(static_cast<uint8_t*>(buf) + done, count - done);
        if (got == 0)
            break;
        done += got;
    }
    return done;
}

// The input itself when its whole content is in memory, else a memory copy named like it.
DataStreamPtr inMemory(const DataStreamPtr& input)
{
    if (input->isInMemory() && input->getPtr())
        return input;
    DataStreamPtr source = input;
    return DataStreamPtr(new MemoryDataStream(input->getName(), source));
}

} // namespace

// The per-thread encoder: a liblzma stream whose allocations are reused by every compression of the thread.
struct LzmaEncoderHandle : public AllocatedObject<CategorisedAllocPolicy<MEMCATEGORY_GENERAL>>
{
    LzmaStream coder;
};

void DataStreamSink::Append(const char* bytes, size_t n)
{
    if (target)
        target->write(bytes, n);
}

VemrixCodec::VemrixCodec()
{
    KeyGenerator generator(kKeySeed);
    uint8_t table[kKeyTable];
    for (uint8_t& entry : table)
        entry = uint8_t(generator.next());
    scrambleKey = table[size_t(generator.next()) % kKeyTable];
    packageMagic[0] = uint8_t(scrambleKey ^ kMagicXor[0]);
    packageMagic[1] = uint8_t(scrambleKey ^ kMagicXor[1]);
    DataStream::setScrambleKey(scrambleKey);
}

VemrixCodec::~VemrixCodec()
{
    TLSSlot<SharedPtr<LzmaEncoderHandle>>::remove(this);
}

bool VemrixCodec::isPackageMagic(const uint8_t bytes[2]) const
{
    return bytes[0] == packageMagic[0] && bytes[1] == packageMagic[1];
}

void VemrixCodec::scramble(void* data, size_t length) const
{
    auto* bytes = static_cast<uint8_t*>(data);
    for (size_t i = 0; i < length; ++i)
        bytes[i] ^= scrambleKey;
}

DataStreamPtr VemrixCodec::copyStream(const DataStreamPtr& input, const DataStreamPtr& output) const
{
    uint8_t buffer[kCopyPiece];
    while (!input->eof())
    {
        const size_t got = input->read(buffer, sizeof(buffer));
        if (got == 0)
            break;
        output->write(buffer, got);
    }
    return output;
}

DataStreamPtr VemrixCodec::decompressSnappy(const DataStreamPtr& input, const DataStreamPtr& output) const
{
    DataStreamPtr source = inMemory(input);
    const char* compressed = reinterpret_cast<const char*>(source->getPtr());
    const size_t compressedSize = source->size();
    char* target = reinterpret_cast<char*>(output->getPtr());
    size_t declared = 0;
    // The declared length must be exactly the room the caller made, so the decoder cannot write past it.
    if (!target || !snappy::GetUncompressedLength(compressed, compressedSize, &declared) || declared != output->size())
        return DataStreamPtr();
    if (!snappy::RawUncompress(compressed, compressedSize, target))
        return DataStreamPtr();
    return output;
}

DataStreamPtr VemrixCodec::compressSnappy(const DataStreamPtr& input, const DataStreamPtr& output) const
{
    DataStreamPtr source = inMemory(input);
    snappy::ByteArraySource bytes(reinterpret_cast<const char*>(source->getPtr()), source->size());
    DataStreamSink sink(output);
    snappy::Compress(&bytes, &sink);
    return output;
}

DataStreamPtr VemrixCodec::decompressLZMA(const DataStreamPtr& input, const DataStreamPtr& output) const
{
    uint8_t header[kLzmaHeader];
    if (readFully(*input, header, kLzmaHeader) != kLzmaHeader)
        return DataStreamPtr();
    uint64_t size = 0;
    for (int i = 0; i < 8; ++i)
        size |= uint64_t(header[5 + i]) << (8 * i);
    const bool known = size != kUnknownSize;
    if (known && size == 0)
        return output;

    lzma_options_lzma options{};
    uint32_t props = header[0];
    if (props >= 9 * 5 * 5)
        return DataStreamPtr();
    options.lc = props % 9;
    props /= 9;
    options.lp = props % 5;
    options.pb = props / 5;
    options.dict_size = std::max<uint32_t>(readLE32(header + 1), LZMA_DICT_SIZE_MIN);
    // No match reaches back further than the content, so a smaller dictionary decodes the same.
    if (known && size < options.dict_size)
        options.dict_size = std::max<uint32_t>(uint32_t(size), LZMA_DICT_SIZE_MIN);
    if (options.dict_size > kMaxDictionary)
        return DataStreamPtr();
    options.ext_flags = LZMA_LZMA1EXT_ALLOW_EOPM;
    options.ext_size_low = uint32_t(size);
    options.ext_size_high = uint32_t(size >> 32);
    const lzma_filter filters[] = {{LZMA_FILTER_LZMA1EXT, &options}, {LZMA_VLI_UNKNOWN, nullptr}};

    LzmaStream coder;
    lzma_stream& strm = coder.stream;
    if (lzma_raw_decoder(&strm, filters) != LZMA_OK)
        return DataStreamPtr();

    EngineBuffer in(kLzmaBuffer);
    EngineBuffer out(kLzmaBuffer);
    uint64_t produced = 0;
    bool inputEnded = false;
    for (;;)
    {
        if (strm.avail_in == 0 && !inputEnded)
        {
            strm.next_in = in.data;
            strm.avail_in = input->read(in.data, kLzmaBuffer);
            inputEnded = strm.avail_in == 0;
        }
        size_t room = kLzmaBuffer;
        if (known)
            room = size_t(std::min<uint64_t>(room, size - produced));
        strm.next_out = out.data;
        strm.avail_out = room;
        const size_t before = strm.avail_in;
        const lzma_ret ret = lzma_code(&strm, LZMA_RUN);
        const size_t made = room - strm.avail_out;
        if (made > 0)
        {
            if (output->write(out.data, made) != made)
                return DataStreamPtr();
            produced += made;
        }
        if (ret == LZMA_STREAM_END)
            return !known || produced == size ? output : DataStreamPtr();
        if (ret != LZMA_OK)
            return DataStreamPtr();
        if (known && produced == size)
            return output;
        // No progress with the input used up: the data ended before its size or its end marker.
        if (made == 0 && before == strm.avail_in && inputEnded)
            return DataStreamPtr();
    }
}

DataStreamPtr VemrixCodec::compressLZMA(const DataStreamPtr& input, const DataStreamPtr& output)
{
    SharedPtr<LzmaEncoderHandle>& slot = TLSSlot<SharedPtr<LzmaEncoderHandle>>::get(this);
    if (!slot)
        slot.bind(new LzmaEncoderHandle);
    SharedPtr<LzmaEncoderHandle> encoder = slot;
    lzma_stream& strm = encoder->coder.stream;

    const uint64_t size = uint32_t(input->size());
    lzma_options_lzma options{};
    lzma_lzma_preset(&options, 5);
    // Level 5 of the stand-alone layout: a 16 MiB dictionary, cut down to the content it has to cover.
    options.dict_size = uint32_t(std::clamp<uint64_t>(size, LZMA_DICT_SIZE_MIN, 1u << 24));
    options.nice_len = 32;
    options.mf = LZMA_MF_BT4;
    options.mode = LZMA_MODE_NORMAL;
    options.ext_flags = 0; // the size in the header ends the data, no end marker
    const lzma_filter filters[] = {{LZMA_FILTER_LZMA1EXT, &options}, {LZMA_VLI_UNKNOWN, nullptr}};
    if (lzma_raw_encoder(&strm, filters) != LZMA_OK)
        return DataStreamPtr();

    uint8_t header[kLzmaHeader];
    header[0] = uint8_t((options.pb * 5 + options.lp) * 9 + options.lc);
    writeLE(header + 1, options.dict_size, 4);
    writeLE(header + 5, size, 8);
    if (output->write(header, kLzmaHeader) != kLzmaHeader)
        return DataStreamPtr();

    EngineBuffer in(kLzmaBuffer);
    EngineBuffer out(kLzmaBuffer);
    uint64_t consumed = 0;
    lzma_action action = LZMA_RUN;
    strm.avail_in = 0;
    for (;;)
    {
        if (strm.avail_in == 0 && action == LZMA_RUN)
        {
            strm.next_in = in.data;
            strm.avail_in = input->read(in.data, kLzmaBuffer);
            consumed += strm.avail_in;
            if (strm.avail_in == 0)
                action = LZMA_FINISH;
        }
        strm.next_out = out.data;
        strm.avail_out = kLzmaBuffer;
        const lzma_ret ret = lzma_code(&strm, action);
        const size_t made = kLzmaBuffer - strm.avail_out;
        if (made > 0 && output->write(out.data, made) != made)
            return DataStreamPtr();
        if (ret == LZMA_STREAM_END)
            break;
        if (ret != LZMA_OK)
            return DataStreamPtr();
    }
    // A stream whose content differs from its declared size would not decode to what was read.
    return consumed == size ? output : DataStreamPtr();
}

} // namespace Vela
