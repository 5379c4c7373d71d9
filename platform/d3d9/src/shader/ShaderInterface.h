// What translated programs share with the layer and with each other: where each varying goes (so that vertex
// and pixel programs of any route link, with the fixed-function stages too), the register-file blocks under names
// of our own, and the fog that Direct3D 9 applies after pixel programs before shader model 3.
#pragma once

#include "plat/d3d9ext.h"

#include <string>

namespace plat::d3d9
{

// Location of the varying of a declaration usage: 0 and 1 the colours, 2 the fog (x the factor, y the clip w for
// table fog), 3..10 texture coordinates 0..7, from 11 the other usages; -1 when it has none.
int varyingLocation(unsigned usage, unsigned index);
inline constexpr int kVaryingLocations = 32;
// Name of the varying at a location in a vertex (output) or pixel (input) program: the prelude's own variables
// for 0..10, a declaration of our own (see varyingDeclaration) beyond.
std::string varyingName(int location, bool output);
std::string varyingDeclaration(int location, bool output);
// The location of a usage's varying, its declaration appended to declarations when it needs one; -1 when the
// usage has none.
int useVarying(unsigned usage, unsigned index, bool output, std::string* declarations);

// The register files of a stage under names that no program text uses: vela_c (floats), vela_i, vela_b.
std::string registerBlockDeclaration(bool pixel);
inline constexpr unsigned kVertexTextureUnit = 17; // GL unit of vertex texture sampler 0

// GLSL function vec4 vela_fog(vec4 colour): the fog of the device's state applied to a pixel program's colour.
std::string pixelFogFunction();

// Texture coordinates that fill components a program does not write: (0, 0, 0, 1).
std::string padToVec4(const std::string& expr, unsigned components);

} // namespace plat::d3d9
