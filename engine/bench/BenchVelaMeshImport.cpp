// Reading a mesh file of about 16 MB from memory: 200,000 vertices with normals and texture coordinates, a
// third as many triangles with 32-bit indices, in file byte order and swapped (goal: 500 MB/s or more).
#include "meshfixture/MeshFixture.h"
#include "vela/DefaultHardwareBufferManager.h"
#include "vela/Mesh.h"
#include "vela/MeshSerializer.h"

#include <benchmark/benchmark.h>

#include <cstring>

using namespace Vela;

namespace
{

std::string bigMesh(bool swapped)
{
    meshfixture::Mesh m;
    meshfixture::SubMesh s;
    s.material = "BaseWhite";
    s.indices32 = true;
    meshfixture::Geometry& g = s.geometry;
    g.vertexCount = 200000;
    g.elements = {{0, meshfixture::VET_FLOAT3, meshfixture::VES_POSITION, 0, 0},
                  {0, meshfixture::VET_FLOAT3, meshfixture::VES_NORMAL, 12, 0},
                  {0, meshfixture::VET_FLOAT2, meshfixture::VES_TEXTURE_COORDINATES, 24, 0}};
    meshfixture::VertexBuffer buffer{0, 32, std::vector<uint8_t>(size_t(g.vertexCount) * 32)};
    for (uint32_t v = 0; v < g.vertexCount; ++v)
    {
        const float values[8] = {float(v), float(v % 7), 1, 0, 1, 0, 0.5f, 0.25f};
        std::memcpy(buffer.bytes.data() + size_t(v) * 32, values, 32);
    }
    g.buffers.push_back(buffer);
    for (uint32_t i = 0; i < g.vertexCount; ++i)
        s.indices.push_back((i * 7) % g.vertexCount);
    m.subMeshes.push_back(s);
    m.boundsMax[0] = m.boundsMax[1] = m.boundsMax[2] = 1;
    m.radius = 1;
    return meshfixture::writeMesh(m, meshfixture::Version::V2_00, swapped);
}

void importMesh(benchmark::State& state)
{
    DefaultHardwareBufferManager buffers;
    const std::string bytes = bigMesh(state.range(0) != 0);
    for (auto _ : state)
    {
        DataStreamPtr stream(new MemoryDataStream(const_cast<char*>(bytes.data()), bytes.size(), false));
        Mesh mesh(nullptr, TVelaName("bench.mesh"), 1, true, nullptr);
        MeshSerializer serializer;
        serializer.importMesh(stream, &mesh);
        benchmark::DoNotOptimize(mesh.getNumSubMeshes());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}

} // namespace

BENCHMARK(importMesh)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
