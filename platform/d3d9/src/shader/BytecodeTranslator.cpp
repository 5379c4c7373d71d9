#include "shader/BytecodeTranslator.h"

#include "core/Report.h"
#include "resource/Shader.h"
#include "shader/GlslWriter.h"
#include "shader/ShaderCode.h"

#include <cinttypes>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace plat::d3d9
{

uint64_t hashBytes(const void* data, size_t size)
{
    const auto* p = static_cast<const uint8_t*>(data);
    uint64_t h = 1469598103934665603ull;
    for (size_t i = 0; i < size; ++i)
        h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

namespace
{

std::string versionName(DWORD version)
{
    return std::string((version >> 16) == 0xFFFF ? "ps_" : "vs_") + std::to_string(D3DSHADER_VERSION_MAJOR(version)) +
           "_" + std::to_string(D3DSHADER_VERSION_MINOR(version));
}

class Translator final : public ShaderTranslator
{
public:
    size_t translate(const DWORD* tokens, bool pixelShader, GlslShaderSource* out) override
    {
        ShaderCode code;
        std::string error;
        if (!readShader(tokens, kMaxShaderTokens, &code, &error))
        {
            report("%s shader refused: %s", pixelShader ? "pixel" : "vertex", error.c_str());
            return 0;
        }
        const uint64_t hash = hashBytes(tokens, code.tokenCount * sizeof(DWORD));
        if (code.pixel != pixelShader)
        {
            report("%s shader %016" PRIx64 " refused: the tokens are a %s", pixelShader ? "pixel" : "vertex", hash,
                   versionName(code.version).c_str());
            return 0;
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            auto range = cache_.equal_range(hash);
            for (auto it = range.first; it != range.second; ++it)
                if (it->second->tokens.size() == code.tokenCount &&
                    std::equal(it->second->tokens.begin(), it->second->tokens.end(), tokens))
                {
                    *out = it->second->source;
                    return code.tokenCount;
                }
        }
        auto entry = std::make_shared<Entry>();
        entry->tokens.assign(tokens, tokens + code.tokenCount);
        if (!translate(code, &entry->source, &error))
        {
            report("%s shader %s %016" PRIx64 " cannot be translated: %s", pixelShader ? "pixel" : "vertex",
                   versionName(code.version).c_str(), hash, error.c_str());
            return 0;
        }
        *out = entry->source;
        std::lock_guard<std::mutex> lock(mutex_);
        if (cache_.size() >= kMaxEntries)
            cache_.clear();
        cache_.emplace(hash, std::move(entry));
        return code.tokenCount;
    }

private:
    struct Entry
    {
        std::vector<DWORD> tokens;
        GlslShaderSource source;
    };
    static constexpr size_t kMaxEntries = 4096;

    // A program compiled to GLSL carries it; anything else is translated instruction by instruction.
    static bool translate(const ShaderCode& code, GlslShaderSource* out, std::string* error)
    {
        size_t dwords = 0;
        if (const DWORD* glsl = findShaderComment(code, kGlslCommentFourcc, &dwords))
        {
            // The comment holds the GLSL form from its magic on (the fourcc is that magic).
            const DWORD* form = glsl - 1;
            if (dwords < 1 || form[1] > dwords + 1)
                return *error = "GLSL comment shorter than its contents", false;
            std::vector<DWORD> unused;
            if (Shader::parse(form, code.pixel, &unused, out) != D3D_OK)
                return *error = "malformed GLSL comment", false;
            return true;
        }
        return writeGlsl(code, out, error);
    }

    std::mutex mutex_;
    std::unordered_multimap<uint64_t, std::shared_ptr<Entry>> cache_;
};

} // namespace

ShaderTranslator& builtInShaderTranslator()
{
    static Translator translator;
    return translator;
}

} // namespace plat::d3d9
