#include "gl/GlContext.h"

#include "core/Report.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>
#include <epoxy/glx.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <mutex>

namespace plat
{

namespace
{
std::atomic<GlWindowHooks*> g_hooks{nullptr};
}

GlWindowHooks* setGlWindowHooks(GlWindowHooks* hooks)
{
    return g_hooks.exchange(hooks);
}

namespace d3d9
{

GlWindowHooks& currentGlWindowHooks()
{
    GlWindowHooks* hooks = g_hooks.load();
    return hooks ? *hooks : windowLayerHooks();
}

namespace
{

EGLDisplay eglDisplay()
{
    static EGLDisplay display = []
    {
        EGLDisplay d = EGL_NO_DISPLAY;
        if (epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless"))
            d = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (d == EGL_NO_DISPLAY)
            d = eglGetDisplay(EGL_DEFAULT_DISPLAY);
        EGLint major = 0, minor = 0;
        if (d == EGL_NO_DISPLAY || !eglInitialize(d, &major, &minor))
        {
            report("EGL could not be initialised (error 0x%x)", eglGetError());
            return EGL_NO_DISPLAY;
        }
        return d;
    }();
    return display;
}

bool wantDebugContext()
{
    const char* v = std::getenv("D3D9_GL_DEBUG");
    return v && *v && *v != '0';
}

void GLAPIENTRY debugMessage(GLenum source, GLenum type, GLuint, GLenum severity, GLsizei, const GLchar* message,
                             const void*)
{
    // Program build failures are reported with their program.
    if (source == GL_DEBUG_SOURCE_SHADER_COMPILER)
        return;
    if (type == GL_DEBUG_TYPE_ERROR || severity == GL_DEBUG_SEVERITY_HIGH)
        report("GL error: %s", message);
}

void installDebugOutput()
{
    if (!wantDebugContext())
        return;
    glEnable(GL_DEBUG_OUTPUT);
    glEnable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
    glDebugMessageCallback(debugMessage, nullptr);
}

EGLContext createEglContext()
{
    EGLDisplay d = eglDisplay();
    if (d == EGL_NO_DISPLAY || !eglBindAPI(EGL_OPENGL_API))
        return EGL_NO_CONTEXT;
    const EGLint flags = wantDebugContext() ? EGL_CONTEXT_OPENGL_DEBUG_BIT_KHR : 0;
    // Robust buffer access keeps a draw that reaches past its buffers from reading outside them.
    for (int robust = 1; robust >= 0; --robust)
    {
        EGLint attrs[] = {EGL_CONTEXT_MAJOR_VERSION,
                          4,
                          EGL_CONTEXT_MINOR_VERSION,
                          5,
                          EGL_CONTEXT_OPENGL_PROFILE_MASK,
                          EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                          EGL_CONTEXT_FLAGS_KHR,
                          flags,
                          robust ? EGL_CONTEXT_OPENGL_ROBUST_ACCESS : EGL_NONE,
                          EGL_TRUE,
                          EGL_NONE};
        EGLContext c = eglCreateContext(d, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attrs);
        if (c != EGL_NO_CONTEXT)
            return c;
    }
    report("no OpenGL 4.5 core context (EGL error 0x%x)", eglGetError());
    return EGL_NO_CONTEXT;
}

class EglContext final : public GlContext
{
public:
    explicit EglContext(EGLContext c) : context_(c) {}
    ~EglContext() override
    {
        EGLDisplay d = eglDisplay();
        if (eglGetCurrentContext() == context_)
            eglMakeCurrent(d, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(d, context_);
    }
    bool makeCurrent(HWND) override
    {
        if (eglGetCurrentContext() == context_)
            return true;
        return eglMakeCurrent(eglDisplay(), EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
    }
    bool canPresentTo(HWND) override { return false; }
    void swap(HWND) override {}
    void setSwapInterval(int) override {}

private:
    EGLContext context_;
};

class HookedContext final : public GlContext
{
public:
    HookedContext(GlWindowHooks* hooks, void* context, HWND window)
        : hooks_(hooks), context_(context), home_(window), current_(window)
    {
        windowed_ = true;
    }
    ~HookedContext() override { hooks_->destroyContext(context_); }
    bool makeCurrent(HWND window) override
    {
        if (!window || !hooks_->hasNativeWindow(window))
            window = current_;
        if (window == current_ && madeCurrent_ && stillCurrent())
            return true;
        madeCurrent_ = false;
        // The window drawn to last may be gone (another swap chain's): the device's own window serves then.
        if (!hooks_->hasNativeWindow(window))
            window = home_;
        if (!hooks_->hasNativeWindow(window) || !hooks_->makeCurrent(context_, window))
            return false;
        current_ = window;
        madeCurrent_ = true;
        // The window layer may make EGL or GLX contexts: whichever is current now is this one.
        native_ = eglGetCurrentContext();
        egl_ = native_ != EGL_NO_CONTEXT;
        if (!egl_)
            native_ = glXGetCurrentContext();
        return native_ != nullptr;
    }
    bool stillCurrent() override
    {
        return egl_ ? eglGetCurrentContext() == native_ : glXGetCurrentContext() == native_;
    }
    bool canPresentTo(HWND window) override { return window && hooks_->hasNativeWindow(window); }
    void swap(HWND window) override { hooks_->swapBuffers(window); }
    void setSwapInterval(int interval) override
    {
        if (interval != interval_)
            hooks_->setSwapInterval(interval);
        interval_ = interval;
    }

private:
    GlWindowHooks* hooks_;
    int interval_ = -2; // none set yet
    void* context_;
    HWND home_;    // the device window
    HWND current_; // the window drawn to now
    bool madeCurrent_ = false;
    bool egl_ = false;
    void* native_ = nullptr; // the EGL or GLX context behind context_
};

bool hasGl45()
{
    return epoxy_is_desktop_gl() && epoxy_gl_version() >= 45;
}

GlInfo probe()
{
    GlInfo info;
    EGLContext c = createEglContext();
    if (c == EGL_NO_CONTEXT)
        return info;
    EGLDisplay d = eglDisplay();
    EGLContext previous = eglGetCurrentContext();
    EGLSurface previousDraw = eglGetCurrentSurface(EGL_DRAW);
    EGLSurface previousRead = eglGetCurrentSurface(EGL_READ);
    if (eglMakeCurrent(d, EGL_NO_SURFACE, EGL_NO_SURFACE, c) && hasGl45())
    {
        info.valid = true;
        info.renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &info.maxTextureSize);
        glGetIntegerv(GL_MAX_3D_TEXTURE_SIZE, &info.max3DTextureSize);
        glGetIntegerv(GL_MAX_CUBE_MAP_TEXTURE_SIZE, &info.maxCubeSize);
        GLfloat range[2] = {1, 64};
        glGetFloatv(GL_POINT_SIZE_RANGE, range);
        info.maxPointSize = range[1];
        info.s3tc = epoxy_has_gl_extension("GL_EXT_texture_compression_s3tc");
        if (epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") ||
            epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic"))
            glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &info.maxAnisotropy);
        else
            info.maxAnisotropy = 1;
        // Counts every colour and depth format accepts.
        std::vector<int> counts;
        for (GLenum f : {GL_RGBA8, GL_RGBA16F, GL_DEPTH24_STENCIL8})
        {
            GLint n = 0;
            glGetInternalformativ(GL_RENDERBUFFER, f, GL_NUM_SAMPLE_COUNTS, 1, &n);
            std::vector<GLint> s(std::max(n, 0));
            if (n > 0)
                glGetInternalformativ(GL_RENDERBUFFER, f, GL_SAMPLES, n, s.data());
            std::vector<int> these(s.begin(), s.end());
            std::sort(these.begin(), these.end());
            if (f == GL_RGBA8)
                counts = these;
            else
            {
                std::vector<int> both;
                std::set_intersection(counts.begin(), counts.end(), these.begin(), these.end(),
                                      std::back_inserter(both));
                counts = both;
            }
        }
        info.sampleCounts = counts;
    }
    eglMakeCurrent(d, previousDraw, previousRead, previous);
    eglDestroyContext(d, c);
    return info;
}

} // namespace

const GlInfo& glInfo()
{
    static const GlInfo info = probe();
    return info;
}

std::unique_ptr<GlContext> GlContext::create(HWND window)
{
    GlWindowHooks* hooks = &currentGlWindowHooks();
    if (window && hooks->hasNativeWindow(window))
    {
        void* c = hooks->createContext(window);
        if (!c)
        {
            report("the window layer made no GL context for the device window");
            return nullptr;
        }
        auto context = std::make_unique<HookedContext>(hooks, c, window);
        if (!context->makeCurrent(window) || !hasGl45())
            return nullptr;
        installDebugOutput();
        return context;
    }
    EGLContext c = createEglContext();
    if (c == EGL_NO_CONTEXT)
        return nullptr;
    auto context = std::make_unique<EglContext>(c);
    if (!context->makeCurrent(nullptr) || !hasGl45())
    {
        report("EGL context without OpenGL 4.5 core");
        return nullptr;
    }
    installDebugOutput();
    return context;
}

} // namespace d3d9
} // namespace plat
