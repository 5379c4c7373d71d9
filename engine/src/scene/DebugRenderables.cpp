// The line lists a scene shows for its nodes and bounds.
#include "vela/Camera.h"
#include "vela/HardwareBufferManager.h"
#include "vela/MaterialManager.h"
#include "vela/NodeDebugRenderable.h"
#include "vela/VertexIndexData.h"
#include "vela/WireBoundingBox.h"

namespace Vela
{

namespace
{
// Vertex data of count positions in one buffer bound at source 0, filled by the caller.
VertexData* makeLineData(size_t count)
{
    auto* data = new VertexData();
    data->vertexDeclaration->addElement(0, 0, VET_FLOAT3, VES_POSITION);
    data->vertexCount = count;
    if (HardwareBufferManager* manager = HardwareBufferManager::getSingletonPtr())
        data->vertexBufferBinding->setBinding(
            0, manager->createVertexBuffer(12, count, HardwareBuffer::HBU_DYNAMIC_WRITE_ONLY, false));
    return data;
}

void writeLines(VertexData* data, const Vector3* points, size_t count)
{
    if (!data->vertexBufferBinding->isBufferBound(0))
        return;
    const HardwareVertexBufferSharedPtr& buffer = data->vertexBufferBinding->getBuffer(0);
    buffer->writeData(0, count * 12, points, true);
}

MaterialPtr unlitMaterial()
{
    MaterialManager* manager = MaterialManager::getSingletonPtr();
    return manager ? manager->getMaterial(TVelaName("BaseWhiteNoLighting")) : MaterialPtr();
}

const LightList& noLights()
{
    static const LightList none;
    return none;
}
} // namespace

Node::DebugRenderable::DebugRenderable(Node* owner) : node(owner), material(unlitMaterial())
{
    renderOp.operationType = RenderOperation::OT_LINE_LIST;
    renderOp.useIndexes = false;
    renderOp.vertexData = makeLineData(6);
    const Vector3 axes[6] = {Vector3::ZERO,   Vector3::UNIT_X, Vector3::ZERO,
                             Vector3::UNIT_Y, Vector3::ZERO,   Vector3::UNIT_Z};
    writeLines(renderOp.vertexData, axes, 6);
}

Node::DebugRenderable::~DebugRenderable()
{
    delete renderOp.vertexData;
}

const MaterialPtr& Node::DebugRenderable::getMaterial() const
{
    return material;
}

void Node::DebugRenderable::getWorldTransforms(Matrix4* xform) const
{
    *xform = node->_getFullTransform() * Matrix4(Matrix3(scaling, 0, 0, 0, scaling, 0, 0, 0, scaling));
}

const LightList& Node::DebugRenderable::getLights() const
{
    return noLights();
}

WireBoundingBox::WireBoundingBox() : material(unlitMaterial())
{
    renderOp.operationType = RenderOperation::OT_LINE_LIST;
    renderOp.useIndexes = false;
    renderOp.vertexData = makeLineData(24);
}

WireBoundingBox::~WireBoundingBox()
{
    delete renderOp.vertexData;
}

void WireBoundingBox::setupBoundingBox(const AxisAlignedBox& b)
{
    box = b;
    Vector3 lines[24];
    if (b.isFinite())
    {
        const Vector3 mn = b.getMinimum(), mx = b.getMaximum();
        const Vector3 c[8] = {{mn.x, mn.y, mn.z}, {mx.x, mn.y, mn.z}, {mx.x, mx.y, mn.z}, {mn.x, mx.y, mn.z},
                              {mn.x, mn.y, mx.z}, {mx.x, mn.y, mx.z}, {mx.x, mx.y, mx.z}, {mn.x, mx.y, mx.z}};
        const int edges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                                  {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
        for (int e = 0; e < 12; ++e)
        {
            lines[2 * e] = c[edges[e][0]];
            lines[2 * e + 1] = c[edges[e][1]];
        }
    }
    writeLines(renderOp.vertexData, lines, 24);
}

const MaterialPtr& WireBoundingBox::getMaterial() const
{
    return material;
}

Real WireBoundingBox::getSquaredViewDepth(const Camera* cam) const
{
    return box.isFinite() ? (box.getCenter() - cam->getDerivedPosition()).squaredLength() : 0;
}

const LightList& WireBoundingBox::getLights() const
{
    return noLights();
}

} // namespace Vela
