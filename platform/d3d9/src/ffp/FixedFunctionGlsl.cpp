#include "ffp/Blocks.h"
#include "ffp/FixedFunction.h"

#include <cstdarg>
#include <cstdio>

namespace plat::d3d9
{

namespace
{

constexpr const char* kVersion = "#version 450 core\n";
constexpr const char* kVertexOutputs = "out gl_PerVertex { vec4 gl_Position; float gl_PointSize; float "
                                       "gl_ClipDistance[6]; };\n"
                                       "layout(location = 0) out vec4 oD0;\n"
                                       "layout(location = 1) out vec4 oD1;\n"
                                       "layout(location = 2) out vec4 oFog;\n"
                                       "layout(location = 3) out vec4 oT[8];\n";

std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char* fmt, ...)
{
    char buf[512];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(buf, sizeof buf, fmt, args);
    va_end(args);
    return buf;
}

const char* samplerType(uint8_t kind)
{
    switch (static_cast<SamplerKind>(kind))
    {
    case SamplerKind::Cube:
        return "samplerCube";
    case SamplerKind::Volume:
        return "sampler3D";
    default:
        return "sampler2D";
    }
}

// Material colour of one kind: the vertex colour it tracks, or the material's own.
std::string materialColour(const VertexKey& k, int which, const char* material)
{
    const uint8_t src = k.materialSource[which];
    if (src == 1 && k.colour[0])
        return "inColour0";
    if (src == 2 && k.colour[1])
        return "inColour1";
    return material;
}

} // namespace

std::string positionEpilogue(bool fixedFunction)
{
    // Direct3D 9 samples pixel centres at integer coordinates: everything moves right and down by half a pixel.
    std::string s = "vec4 d3dPosition(vec4 p)\n{\n";
    if (!fixedFunction)
        s += "    for (int i = 0; i < 6; ++i)\n        gl_ClipDistance[i] = dot(p, d3dClipPlanes[i]);\n";
    s += "    p.x += p.w * d3dViewportInv.x;\n"
         "    p.y -= p.w * d3dViewportInv.y;\n"
         "    return p;\n}\n";
    return s;
}

std::string vertexShaderPrelude()
{
    std::string s = kVersion;
    s += kGlslDeviceBlock;
    s += "layout(std140, binding = 5) uniform D3DVertexConstants { vec4 c[256]; ivec4 ic[16]; ivec4 bc[16]; };\n";
    s += kVertexOutputs;
    s += positionEpilogue(false);
    return s;
}

std::string pixelShaderPrelude(const std::vector<SamplerKind>& samplers)
{
    std::string s = kVersion;
    s += kGlslDeviceBlock;
    s += "layout(std140, binding = 6) uniform D3DPixelConstants { vec4 c[224]; ivec4 ic[16]; ivec4 bc[16]; };\n"
         "layout(location = 0) in vec4 inD0;\n"
         "layout(location = 1) in vec4 inD1;\n"
         "layout(location = 2) in vec4 inFog;\n"
         "layout(location = 3) in vec4 inT[8];\n"
         "layout(location = 0) out vec4 oC0;\n"
         "layout(location = 1) out vec4 oC1;\n"
         "layout(location = 2) out vec4 oC2;\n"
         "layout(location = 3) out vec4 oC3;\n";
    for (size_t i = 0; i < samplers.size() && i < 16; ++i)
        if (samplers[i] != SamplerKind::None)
            s += format("layout(binding = %zu) uniform %s s%zu;\n", i, samplerType(uint8_t(samplers[i])), i);
    s += "vec4 d3dPixelOutput(vec4 colour)\n{\n"
         "    int a = int(floor(clamp(colour.a, 0.0, 1.0) * 255.0 + 0.5));\n"
         "    int r = d3dAlphaTest.y;\n"
         "    bool pass = true;\n"
         "    switch (d3dAlphaTest.x)\n"
         "    {\n"
         "    case 1: pass = false; break;\n"
         "    case 2: pass = a < r; break;\n"
         "    case 3: pass = a == r; break;\n"
         "    case 4: pass = a <= r; break;\n"
         "    case 5: pass = a > r; break;\n"
         "    case 6: pass = a != r; break;\n"
         "    case 7: pass = a >= r; break;\n"
         "    }\n"
         "    if (!pass)\n        discard;\n"
         "    return colour;\n}\n";
    return s;
}

std::string generateVertexProgram(const VertexKey& k, std::vector<ShaderInput>* inputs)
{
    inputs->clear();
    std::string s = kVersion;
    s += kGlslTransformBlock;
    s += kGlslLightingBlock;
    s += kGlslTexMatrixBlock;
    s += kGlslDeviceBlock;
    auto input = [&](const char* type, const char* name, BYTE usage, BYTE index)
    {
        s += format("layout(location = %zu) in %s %s;\n", inputs->size(), type, name);
        inputs->push_back({usage, index});
    };
    input("vec4", "inPosition", k.positionT ? D3DDECLUSAGE_POSITIONT : D3DDECLUSAGE_POSITION, 0);
    if (k.normal)
        input("vec3", "inNormal", D3DDECLUSAGE_NORMAL, 0);
    if (k.colour[0])
        input("vec4", "inColour0", D3DDECLUSAGE_COLOR, 0);
    if (k.colour[1])
        input("vec4", "inColour1", D3DDECLUSAGE_COLOR, 1);
    if (k.pointSize)
        input("float", "inPointSize", D3DDECLUSAGE_PSIZE, 0);
    for (int i = 0; i < 8; ++i)
        if (k.texInputDims[i])
            input("vec4", format("inTex%d", i).c_str(), D3DDECLUSAGE_TEXCOORD, BYTE(i));
    s += kVertexOutputs;
    s += positionEpilogue(true);
    s += "void main()\n{\n";
    if (k.positionT)
    {
        // Pre-transformed: render-target pixels with depth and 1/w.
        s += "    float w = inPosition.w != 0.0 ? 1.0 / inPosition.w : 1.0;\n"
             "    vec2 ndc = (inPosition.xy - d3dViewport.xy) * d3dViewportInv.xy * vec2(2.0, -2.0) + vec2(-1.0, "
             "1.0);\n"
             "    float range = d3dViewportInv.w - d3dViewportInv.z;\n"
             "    float z = range != 0.0 ? (inPosition.z - d3dViewportInv.z) / range : inPosition.z;\n"
             "    vec4 clip = vec4(ndc * w, z * w, w);\n"
             "    vec3 eye = vec3(0.0, 0.0, w);\n";
        for (int i = 0; i < 6; ++i)
            s += format("    gl_ClipDistance[%d] = 1.0;\n", i);
    }
    else
    {
        s += "    vec4 eye4 = worldView * inPosition;\n"
             "    vec3 eye = eye4.xyz;\n"
             "    vec4 clip = proj * eye4;\n";
        if (k.clipping)
        {
            // User clip planes of the fixed-function pipeline are in world space.
            s += "    vec4 worldPos = world * inPosition;\n";
            for (int i = 0; i < 6; ++i)
                s += format("    gl_ClipDistance[%d] = dot(worldPos, d3dClipPlanes[%d]);\n", i, i);
        }
        else
            for (int i = 0; i < 6; ++i)
                s += format("    gl_ClipDistance[%d] = 1.0;\n", i);
    }
    const bool needNormal = !k.positionT && (k.lighting ||
                                             [&]
                                             {
                                                 for (int i = 0; i < k.stages; ++i)
                                                     if (k.stage[i].gen)
                                                         return true;
                                                 return false;
                                             }());
    if (needNormal)
    {
        s += k.normal ? "    vec3 n = normalMatrix * inNormal;\n" : "    vec3 n = vec3(0.0);\n";
        if (k.normalize)
            s += "    if (dot(n, n) > 0.0) n = normalize(n);\n";
    }
    // Direction from the eye to the vertex, for specular highlights and reflections.
    if (!k.positionT)
        s += k.localViewer ? "    vec3 toVertex = dot(eye, eye) > 0.0 ? normalize(eye) : vec3(0.0, 0.0, 1.0);\n"
                           : "    vec3 toVertex = vec3(0.0, 0.0, 1.0);\n";
    if (k.lighting && !k.positionT)
    {
        s += "    vec3 diffuseSum = vec3(0.0);\n"
             "    vec3 ambientSum = vec3(0.0);\n"
             "    vec3 specularSum = vec3(0.0);\n";
        for (int i = 0; i < 8 && k.lightType[i]; ++i)
        {
            s += "    {\n";
            if (k.lightType[i] == D3DLIGHT_DIRECTIONAL)
                s += format("        vec3 L = -lights[%d].direction.xyz;\n        float att = 1.0;\n", i);
            else
            {
                s += format("        vec3 toLight = lights[%d].position.xyz - eye;\n", i);
                s += "        float d = length(toLight);\n"
                     "        vec3 L = d > 0.0 ? toLight / d : vec3(0.0, 0.0, -1.0);\n";
                s += format("        vec4 at = lights[%d].attenuation;\n", i);
                s += "        float denom = at.y + at.z * d + at.w * d * d;\n"
                     "        float att = d <= at.x ? (denom > 0.0 ? 1.0 / denom : 1.0) : 0.0;\n";
                if (k.lightType[i] == D3DLIGHT_SPOT)
                {
                    s += format("        vec4 sp = lights[%d].spot;\n", i);
                    s += format("        float rho = dot(-L, lights[%d].direction.xyz);\n", i);
                    s += "        if (rho <= sp.z) att = 0.0;\n"
                         "        else if (rho <= sp.y) att *= pow(clamp((rho - sp.z) / max(sp.y - sp.z, 1e-6), 0.0, "
                         "1.0), sp.x);\n";
                }
            }
            s += "        float nl = max(dot(n, L), 0.0);\n";
            s += format("        diffuseSum += att * nl * lights[%d].diffuse.rgb;\n", i);
            s += format("        ambientSum += att * lights[%d].ambient.rgb;\n", i);
            if (k.specular)
            {
                s += "        vec3 h = normalize(L - toVertex);\n"
                     "        float nh = max(dot(n, h), 0.0);\n";
                s += format("        if (nl > 0.0) specularSum += att * pow(nh, fogParams.w) * "
                            "lights[%d].specular.rgb;\n",
                            i);
            }
            s += "    }\n";
        }
        const std::string dm = materialColour(k, 0, "matDiffuse");
        const std::string am = materialColour(k, 1, "matAmbient");
        const std::string sm = materialColour(k, 2, "matSpecular");
        const std::string em = materialColour(k, 3, "matEmissive");
        s += "    oD0.rgb = " + em + ".rgb + " + am + ".rgb * (globalAmbient.rgb + ambientSum) + " + dm +
             ".rgb * diffuseSum;\n";
        s += "    oD0.a = " + dm + ".a;\n";
        s += "    oD1 = vec4(" + sm + ".rgb * specularSum, " + sm + ".a);\n";
        s += "    oD0 = clamp(oD0, 0.0, 1.0);\n    oD1 = clamp(oD1, 0.0, 1.0);\n";
    }
    else
    {
        s += k.colour[0] ? "    oD0 = inColour0;\n" : "    oD0 = vec4(1.0);\n";
        s += k.colour[1] ? "    oD1 = inColour1;\n" : "    oD1 = vec4(0.0, 0.0, 0.0, 1.0);\n";
    }
    // Fog: x the per-vertex factor, y the eye depth for table fog.
    s += "    oFog = vec4(1.0, clip.w, 0.0, 0.0);\n";
    if (!k.positionT && k.fog >= 2 && k.fog <= 4)
    {
        s += k.rangeFog ? "    float fd = length(eye);\n" : "    float fd = eye.z;\n";
        if (k.fog == 2)
            s += "    oFog.x = exp(-fogParams.z * fd);\n";
        else if (k.fog == 3)
            s += "    oFog.x = exp(-(fogParams.z * fd) * (fogParams.z * fd));\n";
        else
            s += "    oFog.x = fogParams.y != fogParams.x ? (fogParams.y - fd) / (fogParams.y - fogParams.x) : "
                 "1.0;\n";
        s += "    oFog.x = clamp(oFog.x, 0.0, 1.0);\n";
    }
    else if (k.fog == 1 || (k.positionT && k.fog >= 2 && k.fog <= 4))
        s += "    oFog.x = oD1.a;\n";
    // Point size.
    s += k.pointSize ? "    float ps = inPointSize;\n" : "    float ps = pointParams.x;\n";
    if (k.pointScale && !k.positionT)
        s += "    {\n        float de = length(eye);\n"
             "        float q = pointScale.x + pointScale.y * de + pointScale.z * de * de;\n"
             "        ps = pointScale.w * ps * sqrt(q > 0.0 ? 1.0 / q : 1.0);\n    }\n";
    s += "    gl_PointSize = clamp(ps, pointParams.y, pointParams.z);\n";
    // Texture coordinates.
    for (int i = 0; i < k.stages; ++i)
    {
        const VertexKey::Stage& st = k.stage[i];
        s += "    {\n";
        int dims = 0;
        if (k.positionT || st.gen == 0)
        {
            const int src = st.source & 7;
            dims = k.texInputDims[src];
            s += dims ? format("        vec4 t = inTex%d;\n", src) : "        vec4 t = vec4(0.0, 0.0, 0.0, 1.0);\n";
        }
        else
        {
            dims = 3;
            switch (st.gen)
            {
            case 1: // camera-space normal
                s += "        vec4 t = vec4(n, 1.0);\n";
                break;
            case 2: // camera-space position
                s += "        vec4 t = vec4(eye, 1.0);\n";
                break;
            case 3: // camera-space reflection vector
                s += "        vec4 t = vec4(reflect(toVertex, n), 1.0);\n";
                break;
            case 4: // sphere map
                s += "        vec3 r = reflect(toVertex, n);\n"
                     "        float m = 2.0 * sqrt(r.x * r.x + r.y * r.y + (r.z - 1.0) * (r.z - 1.0));\n"
                     "        vec4 t = m > 0.0 ? vec4(r.x / m + 0.5, r.y / m + 0.5, 0.0, 1.0) : vec4(0.5, 0.5, 0.0, "
                     "1.0);\n";
                dims = 2;
                break;
            default:
                s += "        vec4 t = vec4(0.0, 0.0, 0.0, 1.0);\n";
                break;
            }
        }
        if (st.count && !k.positionT)
        {
            // The coordinate is padded with 1 after its last component and 0 after that, then transformed.
            if (dims >= 1 && dims < 4)
            {
                static const char* comp = "xyzw";
                s += format("        t.%c = 1.0;\n", comp[dims]);
                for (int c = dims + 1; c < 4; ++c)
                    s += format("        t.%c = 0.0;\n", comp[c]);
            }
            s += format("        t = texMatrix[%d] * t;\n", i);
        }
        s += format("        oT[%d] = t;\n", i);
        s += "    }\n";
    }
    for (int i = k.stages; i < 8; ++i)
        s += format("    oT[%d] = vec4(0.0);\n", i);
    s += "    gl_Position = d3dPosition(clip);\n}\n";
    return s;
}

namespace
{

// GLSL of one argument of a stage for the colour (rgba) or the alpha (float) combiner.
std::string argument(uint8_t arg, int stage, bool alpha)
{
    std::string v;
    switch (arg & D3DTA_SELECTMASK)
    {
    case D3DTA_DIFFUSE:
        v = "diffuse";
        break;
    case D3DTA_CURRENT:
        v = "current";
        break;
    case D3DTA_TEXTURE:
        v = format("tex%d", stage);
        break;
    case D3DTA_TFACTOR:
        v = "textureFactor";
        break;
    case D3DTA_SPECULAR:
        v = "specular";
        break;
    case D3DTA_TEMP:
        v = "temp";
        break;
    case D3DTA_CONSTANT:
        v = format("stageConstant[%d]", stage);
        break;
    default:
        v = "vec4(1.0)";
        break;
    }
    if (alpha || (arg & D3DTA_ALPHAREPLICATE))
        v = "(" + v + ").aaaa";
    if (arg & D3DTA_COMPLEMENT)
        v = "(vec4(1.0) - " + v + ")";
    return alpha ? "(" + v + ").a" : v;
}

// The result of an operation; rgba for the colour combiner, a float for the alpha combiner.
std::string operation(uint8_t op, const std::string a[3], int stage, bool alpha)
{
    const std::string one = alpha ? "1.0" : "vec4(1.0)";
    const std::string half = alpha ? "0.5" : "vec4(0.5)";
    const std::string a0 = a[0], a1 = a[1], a2 = a[2];
    auto blend = [&](const std::string& f) { return a1 + " * " + f + " + " + a2 + " * (1.0 - " + f + ")"; };
    switch (op)
    {
    case D3DTOP_SELECTARG1:
        return a1;
    case D3DTOP_SELECTARG2:
        return a2;
    case D3DTOP_MODULATE:
        return a1 + " * " + a2;
    case D3DTOP_MODULATE2X:
        return a1 + " * " + a2 + " * 2.0";
    case D3DTOP_MODULATE4X:
        return a1 + " * " + a2 + " * 4.0";
    case D3DTOP_ADD:
        return a1 + " + " + a2;
    case D3DTOP_ADDSIGNED:
        return a1 + " + " + a2 + " - " + half;
    case D3DTOP_ADDSIGNED2X:
        return "(" + a1 + " + " + a2 + " - " + half + ") * 2.0";
    case D3DTOP_SUBTRACT:
        return a1 + " - " + a2;
    case D3DTOP_ADDSMOOTH:
        return a1 + " + " + a2 + " * (" + one + " - " + a1 + ")";
    case D3DTOP_BLENDDIFFUSEALPHA:
        return blend("diffuse.a");
    case D3DTOP_BLENDTEXTUREALPHA:
        return blend(format("tex%d.a", stage));
    case D3DTOP_BLENDFACTORALPHA:
        return blend("textureFactor.a");
    case D3DTOP_BLENDCURRENTALPHA:
        return blend("current.a");
    case D3DTOP_BLENDTEXTUREALPHAPM:
        return a1 + " + " + a2 + format(" * (1.0 - tex%d.a)", stage);
    case D3DTOP_MODULATEALPHA_ADDCOLOR:
        return alpha ? a1 : "vec4(" + a1 + ".rgb + " + a1 + ".a * " + a2 + ".rgb, " + a1 + ".a)";
    case D3DTOP_MODULATECOLOR_ADDALPHA:
        return alpha ? a1 : "vec4(" + a1 + ".rgb * " + a2 + ".rgb + " + a1 + ".a, " + a1 + ".a)";
    case D3DTOP_MODULATEINVALPHA_ADDCOLOR:
        return alpha ? a1 : "vec4((1.0 - " + a1 + ".a) * " + a2 + ".rgb + " + a1 + ".rgb, " + a1 + ".a)";
    case D3DTOP_MODULATEINVCOLOR_ADDALPHA:
        return alpha ? a1 : "vec4((vec3(1.0) - " + a1 + ".rgb) * " + a2 + ".rgb + " + a1 + ".a, " + a1 + ".a)";
    case D3DTOP_DOTPRODUCT3:
    {
        // Alpha arguments are scalars: their dot product uses the colour arguments' rgb.
        const std::string d = "4.0 * dot(" + (alpha ? std::string("vec3(") + a1 + ")" : a1 + ".rgb") +
                              " - vec3(0.5), " + (alpha ? std::string("vec3(") + a2 + ")" : a2 + ".rgb") +
                              " - vec3(0.5))";
        return alpha ? d : "vec4(" + d + ")";
    }
    case D3DTOP_MULTIPLYADD:
        return a0 + " + " + a1 + " * " + a2;
    case D3DTOP_LERP:
        return a0 + " * " + a1 + " + (" + one + " - " + a0 + ") * " + a2;
    default: // bump mapping and premodulation pass the current value on
        return alpha ? "current.a" : "current";
    }
}

bool usesTexture(const FragmentKey::Stage& st)
{
    auto isTex = [](uint8_t a) { return (a & D3DTA_SELECTMASK) == D3DTA_TEXTURE; };
    for (int i = 0; i < 3; ++i)
        if (isTex(st.colourArg[i]) || isTex(st.alphaArg[i]))
            return true;
    switch (st.colourOp)
    {
    case D3DTOP_BLENDTEXTUREALPHA:
    case D3DTOP_BLENDTEXTUREALPHAPM:
    case D3DTOP_BUMPENVMAP:
    case D3DTOP_BUMPENVMAPLUMINANCE:
    case D3DTOP_PREMODULATE:
        return true;
    default:
        break;
    }
    return st.alphaOp == D3DTOP_BLENDTEXTUREALPHA || st.alphaOp == D3DTOP_BLENDTEXTUREALPHAPM;
}

} // namespace

std::string generateFragmentProgram(const FragmentKey& k)
{
    std::string s = kVersion;
    s += kGlslFragmentBlock;
    const char* interp = k.flat ? "flat " : "";
    s += format("layout(location = 0) %sin vec4 vD0;\n", interp);
    s += format("layout(location = 1) %sin vec4 vD1;\n", interp);
    s += "layout(location = 2) in vec4 vFog;\n"
         "layout(location = 3) in vec4 vT[8];\n"
         "layout(location = 0) out vec4 oColour;\n";
    int stages = 0;
    while (stages < 8 && k.stage[stages].colourOp != 0 && k.stage[stages].colourOp != D3DTOP_DISABLE)
        ++stages;
    for (int i = 0; i < stages; ++i)
        if (k.stage[i].texture != uint8_t(SamplerKind::None))
            s += format("layout(binding = %d) uniform %s s%d;\n", i, samplerType(k.stage[i].texture), i);
    s += "void main()\n{\n"
         "    vec4 diffuse = vD0;\n"
         "    vec4 specular = vD1;\n"
         "    vec4 current = diffuse;\n"
         "    vec4 temp = vec4(0.0);\n";
    for (int i = 0; i < stages; ++i)
    {
        const FragmentKey::Stage& st = k.stage[i];
        const FragmentKey::Stage* prev = i > 0 ? &k.stage[i - 1] : nullptr;
        s += format("    // stage %d\n", i);
        if (usesTexture(st) ||
            (prev && (prev->colourOp == D3DTOP_BUMPENVMAP || prev->colourOp == D3DTOP_BUMPENVMAPLUMINANCE ||
                      prev->colourOp == D3DTOP_PREMODULATE)))
        {
            s += k.pointSprite ? format("    vec4 tc%d = vec4(gl_PointCoord, 0.0, 1.0);\n", i)
                               : format("    vec4 tc%d = vT[%d];\n", i, i);
            if (prev && (prev->colourOp == D3DTOP_BUMPENVMAP || prev->colourOp == D3DTOP_BUMPENVMAPLUMINANCE))
                s += format("    tc%d.xy += mat2(bumpMatrix[%d].xy, bumpMatrix[%d].zw) * tex%d.rg;\n", i, i - 1, i - 1,
                            i - 1);
            if (st.texture == uint8_t(SamplerKind::None))
                s += format("    vec4 tex%d = vec4(1.0);\n", i);
            else
            {
                const char* comp = "xyzw";
                const bool flat2d = st.texture == uint8_t(SamplerKind::Texture2D);
                std::string coord = flat2d ? format("tc%d.xy", i) : format("tc%d.xyz", i);
                if (st.projectDivide)
                    coord = "(" + coord + format(" / tc%d.%c)", i, comp[(st.projectDivide - 1) & 3]);
                s += format("    vec4 tex%d = texture(s%d, %s);\n", i, i, coord.c_str());
            }
            if (prev && prev->colourOp == D3DTOP_BUMPENVMAPLUMINANCE)
                s += format("    tex%d.rgb *= clamp(tex%d.b * bumpLuminance[%d].x + bumpLuminance[%d].y, 0.0, 1.0);\n",
                            i, i - 1, i - 1, i - 1);
            if (prev && prev->colourOp == D3DTOP_PREMODULATE)
                s += format("    tex%d *= tex%d;\n", i, i - 1);
        }
        std::string c[3], a[3];
        for (int j = 0; j < 3; ++j)
        {
            c[j] = argument(st.colourArg[j], i, false);
            a[j] = argument(st.alphaArg[j], i, true);
        }
        const char* target = st.resultTemp ? "temp" : "current";
        s += "    {\n";
        s += "        vec4 rc = clamp(" + operation(st.colourOp, c, i, false) + ", 0.0, 1.0);\n";
        if (st.alphaOp == 0 || st.alphaOp == D3DTOP_DISABLE)
            s += "        float ra = current.a;\n";
        else if (st.colourOp == D3DTOP_DOTPRODUCT3)
            s += "        float ra = rc.a;\n"; // the dot product goes to alpha as well
        else
            s += "        float ra = clamp(" + operation(st.alphaOp, a, i, true) + ", 0.0, 1.0);\n";
        s += format("        %s = vec4(rc.rgb, ra);\n", target);
        s += "    }\n";
    }
    if (k.specular)
        s += "    current.rgb = clamp(current.rgb + specular.rgb, 0.0, 1.0);\n";
    if (k.fog)
    {
        if (k.fog == 1)
            s += "    float f = clamp(vFog.x, 0.0, 1.0);\n";
        else
        {
            s += "    float fd = fogTable.w != 0.0 ? vFog.y : gl_FragCoord.z;\n";
            if (k.fog == 2)
                s += "    float f = exp(-fogTable.z * fd);\n";
            else if (k.fog == 3)
                s += "    float f = exp(-(fogTable.z * fd) * (fogTable.z * fd));\n";
            else
                s += "    float f = fogTable.y != fogTable.x ? (fogTable.y - fd) / (fogTable.y - fogTable.x) : 1.0;\n";
            s += "    f = clamp(f, 0.0, 1.0);\n";
        }
        s += "    current.rgb = mix(fogColour.rgb, current.rgb, f);\n";
    }
    if (k.alphaFunc && k.alphaFunc != D3DCMP_ALWAYS)
    {
        static const char* cmp[] = {"", "false", "<", "==", "<=", ">", "!=", ">="};
        s += "    int alpha8 = int(floor(clamp(current.a, 0.0, 1.0) * 255.0 + 0.5));\n";
        if (k.alphaFunc == D3DCMP_NEVER)
            s += "    discard;\n";
        else
            s += format("    if (!(alpha8 %s int(fogColour.a)))\n        discard;\n", cmp[k.alphaFunc & 7]);
    }
    s += "    oColour = current;\n}\n";
    return s;
}

} // namespace plat::d3d9
