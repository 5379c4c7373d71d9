// #include directives of HLSL and assembly served by an ID3DXInclude; without one they fail.
#pragma once

#include "plat/d3dx9shader.h"

#include <glslang/Public/ShaderLang.h>

namespace plat::d3d9
{

class HlslIncluder final : public glslang::TShader::Includer
{
public:
    explicit HlslIncluder(ID3DXInclude* include) : include_(include) {}

    IncludeResult* includeSystem(const char* header, const char* includer, size_t depth) override
    {
        return open(D3DXINC_SYSTEM, header, includer, depth);
    }
    IncludeResult* includeLocal(const char* header, const char* includer, size_t depth) override
    {
        return open(D3DXINC_LOCAL, header, includer, depth);
    }
    void releaseInclude(IncludeResult* result) override
    {
        if (!result)
            return;
        if (include_ && result->userData)
            include_->Close(result->userData);
        delete result;
    }

private:
    static constexpr size_t kMaxDepth = 32;

    IncludeResult* open(D3DXINCLUDE_TYPE type, const char* header, const char*, size_t depth)
    {
        if (!include_ || !header || depth > kMaxDepth)
            return nullptr;
        const void* data = nullptr;
        UINT bytes = 0;
        if (FAILED(include_->Open(type, header, nullptr, &data, &bytes)) || !data)
            return nullptr;
        return new IncludeResult(header, static_cast<const char*>(data), bytes, const_cast<void*>(data));
    }

    ID3DXInclude* include_;
};

} // namespace plat::d3d9
