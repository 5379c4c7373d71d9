#include "vela/DefaultHardwareBufferManager.h"

#include "VelaLogCapture.h"

#include "vela/Exception.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace Vela;

namespace
{

// A "device" vertex buffer that records its raw locks, with a system-memory shadow when asked.
class DeviceVertexBuffer : public HardwareVertexBuffer
{
public:
    struct RawLock
    {
        size_t offset, length;
        LockOptions options;
    };

    DeviceVertexBuffer(size_t vertexSize, size_t count, Usage usage, bool shadow)
        : HardwareVertexBuffer(vertexSize, count, usage, false, shadow), memory(vertexSize * count)
    {
    }
    void* lockImpl(size_t offset, size_t length, LockOptions options) override
    {
        locks.push_back({offset, length, options});
        return memory.data() + offset;
    }
    void unlockImpl() override {}
    void readData(size_t offset, size_t length, void* dest) override
    {
        std::memcpy(dest, memory.data() + offset, length);
    }
    void writeData(size_t offset, size_t length, const void* source, bool) override
    {
        std::memcpy(memory.data() + offset, source, length);
    }

    std::vector<uint8_t> memory;
    std::vector<RawLock> locks;
};

TEST(HardwareBufferTest, ShadowMakesUsageWriteOnly)
{
    struct Case
    {
        HardwareBuffer::Usage usage;
        bool shadow;
        uint32_t reported;
    } cases[] = {{HardwareBuffer::HBU_STATIC, true, 5},
                 {HardwareBuffer::HBU_DYNAMIC, true, 6},
                 {HardwareBuffer::Usage(14), true, 14},
                 {HardwareBuffer::HBU_STATIC, false, 1},
                 {HardwareBuffer::HBU_DYNAMIC, false, 2}};
    for (const Case& c : cases)
        EXPECT_EQ(uint32_t(DeviceVertexBuffer(4, 4, c.usage, c.shadow).getUsage()), c.reported);

    EXPECT_EQ(
        DefaultHardwareIndexBuffer(HardwareIndexBuffer::IT_16BIT, 300, HardwareBuffer::HBU_STATIC).getSizeInBytes(),
        600u);
    EXPECT_EQ(
        DefaultHardwareIndexBuffer(HardwareIndexBuffer::IT_32BIT, 300, HardwareBuffer::HBU_STATIC).getSizeInBytes(),
        1200u);
}

TEST(HardwareBufferTest, ShadowRefreshesTheDeviceOverTheLockedRange)
{
    DeviceVertexBuffer buffer(4, 32, HardwareBuffer::HBU_STATIC, true); // 128 bytes

    // Reading costs no copy.
    buffer.lock(0, 128, HardwareBuffer::HBL_READ_ONLY);
    EXPECT_TRUE(buffer.isLocked());
    buffer.unlock();
    EXPECT_FALSE(buffer.isLocked());
    EXPECT_TRUE(buffer.locks.empty());

    // A write of 32 bytes at 16: exactly those bytes, with a normal lock.
    auto* p = static_cast<uint8_t*>(buffer.lock(16, 32, HardwareBuffer::HBL_NORMAL));
    std::memset(p, 0xAB, 32);
    buffer.unlock();
    ASSERT_EQ(buffer.locks.size(), 1u);
    EXPECT_EQ(buffer.locks[0].offset, 16u);
    EXPECT_EQ(buffer.locks[0].length, 32u);
    EXPECT_EQ(buffer.locks[0].options, HardwareBuffer::HBL_NORMAL);
    EXPECT_EQ(buffer.memory[16], 0xAB);
    EXPECT_EQ(buffer.memory[47], 0xAB);
    EXPECT_EQ(buffer.memory[48], 0);

    // The whole buffer goes with a discard lock.
    buffer.lock(HardwareBuffer::HBL_NORMAL);
    buffer.unlock();
    EXPECT_EQ(buffer.locks.back().options, HardwareBuffer::HBL_DISCARD);

    // Suppressed updates wait; the next unlock copies only its own range.
    buffer.suppressHardwareUpdate(true);
    std::memset(buffer.lock(0, 8, HardwareBuffer::HBL_NORMAL), 0x11, 8);
    buffer.unlock();
    EXPECT_EQ(buffer.locks.size(), 2u);
    EXPECT_EQ(buffer.memory[0], 0);
    buffer.suppressHardwareUpdate(false);
    EXPECT_EQ(buffer.locks.size(), 3u);
    EXPECT_EQ(buffer.memory[0], 0x11);
}

TEST(HardwareBufferTest, SystemMemoryBuffersCheckTheirRanges)
{
    DefaultHardwareVertexBuffer buffer(8, 4, HardwareBuffer::HBU_DYNAMIC);
    const uint8_t in[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    buffer.writeData(24, 8, in);
    uint8_t out[8] = {};
    buffer.readData(24, 8, out);
    EXPECT_EQ(std::memcmp(in, out, 8), 0);
    EXPECT_THROW(buffer.readData(25, 8, out), InvalidParametersException);
    EXPECT_THROW(buffer.lock(0, 33, HardwareBuffer::HBL_NORMAL), InvalidParametersException);

    DefaultHardwareVertexBuffer copy(8, 4, HardwareBuffer::HBU_DYNAMIC);
    copy.copyData(buffer, 24, 0, 8);
    copy.readData(0, 8, out);
    EXPECT_EQ(std::memcmp(in, out, 8), 0);
}

// A holder of lent copies that notes which ones were taken back.
struct Licensee : HardwareBufferLicensee
{
    void licenseExpired(HardwareBuffer* buffer) override { expired.push_back(buffer); }
    std::vector<HardwareBuffer*> expired;
};

TEST(HardwareBufferTest, ManagerTracksItsBuffers)
{
    DefaultHardwareBufferManager manager;
    EXPECT_EQ(HardwareBufferManager::getSingletonPtr(), &manager);
    {
        HardwareVertexBufferSharedPtr v = manager.createVertexBuffer(12, 10, HardwareBuffer::HBU_STATIC);
        HardwareIndexBufferSharedPtr i =
            manager.createIndexBuffer(HardwareIndexBuffer::IT_16BIT, 6, HardwareBuffer::HBU_STATIC);
        EXPECT_EQ(v->getSizeInBytes(), 120u);
        EXPECT_TRUE(v->isSystemMemory());
        EXPECT_EQ(manager.getVertexBufferCount(), 1u);
        EXPECT_EQ(manager.getIndexBufferCount(), 1u);
    }
    EXPECT_EQ(manager.getVertexBufferCount(), 0u);
    EXPECT_EQ(manager.getIndexBufferCount(), 0u);
}

TEST(HardwareBufferTest, LentCopiesExpireUnlessTouched)
{
    DefaultHardwareBufferManager manager;
    Licensee holder;
    HardwareVertexBufferSharedPtr source = manager.createVertexBuffer(12, 4, HardwareBuffer::HBU_STATIC);
    std::memset(source->lock(HardwareBuffer::HBL_DISCARD), 0x5A, 48);
    source->unlock();

    HardwareVertexBufferSharedPtr automatic =
        manager.allocateVertexBufferCopy(source, HardwareBufferManager::BLT_AUTOMATIC_RELEASE, &holder, true);
    uint8_t byte = 0;
    automatic->readData(47, 1, &byte);
    EXPECT_EQ(byte, 0x5A);
    EXPECT_EQ(uint32_t(automatic->getUsage()), 14u);
    HardwareVertexBufferSharedPtr manual =
        manager.allocateVertexBufferCopy(source, HardwareBufferManager::BLT_MANUAL_RELEASE, &holder);
    EXPECT_NE(manual.get(), automatic.get());
    EXPECT_EQ(manager.getVertexBufferCount(), 3u);

    for (int frame = 0; frame < 4; ++frame)
        manager._releaseBufferCopies(false);
    EXPECT_TRUE(holder.expired.empty());
    manager._releaseBufferCopies(false); // the fifth pass without a touch
    EXPECT_EQ(holder.expired, std::vector<HardwareBuffer*>{automatic.get()});
    EXPECT_EQ(manager.getFreeCopyCount(), 1u);

    // The free copy serves the next checkout; touching keeps it licensed.
    HardwareVertexBufferSharedPtr again =
        manager.allocateVertexBufferCopy(source, HardwareBufferManager::BLT_AUTOMATIC_RELEASE, &holder);
    EXPECT_EQ(again.get(), automatic.get());
    for (int frame = 0; frame < 10; ++frame)
    {
        manager.touchVertexBufferCopy(again);
        manager._releaseBufferCopies(false);
    }
    EXPECT_EQ(holder.expired.size(), 1u);

    // A forced pass takes back the automatic licence but never the manual one; copies still held elsewhere
    // survive the free pass.
    CapturedLog log;
    manager._releaseBufferCopies(true);
    EXPECT_EQ(holder.expired.size(), 2u);
    EXPECT_EQ(manager.getLicensedCopyCount(), 1u);
    EXPECT_EQ(manager.getFreeCopyCount(), 1u);
    EXPECT_TRUE(log.collector().contains("HardwareBufferManager: No unused temporary vertex buffers found."));
    automatic.setNull();
    again.setNull();
    manager._releaseBufferCopies(true);
    EXPECT_TRUE(log.collector().contains("HardwareBufferManager: Freed 1 unused temporary vertex buffers."));
    EXPECT_EQ(manager.getFreeCopyCount(), 0u);

    manager.releaseVertexBufferCopy(manual);
    EXPECT_EQ(holder.expired.back(), manual.get());
    EXPECT_EQ(manager.getFreeCopyCount(), 1u);
}

TEST(HardwareBufferTest, DestroyingTheSourceRevokesItsCopies)
{
    DefaultHardwareBufferManager manager;
    Licensee holder;
    HardwareVertexBufferSharedPtr source = manager.createVertexBuffer(12, 4, HardwareBuffer::HBU_STATIC);
    HardwareVertexBuffer* lent =
        manager.allocateVertexBufferCopy(source, HardwareBufferManager::BLT_MANUAL_RELEASE, &holder).get();
    manager.releaseVertexBufferCopy(manager.allocateVertexBufferCopy(
        source, HardwareBufferManager::BLT_AUTOMATIC_RELEASE, &holder)); // a second copy, now free
    holder.expired.clear();
    EXPECT_EQ(manager.getVertexBufferCount(), 3u);
    source.setNull();
    EXPECT_EQ(holder.expired, std::vector<HardwareBuffer*>{lent});
    EXPECT_EQ(manager.getLicensedCopyCount(), 0u);
    EXPECT_EQ(manager.getFreeCopyCount(), 0u);
    EXPECT_EQ(manager.getVertexBufferCount(), 0u);
}

} // namespace
