// HLSL for Direct3D 9 profiles compiled through the HLSL front end (its Direct3D 9 compatible mode with HLSL
// offsets) to SPIR-V and through SPIRV-Cross to the layer's GLSL form. The result is shader tokens: the version of
// the profile, the constant table (CTAB) and the GLSL form in a comment, so that CreateVertexShader /
// CreatePixelShader and D3DXGetShaderConstantTable take it like any compiled program.
#pragma once

#include "plat/d3dx9shader.h"

#include <string>
#include <string_view>
#include <vector>

namespace plat::d3d9
{

struct HlslCompileRequest
{
    std::string_view source;
    const D3DXMACRO* defines = nullptr;
    ID3DXInclude* include = nullptr;
    const char* entryPoint = nullptr;
    const char* profile = nullptr;
    DWORD flags = 0;
};

// D3D_OK with the tokens, or a failure with messages ("(line): error: ..."); messages may hold warnings on
// success.
HRESULT compileHlsl(const HlslCompileRequest& request, std::vector<DWORD>* tokens, std::string* messages);

// Version token of a Direct3D 9 profile name; 0 when it is none the layer compiles.
DWORD profileVersion(std::string_view profile);

} // namespace plat::d3d9
