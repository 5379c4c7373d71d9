// The GL 4.5 core context a device renders with: EGL surfaceless (off screen) or made by the window layer's
// hooks for a native window. Also the limits of the GL implementation, probed once per process.
#pragma once

#include "plat/d3d9ext.h"

#include <memory>
#include <string>
#include <vector>

namespace plat::d3d9
{

struct GlInfo
{
    bool valid = false;            // a context could be made
    std::vector<int> sampleCounts; // multisample counts of colour and depth targets, ascending
    int maxTextureSize = 4096;
    int max3DTextureSize = 512;
    int maxCubeSize = 4096;
    float maxAnisotropy = 16;
    float maxPointSize = 64;
    bool s3tc = true;
    std::string renderer;
};

// What the probe found (defaults when no context could be made).
const GlInfo& glInfo();

// The hooks in use: those installed, else the platform window layer's.
GlWindowHooks& currentGlWindowHooks();
GlWindowHooks& windowLayerHooks();

class GlContext
{
public:
    // A context for a device whose window is window (may be null): through the hooks when the window has a
    // native form, else EGL surfaceless. Null when GL 4.5 core is not available.
    static std::unique_ptr<GlContext> create(HWND window);
    virtual ~GlContext() = default;

    virtual bool makeCurrent(HWND window) = 0;
    // False once the context stopped being current on this thread behind the layer's back (the window layer
    // releases it when the window it draws to is destroyed). Only windowed contexts can lose it.
    virtual bool stillCurrent() { return true; }
    bool windowed() const { return windowed_; }
    // True when Present can put images into this window.
    virtual bool canPresentTo(HWND window) = 0;
    virtual void swap(HWND window) = 0;
    virtual void setSwapInterval(int interval) = 0;

protected:
    bool windowed_ = false;
};

} // namespace plat::d3d9
