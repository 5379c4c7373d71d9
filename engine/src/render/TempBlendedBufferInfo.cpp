#include "vela/TempBlendedBufferInfo.h"

#include "vela/VertexIndexData.h"

namespace Vela
{

TempBlendedBufferInfo::~TempBlendedBufferInfo()
{
    if (HardwareBufferManager* manager = HardwareBufferManager::getSingletonPtr())
    {
        // Local references: the manager clears the members through licenseExpired while it works.
        if (HardwareVertexBufferSharedPtr held = destPositionBuffer)
            manager->releaseVertexBufferCopy(held);
        if (HardwareVertexBufferSharedPtr held = destNormalBuffer)
            manager->releaseVertexBufferCopy(held);
    }
}

void TempBlendedBufferInfo::extractFrom(const VertexData* sourceData)
{
    srcPositionBuffer.setNull();
    srcNormalBuffer.setNull();
    posNormalShareBuffer = false;
    const VertexElement* pos = sourceData->vertexDeclaration->findElementBySemantic(VES_POSITION);
    if (!pos)
        return;
    posBindIndex = pos->getSource();
    srcPositionBuffer = sourceData->vertexBufferBinding->getBuffer(posBindIndex);
    if (const VertexElement* norm = sourceData->vertexDeclaration->findElementBySemantic(VES_NORMAL))
    {
        normBindIndex = norm->getSource();
        posNormalShareBuffer = normBindIndex == posBindIndex;
        if (!posNormalShareBuffer)
            srcNormalBuffer = sourceData->vertexBufferBinding->getBuffer(normBindIndex);
    }
}

void TempBlendedBufferInfo::checkoutTempCopies(bool positions, bool normals)
{
    bindPositions = positions;
    bindNormals = normals;
    HardwareBufferManager& manager = HardwareBufferManager::getSingleton();
    if (positions && !destPositionBuffer && srcPositionBuffer)
        destPositionBuffer =
            manager.allocateVertexBufferCopy(srcPositionBuffer, HardwareBufferManager::BLT_AUTOMATIC_RELEASE, this);
    if (normals && !posNormalShareBuffer && srcNormalBuffer && !destNormalBuffer)
        destNormalBuffer =
            manager.allocateVertexBufferCopy(srcNormalBuffer, HardwareBufferManager::BLT_AUTOMATIC_RELEASE, this);
}

void TempBlendedBufferInfo::bindTempCopies(VertexData* targetData, bool suppressHardwareUpload)
{
    if (destPositionBuffer)
    {
        destPositionBuffer->suppressHardwareUpdate(suppressHardwareUpload);
        targetData->vertexBufferBinding->setBinding(posBindIndex, destPositionBuffer);
    }
    if (bindNormals && !posNormalShareBuffer && destNormalBuffer)
    {
        destNormalBuffer->suppressHardwareUpdate(suppressHardwareUpload);
        targetData->vertexBufferBinding->setBinding(normBindIndex, destNormalBuffer);
    }
}

bool TempBlendedBufferInfo::buffersCheckedOut(bool positions, bool normals) const
{
    HardwareBufferManager* manager = HardwareBufferManager::getSingletonPtr();
    if (!manager)
        return false;
    if (positions || (normals && posNormalShareBuffer))
    {
        if (!destPositionBuffer)
            return false;
        manager->touchVertexBufferCopy(destPositionBuffer);
    }
    if (normals && !posNormalShareBuffer && srcNormalBuffer)
    {
        if (!destNormalBuffer)
            return false;
        manager->touchVertexBufferCopy(destNormalBuffer);
    }
    return true;
}

void TempBlendedBufferInfo::licenseExpired(HardwareBuffer* buffer)
{
    if (buffer == destPositionBuffer.get())
        destPositionBuffer.setNull();
    if (buffer == destNormalBuffer.get())
        destNormalBuffer.setNull();
}

} // namespace Vela
