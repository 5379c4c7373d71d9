// Vertex declarations, what they offer the fixed-function pipeline, and the GL vertex arrays that feed a program
// from them (one per vertex-input signature).
#pragma once

#include "core/Interfaces.h"
#include "core/Object.h"

#include "plat/d3d9ext.h"

#include <epoxy/gl.h>

#include <unordered_map>
#include <vector>

namespace plat::d3d9
{

class Device;

class VertexDeclaration final : public IDirect3DVertexDeclaration9, public Object
{
public:
    // Validated elements (end marker excluded); null on a malformed declaration. A declaration the device keeps
    // for itself (those of SetFVF) holds no reference on it.
    static VertexDeclaration* create(Device* device, const D3DVERTEXELEMENT9* elements, DWORD fvf = 0,
                                     bool keptByDevice = false);
    // The declaration of a flexible vertex format; false when the format is malformed.
    static bool elementsFromFvf(DWORD fvf, std::vector<D3DVERTEXELEMENT9>* elements);
    ~VertexDeclaration() override;

    HRESULT QueryInterface(REFIID riid, void** ppvObj) override;
    ULONG AddRef() override { return addRef(); }
    ULONG Release() override { return release(); }
    HRESULT GetDevice(IDirect3DDevice9** ppDevice) override;
    HRESULT GetDeclaration(D3DVERTEXELEMENT9* pElement, UINT* pNumElements) override;

    const std::vector<D3DVERTEXELEMENT9>& elements() const { return elements_; }
    DWORD fvf() const { return fvf_; }
    // Element of a usage, or null.
    const D3DVERTEXELEMENT9* find(BYTE usage, BYTE index) const;
    uint32_t streamMask() const { return streamMask_; }
    // Bytes a vertex of a stream must at least hold.
    UINT streamExtent(unsigned stream) const { return extent_[stream]; }
    // Components of texture coordinate set i (0 when absent).
    uint8_t texDims(unsigned set) const { return texDims_[set]; }

    struct Vao
    {
        GLuint name = 0;
        GLuint buffer[16] = {};
        GLintptr offset[16] = {};
        GLsizei stride[16] = {};
        GLuint divisor[16] = {};
        GLuint elements = 0;
    };
    // Device thread: the vertex array that feeds inputs (a program's signature) from this declaration.
    Vao& vao(uint32_t signatureId, const std::vector<ShaderInput>& inputs);

    static UINT elementSize(BYTE type);

private:
    VertexDeclaration(Device* device, std::vector<D3DVERTEXELEMENT9> elements, DWORD fvf, bool keptByDevice);

    Device* device_;
    std::vector<D3DVERTEXELEMENT9> elements_;
    DWORD fvf_;
    uint32_t streamMask_ = 0;
    UINT extent_[16] = {};
    uint8_t texDims_[8] = {};
    std::unordered_map<uint32_t, Vao> vaos_;
};

} // namespace plat::d3d9
