#include "shader/D3dxBuffers.h"

#include <cstring>

namespace plat::d3d9
{

HRESULT giveBytes(const void* data, size_t size, ID3DXBuffer** out)
{
    if (!out)
        return D3D_OK;
    *out = nullptr;
    const HRESULT hr = D3DXCreateBuffer(DWORD(size), out);
    if (FAILED(hr))
        return hr;
    if (size)
        std::memcpy((*out)->GetBufferPointer(), data, size);
    return D3D_OK;
}

HRESULT giveText(const std::string& text, ID3DXBuffer** out)
{
    return giveBytes(text.c_str(), text.size() + 1, out);
}

void safeReleaseBuffer(ID3DXBuffer** buffer)
{
    if (buffer && *buffer)
    {
        (*buffer)->Release();
        *buffer = nullptr;
    }
}

} // namespace plat::d3d9
