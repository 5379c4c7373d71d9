#include "vela/PatchSurface.h"

#include "vela/Exception.h"
#include "vela/HardwareBufferManager.h"
#include "vela/SubMesh.h"
#include "vela/VertexIndexData.h"

#include <cmath>
#include <cstring>

namespace Vela
{

namespace
{
constexpr const char* kFile = "engine/3d/velanew/velamain/src/VelaPatchSurface";
// Levels past this would make meshes far beyond what 16-bit indices reach anyway.
constexpr size_t kMaxLevel = 10;
constexpr size_t kMaxVertices = 65536;

Vector3 midpoint(const Vector3& a, const Vector3& b)
{
    return (a + b) * 0.5f;
}

void tooLarge(const char* what)
{
    VELA_EXCEPT(Exception::ERR_INVALIDPARAMS, String("Patch surface too large: ") + what,
                "PatchSurface::defineSurface");
}
} // namespace

void PatchSurface::defineSurface(void* buffer, VertexDeclaration* decl, size_t width, size_t height,
                                 int uMaxSubdivisionLevel, int vMaxSubdivisionLevel, int visibleSide)
{
    if (width == 0 || height == 0)
        return;
    type = 0;
    controlWidth = width;
    controlHeight = height;
    controlCount = width * height;
    controlPointBuffer = buffer;
    declaration = decl;
    controlPoints.clear();
    const VertexElement* pos = decl->findElementBySemantic(VES_POSITION, 0);
    const size_t stride = decl->getVertexSize(0);
    const auto* bytes = static_cast<const unsigned char*>(buffer);
    for (size_t i = 0; i < controlCount; ++i)
    {
        const auto* p = reinterpret_cast<const float*>(bytes + i * stride + (pos ? pos->getOffset() : 0));
        controlPoints.emplace_back(p[0], p[1], p[2]);
    }
    side = visibleSide;
    subdivisionFactor = 1.0f;

    const size_t uMax = uMaxSubdivisionLevel == AUTO_LEVEL ? getAutoULevel() : size_t(uMaxSubdivisionLevel);
    const size_t vMax = vMaxSubdivisionLevel == AUTO_LEVEL ? getAutoVLevel() : size_t(vMaxSubdivisionLevel);
    if (uMax > kMaxLevel || vMax > kMaxLevel)
        tooLarge("subdivision level");
    const uint64_t w = (uint64_t(1) << (uMax + 1)) * ((controlWidth - 1) / 2) + 1;
    const uint64_t h = (uint64_t(1) << (vMax + 1)) * ((controlHeight - 1) / 2) + 1;
    if (w > kMaxVertices || h > kMaxVertices || w * h > kMaxVertices)
        tooLarge("vertex count");
    maxULevel = uLevel = uMax;
    maxVLevel = vLevel = vMax;
    meshWidth = size_t(w);
    meshHeight = size_t(h);
    requiredVertexCount = meshWidth * meshHeight;
    requiredIndexCount = (meshWidth - 1) * (meshHeight - 1) * 6;
    if (side == VS_BOTH)
        requiredIndexCount *= 2;

    Vector3 min = controlPoints.front(), max = controlPoints.front();
    Real maxSquaredLength = 0;
    for (const Vector3& p : controlPoints)
    {
        min.makeFloor(p);
        max.makeCeil(p);
        maxSquaredLength = std::max(maxSquaredLength, p.squaredLength());
    }
    aabb.setExtents(min, max);
    boundingRadius = std::sqrt(maxSquaredLength);
}

size_t PatchSurface::findLevel(Vector3& a, Vector3& b, Vector3& c)
{
    size_t level = 0;
    while (true)
    {
        const Vector3 test = midpoint(midpoint(a, b), midpoint(b, c));
        if (test.squaredDistance(b) < 100.0f)
            return level;
        if (level >= 3)
            return 4;
        c = b;
        b = midpoint(a, b);
        ++level;
    }
}

size_t PatchSurface::getAutoULevel()
{
    for (size_t v = 0; v < controlHeight; ++v)
        for (size_t u = 0; u + 1 < controlWidth; u += 2)
        {
            Vector3 a = controlPoints[v * controlWidth + u];
            Vector3 b = controlPoints[v * controlWidth + u + 1];
            Vector3 c = controlPoints[v * controlWidth + u + 2];
            if (a != c)
                return findLevel(a, b, c);
        }
    throw ExceptionFactory::create<Exception::ERR_INTERNAL_ERROR>(
        "Can't find suitable control points for determining U subdivision level", "PatchSurface::getAutoULevel", kFile,
        235);
}

size_t PatchSurface::getAutoVLevel()
{
    for (size_t u = 0; u < controlWidth; ++u)
        for (size_t v = 0; v + 1 < controlHeight; v += 2)
        {
            Vector3 a = controlPoints[v * controlWidth + u];
            Vector3 b = controlPoints[(v + 1) * controlWidth + u];
            Vector3 c = controlPoints[(v + 2) * controlWidth + u];
            if (a != c)
                return findLevel(a, b, c);
        }
    throw ExceptionFactory::create<Exception::ERR_INTERNAL_ERROR>(
        "Can't find suitable control points for determining V subdivision level", "PatchSurface::getAutoVLevel", kFile,
        262);
}

void PatchSurface::build(const HardwareVertexBufferSharedPtr& destVertexBuffer, size_t vertexStart,
                         const HardwareIndexBufferSharedPtr& destIndexBuffer, size_t indexStart)
{
    if (controlPoints.empty())
    {
        vertexBuffer.setNull();
        indexBuffer.setNull();
        return;
    }
    vertexBuffer = destVertexBuffer;
    vertexOffset = vertexStart;
    indexBuffer = destIndexBuffer;
    indexOffset = indexStart;
    const size_t vertexSize = declaration->getVertexSize(0);
    auto* locked = static_cast<unsigned char*>(vertexBuffer->lock(
        vertexOffset * vertexSize, requiredVertexCount * vertexSize, HardwareBuffer::HBL_NO_OVERWRITE));
    distributeControlPoints(locked);
    const size_t uStep = size_t(1) << maxULevel;
    const size_t vStep = size_t(1) << maxVLevel;
    for (size_t v = 0; v < meshHeight; v += vStep)
        subdivideCurve(locked, v * meshWidth, uStep, meshWidth / uStep, uLevel);
    for (size_t u = 0; u < meshWidth; ++u)
        subdivideCurve(locked, u, vStep * meshWidth, meshHeight / vStep, vLevel);
    vertexBuffer->unlock();
    makeTriangles();
}

void PatchSurface::distributeControlPoints(unsigned char* lockedBuffer)
{
    const size_t vertexSize = declaration->getVertexSize(0);
    const auto* source = static_cast<const unsigned char*>(controlPointBuffer);
    const VertexElement* pos = declaration->findElementBySemantic(VES_POSITION, 0);
    const VertexElement* norm = declaration->findElementBySemantic(VES_NORMAL, 0);
    const VertexElement* diffuse = declaration->findElementBySemantic(VES_DIFFUSE, 0);
    const VertexElement* tex0 = declaration->findElementBySemantic(VES_TEXTURE_COORDINATES, 0);
    const VertexElement* tex1 = declaration->findElementBySemantic(VES_TEXTURE_COORDINATES, 1);
    const size_t uStep = size_t(1) << uLevel;
    const size_t vStep = size_t(1) << vLevel;
    size_t next = 0;
    for (size_t v = 0; v < meshHeight; v += vStep)
        for (size_t u = 0; u < meshWidth && next < controlCount; u += uStep)
        {
            const unsigned char* src = source + next++ * vertexSize;
            unsigned char* dst = lockedBuffer + (v * meshWidth + u) * vertexSize;
            auto copy = [&](const VertexElement* e, size_t bytes)
            {
                if (e)
                    std::memcpy(dst + e->getOffset(), src + e->getOffset(), bytes);
            };
            copy(pos, 12);
            copy(norm, 12);
            copy(diffuse, 4);
            copy(tex0, tex0 ? VertexElement::getTypeCount(tex0->getType()) * sizeof(float) : 0);
            copy(tex1, tex1 ? VertexElement::getTypeCount(tex1->getType()) * sizeof(float) : 0);
        }
}

void PatchSurface::subdivideCurve(unsigned char* lockedBuffer, size_t startIdx, size_t stepSize, size_t numSteps,
                                  size_t iterations)
{
    size_t step = stepSize;
    while (iterations-- > 0)
    {
        const size_t half = step / 2;
        bool firstSegment = true;
        for (size_t left = startIdx; left < startIdx + numSteps * stepSize; left += step)
        {
            interpolateVertexData(lockedBuffer, left, left + step, left + half);
            if (!firstSegment)
                interpolateVertexData(lockedBuffer, left - half, left + half, left);
            firstSegment = false;
        }
        step = half;
    }
}

void PatchSurface::interpolateVertexData(unsigned char* lockedBuffer, size_t leftIdx, size_t rightIdx, size_t destIdx)
{
    const size_t vertexSize = declaration->getVertexSize(0);
    unsigned char* left = lockedBuffer + leftIdx * vertexSize;
    unsigned char* right = lockedBuffer + rightIdx * vertexSize;
    unsigned char* dest = lockedBuffer + destIdx * vertexSize;
    auto floats = [](unsigned char* base, const VertexElement* e)
    { return reinterpret_cast<float*>(base + e->getOffset()); };
    if (const VertexElement* pos = declaration->findElementBySemantic(VES_POSITION, 0))
        for (int i = 0; i < 3; ++i)
            floats(dest, pos)[i] = (floats(left, pos)[i] + floats(right, pos)[i]) * 0.5f;
    if (const VertexElement* norm = declaration->findElementBySemantic(VES_NORMAL, 0))
    {
        Vector3 n((floats(left, norm)[0] + floats(right, norm)[0]) * 0.5f,
                  (floats(left, norm)[1] + floats(right, norm)[1]) * 0.5f,
                  (floats(left, norm)[2] + floats(right, norm)[2]) * 0.5f);
        if (n.length() > 1e-8f)
            n.normalise();
        std::memcpy(floats(dest, norm), &n.x, 12);
    }
    if (const VertexElement* diffuse = declaration->findElementBySemantic(VES_DIFFUSE, 0))
        for (int i = 0; i < 4; ++i)
        {
            const unsigned l = left[diffuse->getOffset() + i];
            const unsigned r = right[diffuse->getOffset() + i];
            dest[diffuse->getOffset() + i] = static_cast<unsigned char>((l + r) / 2);
        }
    for (uint16_t set = 0; set < 2; ++set)
        if (const VertexElement* tex = declaration->findElementBySemantic(VES_TEXTURE_COORDINATES, set))
        {
            const unsigned short count = VertexElement::getTypeCount(tex->getType());
            for (unsigned short i = 0; i < count; ++i)
                floats(dest, tex)[i] = (floats(left, tex)[i] + floats(right, tex)[i]) * 0.5f;
        }
}

void PatchSurface::makeTriangles()
{
    const size_t uInc = size_t(1) << (maxULevel - uLevel);
    const size_t vInc = size_t(1) << (maxVLevel - vLevel);
    const bool wide = indexBuffer->getType() == HardwareIndexBuffer::IT_32BIT;
    const size_t indexSize = wide ? 4 : 2;
    auto* locked = static_cast<unsigned char*>(
        indexBuffer->lock(indexOffset * indexSize, requiredIndexCount * indexSize, HardwareBuffer::HBL_NO_OVERWRITE));
    size_t written = 0;
    auto put = [&](size_t value)
    {
        value += vertexOffset;
        if (wide)
            reinterpret_cast<uint32_t*>(locked)[written++] = uint32_t(value);
        else
            reinterpret_cast<uint16_t*>(locked)[written++] = uint16_t(value);
    };
    for (int pass = 0; pass < 2; ++pass)
    {
        const bool back = pass == 1;
        if ((back && side == VS_FRONT) || (!back && side == VS_BACK))
            continue;
        for (size_t v = 0; v + vInc < meshHeight; v += vInc)
            for (size_t u = 0; u + uInc < meshWidth; u += uInc)
            {
                const size_t p00 = v * meshWidth + u;
                const size_t p10 = p00 + uInc;
                const size_t p01 = p00 + vInc * meshWidth;
                const size_t p11 = p01 + uInc;
                if (!back)
                {
                    put(p01), put(p00), put(p11);
                    put(p11), put(p00), put(p10);
                }
                else
                {
                    put(p11), put(p00), put(p01);
                    put(p10), put(p00), put(p11);
                }
            }
    }
    indexBuffer->unlock();
}

PatchMesh::PatchMesh(ResourceManager* creator, const TVelaName& name, ResourceHandle handle)
    : Mesh(creator, name, handle, false, nullptr)
{
}

PatchMesh::~PatchMesh()
{
    unload();
    if (declaration)
    {
        if (HardwareBufferManager* manager = HardwareBufferManager::getSingletonPtr())
            manager->destroyVertexDeclaration(declaration);
        else
            delete declaration;
    }
}

void PatchMesh::define(void* controlPointBuffer, VertexDeclaration* decl, size_t width, size_t height,
                       size_t uMaxSubdivisionLevel, size_t vMaxSubdivisionLevel, int visibleSide,
                       HardwareBuffer::Usage vbUsage, HardwareBuffer::Usage ibUsage, bool vbUseShadow, bool ibUseShadow)
{
    setVertexBufferPolicy(vbUsage, vbUseShadow);
    setIndexBufferPolicy(ibUsage, ibUseShadow);
    delete declaration;
    declaration = decl->clone();
    surface.defineSurface(controlPointBuffer, declaration, width, height, int(uMaxSubdivisionLevel),
                          int(vMaxSubdivisionLevel), visibleSide);
}

void PatchMesh::loadImpl()
{
    SubMesh* sub = createSubMesh();
    sub->vertexData = new VertexData();
    sub->useSharedVertices = false;
    VertexData* data = sub->vertexData;
    for (const VertexElement& e : declaration->getElements())
        data->vertexDeclaration->insertElement(uint16_t(data->vertexDeclaration->getElementCount()), e.getSource(),
                                               e.getOffset(), e.getType(), e.getSemantic(), e.getIndex());
    data->vertexStart = 0;
    data->vertexCount = surface.getRequiredVertexCount();
    HardwareBufferManager& manager = HardwareBufferManager::getSingleton();
    HardwareVertexBufferSharedPtr vb = manager.createVertexBuffer(declaration->getVertexSize(0), data->vertexCount,
                                                                  getVertexBufferUsage(), isVertexBufferShadowed());
    data->vertexBufferBinding->setBinding(0, vb);
    sub->indexData->indexStart = 0;
    sub->indexData->indexCount = surface.getRequiredIndexCount();
    sub->indexData->indexBuffer = manager.createIndexBuffer(HardwareIndexBuffer::IT_16BIT, sub->indexData->indexCount,
                                                            getIndexBufferUsage(), isIndexBufferShadowed());
    surface.build(vb, 0, sub->indexData->indexBuffer, 0);
    _setBounds(surface.getBounds(), true);
    _setBoundingSphereRadius(surface.getBoundingSphereRadius());
}

} // namespace Vela
