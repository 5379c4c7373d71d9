// The device of the draw benchmarks: 256 x 256 with depth, a small torus bound (8 x 4 quads) and two small checker
// textures.
#pragma once

#include "support/Mesh.h"

#include "plat/d3d9.h"

namespace d3d9test
{

struct BenchDevice
{
    plat::IDirect3D9* d3d = nullptr;
    plat::IDirect3DDevice9* device = nullptr;
    MeshBuffers mesh;
    plat::IDirect3DTexture9* textures[2] = {};

    BenchDevice()
    {
        using namespace plat;
        d3d = Direct3DCreate9(D3D_SDK_VERSION);
        D3DPRESENT_PARAMETERS pp{};
        pp.BackBufferWidth = 256;
        pp.BackBufferHeight = 256;
        pp.BackBufferFormat = D3DFMT_X8R8G8B8;
        pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
        pp.Windowed = TRUE;
        pp.EnableAutoDepthStencil = TRUE;
        pp.AutoDepthStencilFormat = D3DFMT_D24S8;
        if (!d3d ||
            FAILED(d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_HARDWARE_VERTEXPROCESSING, &pp, &device)))
            return;
        mesh = uploadMesh(device, makeTorus(1.0f, 0.4f, 8, 4));
        textures[0] = makeChecker(device, 16, 2, 0xFFFFFFFF, 0xFF000000);
        textures[1] = makeChecker(device, 16, 4, 0xFFFF0000, 0xFF0000FF);
        mesh.bind(device);
    }
    ~BenchDevice()
    {
        if (device)
        {
            device->SetVertexShader(nullptr);
            device->SetPixelShader(nullptr);
            device->SetTexture(0, nullptr);
            for (plat::IDirect3DTexture9* t : textures)
                if (t)
                    t->Release();
            mesh.release();
            device->Release();
        }
        if (d3d)
            d3d->Release();
    }
    BenchDevice(const BenchDevice&) = delete;
    BenchDevice& operator=(const BenchDevice&) = delete;

    void draw()
    {
        device->DrawIndexedPrimitive(plat::D3DPT_TRIANGLELIST, 0, 0, mesh.vertexCount, 0, mesh.triangleCount);
    }
};

} // namespace d3d9test
