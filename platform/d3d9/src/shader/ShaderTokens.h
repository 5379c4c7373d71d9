// The Direct3D 9 shader token format: instruction, parameter, declaration and comment tokens, the register files
// and the instruction set with the operand counts that the assembler, the reader and the writer share.
#pragma once

#include "plat/d3d9.h"

#include <cstdint>
#include <string_view>

namespace plat::d3d9
{

// Instruction opcodes (low 16 bits of an instruction token).
enum ShaderOpcode : uint16_t
{
    D3DSIO_NOP = 0,
    D3DSIO_MOV = 1,
    D3DSIO_ADD = 2,
    D3DSIO_SUB = 3,
    D3DSIO_MAD = 4,
    D3DSIO_MUL = 5,
    D3DSIO_RCP = 6,
    D3DSIO_RSQ = 7,
    D3DSIO_DP3 = 8,
    D3DSIO_DP4 = 9,
    D3DSIO_MIN = 10,
    D3DSIO_MAX = 11,
    D3DSIO_SLT = 12,
    D3DSIO_SGE = 13,
    D3DSIO_EXP = 14,
    D3DSIO_LOG = 15,
    D3DSIO_LIT = 16,
    D3DSIO_DST = 17,
    D3DSIO_LRP = 18,
    D3DSIO_FRC = 19,
    D3DSIO_M4x4 = 20,
    D3DSIO_M4x3 = 21,
    D3DSIO_M3x4 = 22,
    D3DSIO_M3x3 = 23,
    D3DSIO_M3x2 = 24,
    D3DSIO_CALL = 25,
    D3DSIO_CALLNZ = 26,
    D3DSIO_LOOP = 27,
    D3DSIO_RET = 28,
    D3DSIO_ENDLOOP = 29,
    D3DSIO_LABEL = 30,
    D3DSIO_DCL = 31,
    D3DSIO_POW = 32,
    D3DSIO_CRS = 33,
    D3DSIO_SGN = 34,
    D3DSIO_ABS = 35,
    D3DSIO_NRM = 36,
    D3DSIO_SINCOS = 37,
    D3DSIO_REP = 38,
    D3DSIO_ENDREP = 39,
    D3DSIO_IF = 40,
    D3DSIO_IFC = 41,
    D3DSIO_ELSE = 42,
    D3DSIO_ENDIF = 43,
    D3DSIO_BREAK = 44,
    D3DSIO_BREAKC = 45,
    D3DSIO_MOVA = 46,
    D3DSIO_DEFB = 47,
    D3DSIO_DEFI = 48,
    D3DSIO_TEXCOORD = 64,
    D3DSIO_TEXKILL = 65,
    D3DSIO_TEX = 66,
    D3DSIO_TEXBEM = 67,
    D3DSIO_TEXBEML = 68,
    D3DSIO_TEXREG2AR = 69,
    D3DSIO_TEXREG2GB = 70,
    D3DSIO_TEXM3x2PAD = 71,
    D3DSIO_TEXM3x2TEX = 72,
    D3DSIO_TEXM3x3PAD = 73,
    D3DSIO_TEXM3x3TEX = 74,
    D3DSIO_TEXM3x3DIFF = 75,
    D3DSIO_TEXM3x3SPEC = 76,
    D3DSIO_TEXM3x3VSPEC = 77,
    D3DSIO_EXPP = 78,
    D3DSIO_LOGP = 79,
    D3DSIO_CND = 80,
    D3DSIO_DEF = 81,
    D3DSIO_TEXREG2RGB = 82,
    D3DSIO_TEXDP3TEX = 83,
    D3DSIO_TEXM3x2DEPTH = 84,
    D3DSIO_TEXDP3 = 85,
    D3DSIO_TEXM3x3 = 86,
    D3DSIO_TEXDEPTH = 87,
    D3DSIO_CMP = 88,
    D3DSIO_BEM = 89,
    D3DSIO_DP2ADD = 90,
    D3DSIO_DSX = 91,
    D3DSIO_DSY = 92,
    D3DSIO_TEXLDD = 93,
    D3DSIO_SETP = 94,
    D3DSIO_TEXLDL = 95,
    D3DSIO_BREAKP = 96,
    D3DSIO_PHASE = 0xFFFD,
    D3DSIO_COMMENT = 0xFFFE,
    D3DSIO_END = 0xFFFF,
};

inline constexpr DWORD D3DSI_OPCODE_MASK = 0x0000FFFF;
inline constexpr DWORD D3DSI_INSTLENGTH_SHIFT = 24;
inline constexpr DWORD D3DSI_INSTLENGTH_MASK = 0x0F000000;
inline constexpr DWORD D3DSHADER_INSTRUCTION_PREDICATED = 0x10000000;
inline constexpr DWORD D3DSI_COISSUE = 0x40000000;
inline constexpr DWORD D3DSI_COMMENTSIZE_SHIFT = 16;
inline constexpr DWORD D3DSI_COMMENTSIZE_MASK = 0x7FFF0000;
inline constexpr DWORD D3DSHADER_COMPARISON_SHIFT = 16;
inline constexpr DWORD D3DSI_TEXLD_PROJECT = 1u << 16;
inline constexpr DWORD D3DSI_TEXLD_BIAS = 2u << 16;
inline constexpr DWORD D3DSHADER_END = 0x0000FFFF;

// Comparisons of ifc, breakc and setp.
enum ShaderComparison : uint8_t
{
    D3DSPC_GT = 1,
    D3DSPC_EQ = 2,
    D3DSPC_GE = 3,
    D3DSPC_LT = 4,
    D3DSPC_NE = 5,
    D3DSPC_LE = 6,
};

// Register files (bits 28-30 and 11-12 of a parameter token).
enum ShaderRegister : uint8_t
{
    D3DSPR_TEMP = 0,
    D3DSPR_INPUT = 1,
    D3DSPR_CONST = 2,
    D3DSPR_ADDR = 3, // a0 in vertex shaders, t# (D3DSPR_TEXTURE) in pixel shaders
    D3DSPR_RASTOUT = 4,
    D3DSPR_ATTROUT = 5,
    D3DSPR_OUTPUT = 6, // oT# before vs_3_0, o# from vs_3_0
    D3DSPR_CONSTINT = 7,
    D3DSPR_COLOROUT = 8,
    D3DSPR_DEPTHOUT = 9,
    D3DSPR_SAMPLER = 10,
    D3DSPR_CONST2 = 11,
    D3DSPR_CONST3 = 12,
    D3DSPR_CONST4 = 13,
    D3DSPR_CONSTBOOL = 14,
    D3DSPR_LOOP = 15,
    D3DSPR_TEMPFLOAT16 = 16,
    D3DSPR_MISCTYPE = 17,
    D3DSPR_LABEL = 18,
    D3DSPR_PREDICATE = 19,
};
inline constexpr uint8_t D3DSPR_TEXTURE = D3DSPR_ADDR;
inline constexpr uint8_t D3DSPR_TEXCRDOUT = D3DSPR_OUTPUT;

// Registers of D3DSPR_RASTOUT and D3DSPR_MISCTYPE.
inline constexpr DWORD D3DSRO_POSITION = 0, D3DSRO_FOG = 1, D3DSRO_POINT_SIZE = 2;
inline constexpr DWORD D3DSMO_POSITION = 0, D3DSMO_FACE = 1;

inline constexpr DWORD D3DSP_REGNUM_MASK = 0x000007FF;
inline constexpr DWORD D3DSHADER_ADDRMODE_RELATIVE = 1u << 13;
inline constexpr DWORD D3DSP_WRITEMASK_SHIFT = 16;
inline constexpr DWORD D3DSP_WRITEMASK_ALL = 0x000F0000;
inline constexpr DWORD D3DSP_DSTMOD_SHIFT = 20;
inline constexpr DWORD D3DSP_DSTSHIFT_SHIFT = 24;
inline constexpr DWORD D3DSP_SWIZZLE_SHIFT = 16;
inline constexpr DWORD D3DSP_SRCMOD_SHIFT = 24;
inline constexpr DWORD D3DSP_NOSWIZZLE = 0x00E40000; // xyzw

// Result modifiers (bits 20-23 of a destination token).
inline constexpr uint8_t D3DSPDM_SATURATE = 1, D3DSPDM_PARTIALPRECISION = 2, D3DSPDM_MSAMPCENTROID = 4;

// Source modifiers (bits 24-27 of a source token).
enum ShaderSourceModifier : uint8_t
{
    D3DSPSM_NONE = 0,
    D3DSPSM_NEG = 1,
    D3DSPSM_BIAS = 2,
    D3DSPSM_BIASNEG = 3,
    D3DSPSM_SIGN = 4,
    D3DSPSM_SIGNNEG = 5,
    D3DSPSM_COMP = 6,
    D3DSPSM_X2 = 7,
    D3DSPSM_X2NEG = 8,
    D3DSPSM_DZ = 9,
    D3DSPSM_DW = 10,
    D3DSPSM_ABS = 11,
    D3DSPSM_ABSNEG = 12,
    D3DSPSM_NOT = 13,
};

// Declaration token: usage in bits 0-4, usage index in bits 16-19, sampler kind in bits 27-30.
inline constexpr DWORD D3DSP_DCL_USAGEINDEX_SHIFT = 16;
inline constexpr DWORD D3DSP_TEXTURETYPE_SHIFT = 27;
enum ShaderSamplerType : uint8_t
{
    D3DSTT_UNKNOWN = 0,
    D3DSTT_1D = 1,
    D3DSTT_2D = 2,
    D3DSTT_CUBE = 3,
    D3DSTT_VOLUME = 4,
};

// Composition of tokens.
inline constexpr DWORD registerBits(uint8_t type, DWORD number)
{
    return 0x80000000u | ((DWORD(type) & 7) << 28) | ((DWORD(type) & 0x18) << 8) | (number & D3DSP_REGNUM_MASK);
}
inline constexpr uint8_t registerType(DWORD token)
{
    return uint8_t(((token >> 28) & 7) | ((token >> 8) & 0x18));
}
inline constexpr DWORD commentToken(DWORD dwords)
{
    return (dwords << D3DSI_COMMENTSIZE_SHIFT) | D3DSIO_COMMENT;
}

// What the instruction set says about one opcode: its assembler name, destination (0 or 1) and source count, and
// the lowest shader models that have it (0xFF: not in that kind of shader). Counts of the ps_1_x texture
// instructions depend on the version: see shaderOperandCounts.
struct ShaderOpcodeInfo
{
    uint16_t opcode;
    const char* name;
    uint8_t dst;
    uint8_t src;
    uint8_t vsMajor; // lowest vertex shader major version (1, 2, 3) or 0xFF
    uint8_t psMajor; // lowest pixel shader major version or 0xFF
};

const ShaderOpcodeInfo* shaderOpcodeInfo(uint16_t opcode);
const ShaderOpcodeInfo* shaderOpcodeByName(std::string_view name);
// Destination and source counts of an instruction in a shader of a version.
bool shaderOperandCounts(uint16_t opcode, bool pixel, unsigned major, unsigned minor, unsigned* dst, unsigned* src);

// Names of declaration usages ("position", "texcoord"...) as the assembler writes them after "dcl_".
const char* declUsageName(unsigned usage);

} // namespace plat::d3d9
