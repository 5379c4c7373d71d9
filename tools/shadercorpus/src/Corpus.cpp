#include "shadercorpus/Corpus.h"

#include "plat/d3d9ext.h"
#include "plat/d3dx9.h"
#include "plat/file.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace shadercorpus
{

using namespace plat;
namespace fs = std::filesystem;

namespace
{

std::string lower(std::string s)
{
    for (char& c : s)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string trim(const std::string& s)
{
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b])))
        ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1])))
        --e;
    return s.substr(b, e - b);
}

bool readFile(const fs::path& path, std::string* out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream s;
    s << in.rdbuf();
    *out = s.str();
    return true;
}

// A source named by a script: beside the script, else anywhere in the folder (names are case-blind in the data).
fs::path locate(const fs::path& folder, const fs::path& scriptDir, const std::string& name,
                const std::map<std::string, fs::path>& byName)
{
    const std::string beside = nativePath((scriptDir / name).string());
    if (fs::exists(beside))
        return beside;
    auto it = byName.find(lower(fs::path(name).filename().string()));
    return it == byName.end() ? fs::path(folder / name) : it->second;
}

// Program definitions of a script: "vertex_program NAME LANGUAGE { source ... }" and the fragment form.
void parseScript(const fs::path& folder, const fs::path& script, const std::map<std::string, fs::path>& byName,
                 std::vector<Program>* out, std::vector<std::string>* problems)
{
    std::string text;
    if (!readFile(script, &text))
    {
        problems->push_back(script.string() + ": cannot be read");
        return;
    }
    std::istringstream in(text);
    std::string line;
    Program current;
    bool inProgram = false;
    int depth = 0;
    std::string source;
    auto finish = [&]
    {
        if (current.language == "unified" || current.language == "null")
            return;
        if (source.empty())
        {
            problems->push_back(script.string() + ": program " + current.name + " names no source");
            return;
        }
        current.file = locate(folder, script.parent_path(), source, byName).string();
        if (current.language != "hlsl" && current.language != "asm")
            problems->push_back(script.string() + ": program " + current.name + " is in language " + current.language +
                                ", which the Direct3D 9 render system does not compile");
        else
            out->push_back(current);
    };
    while (std::getline(in, line))
    {
        const size_t comment = line.find("//");
        if (comment != std::string::npos)
            line.resize(comment);
        line = trim(line);
        if (line.empty())
            continue;
        std::istringstream words(line);
        std::string first;
        words >> first;
        if (!inProgram)
        {
            if (first == "vertex_program" || first == "fragment_program")
            {
                current = Program{};
                words >> current.name >> current.language;
                current.language = lower(current.language);
                current.pixel = first == "fragment_program";
                source.clear();
                inProgram = true;
                depth = 0;
            }
            continue;
        }
        if (first == "{")
        {
            ++depth;
            continue;
        }
        if (first == "}")
        {
            if (--depth == 0)
            {
                finish();
                inProgram = false;
            }
            continue;
        }
        if (depth != 1)
            continue; // default_params and the like
        std::string rest;
        std::getline(words, rest);
        rest = trim(rest);
        if (first == "source")
            source = rest;
        else if (first == "syntax" || first == "target")
            current.profile = lower(rest);
        else if (first == "entry_point")
            current.entry = rest;
        else if (first == "preprocessor_defines")
            current.defines = rest;
        else if (first == "column_major_matrices")
            current.columnMajor = lower(rest) != "false";
    }
}

// Compiled programs inside a binary file: every version token from which a whole shader reads.
void scanBinary(const fs::path& file, std::vector<Program>* out)
{
    std::string bytes;
    if (!readFile(file, &bytes))
        return;
    for (size_t at = 0; at + 8 <= bytes.size(); at += 4)
    {
        DWORD token;
        std::memcpy(&token, bytes.data() + at, 4);
        const DWORD kind = token >> 16;
        if ((kind != 0xFFFE && kind != 0xFFFF) || (token & 0xFF00) == 0 || (token & 0xFF00) > 0x0300)
            continue;
        // Copied into whole tokens with an end token after the file, so the size check reads inside.
        std::vector<DWORD> tokens((bytes.size() - at + 3) / 4 + 1, 0x0000FFFF);
        std::memcpy(tokens.data(), bytes.data() + at, bytes.size() - at);
        const UINT size = D3DXGetShaderSize(tokens.data());
        if (size == 0 || size > bytes.size() - at)
            continue;
        Program p;
        p.name = file.filename().string() + "@" + std::to_string(at);
        p.file = file.string();
        p.language = "bytecode";
        p.pixel = kind == 0xFFFF;
        p.profile = std::string(p.pixel ? "ps_" : "vs_") + std::to_string((token >> 8) & 0xFF) + "_" +
                    std::to_string(token & 0xFF);
        p.code.assign(bytes.begin() + long(at), bytes.begin() + long(at + size));
        out->push_back(p);
        at += size - 4;
    }
}

std::vector<D3DXMACRO> macros(const std::string& defines, std::vector<std::string>* storage)
{
    // A=3;B,C: A is 3, B is 1, C has no definition.
    std::vector<D3DXMACRO> list;
    storage->clear();
    size_t pos = 0;
    while (pos < defines.size())
    {
        size_t sep = defines.find_first_of(";,=", pos);
        std::string name = defines.substr(pos, sep == std::string::npos ? std::string::npos : sep - pos);
        std::string value = "1";
        if (sep != std::string::npos && defines[sep] == '=')
        {
            const size_t end = defines.find_first_of(";,", sep + 1);
            value = defines.substr(sep + 1, end == std::string::npos ? std::string::npos : end - sep - 1);
            sep = end;
        }
        storage->push_back(name);
        storage->push_back(value);
        if (sep == std::string::npos)
            break;
        pos = sep + 1;
    }
    for (size_t i = 0; i + 1 < storage->size(); i += 2)
        list.push_back({(*storage)[i].c_str(), (*storage)[i + 1].c_str()});
    list.push_back({nullptr, nullptr});
    return list;
}

std::vector<std::string>* g_messages = nullptr;

void collect(const char* line)
{
    if (g_messages)
        g_messages->emplace_back(line);
}

std::string firstLine(const std::string& s)
{
    const std::string t = trim(s);
    const size_t nl = t.find('\n');
    return nl == std::string::npos ? t : t.substr(0, nl);
}

} // namespace

std::vector<Program> findPrograms(const std::string& folder, std::vector<std::string>* problems)
{
    std::vector<Program> out;
    std::map<std::string, fs::path> byName;
    std::vector<fs::path> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_regular_file())
        {
            files.push_back(it->path());
            byName.emplace(lower(it->path().filename().string()), it->path());
        }
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files)
    {
        const std::string ext = lower(f.extension().string());
        if (ext == ".program" || ext == ".material")
            parseScript(folder, f, byName, &out, problems);
    }
    for (const fs::path& f : files)
    {
        const std::string ext = lower(f.extension().string());
        if (ext == ".vsh" || ext == ".psh" || ext == ".asm")
        {
            // Assembly files that a script names are compiled as its programs.
            if (std::any_of(out.begin(), out.end(), [&](const Program& p) { return fs::path(p.file) == f; }))
                continue;
            std::string text;
            readFile(f, &text);
            std::istringstream in(text);
            std::string version;
            in >> version;
            Program p;
            p.name = f.filename().string();
            p.file = f.string();
            p.language = "asm";
            p.profile = lower(version);
            p.pixel = p.profile.rfind("ps", 0) == 0;
            out.push_back(p);
        }
        else if (ext == ".vso" || ext == ".pso" || ext == ".cso" || ext == ".prgbin")
            scanBinary(f, &out);
    }
    return out;
}

Result runProgram(IDirect3DDevice9* device, const Program& program)
{
    Result r;
    r.program = program;
    std::vector<std::string> messages;
    g_messages = &messages;
    setD3d9MessageSink(collect);
    std::vector<DWORD> tokens;
    if (program.language == "bytecode")
    {
        tokens.resize((program.code.size() + 3) / 4);
        std::memcpy(tokens.data(), program.code.data(), program.code.size());
    }
    else
    {
        std::string text;
        if (!readFile(program.file, &text))
            r.reason = "source " + program.file + " cannot be read";
        else
        {
            ID3DXBuffer* code = nullptr;
            ID3DXBuffer* errors = nullptr;
            HRESULT hr;
            if (program.language == "hlsl")
            {
                std::vector<std::string> storage;
                const std::vector<D3DXMACRO> defines = macros(program.defines, &storage);
                hr = D3DXCompileShader(text.data(), UINT(text.size()), defines.size() > 1 ? defines.data() : nullptr,
                                       nullptr, program.entry.c_str(), program.profile.c_str(),
                                       program.columnMajor ? D3DXSHADER_PACKMATRIX_COLUMNMAJOR
                                                           : D3DXSHADER_PACKMATRIX_ROWMAJOR,
                                       &code, &errors, nullptr);
            }
            else
                hr = D3DXAssembleShader(text.data(), UINT(text.size()), nullptr, nullptr, 0, &code, &errors);
            if (FAILED(hr))
                r.reason =
                    errors ? firstLine(static_cast<const char*>(errors->GetBufferPointer())) : "compilation failed";
            else
            {
                tokens.resize(code->GetBufferSize() / 4);
                std::memcpy(tokens.data(), code->GetBufferPointer(), tokens.size() * 4);
            }
            if (code)
                code->Release();
            if (errors)
                errors->Release();
        }
    }
    if (r.reason.empty())
    {
        // Created, then drawn once, which builds its GL program; the layer reports what does not build.
        IDirect3DVertexShader9* vs = nullptr;
        IDirect3DPixelShader9* ps = nullptr;
        const HRESULT hr = program.pixel ? device->CreatePixelShader(tokens.data(), &ps)
                                         : device->CreateVertexShader(tokens.data(), &vs);
        if (FAILED(hr))
            r.reason = messages.empty() ? "refused by the device" : messages.front();
        else
        {
            const D3DVERTEXELEMENT9 elements[] = {{0, 0, D3DDECLTYPE_FLOAT4, 0, D3DDECLUSAGE_POSITION, 0},
                                                  D3DDECL_END()};
            IDirect3DVertexDeclaration9* decl = nullptr;
            device->CreateVertexDeclaration(elements, &decl);
            device->SetVertexDeclaration(decl);
            device->SetVertexShader(vs);
            device->SetPixelShader(ps);
            const float triangle[12] = {-1, -1, 0.5f, 1, 1, -1, 0.5f, 1, 0, 1, 0.5f, 1};
            device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, triangle, 16);
            device->SetVertexShader(nullptr);
            device->SetPixelShader(nullptr);
            device->SetVertexDeclaration(nullptr);
            decl->Release();
            if (vs)
                vs->Release();
            if (ps)
                ps->Release();
            if (!messages.empty())
                r.reason = firstLine(messages.front());
            else
                r.compiled = true;
        }
    }
    setD3d9MessageSink(nullptr);
    g_messages = nullptr;
    return r;
}

std::string formatTable(const std::vector<Result>& results)
{
    size_t width[3] = {7, 8, 7};
    for (const Result& r : results)
    {
        width[0] = std::max(width[0], r.program.name.size());
        width[1] = std::max(width[1], r.program.language.size());
        width[2] = std::max(width[2], r.program.profile.size());
    }
    auto pad = [](const std::string& s, size_t w) { return s + std::string(w > s.size() ? w - s.size() : 0, ' '); };
    std::string out =
        pad("program", width[0]) + "  " + pad("language", width[1]) + "  " + pad("profile", width[2]) + "  result\n";
    size_t compiled = 0;
    std::map<std::string, std::pair<size_t, size_t>> byRoute;
    for (const Result& r : results)
    {
        out += pad(r.program.name, width[0]) + "  " + pad(r.program.language, width[1]) + "  " +
               pad(r.program.profile, width[2]) + "  " + (r.compiled ? "compiled" : "FAILED: " + r.reason) + "\n";
        compiled += r.compiled;
        auto& route = byRoute[r.program.language + " " + r.program.profile];
        ++route.first;
        route.second += r.compiled;
    }
    out += "\n";
    for (const auto& [route, counts] : byRoute)
        out += route + ": " + std::to_string(counts.second) + " of " + std::to_string(counts.first) + " compiled\n";
    out += std::to_string(compiled) + " of " + std::to_string(results.size()) + " programs compiled, " +
           std::to_string(results.size() - compiled) + " failed\n";
    return out;
}

} // namespace shadercorpus
