#include "vela/D3D9HardwareBufferManager.h"

#include "vela/D3D9Mappings.h"
#include "vela/D3D9RenderSystem.h"
#include "vela/D3D9VertexDeclaration.h"

#include "base/EngineInternal.h"

#include "plat/dxerr.h"
#include "plat/sync.h"

#include <cstdint>
#include <cstring>
#include <sstream>

namespace Vela
{

using detail::logDefault;
using namespace plat;

namespace
{

// The default-pool buffers alive, each set with its own lock.
template <class Buffer>
struct Registry
{
    plat::CriticalSection lock{4000};
    std::set<Buffer*> buffers;

    void add(Buffer* b)
    {
        plat::CriticalSectionGuard guard(lock);
        buffers.insert(b);
    }
    void remove(Buffer* b)
    {
        plat::CriticalSectionGuard guard(lock);
        buffers.erase(b);
    }
};

Registry<D3D9HardwareVertexBuffer>& vertexRegistry()
{
    static Registry<D3D9HardwareVertexBuffer> registry;
    return registry;
}

Registry<D3D9HardwareIndexBuffer>& indexRegistry()
{
    static Registry<D3D9HardwareIndexBuffer> registry;
    return registry;
}

String withDescription(const char* text, HRESULT hr)
{
    return String(text) + DXGetErrorDescription(hr);
}

// Direct3D sizes and offsets are 32-bit: anything larger is refused.
bool fitsDirect3D(uint64_t bytes)
{
    return bytes <= UINT32_MAX;
}

bool lockRangeValid(size_t offset, size_t length, size_t size)
{
    return uint64_t(offset) <= uint64_t(size) && uint64_t(length) <= uint64_t(size) - uint64_t(offset);
}

D3DPOOL poolFor(HardwareBuffer::Usage usage)
{
    return (usage & HardwareBuffer::HBU_DISCARDABLE) ? D3DPOOL_DEFAULT : D3DPOOL_MANAGED;
}

// The usage without the shadow buffer a non-discardable buffer does not keep.
HardwareBuffer::Usage unshadowed(HardwareBuffer::Usage usage)
{
    if (usage == HardwareBuffer::HBU_DYNAMIC_WRITE_ONLY)
        return HardwareBuffer::HBU_DYNAMIC;
    if (usage == HardwareBuffer::HBU_STATIC_WRITE_ONLY)
        return HardwareBuffer::HBU_STATIC;
    return usage;
}

String outOfMemoryText(HRESULT hr)
{
    return String("D3D Error Code: ") + (hr == E_OUTOFMEMORY ? "E_OUTOFMEMORY." : "D3DERR_OUTOFVIDEOMEMORY.");
}

template <class Buffer>
void* lockD3DBuffer(Buffer* d3dBuffer, size_t offset, size_t length, size_t size, DWORD flags, const char* text,
                    const char* source)
{
    if (!d3dBuffer || !lockRangeValid(offset, length, size))
        VELA_D3D9_EXCEPT(D3DERR_INVALIDCALL, withDescription(text, D3DERR_INVALIDCALL), source);
    void* data = nullptr;
    const HRESULT hr = d3dBuffer->Lock(UINT(offset), UINT(length), &data, flags);
    if (hr < 0)
        VELA_D3D9_EXCEPT(hr, withDescription(text, hr), source);
    return data;
}

// Whole-range copies through the buffer's own lock (a shadow copy answers when there is one).
void readThroughLock(HardwareBuffer& buffer, size_t offset, size_t length, void* dest)
{
    const void* src = buffer.lock(offset, length, HardwareBuffer::HBL_READ_ONLY);
    std::memcpy(dest, src, length);
    buffer.unlock();
}

void writeThroughLock(HardwareBuffer& buffer, size_t offset, size_t length, const void* source, bool discard)
{
    void* dst = buffer.lock(offset, length, discard ? HardwareBuffer::HBL_DISCARD : HardwareBuffer::HBL_NORMAL);
    std::memcpy(dst, source, length);
    buffer.unlock();
}

// Lets a default-pool Direct3D buffer go; false for the other pools.
template <class D3DBuffer>
bool releaseIfDefault(D3DPOOL pool, D3DBuffer*& d3dBuffer)
{
    if (pool != D3DPOOL_DEFAULT)
        return false;
    if (d3dBuffer)
        d3dBuffer->Release();
    d3dBuffer = nullptr;
    return true;
}

} // namespace

// Vertex buffers.

D3D9HardwareVertexBuffer::D3D9HardwareVertexBuffer(size_t vertexSize, size_t numVertices, Usage usage,
                                                   IDirect3DDevice9* device, bool useShadowBuffer)
    : HardwareVertexBuffer(vertexSize, numVertices, usage, false, useShadowBuffer), d3dPool(poolFor(usage))
{
    if (usage & HBU_DISCARDABLE)
        vertexRegistry().add(this);
    const uint64_t bytes = uint64_t(vertexSize) * uint64_t(numVertices);
    HRESULT hr = D3DERR_INVALIDCALL;
    if ((numVertices == 0 || bytes / numVertices == vertexSize) && fitsDirect3D(bytes))
        hr = create(device);
    if (hr < 0)
    {
        if (usage & HBU_DISCARDABLE)
            vertexRegistry().remove(this);
        VELA_D3D9_EXCEPT(hr, withDescription("Cannot create D3D9 vertex buffer: ", hr),
                         "D3D9HardwareVertexBuffer::D3D9HardwareVertexBuffer");
    }
}

HRESULT D3D9HardwareVertexBuffer::create(IDirect3DDevice9* device)
{
    return device->CreateVertexBuffer(UINT(sizeInBytes), D3D9Mappings::get(usage), 0, d3dPool, &d3dBuffer, nullptr);
}

D3D9HardwareVertexBuffer::~D3D9HardwareVertexBuffer()
{
    if (d3dBuffer)
        d3dBuffer->Release();
    d3dBuffer = nullptr;
    if (usage & HBU_DISCARDABLE)
        vertexRegistry().remove(this);
}

void* D3D9HardwareVertexBuffer::lockImpl(size_t offset, size_t length, LockOptions options)
{
    return lockD3DBuffer(d3dBuffer, offset, length, sizeInBytes, D3D9Mappings::get(options, usage),
                         "Cannot lock D3D9 vertex buffer: ", "D3D9HardwareVertexBuffer::lock");
}

void D3D9HardwareVertexBuffer::unlockImpl()
{
    if (d3dBuffer)
        d3dBuffer->Unlock();
}

void D3D9HardwareVertexBuffer::readData(size_t offset, size_t length, void* dest)
{
    readThroughLock(*this, offset, length, dest);
}

void D3D9HardwareVertexBuffer::writeData(size_t offset, size_t length, const void* source, bool discardWholeBuffer)
{
    writeThroughLock(*this, offset, length, source, discardWholeBuffer);
}

bool D3D9HardwareVertexBuffer::releaseIfDefaultPool()
{
    return releaseIfDefault(d3dPool, d3dBuffer);
}

bool D3D9HardwareVertexBuffer::recreateIfDefaultPool(IDirect3DDevice9* device)
{
    if (d3dPool != D3DPOOL_DEFAULT)
        return false;
    // A buffer not released before is let go first, so that a restore can run again.
    releaseIfDefaultPool();
    const HRESULT hr = create(device);
    if (hr < 0)
    {
        if (hr == E_OUTOFMEMORY || hr == D3DERR_OUTOFVIDEOMEMORY)
        {
            std::ostringstream line;
            line << outOfMemoryText(hr) << ", mNumVertices: " << numVertices << ", mVertexSize: " << vertexSize
                 << ", D3DPOOL:" << d3dPool;
            logDefault(line.str(), LML_ERROR);
        }
        VELA_D3D9_EXCEPT(hr, withDescription("Cannot restore D3D9 vertex buffer: ", hr),
                         "D3D9HardwareVertexBuffer::recreateIfDefaultPool");
    }
    return true;
}

// Index buffers.

D3D9HardwareIndexBuffer::D3D9HardwareIndexBuffer(IndexType type, size_t numIndexes, Usage usage,
                                                 IDirect3DDevice9* device, bool useSystemMemory, bool useShadowBuffer)
    : HardwareIndexBuffer(type, numIndexes, usage, useSystemMemory, useShadowBuffer),
      d3dPool(useSystemMemory ? D3DPOOL_SYSTEMMEM : poolFor(usage))
{
    if (usage & HBU_DISCARDABLE)
        indexRegistry().add(this);
    const uint64_t bytes = uint64_t(numIndexes) * (type == IT_32BIT ? 4 : 2);
    const HRESULT hr = fitsDirect3D(bytes) ? create(device) : D3DERR_INVALIDCALL;
    if (hr < 0)
    {
        if (usage & HBU_DISCARDABLE)
            indexRegistry().remove(this);
        VELA_D3D9_EXCEPT(hr, withDescription("Cannot create D3D9 Index buffer: ", hr),
                         "D3D9HardwareIndexBuffer::D3D9HardwareIndexBuffer");
    }
}

HRESULT D3D9HardwareIndexBuffer::create(IDirect3DDevice9* device)
{
    return device->CreateIndexBuffer(UINT(sizeInBytes), D3D9Mappings::get(usage), D3D9Mappings::get(indexType), d3dPool,
                                     &d3dBuffer, nullptr);
}

D3D9HardwareIndexBuffer::~D3D9HardwareIndexBuffer()
{
    if (d3dBuffer)
        d3dBuffer->Release();
    d3dBuffer = nullptr;
    if (usage & HBU_DISCARDABLE)
        indexRegistry().remove(this);
}

void* D3D9HardwareIndexBuffer::lockImpl(size_t offset, size_t length, LockOptions options)
{
    return lockD3DBuffer(d3dBuffer, offset, length, sizeInBytes, D3D9Mappings::get(options, usage),
                         "Cannot lock D3D9 Index buffer: ", "D3D9HardwareIndexBuffer::lock");
}

void D3D9HardwareIndexBuffer::unlockImpl()
{
    if (d3dBuffer)
        d3dBuffer->Unlock();
}

void D3D9HardwareIndexBuffer::readData(size_t offset, size_t length, void* dest)
{
    readThroughLock(*this, offset, length, dest);
}

void D3D9HardwareIndexBuffer::writeData(size_t offset, size_t length, const void* source, bool discardWholeBuffer)
{
    writeThroughLock(*this, offset, length, source, discardWholeBuffer);
}

bool D3D9HardwareIndexBuffer::releaseIfDefaultPool()
{
    return releaseIfDefault(d3dPool, d3dBuffer);
}

bool D3D9HardwareIndexBuffer::recreateIfDefaultPool(IDirect3DDevice9* device)
{
    if (d3dPool != D3DPOOL_DEFAULT)
        return false;
    // A buffer not released before is let go first, so that a restore can run again.
    releaseIfDefaultPool();
    const HRESULT hr = create(device);
    if (hr < 0)
    {
        if (hr == E_OUTOFMEMORY || hr == D3DERR_OUTOFVIDEOMEMORY)
        {
            std::ostringstream line;
            line << outOfMemoryText(hr) << ", mSizeInBytes: " << sizeInBytes << ", mIndexSize: " << indexSize
                 << ", mNumIndexes: " << numIndexes << ", D3DPOOL:" << d3dPool;
            logDefault(line.str(), LML_ERROR);
        }
        VELA_D3D9_EXCEPT(hr, withDescription("Cannot create D3D9 Index buffer: ", hr),
                         "D3D9HardwareIndexBuffer::D3D9HardwareIndexBuffer");
    }
    return true;
}

// The manager.

D3D9HardwareBufferManager::D3D9HardwareBufferManager(IDirect3DDevice9* device) : device(device) {}

D3D9HardwareBufferManager::~D3D9HardwareBufferManager()
{
    // Here, so that the declarations' device objects go through this manager's own override.
    releaseAllDeclarationsAndBindings();
}

void D3D9HardwareBufferManager::releaseVertexDeclarationImpl(VertexDeclaration* declaration)
{
    static_cast<D3D9VertexDeclaration*>(declaration)->releaseD3DObject();
}

VertexDeclaration* D3D9HardwareBufferManager::createVertexDeclarationImpl()
{
    return new D3D9VertexDeclaration(device);
}

void D3D9HardwareBufferManager::destroyVertexDeclarationImpl(VertexDeclaration* declaration)
{
    delete declaration;
}

HardwareVertexBufferSharedPtr D3D9HardwareBufferManager::createVertexBufferImpl(size_t vertexSize, size_t numVertices,
                                                                                HardwareBuffer::Usage usage,
                                                                                bool useShadowBuffer)
{
    if (useShadowBuffer && !(usage & HardwareBuffer::HBU_DISCARDABLE))
    {
        useShadowBuffer = false;
        usage = unshadowed(usage);
    }
    return HardwareVertexBufferSharedPtr(
        new D3D9HardwareVertexBuffer(vertexSize, numVertices, usage, device, useShadowBuffer));
}

HardwareIndexBufferSharedPtr D3D9HardwareBufferManager::createIndexBufferImpl(HardwareIndexBuffer::IndexType type,
                                                                              size_t numIndexes,
                                                                              HardwareBuffer::Usage usage,
                                                                              bool useShadowBuffer)
{
    if (useShadowBuffer)
        usage = unshadowed(usage);
    const bool systemMemory = usage == HardwareBuffer::HBU_DYNAMIC;
    return HardwareIndexBufferSharedPtr(
        new D3D9HardwareIndexBuffer(type, numIndexes, usage, device, systemMemory, false));
}

namespace
{

// One walk over a registry, holding the manager's set lock and the registry's lock for its whole length.
template <class Buffer, class Members, class Action>
size_t walkRegistry(Registry<Buffer>& registry, plat::CriticalSection& managerLock, const Members& members,
                    const char* className, const char* walkName, Action action)
{
    plat::CriticalSectionGuard managerGuard(managerLock);
    plat::CriticalSectionGuard registryGuard(registry.lock);
    size_t count = 0;
    for (Buffer* buffer : registry.buffers)
    {
        if (!action(buffer))
            continue;
        ++count;
        if (!members.count(buffer))
        {
            std::ostringstream line;
            line << className << ' ' << reinterpret_cast<intptr_t>(buffer)
                 << " 在HardwareBufferManager中不存在，但是又没销毁，所以不能正常" << walkName;
            logDefault(line.str());
        }
    }
    return count;
}

} // namespace

void D3D9HardwareBufferManager::releaseDefaultPoolResources()
{
    const size_t vertexCount = walkRegistry(vertexRegistry(), vertexBuffersMutex, vertexBuffers,
                                            "D3D9HardwareVertexBuffer", "releaseDefaultPoolResources",
                                            [](D3D9HardwareVertexBuffer* b) { return b->releaseIfDefaultPool(); });
    const size_t indexCount = walkRegistry(indexRegistry(), indexBuffersMutex, indexBuffers, "D3D9HardwareIndexBuffer",
                                           "releaseDefaultPoolResources",
                                           [](D3D9HardwareIndexBuffer* b) { return b->releaseIfDefaultPool(); });
    logDefault("D3D9HardwareBufferManager released:");
    logDefault(std::to_string(vertexCount) + " unmanaged vertex buffers");
    logDefault(std::to_string(indexCount) + " unmanaged index buffers");
}

void D3D9HardwareBufferManager::recreateDefaultPoolResources()
{
    IDirect3DDevice9* dev = device;
    const size_t vertexCount = walkRegistry(
        vertexRegistry(), vertexBuffersMutex, vertexBuffers, "D3D9HardwareVertexBuffer", "recreateDefaultPoolResources",
        [dev](D3D9HardwareVertexBuffer* b) { return b->recreateIfDefaultPool(dev); });
    const size_t indexCount = walkRegistry(indexRegistry(), indexBuffersMutex, indexBuffers, "D3D9HardwareIndexBuffer",
                                           "recreateDefaultPoolResources",
                                           [dev](D3D9HardwareIndexBuffer* b) { return b->recreateIfDefaultPool(dev); });
    logDefault("D3D9HardwareBufferManager recreated:");
    logDefault(std::to_string(vertexCount) + " unmanaged vertex buffers");
    logDefault(std::to_string(indexCount) + " unmanaged index buffers");
}

D3D9HardwareBufferManager::VertexBufferIterator D3D9HardwareBufferManager::getUnmanagedVertexBufferIterator()
{
    return VertexBufferIterator(vertexRegistry().buffers);
}

D3D9HardwareBufferManager::IndexBufferIterator D3D9HardwareBufferManager::getUnmanagedIndexBufferIterator()
{
    return IndexBufferIterator(indexRegistry().buffers);
}

size_t D3D9HardwareBufferManager::getUnmanagedVertexBufferCount()
{
    Registry<D3D9HardwareVertexBuffer>& registry = vertexRegistry();
    plat::CriticalSectionGuard guard(registry.lock);
    return registry.buffers.size();
}

size_t D3D9HardwareBufferManager::getUnmanagedIndexBufferCount()
{
    Registry<D3D9HardwareIndexBuffer>& registry = indexRegistry();
    plat::CriticalSectionGuard guard(registry.lock);
    return registry.buffers.size();
}

} // namespace Vela
