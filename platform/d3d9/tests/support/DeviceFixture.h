// Devices for tests: rendering forced onto Mesa's llvmpipe on EGL (whatever GPU the machine has), GL errors
// and layer messages collected, back buffers read as RGBA8 images, and reference-image comparison.
#pragma once

#include "support/Png.h"
#include "support/Readback.h"

#include "plat/d3d9.h"
#include "plat/d3d9ext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace d3d9test
{

using namespace plat;

// Sets the software-rendering variables and a temporary shader cache folder; once per process, before the first
// GL context.
void forceSoftwareRendering();

// Messages of the layer since the last clear; a test that expects some takes them, the others fail on any.
std::vector<std::string>& layerMessages();
std::vector<std::string> takeMessages();

// Compares an image with tests/reference/<name>.png: passes when at most 0.1% of pixels differ by more than 2 in
// a channel and none by more than 16. A failure writes <name>.actual.png and <name>.diff.png into the working
// folder; D3D9_UPDATE_REFERENCES=1 rewrites the reference instead.
::testing::AssertionResult matchesReference(const std::string& name, const Rgba8Image& image);
// The same rule between two images; diff (when given) receives the differences, brighter where larger.
::testing::AssertionResult imagesAgree(const Rgba8Image& image, const Rgba8Image& expected, Rgba8Image* diff = nullptr);

class DeviceFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates the device; SetUp makes a 64 x 64 X8R8G8B8 one with a D24S8 depth-stencil surface.
    void createDevice(UINT width, UINT height, D3DFORMAT format = D3DFMT_X8R8G8B8, D3DFORMAT depth = D3DFMT_D24S8,
                      D3DMULTISAMPLE_TYPE multisample = D3DMULTISAMPLE_NONE);
    void releaseDevice();

    // The current first render target as an image.
    Rgba8Image readTarget();
    // ARGB of one pixel of the current first render target.
    D3DCOLOR pixel(UINT x, UINT y);

    IDirect3D9* d3d = nullptr;
    IDirect3DDevice9* device = nullptr;
    D3DPRESENT_PARAMETERS params{};
};

// Vertex layouts for drawing in tests.
struct ScreenVertex
{
    float x, y, z, rhw;
    D3DCOLOR colour;
    float u, v;
};
inline constexpr DWORD kScreenVertexFvf = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;

// A pre-transformed quad covering [x0, x1) x [y0, y1) with texture coordinates 0..1 (pixel edges, with the
// -0.5 offset Direct3D 9 needs for exact texels).
void drawScreenQuad(IDirect3DDevice9* device, float x0, float y0, float x1, float y1, D3DCOLOR colour, float z = 0.5f);

} // namespace d3d9test
