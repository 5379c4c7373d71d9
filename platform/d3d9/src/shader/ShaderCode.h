// Shader bytecode read into instructions: every token checked against the version's instruction set, register
// files and nesting rules before anything uses it.
#pragma once

#include "shader/ShaderTokens.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace plat::d3d9
{

struct ShaderRegisterRef
{
    uint8_t type = 0;
    uint32_t number = 0;
    bool relative = false;
    uint8_t relType = D3DSPR_ADDR; // a0 or aL
    uint32_t relNumber = 0;
    uint8_t relComponent = 0; // 0..3
};

struct ShaderSource : ShaderRegisterRef
{
    uint8_t swizzle = 0xE4; // two bits per component, x first
    uint8_t modifier = D3DSPSM_NONE;
    unsigned component(unsigned i) const { return (swizzle >> (2 * i)) & 3; }
};

struct ShaderDest : ShaderRegisterRef
{
    uint8_t mask = 0xF;
    uint8_t modifiers = 0; // D3DSPDM_*
    int8_t shift = 0;      // scale by 2^shift (ps_1_x)
};

struct ShaderInstruction
{
    uint16_t opcode = D3DSIO_NOP;
    uint8_t control = 0; // comparison or texld variant
    bool coissue = false;
    bool predicated = false;
    bool hasDst = false;
    uint8_t srcCount = 0;
    ShaderDest dst;
    ShaderSource predicate;
    ShaderSource src[4];
    // dcl
    uint8_t usage = 0;
    uint8_t usageIndex = 0;
    uint8_t samplerType = D3DSTT_UNKNOWN;
    // def, defi, defb
    DWORD values[4] = {};
    size_t token = 0; // position in the stream
};

struct ShaderComment
{
    size_t offset = 0; // token index of the first data token
    size_t size = 0;   // data tokens
};

struct ShaderCode
{
    DWORD version = 0;
    bool pixel = false;
    unsigned major = 0;
    unsigned minor = 0;
    std::vector<ShaderInstruction> instructions;
    std::vector<ShaderComment> comments;
    const DWORD* tokens = nullptr;
    size_t tokenCount = 0; // up to and including the end token
};

// Limits of what the reader accepts (the largest register file of each kind across the versions).
inline constexpr size_t kMaxShaderTokens = 1u << 20;
inline constexpr unsigned kMaxFlowDepth = 64;

// Reads a shader of at most maxTokens tokens; false with a message (naming the token) when it is malformed.
bool readShader(const DWORD* tokens, size_t maxTokens, ShaderCode* out, std::string* error);

// Data of the first comment with a four-character code, or null.
const DWORD* findShaderComment(const ShaderCode& code, DWORD fourcc, size_t* dwords);

} // namespace plat::d3d9
