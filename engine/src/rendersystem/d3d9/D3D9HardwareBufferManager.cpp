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

// Registers a discardable buffer, then makes its Direct3D buffer; a failure takes it off the registry again.
template <class Buffer, class Create>
void registerAndCreate(Buffer* buffer, Registry<Buffer>& registry, Create create, const char* text, const char* source)
{
    const bool discardable = buffer->getUsage() & HardwareBuffer::HBU_DISCARDABLE;
    if (discardable)
        registry.add(buffer);
    const HRESULT hr = create();
    if (hr < 0)
    {
        if (discardable)
            registry.remove(buffer);
        VELA_D3D9_EXCEPT(hr, withDescription(text, hr), source);
    }
}

// What the vertex and the index buffers do differently: their texts, how the Direct3D buffer is made and what a
// failed restore for want of memory logs.
struct BufferTexts
{
    const char* lock;
    const char* lockSource;
    const char* restore;
    const char* restoreSource;
};

template <class D3DBuffer>
constexpr BufferTexts textsOf = {};
template <>
constexpr BufferTexts textsOf<IDirect3DVertexBuffer9> = {
    "Cannot lock D3D9 vertex buffer: ", "D3D9HardwareVertexBuffer::lock",
    "Cannot restore D3D9 vertex buffer: ", "D3D9HardwareVertexBuffer::recreateIfDefaultPool"};
template <>
constexpr BufferTexts textsOf<IDirect3DIndexBuffer9> = {
    "Cannot lock D3D9 Index buffer: ", "D3D9HardwareIndexBuffer::lock",
    "Cannot create D3D9 Index buffer: ", "D3D9HardwareIndexBuffer::D3D9HardwareIndexBuffer"};

HRESULT createD3DBuffer(const HardwareVertexBuffer& b, IDirect3DDevice9* device, D3DPOOL pool,
                        IDirect3DVertexBuffer9** out)
{
    return device->CreateVertexBuffer(UINT(b.getSizeInBytes()), D3D9Mappings::get(b.getUsage()), 0, pool, out, nullptr);
}

HRESULT createD3DBuffer(const HardwareIndexBuffer& b, IDirect3DDevice9* device, D3DPOOL pool,
                        IDirect3DIndexBuffer9** out)
{
    return device->CreateIndexBuffer(UINT(b.getSizeInBytes()), D3D9Mappings::get(b.getUsage()),
                                     D3D9Mappings::get(b.getType()), pool, out, nullptr);
}

void describeSizes(std::ostream& line, const HardwareVertexBuffer& b)
{
    line << ", mNumVertices: " << b.getNumVertices() << ", mVertexSize: " << b.getVertexSize();
}

void describeSizes(std::ostream& line, const HardwareIndexBuffer& b)
{
    line << ", mSizeInBytes: " << b.getSizeInBytes() << ", mIndexSize: " << b.getIndexSize()
         << ", mNumIndexes: " << b.getNumIndexes();
}

} // namespace

// What both buffers share.

template <class Base, class D3DBuffer>
HRESULT D3D9HardwareBufferOf<Base, D3DBuffer>::create(IDirect3DDevice9* device)
{
    return createD3DBuffer(*this, device, d3dPool, &d3dBuffer);
}

template <class Base, class D3DBuffer>
void D3D9HardwareBufferOf<Base, D3DBuffer>::releaseD3DBuffer()
{
    if (d3dBuffer)
        d3dBuffer->Release();
    d3dBuffer = nullptr;
}

template <class Base, class D3DBuffer>
void* D3D9HardwareBufferOf<Base, D3DBuffer>::lockImpl(size_t offset, size_t length, HardwareBuffer::LockOptions options)
{
    constexpr const BufferTexts& texts = textsOf<D3DBuffer>;
    if (!d3dBuffer || !lockRangeValid(offset, length, this->sizeInBytes))
        VELA_D3D9_EXCEPT(D3DERR_INVALIDCALL, withDescription(texts.lock, D3DERR_INVALIDCALL), texts.lockSource);
    void* data = nullptr;
    const HRESULT hr = d3dBuffer->Lock(UINT(offset), UINT(length), &data, D3D9Mappings::get(options, this->usage));
    if (hr < 0)
        VELA_D3D9_EXCEPT(hr, withDescription(texts.lock, hr), texts.lockSource);
    return data;
}

template <class Base, class D3DBuffer>
void D3D9HardwareBufferOf<Base, D3DBuffer>::unlockImpl()
{
    if (d3dBuffer)
        d3dBuffer->Unlock();
}

// Whole-range copies through the buffer's own lock (a shadow copy answers when there is one).
template <class Base, class D3DBuffer>
void D3D9HardwareBufferOf<Base, D3DBuffer>::readData(size_t offset, size_t length, void* dest)
{
    const void* src = this->lock(offset, length, HardwareBuffer::HBL_READ_ONLY);
    std::memcpy(dest, src, length);
    this->unlock();
}

template <class Base, class D3DBuffer>
void D3D9HardwareBufferOf<Base, D3DBuffer>::writeData(size_t offset, size_t length, const void* source,
                                                      bool discardWholeBuffer)
{
    void* dst =
        this->lock(offset, length, discardWholeBuffer ? HardwareBuffer::HBL_DISCARD : HardwareBuffer::HBL_NORMAL);
    std::memcpy(dst, source, length);
    this->unlock();
}

// Lets a default-pool Direct3D buffer go; false for the other pools.
template <class Base, class D3DBuffer>
bool D3D9HardwareBufferOf<Base, D3DBuffer>::releaseIfDefaultPool()
{
    if (d3dPool != D3DPOOL_DEFAULT)
        return false;
    releaseD3DBuffer();
    return true;
}

template <class Base, class D3DBuffer>
bool D3D9HardwareBufferOf<Base, D3DBuffer>::recreateIfDefaultPool(IDirect3DDevice9* device)
{
    constexpr const BufferTexts& texts = textsOf<D3DBuffer>;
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
            line << outOfMemoryText(hr);
            describeSizes(line, *this);
            line << ", D3DPOOL:" << d3dPool;
            logDefault(line.str(), LML_ERROR);
        }
        VELA_D3D9_EXCEPT(hr, withDescription(texts.restore, hr), texts.restoreSource);
    }
    return true;
}

template class D3D9HardwareBufferOf<HardwareVertexBuffer, IDirect3DVertexBuffer9>;
template class D3D9HardwareBufferOf<HardwareIndexBuffer, IDirect3DIndexBuffer9>;

// Vertex buffers.

D3D9HardwareVertexBuffer::D3D9HardwareVertexBuffer(size_t vertexSize, size_t numVertices, Usage usage,
                                                   IDirect3DDevice9* device, bool useShadowBuffer)
    : D3D9HardwareBufferOf(poolFor(usage), vertexSize, numVertices, usage, false, useShadowBuffer)
{
    const uint64_t bytes = uint64_t(vertexSize) * uint64_t(numVertices);
    const bool fits = (numVertices == 0 || bytes / numVertices == vertexSize) && fitsDirect3D(bytes);
    registerAndCreate(
        this, vertexRegistry(), [&] { return fits ? create(device) : D3DERR_INVALIDCALL; },
        "Cannot create D3D9 vertex buffer: ", "D3D9HardwareVertexBuffer::D3D9HardwareVertexBuffer");
}

D3D9HardwareVertexBuffer::~D3D9HardwareVertexBuffer()
{
    releaseD3DBuffer();
    if (usage & HBU_DISCARDABLE)
        vertexRegistry().remove(this);
}

// Index buffers.

D3D9HardwareIndexBuffer::D3D9HardwareIndexBuffer(IndexType type, size_t numIndexes, Usage usage,
                                                 IDirect3DDevice9* device, bool useSystemMemory, bool useShadowBuffer)
    : D3D9HardwareBufferOf(useSystemMemory ? D3DPOOL_SYSTEMMEM : poolFor(usage), type, numIndexes, usage,
                           useSystemMemory, useShadowBuffer)
{
    const uint64_t bytes = uint64_t(numIndexes) * (type == IT_32BIT ? 4 : 2);
    registerAndCreate(
        this, indexRegistry(), [&] { return fitsDirect3D(bytes) ? create(device) : D3DERR_INVALIDCALL; },
        "Cannot create D3D9 Index buffer: ", "D3D9HardwareIndexBuffer::D3D9HardwareIndexBuffer");
}

D3D9HardwareIndexBuffer::~D3D9HardwareIndexBuffer()
{
    releaseD3DBuffer();
    if (usage & HBU_DISCARDABLE)
        indexRegistry().remove(this);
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
