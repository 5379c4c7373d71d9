// The device object: creation and its checks, display modes and capabilities, state defaults, every Get answering
// its Set, the refusal of out-of-range numbers, references, swap chains, Reset and the lost-device switch.
#include "support/DeviceFixture.h"

#include "plat/desktop.h"

#include <cstring>

namespace d3d9test
{
namespace
{

using DeviceTest = DeviceFixture;

TEST_F(DeviceTest, ClearsTheBackBuffer)
{
    ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET, D3DCOLOR_XRGB(10, 200, 30), 1.0f, 0), D3D_OK);
    EXPECT_EQ(pixel(0, 0), D3DCOLOR_XRGB(10, 200, 30));
    EXPECT_EQ(pixel(63, 63), D3DCOLOR_XRGB(10, 200, 30));
}

TEST_F(DeviceTest, DrawsAPreTransformedQuadOnItsPixels)
{
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
    device->SetRenderState(D3DRS_LIGHTING, FALSE);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
    device->BeginScene();
    drawScreenQuad(device, 8, 8, 24, 24, D3DCOLOR_XRGB(255, 0, 0));
    device->EndScene();
    const Rgba8Image image = readTarget();
    EXPECT_EQ(argbAt(image, 8, 8), D3DCOLOR_XRGB(255, 0, 0));
    EXPECT_EQ(argbAt(image, 23, 23), D3DCOLOR_XRGB(255, 0, 0));
    EXPECT_EQ(argbAt(image, 7, 8), D3DCOLOR_XRGB(0, 0, 0));
    EXPECT_EQ(argbAt(image, 24, 23), D3DCOLOR_XRGB(0, 0, 0));
    EXPECT_EQ(argbAt(image, 8, 24), D3DCOLOR_XRGB(0, 0, 0));
}

TEST_F(DeviceTest, CullsByScreenWinding)
{
    // drawScreenQuad's triangles run clockwise on the screen, Direct3D's front faces.
    struct Case
    {
        DWORD cull;
        bool drawn;
    } cases[] = {{D3DCULL_NONE, true}, {D3DCULL_CCW, true}, {D3DCULL_CW, false}};
    device->SetRenderState(D3DRS_LIGHTING, FALSE);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
    for (const Case& c : cases)
    {
        device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
        device->SetRenderState(D3DRS_CULLMODE, c.cull);
        drawScreenQuad(device, 0, 0, 64, 64, D3DCOLOR_XRGB(0, 0, 255));
        EXPECT_EQ(pixel(32, 32), c.drawn ? D3DCOLOR_XRGB(0, 0, 255) : D3DCOLOR_XRGB(0, 0, 0)) << "cull " << c.cull;
    }
}

TEST_F(DeviceTest, RefusesMalformedPresentationParameters)
{
    struct Case
    {
        const char* what;
        void (*change)(D3DPRESENT_PARAMETERS&, DWORD&);
    } cases[] = {
        {"no vertex processing", [](D3DPRESENT_PARAMETERS&, DWORD& f) { f = 0; }},
        {"two vertex processings", [](D3DPRESENT_PARAMETERS&, DWORD& f) { f |= D3DCREATE_SOFTWARE_VERTEXPROCESSING; }},
        {"no size and no window", [](D3DPRESENT_PARAMETERS& p, DWORD&) { p.BackBufferWidth = 0; }},
        {"four back buffers", [](D3DPRESENT_PARAMETERS& p, DWORD&) { p.BackBufferCount = 4; }},
        {"a depth format as back buffer", [](D3DPRESENT_PARAMETERS& p, DWORD&) { p.BackBufferFormat = D3DFMT_D16; }},
        {"a colour format as depth buffer",
         [](D3DPRESENT_PARAMETERS& p, DWORD&) { p.AutoDepthStencilFormat = D3DFMT_A8R8G8B8; }},
        {"multisampling with copy",
         [](D3DPRESENT_PARAMETERS& p, DWORD&)
         {
             p.MultiSampleType = D3DMULTISAMPLE_NONMASKABLE;
             p.SwapEffect = D3DSWAPEFFECT_COPY;
         }},
        {"multisampling with a lockable back buffer",
         [](D3DPRESENT_PARAMETERS& p, DWORD&)
         {
             p.MultiSampleType = D3DMULTISAMPLE_NONMASKABLE;
             p.Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
         }},
        {"an interval of two",
         [](D3DPRESENT_PARAMETERS& p, DWORD&) { p.PresentationInterval = D3DPRESENT_INTERVAL_TWO; }},
        {"full screen in no listed mode",
         [](D3DPRESENT_PARAMETERS& p, DWORD&)
         {
             p.Windowed = FALSE;
             p.BackBufferWidth = 123;
         }},
        {"too large", [](D3DPRESENT_PARAMETERS& p, DWORD&) { p.BackBufferWidth = 100000; }},
    };
    for (const Case& c : cases)
    {
        D3DPRESENT_PARAMETERS p = params;
        DWORD flags = D3DCREATE_HARDWARE_VERTEXPROCESSING;
        c.change(p, flags);
        IDirect3DDevice9* other = reinterpret_cast<IDirect3DDevice9*>(1);
        EXPECT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, flags, &p, &other), D3DERR_INVALIDCALL) << c.what;
        EXPECT_EQ(other, nullptr) << c.what;
    }
}

TEST_F(DeviceTest, AcceptsEveryVertexProcessingModeAndFullScreenModes)
{
    for (DWORD flags : {D3DCREATE_SOFTWARE_VERTEXPROCESSING, D3DCREATE_MIXED_VERTEXPROCESSING | D3DCREATE_MULTITHREADED,
                        D3DCREATE_HARDWARE_VERTEXPROCESSING | D3DCREATE_FPU_PRESERVE})
    {
        D3DPRESENT_PARAMETERS p = params;
        IDirect3DDevice9* other = nullptr;
        ASSERT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, flags, &p, &other), D3D_OK);
        D3DDEVICE_CREATION_PARAMETERS cp;
        other->GetCreationParameters(&cp);
        EXPECT_EQ(cp.BehaviorFlags, flags);
        other->Release();
    }
    D3DPRESENT_PARAMETERS p = params;
    p.Windowed = FALSE;
    p.BackBufferWidth = 800;
    p.BackBufferHeight = 600;
    IDirect3DDevice9* full = nullptr;
    ASSERT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_HARDWARE_VERTEXPROCESSING, &p, &full), D3D_OK);
    D3DDISPLAYMODE mode;
    EXPECT_EQ(full->GetDisplayMode(0, &mode), D3D_OK);
    EXPECT_EQ(mode.Width, 800u);
    EXPECT_EQ(mode.Height, 600u);
    EXPECT_EQ(mode.Format, D3DFMT_X8R8G8B8);
    full->Release();
}

TEST_F(DeviceTest, ListsModesWithoutADesktop)
{
    for (D3DFORMAT f : {D3DFMT_R5G6B5, D3DFMT_X8R8G8B8})
    {
        const UINT count = d3d->GetAdapterModeCount(0, f);
        ASSERT_GT(count, 4u);
        bool has800 = false;
        D3DDISPLAYMODE previous{};
        for (UINT i = 0; i < count; ++i)
        {
            D3DDISPLAYMODE m;
            ASSERT_EQ(d3d->EnumAdapterModes(0, f, i, &m), D3D_OK);
            EXPECT_EQ(m.Format, f);
            EXPECT_GE(m.Width, previous.Width);
            has800 = has800 || (m.Width == 800 && m.Height == 600);
            previous = m;
        }
        EXPECT_TRUE(has800);
        D3DDISPLAYMODE m;
        EXPECT_EQ(d3d->EnumAdapterModes(0, f, count, &m), D3DERR_INVALIDCALL);
    }
    EXPECT_EQ(d3d->GetAdapterModeCount(0, D3DFMT_A8R8G8B8), 0u);
    EXPECT_EQ(d3d->GetAdapterModeCount(1, D3DFMT_X8R8G8B8), 0u);
    D3DDISPLAYMODE desktop;
    ASSERT_EQ(d3d->GetAdapterDisplayMode(0, &desktop), D3D_OK);
    EXPECT_EQ(desktop.Format, D3DFMT_X8R8G8B8);
    D3DDISPLAYMODE windowed;
    ASSERT_EQ(device->GetDisplayMode(0, &windowed), D3D_OK);
    EXPECT_EQ(windowed.Width, desktop.Width);
    EXPECT_EQ(device->GetDisplayMode(1, &windowed), D3DERR_INVALIDCALL);
    EXPECT_EQ(d3d->GetAdapterCount(), 1u);
    D3DADAPTER_IDENTIFIER9 id;
    ASSERT_EQ(d3d->GetAdapterIdentifier(0, 0, &id), D3D_OK);
    EXPECT_GT(std::strlen(id.Description), 0u);
}

TEST_F(DeviceTest, ReportsAShaderModel3Card)
{
    D3DCAPS9 caps;
    ASSERT_EQ(device->GetDeviceCaps(&caps), D3D_OK);
    EXPECT_EQ(caps.VertexShaderVersion, D3DVS_VERSION(3, 0));
    EXPECT_EQ(caps.PixelShaderVersion, D3DPS_VERSION(3, 0));
    EXPECT_EQ(caps.MaxTextureBlendStages, 8u);
    EXPECT_EQ(caps.MaxSimultaneousTextures, 8u);
    EXPECT_EQ(caps.NumSimultaneousRTs, 4u);
    EXPECT_EQ(caps.MaxActiveLights, 8u);
    EXPECT_TRUE(caps.StencilCaps & D3DSTENCILCAPS_TWOSIDED);
    EXPECT_FALSE(caps.RasterCaps & D3DPRASTERCAPS_WBUFFER);
    EXPECT_TRUE(caps.RasterCaps & D3DPRASTERCAPS_FOGTABLE);
    EXPECT_TRUE(caps.Caps2 & D3DCAPS2_CANAUTOGENMIPMAP);
    EXPECT_TRUE(caps.PrimitiveMiscCaps & D3DPMISCCAPS_PERSTAGECONSTANT);
    EXPECT_TRUE(caps.TextureOpCaps & D3DTEXOPCAPS_LERP);
    EXPECT_GE(caps.MaxVertexIndex, 0x10000u);
    D3DCAPS9 adapterCaps;
    ASSERT_EQ(d3d->GetDeviceCaps(0, D3DDEVTYPE_HAL, &adapterCaps), D3D_OK);
    EXPECT_EQ(std::memcmp(&caps, &adapterCaps, sizeof caps), 0);
}

TEST_F(DeviceTest, AnswersMultisampleQuestionsFromGl)
{
    DWORD levels = 0;
    EXPECT_EQ(d3d->CheckDeviceMultiSampleType(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, TRUE, D3DMULTISAMPLE_NONE, &levels),
              D3D_OK);
    EXPECT_EQ(levels, 1u);
    ASSERT_EQ(
        d3d->CheckDeviceMultiSampleType(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, TRUE, D3DMULTISAMPLE_NONMASKABLE, &levels),
        D3D_OK);
    EXPECT_GE(levels, 1u);
    // Every quality of the non-maskable type is one of the counted types.
    UINT counted = 0;
    for (DWORD t = 2; t <= 16; ++t)
        counted += SUCCEEDED(
            d3d->CheckDeviceMultiSampleType(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, TRUE, D3DMULTISAMPLE_TYPE(t), nullptr));
    EXPECT_EQ(counted, levels);
    EXPECT_EQ(
        d3d->CheckDeviceMultiSampleType(0, D3DDEVTYPE_HAL, D3DFMT_DXT1, TRUE, D3DMULTISAMPLE_NONMASKABLE, nullptr),
        D3DERR_NOTAVAILABLE);
}

struct StateDefault
{
    DWORD state;
    DWORD value;
};

TEST_F(DeviceTest, StartsWithTheDirect3DDefaults)
{
    const StateDefault renderStates[] = {
        {D3DRS_ZENABLE, D3DZB_TRUE},
        {D3DRS_FILLMODE, D3DFILL_SOLID},
        {D3DRS_SHADEMODE, D3DSHADE_GOURAUD},
        {D3DRS_ZWRITEENABLE, TRUE},
        {D3DRS_CULLMODE, D3DCULL_CCW},
        {D3DRS_ZFUNC, D3DCMP_LESSEQUAL},
        {D3DRS_ALPHAFUNC, D3DCMP_ALWAYS},
        {D3DRS_SRCBLEND, D3DBLEND_ONE},
        {D3DRS_DESTBLEND, D3DBLEND_ZERO},
        {D3DRS_LIGHTING, TRUE},
        {D3DRS_COLORVERTEX, TRUE},
        {D3DRS_LOCALVIEWER, TRUE},
        {D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_COLOR1},
        {D3DRS_SPECULARMATERIALSOURCE, D3DMCS_COLOR2},
        {D3DRS_STENCILMASK, 0xFFFFFFFF},
        {D3DRS_STENCILWRITEMASK, 0xFFFFFFFF},
        {D3DRS_TEXTUREFACTOR, 0xFFFFFFFF},
        {D3DRS_COLORWRITEENABLE, 0xF},
        {D3DRS_FOGEND, 0x3F800000},
        {D3DRS_POINTSIZE_MAX, 0x42800000},
        {D3DRS_MULTISAMPLEANTIALIAS, TRUE},
        {D3DRS_BLENDOP, D3DBLENDOP_ADD},
        {D3DRS_CCW_STENCILFUNC, D3DCMP_ALWAYS},
        {D3DRS_CLIPPING, TRUE},
    };
    for (const StateDefault& d : renderStates)
    {
        DWORD v = 0xDEAD;
        ASSERT_EQ(device->GetRenderState(D3DRENDERSTATETYPE(d.state), &v), D3D_OK);
        EXPECT_EQ(v, d.value) << "render state " << d.state;
    }
    const StateDefault stage0[] = {{D3DTSS_COLOROP, D3DTOP_MODULATE}, {D3DTSS_COLORARG1, D3DTA_TEXTURE},
                                   {D3DTSS_COLORARG2, D3DTA_CURRENT}, {D3DTSS_ALPHAOP, D3DTOP_SELECTARG1},
                                   {D3DTSS_TEXCOORDINDEX, 0},         {D3DTSS_RESULTARG, D3DTA_CURRENT}};
    for (const StateDefault& d : stage0)
    {
        DWORD v = 0xDEAD;
        device->GetTextureStageState(0, D3DTEXTURESTAGESTATETYPE(d.state), &v);
        EXPECT_EQ(v, d.value) << "stage state " << d.state;
    }
    DWORD v = 0;
    device->GetTextureStageState(3, D3DTSS_COLOROP, &v);
    EXPECT_EQ(v, DWORD(D3DTOP_DISABLE));
    device->GetTextureStageState(3, D3DTSS_TEXCOORDINDEX, &v);
    EXPECT_EQ(v, 3u);
    device->GetSamplerState(D3DVERTEXTEXTURESAMPLER2, D3DSAMP_ADDRESSU, &v);
    EXPECT_EQ(v, DWORD(D3DTADDRESS_WRAP));
    device->GetSamplerState(5, D3DSAMP_MAXANISOTROPY, &v);
    EXPECT_EQ(v, 1u);
    D3DVIEWPORT9 vp;
    device->GetViewport(&vp);
    EXPECT_EQ(vp.Width, 64u);
    EXPECT_EQ(vp.MaxZ, 1.0f);
    D3DMATRIX m;
    device->GetTransform(D3DTS_WORLDMATRIX(7), &m);
    EXPECT_EQ(m._11, 1.0f);
    EXPECT_EQ(m._12, 0.0f);
}

TEST_F(DeviceTest, EveryGetAnswersItsSet)
{
    for (DWORD s = 0; s < D3D_RENDERSTATE_COUNT; ++s)
        ASSERT_EQ(device->SetRenderState(D3DRENDERSTATETYPE(s), s * 7919 + 3), D3D_OK);
    for (DWORD s = 0; s < D3D_RENDERSTATE_COUNT; ++s)
    {
        DWORD v = 0;
        device->GetRenderState(D3DRENDERSTATETYPE(s), &v);
        EXPECT_EQ(v, s * 7919 + 3);
    }
    const DWORD samplers[] = {0, 7, 15, D3DDMAPSAMPLER, D3DVERTEXTEXTURESAMPLER0, D3DVERTEXTEXTURESAMPLER3};
    for (DWORD sampler : samplers)
        for (DWORD t = D3DSAMP_ADDRESSU; t <= D3DSAMP_DMAPOFFSET; ++t)
        {
            ASSERT_EQ(device->SetSamplerState(sampler, D3DSAMPLERSTATETYPE(t), sampler + t), D3D_OK);
            DWORD v = 0;
            device->GetSamplerState(sampler, D3DSAMPLERSTATETYPE(t), &v);
            EXPECT_EQ(v, sampler + t);
        }
    for (DWORD stage = 0; stage < 8; ++stage)
        for (DWORD t = D3DTSS_COLOROP; t <= D3DTSS_CONSTANT; ++t)
        {
            ASSERT_EQ(device->SetTextureStageState(stage, D3DTEXTURESTAGESTATETYPE(t), stage * 100 + t), D3D_OK);
            DWORD v = 0;
            device->GetTextureStageState(stage, D3DTEXTURESTAGESTATETYPE(t), &v);
            EXPECT_EQ(v, stage * 100 + t);
        }
    D3DMATRIX m{};
    for (int i = 0; i < 16; ++i)
        m.m[i / 4][i % 4] = float(i);
    for (D3DTRANSFORMSTATETYPE t : {D3DTS_VIEW, D3DTS_PROJECTION, D3DTS_TEXTURE5, D3DTS_WORLD, D3DTS_WORLDMATRIX(255)})
    {
        ASSERT_EQ(device->SetTransform(t, &m), D3D_OK);
        D3DMATRIX back;
        device->GetTransform(t, &back);
        EXPECT_EQ(std::memcmp(&back, &m, sizeof m), 0);
    }
    D3DMATRIX twice;
    device->MultiplyTransform(D3DTS_VIEW, &m);
    device->GetTransform(D3DTS_VIEW, &twice);
    EXPECT_EQ(twice._11, 56.0f); // row 0 of m times column 0 of m
    D3DMATERIAL9 material{};
    material.Power = 12.5f;
    material.Diffuse = {0.1f, 0.2f, 0.3f, 0.4f};
    device->SetMaterial(&material);
    D3DMATERIAL9 materialBack{};
    device->GetMaterial(&materialBack);
    EXPECT_EQ(std::memcmp(&material, &materialBack, sizeof material), 0);
    D3DLIGHT9 light{};
    light.Type = D3DLIGHT_SPOT;
    light.Range = 10;
    light.Theta = 0.5f;
    light.Phi = 1.0f;
    light.Direction = {0, 0, 1};
    ASSERT_EQ(device->SetLight(1000, &light), D3D_OK);
    D3DLIGHT9 lightBack{};
    device->GetLight(1000, &lightBack);
    EXPECT_EQ(std::memcmp(&light, &lightBack, sizeof light), 0);
    BOOL enabled = TRUE;
    device->GetLightEnable(1000, &enabled);
    EXPECT_FALSE(enabled);
    device->LightEnable(1000, TRUE);
    device->GetLightEnable(1000, &enabled);
    EXPECT_TRUE(enabled);
    const float plane[4] = {1, 2, 3, 4};
    device->SetClipPlane(5, plane);
    float planeBack[4];
    device->GetClipPlane(5, planeBack);
    EXPECT_EQ(std::memcmp(plane, planeBack, sizeof plane), 0);
    const RECT scissor{1, 2, 30, 40};
    device->SetScissorRect(&scissor);
    RECT scissorBack;
    device->GetScissorRect(&scissorBack);
    EXPECT_EQ(scissorBack.bottom, 40);
    const D3DVIEWPORT9 viewport{4, 5, 20, 30, 0.25f, 0.75f};
    ASSERT_EQ(device->SetViewport(&viewport), D3D_OK);
    D3DVIEWPORT9 viewportBack;
    device->GetViewport(&viewportBack);
    EXPECT_EQ(std::memcmp(&viewport, &viewportBack, sizeof viewport), 0);
    const float constants[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    device->SetVertexShaderConstantF(254, constants, 2);
    float constantsBack[8];
    device->GetVertexShaderConstantF(254, constantsBack, 2);
    EXPECT_EQ(std::memcmp(constants, constantsBack, sizeof constants), 0);
    const BOOL bools[2] = {TRUE, 77};
    device->SetPixelShaderConstantB(14, bools, 2);
    BOOL boolsBack[2];
    device->GetPixelShaderConstantB(14, boolsBack, 2);
    EXPECT_EQ(boolsBack[1], TRUE);
    device->SetFVF(D3DFVF_XYZ | D3DFVF_DIFFUSE);
    DWORD fvf = 0;
    device->GetFVF(&fvf);
    EXPECT_EQ(fvf, DWORD(D3DFVF_XYZ | D3DFVF_DIFFUSE));
    IDirect3DVertexDeclaration9* decl = nullptr;
    device->GetVertexDeclaration(&decl);
    ASSERT_NE(decl, nullptr);
    UINT count = 0;
    decl->GetDeclaration(nullptr, &count);
    EXPECT_EQ(count, 3u);
    decl->Release();
}

TEST_F(DeviceTest, RefusesNumbersOutOfRange)
{
    const float f[8] = {};
    const int i[8] = {};
    const BOOL b[2] = {};
    const D3DMATRIX m{};
    D3DLIGHT9 light{};
    DWORD v;
    struct Case
    {
        const char* what;
        HRESULT result;
    } cases[] = {
        {"render state 210", device->SetRenderState(D3DRENDERSTATETYPE(210), 0)},
        {"get render state 210", device->GetRenderState(D3DRENDERSTATETYPE(210), &v)},
        {"stage 8", device->SetTextureStageState(8, D3DTSS_COLOROP, D3DTOP_DISABLE)},
        {"stage state 33", device->SetTextureStageState(0, D3DTEXTURESTAGESTATETYPE(33), 0)},
        {"sampler 16", device->SetSamplerState(16, D3DSAMP_MINFILTER, 0)},
        {"sampler 261", device->SetSamplerState(261, D3DSAMP_MINFILTER, 0)},
        {"sampler state 14", device->SetSamplerState(0, D3DSAMPLERSTATETYPE(14), 0)},
        {"texture 16", device->SetTexture(16, nullptr)},
        {"stream 16", device->SetStreamSource(16, nullptr, 0, 0)},
        {"stride 256", device->SetStreamSource(0, nullptr, 0, 256)},
        {"vertex float 255+2", device->SetVertexShaderConstantF(255, f, 2)},
        {"pixel float 224", device->SetPixelShaderConstantF(224, f, 1)},
        {"vertex int 15+2", device->SetVertexShaderConstantI(15, i, 2)},
        {"pixel bool 16", device->SetPixelShaderConstantB(16, b, 1)},
        {"clip plane 6", device->SetClipPlane(6, f)},
        {"transform 4", device->SetTransform(D3DTRANSFORMSTATETYPE(4), &m)},
        {"transform world 256", device->SetTransform(D3DTS_WORLDMATRIX(256), &m)},
        {"render target 4", device->SetRenderTarget(4, nullptr)},
        {"no render target 0", device->SetRenderTarget(0, nullptr)},
        {"a light never set", device->GetLight(42, &light)},
        {"a light of type 0", device->SetLight(1, &light)},
        {"swap chain 1", device->GetSwapChain(1, nullptr)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.result, D3DERR_INVALIDCALL) << c.what;
    // Only eight lights shine at once.
    for (DWORD l = 0; l < 8; ++l)
        ASSERT_EQ(device->LightEnable(l, TRUE), D3D_OK);
    EXPECT_EQ(device->LightEnable(8, TRUE), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->LightEnable(3, FALSE), D3D_OK);
    EXPECT_EQ(device->LightEnable(8, TRUE), D3D_OK);
    // A viewport beyond the render target.
    const D3DVIEWPORT9 outside{32, 0, 40, 10, 0, 1};
    EXPECT_EQ(device->SetViewport(&outside), D3DERR_INVALIDCALL);
    IDirect3DSurface9* none = nullptr;
    EXPECT_EQ(device->GetRenderTarget(1, &none), D3DERR_NOTFOUND);
}

TEST_F(DeviceTest, SettingTheFirstRenderTargetResetsViewportAndScissor)
{
    IDirect3DSurface9* rt = nullptr;
    ASSERT_EQ(device->CreateRenderTarget(32, 16, D3DFMT_A8R8G8B8, D3DMULTISAMPLE_NONE, 0, FALSE, &rt, nullptr), D3D_OK);
    const D3DVIEWPORT9 small{1, 1, 4, 4, 0, 1};
    device->SetViewport(&small);
    ASSERT_EQ(device->SetRenderTarget(0, rt), D3D_OK);
    D3DVIEWPORT9 vp;
    device->GetViewport(&vp);
    EXPECT_EQ(vp.X, 0u);
    EXPECT_EQ(vp.Width, 32u);
    EXPECT_EQ(vp.Height, 16u);
    RECT scissor;
    device->GetScissorRect(&scissor);
    EXPECT_EQ(scissor.right, 32);
    EXPECT_EQ(scissor.bottom, 16);
    IDirect3DSurface9* back = nullptr;
    device->GetRenderTarget(0, &back);
    EXPECT_EQ(back, rt);
    back->Release();
    rt->Release();
}

TEST_F(DeviceTest, HandsOutItsSurfacesAndSwapChain)
{
    IDirect3DSurface9* depth = nullptr;
    ASSERT_EQ(device->GetDepthStencilSurface(&depth), D3D_OK);
    D3DSURFACE_DESC desc;
    depth->GetDesc(&desc);
    EXPECT_EQ(desc.Format, D3DFMT_D24S8);
    EXPECT_EQ(desc.Usage, DWORD(D3DUSAGE_DEPTHSTENCIL));
    EXPECT_EQ(desc.Width, 64u);
    IDirect3DSurface9* back = nullptr;
    ASSERT_EQ(device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &back), D3D_OK);
    IDirect3DSurface9* rt = nullptr;
    device->GetRenderTarget(0, &rt);
    EXPECT_EQ(rt, back);
    IDirect3DSwapChain9* chain = nullptr;
    ASSERT_EQ(device->GetSwapChain(0, &chain), D3D_OK);
    IDirect3DSwapChain9* container = nullptr;
    ASSERT_EQ(back->GetContainer(IID_IDirect3DSwapChain9, reinterpret_cast<void**>(&container)), D3D_OK);
    EXPECT_EQ(container, chain);
    D3DPRESENT_PARAMETERS pp;
    chain->GetPresentParameters(&pp);
    EXPECT_EQ(pp.BackBufferWidth, 64u);
    EXPECT_EQ(device->SetDepthStencilSurface(nullptr), D3D_OK);
    IDirect3DSurface9* none = nullptr;
    EXPECT_EQ(device->GetDepthStencilSurface(&none), D3DERR_NOTFOUND);
    EXPECT_EQ(device->SetDepthStencilSurface(back), D3DERR_INVALIDCALL);
    for (IUnknown* u : {static_cast<IUnknown*>(depth), static_cast<IUnknown*>(back), static_cast<IUnknown*>(rt),
                        static_cast<IUnknown*>(chain), static_cast<IUnknown*>(container)})
        u->Release();
}

TEST_F(DeviceTest, HardwareCursorIsTheWindowLayersImageCursor)
{
    IDirect3DTexture9* texture = nullptr;
    ASSERT_EQ(device->CreateTexture(32, 32, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr), D3D_OK);
    IDirect3DSurface9* level = nullptr;
    texture->GetSurfaceLevel(0, &level);
    IDirect3DTexture9* wrongFormat = nullptr;
    device->CreateTexture(32, 32, 1, 0, D3DFMT_X8R8G8B8, D3DPOOL_MANAGED, &wrongFormat, nullptr);
    IDirect3DSurface9* wrongLevel = nullptr;
    wrongFormat->GetSurfaceLevel(0, &wrongLevel);
    EXPECT_EQ(device->SetCursorProperties(32, 0, level), D3DERR_INVALIDCALL); // hot spot outside
    EXPECT_EQ(device->SetCursorProperties(0, 0, wrongLevel), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->SetCursorProperties(0, 0, nullptr), D3DERR_INVALIDCALL);

    ASSERT_EQ(device->SetCursorProperties(3, 4, level), D3D_OK);
    EXPECT_EQ(device->ShowCursor(TRUE), FALSE);
    const HCURSOR shown = getCursor();
    EXPECT_NE(shown, nullptr);
    // A new image while shown replaces the cursor at once.
    ASSERT_EQ(device->SetCursorProperties(0, 0, level), D3D_OK);
    EXPECT_NE(getCursor(), nullptr);
    EXPECT_NE(getCursor(), shown);
    EXPECT_EQ(device->ShowCursor(FALSE), TRUE);
    EXPECT_EQ(getCursor(), nullptr);
    device->ShowCursor(TRUE);
    wrongLevel->Release();
    wrongFormat->Release();
    level->Release();
    texture->Release();
    // The device takes its cursor away with it.
    releaseDevice();
    EXPECT_EQ(getCursor(), nullptr);
}

TEST_F(DeviceTest, ObjectsKeepTheDeviceAndBindingsKeepObjects)
{
    const long before = d3d9LiveObjectCount();
    IDirect3DTexture9* texture = nullptr;
    ASSERT_EQ(device->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr), D3D_OK);
    EXPECT_EQ(device->AddRef(), 3u); // the test's, the texture's and this one
    device->Release();
    IDirect3DSurface9* level = nullptr;
    texture->GetSurfaceLevel(0, &level);
    EXPECT_EQ(texture->AddRef(), 3u); // a surface's references are its texture's
    texture->Release();
    level->Release();
    ASSERT_EQ(device->SetTexture(0, texture), D3D_OK);
    EXPECT_EQ(texture->Release(), 0u);
    // Still bound, so still alive and handed back by GetTexture.
    EXPECT_EQ(d3d9LiveObjectCount(), before + 1);
    IDirect3DBaseTexture9* bound = nullptr;
    device->GetTexture(0, &bound);
    EXPECT_EQ(bound, texture);
    bound->Release();
    device->SetTexture(0, nullptr);
    EXPECT_EQ(d3d9LiveObjectCount(), before);
}

TEST_F(DeviceTest, PresentsOffScreenAndKeepsTheFrontBuffer)
{
    device->Clear(0, nullptr, D3DCLEAR_TARGET, D3DCOLOR_XRGB(1, 2, 3), 1.0f, 0);
    ASSERT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    device->Clear(0, nullptr, D3DCLEAR_TARGET, D3DCOLOR_XRGB(9, 9, 9), 1.0f, 0);
    D3DDISPLAYMODE mode;
    device->GetDisplayMode(0, &mode);
    IDirect3DSurface9* screen = nullptr;
    ASSERT_EQ(device->CreateOffscreenPlainSurface(mode.Width, mode.Height, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, &screen,
                                                  nullptr),
              D3D_OK);
    ASSERT_EQ(device->GetFrontBufferData(0, screen), D3D_OK);
    const Rgba8Image image = readSurface(device, screen);
    EXPECT_EQ(argbAt(image, 10, 10), D3DCOLOR_ARGB(255, 1, 2, 3));
    EXPECT_EQ(argbAt(image, 100, 100), D3DCOLOR_ARGB(255, 0, 0, 0));
    screen->Release();
    EXPECT_EQ(device->BeginScene(), D3D_OK);
    EXPECT_EQ(device->BeginScene(), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->EndScene(), D3D_OK);
    EXPECT_EQ(device->EndScene(), D3DERR_INVALIDCALL);
}

TEST_F(DeviceTest, AdditionalSwapChainsDrawTheirOwnBackBuffer)
{
    D3DPRESENT_PARAMETERS p = params;
    p.BackBufferWidth = 16;
    p.BackBufferHeight = 8;
    IDirect3DSwapChain9* chain = nullptr;
    ASSERT_EQ(device->CreateAdditionalSwapChain(&p, &chain), D3D_OK);
    IDirect3DSurface9* back = nullptr;
    ASSERT_EQ(chain->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &back), D3D_OK);
    device->SetRenderTarget(0, back);
    device->SetDepthStencilSurface(nullptr);
    device->Clear(0, nullptr, D3DCLEAR_TARGET, D3DCOLOR_XRGB(200, 100, 50), 1.0f, 0);
    EXPECT_EQ(chain->Present(nullptr, nullptr, nullptr, nullptr, 0), D3D_OK);
    const Rgba8Image image = readSurface(device, back);
    EXPECT_EQ(image.width, 16u);
    EXPECT_EQ(argbAt(image, 15, 7), D3DCOLOR_XRGB(200, 100, 50));
    // Reset waits for every swap chain to go.
    D3DPRESENT_PARAMETERS again = params;
    IDirect3DSurface9* original = nullptr;
    device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &original);
    device->SetRenderTarget(0, original);
    original->Release();
    back->Release();
    EXPECT_EQ(device->Reset(&again), D3DERR_INVALIDCALL);
    EXPECT_EQ(takeMessages().size(), 1u);
    chain->Release();
    EXPECT_EQ(device->Reset(&again), D3D_OK);
}

TEST_F(DeviceTest, LostDeviceSwitchFollowsTheDirect3DProtocol)
{
    EXPECT_EQ(device->TestCooperativeLevel(), D3D_OK);
    ASSERT_EQ(d3d9SimulateDeviceLoss(device, TRUE), D3D_OK);
    EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICELOST);
    EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);
    IDirect3DQuery9* query = nullptr;
    ASSERT_EQ(device->CreateQuery(D3DQUERYTYPE_OCCLUSION, &query), D3D_OK);
    DWORD samples = 0;
    EXPECT_EQ(query->GetData(&samples, sizeof samples, D3DGETDATA_FLUSH), D3DERR_DEVICELOST);
    query->Release();
    D3DPRESENT_PARAMETERS p = params;
    EXPECT_EQ(device->Reset(&p), D3DERR_DEVICELOST);
    d3d9SimulateDeviceLoss(device, FALSE);
    EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
    // Default-pool objects must go before the reset; managed ones stay.
    IDirect3DTexture9* target = nullptr;
    IDirect3DTexture9* managed = nullptr;
    device->CreateTexture(8, 8, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &target, nullptr);
    device->CreateTexture(8, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &managed, nullptr);
    IDirect3DSurface9* back = nullptr;
    device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &back);
    EXPECT_EQ(device->Reset(&p), D3DERR_INVALIDCALL);
    target->Release();
    EXPECT_EQ(device->Reset(&p), D3DERR_INVALIDCALL);
    EXPECT_EQ(takeMessages().size(), 2u);
    back->Release();
    device->SetRenderState(D3DRS_LIGHTING, FALSE);
    p.BackBufferWidth = 48;
    ASSERT_EQ(device->Reset(&p), D3D_OK);
    EXPECT_EQ(device->TestCooperativeLevel(), D3D_OK);
    // Reset resizes the back buffer and returns every state to its default.
    device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &back);
    D3DSURFACE_DESC desc;
    back->GetDesc(&desc);
    EXPECT_EQ(desc.Width, 48u);
    back->Release();
    DWORD lighting = 0;
    device->GetRenderState(D3DRS_LIGHTING, &lighting);
    EXPECT_EQ(lighting, DWORD(TRUE));
    device->Clear(0, nullptr, D3DCLEAR_TARGET, D3DCOLOR_XRGB(5, 6, 7), 1.0f, 0);
    EXPECT_EQ(pixel(47, 63), D3DCOLOR_XRGB(5, 6, 7));
    managed->Release();
}

TEST_F(DeviceTest, ClearReachesOnlyTheViewportAndScissorRectangle)
{
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0);
    const D3DVIEWPORT9 vp{8, 8, 32, 32, 0, 1};
    device->SetViewport(&vp);
    const RECT scissor{16, 0, 64, 64};
    device->SetScissorRect(&scissor);
    device->SetRenderState(D3DRS_SCISSORTESTENABLE, TRUE);
    device->SetRenderState(D3DRS_COLORWRITEENABLE, 0); // ignored by Clear
    const D3DRECT rect{0, 0, 30, 64};
    ASSERT_EQ(device->Clear(1, &rect, D3DCLEAR_TARGET, D3DCOLOR_XRGB(255, 255, 255), 1.0f, 0), D3D_OK);
    const Rgba8Image image = readTarget();
    struct Probe
    {
        UINT x, y;
        bool cleared;
    } probes[] = {{16, 8, true}, {29, 39, true}, {15, 20, false}, {30, 20, false}, {20, 7, false}, {20, 40, false}};
    for (const Probe& p : probes)
        EXPECT_EQ(argbAt(image, p.x, p.y), p.cleared ? D3DCOLOR_XRGB(255, 255, 255) : D3DCOLOR_XRGB(0, 0, 0))
            << p.x << "," << p.y;
    IDirect3DSurface9* depth = nullptr;
    device->GetDepthStencilSurface(&depth);
    device->SetDepthStencilSurface(nullptr);
    EXPECT_EQ(device->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 1.0f, 0), D3DERR_INVALIDCALL);
    device->SetDepthStencilSurface(depth);
    depth->Release();
    EXPECT_EQ(device->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 2.0f, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->Clear(1, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0), D3DERR_INVALIDCALL);
}

TEST_F(DeviceTest, ClearingStencilNeedsAStencilFormat)
{
    createDevice(16, 16, D3DFMT_X8R8G8B8, D3DFMT_D24X8);
    EXPECT_EQ(device->Clear(0, nullptr, D3DCLEAR_STENCIL, 0, 1.0f, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 1.0f, 0), D3D_OK);
}

} // namespace
} // namespace d3d9test
