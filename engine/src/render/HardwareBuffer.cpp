#include "vela/HardwareBuffer.h"

#include "vela/DefaultHardwareBufferManager.h"
#include "vela/Exception.h"

#include <cstring>

namespace Vela
{
namespace
{

HardwareBuffer::Usage shadowedUsage(HardwareBuffer::Usage usage, bool useShadowBuffer)
{
    if (!useShadowBuffer)
        return usage;
    if (usage == HardwareBuffer::HBU_DYNAMIC)
        return HardwareBuffer::HBU_DYNAMIC_WRITE_ONLY;
    if (usage == HardwareBuffer::HBU_STATIC)
        return HardwareBuffer::HBU_STATIC_WRITE_ONLY;
    return usage;
}

} // namespace

HardwareBuffer::HardwareBuffer(Usage usage, bool systemMemory, bool useShadowBuffer)
    : usage(shadowedUsage(usage, useShadowBuffer)), systemMemory(systemMemory), useShadowBuffer(useShadowBuffer)
{
}

HardwareBuffer::~HardwareBuffer() = default;

bool HardwareBuffer::isLocked() const
{
    return locked || (useShadowBuffer && shadowBuffer && shadowBuffer->isLocked());
}

void* HardwareBuffer::lock(size_t offset, size_t length, LockOptions options)
{
    void* ret;
    if (useShadowBuffer && shadowBuffer)
    {
        if (options != HBL_READ_ONLY)
            shadowUpdated = true;
        ret = shadowBuffer->lock(offset, length, options);
    }
    else
    {
        ret = lockImpl(offset, length, options);
        locked = true;
    }
    lockStart = offset;
    lockSize = length;
    return ret;
}

void HardwareBuffer::unlock()
{
    if (useShadowBuffer && shadowBuffer && shadowBuffer->isLocked())
    {
        shadowBuffer->unlock();
        _updateFromShadow();
    }
    else
    {
        unlockImpl();
        locked = false;
    }
}

void HardwareBuffer::copyData(HardwareBuffer& source, size_t sourceOffset, size_t destOffset, size_t length,
                              bool discardWholeBuffer)
{
    const void* src = source.lock(sourceOffset, length, HBL_READ_ONLY);
    writeData(destOffset, length, src, discardWholeBuffer);
    source.unlock();
}

void HardwareBuffer::_updateFromShadow()
{
    if (!useShadowBuffer || !shadowBuffer || !shadowUpdated || suppressHardwareUpdateFlag)
        return;
    const void* src = shadowBuffer->lockImpl(lockStart, lockSize, HBL_READ_ONLY);
    const LockOptions options = (lockStart == 0 && lockSize == sizeInBytes) ? HBL_DISCARD : HBL_NORMAL;
    void* dest = lockImpl(lockStart, lockSize, options);
    std::memcpy(dest, src, lockSize);
    unlockImpl();
    shadowBuffer->unlockImpl();
    shadowUpdated = false;
}

void HardwareBuffer::suppressHardwareUpdate(bool suppress)
{
    suppressHardwareUpdateFlag = suppress;
    if (!suppress)
        _updateFromShadow();
}

HardwareVertexBuffer::HardwareVertexBuffer(size_t vertexSize, size_t numVertices, Usage usage, bool systemMemory,
                                           bool useShadowBuffer)
    : HardwareBuffer(usage, systemMemory, useShadowBuffer), numVertices(numVertices), vertexSize(vertexSize)
{
    sizeInBytes = vertexSize * numVertices;
    if (useShadowBuffer)
        shadowBuffer = new DefaultHardwareVertexBuffer(vertexSize, numVertices, HBU_DYNAMIC);
}

HardwareVertexBuffer::~HardwareVertexBuffer()
{
    if (HardwareBufferManager* manager = HardwareBufferManager::getSingletonPtr())
        manager->_notifyVertexBufferDestroyed(this);
    delete shadowBuffer;
}

HardwareIndexBuffer::HardwareIndexBuffer(IndexType type, size_t numIndexes, Usage usage, bool systemMemory,
                                         bool useShadowBuffer)
    : HardwareBuffer(usage, systemMemory, useShadowBuffer), indexType(type), numIndexes(numIndexes),
      indexSize(type == IT_32BIT ? 4 : 2)
{
    sizeInBytes = indexSize * numIndexes;
    if (useShadowBuffer)
        shadowBuffer = new DefaultHardwareIndexBuffer(type, numIndexes, HBU_DYNAMIC);
}

HardwareIndexBuffer::~HardwareIndexBuffer()
{
    if (HardwareBufferManager* manager = HardwareBufferManager::getSingletonPtr())
        manager->_notifyIndexBufferDestroyed(this);
    delete shadowBuffer;
}

} // namespace Vela
