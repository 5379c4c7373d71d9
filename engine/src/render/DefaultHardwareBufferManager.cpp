#include "vela/DefaultHardwareBufferManager.h"

#include "vela/Exception.h"

#include <cstring>
#include <new>

namespace Vela
{
namespace
{

unsigned char* allocateBuffer(size_t bytes)
{
    void* p = allocateAligned16(bytes ? bytes : 1);
    if (!p)
        throw std::bad_alloc();
    return static_cast<unsigned char*>(p);
}

void checkRange(size_t offset, size_t length, size_t size, const char* source)
{
    if (offset > size || length > size - offset)
        VELA_EXCEPT(Exception::ERR_INVALIDPARAMS, "Buffer range out of bounds", source);
}

} // namespace

DefaultHardwareVertexBuffer::DefaultHardwareVertexBuffer(size_t vertexSize, size_t numVertices, Usage usage)
    : HardwareVertexBuffer(vertexSize, numVertices, usage, true, false), data(allocateBuffer(sizeInBytes))
{
}

DefaultHardwareVertexBuffer::~DefaultHardwareVertexBuffer()
{
    freeAligned16(data);
}

void DefaultHardwareVertexBuffer::readData(size_t offset, size_t length, void* dest)
{
    checkRange(offset, length, sizeInBytes, "DefaultHardwareVertexBuffer::readData");
    std::memcpy(dest, data + offset, length);
}

void DefaultHardwareVertexBuffer::writeData(size_t offset, size_t length, const void* source, bool)
{
    checkRange(offset, length, sizeInBytes, "DefaultHardwareVertexBuffer::writeData");
    std::memcpy(data + offset, source, length);
}

void* DefaultHardwareVertexBuffer::lockImpl(size_t offset, size_t length, LockOptions)
{
    checkRange(offset, length, sizeInBytes, "DefaultHardwareVertexBuffer::lock");
    return data + offset;
}

DefaultHardwareIndexBuffer::DefaultHardwareIndexBuffer(IndexType type, size_t numIndexes, Usage usage)
    : HardwareIndexBuffer(type, numIndexes, usage, true, false), data(allocateBuffer(sizeInBytes))
{
}

DefaultHardwareIndexBuffer::~DefaultHardwareIndexBuffer()
{
    freeAligned16(data);
}

void DefaultHardwareIndexBuffer::readData(size_t offset, size_t length, void* dest)
{
    checkRange(offset, length, sizeInBytes, "DefaultHardwareIndexBuffer::readData");
    std::memcpy(dest, data + offset, length);
}

void DefaultHardwareIndexBuffer::writeData(size_t offset, size_t length, const void* source, bool)
{
    checkRange(offset, length, sizeInBytes, "DefaultHardwareIndexBuffer::writeData");
    std::memcpy(data + offset, source, length);
}

void* DefaultHardwareIndexBuffer::lockImpl(size_t offset, size_t length, LockOptions)
{
    checkRange(offset, length, sizeInBytes, "DefaultHardwareIndexBuffer::lock");
    return data + offset;
}

HardwareVertexBufferSharedPtr DefaultHardwareBufferManager::createVertexBufferImpl(size_t vertexSize,
                                                                                   size_t numVertices,
                                                                                   HardwareBuffer::Usage usage, bool)
{
    // System memory needs no shadow.
    return HardwareVertexBufferSharedPtr(new DefaultHardwareVertexBuffer(vertexSize, numVertices, usage));
}

HardwareIndexBufferSharedPtr DefaultHardwareBufferManager::createIndexBufferImpl(HardwareIndexBuffer::IndexType type,
                                                                                 size_t numIndexes,
                                                                                 HardwareBuffer::Usage usage, bool)
{
    return HardwareIndexBufferSharedPtr(new DefaultHardwareIndexBuffer(type, numIndexes, usage));
}

} // namespace Vela
