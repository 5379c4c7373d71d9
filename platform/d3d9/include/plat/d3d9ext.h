// What the render layer offers beyond the Direct3D 9 interfaces: the hook through which the window layer lets it
// draw into native windows, the seam for shader translation, a live-object count, a lost-device switch for tests
// and the sink of its diagnostic messages.
//
// Where the layer differs from Direct3D 9:
// - Rendering runs on OpenGL 4.5 core. A device whose window has a native form (a desktop window of the platform
//   window layer) draws through that window's GL context; otherwise (headless windows, no window) it draws off
//   screen on EGL (surfaceless). Its back buffers are framebuffer objects either way, copied to the window at
//   Present. The hardware cursor is the window layer's image cursor; SetCursorPosition does not move it.
// - GL never loses a device: TestCooperativeLevel answers D3D_OK unless the test switch below says otherwise, and
//   Reset only resizes the back buffers and returns every state to its default.
// - State setters, draws, Present and read-backs belong to the thread that created the device. Resources may be
//   created, locked, filled and released on any thread; their GL objects are made on the device's thread at first
//   use. Managed, system-memory and dynamic resources keep a CPU copy whose changes are uploaded at first use.
// - Full-screen devices are windows of the mode's size; gamma ramps, palettes, state blocks, patches and
//   ProcessVertices are not carried out (they answer D3DERR_NOTAVAILABLE or have no effect).
// - Shaders: Direct3D 9 bytecode (vs_1_1 .. vs_3_0, ps_1_1 .. ps_3_0, from files or D3DXAssembleShader), what
//   D3DXCompileShader makes of HLSL (tokens that carry GLSL), and the layer's own GLSL form (below) are translated
//   to GLSL 4.50 programs. Before shader model 3, vertex colours and fog reach the rasteriser saturated and the
//   device's fog is applied after pixel programs, as Direct3D 9 does. The ps_1_x texture instructions read 2D
//   textures (cube maps for the texm3x3 lookups) whatever is bound, and ps_1_x tex ignores D3DTTFF_PROJECTED.
//   Vertex programs that write no point size draw points of size 1. Programs with the same GLSL share one GL
//   program.
#pragma once

#include "plat/d3d9.h"

#include <string>
#include <vector>

namespace plat
{

// Number of live objects of the layer (Direct3D objects, devices, resources, swap chains, declarations, shaders,
// queries, D3DX buffers); 0 once everything was released.
long d3d9LiveObjectCount();

// Makes the device behave as a lost Direct3D 9 device: while lost, Present and TestCooperativeLevel answer
// D3DERR_DEVICELOST and Reset fails with it; once the loss ends (lost FALSE) TestCooperativeLevel answers
// D3DERR_DEVICENOTRESET until a Reset succeeds.
HRESULT d3d9SimulateDeviceLoss(IDirect3DDevice9* device, BOOL lost);

// Receives the layer's diagnostic lines (shader build failures, unsupported requests), without line end. Null
// restores the default, which writes them to standard error.
using D3d9MessageSink = void (*)(const char* line);
void setD3d9MessageSink(D3d9MessageSink sink);

// What the window layer provides so that devices can draw into native windows; by default the platform window
// layer's GL contexts (plat/window.h) and display modes (the layer's own list when headless). Calls come from
// the thread that creates the device (which then renders). A context made for one window serves every window of
// the process.
class GlWindowHooks
{
public:
    virtual ~GlWindowHooks() = default;
    // True when the window has a native form that a GL context can draw into.
    virtual bool hasNativeWindow(HWND window) = 0;
    // A GL 4.5 core context for the window, current on the calling thread; null on failure.
    virtual void* createContext(HWND window) = 0;
    virtual void destroyContext(void* context) = 0;
    // Makes the context current with the window's drawable as its default framebuffer.
    virtual bool makeCurrent(void* context, HWND window) = 0;
    virtual void setSwapInterval(int interval) = 0;
    virtual void swapBuffers(HWND window) = 0;
    // Size of the window's drawable in pixels.
    virtual bool drawableSize(HWND window, UINT* width, UINT* height) = 0;
    // Display modes of the desktop (any format; the layer offers them as R5G6B5 and X8R8G8B8) and the current
    // one. False when the window layer knows no desktop.
    virtual bool displayModes(std::vector<D3DDISPLAYMODE>* modes, D3DDISPLAYMODE* current) = 0;
};

// Installs the hooks (not owned) before devices are created; null returns to the platform window layer's.
GlWindowHooks* setGlWindowHooks(GlWindowHooks* hooks);

// Shader programs in the layer's own GLSL form, as CreateVertexShader / CreatePixelShader accept them: the body
// of a GLSL 4.50 program whose prelude the layer adds. The prelude declares
//   vertex:   uniform block D3DVertexConstants { vec4 c[256]; ivec4 ic[16]; ivec4 bc[16]; } (a bool in .x),
//             the outputs oD0 (location 0), oD1 (1), oFog (2, x) and oT[8] (3..10), and
//             vec4 d3dPosition(vec4 clipPosition), whose result must go to gl_Position (it applies the user clip
//             planes and the half-pixel offset);
//   pixel:    uniform block D3DPixelConstants { vec4 c[224]; ivec4 ic[16]; ivec4 bc[16]; }, the inputs inD0,
//             inD1, inFog and inT[8] at the same locations, samplers s0..s15 of the kind given per sampler, outputs
//             oC0..oC3 and vec4 d3dPixelOutput(vec4 colour), which applies the alpha test (discarding) to what
//             goes to oC0.
// Vertex inputs are declared by the program at locations 0..n-1; inputs[n] names the usage of each.
struct ShaderInput
{
    BYTE usage = 0;
    BYTE usageIndex = 0;
};
enum class SamplerKind : BYTE
{
    None = 0,
    Texture2D = 1,
    Cube = 2,
    Volume = 3
};
struct GlslShaderSource
{
    std::string body;
    std::vector<ShaderInput> inputs;   // vertex programs
    std::vector<SamplerKind> samplers; // pixel programs: kind of s0, s1, ...
};
// The token form (a magic 'GLSL' token and a length-prefixed payload) to hand to CreateVertexShader or
// CreatePixelShader.
std::vector<DWORD> makeGlslShaderTokens(const GlslShaderSource& source);

// Seam for shader bytecode: a translator turns Direct3D shader tokens into the GLSL form above. Without one, the
// layer's own translator reads the tokens; what it cannot translate answers D3DERR_INVALIDCALL with one message.
class ShaderTranslator
{
public:
    virtual ~ShaderTranslator() = default;
    // Fills out and answers the number of tokens the program occupies, or 0 when it cannot translate.
    virtual size_t translate(const DWORD* tokens, bool pixelShader, GlslShaderSource* out) = 0;
};
ShaderTranslator* setShaderTranslator(ShaderTranslator* translator);

} // namespace plat
