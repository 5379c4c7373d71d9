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

template <class Base>
template <class... Args>
SystemMemoryBuffer<Base>::SystemMemoryBuffer(Args... args)
    : Base(args..., true, false), data(allocateBuffer(this->sizeInBytes))
{
}

template <class Base>
SystemMemoryBuffer<Base>::~SystemMemoryBuffer()
{
    freeAligned16(data);
}

template <class Base>
void SystemMemoryBuffer<Base>::readData(size_t offset, size_t length, void* dest)
{
    checkRange(offset, length, this->sizeInBytes, "SystemMemoryBuffer::readData");
    std::memcpy(dest, data + offset, length);
}

template <class Base>
void SystemMemoryBuffer<Base>::writeData(size_t offset, size_t length, const void* source, bool)
{
    checkRange(offset, length, this->sizeInBytes, "SystemMemoryBuffer::writeData");
    std::memcpy(data + offset, source, length);
}

template <class Base>
void* SystemMemoryBuffer<Base>::lockImpl(size_t offset, size_t length, HardwareBuffer::LockOptions)
{
    checkRange(offset, length, this->sizeInBytes, "SystemMemoryBuffer::lock");
    return data + offset;
}

template class SystemMemoryBuffer<HardwareVertexBuffer>;
template class SystemMemoryBuffer<HardwareIndexBuffer>;
template SystemMemoryBuffer<HardwareVertexBuffer>::SystemMemoryBuffer(size_t, size_t, HardwareBuffer::Usage);
template SystemMemoryBuffer<HardwareIndexBuffer>::SystemMemoryBuffer(HardwareIndexBuffer::IndexType, size_t,
                                                                     HardwareBuffer::Usage);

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
