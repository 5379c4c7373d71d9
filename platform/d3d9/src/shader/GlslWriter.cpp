#include "shader/GlslWriter.h"

#include "ffp/Blocks.h"
#include "shader/ShaderInterface.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <vector>

namespace plat::d3d9
{

namespace
{

constexpr const char* kComp = "xyzw";

std::string num(DWORD bits)
{
    float f;
    std::memcpy(&f, &bits, 4);
    char buf[48];
    if (!std::isfinite(f))
        std::snprintf(buf, sizeof buf, "uintBitsToFloat(0x%08xu)", bits);
    else
    {
        std::snprintf(buf, sizeof buf, "%.9g", double(f));
        if (!std::strpbrk(buf, ".eEn"))
            std::strcat(buf, ".0");
    }
    return buf;
}

std::string maskSuffix(uint8_t mask)
{
    if (mask == 0xF || mask == 0)
        return "";
    std::string s = ".";
    for (int i = 0; i < 4; ++i)
        if (mask & (1u << i))
            s += kComp[i];
    return s;
}

std::string swizzleSuffix(uint8_t swizzle)
{
    if (swizzle == 0xE4)
        return "";
    std::string s = ".";
    for (int i = 0; i < 4; ++i)
        s += kComp[(swizzle >> (2 * i)) & 3];
    return s;
}

bool replicate(uint8_t swizzle)
{
    const unsigned c = swizzle & 3;
    return swizzle == (c | (c << 2) | (c << 4) | (c << 6));
}

// The GLSL of a comparison of ifc, breakc and setp: scalar operator and component-wise function; null when unknown.
struct Comparison
{
    const char* scalar;
    const char* vector;
};
const Comparison* comparison(uint8_t control)
{
    static const Comparison table[] = {{">", "greaterThan"}, {"==", "equal"},    {">=", "greaterThanEqual"},
                                       {"<", "lessThan"},    {"!=", "notEqual"}, {"<=", "lessThanEqual"}};
    const unsigned c = control & 7;
    return c >= D3DSPC_GT && c <= D3DSPC_LE ? &table[c - D3DSPC_GT] : nullptr;
}

// The ps_1_x instructions that work on texture registers (texld and texcrd of ps_1_4 are plain arithmetic).
bool textureAddressing(uint16_t opcode, unsigned minor)
{
    switch (opcode)
    {
    case D3DSIO_TEX:
    case D3DSIO_TEXCOORD:
        return minor < 4;
    case D3DSIO_TEXBEM:
    case D3DSIO_TEXBEML:
    case D3DSIO_TEXREG2AR:
    case D3DSIO_TEXREG2GB:
    case D3DSIO_TEXREG2RGB:
    case D3DSIO_TEXM3x2PAD:
    case D3DSIO_TEXM3x2TEX:
    case D3DSIO_TEXM3x3PAD:
    case D3DSIO_TEXM3x3TEX:
    case D3DSIO_TEXM3x3DIFF:
    case D3DSIO_TEXM3x3SPEC:
    case D3DSIO_TEXM3x3VSPEC:
    case D3DSIO_TEXDP3TEX:
    case D3DSIO_TEXM3x2DEPTH:
    case D3DSIO_TEXDP3:
    case D3DSIO_TEXM3x3:
    case D3DSIO_TEXDEPTH:
        return true;
    default:
        return false;
    }
}

// Texture stages a ps_1_x instruction samples (its destination's), with the kind of lookup.
uint8_t sampledStage1x(uint16_t opcode, unsigned minor)
{
    switch (opcode)
    {
    case D3DSIO_TEX:
    case D3DSIO_TEXBEM:
    case D3DSIO_TEXBEML:
    case D3DSIO_TEXREG2AR:
    case D3DSIO_TEXREG2GB:
    case D3DSIO_TEXREG2RGB:
    case D3DSIO_TEXM3x2TEX:
    case D3DSIO_TEXDP3TEX:
        return D3DSTT_2D;
    case D3DSIO_TEXM3x3TEX:
    case D3DSIO_TEXM3x3DIFF:
    case D3DSIO_TEXM3x3SPEC:
    case D3DSIO_TEXM3x3VSPEC:
        return D3DSTT_CUBE;
    default:
        (void)minor;
        return D3DSTT_UNKNOWN;
    }
}

struct Declared
{
    uint8_t usage;
    uint8_t index;
    uint8_t mask;
};

class Writer
{
public:
    explicit Writer(const ShaderCode& code) : c_(code), pixel_(code.pixel), major_(code.major), minor_(code.minor) {}

    bool run(GlslShaderSource* out, std::string* error);

private:
    bool fail(const ShaderInstruction* in, const std::string& why)
    {
        if (error_.empty())
            error_ = in ? "token " + std::to_string(in->token) + ": " + why : why;
        return false;
    }
    void line(const std::string& s) { code_ += std::string(size_t(4 * indent_), ' ') + s + "\n"; }

    bool analyse();
    bool emit(size_t i);
    bool flow(const ShaderInstruction& in);
    bool texture1x(const ShaderInstruction& in);
    bool value(const ShaderInstruction& in, std::string* v);
    void assign(const ShaderInstruction& in, const std::string& v);

    std::string relIndex(const ShaderRegisterRef& r, int add) const;
    std::string read(const ShaderRegisterRef& r, int add = 0);
    std::string target(const ShaderRegisterRef& r);
    std::string source(const ShaderSource& s, int add = 0);
    std::string scalar(const ShaderSource& s) { return "(" + source(s) + ")." + (replicate(s.swizzle) ? "x" : "w"); }
    std::string intRegister(uint32_t n) const;
    std::string boolRegister(uint32_t n) const;
    std::string condition(const ShaderSource& s);
    std::string sample(unsigned stage, const std::string& coord, int mode);
    SamplerKind kind(unsigned stage) const;

    const ShaderCode& c_;
    bool pixel_;
    unsigned major_, minor_;
    std::string error_;
    std::string code_;
    int indent_ = 1;

    std::map<uint32_t, DWORD[4]> defF_;
    std::map<uint32_t, DWORD[4]> defI_;
    std::map<uint32_t, DWORD> defB_;
    std::map<uint32_t, std::vector<Declared>> inputs_;  // v# declarations
    std::map<uint32_t, std::vector<Declared>> outputs_; // o# declarations (vs_3_0)
    uint8_t samplerTypes_[16] = {};
    std::set<uint32_t> temps_, textures_, labels_;
    uint32_t inputCount_ = 0;
    bool relConst_ = false, usesA0_ = false, usesAL_ = false, usesP0_ = false, usesPad_ = false;
    bool usesVPos_ = false, usesVFace_ = false;
    bool writesPos_ = false, writesFog_ = false, writesPts_ = false, writesDepth_ = false;
    bool writesColour_[4] = {};
    bool writesD_[2] = {};
    bool writesT_[8] = {};
    int pad_ = 0;       // texm3x2 / texm3x3 components gathered so far
    int loopCount_ = 0; // unique names of loop counters
    std::vector<int> loops_;
};

SamplerKind Writer::kind(unsigned stage) const
{
    if (stage >= 16)
        return SamplerKind::Texture2D;
    switch (samplerTypes_[stage])
    {
    case D3DSTT_CUBE:
        return SamplerKind::Cube;
    case D3DSTT_VOLUME:
        return SamplerKind::Volume;
    default:
        return SamplerKind::Texture2D;
    }
}

bool Writer::analyse()
{
    const bool ps1 = pixel_ && major_ == 1;
    for (const ShaderInstruction& in : c_.instructions)
    {
        auto note = [&](const ShaderRegisterRef& r, bool written)
        {
            switch (r.type)
            {
            case D3DSPR_TEMP:
                temps_.insert(r.number);
                break;
            case D3DSPR_TEXTURE:
                if (pixel_)
                    textures_.insert(r.number);
                else
                    usesA0_ = true;
                break;
            case D3DSPR_INPUT:
                inputCount_ = std::max(inputCount_, r.number + 1);
                break;
            case D3DSPR_CONST:
                relConst_ = relConst_ || r.relative;
                break;
            case D3DSPR_LOOP:
                usesAL_ = true;
                break;
            case D3DSPR_PREDICATE:
                usesP0_ = true;
                break;
            case D3DSPR_MISCTYPE:
                (r.number == D3DSMO_POSITION ? usesVPos_ : usesVFace_) = true;
                break;
            case D3DSPR_RASTOUT:
                if (written)
                    (r.number == D3DSRO_POSITION ? writesPos_
                     : r.number == D3DSRO_FOG    ? writesFog_
                                                 : writesPts_) = true;
                break;
            case D3DSPR_ATTROUT:
                if (written)
                    writesD_[r.number & 1] = true;
                break;
            case D3DSPR_OUTPUT:
                if (written && major_ < 3)
                    writesT_[r.number & 7] = true;
                break;
            case D3DSPR_COLOROUT:
                if (written)
                    writesColour_[r.number & 3] = true;
                break;
            case D3DSPR_DEPTHOUT:
                if (written)
                    writesDepth_ = true;
                break;
            default:
                break;
            }
            if (r.relative)
                (r.relType == D3DSPR_LOOP ? usesAL_ : usesA0_) = true;
        };
        switch (in.opcode)
        {
        case D3DSIO_DCL:
            if (in.dst.type == D3DSPR_SAMPLER)
                samplerTypes_[in.dst.number & 15] = in.samplerType;
            else if (in.dst.type == D3DSPR_INPUT)
            {
                inputs_[in.dst.number].push_back({in.usage, in.usageIndex, in.dst.mask});
                inputCount_ = std::max(inputCount_, in.dst.number + 1);
            }
            else if (in.dst.type == D3DSPR_OUTPUT && major_ >= 3)
                outputs_[in.dst.number].push_back({in.usage, in.usageIndex, in.dst.mask});
            else if (in.dst.type == D3DSPR_MISCTYPE)
                note(in.dst, false);
            continue;
        case D3DSIO_DEF:
            std::memcpy(defF_[in.dst.number], in.values, sizeof in.values);
            continue;
        case D3DSIO_DEFI:
            std::memcpy(defI_[in.dst.number], in.values, sizeof in.values);
            continue;
        case D3DSIO_DEFB:
            defB_[in.dst.number] = in.values[0];
            continue;
        case D3DSIO_LABEL:
            labels_.insert(in.src[0].number);
            continue;
        case D3DSIO_CALL:
        case D3DSIO_CALLNZ:
            labels_.insert(in.src[0].number);
            break;
        case D3DSIO_TEXM3x2PAD:
        case D3DSIO_TEXM3x3PAD:
        case D3DSIO_TEXM3x2TEX:
        case D3DSIO_TEXM3x2DEPTH:
        case D3DSIO_TEXM3x3:
        case D3DSIO_TEXM3x3TEX:
        case D3DSIO_TEXM3x3DIFF:
        case D3DSIO_TEXM3x3SPEC:
        case D3DSIO_TEXM3x3VSPEC:
            usesPad_ = true;
            if (in.opcode == D3DSIO_TEXM3x2DEPTH)
                writesDepth_ = true;
            break;
        case D3DSIO_TEXDEPTH:
            writesDepth_ = true;
            break;
        default:
            break;
        }
        if (ps1)
            if (const uint8_t type = sampledStage1x(in.opcode, minor_))
                samplerTypes_[in.dst.number & 15] = type;
        if (in.hasDst)
            note(in.dst, true);
        if (in.predicated)
            note(in.predicate, false);
        for (unsigned s = 0; s < in.srcCount; ++s)
            note(in.src[s], false);
        if (ps1 && in.hasDst && in.dst.type == D3DSPR_TEMP && in.dst.number == 0)
            writesColour_[0] = true;
    }
    return true;
}

std::string Writer::relIndex(const ShaderRegisterRef& r, int add) const
{
    const std::string base = r.relType == D3DSPR_LOOP ? std::string("aL") : std::string("a0.") + kComp[r.relComponent];
    return base + " + " + std::to_string(int(r.number) + add);
}

std::string Writer::intRegister(uint32_t n) const
{
    auto it = defI_.find(n);
    if (it == defI_.end())
        return "ic[" + std::to_string(n) + "]";
    return "ivec4(" + std::to_string(int32_t(it->second[0])) + ", " + std::to_string(int32_t(it->second[1])) + ", " +
           std::to_string(int32_t(it->second[2])) + ", " + std::to_string(int32_t(it->second[3])) + ")";
}

std::string Writer::boolRegister(uint32_t n) const
{
    auto it = defB_.find(n);
    if (it == defB_.end())
        return "(bc[" + std::to_string(n) + "].x != 0)";
    return it->second ? "true" : "false";
}

std::string Writer::read(const ShaderRegisterRef& r, int add)
{
    const std::string n = std::to_string(r.number + add);
    switch (r.type)
    {
    case D3DSPR_TEMP:
        return "r" + n;
    case D3DSPR_INPUT:
        if (r.relative)
            return "V[clamp(" + relIndex(r, add) + ", 0, " + std::to_string(std::max(inputCount_, 1u) - 1) + ")]";
        return "V[" + n + "]";
    case D3DSPR_CONST:
    {
        const unsigned last = pixel_ ? 223 : 255;
        if (r.relative)
            return defF_.empty() ? "c[clamp(" + relIndex(r, add) + ", 0, " + std::to_string(last) + ")]"
                                 : "vela_cr(" + relIndex(r, add) + ")";
        if (r.number + add > last)
            return "vec4(0.0)";
        auto it = defF_.find(r.number + add);
        if (it != defF_.end())
            return "vec4(" + num(it->second[0]) + ", " + num(it->second[1]) + ", " + num(it->second[2]) + ", " +
                   num(it->second[3]) + ")";
        return "c[" + n + "]";
    }
    case D3DSPR_TEXTURE:
        if (!pixel_)
            return "vec4(a0)";
        if (major_ == 1 && minor_ < 4)
            return "t" + n;
        return "inT[" + n + "]";
    case D3DSPR_CONSTINT:
        return "vec4(" + intRegister(r.number) + ")";
    case D3DSPR_CONSTBOOL:
        return "vec4(" + boolRegister(r.number) + ")";
    case D3DSPR_LOOP:
        return "vec4(aL)";
    case D3DSPR_PREDICATE:
        return "vec4(p0)";
    case D3DSPR_MISCTYPE:
        return r.number == D3DSMO_POSITION ? "vela_vPos" : "vela_vFace";
    default:
        return target(r);
    }
}

std::string Writer::target(const ShaderRegisterRef& r)
{
    const std::string n = std::to_string(r.number);
    switch (r.type)
    {
    case D3DSPR_TEMP:
        return "r" + n;
    case D3DSPR_TEXTURE:
        return pixel_ ? "t" + n : "a0";
    case D3DSPR_RASTOUT:
        return r.number == D3DSRO_POSITION ? "O_Pos" : r.number == D3DSRO_FOG ? "O_Fog" : "O_Pts";
    case D3DSPR_ATTROUT:
        return "O_D" + n;
    case D3DSPR_OUTPUT:
        if (major_ < 3)
            return "O_T" + n;
        return r.relative ? "O[clamp(" + relIndex(r, 0) + ", 0, 11)]" : "O[" + n + "]";
    case D3DSPR_COLOROUT:
        return "O_C" + n;
    case D3DSPR_DEPTHOUT:
        return "O_Depth";
    case D3DSPR_PREDICATE:
        return "p0";
    default:
        fail(nullptr, "register file " + std::to_string(r.type) + " cannot be written");
        return "r0";
    }
}

std::string Writer::source(const ShaderSource& s, int add)
{
    const std::string e = read(s, add) + swizzleSuffix(s.swizzle);
    switch (s.modifier)
    {
    case D3DSPSM_NEG:
        return "(-" + e + ")";
    case D3DSPSM_BIAS:
        return "(" + e + " - 0.5)";
    case D3DSPSM_BIASNEG:
        return "(0.5 - " + e + ")";
    case D3DSPSM_SIGN:
        return "(2.0 * " + e + " - 1.0)";
    case D3DSPSM_SIGNNEG:
        return "(1.0 - 2.0 * " + e + ")";
    case D3DSPSM_COMP:
        return "(1.0 - " + e + ")";
    case D3DSPSM_X2:
        return "(2.0 * " + e + ")";
    case D3DSPSM_X2NEG:
        return "(-2.0 * " + e + ")";
    case D3DSPSM_DZ:
        return "(" + e + " / " + e + ".z)";
    case D3DSPSM_DW:
        return "(" + e + " / " + e + ".w)";
    case D3DSPSM_ABS:
        return "abs(" + e + ")";
    case D3DSPSM_ABSNEG:
        return "(-abs(" + e + "))";
    default:
        return e;
    }
}

std::string Writer::condition(const ShaderSource& s)
{
    std::string c;
    if (s.type == D3DSPR_CONSTBOOL)
        c = boolRegister(s.number);
    else if (s.type == D3DSPR_PREDICATE)
        c = std::string("p0.") + kComp[s.swizzle & 3];
    else
    {
        fail(nullptr, "condition is neither a boolean constant nor the predicate");
        return "false";
    }
    return s.modifier == D3DSPSM_NOT ? "!" + c : c;
}

std::string Writer::sample(unsigned stage, const std::string& coord, int mode)
{
    const SamplerKind k = kind(stage);
    const std::string s = pixel_ ? "s" + std::to_string(stage) : "vela_vs" + std::to_string(stage);
    const std::string c = "(" + coord + ")";
    const std::string xy = k == SamplerKind::Texture2D ? c + ".xy" : c + ".xyz";
    switch (mode)
    {
    case 1: // projected
        if (k == SamplerKind::Cube)
            return "texture(" + s + ", " + c + ".xyz / " + c + ".w)";
        return "textureProj(" + s + ", " + c + ")";
    case 2: // biased
        return "texture(" + s + ", " + xy + ", " + c + ".w)";
    case 3: // explicit level
        return "textureLod(" + s + ", " + xy + ", " + c + ".w)";
    default:
        return "texture(" + s + ", " + xy + ")";
    }
}

void Writer::assign(const ShaderInstruction& in, const std::string& v)
{
    std::string value = v;
    if (in.dst.shift)
    {
        const float f = std::ldexp(1.0f, in.dst.shift);
        DWORD bits;
        std::memcpy(&bits, &f, 4);
        value = "(" + value + ") * " + num(bits);
    }
    if (in.dst.modifiers & D3DSPDM_SATURATE)
        value = "clamp(" + value + ", 0.0, 1.0)";
    const std::string d = target(in.dst);
    const std::string m = maskSuffix(in.dst.mask);
    if (in.dst.type == D3DSPR_ADDR && !pixel_)
        value = in.opcode == D3DSIO_MOVA ? "ivec4(floor(" + value + " + 0.5))" : "ivec4(floor(" + value + "))";
    if (in.predicated)
    {
        std::string p = "p0" + swizzleSuffix(in.predicate.swizzle);
        if (in.predicate.modifier == D3DSPSM_NOT)
            p = "not(" + p + ")";
        value = "mix(" + d + ", " + value + ", " + p + ")";
    }
    line(d + m + " = (" + value + ")" + m + ";");
}

bool Writer::value(const ShaderInstruction& in, std::string* v)
{
    const ShaderSource* s = in.src;
    auto A = [&] { return source(s[0]); };
    auto B = [&] { return source(s[1]); };
    auto C = [&] { return source(s[2]); };
    const bool vs1 = !pixel_ && major_ == 1;
    switch (in.opcode)
    {
    case D3DSIO_MOV:
    case D3DSIO_MOVA:
        *v = A();
        return true;
    case D3DSIO_ADD:
        *v = A() + " + " + B();
        return true;
    case D3DSIO_SUB:
        *v = A() + " - " + B();
        return true;
    case D3DSIO_MUL:
        *v = A() + " * " + B();
        return true;
    case D3DSIO_MAD:
        *v = A() + " * " + B() + " + " + C();
        return true;
    case D3DSIO_RCP:
        *v = "vec4(1.0 / " + scalar(s[0]) + ")";
        return true;
    case D3DSIO_RSQ:
        *v = "vec4(inversesqrt(abs(" + scalar(s[0]) + ")))";
        return true;
    case D3DSIO_DP3:
        *v = "vec4(dot((" + A() + ").xyz, (" + B() + ").xyz))";
        return true;
    case D3DSIO_DP4:
        *v = "vec4(dot(" + A() + ", " + B() + "))";
        return true;
    case D3DSIO_MIN:
        *v = "min(" + A() + ", " + B() + ")";
        return true;
    case D3DSIO_MAX:
        *v = "max(" + A() + ", " + B() + ")";
        return true;
    case D3DSIO_SLT:
        *v = "vec4(lessThan(" + A() + ", " + B() + "))";
        return true;
    case D3DSIO_SGE:
        *v = "vec4(greaterThanEqual(" + A() + ", " + B() + "))";
        return true;
    case D3DSIO_EXP:
        *v = "vec4(exp2(" + scalar(s[0]) + "))";
        return true;
    case D3DSIO_EXPP:
        *v = vs1 ? "vec4(exp2(floor(" + scalar(s[0]) + ")), fract(" + scalar(s[0]) + "), exp2(" + scalar(s[0]) +
                       "), 1.0)"
                 : "vec4(exp2(" + scalar(s[0]) + "))";
        return true;
    case D3DSIO_LOG:
        *v = "vec4(log2(abs(" + scalar(s[0]) + ")))";
        return true;
    case D3DSIO_LOGP:
    {
        const std::string x = "abs(" + scalar(s[0]) + ")";
        *v = vs1 ? "vec4(floor(log2(" + x + ")), " + x + " / exp2(floor(log2(" + x + "))), log2(" + x + "), 1.0)"
                 : "vec4(log2(" + x + "))";
        return true;
    }
    case D3DSIO_LIT:
    {
        const std::string a = "(" + A() + ")";
        *v = "vec4(1.0, max(" + a + ".x, 0.0), (" + a + ".x > 0.0 && " + a + ".y > 0.0) ? pow(" + a + ".y, clamp(" + a +
             ".w, -127.9961, 127.9961)) : 0.0, 1.0)";
        return true;
    }
    case D3DSIO_DST:
        *v = "vec4(1.0, (" + A() + ").y * (" + B() + ").y, (" + A() + ").z, (" + B() + ").w)";
        return true;
    case D3DSIO_LRP:
        *v = "mix(" + C() + ", " + B() + ", " + A() + ")";
        return true;
    case D3DSIO_FRC:
        *v = "fract(" + A() + ")";
        return true;
    case D3DSIO_M4x4:
    case D3DSIO_M4x3:
    case D3DSIO_M3x4:
    case D3DSIO_M3x3:
    case D3DSIO_M3x2:
    {
        const bool four = in.opcode == D3DSIO_M4x4 || in.opcode == D3DSIO_M4x3;
        const int rows = in.opcode == D3DSIO_M4x4 || in.opcode == D3DSIO_M3x4 ? 4 : in.opcode == D3DSIO_M3x2 ? 2 : 3;
        std::string e = "vec4(";
        for (int r = 0; r < 4; ++r)
        {
            if (r)
                e += ", ";
            if (r >= rows)
                e += "0.0";
            else if (four)
                e += "dot(" + A() + ", " + source(s[1], r) + ")";
            else
                e += "dot((" + A() + ").xyz, (" + source(s[1], r) + ").xyz)";
        }
        *v = e + ")";
        return true;
    }
    case D3DSIO_POW:
        *v = "vec4(pow(abs(" + scalar(s[0]) + "), " + scalar(s[1]) + "))";
        return true;
    case D3DSIO_CRS:
        *v = "vec4(cross((" + A() + ").xyz, (" + B() + ").xyz), 0.0)";
        return true;
    case D3DSIO_SGN:
        *v = "sign(" + A() + ")";
        return true;
    case D3DSIO_ABS:
        *v = "abs(" + A() + ")";
        return true;
    case D3DSIO_NRM:
        *v = "(" + A() + " * inversesqrt(dot((" + A() + ").xyz, (" + A() + ").xyz)))";
        return true;
    case D3DSIO_SINCOS:
        *v = "vec4(cos(" + scalar(s[0]) + "), sin(" + scalar(s[0]) + "), 0.0, 0.0)";
        return true;
    case D3DSIO_CND:
        *v = "mix(" + C() + ", " + B() + ", greaterThan(" + A() + ", vec4(0.5)))";
        return true;
    case D3DSIO_CMP:
        *v = "mix(" + C() + ", " + B() + ", greaterThanEqual(" + A() + ", vec4(0.0)))";
        return true;
    case D3DSIO_DP2ADD:
        *v = "vec4(dot((" + A() + ").xy, (" + B() + ").xy) + " + scalar(s[2]) + ")";
        return true;
    case D3DSIO_DSX:
        *v = "dFdx(" + A() + ")";
        return true;
    case D3DSIO_DSY:
        *v = "dFdy(" + A() + ")";
        return true;
    case D3DSIO_BEM:
    {
        const std::string m = "bumpMatrix[" + std::to_string(in.dst.number & 7) + "]";
        *v = "vec4((" + A() + ").xy + mat2(" + m + ".xy, " + m + ".zw) * (" + B() + ").xy, 0.0, 0.0)";
        return true;
    }
    case D3DSIO_TEX:
        if (major_ >= 2)
        {
            const int mode = (in.control & 3) == 1 ? 1 : (in.control & 3) == 2 ? 2 : 0;
            *v = sample(s[1].number, A(), mode) + swizzleSuffix(s[1].swizzle);
        }
        else // ps_1_4 texld: the stage of the destination register
            *v = sample(in.dst.number, A(), 0);
        return true;
    case D3DSIO_TEXCOORD: // ps_1_4 texcrd
        *v = A();
        return true;
    case D3DSIO_TEXLDL:
        *v = sample(s[1].number, A(), 3) + swizzleSuffix(s[1].swizzle);
        return true;
    case D3DSIO_TEXLDD:
    {
        const unsigned stage = s[1].number;
        const SamplerKind k = kind(stage);
        const std::string smp = pixel_ ? "s" + std::to_string(stage) : "vela_vs" + std::to_string(stage);
        const char* sw = k == SamplerKind::Texture2D ? ".xy" : ".xyz";
        *v = "textureGrad(" + smp + ", (" + A() + ")" + sw + ", (" + C() + ")" + sw + ", (" + source(s[3]) + ")" + sw +
             ")" + swizzleSuffix(s[1].swizzle);
        return true;
    }
    default:
        return fail(&in, std::string("instruction ") +
                             (shaderOpcodeInfo(in.opcode) ? shaderOpcodeInfo(in.opcode)->name : "?") +
                             " cannot be translated");
    }
}

bool Writer::texture1x(const ShaderInstruction& in)
{
    const std::string n = std::to_string(in.dst.number);
    const std::string t = "t" + n;
    const std::string coord = "inT[" + n + "]";
    auto src = [&] { return source(in.src[0]); };
    auto dot = [&] { return "dot(" + coord + ".xyz, (" + src() + ").xyz)"; };
    const char* comp = "xyz";
    switch (in.opcode)
    {
    case D3DSIO_TEX:
        line(t + " = " + sample(in.dst.number, coord, 0) + ";");
        return true;
    case D3DSIO_TEXCOORD:
        line(t + " = vec4(clamp(" + coord + ".xyz, 0.0, 1.0), 1.0);");
        return true;
    case D3DSIO_TEXBEM:
    case D3DSIO_TEXBEML:
    {
        const std::string m = "bumpMatrix[" + n + "]";
        line(t + " = " +
             sample(in.dst.number, coord + ".xy + mat2(" + m + ".xy, " + m + ".zw) * (" + src() + ").rg", 0) + ";");
        if (in.opcode == D3DSIO_TEXBEML)
            line(t + ".rgb *= clamp((" + src() + ").b * bumpLuminance[" + n + "].x + bumpLuminance[" + n +
                 "].y, 0.0, 1.0);");
        return true;
    }
    case D3DSIO_TEXREG2AR:
        line(t + " = " + sample(in.dst.number, "vec4((" + src() + ").ar, 0.0, 1.0)", 0) + ";");
        return true;
    case D3DSIO_TEXREG2GB:
        line(t + " = " + sample(in.dst.number, "vec4((" + src() + ").gb, 0.0, 1.0)", 0) + ";");
        return true;
    case D3DSIO_TEXREG2RGB:
        line(t + " = " + sample(in.dst.number, "vec4((" + src() + ").rgb, 1.0)", 0) + ";");
        return true;
    case D3DSIO_TEXDP3TEX:
        line(t + " = " + sample(in.dst.number, "vec4(" + dot() + ", 0.0, 0.0, 1.0)", 0) + ";");
        return true;
    case D3DSIO_TEXDP3:
        line(t + " = vec4(" + dot() + ");");
        return true;
    case D3DSIO_TEXM3x2PAD:
    case D3DSIO_TEXM3x3PAD:
        if (pad_ >= 2)
            return fail(&in, "too many texture matrix rows");
        line(std::string("vela_pad.") + comp[pad_++] + " = " + dot() + ";");
        return true;
    case D3DSIO_TEXM3x2TEX:
    case D3DSIO_TEXM3x2DEPTH:
        if (pad_ != 1)
            return fail(&in, "texm3x2 without its pad row");
        line("vela_pad.y = " + dot() + ";");
        pad_ = 0;
        if (in.opcode == D3DSIO_TEXM3x2TEX)
            line(t + " = " + sample(in.dst.number, "vec4(vela_pad.xy, 0.0, 1.0)", 0) + ";");
        else
            line("O_Depth = vec4(vela_pad.y == 0.0 ? 1.0 : vela_pad.x / vela_pad.y);");
        return true;
    case D3DSIO_TEXM3x3:
    case D3DSIO_TEXM3x3TEX:
    case D3DSIO_TEXM3x3DIFF:
    case D3DSIO_TEXM3x3SPEC:
    case D3DSIO_TEXM3x3VSPEC:
    {
        if (pad_ != 2)
            return fail(&in, "texm3x3 without its two pad rows");
        line("vela_pad.z = " + dot() + ";");
        pad_ = 0;
        if (in.opcode == D3DSIO_TEXM3x3)
            line(t + " = vec4(vela_pad, 1.0);");
        else if (in.opcode == D3DSIO_TEXM3x3TEX || in.opcode == D3DSIO_TEXM3x3DIFF)
            line(t + " = " + sample(in.dst.number, "vec4(vela_pad, 1.0)", 0) + ";");
        else
        {
            // Reflection of the eye vector about the normal gathered in the pad rows.
            const std::string eye = in.opcode == D3DSIO_TEXM3x3SPEC
                                        ? "(" + source(in.src[1]) + ").xyz"
                                        : "vec3(inT[" + std::to_string(in.dst.number - 2) + "].w, inT[" +
                                              std::to_string(in.dst.number - 1) + "].w, " + coord + ".w)";
            line("{");
            line("    vec3 e = " + eye + ";");
            line("    vec3 r = 2.0 * dot(vela_pad, e) / dot(vela_pad, vela_pad) * vela_pad - e;");
            line("    " + t + " = " + sample(in.dst.number, "vec4(r, 1.0)", 0) + ";");
            line("}");
        }
        return true;
    }
    case D3DSIO_TEXDEPTH:
    {
        const std::string r = target(in.dst);
        line("O_Depth = vec4(" + r + ".y == 0.0 ? 1.0 : " + r + ".x / " + r + ".y);");
        return true;
    }
    default:
        return fail(&in, "texture instruction cannot be translated");
    }
}

bool Writer::flow(const ShaderInstruction& in)
{
    const ShaderSource* s = in.src;
    switch (in.opcode)
    {
    case D3DSIO_IF:
        line("if (" + condition(s[0]) + ")");
        line("{");
        ++indent_;
        return true;
    case D3DSIO_IFC:
    {
        const Comparison* op = comparison(in.control);
        if (!op)
            return fail(&in, "unknown comparison");
        line("if (" + scalar(s[0]) + " " + op->scalar + " " + scalar(s[1]) + ")");
        line("{");
        ++indent_;
        return true;
    }
    case D3DSIO_ELSE:
        --indent_;
        line("}");
        line("else");
        line("{");
        ++indent_;
        return true;
    case D3DSIO_ENDIF:
    case D3DSIO_ENDREP:
        --indent_;
        line("}");
        return true;
    case D3DSIO_LOOP:
    {
        const int k = loopCount_++;
        loops_.push_back(k);
        const std::string i = intRegister(s[1].number);
        const std::string ks = std::to_string(k);
        line("{");
        ++indent_;
        line("int vela_save" + ks + " = aL;");
        line("ivec4 vela_loop" + ks + " = " + i + ";");
        line("aL = vela_loop" + ks + ".y;");
        line("for (int vela_k" + ks + " = 0; vela_k" + ks + " < clamp(vela_loop" + ks + ".x, 0, 255); ++vela_k" + ks +
             ", aL += vela_loop" + ks + ".z)");
        line("{");
        ++indent_;
        return true;
    }
    case D3DSIO_ENDLOOP:
    {
        const int k = loops_.empty() ? 0 : loops_.back();
        if (!loops_.empty())
            loops_.pop_back();
        --indent_;
        line("}");
        line("aL = vela_save" + std::to_string(k) + ";");
        --indent_;
        line("}");
        return true;
    }
    case D3DSIO_REP:
    {
        const std::string ks = std::to_string(loopCount_++);
        line("for (int vela_k" + ks + " = 0; vela_k" + ks + " < clamp(" + intRegister(s[0].number) +
             ".x, 0, 255); ++vela_k" + ks + ")");
        line("{");
        ++indent_;
        return true;
    }
    case D3DSIO_BREAK:
        line("break;");
        return true;
    case D3DSIO_BREAKC:
    {
        const Comparison* op = comparison(in.control);
        if (!op)
            return fail(&in, "unknown comparison");
        line("if (" + scalar(s[0]) + " " + op->scalar + " " + scalar(s[1]) + ")");
        line("    break;");
        return true;
    }
    case D3DSIO_BREAKP:
        line("if (" + condition(s[0]) + ")");
        line("    break;");
        return true;
    case D3DSIO_CALL:
        line("vela_l" + std::to_string(s[0].number) + "();");
        return true;
    case D3DSIO_CALLNZ:
        line("if (" + condition(s[1]) + ")");
        line("    vela_l" + std::to_string(s[0].number) + "();");
        return true;
    case D3DSIO_RET:
        line("return;");
        return true;
    case D3DSIO_LABEL:
        code_ += "}\n\nvoid vela_l" + std::to_string(s[0].number) + "()\n{\n";
        indent_ = 1;
        return true;
    default:
        return false;
    }
}

bool Writer::emit(size_t i)
{
    const ShaderInstruction& in = c_.instructions[i];
    switch (in.opcode)
    {
    case D3DSIO_NOP:
    case D3DSIO_DCL:
    case D3DSIO_DEF:
    case D3DSIO_DEFI:
    case D3DSIO_DEFB:
    case D3DSIO_PHASE:
        return true;
    case D3DSIO_IF:
    case D3DSIO_IFC:
    case D3DSIO_ELSE:
    case D3DSIO_ENDIF:
    case D3DSIO_LOOP:
    case D3DSIO_ENDLOOP:
    case D3DSIO_REP:
    case D3DSIO_ENDREP:
    case D3DSIO_BREAK:
    case D3DSIO_BREAKC:
    case D3DSIO_BREAKP:
    case D3DSIO_CALL:
    case D3DSIO_CALLNZ:
    case D3DSIO_RET:
    case D3DSIO_LABEL:
        return flow(in);
    case D3DSIO_TEXKILL:
    {
        std::string r;
        uint8_t mask = in.dst.mask;
        if (major_ == 1 && minor_ < 4)
        {
            r = "inT[" + std::to_string(in.dst.number) + "]";
            mask = 7;
        }
        else
            r = in.dst.type == D3DSPR_TEXTURE ? "inT[" + std::to_string(in.dst.number) + "]" : target(in.dst);
        if (major_ == 1)
            mask = 7;
        std::string test;
        for (int c = 0; c < 4; ++c)
            if (mask & (1u << c))
                test += (test.empty() ? "" : " || ") + r + "." + kComp[c] + " < 0.0";
        if (!test.empty())
        {
            line("if (" + test + ")");
            line("    discard;");
        }
        return true;
    }
    case D3DSIO_SETP:
    {
        const Comparison* op = comparison(in.control);
        if (!op)
            return fail(&in, "unknown comparison");
        const std::string m = maskSuffix(in.dst.mask);
        line("p0" + m + " = " + op->vector + "(" + source(in.src[0]) + ", " + source(in.src[1]) + ")" + m + ";");
        return true;
    }
    default:
        break;
    }
    if (pixel_ && major_ == 1 && textureAddressing(in.opcode, minor_))
        return texture1x(in);
    // Co-issued pairs read their sources before either writes.
    const bool pair = i + 1 < c_.instructions.size() && c_.instructions[i + 1].coissue;
    if (in.coissue)
        return true; // written with the instruction before it
    std::string v;
    if (!value(in, &v))
        return false;
    if (!pair)
    {
        assign(in, v);
        return true;
    }
    const ShaderInstruction& next = c_.instructions[i + 1];
    std::string w;
    if (!value(next, &w))
        return false;
    line("{");
    ++indent_;
    line("vec4 vela_first = " + v + ";");
    line("vec4 vela_second = " + w + ";");
    assign(in, "vela_first");
    assign(next, "vela_second");
    --indent_;
    line("}");
    return true;
}

bool Writer::run(GlslShaderSource* out, std::string* error)
{
    if (!analyse())
        return *error = error_, false;
    const bool ps1 = pixel_ && major_ == 1;
    const bool ps3 = pixel_ && major_ >= 3;
    const bool vs3 = !pixel_ && major_ >= 3;
    // Body of the main program, then of each subroutine.
    code_ = "void vela_main()\n{\n";
    for (size_t i = 0; i < c_.instructions.size(); ++i)
        if (!emit(i))
            return *error = error_, false;
    code_ += "}\n";
    if (!error_.empty())
        return *error = error_, false;

    std::string s;
    // Declarations.
    if (pixel_)
        s += pixelFogFunction();
    for (uint32_t r : temps_)
        s += "vec4 r" + std::to_string(r) + " = vec4(0.0);\n";
    if (ps1 && minor_ < 4)
        for (uint32_t t : textures_)
            s += "vec4 t" + std::to_string(t) + " = vec4(0.0);\n";
    if (!pixel_ && usesA0_)
        s += "ivec4 a0 = ivec4(0);\n";
    if (usesAL_)
        s += "int aL = 0;\n";
    if (usesP0_)
        s += "bvec4 p0 = bvec4(false);\n";
    if (usesPad_)
        s += "vec3 vela_pad = vec3(0.0);\n";
    if (usesVPos_)
        s += "vec4 vela_vPos;\n";
    if (usesVFace_)
        s += "vec4 vela_vFace;\n";
    const uint32_t inputs = std::max(inputCount_, pixel_ && !ps3 ? 2u : 1u);
    s += "vec4 V[" + std::to_string(inputs) + "];\n";
    if (relConst_ && !defF_.empty())
    {
        s += "vec4 vela_cr(int i)\n{\n    switch (i)\n    {\n";
        for (const auto& [n, v] : defF_)
            s += "    case " + std::to_string(n) + ": return vec4(" + num(v[0]) + ", " + num(v[1]) + ", " + num(v[2]) +
                 ", " + num(v[3]) + ");\n";
        s += "    default: return c[clamp(i, 0, " + std::string(pixel_ ? "223" : "255") + ")];\n    }\n}\n";
    }
    std::vector<std::string> mainIn, mainOut;
    std::vector<ShaderInput> attributes;
    std::vector<SamplerKind> samplers;
    if (!pixel_)
    {
        // Vertex inputs at locations in declaration order.
        for (const auto& [reg, decls] : inputs_)
        {
            const std::string loc = std::to_string(attributes.size());
            attributes.push_back({decls.front().usage, decls.front().index});
            s += "layout(location = " + loc + ") in vec4 vela_a" + loc + ";\n";
            mainIn.push_back("V[" + std::to_string(reg) + "] = vela_a" + loc + ";");
        }
        for (unsigned i = 0; i < 4; ++i)
            if (samplerTypes_[i])
            {
                const char* type = kind(i) == SamplerKind::Cube     ? "samplerCube"
                                   : kind(i) == SamplerKind::Volume ? "sampler3D"
                                                                    : "sampler2D";
                s += "layout(binding = " + std::to_string(kVertexTextureUnit + i) + ") uniform " + type + " vela_vs" +
                     std::to_string(i) + ";\n";
            }
        if (!vs3)
        {
            if (!writesPos_)
                return *error = "vertex shader writes no position", false;
            s += "vec4 O_Pos = vec4(0.0, 0.0, 0.0, 1.0);\nvec4 O_Fog = vec4(1.0);\nvec4 O_Pts = vec4(1.0);\n"
                 "vec4 O_D0 = vec4(1.0);\nvec4 O_D1 = vec4(0.0);\n";
            for (int t = 0; t < 8; ++t)
                s += "vec4 O_T" + std::to_string(t) + " = vec4(0.0, 0.0, 0.0, 1.0);\n";
            // Before shader model 3 colours and fog reach the rasteriser saturated.
            mainOut.push_back("gl_Position = d3dPosition(O_Pos);");
            mainOut.push_back("oD0 = clamp(O_D0, 0.0, 1.0);");
            mainOut.push_back("oD1 = clamp(O_D1, 0.0, 1.0);");
            mainOut.push_back("oFog = vec4(clamp(O_Fog.x, 0.0, 1.0), O_Pos.w, 0.0, 0.0);");
            for (int t = 0; t < 8; ++t)
                mainOut.push_back("oT[" + std::to_string(t) + "] = O_T" + std::to_string(t) + ";");
            mainOut.push_back(std::string("gl_PointSize = ") + (writesPts_ ? "O_Pts.x;" : "1.0;"));
        }
        else
        {
            s += "vec4 O[12] = vec4[12](";
            for (int i = 0; i < 12; ++i)
                s += i ? ", vec4(0.0, 0.0, 0.0, 1.0)" : "vec4(0.0, 0.0, 0.0, 1.0)";
            s += ");\n";
            std::string position;
            bool written[kVaryingLocations] = {};
            std::string pointSize = "1.0";
            std::vector<std::pair<int, std::string>> varyings;
            for (const auto& [reg, decls] : outputs_)
                for (const Declared& d : decls)
                {
                    std::string comps;
                    for (int c = 0; c < 4; ++c)
                        if (d.mask & (1u << c))
                            comps += kComp[c];
                    if (comps.empty())
                        comps = "xyzw";
                    const std::string v = "O[" + std::to_string(reg) + "]." + comps;
                    if (d.usage == D3DDECLUSAGE_POSITION && d.index == 0)
                        position = padToVec4(v, unsigned(comps.size()));
                    else if (d.usage == D3DDECLUSAGE_PSIZE)
                        pointSize = "O[" + std::to_string(reg) + "]." + comps[0];
                    else if (d.usage == D3DDECLUSAGE_FOG)
                        varyings.push_back({2, "O[" + std::to_string(reg) + "]." + comps[0]});
                    else
                    {
                        const int loc = useVarying(d.usage, d.index, true, &s);
                        if (loc < 0)
                            return *error = "output usage " + std::to_string(d.usage) + std::to_string(d.index) +
                                            " has no varying",
                                   false;
                        varyings.push_back({loc, padToVec4(v, unsigned(comps.size()))});
                    }
                }
            if (position.empty())
                return *error = "vertex shader declares no position output", false;
            mainOut.push_back("vec4 vela_position = " + position + ";");
            mainOut.push_back("gl_Position = d3dPosition(vela_position);");
            mainOut.push_back("gl_PointSize = " + pointSize + ";");
            for (const auto& [loc, v] : varyings)
            {
                written[loc] = true;
                mainOut.push_back(varyingName(loc, true) + " = " +
                                  (loc == 2 ? "vec4(" + v + ", vela_position.w, 0.0, 0.0)" : v) + ";");
            }
            mainOut.push_back(written[0] ? "" : "oD0 = vec4(1.0);");
            mainOut.push_back(written[1] ? "" : "oD1 = vec4(0.0);");
            mainOut.push_back(written[2] ? "" : "oFog = vec4(1.0, vela_position.w, 0.0, 0.0);");
            for (int t = 0; t < 8; ++t)
                if (!written[3 + t])
                    mainOut.push_back("oT[" + std::to_string(t) + "] = vec4(0.0, 0.0, 0.0, 1.0);");
        }
    }
    else
    {
        // Samplers: declared ones, and in ps_1_x every stage a texture instruction reads.
        unsigned count = 0;
        for (unsigned i = 0; i < 16; ++i)
            if (samplerTypes_[i])
                count = i + 1;
        for (unsigned i = 0; i < count; ++i)
            samplers.push_back(samplerTypes_[i] ? kind(i) : SamplerKind::None);
        if (!ps3)
        {
            mainIn.push_back("V[0] = inD0;");
            mainIn.push_back("V[1] = inD1;");
        }
        else
            for (const auto& [reg, decls] : inputs_)
                for (const Declared& d : decls)
                {
                    std::string comps;
                    for (int c = 0; c < 4; ++c)
                        if (d.mask & (1u << c))
                            comps += kComp[c];
                    if (comps.empty() || comps == "xyzw")
                        comps = "xyzw";
                    const int loc = useVarying(d.usage, d.index, false, &s);
                    if (loc < 0)
                        return *error = "input usage " + std::to_string(d.usage) + std::to_string(d.index) +
                                        " has no varying",
                               false;
                    const std::string from =
                        varyingName(loc, false) + "." + std::string("xyzw").substr(0, comps.size());
                    mainIn.push_back("V[" + std::to_string(reg) + "]" + (comps == "xyzw" ? "" : "." + comps) + " = " +
                                     from + ";");
                }
        if (usesVPos_)
            mainIn.push_back("vela_vPos = vec4(gl_FragCoord.xy - vec2(0.5), 0.0, 0.0);");
        if (usesVFace_)
            mainIn.push_back("vela_vFace = vec4(gl_FrontFacing ? 1.0 : -1.0);");
        if (ps1)
        {
            if (!writesColour_[0])
                return *error = "pixel shader writes no colour", false;
            mainOut.push_back("oC0 = d3dPixelOutput(vela_fog(r0));");
        }
        else
        {
            if (!writesColour_[0] && !writesColour_[1] && !writesColour_[2] && !writesColour_[3] && !writesDepth_)
                return *error = "pixel shader writes no colour", false;
            for (int i = 0; i < 4; ++i)
                s += "vec4 O_C" + std::to_string(i) + " = vec4(0.0);\n";
            mainOut.push_back(ps3 ? "oC0 = d3dPixelOutput(O_C0);" : "oC0 = d3dPixelOutput(vela_fog(O_C0));");
            for (int i = 1; i < 4; ++i)
                if (writesColour_[i])
                    mainOut.push_back("oC" + std::to_string(i) + " = O_C" + std::to_string(i) + ";");
        }
        if (writesDepth_)
        {
            s += "vec4 O_Depth;\n";
            mainIn.push_back("O_Depth = vec4(gl_FragCoord.z);");
            mainOut.push_back("gl_FragDepth = O_Depth.x;");
        }
    }
    // Subroutines are declared before the main program may call them.
    for (uint32_t l : labels_)
        s += "void vela_l" + std::to_string(l) + "();\n";
    s += code_;
    s += "void main()\n{\n";
    for (const std::string& l : mainIn)
        s += "    " + l + "\n";
    s += "    vela_main();\n";
    for (const std::string& l : mainOut)
        if (!l.empty())
            s += "    " + l + "\n";
    s += "}\n";
    out->body = std::move(s);
    out->inputs = std::move(attributes);
    out->samplers = std::move(samplers);
    return true;
}

} // namespace

bool writeGlsl(const ShaderCode& code, GlslShaderSource* out, std::string* error)
{
    Writer w(code);
    return w.run(out, error);
}

} // namespace plat::d3d9
