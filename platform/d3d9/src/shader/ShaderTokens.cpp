#include "shader/ShaderTokens.h"

#include <iterator>

namespace plat::d3d9
{

namespace
{

constexpr uint8_t kNone = 0xFF;

// Opcode, name, destinations, sources, lowest vertex and pixel shader major versions.
constexpr ShaderOpcodeInfo kOpcodes[] = {
    {D3DSIO_NOP, "nop", 0, 0, 1, 1},
    {D3DSIO_MOV, "mov", 1, 1, 1, 1},
    {D3DSIO_ADD, "add", 1, 2, 1, 1},
    {D3DSIO_SUB, "sub", 1, 2, 1, 1},
    {D3DSIO_MAD, "mad", 1, 3, 1, 1},
    {D3DSIO_MUL, "mul", 1, 2, 1, 1},
    {D3DSIO_RCP, "rcp", 1, 1, 1, 2},
    {D3DSIO_RSQ, "rsq", 1, 1, 1, 2},
    {D3DSIO_DP3, "dp3", 1, 2, 1, 1},
    {D3DSIO_DP4, "dp4", 1, 2, 1, 1},
    {D3DSIO_MIN, "min", 1, 2, 1, 2},
    {D3DSIO_MAX, "max", 1, 2, 1, 2},
    {D3DSIO_SLT, "slt", 1, 2, 1, kNone},
    {D3DSIO_SGE, "sge", 1, 2, 1, kNone},
    {D3DSIO_EXP, "exp", 1, 1, 1, 2},
    {D3DSIO_LOG, "log", 1, 1, 1, 2},
    {D3DSIO_LIT, "lit", 1, 1, 1, kNone},
    {D3DSIO_DST, "dst", 1, 2, 1, kNone},
    {D3DSIO_LRP, "lrp", 1, 3, 2, 1},
    {D3DSIO_FRC, "frc", 1, 1, 1, 2},
    {D3DSIO_M4x4, "m4x4", 1, 2, 1, 2},
    {D3DSIO_M4x3, "m4x3", 1, 2, 1, 2},
    {D3DSIO_M3x4, "m3x4", 1, 2, 1, 2},
    {D3DSIO_M3x3, "m3x3", 1, 2, 1, 2},
    {D3DSIO_M3x2, "m3x2", 1, 2, 1, 2},
    {D3DSIO_CALL, "call", 0, 1, 2, 2},
    {D3DSIO_CALLNZ, "callnz", 0, 2, 2, 2},
    {D3DSIO_LOOP, "loop", 0, 2, 2, 3},
    {D3DSIO_RET, "ret", 0, 0, 2, 2},
    {D3DSIO_ENDLOOP, "endloop", 0, 0, 2, 3},
    {D3DSIO_LABEL, "label", 0, 1, 2, 2},
    {D3DSIO_DCL, "dcl", 1, 0, 1, 2},
    {D3DSIO_POW, "pow", 1, 2, 2, 2},
    {D3DSIO_CRS, "crs", 1, 2, 2, 2},
    {D3DSIO_SGN, "sgn", 1, 3, 2, kNone},
    {D3DSIO_ABS, "abs", 1, 1, 2, 2},
    {D3DSIO_NRM, "nrm", 1, 1, 2, 2},
    {D3DSIO_SINCOS, "sincos", 1, 3, 2, 2},
    {D3DSIO_REP, "rep", 0, 1, 2, 2},
    {D3DSIO_ENDREP, "endrep", 0, 0, 2, 2},
    {D3DSIO_IF, "if", 0, 1, 2, 2},
    {D3DSIO_IFC, "ifc", 0, 2, 2, 2},
    {D3DSIO_ELSE, "else", 0, 0, 2, 2},
    {D3DSIO_ENDIF, "endif", 0, 0, 2, 2},
    {D3DSIO_BREAK, "break", 0, 0, 2, 2},
    {D3DSIO_BREAKC, "breakc", 0, 2, 2, 2},
    {D3DSIO_MOVA, "mova", 1, 1, 2, kNone},
    {D3DSIO_DEFB, "defb", 1, 0, 2, 2},
    {D3DSIO_DEFI, "defi", 1, 0, 2, 2},
    {D3DSIO_TEXCOORD, "texcoord", 1, 0, kNone, 1},
    {D3DSIO_TEXKILL, "texkill", 1, 0, kNone, 1},
    {D3DSIO_TEX, "tex", 1, 0, kNone, 1},
    {D3DSIO_TEXBEM, "texbem", 1, 1, kNone, 1},
    {D3DSIO_TEXBEML, "texbeml", 1, 1, kNone, 1},
    {D3DSIO_TEXREG2AR, "texreg2ar", 1, 1, kNone, 1},
    {D3DSIO_TEXREG2GB, "texreg2gb", 1, 1, kNone, 1},
    {D3DSIO_TEXM3x2PAD, "texm3x2pad", 1, 1, kNone, 1},
    {D3DSIO_TEXM3x2TEX, "texm3x2tex", 1, 1, kNone, 1},
    {D3DSIO_TEXM3x3PAD, "texm3x3pad", 1, 1, kNone, 1},
    {D3DSIO_TEXM3x3TEX, "texm3x3tex", 1, 1, kNone, 1},
    {D3DSIO_TEXM3x3DIFF, "texm3x3diff", 1, 1, kNone, 1},
    {D3DSIO_TEXM3x3SPEC, "texm3x3spec", 1, 2, kNone, 1},
    {D3DSIO_TEXM3x3VSPEC, "texm3x3vspec", 1, 1, kNone, 1},
    {D3DSIO_EXPP, "expp", 1, 1, 1, kNone},
    {D3DSIO_LOGP, "logp", 1, 1, 1, kNone},
    {D3DSIO_CND, "cnd", 1, 3, kNone, 1},
    {D3DSIO_DEF, "def", 1, 0, 1, 1},
    {D3DSIO_TEXREG2RGB, "texreg2rgb", 1, 1, kNone, 1},
    {D3DSIO_TEXDP3TEX, "texdp3tex", 1, 1, kNone, 1},
    {D3DSIO_TEXM3x2DEPTH, "texm3x2depth", 1, 1, kNone, 1},
    {D3DSIO_TEXDP3, "texdp3", 1, 1, kNone, 1},
    {D3DSIO_TEXM3x3, "texm3x3", 1, 1, kNone, 1},
    {D3DSIO_TEXDEPTH, "texdepth", 1, 0, kNone, 1},
    {D3DSIO_CMP, "cmp", 1, 3, kNone, 1},
    {D3DSIO_BEM, "bem", 1, 2, kNone, 1},
    {D3DSIO_DP2ADD, "dp2add", 1, 3, kNone, 2},
    {D3DSIO_DSX, "dsx", 1, 1, kNone, 2},
    {D3DSIO_DSY, "dsy", 1, 1, kNone, 2},
    {D3DSIO_TEXLDD, "texldd", 1, 4, kNone, 2},
    {D3DSIO_SETP, "setp", 1, 2, 2, 2},
    {D3DSIO_TEXLDL, "texldl", 1, 2, 3, 3},
    {D3DSIO_BREAKP, "breakp", 0, 1, 2, 2},
    {D3DSIO_PHASE, "phase", 0, 0, kNone, 1},
};

constexpr const char* kUsageNames[] = {"position", "blendweight", "blendindices", "normal",     "psize",
                                       "texcoord", "tangent",     "binormal",     "tessfactor", "positiont",
                                       "color",    "fog",         "depth",        "sample"};

} // namespace

const ShaderOpcodeInfo* shaderOpcodeInfo(uint16_t opcode)
{
    for (const ShaderOpcodeInfo& i : kOpcodes)
        if (i.opcode == opcode)
            return &i;
    return nullptr;
}

const ShaderOpcodeInfo* shaderOpcodeByName(std::string_view name)
{
    for (const ShaderOpcodeInfo& i : kOpcodes)
        if (name == i.name)
            return &i;
    return nullptr;
}

bool shaderOperandCounts(uint16_t opcode, bool pixel, unsigned major, unsigned minor, unsigned* dst, unsigned* src)
{
    const ShaderOpcodeInfo* info = shaderOpcodeInfo(opcode);
    if (!info)
        return false;
    const unsigned lowest = pixel ? info->psMajor : info->vsMajor;
    if (lowest == kNone || major < lowest)
        return false;
    *dst = info->dst;
    *src = info->src;
    if (pixel && major == 1)
    {
        // ps_1_4 reads a source for texcrd and texld; ps_1_1..1_3 name only the texture register.
        if ((opcode == D3DSIO_TEXCOORD || opcode == D3DSIO_TEX) && minor >= 4)
            *src = 1;
        // Texture-addressing instructions and texdepth belong to ps_1_x only; phase and bem to ps_1_4.
        if ((opcode == D3DSIO_PHASE || opcode == D3DSIO_BEM || opcode == D3DSIO_TEXDEPTH) && minor < 4)
            return false;
    }
    else if (pixel && major >= 2)
    {
        if (opcode == D3DSIO_TEX)
            *src = 2;
        if (opcode == D3DSIO_TEXKILL)
            return *dst = 1, *src = 0, true;
        if (opcode >= D3DSIO_TEXCOORD && opcode <= D3DSIO_TEXDEPTH && opcode != D3DSIO_TEX && opcode != D3DSIO_EXPP &&
            opcode != D3DSIO_LOGP && opcode != D3DSIO_CND && opcode != D3DSIO_DEF)
            return false;
        if (opcode == D3DSIO_PHASE || opcode == D3DSIO_BEM || opcode == D3DSIO_CND)
            return false;
    }
    if (opcode == D3DSIO_SINCOS && major >= 3)
        *src = 1;
    return true;
}

const char* declUsageName(unsigned usage)
{
    return usage < std::size(kUsageNames) ? kUsageNames[usage] : nullptr;
}

} // namespace plat::d3d9
