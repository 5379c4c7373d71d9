// What every resource shares: its device, type, pool and usage, private data and priority, and the device's
// count of live default-pool resources (which Reset requires to be zero).
#pragma once

#include "core/Object.h"

#include <mutex>
#include <vector>

namespace plat::d3d9
{

class Device;

class PrivateData
{
public:
    ~PrivateData();
    HRESULT set(REFGUID guid, const void* data, DWORD size, DWORD flags);
    HRESULT get(REFGUID guid, void* data, DWORD* size);
    HRESULT free(REFGUID guid);

private:
    struct Entry
    {
        GUID guid;
        std::vector<uint8_t> bytes;
        IUnknown* object = nullptr;
    };
    std::mutex mutex_;
    std::vector<Entry> entries_;
};

class ResourceCore : public Object
{
public:
    ResourceCore(Device* device, D3DRESOURCETYPE type, D3DPOOL pool, DWORD usage, bool startReferenced = true);
    ~ResourceCore() override;

    Device* device() const { return device_; }
    D3DRESOURCETYPE resourceType() const { return type_; }
    D3DPOOL pool() const { return pool_; }
    DWORD usage() const { return usage_; }

    HRESULT getDevice(IDirect3DDevice9** device);
    DWORD setPriority(DWORD priority);
    DWORD getPriority() const { return priority_; }
    PrivateData& privateData() { return privateData_; }

protected:
    void onReferenced() override;
    void onUnreferenced() override;

private:
    Device* device_;
    D3DRESOURCETYPE type_;
    D3DPOOL pool_;
    DWORD usage_;
    DWORD priority_ = 0;
    bool countedDefault_ = false;
    PrivateData privateData_;
};

// The IDirect3DResource9 calls of a class with a ResourceCore reachable as core().
#define D3D9_RESOURCE_METHODS                                                                                          \
    HRESULT GetDevice(IDirect3DDevice9** ppDevice) override                                                            \
    {                                                                                                                  \
        return core().getDevice(ppDevice);                                                                             \
    }                                                                                                                  \
    HRESULT SetPrivateData(REFGUID refguid, const void* pData, DWORD SizeOfData, DWORD Flags) override                 \
    {                                                                                                                  \
        return core().privateData().set(refguid, pData, SizeOfData, Flags);                                            \
    }                                                                                                                  \
    HRESULT GetPrivateData(REFGUID refguid, void* pData, DWORD* pSizeOfData) override                                  \
    {                                                                                                                  \
        return core().privateData().get(refguid, pData, pSizeOfData);                                                  \
    }                                                                                                                  \
    HRESULT FreePrivateData(REFGUID refguid) override                                                                  \
    {                                                                                                                  \
        return core().privateData().free(refguid);                                                                     \
    }                                                                                                                  \
    DWORD SetPriority(DWORD PriorityNew) override                                                                      \
    {                                                                                                                  \
        return core().setPriority(PriorityNew);                                                                        \
    }                                                                                                                  \
    DWORD GetPriority() override                                                                                       \
    {                                                                                                                  \
        return core().getPriority();                                                                                   \
    }                                                                                                                  \
    D3DRESOURCETYPE GetType() override                                                                                 \
    {                                                                                                                  \
        return core().resourceType();                                                                                  \
    }

} // namespace plat::d3d9
