#include "device/State.h"

#include "resource/Buffer.h"
#include "resource/Image.h"
#include "resource/Shader.h"
#include "resource/Surface.h"
#include "resource/VertexDeclaration.h"

#include <cstring>

namespace plat::d3d9
{

float asFloat(DWORD v)
{
    float f;
    std::memcpy(&f, &v, 4);
    return f;
}

DWORD asDword(float f)
{
    DWORD v;
    std::memcpy(&v, &f, 4);
    return v;
}

void BoundSurface::reset(SurfaceBase* s)
{
    owner.reset(s ? s->image() : nullptr);
    surface = s;
}

namespace
{

D3DMATRIX identity()
{
    D3DMATRIX m{};
    m._11 = m._22 = m._33 = m._44 = 1.0f;
    return m;
}

} // namespace

void resetState(State& s, bool zEnable)
{
    auto& rs = s.renderStates;
    rs.fill(0);
    rs[D3DRS_ZENABLE] = zEnable ? D3DZB_TRUE : D3DZB_FALSE;
    rs[D3DRS_FILLMODE] = D3DFILL_SOLID;
    rs[D3DRS_SHADEMODE] = D3DSHADE_GOURAUD;
    rs[D3DRS_ZWRITEENABLE] = TRUE;
    rs[D3DRS_ALPHATESTENABLE] = FALSE;
    rs[D3DRS_LASTPIXEL] = TRUE;
    rs[D3DRS_SRCBLEND] = D3DBLEND_ONE;
    rs[D3DRS_DESTBLEND] = D3DBLEND_ZERO;
    rs[D3DRS_CULLMODE] = D3DCULL_CCW;
    rs[D3DRS_ZFUNC] = D3DCMP_LESSEQUAL;
    rs[D3DRS_ALPHAREF] = 0;
    rs[D3DRS_ALPHAFUNC] = D3DCMP_ALWAYS;
    rs[D3DRS_FOGCOLOR] = 0;
    rs[D3DRS_FOGTABLEMODE] = D3DFOG_NONE;
    rs[D3DRS_FOGSTART] = asDword(0.0f);
    rs[D3DRS_FOGEND] = asDword(1.0f);
    rs[D3DRS_FOGDENSITY] = asDword(1.0f);
    rs[D3DRS_STENCILFAIL] = D3DSTENCILOP_KEEP;
    rs[D3DRS_STENCILZFAIL] = D3DSTENCILOP_KEEP;
    rs[D3DRS_STENCILPASS] = D3DSTENCILOP_KEEP;
    rs[D3DRS_STENCILFUNC] = D3DCMP_ALWAYS;
    rs[D3DRS_STENCILMASK] = 0xFFFFFFFF;
    rs[D3DRS_STENCILWRITEMASK] = 0xFFFFFFFF;
    rs[D3DRS_TEXTUREFACTOR] = 0xFFFFFFFF;
    rs[D3DRS_CLIPPING] = TRUE;
    rs[D3DRS_LIGHTING] = TRUE;
    rs[D3DRS_FOGVERTEXMODE] = D3DFOG_NONE;
    rs[D3DRS_COLORVERTEX] = TRUE;
    rs[D3DRS_LOCALVIEWER] = TRUE;
    rs[D3DRS_DIFFUSEMATERIALSOURCE] = D3DMCS_COLOR1;
    rs[D3DRS_SPECULARMATERIALSOURCE] = D3DMCS_COLOR2;
    rs[D3DRS_AMBIENTMATERIALSOURCE] = D3DMCS_MATERIAL;
    rs[D3DRS_EMISSIVEMATERIALSOURCE] = D3DMCS_MATERIAL;
    rs[D3DRS_POINTSIZE] = asDword(1.0f);
    rs[D3DRS_POINTSIZE_MIN] = asDword(1.0f);
    rs[D3DRS_POINTSCALE_A] = asDword(1.0f);
    rs[D3DRS_POINTSCALE_B] = asDword(0.0f);
    rs[D3DRS_POINTSCALE_C] = asDword(0.0f);
    rs[D3DRS_MULTISAMPLEANTIALIAS] = TRUE;
    rs[D3DRS_MULTISAMPLEMASK] = 0xFFFFFFFF;
    rs[D3DRS_PATCHEDGESTYLE] = D3DPATCHEDGE_DISCRETE;
    rs[D3DRS_DEBUGMONITORTOKEN] = 0xBAADCAFE;
    rs[D3DRS_POINTSIZE_MAX] = asDword(64.0f);
    rs[D3DRS_COLORWRITEENABLE] = 0x0F;
    rs[D3DRS_TWEENFACTOR] = asDword(0.0f);
    rs[D3DRS_BLENDOP] = D3DBLENDOP_ADD;
    rs[D3DRS_POSITIONDEGREE] = D3DDEGREE_CUBIC;
    rs[D3DRS_NORMALDEGREE] = D3DDEGREE_LINEAR;
    rs[D3DRS_MINTESSELLATIONLEVEL] = asDword(1.0f);
    rs[D3DRS_MAXTESSELLATIONLEVEL] = asDword(1.0f);
    rs[D3DRS_ADAPTIVETESS_Z] = asDword(1.0f);
    rs[D3DRS_CCW_STENCILFAIL] = D3DSTENCILOP_KEEP;
    rs[D3DRS_CCW_STENCILZFAIL] = D3DSTENCILOP_KEEP;
    rs[D3DRS_CCW_STENCILPASS] = D3DSTENCILOP_KEEP;
    rs[D3DRS_CCW_STENCILFUNC] = D3DCMP_ALWAYS;
    rs[D3DRS_COLORWRITEENABLE1] = 0x0F;
    rs[D3DRS_COLORWRITEENABLE2] = 0x0F;
    rs[D3DRS_COLORWRITEENABLE3] = 0x0F;
    rs[D3DRS_BLENDFACTOR] = 0xFFFFFFFF;
    rs[D3DRS_SRCBLENDALPHA] = D3DBLEND_ONE;
    rs[D3DRS_DESTBLENDALPHA] = D3DBLEND_ZERO;
    rs[D3DRS_BLENDOPALPHA] = D3DBLENDOP_ADD;

    for (unsigned i = 0; i < kStages; ++i)
    {
        auto& t = s.stageStates[i];
        t.fill(0);
        t[D3DTSS_COLOROP] = i == 0 ? D3DTOP_MODULATE : D3DTOP_DISABLE;
        t[D3DTSS_COLORARG1] = D3DTA_TEXTURE;
        t[D3DTSS_COLORARG2] = D3DTA_CURRENT;
        t[D3DTSS_ALPHAOP] = i == 0 ? D3DTOP_SELECTARG1 : D3DTOP_DISABLE;
        t[D3DTSS_ALPHAARG1] = D3DTA_TEXTURE;
        t[D3DTSS_ALPHAARG2] = D3DTA_CURRENT;
        t[D3DTSS_TEXCOORDINDEX] = i;
        t[D3DTSS_TEXTURETRANSFORMFLAGS] = D3DTTFF_DISABLE;
        t[D3DTSS_COLORARG0] = D3DTA_CURRENT;
        t[D3DTSS_ALPHAARG0] = D3DTA_CURRENT;
        t[D3DTSS_RESULTARG] = D3DTA_CURRENT;
    }
    for (auto& sampler : s.samplerStates)
    {
        sampler.fill(0);
        sampler[D3DSAMP_ADDRESSU] = D3DTADDRESS_WRAP;
        sampler[D3DSAMP_ADDRESSV] = D3DTADDRESS_WRAP;
        sampler[D3DSAMP_ADDRESSW] = D3DTADDRESS_WRAP;
        sampler[D3DSAMP_MAGFILTER] = D3DTEXF_POINT;
        sampler[D3DSAMP_MINFILTER] = D3DTEXF_POINT;
        sampler[D3DSAMP_MIPFILTER] = D3DTEXF_NONE;
        sampler[D3DSAMP_MAXANISOTROPY] = 1;
    }
    s.view = s.projection = identity();
    s.textureMatrices.fill(identity());
    s.world.fill(identity());
    s.material = D3DMATERIAL9{};
    s.lights.clear();
    s.activeLightCount = 0;
    std::memset(s.clipPlanes, 0, sizeof s.clipPlanes);
    for (auto& t : s.textures)
        t.reset(nullptr);
    s.textureInterfaces.fill(nullptr);
    for (StreamSource& st : s.streams)
    {
        st.buffer.reset(nullptr);
        st.vertexBuffer = nullptr;
        st.offset = st.stride = 0;
        st.frequency = 1;
    }
    s.indices.reset(nullptr);
    s.indexBuffer = nullptr;
    s.declaration.reset(nullptr);
    s.fvf = 0;
    s.vertexShader.reset(nullptr);
    s.pixelShader.reset(nullptr);
    s.vertexShaderInterface = nullptr;
    s.pixelShaderInterface = nullptr;
    std::memset(s.vsFloat, 0, sizeof s.vsFloat);
    std::memset(s.vsInt, 0, sizeof s.vsInt);
    std::memset(s.vsBool, 0, sizeof s.vsBool);
    std::memset(s.psFloat, 0, sizeof s.psFloat);
    std::memset(s.psInt, 0, sizeof s.psInt);
    std::memset(s.psBool, 0, sizeof s.psBool);
    for (BoundSurface& rt : s.renderTargets)
        rt.reset(nullptr);
    s.depthStencil.reset(nullptr);
    s.clipStatus = {};
    s.currentPalette = 0xFFFF;
    s.nPatchSegments = 0;
}

} // namespace plat::d3d9
