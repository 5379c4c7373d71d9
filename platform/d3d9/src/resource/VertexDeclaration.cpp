#include "resource/VertexDeclaration.h"

#include "device/Device.h"

#include <algorithm>

namespace plat::d3d9
{

namespace
{

struct GlAttrib
{
    GLint size;
    GLenum type;
    GLboolean normalized;
};

GlAttrib glAttrib(BYTE type)
{
    switch (type)
    {
    case D3DDECLTYPE_FLOAT1:
        return {1, GL_FLOAT, GL_FALSE};
    case D3DDECLTYPE_FLOAT2:
        return {2, GL_FLOAT, GL_FALSE};
    case D3DDECLTYPE_FLOAT3:
        return {3, GL_FLOAT, GL_FALSE};
    case D3DDECLTYPE_FLOAT4:
        return {4, GL_FLOAT, GL_FALSE};
    case D3DDECLTYPE_D3DCOLOR:
        return {GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE};
    case D3DDECLTYPE_UBYTE4:
        return {4, GL_UNSIGNED_BYTE, GL_FALSE};
    case D3DDECLTYPE_SHORT2:
        return {2, GL_SHORT, GL_FALSE};
    case D3DDECLTYPE_SHORT4:
        return {4, GL_SHORT, GL_FALSE};
    case D3DDECLTYPE_UBYTE4N:
        return {4, GL_UNSIGNED_BYTE, GL_TRUE};
    case D3DDECLTYPE_SHORT2N:
        return {2, GL_SHORT, GL_TRUE};
    case D3DDECLTYPE_SHORT4N:
        return {4, GL_SHORT, GL_TRUE};
    case D3DDECLTYPE_USHORT2N:
        return {2, GL_UNSIGNED_SHORT, GL_TRUE};
    case D3DDECLTYPE_USHORT4N:
        return {4, GL_UNSIGNED_SHORT, GL_TRUE};
    case D3DDECLTYPE_UDEC3:
        return {4, GL_UNSIGNED_INT_2_10_10_10_REV, GL_FALSE};
    case D3DDECLTYPE_DEC3N:
        return {4, GL_INT_2_10_10_10_REV, GL_TRUE};
    case D3DDECLTYPE_FLOAT16_2:
        return {2, GL_HALF_FLOAT, GL_FALSE};
    default:
        return {4, GL_HALF_FLOAT, GL_FALSE};
    }
}

uint8_t components(BYTE type)
{
    switch (type)
    {
    case D3DDECLTYPE_FLOAT1:
        return 1;
    case D3DDECLTYPE_FLOAT2:
    case D3DDECLTYPE_SHORT2:
    case D3DDECLTYPE_SHORT2N:
    case D3DDECLTYPE_USHORT2N:
    case D3DDECLTYPE_FLOAT16_2:
        return 2;
    case D3DDECLTYPE_FLOAT3:
    case D3DDECLTYPE_UDEC3:
    case D3DDECLTYPE_DEC3N:
        return 3;
    default:
        return 4;
    }
}

} // namespace

UINT VertexDeclaration::elementSize(BYTE type)
{
    switch (type)
    {
    case D3DDECLTYPE_FLOAT1:
    case D3DDECLTYPE_D3DCOLOR:
    case D3DDECLTYPE_UBYTE4:
    case D3DDECLTYPE_SHORT2:
    case D3DDECLTYPE_UBYTE4N:
    case D3DDECLTYPE_SHORT2N:
    case D3DDECLTYPE_USHORT2N:
    case D3DDECLTYPE_UDEC3:
    case D3DDECLTYPE_DEC3N:
    case D3DDECLTYPE_FLOAT16_2:
        return 4;
    case D3DDECLTYPE_FLOAT2:
    case D3DDECLTYPE_SHORT4:
    case D3DDECLTYPE_SHORT4N:
    case D3DDECLTYPE_USHORT4N:
    case D3DDECLTYPE_FLOAT16_4:
        return 8;
    case D3DDECLTYPE_FLOAT3:
        return 12;
    case D3DDECLTYPE_FLOAT4:
        return 16;
    default:
        return 0;
    }
}

VertexDeclaration* VertexDeclaration::create(Device* device, const D3DVERTEXELEMENT9* elements, DWORD fvf,
                                             bool keptByDevice)
{
    if (!elements)
        return nullptr;
    std::vector<D3DVERTEXELEMENT9> list;
    for (UINT i = 0;; ++i)
    {
        if (i >= MAXD3DDECLLENGTH)
            return nullptr;
        const D3DVERTEXELEMENT9& e = elements[i];
        if (e.Stream == 0xFF)
            break;
        if (e.Stream >= 16 || e.Type >= D3DDECLTYPE_UNUSED || e.Usage > MAXD3DDECLUSAGE ||
            e.UsageIndex > MAXD3DDECLUSAGEINDEX || e.Method != D3DDECLMETHOD_DEFAULT || (e.Offset & 3))
            return nullptr;
        for (const D3DVERTEXELEMENT9& o : list)
            if (o.Usage == e.Usage && o.UsageIndex == e.UsageIndex)
                return nullptr;
        list.push_back(e);
    }
    return new VertexDeclaration(device, std::move(list), fvf, keptByDevice);
}

VertexDeclaration::VertexDeclaration(Device* device, std::vector<D3DVERTEXELEMENT9> elements, DWORD fvf,
                                     bool keptByDevice)
    : Object(keptByDevice ? nullptr : device), device_(device), elements_(std::move(elements)), fvf_(fvf)
{
    for (const D3DVERTEXELEMENT9& e : elements_)
    {
        streamMask_ |= 1u << e.Stream;
        extent_[e.Stream] = std::max(extent_[e.Stream], UINT(e.Offset) + elementSize(e.Type));
        if (e.Usage == D3DDECLUSAGE_TEXCOORD && e.UsageIndex < 8)
            texDims_[e.UsageIndex] = components(e.Type);
    }
}

VertexDeclaration::~VertexDeclaration()
{
    for (auto& [id, vao] : vaos_)
        device_->deferDelete(Device::GlVertexArray, vao.name);
}

bool VertexDeclaration::elementsFromFvf(DWORD fvf, std::vector<D3DVERTEXELEMENT9>* out)
{
    out->clear();
    WORD offset = 0;
    auto add = [&](BYTE type, BYTE usage, BYTE index)
    {
        out->push_back({0, offset, type, D3DDECLMETHOD_DEFAULT, usage, index});
        offset = WORD(offset + elementSize(type));
    };
    const DWORD position = fvf & D3DFVF_POSITION_MASK;
    switch (position)
    {
    case D3DFVF_XYZ:
        add(D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_POSITION, 0);
        break;
    case D3DFVF_XYZRHW:
        add(D3DDECLTYPE_FLOAT4, D3DDECLUSAGE_POSITIONT, 0);
        break;
    case D3DFVF_XYZW:
        add(D3DDECLTYPE_FLOAT4, D3DDECLUSAGE_POSITION, 0);
        break;
    case D3DFVF_XYZB1:
    case D3DFVF_XYZB2:
    case D3DFVF_XYZB3:
    case D3DFVF_XYZB4:
    case D3DFVF_XYZB5:
    {
        add(D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_POSITION, 0);
        int betas = int(position - D3DFVF_XYZB1) / 2 + 1;
        const bool indexed = (fvf & (D3DFVF_LASTBETA_UBYTE4 | D3DFVF_LASTBETA_D3DCOLOR)) != 0;
        int weights = indexed ? betas - 1 : betas;
        if (weights > 0)
            add(BYTE(D3DDECLTYPE_FLOAT1 + weights - 1), D3DDECLUSAGE_BLENDWEIGHT, 0);
        if (indexed)
            add((fvf & D3DFVF_LASTBETA_UBYTE4) ? D3DDECLTYPE_UBYTE4 : D3DDECLTYPE_D3DCOLOR, D3DDECLUSAGE_BLENDINDICES,
                0);
        break;
    }
    case 0:
        break;
    default:
        return false;
    }
    if (fvf & D3DFVF_NORMAL)
        add(D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_NORMAL, 0);
    if (fvf & D3DFVF_PSIZE)
        add(D3DDECLTYPE_FLOAT1, D3DDECLUSAGE_PSIZE, 0);
    if (fvf & D3DFVF_DIFFUSE)
        add(D3DDECLTYPE_D3DCOLOR, D3DDECLUSAGE_COLOR, 0);
    if (fvf & D3DFVF_SPECULAR)
        add(D3DDECLTYPE_D3DCOLOR, D3DDECLUSAGE_COLOR, 1);
    const DWORD count = (fvf & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT;
    if (count > 8)
        return false;
    for (DWORD i = 0; i < count; ++i)
    {
        const DWORD size = (fvf >> (i * 2 + 16)) & 3;
        const BYTE type = size == D3DFVF_TEXTUREFORMAT1   ? D3DDECLTYPE_FLOAT1
                          : size == D3DFVF_TEXTUREFORMAT3 ? D3DDECLTYPE_FLOAT3
                          : size == D3DFVF_TEXTUREFORMAT4 ? D3DDECLTYPE_FLOAT4
                                                          : D3DDECLTYPE_FLOAT2;
        add(type, D3DDECLUSAGE_TEXCOORD, BYTE(i));
    }
    return true;
}

HRESULT VertexDeclaration::QueryInterface(REFIID riid, void** ppvObj)
{
    if (!ppvObj)
        return E_POINTER;
    *ppvObj = nullptr;
    if (riid == kIidDeclaration)
    {
        *ppvObj = this;
        return S_OK;
    }
    if (riid == IID_IUnknown || riid == IID_IDirect3DVertexDeclaration9)
    {
        *ppvObj = static_cast<IDirect3DVertexDeclaration9*>(this);
        addRef();
        return S_OK;
    }
    return E_NOINTERFACE;
}

HRESULT VertexDeclaration::GetDevice(IDirect3DDevice9** ppDevice)
{
    if (!ppDevice)
        return D3DERR_INVALIDCALL;
    *ppDevice = device_;
    device_->AddRef();
    return D3D_OK;
}

HRESULT VertexDeclaration::GetDeclaration(D3DVERTEXELEMENT9* pElement, UINT* pNumElements)
{
    if (!pNumElements)
        return D3DERR_INVALIDCALL;
    *pNumElements = UINT(elements_.size() + 1);
    if (pElement)
    {
        std::copy(elements_.begin(), elements_.end(), pElement);
        pElement[elements_.size()] = D3DDECL_END();
    }
    return D3D_OK;
}

const D3DVERTEXELEMENT9* VertexDeclaration::find(BYTE usage, BYTE index) const
{
    for (const D3DVERTEXELEMENT9& e : elements_)
        if (e.Usage == usage && e.UsageIndex == index)
            return &e;
    return nullptr;
}

VertexDeclaration::Vao& VertexDeclaration::vao(uint32_t signatureId, const std::vector<ShaderInput>& inputs)
{
    auto it = vaos_.find(signatureId);
    if (it != vaos_.end())
        return it->second;
    Vao v;
    glCreateVertexArrays(1, &v.name);
    for (size_t loc = 0; loc < inputs.size(); ++loc)
    {
        const ShaderInput& in = inputs[loc];
        const D3DVERTEXELEMENT9* e = find(in.usage, in.usageIndex);
        // A pre-transformed position feeds a position input and the other way round.
        if (!e && in.usage == D3DDECLUSAGE_POSITION)
            e = find(D3DDECLUSAGE_POSITIONT, in.usageIndex);
        if (!e && in.usage == D3DDECLUSAGE_POSITIONT)
            e = find(D3DDECLUSAGE_POSITION, in.usageIndex);
        if (!e)
            continue;
        const GlAttrib a = glAttrib(e->Type);
        const GLuint l = GLuint(loc);
        glEnableVertexArrayAttrib(v.name, l);
        glVertexArrayAttribFormat(v.name, l, a.size, a.type, a.normalized, e->Offset);
        glVertexArrayAttribBinding(v.name, l, e->Stream);
    }
    return vaos_.emplace(signatureId, v).first->second;
}

} // namespace plat::d3d9
