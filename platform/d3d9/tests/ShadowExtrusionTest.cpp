// The eight shadow-volume extrusion programs of the render system (vs_1_1 texts as the engine holds them) assemble,
// run and extrude an edge of a test mesh: its copy with texture coordinate 0 goes away from the light, to
// infinity or by the extrusion distance in c5.x. Silhouettes are checked pixel by pixel against the geometry.
#include "support/DeviceFixture.h"
#include "support/Shaders.h"

namespace d3d9test
{
namespace
{

constexpr const char* kPointInfinite =
    "vs_1_1\ndef c5, 0, 0, 0, 0\ndcl_texcoord0 v7\ndcl_position v0\n"
    "add r0.xyz, v0.xyz, -c4.xyz\nmov r0.w, c5.x\nmad r0, v7.x, c4, r0\n"
    "dp4 oPos.x, c0, r0\ndp4 oPos.y, c1, r0\ndp4 oPos.z, c2, r0\ndp4 oPos.w, c3, r0\n";
constexpr const char* kDirInfinite = "vs_1_1\ndcl_texcoord0 v7\ndcl_position v0\nadd r0, v0, c4\n"
                                     "mad r0, v7.x, r0, -c4\ndp4 oPos.x, c0, r0\ndp4 oPos.y, c1, r0\n"
                                     "dp4 oPos.z, c2, r0\ndp4 oPos.w, c3, r0\n";
constexpr const char* kPointInfiniteDebug =
    "vs_1_1\ndef c5, 0, 0, 0, 0\ndef c6, 1, 1, 1, 1\ndcl_texcoord0 v7\ndcl_position v0\n"
    "add r0.xyz, v0.xyz, -c4.xyz\nmov r0.w, c5.x\nmad r0, v7.x, c4, r0\ndp4 oPos.x, c0, r0\ndp4 oPos.y, c1, r0\n"
    "dp4 oPos.z, c2, r0\ndp4 oPos.w, c3, r0\nmov oD0, c6.x\n";
constexpr const char* kDirInfiniteDebug = "vs_1_1\ndef c5, 1, 1, 1, 1\ndcl_texcoord0 v7\ndcl_position v0\n"
                                          "add r0, v0, c4\nmad r0, v7.x, r0, -c4\ndp4 oPos.x, c0, r0\n"
                                          "dp4 oPos.y, c1, r0\ndp4 oPos.z, c2, r0\ndp4 oPos.w, c3, r0\nmov oD0, c5.x\n";
constexpr const char* kPointFinite =
    "vs_1_1\ndef c6, 1, 0, 0, 0\ndcl_texcoord0 v7\ndcl_position v0\nadd r0.x, c6.x, -v7.x\nmul r1.x, r0.x, c5.x\n"
    "add r0.yzw, v0.xxyz, -c4.xxyz\ndp3 r0.x, r0.yzw, r0.yzw\nrsq r0.x, r0.x\nmul r0.xyz, r0.x, r0.yzw\n"
    "mad r0.xyz, r1.x, r0.xyz, v0.xyz\nmov r0.w, c6.x\ndp4 oPos.x, c0, r0\ndp4 oPos.y, c1, r0\ndp4 oPos.z, c2, r0\n"
    "dp4 oPos.w, c3, r0\n";
constexpr const char* kDirFinite = "vs_1_1\ndef c6, 1, 0, 0, 0\ndcl_texcoord0 v7\ndcl_position v0\n"
                                   "add r0.x, c6.x, -v7.x\nmul r0.x, r0.x, c5.x\nmad r0.xyz, -r0.x, c4.xyz, v0.xyz\n"
                                   "mov r0.w, c6.x\ndp4 oPos.x, c0, r0\ndp4 oPos.y, c1, r0\ndp4 oPos.z, c2, r0\n"
                                   "dp4 oPos.w, c3, r0\n";
constexpr const char* kPointFiniteDebug =
    "vs_1_1\ndef c6, 1, 0, 0, 0\ndcl_texcoord0 v7\ndcl_position v0\nmov oD0, c6.x\nadd r0.x, c6.x, -v7.x\n"
    "mul r1.x, r0.x, c5.x\nadd r0.yzw, v0.xxyz, -c4.xxyz\ndp3 r0.x, r0.yzw, r0.yzw\nrsq r0.x, r0.x\n"
    "mul r0.xyz, r0.x, r0.yzw\nmad r0.xyz, r1.x, r0.xyz, v0.xyz\nmov r0.w, c6.x\ndp4 oPos.x, c0, r0\n"
    "dp4 oPos.y, c1, r0\ndp4 oPos.z, c2, r0\ndp4 oPos.w, c3, r0\n";
constexpr const char* kDirFiniteDebug =
    "vs_1_1\ndef c6, 1, 0, 0, 0\ndcl_texcoord0 v7\ndcl_position v0\nmov oD0, c6.x\nadd r0.x, c6.x, -v7.x\n"
    "mul r0.x, r0.x, c5.x\nmad r0.xyz, -r0.x, c4.xyz, v0.xyz\nmov r0.w, c6.x\ndp4 oPos.x, c0, r0\n"
    "dp4 oPos.y, c1, r0\ndp4 oPos.z, c2, r0\ndp4 oPos.w, c3, r0\n";

struct Vertex
{
    float x, y, z;
    float t; // 1: the edge itself, 0: its extruded copy
};

class ShadowExtrusionTest : public DeviceFixture
{
protected:
    void SetUp() override
    {
        DeviceFixture::SetUp();
        device->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
        device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        device->SetRenderState(D3DRS_LIGHTING, FALSE);
        const D3DVERTEXELEMENT9 elements[] = {{0, 0, D3DDECLTYPE_FLOAT3, 0, D3DDECLUSAGE_POSITION, 0},
                                              {0, 12, D3DDECLTYPE_FLOAT1, 0, D3DDECLUSAGE_TEXCOORD, 0},
                                              D3DDECL_END()};
        ASSERT_EQ(device->CreateVertexDeclaration(elements, &declaration), D3D_OK);
    }
    void TearDown() override
    {
        if (declaration)
            declaration->Release();
        DeviceFixture::TearDown();
    }

    // Draws the quad between the edge from (-0.5, -0.5) to (0.5, -0.5) (the top of a mesh lit from above) and its
    // extruded copy; world-view-projection is the identity, so clip space is object space. Covered pixels are
    // white (the debug colour) or green (the texture factor).
    Rgba8Image extrude(const char* text, const float light[4], float distance, bool debug)
    {
        const std::vector<DWORD> tokens = assembleOrFail(text);
        IDirect3DVertexShader9* shader = nullptr;
        EXPECT_EQ(device->CreateVertexShader(tokens.data(), &shader), D3D_OK) << text;
        if (!shader)
            return {};
        const float rows[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        const float extra[4] = {distance, 0, 0, 0};
        device->SetVertexShaderConstantF(0, rows, 4);
        device->SetVertexShaderConstantF(4, light, 1);
        device->SetVertexShaderConstantF(5, extra, 1);
        device->SetVertexShader(shader);
        device->SetVertexDeclaration(declaration);
        device->SetRenderState(D3DRS_TEXTUREFACTOR, D3DCOLOR_XRGB(0, 255, 0));
        device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
        device->SetTextureStageState(0, D3DTSS_COLORARG1, debug ? D3DTA_DIFFUSE : D3DTA_TFACTOR);
        device->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1, 0);
        const Vertex quad[4] = {
            {-0.5f, -0.5f, 0.5f, 1}, {0.5f, -0.5f, 0.5f, 1}, {-0.5f, -0.5f, 0.5f, 0}, {0.5f, -0.5f, 0.5f, 0}};
        device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(Vertex));
        device->SetVertexShader(nullptr);
        shader->Release();
        return readTarget();
    }

    IDirect3DVertexDeclaration9* declaration = nullptr;
};

// Pixels of the 64 x 64 target: the edge lies on row 48 between columns 16 and 48.
struct Expect
{
    UINT x, y;
    bool covered = true;
};

TEST_F(ShadowExtrusionTest, EightProgramsExtrudeTheSilhouette)
{
    const float pointLight[4] = {0, 1, 0.5f, 1}; // above the edge
    const float direction[4] = {0, 1, 0, 0};     // light travelling down: c4 is the direction towards it
    struct Case
    {
        const char* name;
        const char* text;
        const float* light;
        bool debug;
        std::vector<Expect> pixels;
    } cases[] = {
        // To infinity along the light's direction: everything below the edge between its ends.
        {"directional", kDirInfinite, direction, false, {{32, 56}, {32, 62}, {32, 40, false}, {8, 56, false}}},
        {"directional debug", kDirInfiniteDebug, direction, true, {{32, 56}, {32, 40, false}, {8, 56, false}}},
        // To infinity away from a point light: a wedge that widens downwards.
        {"point", kPointInfinite, pointLight, false, {{32, 56}, {12, 62}, {4, 62, false}, {32, 40, false}}},
        {"point debug", kPointInfiniteDebug, pointLight, true, {{32, 56}, {12, 62}, {4, 62, false}}},
        // By the extrusion distance 0.25 (8 pixels): a band under the edge.
        {"directional finite", kDirFinite, direction, false, {{32, 52}, {32, 58, false}, {32, 44, false}}},
        {"directional finite debug", kDirFiniteDebug, direction, true, {{32, 52}, {32, 58, false}}},
        // Along the normalised direction from the light: the far corners move out and down by 0.237.
        {"point finite", kPointFinite, pointLight, false, {{32, 52}, {15, 53}, {32, 58, false}, {32, 44, false}}},
        {"point finite debug", kPointFiniteDebug, pointLight, true, {{32, 52}, {32, 58, false}}},
    };
    for (const Case& c : cases)
    {
        const Rgba8Image image = extrude(c.text, c.light, 0.25f, c.debug);
        const D3DCOLOR on = c.debug ? D3DCOLOR_XRGB(255, 255, 255) : D3DCOLOR_XRGB(0, 255, 0);
        for (const Expect& e : c.pixels)
            EXPECT_EQ(argbAt(image, e.x, e.y) & 0xFFFFFF, e.covered ? on & 0xFFFFFF : 0u)
                << c.name << " at " << e.x << ", " << e.y;
    }
}

} // namespace
} // namespace d3d9test
