// The fixed-function state reduced to the program keys and the uniform blocks.
#include "device/Device.h"

#include "resource/Image.h"
#include "resource/VertexDeclaration.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace plat::d3d9
{

namespace
{

void colour(D3DCOLOR c, float out[4])
{
    out[0] = float((c >> 16) & 0xFF) / 255.0f;
    out[1] = float((c >> 8) & 0xFF) / 255.0f;
    out[2] = float(c & 0xFF) / 255.0f;
    out[3] = float((c >> 24) & 0xFF) / 255.0f;
}

void copyColour(const D3DCOLORVALUE& c, float out[4])
{
    out[0] = c.r;
    out[1] = c.g;
    out[2] = c.b;
    out[3] = c.a;
}

D3DMATRIX multiply(const D3DMATRIX& a, const D3DMATRIX& b)
{
    D3DMATRIX r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] + a.m[i][3] * b.m[3][j];
    return r;
}

// Arguments an operation reads: bit 0 arg0, bit 1 arg1, bit 2 arg2.
unsigned argumentsUsed(DWORD op)
{
    switch (op)
    {
    case D3DTOP_SELECTARG1:
        return 2;
    case D3DTOP_SELECTARG2:
        return 4;
    case D3DTOP_MULTIPLYADD:
    case D3DTOP_LERP:
        return 7;
    case D3DTOP_DISABLE:
    case D3DTOP_BUMPENVMAP:
    case D3DTOP_BUMPENVMAPLUMINANCE:
    case D3DTOP_PREMODULATE:
        return 0;
    default:
        return 6;
    }
}

uint8_t samplerKind(const Image* image)
{
    if (!image)
        return uint8_t(SamplerKind::None);
    switch (image->kind())
    {
    case Image::Kind::Cube:
        return uint8_t(SamplerKind::Cube);
    case Image::Kind::Volume:
        return uint8_t(SamplerKind::Volume);
    default:
        return uint8_t(SamplerKind::Texture2D);
    }
}

unsigned activeStages(const State& s)
{
    unsigned n = 0;
    while (n < kStages && s.stageStates[n][D3DTSS_COLOROP] != D3DTOP_DISABLE)
        ++n;
    return n;
}

} // namespace

void Device::buildVertexKey(VertexKey& k) const
{
    k = VertexKey{};
    const VertexDeclaration* decl = state_.declaration.get();
    if (!decl)
        return;
    const auto& rs = state_.renderStates;
    k.positionT = decl->find(D3DDECLUSAGE_POSITIONT, 0) != nullptr;
    k.normal = decl->find(D3DDECLUSAGE_NORMAL, 0) != nullptr;
    k.colour[0] = decl->find(D3DDECLUSAGE_COLOR, 0) != nullptr;
    k.colour[1] = decl->find(D3DDECLUSAGE_COLOR, 1) != nullptr;
    k.pointSize = decl->find(D3DDECLUSAGE_PSIZE, 0) != nullptr;
    for (unsigned i = 0; i < 8; ++i)
        k.texInputDims[i] = decl->texDims(i);
    const unsigned stages = activeStages(state_);
    k.stages = uint8_t(stages);
    bool generates = false;
    for (unsigned i = 0; i < stages; ++i)
    {
        const auto& t = state_.stageStates[i];
        VertexKey::Stage& st = k.stage[i];
        st.source = uint8_t(t[D3DTSS_TEXCOORDINDEX] & 7);
        const DWORD flags = t[D3DTSS_TEXTURETRANSFORMFLAGS];
        st.projected = (flags & D3DTTFF_PROJECTED) ? 1 : 0;
        if (!k.positionT)
        {
            st.gen = uint8_t(std::min<DWORD>((t[D3DTSS_TEXCOORDINDEX] >> 16) & 0xF, 5));
            st.count = uint8_t(std::min<DWORD>(flags & 0xFF, 4));
            generates = generates || st.gen;
        }
    }
    if (!k.positionT)
    {
        k.lighting = rs[D3DRS_LIGHTING] ? 1 : 0;
        if (k.lighting)
        {
            k.specular = rs[D3DRS_SPECULARENABLE] ? 1 : 0;
            if (rs[D3DRS_COLORVERTEX])
            {
                k.materialSource[0] = uint8_t(rs[D3DRS_DIFFUSEMATERIALSOURCE] & 3);
                k.materialSource[1] = uint8_t(rs[D3DRS_AMBIENTMATERIALSOURCE] & 3);
                k.materialSource[2] = uint8_t(rs[D3DRS_SPECULARMATERIALSOURCE] & 3);
                k.materialSource[3] = uint8_t(rs[D3DRS_EMISSIVEMATERIALSOURCE] & 3);
            }
            for (unsigned i = 0; i < state_.activeLightCount; ++i)
                k.lightType[i] = uint8_t(state_.lights.at(state_.activeLights[i]).light.Type);
        }
        if (k.lighting || generates)
        {
            k.localViewer = rs[D3DRS_LOCALVIEWER] ? 1 : 0;
            k.normalize = rs[D3DRS_NORMALIZENORMALS] ? 1 : 0;
        }
        k.pointScale = rs[D3DRS_POINTSCALEENABLE] ? 1 : 0;
        k.clipping = rs[D3DRS_CLIPPING] && (rs[D3DRS_CLIPPLANEENABLE] & 0x3F) ? 1 : 0;
    }
    if (rs[D3DRS_FOGENABLE])
    {
        if (rs[D3DRS_FOGTABLEMODE] != D3DFOG_NONE)
            k.fog = 5;
        else if (rs[D3DRS_FOGVERTEXMODE] >= D3DFOG_EXP && rs[D3DRS_FOGVERTEXMODE] <= D3DFOG_LINEAR)
        {
            k.fog = uint8_t(rs[D3DRS_FOGVERTEXMODE] + 1);
            k.rangeFog = rs[D3DRS_RANGEFOGENABLE] ? 1 : 0;
        }
        else
            k.fog = 1;
    }
}

uint8_t Device::pixelFogMode() const
{
    const auto& rs = state_.renderStates;
    if (!rs[D3DRS_FOGENABLE])
        return 0;
    const DWORD table = rs[D3DRS_FOGTABLEMODE];
    return table >= D3DFOG_EXP && table <= D3DFOG_LINEAR ? uint8_t(table + 1) : 1;
}

void Device::buildFragmentKey(FragmentKey& k, bool points) const
{
    k = FragmentKey{};
    const auto& rs = state_.renderStates;
    const unsigned stages = activeStages(state_);
    const VertexDeclaration* decl = state_.declaration.get();
    for (unsigned i = 0; i < stages; ++i)
    {
        const auto& t = state_.stageStates[i];
        FragmentKey::Stage& st = k.stage[i];
        st.colourOp = uint8_t(std::min<DWORD>(t[D3DTSS_COLOROP], D3DTOP_LERP));
        const unsigned colourArgs = argumentsUsed(st.colourOp);
        const DWORD colourSrc[3] = {t[D3DTSS_COLORARG0], t[D3DTSS_COLORARG1], t[D3DTSS_COLORARG2]};
        for (unsigned a = 0; a < 3; ++a)
            if (colourArgs & (1u << a))
                st.colourArg[a] = uint8_t(colourSrc[a] & 0x3F);
        const DWORD alphaOp = std::min<DWORD>(t[D3DTSS_ALPHAOP], D3DTOP_LERP);
        st.alphaOp = uint8_t(alphaOp);
        const unsigned alphaArgs = argumentsUsed(alphaOp);
        const DWORD alphaSrc[3] = {t[D3DTSS_ALPHAARG0], t[D3DTSS_ALPHAARG1], t[D3DTSS_ALPHAARG2]};
        for (unsigned a = 0; a < 3; ++a)
            if (alphaArgs & (1u << a))
                st.alphaArg[a] = uint8_t(alphaSrc[a] & 0x3F);
        st.resultTemp = (t[D3DTSS_RESULTARG] & D3DTA_SELECTMASK) == D3DTA_TEMP ? 1 : 0;
        st.texture = samplerKind(state_.textures[i].get());
        const DWORD flags = t[D3DTSS_TEXTURETRANSFORMFLAGS];
        if ((flags & D3DTTFF_PROJECTED) && !points)
        {
            DWORD count = flags & 0xFF;
            if (count == 0 || count > 4)
            {
                const DWORD gen = (t[D3DTSS_TEXCOORDINDEX] >> 16) & 0xF;
                count = gen ? 3 : (decl ? decl->texDims(t[D3DTSS_TEXCOORDINDEX] & 7) : 0);
            }
            st.projectDivide = uint8_t(count);
        }
    }
    if (rs[D3DRS_ALPHATESTENABLE] && rs[D3DRS_ALPHAFUNC] != D3DCMP_ALWAYS && rs[D3DRS_ALPHAFUNC] >= D3DCMP_NEVER &&
        rs[D3DRS_ALPHAFUNC] <= D3DCMP_ALWAYS)
        k.alphaFunc = uint8_t(rs[D3DRS_ALPHAFUNC]);
    k.fog = pixelFogMode();
    k.specular = rs[D3DRS_SPECULARENABLE] ? 1 : 0;
    k.flat = rs[D3DRS_SHADEMODE] == D3DSHADE_FLAT ? 1 : 0;
    k.pointSprite = points && rs[D3DRS_POINTSPRITEENABLE] ? 1 : 0;
}

void Device::fillTransformBlock(TransformBlock& b) const
{
    const D3DMATRIX& world = state_.world[0];
    const D3DMATRIX wv = multiply(world, state_.view);
    std::memcpy(b.worldView, wv.m, sizeof b.worldView);
    std::memcpy(b.proj, state_.projection.m, sizeof b.proj);
    std::memcpy(b.world, world.m, sizeof b.world);
    // Normals go through the inverse transpose of the world-view 3x3.
    const float(*m)[4] = wv.m;
    const float c00 = m[1][1] * m[2][2] - m[1][2] * m[2][1];
    const float c01 = m[1][2] * m[2][0] - m[1][0] * m[2][2];
    const float c02 = m[1][0] * m[2][1] - m[1][1] * m[2][0];
    const float det = m[0][0] * c00 + m[0][1] * c01 + m[0][2] * c02;
    const float inv = std::fabs(det) > 1e-20f ? 1.0f / det : 0.0f;
    // Cofactor matrix divided by the determinant is the inverse transpose.
    const float n[3][3] = {
        {c00 * inv, c01 * inv, c02 * inv},
        {(m[0][2] * m[2][1] - m[0][1] * m[2][2]) * inv, (m[0][0] * m[2][2] - m[0][2] * m[2][0]) * inv,
         (m[0][1] * m[2][0] - m[0][0] * m[2][1]) * inv},
        {(m[0][1] * m[1][2] - m[0][2] * m[1][1]) * inv, (m[0][2] * m[1][0] - m[0][0] * m[1][2]) * inv,
         (m[0][0] * m[1][1] - m[0][1] * m[1][0]) * inv}};
    for (int row = 0; row < 3; ++row)
    {
        b.normal[row * 4 + 0] = n[row][0];
        b.normal[row * 4 + 1] = n[row][1];
        b.normal[row * 4 + 2] = n[row][2];
        b.normal[row * 4 + 3] = 0.0f;
    }
}

void Device::fillLightingBlock(LightingBlock& b) const
{
    std::memset(&b, 0, sizeof b);
    const D3DMATRIX& v = state_.view;
    for (unsigned i = 0; i < state_.activeLightCount; ++i)
    {
        const D3DLIGHT9& l = state_.lights.at(state_.activeLights[i]).light;
        LightRecord& r = b.lights[i];
        copyColour(l.Diffuse, r.diffuse);
        copyColour(l.Specular, r.specular);
        copyColour(l.Ambient, r.ambient);
        const float p[3] = {l.Position.x, l.Position.y, l.Position.z};
        for (int c = 0; c < 3; ++c)
            r.position[c] = p[0] * v.m[0][c] + p[1] * v.m[1][c] + p[2] * v.m[2][c] + v.m[3][c];
        r.position[3] = 1.0f;
        const float d[3] = {l.Direction.x, l.Direction.y, l.Direction.z};
        float dv[3];
        for (int c = 0; c < 3; ++c)
            dv[c] = d[0] * v.m[0][c] + d[1] * v.m[1][c] + d[2] * v.m[2][c];
        const float len = std::sqrt(dv[0] * dv[0] + dv[1] * dv[1] + dv[2] * dv[2]);
        for (int c = 0; c < 3; ++c)
            r.direction[c] = len > 0 ? dv[c] / len : 0.0f;
        r.attenuation[0] = l.Range;
        r.attenuation[1] = l.Attenuation0;
        r.attenuation[2] = l.Attenuation1;
        r.attenuation[3] = l.Attenuation2;
        r.spot[0] = l.Falloff;
        r.spot[1] = std::cos(l.Theta * 0.5f);
        r.spot[2] = std::cos(l.Phi * 0.5f);
    }
    const D3DMATERIAL9& m = state_.material;
    copyColour(m.Diffuse, b.matDiffuse);
    copyColour(m.Ambient, b.matAmbient);
    copyColour(m.Specular, b.matSpecular);
    copyColour(m.Emissive, b.matEmissive);
    const auto& rs = state_.renderStates;
    colour(rs[D3DRS_AMBIENT], b.globalAmbient);
    b.fog[0] = asFloat(rs[D3DRS_FOGSTART]);
    b.fog[1] = asFloat(rs[D3DRS_FOGEND]);
    b.fog[2] = asFloat(rs[D3DRS_FOGDENSITY]);
    b.fog[3] = m.Power;
    b.point[0] = asFloat(rs[D3DRS_POINTSIZE]);
    b.point[1] = asFloat(rs[D3DRS_POINTSIZE_MIN]);
    b.point[2] = std::min(asFloat(rs[D3DRS_POINTSIZE_MAX]), caps_.MaxPointSize);
    b.pointScale[0] = asFloat(rs[D3DRS_POINTSCALE_A]);
    b.pointScale[1] = asFloat(rs[D3DRS_POINTSCALE_B]);
    b.pointScale[2] = asFloat(rs[D3DRS_POINTSCALE_C]);
    b.pointScale[3] = float(state_.viewport.Height);
}

void Device::fillFragmentBlock(FragmentBlock& b) const
{
    const auto& rs = state_.renderStates;
    colour(rs[D3DRS_TEXTUREFACTOR], b.textureFactor);
    for (unsigned i = 0; i < kStages; ++i)
    {
        const auto& t = state_.stageStates[i];
        colour(t[D3DTSS_CONSTANT], b.constants[i]);
        b.bumpMatrix[i][0] = asFloat(t[D3DTSS_BUMPENVMAT00]);
        b.bumpMatrix[i][1] = asFloat(t[D3DTSS_BUMPENVMAT01]);
        b.bumpMatrix[i][2] = asFloat(t[D3DTSS_BUMPENVMAT10]);
        b.bumpMatrix[i][3] = asFloat(t[D3DTSS_BUMPENVMAT11]);
        b.bumpLuminance[i][0] = asFloat(t[D3DTSS_BUMPENVLSCALE]);
        b.bumpLuminance[i][1] = asFloat(t[D3DTSS_BUMPENVLOFFSET]);
        b.bumpLuminance[i][2] = b.bumpLuminance[i][3] = 0.0f;
    }
    colour(rs[D3DRS_FOGCOLOR], b.fogColour);
    b.fogColour[3] = float(rs[D3DRS_ALPHAREF] & 0xFF);
    b.fog[0] = asFloat(rs[D3DRS_FOGSTART]);
    b.fog[1] = asFloat(rs[D3DRS_FOGEND]);
    b.fog[2] = asFloat(rs[D3DRS_FOGDENSITY]);
    // Table fog reads the eye distance (w) under a perspective projection, the depth otherwise.
    b.fog[3] = state_.projection._34 != 0.0f ? 1.0f : 0.0f;
    b.pixelFog[0] = pixelFogMode();
    b.pixelFog[1] = b.pixelFog[2] = b.pixelFog[3] = 0;
}

void Device::fillDeviceBlock(DeviceBlock& b) const
{
    const D3DVIEWPORT9& v = state_.viewport;
    b.viewport[0] = float(v.X);
    b.viewport[1] = float(v.Y);
    b.viewport[2] = float(v.Width);
    b.viewport[3] = float(v.Height);
    b.viewportInv[0] = v.Width ? 1.0f / float(v.Width) : 0.0f;
    b.viewportInv[1] = v.Height ? 1.0f / float(v.Height) : 0.0f;
    b.viewportInv[2] = v.MinZ;
    b.viewportInv[3] = v.MaxZ;
    std::memcpy(b.clipPlanes, state_.clipPlanes, sizeof b.clipPlanes);
    const auto& rs = state_.renderStates;
    b.alphaTest[0] =
        rs[D3DRS_ALPHATESTENABLE] && rs[D3DRS_ALPHAFUNC] != D3DCMP_ALWAYS ? int32_t(rs[D3DRS_ALPHAFUNC]) : 0;
    b.alphaTest[1] = int32_t(rs[D3DRS_ALPHAREF] & 0xFF);
    b.alphaTest[2] = b.alphaTest[3] = 0;
}

} // namespace plat::d3d9
