#include "vela/D3D9VertexDeclaration.h"

#include "vela/D3D9Mappings.h"
#include "vela/D3D9RenderSystem.h"
#include "vela/Root.h"

#include <vector>

namespace Vela
{

using namespace plat;

D3D9VertexDeclaration::~D3D9VertexDeclaration()
{
    if (d3dDecl)
        d3dDecl->Release();
}

const VertexElement& D3D9VertexDeclaration::addElement(uint16_t source, size_t offset, VertexElementType type,
                                                       VertexElementSemantic semantic, uint16_t index)
{
    needsRebuild = true;
    return VertexDeclaration::addElement(source, offset, type, semantic, index);
}

const VertexElement& D3D9VertexDeclaration::insertElement(unsigned short atPosition, uint16_t source, size_t offset,
                                                          VertexElementType type, VertexElementSemantic semantic,
                                                          uint16_t index)
{
    needsRebuild = true;
    return VertexDeclaration::insertElement(atPosition, source, offset, type, semantic, index);
}

void D3D9VertexDeclaration::removeElement(unsigned short elemIndex)
{
    needsRebuild = true;
    VertexDeclaration::removeElement(elemIndex);
}

void D3D9VertexDeclaration::removeElement(VertexElementSemantic semantic, uint16_t index)
{
    needsRebuild = true;
    VertexDeclaration::removeElement(semantic, index);
}

void D3D9VertexDeclaration::removeAllElements()
{
    needsRebuild = true;
    VertexDeclaration::removeAllElements();
}

void D3D9VertexDeclaration::modifyElement(unsigned short elemIndex, uint16_t source, size_t offset,
                                          VertexElementType type, VertexElementSemantic semantic, uint16_t index)
{
    needsRebuild = true;
    VertexDeclaration::modifyElement(elemIndex, source, offset, type, semantic, index);
}

void D3D9VertexDeclaration::releaseD3DObject()
{
    if (d3dDecl)
        d3dDecl->Release();
    d3dDecl = nullptr;
    device = nullptr;
    needsRebuild = true;
}

IDirect3DVertexDeclaration9* D3D9VertexDeclaration::getD3DVertexDeclaration()
{
    if (!needsRebuild)
        return d3dDecl;
    if (!device)
        if (Root* root = Root::getSingletonPtr())
            if (auto* rs = dynamic_cast<D3D9RenderSystem*>(root->getRenderSystem()))
                device = rs->getDevice();
    if (d3dDecl)
    {
        d3dDecl->Release();
        d3dDecl = nullptr;
    }
    std::vector<D3DVERTEXELEMENT9> d3dElements;
    d3dElements.reserve(elements.size() + 1);
    for (const VertexElement& e : elements)
    {
        D3DVERTEXELEMENT9 d{};
        d.Stream = WORD(e.getSource());
        d.Offset = WORD(e.getOffset());
        d.Type = BYTE(D3D9Mappings::get(e.getType()));
        d.Method = D3DDECLMETHOD_DEFAULT;
        d.Usage = BYTE(D3D9Mappings::get(e.getSemantic()));
        // Both colours are one usage: the index tells them apart.
        if (e.getSemantic() == VES_SPECULAR)
            d.UsageIndex = 1;
        else if (e.getSemantic() == VES_DIFFUSE)
            d.UsageIndex = 0;
        else
            d.UsageIndex = BYTE(e.getIndex());
        d3dElements.push_back(d);
    }
    D3DVERTEXELEMENT9 end{};
    end.Stream = 0xFF;
    end.Type = D3DDECLTYPE_UNUSED;
    d3dElements.push_back(end);
    const HRESULT hr = device->CreateVertexDeclaration(d3dElements.data(), &d3dDecl);
    if (hr < 0)
    {
        d3dDecl = nullptr;
        VELA_D3D9_EXCEPT(
            hr, "Cannot create D3D9 vertex declaration: ", "Direct3D9VertexDeclaration::getD3DVertexDeclaration");
    }
    needsRebuild = false;
    return d3dDecl;
}

} // namespace Vela
