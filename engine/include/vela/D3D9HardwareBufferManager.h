// Vertex and index buffers in Direct3D 9 buffers, and the hardware buffer manager that makes them. Discardable
// buffers live in the default pool, which a lost device takes with it: process-wide registries keep them so that
// they can be released before the device is reset and made again (empty) after it.
#pragma once

#include "vela/HardwareBufferManager.h"
#include "vela/ListIterator.h"

#include "plat/d3d9.h"

#include <set>

namespace Vela
{

// What a vertex and an index buffer in one Direct3D 9 buffer share: the buffer, its pool, the lock and the
// release and restore around a device reset.
template <class Base, class D3DBuffer>
class D3D9HardwareBufferOf : public Base
{
public:
    // Ranges outside the buffer and buffers released with the device are refused like a failed lock.
    void* lockImpl(size_t offset, size_t length, HardwareBuffer::LockOptions options) override;
    void unlockImpl() override;
    void readData(size_t offset, size_t length, void* dest) override;
    void writeData(size_t offset, size_t length, const void* source, bool discardWholeBuffer = false) override;

    bool releaseIfDefaultPool();
    // Made again empty; false outside the default pool.
    bool recreateIfDefaultPool(plat::IDirect3DDevice9* device);
    plat::D3DPOOL getD3DPool() const { return d3dPool; }

protected:
    template <class... BaseArgs>
    explicit D3D9HardwareBufferOf(plat::D3DPOOL pool, BaseArgs... args) : Base(args...), d3dPool(pool)
    {
    }

    plat::HRESULT create(plat::IDirect3DDevice9* device);
    void releaseD3DBuffer();

    D3DBuffer* d3dBuffer = nullptr;
    plat::D3DPOOL d3dPool;
};

extern template class D3D9HardwareBufferOf<HardwareVertexBuffer, plat::IDirect3DVertexBuffer9>;
extern template class D3D9HardwareBufferOf<HardwareIndexBuffer, plat::IDirect3DIndexBuffer9>;

class D3D9HardwareVertexBuffer : public D3D9HardwareBufferOf<HardwareVertexBuffer, plat::IDirect3DVertexBuffer9>
{
public:
    // Sizes beyond 4 GiB are refused like a failed creation.
    D3D9HardwareVertexBuffer(size_t vertexSize, size_t numVertices, Usage usage, plat::IDirect3DDevice9* device,
                             bool useShadowBuffer);
    ~D3D9HardwareVertexBuffer() override;

    plat::IDirect3DVertexBuffer9* getD3D9VertexBuffer() const { return d3dBuffer; }
};

class D3D9HardwareIndexBuffer : public D3D9HardwareBufferOf<HardwareIndexBuffer, plat::IDirect3DIndexBuffer9>
{
public:
    D3D9HardwareIndexBuffer(IndexType type, size_t numIndexes, Usage usage, plat::IDirect3DDevice9* device,
                            bool useSystemMemory, bool useShadowBuffer);
    ~D3D9HardwareIndexBuffer() override;

    plat::IDirect3DIndexBuffer9* getD3DIndexBuffer() const { return d3dBuffer; }
};

class D3D9HardwareBufferManager : public HardwareBufferManager
{
public:
    using VertexBufferIterator = ListIterator<std::set<D3D9HardwareVertexBuffer*>>;
    using IndexBufferIterator = ListIterator<std::set<D3D9HardwareIndexBuffer*>>;

    explicit D3D9HardwareBufferManager(plat::IDirect3DDevice9* device);
    ~D3D9HardwareBufferManager() override;

    // Before and after a device reset: the registered default-pool buffers, counted and logged.
    void releaseDefaultPoolResources();
    void recreateDefaultPoolResources();

    static VertexBufferIterator getUnmanagedVertexBufferIterator();
    static IndexBufferIterator getUnmanagedIndexBufferIterator();
    static size_t getUnmanagedVertexBufferCount();
    static size_t getUnmanagedIndexBufferCount();

    plat::IDirect3DDevice9* getDevice() const { return device; }
    void _setDevice(plat::IDirect3DDevice9* newDevice) { device = newDevice; }

protected:
    VertexDeclaration* createVertexDeclarationImpl() override;
    void destroyVertexDeclarationImpl(VertexDeclaration* declaration) override;
    void releaseVertexDeclarationImpl(VertexDeclaration* declaration) override;
    // A shadow buffer is kept only for discardable buffers; index buffers never keep one.
    HardwareVertexBufferSharedPtr createVertexBufferImpl(size_t vertexSize, size_t numVertices,
                                                         HardwareBuffer::Usage usage, bool useShadowBuffer) override;
    HardwareIndexBufferSharedPtr createIndexBufferImpl(HardwareIndexBuffer::IndexType type, size_t numIndexes,
                                                       HardwareBuffer::Usage usage, bool useShadowBuffer) override;

private:
    plat::IDirect3DDevice9* device;
};

} // namespace Vela
