// Shader programs in tests: assembly and HLSL turned into tokens (a failure is a test failure with the messages),
// and a floating-point render target whose pixels read back as the values a program wrote.
#pragma once

#include "plat/d3d9.h"
#include "plat/d3dx9.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace d3d9test
{

std::vector<plat::DWORD> assembleOrFail(const std::string& text);
std::vector<plat::DWORD> compileOrFail(const std::string& hlsl, const char* entry, const char* profile,
                                       plat::DWORD flags = 0);

// A render target of four 32-bit floats per pixel, set as target 0 while it lives (the previous one comes back).
class FloatTarget
{
public:
    FloatTarget(plat::IDirect3DDevice9* device, plat::UINT width, plat::UINT height);
    ~FloatTarget();
    FloatTarget(const FloatTarget&) = delete;
    FloatTarget& operator=(const FloatTarget&) = delete;
    std::array<float, 4> at(plat::UINT x, plat::UINT y);

private:
    plat::IDirect3DDevice9* device_;
    plat::IDirect3DSurface9* target_ = nullptr;
    plat::IDirect3DSurface9* previous_ = nullptr;
    plat::IDirect3DSurface9* previousDepth_ = nullptr;
    plat::UINT width_, height_;
};

// Draws the clip-space quad (below) through a vertex and a pixel program into a 4 x 4 float target: the value of
// pixel (1, 2), or -999s (with a test failure) when a program is refused.
std::array<float, 4> drawValue(plat::IDirect3DDevice9* device, const std::vector<plat::DWORD>& vertex,
                               const std::vector<plat::DWORD>& pixel);
// Values equal to a relative 1e-4.
::testing::AssertionResult nearValue(const std::array<float, 4>& got, const std::array<float, 4>& want);

// Two triangles over the whole viewport with clip-space positions (x, y, 0.5, 1) at vertex input POSITION, and
// texture coordinate 0 from (0, 0) at the top left to (1, 1) at the bottom right.
void drawClipSpaceQuad(plat::IDirect3DDevice9* device);

} // namespace d3d9test
