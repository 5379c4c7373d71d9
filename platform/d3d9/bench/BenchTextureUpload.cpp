// Texture upload throughput: a managed texture locked, filled and brought to GL (PreLoad) per iteration.
#include "plat/d3d9.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace
{

using namespace plat;

void TextureUpload(benchmark::State& state)
{
    const UINT size = UINT(state.range(0));
    const D3DFORMAT format = D3DFORMAT(state.range(1));
    IDirect3D9* d3d = Direct3DCreate9(D3D_SDK_VERSION);
    D3DPRESENT_PARAMETERS pp{};
    pp.BackBufferWidth = 16;
    pp.BackBufferHeight = 16;
    pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
    pp.Windowed = TRUE;
    IDirect3DDevice9* device = nullptr;
    IDirect3DTexture9* texture = nullptr;
    if (!d3d ||
        FAILED(d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_HARDWARE_VERTEXPROCESSING, &pp, &device)) ||
        FAILED(device->CreateTexture(size, size, 1, 0, format, D3DPOOL_MANAGED, &texture, nullptr)))
    {
        state.SkipWithError("no device or texture");
        if (device)
            device->Release();
        if (d3d)
            d3d->Release();
        return;
    }
    size_t bytes = 0;
    uint8_t value = 0;
    for (auto _ : state)
    {
        D3DLOCKED_RECT r;
        texture->LockRect(0, &r, nullptr, 0);
        const size_t rows = format == D3DFMT_DXT1 || format == D3DFMT_DXT5 ? size / 4 : size;
        std::memset(r.pBits, value++, size_t(r.Pitch) * rows);
        bytes += size_t(r.Pitch) * rows;
        texture->UnlockRect(0);
        texture->PreLoad();
    }
    state.SetBytesProcessed(int64_t(bytes));
    texture->Release();
    device->Release();
    d3d->Release();
}
BENCHMARK(TextureUpload)
    ->Args({256, D3DFMT_A8R8G8B8})
    ->Args({1024, D3DFMT_A8R8G8B8})
    ->Args({1024, D3DFMT_DXT5})
    ->Args({256, D3DFMT_A4L4});

} // namespace
