// The CTAB comment block of compiled shaders: the names, register sets, registers and types of a program's
// constants. Read with every offset, count and nesting checked; written by the HLSL route and by tests.
#pragma once

#include "plat/d3dx9shader.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace plat::d3d9
{

inline constexpr DWORD kCtabFourcc = MAKEFOURCC('C', 'T', 'A', 'B');

struct ConstantType
{
    WORD cls = D3DXPC_SCALAR;
    WORD type = D3DXPT_FLOAT;
    WORD rows = 1;
    WORD columns = 1;
    WORD elements = 1;
    struct Member;
    std::vector<Member> members;
};

struct ConstantType::Member
{
    std::string name;
    ConstantType type;
};

struct ConstantEntry
{
    std::string name;
    WORD registerSet = D3DXRS_FLOAT4;
    WORD registerIndex = 0;
    WORD registerCount = 0;
    ConstantType type;
    std::vector<DWORD> defaultValue; // empty: none
};

struct ConstantTableData
{
    std::string creator;
    DWORD version = 0;
    DWORD flags = 0;
    std::string target;
    std::vector<ConstantEntry> constants;
};

// Limits a table may not pass: structure nesting and the elements and members that handles are made for.
inline constexpr unsigned kMaxConstantNesting = 16;
inline constexpr size_t kMaxConstantNodes = 1u << 16;

// Reads the CTAB data (what follows the fourcc in the comment); false with a message when malformed.
bool parseConstantTable(const uint8_t* data, size_t size, ConstantTableData* out, std::string* error);
// The CTAB data for a table (without the fourcc), padded to whole tokens.
std::vector<DWORD> writeConstantTable(const ConstantTableData& table);
// The comment token, fourcc and data of a table, ready to follow a version token.
std::vector<DWORD> constantTableComment(const ConstantTableData& table);

// Registers one element of a type takes.
unsigned constantTypeRegisters(const ConstantType& type);

} // namespace plat::d3d9
