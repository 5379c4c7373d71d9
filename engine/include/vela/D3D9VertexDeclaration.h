// An engine vertex declaration with its Direct3D 9 declaration, built on first use after any change.
#pragma once

#include "vela/VertexIndexData.h"

#include "plat/d3d9.h"

namespace Vela
{

class D3D9VertexDeclaration : public VertexDeclaration
{
public:
    explicit D3D9VertexDeclaration(plat::IDirect3DDevice9* device) : device(device) {}
    ~D3D9VertexDeclaration() override;

    const VertexElement& addElement(uint16_t source, size_t offset, VertexElementType type,
                                    VertexElementSemantic semantic, uint16_t index = 0) override;
    const VertexElement& insertElement(unsigned short atPosition, uint16_t source, size_t offset,
                                       VertexElementType type, VertexElementSemantic semantic,
                                       uint16_t index = 0) override;
    void removeElement(unsigned short elemIndex) override;
    void removeElement(VertexElementSemantic semantic, uint16_t index = 0) override;
    void removeAllElements() override;
    void modifyElement(unsigned short elemIndex, uint16_t source, size_t offset, VertexElementType type,
                       VertexElementSemantic semantic, uint16_t index = 0) override;

    // Made again after any element changed; a failed creation throws.
    plat::IDirect3DVertexDeclaration9* getD3DVertexDeclaration();
    // Lets the Direct3D object and the device go; the next use builds it on the render system's device then.
    void releaseD3DObject();

private:
    plat::IDirect3DDevice9* device;
    plat::IDirect3DVertexDeclaration9* d3dDecl = nullptr;
    bool needsRebuild = true;
};

} // namespace Vela
