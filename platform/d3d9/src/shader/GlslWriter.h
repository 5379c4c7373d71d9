// Direct3D 9 shader bytecode (as read) written as a GLSL 4.50 program body in the layer's form: registers as
// GLSL variables, the register files of the prelude, varyings by declaration usage and the layer's epilogues.
#pragma once

#include "shader/ShaderCode.h"

#include "plat/d3d9ext.h"

#include <string>

namespace plat::d3d9
{

// False with the reason when the program uses something the writer cannot express.
bool writeGlsl(const ShaderCode& code, GlslShaderSource* out, std::string* error);

} // namespace plat::d3d9
