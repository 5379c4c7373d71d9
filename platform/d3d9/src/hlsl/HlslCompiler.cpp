#include "hlsl/HlslCompiler.h"

#include "hlsl/HlslPrepass.h"
#include "hlsl/Preprocessor.h"
#include "hlsl/SpirvAdapter.h"
#include "shader/BytecodeTranslator.h"
#include "shader/ConstantTable.h"
#include "shader/ShaderTokens.h"

#include <glslang/Public/ResourceLimits.h>
#include <glslang/Public/ShaderLang.h>
#include <glslang/SPIRV/GlslangToSpv.h>

#include <memory>

namespace plat::d3d9
{

DWORD profileVersion(std::string_view p)
{
    static const struct
    {
        const char* name;
        DWORD version;
    } profiles[] = {
        {"vs_1_1", D3DVS_VERSION(1, 1)},  {"vs_2_0", D3DVS_VERSION(2, 0)},  {"vs_2_a", D3DVS_VERSION(2, 1)},
        {"vs_2_sw", D3DVS_VERSION(2, 1)}, {"vs_3_0", D3DVS_VERSION(3, 0)},  {"vs_3_sw", D3DVS_VERSION(3, 0)},
        {"ps_1_1", D3DPS_VERSION(1, 1)},  {"ps_1_2", D3DPS_VERSION(1, 2)},  {"ps_1_3", D3DPS_VERSION(1, 3)},
        {"ps_1_4", D3DPS_VERSION(1, 4)},  {"ps_2_0", D3DPS_VERSION(2, 0)},  {"ps_2_a", D3DPS_VERSION(2, 1)},
        {"ps_2_b", D3DPS_VERSION(2, 1)},  {"ps_2_sw", D3DPS_VERSION(2, 1)}, {"ps_3_0", D3DPS_VERSION(3, 0)},
        {"ps_3_sw", D3DPS_VERSION(3, 0)}};
    for (const auto& e : profiles)
        if (p == e.name)
            return e.version;
    return 0;
}

HRESULT compileHlsl(const HlslCompileRequest& r, std::vector<DWORD>* tokens, std::string* messages)
{
    tokens->clear();
    const std::string profile = r.profile ? r.profile : "";
    const DWORD version = profileVersion(profile);
    if (!version)
    {
        *messages += "error: profile '" + profile + "' is not a Direct3D 9 profile this compiler has\n";
        return E_FAIL;
    }
    if (!r.entryPoint || !*r.entryPoint)
    {
        *messages += "error: no entry point\n";
        return E_FAIL;
    }
    const bool pixel = (version >> 16) == 0xFFFF;
    initialiseHlslFrontEnd();

    // Preprocess (macros, includes), then the pre-pass on what the parser will see.
    std::string text(r.source);
    if (r.flags & D3DXSHADER_PACKMATRIX_ROWMAJOR)
        text = "#pragma pack_matrix(row_major)\n#line 1\n" + text;
    if (!preprocess(&text, r.defines, r.include, false, messages))
        return E_FAIL;
    const HlslPrepassResult prepass = hlslPrepass(text, r.entryPoint, pixel);

    const EShLanguage stage = pixel ? EShLangFragment : EShLangVertex;
    glslang::TShader shader(stage);
    const char* s = prepass.text.c_str();
    const int length = int(prepass.text.size());
    shader.setStringsWithLengths(&s, &length, 1);
    shader.setEntryPoint(r.entryPoint);
    shader.setEnvInput(glslang::EShSourceHlsl, stage, glslang::EShClientOpenGL, 100);
    shader.setEnvClient(glslang::EShClientOpenGL, glslang::EShTargetOpenGL_450);
    shader.setEnvTarget(glslang::EShTargetSpv, glslang::EShTargetSpv_1_0);
    shader.setEnvTargetHlslFunctionality1();
    shader.setHlslIoMapping(true);
    shader.setAutoMapBindings(true);
    shader.setAutoMapLocations(true);
    const EShMessages msg = EShMessages(EShMsgReadHlsl | EShMsgHlslOffsets | EShMsgHlslDX9Compatible | EShMsgSpvRules);
    glslang::TShader::ForbidIncluder noIncludes;
    const bool parsed = shader.parse(GetDefaultResources(), 100, false, msg, noIncludes);
    *messages += frontEndMessages(shader.getInfoLog());
    if (!parsed)
        return E_FAIL;
    glslang::TProgram program;
    program.addShader(&shader);
    const bool linked = program.link(msg) && program.mapIO();
    const std::string linkLog = program.getInfoLog() ? program.getInfoLog() : "";
    if (linkLog.find("Entry point not found") != std::string::npos)
    {
        *messages += "error: entry point '" + std::string(r.entryPoint) + "' not found\n";
        return E_FAIL;
    }
    if (!linked)
    {
        *messages += frontEndMessages(linkLog.c_str());
        return E_FAIL;
    }
    std::vector<unsigned> spirv;
    glslang::SpvOptions options;
    options.disableOptimizer = true;
    options.validate = false;
    spv::SpvBuildLogger logger;
    glslang::GlslangToSpv(*program.getIntermediate(stage), spirv, &logger, &options);
    if (spirv.empty())
    {
        *messages += "error: no SPIR-V: " + logger.getAllMessages() + "\n";
        return E_FAIL;
    }

    SpirvAdapterInput in;
    in.spirv = &spirv;
    in.pixel = pixel;
    in.major = D3DSHADER_VERSION_MAJOR(version);
    in.prepass = &prepass;
    GlslShaderSource glsl;
    ConstantTableData table;
    std::string error;
    if (!adaptSpirv(in, &glsl, &table.constants, &error))
    {
        *messages += "error: " + error + "\n";
        return E_FAIL;
    }
    table.creator = "plat HLSL (glslang, SPIRV-Cross)";
    table.version = version;
    table.flags = r.flags;
    table.target = profile;

    // Version, constant table, the GLSL form, end.
    const std::vector<DWORD> form = makeGlslShaderTokens(glsl);
    if (form.size() >= (D3DSI_COMMENTSIZE_MASK >> D3DSI_COMMENTSIZE_SHIFT))
    {
        *messages += "error: compiled program too large\n";
        return E_FAIL;
    }
    tokens->push_back(version);
    const std::vector<DWORD> ctab = constantTableComment(table);
    tokens->insert(tokens->end(), ctab.begin(), ctab.end());
    tokens->push_back(commentToken(DWORD(form.size())));
    tokens->insert(tokens->end(), form.begin(), form.end());
    tokens->push_back(D3DSHADER_END);
    return D3D_OK;
}

} // namespace plat::d3d9
