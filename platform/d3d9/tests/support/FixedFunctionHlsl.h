// The HLSL that the engine's fixed-function emulation writes for a pass (its generator's text, rule for rule),
// so that the layer is tested on the programs it will be handed. Engine numbering throughout: vertex element
// semantics 1 position .. 9 tangent, element types 0 float1 .. 11 colour ABGR, texture types 1..4, coordinate
// calculations 0..5, blend operations 0..14 and sources 0 current, 1 texture, 2 diffuse, 3 specular, 4 manual.
#pragma once

#include <string>
#include <vector>

namespace d3d9test
{

struct EmulatedElement
{
    int semantic;
    int type;
    int index;
};

struct EmulatedDeclaration
{
    std::vector<EmulatedElement> elements;
    bool skinning = false;
    int bones = 0;
    int weights = 0;
};

struct EmulatedLayer
{
    int textureType = 2;
    int calculation = 0;
    int colourOperation = 2, colourSource1 = 1, colourSource2 = 2;
    int alphaOperation = 0, alphaSource1 = 1, alphaSource2 = 2;
    unsigned coordinateSet = 0;
};

struct EmulatedState
{
    bool lighting = true;
    int lights[3] = {}; // point, directional, spot
    bool fog = true;
    std::vector<EmulatedLayer> layers;
};

struct EmulatedSources
{
    std::string vertex, pixel;
};

// Entry points "VS" and "FP".
EmulatedSources generateEmulationHlsl(const EmulatedDeclaration& declaration, const EmulatedState& state);

} // namespace d3d9test
