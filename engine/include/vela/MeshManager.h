// The manager of meshes: meshes loaded by name, the prefab plane, cube and sphere, generated flat and curved
// planes, Bezier patches and manual meshes, with the shadow-volume and bounds-padding settings every mesh reads.
#pragma once

#include "vela/Matrix3.h"
#include "vela/Matrix4.h"
#include "vela/Mesh.h"
#include "vela/Plane.h"
#include "vela/ResourceManager.h"
#include "vela/Singleton.h"

#include <functional>
#include <map>

namespace Vela
{

class PatchMesh;

class MeshManager : public ResourceManager, public Singleton<MeshManager>, public ManualResourceLoader
{
public:
    enum MeshBuildType
    {
        MBT_PLANE = 0,
        MBT_CURVED_ILLUSION_PLANE = 1,
        MBT_CURVED_PLANE = 2
    };

    struct MeshBuildParams
    {
        MeshBuildType type = MBT_PLANE;
        Plane plane;
        Real width = 0, height = 0, curvature = 0;
        int xsegments = 1, ysegments = 1;
        bool normals = false;
        unsigned short numTexCoordSets = 1;
        Real xTile = 1, yTile = 1;
        Vector3 upVector{0, 1, 0};
        Quaternion orientation;
        HardwareBuffer::Usage vertexBufferUsage = HardwareBuffer::HBU_STATIC_WRITE_ONLY;
        HardwareBuffer::Usage indexBufferUsage = HardwareBuffer::HBU_STATIC_WRITE_ONLY;
        bool vertexShadowBuffer = true;
        bool indexShadowBuffer = true;
        int ySegmentsToKeep = -1;
    };

    // Registers under "Mesh" with the resource group manager when one exists.
    MeshManager();
    ~MeshManager() override;

    using Singleton<MeshManager>::getSingleton;
    using Singleton<MeshManager>::getSingletonPtr;

    // Made (with static write-only buffers and shadow copies) or found, then loaded.
    MeshPtr loadMesh(const TVelaName& name);
    MeshPtr getMesh(const TVelaName& name);
    MeshPtr createManual(const TVelaName& name, ManualResourceLoader* loader);
    MeshPtr createPlane(const TVelaName& name, const Plane& plane, Real width, Real height, int xsegments = 1,
                        int ysegments = 1, Real xTile = 1, Real yTile = 1, const Vector3& upVector = Vector3::UNIT_Y);
    MeshPtr createCurvedPlane(const TVelaName& name, const Plane& plane, Real width, Real height, Real bow,
                              int xsegments = 1, int ysegments = 1, Real xTile = 1, Real yTile = 1,
                              const Vector3& upVector = Vector3::UNIT_Y);
    MeshPtr createCurvedIllusionPlane(const TVelaName& name, const Plane& plane, Real width, Real height,
                                      Real curvature, int xsegments = 1, int ysegments = 1, Real xTile = 1,
                                      Real yTile = 1, const Vector3& upVector = Vector3::UNIT_Y,
                                      const Quaternion& orientation = Quaternion::IDENTITY, int ySegmentsToKeep = -1);
    SharedPtr<PatchMesh> createBezierPatch(const TVelaName& name, void* controlPointBuffer,
                                           VertexDeclaration* declaration, size_t width, size_t height,
                                           size_t uMaxSubdivisionLevel = size_t(-1),
                                           size_t vMaxSubdivisionLevel = size_t(-1), int visibleSide = 0,
                                           HardwareBuffer::Usage vbUsage = HardwareBuffer::HBU_STATIC_WRITE_ONLY,
                                           HardwareBuffer::Usage ibUsage = HardwareBuffer::HBU_DYNAMIC_WRITE_ONLY,
                                           bool vbUseShadow = true, bool ibUseShadow = true);
    // The prefabs in the order plane, cube, sphere; persistent.
    void createPrefabs();

    void setPrepareAllMeshesForShadowVolumes(bool enable) { prepAllMeshesForShadowVolumes = enable; }
    bool getPrepareAllMeshesForShadowVolumes() const { return prepAllMeshesForShadowVolumes; }
    Real getBoundsPaddingFactor() const { return boundsPaddingFactor; }
    void setBoundsPaddingFactor(Real paddingFactor) { boundsPaddingFactor = paddingFactor; }

    void loadResource(Resource* res) override;

protected:
    Resource* createImpl(const TVelaName& name, ResourceHandle handle, bool isManual, ManualResourceLoader* loader,
                         const NameValuePairList* params) override;

private:
    MeshPtr createGenerated(const TVelaName& name, const MeshBuildParams& params);
    // Writes the vertices of rows firstRow to ysegments through vertex (which answers the position), then the
    // faces, bounds and radius; line is the source line of the up-vector failure.
    void generateGrid(Mesh* mesh, MeshBuildParams& params, int line, int firstRow,
                      const std::function<Vector3(int, int, const Matrix4&, const Matrix3&, float*&)>& vertex);
    void loadManualPlane(Mesh* mesh, MeshBuildParams& params);
    void loadManualCurvedPlane(Mesh* mesh, MeshBuildParams& params);
    void loadManualCurvedIllusionPlane(Mesh* mesh, MeshBuildParams& params);
    void tesselate2DMesh(SubMesh* sm, int meshWidth, int meshHeight, HardwareBuffer::Usage indexBufferUsage,
                         bool indexShadow);

    std::map<Resource*, MeshBuildParams> meshBuildParams;
    bool prepAllMeshesForShadowVolumes = false;
    Real boundsPaddingFactor = 0.01f;
};

// The three meshes that exist without a file.
class PrefabFactory
{
public:
    // False for any other name.
    static bool createPrefab(Mesh* mesh);
    static void createPlane(Mesh* mesh);
    static void createCube(Mesh* mesh);
    // InvalidParametersException for zero segments or rings and for more vertices than 16-bit indices reach.
    static void createSphere(Mesh* mesh, int segments, int rings, Real radius);
};

} // namespace Vela
