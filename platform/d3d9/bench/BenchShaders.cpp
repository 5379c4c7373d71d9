// Shader programs: what each route costs to turn a program into GLSL (HLSL through the front end and SPIRV-Cross,
// assembly, bytecode through the reader and writer), what creating and first drawing with one costs on the device
// (the GL build included), and what drawing with cached programs costs against fixed-function draws.
#include "shader/GlslWriter.h"
#include "shader/ShaderCode.h"
#include "support/BenchDevice.h"

#include "plat/d3d9.h"
#include "plat/d3dx9.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{

using namespace plat;
using namespace d3d9test;

// A lit, textured, fogged vertex program and its pixel program, as a material would have them.
constexpr const char* kHlsl =
    "float4x4 WorldViewProj; float4x4 World; float3 LightDirection[2]; float4 LightColour[2]; float4 Ambient;\n"
    "float4 FogParameters; sampler2D Diffuse : register(s0);\n"
    "struct V { float4 p : POSITION; float4 c : COLOR0; float2 t : TEXCOORD0; float f : FOG; };\n"
    "V VS(float4 p : POSITION, float3 n : NORMAL, float2 t : TEXCOORD0)\n"
    "{ V o; o.p = mul(p, WorldViewProj); float3 wn = normalize(mul(n, (float3x3)World)); o.c = Ambient;\n"
    "  for (int i = 0; i < 2; ++i) o.c += LightColour[i] * saturate(dot(wn, -LightDirection[i]));\n"
    "  o.t = t; o.f = saturate((FogParameters.y - o.p.w) * FogParameters.x); return o; }\n"
    "float4 PS(float4 c : COLOR0, float2 t : TEXCOORD0) : COLOR { return tex2D(Diffuse, t) * c; }\n";

constexpr const char* kAssembly = "vs_2_0\ndef c20, 0, 1, 0, 0\ndcl_position v0\ndcl_normal v1\ndcl_texcoord0 v2\n"
                                  "m4x4 oPos, v0, c0\nm3x3 r0.xyz, v1, c4\nnrm r1.xyz, r0\nmov r2, c10\n"
                                  "dp3 r3.x, r1, -c8\nmax r3.x, r3.x, c20.x\nmad r2, c11, r3.x, r2\n"
                                  "dp3 r3.x, r1, -c9\nmax r3.x, r3.x, c20.x\nmad oD0, c12, r3.x, r2\n"
                                  "mov oT0, v2\ndp4 r4.x, v0, c3\nadd r4.x, c13.y, -r4.x\nmul oFog, r4.x, c13.x\n";

void HlslCompile(benchmark::State& state)
{
    const bool pixel = state.range(0) != 0;
    for (auto _ : state)
    {
        ID3DXBuffer* code = nullptr;
        if (FAILED(D3DXCompileShader(kHlsl, UINT(std::strlen(kHlsl)), nullptr, nullptr, pixel ? "PS" : "VS",
                                     pixel ? "ps_2_0" : "vs_2_0", 0, &code, nullptr, nullptr)))
        {
            state.SkipWithError("does not compile");
            return;
        }
        code->Release();
    }
}
BENCHMARK(HlslCompile)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void Assemble(benchmark::State& state)
{
    for (auto _ : state)
    {
        ID3DXBuffer* code = nullptr;
        if (FAILED(D3DXAssembleShader(kAssembly, UINT(std::strlen(kAssembly)), nullptr, nullptr, 0, &code, nullptr)))
        {
            state.SkipWithError("does not assemble");
            return;
        }
        code->Release();
    }
}
BENCHMARK(Assemble)->Unit(benchmark::kMicrosecond);

// Bytecode to GLSL: the reader and the writer, without the translation cache.
void TranslateBytecode(benchmark::State& state)
{
    ID3DXBuffer* code = nullptr;
    D3DXAssembleShader(kAssembly, UINT(std::strlen(kAssembly)), nullptr, nullptr, 0, &code, nullptr);
    std::vector<DWORD> tokens(code->GetBufferSize() / 4);
    std::memcpy(tokens.data(), code->GetBufferPointer(), tokens.size() * 4);
    code->Release();
    for (auto _ : state)
    {
        d3d9::ShaderCode program;
        std::string error;
        GlslShaderSource glsl;
        if (!d3d9::readShader(tokens.data(), tokens.size(), &program, &error) ||
            !d3d9::writeGlsl(program, &glsl, &error))
        {
            state.SkipWithError("does not translate");
            return;
        }
        benchmark::DoNotOptimize(glsl.body.data());
    }
}
BENCHMARK(TranslateBytecode)->Unit(benchmark::kMicrosecond);

std::vector<DWORD> tokensOf(ID3DXBuffer* code)
{
    std::vector<DWORD> t(code->GetBufferSize() / 4);
    std::memcpy(t.data(), code->GetBufferPointer(), t.size() * 4);
    code->Release();
    return t;
}

// A new program each time (a constant differs, so no cache helps): creation, translation and the GL build at the
// first draw. Argument 0: HLSL, 1: assembly.
void CreateAndFirstDraw(benchmark::State& state)
{
    BenchDevice d;
    if (!d.device)
    {
        state.SkipWithError("no device");
        return;
    }
    int n = 0;
    for (auto _ : state)
    {
        const std::string variant = "#define K " + std::to_string(++n) + ".5\n";
        ID3DXBuffer* code = nullptr;
        if (state.range(0) == 0)
        {
            const std::string text =
                variant + std::string(kHlsl).replace(std::string(kHlsl).find("o.t = t;"), 8, "o.t = t * K;");
            D3DXCompileShader(text.data(), UINT(text.size()), nullptr, nullptr, "VS", "vs_2_0", 0, &code, nullptr,
                              nullptr);
        }
        else
        {
            std::string text = std::string(kAssembly) + "def c21, " + std::to_string(n) + ", 0, 0, 0\n";
            text.replace(text.find("mov oT0, v2"), 11, "add oT0, v2, c21");
            D3DXAssembleShader(text.data(), UINT(text.size()), nullptr, nullptr, 0, &code, nullptr);
        }
        if (!code)
        {
            state.SkipWithError("no program");
            return;
        }
        const std::vector<DWORD> tokens = tokensOf(code);
        IDirect3DVertexShader9* vs = nullptr;
        d.device->CreateVertexShader(tokens.data(), &vs);
        d.device->SetVertexShader(vs);
        d.draw();
        d.device->SetVertexShader(nullptr);
        vs->Release();
    }
}
BENCHMARK(CreateAndFirstDraw)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// 10,000 draws a frame, each with one of two textures. Programmable: each draw binds one of two cached program pairs
// and uploads a matrix and a colour; fixed function: each draw sets a world matrix and a material.
void DrawFrame(benchmark::State& state)
{
    const bool programmable = state.range(0) != 0;
    BenchDevice d;
    if (!d.device)
    {
        state.SkipWithError("no device");
        return;
    }
    IDirect3DVertexShader9* vs[2] = {};
    IDirect3DPixelShader9* ps[2] = {};
    for (int k = 0; k < 2; ++k)
    {
        ID3DXBuffer* code = nullptr;
        D3DXCompileShader(kHlsl, UINT(std::strlen(kHlsl)), nullptr, nullptr, "VS", "vs_2_0", 0, &code, nullptr,
                          nullptr);
        const std::vector<DWORD> v = tokensOf(code);
        const std::string pixel = k ? "ps_2_0\ndcl v0\nmov oC0, v0\n"
                                    : "ps_2_0\ndcl v0\ndcl t0.xy\ndcl_2d s0\n"
                                      "texld r0, t0, s0\nmul r0, r0, v0\nmov oC0, r0\n";
        D3DXAssembleShader(pixel.data(), UINT(pixel.size()), nullptr, nullptr, 0, &code, nullptr);
        const std::vector<DWORD> p = tokensOf(code);
        d.device->CreateVertexShader(v.data(), &vs[k]);
        d.device->CreatePixelShader(p.data(), &ps[k]);
    }
    d.device->SetTexture(0, d.textures[0]);
    D3DXMATRIX view, proj;
    D3DXVECTOR3 eye(0, 0, -60), at(0, 0, 0), up(0, 1, 0);
    D3DXMatrixLookAtLH(&view, &eye, &at, &up);
    D3DXMatrixPerspectiveFovLH(&proj, D3DX_PI / 4, 1, 1, 100);
    d.device->SetTransform(D3DTS_VIEW, &view);
    d.device->SetTransform(D3DTS_PROJECTION, &proj);
    constexpr int kDraws = 10000;
    for (auto _ : state)
    {
        d.device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
        d.device->BeginScene();
        for (int i = 0; i < kDraws; ++i)
        {
            D3DXMATRIX world;
            D3DXMatrixTranslation(&world, float(i % 100) * 0.4f - 20.0f, float(i / 100) * 0.4f - 20.0f, 0);
            const float colour[4] = {float(i & 7) / 7.0f, 0.5f, 1.0f, 1.0f};
            d.device->SetTexture(0, d.textures[i & 1]);
            if (programmable)
            {
                d.device->SetVertexShader(vs[i & 1]);
                d.device->SetPixelShader(ps[i & 1]);
                const D3DXMATRIX wvp = world * view * proj;
                D3DXMATRIX t;
                D3DXMatrixTranspose(&t, &wvp);
                d.device->SetVertexShaderConstantF(0, &t._11, 4);
                d.device->SetVertexShaderConstantF(12, colour, 1);
            }
            else
            {
                d.device->SetTransform(D3DTS_WORLD, &world);
                D3DMATERIAL9 material{};
                material.Diffuse = {colour[0], colour[1], colour[2], colour[3]};
                d.device->SetMaterial(&material);
            }
            d.draw();
        }
        d.device->EndScene();
        d.device->Present(nullptr, nullptr, nullptr, nullptr);
    }
    for (int k = 0; k < 2; ++k)
    {
        vs[k]->Release();
        ps[k]->Release();
    }
    state.SetItemsProcessed(state.iterations() * kDraws);
    state.counters["us_per_draw"] = benchmark::Counter(double(state.iterations()) * kDraws * 1e-6,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(DrawFrame)->ArgName("programmable")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
