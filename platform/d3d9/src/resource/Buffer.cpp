#include "resource/Buffer.h"

#include "device/Device.h"

#include <algorithm>
#include <new>

namespace plat::d3d9
{

BufferCore::BufferCore(Device* device, D3DRESOURCETYPE type, UINT size, DWORD usage, D3DPOOL pool)
    : ResourceCore(device, type, pool, usage), size_(size)
{
}

BufferCore::~BufferCore()
{
    if (gl_)
        device()->deferDelete(Device::GlBuffer, gl_);
}

HRESULT BufferCore::allocate()
{
    try
    {
        cpu_.assign(size_, 0);
    }
    catch (const std::bad_alloc&)
    {
        return E_OUTOFMEMORY;
    }
    return D3D_OK;
}

HRESULT BufferCore::lock(UINT offset, UINT size, void** data, DWORD flags)
{
    if (!data)
        return D3DERR_INVALIDCALL;
    *data = nullptr;
    if (size == 0)
    {
        if (offset > size_)
            return D3DERR_INVALIDCALL;
        size = size_ - offset;
    }
    if (uint64_t(offset) + size > size_)
        return D3DERR_INVALIDCALL;
    std::lock_guard lock(mutex_);
    if (!(flags & D3DLOCK_READONLY))
    {
        lockBegin_ = lockWrites_ ? std::min(lockBegin_, offset) : offset;
        lockEnd_ = lockWrites_ ? std::max(lockEnd_, offset + size) : offset + size;
        lockWrites_ = true;
        // Discard and no-overwrite mean something for dynamic buffers only.
        if ((flags & D3DLOCK_DISCARD) && (usage() & D3DUSAGE_DYNAMIC))
            lockDiscards_ = true;
    }
    lockCount_.fetch_add(1);
    *data = cpu_.data() + offset;
    return D3D_OK;
}

HRESULT BufferCore::unlock()
{
    std::lock_guard lock(mutex_);
    if (lockCount_.load() == 0)
        return D3DERR_INVALIDCALL;
    if (lockCount_.fetch_sub(1) != 1 || !lockWrites_)
        return D3D_OK;
    if (lockDiscards_)
    {
        orphan_ = true;
        dirtyBegin_ = lockBegin_;
        dirtyEnd_ = lockEnd_;
    }
    else if (dirty_.load())
    {
        dirtyBegin_ = std::min(dirtyBegin_, lockBegin_);
        dirtyEnd_ = std::max(dirtyEnd_, lockEnd_);
    }
    else
    {
        dirtyBegin_ = lockBegin_;
        dirtyEnd_ = lockEnd_;
    }
    lockWrites_ = lockDiscards_ = false;
    dirty_.store(true, std::memory_order_release);
    return D3D_OK;
}

GLuint BufferCore::glObject()
{
    if (!gl_)
    {
        std::lock_guard lock(mutex_);
        glCreateBuffers(1, &gl_);
        glNamedBufferData(gl_, GLsizeiptr(size_), cpu_.data(),
                          (usage() & D3DUSAGE_DYNAMIC) ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
        dirty_ = false;
        orphan_ = false;
        return gl_;
    }
    if (dirty_.load(std::memory_order_acquire))
    {
        std::lock_guard lock(mutex_);
        if (orphan_)
            glNamedBufferData(gl_, GLsizeiptr(size_), nullptr, GL_DYNAMIC_DRAW);
        if (dirtyEnd_ > dirtyBegin_)
            glNamedBufferSubData(gl_, GLintptr(dirtyBegin_), GLsizeiptr(dirtyEnd_ - dirtyBegin_),
                                 cpu_.data() + dirtyBegin_);
        orphan_ = false;
        dirty_ = false;
    }
    return gl_;
}

VertexBuffer::VertexBuffer(Device* device, UINT size, DWORD usage, DWORD fvf, D3DPOOL pool)
    : BufferCore(device, D3DRTYPE_VERTEXBUFFER, size, usage, pool), fvf_(fvf)
{
}

HRESULT VertexBuffer::QueryInterface(REFIID riid, void** ppvObj)
{
    if (!ppvObj)
        return E_POINTER;
    *ppvObj = nullptr;
    if (riid == kIidBuffer)
    {
        *ppvObj = static_cast<BufferCore*>(this);
        return S_OK;
    }
    if (riid == IID_IUnknown || riid == IID_IDirect3DResource9 || riid == IID_IDirect3DVertexBuffer9)
    {
        *ppvObj = static_cast<IDirect3DVertexBuffer9*>(this);
        addRef();
        return S_OK;
    }
    return E_NOINTERFACE;
}

void VertexBuffer::PreLoad()
{
    if (device()->onDeviceThread())
        glObject();
}

HRESULT VertexBuffer::Lock(UINT OffsetToLock, UINT SizeToLock, void** ppbData, DWORD Flags)
{
    return lock(OffsetToLock, SizeToLock, ppbData, Flags);
}

HRESULT VertexBuffer::Unlock()
{
    return unlock();
}

HRESULT VertexBuffer::GetDesc(D3DVERTEXBUFFER_DESC* pDesc)
{
    if (!pDesc)
        return D3DERR_INVALIDCALL;
    pDesc->Format = D3DFMT_VERTEXDATA;
    pDesc->Type = D3DRTYPE_VERTEXBUFFER;
    pDesc->Usage = usage();
    pDesc->Pool = pool();
    pDesc->Size = size();
    pDesc->FVF = fvf_;
    return D3D_OK;
}

IndexBuffer::IndexBuffer(Device* device, UINT size, DWORD usage, D3DFORMAT format, D3DPOOL pool)
    : BufferCore(device, D3DRTYPE_INDEXBUFFER, size, usage, pool), format_(format)
{
}

HRESULT IndexBuffer::QueryInterface(REFIID riid, void** ppvObj)
{
    if (!ppvObj)
        return E_POINTER;
    *ppvObj = nullptr;
    if (riid == kIidBuffer)
    {
        *ppvObj = static_cast<BufferCore*>(this);
        return S_OK;
    }
    if (riid == IID_IUnknown || riid == IID_IDirect3DResource9 || riid == IID_IDirect3DIndexBuffer9)
    {
        *ppvObj = static_cast<IDirect3DIndexBuffer9*>(this);
        addRef();
        return S_OK;
    }
    return E_NOINTERFACE;
}

void IndexBuffer::PreLoad()
{
    if (device()->onDeviceThread())
        glObject();
}

HRESULT IndexBuffer::Lock(UINT OffsetToLock, UINT SizeToLock, void** ppbData, DWORD Flags)
{
    return lock(OffsetToLock, SizeToLock, ppbData, Flags);
}

HRESULT IndexBuffer::Unlock()
{
    return unlock();
}

HRESULT IndexBuffer::GetDesc(D3DINDEXBUFFER_DESC* pDesc)
{
    if (!pDesc)
        return D3DERR_INVALIDCALL;
    pDesc->Format = format_;
    pDesc->Type = D3DRTYPE_INDEXBUFFER;
    pDesc->Usage = usage();
    pDesc->Pool = pool();
    pDesc->Size = size();
    return D3D_OK;
}

} // namespace plat::d3d9
