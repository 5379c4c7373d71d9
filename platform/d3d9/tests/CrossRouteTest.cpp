// The same computation as fixed-function state, as HLSL and as shader assembly gives the same pixels: texture
// modulate, per-vertex lighting, fog, skinning with four bones, a cube-map reflection and a two-pass blur. The
// fixed-function image is also held as a reference image. The engine's fixed-function emulation (HLSL generated for
// a pass) renders like the fixed-function path too.
#include "support/DeviceFixture.h"
#include "support/FixedFunctionHlsl.h"
#include "support/Mesh.h"
#include "support/Shaders.h"

#include "plat/d3dx9.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <set>

namespace d3d9test
{
namespace
{

struct SkinVertex
{
    float x, y, z;
    D3DCOLOR colour;
    float weights[4];
    uint8_t indices[4];
};

struct QuadVertex
{
    float x, y, z, w;
    float u0, v0, u1, v1;
};

class CrossRouteTest : public DeviceFixture
{
protected:
    void SetUp() override
    {
        DeviceFixture::SetUp();
        mesh = uploadMesh(device, makeTorus(1.0f, 0.4f, 24, 12));
        checker = makeChecker(device, 64, 8, D3DCOLOR_XRGB(255, 255, 255), D3DCOLOR_XRGB(40, 90, 160));
        D3DXMatrixRotationX(&world, 0.6f);
        D3DXMATRIX spin;
        D3DXMatrixRotationY(&spin, 0.4f);
        world *= spin;
        const D3DXVECTOR3 eye(0, 0, -3.2f), at(0, 0, 0), up(0, 1, 0);
        D3DXMatrixLookAtLH(&view, &eye, &at, &up);
        D3DXMatrixPerspectiveFovLH(&projection, D3DX_PI / 3, 1.0f, 0.5f, 10.0f);
    }
    void TearDown() override
    {
        mesh.release();
        if (checker)
            checker->Release();
        DeviceFixture::TearDown();
    }

    void fixedFunctionTransforms(const D3DXMATRIX& w)
    {
        device->SetTransform(D3DTS_WORLD, &w);
        device->SetTransform(D3DTS_VIEW, &view);
        device->SetTransform(D3DTS_PROJECTION, &projection);
    }
    // A matrix as shader registers hold it: one column a register (what m4x4 and column-major HLSL read).
    void columns(UINT reg, const D3DXMATRIX& m, UINT count = 4)
    {
        D3DXMATRIX t;
        D3DXMatrixTranspose(&t, &m);
        device->SetVertexShaderConstantF(reg, &t._11, count);
    }
    void vector(UINT reg, float x, float y, float z, float w)
    {
        const float v[4] = {x, y, z, w};
        device->SetVertexShaderConstantF(reg, v, 1);
    }

    struct Route
    {
        std::string hlsl;
        const char* vsProfile = "vs_2_0";
        const char* psProfile = "ps_2_0";
        std::string asmVs, asmPs;
    };

    // Renders the computation three ways: fixed function (shaders null), HLSL and assembly; each route's own
    // state comes from fixedFunction (for the first) or constants (for the others), the geometry from draw.
    void check(const char* name, const Route& route, const std::function<void()>& fixedFunction,
               const std::function<void()>& constants, const std::function<void()>& draw)
    {
        device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, D3DCOLOR_XRGB(20, 20, 20), 1, 0);
        fixedFunction();
        draw();
        const Rgba8Image fixed = readTarget();
        EXPECT_TRUE(matchesReference(std::string("cross_") + name, fixed));
        // Back to neutral fixed-function state for the programmable routes.
        device->SetRenderState(D3DRS_FOGENABLE, FALSE);
        device->SetRenderState(D3DRS_LIGHTING, FALSE);
        device->SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, 0);
        const std::vector<DWORD> programs[2][2] = {
            {compileOrFail(route.hlsl, "VS", route.vsProfile), compileOrFail(route.hlsl, "PS", route.psProfile)},
            {assembleOrFail(route.asmVs), assembleOrFail(route.asmPs)}};
        for (int r = 0; r < 2; ++r)
        {
            IDirect3DVertexShader9* vs = nullptr;
            IDirect3DPixelShader9* ps = nullptr;
            ASSERT_EQ(device->CreateVertexShader(programs[r][0].data(), &vs), D3D_OK) << name;
            ASSERT_EQ(device->CreatePixelShader(programs[r][1].data(), &ps), D3D_OK) << name;
            device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, D3DCOLOR_XRGB(20, 20, 20), 1, 0);
            device->SetVertexShader(vs);
            device->SetPixelShader(ps);
            constants();
            draw();
            device->SetVertexShader(nullptr);
            device->SetPixelShader(nullptr);
            vs->Release();
            ps->Release();
            const Rgba8Image image = readTarget();
            EXPECT_TRUE(imagesAgree(image, fixed)) << name << (r ? " (assembly)" : " (HLSL)");
            if (HasFailure())
                writePng(std::string("cross_") + name + (r ? ".asm.png" : ".hlsl.png"), image);
        }
    }

    void drawMesh() { mesh.drawScene(device); }

    MeshBuffers mesh;
    IDirect3DTexture9* checker = nullptr;
    D3DXMATRIX world, view, projection;
};

TEST_F(CrossRouteTest, TextureModulate)
{
    Route route;
    route.hlsl = "float4x4 WVP : register(c0);\nsampler2D Tex : register(s0);\n"
                 "struct V { float4 p : POSITION; float4 c : COLOR0; float2 t : TEXCOORD0; };\n"
                 "V VS(float4 p : POSITION, float4 c : COLOR0, float2 t : TEXCOORD0)\n"
                 "{ V o; o.p = mul(p, WVP); o.c = c; o.t = t; return o; }\n"
                 "float4 PS(float4 c : COLOR0, float2 t : TEXCOORD0) : COLOR { return tex2D(Tex, t) * c; }\n";
    route.asmVs = "vs_1_1\ndcl_position v0\ndcl_color v1\ndcl_texcoord0 v2\nm4x4 oPos, v0, c0\nmov oD0, v1\n"
                  "mov oT0, v2\n";
    route.asmPs = "ps_1_1\ntex t0\nmul r0, t0, v0\n";
    device->SetTexture(0, checker);
    device->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
    device->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
    device->SetSamplerState(0, D3DSAMP_MIPFILTER, D3DTEXF_LINEAR);
    check(
        "texture_modulate", route,
        [&]
        {
            fixedFunctionTransforms(world);
            device->SetRenderState(D3DRS_LIGHTING, FALSE);
            device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
            device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
            device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
        },
        [&] { columns(0, world * view * projection); }, [&] { drawMesh(); });
    device->SetTexture(0, nullptr);
}

TEST_F(CrossRouteTest, VertexLighting)
{
    D3DXVECTOR3 direction(0.3f, -0.6f, 0.74f);
    D3DXVec3Normalize(&direction, &direction);
    const D3DCOLORVALUE lightDiffuse{1.0f, 0.9f, 0.8f, 1}, matDiffuse{0.8f, 0.6f, 0.4f, 1},
        matAmbient{0.5f, 0.5f, 0.75f, 1};
    const float global = 64.0f / 255.0f;
    Route route;
    route.hlsl = "float4x4 WVP : register(c0); float3x3 WorldRotation : register(c4);\n"
                 "float3 ToLight : register(c7); float4 Diffuse : register(c8); float4 Ambient : register(c9);\n"
                 "struct V { float4 p : POSITION; float4 c : COLOR0; };\n"
                 "V VS(float4 p : POSITION, float3 n : NORMAL)\n"
                 "{ V o; o.p = mul(p, WVP); float3 wn = mul(n, WorldRotation);\n"
                 "  o.c = Diffuse * max(0, dot(wn, ToLight)) + Ambient; return o; }\n"
                 "float4 PS(float4 c : COLOR0) : COLOR { return c; }\n";
    route.asmVs = "vs_1_1\ndef c10, 0, 1, 0, 0\ndcl_position v0\ndcl_normal v1\nm4x4 oPos, v0, c0\n"
                  "m3x3 r0.xyz, v1, c4\ndp3 r1.x, r0, c7\nmax r1.x, r1.x, c10.x\nmad oD0, c8, r1.x, c9\n";
    route.asmPs = "ps_1_1\nmov r0, v0\n";
    check(
        "vertex_lighting", route,
        [&]
        {
            fixedFunctionTransforms(world);
            D3DLIGHT9 light{};
            light.Type = D3DLIGHT_DIRECTIONAL;
            light.Diffuse = lightDiffuse;
            light.Direction = direction;
            device->SetLight(0, &light);
            device->LightEnable(0, TRUE);
            D3DMATERIAL9 material{};
            material.Diffuse = matDiffuse;
            material.Ambient = matAmbient;
            device->SetMaterial(&material);
            device->SetRenderState(D3DRS_LIGHTING, TRUE);
            device->SetRenderState(D3DRS_COLORVERTEX, FALSE);
            device->SetRenderState(D3DRS_AMBIENT, D3DCOLOR_XRGB(64, 64, 64));
            device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
            device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
        },
        [&]
        {
            columns(0, world * view * projection);
            columns(4, world, 3);
            vector(7, -direction.x, -direction.y, -direction.z, 0);
            vector(8, matDiffuse.r * lightDiffuse.r, matDiffuse.g * lightDiffuse.g, matDiffuse.b * lightDiffuse.b, 0);
            vector(9, matAmbient.r * global, matAmbient.g * global, matAmbient.b * global, matDiffuse.a);
        },
        [&] { drawMesh(); });
}

TEST_F(CrossRouteTest, VertexFog)
{
    const float start = 2.6f, end = 3.8f;
    Route route;
    route.hlsl = "float4x4 WVP : register(c0); float4x4 WorldView : register(c4); float4 Fog : register(c8);\n"
                 "struct V { float4 p : POSITION; float4 c : COLOR0; float f : FOG; };\n"
                 "V VS(float4 p : POSITION, float4 c : COLOR0)\n"
                 "{ V o; o.p = mul(p, WVP); o.c = c; o.f = Fog.y - mul(p, WorldView).z * Fog.x; return o; }\n"
                 "float4 PS(float4 c : COLOR0) : COLOR { return c; }\n";
    route.asmVs = "vs_1_1\ndcl_position v0\ndcl_color v1\nm4x4 oPos, v0, c0\ndp4 r0.x, v0, c6\n"
                  "mad oFog, -r0.x, c8.x, c8.y\nmov oD0, v1\n";
    route.asmPs = "ps_1_1\nmov r0, v0\n";
    auto fogOn = [&]
    {
        device->SetRenderState(D3DRS_FOGENABLE, TRUE);
        device->SetRenderState(D3DRS_FOGCOLOR, D3DCOLOR_XRGB(64, 128, 255));
    };
    check(
        "vertex_fog", route,
        [&]
        {
            fixedFunctionTransforms(world);
            device->SetRenderState(D3DRS_LIGHTING, FALSE);
            fogOn();
            device->SetRenderState(D3DRS_FOGVERTEXMODE, D3DFOG_LINEAR);
            device->SetRenderState(D3DRS_FOGTABLEMODE, D3DFOG_NONE);
            device->SetRenderState(D3DRS_FOGSTART, std::bit_cast<DWORD>(start));
            device->SetRenderState(D3DRS_FOGEND, std::bit_cast<DWORD>(end));
            device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
            device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
        },
        [&]
        {
            // The factor from the vertex program, blended by the pixel stage after the pixel program.
            fogOn();
            columns(0, world * view * projection);
            columns(4, world * view);
            vector(8, 1.0f / (end - start), end / (end - start), 0, 0);
        },
        [&] { drawMesh(); });
    device->SetRenderState(D3DRS_FOGENABLE, FALSE);
}

// A torus whose vertices hang on four bones by their angle about the y axis: the vertices with weights and
// indices, and the same vertices blended on the processor.
struct SkinnedTorus
{
    Mesh torus;
    D3DXMATRIX bones[4];
    std::vector<SkinVertex> skinned;
    std::vector<MeshVertex> blended;
    IDirect3DVertexDeclaration9* declaration = nullptr;

    SkinnedTorus(IDirect3DDevice9* device, const D3DXMATRIX& world);
    ~SkinnedTorus() { declaration->Release(); }
    void draw(IDirect3DDevice9* device, bool shaders) const
    {
        device->BeginScene();
        if (shaders)
        {
            device->SetVertexDeclaration(declaration);
            device->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, UINT(skinned.size()), UINT(torus.indices.size() / 3),
                                           torus.indices.data(), D3DFMT_INDEX16, skinned.data(), sizeof(SkinVertex));
        }
        else
        {
            device->SetFVF(kMeshFvf);
            device->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, UINT(blended.size()), UINT(torus.indices.size() / 3),
                                           torus.indices.data(), D3DFMT_INDEX16, blended.data(), sizeof(MeshVertex));
        }
        device->EndScene();
    }
};

SkinnedTorus::SkinnedTorus(IDirect3DDevice9* device, const D3DXMATRIX& world) : torus(makeTorus(1.0f, 0.4f, 24, 12))
{
    for (int k = 0; k < 4; ++k)
    {
        D3DXMATRIX turn, move;
        D3DXMatrixRotationZ(&turn, 0.2f * float(k));
        D3DXMatrixTranslation(&move, 0.1f * float(k), 0.15f * (float(k) - 1.5f), 0);
        bones[k] = turn * move * world;
    }
    for (const MeshVertex& m : torus.vertices)
    {
        SkinVertex s{m.x, m.y, m.z, m.diffuse, {}, {0, 1, 2, 3}};
        const float a = std::atan2(m.z, m.x);
        float sum = 0;
        for (int k = 0; k < 4; ++k)
            sum += s.weights[k] = std::pow(std::max(0.0f, std::cos(a - float(k) * D3DX_PI / 2)), 2.0f);
        D3DXVECTOR3 p(0, 0, 0);
        for (int k = 0; k < 4; ++k)
        {
            s.weights[k] /= sum;
            D3DXVECTOR3 q;
            const D3DXVECTOR3 v(m.x, m.y, m.z);
            D3DXVec3TransformCoord(&q, &v, &bones[k]);
            p = p + q * s.weights[k];
        }
        skinned.push_back(s);
        MeshVertex b = m;
        b.x = p.x;
        b.y = p.y;
        b.z = p.z;
        blended.push_back(b);
    }
    const D3DVERTEXELEMENT9 elements[] = {{0, 0, D3DDECLTYPE_FLOAT3, 0, D3DDECLUSAGE_POSITION, 0},
                                          {0, 12, D3DDECLTYPE_D3DCOLOR, 0, D3DDECLUSAGE_COLOR, 0},
                                          {0, 16, D3DDECLTYPE_FLOAT4, 0, D3DDECLUSAGE_BLENDWEIGHT, 0},
                                          {0, 32, D3DDECLTYPE_UBYTE4, 0, D3DDECLUSAGE_BLENDINDICES, 0},
                                          D3DDECL_END()};
    device->CreateVertexDeclaration(elements, &declaration);
}

TEST_F(CrossRouteTest, SkinningWithFourBones)
{
    const SkinnedTorus skin(device, world);
    Route route;
    route.hlsl = "float4x4 ViewProjection : register(c0); float4x3 Bones[4] : register(c8);\n"
                 "struct V { float4 p : POSITION; float4 c : COLOR0; };\n"
                 "V VS(float4 p : POSITION, float4 c : COLOR0, float4 w : BLENDWEIGHT, float4 i : BLENDINDICES)\n"
                 "{ V o; float3 s = 0;\n"
                 "  for (int k = 0; k < 4; ++k) s += mul(p, Bones[(int)i[k]]) * w[k];\n"
                 "  o.p = mul(float4(s, 1), ViewProjection); o.c = c; return o; }\n"
                 "float4 PS(float4 c : COLOR0) : COLOR { return c; }\n";
    route.asmVs = "vs_2_0\ndef c7, 3, 0, 0, 1\ndcl_position v0\ndcl_color v1\ndcl_blendweight v2\n"
                  "dcl_blendindices v3\nmul r0, v3, c7.x\nmov r1, c7.y\n"
                  "mova a0.x, r0.x\nm4x3 r2.xyz, v0, c[a0.x + 8]\nmad r1.xyz, r2, v2.x, r1\n"
                  "mova a0.x, r0.y\nm4x3 r2.xyz, v0, c[a0.x + 8]\nmad r1.xyz, r2, v2.y, r1\n"
                  "mova a0.x, r0.z\nm4x3 r2.xyz, v0, c[a0.x + 8]\nmad r1.xyz, r2, v2.z, r1\n"
                  "mova a0.x, r0.w\nm4x3 r2.xyz, v0, c[a0.x + 8]\nmad r1.xyz, r2, v2.w, r1\n"
                  "mov r1.w, c7.w\nm4x4 oPos, r1, c0\nmov oD0, v1\n";
    route.asmPs = "ps_1_1\nmov r0, v0\n";
    bool shaders = false;
    check(
        "skinning", route,
        [&]
        {
            D3DXMATRIX identity;
            D3DXMatrixIdentity(&identity);
            fixedFunctionTransforms(identity);
            device->SetRenderState(D3DRS_LIGHTING, FALSE);
            device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
            device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
        },
        [&]
        {
            shaders = true;
            columns(0, view * projection);
            for (int k = 0; k < 4; ++k)
                columns(8 + 3 * k, skin.bones[k], 3);
        },
        [&] { skin.draw(device, shaders); });
}

TEST_F(CrossRouteTest, CubeMapReflection)
{
    // Each texel the colour of its direction, so that the lookup is continuous across faces.
    IDirect3DCubeTexture9* cube = nullptr;
    ASSERT_EQ(device->CreateCubeTexture(16, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &cube, nullptr), D3D_OK);
    for (int face = 0; face < 6; ++face)
    {
        D3DLOCKED_RECT r{};
        cube->LockRect(D3DCUBEMAP_FACES(face), 0, &r, nullptr, 0);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
            {
                const float s = (float(x) + 0.5f) / 8.0f - 1.0f, t = (float(y) + 0.5f) / 8.0f - 1.0f;
                const float dirs[6][3] = {{1, -t, -s}, {-1, -t, s}, {s, 1, t}, {s, -1, -t}, {s, -t, 1}, {-s, -t, -1}};
                const float* d = dirs[face];
                const float len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
                auto c = [&](int i) { return int(127.5f + 127.5f * d[i] / len); };
                reinterpret_cast<D3DCOLOR*>(static_cast<uint8_t*>(r.pBits) + y * r.Pitch)[x] =
                    D3DCOLOR_XRGB(c(0), c(1), c(2));
            }
        cube->UnlockRect(D3DCUBEMAP_FACES(face), 0);
    }
    device->SetTexture(0, cube);
    device->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
    device->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
    Route route;
    route.hlsl = "float4x4 WVP : register(c0); float4x4 WorldView : register(c4);\nsamplerCUBE Env : register(s0);\n"
                 "struct V { float4 p : POSITION; float3 r : TEXCOORD0; };\n"
                 "V VS(float4 p : POSITION, float3 n : NORMAL)\n"
                 "{ V o; o.p = mul(p, WVP); float3 e = normalize(mul(p, WorldView).xyz);\n"
                 "  o.r = reflect(e, mul(n, (float3x3)WorldView)); return o; }\n"
                 "float4 PS(float3 r : TEXCOORD0) : COLOR { return texCUBE(Env, r); }\n";
    route.asmVs = "vs_1_1\ndcl_position v0\ndcl_normal v1\nm4x4 oPos, v0, c0\nm4x3 r0.xyz, v0, c4\n"
                  "m3x3 r1.xyz, v1, c4\ndp3 r2.x, r0, r0\nrsq r2.x, r2.x\nmul r0.xyz, r0, r2.x\n"
                  "dp3 r3.x, r1, r0\nadd r3.x, r3.x, r3.x\nmad oT0.xyz, -r3.x, r1, r0\n";
    route.asmPs = "ps_2_0\ndcl t0.xyz\ndcl_cube s0\ntexld r0, t0, s0\nmov oC0, r0\n";
    check(
        "cube_reflection", route,
        [&]
        {
            fixedFunctionTransforms(world);
            device->SetRenderState(D3DRS_LIGHTING, FALSE);
            device->SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, D3DTSS_TCI_CAMERASPACEREFLECTIONVECTOR);
            device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
            device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
        },
        [&]
        {
            columns(0, world * view * projection);
            columns(4, world * view);
        },
        [&] { drawMesh(); });
    device->SetTexture(0, nullptr);
    cube->Release();
}

TEST_F(CrossRouteTest, TwoPassBlur)
{
    // Two taps half a texel either side, averaged: horizontally into a texture, then vertically to the screen.
    IDirect3DTexture9* middle = nullptr;
    ASSERT_EQ(
        device->CreateTexture(64, 64, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &middle, nullptr),
        D3D_OK);
    const float h = 0.5f / 64.0f;
    auto quad = [&](bool horizontal)
    {
        QuadVertex v[4];
        const float corners[4][2] = {{-1, 1}, {1, 1}, {-1, -1}, {1, -1}};
        for (int i = 0; i < 4; ++i)
        {
            const float u = (corners[i][0] + 1) / 2, t = (1 - corners[i][1]) / 2;
            v[i] = {corners[i][0],
                    corners[i][1],
                    0.5f,
                    1,
                    u - (horizontal ? h : 0),
                    t - (horizontal ? 0 : h),
                    u + (horizontal ? h : 0),
                    t + (horizontal ? 0 : h)};
        }
        device->SetFVF(D3DFVF_XYZW | D3DFVF_TEX2);
        device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, v, sizeof(QuadVertex));
    };
    for (DWORD s = 0; s < 2; ++s)
    {
        device->SetSamplerState(s, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
        device->SetSamplerState(s, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
        device->SetSamplerState(s, D3DSAMP_MIPFILTER, D3DTEXF_NONE);
        device->SetSamplerState(s, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
        device->SetSamplerState(s, D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP);
    }
    device->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
    Route route;
    route.hlsl = "sampler2D A : register(s0); sampler2D B : register(s1);\n"
                 "struct V { float4 p : POSITION; float2 a : TEXCOORD0; float2 b : TEXCOORD1; };\n"
                 "V VS(float4 p : POSITION, float2 a : TEXCOORD0, float2 b : TEXCOORD1)\n"
                 "{ V o; o.p = p; o.a = a; o.b = b; return o; }\n"
                 "float4 PS(float2 a : TEXCOORD0, float2 b : TEXCOORD1) : COLOR\n"
                 "{ return (tex2D(A, a) + tex2D(B, b)) * 0.5; }\n";
    route.asmVs = "vs_1_1\ndcl_position v0\ndcl_texcoord0 v1\ndcl_texcoord1 v2\nmov oPos, v0\nmov oT0, v1\n"
                  "mov oT1, v2\n";
    route.asmPs = "ps_1_1\ntex t0\ntex t1\nadd_d2 r0, t0, t1\n";
    auto passes = [&]
    {
        IDirect3DSurface9* back = nullptr;
        IDirect3DSurface9* target = nullptr;
        device->GetRenderTarget(0, &back);
        middle->GetSurfaceLevel(0, &target);
        device->SetRenderTarget(0, target);
        device->SetTexture(0, checker);
        device->SetTexture(1, checker);
        quad(true);
        device->SetRenderTarget(0, back);
        device->SetTexture(0, middle);
        device->SetTexture(1, middle);
        quad(false);
        device->SetTexture(0, nullptr);
        device->SetTexture(1, nullptr);
        target->Release();
        back->Release();
    };
    check(
        "two_pass_blur", route,
        [&]
        {
            D3DXMATRIX identity;
            D3DXMatrixIdentity(&identity);
            device->SetTransform(D3DTS_WORLD, &identity);
            device->SetTransform(D3DTS_VIEW, &identity);
            device->SetTransform(D3DTS_PROJECTION, &identity);
            device->SetRenderState(D3DRS_LIGHTING, FALSE);
            device->SetRenderState(D3DRS_TEXTUREFACTOR, 0x80808080);
            device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
            device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
            device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_BLENDFACTORALPHA);
            device->SetTextureStageState(1, D3DTSS_COLORARG1, D3DTA_TEXTURE);
            device->SetTextureStageState(1, D3DTSS_COLORARG2, D3DTA_CURRENT);
            device->SetTextureStageState(1, D3DTSS_TEXCOORDINDEX, 1);
        },
        [&] { device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE); }, passes);
    middle->Release();
}

// The engine's fixed-function emulation: its generated programs (vs_2_0 and ps_2_0, constants set by name through
// their constant tables) render a table of state sets like the fixed-function path.
TEST_F(CrossRouteTest, FixedFunctionEmulationRendersLikeTheFixedFunctionPath)
{
    const SkinnedTorus skin(device, world);
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    D3DXVECTOR3 direction(0.3f, -0.6f, 0.74f);
    D3DXVec3Normalize(&direction, &direction);
    const float fogStart = 2.6f, fogEnd = 3.8f;
    const EmulatedElement position{1, 2, 0}, normal{4, 2, 0}, diffuse{5, 4, 0}, texcoord{7, 1, 0};
    struct Case
    {
        const char* name;
        EmulatedDeclaration declaration;
        EmulatedState state;
    };
    std::vector<Case> cases;
    {
        Case c{"vertex colours", {{position, diffuse}}, {}};
        c.state.lighting = c.state.fog = false;
        cases.push_back(c);
    }
    {
        Case c{"lights", {{position, normal}}, {}};
        c.state.fog = false;
        c.state.lights[0] = c.state.lights[1] = 1;
        cases.push_back(c);
    }
    {
        Case c{"texture modulate", {{position, diffuse, texcoord}}, {}};
        c.state.lighting = c.state.fog = false;
        c.state.layers.push_back(EmulatedLayer{});
        cases.push_back(c);
    }
    {
        Case c{"fog", {{position}}, {}};
        c.state.lighting = false;
        cases.push_back(c);
    }
    {
        Case c{"skinning", {{position, diffuse, {2, 3, 0}, {3, 9, 0}}, true, 4, 4}, {}};
        c.state.lighting = c.state.fog = false;
        cases.push_back(c);
    }
    device->SetTexture(0, checker);
    device->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
    device->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
    device->SetSamplerState(0, D3DSAMP_MIPFILTER, D3DTEXF_LINEAR);
    const D3DCOLORVALUE matDiffuse{0.8f, 0.6f, 0.4f, 1}, matAmbient{0.5f, 0.5f, 0.75f, 1};
    for (const Case& c : cases)
    {
        const bool skinning = c.declaration.skinning;
        const D3DXMATRIX& w = skinning ? identity : world;
        // The fixed-function path.
        device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, D3DCOLOR_XRGB(20, 20, 20), 1, 0);
        fixedFunctionTransforms(w);
        device->SetRenderState(D3DRS_LIGHTING, c.state.lighting);
        device->SetRenderState(D3DRS_COLORVERTEX, FALSE);
        device->SetRenderState(D3DRS_AMBIENT, D3DCOLOR_XRGB(64, 64, 64));
        D3DMATERIAL9 material{};
        material.Diffuse = matDiffuse;
        material.Ambient = matAmbient;
        device->SetMaterial(&material);
        D3DLIGHT9 point{};
        point.Type = D3DLIGHT_POINT;
        point.Diffuse = {0.4f, 0.5f, 1.0f, 1};
        point.Position = {1.5f, 1.0f, -1.5f};
        point.Range = 100;
        point.Attenuation0 = 1;
        point.Attenuation1 = 0.1f;
        D3DLIGHT9 sun{};
        sun.Type = D3DLIGHT_DIRECTIONAL;
        sun.Diffuse = {1.0f, 0.9f, 0.8f, 1};
        sun.Direction = direction;
        device->SetLight(0, &point);
        device->SetLight(1, &sun);
        device->LightEnable(0, TRUE);
        device->LightEnable(1, TRUE);
        device->SetRenderState(D3DRS_FOGENABLE, c.state.fog);
        device->SetRenderState(D3DRS_FOGCOLOR, D3DCOLOR_XRGB(64, 128, 255));
        device->SetRenderState(D3DRS_FOGVERTEXMODE, D3DFOG_LINEAR);
        device->SetRenderState(D3DRS_RANGEFOGENABLE, TRUE);
        device->SetRenderState(D3DRS_FOGSTART, std::bit_cast<DWORD>(fogStart));
        device->SetRenderState(D3DRS_FOGEND, std::bit_cast<DWORD>(fogEnd));
        device->SetRenderState(D3DRS_TEXTUREFACTOR, D3DCOLOR_XRGB(255, 255, 255));
        device->SetTextureStageState(0, D3DTSS_COLOROP, c.state.layers.empty() ? D3DTOP_SELECTARG1 : D3DTOP_MODULATE);
        device->SetTextureStageState(
            0, D3DTSS_COLORARG1,
            c.state.layers.empty() ? (c.name == std::string("fog") ? D3DTA_TFACTOR : D3DTA_DIFFUSE) : D3DTA_TEXTURE);
        device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
        if (skinning)
            skin.draw(device, false);
        else
            drawMesh();
        const Rgba8Image fixed = readTarget();
        // The torus covers a good part of the picture, in more than one colour.
        size_t covered = 0;
        std::set<D3DCOLOR> colours;
        for (UINT y = 0; y < fixed.height; ++y)
            for (UINT x = 0; x < fixed.width; ++x)
            {
                const D3DCOLOR p = argbAt(fixed, x, y) & 0xFFFFFF;
                covered += p != D3DCOLOR_XRGB(20, 20, 20);
                colours.insert(p);
            }
        EXPECT_GT(covered, 1000u) << c.name;
        EXPECT_GT(colours.size(), 50u) << c.name;
        device->SetRenderState(D3DRS_FOGENABLE, FALSE);
        device->SetRenderState(D3DRS_LIGHTING, FALSE);

        // The generated programs, with their constants set by name as the engine's update sets them.
        const EmulatedSources sources = generateEmulationHlsl(c.declaration, c.state);
        ID3DXBuffer* code[2] = {};
        ID3DXBuffer* errors = nullptr;
        ID3DXConstantTable* tables[2] = {};
        const std::string* text[2] = {&sources.vertex, &sources.pixel};
        for (int k = 0; k < 2; ++k)
        {
            const HRESULT hr = D3DXCompileShader(text[k]->data(), UINT(text[k]->size()), nullptr, nullptr,
                                                 k ? "FP" : "VS", k ? "ps_2_0" : "vs_2_0",
                                                 D3DXSHADER_PACKMATRIX_COLUMNMAJOR, &code[k], &errors, &tables[k]);
            ASSERT_EQ(hr, D3D_OK) << c.name << "\n"
                                  << (errors ? static_cast<const char*>(errors->GetBufferPointer()) : "") << "\n"
                                  << *text[k];
            if (errors)
                errors->Release();
            errors = nullptr;
        }
        auto set = [&](const char* name, const float* data, UINT registers)
        {
            D3DXCONSTANT_DESC d{};
            UINT n = 1;
            if (FAILED(tables[0]->GetConstantDesc(name, &d, &n)))
                return;
            device->SetVertexShaderConstantF(d.RegisterIndex, data, std::min(registers, d.RegisterCount));
        };
        auto matrix = [&](const char* name, const D3DXMATRIX& m)
        {
            D3DXMATRIX t;
            D3DXMatrixTranspose(&t, &m);
            set(name, &t._11, 4);
        };
        auto vec = [&](const char* name, float x, float y, float z, float ww)
        {
            const float v[4] = {x, y, z, ww};
            set(name, v, 1);
        };
        matrix("World", w);
        matrix("View", view);
        matrix("Projection", projection);
        // Rotations and translations only: the inverse transposes keep the 3 x 3 parts.
        matrix("ViewIT", view);
        matrix("WorldViewIT", w * view);
        const float g = 64.0f / 255.0f;
        vec("GlobalAmbient", g, g, g, 1);
        vec("MaterialAmbient", matAmbient.r, matAmbient.g, matAmbient.b, 1);
        vec("MaterialDiffuse", matDiffuse.r, matDiffuse.g, matDiffuse.b, 1);
        vec("MaterialSpecular", 0, 0, 0, 10);
        vec("MaterialEmissive", 0, 0, 0, 0);
        vec("TrackingVertexColor", 0, 0, 0, 0);
        vec("FogParameters", 3, 0, fogStart, fogEnd);
        vec("FogColor", 64 / 255.0f, 128 / 255.0f, 1, 1);
        vec("PointLightsEnabled", 1, 0, 0, 0);
        vec("DirectionalLightsEnabled", 1, 0, 0, 0);
        vec("PointLight0_Position", point.Position.x, point.Position.y, point.Position.z, 1);
        vec("PointLight0_Ambient", 0, 0, 0, 1);
        vec("PointLight0_Diffuse", point.Diffuse.r, point.Diffuse.g, point.Diffuse.b, 1);
        vec("PointLight0_Specular", 0, 0, 0, 1);
        vec("PointLight0_Attenuation", point.Attenuation0, point.Attenuation1, point.Attenuation2, point.Range);
        vec("DirectionalLight0_Direction", direction.x, direction.y, direction.z, 0);
        vec("DirectionalLight0_Ambient", 0, 0, 0, 1);
        vec("DirectionalLight0_Diffuse", sun.Diffuse.r, sun.Diffuse.g, sun.Diffuse.b, 1);
        vec("DirectionalLight0_Specular", 0, 0, 0, 1);
        matrix("TextureMatrix0", identity);
        if (skinning)
        {
            D3DXCONSTANT_DESC d{};
            UINT n = 1;
            ASSERT_EQ(tables[0]->GetConstantDesc("LocalBoneMatrices", &d, &n), D3D_OK);
            EXPECT_EQ(d.RegisterCount, 12u);
            for (int k = 0; k < 4; ++k)
                columns(d.RegisterIndex + 3 * k, skin.bones[k], 3);
        }
        IDirect3DVertexShader9* vs = nullptr;
        IDirect3DPixelShader9* ps = nullptr;
        ASSERT_EQ(device->CreateVertexShader(static_cast<const DWORD*>(code[0]->GetBufferPointer()), &vs), D3D_OK);
        ASSERT_EQ(device->CreatePixelShader(static_cast<const DWORD*>(code[1]->GetBufferPointer()), &ps), D3D_OK);
        device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, D3DCOLOR_XRGB(20, 20, 20), 1, 0);
        device->SetVertexShader(vs);
        device->SetPixelShader(ps);
        if (skinning)
            skin.draw(device, true);
        else
            drawMesh();
        device->SetVertexShader(nullptr);
        device->SetPixelShader(nullptr);
        const Rgba8Image emulated = readTarget();
        EXPECT_TRUE(imagesAgree(emulated, fixed)) << c.name;
        if (HasFailure())
        {
            writePng(std::string("emulation_") + c.name + ".png", emulated);
            writePng(std::string("emulation_") + c.name + ".fixed.png", fixed);
        }
        vs->Release();
        ps->Release();
        for (int k = 0; k < 2; ++k)
        {
            code[k]->Release();
            tables[k]->Release();
        }
    }
    device->SetTexture(0, nullptr);
}

} // namespace
} // namespace d3d9test
