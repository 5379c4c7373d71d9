// Geometry built from meshes: generated levels of detail, edge lists (closed cube, strips, fans, version 1.30
// triangle order), tangents, the prefab meshes, generated planes, Bezier patches and batch-merged buckets.
#include "SceneWorld.h"

#include "vela/EdgeListBuilder.h"
#include "vela/Exception.h"
#include "vela/HardwareBufferManager.h"
#include "vela/MeshSerializer.h"
#include "vela/OptimiseGeometryBucket.h"
#include "vela/PatchSurface.h"
#include "vela/ProgressiveMesh.h"
#include "vela/SubMesh.h"
#include "vela/VertexBoneAssignments.h"
#include "vela/VertexIndexData.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace Vela;
namespace mf = meshfixture;

namespace
{

std::vector<uint32_t> indicesOf(const IndexData* data)
{
    std::vector<uint32_t> out;
    const void* p = data->indexBuffer->lock(HardwareBuffer::HBL_READ_ONLY);
    for (size_t i = 0; i < data->indexCount; ++i)
        out.push_back(data->indexBuffer->getType() == HardwareIndexBuffer::IT_32BIT
                          ? static_cast<const uint32_t*>(p)[data->indexStart + i]
                          : static_cast<const uint16_t*>(p)[data->indexStart + i]);
    data->indexBuffer->unlock();
    return out;
}

IndexData* indexData(const std::vector<uint16_t>& values)
{
    auto* data = new IndexData();
    data->indexCount = values.size();
    data->indexBuffer = HardwareBufferManager::getSingleton().createIndexBuffer(
        HardwareIndexBuffer::IT_16BIT, std::max<size_t>(values.size(), 1), HardwareBuffer::HBU_STATIC, false);
    if (!values.empty())
        data->indexBuffer->writeData(0, values.size() * 2, values.data());
    return data;
}

// Float positions (and optional uv) in one buffer on source 0.
VertexData* vertexData(const std::vector<float>& values, bool uv)
{
    auto* data = new VertexData();
    data->vertexDeclaration->addElement(0, 0, VET_FLOAT3, VES_POSITION);
    if (uv)
        data->vertexDeclaration->addElement(0, 12, VET_FLOAT2, VES_TEXTURE_COORDINATES);
    const size_t stride = uv ? 20 : 12;
    data->vertexCount = values.size() * 4 / stride;
    HardwareVertexBufferSharedPtr vb = HardwareBufferManager::getSingleton().createVertexBuffer(
        stride, data->vertexCount, HardwareBuffer::HBU_STATIC, false);
    vb->writeData(0, values.size() * 4, values.data());
    data->vertexBufferBinding->setBinding(0, vb);
    return data;
}

class MeshGeometryTest : public ::testing::Test
{
protected:
    SceneWorld world;
};

TEST_F(MeshGeometryTest, GeneratedLevelsDropTrianglesOnly)
{
    MeshPtr grid =
        MeshManager::getSingleton().createPlane(TVelaName("grid"), Plane(Vector3::UNIT_Z, 0), 100, 100, 8, 8);
    const VertexData* data = grid->sharedVertexData;
    for (int quota : {ProgressiveMesh::VRQ_PROPORTIONAL, ProgressiveMesh::VRQ_CONSTANT})
    {
        SCOPED_TRACE(quota);
        ProgressiveMesh pm(data, grid->getSubMesh(0)->indexData);
        ProgressiveMesh::LODFaceList levels;
        pm.build(3, &levels, quota, quota == ProgressiveMesh::VRQ_PROPORTIONAL ? 0.5f : 200.0f);
        ASSERT_EQ(levels.size(), 3u);
        size_t previous = grid->getSubMesh(0)->indexData->indexCount;
        for (IndexData* level : levels)
        {
            const std::vector<uint32_t> indices = indicesOf(level);
            EXPECT_LE(indices.size(), previous);
            previous = indices.size();
            for (size_t t = 0; t + 2 < indices.size(); t += 3)
            {
                EXPECT_LT(indices[t], data->vertexCount);
                EXPECT_TRUE(indices[t] != indices[t + 1] && indices[t + 1] != indices[t + 2] &&
                            indices[t] != indices[t + 2]);
            }
            delete level;
        }
        // A constant quota past the vertex count leaves 3 vertices: at most one triangle.
        if (quota == ProgressiveMesh::VRQ_CONSTANT)
        {
            EXPECT_LE(previous, 3u);
        }
    }
}

TEST_F(MeshGeometryTest, PrefabCubeEdgesCloseOverItsSeams)
{
    MeshPtr cube = MeshManager::getSingleton().getMesh(TVelaName("Prefab_Cube"));
    EdgeListBuilder builder;
    builder.addVertexData(cube->sharedVertexData);
    builder.addIndexData(cube->getSubMesh(0)->indexData);
    std::unique_ptr<EdgeData> edges(builder.build());
    EXPECT_EQ(edges->triangles.size(), 12u);
    ASSERT_EQ(edges->edgeGroups.size(), 1u);
    EXPECT_EQ(edges->edgeGroups[0].edges.size(), 18u) << "twelve cube edges and six face diagonals";
    EXPECT_TRUE(edges->isClosed);
}

TEST_F(MeshGeometryTest, StripsAndFans)
{
    std::unique_ptr<VertexData> quad(vertexData({0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0}, false));
    struct Case
    {
        RenderOperation::OperationType type;
        std::vector<uint16_t> indices;
        size_t triangles;
    };
    const Case cases[] = {
        {RenderOperation::OT_TRIANGLE_STRIP, {0, 1, 3, 2}, 2},
        {RenderOperation::OT_TRIANGLE_FAN, {0, 1, 2, 3}, 2},
        {RenderOperation::OT_TRIANGLE_STRIP, {0, 1}, 0},
        {RenderOperation::OT_TRIANGLE_FAN, {3}, 0},
        {RenderOperation::OT_TRIANGLE_LIST, {0, 1, 2, 0, 2, 3}, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(int(c.type));
        std::unique_ptr<IndexData> indices(indexData(c.indices));
        EdgeListBuilder builder;
        builder.addVertexData(quad.get());
        builder.addIndexData(indices.get(), 0, c.type);
        std::unique_ptr<EdgeData> edges(builder.build());
        EXPECT_EQ(edges->triangles.size(), c.triangles);
        if (c.triangles == 2)
        {
            EXPECT_EQ(edges->edgeGroups[0].edges.size(), 5u);
            EXPECT_FALSE(edges->isClosed);
        }
    }
}

TEST_F(MeshGeometryTest, Version130TrianglesAreRegroupedByVertexSet)
{
    mf::Mesh mesh;
    for (auto& [name, m] : mf::sampleMeshes())
        if (name == "skinned")
            mesh = m;
    // The second group's triangle sits between the first group's two in the file.
    mf::EdgeListLod& lod = mesh.edgeLists[0];
    std::swap(lod.triangles[1], lod.triangles[2]);
    for (mf::EdgeGroup& g : lod.groups)
        for (mf::Edge& e : g.edges)
            for (uint32_t& t : e.triIndex)
                if (t == 1 || t == 2)
                    t = 3 - t;
    std::string bytes = mf::writeMesh(mesh, mf::Version::V1_30, false);
    MeshPtr read = MeshManager::getSingleton().createManual(TVelaName("regrouped"), nullptr);
    DataStreamPtr stream(new MemoryDataStream(bytes.data(), bytes.size(), false));
    MeshSerializer().importMesh(stream, read.get());
    const EdgeData* edges = read->_getLodUsageList()[0].edgeData;
    ASSERT_NE(edges, nullptr);
    EXPECT_EQ((std::vector<uint32_t>{edges->triangles[0].vertexSet, edges->triangles[1].vertexSet,
                                     edges->triangles[2].vertexSet}),
              (std::vector<uint32_t>{0, 0, 1}));
    EXPECT_EQ(edges->edgeGroups[1].triStart, 2u);
    EXPECT_EQ(edges->edgeGroups[0].edges[2].triIndex[0], 0u);
    EXPECT_EQ(edges->edgeGroups[0].edges[2].triIndex[1], 1u);
    EXPECT_EQ(edges->edgeGroups[1].edges[0].triIndex[0], 2u);
    EXPECT_FALSE(edges->isClosed);
}

TEST_F(MeshGeometryTest, TangentsFollowTheTextureU)
{
    MeshPtr mesh = MeshManager::getSingleton().createManual(TVelaName("tangents"), nullptr);
    SubMesh* sub = mesh->createSubMesh();
    sub->useSharedVertices = false;
    // u grows along x, v along y.
    sub->vertexData = new VertexData();
    VertexDeclaration* decl = sub->vertexData->vertexDeclaration;
    decl->addElement(0, 0, VET_FLOAT3, VES_POSITION);
    decl->addElement(0, 12, VET_FLOAT3, VES_NORMAL);
    decl->addElement(0, 24, VET_FLOAT2, VES_TEXTURE_COORDINATES);
    sub->vertexData->vertexCount = 3;
    const float values[24] = {0, 0, 0, 0, 0, 1, 0, 0, 2, 0, 0, 0, 0, 1, 1, 0, 0, 2, 0, 0, 0, 1, 0, 1};
    sub->vertexData->vertexBufferBinding->setBinding(
        0, HardwareBufferManager::getSingleton().createVertexBuffer(32, 3, HardwareBuffer::HBU_STATIC, false));
    sub->vertexData->vertexBufferBinding->getBuffer(0)->writeData(0, sizeof(values), values);
    sub->indexData->indexBuffer.setNull();
    delete sub->indexData;
    sub->indexData = indexData({0, 1, 2});
    mesh->buildTangentVectors(VES_TANGENT, 0, 0);
    const VertexElement* tangent = sub->vertexData->vertexDeclaration->findElementBySemantic(VES_TANGENT);
    ASSERT_NE(tangent, nullptr);
    const HardwareVertexBufferSharedPtr& b = sub->vertexData->vertexBufferBinding->getBuffer(tangent->getSource());
    const auto* base = static_cast<const unsigned char*>(b->lock(HardwareBuffer::HBL_READ_ONLY));
    for (size_t v = 0; v < 3; ++v)
    {
        const auto* t = reinterpret_cast<const float*>(base + v * b->getVertexSize() + tangent->getOffset());
        EXPECT_NEAR(t[0], 1.0f, 1e-5f);
        EXPECT_NEAR(t[1], 0.0f, 1e-5f);
        EXPECT_NEAR(t[2], 0.0f, 1e-5f);
    }
    b->unlock();
}

TEST_F(MeshGeometryTest, Prefabs)
{
    MeshManager& meshes = MeshManager::getSingleton();
    MeshPtr cube = meshes.getMesh(TVelaName("Prefab_Cube"));
    ASSERT_TRUE(cube && cube->isLoaded());
    EXPECT_EQ(cube->sharedVertexData->vertexCount, 24u);
    EXPECT_EQ(cube->getSubMesh(0)->indexData->indexCount, 36u);
    EXPECT_EQ(cube->getBoundingSphereRadius(), 50.0f);
    EXPECT_FLOAT_EQ(cube->getBounds().getMaximum().x, 51.0f) << "padded by 1% of the size";
    EXPECT_FLOAT_EQ(meshes.getMesh(TVelaName("Prefab_Plane"))->getBoundingSphereRadius(), 141.42136f);

    MeshPtr sphere = meshes.getMesh(TVelaName("Prefab_Sphere"));
    EXPECT_EQ(sphere->sharedVertexData->vertexCount, 289u);
    EXPECT_EQ(sphere->getSubMesh(0)->indexData->indexCount, 1632u);
    float first[8];
    sphere->sharedVertexData->vertexBufferBinding->getBuffer(0)->readData(0, 32, first);
    EXPECT_EQ((std::vector<float>(first, first + 8)), (std::vector<float>{0, 50, 0, 0, 1, 0, 0, 0}));

    MeshPtr small = meshes.createManual(TVelaName("small_sphere"), nullptr);
    PrefabFactory::createSphere(small.get(), 5, 5, 0.5f);
    EXPECT_EQ(small->sharedVertexData->vertexCount, 36u);
    EXPECT_EQ(small->getSubMesh(0)->indexData->indexCount, 180u);
    EXPECT_EQ(small->getBounds().getMaximum(), Vector3(0.5f, 0.5f, 0.5f)) << "no padding";

    MeshPtr numbered = meshes.createManual(TVelaName("Prefab_Cube", 2, NAME_ADD), nullptr);
    EXPECT_FALSE(PrefabFactory::createPrefab(numbered.get()));
    EXPECT_EQ(numbered->getNumSubMeshes(), 0);
    for (auto [segments, rings] : {std::pair{0, 4}, std::pair{4, 0}, std::pair{300, 300}})
    {
        MeshPtr refused = meshes.createManual(TVelaName("refused", segments, NAME_ADD), nullptr);
        EXPECT_THROW(PrefabFactory::createSphere(refused.get(), segments, rings, 1), InvalidParametersException);
    }
}

TEST_F(MeshGeometryTest, GeneratedPlanes)
{
    MeshManager& meshes = MeshManager::getSingleton();
    MeshPtr plane = meshes.createPlane(TVelaName("floor"), Plane(Vector3::UNIT_Z, 0), 10, 20, 1, 1, 2, 3);
    EXPECT_EQ(plane->sharedVertexData->vertexCount, 4u);
    EXPECT_EQ(indicesOf(plane->getSubMesh(0)->indexData), (std::vector<uint32_t>{2, 0, 3, 3, 0, 1}));
    std::vector<float> v(4 * 5);
    plane->sharedVertexData->vertexBufferBinding->getBuffer(0)->readData(0, v.size() * 4, v.data());
    EXPECT_EQ((std::vector<float>{v[3], v[4], v[8], v[9], v[13], v[14], v[18], v[19]}),
              (std::vector<float>{0, 1, 2, 1, 0, -2, 2, -2}));
    EXPECT_EQ((std::vector<float>{v[0], v[1]}), (std::vector<float>{-5, -10}));

    expectMessage<InvalidParametersException>(
        [&] { meshes.createPlane(TVelaName("bad"), Plane(Vector3::UNIT_Y, 0), 1, 1, 1, 1, 1, 1, Vector3::UNIT_Y); },
        "The upVector you supplied is parallel to the plane normal, so is not valid.");
    EXPECT_THROW(meshes.createPlane(TVelaName("zero"), Plane(Vector3::UNIT_Z, 0), 1, 1, 0, 1), Exception);

    MeshPtr sky = meshes.createCurvedIllusionPlane(TVelaName("sky"), Plane(Vector3::UNIT_Z, 0), 10, 10, 5, 4, 8, 1, 1,
                                                   Vector3::UNIT_Y, Quaternion::IDENTITY, 4);
    EXPECT_EQ(sky->sharedVertexData->vertexCount, 5u * 5u) << "rows 4 to 8 only";
    EXPECT_EQ(sky->getSubMesh(0)->indexData->indexCount, 4u * 4u * 6u);
}

std::vector<float> controlGrid(size_t width, size_t height, float bump)
{
    std::vector<float> points;
    for (size_t v = 0; v < height; ++v)
        for (size_t u = 0; u < width; ++u)
            points.insert(points.end(), {float(u) * 10, float(v) * 10, (u % 2 && v % 2) ? bump : 0.0f});
    return points;
}

TEST_F(MeshGeometryTest, Patches)
{
    VertexDeclaration decl;
    decl.addElement(0, 0, VET_FLOAT3, VES_POSITION);
    struct Case
    {
        size_t width, height;
        int u, v, side;
        size_t meshWidth, meshHeight, indices;
    };
    const Case cases[] = {{3, 3, 2, 2, 0, 9, 9, 384}, {3, 3, 2, 2, 2, 9, 9, 768}, {5, 3, 1, 3, 0, 9, 17, 8 * 16 * 6}};
    for (const Case& c : cases)
    {
        std::vector<float> points = controlGrid(c.width, c.height, 5);
        PatchSurface surface;
        surface.defineSurface(points.data(), &decl, c.width, c.height, c.u, c.v, c.side);
        EXPECT_EQ(surface.getMeshWidth(), c.meshWidth);
        EXPECT_EQ(surface.getMeshHeight(), c.meshHeight);
        EXPECT_EQ(surface.getRequiredVertexCount(), c.meshWidth * c.meshHeight);
        EXPECT_EQ(surface.getRequiredIndexCount(), c.indices);
    }

    std::vector<float> flat = controlGrid(3, 3, 0);
    PatchSurface level;
    level.defineSurface(flat.data(), &decl, 3, 3);
    EXPECT_EQ(level.getULevel(), 0u) << "middle points on the lines between their neighbours";
    std::vector<float> bumpy = controlGrid(3, 3, 0);
    // The first row's middle point lies far off its row line.
    bumpy[1 * 3 + 2] = 400;
    PatchSurface raised;
    raised.defineSurface(bumpy.data(), &decl, 3, 3);
    EXPECT_GT(raised.getULevel(), 0u);
    EXPECT_LE(raised.getULevel(), 4u);

    std::vector<float> constant(27, 1.0f);
    PatchSurface none;
    EXPECT_THROW(none.defineSurface(constant.data(), &decl, 3, 3), InternalErrorException);
    PatchSurface huge;
    EXPECT_THROW(huge.defineSurface(flat.data(), &decl, 3, 3, 9, 9), InvalidParametersException);

    MeshManager& meshes = MeshManager::getSingleton();
    std::vector<float> grid = controlGrid(3, 3, 5);
    PatchMeshPtr patch = meshes.createBezierPatch(TVelaName("patch"), grid.data(), &decl, 3, 3, 2, 2);
    const VertexData* data = patch->getSubMesh(0)->vertexData;
    std::vector<float> positions(data->vertexCount * 3);
    data->vertexBufferBinding->getBuffer(0)->readData(0, positions.size() * 4, positions.data());
    auto at = [&](size_t u, size_t v)
    { return std::vector<float>(&positions[(v * 9 + u) * 3], &positions[(v * 9 + u) * 3] + 3); };
    EXPECT_EQ(at(0, 0), (std::vector<float>{0, 0, 0}));
    EXPECT_EQ(at(8, 0), (std::vector<float>{20, 0, 0}));
    EXPECT_EQ(at(8, 8), (std::vector<float>{20, 20, 0}));
    expectMessage<InvalidParametersException>(
        [&] { meshes.createBezierPatch(TVelaName("thin"), grid.data(), &decl, 2, 5); },
        "Bezier patch require at least 3x3 control points");
    expectMessage<ItemIdentityException>([&]
                                         { meshes.createBezierPatch(TVelaName("patch"), grid.data(), &decl, 3, 3); },
                                         "A mesh called patch already exists!");
}

TEST_F(MeshGeometryTest, BucketsMergeGeometry)
{
    MeshPtr cube = MeshManager::getSingleton().getMesh(TVelaName("Prefab_Cube"));
    MaterialPtr material = MaterialManager::getSingleton().getMaterial(TVelaName("BaseWhite"));
    Geometry piece;
    piece.material = material;
    piece.vertexData = cube->sharedVertexData;
    piece.indexData = cube->getSubMesh(0)->indexData;

    OptimiseGeometryBucket single;
    single.setKey(MaterialBatch{material, 4, 3, {}});
    single.addGeometry(piece);
    ASSERT_EQ(single.buildGeometry(), OptimiseGeometryBucket::BUILD_OK);
    EXPECT_EQ(single.getResult().vertexData, piece.vertexData);
    EXPECT_FALSE(single.getResult().ownsVertexData);
    const TVelaName firstCopy = single.getResult().material->getName();
    EXPECT_EQ(firstCopy.toString().substr(0, 17), "BaseWhite_dynamic");
    OptimiseGeometryBucket again;
    again.setKey(MaterialBatch{material, 4, 3, {}});
    again.addGeometry(piece);
    again.buildGeometry();
    EXPECT_EQ(again.getResult().material->getName().getNumber(), firstCopy.getNumber() + 1);

    OptimiseGeometryBucket shared;
    shared.setKey(MaterialBatch{material, 4, 3, {}});
    shared.addGeometry(piece);
    shared.addGeometry(piece);
    ASSERT_EQ(shared.buildGeometry(), OptimiseGeometryBucket::BUILD_OK);
    EXPECT_EQ(shared.getResult().vertexData, piece.vertexData) << "one vertex data: indices merged only";
    EXPECT_EQ(shared.getResult().indexData->indexCount, 72u);

    // Texture coordinates of two and of three floats merge into three, the third zero for the first piece.
    std::unique_ptr<VertexData> two(vertexData({0, 0, 0, 0.5f, 0.25f, 1, 0, 0, 1, 1, 0, 1, 0, 0, 1}, true));
    std::unique_ptr<VertexData> three(new VertexData());
    three->vertexDeclaration->addElement(0, 0, VET_FLOAT3, VES_POSITION);
    three->vertexDeclaration->addElement(0, 12, VET_FLOAT3, VES_TEXTURE_COORDINATES);
    three->vertexCount = 3;
    const float threeValues[18] = {0, 0, 5, 1, 1, 7, 1, 0, 5, 1, 1, 7, 0, 1, 5, 1, 1, 7};
    three->vertexBufferBinding->setBinding(
        0, HardwareBufferManager::getSingleton().createVertexBuffer(24, 3, HardwareBuffer::HBU_STATIC, false));
    three->vertexBufferBinding->getBuffer(0)->writeData(0, sizeof(threeValues), threeValues);
    std::unique_ptr<IndexData> tri(indexData({0, 1, 2}));
    OptimiseGeometryBucket merged;
    merged.setKey(MaterialBatch{material, 4, 9, {}});
    merged.addGeometry(Geometry{material, {}, two.get(), tri.get(), 4, nullptr, 0});
    merged.addGeometry(Geometry{material, {}, three.get(), tri.get(), 4, nullptr, 0});
    ASSERT_EQ(merged.buildGeometry(), OptimiseGeometryBucket::BUILD_OK);
    const GeometryResult& r = merged.getResult();
    EXPECT_TRUE(r.ownsVertexData && r.ownsIndexData);
    EXPECT_EQ(r.vertexData->vertexCount, 6u);
    EXPECT_EQ(indicesOf(r.indexData), (std::vector<uint32_t>{0, 1, 2, 3, 4, 5}));
    const VertexElement* uv = r.vertexData->vertexDeclaration->findElementBySemantic(VES_TEXTURE_COORDINATES);
    ASSERT_NE(uv, nullptr);
    EXPECT_EQ(uv->getType(), VET_FLOAT3);
    const HardwareVertexBufferSharedPtr& b = r.vertexData->vertexBufferBinding->getBuffer(uv->getSource());
    float first[3], fourth[3];
    b->readData(uv->getOffset(), 12, first);
    b->readData(3 * b->getVertexSize() + uv->getOffset(), 12, fourth);
    EXPECT_EQ((std::vector<float>(first, first + 3)), (std::vector<float>{0.5f, 0.25f, 0}));
    EXPECT_EQ((std::vector<float>(fourth, fourth + 3)), (std::vector<float>{1, 1, 7}));

    // Pieces with and without bone assignments cannot be compiled together: the result is freed.
    VertexBoneAssignments assignments;
    for (uint32_t v = 0; v < 3; ++v)
        assignments.addBoneAssignment({v, 0, 1.0f});
    OptimiseGeometryBucket mixed;
    mixed.setKey(MaterialBatch{material, 4, 0, {}});
    mixed.addGeometry(Geometry{material, {}, two.get(), tri.get(), 4, &assignments, 0});
    mixed.addGeometry(Geometry{material, {}, three.get(), tri.get(), 4, nullptr, 0});
    EXPECT_THROW(mixed.buildGeometry(), Exception);
    EXPECT_EQ(mixed.getResult().vertexData, nullptr);
    EXPECT_FALSE(mixed.getResult().ownsMaterial);
}

} // namespace
