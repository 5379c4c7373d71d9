#include "vela/StreamSerialiser.h"
#include "base/EngineInternal.h"

#include "vela/AxisAlignedBox.h"
#include "vela/Exception.h"
#include "vela/FastHash.h"
#include "vela/LogManager.h"
#include "vela/Matrix3.h"
#include "vela/Matrix4.h"
#include "vela/Plane.h"
#include "vela/Quaternion.h"
#include "vela/Ray.h"
#include "vela/Sphere.h"
#include "vela/Vector2.h"
#include "vela/Vector3.h"
#include "vela/Vector4.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <string>

namespace Vela
{

namespace
{

// The throw site the serialiser's messages have always named.
constexpr const char* kSerialiserFile = "src/VelaBase/VelaStreamSerialiser";

// Texts are read in pieces of this many elements, so that a damaged length allocates no more than the
// stream delivers.
constexpr size_t kTextPiece = 64 * 1024;

// Names up to this length are read on the stack.
constexpr size_t kNameBuffer = 256;

// Values made of reals go through the real writer in batches of this many values.
constexpr size_t kBatch = 64;

[[noreturn]] void fail(const String& description, const char* source, int line)
{
    throw ExceptionFactory::create<Exception::ERR_INVALID_STATE>(description, source, kSerialiserFile, line);
}

// A scratch block: on the stack when small, else from the engine allocator.
template <class T, size_t N = 64>
class Scratch
{
public:
    explicit Scratch(size_t count)
    {
        if (count > N)
        {
            heap.reset(static_cast<T*>(getMalloc()->malloc(count * sizeof(T))));
            if (!heap)
                throw std::bad_alloc();
            ptr = heap.get();
        }
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    T* get() { return ptr; }
    T& operator[](size_t i) { return ptr[i]; }

private:
    T local[N];
    std::unique_ptr<T[], detail::EngineFree> heap;
    T* ptr = local;
};

template <size_t N, class T, class Get>
void writeReals(StreamSerialiser& s, const T* values, size_t count, Get get)
{
    Real buf[N * kBatch];
    while (count > 0)
    {
        const size_t n = std::min(count, kBatch);
        for (size_t i = 0; i < n; ++i)
            get(values[i], buf + i * N);
        s.write(buf, n * N);
        values += n;
        count -= n;
    }
}

// The destination's own values go into the batch first, so that what a short read misses stays as it was.
template <size_t N, class T, class Get, class Set>
void readReals(StreamSerialiser& s, T* values, size_t count, Get get, Set set)
{
    Real buf[N * kBatch];
    while (count > 0)
    {
        const size_t n = std::min(count, kBatch);
        for (size_t i = 0; i < n; ++i)
            get(values[i], buf + i * N);
        s.read(buf, n * N);
        for (size_t i = 0; i < n; ++i)
            set(values[i], buf + i * N);
        values += n;
        count -= n;
    }
}

void getV2(const Vector2& v, Real* o)
{
    o[0] = v.x;
    o[1] = v.y;
}
void setV2(Vector2& v, const Real* o)
{
    v = Vector2(o[0], o[1]);
}
void getV3(const Vector3& v, Real* o)
{
    o[0] = v.x;
    o[1] = v.y;
    o[2] = v.z;
}
void setV3(Vector3& v, const Real* o)
{
    v = Vector3(o[0], o[1], o[2]);
}
void getV4(const Vector4& v, Real* o)
{
    o[0] = v.x;
    o[1] = v.y;
    o[2] = v.z;
    o[3] = v.w;
}
void setV4(Vector4& v, const Real* o)
{
    v = Vector4(o[0], o[1], o[2], o[3]);
}
// Quaternions w first.
void getQuaternion(const Quaternion& q, Real* o)
{
    o[0] = q.w;
    o[1] = q.x;
    o[2] = q.y;
    o[3] = q.z;
}
void setQuaternion(Quaternion& q, const Real* o)
{
    q = Quaternion(o[0], o[1], o[2], o[3]);
}
void getRadian(const Radian& a, Real* o)
{
    o[0] = a.valueRadians();
}
void setRadian(Radian& a, const Real* o)
{
    a = Radian(o[0]);
}
void getRay(const Ray& r, Real* o)
{
    getV3(r.getOrigin(), o);
    getV3(r.getDirection(), o + 3);
}
void setRay(Ray& r, const Real* o)
{
    Vector3 v;
    setV3(v, o);
    r.setOrigin(v);
    setV3(v, o + 3);
    r.setDirection(v);
}
void getPlane(const Plane& p, Real* o)
{
    getV3(p.normal, o);
    o[3] = p.d;
}
void setPlane(Plane& p, const Real* o)
{
    setV3(p.normal, o);
    p.d = o[3];
}
void getSphere(const Sphere& s, Real* o)
{
    getV3(s.getCenter(), o);
    o[3] = s.getRadius();
}
void setSphere(Sphere& s, const Real* o)
{
    Vector3 c;
    setV3(c, o);
    s.setCenter(c);
    s.setRadius(o[3]);
}

// Matrices row by row.
template <class M, size_t N>
void getRows(const M& m, Real* o)
{
    for (size_t r = 0; r < N; ++r)
        std::memcpy(o + r * N, m[r], N * sizeof(Real));
}
template <class M, size_t N>
void setRows(M& m, const Real* o)
{
    for (size_t r = 0; r < N; ++r)
        std::memcpy(m[r], o + r * N, N * sizeof(Real));
}

// Boxes as their infinite flag and corners.
template <class Box>
void writeBoxes(StreamSerialiser& s, const Box* box, size_t count)
{
    for (size_t i = 0; i < count; ++i)
    {
        const bool infinite = box[i].isInfinite();
        s.write(&infinite);
        s.write(&box[i].getMinimum());
        s.write(&box[i].getMaximum());
    }
}

// An infinite box keeps its corners.
template <class Box>
void readBoxes(StreamSerialiser& s, Box* box, size_t count)
{
    for (size_t i = 0; i < count; ++i)
    {
        bool infinite = false;
        auto minimum = box[i].getMinimum();
        auto maximum = box[i].getMaximum();
        s.read(&infinite);
        s.read(&minimum);
        s.read(&maximum);
        if (infinite)
            box[i].setInfinite();
        else
            box[i].setExtents(minimum, maximum);
    }
}

} // namespace

StreamSerialiser::StreamSerialiser(const DataStreamPtr& stream, Endian endianMode, bool autoHeader)
    : stream(stream), endian(endianMode), readWriteHeader(autoHeader)
{
    if (endian == ENDIAN_BIG)
        flipEndianness = true;
    checkStream(false, false, false);
}

StreamSerialiser::~StreamSerialiser()
{
    if (!chunkStack.empty())
    {
        detail::logDefault("Warning: stream " + streamName() + " was not fully read / written; " +
                           std::to_string(chunkStack.size()) + " chunks remain unterminated.");
    }
}

String StreamSerialiser::streamName() const
{
    return stream ? stream->getName().toString() : String();
}

uint32_t StreamSerialiser::makeIdentifier(const String& code)
{
    uint32_t id = 0;
    const size_t n = std::min<size_t>(code.size(), 4);
    for (size_t i = 0; i < n; ++i)
        id += uint32_t(int32_t(static_cast<signed char>(code[i]))) << (8 * i);
    return id;
}

StreamSerialiser::Endian StreamSerialiser::getEndian() const
{
    return endian;
}

uint32_t StreamSerialiser::getCurrentChunkID() const
{
    return chunkStack.empty() ? 0 : chunkStack.back().id;
}

size_t StreamSerialiser::getOffsetFromChunkStart() const
{
    checkStream();
    if (chunkStack.empty())
        return 0;
    const size_t pos = stream->tell();
    const size_t offset = chunkStack.back().offset;
    return pos >= offset + CHUNK_HEADER_SIZE ? pos - offset - CHUNK_HEADER_SIZE : 0;
}

size_t StreamSerialiser::getBytesLeft() const
{
    checkStream();
    const size_t pos = stream->tell();
    if (!chunkStack.empty())
    {
        const uint64_t end = uint64_t(chunkStack.back().offset) + CHUNK_HEADER_SIZE + chunkStack.back().length;
        return pos < end ? size_t(end - pos) : 0;
    }
    if (stream->size() == 0)
        return SIZE_MAX;
    return pos < stream->size() ? stream->size() - pos : 0;
}

const StreamSerialiser::Chunk* StreamSerialiser::getCurrentChunk() const
{
    return chunkStack.empty() ? nullptr : &chunkStack.back();
}

void StreamSerialiser::throwEndianUnknown(const char* source) const
{
    fail("Endian mode has not been determined, did you disable header without setting?:" + streamName(), source,
         __LINE__);
}

void StreamSerialiser::readHeaderIfDue(const char* source)
{
    if (readWriteHeader)
        readHeader();
    if (endian == ENDIAN_AUTO)
        throwEndianUnknown(source);
}

StreamSerialiser::Chunk StreamSerialiser::peekChunkHeader()
{
    const size_t pos = stream->tell();
    const Chunk c = readChunkImpl();
    stream->seek(pos);
    return c;
}

// ---------------------------------------------------------------------------------------------------------------
// Chunks

const StreamSerialiser::Chunk* StreamSerialiser::readChunkBegin()
{
    readHeaderIfDue("StreamSerialiser::readChunkBegin");
    chunkStack.push_back(readChunkImpl());
    return &chunkStack.back();
}

const StreamSerialiser::Chunk* StreamSerialiser::readChunkBegin(uint32_t id, uint16_t maxVersion, const String& msg)
{
    const Chunk* c = readChunkBegin();
    if (c->id != id)
    {
        undoReadChunk(c->id);
        return nullptr;
    }
    if (c->version > maxVersion)
    {
        detail::logDefault("Error: " + msg + " : File " + streamName() + " Data version is " +
                           std::to_string(c->version) + " but this software can only read " + "up to version " +
                           std::to_string(maxVersion));
        readChunkEnd(c->id);
        return nullptr;
    }
    return c;
}

void StreamSerialiser::undoReadChunk(uint32_t id)
{
    const Chunk c = popChunk(id);
    checkStream();
    stream->seek(c.offset);
}

uint32_t StreamSerialiser::peekNextChunkID()
{
    checkStream();
    if (stream->eof())
        return 0;
    readHeaderIfDue("StreamSerialiser::peekNextChunkID");
    const size_t pos = stream->tell();
    uint32_t id = 0;
    readData(&id, sizeof id, 1);
    stream->seek(pos);
    return id;
}

void StreamSerialiser::readChunkEnd(uint32_t id)
{
    const Chunk c = popChunk(id);
    checkStream();
    // A reader already past the end stays where it is.
    const uint64_t end = uint64_t(c.offset) + CHUNK_HEADER_SIZE + c.length;
    if (stream->tell() < end)
        stream->seek(size_t(end));
}

size_t StreamSerialiser::peekNextChunkSize()
{
    checkStream();
    if (stream->eof())
        return 0;
    readHeaderIfDue("StreamSerialiser::peekNextChunkID");
    return size_t(peekChunkHeader().length) + CHUNK_HEADER_SIZE;
}

size_t StreamSerialiser::readNextWholeChunk(void* buf, uint32_t bufSize, uint32_t id)
{
    checkStream();
    readHeaderIfDue("StreamSerialiser::readNextWholeChunk");
    const Chunk c = peekChunkHeader();
    if (c.id != id)
        return 0;
    const size_t whole = size_t(c.length) + CHUNK_HEADER_SIZE;
    if (bufSize < whole)
        fail("buf的大小小于需要读取的数据大小:" + streamName(), "StreamSerialiser::readNextWholeChunk", __LINE__);
    return stream->read(buf, whole);
}

bool StreamSerialiser::isEndOfChunk(uint32_t)
{
    if (chunkStack.empty())
        return eof();
    const Chunk& c = chunkStack.back();
    return stream->tell() == uint64_t(c.offset) + CHUNK_HEADER_SIZE + c.length;
}

bool StreamSerialiser::eof() const
{
    checkStream();
    return stream->eof();
}

void StreamSerialiser::writeChunkBegin(uint32_t id, uint16_t version)
{
    checkStream(false, false, true);
    if (readWriteHeader)
        writeHeader();
    if (endian == ENDIAN_AUTO)
        throwEndianUnknown("StreamSerialiser::writeChunkBegin");
    writeChunkImpl(id, version);
}

void StreamSerialiser::writeChunkEnd(uint32_t id)
{
    checkStream(false, false, true);
    Chunk c = popChunk(id);
    const size_t end = stream->tell();
    c.length = uint32_t(end - c.offset - CHUNK_HEADER_SIZE);
    stream->seek(c.offset + 6);
    writeData(&c.length, sizeof c.length, 1);
    const uint32_t checksum = calculateChecksum(&c);
    writeData(&checksum, sizeof checksum, 1);
    stream->seek(end);
}

StreamSerialiser::Chunk StreamSerialiser::readChunkImpl()
{
    Chunk header;
    header.offset = stream->tell();
    uint32_t checksum = 0;
    readData(&header.id, sizeof header.id, 1);
    readData(&header.version, sizeof header.version, 1);
    readData(&header.length, sizeof header.length, 1);
    readData(&checksum, sizeof checksum, 1);
    if (checksum != calculateChecksum(&header))
    {
        fail("Corrupt chunk detected in stream " + streamName() + " at byte " + std::to_string(header.offset),
             "StreamSerialiser::readChunkImpl", __LINE__);
    }
    return header;
}

void StreamSerialiser::writeChunkImpl(uint32_t id, uint16_t version)
{
    Chunk c;
    c.id = id;
    c.version = version;
    c.offset = stream->tell();
    chunkStack.push_back(c);
    const uint32_t zero = 0;
    writeData(&id, sizeof id, 1);
    writeData(&version, sizeof version, 1);
    writeData(&zero, sizeof zero, 1);
    writeData(&zero, sizeof zero, 1);
}

void StreamSerialiser::readHeader()
{
    // The identifier's raw bytes tell the byte order.
    uint32_t marker = 0;
    const size_t got = stream->read(&marker, sizeof marker);
    stream->skip(-int32_t(got));
    if (got == sizeof marker && marker == HEADER_ID)
        flipEndianness = false;
    else if (got == sizeof marker && marker == REVERSE_HEADER_ID)
        flipEndianness = true;
    else
        fail("Cannot determine endian mode because header is missing:" + streamName(), "StreamSerialiser::readHeader",
             __LINE__);
    determineEndianness();
    readWriteHeader = false;
    readChunkBegin();
    bool doubles = false;
    read(&doubles);
    realFormat = doubles ? REAL_DOUBLE : REAL_FLOAT;
    readChunkEnd(HEADER_ID);
}

void StreamSerialiser::writeHeader()
{
    if (endian == ENDIAN_AUTO)
        determineEndianness();
    writeChunkImpl(HEADER_ID, 1);
    const bool doubles = realFormat == REAL_DOUBLE;
    write(&doubles);
    writeChunkEnd(HEADER_ID);
    readWriteHeader = false;
}

uint32_t StreamSerialiser::calculateChecksum(const Chunk* c)
{
    // The values as held in memory, whatever the stream's byte order.
    uint32_t hash = FastHash(reinterpret_cast<const char*>(&c->id), sizeof c->id, 0);
    hash = FastHash(reinterpret_cast<const char*>(&c->version), sizeof c->version, hash);
    return FastHash(reinterpret_cast<const char*>(&c->length), sizeof c->length, hash);
}

void StreamSerialiser::checkStream(bool failOnEof, bool validateReadable, bool validateWriteable) const
{
    if (!stream)
        fail("Invalid operation, stream is null", "StreamSerialiser::checkStream", __LINE__);
    if (failOnEof && stream->eof())
        fail("Invalid operation, end of file on stream:" + streamName(), "StreamSerialiser::checkStream", __LINE__);
    if (validateReadable && !stream->isReadable())
        fail("Invalid operation, file is not readable:" + streamName(), "StreamSerialiser::checkStream", __LINE__);
    if (validateWriteable && !stream->isWriteable())
        fail("Invalid operation, file is not writeable:" + streamName(), "StreamSerialiser::checkStream", __LINE__);
}

void StreamSerialiser::flipEndian(void* data, size_t size)
{
    flipEndian(data, size, 1);
}

void StreamSerialiser::flipEndian(void* data, size_t size, size_t count)
{
    if (size < 2)
        return;
    auto* p = static_cast<unsigned char*>(data);
    for (size_t i = 0; i < count; ++i, p += size)
        std::reverse(p, p + size);
}

void StreamSerialiser::determineEndianness()
{
    endian = flipEndianness ? ENDIAN_BIG : ENDIAN_LITTLE;
}

StreamSerialiser::Chunk StreamSerialiser::popChunk(uint32_t id)
{
    if (chunkStack.empty())
        fail("No active chunk!:" + streamName(), "StreamSerialiser::popChunk", __LINE__);
    const Chunk c = chunkStack.back();
    if (c.id != id)
        fail("Incorrect chunk id!:" + streamName(), "StreamSerialiser::popChunk", __LINE__);
    chunkStack.pop_back();
    return c;
}

// ---------------------------------------------------------------------------------------------------------------
// Raw data

void StreamSerialiser::writeData(const void* buf, size_t size, size_t count)
{
    checkStream(false, false, true);
    const size_t total = size * count;
    if (!flipEndianness || size < 2)
    {
        stream->write(buf, total);
        return;
    }
    Scratch<unsigned char, 256> copy(total);
    std::memcpy(copy.get(), buf, total);
    flipEndian(copy.get(), size, count);
    stream->write(copy.get(), total);
}

size_t StreamSerialiser::readBytes(void* buf, size_t count)
{
    checkStream(true, true, false);
    return stream->read(buf, count);
}

void StreamSerialiser::readData(void* buf, size_t size, size_t count)
{
    const size_t got = readBytes(buf, size * count);
    // Only whole elements that arrived; the rest of the destination keeps its old content.
    if (flipEndianness && size > 1)
        flipEndian(buf, size, std::min(got / size, count));
}

void StreamSerialiser::writeFloatsAsDoubles(const float* val, size_t count)
{
    Scratch<double> tmp(count);
    for (size_t i = 0; i < count; ++i)
        tmp[i] = double(val[i]);
    writeData(tmp.get(), sizeof(double), count);
}

void StreamSerialiser::writeDoublesAsFloats(const double* val, size_t count)
{
    Scratch<float> tmp(count);
    for (size_t i = 0; i < count; ++i)
        tmp[i] = float(val[i]);
    writeData(tmp.get(), sizeof(float), count);
}

void StreamSerialiser::readFloatsAsDoubles(double* val, size_t count)
{
    Scratch<float> tmp(count);
    for (size_t i = 0; i < count; ++i)
        tmp[i] = float(val[i]);
    readData(tmp.get(), sizeof(float), count);
    for (size_t i = 0; i < count; ++i)
        val[i] = double(tmp[i]);
}

void StreamSerialiser::readDoublesAsFloats(float* val, size_t count)
{
    Scratch<double> tmp(count);
    for (size_t i = 0; i < count; ++i)
        tmp[i] = double(val[i]);
    readData(tmp.get(), sizeof(double), count);
    for (size_t i = 0; i < count; ++i)
        val[i] = float(tmp[i]);
}

// ---------------------------------------------------------------------------------------------------------------
// Values

void StreamSerialiser::write(const Real* val, size_t count)
{
    if (realFormat == REAL_DOUBLE)
        writeFloatsAsDoubles(val, count);
    else
        writeData(val, sizeof(Real), count);
}

void StreamSerialiser::read(Real* val, size_t count)
{
    if (realFormat == REAL_DOUBLE)
        readDoublesAsFloats(val, count);
    else
        readData(val, sizeof(Real), count);
}

void StreamSerialiser::write(const bool* val, size_t count)
{
    uint8_t buf[256];
    while (count > 0)
    {
        const size_t n = std::min(count, sizeof buf);
        for (size_t i = 0; i < n; ++i)
            buf[i] = val[i] ? 1 : 0;
        writeData(buf, 1, n);
        val += n;
        count -= n;
    }
}

void StreamSerialiser::read(bool* val, size_t count)
{
    uint8_t buf[256];
    bool first = true;
    while (count > 0)
    {
        const size_t n = std::min(count, sizeof buf);
        // Only what arrived is assigned: the destination may be uninitialised. As with one read of the whole
        // array, only the first piece meets the end-of-file check.
        const size_t got = first ? readBytes(buf, n) : stream->read(buf, n);
        first = false;
        for (size_t i = 0; i < got; ++i)
            val[i] = buf[i] == 1; // only the byte 1 is true
        if (got < n)
            return;
        val += n;
        count -= n;
    }
}

void StreamSerialiser::write(const Radian* angle, size_t count)
{
    writeReals<1>(*this, angle, count, getRadian);
}

void StreamSerialiser::read(Radian* angle, size_t count)
{
    readReals<1>(*this, angle, count, getRadian, setRadian);
}

void StreamSerialiser::write(const Ray* ray, size_t count)
{
    writeReals<6>(*this, ray, count, getRay);
}

void StreamSerialiser::read(Ray* ray, size_t count)
{
    readReals<6>(*this, ray, count, getRay, setRay);
}

void StreamSerialiser::write(const Plane* plane, size_t count)
{
    writeReals<4>(*this, plane, count, getPlane);
}

void StreamSerialiser::read(Plane* plane, size_t count)
{
    readReals<4>(*this, plane, count, getPlane, setPlane);
}

void StreamSerialiser::write(const Sphere* sphere, size_t count)
{
    writeReals<4>(*this, sphere, count, getSphere);
}

void StreamSerialiser::read(Sphere* sphere, size_t count)
{
    readReals<4>(*this, sphere, count, getSphere, setSphere);
}

void StreamSerialiser::write(const AxisAlignedBox2D* box, size_t count)
{
    writeBoxes(*this, box, count);
}

void StreamSerialiser::read(AxisAlignedBox2D* box, size_t count)
{
    readBoxes(*this, box, count);
}

void StreamSerialiser::write(const AxisAlignedBox* box, size_t count)
{
    writeBoxes(*this, box, count);
}

void StreamSerialiser::read(AxisAlignedBox* box, size_t count)
{
    readBoxes(*this, box, count);
}

void StreamSerialiser::write(const String* string)
{
    const uint32_t length = uint32_t(string->size());
    writeData(&length, sizeof length, 1);
    if (length)
        stream->write(string->data(), length);
}

void StreamSerialiser::read(String* string)
{
    uint32_t length = 0;
    readData(&length, sizeof length, 1);
    readText(*string, length);
}

void StreamSerialiser::write(const WString* string)
{
    // The units follow the stream's byte order, so that a swapped stream reads back what was written.
    const uint32_t count = uint32_t(string->size());
    writeData(&count, sizeof count, 1);
    if (count)
        writeData(string->data(), sizeof(char16_t), count);
}

void StreamSerialiser::read(WString* string)
{
    uint32_t count = 0;
    readData(&count, sizeof count, 1);
    readText(*string, count);
}

template <class Text>
void StreamSerialiser::readText(Text& text, uint32_t count)
{
    using Unit = typename Text::value_type;
    text.clear();
    size_t done = 0;
    while (done < count)
    {
        const size_t piece = std::min<size_t>(count - done, kTextPiece);
        text.resize(done + piece);
        // Only the first piece meets the end-of-file check, as one read of the whole text would.
        const size_t bytes = piece * sizeof(Unit);
        const size_t got = done == 0 ? readBytes(text.data(), bytes) : stream->read(text.data() + done, bytes);
        const size_t units = std::min(got / sizeof(Unit), piece);
        // Wide units follow the stream's byte order, so that a swapped stream reads back what was written.
        if (sizeof(Unit) > 1 && flipEndianness)
            flipEndian(text.data() + done, sizeof(Unit), units);
        done += units;
        if (got < bytes)
        {
            text.resize(done);
            break;
        }
    }
}

template void StreamSerialiser::readText(String&, uint32_t);
template void StreamSerialiser::readText(WString&, uint32_t);

void StreamSerialiser::write(const Matrix4* m, size_t count)
{
    writeReals<16>(*this, m, count, getRows<Matrix4, 4>);
}

void StreamSerialiser::read(Matrix4* m, size_t count)
{
    readReals<16>(*this, m, count, getRows<Matrix4, 4>, setRows<Matrix4, 4>);
}

void StreamSerialiser::write(const Matrix3* m, size_t count)
{
    writeReals<9>(*this, m, count, getRows<Matrix3, 3>);
}

void StreamSerialiser::read(Matrix3* m, size_t count)
{
    readReals<9>(*this, m, count, getRows<Matrix3, 3>, setRows<Matrix3, 3>);
}

void StreamSerialiser::write(const Quaternion* q, size_t count)
{
    writeReals<4>(*this, q, count, getQuaternion);
}

void StreamSerialiser::read(Quaternion* q, size_t count)
{
    readReals<4>(*this, q, count, getQuaternion, setQuaternion);
}

void StreamSerialiser::write(const Vector4* vec, size_t count)
{
    writeReals<4>(*this, vec, count, getV4);
}

void StreamSerialiser::read(Vector4* vec, size_t count)
{
    readReals<4>(*this, vec, count, getV4, setV4);
}

void StreamSerialiser::write(const Vector3* vec, size_t count)
{
    writeReals<3>(*this, vec, count, getV3);
}

void StreamSerialiser::read(Vector3* vec, size_t count)
{
    readReals<3>(*this, vec, count, getV3, setV3);
}

void StreamSerialiser::write(const Vector2* vec, size_t count)
{
    writeReals<2>(*this, vec, count, getV2);
}

void StreamSerialiser::read(Vector2* vec, size_t count)
{
    readReals<2>(*this, vec, count, getV2, setV2);
}

// ---------------------------------------------------------------------------------------------------------------
// Names, lists and single values

void StreamSerialiser::writeName(const TVelaName& name)
{
    const String text = name.toString();
    write(&text);
}

void StreamSerialiser::readName(TVelaName& name)
{
    uint32_t length = 0;
    readData(&length, sizeof length, 1);
    name = TVelaName();
    if (length == 0)
        return;
    if (length <= kNameBuffer)
    {
        char buf[kNameBuffer];
        const size_t got = readBytes(buf, length);
        if (got)
            name.init(buf, int(got), -1, NAME_ADD, true);
        return;
    }
    String text;
    readText(text, length);
    if (!text.empty())
        name.init(text.data(), int(std::min<size_t>(text.size(), INT32_MAX)), -1, NAME_ADD, true);
}

TVelaName StreamSerialiser::readName()
{
    TVelaName name;
    readName(name);
    return name;
}

void StreamSerialiser::writeNames(const std::vector<TVelaName>& names)
{
    const uint32_t count = uint32_t(names.size());
    writeData(&count, sizeof count, 1);
    for (const TVelaName& name : names)
        writeName(name);
}

void StreamSerialiser::readNames(std::vector<TVelaName>& names)
{
    // No room is reserved from the stored count: a damaged count ends at the end of the stream instead.
    const uint32_t count = readUInt32();
    for (uint32_t i = 0; i < count; ++i)
        names.push_back(readName());
}

void StreamSerialiser::writeStrings(const StringVector& strings)
{
    const uint32_t count = uint32_t(strings.size());
    writeData(&count, sizeof count, 1);
    for (const String& s : strings)
        write(&s);
}

void StreamSerialiser::readStrings(StringVector& strings)
{
    const uint32_t count = readUInt32();
    for (uint32_t i = 0; i < count; ++i)
        strings.push_back(readString());
}

void StreamSerialiser::writeStringMap(const std::map<String, String>& map)
{
    const uint32_t count = uint32_t(map.size());
    writeData(&count, sizeof count, 1);
    for (const auto& [key, value] : map)
    {
        write(&key);
        write(&value);
    }
}

void StreamSerialiser::readStringMap(std::map<String, String>& map)
{
    const uint32_t count = readUInt32();
    for (uint32_t i = 0; i < count; ++i)
    {
        String key = readString();
        map[key] = readString();
    }
}

String StreamSerialiser::readString()
{
    String s;
    read(&s);
    return s;
}

void StreamSerialiser::writeUInt16(uint16_t value)
{
    writeData(&value, sizeof value, 1);
}

void StreamSerialiser::writeUInt32(uint32_t value)
{
    writeData(&value, sizeof value, 1);
}

void StreamSerialiser::writeBool(bool value)
{
    write(&value);
}

void StreamSerialiser::writeReal(Real value)
{
    write(&value);
}

uint16_t StreamSerialiser::readUInt16()
{
    uint16_t value = 0;
    readData(&value, sizeof value, 1);
    return value;
}

uint32_t StreamSerialiser::readUInt32()
{
    uint32_t value = 0;
    readData(&value, sizeof value, 1);
    return value;
}

bool StreamSerialiser::readBool()
{
    bool value = false;
    read(&value);
    return value;
}

Real StreamSerialiser::readReal()
{
    Real value = 0;
    read(&value);
    return value;
}

} // namespace Vela
