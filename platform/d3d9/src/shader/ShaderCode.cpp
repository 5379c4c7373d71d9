#include "shader/ShaderCode.h"

#include <cstdio>

namespace plat::d3d9
{

namespace
{

// Number of registers of a file in a shader of this kind and version; 0 when the file does not exist there.
uint32_t registerLimit(uint8_t type, bool pixel, unsigned major, unsigned minor)
{
    switch (type)
    {
    case D3DSPR_TEMP:
        return pixel && major == 1 ? (minor >= 4 ? 6 : 2) : 32;
    case D3DSPR_INPUT:
        return pixel ? (major >= 3 ? 10 : 2) : 16;
    case D3DSPR_CONST:
        return pixel ? 224 : 256;
    case D3DSPR_ADDR: // a0 or t#
        return pixel ? (major >= 3 ? 0 : 8) : 1;
    case D3DSPR_RASTOUT:
        return pixel || major >= 3 ? 0 : 3;
    case D3DSPR_ATTROUT:
        return pixel || major >= 3 ? 0 : 2;
    case D3DSPR_OUTPUT:
        return pixel ? 0 : (major >= 3 ? 12 : 8);
    case D3DSPR_CONSTINT:
    case D3DSPR_CONSTBOOL:
        return major >= 2 ? 16 : 0;
    case D3DSPR_COLOROUT:
        return pixel && major >= 2 ? 4 : 0;
    case D3DSPR_DEPTHOUT:
        return pixel && major >= 2 ? 1 : 0;
    case D3DSPR_SAMPLER:
        return pixel ? (major >= 2 ? 16 : 0) : (major >= 3 ? 4 : 0);
    case D3DSPR_LOOP:
    case D3DSPR_PREDICATE:
        return major >= 2 ? 1 : 0;
    case D3DSPR_MISCTYPE:
        return pixel && major >= 3 ? 2 : 0;
    case D3DSPR_LABEL:
        return major >= 2 ? 2048 : 0;
    default:
        return 0;
    }
}

class Reader
{
public:
    Reader(const DWORD* tokens, size_t max, ShaderCode* out, std::string* error)
        : t_(tokens), max_(max), out_(out), error_(error)
    {
    }

    bool run();

private:
    bool fail(size_t at, const char* what, DWORD value = 0)
    {
        char line[160];
        std::snprintf(line, sizeof line, "token %zu: %s (0x%08x)", at, what, value);
        *error_ = line;
        return false;
    }
    bool have(size_t n) const { return pos_ + n <= end_; }
    bool readRegister(DWORD token, ShaderRegisterRef* r, size_t at);
    bool readRelative(ShaderRegisterRef* r);
    bool readSource(ShaderSource* s);
    bool readDest(ShaderDest* d);
    bool instruction(DWORD token);
    bool nesting(const ShaderInstruction& in);

    const DWORD* t_;
    size_t max_;
    size_t pos_ = 0;
    size_t end_ = 0; // end of the current instruction's tokens
    ShaderCode* out_;
    std::string* error_;
    std::vector<uint16_t> flow_; // open if / loop / rep
};

bool Reader::readRegister(DWORD token, ShaderRegisterRef* r, size_t at)
{
    if (!(token & 0x80000000u))
        return fail(at, "parameter token without its marker bit", token);
    r->type = registerType(token);
    r->number = token & D3DSP_REGNUM_MASK;
    const uint32_t limit = registerLimit(r->type, out_->pixel, out_->major, out_->minor);
    if (limit == 0)
        return fail(at, "register file not available in this shader version", token);
    if (r->number >= limit)
        return fail(at, "register number out of range", token);
    return true;
}

bool Reader::readRelative(ShaderRegisterRef* r)
{
    r->relative = true;
    if (out_->major < 2)
    {
        // vs_1_1 addresses constants through a0.x without a token of its own.
        r->relType = D3DSPR_ADDR;
        r->relNumber = 0;
        r->relComponent = 0;
        return true;
    }
    if (!have(1))
        return fail(pos_, "relative address token missing");
    const DWORD token = t_[pos_];
    ShaderRegisterRef a;
    if (!readRegister(token, &a, pos_))
        return false;
    if (!((a.type == D3DSPR_ADDR && !out_->pixel) || a.type == D3DSPR_LOOP))
        return fail(pos_, "relative address is neither a0 nor aL", token);
    r->relType = a.type;
    r->relNumber = a.number;
    r->relComponent = uint8_t((token >> D3DSP_SWIZZLE_SHIFT) & 3);
    ++pos_;
    return true;
}

bool Reader::readSource(ShaderSource* s)
{
    if (!have(1))
        return fail(pos_, "source parameter missing");
    const size_t at = pos_;
    const DWORD token = t_[pos_++];
    if (!readRegister(token, s, at))
        return false;
    s->swizzle = uint8_t((token >> D3DSP_SWIZZLE_SHIFT) & 0xFF);
    s->modifier = uint8_t((token >> D3DSP_SRCMOD_SHIFT) & 0xF);
    if (s->modifier > D3DSPSM_NOT)
        return fail(at, "unknown source modifier", token);
    if (token & D3DSHADER_ADDRMODE_RELATIVE)
    {
        if (s->type != D3DSPR_CONST && s->type != D3DSPR_INPUT)
            return fail(at, "relative addressing of a register file that has none", token);
        if ((s->type == D3DSPR_INPUT || out_->pixel) && out_->major < 3)
            return fail(at, "relative addressing not available in this shader version", token);
        return readRelative(s);
    }
    return true;
}

bool Reader::readDest(ShaderDest* d)
{
    if (!have(1))
        return fail(pos_, "destination parameter missing");
    const size_t at = pos_;
    const DWORD token = t_[pos_++];
    if (!readRegister(token, d, at))
        return false;
    d->mask = uint8_t((token >> D3DSP_WRITEMASK_SHIFT) & 0xF);
    d->modifiers = uint8_t((token >> D3DSP_DSTMOD_SHIFT) & 0xF);
    const int shift = int((token >> D3DSP_DSTSHIFT_SHIFT) & 0xF);
    d->shift = int8_t(shift >= 8 ? shift - 16 : shift);
    if (token & D3DSHADER_ADDRMODE_RELATIVE)
    {
        if (!(d->type == D3DSPR_OUTPUT && !out_->pixel && out_->major >= 3))
            return fail(at, "relative addressing of a destination other than o#", token);
        return readRelative(d);
    }
    return true;
}

bool Reader::nesting(const ShaderInstruction& in)
{
    switch (in.opcode)
    {
    case D3DSIO_IF:
    case D3DSIO_IFC:
    case D3DSIO_LOOP:
    case D3DSIO_REP:
        if (flow_.size() >= kMaxFlowDepth)
            return fail(in.token, "flow control nested too deeply");
        flow_.push_back(in.opcode == D3DSIO_IFC ? uint16_t(D3DSIO_IF) : in.opcode);
        return true;
    case D3DSIO_ELSE:
        if (flow_.empty() || (flow_.back() != D3DSIO_IF))
            return fail(in.token, "else outside an if");
        flow_.back() = D3DSIO_ELSE;
        return true;
    case D3DSIO_ENDIF:
        if (flow_.empty() || (flow_.back() != D3DSIO_IF && flow_.back() != D3DSIO_ELSE))
            return fail(in.token, "endif without its if");
        flow_.pop_back();
        return true;
    case D3DSIO_ENDLOOP:
    case D3DSIO_ENDREP:
        if (flow_.empty() || flow_.back() != (in.opcode == D3DSIO_ENDLOOP ? D3DSIO_LOOP : D3DSIO_REP))
            return fail(in.token, "end of a loop that is not open");
        flow_.pop_back();
        return true;
    case D3DSIO_BREAK:
    case D3DSIO_BREAKC:
    case D3DSIO_BREAKP:
        for (uint16_t f : flow_)
            if (f == D3DSIO_LOOP || f == D3DSIO_REP)
                return true;
        return fail(in.token, "break outside a loop");
    case D3DSIO_LABEL:
        // Subroutines follow the main program; the main program's blocks must be closed.
        if (!flow_.empty())
            return fail(in.token, "label inside an open block");
        return true;
    default:
        return true;
    }
}

bool Reader::instruction(DWORD token)
{
    ShaderInstruction in;
    in.token = pos_ - 1;
    in.opcode = uint16_t(token & D3DSI_OPCODE_MASK);
    const bool modern = out_->major >= 2;
    if (in.opcode == D3DSIO_PHASE)
    {
        if (!(out_->pixel && out_->major == 1 && out_->minor >= 4))
            return fail(in.token, "phase outside ps_1_4", token);
        out_->instructions.push_back(in);
        return true;
    }
    unsigned dstCount = 0, srcCount = 0;
    if (!shaderOperandCounts(in.opcode, out_->pixel, out_->major, out_->minor, &dstCount, &srcCount))
        return fail(in.token, "instruction not available in this shader version", token);
    in.control = uint8_t((token >> 16) & 0xFF);
    in.predicated = (token & D3DSHADER_INSTRUCTION_PREDICATED) != 0;
    in.coissue = (token & D3DSI_COISSUE) != 0;
    if (in.coissue && !(out_->pixel && out_->major == 1))
        return fail(in.token, "co-issue outside ps_1_x", token);
    if (in.predicated && !modern)
        return fail(in.token, "predication before shader model 2", token);
    if (modern)
    {
        const size_t length = (token & D3DSI_INSTLENGTH_MASK) >> D3DSI_INSTLENGTH_SHIFT;
        end_ = pos_ + length;
        if (end_ > max_)
            return fail(in.token, "instruction longer than the shader", token);
    }
    else
        end_ = max_;
    if (in.opcode == D3DSIO_DCL)
    {
        if (!have(2))
            return fail(in.token, "declaration cut short");
        const DWORD usage = t_[pos_++];
        if (!(usage & 0x80000000u))
            return fail(pos_ - 1, "declaration token without its marker bit", usage);
        in.usage = uint8_t(usage & 0x1F);
        in.usageIndex = uint8_t((usage >> D3DSP_DCL_USAGEINDEX_SHIFT) & 0xF);
        in.samplerType = uint8_t((usage >> D3DSP_TEXTURETYPE_SHIFT) & 0xF);
        in.hasDst = true;
        if (!readDest(&in.dst))
            return false;
        if (in.usage > D3DDECLUSAGE_SAMPLE)
            return fail(in.token, "unknown declaration usage", usage);
        if (in.dst.type == D3DSPR_SAMPLER && (in.samplerType < D3DSTT_2D || in.samplerType > D3DSTT_VOLUME))
            return fail(in.token, "sampler declared without a known texture type", usage);
    }
    else if (in.opcode == D3DSIO_DEF || in.opcode == D3DSIO_DEFI || in.opcode == D3DSIO_DEFB)
    {
        in.hasDst = true;
        if (!readDest(&in.dst))
            return false;
        const uint8_t want = in.opcode == D3DSIO_DEF    ? D3DSPR_CONST
                             : in.opcode == D3DSIO_DEFI ? D3DSPR_CONSTINT
                                                        : D3DSPR_CONSTBOOL;
        if (in.dst.type != want || in.dst.relative)
            return fail(in.token, "definition of the wrong register file", token);
        const unsigned n = in.opcode == D3DSIO_DEFB ? 1 : 4;
        if (!have(n))
            return fail(in.token, "definition cut short");
        for (unsigned i = 0; i < n; ++i)
            in.values[i] = t_[pos_++];
    }
    else
    {
        if (dstCount)
        {
            in.hasDst = true;
            if (!readDest(&in.dst))
                return false;
        }
        if (in.predicated)
        {
            if (!readSource(&in.predicate))
                return false;
            if (in.predicate.type != D3DSPR_PREDICATE)
                return fail(in.token, "predicate that is not p0", token);
        }
        in.srcCount = uint8_t(srcCount);
        for (unsigned i = 0; i < srcCount; ++i)
            if (!readSource(&in.src[i]))
                return false;
    }
    if (modern && pos_ != end_)
        return fail(in.token, "instruction length does not match its operands", token);
    if (!nesting(in))
        return false;
    out_->instructions.push_back(in);
    return true;
}

bool Reader::run()
{
    if (!t_ || max_ == 0)
        return fail(0, "no tokens");
    const DWORD version = t_[0];
    const unsigned kind = version >> 16;
    if (kind != 0xFFFE && kind != 0xFFFF)
        return fail(0, "not a shader version token", version);
    out_->version = version;
    out_->pixel = kind == 0xFFFF;
    out_->major = D3DSHADER_VERSION_MAJOR(version);
    out_->minor = D3DSHADER_VERSION_MINOR(version);
    const unsigned m = out_->major, n = out_->minor;
    const bool known = out_->pixel ? ((m == 1 && n >= 1 && n <= 4) || (m == 2 && n <= 1) || (m == 3 && n == 0))
                                   : ((m == 1 && n <= 1) || (m == 2 && n <= 1) || (m == 3 && n == 0));
    if (!known)
        return fail(0, "unsupported shader version", version);
    out_->tokens = t_;
    pos_ = 1;
    while (true)
    {
        if (pos_ >= max_)
            return fail(pos_, "no end token");
        const DWORD token = t_[pos_++];
        if (token == D3DSHADER_END)
            break;
        if ((token & D3DSI_OPCODE_MASK) == D3DSIO_COMMENT)
        {
            const size_t size = (token & D3DSI_COMMENTSIZE_MASK) >> D3DSI_COMMENTSIZE_SHIFT;
            if (size > max_ - pos_)
                return fail(pos_ - 1, "comment longer than the shader", token);
            out_->comments.push_back({pos_, size});
            pos_ += size;
            continue;
        }
        if (token & 0x80000000u)
            return fail(pos_ - 1, "parameter token where an instruction was expected", token);
        if (!instruction(token))
            return false;
    }
    if (!flow_.empty())
        return fail(pos_ - 1, "flow control block not closed at the end");
    out_->tokenCount = pos_;
    return true;
}

} // namespace

bool readShader(const DWORD* tokens, size_t maxTokens, ShaderCode* out, std::string* error)
{
    *out = ShaderCode{};
    Reader reader(tokens, maxTokens < kMaxShaderTokens ? maxTokens : kMaxShaderTokens, out, error);
    return reader.run();
}

const DWORD* findShaderComment(const ShaderCode& code, DWORD fourcc, size_t* dwords)
{
    for (const ShaderComment& c : code.comments)
        if (c.size >= 1 && code.tokens[c.offset] == fourcc)
        {
            *dwords = c.size - 1;
            return code.tokens + c.offset + 1;
        }
    return nullptr;
}

} // namespace plat::d3d9
