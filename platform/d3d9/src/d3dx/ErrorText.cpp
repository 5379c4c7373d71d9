#include "plat/d3dx9.h"
#include "plat/dxerr.h"

namespace plat
{

namespace
{

struct ErrorText
{
    HRESULT code;
    const char* name;
    const char* description;
};

#define ENTRY(code, text)                                                                                              \
    {                                                                                                                  \
        code, #code, text                                                                                              \
    }

constexpr ErrorText kTable[] = {
    ENTRY(S_OK, "The function completed successfully"),
    ENTRY(S_FALSE, "Call successful, but returned FALSE"),
    ENTRY(E_NOTIMPL, "The function called is not supported at this time"),
    ENTRY(E_NOINTERFACE, "The requested COM interface is not available"),
    ENTRY(E_POINTER, "Invalid pointer"),
    ENTRY(E_ABORT, "Operation aborted"),
    ENTRY(E_FAIL, "An undetermined error occurred"),
    ENTRY(E_UNEXPECTED, "Catastrophic failure"),
    ENTRY(E_ACCESSDENIED, "Access is denied"),
    ENTRY(E_HANDLE, "The handle is invalid"),
    ENTRY(E_OUTOFMEMORY, "Ran out of memory"),
    ENTRY(E_INVALIDARG, "An invalid parameter was passed to the returning function"),
    ENTRY(D3DERR_WRONGTEXTUREFORMAT, "The pixel format of the texture surface is not valid"),
    ENTRY(D3DERR_UNSUPPORTEDCOLOROPERATION, "The device does not support a specified texture-blending operation "
                                            "for color values"),
    ENTRY(D3DERR_UNSUPPORTEDCOLORARG, "The device does not support a specified texture-blending argument for "
                                      "color values"),
    ENTRY(D3DERR_UNSUPPORTEDALPHAOPERATION, "The device does not support a specified texture-blending operation "
                                            "for the alpha channel"),
    ENTRY(D3DERR_UNSUPPORTEDALPHAARG, "The device does not support a specified texture-blending argument for the "
                                      "alpha channel"),
    ENTRY(D3DERR_TOOMANYOPERATIONS, "The application is requesting more texture-filtering operations than the "
                                    "device supports"),
    ENTRY(D3DERR_CONFLICTINGTEXTUREFILTER, "The current texture filters cannot be used together"),
    ENTRY(D3DERR_UNSUPPORTEDFACTORVALUE, "The device does not support the specified texture factor value"),
    ENTRY(D3DERR_CONFLICTINGRENDERSTATE, "The currently set render states cannot be used together"),
    ENTRY(D3DERR_UNSUPPORTEDTEXTUREFILTER, "The device does not support the specified texture filter"),
    ENTRY(D3DERR_CONFLICTINGTEXTUREPALETTE, "The current textures cannot be used simultaneously"),
    ENTRY(D3DERR_DRIVERINTERNALERROR, "Internal driver error"),
    ENTRY(D3DERR_NOTFOUND, "The requested item was not found"),
    ENTRY(D3DERR_MOREDATA, "There is more data available than the specified buffer size can hold"),
    ENTRY(D3DERR_DEVICELOST, "The device has been lost but cannot be reset at this time"),
    ENTRY(D3DERR_DEVICENOTRESET, "The device has been lost but can be reset at this time"),
    ENTRY(D3DERR_NOTAVAILABLE, "This device does not support the queried technique"),
    ENTRY(D3DERR_OUTOFVIDEOMEMORY, "Direct3D does not have enough display memory to perform the operation"),
    ENTRY(D3DERR_INVALIDDEVICE, "The requested device type is not valid"),
    ENTRY(D3DERR_INVALIDCALL, "The method call is invalid"),
    ENTRY(D3DERR_DRIVERINVALIDCALL, "Not used"),
    ENTRY(D3DERR_WASSTILLDRAWING, "The previous blit operation that is transferring information to or from this "
                                  "surface is incomplete"),
    ENTRY(D3DOK_NOAUTOGEN, "The call succeeded, but mipmaps will not be generated automatically"),
    ENTRY(D3DXERR_CANNOTMODIFYINDEXBUFFER, "The index buffer cannot be modified"),
    ENTRY(D3DXERR_INVALIDMESH, "The mesh is invalid"),
    ENTRY(D3DXERR_CANNOTATTRSORT, "Attribute sort is not supported as an optimization technique"),
    ENTRY(D3DXERR_SKINNINGNOTSUPPORTED, "Skinning is not supported"),
    ENTRY(D3DXERR_TOOMANYINFLUENCES, "Too many influences specified"),
    ENTRY(D3DXERR_INVALIDDATA, "The data is invalid"),
    ENTRY(D3DXERR_LOADEDMESHASNODATA, "The mesh has no data"),
    ENTRY(D3DXERR_DUPLICATENAMEDFRAGMENT, "A fragment with that name already exists"),
    ENTRY(D3DXERR_CANNOTREMOVELASTITEM, "The last item cannot be deleted"),
};

#undef ENTRY

const ErrorText* find(HRESULT hr)
{
    for (const ErrorText& e : kTable)
        if (e.code == hr)
            return &e;
    return nullptr;
}

} // namespace

const char* DXGetErrorString(HRESULT hr)
{
    const ErrorText* e = find(hr);
    return e ? e->name : "Unknown";
}

const char* DXGetErrorDescription(HRESULT hr)
{
    const ErrorText* e = find(hr);
    return e ? e->description : "n/a";
}

} // namespace plat
