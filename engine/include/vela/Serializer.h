// The common base of the engine's chunked files (meshes and skeletons): the file header (id 0x1000 and a version
// line), the byte order of the file, six-byte chunk headers and the encoding of every primitive value. Files are
// written in the writer's order and read in either; reads go through the stream passed to each call, writes to
// the serializer's output stream.
#pragma once

#include "vela/AllocatedObject.h"
#include "vela/DataStream.h"
#include "vela/Quaternion.h"
#include "vela/String.h"
#include "vela/Vector3.h"
#include "vela/VelaName.h"

#include <cstddef>
#include <cstdint>

namespace Vela
{

class Serializer : public AllocatedObject<CategorisedAllocPolicy<MEMCATEGORY_GENERAL>>
{
public:
    enum Endian
    {
        ENDIAN_NATIVE = 0,
        ENDIAN_BIG = 1,
        ENDIAN_LITTLE = 2
    };

    static constexpr uint16_t HEADER_STREAM_ID = 0x1000;
    static constexpr uint16_t OTHER_ENDIAN_HEADER_STREAM_ID = 0x0010;
    static constexpr uint32_t STREAM_OVERHEAD_SIZE = 6;

    Serializer();
    virtual ~Serializer();
    Serializer(const Serializer&) = delete;
    Serializer& operator=(const Serializer&) = delete;

    const String& getVersion() const { return version; }
    bool getFlipEndian() const { return flipBytes; }
    uint32_t getCurrentChunkLength() const { return currentChunkLength; }
    uint32_t getChunkStart() const { return chunkStart; }
    void setOutputStream(const DataStreamPtr& stream) { outputStream = stream; }
    const DataStreamPtr& getOutputStream() const { return outputStream; }

protected:
    virtual void writeFileHeader();
    virtual void writeChunkHeader(uint16_t id, uint32_t length);
    // Throws InternalErrorException for a wrong header id or another version line.
    virtual void readFileHeader(DataStreamPtr& stream);
    // Stores the chunk start and length; answers the id.
    virtual uint16_t readChunkHeader(DataStreamPtr& stream);
    virtual void flipEndianForWrite(void* data, size_t size, size_t count);
    virtual void flipEndianForRead(void* data, size_t size, size_t count);
    virtual void swapBytes(void* data, size_t size);
    virtual void swapBytes(void* data, size_t size, size_t count);
    // 0 native and 2 little clear the flip flag, 1 big sets it.
    virtual void determineEndianness(int mode);
    // From the first two bytes of a stream at its start; throws InvalidParametersException otherwise.
    virtual void determineEndianness(DataStreamPtr& stream);

    void writeUInt16s(const uint16_t* values, size_t count);
    void writeUInt32s(const uint32_t* values, size_t count);
    void writeFloats(const float* values, size_t count);
    void writeFloats(const double* values, size_t count);
    void writeBool(const bool* value);
    void writeRaw(const void* data, size_t size, size_t count);
    void writeString(const String& text);
    void writeVector3(const Vector3& v);
    void writeQuaternion(const Quaternion& q);
    void writeName(const TVelaName& name);

    // Every reader checks the bytes it gets: a short read throws InternalErrorException, so that a truncated
    // file never leaves values half read.
    void readBool(DataStreamPtr& stream, bool* value);
    void readUInt16s(DataStreamPtr& stream, uint16_t* dest, size_t count);
    void readUInt32s(DataStreamPtr& stream, uint32_t* dest, size_t count);
    void readFloats(DataStreamPtr& stream, float* dest, size_t count);
    void readFloats(DataStreamPtr& stream, double* dest, size_t count);
    void readVector3(DataStreamPtr& stream, Vector3& v);
    void readQuaternion(DataStreamPtr& stream, Quaternion& q);
    // Up to the next newline (consumed), without a carriage return before it.
    String readLine(DataStreamPtr& stream);
    // count bytes (below 256), up to the first NUL.
    String readFixedString(DataStreamPtr& stream, size_t count);
    // Reads exactly count bytes; throws on a short read.
    void readExact(DataStreamPtr& stream, void* dest, size_t count);
    // The bytes left in the stream (0 when its size is unknown and it is at its end).
    static uint64_t bytesLeft(const DataStreamPtr& stream);
    // At the end: a file stream only reports its end after a read went past it, so the size counts too.
    static bool atEnd(const DataStreamPtr& stream)
    {
        return stream->eof() || (stream->size() > 0 && stream->tell() >= stream->size());
    }

    // Chunks nest by order: reads the headers that follow while the stream goes on and accept(id) holds,
    // calling read(id) for each; the first other header is stepped back over for the enclosing reader.
    template <class Accept, class Read>
    void readChildChunks(DataStreamPtr& stream, Accept accept, Read read)
    {
        if (atEnd(stream))
            return;
        uint16_t id = readChunkHeader(stream);
        while (!atEnd(stream) && accept(id))
        {
            read(id);
            if (!atEnd(stream))
                id = readChunkHeader(stream);
        }
        if (!atEnd(stream))
            stream->skip(-int32_t(STREAM_OVERHEAD_SIZE));
    }

    uint32_t chunkStart = 0;
    uint32_t currentChunkLength = 0;
    DataStreamPtr outputStream;
    String version = "[Serializer_v1.00]";
    bool flipBytes = false;
};

// Sets the version "[Serializer_v1.00]" and nothing else.
class StaticBlockSerializer : public Serializer
{
public:
    StaticBlockSerializer() = default;
};

} // namespace Vela
