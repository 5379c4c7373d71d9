// The layer's own shader translator: Direct3D 9 bytecode (or tokens that carry a compiled program's GLSL) to the
// GLSL form of plat/d3d9ext.h. Translations are kept by the hash of their tokens, so creating the same program
// again costs a look-up.
#pragma once

#include "plat/d3d9ext.h"

#include <cstddef>
#include <cstdint>

namespace plat::d3d9
{

// The translator CreateVertexShader and CreatePixelShader use when no other is installed.
ShaderTranslator& builtInShaderTranslator();

// Tokens of a program given as GLSL: version token, an optional constant table comment, the GLSL form in a
// comment, end token. This is what the HLSL route hands out as microcode.
inline constexpr DWORD kGlslCommentFourcc = MAKEFOURCC('G', 'L', 'S', 'L');

// 64-bit FNV-1a of bytes.
uint64_t hashBytes(const void* data, size_t size);

} // namespace plat::d3d9
