// Occlusion queries (GL samples-passed queries) and event queries (GL fences). Device thread only.
#pragma once

#include "core/Object.h"

#include <epoxy/gl.h>

namespace plat::d3d9
{

class Device;

class Query final : public IDirect3DQuery9, public Object
{
public:
    static bool supported(D3DQUERYTYPE type) { return type == D3DQUERYTYPE_OCCLUSION || type == D3DQUERYTYPE_EVENT; }
    Query(Device* device, D3DQUERYTYPE type);
    ~Query() override;

    HRESULT QueryInterface(REFIID riid, void** ppvObj) override;
    ULONG AddRef() override { return addRef(); }
    ULONG Release() override { return release(); }
    HRESULT GetDevice(IDirect3DDevice9** ppDevice) override;
    D3DQUERYTYPE GetType() override { return type_; }
    DWORD GetDataSize() override;
    HRESULT Issue(DWORD dwIssueFlags) override;
    HRESULT GetData(void* pData, DWORD dwSize, DWORD dwGetDataFlags) override;

    // Ends a query that is still counting (the device allows one at a time).
    void endCounting();

private:
    enum class State
    {
        Signaled,
        Building,
        Issued
    };

    Device* device_;
    D3DQUERYTYPE type_;
    State state_ = State::Signaled;
    GLuint query_ = 0;
    GLsync fence_ = nullptr;
    DWORD result_ = 0;
};

} // namespace plat::d3d9
