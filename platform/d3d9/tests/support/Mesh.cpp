#include "support/Mesh.h"

#include "plat/d3dx9.h"

#include <cmath>
#include <cstring>

namespace d3d9test
{

using namespace plat;

Mesh makeTorus(float major, float minor, unsigned rings, unsigned sides)
{
    Mesh m;
    const float pi2 = 2.0f * D3DX_PI;
    for (unsigned r = 0; r <= rings; ++r)
    {
        const float a = pi2 * float(r) / float(rings);
        for (unsigned s = 0; s <= sides; ++s)
        {
            const float b = pi2 * float(s) / float(sides);
            const float cx = std::cos(a), cz = std::sin(a);
            const float nx = std::cos(b) * cx, ny = std::sin(b), nz = std::cos(b) * cz;
            MeshVertex v;
            v.x = (major + minor * std::cos(b)) * cx;
            v.y = minor * std::sin(b);
            v.z = (major + minor * std::cos(b)) * cz;
            v.nx = nx;
            v.ny = ny;
            v.nz = nz;
            v.diffuse = D3DCOLOR_XRGB(255, 255 - 128 * s / sides, 128 + 127 * r / rings);
            v.u0 = 4.0f * float(r) / float(rings);
            v.v0 = float(s) / float(sides);
            v.u1 = v.u0 * 3.0f;
            v.v1 = v.v0 * 3.0f;
            m.vertices.push_back(v);
        }
    }
    for (unsigned r = 0; r < rings; ++r)
        for (unsigned s = 0; s < sides; ++s)
        {
            const uint16_t i0 = uint16_t(r * (sides + 1) + s), i1 = uint16_t(i0 + sides + 1);
            // Clockwise seen from outside, the front faces of Direct3D.
            m.indices.insert(m.indices.end(), {i0, uint16_t(i0 + 1), i1, i1, uint16_t(i0 + 1), uint16_t(i1 + 1)});
        }
    return m;
}

void MeshBuffers::bind(IDirect3DDevice9* device) const
{
    device->SetFVF(kMeshFvf);
    device->SetStreamSource(0, vertices, 0, sizeof(MeshVertex));
    device->SetIndices(indices);
}

HRESULT MeshBuffers::drawScene(IDirect3DDevice9* device) const
{
    bind(device);
    device->BeginScene();
    const HRESULT hr = device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, vertexCount, 0, triangleCount);
    device->EndScene();
    return hr;
}

void MeshBuffers::release()
{
    if (vertices)
        vertices->Release();
    if (indices)
        indices->Release();
    vertices = nullptr;
    indices = nullptr;
}

MeshBuffers uploadMesh(IDirect3DDevice9* device, const Mesh& mesh)
{
    MeshBuffers b;
    const UINT vbytes = UINT(mesh.vertices.size() * sizeof(MeshVertex));
    const UINT ibytes = UINT(mesh.indices.size() * sizeof(uint16_t));
    if (FAILED(
            device->CreateVertexBuffer(vbytes, D3DUSAGE_WRITEONLY, kMeshFvf, D3DPOOL_MANAGED, &b.vertices, nullptr)) ||
        FAILED(device->CreateIndexBuffer(ibytes, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_MANAGED, &b.indices,
                                         nullptr)))
    {
        b.release();
        return b;
    }
    void* p = nullptr;
    b.vertices->Lock(0, 0, &p, 0);
    std::memcpy(p, mesh.vertices.data(), vbytes);
    b.vertices->Unlock();
    b.indices->Lock(0, 0, &p, 0);
    std::memcpy(p, mesh.indices.data(), ibytes);
    b.indices->Unlock();
    b.vertexCount = unsigned(mesh.vertices.size());
    b.triangleCount = unsigned(mesh.indices.size() / 3);
    return b;
}

IDirect3DTexture9* makeChecker(IDirect3DDevice9* device, unsigned size, unsigned cells, D3DCOLOR a, D3DCOLOR b)
{
    IDirect3DTexture9* t = nullptr;
    if (FAILED(device->CreateTexture(size, size, 0, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &t, nullptr)))
        return nullptr;
    D3DLOCKED_RECT r;
    t->LockRect(0, &r, nullptr, 0);
    const unsigned cell = size / cells;
    for (unsigned y = 0; y < size; ++y)
        for (unsigned x = 0; x < size; ++x)
            reinterpret_cast<D3DCOLOR*>(static_cast<uint8_t*>(r.pBits) + y * r.Pitch)[x] =
                ((x / cell + y / cell) & 1) ? b : a;
    t->UnlockRect(0);
    D3DXFilterTexture(t, nullptr, 0, D3DX_DEFAULT);
    return t;
}

} // namespace d3d9test
