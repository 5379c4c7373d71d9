// A torus with normals and two coordinate sets, and procedural textures: geometry for the reference scenes, the
// demo and the benchmarks.
#pragma once

#include "plat/d3d9.h"

#include <cstdint>
#include <vector>

namespace d3d9test
{

struct MeshVertex
{
    float x, y, z;
    float nx, ny, nz;
    plat::D3DCOLOR diffuse;
    float u0, v0;
    float u1, v1;
};
inline constexpr plat::DWORD kMeshFvf =
    plat::D3DFVF_XYZ | plat::D3DFVF_NORMAL | plat::D3DFVF_DIFFUSE | plat::D3DFVF_TEX2;

struct Mesh
{
    std::vector<MeshVertex> vertices;
    std::vector<uint16_t> indices;
};

// A torus around the y axis, rings x sides quads.
Mesh makeTorus(float major, float minor, unsigned rings, unsigned sides);

// Buffers (managed) holding the mesh; null on failure.
struct MeshBuffers
{
    plat::IDirect3DVertexBuffer9* vertices = nullptr;
    plat::IDirect3DIndexBuffer9* indices = nullptr;
    unsigned vertexCount = 0, triangleCount = 0;
    void release();
    // Sets the vertex format, stream 0 and the indices.
    void bind(plat::IDirect3DDevice9* device) const;
    // Binds and draws the whole mesh in a scene of its own; the draw's result.
    plat::HRESULT drawScene(plat::IDirect3DDevice9* device) const;
};
MeshBuffers uploadMesh(plat::IDirect3DDevice9* device, const Mesh& mesh);

// A managed A8R8G8B8 checker texture with a full mip chain: cells x cells squares of two colours.
plat::IDirect3DTexture9* makeChecker(plat::IDirect3DDevice9* device, unsigned size, unsigned cells, plat::D3DCOLOR a,
                                     plat::D3DCOLOR b);

} // namespace d3d9test
