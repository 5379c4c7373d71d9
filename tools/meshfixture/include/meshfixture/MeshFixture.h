// Mesh and skeleton files made from C++ tables, byte for byte as the engine's file formats lay them out, in any
// of the five mesh versions and in either byte order. The writer here is independent of the engine's own, so
// that the engine's readers are tested against files they did not make.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace meshfixture
{

enum class Version
{
    V1_10,
    V1_20,
    V1_30,
    V1_40,
    V2_00
};

const std::vector<Version>& allVersions();
const char* versionLine(Version v);
// A short tag for file names: "110" ... "200".
const char* versionTag(Version v);

// Vertex element type and semantic codes as stored.
enum : uint16_t
{
    VET_FLOAT1 = 0,
    VET_FLOAT2 = 1,
    VET_FLOAT3 = 2,
    VET_FLOAT4 = 3,
    VET_COLOUR = 4,
    VET_SHORT2 = 6,
    VET_UBYTE4 = 9,
    VET_COLOUR_ARGB = 10,
    VET_COLOUR_ABGR = 11,
};
enum : uint16_t
{
    VES_POSITION = 1,
    VES_BLEND_WEIGHTS = 2,
    VES_BLEND_INDICES = 3,
    VES_NORMAL = 4,
    VES_DIFFUSE = 5,
    VES_TEXTURE_COORDINATES = 7,
};

size_t typeSize(uint16_t type);

struct Element
{
    uint16_t source, type, semantic, offset, index;
};

// Vertex bytes in little-endian order, vertexSize x the geometry's vertex count.
struct VertexBuffer
{
    uint16_t binding;
    uint16_t vertexSize;
    std::vector<uint8_t> bytes;
};

struct Geometry
{
    uint32_t vertexCount = 0;
    std::vector<Element> elements;
    std::vector<VertexBuffer> buffers;

    // Stored size of all elements of a binding.
    size_t vertexSize(uint16_t binding) const;
    // The bytes of one element of one vertex.
    const uint8_t* elementData(const Element& e, uint32_t vertex) const;
};

struct BoneAssignment
{
    uint32_t vertex;
    uint16_t bone;
    float weight;
};

struct SubMesh
{
    std::string material;
    bool useSharedVertices = false;
    bool indices32 = false;
    std::vector<uint32_t> indices;
    Geometry geometry; // when not using shared vertices
    bool writeOperation = true;
    uint16_t operation = 4;
    std::vector<std::pair<std::string, std::string>> textureAliases;
    // In the order they are added.
    std::vector<BoneAssignment> boneAssignments;
};

struct GeneratedLevel
{
    bool indices32 = false;
    std::vector<uint32_t> indices;
};

struct LodUsage
{
    float fromDepthSquared = 0;
    std::string manualName;                // manual LOD
    std::vector<GeneratedLevel> generated; // generated LOD: one per sub-mesh
};

struct EdgeTriangle
{
    uint32_t indexSet, vertexSet;
    uint32_t vertIndex[3], sharedVertIndex[3];
    float normal[4];
};

struct Edge
{
    uint32_t triIndex[2], vertIndex[2], sharedVertIndex[2];
    bool degenerate;
};

struct EdgeGroup
{
    uint32_t vertexSet, triStart, triCount;
    std::vector<Edge> edges;
};

struct EdgeListLod
{
    uint16_t lodIndex = 0;
    bool manual = false;
    bool closed = false;
    std::vector<EdgeTriangle> triangles;
    std::vector<EdgeGroup> groups;
};

struct PoseVertex
{
    uint32_t index;
    float offset[3];
};

struct Pose
{
    std::string name;
    uint16_t target = 0;
    std::vector<PoseVertex> vertices;
};

struct MorphKey
{
    float time;
    std::vector<float> positions;
};

struct PoseRef
{
    uint16_t pose;
    float influence;
};

struct PoseKey
{
    float time;
    std::vector<PoseRef> refs;
};

struct Track
{
    uint16_t type = 1; // 1 morph, 2 pose
    uint16_t target = 0;
    std::vector<MorphKey> morphKeys;
    std::vector<PoseKey> poseKeys;
};

struct Animation
{
    std::string name;
    float length = 0;
    std::vector<Track> tracks;
};

struct Extremes
{
    uint16_t subMesh;
    std::vector<float> points;
};

struct Mesh
{
    bool hasSharedGeometry = false;
    Geometry sharedGeometry;
    std::vector<SubMesh> subMeshes;
    std::string skeleton;
    std::vector<BoneAssignment> boneAssignments;
    uint16_t lodCount = 1;
    bool lodManual = false;
    std::vector<LodUsage> lodUsages; // levels 1, 2, ...
    float boundsMin[3] = {0, 0, 0};
    float boundsMax[3] = {0, 0, 0};
    float radius = 0;
    std::vector<std::pair<uint16_t, std::string>> subMeshNames;
    bool hasEdgeLists = false;
    std::vector<EdgeListLod> edgeLists;
    std::vector<Pose> poses;
    std::vector<Animation> animations;
    std::vector<Extremes> extremes;
};

// The in-memory arrays of a bone assignment container built by adding the assignments in order: the table of
// each vertex's first record (-1 for none) and the records grouped by ascending vertex, each vertex's records in
// reverse order of adding.
struct AssignmentArrays
{
    std::vector<int32_t> firstAssignment;
    std::vector<BoneAssignment> records;
};
AssignmentArrays assignmentArrays(const std::vector<BoneAssignment>& added);

// Every chunk header written, as (id, length field), children before the chunks that hold them.
using ChunkLog = std::vector<std::pair<uint16_t, uint32_t>>;

// The whole file. Versions 1.10 and 1.20 lay geometry out as streams (positions, normals, colours, texture
// coordinates), each element in its own buffer.
std::string writeMesh(const Mesh& mesh, Version version, bool swapped, ChunkLog* log = nullptr);

struct Bone
{
    std::string name;
    uint16_t handle;
    float position[3];
    float orientation[4]; // w, x, y, z
    bool hasScale = false;
    float scale[3] = {1, 1, 1};
};

struct BoneParent
{
    uint16_t child, parent;
};

struct KeyFrame
{
    float time;
    float rotation[4]; // w, x, y, z
    float translation[3];
    bool hasScale = false;
    float scale[3] = {1, 1, 1};
};

struct SkeletonTrack
{
    uint16_t bone;
    std::vector<KeyFrame> keys;
};

struct SkeletonAnimation
{
    std::string name;
    float length;
    std::vector<SkeletonTrack> tracks;
};

struct AnimationLink
{
    std::string name;
    float scale;
};

// Classic skeleton chunks in this order: bones, bone parents, animations, links.
struct Skeleton
{
    std::vector<Bone> bones;
    std::vector<BoneParent> parents;
    std::vector<SkeletonAnimation> animations;
    std::vector<AnimationLink> links;
};

std::string writeSkeleton(const Skeleton& skeleton, bool swapped, ChunkLog* log = nullptr);

// The sample tables: a seam-split cube on shared vertices; a skinned two-part mesh with its own geometry,
// colours, 32-bit indices, texture aliases, generated levels of detail, edge lists, poses and vertex
// animations; a manual-LOD mesh. Every sample can be written in every version.
std::vector<std::pair<std::string, Mesh>> sampleMeshes();
Skeleton sampleSkeleton();

} // namespace meshfixture
