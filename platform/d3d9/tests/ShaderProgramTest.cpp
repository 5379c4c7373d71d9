// Shader bytecode on the device: instructions, register files, flow control, the ps_1_x texture instructions,
// the layer's epilogues around translated programs, links with the fixed-function stages, refusals and sharing.
#include "support/DeviceFixture.h"
#include "support/Shaders.h"

#include "core/Interfaces.h"
#include "device/Device.h"

namespace d3d9test
{
namespace
{

// Constants the probes compute with.
constexpr const char* kDefs = "def c0, 1, -2, 0.5, 4\n"
                              "def c1, 0.25, 3, -1, 2\n"
                              "def c2, 2, 0.5, 1, -0.5\n"
                              "def c3, 0.5, 0.25, 0, 2\n"
                              "def c4, 0, 2, 3, 0\n"
                              "def c5, 0, 4, 0, 5\n"
                              "def c6, 0.25, 0.25, 0.25, 0.25\n"
                              "def c7, 1.25, -0.25, 2.5, 0\n"
                              "def c8, 1, 0, 0, 0\n"
                              "def c9, 0, 2, 0, 0\n"
                              "def c10, 0, 0, 3, 0\n"
                              "def c11, 1, 1, 1, 1\n"
                              "def c12, 3, 0, 4, 10\n"
                              "def c13, 0, 0, 0, 0\n"
                              "def c14, 1.6, 0, 0, 0\n";

constexpr const char* kPassThroughPixel = "ps_3_0\ndcl_texcoord0 v0\nmov oC0, v0\n";
constexpr const char* kPlainVertex = "vs_3_0\ndcl_position v0\ndcl_texcoord0 v1\ndcl_position o0\n"
                                     "dcl_texcoord0 o1\nmov o0, v0\nmov o1, v1\n";

class ShaderProgramTest : public DeviceFixture
{
protected:
    void SetUp() override
    {
        DeviceFixture::SetUp();
        device->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
        device->SetRenderState(D3DRS_LIGHTING, FALSE);
    }

    std::array<float, 4> run(const std::string& vs, const std::string& ps)
    {
        return drawValue(device, assembleOrFail(vs), assembleOrFail(ps));
    }
    // A vertex program computing r0 (after the shared constants) handed to the pixel stage as a coordinate.
    std::array<float, 4> vertexValue(const std::string& code)
    {
        return run(std::string("vs_3_0\n") + kDefs +
                       "dcl_position v0\ndcl_position o0\ndcl_texcoord0 o1\nmov o0, v0\n" + code + "mov o1, r0\n",
                   kPassThroughPixel);
    }
    std::array<float, 4> pixelValue(const std::string& code)
    {
        return run(kPlainVertex, std::string("ps_3_0\n") + kDefs + "dcl_texcoord0 v0\n" + code + "mov oC0, r0\n");
    }
};

struct Probe
{
    const char* code;
    std::array<float, 4> expected;
};

TEST_F(ShaderProgramTest, VertexInstructionsComputeAsDirect3D)
{
    const Probe probes[] = {
        {"add r0, c0, c1\n", {1.25f, 1, -0.5f, 6}},
        {"mad r0, c0, c1, c2\n", {2.25f, -5.5f, 0.5f, 7.5f}},
        {"mul r0, c0, c1\n", {0.25f, -6, -0.5f, 8}},
        {"rcp r0, c0.w\n", {0.25f, 0.25f, 0.25f, 0.25f}},
        {"rsq r0, c0.y\n", {0.70710678f, 0.70710678f, 0.70710678f, 0.70710678f}},
        {"dp3 r0, c0, c1\n", {-6.25f, -6.25f, -6.25f, -6.25f}},
        {"dp4 r0, c0, c1\n", {1.75f, 1.75f, 1.75f, 1.75f}},
        {"min r0, c0, c1\n", {0.25f, -2, -1, 2}},
        {"max r0, c0, c1\n", {1, 3, 0.5f, 4}},
        {"slt r0, c0, c1\n", {0, 1, 0, 0}},
        {"sge r0, c0, c1\n", {1, 0, 1, 1}},
        {"exp r0, c1.y\n", {8, 8, 8, 8}},
        {"log r0, c0.y\n", {1, 1, 1, 1}},
        {"lit r0, c3\n", {1, 0.5f, 0.0625f, 1}},
        {"dst r0, c4, c5\n", {1, 8, 3, 5}},
        {"lrp r0, c6, c0, c1\n", {0.4375f, 1.75f, -0.625f, 2.5f}},
        {"frc r0, c7\n", {0.25f, 0.75f, 0.5f, 0}},
        {"m4x4 r0, c0, c8\n", {1, -4, 1.5f, 3.5f}},
        {"mov r0, c13\nm3x2 r0.xy, c0, c8\n", {1, -4, 0, 0}},
        {"pow r0, c1.w, c0.w\n", {16, 16, 16, 16}},
        {"mov r0, c13\ncrs r0.xyz, c0, c1\n", {0.5f, 1.125f, 3.5f, 0}},
        {"sgn r0, c7, r1, r2\n", {1, -1, 1, 0}},
        {"abs r0, c0\n", {1, 2, 0.5f, 4}},
        {"nrm r0, c12\n", {0.6f, 0, 0.8f, 2}},
        {"mov r0, c13\nsincos r0.xy, c13.x\n", {1, 0, 0, 0}},
        // mova rounds to the nearest integer; c[a0.x + 8] is then c10.
        {"mova a0.x, c14.x\nmov r0, c[a0.x + 8]\n", {0, 0, 3, 0}},
        {"mov r0, -c0\n", {-1, 2, -0.5f, -4}},
        {"mov r0, -c0_abs\n", {-1, -2, -0.5f, -4}},
        {"mov r0, c0.wzyx\n", {4, 0.5f, -2, 1}},
        {"mov r0, c0.y\n", {-2, -2, -2, -2}},
        {"mov r0, c2\nmov_sat r0.xz, c0\n", {1, 0.5f, 0.5f, -0.5f}},
    };
    for (const Probe& p : probes)
        EXPECT_TRUE(nearValue(vertexValue(p.code), p.expected)) << p.code;
}

TEST_F(ShaderProgramTest, PixelInstructionsComputeAsDirect3D)
{
    const Probe probes[] = {
        {"cmp r0, c0, c1, c2\n", {0.25f, 0.5f, -1, 2}},
        {"dp2add r0, c0, c1, c2.x\n", {-3.75f, -3.75f, -3.75f, -3.75f}},
        {"mov r0, c13\nsincos r0.xy, c13.x\n", {1, 0, 0, 0}},
        // Coordinates run 0..1 across four pixels: 0.25 a pixel each way.
        {"dsx r0, v0\n", {0.25f, 0, 0, 0}},
        {"dsy r0, v0\n", {0, 0.25f, 0, 0}},
        // Pixel (1, 2): vPos is the pixel's position without the half-pixel centre.
        {"dcl vPos.xy\nmov r0, c13\nmov r0.xy, vPos\n", {1, 2, 0, 0}},
        {"dcl vFace\nmov r0, vFace\n", {1, 1, 1, 1}},
    };
    for (const Probe& p : probes)
        EXPECT_TRUE(nearValue(pixelValue(p.code), p.expected)) << p.code;
}

TEST_F(ShaderProgramTest, FlowControlAndRegisterFiles)
{
    // Registers the probes read from the device's register files.
    const float many[4] = {0.5f, 0.5f, 0.5f, 0.5f};
    const float high[4] = {7, 8, 9, 10};
    device->SetVertexShaderConstantF(1, many, 1);   // c1 when a program does not define it
    device->SetVertexShaderConstantF(202, high, 1); // reached through a0
    const int four[4] = {4, 0, 0, 0};
    device->SetVertexShaderConstantI(1, four, 1);
    const BOOL yes = TRUE, no = FALSE;
    device->SetVertexShaderConstantB(0, &yes, 1);
    device->SetVertexShaderConstantB(1, &no, 1);
    const std::string head = "vs_3_0\ndef c0, 1, 2, 3, 4\ndef c13, 0, 0, 0, 0\n"
                             "def c16, 1, 0, 0, 0\ndef c17, 0, 1, 0, 0\ndef c18, 0, 0, 1, 0\ndef c19, 0, 0, 0, 1\n"
                             "def c20, 10, 0, 0, 0\ndef c21, 0, 10, 0, 0\ndef c22, 2, 0, 0, 0\n"
                             "dcl_position v0\ndcl_position o0\ndcl_texcoord0 o1\nmov o0, v0\nmov r0, c13\n";
    const Probe probes[] = {
        // aL from 1 by 2, three times: c17, c19, c21.
        {"defi i0, 3, 1, 2, 0\nloop aL, i0\nadd r0, r0, c[aL + 16]\nendloop\n", {0, 11, 0, 1}},
        // i1 from SetVertexShaderConstantI, c1 from SetVertexShaderConstantF.
        {"rep i1\nadd r0, r0, c1\nendrep\n", {2, 2, 2, 2}},
        {"if b0\nmov r0, c16\nelse\nmov r0, c17\nendif\n", {1, 0, 0, 0}},
        {"if b1\nmov r0, c16\nelse\nmov r0, c17\nendif\n", {0, 1, 0, 0}},
        {"if !b1\nmov r0, c18\nendif\n", {0, 0, 1, 0}},
        // defb overrides the device's register.
        {"defb b0, false\nif b0\nmov r0, c16\nelse\nmov r0, c19\nendif\n", {0, 0, 0, 1}},
        {"if_lt c0.x, c0.y\nmov r0, c20\nendif\n", {10, 0, 0, 0}},
        {"rep i1\nadd r0, r0, c16\nbreak_ge r0.x, c22.x\nendrep\n", {2, 0, 0, 0}},
        // Subroutines follow the main program (which hands r0 on before its ret).
        {"call l3\ncallnz l4, b1\ncallnz l4, !b1\nmov o1, r0\nret\nlabel l3\nadd r0, r0, c16\nret\nlabel l4\n"
         "add r0, r0, c17\nret\n",
         {1, 1, 0, 0}},
        {"setp_gt p0, c0, c22.x\n(p0) mov r0, c0\n", {0, 0, 3, 4}},
        {"setp_gt p0, c0, c22.x\nmov r0, c11\n(!p0.x) mov r0, c0\n", {1, 2, 3, 4}},
        {"mova a0.x, c22.x\nmov r0, c[a0.x + 200]\n", {7, 8, 9, 10}},
    };
    for (const Probe& p : probes)
        EXPECT_TRUE(nearValue(run(head + p.code + "mov o1, r0\n", kPassThroughPixel), p.expected)) << p.code;
    // c11 was never set: registers start at zero.
    EXPECT_TRUE(nearValue(run(head + "mov o1, c11\n", kPassThroughPixel), {0, 0, 0, 0}));
    // Pixel programs read their own files.
    const float tint[4] = {0.5f, 0.25f, 1, 1};
    device->SetPixelShaderConstantF(220, tint, 1);
    const int two[4] = {2, 0, 0, 0};
    device->SetPixelShaderConstantI(15, two, 1);
    device->SetPixelShaderConstantB(15, &yes, 1);
    EXPECT_TRUE(
        nearValue(run(kPlainVertex, "ps_3_0\ndef c0, 0, 0, 0, 0\nmov r0, c0\nrep i15\nadd r0, r0, c220\nendrep\n"
                                    "if b15\nmov oC0, r0\nelse\nmov oC0, c0\nendif\n"),
                  {1, 0.5f, 2, 2}));
}

// ps_1_x into the 8-bit back buffer, with a texture of known texels.
TEST_F(ShaderProgramTest, PixelShaderModel1)
{
    IDirect3DTexture9* texture = nullptr;
    ASSERT_EQ(device->CreateTexture(2, 2, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr), D3D_OK);
    D3DLOCKED_RECT r{};
    texture->LockRect(0, &r, nullptr, 0);
    auto* texels = static_cast<DWORD*>(r.pBits);
    texels[0] = texels[1] = 0x80FF8000;
    reinterpret_cast<DWORD*>(static_cast<uint8_t*>(r.pBits) + r.Pitch)[0] = 0x80FF8000;
    reinterpret_cast<DWORD*>(static_cast<uint8_t*>(r.pBits) + r.Pitch)[1] = 0x80FF8000;
    texture->UnlockRect(0);
    device->SetTexture(0, texture);
    device->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_POINT);
    device->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
    const std::vector<DWORD> vs = assembleOrFail("vs_1_1\ndcl_position v0\ndcl_texcoord0 v1\nmov oPos, v0\n"
                                                 "mov oT0, v1\ndef c0, 0.5, 0.5, 1, 1\nmov oD0, c0\n");
    IDirect3DVertexShader9* vertex = nullptr;
    ASSERT_EQ(device->CreateVertexShader(vs.data(), &vertex), D3D_OK);
    device->SetVertexShader(vertex);
    struct Case
    {
        const char* code;
        D3DCOLOR expected;
    } cases[] = {
        {"ps_1_1\ntex t0\nmul r0, t0, v0\n", D3DCOLOR_ARGB(0x80, 0x80, 0x40, 0x00)},
        {"ps_1_4\ntexld r0, t0\nmul_x2 r0, r0, v0\n", D3DCOLOR_ARGB(0xFF, 0xFF, 0x80, 0x00)},
        {"ps_1_1\nmov r0, 1-v0\n", D3DCOLOR_ARGB(0, 0x80, 0x80, 0)},
        {"ps_1_1\ndef c0, 0.25, 0.25, 0.25, 1\nadd r0, v0_bias, c0\n", D3DCOLOR_ARGB(0xBF, 0x40, 0x40, 0xBF)},
        {"ps_1_1\ndef c0, 0, 0, 0, 0\nadd_sat r0, v0_bx2, c0\n", D3DCOLOR_ARGB(0xFF, 0, 0, 0xFF)},
        // cnd picks by r0.a > 0.5: the texture's alpha is 0x80 (0.502).
        {"ps_1_1\ndef c0, 1, 0, 0, 1\ndef c1, 0, 1, 0, 1\ntex t0\nmov r0, t0\ncnd r0, r0.a, c0, c1\n",
         D3DCOLOR_ARGB(0xFF, 0xFF, 0, 0)},
        // A co-issued pair reads its sources before either writes: alpha gets the old r0.b.
        {"ps_1_1\ndef c0, 0, 0, 1, 0\ndef c1, 0, 1, 0, 0\nmov r0, c0\nmov r0.rgb, c1\n+mov r0.a, r0.b\n",
         D3DCOLOR_ARGB(0xFF, 0, 0xFF, 0)},
        // texcoord hands the coordinate over as a colour.
        {"ps_1_1\ntexcoord t0\nmov r0, t0\n", D3DCOLOR_ARGB(0xFF, 0x20, 0x20, 0)},
        // texreg2ar looks up stage 1 at (t0.a, t0.r): the texel of the texture bound there.
        {"ps_1_1\ntex t0\ntexreg2ar t1, t0\nmov r0, t1\n", D3DCOLOR_ARGB(0x80, 0xFF, 0x80, 0x00)},
    };
    device->SetTexture(1, texture);
    for (const Case& c : cases)
    {
        const std::vector<DWORD> ps = assembleOrFail(c.code);
        IDirect3DPixelShader9* program = nullptr;
        ASSERT_EQ(device->CreatePixelShader(ps.data(), &program), D3D_OK) << c.code;
        device->SetPixelShader(program);
        device->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1, 0);
        drawClipSpaceQuad(device);
        // Pixel (8, 8) of 64: coordinate 0.125. The back buffer keeps no alpha.
        const D3DCOLOR got = pixel(8, 8);
        for (int shift = 0; shift < 24; shift += 8)
            EXPECT_NEAR(int((got >> shift) & 0xFF), int((c.expected >> shift) & 0xFF), 2) << c.code << std::hex << got;
        device->SetPixelShader(nullptr);
        program->Release();
    }
    // texkill drops pixels whose coordinate is negative.
    const std::vector<DWORD> ps = assembleOrFail("ps_1_1\ndef c0, 1, 1, 1, 1\ntexkill t0\nmov r0, c0\n");
    const std::vector<DWORD> shifted =
        assembleOrFail("vs_1_1\ndcl_position v0\ndcl_texcoord0 v1\ndef c0, -0.5, 0, 0, 0\n"
                       "mov oPos, v0\nadd oT0, v1, c0\n");
    IDirect3DPixelShader9* kill = nullptr;
    IDirect3DVertexShader9* shift = nullptr;
    ASSERT_EQ(device->CreatePixelShader(ps.data(), &kill), D3D_OK);
    ASSERT_EQ(device->CreateVertexShader(shifted.data(), &shift), D3D_OK);
    device->SetPixelShader(kill);
    device->SetVertexShader(shift);
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1, 0);
    drawClipSpaceQuad(device);
    EXPECT_EQ(pixel(8, 8), D3DCOLOR_XRGB(0, 0, 0));
    EXPECT_EQ(pixel(56, 8), D3DCOLOR_XRGB(255, 255, 255));
    device->SetPixelShader(nullptr);
    device->SetVertexShader(nullptr);
    device->SetTexture(0, nullptr);
    device->SetTexture(1, nullptr);
    kill->Release();
    shift->Release();
    vertex->Release();
    texture->Release();
}

// Fog after pixel programs of shader model 2 (from the vertex program's oFog), none after shader model 3; the
// alpha test after both.
TEST_F(ShaderProgramTest, FogAndAlphaTestWrapPixelPrograms)
{
    const std::vector<DWORD> vs = assembleOrFail("vs_2_0\ndcl_position v0\ndef c0, 0.25, 0, 0, 0\nmov oPos, v0\n"
                                                 "mov oFog, c0.x\n");
    const std::vector<DWORD> ps2 = assembleOrFail("ps_2_0\ndef c0, 1, 1, 1, 0.75\nmov oC0, c0\n");
    const std::vector<DWORD> ps3 = assembleOrFail("ps_3_0\ndef c0, 1, 1, 1, 0.75\nmov oC0, c0\n");
    const std::vector<DWORD> vs3 = assembleOrFail("vs_3_0\ndcl_position v0\ndcl_position o0\nmov o0, v0\n");
    IDirect3DVertexShader9 *v2 = nullptr, *v3 = nullptr;
    IDirect3DPixelShader9 *p2 = nullptr, *p3 = nullptr;
    ASSERT_EQ(device->CreateVertexShader(vs.data(), &v2), D3D_OK);
    ASSERT_EQ(device->CreateVertexShader(vs3.data(), &v3), D3D_OK);
    ASSERT_EQ(device->CreatePixelShader(ps2.data(), &p2), D3D_OK);
    ASSERT_EQ(device->CreatePixelShader(ps3.data(), &p3), D3D_OK);
    device->SetRenderState(D3DRS_FOGENABLE, TRUE);
    device->SetRenderState(D3DRS_FOGCOLOR, D3DCOLOR_XRGB(255, 0, 0));
    device->SetVertexShader(v2);
    device->SetPixelShader(p2);
    drawClipSpaceQuad(device);
    EXPECT_EQ(pixel(8, 8), D3DCOLOR_XRGB(255, 64, 64));
    device->SetVertexShader(v3);
    device->SetPixelShader(p3);
    drawClipSpaceQuad(device);
    EXPECT_EQ(pixel(8, 8), D3DCOLOR_XRGB(255, 255, 255));
    device->SetRenderState(D3DRS_FOGENABLE, FALSE);
    device->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
    device->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_LESS);
    device->SetRenderState(D3DRS_ALPHAREF, 0x80);
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1, 0);
    drawClipSpaceQuad(device);
    EXPECT_EQ(pixel(8, 8), D3DCOLOR_XRGB(0, 0, 0));
    device->SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
    device->SetVertexShader(nullptr);
    device->SetPixelShader(nullptr);
    for (IUnknown* u : std::initializer_list<IUnknown*>{v2, v3, p2, p3})
        u->Release();
}

// A vertex program feeds the fixed-function pixel stage, and the fixed-function vertex stage feeds a pixel program.
TEST_F(ShaderProgramTest, LinksWithTheFixedFunctionStages)
{
    const std::vector<DWORD> vs = assembleOrFail("vs_1_1\ndcl_position v0\ndef c0, 0.5, 1, 0.25, 1\nmov oPos, v0\n"
                                                 "mov oD0, c0\n");
    IDirect3DVertexShader9* v = nullptr;
    ASSERT_EQ(device->CreateVertexShader(vs.data(), &v), D3D_OK);
    device->SetVertexShader(v);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
    drawClipSpaceQuad(device);
    EXPECT_EQ(pixel(8, 8), D3DCOLOR_XRGB(128, 255, 64));
    device->SetVertexShader(nullptr);
    v->Release();

    const std::vector<DWORD> ps = assembleOrFail("ps_2_0\ndcl v0\ndef c0, 1, 0, 0, 0\nadd r0, v0, c0\nmov oC0, r0\n");
    IDirect3DPixelShader9* p = nullptr;
    ASSERT_EQ(device->CreatePixelShader(ps.data(), &p), D3D_OK);
    device->SetPixelShader(p);
    drawScreenQuad(device, 0, 0, 64, 64, D3DCOLOR_XRGB(0, 128, 255));
    EXPECT_EQ(pixel(8, 8), D3DCOLOR_XRGB(255, 128, 255));
    device->SetPixelShader(nullptr);
    p->Release();
}

TEST_F(ShaderProgramTest, ProgramsThatCannotBeTranslatedAreRefusedWithOneLine)
{
    struct Case
    {
        const char* code;
        bool pixel;
        const char* message;
    } cases[] = {
        {"vs_2_0\nmov r0, c0\n", false, "writes no position"},
        {"vs_3_0\ndcl_position o0\ndcl_tessfactor3 o1\nmov o0, c0\nmov o1, c0\n", false, "has no varying"},
        {"ps_2_0\ndef c0, 0, 0, 0, 0\nmov r0, c0\n", true, "writes no colour"},
        // Tokens of the other kind of shader.
        {"ps_2_0\nmov oC0, c0\n", false, "the tokens are a ps_2_0"},
    };
    for (const Case& c : cases)
    {
        const std::vector<DWORD> tokens = assembleOrFail(c.code);
        IDirect3DVertexShader9* v = nullptr;
        IDirect3DPixelShader9* p = nullptr;
        const HRESULT hr =
            c.pixel ? device->CreatePixelShader(tokens.data(), &p) : device->CreateVertexShader(tokens.data(), &v);
        EXPECT_EQ(hr, D3DERR_INVALIDCALL) << c.code;
        EXPECT_EQ(v, nullptr);
        EXPECT_EQ(p, nullptr);
        const std::vector<std::string> messages = takeMessages();
        ASSERT_EQ(messages.size(), 1u) << c.code;
        EXPECT_NE(messages[0].find(c.message), std::string::npos) << messages[0];
    }
    // Malformed tokens answer the same way.
    const DWORD garbage[] = {0xFFFE0200, 0x02000001, 0x800F0000, 0x0000FFFF};
    IDirect3DVertexShader9* v = nullptr;
    EXPECT_EQ(device->CreateVertexShader(garbage, &v), D3DERR_INVALIDCALL);
    EXPECT_EQ(takeMessages().size(), 1u);
}

TEST_F(ShaderProgramTest, TheSameProgramIsTranslatedAndBuiltOnce)
{
    const std::vector<DWORD> tokens = assembleOrFail(kPassThroughPixel);
    auto* internal = plat::d3d9::internal<plat::d3d9::Device>(device, plat::d3d9::kIidDevice);
    ASSERT_NE(internal, nullptr);
    const size_t before = internal->programs().sharedProgramCount();
    IDirect3DPixelShader9 *a = nullptr, *b = nullptr;
    ASSERT_EQ(device->CreatePixelShader(tokens.data(), &a), D3D_OK);
    ASSERT_EQ(device->CreatePixelShader(tokens.data(), &b), D3D_OK);
    EXPECT_NE(a, b);
    for (IDirect3DPixelShader9* p : {a, b})
    {
        device->SetPixelShader(p);
        drawScreenQuad(device, 0, 0, 8, 8, 0);
    }
    EXPECT_EQ(internal->programs().sharedProgramCount(), before + 1);
    device->SetPixelShader(nullptr);
    a->Release();
    // The program stays while b uses it.
    device->SetPixelShader(b);
    drawScreenQuad(device, 0, 0, 8, 8, 0);
    EXPECT_EQ(internal->programs().sharedProgramCount(), before + 1);
    device->SetPixelShader(nullptr);
    b->Release();
    drawScreenQuad(device, 0, 0, 8, 8, 0);
    EXPECT_EQ(internal->programs().sharedProgramCount(), before);
}

} // namespace
} // namespace d3d9test
