#include "gl/GlState.h"

namespace plat::d3d9
{

namespace
{

constexpr GLenum kCapEnums[GlState::CapCount] = {
    GL_BLEND,          GL_DEPTH_TEST,          GL_STENCIL_TEST,        GL_CULL_FACE,
    GL_SCISSOR_TEST,   GL_POLYGON_OFFSET_FILL, GL_POLYGON_OFFSET_LINE, GL_POLYGON_OFFSET_POINT,
    GL_MULTISAMPLE,    GL_SAMPLE_MASK,         GL_CLIP_DISTANCE0,      GL_CLIP_DISTANCE1,
    GL_CLIP_DISTANCE2, GL_CLIP_DISTANCE3,      GL_CLIP_DISTANCE4,      GL_CLIP_DISTANCE5};

constexpr GLuint kUnknown = 0xFFFFFFFFu;

} // namespace

GlState::GlState()
{
    invalidate();
}

void GlState::invalidate()
{
    caps_.fill(-1);
    drawFbo_ = kUnknown;
    std::memset(viewport_, 0xFF, sizeof viewport_);
    depthRange_[0] = depthRange_[1] = -1;
    std::memset(scissor_, 0xFF, sizeof scissor_);
    std::memset(colorMask_, 0xFF, sizeof colorMask_);
    depthFunc_ = kUnknown;
    depthMask_ = -1;
    std::memset(stencil_, 0xFF, sizeof stencil_);
    std::memset(blend_, 0xFF, sizeof blend_);
    std::memset(equation_, 0xFF, sizeof equation_);
    blendColor_[0] = blendColor_[1] = blendColor_[2] = blendColor_[3] = -1;
    cullFace_ = kUnknown;
    polygonMode_ = kUnknown;
    offset_[0] = offset_[1] = -12345.0f;
    sampleMask_ = 0;
    pipeline_ = kUnknown;
    vao_ = kUnknown;
    textures_.fill(kUnknown);
    samplers_.fill(kUnknown);
    std::memset(ranges_, 0xFF, sizeof ranges_);
}

void GlState::enable(Cap cap, bool on)
{
    if (caps_[cap] == int8_t(on))
        return;
    caps_[cap] = int8_t(on);
    if (on)
        glEnable(kCapEnums[cap]);
    else
        glDisable(kCapEnums[cap]);
}

void GlState::drawFramebuffer(GLuint fbo)
{
    if (drawFbo_ == fbo)
        return;
    drawFbo_ = fbo;
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo);
}

void GlState::viewport(GLint x, GLint y, GLsizei w, GLsizei h, float minZ, float maxZ)
{
    if (viewport_[0] != x || viewport_[1] != y || viewport_[2] != w || viewport_[3] != h)
    {
        viewport_[0] = x;
        viewport_[1] = y;
        viewport_[2] = w;
        viewport_[3] = h;
        glViewport(x, y, w, h);
    }
    if (depthRange_[0] != minZ || depthRange_[1] != maxZ)
    {
        depthRange_[0] = minZ;
        depthRange_[1] = maxZ;
        glDepthRangef(minZ, maxZ);
    }
}

void GlState::scissor(GLint x, GLint y, GLsizei w, GLsizei h)
{
    if (scissor_[0] == x && scissor_[1] == y && scissor_[2] == w && scissor_[3] == h)
        return;
    scissor_[0] = x;
    scissor_[1] = y;
    scissor_[2] = w;
    scissor_[3] = h;
    glScissor(x, y, w, h);
}

void GlState::colorMask(unsigned target, uint8_t mask)
{
    if (colorMask_[target] == mask)
        return;
    colorMask_[target] = mask;
    glColorMaski(target, mask & 1, (mask >> 1) & 1, (mask >> 2) & 1, (mask >> 3) & 1);
}

void GlState::depthFunc(GLenum f)
{
    if (depthFunc_ == f)
        return;
    depthFunc_ = f;
    glDepthFunc(f);
}

void GlState::depthMask(bool on)
{
    if (depthMask_ == int8_t(on))
        return;
    depthMask_ = int8_t(on);
    glDepthMask(on ? GL_TRUE : GL_FALSE);
}

void GlState::stencil(GLenum face, GLenum func, GLint ref, GLuint mask, GLenum fail, GLenum zfail, GLenum pass,
                      GLuint writeMask)
{
    Stencil& s = stencil_[face == GL_BACK ? 1 : 0];
    if (s.func != func || s.ref != ref || s.mask != mask)
    {
        s.func = func;
        s.ref = ref;
        s.mask = mask;
        glStencilFuncSeparate(face, func, ref, mask);
    }
    if (s.fail != fail || s.zfail != zfail || s.pass != pass)
    {
        s.fail = fail;
        s.zfail = zfail;
        s.pass = pass;
        glStencilOpSeparate(face, fail, zfail, pass);
    }
    if (s.writeMask != writeMask)
    {
        s.writeMask = writeMask;
        glStencilMaskSeparate(face, writeMask);
    }
}

void GlState::stencilWriteMask(GLuint mask)
{
    if (stencil_[0].writeMask == mask && stencil_[1].writeMask == mask)
        return;
    stencil_[0].writeMask = stencil_[1].writeMask = mask;
    glStencilMaskSeparate(GL_FRONT_AND_BACK, mask);
}

void GlState::blendFunc(GLenum srcRgb, GLenum dstRgb, GLenum srcA, GLenum dstA)
{
    if (blend_[0] == srcRgb && blend_[1] == dstRgb && blend_[2] == srcA && blend_[3] == dstA)
        return;
    blend_[0] = srcRgb;
    blend_[1] = dstRgb;
    blend_[2] = srcA;
    blend_[3] = dstA;
    glBlendFuncSeparate(srcRgb, dstRgb, srcA, dstA);
}

void GlState::blendEquation(GLenum rgb, GLenum a)
{
    if (equation_[0] == rgb && equation_[1] == a)
        return;
    equation_[0] = rgb;
    equation_[1] = a;
    glBlendEquationSeparate(rgb, a);
}

void GlState::blendColor(const float c[4])
{
    if (std::memcmp(c, blendColor_, sizeof blendColor_) == 0)
        return;
    std::memcpy(blendColor_, c, sizeof blendColor_);
    glBlendColor(c[0], c[1], c[2], c[3]);
}

void GlState::cullFace(GLenum face)
{
    if (cullFace_ == face)
        return;
    cullFace_ = face;
    glCullFace(face);
}

void GlState::polygonMode(GLenum mode)
{
    if (polygonMode_ == mode)
        return;
    polygonMode_ = mode;
    glPolygonMode(GL_FRONT_AND_BACK, mode);
}

void GlState::polygonOffset(float factor, float units)
{
    if (offset_[0] == factor && offset_[1] == units)
        return;
    offset_[0] = factor;
    offset_[1] = units;
    glPolygonOffset(factor, units);
}

void GlState::sampleMask(GLbitfield mask)
{
    if (sampleMask_ == mask)
        return;
    sampleMask_ = mask;
    glSampleMaski(0, mask);
}

void GlState::pipeline(GLuint p)
{
    if (pipeline_ == p)
        return;
    pipeline_ = p;
    glBindProgramPipeline(p);
}

void GlState::vertexArray(GLuint vao)
{
    if (vao_ == vao)
        return;
    vao_ = vao;
    glBindVertexArray(vao);
}

void GlState::texture(unsigned unit, GLuint tex)
{
    if (textures_[unit] == tex)
        return;
    textures_[unit] = tex;
    glBindTextureUnit(unit, tex);
}

void GlState::sampler(unsigned unit, GLuint s)
{
    if (samplers_[unit] == s)
        return;
    samplers_[unit] = s;
    glBindSampler(unit, s);
}

void GlState::uniformRange(unsigned binding, GLuint buffer, GLintptr offset, GLsizeiptr size)
{
    Range& r = ranges_[binding];
    if (r.buffer == buffer && r.offset == offset && r.size == size)
        return;
    r = {buffer, offset, size};
    glBindBufferRange(GL_UNIFORM_BUFFER, binding, buffer, offset, size);
}

void GlState::forgetTexture(GLuint tex)
{
    for (GLuint& t : textures_)
        if (t == tex)
            t = kUnknown;
}

void GlState::forgetVertexArray(GLuint vao)
{
    if (vao_ == vao)
        vao_ = kUnknown;
}

void GlState::forgetFramebuffer(GLuint fbo)
{
    if (drawFbo_ == fbo)
        drawFbo_ = kUnknown;
}

} // namespace plat::d3d9
