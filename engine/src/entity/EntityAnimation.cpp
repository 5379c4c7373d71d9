// Per-frame animation of an entity (hardware or software skinning, morph and pose animation) and the shadow
// volume renderables built from the animated positions.
#include "vela/AnimNode.h"
#include "vela/Entity.h"
#include "vela/Exception.h"
#include "vela/Light.h"
#include "vela/LogManager.h"
#include "vela/OptimisedUtil.h"
#include "vela/Root.h"
#include "vela/SceneManager.h"
#include "vela/SkeletonInstance.h"
#include "vela/StringConverter.h"
#include "vela/SubEntity.h"
#include "vela/SubMesh.h"
#include "vela/VertexIndexData.h"

#include <algorithm>
#include <cstring>

namespace Vela
{

namespace
{
constexpr const char* kFile = "engine/3d/velanew/velamain/src/VelaEntity";

uint32_t currentFrame()
{
    Root* root = Root::getSingletonPtr();
    return root ? root->getNextFrameNumber() : 0;
}

HardwareVertexBufferSharedPtr positionBufferOf(const VertexData* data)
{
    const VertexElement* pos = data->vertexDeclaration->findElementBySemantic(VES_POSITION);
    return pos ? data->vertexBufferBinding->getBuffer(pos->getSource()) : HardwareVertexBufferSharedPtr();
}
} // namespace

Entity::VertexDataBindChoice Entity::chooseVertexDataForBinding(bool hasVertexAnimation) const
{
    if (skeletonInstance)
    {
        if (!hardwareAnimation)
            return BIND_SOFTWARE_SKELETAL;
        return hasVertexAnimation ? BIND_HARDWARE_MORPH : BIND_ORIGINAL;
    }
    if (hasVertexAnimation)
        return hardwareAnimation ? BIND_HARDWARE_MORPH : BIND_SOFTWARE_MORPH;
    return BIND_ORIGINAL;
}

VertexData* Entity::getVertexDataForBinding()
{
    switch (chooseVertexDataForBinding(mesh->getSharedVertexDataAnimationType() != 0))
    {
    case BIND_SOFTWARE_SKELETAL:
        return skelAnimVertexData;
    case BIND_SOFTWARE_MORPH:
        return softwareVertexAnimVertexData;
    case BIND_HARDWARE_MORPH:
        return hardwareVertexAnimVertexData;
    default:
        return mesh->sharedVertexData;
    }
}

bool Entity::_isSkeletonAnimated() const
{
    return skeletonInstance &&
           ((animationState && animationState->hasEnabledAnimationState()) ||
            skeletonInstance->getSkeleton()->hasManualBones() || skeletonInstance->getRootAnimNode());
}

bool Entity::_isAnimated() const
{
    return (animationState && animationState->hasEnabledAnimationState()) ||
           (skeletonInstance &&
            (skeletonInstance->getSkeleton()->hasManualBones() || skeletonInstance->getRootAnimNode()));
}

const VertexData* Entity::findBlendedVertexData(const VertexData* original)
{
    if (original == mesh->sharedVertexData)
        return skeletonInstance ? skelAnimVertexData : softwareVertexAnimVertexData;
    for (SubEntity* sub : subEntityList)
        if (original == sub->getSubMesh()->vertexData)
            return skeletonInstance ? sub->skelAnimVertexData : sub->softwareVertexAnimVertexData;
    throw ExceptionFactory::create<Exception::ERR_ITEM_NOT_FOUND>(
        "Cannot find blended version of the vertex data specified." + nameTag(), "Entity::findBlendedVertexData", kFile,
        1917);
}

void Entity::reevaluateVertexProcessing()
{
    hardwareAnimation = false;
    vertexProgramInUse = false;
    bool first = true;
    for (SubEntity* sub : subEntityList)
    {
        if (!sub->isVisible())
            continue;
        const MaterialPtr& material = sub->getMaterial();
        if (!material)
            continue;
        material->load(false);
        const Technique* technique = material->getBestTechnique(0, sub);
        if (!technique || technique->getNumPasses() == 0)
            continue;
        const Pass* pass = technique->getPass(0);
        if (!pass->hasVertexProgram())
            continue;
        const GpuProgram* program = pass->getVertexProgram().get();
        vertexProgramInUse = true;
        auto combine = [&](bool flag)
        {
            hardwareAnimation = first ? flag : hardwareAnimation && flag;
            first = false;
        };
        if (skeletonInstance)
            combine(program->isSkeletalAnimationIncluded());
        SubMesh* subMesh = sub->getSubMesh();
        const int type =
            subMesh->useSharedVertices ? mesh->getSharedVertexDataAnimationType() : subMesh->getVertexAnimationType();
        if (type == 1)
            combine(program->isMorphAnimationIncluded());
        else if (type == 2)
        {
            const bool wasFirst = first;
            combine(program->isPoseAnimationIncluded());
            uint16_t& poses = subMesh->useSharedVertices ? hardwarePoseCount : sub->hardwarePoseCount;
            poses =
                wasFirst ? program->getNumberOfPosesIncluded() : std::max(poses, program->getNumberOfPosesIncluded());
        }
    }
    if (skeletonInstance && !hardwareAnimation)
    {
        size_t largest = 0;
        for (const SubMesh* subMesh : mesh->getSubMeshes())
        {
            const VertexBoneAssignments& assignments =
                subMesh->useSharedVertices ? mesh->sharedBoneAssignments : subMesh->boneAssignments;
            largest = std::max(largest, assignments.getBlendIndexToBoneIndexMap().size());
        }
        if (LogManager* logs = LogManager::getSingletonPtr())
            logs->logMessage(LML_WARNING, "Entity[" + getName().toString() + "]Mesh[" + mesh->getName().toString() +
                                              "]没有启用硬件骨骼，最多用到[" + StringConverter::toString(largest) +
                                              "]个蒙皮骨头");
    }
    if (animationState)
        frameAnimationLastUpdated = animationState->getDirtyFrameNumber() - 1;
}

bool Entity::tempSkelAnimBuffersBound(bool requestNormals) const
{
    if (skelAnimVertexData && !tempSkelAnimInfo.buffersCheckedOut(true, requestNormals))
        return false;
    for (const SubEntity* sub : subEntityList)
        if (sub->isVisible() && sub->skelAnimVertexData &&
            !sub->tempSkelAnimInfo.buffersCheckedOut(true, requestNormals))
            return false;
    return true;
}

bool Entity::tempVertexAnimBuffersBound() const
{
    if (mesh->sharedVertexData && mesh->getSharedVertexDataAnimationType() != 0 &&
        !tempVertexAnimInfo.buffersCheckedOut(true, false))
        return false;
    for (const SubEntity* sub : subEntityList)
    {
        const SubMesh* subMesh = sub->getSubMesh();
        if (!subMesh->useSharedVertices && const_cast<SubMesh*>(subMesh)->getVertexAnimationType() != 0 &&
            !sub->tempVertexAnimInfo.buffersCheckedOut(true, false))
            return false;
    }
    return true;
}

void Entity::checkoutVertexAnimTempBuffers(bool hardware)
{
    auto checkout = [&](TempBlendedBufferInfo& info, VertexData* data)
    {
        info.bindPositions = true;
        info.bindNormals = false;
        if (!info.destPositionBuffer && info.srcPositionBuffer)
            info.destPositionBuffer = HardwareBufferManager::getSingleton().allocateVertexBufferCopy(
                info.srcPositionBuffer, HardwareBufferManager::BLT_AUTOMATIC_RELEASE, &info);
        info.bindTempCopies(data, hardware);
    };
    if (softwareVertexAnimVertexData && mesh->getSharedVertexDataAnimationType() != 0)
        checkout(tempVertexAnimInfo, softwareVertexAnimVertexData);
    for (SubEntity* sub : subEntityList)
        if (sub->isVisible() && sub->softwareVertexAnimVertexData && sub->getSubMesh()->getVertexAnimationType() != 0)
            checkout(sub->tempVertexAnimInfo, sub->softwareVertexAnimVertexData);
}

void Entity::updateAnimation()
{
    if (!initialised)
        return;
    Root* root = Root::getSingletonPtr();
    SceneManager* sm = root ? root->_getCurrentSceneManager() : nullptr;
    const bool hwAnimation = hardwareAnimation;
    const bool stencilShadows = getCastShadows() && hasEdgeList() && sm && sm->isShadowTechniqueStencilBased();
    const bool softwareAnimation = !hwAnimation || stencilShadows || softwareAnimationRequests > 0;
    const bool blendNormals = !hwAnimation || softwareAnimationNormalsRequests > 0;
    const unsigned long dirtyFrame = animationState ? animationState->getDirtyFrameNumber() : 0;

    AnimNode* root_node = skeletonInstance ? skeletonInstance->getRootAnimNode() : nullptr;
    const bool work = (root_node && root_node->isChanged()) || frameAnimationLastUpdated != dirtyFrame ||
                      (skeletonInstance && skeletonInstance->getSkeleton()->getManualBonesDirty()) ||
                      (softwareAnimation && mesh->hasVertexAnimation() && !tempVertexAnimBuffersBound()) ||
                      (softwareAnimation && skeletonInstance && !tempSkelAnimBuffersBound(blendNormals));
    if (work)
    {
        if (mesh->hasVertexAnimation())
        {
            if (softwareAnimation)
                checkoutVertexAnimTempBuffers(hwAnimation);
            applyVertexAnimation(hwAnimation, stencilShadows);
        }
        if (skeletonInstance)
        {
            cacheBoneMatrices();
            if (softwareAnimation)
                softwareSkinning(hwAnimation, blendNormals);
        }
        if (childObjectList && !childObjectList->empty() && parentNode)
            parentNode->needUpdate();
        frameAnimationLastUpdated = dirtyFrame;
    }
    if (skeletonInstance)
    {
        const uint32_t frame = currentFrame();
        if (frameTagPointsLastUpdated != frame)
        {
            skeletonInstance->_updateTagPoints();
            frameTagPointsLastUpdated = frame;
        }
    }
}

void Entity::cacheBoneMatrices()
{
    const uint32_t frame = currentFrame();
    if (*frameBonesLastUpdated == frame)
        return;
    if (!skeletonPoseFrozen)
    {
        if (skeletonInstance->getRootAnimNode())
            skeletonInstance->_applyRootAnimNode();
        else if (animationState)
            skeletonInstance->setAnimationState(*animationState);
    }
    skeletonInstance->_getBoneMatrices(boneMatrices);
    *frameBonesLastUpdated = frame;
}

void Entity::softwareSkinning(bool suppressUpload, bool blendNormals)
{
    const Matrix4* blendMatrices[256];
    if (skelAnimVertexData)
    {
        tempSkelAnimInfo.checkoutTempCopies(true, blendNormals);
        tempSkelAnimInfo.bindTempCopies(skelAnimVertexData, suppressUpload);
        Mesh::prepareMatricesForVertexBlend(blendMatrices, boneMatrices,
                                            mesh->sharedBoneAssignments.getBlendIndexToBoneIndexMap());
        const VertexData* source =
            mesh->getSharedVertexDataAnimationType() != 0 ? softwareVertexAnimVertexData : mesh->sharedVertexData;
        Mesh::softwareVertexBlend(source, skelAnimVertexData, blendMatrices, blendNormals);
    }
    for (SubEntity* sub : subEntityList)
    {
        if (!sub->isVisible() || !sub->skelAnimVertexData)
            continue;
        SubMesh* subMesh = sub->getSubMesh();
        const VertexData* source =
            subMesh->getVertexAnimationType() != 0 ? sub->softwareVertexAnimVertexData : subMesh->vertexData;
        const VertexDeclaration* decl = source->vertexDeclaration;
        if (!decl->findElementBySemantic(VES_BLEND_INDICES) || !decl->findElementBySemantic(VES_BLEND_WEIGHTS))
            continue;
        sub->tempSkelAnimInfo.checkoutTempCopies(true, blendNormals);
        sub->tempSkelAnimInfo.bindTempCopies(sub->skelAnimVertexData, suppressUpload);
        Mesh::prepareMatricesForVertexBlend(blendMatrices, boneMatrices,
                                            subMesh->boneAssignments.getBlendIndexToBoneIndexMap());
        Mesh::softwareVertexBlend(source, sub->skelAnimVertexData, blendMatrices, blendNormals);
    }
}

void Entity::initHardwareAnimationElements(VertexData* vertexData, uint16_t numberOfElements)
{
    if (vertexData->hwAnimationDataList.size() < numberOfElements)
        vertexData->allocateHardwareAnimationElements(numberOfElements);
    for (VertexData::HardwareAnimationData& d : vertexData->hwAnimationDataList)
        d.parametric = 0.0f;
    vertexData->hwAnimDataItemsUsed = 0;
}

void Entity::applyVertexAnimation(bool hardware, bool stencilShadows)
{
    const bool software = !hardware || stencilShadows || softwareAnimationRequests > 0;
    std::vector<HardwareVertexBufferSharedPtr> suppressed;
    const int sharedType = mesh->sharedVertexData ? mesh->getSharedVertexDataAnimationType() : 0;
    if (hardware)
    {
        if (hardwareVertexAnimVertexData && sharedType != 0)
            initHardwareAnimationElements(hardwareVertexAnimVertexData, sharedType == 2 ? hardwarePoseCount : 1);
        for (SubEntity* sub : subEntityList)
        {
            SubMesh* subMesh = sub->getSubMesh();
            const int type = subMesh->useSharedVertices ? 0 : subMesh->getVertexAnimationType();
            if (type != 0 && sub->hardwareVertexAnimVertexData)
                initHardwareAnimationElements(sub->hardwareVertexAnimVertexData,
                                              type == 2 ? sub->hardwarePoseCount : 1);
        }
    }
    else
    {
        auto suppress = [&](VertexData* data)
        {
            if (HardwareVertexBufferSharedPtr buffer = data ? positionBufferOf(data) : HardwareVertexBufferSharedPtr())
            {
                buffer->suppressHardwareUpdate(true);
                suppressed.push_back(buffer);
            }
        };
        if (sharedType == 2)
            suppress(softwareVertexAnimVertexData);
        for (SubEntity* sub : subEntityList)
            if (!sub->getSubMesh()->useSharedVertices && sub->getSubMesh()->getVertexAnimationType() == 2)
                suppress(sub->softwareVertexAnimVertexData);
    }
    vertexAnimationAppliedThisFrame = false;
    for (SubEntity* sub : subEntityList)
        sub->_markBuffersUnusedForAnimation();
    if (animationState)
        for (AnimationState* state : animationState->getEnabledAnimationStates())
            if (Animation* animation = mesh->_getAnimationImpl(state->getAnimationName()))
                animation->apply(this, state->getTimePosition(), state->getWeight(), software, hardware);
    restoreBuffersForUnusedAnimation(hardware);
    for (HardwareVertexBufferSharedPtr& buffer : suppressed)
        buffer->suppressHardwareUpdate(false);
}

void Entity::restoreBuffersForUnusedAnimation(bool hardware)
{
    const VertexData* shared = mesh->sharedVertexData;
    if (shared)
    {
        const int type = mesh->getSharedVertexDataAnimationType();
        if (!vertexAnimationAppliedThisFrame && (!hardware || type == 1) && softwareVertexAnimVertexData)
        {
            const VertexElement* pos = shared->vertexDeclaration->findElementBySemantic(VES_POSITION);
            const VertexElement* target =
                softwareVertexAnimVertexData->vertexDeclaration->findElementBySemantic(VES_POSITION);
            if (pos && target)
                softwareVertexAnimVertexData->vertexBufferBinding->setBinding(
                    target->getSource(), shared->vertexBufferBinding->getBuffer(pos->getSource()));
        }
        if (hardware && type == 2 && hardwareVertexAnimVertexData)
            bindMissingHardwarePoseBuffers(shared, hardwareVertexAnimVertexData);
    }
    for (SubEntity* sub : subEntityList)
        sub->_restoreBuffersForUnusedAnimation(hardware);
}

void SubEntity::_restoreBuffersForUnusedAnimation(bool hardware)
{
    if (subMesh->useSharedVertices)
        return;
    const int type = subMesh->getVertexAnimationType();
    if (type == 0)
        return;
    const VertexData* original = subMesh->vertexData;
    if (!vertexAnimationAppliedThisFrame && (!hardware || type == 1) && softwareVertexAnimVertexData)
    {
        const VertexElement* pos = original->vertexDeclaration->findElementBySemantic(VES_POSITION);
        const VertexElement* target =
            softwareVertexAnimVertexData->vertexDeclaration->findElementBySemantic(VES_POSITION);
        if (pos && target)
            softwareVertexAnimVertexData->vertexBufferBinding->setBinding(
                target->getSource(), original->vertexBufferBinding->getBuffer(pos->getSource()));
    }
    if (hardware && type == 2 && hardwareVertexAnimVertexData)
        Entity::bindMissingHardwarePoseBuffers(original, hardwareVertexAnimVertexData);
}

void Entity::bindMissingHardwarePoseBuffers(const VertexData* srcData, VertexData* destData)
{
    const HardwareVertexBufferSharedPtr position = positionBufferOf(srcData);
    for (const VertexData::HardwareAnimationData& d : destData->hwAnimationDataList)
        if (d.targetVertexElement && !destData->vertexBufferBinding->isBufferBound(d.targetVertexElement->getSource()))
            destData->vertexBufferBinding->setBinding(d.targetVertexElement->getSource(), position);
}

void Entity::prepareTempBlendBuffers()
{
    delete skelAnimVertexData;
    skelAnimVertexData = nullptr;
    delete softwareVertexAnimVertexData;
    softwareVertexAnimVertexData = nullptr;
    delete hardwareVertexAnimVertexData;
    hardwareVertexAnimVertexData = nullptr;
    if (!mesh)
        return;
    if (mesh->hasVertexAnimation() && mesh->sharedVertexData && mesh->getSharedVertexDataAnimationType() != 0)
    {
        softwareVertexAnimVertexData = mesh->sharedVertexData->clone(false);
        hardwareVertexAnimVertexData = mesh->sharedVertexData->clone(false);
        tempVertexAnimInfo.extractFrom(softwareVertexAnimVertexData);
    }
    if (skeletonInstance && mesh->sharedVertexData)
    {
        skelAnimVertexData = cloneVertexDataRemoveBlendInfo(mesh->sharedVertexData);
        tempSkelAnimInfo.extractFrom(skelAnimVertexData);
    }
    for (SubEntity* sub : subEntityList)
        sub->prepareTempBlendBuffers();
    preparedForShadowVolumes = mesh->isPreparedForShadowVolumes();
}

VertexData* Entity::cloneVertexDataRemoveBlendInfo(const VertexData* source)
{
    VertexData* copy = source->clone(false);
    const VertexElement* indices = source->vertexDeclaration->findElementBySemantic(VES_BLEND_INDICES);
    const VertexElement* weights = source->vertexDeclaration->findElementBySemantic(VES_BLEND_WEIGHTS);
    if (indices)
        copy->vertexBufferBinding->unsetBinding(indices->getSource());
    if (weights && (!indices || weights->getSource() != indices->getSource()))
        copy->vertexBufferBinding->unsetBinding(weights->getSource());
    copy->vertexDeclaration->removeElement(VES_BLEND_INDICES);
    copy->vertexDeclaration->removeElement(VES_BLEND_WEIGHTS);
    copy->closeGapsInBindings();
    return copy;
}

Entity::EntityShadowRenderable::EntityShadowRenderable(Entity* parent, HardwareIndexBufferSharedPtr* indexBuffer,
                                                       const VertexData* vertexData, bool createSeparateLightCap,
                                                       SubEntity* subEntity, bool isLightCap)
    : parent(parent), currentVertexData(vertexData), subEntity(subEntity)
{
    renderOp.indexData = new IndexData();
    renderOp.indexData->indexBuffer = *indexBuffer;
    renderOp.indexData->indexStart = 0;
    renderOp.vertexData = new VertexData();
    renderOp.vertexData->vertexDeclaration->addElement(0, 0, VET_FLOAT3, VES_POSITION);
    const VertexElement* pos = vertexData->vertexDeclaration->findElementBySemantic(VES_POSITION);
    originalPosBufferBinding = pos->getSource();
    positionBuffer = vertexData->vertexBufferBinding->getBuffer(originalPosBufferBinding);
    renderOp.vertexData->vertexBufferBinding->setBinding(0, positionBuffer);
    if (vertexData->hardwareShadowVolWBuffer)
    {
        renderOp.vertexData->vertexDeclaration->addElement(1, 0, VET_FLOAT1, VES_TEXTURE_COORDINATES, 0);
        wBuffer = vertexData->hardwareShadowVolWBuffer;
        renderOp.vertexData->vertexBufferBinding->setBinding(1, wBuffer);
    }
    renderOp.vertexData->vertexStart = vertexData->vertexStart;
    renderOp.vertexData->vertexCount = isLightCap ? vertexData->vertexCount : vertexData->vertexCount * 2;
    if (!isLightCap && createSeparateLightCap)
        lightCap = new EntityShadowRenderable(parent, indexBuffer, vertexData, false, subEntity, true);
}

Entity::EntityShadowRenderable::~EntityShadowRenderable()
{
    positionBuffer.setNull();
    wBuffer.setNull();
}

void Entity::EntityShadowRenderable::getWorldTransforms(Matrix4* xform) const
{
    *xform = parent->_getParentNodeFullTransform();
}

void Entity::EntityShadowRenderable::rebindPositionBuffer(const VertexData* vertexData, bool force)
{
    if (force || currentVertexData != vertexData)
    {
        currentVertexData = vertexData;
        positionBuffer = vertexData->vertexBufferBinding->getBuffer(originalPosBufferBinding);
        renderOp.vertexData->vertexBufferBinding->setBinding(0, positionBuffer);
        if (lightCap)
            static_cast<EntityShadowRenderable*>(lightCap)->rebindPositionBuffer(vertexData, force);
    }
}

bool Entity::EntityShadowRenderable::isVisible() const
{
    return subEntity ? subEntity->isVisible() : true;
}

ShadowRenderableListIterator Entity::getShadowVolumeRenderableIterator(int shadowTechnique, const Light* light,
                                                                       HardwareIndexBufferSharedPtr* indexBuffer,
                                                                       bool extrude, Real extrusionDistance,
                                                                       unsigned long flags)
{
    if (meshLodIndex > 0 && mesh->isLodManual())
    {
        Entity* lod = getCurrentLodEntity();
        if (lod != this)
        {
            if (skeletonInstance && lod->skeletonInstance && animationState && lod->animationState &&
                animationState != lod->animationState)
                animationState->copyMatchingState(lod->animationState);
            return lod->getShadowVolumeRenderableIterator(shadowTechnique, light, indexBuffer, extrude,
                                                          extrusionDistance, flags);
        }
    }
    if (!preparedForShadowVolumes)
    {
        mesh->prepareForShadowVolume();
        if (animationState)
            frameAnimationLastUpdated = animationState->getDirtyFrameNumber() - 1;
        prepareTempBlendBuffers();
    }
    const bool hasAnimation = skeletonInstance || mesh->hasVertexAnimation();
    if (hasAnimation)
        updateAnimation();
    const Vector4 lightPos =
        parentNode ? parentNode->_getFullTransform().inverseAffine() * light->getAs4DVector() : light->getAs4DVector();
    EdgeData* edgeList = getEdgeList();
    if (!edgeList)
        return ShadowRenderableListIterator(shadowRenderables);
    const bool init = shadowRenderables.empty();
    if (init)
        shadowRenderables.resize(edgeList->edgeGroups.size(), nullptr);
    bool sharedUpdated = false;
    for (size_t i = 0; i < edgeList->edgeGroups.size() && i < shadowRenderables.size(); ++i)
    {
        EdgeData::EdgeGroup& group = edgeList->edgeGroups[i];
        const VertexData* data = hasAnimation ? findBlendedVertexData(group.vertexData) : group.vertexData;
        if (!data)
            data = group.vertexData;
        auto*& renderable = reinterpret_cast<EntityShadowRenderable*&>(shadowRenderables[i]);
        if (init || !renderable)
            renderable = new EntityShadowRenderable(this, indexBuffer, data, vertexProgramInUse || !extrude,
                                                    findSubEntityForVertexData(group.vertexData));
        else
            renderable->rebindPositionBuffer(data, hasAnimation);
        const HardwareVertexBufferSharedPtr& position = renderable->getPositionBuffer();
        const bool isShared = group.vertexData == mesh->sharedVertexData;
        // Only a buffer holding both halves can be extruded.
        const bool doubled = position->getSizeInBytes() >= data->vertexCount * 2 * 3 * sizeof(float);
        if (hasAnimation && (!isShared || !sharedUpdated))
        {
            edgeList->updateFaceNormals(group.vertexSet, position);
            if (!extrude && doubled)
            {
                const size_t floats = data->vertexCount * 3;
                auto* p = static_cast<float*>(position->lock(HardwareBuffer::HBL_NORMAL));
                std::memcpy(p + floats, p, floats * sizeof(float));
                position->unlock();
            }
            if (isShared)
                sharedUpdated = true;
        }
        if (extrude && doubled)
            extrudeVertices(position, data->vertexCount, lightPos, extrusionDistance);
        position->suppressHardwareUpdate(false);
    }
    updateEdgeListLightFacing(edgeList, lightPos);
    generateShadowVolume(edgeList, *indexBuffer, light, shadowRenderables, flags);
    return ShadowRenderableListIterator(shadowRenderables);
}

} // namespace Vela
