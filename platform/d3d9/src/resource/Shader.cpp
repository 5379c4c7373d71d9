#include "resource/Shader.h"

#include "core/Report.h"
#include "device/Device.h"
#include "ffp/ProgramCache.h"
#include "shader/BytecodeTranslator.h"

#include <atomic>
#include <cstring>

namespace plat
{

namespace
{

std::atomic<ShaderTranslator*> g_translator{nullptr};

// Token layout of the layer's GLSL form: magic, total tokens, input count, sampler count, body bytes, one token
// per input (usage | index << 8), one per sampler (its kind), then the body padded to whole tokens.
constexpr DWORD kMagic = MAKEFOURCC('G', 'L', 'S', 'L');
constexpr size_t kHeader = 5;
constexpr DWORD kMaxTokens = 1u << 24;

} // namespace

ShaderTranslator* setShaderTranslator(ShaderTranslator* translator)
{
    return g_translator.exchange(translator);
}

std::vector<DWORD> makeGlslShaderTokens(const GlslShaderSource& source)
{
    const size_t bodyTokens = (source.body.size() + 3) / 4;
    std::vector<DWORD> t(kHeader + source.inputs.size() + source.samplers.size() + bodyTokens, 0);
    t[0] = kMagic;
    t[1] = DWORD(t.size());
    t[2] = DWORD(source.inputs.size());
    t[3] = DWORD(source.samplers.size());
    t[4] = DWORD(source.body.size());
    size_t i = kHeader;
    for (const ShaderInput& in : source.inputs)
        t[i++] = DWORD(in.usage) | (DWORD(in.usageIndex) << 8);
    for (SamplerKind k : source.samplers)
        t[i++] = DWORD(k);
    std::memcpy(t.data() + i, source.body.data(), source.body.size());
    return t;
}

namespace d3d9
{

HRESULT Shader::parse(const DWORD* function, bool pixel, std::vector<DWORD>* tokens, GlslShaderSource* source)
{
    if (!function)
        return D3DERR_INVALIDCALL;
    if (function[0] == kMagic)
    {
        const DWORD total = function[1];
        if (total < kHeader || total > kMaxTokens)
            return D3DERR_INVALIDCALL;
        const uint64_t inputs = function[2], samplers = function[3], bytes = function[4];
        if (inputs > 16 || samplers > 16 || kHeader + inputs + samplers + (bytes + 3) / 4 != total)
            return D3DERR_INVALIDCALL;
        tokens->assign(function, function + total);
        source->inputs.clear();
        source->samplers.clear();
        size_t i = kHeader;
        for (uint64_t n = 0; n < inputs; ++n, ++i)
            source->inputs.push_back({BYTE(function[i] & 0xFF), BYTE((function[i] >> 8) & 0xFF)});
        for (uint64_t n = 0; n < samplers; ++n, ++i)
        {
            const DWORD k = function[i];
            source->samplers.push_back(k <= DWORD(SamplerKind::Volume) ? SamplerKind(k) : SamplerKind::None);
        }
        source->body.assign(reinterpret_cast<const char*>(function + i), size_t(bytes));
        return D3D_OK;
    }
    ShaderTranslator* translator = g_translator.load();
    if (!translator)
        translator = &builtInShaderTranslator();
    const size_t count = translator->translate(function, pixel, source);
    if (count == 0 || count > kMaxTokens)
        return D3DERR_INVALIDCALL;
    tokens->assign(function, function + count);
    return D3D_OK;
}

Shader::Shader(Device* device, bool pixel, std::vector<DWORD> tokens, GlslShaderSource source)
    : Object(device), device_(device), pixel_(pixel), tokens_(std::move(tokens)), source_(std::move(source))
{
}

Shader::~Shader()
{
    if (program_)
        device_->deferDelete(Device::GlProgram, program_);
}

GLuint Shader::program(ProgramCache& cache)
{
    if (built_)
        return program_;
    built_ = true;
    if (pixel_)
        program_ = cache.acquireShaderProgram(GL_FRAGMENT_SHADER, pixelShaderPrelude(source_.samplers) + source_.body,
                                              "pixel shader");
    else
    {
        program_ = cache.acquireShaderProgram(GL_VERTEX_SHADER, vertexShaderPrelude() + source_.body,
                                              "vertex shader");
        inputs_ = cache.internSignature(source_.inputs);
    }
    return program_;
}

HRESULT Shader::getDevice(IDirect3DDevice9** device)
{
    if (!device)
        return D3DERR_INVALIDCALL;
    *device = device_;
    device_->AddRef();
    return D3D_OK;
}

HRESULT Shader::getFunction(void* data, UINT* size)
{
    if (!size)
        return D3DERR_INVALIDCALL;
    const UINT bytes = UINT(tokens_.size() * sizeof(DWORD));
    if (!data)
    {
        *size = bytes;
        return D3D_OK;
    }
    if (*size < bytes)
        return D3DERR_INVALIDCALL;
    std::memcpy(data, tokens_.data(), bytes);
    *size = bytes;
    return D3D_OK;
}

HRESULT Shader::queryInterface(REFIID riid, void** out, IUnknown* self, REFIID kindIid)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    if (riid == kIidShader)
    {
        *out = static_cast<Shader*>(this);
        return S_OK;
    }
    if (riid == IID_IUnknown || riid == kindIid)
    {
        *out = self;
        addRef();
        return S_OK;
    }
    return E_NOINTERFACE;
}

} // namespace d3d9
} // namespace plat
