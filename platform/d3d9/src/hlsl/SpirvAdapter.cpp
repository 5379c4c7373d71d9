#include "hlsl/SpirvAdapter.h"

#include "shader/ShaderInterface.h"

#include <spirv_cross_c.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <sstream>

namespace plat::d3d9
{

std::string replaceIdentifier(const std::string& text, const std::string& from, const std::string& to)
{
    auto ident = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size())
    {
        const size_t at = text.find(from, i);
        if (at == std::string::npos)
            break;
        const bool before = at > 0 && ident(text[at - 1]);
        const bool after = at + from.size() < text.size() && ident(text[at + from.size()]);
        out.append(text, i, at - i);
        out += before || after ? from : to;
        i = at + from.size();
    }
    out.append(text, i, std::string::npos);
    return out;
}

namespace
{

constexpr const char* kComp = "xyzw";

struct Semantic
{
    int usage = -1; // D3DDECLUSAGE, or one of the pseudo usages below
    unsigned index = 0;
};
constexpr int kVPos = 100, kVFace = 101;

Semantic parseSemantic(const char* text)
{
    Semantic s;
    if (!text)
        return s;
    std::string name;
    for (const char* p = text; *p; ++p)
        name += char(std::toupper(static_cast<unsigned char>(*p)));
    size_t digits = name.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(name[digits - 1])))
        --digits;
    if (digits < name.size() && name.size() - digits < 4)
        s.index = unsigned(std::stoul(name.substr(digits)));
    name.resize(digits);
    static const struct
    {
        const char* name;
        int usage;
    } table[] = {{"POSITION", D3DDECLUSAGE_POSITION},
                 {"SV_POSITION", D3DDECLUSAGE_POSITION},
                 {"POSITIONT", D3DDECLUSAGE_POSITIONT},
                 {"BLENDWEIGHT", D3DDECLUSAGE_BLENDWEIGHT},
                 {"BLENDINDICES", D3DDECLUSAGE_BLENDINDICES},
                 {"NORMAL", D3DDECLUSAGE_NORMAL},
                 {"PSIZE", D3DDECLUSAGE_PSIZE},
                 {"TEXCOORD", D3DDECLUSAGE_TEXCOORD},
                 {"TANGENT", D3DDECLUSAGE_TANGENT},
                 {"BINORMAL", D3DDECLUSAGE_BINORMAL},
                 {"TESSFACTOR", D3DDECLUSAGE_TESSFACTOR},
                 {"COLOR", D3DDECLUSAGE_COLOR},
                 {"SV_TARGET", D3DDECLUSAGE_COLOR},
                 {"FOG", D3DDECLUSAGE_FOG},
                 {"DEPTH", D3DDECLUSAGE_DEPTH},
                 {"SV_DEPTH", D3DDECLUSAGE_DEPTH},
                 {"SAMPLE", D3DDECLUSAGE_SAMPLE},
                 {"VPOS", kVPos},
                 {"VFACE", kVFace}};
    for (const auto& e : table)
        if (name == e.name)
            s.usage = e.usage;
    return s;
}

// Scalar type of a numeric SPIR-V type, as the register file it belongs to.
char registerFile(spvc_basetype b)
{
    switch (b)
    {
    case SPVC_BASETYPE_INT32:
    case SPVC_BASETYPE_INT16:
    case SPVC_BASETYPE_INT64:
        return 'i';
    case SPVC_BASETYPE_UINT32:
    case SPVC_BASETYPE_BOOLEAN:
        return 'b';
    default:
        return 'c';
    }
}

struct Member
{
    std::string name;
    spvc_type_id type;
    bool rowMajor; // the SPIR-V decoration: a Direct3D column-major matrix
    char file;
    unsigned registers;
    bool active;
    int explicitRegister = -1;
    unsigned reg = 0;
};

struct Block
{
    spvc_variable_id var;
    spvc_type_id type;
    std::vector<Member> members;
    bool mixed = false; // holds other than floats: kept as a uniform block
    std::string name;   // our name for the flattened array or the block
};

class Adapter
{
public:
    Adapter(const SpirvAdapterInput& in, GlslShaderSource* out, std::vector<ConstantEntry>* constants,
            std::string* error)
        : in_(in), out_(out), constants_(constants), error_(error)
    {
    }
    ~Adapter()
    {
        if (ctx_)
            spvc_context_destroy(ctx_);
    }

    bool run();

private:
    bool fail(const std::string& why)
    {
        if (error_->empty())
            *error_ = why;
        return false;
    }
    spvc_type type(spvc_type_id id) const { return spvc_compiler_get_type_handle(c_, id); }
    bool arrayCount(spvc_type t, unsigned* count);
    bool layoutType(spvc_type_id id, bool rowMajor, unsigned* regs);
    bool layoutStruct(spvc_type_id id, unsigned* regs);
    bool scalarFile(spvc_type_id id, char* file, bool* mixed);
    ConstantType constantType(spvc_type_id id, bool rowMajor);
    bool constants();
    bool samplers();
    bool interface();
    bool text(const char* source);

    const SpirvAdapterInput& in_;
    GlslShaderSource* out_;
    std::vector<ConstantEntry>* constants_;
    std::string* error_;
    spvc_context ctx_ = nullptr;
    spvc_compiler c_ = nullptr;
    spvc_resources res_ = nullptr;
    std::vector<Block> blocks_;
    std::vector<std::string> oneD_;
    // Interface variables: our name, semantic, type.
    struct Io
    {
        std::string name;
        Semantic semantic;
        spvc_type_id type;
        bool output;
    };
    std::vector<Io> io_;
    bool builtinPosition_ = false;
};

bool Adapter::arrayCount(spvc_type t, unsigned* count)
{
    *count = 1;
    const unsigned dims = spvc_type_get_num_array_dimensions(t);
    if (dims > 1)
        return fail("arrays of arrays in constants are not supported");
    if (dims == 1)
    {
        if (!spvc_type_array_dimension_is_literal(t, 0))
            return fail("constant arrays need a fixed size");
        *count = spvc_type_get_array_dimension(t, 0);
        if (*count == 0)
            return fail("constant arrays need a fixed size");
    }
    return true;
}

bool Adapter::layoutStruct(spvc_type_id id, unsigned* regs)
{
    spvc_type t = type(id);
    unsigned reg = 0;
    for (unsigned m = 0; m < spvc_type_get_num_member_types(t); ++m)
    {
        unsigned r = 0;
        const bool rowMajor = spvc_compiler_has_member_decoration(c_, id, m, SpvDecorationRowMajor);
        if (!layoutType(spvc_type_get_member_type(t, m), rowMajor, &r))
            return false;
        spvc_compiler_set_member_decoration(c_, id, m, SpvDecorationOffset, reg * 16);
        if (spvc_type_get_columns(type(spvc_type_get_member_type(t, m))) > 1)
            spvc_compiler_set_member_decoration(c_, id, m, SpvDecorationMatrixStride, 16);
        reg += r;
    }
    *regs = reg;
    return true;
}

bool Adapter::layoutType(spvc_type_id id, bool rowMajor, unsigned* regs)
{
    spvc_type t = type(id);
    unsigned count = 1;
    if (!arrayCount(t, &count))
        return false;
    unsigned element = 1;
    if (spvc_type_get_basetype(t) == SPVC_BASETYPE_STRUCT)
    {
        if (!layoutStruct(spvc_type_get_base_type_id(t), &element))
            return false;
    }
    else if (spvc_type_get_columns(t) > 1)
        element = rowMajor ? spvc_type_get_vector_size(t) : spvc_type_get_columns(t);
    if (spvc_type_get_num_array_dimensions(t) == 1)
        spvc_compiler_set_decoration(c_, id, SpvDecorationArrayStride, element * 16);
    if (element * uint64_t(count) > 4096)
        return fail("constant larger than the register file");
    *regs = element * count;
    return true;
}

bool Adapter::scalarFile(spvc_type_id id, char* file, bool* mixed)
{
    spvc_type t = type(id);
    if (spvc_type_get_basetype(t) == SPVC_BASETYPE_STRUCT)
    {
        const spvc_type_id s = spvc_type_get_base_type_id(t);
        spvc_type st = type(s);
        for (unsigned m = 0; m < spvc_type_get_num_member_types(st); ++m)
            if (!scalarFile(spvc_type_get_member_type(st, m), file, mixed))
                return false;
        return true;
    }
    const char f = registerFile(spvc_type_get_basetype(t));
    if (*file && *file != f)
        *mixed = true;
    if (!*file)
        *file = f;
    return true;
}

ConstantType Adapter::constantType(spvc_type_id id, bool rowMajor)
{
    ConstantType ct;
    spvc_type t = type(id);
    unsigned count = 1;
    arrayCount(t, &count);
    ct.elements = WORD(count);
    if (spvc_type_get_basetype(t) == SPVC_BASETYPE_STRUCT)
    {
        const spvc_type_id s = spvc_type_get_base_type_id(t);
        spvc_type st = type(s);
        ct.cls = D3DXPC_STRUCT;
        ct.type = D3DXPT_VOID;
        ct.rows = 1;
        ct.columns = 0;
        for (unsigned m = 0; m < spvc_type_get_num_member_types(st); ++m)
        {
            ConstantType::Member member;
            const char* name = spvc_compiler_get_member_name(c_, s, m);
            member.name = name ? name : "";
            member.type = constantType(spvc_type_get_member_type(st, m),
                                       spvc_compiler_has_member_decoration(c_, s, m, SpvDecorationRowMajor));
            ct.columns = WORD(ct.columns + member.type.rows * member.type.columns * member.type.elements);
            ct.members.push_back(std::move(member));
        }
        return ct;
    }
    const char f = registerFile(spvc_type_get_basetype(t));
    ct.type = f == 'i' ? D3DXPT_INT : f == 'b' ? D3DXPT_BOOL : D3DXPT_FLOAT;
    const unsigned columns = spvc_type_get_columns(t), vec = spvc_type_get_vector_size(t);
    if (columns > 1)
    {
        // The front end keeps the rows of a Direct3D matrix as SPIR-V columns.
        ct.cls = rowMajor ? D3DXPC_MATRIX_COLUMNS : D3DXPC_MATRIX_ROWS;
        ct.rows = WORD(columns);
        ct.columns = WORD(vec);
    }
    else
    {
        ct.cls = vec > 1 ? D3DXPC_VECTOR : D3DXPC_SCALAR;
        ct.rows = 1;
        ct.columns = WORD(vec);
    }
    return ct;
}

bool Adapter::constants()
{
    const spvc_reflected_resource* list = nullptr;
    size_t n = 0;
    spvc_resources_get_resource_list_for_type(res_, SPVC_RESOURCE_TYPE_UNIFORM_BUFFER, &list, &n);
    const unsigned floats = in_.pixel ? 224 : 256;
    const unsigned sizes[3] = {floats, 16, 16}; // c, i, b
    auto fileIndex = [](char f) { return f == 'c' ? 0 : f == 'i' ? 1 : 2; };
    std::vector<bool> used[3] = {std::vector<bool>(floats), std::vector<bool>(16), std::vector<bool>(16)};
    std::vector<Member*> order;
    for (size_t b = 0; b < n; ++b)
    {
        Block block;
        block.var = list[b].id;
        block.type = list[b].base_type_id;
        spvc_type bt = type(block.type);
        const spvc_buffer_range* ranges = nullptr;
        size_t rangeCount = 0;
        spvc_compiler_get_active_buffer_ranges(c_, block.var, &ranges, &rangeCount);
        for (unsigned m = 0; m < spvc_type_get_num_member_types(bt); ++m)
        {
            Member member;
            const char* name = spvc_compiler_get_member_name(c_, block.type, m);
            member.name = name ? name : "";
            member.type = spvc_type_get_member_type(bt, m);
            member.rowMajor = spvc_compiler_has_member_decoration(c_, block.type, m, SpvDecorationRowMajor);
            member.file = 0;
            bool mixedMember = false;
            if (!scalarFile(member.type, &member.file, &mixedMember) ||
                !layoutType(member.type, member.rowMajor, &member.registers))
                return false;
            if (mixedMember)
                return fail("structure '" + member.name + "' mixes floats with integers or booleans");
            member.active = false;
            for (size_t r = 0; r < rangeCount; ++r)
                member.active = member.active || ranges[r].index == m;
            if (member.file != 'c')
                block.mixed = true;
            block.members.push_back(member);
        }
        blocks_.push_back(std::move(block));
    }
    // Explicit registers first, then the rest in declaration order, each where it fits.
    for (Block& block : blocks_)
        for (Member& m : block.members)
        {
            if (!m.active && !block.mixed)
                continue;
            auto it = in_.prepass->registers.find(m.name);
            if (it != in_.prepass->registers.end() && it->second.file == m.file)
                m.explicitRegister = int(it->second.number);
            order.push_back(&m);
        }
    std::stable_sort(order.begin(), order.end(),
                     [](const Member* a, const Member* b)
                     { return a->explicitRegister >= 0 && b->explicitRegister < 0; });
    for (Member* m : order)
    {
        const int f = fileIndex(m->file);
        std::vector<bool>& u = used[f];
        unsigned at = 0;
        bool placed = false;
        if (m->explicitRegister >= 0)
        {
            at = unsigned(m->explicitRegister);
            placed = at + m->registers <= sizes[f];
        }
        else
            for (at = 0; at + m->registers <= sizes[f]; ++at)
            {
                bool free = true;
                for (unsigned k = 0; k < m->registers && free; ++k)
                    free = !u[at + k];
                if (free)
                {
                    placed = true;
                    break;
                }
            }
        if (!placed)
            return fail("too many constants: '" + m->name + "' needs " + std::to_string(m->registers) + " more " +
                        std::string(1, m->file) + " registers than the program has");
        for (unsigned k = 0; k < m->registers; ++k)
            u[at + k] = true;
        m->reg = at;
    }
    // Offsets in the register files: floats from 0, then the int and bool files as the layer's blocks have them.
    const unsigned intBase = floats * 16, boolBase = intBase + 16 * 16;
    unsigned parking = 1024; // registers of constants nothing reads (flattened blocks only)
    for (size_t b = 0; b < blocks_.size(); ++b)
    {
        Block& block = blocks_[b];
        for (unsigned m = 0; m < block.members.size(); ++m)
        {
            Member& mem = block.members[m];
            unsigned offset;
            if (!mem.active && !block.mixed)
            {
                offset = parking * 16;
                parking += mem.registers;
            }
            else
                offset = (mem.file == 'c' ? 0 : mem.file == 'i' ? intBase : boolBase) + mem.reg * 16;
            spvc_compiler_set_member_decoration(c_, block.type, m, SpvDecorationOffset, offset);
            if (mem.active || block.mixed)
            {
                ConstantEntry e;
                e.name = in_.prepass->uniformParameters.count(mem.name) ? "$" + mem.name : mem.name;
                e.registerSet = mem.file == 'c' ? D3DXRS_FLOAT4 : mem.file == 'i' ? D3DXRS_INT4 : D3DXRS_BOOL;
                e.registerIndex = WORD(mem.reg);
                e.registerCount = WORD(mem.registers);
                e.type = constantType(mem.type, mem.rowMajor);
                constants_->push_back(std::move(e));
            }
        }
        block.name = (block.mixed ? "vela_g" : "vela_flat") + std::to_string(b);
        spvc_compiler_set_name(c_, block.type,
                               block.mixed ? ("VelaGlobals" + std::to_string(b)).c_str() : block.name.c_str());
        spvc_compiler_set_name(c_, block.var, block.name.c_str());
        if (block.mixed)
            spvc_compiler_set_decoration(c_, block.var, SpvDecorationBinding, in_.pixel ? 6 : 5);
        else if (spvc_compiler_flatten_buffer_block(c_, block.var) != SPVC_SUCCESS)
            return fail("constants cannot be flattened into registers");
    }
    return true;
}

bool Adapter::samplers()
{
    const spvc_reflected_resource* list = nullptr;
    size_t n = 0;
    spvc_resources_get_resource_list_for_type(res_, SPVC_RESOURCE_TYPE_SEPARATE_IMAGE, &list, &n);
    if (n)
        return fail("texture objects with separate samplers are not Direct3D 9 shaders");
    spvc_resources_get_resource_list_for_type(res_, SPVC_RESOURCE_TYPE_SAMPLED_IMAGE, &list, &n);
    const unsigned units = in_.pixel ? 16 : 4;
    std::vector<bool> used(units);
    struct Sampler
    {
        spvc_variable_id id;
        std::string name;
        spvc_type_id type;
        unsigned count;
        int unit;
    };
    std::vector<Sampler> all;
    for (size_t i = 0; i < n; ++i)
    {
        Sampler s{list[i].id, spvc_compiler_get_name(c_, list[i].id), list[i].type_id, 1, -1};
        if (!arrayCount(type(s.type), &s.count))
            return false;
        auto it = in_.prepass->registers.find(s.name);
        if (it != in_.prepass->registers.end() && it->second.file == 's')
            s.unit = int(it->second.number);
        all.push_back(s);
    }
    for (int pass = 0; pass < 2; ++pass)
        for (Sampler& s : all)
        {
            if ((pass == 0) != (s.unit >= 0))
                continue;
            if (s.unit < 0)
                for (unsigned u = 0; u + s.count <= units && s.unit < 0; ++u)
                {
                    bool free = true;
                    for (unsigned k = 0; k < s.count; ++k)
                        free = free && !used[u + k];
                    if (free)
                        s.unit = int(u);
                }
            if (s.unit < 0 || unsigned(s.unit) + s.count > units)
                return fail("no sampler unit left for '" + s.name + "'");
            for (unsigned k = 0; k < s.count; ++k)
                used[unsigned(s.unit) + k] = true;
        }
    for (Sampler& s : all)
    {
        const std::string name = "vela_s" + std::to_string(s.unit);
        spvc_compiler_set_name(c_, s.id, name.c_str());
        spvc_compiler_set_decoration(c_, s.id, SpvDecorationBinding,
                                     unsigned(s.unit) + (in_.pixel ? 0 : kVertexTextureUnit));
        ConstantEntry e;
        e.name = s.name;
        e.registerSet = D3DXRS_SAMPLER;
        e.registerIndex = WORD(s.unit);
        e.registerCount = WORD(s.count);
        e.type.cls = D3DXPC_OBJECT;
        e.type.elements = WORD(s.count);
        switch (spvc_type_get_image_dimension(type(s.type)))
        {
        case SpvDim1D:
            e.type.type = D3DXPT_SAMPLER1D;
            oneD_.push_back(name);
            break;
        case SpvDim3D:
            e.type.type = D3DXPT_SAMPLER3D;
            break;
        case SpvDimCube:
            e.type.type = D3DXPT_SAMPLERCUBE;
            break;
        default:
            e.type.type = D3DXPT_SAMPLER2D;
            break;
        }
        constants_->push_back(std::move(e));
    }
    return true;
}

bool Adapter::interface()
{
    for (int output = 0; output < 2; ++output)
    {
        const spvc_reflected_resource* list = nullptr;
        size_t n = 0;
        spvc_resources_get_resource_list_for_type(
            res_, output ? SPVC_RESOURCE_TYPE_STAGE_OUTPUT : SPVC_RESOURCE_TYPE_STAGE_INPUT, &list, &n);
        for (size_t i = 0; i < n; ++i)
        {
            Io io;
            io.output = output != 0;
            io.type = list[i].type_id;
            const char* semantic = spvc_compiler_get_decoration_string(c_, list[i].id, SpvDecorationUserSemantic);
            io.semantic = parseSemantic(semantic);
            if (io.semantic.usage < 0)
                return fail(std::string("semantic '") + (semantic ? semantic : list[i].name) + "' is not supported");
            io.name = "vela_io" + std::to_string(list[i].id);
            spvc_compiler_set_name(c_, list[i].id, io.name.c_str());
            io_.push_back(io);
        }
    }
    return true;
}

// GLSL of a component count taken from a vec4 for a variable type (scalar or vector of a base type).
std::string fromVec4(spvc_basetype base, unsigned vec, const std::string& v)
{
    const std::string comps = std::string(kComp).substr(0, vec);
    const char* prefix = base == SPVC_BASETYPE_INT32     ? "i"
                         : base == SPVC_BASETYPE_UINT32  ? "u"
                         : base == SPVC_BASETYPE_BOOLEAN ? "b"
                                                         : "";
    if (vec == 1)
    {
        const char* scalar = base == SPVC_BASETYPE_INT32     ? "int"
                             : base == SPVC_BASETYPE_UINT32  ? "uint"
                             : base == SPVC_BASETYPE_BOOLEAN ? "bool"
                                                             : "float";
        return std::string(scalar) + "(" + v + ".x)";
    }
    return std::string(prefix) + "vec" + std::to_string(vec) + "(" + v + "." + comps + ")";
}

bool Adapter::text(const char* source)
{
    std::string glsl;
    // Declarations of the interface become plain variables; the wrapper below feeds and reads them.
    std::istringstream lines(source);
    std::string line;
    std::vector<std::pair<unsigned, std::string>> blockMembers;
    bool inMixedBlock = false;
    while (std::getline(lines, line))
    {
        if (line.rfind("#version", 0) == 0)
            continue;
        bool ioDeclaration = false;
        for (const Io& io : io_)
        {
            // "layout(location = 1) flat in uvec4 vela_io12;" -> "uvec4 vela_io12;"
            const size_t at = line.find(" " + io.name);
            const size_t after = at == std::string::npos ? 0 : at + 1 + io.name.size();
            if (at == std::string::npos || line.empty() || line.back() != ';' || after >= line.size() ||
                (line[after] != ';' && line[after] != '['))
                continue;
            const std::string keyword = io.output ? "out " : "in ";
            const size_t k = line.rfind(" " + keyword, at);
            size_t from;
            if (k != std::string::npos)
                from = k + 1 + keyword.size();
            else if (line.rfind(keyword, 0) == 0)
                from = keyword.size();
            else
                continue;
            glsl += line.substr(from) + "\n";
            ioDeclaration = true;
            break;
        }
        if (ioDeclaration)
            continue;
        bool flatDecl = false;
        for (const Block& b : blocks_)
            if (!b.mixed && line.rfind("uniform vec4 " + b.name + "[", 0) == 0)
                flatDecl = true;
        if (flatDecl)
            continue;
        if (line.find("uniform VelaGlobals") != std::string::npos)
            inMixedBlock = true;
        else if (inMixedBlock && line.rfind("}", 0) == 0)
        {
            // Members in the order of their offsets, as GLSL wants them.
            std::stable_sort(blockMembers.begin(), blockMembers.end());
            for (const auto& [offset, member] : blockMembers)
                glsl += member + "\n";
            blockMembers.clear();
            inMixedBlock = false;
        }
        else if (inMixedBlock && line.find("offset = ") != std::string::npos)
        {
            blockMembers.push_back({unsigned(std::stoul(line.substr(line.find("offset = ") + 9))), line});
            continue;
        }
        if (line == "void main()")
            line = "void vela_hlsl_main()";
        glsl += line + "\n";
    }
    for (const Block& b : blocks_)
        if (!b.mixed)
            glsl = replaceIdentifier(glsl, b.name, "vela_c");
    if (glsl.find("gl_Position") != std::string::npos)
    {
        builtinPosition_ = true;
        glsl = replaceIdentifier(glsl, "gl_Position", "vela_bPosition");
    }
    // One-dimensional samplers read the two-dimensional textures Direct3D 9 has: second coordinate 0.5.
    for (const std::string& s : oneD_)
    {
        glsl = replaceIdentifier(glsl, "sampler1D " + s, "sampler2D " + s);
        const size_t declAt = glsl.find("sampler1D " + s + ";");
        if (declAt != std::string::npos)
            glsl.replace(declAt, 9, "sampler2D");
        for (const char* fn : {"texture(", "textureLod(", "textureGrad(", "textureProj("})
        {
            const std::string call = std::string(fn) + s + ", ";
            size_t at = 0;
            while ((at = glsl.find(call, at)) != std::string::npos)
            {
                // Arguments after the sampler, at top level.
                std::vector<std::pair<size_t, size_t>> args;
                size_t i = at + call.size(), start = i;
                int depth = 0;
                for (; i < glsl.size(); ++i)
                {
                    const char c = glsl[i];
                    if (c == '(' || c == '[')
                        ++depth;
                    else if ((c == ')' || c == ']') && depth > 0)
                        --depth;
                    else if ((c == ',' || c == ')') && depth == 0)
                    {
                        args.push_back({start, i});
                        start = i + 1;
                        if (c == ')')
                            break;
                    }
                }
                if (i >= glsl.size() || args.empty())
                    break;
                const bool proj = std::strcmp(fn, "textureProj(") == 0;
                const bool grad = std::strcmp(fn, "textureGrad(") == 0;
                std::string rebuilt = std::string(fn) + s;
                for (size_t a = 0; a < args.size(); ++a)
                {
                    const std::string arg = glsl.substr(args[a].first, args[a].second - args[a].first);
                    std::string r = arg;
                    if (a == 0)
                        r = proj ? "vec3((" + arg + ").x, 0.5, (" + arg + ").y)" : "vec2(" + arg + ", 0.5)";
                    else if (grad)
                        r = "vec2(" + arg + ", 0.0)";
                    rebuilt += ", " + r;
                }
                rebuilt += ")";
                glsl.replace(at, i + 1 - at, rebuilt);
                at += rebuilt.size();
            }
        }
    }

    std::string head, wrapper;
    head += registerBlockDeclaration(in_.pixel);
    if (in_.pixel)
        head += pixelFogFunction();
    wrapper = "void main()\n{\n";
    std::vector<std::string> after;
    std::vector<ShaderInput> attributes;
    bool writtenVarying[kVaryingLocations] = {};
    std::string position = builtinPosition_ ? "vela_bPosition" : "";
    std::string fog, pointSize, depth;
    std::string colours[4];
    for (const Io& io : io_)
    {
        spvc_type t = type(io.type);
        const spvc_basetype base = spvc_type_get_basetype(t);
        const unsigned vec = spvc_type_get_vector_size(t), columns = spvc_type_get_columns(t);
        unsigned count = 1;
        if (spvc_type_get_num_array_dimensions(t) > 1 ||
            (spvc_type_get_num_array_dimensions(t) == 1 && !spvc_type_array_dimension_is_literal(t, 0)))
            return fail("varying arrays of more than one dimension are not supported");
        const bool array = spvc_type_get_num_array_dimensions(t) == 1;
        if (array)
            count = spvc_type_get_array_dimension(t, 0);
        if (base == SPVC_BASETYPE_STRUCT)
            return fail("structures as varyings are not supported");
        // Each element (and each matrix column) takes one semantic index.
        const unsigned slots = count * std::max(columns, 1u);
        for (unsigned k = 0; k < slots; ++k)
        {
            const unsigned index = io.semantic.index + k;
            std::string var = io.name;
            if (array)
                var += "[" + std::to_string(k / std::max(columns, 1u)) + "]";
            if (columns > 1)
                var += "[" + std::to_string(k % columns) + "]";
            if (!in_.pixel && !io.output)
            {
                // Vertex inputs at fixed locations, one per usage.
                const std::string loc = std::to_string(attributes.size());
                if (io.semantic.usage >= kVPos)
                    return fail("VPOS and VFACE are pixel program inputs");
                attributes.push_back({BYTE(io.semantic.usage), BYTE(index)});
                head += "layout(location = " + loc + ") in vec4 vela_attr" + loc + ";\n";
                wrapper += "    " + var + " = " + fromVec4(base, vec, "vela_attr" + loc) + ";\n";
                continue;
            }
            if (in_.pixel && !io.output)
            {
                std::string from;
                if (io.semantic.usage == kVPos)
                    from = "vec4(gl_FragCoord.xy - vec2(0.5), 0.0, 0.0)";
                else if (io.semantic.usage == kVFace)
                    from = "vec4(gl_FrontFacing ? 1.0 : -1.0)";
                else
                {
                    const int loc = useVarying(unsigned(io.semantic.usage), index, false, &head);
                    if (loc < 0)
                        return fail("input semantic has no varying");
                    from = varyingName(loc, false);
                }
                wrapper += "    " + var + " = " + fromVec4(base, vec, from) + ";\n";
                continue;
            }
            const std::string value = "vec4(" +
                                      (vec == 1 ? "vec4(float(" + var + "), 0.0, 0.0, 1.0)"
                                                : padToVec4("vec" + std::to_string(vec) + "(" + var + ")", vec)) +
                                      ")";
            const std::string first = vec == 1 ? "float(" + var + ")" : "float(" + var + ".x)";
            if (in_.pixel)
            {
                if (io.semantic.usage == D3DDECLUSAGE_COLOR && index < 4)
                    colours[index] = value;
                else if (io.semantic.usage == D3DDECLUSAGE_DEPTH)
                    depth = first;
                else
                    return fail("pixel program output semantic is not a colour or depth");
                continue;
            }
            if (io.semantic.usage == D3DDECLUSAGE_POSITION && index == 0)
                position = value;
            else if (io.semantic.usage == D3DDECLUSAGE_PSIZE)
                pointSize = first;
            else if (io.semantic.usage == D3DDECLUSAGE_FOG)
                fog = first;
            else
            {
                const int loc = useVarying(unsigned(io.semantic.usage), index, true, &head);
                if (loc < 0)
                    return fail("output semantic has no varying");
                writtenVarying[loc] = true;
                after.push_back(varyingName(loc, true) + " = " + value + ";");
            }
        }
    }
    if (builtinPosition_)
        head += "vec4 vela_bPosition = vec4(0.0, 0.0, 0.0, 1.0);\n";
    if (!in_.pixel)
    {
        if (position.empty())
            return fail("vertex program writes no position");
        wrapper += "    gl_PointSize = 1.0;\n";
        wrapper += "    vela_hlsl_main();\n";
        wrapper += "    vec4 vela_position = " + position + ";\n";
        wrapper += "    gl_Position = d3dPosition(vela_position);\n";
        if (!pointSize.empty())
            wrapper += "    gl_PointSize = " + pointSize + ";\n";
        // Before shader model 3 colours and fog reach the rasteriser saturated.
        const bool saturate = in_.major < 3;
        const std::string f = fog.empty() ? std::string("1.0") : saturate ? "clamp(" + fog + ", 0.0, 1.0)" : fog;
        wrapper += "    oFog = vec4(" + f + ", vela_position.w, 0.0, 0.0);\n";
        if (!writtenVarying[0])
            wrapper += "    oD0 = vec4(1.0);\n";
        if (!writtenVarying[1])
            wrapper += "    oD1 = vec4(0.0);\n";
        for (int i = 0; i < 8; ++i)
            if (!writtenVarying[3 + i])
                wrapper += "    oT[" + std::to_string(i) + "] = vec4(0.0, 0.0, 0.0, 1.0);\n";
        for (const std::string& a : after)
            wrapper += "    " + a + "\n";
        if (saturate)
            wrapper += "    oD0 = clamp(oD0, 0.0, 1.0);\n    oD1 = clamp(oD1, 0.0, 1.0);\n";
    }
    else
    {
        if (colours[0].empty() && colours[1].empty() && colours[2].empty() && colours[3].empty() && depth.empty())
            return fail("pixel program writes no colour");
        wrapper += "    vela_hlsl_main();\n";
        const std::string c0 = colours[0].empty() ? "vec4(0.0)" : colours[0];
        wrapper += "    oC0 = d3dPixelOutput(" + (in_.major < 3 ? "vela_fog(" + c0 + ")" : c0) + ");\n";
        for (int i = 1; i < 4; ++i)
            if (!colours[i].empty())
                wrapper += "    oC" + std::to_string(i) + " = " + colours[i] + ";\n";
        if (!depth.empty())
            wrapper += "    gl_FragDepth = " + depth + ";\n";
    }
    wrapper += "}\n";
    out_->body = head + glsl + wrapper;
    out_->inputs = std::move(attributes);
    out_->samplers.clear();
    return true;
}

bool Adapter::run()
{
    if (spvc_context_create(&ctx_) != SPVC_SUCCESS)
        return fail("SPIRV-Cross context");
    spvc_parsed_ir ir = nullptr;
    if (spvc_context_parse_spirv(ctx_, in_.spirv->data(), in_.spirv->size(), &ir) != SPVC_SUCCESS ||
        spvc_context_create_compiler(ctx_, SPVC_BACKEND_GLSL, ir, SPVC_CAPTURE_MODE_TAKE_OWNERSHIP, &c_) !=
            SPVC_SUCCESS)
        return fail(std::string("SPIR-V not accepted: ") + spvc_context_get_last_error_string(ctx_));
    spvc_set active = nullptr;
    if (spvc_compiler_get_active_interface_variables(c_, &active) != SPVC_SUCCESS ||
        spvc_compiler_create_shader_resources_for_active_variables(c_, &res_, active) != SPVC_SUCCESS)
        return fail("reflection failed");
    if (!constants() || !samplers() || !interface())
        return false;
    // Names that the layer's prelude declares stay free.
    static const char* reserved[] = {"c",
                                     "ic",
                                     "bc",
                                     "oD0",
                                     "oD1",
                                     "oFog",
                                     "oT",
                                     "inD0",
                                     "inD1",
                                     "inFog",
                                     "inT",
                                     "oC0",
                                     "oC1",
                                     "oC2",
                                     "oC3",
                                     "d3dPosition",
                                     "d3dPixelOutput",
                                     "d3dViewport",
                                     "d3dViewportInv",
                                     "d3dClipPlanes",
                                     "d3dAlphaTest",
                                     "vela_c",
                                     "vela_i",
                                     "vela_b",
                                     "vela_fog"};
    const unsigned bound = in_.spirv->size() > 3 ? (*in_.spirv)[3] : 0;
    for (unsigned id = 1; id < bound; ++id)
    {
        const char* name = spvc_compiler_get_name(c_, id);
        if (!name || !*name)
            continue;
        for (const char* r : reserved)
            if (std::strcmp(name, r) == 0)
            {
                spvc_compiler_set_name(c_, id, (std::string(name) + "_vela").c_str());
                break;
            }
    }
    spvc_compiler_options options = nullptr;
    spvc_compiler_create_compiler_options(c_, &options);
    spvc_compiler_options_set_uint(options, SPVC_COMPILER_OPTION_GLSL_VERSION, 450);
    spvc_compiler_options_set_bool(options, SPVC_COMPILER_OPTION_GLSL_ES, SPVC_FALSE);
    spvc_compiler_options_set_bool(options, SPVC_COMPILER_OPTION_GLSL_VULKAN_SEMANTICS, SPVC_FALSE);
    spvc_compiler_install_compiler_options(c_, options);
    const char* source = nullptr;
    if (spvc_compiler_compile(c_, &source) != SPVC_SUCCESS)
        return fail(std::string("GLSL not produced: ") + spvc_context_get_last_error_string(ctx_));
    return text(source);
}

} // namespace

bool adaptSpirv(const SpirvAdapterInput& in, GlslShaderSource* out, std::vector<ConstantEntry>* constants,
                std::string* error)
{
    Adapter a(in, out, constants, error);
    return a.run();
}

} // namespace plat::d3d9
