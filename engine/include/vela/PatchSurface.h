// Bezier patches: a grid of control points (odd counts, at least 3 x 3) subdivided into a vertex and an index
// buffer, and the mesh whose loading builds its one sub-mesh from such a surface.
#pragma once

#include "vela/AxisAlignedBox.h"
#include "vela/HardwareBuffer.h"
#include "vela/Mesh.h"
#include "vela/Vector3.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Vela
{

class VertexDeclaration;

class PatchSurface
{
public:
    enum VisibleSide
    {
        VS_FRONT = 0,
        VS_BACK = 1,
        VS_BOTH = 2
    };
    static constexpr int AUTO_LEVEL = -1;

    PatchSurface() = default;

    // Overflowing sizes (more vertices than 16-bit indices reach, levels past 10) throw
    // InvalidParametersException; a width or height of 0 changes nothing.
    void defineSurface(void* controlPointBuffer, VertexDeclaration* declaration, size_t width, size_t height,
                       int uMaxSubdivisionLevel = AUTO_LEVEL, int vMaxSubdivisionLevel = AUTO_LEVEL,
                       int visibleSide = VS_FRONT);
    size_t getAutoULevel();
    size_t getAutoVLevel();
    // The level 0 to 4 that brings the curve through a, b, c within 10 units.
    static size_t findLevel(Vector3& a, Vector3& b, Vector3& c);
    void build(const HardwareVertexBufferSharedPtr& destVertexBuffer, size_t vertexStart,
               const HardwareIndexBufferSharedPtr& destIndexBuffer, size_t indexStart);

    size_t getRequiredVertexCount() const { return requiredVertexCount; }
    size_t getRequiredIndexCount() const { return requiredIndexCount; }
    size_t getMeshWidth() const { return meshWidth; }
    size_t getMeshHeight() const { return meshHeight; }
    size_t getULevel() const { return uLevel; }
    size_t getVLevel() const { return vLevel; }
    const AxisAlignedBox& getBounds() const { return aabb; }
    Real getBoundingSphereRadius() const { return boundingRadius; }
    const std::vector<Vector3>& getControlPoints() const { return controlPoints; }

private:
    void distributeControlPoints(unsigned char* lockedBuffer);
    void subdivideCurve(unsigned char* lockedBuffer, size_t startIdx, size_t stepSize, size_t numSteps,
                        size_t iterations);
    void interpolateVertexData(unsigned char* lockedBuffer, size_t leftIdx, size_t rightIdx, size_t destIdx);
    void makeTriangles();

    int type = 0;
    void* controlPointBuffer = nullptr;
    VertexDeclaration* declaration = nullptr;
    size_t controlWidth = 0, controlHeight = 0, controlCount = 0;
    size_t uLevel = 0, vLevel = 0, maxULevel = 0, maxVLevel = 0;
    size_t meshWidth = 0, meshHeight = 0;
    int side = VS_FRONT;
    Real subdivisionFactor = 1.0f;
    std::vector<Vector3> controlPoints;
    HardwareVertexBufferSharedPtr vertexBuffer;
    HardwareIndexBufferSharedPtr indexBuffer;
    size_t vertexOffset = 0, indexOffset = 0;
    size_t requiredVertexCount = 0, requiredIndexCount = 0;
    AxisAlignedBox aabb{Vector3(-0.5f, -0.5f, -0.5f), Vector3(0.5f, 0.5f, 0.5f)};
    Real boundingRadius = 0;
};

class PatchMesh : public Mesh
{
public:
    PatchMesh(ResourceManager* creator, const TVelaName& name, ResourceHandle handle);
    ~PatchMesh() override;

    void define(void* controlPointBuffer, VertexDeclaration* declaration, size_t width, size_t height,
                size_t uMaxSubdivisionLevel, size_t vMaxSubdivisionLevel, int visibleSide,
                HardwareBuffer::Usage vbUsage, HardwareBuffer::Usage ibUsage, bool vbUseShadow, bool ibUseShadow);
    const PatchSurface& getSurface() const { return surface; }

protected:
    void loadImpl() override;

private:
    PatchSurface surface;
    VertexDeclaration* declaration = nullptr;
};

using PatchMeshPtr = SharedPtr<PatchMesh>;

} // namespace Vela
