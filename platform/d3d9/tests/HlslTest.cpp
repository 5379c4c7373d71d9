// D3DXCompileShader: messages, macros and includes, the constant tables of compiled programs, where constants of
// every kind land in the register files, matrices in both packings, samplers, semantics and the pixel fog.
#include "support/DeviceFixture.h"
#include "support/Shaders.h"

#include <cmath>
#include <cstring>

namespace d3d9test
{
namespace
{

std::string bufferText(ID3DXBuffer* b)
{
    return b ? std::string(static_cast<const char*>(b->GetBufferPointer())) : std::string();
}

struct Compiled
{
    HRESULT hr = E_FAIL;
    std::vector<DWORD> tokens;
    std::string messages;
    ID3DXConstantTable* table = nullptr;
    ~Compiled()
    {
        if (table)
            table->Release();
    }
};

void compile(Compiled* out, const std::string& source, const char* entry, const char* profile, DWORD flags = 0,
             const D3DXMACRO* macros = nullptr, ID3DXInclude* include = nullptr)
{
    ID3DXBuffer* code = nullptr;
    ID3DXBuffer* errors = nullptr;
    out->hr = D3DXCompileShader(source.data(), UINT(source.size()), macros, include, entry, profile, flags, &code,
                                &errors, &out->table);
    out->messages = bufferText(errors);
    if (code)
    {
        out->tokens.resize(code->GetBufferSize() / 4);
        std::memcpy(out->tokens.data(), code->GetBufferPointer(), out->tokens.size() * 4);
        code->Release();
    }
    if (errors)
        errors->Release();
}

TEST(HlslCompile, FailuresComeWithMessages)
{
    struct Case
    {
        const char* source;
        const char* entry;
        const char* profile;
        const char* message;
    } cases[] = {
        {"float4 VS(float4 p : POSITION) : POSITION\n{\n    return p +;\n}\n", "VS", "vs_2_0", "(3): error"},
        {"float4 VS(float4 p : POSITION) : POSITION { return p; }", "VS", "vs_4_0", "not a Direct3D 9 profile"},
        {"float4 VS(float4 p : POSITION) : POSITION { return p; }", "Main", "vs_2_0", "entry point 'Main' not found"},
        {"float4 VS(float4 p : POSITION) : TEXCOORD0 { return p; }", "VS", "vs_2_0", "writes no position"},
        {"float4 PS(float2 t : TEXCOORD0) : NORMAL0 { return t.xyxy; }", "PS", "ps_2_0", "not a colour or depth"},
        {"float4 VS(float4 p : POSITION, float4 q : WEIRD) : POSITION { return p + q; }", "VS", "vs_2_0",
         "semantic 'WEIRD' is not supported"},
        {"#include \"missing.h\"\nfloat4 VS(float4 p : POSITION) : POSITION { return p; }", "VS", "vs_2_0",
         "missing.h"},
    };
    for (const Case& c : cases)
    {
        Compiled r;
        compile(&r, c.source, c.entry, c.profile);
        EXPECT_TRUE(FAILED(r.hr)) << c.source;
        EXPECT_TRUE(r.tokens.empty());
        EXPECT_EQ(r.table, nullptr);
        EXPECT_NE(r.messages.find(c.message), std::string::npos) << c.source << "\n -> " << r.messages;
    }
}

TEST(HlslCompile, MacrosAndIncludes)
{
    class Include : public ID3DXInclude
    {
    public:
        HRESULT Open(D3DXINCLUDE_TYPE, const char* name, const void*, const void** data, UINT* bytes) override
        {
            static const char text[] = "float4 Scale;\n";
            if (std::string(name) != "common.fxh")
                return E_FAIL;
            *data = text;
            *bytes = sizeof text - 1;
            return S_OK;
        }
        HRESULT Close(const void*) override { return S_OK; }
    } include;
    const char* source = "#include \"common.fxh\"\n"
                         "float4 VS(float4 p : POSITION) : POSITION\n{\n"
                         "#if defined(USE_SCALE) && FACTOR == 3\n    return p * Scale * FACTOR;\n#else\n    return p;\n"
                         "#endif\n}\n";
    const D3DXMACRO macros[] = {{"USE_SCALE", nullptr}, {"FACTOR", "3"}, {nullptr, nullptr}};
    Compiled with;
    compile(&with, source, "VS", "vs_2_0", 0, macros, &include);
    ASSERT_EQ(with.hr, D3D_OK) << with.messages;
    D3DXCONSTANTTABLE_DESC desc{};
    with.table->GetDesc(&desc);
    EXPECT_EQ(desc.Constants, 1u); // Scale is read
    EXPECT_EQ(desc.Version, D3DVS_VERSION(2, 0));
    Compiled without;
    compile(&without, source, "VS", "vs_2_0", 0, nullptr, &include);
    ASSERT_EQ(without.hr, D3D_OK) << without.messages;
    without.table->GetDesc(&desc);
    EXPECT_EQ(desc.Constants, 0u);
    const D3DXMACRO bad[] = {{"NOT A NAME", "1"}, {nullptr, nullptr}};
    Compiled refused;
    compile(&refused, source, "VS", "vs_2_0", 0, bad, &include);
    EXPECT_TRUE(FAILED(refused.hr));
}

struct Entry
{
    const char* name;
    D3DXREGISTER_SET set;
    UINT index, count;
    D3DXPARAMETER_CLASS cls;
    D3DXPARAMETER_TYPE type;
    UINT rows, columns, elements, members;
};

TEST(HlslCompile, ConstantTablesFromReflection)
{
    struct Case
    {
        const char* source;
        const char* profile;
        DWORD flags;
        std::vector<Entry> entries;
    } cases[] = {
        {"float4x4 World; float4x4 View; float4x4 Projection; float4 FogParameters; float4 Unused;\n"
         "float4 VS(float4 p : POSITION, out float fog : FOG) : POSITION\n"
         "{ fog = FogParameters.x; return mul(mul(mul(p, World), View), Projection); }",
         "vs_2_0",
         0,
         {{"World", D3DXRS_FLOAT4, 0, 4, D3DXPC_MATRIX_COLUMNS, D3DXPT_FLOAT, 4, 4, 1, 0},
          {"View", D3DXRS_FLOAT4, 4, 4, D3DXPC_MATRIX_COLUMNS, D3DXPT_FLOAT, 4, 4, 1, 0},
          {"Projection", D3DXRS_FLOAT4, 8, 4, D3DXPC_MATRIX_COLUMNS, D3DXPT_FLOAT, 4, 4, 1, 0},
          {"FogParameters", D3DXRS_FLOAT4, 12, 1, D3DXPC_VECTOR, D3DXPT_FLOAT, 1, 4, 1, 0}}},
        // One register each, whatever the front end packed together; explicit registers are kept.
        {"float a; float b; float3 c : register(c7); float4 d;\n"
         "float4 VS(float4 p : POSITION) : POSITION { return p * a * b + float4(c, 0) + d; }",
         "vs_2_0",
         0,
         {{"a", D3DXRS_FLOAT4, 0, 1, D3DXPC_SCALAR, D3DXPT_FLOAT, 1, 1, 1, 0},
          {"b", D3DXRS_FLOAT4, 1, 1, D3DXPC_SCALAR, D3DXPT_FLOAT, 1, 1, 1, 0},
          {"c", D3DXRS_FLOAT4, 7, 1, D3DXPC_VECTOR, D3DXPT_FLOAT, 1, 3, 1, 0},
          {"d", D3DXRS_FLOAT4, 2, 1, D3DXPC_VECTOR, D3DXPT_FLOAT, 1, 4, 1, 0}}},
        // Matrices take a register per column (column-major) or per row.
        {"float4x3 Bones[2]; row_major float4x3 R; float3x4 S;\n"
         "float4 VS(float4 p : POSITION) : POSITION\n"
         "{ return float4(mul(p, Bones[1]) + mul(p, R), 1) + mul(p.xyz, S); }",
         "vs_2_0",
         0,
         {{"Bones", D3DXRS_FLOAT4, 0, 6, D3DXPC_MATRIX_COLUMNS, D3DXPT_FLOAT, 4, 3, 2, 0},
          {"R", D3DXRS_FLOAT4, 6, 4, D3DXPC_MATRIX_ROWS, D3DXPT_FLOAT, 4, 3, 1, 0},
          {"S", D3DXRS_FLOAT4, 10, 4, D3DXPC_MATRIX_COLUMNS, D3DXPT_FLOAT, 3, 4, 1, 0}}},
        {"float4x4 M;\nfloat4 VS(float4 p : POSITION) : POSITION { return mul(p, M); }",
         "vs_2_0",
         D3DXSHADER_PACKMATRIX_ROWMAJOR,
         {{"M", D3DXRS_FLOAT4, 0, 4, D3DXPC_MATRIX_ROWS, D3DXPT_FLOAT, 4, 4, 1, 0}}},
        {"struct Light { float3 Position; float4 Colour; };\nLight Lights[2]; float4 Bias[3];\n"
         "float4 VS(float4 p : POSITION, out float4 c : COLOR0) : POSITION\n"
         "{ c = Lights[1].Colour + Bias[2]; return p + float4(Lights[0].Position, 0); }",
         "vs_2_0",
         0,
         {{"Lights", D3DXRS_FLOAT4, 0, 4, D3DXPC_STRUCT, D3DXPT_VOID, 1, 7, 2, 2},
          {"Bias", D3DXRS_FLOAT4, 4, 3, D3DXPC_VECTOR, D3DXPT_FLOAT, 1, 4, 3, 0}}},
        // Integers and booleans in their own files; a uniform parameter of the entry point gets a '$'.
        {"int Count; bool Lit; float4 Step;\n"
         "float4 VS(float4 p : POSITION, uniform float4 Tint, out float4 c : COLOR0) : POSITION\n"
         "{ c = Tint; for (int i = 0; i < Count; ++i) c += Step; if (Lit) c = 1; return p; }",
         "vs_3_0",
         0,
         {{"Count", D3DXRS_INT4, 0, 1, D3DXPC_SCALAR, D3DXPT_INT, 1, 1, 1, 0},
          {"Lit", D3DXRS_BOOL, 0, 1, D3DXPC_SCALAR, D3DXPT_BOOL, 1, 1, 1, 0},
          {"Step", D3DXRS_FLOAT4, 0, 1, D3DXPC_VECTOR, D3DXPT_FLOAT, 1, 4, 1, 0},
          {"$Tint", D3DXRS_FLOAT4, 1, 1, D3DXPC_VECTOR, D3DXPT_FLOAT, 1, 4, 1, 0}}},
        // Samplers on their units: explicit ones kept, the others on the lowest free; sampler states go.
        {"texture Picture;\nsampler2D A : register(s3) = sampler_state { Texture = <Picture>; MinFilter = Linear; };\n"
         "samplerCUBE B; sampler1D C;\n"
         "float4 PS(float3 t : TEXCOORD0) : COLOR { return tex2D(A, t.xy) + texCUBE(B, t) + tex1D(C, t.x); }\n"
         "technique Plain < string Group = \"x\"; > { pass P0 { PixelShader = compile ps_2_0 PS(); } }",
         "ps_2_0",
         0,
         {{"A", D3DXRS_SAMPLER, 3, 1, D3DXPC_OBJECT, D3DXPT_SAMPLER2D, 1, 1, 1, 0},
          {"B", D3DXRS_SAMPLER, 0, 1, D3DXPC_OBJECT, D3DXPT_SAMPLERCUBE, 1, 1, 1, 0},
          {"C", D3DXRS_SAMPLER, 1, 1, D3DXPC_OBJECT, D3DXPT_SAMPLER1D, 1, 1, 1, 0}}},
    };
    for (const Case& c : cases)
    {
        Compiled r;
        compile(&r, c.source, c.profile[0] == 'v' ? "VS" : "PS", c.profile, c.flags);
        ASSERT_EQ(r.hr, D3D_OK) << c.source << "\n" << r.messages;
        D3DXCONSTANTTABLE_DESC desc{};
        ASSERT_EQ(r.table->GetDesc(&desc), D3D_OK);
        EXPECT_EQ(desc.Constants, c.entries.size()) << c.source;
        for (const Entry& e : c.entries)
        {
            D3DXHANDLE h = r.table->GetConstantByName(nullptr, e.name);
            ASSERT_NE(h, nullptr) << e.name << " in\n" << c.source;
            D3DXCONSTANT_DESC d{};
            UINT n = 1;
            ASSERT_EQ(r.table->GetConstantDesc(h, &d, &n), D3D_OK);
            EXPECT_EQ(d.RegisterSet, e.set) << e.name;
            EXPECT_EQ(d.RegisterIndex, e.index) << e.name;
            EXPECT_EQ(d.RegisterCount, e.count) << e.name;
            EXPECT_EQ(d.Class, e.cls) << e.name;
            EXPECT_EQ(d.Type, e.type) << e.name;
            EXPECT_EQ(d.Rows, e.rows) << e.name;
            EXPECT_EQ(d.Columns, e.columns) << e.name;
            EXPECT_EQ(d.Elements, e.elements) << e.name;
            EXPECT_EQ(d.StructMembers, e.members) << e.name;
        }
        // The same table comes back from the tokens (what a program read from a stream does).
        ID3DXConstantTable* again = nullptr;
        ASSERT_EQ(D3DXGetShaderConstantTable(r.tokens.data(), &again), D3D_OK);
        EXPECT_EQ(again->GetBufferSize(), r.table->GetBufferSize());
        EXPECT_EQ(std::memcmp(again->GetBufferPointer(), r.table->GetBufferPointer(), again->GetBufferSize()), 0);
        again->Release();
    }
    // Structure members are reached by name with their registers.
    Compiled r;
    compile(&r, cases[4].source, "VS", "vs_2_0");
    D3DXCONSTANT_DESC d{};
    UINT n = 1;
    ASSERT_EQ(r.table->GetConstantDesc("Lights[1].Colour", &d, &n), D3D_OK);
    EXPECT_EQ(d.RegisterIndex, 3u);
    EXPECT_STREQ(d.Name, "Colour");
}

class HlslDeviceTest : public DeviceFixture
{
protected:
    void SetUp() override
    {
        DeviceFixture::SetUp();
        device->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
        device->SetRenderState(D3DRS_LIGHTING, FALSE);
    }
    // The value pixel (1, 2) of a 4 x 4 float target gets from the two programs.
    std::array<float, 4> run(const std::string& source, const char* vsProfile, const char* psProfile, DWORD flags = 0)
    {
        return drawValue(device, compileOrFail(source, "VS", vsProfile, flags),
                         compileOrFail(source, "PS", psProfile, flags));
    }
};

// SetVertexShaderConstantF with a matrix: column-major programs (the default) read a column per register,
// row-major ones a row per register; both compute v * M.
TEST_F(HlslDeviceTest, MatricesInBothPackings)
{
    const char* source = "float4x4 M : register(c2); float4x3 N : register(c8);\n"
                         "struct O { float4 p : POSITION; float4 a : TEXCOORD0; float3 b : TEXCOORD1; };\n"
                         "O VS(float4 p : POSITION)\n"
                         "{ O o; o.p = p; o.a = mul(float4(1, 2, 3, 1), M); o.b = mul(float4(1, 2, 3, 1), N);\n"
                         "  return o; }\n"
                         "float4 PS(float4 a : TEXCOORD0, float3 b : TEXCOORD1) : COLOR { return a + float4(b, 0); }";
    const float m[4][4] = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}};
    float columns[4][4];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            columns[c][r] = m[r][c];
    // v * M with v = (1, 2, 3, 1), and v * N with N the first three columns of M.
    const std::array<float, 4> a = {1 + 10 + 27 + 13, 2 + 12 + 30 + 14, 3 + 14 + 33 + 15, 4 + 16 + 36 + 16};
    const std::array<float, 4> expected = {2 * a[0], 2 * a[1], 2 * a[2], a[3]};
    device->SetVertexShaderConstantF(2, &columns[0][0], 4);
    device->SetVertexShaderConstantF(8, &columns[0][0], 3);
    EXPECT_TRUE(nearValue(run(source, "vs_2_0", "ps_2_0"), expected));
    device->SetVertexShaderConstantF(2, &m[0][0], 4);
    float rows3[4][4] = {};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            rows3[r][c] = m[r][c];
    device->SetVertexShaderConstantF(8, &rows3[0][0], 4);
    EXPECT_TRUE(nearValue(run(source, "vs_2_0", "ps_2_0", D3DXSHADER_PACKMATRIX_ROWMAJOR), expected));
}

// Floats, integers and booleans together (kept as a uniform block) read what the device's setters put in their
// files, at the registers of the constant table.
TEST_F(HlslDeviceTest, EveryKindOfConstantReadsItsFile)
{
    const char* source = "float4 Base; int Count; bool Twice; float Scale[2];\n"
                         "struct O { float4 p : POSITION; float4 c : TEXCOORD0; };\n"
                         "O VS(float4 p : POSITION)\n"
                         "{ O o; o.p = p; o.c = Base;\n"
                         "  for (int i = 0; i < Count; ++i) o.c += Scale[1];\n"
                         "  if (Twice) o.c *= 2; return o; }\n"
                         "float4 PS(float4 c : TEXCOORD0) : COLOR { return c; }";
    Compiled r;
    compile(&r, source, "VS", "vs_3_0");
    ASSERT_EQ(r.hr, D3D_OK) << r.messages;
    auto reg = [&](const char* name)
    {
        D3DXCONSTANT_DESC d{};
        UINT n = 1;
        r.table->GetConstantDesc(name, &d, &n);
        return d.RegisterIndex;
    };
    const float base[4] = {1, 2, 3, 4};
    const float scale[8] = {100, 100, 100, 100, 0.5f, 0.25f, 0, 1};
    const int count[4] = {3, 0, 0, 0};
    const BOOL twice = TRUE;
    device->SetVertexShaderConstantF(reg("Base"), base, 1);
    device->SetVertexShaderConstantF(reg("Scale"), scale, 2);
    device->SetVertexShaderConstantI(reg("Count"), count, 1);
    device->SetVertexShaderConstantB(reg("Twice"), &twice, 1);
    // (Base + 3 * Scale[1]) * 2, Scale[1] being the x of the register after Scale[0]'s.
    EXPECT_TRUE(nearValue(run(source, "vs_3_0", "ps_3_0"), {5, 7, 9, 11}));
}

// sampler_state initialisers and texture declarations go; samplers read the texture of their register's stage,
// one-dimensional ones the first row of a two-dimensional texture.
TEST_F(HlslDeviceTest, SamplersReadTheirStages)
{
    IDirect3DTexture9* texture = nullptr;
    ASSERT_EQ(device->CreateTexture(2, 1, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr), D3D_OK);
    D3DLOCKED_RECT lr{};
    texture->LockRect(0, &lr, nullptr, 0);
    static_cast<DWORD*>(lr.pBits)[0] = D3DCOLOR_ARGB(255, 255, 0, 0);
    static_cast<DWORD*>(lr.pBits)[1] = D3DCOLOR_ARGB(255, 0, 0, 255);
    texture->UnlockRect(0);
    device->SetTexture(2, texture);
    device->SetTexture(5, texture);
    for (DWORD s : {2u, 5u})
    {
        device->SetSamplerState(s, D3DSAMP_MINFILTER, D3DTEXF_POINT);
        device->SetSamplerState(s, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
    }
    const char* source = "texture T;\n"
                         "sampler2D Flat : register(s2) = sampler_state { Texture = <T>; AddressU = Clamp; };\n"
                         "sampler1D Ramp : register(s5);\n"
                         "struct O { float4 p : POSITION; float2 t : TEXCOORD0; };\n"
                         "O VS(float4 p : POSITION, float2 t : TEXCOORD0) { O o; o.p = p; o.t = t; return o; }\n"
                         "float4 PS(float2 t : TEXCOORD0) : COLOR\n"
                         "{ return float4(tex2D(Flat, float2(0.75, 0.5)).b, tex1D(Ramp, 0.25).r, 0, 1); }";
    EXPECT_TRUE(nearValue(run(source, "vs_2_0", "ps_2_0"), {1, 1, 0, 1}));
    device->SetTexture(2, nullptr);
    device->SetTexture(5, nullptr);
    texture->Release();
}

// Vertex programs read the vertex texture samplers (D3DVERTEXTEXTURESAMPLER0 .. 3), through HLSL and assembly.
TEST_F(HlslDeviceTest, VertexTextureFetch)
{
    IDirect3DTexture9* texture = nullptr;
    ASSERT_EQ(device->CreateTexture(1, 1, 1, 0, D3DFMT_A32B32G32R32F, D3DPOOL_MANAGED, &texture, nullptr), D3D_OK);
    D3DLOCKED_RECT lr{};
    texture->LockRect(0, &lr, nullptr, 0);
    const float texel[4] = {0.25f, 0.5f, 0.75f, 1};
    std::memcpy(lr.pBits, texel, sizeof texel);
    texture->UnlockRect(0);
    device->SetTexture(D3DVERTEXTEXTURESAMPLER1, texture);
    const char* source = "sampler2D Height : register(s1);\n"
                         "struct O { float4 p : POSITION; float4 c : TEXCOORD0; };\n"
                         "O VS(float4 p : POSITION) { O o; o.p = p; o.c = tex2Dlod(Height, float4(0.5, 0.5, 0, 0)); "
                         "return o; }\n"
                         "float4 PS(float4 c : TEXCOORD0) : COLOR { return c; }";
    EXPECT_TRUE(nearValue(run(source, "vs_3_0", "ps_3_0"), {0.25f, 0.5f, 0.75f, 1}));
    const std::vector<DWORD> vs = assembleOrFail("vs_3_0\ndef c0, 0.5, 0.5, 0, 0\ndcl_position v0\ndcl_2d s1\n"
                                                 "dcl_position o0\ndcl_texcoord0 o1\nmov o0, v0\ntexldl o1, c0, s1\n");
    const std::vector<DWORD> ps = assembleOrFail("ps_3_0\ndcl_texcoord0 v0\nmov oC0, v0\n");
    EXPECT_TRUE(nearValue(drawValue(device, vs, ps), {0.25f, 0.5f, 0.75f, 1}));
    device->SetTexture(D3DVERTEXTEXTURESAMPLER1, nullptr);
    texture->Release();
}

// Semantics the front end leaves to the adapter: VPOS and VFACE in, DEPTH out; the pixel fog after shader model 2
// programs only.
TEST_F(HlslDeviceTest, SemanticsAndTheFogOfShaderModel2)
{
    const char* positions = "struct O { float4 p : POSITION; };\n"
                            "O VS(float4 p : POSITION) { O o; o.p = p; return o; }\n"
                            "float4 PS(float2 at : VPOS, float face : VFACE) : COLOR { return float4(at, face, 1); }";
    EXPECT_TRUE(nearValue(run(positions, "vs_3_0", "ps_3_0"), {1, 2, 1, 1}));

    // DEPTH: a quad written at depth 0.25 hides one drawn after it at 0.5.
    const char* depth = "float4 VS(float4 p : POSITION) : POSITION { return p; }\n"
                        "struct P { float4 c : COLOR0; float d : DEPTH; };\n"
                        "float4 Colour;\n"
                        "P PS() { P o; o.c = Colour; o.d = 0.25; return o; }";
    const std::vector<DWORD> v = compileOrFail(depth, "VS", "vs_2_0");
    const std::vector<DWORD> p = compileOrFail(depth, "PS", "ps_2_0");
    IDirect3DVertexShader9* vs = nullptr;
    IDirect3DPixelShader9* ps = nullptr;
    ASSERT_EQ(device->CreateVertexShader(v.data(), &vs), D3D_OK);
    ASSERT_EQ(device->CreatePixelShader(p.data(), &ps), D3D_OK);
    device->SetRenderState(D3DRS_ZENABLE, D3DZB_TRUE);
    device->SetRenderState(D3DRS_ZFUNC, D3DCMP_LESS);
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1, 0);
    device->SetVertexShader(vs);
    device->SetPixelShader(ps);
    const float red[4] = {1, 0, 0, 1};
    device->SetPixelShaderConstantF(0, red, 1);
    drawClipSpaceQuad(device);
    device->SetVertexShader(nullptr);
    device->SetPixelShader(nullptr);
    drawScreenQuad(device, 0, 0, 64, 64, D3DCOLOR_XRGB(0, 255, 0), 0.5f);
    EXPECT_EQ(pixel(10, 10), D3DCOLOR_XRGB(255, 0, 0));
    device->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);

    // Vertex fog factor 0.25 towards red after a ps_2_0 program; none after ps_3_0.
    const char* fogged = "struct O { float4 p : POSITION; float f : FOG; };\n"
                         "O VS(float4 p : POSITION) { O o; o.p = p; o.f = 0.25; return o; }\n"
                         "float4 PS() : COLOR { return 1; }";
    device->SetRenderState(D3DRS_FOGENABLE, TRUE);
    device->SetRenderState(D3DRS_FOGCOLOR, D3DCOLOR_XRGB(255, 0, 0));
    for (const char* profile : {"ps_2_0", "ps_3_0"})
    {
        const std::vector<DWORD> fv = compileOrFail(fogged, "VS", profile[3] == '3' ? "vs_3_0" : "vs_2_0");
        const std::vector<DWORD> fp = compileOrFail(fogged, "PS", profile);
        IDirect3DVertexShader9* fvs = nullptr;
        IDirect3DPixelShader9* fps = nullptr;
        ASSERT_EQ(device->CreateVertexShader(fv.data(), &fvs), D3D_OK);
        ASSERT_EQ(device->CreatePixelShader(fp.data(), &fps), D3D_OK);
        device->SetVertexShader(fvs);
        device->SetPixelShader(fps);
        drawClipSpaceQuad(device);
        EXPECT_EQ(pixel(10, 10), profile[3] == '2' ? D3DCOLOR_XRGB(255, 64, 64) : D3DCOLOR_XRGB(255, 255, 255))
            << profile;
        device->SetVertexShader(nullptr);
        device->SetPixelShader(nullptr);
        fvs->Release();
        fps->Release();
    }
    device->SetRenderState(D3DRS_FOGENABLE, FALSE);
    vs->Release();
    ps->Release();
}

} // namespace
} // namespace d3d9test
