// GL programs of the fixed-function keys and of the layer's GLSL shaders, and the pipelines joining a vertex
// and a fragment program. Device thread only.
#pragma once

#include "ffp/FixedFunction.h"

#include <epoxy/gl.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace plat::d3d9
{

// A separable program of one stage, or 0 (with a report) when the source does not build.
GLuint buildSeparableProgram(GLenum stage, const std::string& source, const char* what);

struct Program
{
    GLuint name = 0;
    uint32_t inputs = 0; // id of the vertex input signature (vertex programs)
};

class ProgramCache
{
public:
    ProgramCache() = default;
    ~ProgramCache();
    ProgramCache(const ProgramCache&) = delete;
    ProgramCache& operator=(const ProgramCache&) = delete;

    const Program& vertex(const VertexKey& key);
    const Program& fragment(const FragmentKey& key);
    GLuint pipeline(GLuint vertexProgram, GLuint fragmentProgram);
    // Drops the pipelines that use a program being deleted.
    void forgetProgram(GLuint program);
    // Forgets every GL object without GL calls (their context is gone).
    void abandon();

    // Programs of shader objects, shared by shaders whose source is the same; each acquire is released once.
    GLuint acquireShaderProgram(GLenum stage, const std::string& source, const char* what);
    // True when the last user went: the caller deletes the program.
    bool releaseShaderProgram(GLuint program);
    size_t sharedProgramCount() const { return sharedByName_.size(); }

    // Signatures are interned, so that an id names one list of vertex inputs.
    uint32_t internSignature(const std::vector<ShaderInput>& inputs);
    const std::vector<ShaderInput>& signature(uint32_t id) const { return signatures_[id]; }

    size_t programCount() const { return vertex_.size() + fragment_.size(); }

private:
    std::unordered_map<VertexKey, Program, KeyHash<VertexKey>, KeyEqual<VertexKey>> vertex_;
    std::unordered_map<FragmentKey, Program, KeyHash<FragmentKey>, KeyEqual<FragmentKey>> fragment_;
    std::unordered_map<uint64_t, GLuint> pipelines_;
    struct Shared
    {
        std::string source;
        GLuint program;
        unsigned users;
    };
    std::unordered_multimap<uint64_t, Shared> shared_; // by hash of stage and source
    std::unordered_map<GLuint, uint64_t> sharedByName_;
    std::vector<std::vector<ShaderInput>> signatures_;
};

} // namespace plat::d3d9
