// Vertex and index buffers: a CPU copy that locks hand out, whose changed range is uploaded to the GL buffer on
// the device's thread before the next draw that reads it. A discarding lock of a dynamic buffer orphans the GL
// storage, so that draws still reading the old contents are not waited for.
#pragma once

#include "core/Interfaces.h"
#include "resource/Resource.h"

#include <epoxy/gl.h>

#include <atomic>
#include <mutex>
#include <vector>

namespace plat::d3d9
{

class BufferCore : public ResourceCore
{
public:
    BufferCore(Device* device, D3DRESOURCETYPE type, UINT size, DWORD usage, D3DPOOL pool);
    ~BufferCore() override;

    HRESULT allocate();
    HRESULT lock(UINT offset, UINT size, void** data, DWORD flags);
    HRESULT unlock();
    UINT size() const { return size_; }
    bool locked() const { return lockCount_.load() > 0; }
    // The CPU copy, for draws from buffer memory; valid while the buffer lives.
    const uint8_t* data() const { return cpu_.data(); }
    // Device thread: the GL buffer with every change uploaded.
    GLuint glObject();

protected:
    ResourceCore& core() { return *this; }

private:
    UINT size_;
    std::vector<uint8_t> cpu_;
    std::mutex mutex_;
    std::atomic<int> lockCount_{0};
    std::atomic<bool> dirty_{false};
    UINT lockBegin_ = 0, lockEnd_ = 0; // range written by the open locks
    bool lockWrites_ = false;
    bool lockDiscards_ = false;
    UINT dirtyBegin_ = 0, dirtyEnd_ = 0;
    bool orphan_ = false;
    GLuint gl_ = 0;
};

class VertexBuffer final : public IDirect3DVertexBuffer9, public BufferCore
{
public:
    VertexBuffer(Device* device, UINT size, DWORD usage, DWORD fvf, D3DPOOL pool);

    HRESULT QueryInterface(REFIID riid, void** ppvObj) override;
    ULONG AddRef() override { return addRef(); }
    ULONG Release() override { return release(); }
    D3D9_RESOURCE_METHODS
    void PreLoad() override;
    HRESULT Lock(UINT OffsetToLock, UINT SizeToLock, void** ppbData, DWORD Flags) override;
    HRESULT Unlock() override;
    HRESULT GetDesc(D3DVERTEXBUFFER_DESC* pDesc) override;

private:
    DWORD fvf_;
};

class IndexBuffer final : public IDirect3DIndexBuffer9, public BufferCore
{
public:
    IndexBuffer(Device* device, UINT size, DWORD usage, D3DFORMAT format, D3DPOOL pool);

    HRESULT QueryInterface(REFIID riid, void** ppvObj) override;
    ULONG AddRef() override { return addRef(); }
    ULONG Release() override { return release(); }
    D3D9_RESOURCE_METHODS
    void PreLoad() override;
    HRESULT Lock(UINT OffsetToLock, UINT SizeToLock, void** ppbData, DWORD Flags) override;
    HRESULT Unlock() override;
    HRESULT GetDesc(D3DINDEXBUFFER_DESC* pDesc) override;

    D3DFORMAT format() const { return format_; }
    UINT indexSize() const { return format_ == D3DFMT_INDEX32 ? 4 : 2; }

private:
    D3DFORMAT format_;
};

} // namespace plat::d3d9
