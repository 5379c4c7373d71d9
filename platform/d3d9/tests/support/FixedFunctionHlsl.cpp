#include "support/FixedFunctionHlsl.h"

#include <map>

namespace d3d9test
{

namespace
{

std::string typeName(int type)
{
    switch (type)
    {
    case 0:
        return "float";
    case 1:
        return "float2";
    case 2:
        return "float3";
    case 5:
        return "short";
    case 6:
        return "short2";
    case 7:
        return "short3";
    case 8:
        return "short4";
    case 9:
        return "uint4";
    default:
        return type <= 11 ? "float4" : "";
    }
}

std::string n(int v)
{
    return std::to_string(v);
}

const char* lightPrefix(int type)
{
    return type == 0 ? "PointLight" : type == 1 ? "DirectionalLight" : "SpotLight";
}

std::string colourSource(int source, int layer, int which)
{
    switch (source)
    {
    case 0:
        return "finalColor.xyz";
    case 1:
        return "texColor.xyz";
    case 2:
        return "input.Color.xyz";
    case 3:
        return "input.ColorSpec.xyz";
    default:
        return "ColorArg" + n(which) + n(layer) + ".xyz";
    }
}

std::string alphaSource(int source, int layer, int which)
{
    switch (source)
    {
    case 0:
        return "finalColor.a";
    case 1:
        return "texColor.a";
    case 2:
        return "input.Color.a";
    case 3:
        return "input.ColorSpec.a";
    default:
        return "AlphaAndManualArgs" + n(layer) + (which == 1 ? ".x" : ".y");
    }
}

std::string operation(int op, int layer, bool alpha)
{
    switch (op)
    {
    case 0:
        return "source1";
    case 1:
        return "source2";
    case 2:
        return "source1 * source2";
    case 3:
        return "source1 * source2 * 2.0";
    case 4:
        return "source1 * source2 * 4.0";
    case 5:
        return "source1 + source2";
    case 6:
        return "source1 + source2 - 0.5";
    case 7:
        return "source1 + source2 - (source1 * source2)";
    case 8:
        return "source1 - source2";
    case 9:
        return "source1 * input.Color.w + source2 * (1.0 - input.Color.w)";
    case 10:
        return "source1 * texColor.w + source2 * (1.0 - texColor.w)";
    case 11:
        return "source1 * finalColor.w + source2 * (1.0 - finalColor.w)";
    case 12:
    {
        const std::string f = "AlphaAndManualArgs" + n(layer) + (alpha ? ".w" : ".z");
        return "source1 * " + f + " + source2 * (1.0 - " + f + ")";
    }
    case 13:
        return "product(source1,source2)";
    case 14:
        return alpha ? "source1 * input.Color.a + source2 * (1.0 - input.Color.a)"
                     : "source1 * input.Color.xyz + source2 * (float3(1.0,1.0,1.0) - input.Color.xyz)";
    default:
        return "";
    }
}

} // namespace

EmulatedSources generateEmulationHlsl(const EmulatedDeclaration& d, const EmulatedState& st)
{
    EmulatedSources out;
    std::string& vs = out.vertex;
    const int totalLights = st.lights[0] + st.lights[1] + st.lights[2];
    bool hasNormal = false, hasDiffuse = false;
    int texcoords = 0;
    std::map<int, int> coordType; // texture coordinate index -> element type
    for (const EmulatedElement& e : d.elements)
    {
        hasNormal = hasNormal || e.semantic == 4;
        hasDiffuse = hasDiffuse || e.semantic == 5;
        texcoords += e.semantic == 7;
    }
    const bool lit = st.lighting && totalLights != 0;

    // 1. Input structure.
    vs += "struct VS_INPUT \n{\n";
    {
        std::map<int, int> counts;
        int colours = 0;
        static const char* names[] = {"",         "Position",     "BlendWeight",   "BlendIndices",
                                      "Normal",   "DiffuseColor", "SpecularColor", "Texcoord",
                                      "Binormal", "Tangent"};
        static const char* semantics[] = {"",      "POSITION", "BLENDWEIGHT", "BLENDINDICES", "NORMAL",
                                          "COLOR", "COLOR",    "TEXCOORD",    "BINORMAL",     "TANGENT"};
        for (const EmulatedElement& e : d.elements)
        {
            if (e.semantic < 1 || e.semantic > 9)
                continue;
            int count = counts[e.semantic]++;
            if (e.semantic == 5)
                ++colours;
            if (e.semantic == 6)
                count = colours++;
            std::string type = e.semantic == 1 ? "float4" : typeName(e.type);
            if (e.semantic == 2 && type == "float")
                type = "float1";
            if (e.semantic == 7)
                coordType[e.index] = e.type;
            vs += type + " " + names[e.semantic] + n(count) + " : " + semantics[e.semantic] + n(count) + ";\n";
        }
    }
    vs += " };\n\n";
    auto typeOf = [&](unsigned set) { return coordType.count(int(set)) ? coordType[int(set)] : 0; };

    // 2. Uniforms.
    vs += "float4x4 World;\nfloat4x4 View;\nfloat4x4 Projection;\n";
    if (lit && hasNormal)
        vs += "float4x4 ViewIT;\nfloat4x4 WorldViewIT;\n";
    if (d.skinning)
        vs += "float4x3 LocalBoneMatrices[" + n(d.bones) + "];\n";
    for (size_t i = 0; i < st.layers.size(); ++i)
        vs += "float4x4 TextureMatrix" + n(int(i)) + ";\n";
    vs += "float4 FogParameters;\nfloat4  FogColor;\nfloat4 GlobalAmbient;\nfloat4 TrackingVertexColor;\n"
          "float4 MaterialAmbient;\nfloat4 MaterialDiffuse;\nfloat4 MaterialSpecular;\nfloat4 MaterialEmissive;\n";
    if (st.lighting)
        for (int type : {0, 1, 2})
        {
            const int c = st.lights[type];
            if (c <= 0)
                continue;
            vs += std::string("float4 ") + lightPrefix(type) + "sEnabled[" + n((c + 3) / 4) + "];\n";
            for (int k = 0; k < c; ++k)
            {
                const std::string p = lightPrefix(type) + n(k) + "_";
                if (type == 0)
                    vs += "float3 " + p + "Position;\nfloat4 " + p + "Ambient;\nfloat4 " + p + "Diffuse;\nfloat4 " + p +
                          "Specular;\nfloat4 " + p + "Attenuation;\n\n";
                else if (type == 1)
                    vs += "float3 " + p + "Direction;\nfloat4 " + p + "Ambient;\nfloat4 " + p + "Diffuse;\nfloat4 " +
                          p + "Specular;\n\n";
                else
                    vs += "float3 " + p + "Direction;\nfloat3 " + p + "Position;\nfloat4 " + p + "Ambient;\nfloat4 " +
                          p + "Diffuse;\nfloat4 " + p + "Specular;\nfloat4 " + p + "Attenuation;\nfloat3 " + p +
                          "Spot;\n\n";
            }
        }

    // 3. Output members (also the pixel input).
    std::string members;
    for (size_t i = 0; i < st.layers.size(); ++i)
    {
        const int t = typeOf(st.layers[i].coordinateSet & 0xFF);
        const std::string idx = n(int(i));
        if (t == 0)
            members += "float1 Texcoord" + idx + " : TEXCOORD" + idx + ";\n";
        else if (t == 1)
            members += std::string(st.layers[i].textureType == 4 ? "float3" : "float2") + " Texcoord" + idx +
                       " : TEXCOORD" + idx + ";\n";
        else if (t == 2)
            members += "float3 Texcoord" + idx + " : TEXCOORD" + idx + ";\n";
    }
    members += "float4 Color : COLOR0;\nfloat4 ColorSpec : COLOR1;\n";

    // 4. Output structure and entry.
    vs += "\nstruct VS_OUTPUT\n{\nfloat4 Pos : SV_POSITION;\n" + members + "};\n";
    vs += "\nVS_OUTPUT VS( VS_INPUT input )\n{\nVS_OUTPUT output = (VS_OUTPUT)0;\n";

    // 5. Local position and normal.
    if (d.skinning)
    {
        vs += "float3 normal = float3(0,0,0);\n";
        vs += "float4 localPosition = float4(0,0,0,0);\n{\nfor(int i = 0; i < " + n(d.weights) +
              "; i++)\n{\n   localPosition += float4(mul(input.Position0 , "
              "LocalBoneMatrices[input.BlendIndices0[i]]).xyz, 1.0) * input.BlendWeight0[i];\n";
        if (hasNormal)
            vs += "   normal += mul(input.Normal0.xyz , (float3x3)LocalBoneMatrices[input.BlendIndices0[i]]) * "
                  "input.BlendWeight0[i];\n";
        vs += "}\n}\n";
    }
    else
    {
        vs += "float4 localPosition = input.Position0;\n";
        vs += hasNormal ? "float3 normal = input.Normal0;\n" : "float3 normal = float3(0.0, 0.0, 0.0);\n";
    }
    if (hasNormal)
        vs += "normal = normalize(normal);\n";

    // 6. Positions.
    vs += "float4 worldPos = mul(localPosition, World);\n";
    vs += "float4 cameraPos = mul(worldPos, View );\n";
    vs += "output.Pos = mul(cameraPos, Projection );\n";

    // 7. Texture coordinates.
    for (size_t i = 0; i < st.layers.size(); ++i)
    {
        const EmulatedLayer& l = st.layers[i];
        const unsigned s = l.coordinateSet & 0xFF;
        const int t = typeOf(s);
        const std::string idx = n(int(i)), set = n(int(s));
        vs += "{\n";
        switch (l.calculation)
        {
        case 0:
            if (int(s) < texcoords)
            {
                if (t == 1)
                    vs += "float4 texCordWithMatrix = float4(input.Texcoord" + set + ".x, input.Texcoord" + set +
                          ".y, 0, 1);\ntexCordWithMatrix = mul(texCordWithMatrix, TextureMatrix" + idx +
                          " );\noutput.Texcoord" + idx + " = texCordWithMatrix.xy;\n";
                else if (t == 0 || t == 2)
                    vs += "output.Texcoord" + idx + " = input.Texcoord" + set + ";\n";
            }
            else if (t == 0)
                vs += "output.Texcoord" + idx + " = 0.0;\n";
            else if (t == 1)
                vs += "output.Texcoord" + idx + " = float2(0.0, 0.0);\n";
            else if (t == 2)
                vs += "output.Texcoord" + idx + " = float3(0.0, 0.0, 0.0);\n";
            break;
        case 3:
            vs += "{\n   float4 worldNorm = mul(float4(normal, 0), World);\n   float3 viewNorm = worldPos.xyz - "
                  "cameraPos.xyz;\noutput.Texcoord" +
                  idx + " = reflect(viewNorm.xyz, worldNorm);\n}\n";
            break;
        default:
            break;
        }
        vs += "}\n";
    }

    // 8, 9. Colour.
    vs += "output.ColorSpec = float4(0.0, 0.0, 0.0, 0.0);\n";
    if (st.lighting)
    {
        static const char* kinds[] = {"ambient", "diffuse", "specular", "emissive"};
        static const char* uniforms[] = {"MaterialAmbient", "MaterialDiffuse", "MaterialSpecular", "MaterialEmissive"};
        for (int k = 0; k < 4; ++k)
            vs += std::string("float4 ") + kinds[k] + " = " +
                  (hasDiffuse ? std::string("lerp(") + uniforms[k] + " , input.DiffuseColor0 , TrackingVertexColor." +
                                    "xyzw"[k] + ");\n"
                              : std::string(uniforms[k]) + ";\n");
        vs += "output.Color = GlobalAmbient * ambient;\n";
        if (totalLights != 0 && hasNormal)
        {
            vs += "float3 N = mul(normal, (float3x3)WorldViewIT);\n";
            vs += "float3 V = -normalize(cameraPos);\n";
            for (int type : {0, 1, 2})
                for (int k = 0; k < st.lights[type]; ++k)
                {
                    const std::string p = lightPrefix(type) + n(k) + "_";
                    vs += std::string("if(") + lightPrefix(type) + "sEnabled[" + n(k / 4) + "][" + n(k % 4) +
                          "] == 1)\n{\n";
                    if (type == 0)
                        vs += "  float3 PosDiff = " + p +
                              "Position - worldPos.xyz;\n"
                              "  float3 L = mul(normalize(PosDiff), (float3x3)ViewIT);\n";
                    else if (type == 1)
                        vs += "  float3 L = mul(-normalize(" + p + "Direction), (float3x3)ViewIT);\n";
                    else
                        vs += "  float3 PosDiff = " + p +
                              "Position-(float3)mul(localPosition, World);\n"
                              "   float3 L = mul(normalize(PosDiff), (float3x3)ViewIT);\n";
                    vs += "  float NdotL = dot(N, L);\n  float4 Color = " + p + "Ambient;\n  float4 ColorSpec = 0;\n";
                    vs += type == 0 ? "  float fAtten = 1.f;\n" : type == 2 ? "   float fAttenSpot = 1.f;\n" : "";
                    vs += type == 1   ? "  if(NdotL > 0.f)\n"
                          : type == 0 ? "  if(NdotL >= 0.f)\n"
                                      : "   if(NdotL >= 0.f)\n";
                    vs += "  {\n    Color += NdotL * " + p + "Diffuse * diffuse;\n";
                    vs += "    float3 H = normalize(L + V);   //half vector\n";
                    vs += "    ColorSpec = pow(max(0, dot(H, N)), specular.w) * " + p + "Specular * specular;\n";
                    if (type == 0)
                        vs += "    float LD = length(PosDiff);\n    if(LD > " + p +
                              "Attenuation.w)\n    {\n      fAtten = 0.f;\n    }\n    else\n    {\n      fAtten *= "
                              "1.f/(" +
                              p + "Attenuation.x + " + p + "Attenuation.y*LD + " + p +
                              "Attenuation.z*LD*LD);\n    }\n"
                              "    Color *= fAtten;\n    ColorSpec *= fAtten;\n";
                    else if (type == 2)
                        vs += "    float LD = length(PosDiff);\n    fAttenSpot *= 1.f/(" + p + "Attenuation.x + " + p +
                              "Attenuation.y*LD + " + p + "Attenuation.z*LD*LD);\n" +
                              "      float3 L2 = mul(-normalize(" + p + "Direction), (float3x3)ViewIT);\n" +
                              "      float rho = dot(L, L2);\n" + "      fAttenSpot *= pow(saturate((rho - " + p +
                              "Spot.y)/(" + p + "Spot.x - " + p + "Spot.y)), " + p + "Spot.z);\n" +
                              "    Color *= fAttenSpot;\n    ColorSpec *= fAttenSpot;\n";
                    vs += "    output.Color += Color;\n    output.ColorSpec += ColorSpec;\n  }\n}\n\n";
                }
        }
        vs += "output.Color = float4(output.Color.xyz + emissive.xyz , diffuse.w);\n";
    }
    else
        vs += hasDiffuse ? "output.Color = input.DiffuseColor0;\n" : "output.Color = float4(1,1,1,1);\n";
    vs += "output.Color = saturate(output.Color);\n";

    // 10. Fog.
    if (st.fog)
        vs += "float fogFactor = 1.0;\nif(FogParameters.x != 0)\n{\n    fogFactor = length(cameraPos.xyz);\n}\n"
              "#define E 2.71828\n"
              "if(FogParameters.x == 1)\n{\n    fogFactor = 1 / pow(E, fogFactor * FogParameters.y);\n}\n"
              "else if(FogParameters.x == 2)\n{\n    fogFactor = 1 / pow(E, fogFactor * fogFactor * FogParameters.y "
              "* FogParameters.y);\n}\n"
              "else if(FogParameters.x == 3)\n{\n    fogFactor = (FogParameters.w - fogFactor) / (FogParameters.w - "
              "FogParameters.z);\n}\n"
              "fogFactor = saturate(fogFactor);\n"
              "output.Color.xyz = lerp(FogColor.xyz , output.Color.xyz , fogFactor);\n";
    vs += "return output;\n}\n\n";

    // Pixel source.
    std::string& ps = out.pixel;
    for (size_t i = 0; i < st.layers.size(); ++i)
    {
        static const char* samplers[] = {"", "sampler1D", "sampler2D", "sampler3D", "samplerCUBE"};
        const int t = st.layers[i].textureType;
        if (t >= 1 && t <= 4)
            ps += std::string(samplers[t]) + " Texture" + n(int(i)) + " : register(s" + n(int(i)) + ");\n";
    }
    ps += "\nstruct PS_INPUT\n{\nfloat4 Pos : VPOS;\n" + members + "};\n";
    for (size_t i = 0; i < st.layers.size(); ++i)
        ps += "float4 ColorArg1" + n(int(i)) + ";\nfloat4 ColorArg2" + n(int(i)) + ";\nfloat4 AlphaAndManualArgs" +
              n(int(i)) + ";\n";
    ps += "float4 FP( PS_INPUT input ) : COLOR\n{\nfloat4 finalColor = input.Color + input.ColorSpec;\n";
    for (size_t i = 0; i < st.layers.size(); ++i)
    {
        const EmulatedLayer& l = st.layers[i];
        const int t = typeOf(l.coordinateSet & 0xFF);
        const std::string idx = n(int(i)), tex = "Texture" + idx, coord = "input.Texcoord" + idx;
        ps += "{\n";
        switch (l.textureType)
        {
        case 1:
            ps += t == 0   ? "float4 texColor = tex1D(" + tex + ", " + coord + ");\n"
                  : t == 1 ? "float4 texColor = tex1D(" + tex + ", " + coord + ".x);\n"
                           : "";
            break;
        case 2:
            ps += t == 0   ? "float4 texColor = tex2D(" + tex + ", float2(" + coord + ", 0.0));\n"
                  : t == 1 ? "float4 texColor = tex2D(" + tex + ", " + coord + ");\n"
                           : "";
            break;
        case 3:
            ps += t == 0   ? "float4 texColor = tex3D(" + tex + ", float3(" + coord + ", 0.0, 0.0));\n"
                  : t == 1 ? "float4 texColor = tex3D(" + tex + ", float3(" + coord + ".x, " + coord + ".y, 0.0));\n"
                           : "float4 texColor = tex3D(" + tex + ", " + coord + ");\n";
            break;
        case 4:
            ps += "float4 texColor = texCUBE(" + tex + ", " + coord + ");\n";
            break;
        default:
            break;
        }
        ps += "{\nfloat3 source1 = " + colourSource(l.colourSource1, int(i), 1) +
              ";\nfloat3 source2 = " + colourSource(l.colourSource2, int(i), 2) + ";\n";
        if (!operation(l.colourOperation, int(i), false).empty())
            ps += "finalColor.xyz = " + operation(l.colourOperation, int(i), false) + ";\n";
        ps += "}\n{\nfloat source1 = " + alphaSource(l.alphaSource1, int(i), 1) +
              ";\nfloat source2 = " + alphaSource(l.alphaSource2, int(i), 2) + ";\n";
        if (!operation(l.alphaOperation, int(i), true).empty())
            ps += "finalColor.a = " + operation(l.alphaOperation, int(i), true) + ";\n";
        ps += "}\n}\n";
    }
    ps += "return finalColor;\n}\n";
    return out;
}

} // namespace d3d9test
