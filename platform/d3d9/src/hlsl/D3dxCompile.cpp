// D3DXCompileShader over the HLSL route.
#include "hlsl/HlslCompiler.h"
#include "shader/D3dxBuffers.h"

#include "plat/d3dx9.h"

namespace plat
{

HRESULT D3DXCompileShader(const char* pSrcData, UINT SrcDataLen, const D3DXMACRO* pDefines, ID3DXInclude* pInclude,
                          const char* pFunctionName, const char* pProfile, DWORD Flags, ID3DXBuffer** ppShader,
                          ID3DXBuffer** ppErrorMsgs, ID3DXConstantTable** ppConstantTable)
{
    if (ppShader)
        *ppShader = nullptr;
    if (ppErrorMsgs)
        *ppErrorMsgs = nullptr;
    if (ppConstantTable)
        *ppConstantTable = nullptr;
    if (!pSrcData || !pFunctionName || !pProfile)
        return D3DERR_INVALIDCALL;
    d3d9::HlslCompileRequest request;
    request.source = std::string_view(pSrcData, SrcDataLen);
    request.defines = pDefines;
    request.include = pInclude;
    request.entryPoint = pFunctionName;
    request.profile = pProfile;
    request.flags = Flags;
    std::vector<DWORD> tokens;
    std::string messages;
    HRESULT hr;
    try
    {
        hr = d3d9::compileHlsl(request, &tokens, &messages);
    }
    catch (const std::bad_alloc&)
    {
        return E_OUTOFMEMORY;
    }
    if (!messages.empty())
        d3d9::giveText(messages, ppErrorMsgs);
    if (FAILED(hr))
        return hr;
    if (ppShader && FAILED(hr = d3d9::giveBytes(tokens.data(), tokens.size() * sizeof(DWORD), ppShader)))
        return hr;
    if (ppConstantTable && FAILED(hr = D3DXGetShaderConstantTable(tokens.data(), ppConstantTable)))
    {
        d3d9::safeReleaseBuffer(ppShader);
        return hr;
    }
    return D3D_OK;
}

} // namespace plat
