// Uniform blocks (std140) that the device fills and the generated programs read; the GLSL declarations beside
// each record must stay in step with it.
#pragma once

#include <cstdint>

namespace plat::d3d9
{

enum BlockBinding : unsigned
{
    kBindTransform = 0,
    kBindLighting = 1,
    kBindTexMatrices = 2,
    kBindFragment = 3,
    kBindDevice = 4,
    kBindVertexConstants = 5,
    kBindPixelConstants = 6,
};

// Per draw: the matrices of the fixed-function vertex stage, in Direct3D's memory order (which GLSL reads as the
// transpose, so that M * v computes Direct3D's v * M).
struct TransformBlock
{
    float worldView[16];
    float proj[16];
    float world[16];
    float normal[12]; // inverse transpose of the world-view 3x3, as three padded columns
};

struct LightRecord
{
    float diffuse[4];
    float specular[4];
    float ambient[4];
    float position[4];    // view space
    float direction[4];   // view space, normalised, pointing from the light
    float attenuation[4]; // range, a0, a1, a2
    float spot[4];        // falloff, cos(theta / 2), cos(phi / 2)
};

struct LightingBlock
{
    LightRecord lights[8];
    float matDiffuse[4];
    float matAmbient[4];
    float matSpecular[4];
    float matEmissive[4];
    float globalAmbient[4];
    float fog[4];        // start, end, density, power of the material
    float point[4];      // size, minimum, maximum
    float pointScale[4]; // A, B, C, viewport height
};

struct TexMatrixBlock
{
    float matrices[8][16];
};

struct FragmentBlock
{
    float textureFactor[4];
    float constants[8][4];
    float bumpMatrix[8][4];    // 00, 01, 10, 11
    float bumpLuminance[8][4]; // scale, offset
    float fogColour[4];        // rgb the fog colour, a the alpha-test reference (0..255)
    float fog[4];              // start, end, density, depth from w (1) or z (0)
    int32_t pixelFog[4];       // x: the pixel stage's fog (Device::pixelFogMode), which pixel programs apply too
};

struct DeviceBlock
{
    float viewport[4];    // x, y, width, height
    float viewportInv[4]; // 1 / width, 1 / height, min z, max z
    float clipPlanes[6][4];
    int32_t alphaTest[4]; // function (0: off), reference 0..255
};

struct ConstantBlockLayout
{
    static constexpr unsigned vertexFloats = 256;
    static constexpr unsigned pixelFloats = 224;
};

// GLSL of the blocks, in step with the records above.
inline constexpr const char* kGlslTransformBlock =
    "layout(std140, binding = 0) uniform TransformBlock { mat4 worldView; mat4 proj; mat4 world; mat3 normalMatrix; "
    "};\n";
inline constexpr const char* kGlslLightingBlock =
    "struct Light { vec4 diffuse; vec4 specular; vec4 ambient; vec4 position; vec4 direction; vec4 attenuation; "
    "vec4 spot; };\n"
    "layout(std140, binding = 1) uniform LightingBlock { Light lights[8]; vec4 matDiffuse; vec4 matAmbient; "
    "vec4 matSpecular; vec4 matEmissive; vec4 globalAmbient; vec4 fogParams; vec4 pointParams; vec4 pointScale; };\n";
inline constexpr const char* kGlslTexMatrixBlock =
    "layout(std140, binding = 2) uniform TexMatrixBlock { mat4 texMatrix[8]; };\n";
inline constexpr const char* kGlslFragmentBlock =
    "layout(std140, binding = 3) uniform FragmentBlock { vec4 textureFactor; vec4 stageConstant[8]; "
    "vec4 bumpMatrix[8]; vec4 bumpLuminance[8]; vec4 fogColour; vec4 fogTable; ivec4 pixelFog; };\n";
inline constexpr const char* kGlslDeviceBlock =
    "layout(std140, binding = 4) uniform DeviceBlock { vec4 d3dViewport; vec4 d3dViewportInv; "
    "vec4 d3dClipPlanes[6]; ivec4 d3dAlphaTest; };\n";

} // namespace plat::d3d9
