#include "shader/ConstantTable.h"

#include "shader/ShaderTokens.h"

#include <cstring>
#include <map>

namespace plat::d3d9
{

namespace
{

// Layout of the CTAB data (little-endian): a 28-byte header, 20-byte constant records, 16-byte type records and
// 8-byte structure member records, all found through byte offsets from the start of the data.
constexpr size_t kHeaderSize = 28;
constexpr size_t kConstantSize = 20;
constexpr size_t kTypeSize = 16;
constexpr size_t kMemberSize = 8;
constexpr size_t kMaxName = 1024;

class Parser
{
public:
    Parser(const uint8_t* data, size_t size, std::string* error) : d_(data), size_(size), error_(error) {}

    bool fail(const std::string& what)
    {
        *error_ = "constant table: " + what;
        return false;
    }
    bool word(size_t at, WORD* v)
    {
        if (at > size_ || size_ - at < 2)
            return fail("record outside the table");
        *v = WORD(d_[at] | (d_[at + 1] << 8));
        return true;
    }
    bool dword(size_t at, DWORD* v)
    {
        if (at > size_ || size_ - at < 4)
            return fail("record outside the table");
        *v = DWORD(d_[at]) | (DWORD(d_[at + 1]) << 8) | (DWORD(d_[at + 2]) << 16) | (DWORD(d_[at + 3]) << 24);
        return true;
    }
    bool string(DWORD at, std::string* s)
    {
        if (at >= size_)
            return fail("name outside the table");
        const size_t limit = std::min(size_ - at, kMaxName);
        const void* nul = std::memchr(d_ + at, 0, limit);
        if (!nul)
            return fail("name without its end");
        s->assign(reinterpret_cast<const char*>(d_ + at), static_cast<const uint8_t*>(nul) - (d_ + at));
        return true;
    }
    bool type(DWORD at, unsigned depth, ConstantType* t)
    {
        if (depth > kMaxConstantNesting)
            return fail("structures nested too deeply");
        WORD members = 0;
        DWORD memberInfo = 0;
        if (!word(at, &t->cls) || !word(at + 2, &t->type) || !word(at + 4, &t->rows) || !word(at + 6, &t->columns) ||
            !word(at + 8, &t->elements) || !word(at + 10, &members) || !dword(at + 12, &memberInfo))
            return false;
        if (t->cls > D3DXPC_STRUCT || t->type > D3DXPT_UNSUPPORTED)
            return fail("unknown class or type");
        if (t->cls != D3DXPC_STRUCT)
            members = 0;
        nodes_ += size_t(std::max<WORD>(t->elements, 1)) * (1 + members);
        if (nodes_ > kMaxConstantNodes)
            return fail("too many constants, members and elements");
        t->members.resize(members);
        for (WORD m = 0; m < members; ++m)
        {
            DWORD name = 0, info = 0;
            const size_t rec = size_t(memberInfo) + size_t(m) * kMemberSize;
            if (!dword(rec, &name) || !dword(rec + 4, &info) || !string(name, &t->members[m].name) ||
                !type(info, depth + 1, &t->members[m].type))
                return false;
        }
        return true;
    }

private:
    const uint8_t* d_;
    size_t size_;
    std::string* error_;
    size_t nodes_ = 0;
};

unsigned typeBytes(const ConstantType& t)
{
    if (t.cls == D3DXPC_STRUCT)
    {
        unsigned b = 0;
        for (const auto& m : t.members)
            b += typeBytes(m.type);
        return b * std::max<WORD>(t.elements, 1);
    }
    if (t.cls == D3DXPC_OBJECT)
        return 4 * std::max<WORD>(t.elements, 1);
    return 4u * t.rows * t.columns * std::max<WORD>(t.elements, 1);
}

class Writer
{
public:
    std::vector<uint8_t> bytes;

    size_t reserve(size_t n)
    {
        const size_t at = bytes.size();
        bytes.resize(at + n, 0);
        return at;
    }
    void put16(size_t at, WORD v)
    {
        bytes[at] = uint8_t(v);
        bytes[at + 1] = uint8_t(v >> 8);
    }
    void put32(size_t at, DWORD v)
    {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = uint8_t(v >> (8 * i));
    }
    DWORD string(const std::string& s)
    {
        auto it = strings_.find(s);
        if (it != strings_.end())
            return it->second;
        const size_t at = reserve(s.size() + 1);
        std::memcpy(bytes.data() + at, s.data(), s.size());
        while (bytes.size() % 4)
            bytes.push_back(0);
        strings_.emplace(s, DWORD(at));
        return DWORD(at);
    }
    DWORD type(const ConstantType& t)
    {
        const size_t at = reserve(kTypeSize);
        put16(at, t.cls);
        put16(at + 2, t.type);
        put16(at + 4, t.rows);
        put16(at + 6, t.columns);
        put16(at + 8, t.elements);
        put16(at + 10, WORD(t.members.size()));
        if (!t.members.empty())
        {
            const size_t members = reserve(kMemberSize * t.members.size());
            put32(at + 12, DWORD(members));
            for (size_t m = 0; m < t.members.size(); ++m)
            {
                const DWORD name = string(t.members[m].name);
                const DWORD info = type(t.members[m].type);
                put32(members + m * kMemberSize, name);
                put32(members + m * kMemberSize + 4, info);
            }
        }
        return DWORD(at);
    }

private:
    std::map<std::string, DWORD> strings_;
};

} // namespace

unsigned constantTypeRegisters(const ConstantType& t)
{
    unsigned one = 1;
    switch (t.cls)
    {
    case D3DXPC_MATRIX_ROWS:
        one = t.rows;
        break;
    case D3DXPC_MATRIX_COLUMNS:
        one = t.columns;
        break;
    case D3DXPC_STRUCT:
        one = 0;
        for (const auto& m : t.members)
            one += constantTypeRegisters(m.type) * std::max<WORD>(m.type.elements, 1);
        break;
    default:
        break;
    }
    return one;
}

bool parseConstantTable(const uint8_t* data, size_t size, ConstantTableData* out, std::string* error)
{
    *out = ConstantTableData{};
    Parser p(data, size, error);
    DWORD headerSize = 0, creator = 0, count = 0, info = 0, target = 0;
    if (!p.dword(0, &headerSize) || !p.dword(4, &creator) || !p.dword(8, &out->version) || !p.dword(12, &count) ||
        !p.dword(16, &info) || !p.dword(20, &out->flags) || !p.dword(24, &target))
        return false;
    if (headerSize != kHeaderSize)
        return p.fail("unexpected header size");
    if (!p.string(creator, &out->creator))
        return false;
    if (target && !p.string(target, &out->target))
        return false;
    if (count > size / kConstantSize)
        return p.fail("more constants than the table can hold");
    out->constants.resize(count);
    for (DWORD i = 0; i < count; ++i)
    {
        ConstantEntry& c = out->constants[i];
        const size_t rec = size_t(info) + size_t(i) * kConstantSize;
        DWORD name = 0, typeInfo = 0, defaults = 0;
        WORD reserved = 0;
        if (!p.dword(rec, &name) || !p.word(rec + 4, &c.registerSet) || !p.word(rec + 6, &c.registerIndex) ||
            !p.word(rec + 8, &c.registerCount) || !p.word(rec + 10, &reserved) || !p.dword(rec + 12, &typeInfo) ||
            !p.dword(rec + 16, &defaults))
            return false;
        if (c.registerSet > D3DXRS_SAMPLER)
            return p.fail("unknown register set");
        if (!p.string(name, &c.name) || !p.type(typeInfo, 0, &c.type))
            return false;
        if (defaults)
        {
            const size_t bytes = typeBytes(c.type);
            if (defaults >= size || size - defaults < bytes)
                return p.fail("default value outside the table");
            c.defaultValue.resize(bytes / 4);
            if (!c.defaultValue.empty())
                std::memcpy(c.defaultValue.data(), data + defaults, bytes / 4 * 4);
        }
    }
    return true;
}

std::vector<DWORD> writeConstantTable(const ConstantTableData& table)
{
    Writer w;
    w.reserve(kHeaderSize);
    const size_t records = w.reserve(kConstantSize * table.constants.size());
    w.put32(0, DWORD(kHeaderSize));
    w.put32(4, w.string(table.creator));
    w.put32(8, table.version);
    w.put32(12, DWORD(table.constants.size()));
    w.put32(16, table.constants.empty() ? 0 : DWORD(records));
    w.put32(20, table.flags);
    w.put32(24, w.string(table.target));
    for (size_t i = 0; i < table.constants.size(); ++i)
    {
        const ConstantEntry& c = table.constants[i];
        const size_t rec = records + i * kConstantSize;
        w.put32(rec, w.string(c.name));
        w.put16(rec + 4, c.registerSet);
        w.put16(rec + 6, c.registerIndex);
        w.put16(rec + 8, c.registerCount);
        w.put32(rec + 12, w.type(c.type));
        if (!c.defaultValue.empty())
        {
            const size_t at = w.reserve(c.defaultValue.size() * 4);
            std::memcpy(w.bytes.data() + at, c.defaultValue.data(), c.defaultValue.size() * 4);
            w.put32(rec + 16, DWORD(at));
        }
    }
    std::vector<DWORD> out((w.bytes.size() + 3) / 4, 0);
    std::memcpy(out.data(), w.bytes.data(), w.bytes.size());
    return out;
}

std::vector<DWORD> constantTableComment(const ConstantTableData& table)
{
    const std::vector<DWORD> data = writeConstantTable(table);
    std::vector<DWORD> out;
    out.reserve(data.size() + 2);
    out.push_back(commentToken(DWORD(data.size() + 1)));
    out.push_back(kCtabFourcc);
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

} // namespace plat::d3d9
