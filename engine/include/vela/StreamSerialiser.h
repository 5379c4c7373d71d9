// Chunked binary records over a data stream. A chunk is a 14-byte header (identifier, version, length of
// what follows, checksum of those three) and its data, which may hold nested chunks. An optional header
// chunk (identifier 1) first in the stream fixes the byte order and whether reals are 4 or 8 bytes.
#pragma once

#include "vela/AllocatedObject.h"
#include "vela/DataStream.h"
#include "vela/Math.h"
#include "vela/STLAllocator.h"
#include "vela/String.h"
#include "vela/VelaName.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <vector>

namespace Vela
{

class AxisAlignedBox;
class AxisAlignedBox2D;
class Matrix3;
class Matrix4;
class Plane;
class Quaternion;
class Ray;
class Sphere;
class Vector2;
class Vector3;
class Vector4;

class StreamSerialiser : public AllocatedObject<CategorisedAllocPolicy<MEMCATEGORY_GENERAL>>
{
public:
    enum Endian
    {
        ENDIAN_AUTO = 0, // settled by the header chunk
        ENDIAN_BIG = 1,
        ENDIAN_LITTLE = 2
    };

    enum RealStorageFormat
    {
        REAL_FLOAT = 0,
        REAL_DOUBLE = 1
    };

    struct Chunk
    {
        uint32_t id = 0;
        uint16_t version = 1;
        uint32_t length = 0; // bytes after the header, nested chunks included
        size_t offset = 0;   // stream position of the header
    };

    static constexpr uint32_t CHUNK_HEADER_SIZE = 14;
    static constexpr uint32_t HEADER_ID = 1;
    static constexpr uint32_t REVERSE_HEADER_ID = 0x01000000;

    // Throws InvalidStateException for a null stream. Files use ENDIAN_AUTO with the header; headerless
    // records need a fixed order.
    StreamSerialiser(const DataStreamPtr& stream, Endian endianMode = ENDIAN_AUTO, bool autoHeader = true);
    virtual ~StreamSerialiser();
    StreamSerialiser(const StreamSerialiser&) = delete;
    StreamSerialiser& operator=(const StreamSerialiser&) = delete;

    virtual Endian getEndian() const;

    // The next chunk when it has this identifier and a version up to maxVersion, else null: another
    // identifier leaves the stream before it; a newer version is logged and skipped.
    virtual const Chunk* readChunkBegin(uint32_t id, uint16_t maxVersion, const String& msg = String());
    virtual const Chunk* readChunkBegin();
    // Closes the innermost chunk and moves back to its header.
    virtual void undoReadChunk(uint32_t id);
    // 0 at the end of the stream.
    virtual uint32_t peekNextChunkID();
    // Closes the innermost chunk and moves to its end unless the reader is already past it.
    virtual void readChunkEnd(uint32_t id);
    // The next chunk's whole size, header included; 0 at the end of the stream.
    virtual size_t peekNextChunkSize();
    // Copies the next chunk, header included, as stored; 0 when it has another identifier.
    virtual size_t readNextWholeChunk(void* buf, uint32_t bufSize, uint32_t id);
    // At the end of the innermost chunk (the identifier is not compared); at the end of the stream when
    // no chunk is open.
    virtual bool isEndOfChunk(uint32_t id);
    virtual bool eof() const;
    virtual const Chunk* getCurrentChunk() const;
    virtual void writeChunkBegin(uint32_t id, uint16_t version = 1);
    virtual void writeChunkEnd(uint32_t id);

    // count elements of size bytes each, in the stream's byte order.
    virtual void writeData(const void* buf, size_t size, size_t count);
    virtual void write(const bool* val, size_t count = 1);
    virtual void write(const Radian* angle, size_t count = 1);
    virtual void write(const Ray* ray, size_t count = 1);
    virtual void write(const Plane* plane, size_t count = 1);
    virtual void write(const Sphere* sphere, size_t count = 1);
    virtual void write(const AxisAlignedBox2D* box, size_t count = 1);
    virtual void write(const AxisAlignedBox* box, size_t count = 1);
    virtual void write(const WString* string);
    virtual void write(const String* string);
    virtual void write(const Matrix4* m, size_t count = 1);
    virtual void write(const Matrix3* m, size_t count = 1);
    virtual void write(const Quaternion* q, size_t count = 1);
    virtual void write(const Vector4* vec, size_t count = 1);
    virtual void write(const Vector3* vec, size_t count = 1);
    virtual void write(const Vector2* vec, size_t count = 1);
    virtual void write(const Real* val, size_t count = 1);

    // A short read leaves the rest of the destination as it was.
    virtual void readData(void* buf, size_t size, size_t count);
    virtual void read(bool* val, size_t count = 1);
    virtual void read(Radian* angle, size_t count = 1);
    virtual void read(Ray* ray, size_t count = 1);
    virtual void read(Plane* plane, size_t count = 1);
    virtual void read(Sphere* sphere, size_t count = 1);
    virtual void read(AxisAlignedBox2D* box, size_t count = 1);
    virtual void read(AxisAlignedBox* box, size_t count = 1);
    virtual void read(WString* string);
    virtual void read(String* string);
    virtual void read(Matrix4* m, size_t count = 1);
    virtual void read(Matrix3* m, size_t count = 1);
    virtual void read(Quaternion* q, size_t count = 1);
    virtual void read(Vector4* vec, size_t count = 1);
    virtual void read(Vector3* vec, size_t count = 1);
    virtual void read(Vector2* vec, size_t count = 1);
    virtual void read(Real* val, size_t count = 1);

    uint32_t getCurrentChunkID() const;
    // Bytes a reader may still take: to the end of the innermost chunk, else to the end of the stream (the
    // largest size when the stream cannot tell its size).
    size_t getBytesLeft() const;
    // Bytes read or written in the innermost chunk's data; 0 when none is open.
    size_t getOffsetFromChunkStart() const;
    // The first four characters as the identifier's bytes from the lowest: "RESR" is 0x52534552.
    static uint32_t makeIdentifier(const String& code);

    // Names are stored as their text; reading interns them, splitting off a trailing number.
    void writeName(const TVelaName& name);
    void readName(TVelaName& name);
    TVelaName readName();
    void writeNames(const std::vector<TVelaName>& names);
    void readNames(std::vector<TVelaName>& names);
    void writeStrings(const StringVector& strings);
    void readStrings(StringVector& strings);
    // Pairs in key order; on reading a later pair wins over an earlier one with the same key.
    void writeStringMap(const std::map<String, String>& map);
    void readStringMap(std::map<String, String>& map);
    String readString();

    // Single values.
    void writeUInt16(uint16_t value);
    void writeUInt32(uint32_t value);
    void writeBool(bool value);
    void writeReal(Real value);
    uint16_t readUInt16();
    uint32_t readUInt32();
    bool readBool();
    Real readReal();

protected:
    virtual Chunk readChunkImpl();
    virtual void writeChunkImpl(uint32_t id, uint16_t version);
    virtual void readHeader();
    virtual void writeHeader();
    virtual uint32_t calculateChecksum(const Chunk* c);
    virtual void checkStream(bool failOnEof = false, bool validateReadable = false,
                             bool validateWriteable = false) const;
    virtual void flipEndian(void* data, size_t size);
    virtual void flipEndian(void* data, size_t size, size_t count);
    virtual void determineEndianness();
    virtual Chunk popChunk(uint32_t id);
    virtual void writeFloatsAsDoubles(const float* val, size_t count);
    virtual void writeDoublesAsFloats(const double* val, size_t count);
    virtual void readFloatsAsDoubles(double* val, size_t count);
    virtual void readDoublesAsFloats(float* val, size_t count);

    DataStreamPtr stream;
    Endian endian;
    bool flipEndianness = false;
    bool readWriteHeader;
    RealStorageFormat realFormat = REAL_FLOAT;
    // Held by value: the records of open chunks stay where they are while inner chunks come and go.
    std::deque<Chunk, STLAllocator<Chunk>> chunkStack;

private:
    // checkStream for reading, then the raw bytes; answers the count delivered.
    size_t readBytes(void* buf, size_t count);
    // A text of count units (String or WString) read in bounded pieces, so that a damaged length costs no more
    // than the data.
    template <class Text>
    void readText(Text& text, uint32_t count);
    void throwEndianUnknown(const char* source) const;
    // Reads the header chunk when one is still due; throws while the byte order is unknown.
    void readHeaderIfDue(const char* source);
    // The next chunk's header, the stream left where it was.
    Chunk peekChunkHeader();
    String streamName() const;
};

} // namespace Vela
