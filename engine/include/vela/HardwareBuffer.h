// Vertex and index data that the graphics device reads. Every buffer follows one locking protocol, with an
// optional shadow copy in system memory that takes all reads and writes and refreshes the device copy when a
// writing lock ends.
#pragma once

#include "vela/AllocatedObject.h"
#include "vela/SharedPtr.h"

#include <cstddef>
#include <cstdint>

namespace Vela
{

class HardwareBuffer : public AllocatedObject<CategorisedAllocPolicy<MEMCATEGORY_GEOMETRY>>
{
public:
    enum Usage : uint32_t
    {
        HBU_STATIC = 1,
        HBU_DYNAMIC = 2,
        HBU_WRITE_ONLY = 4,
        HBU_DISCARDABLE = 8,
        HBU_STATIC_WRITE_ONLY = 5,
        HBU_DYNAMIC_WRITE_ONLY = 6,
        HBU_DYNAMIC_WRITE_ONLY_DISCARDABLE = 14
    };

    enum LockOptions : uint32_t
    {
        HBL_NORMAL = 0,
        HBL_DISCARD = 1, // the caller overwrites the whole locked range
        HBL_READ_ONLY = 2,
        HBL_NO_OVERWRITE = 3
    };

    // With a shadow buffer the device copy is never read, so plain static and dynamic become write-only.
    HardwareBuffer(Usage usage, bool systemMemory, bool useShadowBuffer);
    virtual ~HardwareBuffer();
    HardwareBuffer(const HardwareBuffer&) = delete;
    HardwareBuffer& operator=(const HardwareBuffer&) = delete;

    // Locks the shadow when there is one (a writing lock marks the device copy stale), else the buffer itself.
    virtual void* lock(size_t offset, size_t length, LockOptions options);
    void* lock(LockOptions options) { return lock(0, sizeInBytes, options); }
    // Unlocking a locked shadow refreshes the device copy over the locked range.
    virtual void unlock();
    virtual void readData(size_t offset, size_t length, void* dest) = 0;
    virtual void writeData(size_t offset, size_t length, const void* source, bool discardWholeBuffer = false) = 0;
    virtual void copyData(HardwareBuffer& source, size_t sourceOffset, size_t destOffset, size_t length,
                          bool discardWholeBuffer = false);
    virtual void _updateFromShadow();

    // The raw lock and unlock of the buffer itself, bypassing the shadow.
    virtual void* lockImpl(size_t offset, size_t length, LockOptions options) = 0;
    virtual void unlockImpl() = 0;

    bool isLocked() const;
    size_t getSizeInBytes() const { return sizeInBytes; }
    Usage getUsage() const { return usage; }
    bool isSystemMemory() const { return systemMemory; }
    bool hasShadowBuffer() const { return useShadowBuffer; }
    void suppressHardwareUpdate(bool suppress);

protected:
    size_t sizeInBytes = 0;
    Usage usage;
    bool locked = false;
    size_t lockStart = 0;
    size_t lockSize = 0;
    bool systemMemory;
    bool useShadowBuffer;
    HardwareBuffer* shadowBuffer = nullptr;
    bool shadowUpdated = false;
    bool suppressHardwareUpdateFlag = false;
};

class HardwareVertexBuffer : public HardwareBuffer
{
public:
    HardwareVertexBuffer(size_t vertexSize, size_t numVertices, Usage usage, bool systemMemory, bool useShadowBuffer);
    // Leaves the manager's set and deletes the shadow.
    ~HardwareVertexBuffer() override;

    size_t getVertexSize() const { return vertexSize; }
    size_t getNumVertices() const { return numVertices; }

protected:
    size_t numVertices;
    size_t vertexSize;
};

class HardwareIndexBuffer : public HardwareBuffer
{
public:
    enum IndexType : uint32_t
    {
        IT_16BIT = 0,
        IT_32BIT = 1
    };

    HardwareIndexBuffer(IndexType type, size_t numIndexes, Usage usage, bool systemMemory, bool useShadowBuffer);
    ~HardwareIndexBuffer() override;

    IndexType getType() const { return indexType; }
    size_t getNumIndexes() const { return numIndexes; }
    size_t getIndexSize() const { return indexSize; }

protected:
    IndexType indexType;
    size_t numIndexes;
    size_t indexSize;
};

using HardwareVertexBufferSharedPtr = SharedPtr<HardwareVertexBuffer>;
using HardwareIndexBufferSharedPtr = SharedPtr<HardwareIndexBuffer>;

} // namespace Vela
