// What the device last gave GL, so that a draw only makes the GL calls whose values changed.
#pragma once

#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <cstring>

namespace plat::d3d9
{

class GlState
{
public:
    enum Cap : unsigned
    {
        Blend,
        DepthTest,
        StencilTest,
        CullFace,
        ScissorTest,
        OffsetFill,
        OffsetLine,
        OffsetPoint,
        Multisample,
        SampleMask,
        Clip0,
        CapCount = Clip0 + 6
    };

    GlState();
    // Forgets everything, so that the next calls are made again.
    void invalidate();

    void enable(Cap cap, bool on);
    void drawFramebuffer(GLuint fbo);
    GLuint drawFramebuffer() const { return drawFbo_; }
    void viewport(GLint x, GLint y, GLsizei w, GLsizei h, float minZ, float maxZ);
    void scissor(GLint x, GLint y, GLsizei w, GLsizei h);
    void colorMask(unsigned target, uint8_t mask);
    void depthFunc(GLenum f);
    void depthMask(bool on);
    void stencil(GLenum face, GLenum func, GLint ref, GLuint mask, GLenum fail, GLenum zfail, GLenum pass,
                 GLuint writeMask);
    void stencilWriteMask(GLuint mask);
    void blendFunc(GLenum srcRgb, GLenum dstRgb, GLenum srcA, GLenum dstA);
    void blendEquation(GLenum rgb, GLenum a);
    void blendColor(const float c[4]);
    void cullFace(GLenum face);
    void polygonMode(GLenum mode);
    void polygonOffset(float factor, float units);
    void sampleMask(GLbitfield mask);
    void pipeline(GLuint p);
    void vertexArray(GLuint vao);
    void texture(unsigned unit, GLuint tex);
    void sampler(unsigned unit, GLuint s);
    void uniformRange(unsigned binding, GLuint buffer, GLintptr offset, GLsizeiptr size);
    // Objects being deleted: GL unbinds them, and their names may come back for new objects.
    void forgetTexture(GLuint tex);
    void forgetVertexArray(GLuint vao);
    void forgetPipelines() { pipeline_ = 0xFFFFFFFFu; }
    void forgetFramebuffer(GLuint fbo);

private:
    std::array<int8_t, CapCount> caps_;
    GLuint drawFbo_;
    GLint viewport_[4];
    float depthRange_[2];
    GLint scissor_[4];
    uint8_t colorMask_[8];
    GLenum depthFunc_;
    int8_t depthMask_;
    struct Stencil
    {
        GLenum func, fail, zfail, pass;
        GLint ref;
        GLuint mask, writeMask;
    } stencil_[2];
    GLenum blend_[4];
    GLenum equation_[2];
    float blendColor_[4];
    GLenum cullFace_;
    GLenum polygonMode_;
    float offset_[2];
    GLbitfield sampleMask_;
    GLuint pipeline_;
    GLuint vao_;
    std::array<GLuint, 32> textures_;
    std::array<GLuint, 32> samplers_;
    struct Range
    {
        GLuint buffer;
        GLintptr offset;
        GLsizeiptr size;
    } ranges_[8];
};

} // namespace plat::d3d9
