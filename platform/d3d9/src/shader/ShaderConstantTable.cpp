#include "shader/ShaderConstantTable.h"

#include "shader/ShaderCode.h"

#include "plat/d3dx9.h"

#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>

namespace plat
{

namespace d3d9
{

ShaderConstantTable::ShaderConstantTable(ConstantTableData table, std::vector<uint8_t> data)
    : Object(nullptr), table_(std::move(table)), data_(std::move(data))
{
    // Nodes are made first and their addresses taken after: the vector does not move once filled.
    for (const ConstantEntry& c : table_.constants)
        top_.push_back(add(c.name, c.type, c.registerSet, c.registerIndex, c.registerCount,
                           c.defaultValue.empty() ? nullptr : c.defaultValue.data()));
    for (Node& n : nodes_)
        n.desc.Name = n.name.c_str();
}

size_t ShaderConstantTable::add(const std::string& name, const ConstantType& type, WORD set, UINT index, UINT count,
                                const void* defaults)
{
    const size_t me = nodes_.size();
    nodes_.emplace_back();
    {
        Node& n = nodes_[me];
        n.name = name;
        D3DXCONSTANT_DESC& d = n.desc;
        d.RegisterSet = D3DXREGISTER_SET(set);
        d.RegisterIndex = index;
        d.RegisterCount = count;
        d.Class = D3DXPARAMETER_CLASS(type.cls);
        d.Type = D3DXPARAMETER_TYPE(type.type);
        d.Rows = type.rows;
        d.Columns = type.columns;
        d.Elements = type.elements;
        d.StructMembers = UINT(type.members.size());
        d.DefaultValue = defaults;
    }
    const unsigned per = constantTypeRegisters(type);
    // Bytes of one element.
    std::function<UINT(const ConstantType&)> bytes = [&](const ConstantType& t) -> UINT
    {
        UINT b = 0;
        if (t.cls == D3DXPC_STRUCT)
            for (const auto& m : t.members)
                b += bytes(m.type) * std::max<WORD>(m.type.elements, 1);
        else
            b = t.cls == D3DXPC_OBJECT ? 4 : 4u * t.rows * t.columns;
        return b;
    };
    const UINT elementBytes = bytes(type);
    nodes_[me].desc.Bytes = elementBytes * std::max<WORD>(type.elements, 1);
    auto clampCount = [&](UINT first, UINT want) -> UINT
    {
        const UINT end = index + count;
        return first >= end ? 0 : std::min(want, end - first);
    };
    if (type.elements > 1)
    {
        ConstantType one = type;
        one.elements = 1;
        for (UINT e = 0; e < type.elements; ++e)
        {
            const UINT first = index + e * per;
            const void* def = defaults ? static_cast<const uint8_t*>(defaults) + e * elementBytes : nullptr;
            const size_t child = add(name, one, set, first, clampCount(first, per), def);
            nodes_[me].elements.push_back(child);
        }
        // Members of an array of structures are those of its first element.
        if (type.cls == D3DXPC_STRUCT && !nodes_[me].elements.empty())
            nodes_[me].members = nodes_[nodes_[me].elements[0]].members;
        return me;
    }
    if (type.cls == D3DXPC_STRUCT)
    {
        UINT first = index;
        UINT offset = 0;
        for (const auto& m : type.members)
        {
            const UINT regs = constantTypeRegisters(m.type) * std::max<WORD>(m.type.elements, 1);
            const void* def = defaults ? static_cast<const uint8_t*>(defaults) + offset : nullptr;
            const size_t child = add(m.name, m.type, set, first, clampCount(first, regs), def);
            nodes_[me].members.push_back(child);
            first += regs;
            offset += bytes(m.type) * std::max<WORD>(m.type.elements, 1);
        }
    }
    return me;
}

const ShaderConstantTable::Node* ShaderConstantTable::node(D3DXHANDLE h) const
{
    if (!h || nodes_.empty())
        return nullptr;
    const uintptr_t p = reinterpret_cast<uintptr_t>(h);
    const uintptr_t first = reinterpret_cast<uintptr_t>(nodes_.data());
    const uintptr_t last = reinterpret_cast<uintptr_t>(nodes_.data() + nodes_.size());
    if (p >= first && p < last && (p - first) % sizeof(Node) == 0)
        return &nodes_[(p - first) / sizeof(Node)];
    // A name, looked up from the top.
    D3DXHANDLE found = const_cast<ShaderConstantTable*>(this)->GetConstantByName(nullptr, h);
    return found ? node(found) : nullptr;
}

HRESULT ShaderConstantTable::QueryInterface(REFIID riid, void** ppvObj)
{
    if (!ppvObj)
        return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_ID3DXConstantTable)
    {
        *ppvObj = static_cast<ID3DXConstantTable*>(this);
        addRef();
        return S_OK;
    }
    *ppvObj = nullptr;
    return E_NOINTERFACE;
}

HRESULT ShaderConstantTable::GetDesc(D3DXCONSTANTTABLE_DESC* pDesc)
{
    if (!pDesc)
        return D3DERR_INVALIDCALL;
    pDesc->Creator = table_.creator.c_str();
    pDesc->Version = table_.version;
    pDesc->Constants = UINT(top_.size());
    return D3D_OK;
}

HRESULT ShaderConstantTable::GetConstantDesc(D3DXHANDLE hConstant, D3DXCONSTANT_DESC* pConstantDesc, UINT* pCount)
{
    const Node* n = node(hConstant);
    if (!n)
        return D3DERR_INVALIDCALL;
    if (pCount)
    {
        if (pConstantDesc && *pCount >= 1)
            *pConstantDesc = n->desc;
        *pCount = 1;
    }
    else if (pConstantDesc)
        *pConstantDesc = n->desc;
    return D3D_OK;
}

UINT ShaderConstantTable::GetSamplerIndex(D3DXHANDLE hConstant)
{
    const Node* n = node(hConstant);
    if (!n || n->desc.RegisterSet != D3DXRS_SAMPLER)
        return UINT(-1);
    return n->desc.RegisterIndex;
}

D3DXHANDLE ShaderConstantTable::GetConstant(D3DXHANDLE hConstant, UINT Index)
{
    if (!hConstant)
        return Index < top_.size() ? handle(top_[Index]) : nullptr;
    const Node* n = node(hConstant);
    if (!n || Index >= n->members.size())
        return nullptr;
    return handle(n->members[Index]);
}

D3DXHANDLE ShaderConstantTable::GetConstantElement(D3DXHANDLE hConstant, UINT Index)
{
    const Node* n = node(hConstant);
    if (!n)
        return nullptr;
    if (n->elements.empty())
        return Index == 0 ? handle(index(n)) : nullptr;
    return Index < n->elements.size() ? handle(n->elements[Index]) : nullptr;
}

D3DXHANDLE ShaderConstantTable::GetConstantByName(D3DXHANDLE hConstant, const char* pName)
{
    if (!pName)
        return nullptr;
    const Node* scope = nullptr;
    if (hConstant)
    {
        scope = node(hConstant);
        if (!scope)
            return nullptr;
    }
    // "name", "name[3]", "outer.inner", "outer[1].inner[2]".
    std::string_view rest(pName);
    const Node* current = nullptr;
    bool first = true;
    while (true)
    {
        const size_t end = rest.find_first_of(".[");
        const std::string_view part = rest.substr(0, end);
        const std::vector<size_t>& candidates = first && !scope ? top_ : (first ? scope : current)->members;
        current = nullptr;
        for (size_t c : candidates)
            if (nodes_[c].name == part)
            {
                current = &nodes_[c];
                break;
            }
        if (!current)
            return nullptr;
        first = false;
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end);
        while (!rest.empty() && rest[0] == '[')
        {
            const size_t close = rest.find(']');
            if (close == std::string_view::npos || close == 1)
                return nullptr;
            UINT e = 0;
            for (size_t i = 1; i < close; ++i)
            {
                if (rest[i] < '0' || rest[i] > '9' || e > 100000)
                    return nullptr;
                e = e * 10 + UINT(rest[i] - '0');
            }
            D3DXHANDLE element = GetConstantElement(handle(index(current)), e);
            if (!element)
                return nullptr;
            current = node(element);
            rest = rest.substr(close + 1);
        }
        if (rest.empty())
            return handle(index(current));
        if (rest[0] != '.')
            return nullptr;
        rest = rest.substr(1);
    }
}

} // namespace d3d9

namespace
{

// The constant table comment of shader tokens; E_FAIL when there is none.
HRESULT readTable(const DWORD* function, d3d9::ConstantTableData* table, std::vector<uint8_t>* data)
{
    d3d9::ShaderCode code;
    std::string error;
    if (!d3d9::readShader(function, d3d9::kMaxShaderTokens, &code, &error))
        return D3DXERR_INVALIDDATA;
    size_t dwords = 0;
    const DWORD* ctab = d3d9::findShaderComment(code, d3d9::kCtabFourcc, &dwords);
    if (!ctab)
        return D3DXERR_INVALIDDATA;
    const auto* bytes = reinterpret_cast<const uint8_t*>(ctab);
    if (!d3d9::parseConstantTable(bytes, dwords * 4, table, &error))
        return D3DXERR_INVALIDDATA;
    data->assign(bytes, bytes + dwords * 4);
    return D3D_OK;
}

} // namespace

HRESULT D3DXGetShaderConstantTable(const DWORD* pFunction, ID3DXConstantTable** ppConstantTable)
{
    if (!pFunction || !ppConstantTable)
        return D3DERR_INVALIDCALL;
    *ppConstantTable = nullptr;
    d3d9::ConstantTableData table;
    std::vector<uint8_t> data;
    const HRESULT hr = readTable(pFunction, &table, &data);
    if (FAILED(hr))
        return hr;
    try
    {
        *ppConstantTable = new d3d9::ShaderConstantTable(std::move(table), std::move(data));
    }
    catch (const std::bad_alloc&)
    {
        return E_OUTOFMEMORY;
    }
    return D3D_OK;
}

DWORD D3DXGetShaderVersion(const DWORD* pFunction)
{
    return pFunction ? pFunction[0] : 0;
}

UINT D3DXGetShaderSize(const DWORD* pFunction)
{
    d3d9::ShaderCode code;
    std::string error;
    if (!pFunction || !d3d9::readShader(pFunction, d3d9::kMaxShaderTokens, &code, &error))
        return 0;
    return UINT(code.tokenCount * sizeof(DWORD));
}

} // namespace plat
