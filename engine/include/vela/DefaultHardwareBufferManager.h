// Hardware buffers that live in system memory: the shadow copies of device buffers, and every buffer of a
// render system without a device.
#pragma once

#include "vela/HardwareBufferManager.h"

namespace Vela
{

// A vertex or index buffer whose bytes lie in engine memory; every access is checked against its size.
template <class Base>
class SystemMemoryBuffer : public Base
{
public:
    void readData(size_t offset, size_t length, void* dest) override;
    void writeData(size_t offset, size_t length, const void* source, bool discardWholeBuffer = false) override;
    void* lockImpl(size_t offset, size_t length, HardwareBuffer::LockOptions options) override;
    void unlockImpl() override {}

protected:
    template <class... Args>
    explicit SystemMemoryBuffer(Args... args);
    ~SystemMemoryBuffer() override;

private:
    unsigned char* data;
};

class DefaultHardwareVertexBuffer : public SystemMemoryBuffer<HardwareVertexBuffer>
{
public:
    DefaultHardwareVertexBuffer(size_t vertexSize, size_t numVertices, Usage usage)
        : SystemMemoryBuffer(vertexSize, numVertices, usage)
    {
    }
};

class DefaultHardwareIndexBuffer : public SystemMemoryBuffer<HardwareIndexBuffer>
{
public:
    DefaultHardwareIndexBuffer(IndexType type, size_t numIndexes, Usage usage)
        : SystemMemoryBuffer(type, numIndexes, usage)
    {
    }
};

class DefaultHardwareBufferManager : public HardwareBufferManager
{
protected:
    HardwareVertexBufferSharedPtr createVertexBufferImpl(size_t vertexSize, size_t numVertices,
                                                         HardwareBuffer::Usage usage, bool useShadowBuffer) override;
    HardwareIndexBufferSharedPtr createIndexBufferImpl(HardwareIndexBuffer::IndexType type, size_t numIndexes,
                                                       HardwareBuffer::Usage usage, bool useShadowBuffer) override;
};

} // namespace Vela
