// ID3DXConstantTable over a read constant table: one node per constant, structure member and array element, with
// handles that are the nodes' addresses.
#pragma once

#include "core/Object.h"
#include "shader/ConstantTable.h"

#include <vector>

namespace plat::d3d9
{

class ShaderConstantTable final : public ID3DXConstantTable, public Object
{
public:
    // data: the CTAB data as read (kept for GetBufferPointer).
    ShaderConstantTable(ConstantTableData table, std::vector<uint8_t> data);

    HRESULT QueryInterface(REFIID riid, void** ppvObj) override;
    ULONG AddRef() override { return addRef(); }
    ULONG Release() override { return release(); }
    void* GetBufferPointer() override { return data_.data(); }
    DWORD GetBufferSize() override { return DWORD(data_.size()); }
    HRESULT GetDesc(D3DXCONSTANTTABLE_DESC* pDesc) override;
    HRESULT GetConstantDesc(D3DXHANDLE hConstant, D3DXCONSTANT_DESC* pConstantDesc, UINT* pCount) override;
    UINT GetSamplerIndex(D3DXHANDLE hConstant) override;
    D3DXHANDLE GetConstant(D3DXHANDLE hConstant, UINT Index) override;
    D3DXHANDLE GetConstantByName(D3DXHANDLE hConstant, const char* pName) override;
    D3DXHANDLE GetConstantElement(D3DXHANDLE hConstant, UINT Index) override;

private:
    struct Node
    {
        std::string name;
        D3DXCONSTANT_DESC desc{};
        std::vector<size_t> members;
        std::vector<size_t> elements;
    };
    size_t add(const std::string& name, const ConstantType& type, WORD set, UINT index, UINT count,
               const void* defaults);
    // The node behind a handle: one of ours, or a name looked up from the top (null: none).
    const Node* node(D3DXHANDLE handle) const;
    D3DXHANDLE handle(size_t i) const { return reinterpret_cast<D3DXHANDLE>(&nodes_[i]); }
    size_t index(const Node* n) const { return size_t(n - nodes_.data()); }

    ConstantTableData table_;
    std::vector<uint8_t> data_;
    std::vector<Node> nodes_;
    std::vector<size_t> top_;
};

} // namespace plat::d3d9
