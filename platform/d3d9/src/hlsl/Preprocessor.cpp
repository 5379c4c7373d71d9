#include "hlsl/Preprocessor.h"

#include "hlsl/Includer.h"

#include <glslang/Public/ResourceLimits.h>
#include <glslang/Public/ShaderLang.h>

#include <cctype>
#include <mutex>
#include <sstream>

namespace plat::d3d9
{

void initialiseHlslFrontEnd()
{
    static std::once_flag once;
    std::call_once(once, [] { glslang::InitializeProcess(); });
}

bool needsPreprocessing(const std::string& text, const D3DXMACRO* defines)
{
    if (defines && defines->Name)
        return true;
    size_t i = 0;
    while (i < text.size())
    {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
            ++i;
        if (i < text.size() && text[i] == '#')
            return true;
        const size_t nl = text.find('\n', i);
        if (nl == std::string::npos)
            break;
        i = nl + 1;
    }
    return false;
}

bool macroPreamble(const D3DXMACRO* defines, std::string* preamble, std::string* errors)
{
    for (const D3DXMACRO* m = defines; m && m->Name; ++m)
    {
        const std::string name = m->Name;
        bool ok = !name.empty() && (std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_');
        for (char c : name)
            ok = ok && (std::isalnum(static_cast<unsigned char>(c)) || c == '_');
        if (!ok)
        {
            *errors += "error: macro name '" + name + "' is not an identifier\n";
            return false;
        }
        std::string value = m->Definition ? m->Definition : "";
        for (char& c : value)
            if (c == '\n' || c == '\r')
                c = ' ';
        *preamble += "#define " + name + " " + value + "\n";
    }
    return true;
}

std::string frontEndMessages(const char* log)
{
    std::string out;
    std::istringstream in(log ? log : "");
    std::string line;
    while (std::getline(in, line))
    {
        if (line.empty())
            continue;
        std::string kind;
        if (line.rfind("ERROR: ", 0) == 0)
            kind = "error";
        else if (line.rfind("WARNING: ", 0) == 0)
            kind = "warning";
        if (kind.empty())
        {
            out += line + "\n";
            continue;
        }
        // "ERROR: 0:12: 'x' : message" -> "(12): error: 'x' : message"
        std::string rest = line.substr(kind.size() + 2);
        const size_t colon = rest.find(':');
        const size_t colon2 = colon == std::string::npos ? std::string::npos : rest.find(':', colon + 1);
        if (colon2 != std::string::npos && colon2 > colon + 1 &&
            std::isdigit(static_cast<unsigned char>(rest[colon + 1])))
            out +=
                "(" + rest.substr(colon + 1, colon2 - colon - 1) + "): " + kind + ":" + rest.substr(colon2 + 1) + "\n";
        else if (rest.find("compilation errors") == std::string::npos)
            out += kind + ": " + rest + "\n";
    }
    return out;
}

bool preprocess(std::string* text, const D3DXMACRO* defines, ID3DXInclude* include, bool assembly, std::string* errors)
{
    initialiseHlslFrontEnd();
    std::string source = *text;
    if (assembly)
    {
        // Assembly comments may hold anything; the C preprocessor would trip over quotes in them.
        std::string clean;
        std::istringstream in(source);
        std::string line;
        while (std::getline(in, line))
        {
            const size_t semi = line.find(';');
            const size_t slashes = line.find("//");
            const size_t cut = std::min(semi, slashes);
            clean += (cut == std::string::npos ? line : line.substr(0, cut)) + "\n";
        }
        source = clean;
    }
    std::string preamble;
    if (!macroPreamble(defines, &preamble, errors))
        return false;
    glslang::TShader shader(EShLangVertex);
    const char* s = source.c_str();
    const int length = int(source.size());
    shader.setStringsWithLengths(&s, &length, 1);
    shader.setPreamble(preamble.c_str());
    shader.setEnvInput(glslang::EShSourceHlsl, EShLangVertex, glslang::EShClientOpenGL, 100);
    shader.setEnvClient(glslang::EShClientOpenGL, glslang::EShTargetOpenGL_450);
    shader.setEnvTarget(glslang::EShTargetSpv, glslang::EShTargetSpv_1_0);
    HlslIncluder includer(include);
    std::string out;
    if (!shader.preprocess(GetDefaultResources(), 100, ENoProfile, false, false, EShMessages(EShMsgReadHlsl), &out,
                           includer))
    {
        *errors += frontEndMessages(shader.getInfoLog());
        return false;
    }
    *text = out;
    return true;
}

} // namespace plat::d3d9
