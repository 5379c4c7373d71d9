// SPIR-V of an HLSL program to the layer's GLSL form through SPIRV-Cross, and its constant table: constants
// placed in Direct3D 9 registers (explicit registers kept, one register per scalar or vector, matrices by their
// packing), samplers on their units, varyings mapped to the layer's by semantic, built-ins where the front end
// left plain semantics (POSITION and DEPTH outputs, VPOS and VFACE inputs).
#pragma once

#include "hlsl/HlslPrepass.h"
#include "shader/ConstantTable.h"

#include "plat/d3d9ext.h"

#include <string>
#include <vector>

namespace plat::d3d9
{

struct SpirvAdapterInput
{
    const std::vector<unsigned>* spirv = nullptr;
    bool pixel = false;
    unsigned major = 2; // shader model: fog is applied after pixel programs before 3
    const HlslPrepassResult* prepass = nullptr;
};

// False with a message when the program cannot be expressed (too many constants, unknown semantics...).
bool adaptSpirv(const SpirvAdapterInput& in, GlslShaderSource* out, std::vector<ConstantEntry>* constants,
                std::string* error);

// Replaces whole identifiers (not parts of longer ones) in GLSL text.
std::string replaceIdentifier(const std::string& text, const std::string& from, const std::string& to);

} // namespace plat::d3d9
