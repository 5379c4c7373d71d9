// Hardware buffers that live in system memory: the shadow copies of device buffers, and every buffer of a
// render system without a device.
#pragma once

#include "vela/HardwareBufferManager.h"

namespace Vela
{

class DefaultHardwareVertexBuffer : public HardwareVertexBuffer
{
public:
    DefaultHardwareVertexBuffer(size_t vertexSize, size_t numVertices, Usage usage);
    ~DefaultHardwareVertexBuffer() override;

    void readData(size_t offset, size_t length, void* dest) override;
    void writeData(size_t offset, size_t length, const void* source, bool discardWholeBuffer = false) override;
    void* lockImpl(size_t offset, size_t length, LockOptions options) override;
    void unlockImpl() override {}

private:
    unsigned char* data;
};

class DefaultHardwareIndexBuffer : public HardwareIndexBuffer
{
public:
    DefaultHardwareIndexBuffer(IndexType type, size_t numIndexes, Usage usage);
    ~DefaultHardwareIndexBuffer() override;

    void readData(size_t offset, size_t length, void* dest) override;
    void writeData(size_t offset, size_t length, const void* source, bool discardWholeBuffer = false) override;
    void* lockImpl(size_t offset, size_t length, LockOptions options) override;
    void unlockImpl() override {}

private:
    unsigned char* data;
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
