// CPU cost of the draw path: a frame of 10,000 indexed draws, each after a few state changes (world matrix,
// texture, material colour, a render state), and the same state changes alone.
#include "support/BenchDevice.h"

#include "plat/d3d9.h"
#include "plat/d3dx9.h"

#include <benchmark/benchmark.h>

namespace
{

using namespace plat;
using namespace d3d9test;

struct Setup : BenchDevice
{
    Setup()
    {
        if (!device)
            return;
        D3DXMATRIX view, proj;
        D3DXVECTOR3 eye(0, 0, -60), at(0, 0, 0), up(0, 1, 0);
        D3DXMatrixLookAtLH(&view, &eye, &at, &up);
        D3DXMatrixPerspectiveFovLH(&proj, D3DX_PI / 4, 1, 1, 100);
        device->SetTransform(D3DTS_VIEW, &view);
        device->SetTransform(D3DTS_PROJECTION, &proj);
        D3DLIGHT9 light{};
        light.Type = D3DLIGHT_DIRECTIONAL;
        light.Diffuse = {1, 1, 1, 1};
        light.Direction = {0, -1, 1};
        device->SetLight(0, &light);
        device->LightEnable(0, TRUE);
    }

    void changeState(int i)
    {
        D3DXMATRIX world;
        D3DXMatrixTranslation(&world, float(i % 100) * 0.4f - 20.0f, float(i / 100) * 0.4f - 20.0f, 0);
        device->SetTransform(D3DTS_WORLD, &world);
        device->SetTexture(0, textures[i & 1]);
        D3DMATERIAL9 material{};
        material.Diffuse = {float(i & 7) / 7.0f, 0.5f, 1.0f, 1.0f};
        material.Ambient = material.Diffuse;
        device->SetMaterial(&material);
        device->SetRenderState(D3DRS_ALPHABLENDENABLE, (i & 2) ? TRUE : FALSE);
    }
};

void StateChangeAndIndexedDraw(benchmark::State& state)
{
    Setup s;
    if (!s.device)
    {
        state.SkipWithError("no device");
        return;
    }
    constexpr int kDraws = 10000;
    for (auto _ : state)
    {
        s.device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
        s.device->BeginScene();
        for (int i = 0; i < kDraws; ++i)
        {
            s.changeState(i);
            s.device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, s.mesh.vertexCount, 0, s.mesh.triangleCount);
        }
        s.device->EndScene();
        s.device->Present(nullptr, nullptr, nullptr, nullptr);
    }
    state.SetItemsProcessed(state.iterations() * kDraws);
    state.counters["us_per_draw"] = benchmark::Counter(double(state.iterations()) * kDraws * 1e-6,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// Once with the calling thread's CPU time (the layer and the GL driver's front end; a software rasteriser adds its
// vertex work here too), once with the whole process and the wall clock.
BENCHMARK(StateChangeAndIndexedDraw)->Unit(benchmark::kMillisecond);
BENCHMARK(StateChangeAndIndexedDraw)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// The layer's part without GL: the same state changes, which only record state until a draw applies it.
void StateChangesOnly(benchmark::State& state)
{
    Setup s;
    if (!s.device)
    {
        state.SkipWithError("no device");
        return;
    }
    int i = 0;
    for (auto _ : state)
        s.changeState(i++);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(StateChangesOnly);

// Get calls answer from the device's copy of the state.
void GetRenderState(benchmark::State& state)
{
    Setup s;
    if (!s.device)
    {
        state.SkipWithError("no device");
        return;
    }
    DWORD v = 0;
    for (auto _ : state)
    {
        s.device->GetRenderState(D3DRS_ALPHABLENDENABLE, &v);
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(GetRenderState);

} // namespace
