// D3DXAssembleShader: shader assembly to tokens, through the same preprocessor as HLSL when the text has
// directives or macros are given.
#include "hlsl/Preprocessor.h"
#include "shader/Assembler.h"
#include "shader/D3dxBuffers.h"

#include "plat/d3dx9.h"

namespace plat
{

HRESULT D3DXAssembleShader(const char* pSrcData, UINT SrcDataLen, const D3DXMACRO* pDefines, ID3DXInclude* pInclude,
                           DWORD, ID3DXBuffer** ppShader, ID3DXBuffer** ppErrorMsgs)
{
    if (ppShader)
        *ppShader = nullptr;
    if (ppErrorMsgs)
        *ppErrorMsgs = nullptr;
    if (!pSrcData || !ppShader)
        return D3DERR_INVALIDCALL;
    std::string text(pSrcData, SrcDataLen);
    std::string errors;
    if (d3d9::needsPreprocessing(text, pDefines) && !d3d9::preprocess(&text, pDefines, pInclude, true, &errors))
    {
        d3d9::giveText(errors, ppErrorMsgs);
        return D3DXERR_INVALIDDATA;
    }
    std::vector<DWORD> tokens;
    if (!d3d9::assembleShader(text, &tokens, &errors))
    {
        d3d9::giveText(errors, ppErrorMsgs);
        return D3DXERR_INVALIDDATA;
    }
    return d3d9::giveBytes(tokens.data(), tokens.size() * sizeof(DWORD), ppShader);
}

} // namespace plat
