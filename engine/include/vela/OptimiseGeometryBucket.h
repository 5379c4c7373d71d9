// Batch optimisation of geometry: pieces that share a material key go into one bucket, and the bucket merges
// them into one piece (a private material copy, one vertex data, one index buffer, one set of bone
// assignments) so that the whole bucket draws at once.
#pragma once

#include "vela/AxisAlignedBox.h"
#include "vela/Material.h"
#include "vela/SharedPtr.h"
#include "vela/VertexIndexData.h"

#include <cstdint>
#include <vector>

namespace Vela
{

class VertexBoneAssignments;

// The atlas into which the textures of batched materials were merged; blank when there is none.
struct TextureBatch
{
    TVelaName mergedTexture;
};
using TextureBatchPtr = SharedPtr<TextureBatch>;

// A bucket's key.
struct MaterialBatch
{
    MaterialPtr material;
    uint32_t operationType = 4;
    uint32_t renderNumber = 0;
    TextureBatchPtr textureBatch;
};

// One input piece; the data belong to its source.
struct Geometry
{
    MaterialPtr material;
    std::vector<AxisAlignedBox> boxes;
    VertexData* vertexData = nullptr;
    IndexData* indexData = nullptr;
    uint32_t operationType = 4;
    VertexBoneAssignments* boneAssignments = nullptr;
    uint32_t renderNumber = 0;
};

// A merged piece and what of it belongs to the result.
struct GeometryResult : Geometry
{
    bool ownsIndexData = false;
    bool ownsVertexData = false;
    bool ownsBoneAssignments = false;
    bool ownsMaterial = false;
    TVelaName atlasTexture;

    // Frees what is owned and clears each flag after its step.
    void release();
};

class BatchOptimiseResult : public AllocatedObject<CategorisedAllocPolicy<MEMCATEGORY_GEOMETRY>>
{
public:
    ~BatchOptimiseResult();
    std::vector<GeometryResult>& getGeometryResults() { return results; }
    const std::vector<GeometryResult>& getGeometryResults() const { return results; }

private:
    std::vector<GeometryResult> results;
};

class OptimiseGeometryBucket : public AllocatedObject<CategorisedAllocPolicy<MEMCATEGORY_GEOMETRY>>
{
public:
    enum BuildResult
    {
        BUILD_OK = 0,
        BUILD_NOT_MERGEABLE = 1,
        BUILD_INDEX_COPY_FAILED = 2
    };

    struct CommonGeometry
    {
        VertexData* vertexData;
        VertexBoneAssignments* boneAssignments;
        const VertexElement* texCoordElement;
        std::vector<const void*> lockedBuffers;
        size_t firstVertex;
    };

    OptimiseGeometryBucket() { result.operationType = 4; }
    virtual ~OptimiseGeometryBucket() = default;
    OptimiseGeometryBucket(const OptimiseGeometryBucket&) = delete;
    OptimiseGeometryBucket& operator=(const OptimiseGeometryBucket&) = delete;

    MaterialBatch& getKey() { return key; }
    void setKey(const MaterialBatch& k) { key = k; }
    void addGeometry(const Geometry& geometry) { geometries.push_back(geometry); }
    const std::vector<Geometry>& getGeometries() const { return geometries; }
    // On a failure the result is released; a throw from the assignment compile leaves it as built so far.
    int buildGeometry();
    GeometryResult& getResult() { return result; }
    const std::vector<CommonGeometry>& getCommonGeometries() const { return commonGeometries; }

private:
    bool copyIndices(const HardwareIndexBufferSharedPtr& target);

    MaterialBatch key;
    std::vector<Geometry> geometries;
    GeometryResult result;
    std::vector<CommonGeometry> commonGeometries;
};

} // namespace Vela
