#include "shader/Assembler.h"

#include "shader/ShaderCode.h"
#include "shader/ShaderTokens.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace plat::d3d9
{

namespace
{

std::string lower(std::string_view s)
{
    std::string r(s);
    for (char& c : r)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

bool startsWith(std::string_view s, std::string_view p)
{
    return s.size() >= p.size() && s.substr(0, p.size()) == p;
}

std::string_view trim(std::string_view s)
{
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

// Digits at the end of a name, or -1.
bool splitNumber(std::string_view s, std::string_view* name, unsigned* number)
{
    size_t i = s.size();
    while (i > 0 && std::isdigit(static_cast<unsigned char>(s[i - 1])))
        --i;
    if (i == s.size() || s.size() - i > 5)
        return false;
    *name = s.substr(0, i);
    *number = unsigned(std::strtoul(std::string(s.substr(i)).c_str(), nullptr, 10));
    return true;
}

// Component of a swizzle or mask letter, or -1.
int component(char c)
{
    switch (c)
    {
    case 'x':
    case 'r':
        return 0;
    case 'y':
    case 'g':
        return 1;
    case 'z':
    case 'b':
        return 2;
    case 'w':
    case 'a':
        return 3;
    default:
        return -1;
    }
}

struct Operand
{
    DWORD token = 0;
    bool relative = false;
    DWORD relToken = 0;
};

class Assembler
{
public:
    explicit Assembler(std::vector<DWORD>* out) : out_(out) {}

    bool line(std::string_view text, int number);
    bool finish();
    std::string errors;

private:
    bool error(const std::string& what)
    {
        // Appended piece by piece: GCC 12 sees overlapping copies in the concatenated form (a false positive).
        errors += '(';
        errors += std::to_string(line_);
        errors += "): error: ";
        errors += what;
        errors += '\n';
        return false;
    }
    bool version(std::string_view word);
    bool reg(std::string_view text, uint8_t* type, unsigned* number, Operand* op);
    bool relative(std::string_view inside, unsigned* base, Operand* op);
    bool dest(std::string_view text, Operand* op, DWORD modifiers, int shift);
    bool source(std::string_view text, Operand* op);
    bool instruction(std::string_view text);
    void push(const Operand& op)
    {
        out_->push_back(op.token);
        if (op.relative && major_ >= 2)
            out_->push_back(op.relToken);
    }

    std::vector<DWORD>* out_;
    int line_ = 0;
    bool haveVersion_ = false;
    bool pixel_ = false;
    unsigned major_ = 0, minor_ = 0;
};

bool Assembler::version(std::string_view word)
{
    const std::string w = lower(word);
    if (w.size() != 6 || (w[2] != '_' && w[2] != '.') || (w[4] != '_' && w[4] != '.'))
        return error("expected a shader version such as vs_2_0, found '" + std::string(word) + "'");
    if (startsWith(w, "vs"))
        pixel_ = false;
    else if (startsWith(w, "ps"))
        pixel_ = true;
    else
        return error("unknown shader kind '" + std::string(word) + "'");
    if (!std::isdigit(static_cast<unsigned char>(w[3])))
        return error("bad version '" + std::string(word) + "'");
    major_ = unsigned(w[3] - '0');
    if (w[5] == 'x')
        minor_ = 1;
    else if (std::isdigit(static_cast<unsigned char>(w[5])))
        minor_ = unsigned(w[5] - '0');
    else
        return error("bad version '" + std::string(word) + "'");
    if (!pixel_ && major_ == 1 && minor_ == 0)
        minor_ = 1;
    out_->push_back((pixel_ ? 0xFFFF0000u : 0xFFFE0000u) | (major_ << 8) | minor_);
    haveVersion_ = true;
    return true;
}

bool Assembler::relative(std::string_view inside, unsigned* base, Operand* op)
{
    // "a0.x", "aL", "a0.x + 3", "3 + a0.x", "aL - 1"
    std::string s = lower(trim(inside));
    std::string reg;
    long offset = 0;
    size_t i = 0;
    int sign = 1;
    while (i < s.size())
    {
        while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i])))
            ++i;
        if (i >= s.size())
            break;
        if (s[i] == '+')
        {
            sign = 1;
            ++i;
            continue;
        }
        if (s[i] == '-')
        {
            sign = -1;
            ++i;
            continue;
        }
        size_t j = i;
        while (j < s.size() && (std::isalnum(static_cast<unsigned char>(s[j])) || s[j] == '.'))
            ++j;
        if (j == i)
            return error("bad relative address '" + std::string(inside) + "'");
        const std::string part = s.substr(i, j - i);
        if (std::isdigit(static_cast<unsigned char>(part[0])))
        {
            if (part.size() > 5)
                return error("register offset out of range");
            offset += sign * std::strtol(part.c_str(), nullptr, 10);
        }
        else if (reg.empty() && sign == 1)
            reg = part;
        else
            return error("bad relative address '" + std::string(inside) + "'");
        sign = 1;
        i = j;
    }
    if (reg.empty())
        return error("relative address without a0 or aL");
    const long total = long(*base) + offset;
    if (total < 0 || total > 0x7FF)
        return error("register offset out of range");
    *base = unsigned(total);
    op->relative = true;
    if (reg == "al")
        op->relToken = registerBits(D3DSPR_LOOP, 0);
    else if (startsWith(reg, "a0"))
    {
        int c = 0;
        if (reg.size() == 4 && reg[2] == '.')
            c = component(reg[3]);
        else if (reg.size() != 2)
            c = -1;
        if (c < 0)
            return error("relative address component must be one of x, y, z, w");
        op->relToken = registerBits(D3DSPR_ADDR, 0) | (DWORD(c * 0x55) << D3DSP_SWIZZLE_SHIFT);
    }
    else
        return error("relative address through '" + reg + "'");
    return true;
}

bool Assembler::reg(std::string_view text, uint8_t* type, unsigned* number, Operand* op)
{
    std::string_view name = text;
    std::string_view rel;
    const size_t open = text.find('[');
    if (open != std::string_view::npos)
    {
        const size_t close = text.find(']', open);
        if (close == std::string_view::npos || close + 1 != text.size())
            return error("unbalanced brackets in '" + std::string(text) + "'");
        name = text.substr(0, open);
        rel = text.substr(open + 1, close - open - 1);
    }
    const std::string n = lower(name);
    *number = 0;
    static const struct
    {
        const char* name;
        uint8_t type;
        unsigned number;
    } fixed[] = {{"opos", D3DSPR_RASTOUT, D3DSRO_POSITION},
                 {"ofog", D3DSPR_RASTOUT, D3DSRO_FOG},
                 {"opts", D3DSPR_RASTOUT, D3DSRO_POINT_SIZE},
                 {"odepth", D3DSPR_DEPTHOUT, 0},
                 {"vpos", D3DSPR_MISCTYPE, D3DSMO_POSITION},
                 {"vface", D3DSPR_MISCTYPE, D3DSMO_FACE},
                 {"al", D3DSPR_LOOP, 0},
                 {"a0", D3DSPR_ADDR, 0},
                 {"p0", D3DSPR_PREDICATE, 0}};
    bool found = false;
    for (const auto& f : fixed)
        if (n == f.name)
        {
            *type = f.type;
            *number = f.number;
            found = true;
        }
    if (!found)
    {
        std::string_view prefix;
        unsigned num = 0;
        const bool hasNumber = splitNumber(n, &prefix, &num);
        if (!hasNumber)
            prefix = n, num = 0;
        if (!hasNumber && !(rel.size() && (n == "c" || n == "v" || n == "o")))
            return error("unknown register '" + std::string(text) + "'");
        *number = num;
        if (prefix == "r")
            *type = D3DSPR_TEMP;
        else if (prefix == "v")
            *type = D3DSPR_INPUT;
        else if (prefix == "c")
            *type = D3DSPR_CONST;
        else if (prefix == "i")
            *type = D3DSPR_CONSTINT;
        else if (prefix == "b")
            *type = D3DSPR_CONSTBOOL;
        else if (prefix == "s")
            *type = D3DSPR_SAMPLER;
        else if (prefix == "t" && pixel_)
            *type = D3DSPR_TEXTURE;
        else if (prefix == "od")
            *type = D3DSPR_ATTROUT;
        else if (prefix == "ot")
            *type = D3DSPR_TEXCRDOUT;
        else if (prefix == "o" && !pixel_)
            *type = D3DSPR_OUTPUT;
        else if (prefix == "oc")
            *type = D3DSPR_COLOROUT;
        else if (prefix == "l")
            *type = D3DSPR_LABEL;
        else
            return error("unknown register '" + std::string(text) + "'");
    }
    if (!rel.empty() && !relative(rel, number, op))
        return false;
    if (*number > D3DSP_REGNUM_MASK)
        return error("register number out of range in '" + std::string(text) + "'");
    return true;
}

bool Assembler::dest(std::string_view text, Operand* op, DWORD modifiers, int shift)
{
    text = trim(text);
    std::string_view name = text;
    DWORD mask = 0xF;
    const size_t dot = text.rfind('.');
    const size_t close = text.rfind(']');
    if (dot != std::string_view::npos && (close == std::string_view::npos || dot > close))
    {
        name = text.substr(0, dot);
        const std::string m = lower(text.substr(dot + 1));
        mask = 0;
        int last = -1;
        for (char c : m)
        {
            const int k = component(c);
            if (k <= last)
                return error("bad write mask '." + m + "'");
            mask |= 1u << k;
            last = k;
        }
        if (m.empty())
            return error("empty write mask");
    }
    uint8_t type = 0;
    unsigned number = 0;
    if (!reg(name, &type, &number, op))
        return false;
    op->token = registerBits(type, number) | (mask << D3DSP_WRITEMASK_SHIFT) | (modifiers << D3DSP_DSTMOD_SHIFT) |
                (DWORD(shift & 0xF) << D3DSP_DSTSHIFT_SHIFT) | (op->relative ? D3DSHADER_ADDRMODE_RELATIVE : 0);
    return true;
}

bool Assembler::source(std::string_view text, Operand* op)
{
    std::string_view t = trim(text);
    DWORD modifier = D3DSPSM_NONE;
    bool neg = false, comp = false, notPrefix = false;
    if (startsWith(t, "-"))
    {
        neg = true;
        t = trim(t.substr(1));
    }
    else if (startsWith(t, "1-") || startsWith(t, "1 -"))
    {
        comp = true;
        t = trim(t.substr(t.find('-') + 1));
    }
    else if (startsWith(t, "!"))
    {
        notPrefix = true;
        t = trim(t.substr(1));
    }
    bool abs = false;
    if (startsWith(lower(t), "abs(") && t.back() == ')')
    {
        abs = true;
        t = trim(t.substr(4, t.size() - 5));
    }
    // register[rel] then "_modifier" and ".swizzle" in either order
    size_t end = t.find_first_of("._");
    const size_t bracket = t.find('[');
    if (bracket != std::string_view::npos && (end == std::string_view::npos || bracket < end))
    {
        const size_t close = t.find(']', bracket);
        if (close == std::string_view::npos)
            return error("unbalanced brackets in '" + std::string(text) + "'");
        end = t.find_first_of("._", close);
    }
    const std::string_view name = end == std::string_view::npos ? t : t.substr(0, end);
    std::string rest = end == std::string_view::npos ? std::string() : lower(t.substr(end));
    DWORD swizzle = 0xE4;
    std::string suffix;
    while (!rest.empty())
    {
        size_t next = rest.find_first_of("._", 1);
        const std::string part = rest.substr(0, next);
        rest = next == std::string::npos ? std::string() : rest.substr(next);
        if (part[0] == '.')
        {
            const std::string s = part.substr(1);
            if (s.empty() || s.size() > 4)
                return error("bad swizzle '" + part + "'");
            swizzle = 0;
            for (size_t i = 0; i < 4; ++i)
            {
                const int k = component(s[std::min(i, s.size() - 1)]);
                if (k < 0)
                    return error("bad swizzle '" + part + "'");
                swizzle |= DWORD(k) << (2 * i);
            }
        }
        else if (!suffix.empty())
            return error("two source modifiers on '" + std::string(text) + "'");
        else
            suffix = part.substr(1);
    }
    if (suffix == "bias")
        modifier = neg ? D3DSPSM_BIASNEG : D3DSPSM_BIAS;
    else if (suffix == "bx2")
        modifier = neg ? D3DSPSM_SIGNNEG : D3DSPSM_SIGN;
    else if (suffix == "x2")
        modifier = neg ? D3DSPSM_X2NEG : D3DSPSM_X2;
    else if (suffix == "dz" || suffix == "db")
        modifier = D3DSPSM_DZ;
    else if (suffix == "dw" || suffix == "da")
        modifier = D3DSPSM_DW;
    else if (suffix == "abs" || abs)
        modifier = neg ? D3DSPSM_ABSNEG : D3DSPSM_ABS;
    else if (!suffix.empty())
        return error("unknown source modifier '_" + suffix + "'");
    else if (neg)
        modifier = D3DSPSM_NEG;
    else if (comp)
        modifier = D3DSPSM_COMP;
    else if (notPrefix)
        modifier = D3DSPSM_NOT;
    if ((comp && modifier != D3DSPSM_COMP) || (notPrefix && modifier != D3DSPSM_NOT))
        return error("modifiers that do not combine on '" + std::string(text) + "'");
    uint8_t type = 0;
    unsigned number = 0;
    if (!reg(name, &type, &number, op))
        return false;
    op->token = registerBits(type, number) | (swizzle << D3DSP_SWIZZLE_SHIFT) | (modifier << D3DSP_SRCMOD_SHIFT) |
                (op->relative ? D3DSHADER_ADDRMODE_RELATIVE : 0);
    return true;
}

std::string withoutSpaces(std::string_view s)
{
    std::string r;
    for (char c : s)
        if (!std::isspace(static_cast<unsigned char>(c)))
            r += c;
    return r;
}

// Splits at commas outside brackets; blanks inside an operand (as a preprocessor leaves them) go.
std::vector<std::string> operands(std::string_view s)
{
    std::vector<std::string> out;
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i < s.size(); ++i)
    {
        if (s[i] == '[' || s[i] == '(')
            ++depth;
        else if (s[i] == ']' || s[i] == ')')
            --depth;
        else if (s[i] == ',' && depth == 0)
        {
            out.push_back(withoutSpaces(s.substr(start, i - start)));
            start = i + 1;
        }
    }
    if (!trim(s.substr(start)).empty() || !out.empty())
        out.push_back(withoutSpaces(s.substr(start)));
    return out;
}

bool parseFloat(std::string_view s, DWORD* bits)
{
    const std::string t(trim(s));
    if (t.empty())
        return false;
    char* end = nullptr;
    const float f = std::strtof(t.c_str(), &end);
    if (*end == 'f' || *end == 'F')
        ++end;
    if (*end != 0)
        return false;
    std::memcpy(bits, &f, 4);
    return true;
}

bool Assembler::instruction(std::string_view text)
{
    DWORD flags = 0;
    if (startsWith(text, "+"))
    {
        flags |= D3DSI_COISSUE;
        text = trim(text.substr(1));
    }
    Operand predicate;
    bool predicated = false;
    if (startsWith(text, "("))
    {
        const size_t close = text.find(')');
        if (close == std::string_view::npos)
            return error("unbalanced predicate");
        if (!source(withoutSpaces(text.substr(1, close - 1)), &predicate))
            return false;
        predicated = true;
        flags |= D3DSHADER_INSTRUCTION_PREDICATED;
        text = trim(text.substr(close + 1));
    }
    size_t space = 0;
    while (space < text.size() && !std::isspace(static_cast<unsigned char>(text[space])))
        ++space;
    const std::string word = lower(text.substr(0, space));
    const std::vector<std::string> ops = operands(trim(text.substr(space)));
    // Name and suffixes: mov_sat_pp, dcl_texcoord0, if_gt, texldp.
    std::vector<std::string> parts;
    {
        size_t start = 0;
        for (size_t i = 0; i <= word.size(); ++i)
            if (i == word.size() || word[i] == '_')
            {
                parts.push_back(word.substr(start, i - start));
                start = i + 1;
            }
    }
    std::string name = parts[0];
    DWORD control = 0;
    DWORD dstModifiers = 0;
    int shift = 0;
    uint16_t opcode = 0;
    if (name == "texld" || name == "texldp" || name == "texldb")
    {
        opcode = D3DSIO_TEX;
        control = name == "texldp" ? 1 : name == "texldb" ? 2 : 0;
    }
    else if (name == "texcrd")
        opcode = D3DSIO_TEXCOORD;
    else if (name == "if" && parts.size() > 1 && parts[1].size() == 2)
        opcode = D3DSIO_IFC;
    else if (name == "break" && parts.size() > 1 && parts[1].size() == 2)
        opcode = D3DSIO_BREAKC;
    else if (const ShaderOpcodeInfo* info = shaderOpcodeByName(name))
        opcode = info->opcode;
    else
        return error("unknown instruction '" + std::string(word) + "'");
    if (opcode == D3DSIO_PHASE)
    {
        out_->push_back(D3DSIO_PHASE);
        return true;
    }
    // dcl_usageN, dcl_2d / dcl_cube / dcl_volume, dcl_centroid
    DWORD usageToken = 0x80000000u;
    bool samplerDecl = false;
    size_t suffix = 1;
    if (opcode == D3DSIO_DCL && parts.size() > 1)
    {
        const std::string& u = parts[1];
        if (u == "2d" || u == "cube" || u == "volume")
        {
            usageToken |= DWORD(u == "2d"     ? D3DSTT_2D
                                : u == "cube" ? D3DSTT_CUBE
                                              : D3DSTT_VOLUME)
                          << D3DSP_TEXTURETYPE_SHIFT;
            samplerDecl = true;
            suffix = 2;
        }
        else if (u != "centroid" && u != "pp")
        {
            std::string_view base;
            unsigned index = 0;
            if (!splitNumber(u, &base, &index))
                base = u, index = 0;
            int usage = -1;
            for (unsigned k = 0; k <= D3DDECLUSAGE_SAMPLE; ++k)
                if (base == declUsageName(k))
                    usage = int(k);
            if (usage < 0 || index > 15)
                return error("unknown declaration usage '" + u + "'");
            usageToken |= DWORD(usage) | (index << D3DSP_DCL_USAGEINDEX_SHIFT);
            suffix = 2;
        }
    }
    else if (opcode == D3DSIO_IFC || opcode == D3DSIO_BREAKC || opcode == D3DSIO_SETP)
    {
        static const char* names[] = {"", "gt", "eq", "ge", "lt", "ne", "le"};
        if (parts.size() < 2)
            return error("'" + name + "' needs a comparison such as _gt");
        for (DWORD k = 1; k < 7; ++k)
            if (parts[1] == names[k])
                control = k;
        if (!control)
            return error("unknown comparison '_" + parts[1] + "'");
        suffix = 2;
    }
    for (size_t i = suffix; i < parts.size(); ++i)
    {
        const std::string& m = parts[i];
        if (m == "sat")
            dstModifiers |= D3DSPDM_SATURATE;
        else if (m == "pp")
            dstModifiers |= D3DSPDM_PARTIALPRECISION;
        else if (m == "centroid")
            dstModifiers |= D3DSPDM_MSAMPCENTROID;
        else if (m == "x2" || m == "x4" || m == "x8")
            shift = m == "x2" ? 1 : m == "x4" ? 2 : 3;
        else if (m == "d2" || m == "d4" || m == "d8")
            shift = m == "d2" ? -1 : m == "d4" ? -2 : -3;
        else
            return error("unknown instruction modifier '_" + m + "'");
    }
    const size_t start = out_->size();
    out_->push_back(0); // the instruction token, completed below
    if (opcode == D3DSIO_DCL)
    {
        if (ops.size() != 1)
            return error("dcl takes one register");
        Operand d;
        if (!dest(ops[0], &d, dstModifiers, 0))
            return false;
        if (samplerDecl != (registerType(d.token) == D3DSPR_SAMPLER))
            return error("texture type declared for a register that is no sampler, or a sampler without one");
        out_->push_back(usageToken);
        push(d);
    }
    else if (opcode == D3DSIO_DEF || opcode == D3DSIO_DEFI || opcode == D3DSIO_DEFB)
    {
        const size_t values = opcode == D3DSIO_DEFB ? 1 : 4;
        if (ops.size() != values + 1)
            return error(name + " takes a register and " + std::to_string(values) + " value(s)");
        Operand d;
        if (!dest(ops[0], &d, 0, 0))
            return false;
        push(d);
        for (size_t i = 1; i <= values; ++i)
        {
            DWORD v = 0;
            const std::string s = lower(ops[i]);
            if (opcode == D3DSIO_DEF)
            {
                if (!parseFloat(s, &v))
                    return error("bad number '" + s + "'");
            }
            else if (opcode == D3DSIO_DEFB)
            {
                if (s != "true" && s != "false")
                    return error("defb takes true or false");
                v = s == "true" ? 1 : 0;
            }
            else
            {
                char* end = nullptr;
                const long n = std::strtol(s.c_str(), &end, 10);
                if (s.empty() || *end)
                    return error("bad integer '" + s + "'");
                v = DWORD(int32_t(n));
            }
            out_->push_back(v);
        }
    }
    else
    {
        unsigned dstCount = 0, srcCount = 0;
        if (!shaderOperandCounts(opcode, pixel_, major_, minor_, &dstCount, &srcCount))
            return error("'" + name + "' is not an instruction of this shader version");
        if (ops.size() != dstCount + srcCount)
            return error("'" + name + "' takes " + std::to_string(dstCount + srcCount) + " operand(s)");
        size_t k = 0;
        if (dstCount)
        {
            Operand d;
            if (!dest(ops[k++], &d, dstModifiers, shift))
                return false;
            push(d);
        }
        if (predicated)
            push(predicate);
        for (; k < ops.size(); ++k)
        {
            Operand s;
            if (!source(ops[k], &s))
                return false;
            push(s);
        }
    }
    DWORD token = opcode | (control << 16) | flags;
    if (major_ >= 2)
    {
        const size_t length = out_->size() - start - 1;
        if (length > 15)
            return error("instruction too long");
        token |= DWORD(length) << D3DSI_INSTLENGTH_SHIFT;
    }
    (*out_)[start] = token;
    return true;
}

bool Assembler::line(std::string_view text, int number)
{
    line_ = number;
    // Comments: // and ; to the end of the line.
    const size_t slash = text.find("//");
    if (slash != std::string_view::npos)
        text = text.substr(0, slash);
    const size_t semi = text.find(';');
    if (semi != std::string_view::npos)
        text = text.substr(0, semi);
    text = trim(text);
    // Lines a preprocessor leaves (#line, #pragma) carry no instruction.
    if (text.empty() || text[0] == '#')
        return true;
    if (!haveVersion_)
        return version(text);
    return instruction(text);
}

bool Assembler::finish()
{
    if (!haveVersion_)
        return error("no shader version");
    out_->push_back(D3DSHADER_END);
    return true;
}

// Removes /* */ comments, keeping line breaks so that line numbers stay.
std::string withoutBlockComments(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '/' && i + 1 < text.size() && text[i + 1] == '*')
        {
            const size_t end = text.find("*/", i + 2);
            const size_t stop = end == std::string_view::npos ? text.size() : end + 2;
            for (size_t j = i; j < stop; ++j)
                if (text[j] == '\n')
                    out += '\n';
            i = stop - 1;
            continue;
        }
        out += text[i];
    }
    return out;
}

} // namespace

bool assembleShader(std::string_view text, std::vector<DWORD>* tokens, std::string* errors)
{
    tokens->clear();
    errors->clear();
    const std::string clean = withoutBlockComments(text);
    Assembler a(tokens);
    std::string_view rest(clean);
    int number = 1;
    bool ok = true;
    while (true)
    {
        const size_t nl = rest.find('\n');
        if (!a.line(rest.substr(0, nl), number))
            ok = false;
        if (nl == std::string_view::npos)
            break;
        rest = rest.substr(nl + 1);
        ++number;
    }
    if (ok)
        ok = a.finish();
    *errors = a.errors;
    if (!ok)
    {
        tokens->clear();
        return false;
    }
    // What was assembled must read back: register numbers, files and nesting are checked there.
    ShaderCode code;
    std::string why;
    if (!readShader(tokens->data(), tokens->size(), &code, &why))
    {
        *errors = "error: " + why + "\n";
        tokens->clear();
        return false;
    }
    return true;
}

} // namespace plat::d3d9
