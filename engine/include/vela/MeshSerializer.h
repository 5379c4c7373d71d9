// Reading mesh files of versions 1.10 to 2.00: the front picks the implementation by the file's version line;
// the implementations walk the chunks into a mesh, keeping the geometry's vertex buffers locked until the
// sub-meshes that use them are done. Every count and index read is checked against the file and the geometry.
#pragma once

#include "vela/EdgeData.h"
#include "vela/Serializer.h"
#include "vela/VertexIndexData.h"

#include <map>

namespace Vela
{

class Animation;
class Mesh;
class SubMesh;
class VertexAnimationTrack;
class VertexBoneAssignments;
struct MeshLodUsage;

enum MeshChunkID : uint16_t
{
    M_HEADER = 0x1000,
    M_MESH = 0x3000,
    M_SUBMESH = 0x4000,
    M_SUBMESH_OPERATION = 0x4010,
    M_SUBMESH_BONE_ASSIGNMENT = 0x4100,
    M_SUBMESH_TEXTURE_ALIAS = 0x4200,
    M_GEOMETRY = 0x5000,
    M_GEOMETRY_VERTEX_DECLARATION = 0x5100,
    M_GEOMETRY_NORMALS = 0x5100,
    M_GEOMETRY_VERTEX_ELEMENT = 0x5110,
    M_GEOMETRY_VERTEX_BUFFER = 0x5200,
    M_GEOMETRY_COLOURS = 0x5200,
    M_GEOMETRY_VERTEX_BUFFER_DATA = 0x5210,
    M_GEOMETRY_TEXCOORDS = 0x5300,
    M_MESH_SKELETON_LINK = 0x6000,
    M_MESH_BONE_ASSIGNMENT = 0x7000,
    M_BONE_ASSIGNMENT_BLOCK = 0x7100,
    M_MESH_LOD = 0x8000,
    M_MESH_LOD_USAGE = 0x8100,
    M_MESH_LOD_MANUAL = 0x8110,
    M_MESH_LOD_GENERATED = 0x8120,
    M_MESH_BOUNDS = 0x9000,
    M_SUBMESH_NAME_TABLE = 0xA000,
    M_SUBMESH_NAME_TABLE_ELEMENT = 0xA100,
    M_EDGE_LISTS = 0xB000,
    M_EDGE_LIST_LOD = 0xB100,
    M_EDGE_GROUP = 0xB110,
    M_POSES = 0xC000,
    M_POSE = 0xC100,
    M_POSE_VERTEX = 0xC111,
    M_ANIMATIONS = 0xD000,
    M_ANIMATION = 0xD100,
    M_ANIMATION_TRACK = 0xD110,
    M_ANIMATION_MORPH_KEYFRAME = 0xD111,
    M_ANIMATION_POSE_KEYFRAME = 0xD112,
    M_ANIMATION_POSE_REF = 0xD113,
    M_SUBMESH_EXTREMES = 0xE000
};

// Version 1.40.
class MeshSerializerImpl : public Serializer
{
public:
    struct Buffer
    {
        void* data;
        HardwareVertexBufferSharedPtr buffer;
    };

    MeshSerializerImpl();
    ~MeshSerializerImpl() override;

    // Locks taken during an import are released however it ends.
    void importMesh(DataStreamPtr& stream, Mesh* mesh);
    // Throws InternalErrorException for a binding index recorded twice.
    void addLockedBuffer(uint32_t bindIndex, const Buffer& buffer);
    void clearLockedBuffers();
    void convertPackedColour(VertexElementType destType);

protected:
    virtual void readSubMeshNameTable(DataStreamPtr& stream, Mesh* mesh);
    virtual void readMesh(DataStreamPtr& stream, Mesh* mesh);
    virtual void readSubMesh(DataStreamPtr& stream, Mesh* mesh);
    virtual void readSubMeshOperation(DataStreamPtr& stream, Mesh* mesh, SubMesh* sub);
    virtual void readSubMeshTextureAlias(DataStreamPtr& stream, Mesh* mesh, SubMesh* sub);
    virtual void readGeometry(DataStreamPtr& stream, Mesh* mesh, VertexData* dest);
    virtual void readGeometryVertexDeclaration(DataStreamPtr& stream, Mesh* mesh, VertexData* dest);
    virtual void readGeometryVertexElement(DataStreamPtr& stream, Mesh* mesh, VertexData* dest);
    virtual void readGeometryVertexBuffer(DataStreamPtr& stream, Mesh* mesh, VertexData* dest);
    virtual void readSkeletonLink(DataStreamPtr& stream, Mesh* mesh);
    // Records beyond assignmentVertexCount, set by the caller, are refused.
    virtual void readBoneAssignment(DataStreamPtr& stream, VertexBoneAssignments* target);
    virtual void readBoneAssignmentBlock(DataStreamPtr& stream, VertexBoneAssignments* target);
    virtual void readMeshLodInfo(DataStreamPtr& stream, Mesh* mesh);
    virtual void readMeshLodUsageManual(DataStreamPtr& stream, Mesh* mesh, uint16_t lodNum, MeshLodUsage& usage);
    virtual void readMeshLodUsageGenerated(DataStreamPtr& stream, Mesh* mesh, uint16_t lodNum, MeshLodUsage& usage);
    virtual void readBoundsInfo(DataStreamPtr& stream, Mesh* mesh);
    virtual void readEdgeList(DataStreamPtr& stream, Mesh* mesh);
    virtual void readEdgeListLodInfo(DataStreamPtr& stream, EdgeData* edgeData);
    // Triangles and groups; versions before 1.40 store no triangle range per group.
    void readEdgeListBody(DataStreamPtr& stream, EdgeData* edgeData, bool groupRanges, const char* source);
    virtual void readPoses(DataStreamPtr& stream, Mesh* mesh);
    virtual void readPose(DataStreamPtr& stream, Mesh* mesh);
    virtual void readAnimations(DataStreamPtr& stream, Mesh* mesh);
    virtual void readAnimation(DataStreamPtr& stream, Mesh* mesh);
    virtual void readAnimationTrack(DataStreamPtr& stream, Animation* anim, Mesh* mesh);
    virtual void readMorphKeyFrame(DataStreamPtr& stream, VertexAnimationTrack* track);
    virtual void readPoseKeyFrame(DataStreamPtr& stream, VertexAnimationTrack* track, Mesh* mesh);
    virtual void readExtremes(DataStreamPtr& stream, Mesh* mesh);
    virtual void flipFromLittleEndian(void* data, size_t vertexCount, size_t vertexSize,
                                      const VertexDeclaration::VertexElementList& elems);
    virtual void flipEndian(void* data, size_t vertexCount, size_t vertexSize,
                            const VertexDeclaration::VertexElementList& elems);

    // Reads an edge data's triangles after its counts; shared by the version forms.
    void readEdgeTriangles(DataStreamPtr& stream, EdgeData* edgeData, uint32_t numTriangles);
    void readEdges(DataStreamPtr& stream, EdgeData::EdgeGroup& group, uint32_t numEdges);
    // Steps back over a chunk header that belongs to the enclosing reader.
    void backpedal(DataStreamPtr& stream);
    // The box of each texture coordinate set over the vertices the indices use.
    void computeTexCoordBounds(const IndexData* indexData, const void* indices, SubMesh* sub);
    // Throws unless count elements of size bytes are left in the stream.
    void needBytes(DataStreamPtr& stream, uint64_t count, uint64_t size, const char* what);
    [[noreturn]] void corrupt(const String& what, const char* source);
    // The checks made once the whole mesh is read.
    void validateMesh(Mesh* mesh);
    void validateEdgeData(const EdgeData& edgeData);
    void validateAssignments(const VertexBoneAssignments& assignments, const VertexData* data, const char* what);
    HardwareIndexBufferSharedPtr readIndexBuffer(DataStreamPtr& stream, Mesh* mesh, uint32_t count, bool is32,
                                                 size_t vertexCount, void** locked);

    std::map<uint32_t, Buffer> lockedBuffers;
    VertexData* currentVertexData = nullptr;
    size_t assignmentVertexCount = 0;
    Mesh* currentMesh = nullptr;
};

// Version 2.00: bone assignments in one block per vertex data.
class MeshSerializerImpl_v2_0 : public MeshSerializerImpl
{
public:
    MeshSerializerImpl_v2_0();

protected:
    void readBoneAssignment(DataStreamPtr& stream, VertexBoneAssignments* target) override;
    void readBoneAssignmentBlock(DataStreamPtr& stream, VertexBoneAssignments* target) override;
};

// Version 1.30: edge lists without the closed flag and without the groups' triangle ranges.
class MeshSerializerImpl_v1_3 : public MeshSerializerImpl
{
public:
    MeshSerializerImpl_v1_3();

protected:
    void readEdgeListLodInfo(DataStreamPtr& stream, EdgeData* edgeData) override;
    void reorganiseTriangles(EdgeData* edgeData);
};

// Version 1.20: geometry as streams of positions, normals, colours and texture coordinates.
class MeshSerializerImpl_v1_2 : public MeshSerializerImpl_v1_3
{
public:
    MeshSerializerImpl_v1_2();

protected:
    void readMesh(DataStreamPtr& stream, Mesh* mesh) override;
    void readGeometry(DataStreamPtr& stream, Mesh* mesh, VertexData* dest) override;
    virtual void readGeometryPositions(uint16_t bindIdx, DataStreamPtr& stream, Mesh* mesh, VertexData* dest);
    virtual void readGeometryNormals(uint16_t bindIdx, DataStreamPtr& stream, Mesh* mesh, VertexData* dest);
    virtual void readGeometryColours(uint16_t bindIdx, DataStreamPtr& stream, Mesh* mesh, VertexData* dest);
    virtual void readGeometryTexCoords(uint16_t bindIdx, DataStreamPtr& stream, Mesh* mesh, VertexData* dest,
                                       uint16_t set);
    // A buffer of the declaration's vertex size for the binding, filled with floats (swapped as needed).
    void readFloatStream(uint16_t bindIdx, DataStreamPtr& stream, Mesh* mesh, VertexData* dest, size_t floatsPerVertex,
                         float** out);
};

// Version 1.10: two-component texture coordinates stored as 1 - v.
class MeshSerializerImpl_v1_1 : public MeshSerializerImpl_v1_2
{
public:
    MeshSerializerImpl_v1_1();

protected:
    void readGeometryTexCoords(uint16_t bindIdx, DataStreamPtr& stream, Mesh* mesh, VertexData* dest,
                               uint16_t set) override;
};

class MeshSerializer : public Serializer
{
public:
    MeshSerializer();
    ~MeshSerializer() override;

    // Fills an unloaded mesh from a stream at the start of a mesh file.
    void importMesh(DataStreamPtr& stream, Mesh* mesh);

    static const String& currentVersion();

private:
    std::map<String, MeshSerializerImpl*> implementations;
};

} // namespace Vela
