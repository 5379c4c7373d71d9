// The draw path: state applied to GL by what changed, programs chosen by key, uniform blocks streamed, and the
// draw and clear calls with the checks Direct3D 9 makes.
#include "device/Device.h"

#include "core/Formats.h"
#include "core/Report.h"
#include "gl/GlContext.h"
#include "gl/StreamRing.h"
#include "resource/Buffer.h"
#include "resource/Image.h"
#include "resource/Shader.h"
#include "resource/Surface.h"
#include "resource/VertexDeclaration.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace plat::d3d9
{

namespace
{

template <unsigned Floats>
struct ConstantBlock
{
    float c[Floats][4];
    int32_t i[kIntConstants][4];
    int32_t b[kBoolConstants][4];
};

GLenum compare(DWORD f)
{
    switch (f)
    {
    case D3DCMP_NEVER:
        return GL_NEVER;
    case D3DCMP_LESS:
        return GL_LESS;
    case D3DCMP_EQUAL:
        return GL_EQUAL;
    case D3DCMP_LESSEQUAL:
        return GL_LEQUAL;
    case D3DCMP_GREATER:
        return GL_GREATER;
    case D3DCMP_NOTEQUAL:
        return GL_NOTEQUAL;
    case D3DCMP_GREATEREQUAL:
        return GL_GEQUAL;
    default:
        return GL_ALWAYS;
    }
}

GLenum stencilOp(DWORD op)
{
    switch (op)
    {
    case D3DSTENCILOP_ZERO:
        return GL_ZERO;
    case D3DSTENCILOP_REPLACE:
        return GL_REPLACE;
    case D3DSTENCILOP_INCRSAT:
        return GL_INCR;
    case D3DSTENCILOP_DECRSAT:
        return GL_DECR;
    case D3DSTENCILOP_INVERT:
        return GL_INVERT;
    case D3DSTENCILOP_INCR:
        return GL_INCR_WRAP;
    case D3DSTENCILOP_DECR:
        return GL_DECR_WRAP;
    default:
        return GL_KEEP;
    }
}

GLenum blendFactor(DWORD f)
{
    switch (f)
    {
    case D3DBLEND_ZERO:
        return GL_ZERO;
    case D3DBLEND_SRCCOLOR:
        return GL_SRC_COLOR;
    case D3DBLEND_INVSRCCOLOR:
        return GL_ONE_MINUS_SRC_COLOR;
    case D3DBLEND_SRCALPHA:
        return GL_SRC_ALPHA;
    case D3DBLEND_INVSRCALPHA:
        return GL_ONE_MINUS_SRC_ALPHA;
    case D3DBLEND_DESTALPHA:
        return GL_DST_ALPHA;
    case D3DBLEND_INVDESTALPHA:
        return GL_ONE_MINUS_DST_ALPHA;
    case D3DBLEND_DESTCOLOR:
        return GL_DST_COLOR;
    case D3DBLEND_INVDESTCOLOR:
        return GL_ONE_MINUS_DST_COLOR;
    case D3DBLEND_SRCALPHASAT:
        return GL_SRC_ALPHA_SATURATE;
    case D3DBLEND_BLENDFACTOR:
        return GL_CONSTANT_COLOR;
    case D3DBLEND_INVBLENDFACTOR:
        return GL_ONE_MINUS_CONSTANT_COLOR;
    default:
        return GL_ONE;
    }
}

// Source and destination factors; the "both" factors set the destination too.
void blendPair(DWORD src, DWORD dst, GLenum* s, GLenum* d)
{
    if (src == D3DBLEND_BOTHSRCALPHA)
    {
        *s = GL_SRC_ALPHA;
        *d = GL_ONE_MINUS_SRC_ALPHA;
        return;
    }
    if (src == D3DBLEND_BOTHINVSRCALPHA)
    {
        *s = GL_ONE_MINUS_SRC_ALPHA;
        *d = GL_SRC_ALPHA;
        return;
    }
    *s = blendFactor(src);
    *d = blendFactor(dst);
}

GLenum blendOp(DWORD op)
{
    switch (op)
    {
    case D3DBLENDOP_SUBTRACT:
        return GL_FUNC_SUBTRACT;
    case D3DBLENDOP_REVSUBTRACT:
        return GL_FUNC_REVERSE_SUBTRACT;
    case D3DBLENDOP_MIN:
        return GL_MIN;
    case D3DBLENDOP_MAX:
        return GL_MAX;
    default:
        return GL_FUNC_ADD;
    }
}

GLenum primitiveMode(D3DPRIMITIVETYPE type)
{
    switch (type)
    {
    case D3DPT_POINTLIST:
        return GL_POINTS;
    case D3DPT_LINELIST:
        return GL_LINES;
    case D3DPT_LINESTRIP:
        return GL_LINE_STRIP;
    case D3DPT_TRIANGLELIST:
        return GL_TRIANGLES;
    case D3DPT_TRIANGLESTRIP:
        return GL_TRIANGLE_STRIP;
    default:
        return GL_TRIANGLE_FAN;
    }
}

// Vertices (or indices) a primitive count needs; 0 for an unknown type.
UINT vertexCount(D3DPRIMITIVETYPE type, UINT primitives)
{
    switch (type)
    {
    case D3DPT_POINTLIST:
        return primitives;
    case D3DPT_LINELIST:
        return primitives * 2;
    case D3DPT_LINESTRIP:
        return primitives + 1;
    case D3DPT_TRIANGLELIST:
        return primitives * 3;
    case D3DPT_TRIANGLESTRIP:
    case D3DPT_TRIANGLEFAN:
        return primitives + 2;
    default:
        return 0;
    }
}

GLenum addressMode(DWORD a)
{
    switch (a)
    {
    case D3DTADDRESS_MIRROR:
        return GL_MIRRORED_REPEAT;
    case D3DTADDRESS_CLAMP:
        return GL_CLAMP_TO_EDGE;
    case D3DTADDRESS_BORDER:
        return GL_CLAMP_TO_BORDER;
    case D3DTADDRESS_MIRRORONCE:
        return GL_MIRROR_CLAMP_TO_EDGE;
    default:
        return GL_REPEAT;
    }
}

void rgba(D3DCOLOR c, float out[4])
{
    out[0] = float((c >> 16) & 0xFF) / 255.0f;
    out[1] = float((c >> 8) & 0xFF) / 255.0f;
    out[2] = float(c & 0xFF) / 255.0f;
    out[3] = float((c >> 24) & 0xFF) / 255.0f;
}

} // namespace

size_t Device::SamplerKeyHash::operator()(const SamplerKey& k) const
{
    return keyHash(k);
}

bool Device::FramebufferKey::operator<(const FramebufferKey& o) const
{
    return std::memcmp(this, &o, sizeof(FramebufferKey)) < 0;
}

GLuint Device::framebufferFor(const FramebufferKey& key)
{
    auto it = framebuffers_.find(key);
    if (it != framebuffers_.end())
        return it->second;
    GLuint fbo = 0;
    glCreateFramebuffers(1, &fbo);
    GLenum buffers[kRenderTargets];
    for (unsigned i = 0; i < kRenderTargets; ++i)
    {
        buffers[i] = GL_NONE;
        if (!key.colour[i])
            continue;
        const GLenum attachment = GL_COLOR_ATTACHMENT0 + i;
        if (key.colourLayer[i] == -2)
            glNamedFramebufferRenderbuffer(fbo, attachment, GL_RENDERBUFFER, key.colour[i]);
        else if (key.colourLayer[i] >= 0)
            glNamedFramebufferTextureLayer(fbo, attachment, key.colour[i], key.colourLevel[i], key.colourLayer[i]);
        else
            glNamedFramebufferTexture(fbo, attachment, key.colour[i], key.colourLevel[i]);
        buffers[i] = attachment;
    }
    glNamedFramebufferDrawBuffers(fbo, kRenderTargets, buffers);
    if (key.depth)
    {
        // The key's depth entry carries the stencil flag in its top bit.
        const GLuint name = key.depth & 0x7FFFFFFFu;
        const GLenum attachment = (key.depth & 0x80000000u) ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT;
        glNamedFramebufferRenderbuffer(fbo, attachment, GL_RENDERBUFFER, name);
    }
    framebuffers_.emplace(key, fbo);
    return fbo;
}

void Device::forgetFramebuffers(GLuint name)
{
    for (auto it = framebuffers_.begin(); it != framebuffers_.end();)
    {
        const FramebufferKey& k = it->first;
        bool uses = (k.depth & 0x7FFFFFFFu) == name;
        for (unsigned i = 0; i < kRenderTargets; ++i)
            uses = uses || k.colour[i] == name;
        if (uses)
        {
            gl_.forgetFramebuffer(it->second);
            if (currentFbo_ == it->second)
            {
                currentFbo_ = 0;
                dirty_ |= DirtyFramebuffer;
            }
            glDeleteFramebuffers(1, &it->second);
            it = framebuffers_.erase(it);
        }
        else
            ++it;
    }
    for (GLuint fbo : {readFbo_, blitFbo_})
    {
        glNamedFramebufferTexture(fbo, GL_COLOR_ATTACHMENT0, 0, 0);
        glNamedFramebufferRenderbuffer(fbo, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
    }
}

bool Device::applyFramebuffer()
{
    FramebufferKey key;
    std::memset(&key, 0, sizeof key);
    for (unsigned i = 0; i < kRenderTargets; ++i)
    {
        SurfaceBase* s = state_.renderTargets[i].surface;
        if (!s)
            continue;
        Image* image = s->image();
        key.colour[i] = image->glObject();
        key.colourLevel[i] = GLint(s->level());
        key.colourLayer[i] = image->glIsRenderbuffer()            ? -2
                             : image->kind() == Image::Kind::Cube ? GLint(s->face())
                                                                  : -1;
    }
    targetDepthBits_ = 0;
    targetHasStencil_ = false;
    if (SurfaceBase* ds = state_.depthStencil.surface)
    {
        const FormatInfo& f = ds->format();
        targetDepthBits_ = f.depthBits;
        targetHasStencil_ = f.stencilBits != 0;
        key.depth = ds->image()->glObject() | (targetHasStencil_ ? 0x80000000u : 0);
    }
    currentFbo_ = framebufferFor(key);
    gl_.drawFramebuffer(currentFbo_);
    framebufferComplete_ = glCheckNamedFramebufferStatus(currentFbo_, GL_DRAW_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (!framebufferComplete_)
        report("render targets and depth-stencil surface do not go together (sizes or multisampling differ)");
    dirty_ &= ~DirtyFramebuffer;
    // Depth and stencil tests depend on what is attached.
    dirty_ |= DirtyDepth | DirtyStencil | DirtyRaster;
    return framebufferComplete_;
}

void Device::applyFixedState()
{
    const auto& rs = state_.renderStates;
    if (dirty_ & DirtyViewport)
    {
        const D3DVIEWPORT9& v = state_.viewport;
        gl_.viewport(GLint(v.X), GLint(v.Y), GLsizei(v.Width), GLsizei(v.Height), v.MinZ, v.MaxZ);
    }
    if (dirty_ & DirtyScissor)
    {
        const bool on = rs[D3DRS_SCISSORTESTENABLE] != 0;
        gl_.enable(GlState::ScissorTest, on);
        if (on)
        {
            const RECT& r = state_.scissor;
            const LONG l = std::max<LONG>(r.left, 0), t = std::max<LONG>(r.top, 0);
            gl_.scissor(l, t, std::max<LONG>(r.right - l, 0), std::max<LONG>(r.bottom - t, 0));
        }
    }
    if (dirty_ & DirtyBlend)
    {
        gl_.enable(GlState::Blend, rs[D3DRS_ALPHABLENDENABLE] != 0);
        if (rs[D3DRS_ALPHABLENDENABLE])
        {
            GLenum s, d, sa, da;
            blendPair(rs[D3DRS_SRCBLEND], rs[D3DRS_DESTBLEND], &s, &d);
            GLenum ea = blendOp(rs[D3DRS_BLENDOP]);
            if (rs[D3DRS_SEPARATEALPHABLENDENABLE])
            {
                blendPair(rs[D3DRS_SRCBLENDALPHA], rs[D3DRS_DESTBLENDALPHA], &sa, &da);
                ea = blendOp(rs[D3DRS_BLENDOPALPHA]);
            }
            else
            {
                sa = s;
                da = d;
            }
            gl_.blendFunc(s, d, sa, da);
            gl_.blendEquation(blendOp(rs[D3DRS_BLENDOP]), ea);
            float c[4];
            rgba(rs[D3DRS_BLENDFACTOR], c);
            gl_.blendColor(c);
        }
    }
    if (dirty_ & DirtyColourMask)
    {
        static constexpr DWORD masks[kRenderTargets] = {D3DRS_COLORWRITEENABLE, D3DRS_COLORWRITEENABLE1,
                                                        D3DRS_COLORWRITEENABLE2, D3DRS_COLORWRITEENABLE3};
        for (unsigned i = 0; i < kRenderTargets; ++i)
            gl_.colorMask(i, uint8_t(rs[masks[i]] & 0xF));
    }
    if (dirty_ & DirtyDepth)
    {
        const bool test = rs[D3DRS_ZENABLE] != D3DZB_FALSE && targetDepthBits_ > 0;
        gl_.enable(GlState::DepthTest, test);
        if (test)
        {
            gl_.depthFunc(compare(rs[D3DRS_ZFUNC]));
            gl_.depthMask(rs[D3DRS_ZWRITEENABLE] != 0);
        }
    }
    if (dirty_ & DirtyStencil)
    {
        const bool test = rs[D3DRS_STENCILENABLE] && targetHasStencil_;
        gl_.enable(GlState::StencilTest, test);
        if (test)
        {
            const GLint ref = GLint(rs[D3DRS_STENCILREF] & 0xFF);
            const GLuint mask = rs[D3DRS_STENCILMASK] & 0xFF, write = rs[D3DRS_STENCILWRITEMASK] & 0xFF;
            // Clockwise faces are front faces (glFrontFace(GL_CW)); counter-clockwise ones have their own
            // operations in two-sided mode.
            gl_.stencil(GL_FRONT, compare(rs[D3DRS_STENCILFUNC]), ref, mask, stencilOp(rs[D3DRS_STENCILFAIL]),
                        stencilOp(rs[D3DRS_STENCILZFAIL]), stencilOp(rs[D3DRS_STENCILPASS]), write);
            if (rs[D3DRS_TWOSIDEDSTENCILMODE])
                gl_.stencil(GL_BACK, compare(rs[D3DRS_CCW_STENCILFUNC]), ref, mask,
                            stencilOp(rs[D3DRS_CCW_STENCILFAIL]), stencilOp(rs[D3DRS_CCW_STENCILZFAIL]),
                            stencilOp(rs[D3DRS_CCW_STENCILPASS]), write);
            else
                gl_.stencil(GL_BACK, compare(rs[D3DRS_STENCILFUNC]), ref, mask, stencilOp(rs[D3DRS_STENCILFAIL]),
                            stencilOp(rs[D3DRS_STENCILZFAIL]), stencilOp(rs[D3DRS_STENCILPASS]), write);
        }
    }
    if (dirty_ & DirtyRaster)
    {
        const DWORD cull = rs[D3DRS_CULLMODE];
        gl_.enable(GlState::CullFace, cull == D3DCULL_CW || cull == D3DCULL_CCW);
        if (cull == D3DCULL_CW || cull == D3DCULL_CCW)
            gl_.cullFace(cull == D3DCULL_CW ? GL_FRONT : GL_BACK);
        const DWORD fill = rs[D3DRS_FILLMODE];
        gl_.polygonMode(fill == D3DFILL_POINT ? GL_POINT : fill == D3DFILL_WIREFRAME ? GL_LINE : GL_FILL);
        const float bias = asFloat(rs[D3DRS_DEPTHBIAS]);
        const float slope = asFloat(rs[D3DRS_SLOPESCALEDEPTHBIAS]);
        const bool offset = (bias != 0.0f || slope != 0.0f) && targetDepthBits_ > 0;
        gl_.enable(GlState::OffsetFill, offset);
        gl_.enable(GlState::OffsetLine, offset);
        gl_.enable(GlState::OffsetPoint, offset);
        if (offset)
        {
            // Direct3D's bias is in depth units; GL's in the smallest step of the depth format.
            const int bits = std::min(targetDepthBits_, 24);
            gl_.polygonOffset(slope, bias * float(1u << bits));
        }
        gl_.enable(GlState::Multisample, rs[D3DRS_MULTISAMPLEANTIALIAS] != 0);
        const DWORD sampleMask = rs[D3DRS_MULTISAMPLEMASK];
        gl_.enable(GlState::SampleMask, sampleMask != 0xFFFFFFFF);
        if (sampleMask != 0xFFFFFFFF)
            gl_.sampleMask(sampleMask);
        const DWORD clip = rs[D3DRS_CLIPPING] ? rs[D3DRS_CLIPPLANEENABLE] : 0;
        for (unsigned i = 0; i < 6; ++i)
            gl_.enable(GlState::Cap(GlState::Clip0 + i), (clip >> i) & 1);
    }
    dirty_ &= ~(DirtyViewport | DirtyScissor | DirtyBlend | DirtyColourMask | DirtyDepth | DirtyStencil | DirtyRaster);
}

bool Device::applyPrograms()
{
    GLuint vs = 0, fs = 0;
    uint32_t signature = 0;
    if (Shader* shader = state_.vertexShader.get())
    {
        vs = shader->program(programs_);
        signature = shader->inputs();
    }
    else
    {
        if ((dirty_ & DirtyVertexKey) || !vertexProgram_)
        {
            VertexKey k;
            buildVertexKey(k);
            if (!vertexProgram_ || !keyEqual(k, vertexKey_))
            {
                vertexKey_ = k;
                vertexProgram_ = &programs_.vertex(k);
            }
        }
        vs = vertexProgram_->name;
        signature = vertexProgram_->inputs;
    }
    if (Shader* shader = state_.pixelShader.get())
        fs = shader->program(programs_);
    else
    {
        if ((dirty_ & DirtyFragmentKey) || !fragmentProgram_)
        {
            FragmentKey k;
            buildFragmentKey(k, lastPoints_);
            if (!fragmentProgram_ || !keyEqual(k, fragmentKey_))
            {
                fragmentKey_ = k;
                fragmentProgram_ = &programs_.fragment(k);
            }
        }
        fs = fragmentProgram_->name;
    }
    dirty_ &= ~(DirtyVertexKey | DirtyFragmentKey);
    if (!vs || !fs)
        return false;
    if (vs != programVs_ || signature != inputSignature_)
        dirty_ |= DirtyInput;
    programVs_ = vs;
    programFs_ = fs;
    inputSignature_ = signature;
    gl_.pipeline(programs_.pipeline(vs, fs));
    return true;
}

void Device::applyUniforms()
{
    auto upload = [&](unsigned binding, const void* data, size_t size)
    {
        const size_t offset = uniformRing_->write(data, size, size_t(uniformAlign_));
        gl_.uniformRange(binding, uniformRing_->buffer(), GLintptr(offset), GLsizeiptr(size));
    };
    // Shader constants as the programs' uniform blocks have them (a bool fills its whole ivec4).
    auto uploadConstants = [&](unsigned binding, auto& block, const auto& floats, const auto& ints, const BOOL* bools)
    {
        std::memcpy(block.c, floats, sizeof block.c);
        std::memcpy(block.i, ints, sizeof block.i);
        for (unsigned i = 0; i < kBoolConstants; ++i)
            block.b[i][0] = block.b[i][1] = block.b[i][2] = block.b[i][3] = bools[i];
        upload(binding, &block, sizeof block);
    };
    const bool ffVertex = !state_.vertexShader;
    const bool ffPixel = !state_.pixelShader;
    uint32_t done = 0;
    if (ffVertex)
    {
        if (dirty_ & DirtyTransform)
        {
            TransformBlock b;
            fillTransformBlock(b);
            upload(kBindTransform, &b, sizeof b);
        }
        if (dirty_ & DirtyLighting)
        {
            LightingBlock b;
            fillLightingBlock(b);
            upload(kBindLighting, &b, sizeof b);
        }
        if (dirty_ & DirtyTexMatrices)
            upload(kBindTexMatrices, state_.textureMatrices.data(), sizeof(TexMatrixBlock));
        done |= DirtyTransform | DirtyLighting | DirtyTexMatrices;
    }
    else if (dirty_ & DirtyVsConstants)
    {
        ConstantBlock<kVertexFloats> block;
        uploadConstants(kBindVertexConstants, block, state_.vsFloat, state_.vsInt, state_.vsBool);
        done |= DirtyVsConstants;
    }
    // Pixel programs read the fog and bump-mapping state of this block as well.
    if (dirty_ & DirtyFragmentBlock)
    {
        FragmentBlock b;
        fillFragmentBlock(b);
        upload(kBindFragment, &b, sizeof b);
        done |= DirtyFragmentBlock;
    }
    if (!ffPixel && (dirty_ & DirtyPsConstants))
    {
        ConstantBlock<kPixelFloats> block;
        uploadConstants(kBindPixelConstants, block, state_.psFloat, state_.psInt, state_.psBool);
        done |= DirtyPsConstants;
    }
    if (dirty_ & DirtyDeviceBlock)
    {
        DeviceBlock b;
        fillDeviceBlock(b);
        upload(kBindDevice, &b, sizeof b);
        done |= DirtyDeviceBlock;
    }
    dirty_ &= ~done;
}

GLuint Device::samplerObject(unsigned slot)
{
    const auto& s = state_.samplerStates[slot];
    SamplerKey key;
    const DWORD fields[10] = {D3DSAMP_ADDRESSU,    D3DSAMP_ADDRESSV,     D3DSAMP_ADDRESSW,  D3DSAMP_BORDERCOLOR,
                              D3DSAMP_MAGFILTER,   D3DSAMP_MINFILTER,    D3DSAMP_MIPFILTER, D3DSAMP_MIPMAPLODBIAS,
                              D3DSAMP_MAXMIPLEVEL, D3DSAMP_MAXANISOTROPY};
    for (int i = 0; i < 10; ++i)
        key.v[i] = s[fields[i]];
    auto it = samplers_.find(key);
    if (it != samplers_.end())
        return it->second;
    GLuint sampler = 0;
    glCreateSamplers(1, &sampler);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, GLint(addressMode(s[D3DSAMP_ADDRESSU])));
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, GLint(addressMode(s[D3DSAMP_ADDRESSV])));
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_R, GLint(addressMode(s[D3DSAMP_ADDRESSW])));
    float border[4];
    rgba(s[D3DSAMP_BORDERCOLOR], border);
    glSamplerParameterfv(sampler, GL_TEXTURE_BORDER_COLOR, border);
    const DWORD mag = s[D3DSAMP_MAGFILTER], min = s[D3DSAMP_MINFILTER], mip = s[D3DSAMP_MIPFILTER];
    const bool minLinear = min == D3DTEXF_LINEAR || min == D3DTEXF_ANISOTROPIC || min >= D3DTEXF_PYRAMIDALQUAD;
    GLenum minFilter;
    if (mip == D3DTEXF_NONE)
        minFilter = minLinear ? GL_LINEAR : GL_NEAREST;
    else if (mip == D3DTEXF_POINT)
        minFilter = minLinear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
    else
        minFilter = minLinear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, GLint(minFilter));
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER,
                        mag == D3DTEXF_POINT || mag == D3DTEXF_NONE ? GL_NEAREST : GL_LINEAR);
    glSamplerParameterf(sampler, GL_TEXTURE_LOD_BIAS, asFloat(s[D3DSAMP_MIPMAPLODBIAS]));
    glSamplerParameterf(sampler, GL_TEXTURE_MIN_LOD, float(s[D3DSAMP_MAXMIPLEVEL]));
    if (caps_.MaxAnisotropy > 1)
    {
        const bool aniso = min == D3DTEXF_ANISOTROPIC || mag == D3DTEXF_ANISOTROPIC;
        const float a = aniso ? float(std::clamp<DWORD>(s[D3DSAMP_MAXANISOTROPY], 1, caps_.MaxAnisotropy)) : 1.0f;
        glSamplerParameterf(sampler, GL_TEXTURE_MAX_ANISOTROPY_EXT, a);
    }
    samplers_.emplace(key, sampler);
    return sampler;
}

void Device::applyTextures()
{
    const uint32_t samplers = dirtySamplers_;
    for (unsigned slot = 0; slot < kSamplers; ++slot)
    {
        Image* image = state_.textures[slot].get();
        if (image)
            gl_.texture(slot, image->glObject()); // also uploads what changed since
        else if (dirtyTextures_ & (1u << slot))
            gl_.texture(slot, 0);
        if (samplers & (1u << slot))
            samplerObjects_[slot] = samplerObject(slot);
        if ((samplers | dirtyTextures_) & (1u << slot))
            gl_.sampler(slot, samplerObjects_[slot]);
    }
    dirtySamplers_ = 0;
    dirtyTextures_ = 0;
}

HRESULT Device::prepareDraw(D3DPRIMITIVETYPE type, UINT)
{
    if (!onDeviceThread() || !makeCurrent())
        return D3DERR_INVALIDCALL;
    drainDeletes();
    const bool points = type == D3DPT_POINTLIST;
    if (points != lastPoints_)
    {
        lastPoints_ = points;
        if (state_.renderStates[D3DRS_POINTSPRITEENABLE])
            dirty_ |= DirtyFragmentKey;
    }
    if ((dirty_ & DirtyFramebuffer) || gl_.drawFramebuffer() != currentFbo_)
        applyFramebuffer();
    if (!framebufferComplete_)
        return S_FALSE;
    applyFixedState();
    if (!applyPrograms())
        return S_FALSE;
    applyUniforms();
    applyTextures();
    return D3D_OK;
}

bool Device::validStreams(INT baseVertex, UINT firstVertex, UINT count) const
{
    const VertexDeclaration* decl = state_.declaration.get();
    if (!decl || count == 0)
        return false;
    const int64_t first = int64_t(baseVertex) + firstVertex;
    if (first < 0)
        return false;
    const UINT frequency0 = state_.streams[0].frequency;
    const uint64_t instances = (frequency0 & D3DSTREAMSOURCE_INDEXEDDATA) ? (frequency0 & 0x3FFFFFFF) : 1;
    for (unsigned s = 0; s < kStreams; ++s)
    {
        if (!(decl->streamMask() & (1u << s)))
            continue;
        const StreamSource& src = state_.streams[s];
        if (!src.buffer)
            return false;
        const bool perInstance = (src.frequency & D3DSTREAMSOURCE_INSTANCEDATA) != 0;
        const uint64_t last =
            perInstance ? (instances - 1) / std::max<UINT>(1, src.frequency & 0x3FFFFFFF) : uint64_t(first) + count - 1;
        const uint64_t needed = uint64_t(src.offset) + last * src.stride + decl->streamExtent(s);
        if (needed > src.buffer->size())
            return false;
    }
    return true;
}

void Device::targetsDrawn()
{
    for (unsigned i = 0; i < kRenderTargets; ++i)
        if (SurfaceBase* s = state_.renderTargets[i].surface)
            if (s->image()->autoGenMips())
                s->image()->changedOnGpu(s->face(), s->level());
}

VertexDeclaration::Vao* Device::applyVertexInput()
{
    VertexDeclaration* decl = state_.declaration.get();
    if (!decl)
        return nullptr;
    VertexDeclaration::Vao& vao = decl->vao(inputSignature_, programs_.signature(inputSignature_));
    gl_.vertexArray(vao.name);
    const UINT frequency0 = state_.streams[0].frequency;
    const bool instanced = (frequency0 & D3DSTREAMSOURCE_INDEXEDDATA) != 0;
    for (unsigned s = 0; s < kStreams; ++s)
    {
        if (!(decl->streamMask() & (1u << s)))
            continue;
        const StreamSource& src = state_.streams[s];
        if (!src.buffer)
            return nullptr;
        const GLuint buffer = src.buffer->glObject();
        if (vao.buffer[s] != buffer || vao.offset[s] != GLintptr(src.offset) || vao.stride[s] != GLsizei(src.stride))
        {
            glVertexArrayVertexBuffer(vao.name, s, buffer, GLintptr(src.offset), GLsizei(src.stride));
            vao.buffer[s] = buffer;
            vao.offset[s] = GLintptr(src.offset);
            vao.stride[s] = GLsizei(src.stride);
        }
        const GLuint divisor = instanced && (src.frequency & D3DSTREAMSOURCE_INSTANCEDATA)
                                   ? std::max<GLuint>(1, src.frequency & 0x3FFFFFFF)
                                   : 0;
        if (vao.divisor[s] != divisor)
        {
            glVertexArrayBindingDivisor(vao.name, s, divisor);
            vao.divisor[s] = divisor;
        }
    }
    return &vao;
}

HRESULT Device::DrawPrimitive(D3DPRIMITIVETYPE PrimitiveType, UINT StartVertex, UINT PrimitiveCount)
{
    const UINT count = vertexCount(PrimitiveType, PrimitiveCount);
    if ((count == 0 && PrimitiveCount) || PrimitiveCount > caps_.MaxPrimitiveCount)
        return D3DERR_INVALIDCALL;
    if (PrimitiveCount == 0)
        return D3D_OK;
    if (!validStreams(0, StartVertex, count))
        return D3DERR_INVALIDCALL;
    HRESULT hr = prepareDraw(PrimitiveType, count);
    if (hr != D3D_OK)
        return SUCCEEDED(hr) ? D3D_OK : hr;
    if (!applyVertexInput())
        return D3DERR_INVALIDCALL;
    glDrawArrays(primitiveMode(PrimitiveType), GLint(StartVertex), GLsizei(count));
    targetsDrawn();
    return D3D_OK;
}

HRESULT Device::DrawIndexedPrimitive(D3DPRIMITIVETYPE PrimitiveType, INT BaseVertexIndex, UINT MinVertexIndex,
                                     UINT NumVertices, UINT startIndex, UINT primCount)
{
    const UINT count = vertexCount(PrimitiveType, primCount);
    if ((count == 0 && primCount) || primCount > caps_.MaxPrimitiveCount)
        return D3DERR_INVALIDCALL;
    if (primCount == 0)
        return D3D_OK;
    auto* ib = static_cast<IndexBuffer*>(state_.indexBuffer);
    BufferCore* indices = state_.indices.get();
    if (!indices || !ib)
        return D3DERR_INVALIDCALL;
    const UINT indexSize = ib->indexSize();
    if ((uint64_t(startIndex) + count) * indexSize > indices->size())
        return D3DERR_INVALIDCALL;
    if (!validStreams(BaseVertexIndex, MinVertexIndex, NumVertices))
        return D3DERR_INVALIDCALL;
    HRESULT hr = prepareDraw(PrimitiveType, count);
    if (hr != D3D_OK)
        return SUCCEEDED(hr) ? D3D_OK : hr;
    VertexDeclaration::Vao* input = applyVertexInput();
    if (!input)
        return D3DERR_INVALIDCALL;
    VertexDeclaration::Vao& vao = *input;
    const GLuint elements = indices->glObject();
    if (vao.elements != elements)
    {
        glVertexArrayElementBuffer(vao.name, elements);
        vao.elements = elements;
    }
    const GLenum type = indexSize == 4 ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT;
    const void* offset = reinterpret_cast<const void*>(uintptr_t(startIndex) * indexSize);
    const UINT frequency0 = state_.streams[0].frequency;
    if (frequency0 & D3DSTREAMSOURCE_INDEXEDDATA)
        glDrawElementsInstancedBaseVertex(primitiveMode(PrimitiveType), GLsizei(count), type, offset,
                                          GLsizei(frequency0 & 0x3FFFFFFF), BaseVertexIndex);
    else
        glDrawElementsBaseVertex(primitiveMode(PrimitiveType), GLsizei(count), type, offset, BaseVertexIndex);
    targetsDrawn();
    return D3D_OK;
}

HRESULT Device::drawUserPointer(D3DPRIMITIVETYPE type, UINT primitiveCount, UINT vertexCountUsed, const void* vertices,
                                UINT stride, const void* indexData, D3DFORMAT indexFormat, UINT minIndex)
{
    const UINT count = vertexCount(type, primitiveCount);
    if ((count == 0 && primitiveCount) || primitiveCount > caps_.MaxPrimitiveCount || !vertices || stride == 0)
        return D3DERR_INVALIDCALL;
    VertexDeclaration* decl = state_.declaration.get();
    if (!decl || decl->streamExtent(0) > stride)
        return D3DERR_INVALIDCALL;
    if (primitiveCount == 0)
        return D3D_OK;
    const UINT indexSize = indexFormat == D3DFMT_INDEX32 ? 4 : 2;
    const size_t vertexBytes = size_t(indexData ? minIndex + vertexCountUsed : count) * stride;
    const size_t indexBytes = indexData ? size_t(count) * indexSize : 0;
    HRESULT hr = prepareDraw(type, count);
    if (hr != D3D_OK)
        return SUCCEEDED(hr) ? D3D_OK : hr;
    if (vertexBytes > vertexRing_->maxAllocation() || indexBytes > vertexRing_->maxAllocation())
    {
        report("user-pointer draw of %zu bytes is larger than the stream buffer", vertexBytes + indexBytes);
        return D3DERR_INVALIDCALL;
    }
    const size_t vOffset = vertexRing_->write(vertices, vertexBytes, stride * 4);
    size_t iOffset = 0;
    if (indexData)
        iOffset = vertexRing_->write(indexData, indexBytes, 4);
    VertexDeclaration::Vao& vao = decl->vao(inputSignature_, programs_.signature(inputSignature_));
    gl_.vertexArray(vao.name);
    const GLuint ring = vertexRing_->buffer();
    glVertexArrayVertexBuffer(vao.name, 0, ring, GLintptr(vOffset), GLsizei(stride));
    vao.buffer[0] = ring;
    vao.offset[0] = GLintptr(vOffset);
    vao.stride[0] = GLsizei(stride);
    if (vao.divisor[0] != 0)
    {
        glVertexArrayBindingDivisor(vao.name, 0, 0);
        vao.divisor[0] = 0;
    }
    if (indexData)
    {
        if (vao.elements != ring)
        {
            glVertexArrayElementBuffer(vao.name, ring);
            vao.elements = ring;
        }
        glDrawElements(primitiveMode(type), GLsizei(count), indexSize == 4 ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT,
                       reinterpret_cast<const void*>(iOffset));
    }
    else
        glDrawArrays(primitiveMode(type), 0, GLsizei(count));
    targetsDrawn();
    // Direct3D 9 leaves stream 0 and the indices unbound after a user-pointer draw.
    state_.streams[0].buffer.reset(nullptr);
    state_.streams[0].vertexBuffer = nullptr;
    state_.streams[0].offset = state_.streams[0].stride = 0;
    state_.indices.reset(nullptr);
    state_.indexBuffer = nullptr;
    dirty_ |= DirtyInput;
    return D3D_OK;
}

HRESULT Device::DrawPrimitiveUP(D3DPRIMITIVETYPE PrimitiveType, UINT PrimitiveCount, const void* pVertexStreamZeroData,
                                UINT VertexStreamZeroStride)
{
    return drawUserPointer(PrimitiveType, PrimitiveCount, 0, pVertexStreamZeroData, VertexStreamZeroStride, nullptr,
                           D3DFMT_INDEX16, 0);
}

HRESULT Device::DrawIndexedPrimitiveUP(D3DPRIMITIVETYPE PrimitiveType, UINT MinVertexIndex, UINT NumVertices,
                                       UINT PrimitiveCount, const void* pIndexData, D3DFORMAT IndexDataFormat,
                                       const void* pVertexStreamZeroData, UINT VertexStreamZeroStride)
{
    if (!pIndexData || (IndexDataFormat != D3DFMT_INDEX16 && IndexDataFormat != D3DFMT_INDEX32) || NumVertices == 0)
        return D3DERR_INVALIDCALL;
    return drawUserPointer(PrimitiveType, PrimitiveCount, NumVertices, pVertexStreamZeroData, VertexStreamZeroStride,
                           pIndexData, IndexDataFormat, MinVertexIndex);
}

HRESULT Device::Clear(DWORD Count, const D3DRECT* pRects, DWORD Flags, D3DCOLOR Color, float Z, DWORD Stencil)
{
    if ((Count && !pRects) || (Flags & ~DWORD(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL)))
        return D3DERR_INVALIDCALL;
    SurfaceBase* ds = state_.depthStencil.surface;
    if ((Flags & (D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL)) && !ds)
        return D3DERR_INVALIDCALL;
    if ((Flags & D3DCLEAR_STENCIL) && !ds->format().stencilBits)
        return D3DERR_INVALIDCALL;
    if ((Flags & D3DCLEAR_ZBUFFER) && !(Z >= 0.0f && Z <= 1.0f))
        return D3DERR_INVALIDCALL;
    if (!onDeviceThread() || !makeCurrent())
        return D3DERR_INVALIDCALL;
    if (Flags == 0)
        return D3D_OK;
    drainDeletes();
    if ((dirty_ & DirtyFramebuffer) || gl_.drawFramebuffer() != currentFbo_)
        applyFramebuffer();
    if (!framebufferComplete_)
        return D3D_OK;
    // Clears reach the viewport (and the scissor rectangle when its test is on) and ignore the write masks.
    const D3DVIEWPORT9& v = state_.viewport;
    LONG left = LONG(v.X), top = LONG(v.Y), right = LONG(v.X + v.Width), bottom = LONG(v.Y + v.Height);
    if (state_.renderStates[D3DRS_SCISSORTESTENABLE])
    {
        left = std::max(left, state_.scissor.left);
        top = std::max(top, state_.scissor.top);
        right = std::min(right, state_.scissor.right);
        bottom = std::min(bottom, state_.scissor.bottom);
    }
    gl_.enable(GlState::ScissorTest, true);
    for (unsigned i = 0; i < kRenderTargets; ++i)
        gl_.colorMask(i, 0xF);
    gl_.depthMask(true);
    gl_.stencilWriteMask(0xFF);
    float colour[4];
    rgba(Color, colour);
    const GLint stencil = GLint(Stencil & 0xFF);
    const DWORD n = Count ? Count : 1;
    for (DWORD r = 0; r < n; ++r)
    {
        LONG l = left, t = top, rr = right, b = bottom;
        if (Count)
        {
            l = std::max(l, pRects[r].x1);
            t = std::max(t, pRects[r].y1);
            rr = std::min(rr, pRects[r].x2);
            b = std::min(b, pRects[r].y2);
        }
        if (rr <= l || b <= t)
            continue;
        gl_.scissor(l, t, rr - l, b - t);
        if (Flags & D3DCLEAR_TARGET)
            for (unsigned i = 0; i < kRenderTargets; ++i)
                if (state_.renderTargets[i].surface)
                    glClearNamedFramebufferfv(currentFbo_, GL_COLOR, GLint(i), colour);
        if ((Flags & D3DCLEAR_ZBUFFER) && (Flags & D3DCLEAR_STENCIL))
            glClearNamedFramebufferfi(currentFbo_, GL_DEPTH_STENCIL, 0, Z, stencil);
        else if (Flags & D3DCLEAR_ZBUFFER)
            glClearNamedFramebufferfv(currentFbo_, GL_DEPTH, 0, &Z);
        else if (Flags & D3DCLEAR_STENCIL)
            glClearNamedFramebufferiv(currentFbo_, GL_STENCIL, 0, &stencil);
    }
    targetsDrawn();
    dirty_ |= DirtyScissor | DirtyColourMask | DirtyDepth | DirtyStencil;
    return D3D_OK;
}

} // namespace plat::d3d9
