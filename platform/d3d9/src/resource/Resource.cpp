#include "resource/Resource.h"

#include "device/Device.h"

#include <algorithm>
#include <cstring>

namespace plat::d3d9
{

PrivateData::~PrivateData()
{
    for (Entry& e : entries_)
        if (e.object)
            e.object->Release();
}

HRESULT PrivateData::set(REFGUID guid, const void* data, DWORD size, DWORD flags)
{
    if (!data && size)
        return D3DERR_INVALIDCALL;
    Entry e;
    e.guid = guid;
    if (flags & D3DSPD_IUNKNOWN)
    {
        if (size != sizeof(IUnknown*) || !data)
            return D3DERR_INVALIDCALL;
        std::memcpy(&e.object, data, sizeof e.object);
        if (e.object)
            e.object->AddRef();
    }
    else
        e.bytes.assign(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size);
    free(guid);
    std::lock_guard lock(mutex_);
    entries_.push_back(std::move(e));
    return D3D_OK;
}

HRESULT PrivateData::get(REFGUID guid, void* data, DWORD* size)
{
    if (!size)
        return D3DERR_INVALIDCALL;
    std::lock_guard lock(mutex_);
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.guid == guid; });
    if (it == entries_.end())
        return D3DERR_NOTFOUND;
    const DWORD needed = it->object ? DWORD(sizeof(IUnknown*)) : DWORD(it->bytes.size());
    if (!data)
    {
        *size = needed;
        return D3D_OK;
    }
    if (*size < needed)
    {
        *size = needed;
        return D3DERR_MOREDATA;
    }
    if (it->object)
    {
        it->object->AddRef();
        std::memcpy(data, &it->object, sizeof it->object);
    }
    else if (needed)
        std::memcpy(data, it->bytes.data(), needed);
    *size = needed;
    return D3D_OK;
}

HRESULT PrivateData::free(REFGUID guid)
{
    IUnknown* object = nullptr;
    {
        std::lock_guard lock(mutex_);
        auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.guid == guid; });
        if (it == entries_.end())
            return D3DERR_NOTFOUND;
        object = it->object;
        entries_.erase(it);
    }
    if (object)
        object->Release();
    return D3D_OK;
}

ResourceCore::ResourceCore(Device* device, D3DRESOURCETYPE type, D3DPOOL pool, DWORD usage, bool startReferenced)
    : Object(device, startReferenced), device_(device), type_(type), pool_(pool), usage_(usage)
{
    if (startReferenced)
        onReferenced();
}

ResourceCore::~ResourceCore() = default;

void ResourceCore::onReferenced()
{
    if (pool_ == D3DPOOL_DEFAULT && !countedDefault_)
    {
        countedDefault_ = true;
        device_->countDefaultPool(1);
    }
}

void ResourceCore::onUnreferenced()
{
    if (countedDefault_)
    {
        countedDefault_ = false;
        device_->countDefaultPool(-1);
    }
}

HRESULT ResourceCore::getDevice(IDirect3DDevice9** device)
{
    if (!device)
        return D3DERR_INVALIDCALL;
    *device = device_;
    device_->AddRef();
    return D3D_OK;
}

DWORD ResourceCore::setPriority(DWORD priority)
{
    DWORD old = priority_;
    if (pool_ == D3DPOOL_MANAGED)
        priority_ = priority;
    return old;
}

} // namespace plat::d3d9
