#include "ffp/ProgramCache.h"

#include "core/Report.h"

#include <algorithm>
#include <functional>

namespace plat::d3d9
{

GLuint buildSeparableProgram(GLenum stage, const std::string& source, const char* what)
{
    const char* text = source.c_str();
    GLuint program = glCreateShaderProgramv(stage, 1, &text);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok)
        return program;
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::string log(size_t(std::max(length, 1)), '\0');
    glGetProgramInfoLog(program, GLsizei(log.size()), nullptr, log.data());
    report("%s program does not build: %s", what, log.c_str());
    glDeleteProgram(program);
    return 0;
}

ProgramCache::~ProgramCache()
{
    for (auto& [k, p] : vertex_)
        glDeleteProgram(p.name);
    for (auto& [k, p] : fragment_)
        glDeleteProgram(p.name);
    for (auto& [k, p] : pipelines_)
        glDeleteProgramPipelines(1, &p);
    for (auto& [k, s] : shared_)
        glDeleteProgram(s.program);
}

void ProgramCache::abandon()
{
    vertex_.clear();
    fragment_.clear();
    pipelines_.clear();
    shared_.clear();
    sharedByName_.clear();
}

const Program& ProgramCache::vertex(const VertexKey& key)
{
    auto it = vertex_.find(key);
    if (it != vertex_.end())
        return it->second;
    std::vector<ShaderInput> inputs;
    Program p;
    p.name = buildSeparableProgram(GL_VERTEX_SHADER, generateVertexProgram(key, &inputs), "fixed-function vertex");
    p.inputs = internSignature(inputs);
    return vertex_.emplace(key, p).first->second;
}

const Program& ProgramCache::fragment(const FragmentKey& key)
{
    auto it = fragment_.find(key);
    if (it != fragment_.end())
        return it->second;
    Program p;
    p.name = buildSeparableProgram(GL_FRAGMENT_SHADER, generateFragmentProgram(key), "fixed-function fragment");
    return fragment_.emplace(key, p).first->second;
}

GLuint ProgramCache::pipeline(GLuint vertexProgram, GLuint fragmentProgram)
{
    const uint64_t key = (uint64_t(vertexProgram) << 32) | fragmentProgram;
    auto it = pipelines_.find(key);
    if (it != pipelines_.end())
        return it->second;
    GLuint p = 0;
    glCreateProgramPipelines(1, &p);
    glUseProgramStages(p, GL_VERTEX_SHADER_BIT, vertexProgram);
    glUseProgramStages(p, GL_FRAGMENT_SHADER_BIT, fragmentProgram);
    pipelines_.emplace(key, p);
    return p;
}

void ProgramCache::forgetProgram(GLuint program)
{
    for (auto it = pipelines_.begin(); it != pipelines_.end();)
    {
        if (GLuint(it->first >> 32) == program || GLuint(it->first) == program)
        {
            glDeleteProgramPipelines(1, &it->second);
            it = pipelines_.erase(it);
        }
        else
            ++it;
    }
}

GLuint ProgramCache::acquireShaderProgram(GLenum stage, const std::string& source, const char* what)
{
    const uint64_t key = std::hash<std::string>()(source) ^ stage;
    auto range = shared_.equal_range(key);
    for (auto it = range.first; it != range.second; ++it)
        if (it->second.source == source)
        {
            ++it->second.users;
            return it->second.program;
        }
    const GLuint program = buildSeparableProgram(stage, source, what);
    if (program)
    {
        shared_.emplace(key, Shared{source, program, 1});
        sharedByName_.emplace(program, key);
    }
    return program;
}

bool ProgramCache::releaseShaderProgram(GLuint program)
{
    auto named = sharedByName_.find(program);
    if (named == sharedByName_.end())
        return true;
    auto range = shared_.equal_range(named->second);
    for (auto it = range.first; it != range.second; ++it)
        if (it->second.program == program)
        {
            if (--it->second.users > 0)
                return false;
            shared_.erase(it);
            break;
        }
    sharedByName_.erase(named);
    return true;
}

uint32_t ProgramCache::internSignature(const std::vector<ShaderInput>& inputs)
{
    for (size_t i = 0; i < signatures_.size(); ++i)
    {
        const auto& s = signatures_[i];
        if (s.size() == inputs.size() && std::equal(s.begin(), s.end(), inputs.begin(),
                                                    [](const ShaderInput& a, const ShaderInput& b)
                                                    { return a.usage == b.usage && a.usageIndex == b.usageIndex; }))
            return uint32_t(i);
    }
    signatures_.push_back(inputs);
    return uint32_t(signatures_.size() - 1);
}

} // namespace plat::d3d9
