#include "vela/Serializer.h"

#include "vela/Exception.h"

#include <cstring>
#include <memory>
#include <vector>

namespace Vela
{

namespace
{
constexpr const char* kFile = "VelaSerializer";

bool hostIsLittleEndian()
{
    const uint16_t probe = 1;
    unsigned char first;
    std::memcpy(&first, &probe, 1);
    return first == 1;
}
} // namespace

Serializer::Serializer() = default;

Serializer::~Serializer() = default;

void Serializer::writeFileHeader()
{
    const uint16_t id = HEADER_STREAM_ID;
    writeUInt16s(&id, 1);
    writeString(version);
}

void Serializer::writeChunkHeader(uint16_t id, uint32_t length)
{
    writeUInt16s(&id, 1);
    writeUInt32s(&length, 1);
}

void Serializer::readFileHeader(DataStreamPtr& stream)
{
    uint16_t id = 0;
    readUInt16s(stream, &id, 1);
    if (id != HEADER_STREAM_ID)
        throw ExceptionFactory::create<Exception::ERR_INTERNAL_ERROR>("Invalid file: no header",
                                                                      "Serializer::readFileHeader", kFile, __LINE__);
    const String line = readLine(stream);
    if (line != version)
        throw ExceptionFactory::create<Exception::ERR_INTERNAL_ERROR>(
            "Invalid file: version incompatible, file reports " + line + " Serializer is version " + version,
            "Serializer::readFileHeader", kFile, __LINE__);
}

uint16_t Serializer::readChunkHeader(DataStreamPtr& stream)
{
    chunkStart = uint32_t(stream->tell());
    uint16_t id = 0;
    readExact(stream, &id, 2);
    flipEndianForRead(&id, 2, 1);
    readExact(stream, &currentChunkLength, 4);
    flipEndianForRead(&currentChunkLength, 4, 1);
    return id;
}

void Serializer::flipEndianForWrite(void* data, size_t size, size_t count)
{
    if (flipBytes)
        swapBytes(data, size, count);
}

void Serializer::flipEndianForRead(void* data, size_t size, size_t count)
{
    if (flipBytes)
        swapBytes(data, size, count);
}

void Serializer::swapBytes(void* data, size_t size)
{
    auto* bytes = static_cast<unsigned char*>(data);
    for (size_t i = 0; i < size / 2; ++i)
        std::swap(bytes[i], bytes[size - 1 - i]);
}

void Serializer::swapBytes(void* data, size_t size, size_t count)
{
    auto* bytes = static_cast<unsigned char*>(data);
    for (size_t i = 0; i < count; ++i)
        swapBytes(bytes + i * size, size);
}

void Serializer::determineEndianness(int mode)
{
    // The flag says whether the file's order differs from the host's.
    const bool little = hostIsLittleEndian();
    switch (mode)
    {
    case ENDIAN_NATIVE:
        flipBytes = false;
        break;
    case ENDIAN_BIG:
        flipBytes = little;
        break;
    case ENDIAN_LITTLE:
        flipBytes = !little;
        break;
    default:
        break;
    }
}

void Serializer::determineEndianness(DataStreamPtr& stream)
{
    if (stream->tell() != 0)
        throw ExceptionFactory::create<Exception::ERR_INVALIDPARAMS>(
            "Can only determine the endianness of the input stream if it is at the start",
            "Serializer::determineEndianness", kFile, __LINE__);
    uint16_t dest = 0;
    const size_t got = stream->read(&dest, 2);
    stream->skip(-int32_t(got));
    if (got == 2 && dest == HEADER_STREAM_ID)
        flipBytes = false;
    else if (got == 2 && dest == OTHER_ENDIAN_HEADER_STREAM_ID)
        flipBytes = true;
    else
        throw ExceptionFactory::create<Exception::ERR_INVALIDPARAMS>(
            "Can't find a header chunk to determine endianness", "Serializer::determineEndianness", kFile, __LINE__);
}

void Serializer::writeUInt16s(const uint16_t* values, size_t count)
{
    if (!flipBytes)
    {
        outputStream->write(values, 2 * count);
        return;
    }
    std::vector<uint16_t> copy(values, values + count);
    flipEndianForWrite(copy.data(), 2, count);
    outputStream->write(copy.data(), 2 * count);
}

void Serializer::writeUInt32s(const uint32_t* values, size_t count)
{
    if (!flipBytes)
    {
        outputStream->write(values, 4 * count);
        return;
    }
    std::vector<uint32_t> copy(values, values + count);
    flipEndianForWrite(copy.data(), 4, count);
    outputStream->write(copy.data(), 4 * count);
}

void Serializer::writeFloats(const float* values, size_t count)
{
    if (!flipBytes)
    {
        outputStream->write(values, 4 * count);
        return;
    }
    std::vector<float> copy(values, values + count);
    flipEndianForWrite(copy.data(), 4, count);
    outputStream->write(copy.data(), 4 * count);
}

void Serializer::writeFloats(const double* values, size_t count)
{
    std::vector<float> narrowed(values, values + count);
    flipEndianForWrite(narrowed.data(), 4, count);
    outputStream->write(narrowed.data(), 4 * count);
}

void Serializer::writeBool(const bool* value)
{
    const unsigned char byte = *value ? 1 : 0;
    outputStream->write(&byte, 1);
}

void Serializer::writeRaw(const void* data, size_t size, size_t count)
{
    outputStream->write(data, size * count);
}

void Serializer::writeString(const String& text)
{
    outputStream->write(text.data(), text.size());
    const char newline = '\n';
    outputStream->write(&newline, 1);
}

void Serializer::writeVector3(const Vector3& v)
{
    writeFloats(v.ptr(), 3);
}

void Serializer::writeQuaternion(const Quaternion& q)
{
    const float values[4] = {q.x, q.y, q.z, q.w};
    writeFloats(values, 4);
}

void Serializer::writeName(const TVelaName& name)
{
    writeString(name.toString());
}

void Serializer::readExact(DataStreamPtr& stream, void* dest, size_t count)
{
    if (count == 0)
        return;
    if (stream->read(dest, count) != count)
        throw ExceptionFactory::create<Exception::ERR_INTERNAL_ERROR>(
            "Unexpected end of file " + stream->getName().toString(), "Serializer::readExact", kFile, __LINE__);
}

uint64_t Serializer::bytesLeft(const DataStreamPtr& stream)
{
    const uint64_t size = stream->size(), at = stream->tell();
    return size > at ? size - at : 0;
}

void Serializer::readBool(DataStreamPtr& stream, bool* value)
{
    unsigned char byte = 0;
    readExact(stream, &byte, 1);
    *value = byte != 0;
}

void Serializer::readUInt16s(DataStreamPtr& stream, uint16_t* dest, size_t count)
{
    readExact(stream, dest, 2 * count);
    flipEndianForRead(dest, 2, count);
}

void Serializer::readUInt32s(DataStreamPtr& stream, uint32_t* dest, size_t count)
{
    readExact(stream, dest, 4 * count);
    flipEndianForRead(dest, 4, count);
}

void Serializer::readFloats(DataStreamPtr& stream, float* dest, size_t count)
{
    readExact(stream, dest, 4 * count);
    flipEndianForRead(dest, 4, count);
}

void Serializer::readFloats(DataStreamPtr& stream, double* dest, size_t count)
{
    std::vector<float> stored(count);
    readFloats(stream, stored.data(), count);
    for (size_t i = 0; i < count; ++i)
        dest[i] = stored[i];
}

void Serializer::readVector3(DataStreamPtr& stream, Vector3& v)
{
    float values[3];
    readFloats(stream, values, 3);
    v = Vector3(values[0], values[1], values[2]);
}

void Serializer::readQuaternion(DataStreamPtr& stream, Quaternion& q)
{
    float values[4];
    readFloats(stream, values, 4);
    q.x = values[0];
    q.y = values[1];
    q.z = values[2];
    q.w = values[3];
}

String Serializer::readLine(DataStreamPtr& stream)
{
    const size_t before = stream->tell();
    String line = stream->getLine(false);
    // Every string ends in a newline: a stream that ends first was cut short.
    if (stream->tell() - before <= line.size())
        throw ExceptionFactory::create<Exception::ERR_INTERNAL_ERROR>("Unexpected end of stream in a string",
                                                                      "Serializer::readLine", kFile, __LINE__);
    return line;
}

String Serializer::readFixedString(DataStreamPtr& stream, size_t count)
{
    char buffer[256] = {};
    if (count > 255)
        count = 255;
    readExact(stream, buffer, count);
    buffer[count] = 0;
    return String(buffer);
}

} // namespace Vela
