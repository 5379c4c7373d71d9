#include "vela/D3D9HardwareOcclusionQuery.h"

#include "vela/D3D9RenderSystem.h"

namespace Vela
{

using namespace plat;

D3D9HardwareOcclusionQuery::D3D9HardwareOcclusionQuery(IDirect3DDevice9* device) : device(device)
{
    createQuery();
}

D3D9HardwareOcclusionQuery::~D3D9HardwareOcclusionQuery()
{
    releaseQuery();
}

void D3D9HardwareOcclusionQuery::createQuery()
{
    const HRESULT hr = device->CreateQuery(D3DQUERYTYPE_OCCLUSION, &query);
    if (hr == D3DERR_NOTAVAILABLE)
        VELA_D3D9_EXCEPT(hr, "Cannot allocate a Hardware query. This video card doesn't supports it, sorry.",
                         "D3D9HardwareOcclusionQuery::D3D9HardwareOcclusionQuery");
    if (hr < 0)
        query = nullptr;
}

void D3D9HardwareOcclusionQuery::releaseQuery()
{
    if (query)
        query->Release();
    query = nullptr;
}

void D3D9HardwareOcclusionQuery::beginOcclusionQuery()
{
    // A query the device did not make counts nothing and is never outstanding.
    if (!query)
        return;
    query->Issue(D3DISSUE_BEGIN);
    isQueryResultStillOutstanding = true;
    pixelCount = 0;
}

void D3D9HardwareOcclusionQuery::endOcclusionQuery()
{
    if (query)
        query->Issue(D3DISSUE_END);
}

bool D3D9HardwareOcclusionQuery::pullOcclusionQuery(uint32_t* numOfFragments)
{
    if (!isQueryResultStillOutstanding || !query)
    {
        *numOfFragments = pixelCount;
        return true;
    }
    DWORD pixels = 0;
    // Waits while the result is not there yet; any failure ends the wait with the stored count.
    HRESULT hr;
    do
        hr = query->GetData(&pixels, sizeof pixels, D3DGETDATA_FLUSH);
    while (hr == S_FALSE);
    if (hr == S_OK)
    {
        pixelCount = pixels;
    }
    else if (hr == D3DERR_DEVICELOST)
    {
        pixelCount = LOST_RESULT;
        releaseQuery();
        createQuery();
    }
    *numOfFragments = pixelCount;
    isQueryResultStillOutstanding = false;
    return true;
}

bool D3D9HardwareOcclusionQuery::isStillOutstanding()
{
    if (!isQueryResultStillOutstanding || !query)
        return false;
    DWORD pixels = 0;
    const HRESULT hr = query->GetData(&pixels, sizeof pixels, 0);
    if (hr == S_FALSE)
        return true;
    if (hr == D3DERR_DEVICELOST)
    {
        pixelCount = LOST_RESULT;
        releaseQuery();
        createQuery();
    }
    else
    {
        pixelCount = pixels;
    }
    isQueryResultStillOutstanding = false;
    return false;
}

} // namespace Vela
