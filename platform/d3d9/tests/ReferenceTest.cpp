// Composed scenes compared with reference images: a lit, fogged mesh textured through two stages; alpha-blended
// overlapping quads; a cube map seen through reflection coordinates; a pass rendered into a texture.
#include "support/DeviceFixture.h"
#include "support/Mesh.h"

#include "plat/d3dx9.h"

#include <bit>
#include <cmath>

namespace d3d9test
{
namespace
{

class ReferenceTest : public DeviceFixture
{
protected:
    void SetUp() override
    {
        DeviceFixture::SetUp();
        createDevice(128, 128);
    }

    void camera(float distance)
    {
        D3DXMATRIX view, proj;
        D3DXVECTOR3 eye(0, 1.5f, -distance), at(0, 0, 0), up(0, 1, 0);
        D3DXMatrixLookAtLH(&view, &eye, &at, &up);
        D3DXMatrixPerspectiveFovLH(&proj, D3DX_PI / 4, 1.0f, 0.5f, 50.0f);
        device->SetTransform(D3DTS_VIEW, &view);
        device->SetTransform(D3DTS_PROJECTION, &proj);
    }
};

TEST_F(ReferenceTest, LitFoggedMeshThroughTwoStages)
{
    MeshBuffers mesh = uploadMesh(device, makeTorus(1.0f, 0.4f, 48, 24));
    IDirect3DTexture9* base = makeChecker(device, 64, 8, 0xFFE0E0E0, 0xFF404080);
    IDirect3DTexture9* detail = makeChecker(device, 16, 2, 0xFFFFFFFF, 0xFFA0A0A0);
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, D3DCOLOR_XRGB(40, 60, 90), 1.0f, 0);
    camera(4.0f);
    D3DXMATRIX world;
    D3DXMatrixRotationX(&world, 0.6f);
    device->SetTransform(D3DTS_WORLD, &world);
    D3DMATERIAL9 material{};
    material.Diffuse = {1, 1, 1, 1};
    material.Ambient = {1, 1, 1, 1};
    material.Specular = {1, 1, 1, 1};
    material.Power = 20;
    device->SetMaterial(&material);
    D3DLIGHT9 sun{};
    sun.Type = D3DLIGHT_DIRECTIONAL;
    sun.Diffuse = {0.8f, 0.8f, 0.7f, 1};
    sun.Specular = {0.5f, 0.5f, 0.5f, 1};
    sun.Direction = {0.5f, -1.0f, 0.7f};
    D3DLIGHT9 lamp{};
    lamp.Type = D3DLIGHT_POINT;
    lamp.Diffuse = {0.2f, 0.4f, 1.0f, 1};
    lamp.Position = {-2, 0.5f, -1};
    lamp.Range = 10;
    lamp.Attenuation0 = 0.5f;
    lamp.Attenuation1 = 0.2f;
    device->SetLight(0, &sun);
    device->SetLight(1, &lamp);
    device->LightEnable(0, TRUE);
    device->LightEnable(1, TRUE);
    device->SetRenderState(D3DRS_AMBIENT, D3DCOLOR_XRGB(40, 40, 40));
    device->SetRenderState(D3DRS_SPECULARENABLE, TRUE);
    device->SetRenderState(D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_COLOR1);
    device->SetRenderState(D3DRS_FOGENABLE, TRUE);
    device->SetRenderState(D3DRS_FOGCOLOR, D3DCOLOR_XRGB(40, 60, 90));
    device->SetRenderState(D3DRS_FOGTABLEMODE, D3DFOG_LINEAR);
    const float fogStart = 3.0f, fogEnd = 6.0f;
    device->SetRenderState(D3DRS_FOGSTART, std::bit_cast<DWORD>(fogStart));
    device->SetRenderState(D3DRS_FOGEND, std::bit_cast<DWORD>(fogEnd));
    device->SetTexture(0, base);
    device->SetTexture(1, detail);
    for (DWORD s = 0; s < 2; ++s)
    {
        device->SetSamplerState(s, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
        device->SetSamplerState(s, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
        device->SetSamplerState(s, D3DSAMP_MIPFILTER, D3DTEXF_LINEAR);
    }
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_MODULATE2X);
    device->SetTextureStageState(1, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    device->SetTextureStageState(1, D3DTSS_COLORARG2, D3DTA_CURRENT);
    device->SetTextureStageState(1, D3DTSS_TEXCOORDINDEX, 1);
    device->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    device->SetTextureStageState(1, D3DTSS_ALPHAARG1, D3DTA_CURRENT);
    ASSERT_EQ(mesh.drawScene(device), D3D_OK);
    EXPECT_TRUE(matchesReference("lit_fogged_mesh", readTarget()));
    device->SetTexture(0, nullptr);
    device->SetTexture(1, nullptr);
    base->Release();
    detail->Release();
    mesh.release();
}

TEST_F(ReferenceTest, AlphaBlendedOverlappingQuads)
{
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, D3DCOLOR_XRGB(255, 255, 255), 1.0f, 0);
    device->SetRenderState(D3DRS_LIGHTING, FALSE);
    device->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG2);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    struct Quad
    {
        float x0, y0, x1, y1;
        D3DCOLOR colour;
        DWORD src, dst, op;
    } quads[] = {
        {8, 8, 80, 80, D3DCOLOR_ARGB(160, 255, 0, 0), D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, D3DBLENDOP_ADD},
        {40, 24, 112, 96, D3DCOLOR_ARGB(128, 0, 0, 255), D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, D3DBLENDOP_ADD},
        {24, 56, 96, 120, D3DCOLOR_ARGB(255, 0, 160, 0), D3DBLEND_ONE, D3DBLEND_ONE, D3DBLENDOP_REVSUBTRACT},
        {60, 4, 124, 60, D3DCOLOR_ARGB(200, 255, 200, 0), D3DBLEND_DESTCOLOR, D3DBLEND_ZERO, D3DBLENDOP_ADD},
        {4, 90, 60, 124, D3DCOLOR_ARGB(90, 0, 255, 255), D3DBLEND_BOTHSRCALPHA, D3DBLEND_ZERO, D3DBLENDOP_ADD},
    };
    device->BeginScene();
    for (const Quad& q : quads)
    {
        device->SetRenderState(D3DRS_SRCBLEND, q.src);
        device->SetRenderState(D3DRS_DESTBLEND, q.dst);
        device->SetRenderState(D3DRS_BLENDOP, q.op);
        drawScreenQuad(device, q.x0, q.y0, q.x1, q.y1, q.colour);
    }
    device->EndScene();
    EXPECT_TRUE(matchesReference("alpha_blended_quads", readTarget()));
}

TEST_F(ReferenceTest, CubeMapThroughReflectionCoordinates)
{
    IDirect3DCubeTexture9* cube = nullptr;
    ASSERT_EQ(device->CreateCubeTexture(32, 0, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &cube, nullptr), D3D_OK);
    const D3DCOLOR tint[6] = {0xFFFF4040, 0xFF40FF40, 0xFF4040FF, 0xFFFFFF40, 0xFF40FFFF, 0xFFFF40FF};
    for (UINT f = 0; f < 6; ++f)
    {
        D3DLOCKED_RECT r;
        cube->LockRect(D3DCUBEMAP_FACES(f), 0, &r, nullptr, 0);
        for (UINT y = 0; y < 32; ++y)
            for (UINT x = 0; x < 32; ++x)
            {
                // A gradient across each face shows its orientation.
                const UINT shade = 128 + x * 2 + y * 2;
                const D3DCOLOR c = tint[f];
                reinterpret_cast<D3DCOLOR*>(static_cast<uint8_t*>(r.pBits) + y * r.Pitch)[x] = D3DCOLOR_XRGB(
                    ((c >> 16) & 0xFF) * shade / 255, ((c >> 8) & 0xFF) * shade / 255, (c & 0xFF) * shade / 255);
            }
        cube->UnlockRect(D3DCUBEMAP_FACES(f), 0);
    }
    D3DXFilterTexture(cube, nullptr, 0, D3DX_DEFAULT);
    MeshBuffers mesh = uploadMesh(device, makeTorus(1.0f, 0.5f, 48, 32));
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, D3DCOLOR_XRGB(20, 20, 20), 1.0f, 0);
    camera(3.5f);
    D3DXMATRIX world;
    D3DXMatrixRotationX(&world, 1.0f);
    device->SetTransform(D3DTS_WORLD, &world);
    device->SetRenderState(D3DRS_LIGHTING, FALSE);
    device->SetRenderState(D3DRS_NORMALIZENORMALS, TRUE);
    device->SetTexture(0, cube);
    device->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
    device->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    device->SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, D3DTSS_TCI_CAMERASPACEREFLECTIONVECTOR);
    // Reflections looked up in world space: the view's rotation undone by the texture transform.
    D3DXMATRIX view, inverse;
    device->GetTransform(D3DTS_VIEW, &view);
    D3DXMatrixInverse(&inverse, nullptr, &view);
    inverse._41 = inverse._42 = inverse._43 = 0;
    device->SetTransform(D3DTS_TEXTURE0, &inverse);
    device->SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT3);
    ASSERT_EQ(mesh.drawScene(device), D3D_OK);
    EXPECT_TRUE(matchesReference("cube_reflection", readTarget()));
    device->SetTexture(0, nullptr);
    cube->Release();
    mesh.release();
}

TEST_F(ReferenceTest, RenderToTextureThenOntoAQuad)
{
    IDirect3DTexture9* target = nullptr;
    ASSERT_EQ(device->CreateTexture(64, 64, 0, D3DUSAGE_RENDERTARGET | D3DUSAGE_AUTOGENMIPMAP, D3DFMT_A8R8G8B8,
                                    D3DPOOL_DEFAULT, &target, nullptr),
              D3D_OK);
    IDirect3DSurface9 *level = nullptr, *back = nullptr, *depth = nullptr;
    target->GetSurfaceLevel(0, &level);
    device->GetRenderTarget(0, &back);
    device->CreateDepthStencilSurface(64, 64, D3DFMT_D24S8, D3DMULTISAMPLE_NONE, 0, TRUE, &depth, nullptr);
    MeshBuffers mesh = uploadMesh(device, makeTorus(1.0f, 0.35f, 32, 16));
    // First pass: a torus in vertex colours into the texture.
    device->SetRenderTarget(0, level);
    IDirect3DSurface9* mainDepth = nullptr;
    device->GetDepthStencilSurface(&mainDepth);
    device->SetDepthStencilSurface(depth);
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, D3DCOLOR_XRGB(255, 240, 200), 1.0f, 0);
    camera(3.5f);
    D3DXMATRIX world;
    D3DXMatrixRotationX(&world, 0.9f);
    device->SetTransform(D3DTS_WORLD, &world);
    device->SetRenderState(D3DRS_LIGHTING, FALSE);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
    mesh.drawScene(device);
    // Second pass: the texture on a tilted quad, filtered through its generated mipmaps.
    device->SetRenderTarget(0, back);
    device->SetDepthStencilSurface(mainDepth);
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, D3DCOLOR_XRGB(30, 30, 30), 1.0f, 0);
    D3DXMatrixRotationY(&world, 0.8f);
    device->SetTransform(D3DTS_WORLD, &world);
    device->SetTexture(0, target);
    device->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
    device->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
    device->SetSamplerState(0, D3DSAMP_MIPFILTER, D3DTEXF_LINEAR);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    struct V
    {
        float x, y, z;
        float u, v;
    };
    const V quad[4] = {{-1.2f, 1.2f, 0, 0, 0}, {1.2f, 1.2f, 0, 1, 0}, {-1.2f, -1.2f, 0, 0, 1}, {1.2f, -1.2f, 0, 1, 1}};
    device->SetFVF(D3DFVF_XYZ | D3DFVF_TEX1);
    device->BeginScene();
    device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(V));
    device->EndScene();
    EXPECT_TRUE(matchesReference("render_to_texture", readTarget()));
    device->SetTexture(0, nullptr);
    for (IUnknown* u : {static_cast<IUnknown*>(level), static_cast<IUnknown*>(back), static_cast<IUnknown*>(depth),
                        static_cast<IUnknown*>(mainDepth), static_cast<IUnknown*>(target)})
        u->Release();
    mesh.release();
}

} // namespace
} // namespace d3d9test
