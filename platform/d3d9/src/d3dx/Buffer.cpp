#include "core/Object.h"

#include "plat/d3dx9.h"

#include <new>
#include <vector>

namespace plat
{

namespace
{

class Buffer final : public ID3DXBuffer, public d3d9::Object
{
public:
    explicit Buffer(size_t size) : Object(nullptr), bytes_(size) {}
    HRESULT QueryInterface(REFIID riid, void** ppvObj) override
    {
        if (!ppvObj)
            return E_POINTER;
        if (riid == IID_IUnknown || riid == IID_ID3DXBuffer)
        {
            *ppvObj = static_cast<ID3DXBuffer*>(this);
            addRef();
            return S_OK;
        }
        *ppvObj = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return addRef(); }
    ULONG Release() override { return release(); }
    void* GetBufferPointer() override { return bytes_.data(); }
    DWORD GetBufferSize() override { return DWORD(bytes_.size()); }

private:
    std::vector<uint8_t> bytes_;
};

} // namespace

HRESULT D3DXCreateBuffer(DWORD NumBytes, ID3DXBuffer** ppBuffer)
{
    if (!ppBuffer)
        return D3DERR_INVALIDCALL;
    try
    {
        *ppBuffer = new Buffer(NumBytes);
    }
    catch (const std::bad_alloc&)
    {
        *ppBuffer = nullptr;
        return E_OUTOFMEMORY;
    }
    return D3D_OK;
}

} // namespace plat
