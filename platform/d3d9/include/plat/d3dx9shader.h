// The D3DX 9 shader calls: HLSL compilation, assembly, the constant table of compiled programs and the shader
// bytecode helpers. HLSL and shader assembly come back as Direct3D 9 shader tokens with their constant table, ready
// for CreateVertexShader / CreatePixelShader.
#pragma once

#include "plat/d3d9.h"

namespace plat
{

class ID3DXBuffer;

// Compile flags.
inline constexpr DWORD D3DXSHADER_DEBUG = 1u << 0;
inline constexpr DWORD D3DXSHADER_SKIPVALIDATION = 1u << 1;
inline constexpr DWORD D3DXSHADER_SKIPOPTIMIZATION = 1u << 2;
inline constexpr DWORD D3DXSHADER_PACKMATRIX_ROWMAJOR = 1u << 3;
inline constexpr DWORD D3DXSHADER_PACKMATRIX_COLUMNMAJOR = 1u << 4;
inline constexpr DWORD D3DXSHADER_PARTIALPRECISION = 1u << 5;
inline constexpr DWORD D3DXSHADER_FORCE_VS_SOFTWARE_NOOPT = 1u << 6;
inline constexpr DWORD D3DXSHADER_FORCE_PS_SOFTWARE_NOOPT = 1u << 7;
inline constexpr DWORD D3DXSHADER_NO_PRESHADER = 1u << 8;
inline constexpr DWORD D3DXSHADER_AVOID_FLOW_CONTROL = 1u << 9;
inline constexpr DWORD D3DXSHADER_PREFER_FLOW_CONTROL = 1u << 10;
inline constexpr DWORD D3DXSHADER_ENABLE_BACKWARDS_COMPATIBILITY = 1u << 12;
inline constexpr DWORD D3DXSHADER_IEEE_STRICTNESS = 1u << 13;
inline constexpr DWORD D3DXSHADER_OPTIMIZATION_LEVEL0 = 1u << 14;
inline constexpr DWORD D3DXSHADER_OPTIMIZATION_LEVEL1 = 0;
inline constexpr DWORD D3DXSHADER_OPTIMIZATION_LEVEL2 = (1u << 14) | (1u << 15);
inline constexpr DWORD D3DXSHADER_OPTIMIZATION_LEVEL3 = 1u << 15;
inline constexpr DWORD D3DXSHADER_USE_LEGACY_D3DX9_31_DLL = 1u << 16;

using D3DXHANDLE = const char*;

struct D3DXMACRO
{
    const char* Name;
    const char* Definition;
};

enum D3DXINCLUDE_TYPE : DWORD
{
    D3DXINC_LOCAL = 0,
    D3DXINC_SYSTEM = 1,
    D3DXINC_FORCE_DWORD = 0x7fffffff
};

// Supplies the files of #include directives; Close receives what Open handed out.
class ID3DXInclude
{
public:
    virtual HRESULT Open(D3DXINCLUDE_TYPE IncludeType, const char* pFileName, const void* pParentData,
                         const void** ppData, UINT* pBytes) = 0;
    virtual HRESULT Close(const void* pData) = 0;

protected:
    ~ID3DXInclude() = default;
};

enum D3DXREGISTER_SET : DWORD
{
    D3DXRS_BOOL = 0,
    D3DXRS_INT4 = 1,
    D3DXRS_FLOAT4 = 2,
    D3DXRS_SAMPLER = 3,
    D3DXRS_FORCE_DWORD = 0x7fffffff
};

enum D3DXPARAMETER_CLASS : DWORD
{
    D3DXPC_SCALAR = 0,
    D3DXPC_VECTOR = 1,
    D3DXPC_MATRIX_ROWS = 2,
    D3DXPC_MATRIX_COLUMNS = 3,
    D3DXPC_OBJECT = 4,
    D3DXPC_STRUCT = 5,
    D3DXPC_FORCE_DWORD = 0x7fffffff
};

enum D3DXPARAMETER_TYPE : DWORD
{
    D3DXPT_VOID = 0,
    D3DXPT_BOOL = 1,
    D3DXPT_INT = 2,
    D3DXPT_FLOAT = 3,
    D3DXPT_STRING = 4,
    D3DXPT_TEXTURE = 5,
    D3DXPT_TEXTURE1D = 6,
    D3DXPT_TEXTURE2D = 7,
    D3DXPT_TEXTURE3D = 8,
    D3DXPT_TEXTURECUBE = 9,
    D3DXPT_SAMPLER = 10,
    D3DXPT_SAMPLER1D = 11,
    D3DXPT_SAMPLER2D = 12,
    D3DXPT_SAMPLER3D = 13,
    D3DXPT_SAMPLERCUBE = 14,
    D3DXPT_PIXELSHADER = 15,
    D3DXPT_VERTEXSHADER = 16,
    D3DXPT_PIXELFRAGMENT = 17,
    D3DXPT_VERTEXFRAGMENT = 18,
    D3DXPT_UNSUPPORTED = 19,
    D3DXPT_FORCE_DWORD = 0x7fffffff
};

struct D3DXCONSTANTTABLE_DESC
{
    const char* Creator;
    DWORD Version;
    UINT Constants;
};

struct D3DXCONSTANT_DESC
{
    const char* Name;
    D3DXREGISTER_SET RegisterSet;
    UINT RegisterIndex;
    UINT RegisterCount;
    D3DXPARAMETER_CLASS Class;
    D3DXPARAMETER_TYPE Type;
    UINT Rows;
    UINT Columns;
    UINT Elements;
    UINT StructMembers;
    UINT Bytes;
    const void* DefaultValue;
};

inline constexpr IID IID_ID3DXConstantTable = {
    0xab3c758f, 0x093e, 0x4356, {0xb7, 0x62, 0x4d, 0xb1, 0x8f, 0x1b, 0x3a, 0x01}};

// The constants of a compiled program: its CTAB comment block. Handles are the table's own (from GetConstant,
// GetConstantByName, GetConstantElement) or names ("light.colour", "bones[3]").
class ID3DXConstantTable : public IUnknown
{
public:
    // The CTAB data as it stands in the shader.
    virtual void* GetBufferPointer() = 0;
    virtual DWORD GetBufferSize() = 0;
    virtual HRESULT GetDesc(D3DXCONSTANTTABLE_DESC* pDesc) = 0;
    // Fills at most *pCount descriptions (one for a constant that is not an array of samplers) and sets *pCount.
    virtual HRESULT GetConstantDesc(D3DXHANDLE hConstant, D3DXCONSTANT_DESC* pConstantDesc, UINT* pCount) = 0;
    // Sampler register of a sampler constant, or UINT(-1).
    virtual UINT GetSamplerIndex(D3DXHANDLE hConstant) = 0;
    // Constant Index of the table (hConstant null) or member Index of a structure; null when there is none.
    virtual D3DXHANDLE GetConstant(D3DXHANDLE hConstant, UINT Index) = 0;
    virtual D3DXHANDLE GetConstantByName(D3DXHANDLE hConstant, const char* pName) = 0;
    virtual D3DXHANDLE GetConstantElement(D3DXHANDLE hConstant, UINT Index) = 0;

protected:
    ~ID3DXConstantTable() = default;
};

// Compiles a function of HLSL source for a profile (vs_1_1 .. vs_3_0, ps_1_1 .. ps_3_0) into shader tokens. On
// failure the error buffer (when asked for) holds the messages as text; it may hold warnings on success.
HRESULT D3DXCompileShader(const char* pSrcData, UINT SrcDataLen, const D3DXMACRO* pDefines, ID3DXInclude* pInclude,
                          const char* pFunctionName, const char* pProfile, DWORD Flags, ID3DXBuffer** ppShader,
                          ID3DXBuffer** ppErrorMsgs, ID3DXConstantTable** ppConstantTable);
// Assembles vs_1_1 .. vs_3_0 / ps_1_1 .. ps_3_0 shader text into shader tokens.
HRESULT D3DXAssembleShader(const char* pSrcData, UINT SrcDataLen, const D3DXMACRO* pDefines, ID3DXInclude* pInclude,
                           DWORD Flags, ID3DXBuffer** ppShader, ID3DXBuffer** ppErrorMsgs);
// The constant table of shader tokens; D3DXERR_INVALIDDATA when they hold none or a malformed one.
HRESULT D3DXGetShaderConstantTable(const DWORD* pFunction, ID3DXConstantTable** ppConstantTable);
// Version token and size in bytes of shader tokens (0 when they are malformed).
DWORD D3DXGetShaderVersion(const DWORD* pFunction);
UINT D3DXGetShaderSize(const DWORD* pFunction);

} // namespace plat
