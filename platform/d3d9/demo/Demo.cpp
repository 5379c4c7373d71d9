// A textured, lit, rotating torus drawn through the render layer: in a desktop window of the platform layer
// (off screen when no display is reachable), or with --offscreen FILE.png one frame written to a PNG file.
#include "support/Mesh.h"
#include "support/Png.h"
#include "support/Readback.h"

#include "plat/clock.h"
#include "plat/d3d9.h"
#include "plat/d3dx9.h"
#include "plat/desktop.h"
#include "plat/window.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace plat;
using namespace d3d9test;

namespace
{

constexpr UINT kWidth = 640, kHeight = 480;
bool g_quit = false;

LRESULT windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The window stays until the device is released.
    if (message == WM_CLOSE)
    {
        g_quit = true;
        return 0;
    }
    return defWindowProc(hwnd, message, wParam, lParam);
}

struct Scene
{
    MeshBuffers mesh;
    IDirect3DTexture9* texture = nullptr;

    bool create(IDirect3DDevice9* device)
    {
        mesh = uploadMesh(device, makeTorus(1.0f, 0.4f, 64, 32));
        texture = makeChecker(device, 256, 16, 0xFFF0E8D0, 0xFF305080);
        return mesh.vertices && texture;
    }

    void draw(IDirect3DDevice9* device, float angle)
    {
        device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, D3DCOLOR_XRGB(24, 32, 48), 1.0f, 0);
        D3DXMATRIX world, spin, tilt, view, proj;
        D3DXMatrixRotationY(&spin, angle);
        D3DXMatrixRotationX(&tilt, 0.5f);
        world = spin * tilt;
        D3DXVECTOR3 eye(0, 0.5f, -3.5f), at(0, 0, 0), up(0, 1, 0);
        D3DXMatrixLookAtLH(&view, &eye, &at, &up);
        D3DXMatrixPerspectiveFovLH(&proj, D3DX_PI / 4, float(kWidth) / float(kHeight), 0.5f, 50.0f);
        device->SetTransform(D3DTS_WORLD, &world);
        device->SetTransform(D3DTS_VIEW, &view);
        device->SetTransform(D3DTS_PROJECTION, &proj);
        D3DMATERIAL9 material{};
        material.Diffuse = material.Ambient = {1, 1, 1, 1};
        material.Specular = {0.6f, 0.6f, 0.6f, 1};
        material.Power = 24;
        device->SetMaterial(&material);
        D3DLIGHT9 light{};
        light.Type = D3DLIGHT_DIRECTIONAL;
        light.Diffuse = {1, 1, 0.95f, 1};
        light.Specular = {1, 1, 1, 1};
        light.Direction = {0.4f, -0.8f, 0.6f};
        device->SetLight(0, &light);
        device->LightEnable(0, TRUE);
        device->SetRenderState(D3DRS_AMBIENT, D3DCOLOR_XRGB(50, 50, 60));
        device->SetRenderState(D3DRS_SPECULARENABLE, TRUE);
        device->SetRenderState(D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_MATERIAL);
        device->SetTexture(0, texture);
        device->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
        device->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
        device->SetSamplerState(0, D3DSAMP_MIPFILTER, D3DTEXF_LINEAR);
        mesh.drawScene(device);
    }

    void release(IDirect3DDevice9* device)
    {
        device->SetTexture(0, nullptr);
        if (texture)
            texture->Release();
        mesh.release();
    }
};

int usage()
{
    std::fprintf(stderr, "usage: d3d9_demo [--offscreen FILE.png] [--frames N]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    std::string offscreen;
    long frames = -1;
    for (int i = 1; i < argc; ++i)
    {
        if (!std::strcmp(argv[i], "--offscreen") && i + 1 < argc)
            offscreen = argv[++i];
        else if (!std::strcmp(argv[i], "--frames") && i + 1 < argc)
            frames = std::strtol(argv[++i], nullptr, 10);
        else
            return usage();
    }
    HWND window = nullptr;
    if (offscreen.empty())
    {
        startDesktop(DesktopMode::Auto);
        WNDCLASS wc;
        wc.lpfnWndProc = windowProc;
        wc.lpszClassName = "D3d9Demo";
        registerClass(&wc);
        window = createWindowEx(0, "D3d9Demo", "Render layer demo", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100,
                                int(kWidth), int(kHeight), nullptr, nullptr, nullptr, nullptr);
    }
    IDirect3D9* d3d = Direct3DCreate9(D3D_SDK_VERSION);
    D3DPRESENT_PARAMETERS pp{};
    pp.BackBufferWidth = kWidth;
    pp.BackBufferHeight = kHeight;
    pp.BackBufferFormat = D3DFMT_X8R8G8B8;
    pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
    pp.hDeviceWindow = window;
    pp.Windowed = TRUE;
    pp.EnableAutoDepthStencil = TRUE;
    pp.AutoDepthStencilFormat = D3DFMT_D24S8;
    pp.PresentationInterval = D3DPRESENT_INTERVAL_ONE;
    IDirect3DDevice9* device = nullptr;
    if (!d3d || FAILED(d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window,
                                         D3DCREATE_HARDWARE_VERTEXPROCESSING, &pp, &device)))
    {
        std::fprintf(stderr, "d3d9_demo: no device (OpenGL 4.5 core is needed)\n");
        if (window)
            destroyWindow(window);
        if (offscreen.empty())
            stopDesktop();
        return 1;
    }
    Scene scene;
    int status = 0;
    if (!scene.create(device))
        status = 1;
    else if (!offscreen.empty())
    {
        scene.draw(device, 0.8f);
        IDirect3DSurface9* back = nullptr;
        device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &back);
        const Rgba8Image image = readSurface(device, back);
        back->Release();
        if (!writePng(offscreen, image))
        {
            std::fprintf(stderr, "d3d9_demo: cannot write %s\n", offscreen.c_str());
            status = 1;
        }
    }
    else
    {
        const DWORD start = tickCount();
        for (long frame = 0; !g_quit && frame != frames; ++frame)
        {
            MSG msg;
            while (peekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            {
                translateMessage(&msg);
                dispatchMessage(&msg);
            }
            scene.draw(device, float(tickCount() - start) * 0.001f);
            if (device->Present(nullptr, nullptr, nullptr, nullptr) == D3DERR_DEVICELOST)
                break;
        }
    }
    scene.release(device);
    device->Release();
    d3d->Release();
    if (window)
        destroyWindow(window);
    if (offscreen.empty())
        stopDesktop();
    return status;
}
