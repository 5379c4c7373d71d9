#include "shader/ShaderInterface.h"

#include "ffp/Blocks.h"
#include "ffp/FixedFunction.h"

namespace plat::d3d9
{

int varyingLocation(unsigned usage, unsigned index)
{
    switch (usage)
    {
    case D3DDECLUSAGE_COLOR:
        return index < 2 ? int(index) : index < 4 ? int(20 + index) : -1; // 22, 23
    case D3DDECLUSAGE_FOG:
        return index == 0 ? 2 : -1;
    case D3DDECLUSAGE_TEXCOORD:
        return index < 8 ? int(3 + index) : index < 10 ? int(18 + index) : -1; // 26, 27
    case D3DDECLUSAGE_NORMAL:
        return index < 4 ? int(11 + index) : -1; // 11..14
    case D3DDECLUSAGE_TANGENT:
        return index < 2 ? int(15 + index) : -1; // 15, 16
    case D3DDECLUSAGE_BINORMAL:
        return index < 2 ? int(17 + index) : -1; // 17, 18
    case D3DDECLUSAGE_POSITION:
        return index >= 1 && index < 4 ? int(18 + index) : -1; // 19..21
    case D3DDECLUSAGE_BLENDWEIGHT:
        return index == 0 ? 24 : -1;
    case D3DDECLUSAGE_BLENDINDICES:
        return index == 0 ? 25 : -1;
    case D3DDECLUSAGE_DEPTH:
        return index == 0 ? 28 : -1;
    case D3DDECLUSAGE_TESSFACTOR:
        return index == 0 ? 29 : -1;
    case D3DDECLUSAGE_SAMPLE:
        return index == 0 ? 30 : -1;
    default:
        return -1;
    }
}

std::string varyingName(int location, bool output)
{
    if (location == 0)
        return output ? "oD0" : "inD0";
    if (location == 1)
        return output ? "oD1" : "inD1";
    if (location == 2)
        return output ? "oFog" : "inFog";
    if (location >= 3 && location <= 10)
        return (output ? "oT[" : "inT[") + std::to_string(location - 3) + "]";
    return "vela_v" + std::to_string(location);
}

std::string varyingDeclaration(int location, bool output)
{
    return "layout(location = " + std::to_string(location) + ") " + (output ? "out" : "in") + " vec4 " +
           varyingName(location, output) + ";\n";
}

int useVarying(unsigned usage, unsigned index, bool output, std::string* declarations)
{
    const int location = varyingLocation(usage, index);
    if (location >= 11 && declarations->find(varyingDeclaration(location, output)) == std::string::npos)
        *declarations += varyingDeclaration(location, output);
    return location;
}

std::string registerBlockDeclaration(bool pixel)
{
    return pixel ? "layout(std140, binding = 6) uniform VelaPixelRegisters { vec4 vela_c[224]; ivec4 vela_i[16]; "
                   "ivec4 vela_b[16]; };\n"
                 : "layout(std140, binding = 5) uniform VelaVertexRegisters { vec4 vela_c[256]; ivec4 vela_i[16]; "
                   "ivec4 vela_b[16]; };\n";
}

std::string pixelFogFunction()
{
    std::string s = kGlslFragmentBlock;
    s +=
        "vec4 vela_fog(vec4 colour)\n{\n"
        "    if (pixelFog.x == 0)\n        return colour;\n"
        "    float f = inFog.x;\n"
        "    if (pixelFog.x > 1)\n    {\n"
        "        float d = fogTable.w != 0.0 ? inFog.y : gl_FragCoord.z;\n"
        "        if (pixelFog.x == 2)\n            f = exp(-fogTable.z * d);\n"
        "        else if (pixelFog.x == 3)\n            f = exp(-(fogTable.z * d) * (fogTable.z * d));\n"
        "        else\n            f = fogTable.y != fogTable.x ? (fogTable.y - d) / (fogTable.y - fogTable.x) : 1.0;\n"
        "    }\n"
        "    colour.rgb = mix(fogColour.rgb, colour.rgb, clamp(f, 0.0, 1.0));\n"
        "    return colour;\n}\n";
    return s;
}

std::string padToVec4(const std::string& expr, unsigned components)
{
    switch (components)
    {
    case 1:
        return "vec4(" + expr + ", 0.0, 0.0, 1.0)";
    case 2:
        return "vec4(" + expr + ", 0.0, 1.0)";
    case 3:
        return "vec4(" + expr + ", 1.0)";
    default:
        return expr;
    }
}

} // namespace plat::d3d9
