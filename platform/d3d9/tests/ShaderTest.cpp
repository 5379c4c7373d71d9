// Shader objects: programs in the layer's GLSL form with their constant registers, the translator seam for
// other tokens, and the return to the fixed-function pipeline.
#include "support/DeviceFixture.h"

#include <cstring>

namespace d3d9test
{
namespace
{

class ShaderTest : public DeviceFixture
{
protected:
    void SetUp() override
    {
        DeviceFixture::SetUp();
        device->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
        device->SetRenderState(D3DRS_LIGHTING, FALSE);
    }
};

// A vertex program that places a full-screen quad from clip-space positions and passes c[0] on as colour.
GlslShaderSource vertexSource()
{
    GlslShaderSource s;
    s.inputs = {{D3DDECLUSAGE_POSITION, 0}};
    s.body = "layout(location = 0) in vec4 position;\n"
             "void main()\n{\n"
             "    oD0 = c[0];\n"
             "    oD1 = vec4(0.0);\n"
             "    oFog = vec4(1.0);\n"
             "    for (int n = 0; n < 8; ++n) oT[n] = vec4(0.0);\n"
             "    gl_PointSize = 1.0;\n"
             "    gl_Position = d3dPosition(position);\n"
             "}\n";
    return s;
}

// A pixel program adding c[1] when bool 2 is set and scaling by int 3's x.
GlslShaderSource pixelSource()
{
    GlslShaderSource s;
    s.body = "void main()\n{\n"
             "    vec4 colour = inD0;\n"
             "    if (bc[2].x != 0) colour += c[1];\n"
             "    colour.rgb *= float(ic[3].x);\n"
             "    oC0 = d3dPixelOutput(colour);\n"
             "}\n";
    return s;
}

struct Position
{
    float x, y, z, w;
};

void drawClipQuad(IDirect3DDevice9* device)
{
    const Position quad[4] = {{-1, 1, 0.5f, 1}, {1, 1, 0.5f, 1}, {-1, -1, 0.5f, 1}, {1, -1, 0.5f, 1}};
    device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(Position));
}

TEST_F(ShaderTest, GlslProgramsReadTheirRegisters)
{
    const std::vector<DWORD> vsTokens = makeGlslShaderTokens(vertexSource());
    const std::vector<DWORD> psTokens = makeGlslShaderTokens(pixelSource());
    IDirect3DVertexShader9* vs = nullptr;
    IDirect3DPixelShader9* ps = nullptr;
    ASSERT_EQ(device->CreateVertexShader(vsTokens.data(), &vs), D3D_OK);
    ASSERT_EQ(device->CreatePixelShader(psTokens.data(), &ps), D3D_OK);
    UINT size = 0;
    vs->GetFunction(nullptr, &size);
    EXPECT_EQ(size, vsTokens.size() * 4);
    std::vector<DWORD> back(vsTokens.size());
    vs->GetFunction(back.data(), &size);
    EXPECT_EQ(back, vsTokens);
    const D3DVERTEXELEMENT9 elements[] = {{0, 0, D3DDECLTYPE_FLOAT4, 0, D3DDECLUSAGE_POSITION, 0}, D3DDECL_END()};
    IDirect3DVertexDeclaration9* decl = nullptr;
    device->CreateVertexDeclaration(elements, &decl);
    device->SetVertexDeclaration(decl);
    EXPECT_EQ(device->SetVertexShader(vs), D3D_OK);
    EXPECT_EQ(device->SetPixelShader(ps), D3D_OK);
    EXPECT_EQ(device->SetVertexShader(reinterpret_cast<IDirect3DVertexShader9*>(ps)), D3DERR_INVALIDCALL);
    const float colour[4] = {0.25f, 0.5f, 0.0f, 1.0f};
    const float add[4] = {0.0f, 0.0f, 0.25f, 0.0f};
    const int one[4] = {1, 0, 0, 0}, two[4] = {2, 0, 0, 0};
    const BOOL on = TRUE;
    device->SetVertexShaderConstantF(0, colour, 1);
    device->SetPixelShaderConstantF(1, add, 1);
    device->SetPixelShaderConstantI(3, one, 1);
    drawClipQuad(device);
    EXPECT_EQ(pixel(5, 5), D3DCOLOR_XRGB(64, 128, 0));
    device->SetPixelShaderConstantB(2, &on, 1);
    device->SetPixelShaderConstantI(3, two, 1);
    drawClipQuad(device);
    EXPECT_EQ(pixel(5, 5), D3DCOLOR_XRGB(128, 255, 128));
    // The alpha test applies after the pixel program.
    device->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
    device->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_LESS);
    device->SetRenderState(D3DRS_ALPHAREF, 128);
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0);
    drawClipQuad(device);
    EXPECT_EQ(pixel(5, 5), D3DCOLOR_XRGB(0, 0, 0));
    device->SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
    // Back to the fixed-function pipeline.
    device->SetVertexShader(nullptr);
    device->SetPixelShader(nullptr);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
    drawScreenQuad(device, 0, 0, 64, 64, D3DCOLOR_XRGB(1, 2, 3));
    EXPECT_EQ(pixel(5, 5), D3DCOLOR_XRGB(1, 2, 3));
    IDirect3DVertexShader9* current = vs;
    device->GetVertexShader(&current);
    EXPECT_EQ(current, nullptr);
    decl->Release();
    vs->Release();
    ps->Release();
}

TEST_F(ShaderTest, ProgramsThatDoNotBuildDrawNothingAndSayWhy)
{
    GlslShaderSource broken = vertexSource();
    broken.body = "void main() { this is not glsl }\n";
    const std::vector<DWORD> tokens = makeGlslShaderTokens(broken);
    IDirect3DVertexShader9* vs = nullptr;
    ASSERT_EQ(device->CreateVertexShader(tokens.data(), &vs), D3D_OK);
    device->SetVertexShader(vs);
    device->SetFVF(D3DFVF_XYZW);
    device->Clear(0, nullptr, D3DCLEAR_TARGET, D3DCOLOR_XRGB(9, 9, 9), 1.0f, 0);
    const Position quad[4] = {{-1, 1, 0.5f, 1}, {1, 1, 0.5f, 1}, {-1, -1, 0.5f, 1}, {1, -1, 0.5f, 1}};
    EXPECT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(Position)), D3D_OK);
    EXPECT_EQ(pixel(5, 5), D3DCOLOR_XRGB(9, 9, 9));
    const std::vector<std::string> messages = takeMessages();
    ASSERT_EQ(messages.size(), 1u) << ::testing::PrintToString(messages);
    EXPECT_NE(messages[0].find("vertex shader program does not build"), std::string::npos);
    device->SetVertexShader(nullptr);
    vs->Release();
}

// A translator that knows one made-up token stream.
class FakeTranslator : public ShaderTranslator
{
public:
    size_t translate(const DWORD* tokens, bool pixelShader, GlslShaderSource* out) override
    {
        ++calls;
        if (tokens[0] != 0xFFFF0300 || !pixelShader)
            return 0;
        out->body = "void main() { oC0 = d3dPixelOutput(vec4(1.0, 0.0, 1.0, 1.0)); }\n";
        return 2;
    }
    int calls = 0;
};

TEST_F(ShaderTest, OtherTokensGoThroughTheTranslatorSeam)
{
    const DWORD ps30[2] = {0xFFFF0300, 0x0000FFFF};
    IDirect3DPixelShader9* ps = nullptr;
    EXPECT_EQ(device->CreatePixelShader(ps30, &ps), D3DERR_INVALIDCALL);
    EXPECT_EQ(takeMessages().size(), 1u);
    FakeTranslator translator;
    ASSERT_EQ(setShaderTranslator(&translator), nullptr);
    ASSERT_EQ(device->CreatePixelShader(ps30, &ps), D3D_OK);
    IDirect3DVertexShader9* vs = nullptr;
    EXPECT_EQ(device->CreateVertexShader(ps30, &vs), D3DERR_INVALIDCALL);
    EXPECT_EQ(translator.calls, 2);
    setShaderTranslator(nullptr);
    UINT size = 0;
    ps->GetFunction(nullptr, &size);
    EXPECT_EQ(size, 8u);
    device->SetPixelShader(ps);
    drawScreenQuad(device, 0, 0, 64, 64, 0);
    EXPECT_EQ(pixel(5, 5), D3DCOLOR_XRGB(255, 0, 255));
    device->SetPixelShader(nullptr);
    ps->Release();
}

TEST_F(ShaderTest, MalformedGlslTokensAreRefused)
{
    std::vector<DWORD> tokens = makeGlslShaderTokens(pixelSource());
    tokens[1] = 3; // shorter than its header
    IDirect3DPixelShader9* ps = nullptr;
    EXPECT_EQ(device->CreatePixelShader(tokens.data(), &ps), D3DERR_INVALIDCALL);
    tokens = makeGlslShaderTokens(pixelSource());
    tokens[4] += 100; // body longer than the tokens
    EXPECT_EQ(device->CreatePixelShader(tokens.data(), &ps), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->CreatePixelShader(nullptr, &ps), D3DERR_INVALIDCALL);
    EXPECT_EQ(ps, nullptr);
}

} // namespace
} // namespace d3d9test
