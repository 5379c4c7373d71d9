#include "vela/MeshManager.h"

#include "vela/Exception.h"
#include "vela/HardwareBufferManager.h"
#include "vela/Matrix3.h"
#include "vela/Matrix4.h"
#include "vela/PatchSurface.h"
#include "vela/ResourceGroupManager.h"
#include "vela/SubMesh.h"
#include "vela/VertexIndexData.h"

#include <cmath>
#include <functional>
#include <limits>

namespace Vela
{

namespace
{
constexpr const char* kFile = "engine/3d/velanew/velamain/src/VelaMeshManager";

const TVelaName& prefabPlane()
{
    static const TVelaName name("Prefab_Plane");
    return name;
}
const TVelaName& prefabCube()
{
    static const TVelaName name("Prefab_Cube");
    return name;
}
const TVelaName& prefabSphere()
{
    static const TVelaName name("Prefab_Sphere");
    return name;
}

[[noreturn]] void refuse(const String& what, const char* source)
{
    VELA_EXCEPT(Exception::ERR_INVALIDPARAMS, what, source);
}

// Position, normal and one texture coordinate set on source 0: 32 bytes a vertex.
VertexData* newPrefabVertexData(size_t vertexCount)
{
    auto* data = new VertexData();
    data->vertexStart = 0;
    data->vertexCount = vertexCount;
    VertexDeclaration* decl = data->vertexDeclaration;
    decl->addElement(0, 0, VET_FLOAT3, VES_POSITION);
    decl->addElement(0, 12, VET_FLOAT3, VES_NORMAL);
    decl->addElement(0, 24, VET_FLOAT2, VES_TEXTURE_COORDINATES, 0);
    data->vertexBufferBinding->setBinding(
        0, HardwareBufferManager::getSingleton().createVertexBuffer(decl->getVertexSize(0), vertexCount,
                                                                    HardwareBuffer::HBU_STATIC_WRITE_ONLY, false));
    return data;
}

SubMesh* newPrefabSubMesh(Mesh* mesh, size_t vertexCount, size_t indexCount)
{
    mesh->sharedVertexData = newPrefabVertexData(vertexCount);
    SubMesh* sub = mesh->createSubMesh();
    sub->useSharedVertices = true;
    sub->indexData->indexStart = 0;
    sub->indexData->indexCount = indexCount;
    sub->indexData->indexBuffer = HardwareBufferManager::getSingleton().createIndexBuffer(
        HardwareIndexBuffer::IT_16BIT, indexCount, HardwareBuffer::HBU_STATIC_WRITE_ONLY, false);
    return sub;
}

void fillBuffers(Mesh* mesh, SubMesh* sub, const float* vertices, const uint16_t* indices)
{
    const HardwareVertexBufferSharedPtr& vb = mesh->sharedVertexData->vertexBufferBinding->getBuffer(0);
    vb->writeData(0, vb->getSizeInBytes(), vertices, true);
    const HardwareIndexBufferSharedPtr& ib = sub->indexData->indexBuffer;
    ib->writeData(0, ib->getSizeInBytes(), indices, true);
}
} // namespace

bool PrefabFactory::createPrefab(Mesh* mesh)
{
    const TVelaName& name = mesh->getName();
    if (name == prefabPlane())
        createPlane(mesh);
    else if (name == prefabCube())
        createCube(mesh);
    else if (name == prefabSphere())
        createSphere(mesh, 16, 16, 50.0f);
    else
        return false;
    return true;
}

void PrefabFactory::createPlane(Mesh* mesh)
{
    static const float vertices[4 * 8] = {
        -100, -100, 0, 0, 0, 1, 0, 1, //
        100,  -100, 0, 0, 0, 1, 1, 1, //
        100,  100,  0, 0, 0, 1, 1, 0, //
        -100, 100,  0, 0, 0, 1, 0, 0,
    };
    static const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
    SubMesh* sub = newPrefabSubMesh(mesh, 4, 6);
    fillBuffers(mesh, sub, vertices, indices);
    mesh->_setBounds(AxisAlignedBox(Vector3(-100, -100, 0), Vector3(100, 100, 0)), true);
    mesh->_setBoundingSphereRadius(std::sqrt(20000.0f));
}

void PrefabFactory::createCube(Mesh* mesh)
{
    struct Face
    {
        float normal[3];
        float corners[4][3];
    };
    static const Face faces[6] = {
        {{0, 0, 1}, {{-50, -50, 50}, {50, -50, 50}, {50, 50, 50}, {-50, 50, 50}}},
        {{0, 0, -1}, {{50, -50, -50}, {-50, -50, -50}, {-50, 50, -50}, {50, 50, -50}}},
        {{-1, 0, 0}, {{-50, -50, -50}, {-50, -50, 50}, {-50, 50, 50}, {-50, 50, -50}}},
        {{1, 0, 0}, {{50, -50, 50}, {50, -50, -50}, {50, 50, -50}, {50, 50, 50}}},
        {{0, 1, 0}, {{-50, 50, 50}, {50, 50, 50}, {50, 50, -50}, {-50, 50, -50}}},
        {{0, -1, 0}, {{-50, -50, -50}, {50, -50, -50}, {50, -50, 50}, {-50, -50, 50}}},
    };
    static const float uv[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    float vertices[24 * 8];
    uint16_t indices[36];
    for (int f = 0; f < 6; ++f)
    {
        for (int c = 0; c < 4; ++c)
        {
            float* v = vertices + (f * 4 + c) * 8;
            for (int k = 0; k < 3; ++k)
            {
                v[k] = faces[f].corners[c][k];
                v[3 + k] = faces[f].normal[k];
            }
            v[6] = uv[c][0];
            v[7] = uv[c][1];
        }
        const uint16_t base = uint16_t(4 * f);
        const uint16_t tri[6] = {base, uint16_t(base + 1), uint16_t(base + 2),
                                 base, uint16_t(base + 2), uint16_t(base + 3)};
        std::copy(tri, tri + 6, indices + 6 * f);
    }
    SubMesh* sub = newPrefabSubMesh(mesh, 24, 36);
    fillBuffers(mesh, sub, vertices, indices);
    mesh->_setBounds(AxisAlignedBox(Vector3(-50, -50, -50), Vector3(50, 50, 50)), true);
    mesh->_setBoundingSphereRadius(50);
}

void PrefabFactory::createSphere(Mesh* mesh, int segments, int rings, Real radius)
{
    if (segments <= 0 || rings <= 0)
        refuse("A sphere needs at least one segment and one ring", "PrefabFactory::createSphere");
    const uint64_t vertexCount = uint64_t(rings + 1) * uint64_t(segments + 1);
    if (vertexCount > 65536)
        refuse("A sphere of more than 65536 vertices does not fit 16-bit indices", "PrefabFactory::createSphere");
    const size_t indexCount = size_t(6) * size_t(rings) * size_t(segments + 1);
    SubMesh* sub = newPrefabSubMesh(mesh, size_t(vertexCount), indexCount);
    const HardwareVertexBufferSharedPtr& vb = mesh->sharedVertexData->vertexBufferBinding->getBuffer(0);
    const HardwareIndexBufferSharedPtr& ib = sub->indexData->indexBuffer;
    auto* vertex = static_cast<float*>(vb->lock(HardwareBuffer::HBL_DISCARD));
    auto* index = static_cast<uint16_t*>(ib->lock(HardwareBuffer::HBL_DISCARD));
    const Real ringStep = Real(M_PI) / Real(rings);
    const Real segmentStep = 2.0f * Real(M_PI) / Real(segments);
    uint16_t k = 0;
    for (int i = 0; i <= rings; ++i)
    {
        const Real r0 = radius * std::sin(Real(i) * ringStep);
        const Real y0 = radius * std::cos(Real(i) * ringStep);
        for (int j = 0; j <= segments; ++j)
        {
            const Real x0 = r0 * std::sin(Real(j) * segmentStep);
            const Real z0 = r0 * std::cos(Real(j) * segmentStep);
            Vector3 normal(x0, y0, z0);
            const Real length = normal.length();
            if (length > 1e-8f)
                normal = normal / length;
            *vertex++ = x0;
            *vertex++ = y0;
            *vertex++ = z0;
            *vertex++ = normal.x;
            *vertex++ = normal.y;
            *vertex++ = normal.z;
            *vertex++ = Real(j) / Real(segments);
            *vertex++ = Real(i) / Real(rings);
            if (i != rings)
            {
                const uint16_t s = uint16_t(segments);
                const uint16_t values[6] = {uint16_t(k + s + 1), k, uint16_t(k + s), uint16_t(k + s + 1),
                                            uint16_t(k + 1),     k};
                for (uint16_t value : values)
                    *index++ = value;
                ++k;
            }
        }
    }
    vb->unlock();
    ib->unlock();
    mesh->_setBounds(AxisAlignedBox(Vector3(-radius, -radius, -radius), Vector3(radius, radius, radius)), false);
    mesh->_setBoundingSphereRadius(radius);
}

MeshManager::MeshManager()
{
    loadingOrder = 350.0f;
    resourceType = TVelaName("Mesh");
    createMissing = true;
    removeOnUnload = true;
    if (ResourceGroupManager* groups = ResourceGroupManager::getSingletonPtr())
        groups->_registerResourceManager(resourceType, this);
}

MeshManager::~MeshManager()
{
    if (ResourceGroupManager* groups = ResourceGroupManager::getSingletonPtr())
        groups->_unregisterResourceManager(resourceType);
    meshBuildParams.clear();
    removeAll();
}

Resource* MeshManager::createImpl(const TVelaName& name, ResourceHandle handle, bool isManual,
                                  ManualResourceLoader* loader, const NameValuePairList*)
{
    return new Mesh(this, name, handle, isManual, loader);
}

MeshPtr MeshManager::loadMesh(const TVelaName& name)
{
    ResourceCreateOrRetrieveResult made = createOrRetrieve(name);
    MeshPtr mesh = staticPointerCast<Mesh>(made.first);
    if (made.second)
    {
        mesh->setVertexBufferPolicy(HardwareBuffer::HBU_STATIC_WRITE_ONLY, true);
        mesh->setIndexBufferPolicy(HardwareBuffer::HBU_STATIC_WRITE_ONLY, true);
    }
    mesh->load(false);
    return mesh;
}

MeshPtr MeshManager::getMesh(const TVelaName& name)
{
    return staticPointerCast<Mesh>(getByName(name));
}

MeshPtr MeshManager::createManual(const TVelaName& name, ManualResourceLoader* loader)
{
    return staticPointerCast<Mesh>(create(name, true, loader));
}

MeshPtr MeshManager::createGenerated(const TVelaName& name, const MeshBuildParams& params)
{
    MeshPtr mesh = createManual(name, this);
    mesh->setAutoBuildEdgeLists(false);
    meshBuildParams[mesh.get()] = params;
    mesh->load();
    return mesh;
}

namespace
{
MeshManager::MeshBuildParams gridParams(MeshManager::MeshBuildType type, const Plane& plane, Real width, Real height,
                                        Real curvature, int xsegments, int ysegments, Real xTile, Real yTile,
                                        const Vector3& upVector)
{
    MeshManager::MeshBuildParams params;
    params.type = type;
    params.plane = plane;
    params.width = width;
    params.height = height;
    params.curvature = curvature;
    params.xsegments = xsegments;
    params.ysegments = ysegments;
    params.xTile = xTile;
    params.yTile = yTile;
    params.upVector = upVector;
    return params;
}
} // namespace

MeshPtr MeshManager::createPlane(const TVelaName& name, const Plane& plane, Real width, Real height, int xsegments,
                                 int ysegments, Real xTile, Real yTile, const Vector3& upVector)
{
    return createGenerated(
        name, gridParams(MBT_PLANE, plane, width, height, 0, xsegments, ysegments, xTile, yTile, upVector));
}

MeshPtr MeshManager::createCurvedPlane(const TVelaName& name, const Plane& plane, Real width, Real height, Real bow,
                                       int xsegments, int ysegments, Real xTile, Real yTile, const Vector3& upVector)
{
    return createGenerated(
        name, gridParams(MBT_CURVED_PLANE, plane, width, height, bow, xsegments, ysegments, xTile, yTile, upVector));
}

MeshPtr MeshManager::createCurvedIllusionPlane(const TVelaName& name, const Plane& plane, Real width, Real height,
                                               Real curvature, int xsegments, int ysegments, Real xTile, Real yTile,
                                               const Vector3& upVector, const Quaternion& orientation,
                                               int ySegmentsToKeep)
{
    MeshBuildParams params = gridParams(MBT_CURVED_ILLUSION_PLANE, plane, width, height, curvature, xsegments,
                                        ysegments, xTile, yTile, upVector);
    params.orientation = orientation;
    params.vertexBufferUsage = HardwareBuffer::HBU_DYNAMIC_WRITE_ONLY;
    params.vertexShadowBuffer = false;
    params.indexShadowBuffer = false;
    params.ySegmentsToKeep = ySegmentsToKeep;
    return createGenerated(name, params);
}

void MeshManager::createPrefabs()
{
    for (const TVelaName* name : {&prefabPlane(), &prefabCube(), &prefabSphere()})
    {
        MeshPtr mesh = createManual(*name, this);
        mesh->setKeepRegistered(true);
        if (name == &prefabPlane())
            mesh->setAutoBuildEdgeLists(false);
        mesh->load();
    }
}

void MeshManager::loadResource(Resource* res)
{
    auto* mesh = static_cast<Mesh*>(res);
    if (PrefabFactory::createPrefab(mesh))
        return;
    auto it = meshBuildParams.find(res);
    if (it == meshBuildParams.end())
        throw ExceptionFactory::create<Exception::ERR_ITEM_NOT_FOUND>(
            "Cannot find build parameters for " + res->getName().toString(), "MeshManager::loadResource", kFile, 373);
    MeshBuildParams& params = it->second;
    switch (params.type)
    {
    case MBT_PLANE:
        loadManualPlane(mesh, params);
        break;
    case MBT_CURVED_ILLUSION_PLANE:
        loadManualCurvedIllusionPlane(mesh, params);
        break;
    case MBT_CURVED_PLANE:
        loadManualCurvedPlane(mesh, params);
        break;
    default:
        throw ExceptionFactory::create<Exception::ERR_ITEM_NOT_FOUND>(
            "Unknown build parameters for " + res->getName().toString(), "MeshManager::loadResource", kFile, 391);
    }
}

namespace
{
struct PlaneFrame
{
    Matrix4 transform;
    Matrix3 rotation;
};

// The rotation whose columns are x, y and z = the plane normal, then the move along the normal by -d.
PlaneFrame planeFrame(const MeshManager::MeshBuildParams& params, int line)
{
    Vector3 zAxis = params.plane.normal;
    if (zAxis.length() > 1e-8f)
        zAxis.normalise();
    Vector3 yAxis = params.upVector;
    if (yAxis.length() > 1e-8f)
        yAxis.normalise();
    const Vector3 xAxis = yAxis.crossProduct(zAxis);
    if (xAxis.length() == 0)
        throw ExceptionFactory::create<Exception::ERR_INVALIDPARAMS>(
            "The upVector you supplied is parallel to the plane normal, so is not valid.", "MeshManager::createPlane",
            kFile, line);
    PlaneFrame frame;
    frame.rotation.FromAxes(xAxis, yAxis, zAxis);
    frame.transform = Matrix4(frame.rotation);
    frame.transform.setTrans(params.plane.normal * -params.plane.d);
    return frame;
}

// Refuses grids that 16-bit indices cannot reach.
void checkGrid(int xsegments, int rows)
{
    if (xsegments <= 0 || rows <= 0)
        refuse("A generated plane needs at least one segment in each direction", "MeshManager::createPlane");
    if (uint64_t(xsegments + 1) * uint64_t(rows + 1) > 65536)
        refuse("A generated plane of more than 65536 vertices does not fit 16-bit indices", "MeshManager::createPlane");
}

VertexData* newGeneratedVertexData(const MeshManager::MeshBuildParams& params, size_t vertexCount)
{
    auto* data = new VertexData();
    data->vertexStart = 0;
    data->vertexCount = vertexCount;
    VertexDeclaration* decl = data->vertexDeclaration;
    size_t offset = 0;
    decl->addElement(0, offset, VET_FLOAT3, VES_POSITION);
    offset += 12;
    if (params.normals)
    {
        decl->addElement(0, offset, VET_FLOAT3, VES_NORMAL);
        offset += 12;
    }
    for (unsigned short i = 0; i < params.numTexCoordSets; ++i)
    {
        decl->addElement(0, offset, VET_FLOAT2, VES_TEXTURE_COORDINATES, i);
        offset += 8;
    }
    data->vertexBufferBinding->setBinding(
        0, HardwareBufferManager::getSingleton().createVertexBuffer(offset, vertexCount, params.vertexBufferUsage,
                                                                    params.vertexShadowBuffer));
    return data;
}

// The box and radius of what was written.
struct Extremes
{
    Vector3 min, max;
    Real maxSquaredLength = 0;
    bool first = true;
    void add(const Vector3& p)
    {
        if (first)
        {
            min = max = p;
            maxSquaredLength = p.squaredLength();
            first = false;
            return;
        }
        min.makeFloor(p);
        max.makeCeil(p);
        maxSquaredLength = std::max(maxSquaredLength, p.squaredLength());
    }
};
} // namespace

void MeshManager::tesselate2DMesh(SubMesh* sm, int meshWidth, int meshHeight, HardwareBuffer::Usage indexBufferUsage,
                                  bool indexShadow)
{
    const size_t count = size_t(meshWidth - 1) * size_t(meshHeight - 1) * 6;
    sm->indexData->indexCount = count;
    sm->indexData->indexStart = 0;
    sm->indexData->indexBuffer = HardwareBufferManager::getSingleton().createIndexBuffer(
        HardwareIndexBuffer::IT_16BIT, count, indexBufferUsage, indexShadow);
    auto* index = static_cast<uint16_t*>(sm->indexData->indexBuffer->lock(HardwareBuffer::HBL_DISCARD));
    for (int v = 0; v < meshHeight - 1; ++v)
        for (int u = 0; u < meshWidth - 1; ++u)
        {
            *index++ = uint16_t(u + meshWidth * (v + 1));
            *index++ = uint16_t(u + meshWidth * v);
            *index++ = uint16_t(u + 1 + meshWidth * (v + 1));
            *index++ = uint16_t(u + 1 + meshWidth * (v + 1));
            *index++ = uint16_t(u + meshWidth * v);
            *index++ = uint16_t(u + 1 + meshWidth * v);
        }
    sm->indexData->indexBuffer->unlock();
}

void MeshManager::generateGrid(Mesh* mesh, MeshBuildParams& params, int line, int firstRow,
                               const std::function<Vector3(int, int, const Matrix4&, const Matrix3&, float*&)>& vertex)
{
    const int rows = params.ysegments - firstRow;
    checkGrid(params.xsegments, rows);
    const PlaneFrame frame = planeFrame(params, line);
    SubMesh* sub = mesh->createSubMesh();
    mesh->sharedVertexData = newGeneratedVertexData(params, size_t(params.xsegments + 1) * size_t(rows + 1));
    const HardwareVertexBufferSharedPtr& vb = mesh->sharedVertexData->vertexBufferBinding->getBuffer(0);
    auto* out = static_cast<float*>(vb->lock(HardwareBuffer::HBL_DISCARD));
    Extremes extremes;
    for (int j = firstRow; j <= params.ysegments; ++j)
        for (int i = 0; i <= params.xsegments; ++i)
            extremes.add(vertex(i, j, frame.transform, frame.rotation, out));
    vb->unlock();
    sub->useSharedVertices = true;
    tesselate2DMesh(sub, params.xsegments + 1, rows + 1, params.indexBufferUsage, params.indexShadowBuffer);
    mesh->_setBounds(AxisAlignedBox(extremes.min, extremes.max), true);
    mesh->_setBoundingSphereRadius(std::sqrt(extremes.maxSquaredLength));
}

void MeshManager::loadManualPlane(Mesh* mesh, MeshBuildParams& params)
{
    const Real xSpace = params.width / Real(params.xsegments);
    const Real ySpace = params.height / Real(params.ysegments);
    const Real uStep = params.xTile / Real(params.xsegments);
    const Real vStep = params.yTile / Real(params.ysegments);
    generateGrid(mesh, params, 455, 0,
                 [&](int i, int j, const Matrix4& transform, const Matrix3& rotation, float*& out)
                 {
                     const Vector3 p = transform * Vector3(Real(i) * xSpace - params.width * 0.5f,
                                                           Real(j) * ySpace - params.height * 0.5f, 0.0f);
                     *out++ = p.x, *out++ = p.y, *out++ = p.z;
                     if (params.normals)
                     {
                         const Vector3 n = rotation * Vector3::UNIT_Z;
                         *out++ = n.x, *out++ = n.y, *out++ = n.z;
                     }
                     for (unsigned short t = 0; t < params.numTexCoordSets; ++t)
                         *out++ = Real(i) * uStep, *out++ = 1.0f - Real(j) * vStep;
                     return p;
                 });
}

void MeshManager::loadManualCurvedPlane(Mesh* mesh, MeshBuildParams& params)
{
    const Real xSpace = params.width / Real(params.xsegments);
    const Real ySpace = params.height / Real(params.ysegments);
    const Real uStep = params.xTile / Real(params.xsegments);
    const Real vStep = params.yTile / Real(params.ysegments);
    generateGrid(mesh, params, 599, 0,
                 [&](int i, int j, const Matrix4& transform, const Matrix3& rotation, float*& out)
                 {
                     const Real dx = Real(i - params.xsegments / 2) / Real(params.xsegments);
                     const Real dy = Real(j - params.ysegments / 2) / Real(params.ysegments);
                     const Real dist = std::sqrt(dx * dx + dy * dy);
                     const Vector3 local(
                         Real(i) * xSpace - params.width * 0.5f, Real(j) * ySpace - params.height * 0.5f,
                         params.curvature - params.curvature * std::sin((1.0f - dist) * Real(M_PI) * 0.5f));
                     const Vector3 p = transform * local;
                     *out++ = p.x, *out++ = p.y, *out++ = p.z;
                     if (params.normals)
                     {
                         Vector3 n = rotation * local;
                         n.normalise();
                         *out++ = n.x, *out++ = n.y, *out++ = n.z;
                     }
                     for (unsigned short t = 0; t < params.numTexCoordSets; ++t)
                         *out++ = Real(i) * uStep, *out++ = 1.0f - Real(j) * vStep;
                     return p;
                 });
}

void MeshManager::loadManualCurvedIllusionPlane(Mesh* mesh, MeshBuildParams& params)
{
    if (params.ySegmentsToKeep == -1)
        params.ySegmentsToKeep = params.ysegments;
    if (params.ySegmentsToKeep > params.ysegments)
        refuse("More y segments to keep than there are", "MeshManager::createCurvedIllusionPlane");
    const Real xSpace = params.width / Real(params.xsegments);
    const Real ySpace = params.height / Real(params.ysegments);
    const Real sphereRadius = 100.0f - params.curvature;
    const Real cameraPosition = sphereRadius - 5.0f;
    const Quaternion inverse = params.orientation.Inverse();
    const Vector3 normal = params.orientation * Vector3::UNIT_Z;
    generateGrid(mesh, params, 758, params.ysegments - params.ySegmentsToKeep,
                 [&](int i, int j, const Matrix4& transform, const Matrix3&, float*& out)
                 {
                     const Vector3 p = transform * Vector3(Real(i) * xSpace - params.width * 0.5f,
                                                           Real(j) * ySpace - params.height * 0.5f, 0.0f);
                     *out++ = p.x, *out++ = p.y, *out++ = p.z;
                     if (params.normals)
                         *out++ = normal.x, *out++ = normal.y, *out++ = normal.z;
                     Vector3 v = inverse * p;
                     v.normalise();
                     const Real s =
                         std::sqrt(cameraPosition * cameraPosition * (v.y * v.y - 1.0f) + sphereRadius * sphereRadius) -
                         cameraPosition * v.y;
                     for (unsigned short t = 0; t < params.numTexCoordSets; ++t)
                         *out++ = v.x * s * 0.01f * params.xTile, *out++ = 1.0f - v.z * s * 0.01f * params.yTile;
                     return p;
                 });
}

SharedPtr<PatchMesh> MeshManager::createBezierPatch(const TVelaName& name, void* controlPointBuffer,
                                                    VertexDeclaration* declaration, size_t width, size_t height,
                                                    size_t uMaxSubdivisionLevel, size_t vMaxSubdivisionLevel,
                                                    int visibleSide, HardwareBuffer::Usage vbUsage,
                                                    HardwareBuffer::Usage ibUsage, bool vbUseShadow, bool ibUseShadow)
{
    if (width < 3 || height < 3)
        throw ExceptionFactory::create<Exception::ERR_INVALIDPARAMS>("Bezier patch require at least 3x3 control points",
                                                                     "MeshManager::createBezierPatch", kFile, 890);
    if (getByName(name))
        throw ExceptionFactory::create<Exception::ERR_DUPLICATE_ITEM>(
            "A mesh called " + name.toString() + " already exists!", "MeshManager::createBezierPatch", kFile, 897);
    PatchMeshPtr patch(new PatchMesh(this, name, nextHandle.fetch_add(1)));
    patch->define(controlPointBuffer, declaration, width, height, uMaxSubdivisionLevel, vMaxSubdivisionLevel,
                  visibleSide, vbUsage, ibUsage, vbUseShadow, ibUseShadow);
    patch->load();
    add(ResourcePtr(patch));
    return patch;
}

} // namespace Vela
