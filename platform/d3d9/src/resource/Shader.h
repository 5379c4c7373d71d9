// Vertex and pixel shaders: the tokens handed in (kept for GetFunction), the GLSL they stand for and their GL
// program, built on the device's thread at first use.
#pragma once

#include "core/Interfaces.h"
#include "core/Object.h"

#include "plat/d3d9ext.h"

#include <epoxy/gl.h>

#include <vector>

namespace plat::d3d9
{

class Device;
class ProgramCache;

class Shader : public Object
{
public:
    // The GLSL of tokens (the layer's own form, or what the installed translator makes of them).
    static HRESULT parse(const DWORD* function, bool pixel, std::vector<DWORD>* tokens, GlslShaderSource* source);

    Shader(Device* device, bool pixel, std::vector<DWORD> tokens, GlslShaderSource source);
    ~Shader() override;

    bool pixel() const { return pixel_; }
    const GlslShaderSource& source() const { return source_; }
    // Device thread: the program, 0 when it does not build.
    GLuint program(ProgramCache& cache);
    uint32_t inputs() const { return inputs_; }

protected:
    HRESULT getDevice(IDirect3DDevice9** device);
    HRESULT getFunction(void* data, UINT* size);
    HRESULT queryInterface(REFIID riid, void** out, IUnknown* self, REFIID kindIid);

private:
    Device* device_;
    bool pixel_;
    std::vector<DWORD> tokens_;
    GlslShaderSource source_;
    GLuint program_ = 0;
    bool built_ = false;
    uint32_t inputs_ = 0;
};

class VertexShader final : public IDirect3DVertexShader9, public Shader
{
public:
    using Shader::Shader;
    HRESULT QueryInterface(REFIID riid, void** ppvObj) override
    {
        return queryInterface(riid, ppvObj, static_cast<IDirect3DVertexShader9*>(this), IID_IDirect3DVertexShader9);
    }
    ULONG AddRef() override { return addRef(); }
    ULONG Release() override { return release(); }
    HRESULT GetDevice(IDirect3DDevice9** ppDevice) override { return getDevice(ppDevice); }
    HRESULT GetFunction(void* pData, UINT* pSizeOfData) override { return getFunction(pData, pSizeOfData); }
};

class PixelShader final : public IDirect3DPixelShader9, public Shader
{
public:
    using Shader::Shader;
    HRESULT QueryInterface(REFIID riid, void** ppvObj) override
    {
        return queryInterface(riid, ppvObj, static_cast<IDirect3DPixelShader9*>(this), IID_IDirect3DPixelShader9);
    }
    ULONG AddRef() override { return addRef(); }
    ULONG Release() override { return release(); }
    HRESULT GetDevice(IDirect3DDevice9** ppDevice) override { return getDevice(ppDevice); }
    HRESULT GetFunction(void* pData, UINT* pSizeOfData) override { return getFunction(pData, pSizeOfData); }
};

} // namespace plat::d3d9
