// Shader assembly (vs_1_1 .. vs_3_0, ps_1_1 .. ps_3_0) to Direct3D 9 shader tokens. The result is read back with
// the bytecode reader, so what the assembler accepts is exactly what CreateVertexShader / CreatePixelShader take.
#pragma once

#include "plat/d3d9.h"

#include <string>
#include <string_view>
#include <vector>

namespace plat::d3d9
{

// False with the messages ("(line): error: ...", one a line) when the text does not assemble.
bool assembleShader(std::string_view text, std::vector<DWORD>* tokens, std::string* errors);

} // namespace plat::d3d9
