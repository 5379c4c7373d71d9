#include "resource/Query.h"

#include "device/Device.h"

#include <cstring>

namespace plat::d3d9
{

Query::Query(Device* device, D3DQUERYTYPE type)
    : Object(device), device_(device), type_(type), result_(type == D3DQUERYTYPE_EVENT ? TRUE : 0)
{
}

Query::~Query()
{
    if (state_ == State::Building)
        device_->occlusionEnded(this);
    if (query_)
        device_->deferDelete(Device::GlQuery, query_);
    if (fence_)
        device_->deferDeleteSync(fence_);
}

HRESULT Query::QueryInterface(REFIID riid, void** ppvObj)
{
    if (!ppvObj)
        return E_POINTER;
    *ppvObj = nullptr;
    if (riid == IID_IUnknown || riid == IID_IDirect3DQuery9)
    {
        *ppvObj = static_cast<IDirect3DQuery9*>(this);
        addRef();
        return S_OK;
    }
    return E_NOINTERFACE;
}

HRESULT Query::GetDevice(IDirect3DDevice9** ppDevice)
{
    if (!ppDevice)
        return D3DERR_INVALIDCALL;
    *ppDevice = device_;
    device_->AddRef();
    return D3D_OK;
}

DWORD Query::GetDataSize()
{
    return type_ == D3DQUERYTYPE_EVENT ? sizeof(BOOL) : sizeof(DWORD);
}

void Query::endCounting()
{
    if (state_ != State::Building)
        return;
    glEndQuery(GL_SAMPLES_PASSED);
    state_ = State::Issued;
}

HRESULT Query::Issue(DWORD dwIssueFlags)
{
    if (!device_->onDeviceThread() || !device_->makeCurrent())
        return D3DERR_INVALIDCALL;
    if (type_ == D3DQUERYTYPE_EVENT)
    {
        if (dwIssueFlags != D3DISSUE_END)
            return D3DERR_INVALIDCALL;
        if (fence_)
            glDeleteSync(fence_);
        fence_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        state_ = State::Issued;
        return D3D_OK;
    }
    if (dwIssueFlags == D3DISSUE_BEGIN)
    {
        if (!query_)
            glCreateQueries(GL_SAMPLES_PASSED, 1, &query_);
        if (state_ == State::Building)
            endCounting();
        device_->occlusionStarted(this);
        glBeginQuery(GL_SAMPLES_PASSED, query_);
        state_ = State::Building;
        return D3D_OK;
    }
    if (dwIssueFlags == D3DISSUE_END)
    {
        if (state_ == State::Building)
        {
            endCounting();
            device_->occlusionEnded(this);
        }
        else if (!query_)
        {
            // An end without a begin counts nothing.
            result_ = 0;
            state_ = State::Signaled;
        }
        return D3D_OK;
    }
    return D3DERR_INVALIDCALL;
}

HRESULT Query::GetData(void* pData, DWORD dwSize, DWORD dwGetDataFlags)
{
    if (pData && dwSize < GetDataSize())
        return D3DERR_INVALIDCALL;
    if (device_->lostForQueries())
        return D3DERR_DEVICELOST;
    if (!device_->onDeviceThread() || !device_->makeCurrent())
        return D3DERR_INVALIDCALL;
    if (state_ == State::Building)
        return D3DERR_INVALIDCALL;
    if (state_ == State::Issued)
    {
        if (dwGetDataFlags & D3DGETDATA_FLUSH)
            glFlush();
        if (type_ == D3DQUERYTYPE_EVENT)
        {
            if (glClientWaitSync(fence_, 0, 0) == GL_TIMEOUT_EXPIRED)
                return S_FALSE;
            result_ = TRUE;
        }
        else
        {
            GLuint available = 0;
            glGetQueryObjectuiv(query_, GL_QUERY_RESULT_AVAILABLE, &available);
            if (!available)
                return S_FALSE;
            GLuint samples = 0;
            glGetQueryObjectuiv(query_, GL_QUERY_RESULT, &samples);
            result_ = samples;
        }
        state_ = State::Signaled;
    }
    if (pData)
        std::memcpy(pData, &result_, GetDataSize());
    return S_OK;
}

} // namespace plat::d3d9
