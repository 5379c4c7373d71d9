#include "support/Shaders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace d3d9test
{

using namespace plat;

namespace
{

std::vector<DWORD> take(ID3DXBuffer* code, ID3DXBuffer* errors)
{
    std::vector<DWORD> tokens;
    if (code)
    {
        tokens.resize(code->GetBufferSize() / 4);
        std::memcpy(tokens.data(), code->GetBufferPointer(), tokens.size() * 4);
        code->Release();
    }
    if (errors)
        errors->Release();
    return tokens;
}

std::string text(ID3DXBuffer* b)
{
    return b ? std::string(static_cast<const char*>(b->GetBufferPointer())) : std::string();
}

} // namespace

std::vector<DWORD> assembleOrFail(const std::string& source)
{
    ID3DXBuffer* code = nullptr;
    ID3DXBuffer* errors = nullptr;
    const HRESULT hr = D3DXAssembleShader(source.data(), UINT(source.size()), nullptr, nullptr, 0, &code, &errors);
    EXPECT_EQ(hr, D3D_OK) << text(errors) << "\n" << source;
    return take(code, errors);
}

std::vector<DWORD> compileOrFail(const std::string& hlsl, const char* entry, const char* profile, DWORD flags)
{
    ID3DXBuffer* code = nullptr;
    ID3DXBuffer* errors = nullptr;
    const HRESULT hr = D3DXCompileShader(hlsl.data(), UINT(hlsl.size()), nullptr, nullptr, entry, profile, flags, &code,
                                         &errors, nullptr);
    EXPECT_EQ(hr, D3D_OK) << text(errors) << "\n" << hlsl;
    return take(code, errors);
}

FloatTarget::FloatTarget(IDirect3DDevice9* device, UINT width, UINT height)
    : device_(device), width_(width), height_(height)
{
    EXPECT_EQ(device->CreateRenderTarget(width, height, D3DFMT_A32B32G32R32F, D3DMULTISAMPLE_NONE, 0, FALSE, &target_,
                                         nullptr),
              D3D_OK);
    device->GetRenderTarget(0, &previous_);
    device->GetDepthStencilSurface(&previousDepth_);
    device->SetRenderTarget(0, target_);
    device->SetDepthStencilSurface(nullptr);
}

FloatTarget::~FloatTarget()
{
    device_->SetRenderTarget(0, previous_);
    device_->SetDepthStencilSurface(previousDepth_);
    if (previous_)
        previous_->Release();
    if (previousDepth_)
        previousDepth_->Release();
    if (target_)
        target_->Release();
}

std::array<float, 4> FloatTarget::at(UINT x, UINT y)
{
    std::array<float, 4> v{-999, -999, -999, -999};
    IDirect3DSurface9* sys = nullptr;
    if (FAILED(device_->CreateOffscreenPlainSurface(width_, height_, D3DFMT_A32B32G32R32F, D3DPOOL_SYSTEMMEM, &sys,
                                                    nullptr)))
        return v;
    D3DLOCKED_RECT r{};
    if (SUCCEEDED(device_->GetRenderTargetData(target_, sys)) &&
        SUCCEEDED(sys->LockRect(&r, nullptr, D3DLOCK_READONLY)))
    {
        // A32B32G32R32F keeps red first in memory.
        std::memcpy(v.data(), static_cast<const uint8_t*>(r.pBits) + size_t(y) * r.Pitch + size_t(x) * 16, 16);
        sys->UnlockRect();
    }
    sys->Release();
    return v;
}

std::array<float, 4> drawValue(IDirect3DDevice9* device, const std::vector<DWORD>& vertex,
                               const std::vector<DWORD>& pixel)
{
    std::array<float, 4> out{-999, -999, -999, -999};
    IDirect3DVertexShader9* vs = nullptr;
    IDirect3DPixelShader9* ps = nullptr;
    if (vertex.empty() || pixel.empty() || device->CreateVertexShader(vertex.data(), &vs) != D3D_OK ||
        device->CreatePixelShader(pixel.data(), &ps) != D3D_OK)
        ADD_FAILURE() << "a program was refused";
    else
    {
        FloatTarget target(device, 4, 4);
        device->SetVertexShader(vs);
        device->SetPixelShader(ps);
        drawClipSpaceQuad(device);
        out = target.at(1, 2);
        device->SetVertexShader(nullptr);
        device->SetPixelShader(nullptr);
    }
    if (vs)
        vs->Release();
    if (ps)
        ps->Release();
    return out;
}

::testing::AssertionResult nearValue(const std::array<float, 4>& got, const std::array<float, 4>& want)
{
    for (int i = 0; i < 4; ++i)
        if (!(std::fabs(got[i] - want[i]) <= 1e-4f * std::max(1.0f, std::fabs(want[i]))))
            return ::testing::AssertionFailure()
                   << "(" << got[0] << ", " << got[1] << ", " << got[2] << ", " << got[3] << ") instead of (" << want[0]
                   << ", " << want[1] << ", " << want[2] << ", " << want[3] << ")";
    return ::testing::AssertionSuccess();
}

void drawClipSpaceQuad(IDirect3DDevice9* device)
{
    struct V
    {
        float x, y, z, w, u, v;
    };
    const V quad[4] = {{-1, 1, 0.5f, 1, 0, 0}, {1, 1, 0.5f, 1, 1, 0}, {-1, -1, 0.5f, 1, 0, 1}, {1, -1, 0.5f, 1, 1, 1}};
    const D3DVERTEXELEMENT9 elements[] = {{0, 0, D3DDECLTYPE_FLOAT4, 0, D3DDECLUSAGE_POSITION, 0},
                                          {0, 16, D3DDECLTYPE_FLOAT2, 0, D3DDECLUSAGE_TEXCOORD, 0},
                                          D3DDECL_END()};
    IDirect3DVertexDeclaration9* decl = nullptr;
    device->CreateVertexDeclaration(elements, &decl);
    device->SetVertexDeclaration(decl);
    device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(V));
    device->SetVertexDeclaration(nullptr);
    decl->Release();
}

} // namespace d3d9test
