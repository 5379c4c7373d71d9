// Mesh files of every version and both byte orders, made by the fixture writer from C++ tables, read back and
// compared with their tables; and damaged files, each refused with an engine exception.
#include "SceneWorld.h"

#include "vela/EdgeData.h"
#include "vela/Exception.h"
#include "vela/MeshSerializer.h"
#include "vela/SubMesh.h"
#include "vela/VertexAnimationTrack.h"
#include "vela/VertexIndexData.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

using namespace Vela;
namespace mf = meshfixture;

namespace
{

MeshPtr importBytes(std::string& bytes, const char* name)
{
    MeshPtr mesh = MeshManager::getSingleton().createManual(TVelaName(name), nullptr);
    DataStreamPtr stream(new MemoryDataStream(bytes.data(), bytes.size(), false));
    MeshSerializer serializer;
    serializer.importMesh(stream, mesh.get());
    return mesh;
}

uint32_t swapRedBlue(uint32_t c)
{
    return (c & 0xFF00FF00u) | ((c & 0xFFu) << 16) | ((c >> 16) & 0xFFu);
}

bool isColour(uint16_t type)
{
    return type == mf::VET_COLOUR || type == mf::VET_COLOUR_ARGB || type == mf::VET_COLOUR_ABGR;
}

// Every element of the table, by semantic and index, holds the table's values in every vertex.
void expectGeometry(const mf::Geometry& source, const VertexData* data, mf::Version version)
{
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->vertexCount, source.vertexCount);
    const bool streams = version == mf::Version::V1_10 || version == mf::Version::V1_20;
    for (const mf::Element& e : source.elements)
    {
        SCOPED_TRACE("semantic " + std::to_string(e.semantic) + " index " + std::to_string(e.index));
        const VertexElement* element =
            data->vertexDeclaration->findElementBySemantic(VertexElementSemantic(e.semantic), e.index);
        ASSERT_NE(element, nullptr);
        // Packed colours arrive as the headless system's ARGB; an ABGR colour of a chunked file is swapped.
        EXPECT_EQ(element->getType(), isColour(e.type) ? VET_COLOUR_ARGB : VertexElementType(e.type));
        const HardwareVertexBufferSharedPtr& buffer = data->vertexBufferBinding->getBuffer(element->getSource());
        const auto* base = static_cast<const uint8_t*>(buffer->lock(HardwareBuffer::HBL_READ_ONLY));
        for (uint32_t v = 0; v < source.vertexCount; ++v)
        {
            const uint8_t* got = base + v * buffer->getVertexSize() + element->getOffset();
            const uint8_t* want = source.elementData(e, v);
            if (isColour(e.type))
            {
                uint32_t a, b;
                std::memcpy(&a, got, 4);
                std::memcpy(&b, want, 4);
                EXPECT_EQ(a, !streams && e.type == mf::VET_COLOUR_ABGR ? swapRedBlue(b) : b) << "vertex " << v;
            }
            else
                for (size_t f = 0; f < mf::typeSize(e.type) / 4; ++f)
                {
                    float x, y;
                    std::memcpy(&x, got + 4 * f, 4);
                    std::memcpy(&y, want + 4 * f, 4);
                    EXPECT_NEAR(x, y, 1e-6f) << "vertex " << v << " component " << f;
                }
        }
        buffer->unlock();
    }
}

std::vector<uint32_t> indicesOf(const IndexData* data)
{
    std::vector<uint32_t> out;
    const HardwareIndexBufferSharedPtr& buffer = data->indexBuffer;
    const void* p = buffer->lock(HardwareBuffer::HBL_READ_ONLY);
    for (size_t i = 0; i < data->indexCount; ++i)
        out.push_back(buffer->getType() == HardwareIndexBuffer::IT_32BIT
                          ? static_cast<const uint32_t*>(p)[data->indexStart + i]
                          : static_cast<const uint16_t*>(p)[data->indexStart + i]);
    buffer->unlock();
    return out;
}

void expectAssignments(const std::vector<mf::BoneAssignment>& added, const VertexBoneAssignments& got)
{
    const mf::AssignmentArrays want = mf::assignmentArrays(added);
    EXPECT_EQ(got.getFirstAssignmentTable(), want.firstAssignment);
    ASSERT_EQ(got.getAssignments().size(), want.records.size());
    for (size_t i = 0; i < want.records.size(); ++i)
    {
        EXPECT_EQ(got.getAssignments()[i].vertexIndex, want.records[i].vertex);
        EXPECT_EQ(got.getAssignments()[i].boneIndex, want.records[i].bone);
        EXPECT_EQ(got.getAssignments()[i].weight, want.records[i].weight);
    }
}

void expectMesh(const mf::Mesh& source, Mesh& mesh, mf::Version version)
{
    ASSERT_EQ(mesh.getNumSubMeshes(), source.subMeshes.size());
    if (source.hasSharedGeometry)
        expectGeometry(source.sharedGeometry, mesh.sharedVertexData, version);
    for (size_t i = 0; i < source.subMeshes.size(); ++i)
    {
        SCOPED_TRACE("sub-mesh " + std::to_string(i));
        const mf::SubMesh& s = source.subMeshes[i];
        SubMesh* sub = mesh.getSubMesh(uint16_t(i));
        EXPECT_EQ(sub->getMaterialName().toString(), s.material);
        EXPECT_EQ(sub->useSharedVertices, s.useSharedVertices);
        EXPECT_EQ(indicesOf(sub->indexData), s.indices);
        EXPECT_EQ(int(sub->operationType), s.writeOperation ? int(s.operation) : 4);
        if (!s.useSharedVertices)
            expectGeometry(s.geometry, sub->vertexData, version);
        EXPECT_EQ(sub->getTextureAliases().size(), s.textureAliases.size());
        for (const auto& [alias, texture] : s.textureAliases)
            EXPECT_EQ(sub->getTextureAliases().at(TVelaName(alias)).toString(), texture);
        expectAssignments(s.boneAssignments, sub->boneAssignments);
    }
    EXPECT_EQ(mesh.getSkeletonName().toString(), source.skeleton);
    expectAssignments(source.boneAssignments, mesh.sharedBoneAssignments);

    EXPECT_EQ(mesh.getNumLodLevels(), source.lodCount);
    EXPECT_EQ(mesh.isLodManual(), source.lodManual);
    for (size_t level = 0; level < source.lodUsages.size(); ++level)
    {
        const mf::LodUsage& want = source.lodUsages[level];
        const MeshLodUsage& got = mesh._getLodUsageList()[level + 1];
        EXPECT_EQ(got.fromDepthSquared, want.fromDepthSquared);
        EXPECT_EQ(got.manualName.toString(), want.manualName);
        for (size_t s = 0; s < want.generated.size(); ++s)
            EXPECT_EQ(indicesOf(mesh.getSubMesh(uint16_t(s))->mLodFaceList[level]), want.generated[s].indices);
    }

    EXPECT_EQ(mesh.getBoundingSphereRadius(), source.radius);
    for (const auto& [index, name] : source.subMeshNames)
        EXPECT_EQ(mesh._getSubMeshIndex(TVelaName(name)), index);

    for (const mf::EdgeListLod& lod : source.edgeLists)
    {
        if (lod.manual)
            continue;
        const EdgeData* edges = mesh._getLodUsageList()[lod.lodIndex].edgeData;
        ASSERT_NE(edges, nullptr);
        ASSERT_EQ(edges->triangles.size(), lod.triangles.size());
        for (size_t t = 0; t < lod.triangles.size(); ++t)
            for (int k = 0; k < 3; ++k)
                EXPECT_EQ(edges->triangles[t].vertIndex[k], lod.triangles[t].vertIndex[k]);
        ASSERT_EQ(edges->edgeGroups.size(), lod.groups.size());
        for (size_t g = 0; g < lod.groups.size(); ++g)
        {
            EXPECT_EQ(edges->edgeGroups[g].triStart, lod.groups[g].triStart);
            EXPECT_EQ(edges->edgeGroups[g].triCount, lod.groups[g].triCount);
            ASSERT_EQ(edges->edgeGroups[g].edges.size(), lod.groups[g].edges.size());
            for (size_t e = 0; e < lod.groups[g].edges.size(); ++e)
                EXPECT_EQ(edges->edgeGroups[g].edges[e].degenerate, lod.groups[g].edges[e].degenerate);
        }
    }

    ASSERT_EQ(mesh.getPoseList().size(), source.poses.size());
    for (size_t p = 0; p < source.poses.size(); ++p)
    {
        const Pose* pose = mesh.getPose(uint16_t(p));
        EXPECT_EQ(pose->getName().toString(), source.poses[p].name);
        EXPECT_EQ(pose->getTarget(), source.poses[p].target);
        ASSERT_EQ(pose->getVertexOffsets().size(), source.poses[p].vertices.size());
        for (const mf::PoseVertex& v : source.poses[p].vertices)
            EXPECT_EQ(pose->getVertexOffsets().at(v.index), Vector3(v.offset[0], v.offset[1], v.offset[2]));
    }

    ASSERT_EQ(mesh.getNumAnimations(), source.animations.size());
    for (const mf::Animation& a : source.animations)
    {
        const Animation* animation = mesh.getAnimation(TVelaName(a.name));
        EXPECT_EQ(animation->getLength(), a.length);
        ASSERT_EQ(animation->getNumTracks(), a.tracks.size());
        for (const mf::Track& t : a.tracks)
        {
            auto* track = classCast<VertexAnimationTrack>(animation->findTrack(t.target));
            ASSERT_NE(track, nullptr);
            EXPECT_EQ(int(track->getAnimationType()), t.type);
            EXPECT_EQ(track->getNumKeyFrames(), t.type == 1 ? t.morphKeys.size() : t.poseKeys.size());
            if (t.type == 1)
            {
                auto* morph = static_cast<VertexMorphAnimationTrack*>(track);
                const HardwareVertexBufferSharedPtr& b = morph->getVertexMorphKeyFrame(1)->getVertexBuffer();
                std::vector<float> values(t.morphKeys[1].positions.size());
                b->readData(0, values.size() * 4, values.data());
                EXPECT_EQ(values, t.morphKeys[1].positions);
            }
            else
            {
                auto* pose = static_cast<VertexPoseAnimationTrack*>(track);
                const auto& refs = pose->getVertexPoseKeyFrame(1)->getPoseReferences();
                ASSERT_EQ(refs.size(), t.poseKeys[1].refs.size());
                EXPECT_EQ(refs[1].poseIndex, t.poseKeys[1].refs[1].pose);
                EXPECT_EQ(refs[1].influence, t.poseKeys[1].refs[1].influence);
            }
        }
    }

    for (const mf::Extremes& e : source.extremes)
    {
        const std::vector<Vector3>& points = mesh.getSubMesh(e.subMesh)->extremityPoints;
        ASSERT_EQ(points.size() * 3, e.points.size());
        for (size_t i = 0; i < points.size(); ++i)
            EXPECT_EQ(points[i], Vector3(e.points[3 * i], e.points[3 * i + 1], e.points[3 * i + 2]));
    }
}

class MeshFileTest : public ::testing::Test
{
protected:
    SceneWorld world;
};

TEST_F(MeshFileTest, EveryVersionAndByteOrderReadsAsItsTable)
{
    int made = 0;
    for (const auto& [name, source] : mf::sampleMeshes())
        for (mf::Version version : mf::allVersions())
            for (bool swapped : {false, true})
            {
                const std::string tag = name + "_v" + mf::versionTag(version) + (swapped ? "_be" : "_le");
                SCOPED_TRACE(tag);
                std::string bytes = mf::writeMesh(source, version, swapped);
                MeshPtr mesh = importBytes(bytes, tag.c_str());
                expectMesh(source, *mesh, version);
                ++made;
            }
    EXPECT_EQ(made, 30);
}

// A table change, and what it breaks.
struct Damage
{
    const char* what;
    void (*apply)(mf::Mesh&);
};

TEST_F(MeshFileTest, DamagedFilesAreRefusedCleanly)
{
    const Damage damages[] = {
        {"index past the vertices", [](mf::Mesh& m) { m.subMeshes[0].indices[2] = 4; }},
        {"element type past 11", [](mf::Mesh& m) { m.subMeshes[0].geometry.elements[1].type = 12; }},
        {"element outside its vertex", [](mf::Mesh& m) { m.subMeshes[0].geometry.elements[1].offset = 30; }},
        {"assignment past the vertices",
         [](mf::Mesh& m) {
             m.subMeshes[0].boneAssignments.push_back({9, 0, 1});
         }},
        {"pose vertex past the vertices",
         [](mf::Mesh& m) {
             m.poses[0].vertices.push_back({40, {1, 1, 1}});
         }},
        {"pose of a missing sub-mesh", [](mf::Mesh& m) { m.poses[0].target = 9; }},
        {"track of a missing sub-mesh", [](mf::Mesh& m) { m.animations[0].tracks[0].target = 9; }},
        {"track type 3", [](mf::Mesh& m) { m.animations[1].tracks[0].type = 3; }},
        {"pose reference past the poses", [](mf::Mesh& m) { m.animations[1].tracks[0].poseKeys[1].refs[0].pose = 7; }},
        {"name of a missing sub-mesh",
         [](mf::Mesh& m) {
             m.subMeshNames.push_back({5, "ghost"});
         }},
        {"extremes of a missing sub-mesh", [](mf::Mesh& m) { m.extremes[0].subMesh = 4; }},
        {"edge list of a missing level", [](mf::Mesh& m) { m.lodCount = 1; }},
        {"edge group of a missing vertex set", [](mf::Mesh& m) { m.edgeLists[0].triangles[2].vertexSet = 6; }},
        {"generated level index past the vertices", [](mf::Mesh& m) { m.lodUsages[0].generated[0].indices[0] = 9; }},
    };
    mf::Mesh sample;
    for (auto& [name, mesh] : mf::sampleMeshes())
        if (name == "skinned")
            sample = mesh;
    int index = 0;
    for (const Damage& damage : damages)
        for (mf::Version version : {mf::Version::V1_30, mf::Version::V2_00})
        {
            SCOPED_TRACE(damage.what);
            mf::Mesh broken = sample;
            damage.apply(broken);
            std::string bytes = mf::writeMesh(broken, version, version == mf::Version::V1_30);
            const std::string name = "damaged" + std::to_string(index++);
            EXPECT_THROW(importBytes(bytes, name.c_str()), Exception);
        }

    // A level-of-detail chunk counting no levels at all.
    std::string bytes = mf::writeMesh(sample, mf::Version::V2_00, false);
    const std::string lodHeader("\x00\x80\x09\x00\x00\x00", 6);
    const size_t at = bytes.find(lodHeader);
    ASSERT_NE(at, std::string::npos);
    bytes[at + 6] = bytes[at + 7] = 0;
    EXPECT_THROW(importBytes(bytes, "no_levels"), Exception);
}

TEST_F(MeshFileTest, EveryTruncationIsRefusedCleanly)
{
    mf::Mesh sample;
    for (auto& [name, mesh] : mf::sampleMeshes())
        if (name == "skinned")
            sample = mesh;
    const std::string whole = mf::writeMesh(sample, mf::Version::V2_00, true);
    // A cut right before a chunk header, or right after one (a header at the end is not followed), leaves a
    // shorter but well-formed file, since chunks nest by order only; every other cut must throw.
    const std::set<uint16_t> ids = {0x3000, 0x4000, 0x4010, 0x4100, 0x4200, 0x5000, 0x5100, 0x5110, 0x5200,
                                    0x5210, 0x5300, 0x6000, 0x7000, 0x7100, 0x8000, 0x8100, 0x8110, 0x8120,
                                    0x9000, 0xA000, 0xA100, 0xB000, 0xB100, 0xB110, 0xC000, 0xC100, 0xC111,
                                    0xD000, 0xD100, 0xD110, 0xD111, 0xD112, 0xD113, 0xE000};
    const size_t header = 2 + std::strlen(mf::versionLine(mf::Version::V2_00)) + 1;
    int refused = 0;
    for (size_t length = header + 1; length < whole.size(); ++length)
    {
        std::string cut = whole.substr(0, length);
        const std::string name = "cut" + std::to_string(length);
        auto idAt = [&](size_t at) { return uint16_t(uint8_t(whole[at]) << 8 | uint8_t(whole[at + 1])); };
        const bool boundary = ids.count(idAt(length)) || (length >= header + 6 && ids.count(idAt(length - 6)));
        try
        {
            importBytes(cut, name.c_str());
            EXPECT_TRUE(boundary) << "a cut at " << length << " read as a mesh";
        }
        catch (const Exception&)
        {
            ++refused;
        }
    }
    EXPECT_GT(refused, int(whole.size() * 9 / 10));
}

} // namespace
