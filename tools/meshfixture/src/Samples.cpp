// The sample tables the engine's readers are tested and fuzzed with.
#include "meshfixture/MeshFixture.h"

#include <cstring>

namespace meshfixture
{

namespace
{

// Appends values to the bytes of one interleaved buffer.
class Packer
{
public:
    Packer(Geometry& g, uint16_t binding) : geometry(g), binding(binding) {}

    // Declares an element at the current end of the vertex.
    Packer& element(uint16_t type, uint16_t semantic, uint16_t index = 0)
    {
        geometry.elements.push_back({binding, type, semantic, offset, index});
        offset = uint16_t(offset + typeSize(type));
        return *this;
    }
    void floats(std::initializer_list<float> values)
    {
        for (float f : values)
            put(&f, 4);
    }
    void colour(uint32_t c) { put(&c, 4); }
    void shorts(std::initializer_list<int16_t> values)
    {
        for (int16_t s : values)
            put(&s, 2);
    }
    void finish() { geometry.buffers.push_back({binding, offset, bytes}); }

private:
    void put(const void* p, size_t n)
    {
        const auto* b = static_cast<const uint8_t*>(p);
        bytes.insert(bytes.end(), b, b + n);
    }

    Geometry& geometry;
    uint16_t binding;
    uint16_t offset = 0;
    std::vector<uint8_t> bytes;
};

Mesh cube()
{
    Mesh m;
    m.hasSharedGeometry = true;
    Geometry& g = m.sharedGeometry;
    g.vertexCount = 24;
    Packer p(g, 0);
    p.element(VET_FLOAT3, VES_POSITION).element(VET_FLOAT3, VES_NORMAL).element(VET_FLOAT2, VES_TEXTURE_COORDINATES);
    // Each face: normal axis, and two in-face axes; corners counter-clockwise seen from outside.
    const float faces[6][3][3] = {
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
        {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
    };
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const auto& f : faces)
        for (const auto& c : corners)
        {
            float pos[3];
            for (int k = 0; k < 3; ++k)
                pos[k] = (f[0][k] + c[0] * f[1][k] + c[1] * f[2][k]) * 50.0f;
            p.floats({pos[0], pos[1], pos[2], f[0][0], f[0][1], f[0][2], (c[0] + 1) / 2, (c[1] + 1) / 4});
        }
    p.finish();
    SubMesh s;
    s.material = "BaseWhite";
    s.useSharedVertices = true;
    for (uint32_t face = 0; face < 6; ++face)
        for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
            s.indices.push_back(face * 4 + i);
    m.subMeshes.push_back(s);
    m.skeleton = "fixture.skeleton";
    for (uint32_t v = 0; v < 24; ++v)
    {
        if (v % 5 == 0)
        {
            m.boneAssignments.push_back({v, 1, 0.25f});
            m.boneAssignments.push_back({v, 0, 0.75f});
        }
        else
            m.boneAssignments.push_back({v, uint16_t(v % 3), 1.0f});
    }
    for (int k = 0; k < 3; ++k)
    {
        m.boundsMin[k] = -50;
        m.boundsMax[k] = 50;
    }
    m.radius = 86.6025f;
    m.subMeshNames.push_back({0, "box"});
    m.extremes.push_back({0, {-50, -50, -50, 50, 50, 50}});
    return m;
}

EdgeListLod quadEdges(uint16_t lod)
{
    EdgeListLod e;
    e.lodIndex = lod;
    e.closed = false;
    e.triangles.push_back({0, 0, {0, 1, 2}, {0, 1, 2}, {0, 0, 1, 0}});
    e.triangles.push_back({0, 0, {0, 2, 3}, {0, 2, 3}, {0, 0, 1, 0}});
    EdgeGroup g{0, 0, 2, {}};
    g.edges.push_back({{0, 0xFFFFFFFF}, {0, 1}, {0, 1}, true});
    g.edges.push_back({{0, 0xFFFFFFFF}, {1, 2}, {1, 2}, true});
    g.edges.push_back({{0, 1}, {2, 0}, {2, 0}, false});
    g.edges.push_back({{1, 0xFFFFFFFF}, {2, 3}, {2, 3}, true});
    g.edges.push_back({{1, 0xFFFFFFFF}, {3, 0}, {3, 0}, true});
    e.groups.push_back(g);
    EdgeGroup second{1, 2, 1, {}};
    e.triangles.push_back({1, 1, {0, 1, 2}, {4, 5, 6}, {0, 0, -1, 0}});
    second.edges.push_back({{2, 0xFFFFFFFF}, {0, 1}, {4, 5}, true});
    e.groups.push_back(second);
    return e;
}

Mesh skinned()
{
    Mesh m;
    // Sub-mesh 0: a quad with normals, a packed colour and two-component texture coordinates.
    SubMesh body;
    body.material = "Fixture/Body";
    body.geometry.vertexCount = 4;
    {
        Packer p(body.geometry, 0);
        p.element(VET_FLOAT3, VES_POSITION).element(VET_FLOAT3, VES_NORMAL);
        p.element(VET_COLOUR, VES_DIFFUSE);
        const float pos[4][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
        for (int v = 0; v < 4; ++v)
        {
            p.floats({pos[v][0], pos[v][1], pos[v][2], 0, 0, 1});
            p.colour(0xFF102030u + uint32_t(v));
        }
        p.finish();
        Packer t(body.geometry, 1);
        t.element(VET_FLOAT2, VES_TEXTURE_COORDINATES);
        for (int v = 0; v < 4; ++v)
            t.floats({0.3f * float(v), 0.25f});
        t.finish();
    }
    body.indices = {0, 1, 2, 0, 2, 3};
    body.textureAliases = {{"diffuse", "body.dds"}, {"normal_map", "body_n.dds"}};
    body.boneAssignments = {{0, 0, 1.0f}, {1, 1, 0.5f}, {1, 2, 0.5f}, {2, 2, 1.0f}, {3, 0, 0.5f}, {3, 1, 0.5f}};
    m.subMeshes.push_back(body);

    // Sub-mesh 1: a triangle with 32-bit indices, an ABGR colour and three-component coordinates.
    SubMesh head;
    head.material = "Fixture/Head";
    head.indices32 = true;
    head.geometry.vertexCount = 3;
    {
        Packer p(head.geometry, 0);
        p.element(VET_FLOAT3, VES_POSITION)
            .element(VET_COLOUR_ABGR, VES_DIFFUSE)
            .element(VET_FLOAT3, VES_TEXTURE_COORDINATES);
        const float pos[3][3] = {{0, 2, 0}, {1, 2, 0}, {0, 3, 1}};
        for (int v = 0; v < 3; ++v)
        {
            p.floats({pos[v][0], pos[v][1], pos[v][2]});
            p.colour(0x80A0B0C0u - uint32_t(v));
            p.floats({0.5f, 0.25f, float(v)});
        }
        p.finish();
    }
    head.indices = {0, 1, 2};
    head.boneAssignments = {{0, 2, 1.0f}, {1, 2, 1.0f}, {2, 1, 1.0f}};
    m.subMeshes.push_back(head);

    m.skeleton = "fixture.skeleton";
    m.lodCount = 2;
    LodUsage level1;
    level1.fromDepthSquared = 10000.0f;
    level1.generated = {{false, {0, 1, 2}}, {true, {0, 1, 2}}};
    m.lodUsages.push_back(level1);
    m.boundsMin[0] = m.boundsMin[1] = m.boundsMin[2] = 0;
    m.boundsMax[0] = 1;
    m.boundsMax[1] = 3;
    m.boundsMax[2] = 1;
    m.radius = 3.3166f;
    m.subMeshNames = {{0, "body"}, {1, "col_head"}};
    m.hasEdgeLists = true;
    m.edgeLists = {quadEdges(0), quadEdges(1)};
    m.poses.push_back({"smile", 1, {{0, {0.1f, 0, 0}}, {2, {0, 0.2f, 0}}}});
    m.poses.push_back({"frown", 1, {{1, {0, -0.1f, 0}}}});
    Animation morph;
    morph.name = "wave";
    morph.length = 1.0f;
    Track morphTrack;
    morphTrack.type = 1;
    morphTrack.target = 1;
    morphTrack.morphKeys.push_back({0.0f, {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0}});
    morphTrack.morphKeys.push_back({1.0f, {0, 0, 1, 1, 0, 1, 1, 1, 1, 0, 1, 1}});
    morph.tracks.push_back(morphTrack);
    m.animations.push_back(morph);
    Animation posed;
    posed.name = "talk";
    posed.length = 2.0f;
    Track poseTrack;
    poseTrack.type = 2;
    poseTrack.target = 1;
    poseTrack.poseKeys.push_back({0.0f, {{0, 1.0f}}});
    poseTrack.poseKeys.push_back({2.0f, {{0, 0.25f}, {1, 0.75f}}});
    posed.tracks.push_back(poseTrack);
    m.animations.push_back(posed);
    m.extremes.push_back({0, {0, 0, 0, 1, 1, 0}});
    m.extremes.push_back({1, {0, 3, 1}});
    return m;
}

Mesh manualLod()
{
    Mesh m;
    SubMesh s;
    s.material = "Fixture/Lod";
    s.geometry.vertexCount = 3;
    Packer p(s.geometry, 0);
    p.element(VET_FLOAT3, VES_POSITION);
    p.floats({0, 0, 0, 1, 0, 0, 0, 1, 0});
    p.finish();
    s.indices = {0, 1, 2};
    s.writeOperation = false;
    m.subMeshes.push_back(s);
    m.lodCount = 3;
    m.lodManual = true;
    LodUsage one, two;
    one.fromDepthSquared = 25.0f;
    one.manualName = "fixture_lod1.mesh";
    two.fromDepthSquared = 100.0f;
    two.manualName = "fixture_lod2.mesh";
    m.lodUsages = {one, two};
    m.boundsMax[0] = m.boundsMax[1] = 1;
    m.radius = 1;
    m.hasEdgeLists = true;
    EdgeListLod level0;
    level0.triangles.push_back({0, 0, {0, 1, 2}, {0, 1, 2}, {0, 0, 1, 0}});
    EdgeGroup g{0, 0, 1, {}};
    g.edges.push_back({{0, 0xFFFFFFFF}, {0, 1}, {0, 1}, true});
    g.edges.push_back({{0, 0xFFFFFFFF}, {1, 2}, {1, 2}, true});
    g.edges.push_back({{0, 0xFFFFFFFF}, {2, 0}, {2, 0}, true});
    level0.groups.push_back(g);
    EdgeListLod level1, level2;
    level1.lodIndex = 1;
    level1.manual = true;
    level2.lodIndex = 2;
    level2.manual = true;
    m.edgeLists = {level0, level1, level2};
    return m;
}

} // namespace

std::vector<std::pair<std::string, Mesh>> sampleMeshes()
{
    return {{"cube", cube()}, {"skinned", skinned()}, {"manual_lod", manualLod()}};
}

Skeleton sampleSkeleton()
{
    Skeleton s;
    s.bones.push_back({"root", 0, {0, 0, 0}, {1, 0, 0, 0}, false, {1, 1, 1}});
    s.bones.push_back({"spine", 1, {0, 1, 0}, {0.9238795f, 0, 0.3826834f, 0}, false, {1, 1, 1}});
    s.bones.push_back({"head", 2, {0, 0.5f, 0}, {1, 0, 0, 0}, true, {2, 2, 2}});
    s.parents = {{1, 0}, {2, 1}};
    SkeletonAnimation walk{"walk", 2.0f, {}};
    SkeletonTrack spine{1, {}};
    spine.keys.push_back({0.0f, {1, 0, 0, 0}, {0, 0, 0}, false, {1, 1, 1}});
    spine.keys.push_back({2.0f, {0.7071068f, 0.7071068f, 0, 0}, {0, 1, 0}, true, {1, 2, 1}});
    walk.tracks.push_back(spine);
    SkeletonTrack head{2, {}};
    head.keys.push_back({1.0f, {1, 0, 0, 0}, {0, 0, 1}, false, {1, 1, 1}});
    walk.tracks.push_back(head);
    s.animations.push_back(walk);
    s.animations.push_back({"idle", 0.5f, {}});
    s.links = {{"fixture_base.skeleton", 1.0f}, {"fixture_base.skeleton", 2.0f}};
    return s;
}

} // namespace meshfixture
