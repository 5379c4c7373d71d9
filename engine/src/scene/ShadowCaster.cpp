#include "vela/ShadowCaster.h"

#include "vela/EdgeData.h"
#include "vela/OptimisedUtil.h"
#include "vela/VertexIndexData.h"

namespace Vela
{

ShadowRenderable::ShadowRenderable()
{
    renderOp.operationType = RenderOperation::OT_TRIANGLE_LIST;
    renderOp.useIndexes = true;
}

ShadowRenderable::~ShadowRenderable()
{
    delete renderOp.vertexData;
    delete renderOp.indexData;
    delete lightCap;
}

const LightList& ShadowRenderable::getLights() const
{
    static const LightList none;
    return none;
}

void ShadowRenderable::rebindIndexBuffer(const HardwareIndexBufferSharedPtr& indexBuffer)
{
    renderOp.indexData->indexBuffer = indexBuffer;
    if (lightCap)
        lightCap->rebindIndexBuffer(indexBuffer);
}

void ShadowCaster::extrudeVertices(const HardwareVertexBufferSharedPtr& vertexBuffer, size_t originalVertexCount,
                                   const Vector4& lightPos, Real extrudeDist)
{
    auto* src = static_cast<float*>(vertexBuffer->lock(HardwareBuffer::HBL_NORMAL));
    OptimisedUtil::instance()->extrudeShadowVertices(lightPos, extrudeDist, src, src + originalVertexCount * 3,
                                                     originalVertexCount);
    vertexBuffer->unlock();
}

void ShadowCaster::extrudeBounds(AxisAlignedBox& box, const Vector4& lightPos, Real extrudeDist)
{
    if (!box.isFinite())
        return;
    const Vector3 light(lightPos.x, lightPos.y, lightPos.z);
    AxisAlignedBox grown = box;
    const Vector3* corners = box.getAllCorners();
    for (int i = 0; i < 8; ++i)
    {
        Vector3 dir = lightPos.w != 0 ? corners[i] - light : -light;
        dir.normalise();
        grown.merge(corners[i] + dir * extrudeDist);
    }
    box = grown;
}

void ShadowCaster::updateEdgeListLightFacing(EdgeData* edgeData, const Vector4& lightPos)
{
    edgeData->updateTriangleLightFacing(lightPos);
}

void ShadowCaster::generateShadowVolume(EdgeData* edgeData, const HardwareIndexBufferSharedPtr& indexBuffer,
                                        const Light*, ShadowRenderableList& shadowRenderables, unsigned long flags)
{
    const bool is32 = indexBuffer->getType() == HardwareIndexBuffer::IT_32BIT;
    auto* base = static_cast<unsigned char*>(indexBuffer->lock(HardwareBuffer::HBL_DISCARD));
    size_t written = 0;
    const size_t capacity = indexBuffer->getNumIndexes();
    auto put = [&](uint32_t i)
    {
        if (written >= capacity)
            return;
        if (is32)
            reinterpret_cast<uint32_t*>(base)[written++] = i;
        else
            reinterpret_cast<uint16_t*>(base)[written++] = uint16_t(i);
    };
    for (size_t g = 0; g < edgeData->edgeGroups.size() && g < shadowRenderables.size(); ++g)
    {
        const EdgeData::EdgeGroup& group = edgeData->edgeGroups[g];
        ShadowRenderable* renderable = shadowRenderables[g];
        RenderOperation* op = renderable->getRenderOperationForUpdate();
        const uint32_t offset = uint32_t(group.vertexData ? group.vertexData->vertexCount : 0);
        op->indexData->indexStart = written;
        for (const EdgeData::Edge& e : group.edges)
        {
            const EdgeData::Triangle& t0 = edgeData->triangles[e.triIndex[0]];
            (void)t0;
            const bool f0 = edgeData->triangleLightFacings[e.triIndex[0]] != 0;
            bool silhouette;
            if (e.degenerate)
                silhouette = f0;
            else
                silhouette = f0 != (edgeData->triangleLightFacings[e.triIndex[1]] != 0);
            if (!silhouette)
                continue;
            uint32_t v0 = e.vertIndex[0], v1 = e.vertIndex[1];
            if (!f0)
                std::swap(v0, v1);
            put(v1);
            put(v0);
            put(v0 + offset);
            put(v0 + offset);
            put(v1 + offset);
            put(v1);
        }
        ShadowRenderable* cap = renderable->getLightCapRenderable();
        if (cap)
            cap->getRenderOperationForUpdate()->indexData->indexStart = written;
        if (flags & SRF_INCLUDE_LIGHT_CAP)
            for (uint32_t t = group.triStart; t < group.triStart + group.triCount; ++t)
                if (edgeData->triangleLightFacings[t])
                    for (uint32_t v : edgeData->triangles[t].vertIndex)
                        put(v);
        if (cap)
        {
            IndexData* capIndices = cap->getRenderOperationForUpdate()->indexData;
            capIndices->indexCount = written - capIndices->indexStart;
        }
        op->indexData->indexCount = written - op->indexData->indexStart;
        if (cap)
            op->indexData->indexCount -= cap->getRenderOperationForUpdate()->indexData->indexCount;
    }
    indexBuffer->unlock();
}

} // namespace Vela
