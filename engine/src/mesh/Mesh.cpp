#pragma GCC diagnostic ignored "-Winvalid-offsetof"
#include "vela/Mesh.h"

#include "vela/BasicProperties.h"
#include "vela/Exception.h"
#include "vela/HardwareBufferManager.h"
#include "vela/LogManager.h"
#include "vela/MaterialManager.h"
#include "vela/MeshManager.h"
#include "vela/MeshSerializer.h"
#include "vela/ObjectContainerProperty.h"
#include "vela/OptimisedUtil.h"
#include "vela/PropertySet.h"
#include "vela/PropertySystem.h"
#include "vela/ResourceGroupManager.h"
#include "vela/Skeleton.h"
#include "vela/SkeletonManager.h"
#include "vela/Stream.h"
#include "vela/StringUtil.h"
#include "vela/VertexAnimationTrack.h"
#include "vela/VertexIndexData.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

namespace Vela
{

VELA_IMPLEMENT_CLASS(Mesh, "Mesh", Resource);

namespace
{
constexpr const char* kFile = "engine/3d/velanew/velamain/src/VelaMesh";

String meshTag(const Mesh* mesh)
{
    return " MeshName:[" + mesh->getName().toString() + "]";
}

void logLine(const String& text, LogMessageLevel level)
{
    if (LogManager* logs = LogManager::getSingletonPtr())
    {
        plat::CriticalSectionGuard guard(logs->getLock());
        logs->logMessage(text, level);
    }
}
} // namespace

Mesh::Mesh()
{
    meshLodUsageList.resize(1);
}

Mesh::Mesh(ResourceManager* creator, const TVelaName& meshName, ResourceHandle handle, bool isManualMesh,
           ManualResourceLoader* manualLoader)
    : Resource(creator, meshName, handle, isManualMesh, manualLoader)
{
    meshLodUsageList.resize(1);
}

Mesh::~Mesh()
{
    unload();
    removeAllPoses();
    removeAllAnimations();
    removeLodLevels();
    for (SubMesh* s : subMeshList)
        delete s;
    delete sharedVertexData;
}

bool Mesh::load(Stream&, Linker*)
{
    return false;
}

bool Mesh::save(Stream& stream)
{
    if (!VelaObject::save(stream))
        return false;
    stream.getSerialiser().writeName(TVelaName());
    stream.getSerialiser().writeName(getName());
    return true;
}

SubMesh* Mesh::createSubMesh()
{
    auto* sub = new SubMesh();
    sub->parent = this;
    subMeshList.push_back(sub);
    return sub;
}

SubMesh* Mesh::createSubMesh(const TVelaName& subName)
{
    SubMesh* sub = createSubMesh();
    nameSubMesh(subName, uint16_t(subMeshList.size() - 1));
    return sub;
}

void Mesh::nameSubMesh(const TVelaName& subName, uint16_t index)
{
    subMeshNameMap[subName] = index;
    const String text = subName.toString();
    if (text.size() < 3 || index >= subMeshList.size())
        return;
    if (std::tolower((unsigned char)text[0]) == 'c' && std::tolower((unsigned char)text[1]) == 'o' &&
        std::tolower((unsigned char)text[2]) == 'l')
    {
        SubMesh* sub = subMeshList[index];
        if (!sub->indexData->indexBuffer)
            return;
        // Collision parts are read by the game: their indices stay readable.
        IndexData* readable = sub->indexData->clone(true, true, HardwareBuffer::HBU_DYNAMIC);
        delete sub->indexData;
        sub->indexData = readable;
    }
}

SubMesh* Mesh::getSubMesh(uint16_t index) const
{
    if (index >= subMeshList.size())
        throw ExceptionFactory::create<Exception::ERR_INVALIDPARAMS>("Index out of bounds." + meshTag(this),
                                                                     "Mesh::getSubMesh", kFile, 139);
    return subMeshList[index];
}

uint16_t Mesh::_getSubMeshIndex(const TVelaName& subName) const
{
    auto it = subMeshNameMap.find(subName);
    if (it == subMeshNameMap.end())
        throw ExceptionFactory::create<Exception::ERR_ITEM_NOT_FOUND>(
            "No SubMesh named " + subName.toString() + " found." + meshTag(this), "Mesh::_getSubMeshIndex", kFile, 769);
    return it->second;
}

SubMesh* Mesh::getSubMesh(const TVelaName& subName) const
{
    return getSubMesh(_getSubMeshIndex(subName));
}

void Mesh::_setSubMeshLodFaceList(uint16_t subIdx, uint16_t level, IndexData* facedata)
{
    SubMesh* sub = subMeshList[subIdx];
    if (sub->mLodFaceList.size() < level)
        sub->mLodFaceList.resize(level, nullptr);
    sub->mLodFaceList[level - 1] = facedata;
}

VertexData* Mesh::getVertexDataByTrackHandle(uint16_t handle) const
{
    return handle == 0 ? sharedVertexData : getSubMesh(uint16_t(handle - 1))->vertexData;
}

void Mesh::_setBounds(const AxisAlignedBox& bounds, bool pad)
{
    if (bounds.isFinite())
        aabb.setExtents(bounds.getMinimum(), bounds.getMaximum());
    Vector3 mn = aabb.getMinimum(), mx = aabb.getMaximum();
    boundRadius = std::sqrt(std::max(mn.squaredLength(), mx.squaredLength()));
    if (pad)
    {
        const Real f = MeshManager::getSingletonPtr() ? MeshManager::getSingleton().getBoundsPaddingFactor() : 0.01f;
        const Vector3 d = mx - mn;
        mn -= d * f;
        mx += d * f;
        boundRadius += boundRadius * f;
    }
    aabb.setExtents(mn, mx);
}

void Mesh::setSkeletonName(const TVelaName& skelName)
{
    if (!skelName.isEmpty())
    {
        try
        {
            // Offline tools read meshes without a skeleton manager: the name is kept, nothing is loaded.
            SkeletonManager* skeletons = SkeletonManager::getSingletonPtr();
            SkeletonPtr loaded = skeletons ? skeletons->loadSkeleton(skelName) : SkeletonPtr();
            if (!(loaded == skeleton))
                skeleton = loaded;
        }
        catch (...)
        {
            skeleton.setNull();
            if (LogManager* logs = LogManager::getSingletonPtr())
                logs->logMessage("Unable to load skeleton " + skelName.toString() + " for Mesh " +
                                     getName().toString() + ". This Mesh will not be animated. " +
                                     "You can ignore this message if you are using an offline tool.",
                                 LML_NORMAL);
        }
    }
    else
    {
        skeleton.setNull();
        if (!skeletonName.isEmpty())
            if (SkeletonManager* skeletons = SkeletonManager::getSingletonPtr())
                skeletons->unloadUnreferenced(skeletonName, true);
    }
    skeletonName = skelName;
}

void Mesh::_notifySkeleton(const SkeletonPtr& pSkel)
{
    skeleton = pSkel;
    skeletonName = pSkel ? pSkel->getName() : TVelaName();
}

void Mesh::addBoneAssignment(const VertexBoneAssignment& vba)
{
    sharedBoneAssignments.addBoneAssignment(vba);
}

void Mesh::_compileBoneAssignments()
{
    const uint32_t bones = skeleton ? uint32_t(skeleton->getNumBones()) : 256;
    sharedBoneAssignments.setBoneLimit(bones);
    sharedBoneAssignments.compile(getName(), sharedVertexData);
    for (SubMesh* sub : subMeshList)
        if (!sub->useSharedVertices)
        {
            sub->boneAssignments.setBoneLimit(bones);
            sub->_compileBoneAssignments();
        }
}

void Mesh::_initAnimationState(AnimationStateSet* animSet)
{
    if (skeleton)
    {
        skeleton->_initAnimationState(animSet);
        _compileBoneAssignments();
    }
    for (auto& entry : animationsList)
    {
        bool present;
        {
            plat::CriticalSectionGuard guard(animSet->getLock());
            present = animSet->findAnimationState(entry.first) != nullptr;
        }
        if (!present)
            animSet->createAnimationState(entry.first, 0, entry.second->getLength());
    }
}

void Mesh::_refreshAnimationState(AnimationStateSet* animSet)
{
    if (skeleton)
        skeleton->_refreshAnimationState(animSet);
    for (auto& entry : animationsList)
    {
        AnimationState* state;
        {
            plat::CriticalSectionGuard guard(animSet->getLock());
            state = animSet->findAnimationState(entry.first);
        }
        if (!state)
        {
            animSet->createAnimationState(entry.first, 0, entry.second->getLength());
            continue;
        }
        const Real len = entry.second->getLength();
        state->setLength(len);
        state->setTimePosition(std::min(state->getTimePosition(), len));
    }
}

int Mesh::getSharedVertexDataAnimationType() const
{
    if (animationTypesDirty)
        _determineAnimationTypes();
    return sharedVertexDataAnimationType;
}

void Mesh::_determineAnimationTypes() const
{
    sharedVertexDataAnimationType = 0;
    for (SubMesh* sub : subMeshList)
        sub->_setVertexAnimationType(0);
    for (const auto& entry : animationsList)
        for (const auto& track : entry.second->getTracks())
        {
            const auto* vertexTrack = classCast<VertexAnimationTrack>(track.second);
            if (!vertexTrack)
                continue;
            const uint16_t handle = track.first;
            const int type = vertexTrack->getAnimationType();
            if (handle == 0)
            {
                if (sharedVertexDataAnimationType != 0 && sharedVertexDataAnimationType != type)
                    throw ExceptionFactory::create<Exception::ERR_INVALIDPARAMS>(
                        "Animation tracks for shared vertex data on mesh " + getName().toString() +
                            " try to mix vertex animation types, which is not allowed." + meshTag(this),
                        "Mesh::_determineAnimationTypes", kFile, 1751);
                sharedVertexDataAnimationType = type;
            }
            else
            {
                SubMesh* sub = getSubMesh(uint16_t(handle - 1));
                const int current = sub->getVertexAnimationTypeRaw();
                if (current != 0 && current != type)
                    throw ExceptionFactory::create<Exception::ERR_INVALIDPARAMS>(
                        "Animation tracks for dedicated vertex data " + std::to_string(handle - 1) + " on mesh " +
                            getName().toString() + " try to mix vertex animation types, which is not allowed." +
                            meshTag(this),
                        "Mesh::_determineAnimationTypes", kFile, 1768);
                sub->_setVertexAnimationType(type);
            }
        }
    animationTypesDirty = false;
}

Animation* Mesh::createAnimation(const TVelaName& animName, Real length)
{
    if (animationsList.count(animName))
        throw ExceptionFactory::create<Exception::ERR_DUPLICATE_ITEM>(
            "An animation with the name " + animName.toString() + " already exists." + meshTag(this),
            "Mesh::createAnimation", kFile, 1787);
    auto* anim = new Animation(animName, length);
    animationsList[animName] = anim;
    animationTypesDirty = true;
    return anim;
}

Animation* Mesh::getAnimation(uint16_t index) const
{
    auto it = animationsList.begin();
    std::advance(it, index);
    return it->second;
}

Animation* Mesh::_getAnimationImpl(const TVelaName& animName) const
{
    auto it = animationsList.find(animName);
    return it == animationsList.end() ? nullptr : it->second;
}

Animation* Mesh::getAnimation(const TVelaName& animName) const
{
    Animation* anim = _getAnimationImpl(animName);
    if (!anim)
        throw ExceptionFactory::create<Exception::ERR_ITEM_NOT_FOUND>(
            "No animation entry found named " + animName.toString() + meshTag(this), "Mesh::getAnimation", kFile, 1809);
    return anim;
}

void Mesh::removeAnimation(const TVelaName& animName)
{
    auto it = animationsList.find(animName);
    if (it == animationsList.end())
        throw ExceptionFactory::create<Exception::ERR_ITEM_NOT_FOUND>("No animation entry found named " +
                                                                          animName.toString() + " " + meshTag(this),
                                                                      "Mesh::getAnimation", kFile, 1859);
    delete it->second;
    animationsList.erase(it);
    animationTypesDirty = true;
}

void Mesh::removeAllAnimations()
{
    for (auto& entry : animationsList)
        delete entry.second;
    animationsList.clear();
    animationTypesDirty = true;
}

Pose* Mesh::createPose(uint16_t target, const TVelaName& poseName)
{
    auto* pose = new Pose(target, poseName);
    poseList.push_back(pose);
    return pose;
}

Pose* Mesh::getPose(uint16_t index) const
{
    if (index >= poseList.size())
        throw ExceptionFactory::create<Exception::ERR_INVALIDPARAMS>("Index out of bounds." + meshTag(this),
                                                                     "Mesh::getPose", kFile, 1905);
    return poseList[index];
}

Pose* Mesh::getPose(const TVelaName& poseName) const
{
    for (Pose* p : poseList)
        if (p->getName() == poseName)
            return p;
    throw ExceptionFactory::create<Exception::ERR_ITEM_NOT_FOUND>(
        "No pose called " + poseName.toString() + " found in Mesh " + getName().toString() + meshTag(this),
        "Mesh::getPose", kFile, 1923);
}

void Mesh::removePose(uint16_t index)
{
    if (index >= poseList.size())
        throw ExceptionFactory::create<Exception::ERR_INVALIDPARAMS>("Index out of bounds." + meshTag(this),
                                                                     "Mesh::removePose", kFile, 1933);
    delete poseList[index];
    poseList.erase(poseList.begin() + index);
}

void Mesh::removePose(const TVelaName& poseName)
{
    for (auto it = poseList.begin(); it != poseList.end(); ++it)
        if ((*it)->getName() == poseName)
        {
            delete *it;
            poseList.erase(it);
            return;
        }
    throw ExceptionFactory::create<Exception::ERR_ITEM_NOT_FOUND>(
        "No pose called " + poseName.toString() + " found in Mesh " + getName().toString() + meshTag(this),
        "Mesh::removePose", kFile, 1957);
}

void Mesh::removeAllPoses()
{
    for (Pose* p : poseList)
        delete p;
    poseList.clear();
}

void Mesh::softwareVertexBlend(const VertexData* src, const VertexData* target, const Matrix4* const* blendMatrices,
                               bool blendNormals)
{
    const VertexElement* srcPos = src->vertexDeclaration->findElementBySemantic(VES_POSITION);
    const VertexElement* srcNorm = src->vertexDeclaration->findElementBySemantic(VES_NORMAL);
    const VertexElement* blendIdx = src->vertexDeclaration->findElementBySemantic(VES_BLEND_INDICES);
    const VertexElement* blendWgt = src->vertexDeclaration->findElementBySemantic(VES_BLEND_WEIGHTS);
    const VertexElement* dstPos = target->vertexDeclaration->findElementBySemantic(VES_POSITION);
    const VertexElement* dstNorm = target->vertexDeclaration->findElementBySemantic(VES_NORMAL);
    if (!srcPos || !blendIdx || !blendWgt || !dstPos)
        return;
    const bool includeNormals = blendNormals && srcNorm && dstNorm;
    std::vector<HardwareBuffer*> locked;
    struct Unlock
    {
        std::vector<HardwareBuffer*>& list;
        ~Unlock()
        {
            for (HardwareBuffer* b : list)
                b->unlock();
        }
    } unlock{locked};
    auto lockRead = [&](const HardwareVertexBufferSharedPtr& b)
    {
        void* p = b->lock(HardwareBuffer::HBL_READ_ONLY);
        locked.push_back(b.get());
        return static_cast<unsigned char*>(p);
    };
    const HardwareVertexBufferSharedPtr& srcPosBuf = src->vertexBufferBinding->getBuffer(srcPos->getSource());
    unsigned char* pSrcPos = lockRead(srcPosBuf);
    unsigned char* pSrcNorm = nullptr;
    HardwareVertexBufferSharedPtr srcNormBuf;
    if (includeNormals)
    {
        srcNormBuf = src->vertexBufferBinding->getBuffer(srcNorm->getSource());
        pSrcNorm = srcNormBuf == srcPosBuf ? pSrcPos : lockRead(srcNormBuf);
    }
    const HardwareVertexBufferSharedPtr& idxBuf = src->vertexBufferBinding->getBuffer(blendIdx->getSource());
    unsigned char* pIdx = idxBuf == srcPosBuf ? pSrcPos : (srcNormBuf == idxBuf ? pSrcNorm : lockRead(idxBuf));
    const HardwareVertexBufferSharedPtr& wgtBuf = src->vertexBufferBinding->getBuffer(blendWgt->getSource());
    unsigned char* pWgt = wgtBuf == idxBuf ? pIdx : (wgtBuf == srcPosBuf ? pSrcPos : lockRead(wgtBuf));
    const HardwareVertexBufferSharedPtr& dstPosBuf = target->vertexBufferBinding->getBuffer(dstPos->getSource());
    HardwareVertexBufferSharedPtr dstNormBuf;
    if (includeNormals)
        dstNormBuf = target->vertexBufferBinding->getBuffer(dstNorm->getSource());
    auto lockWrite = [&](const HardwareVertexBufferSharedPtr& b, size_t written)
    {
        const HardwareBuffer::LockOptions options =
            b->getVertexSize() == written ? HardwareBuffer::HBL_DISCARD : HardwareBuffer::HBL_NORMAL;
        void* p = b->lock(options);
        locked.push_back(b.get());
        return static_cast<unsigned char*>(p);
    };
    const bool sharedDst = includeNormals && dstNormBuf == dstPosBuf;
    unsigned char* pDstPos = lockWrite(dstPosBuf, sharedDst ? 24 : 12);
    unsigned char* pDstNorm = nullptr;
    if (includeNormals)
        pDstNorm = sharedDst ? pDstPos : lockWrite(dstNormBuf, 12);
    const size_t vertices = std::min({target->vertexCount, srcPosBuf->getNumVertices(), dstPosBuf->getNumVertices()});
    OptimisedUtil::instance()->skinVertices(
        reinterpret_cast<const float*>(pSrcPos + srcPos->getOffset()),
        reinterpret_cast<float*>(pDstPos + dstPos->getOffset()),
        includeNormals ? reinterpret_cast<const float*>(pSrcNorm + srcNorm->getOffset()) : nullptr,
        includeNormals ? reinterpret_cast<float*>(pDstNorm + dstNorm->getOffset()) : nullptr,
        reinterpret_cast<const float*>(pWgt + blendWgt->getOffset()), pIdx + blendIdx->getOffset(), blendMatrices,
        srcPosBuf->getVertexSize(), dstPosBuf->getVertexSize(), includeNormals ? srcNormBuf->getVertexSize() : 0,
        includeNormals ? dstNormBuf->getVertexSize() : 0, wgtBuf->getVertexSize(), idxBuf->getVertexSize(),
        VertexElement::getTypeCount(blendWgt->getType()), vertices);
}

void Mesh::softwareVertexMorph(Real t, const HardwareVertexBufferSharedPtr& b1, const HardwareVertexBufferSharedPtr& b2,
                               VertexData* targetVertexData)
{
    const VertexElement* pos = targetVertexData->vertexDeclaration->findElementBySemantic(VES_POSITION);
    if (!pos)
        return;
    const HardwareVertexBufferSharedPtr& dest = targetVertexData->vertexBufferBinding->getBuffer(pos->getSource());
    const auto* p1 = static_cast<const float*>(b1->lock(HardwareBuffer::HBL_READ_ONLY));
    const float* p2 = b1 == b2 ? p1 : static_cast<const float*>(b2->lock(HardwareBuffer::HBL_READ_ONLY));
    auto* pd = static_cast<float*>(dest->lock(HardwareBuffer::HBL_DISCARD));
    const size_t count =
        std::min({targetVertexData->vertexCount, b1->getNumVertices(), b2->getNumVertices(), dest->getNumVertices()});
    OptimisedUtil::instance()->morphVertices(t, p1, p2, pd, count);
    dest->unlock();
    if (b1 != b2)
        b2->unlock();
    b1->unlock();
}

void Mesh::softwareVertexPoseBlend(Real weight, const std::map<uint32_t, Vector3>& vertexOffsetMap,
                                   VertexData* targetVertexData)
{
    if (weight == 0.0f)
        return;
    const VertexElement* pos = targetVertexData->vertexDeclaration->findElementBySemantic(VES_POSITION);
    if (!pos)
        return;
    const HardwareVertexBufferSharedPtr& buf = targetVertexData->vertexBufferBinding->getBuffer(pos->getSource());
    auto* base = static_cast<unsigned char*>(buf->lock(HardwareBuffer::HBL_NORMAL));
    // Offsets go where the buffer's layout puts each vertex's position; vertices outside it are left out.
    for (const auto& entry : vertexOffsetMap)
    {
        if (entry.first >= buf->getNumVertices())
            continue;
        auto* p = reinterpret_cast<float*>(base + size_t(entry.first) * buf->getVertexSize() + pos->getOffset());
        p[0] += entry.second.x * weight;
        p[1] += entry.second.y * weight;
        p[2] += entry.second.z * weight;
    }
    buf->unlock();
}

void Mesh::prepareMatricesForVertexBlend(const Matrix4** blendMatrices, const Matrix4* boneMatrices,
                                         const VertexBoneAssignments::IndexMap& indexMap)
{
    for (size_t i = 0; i < indexMap.size(); ++i)
        blendMatrices[i] = &boneMatrices[indexMap[i]];
}

void Mesh::setVertexBufferPolicy(HardwareBuffer::Usage usage, bool shadowBuffer)
{
    vertexBufferUsage = usage;
    vertexBufferShadowBuffer = shadowBuffer;
}

void Mesh::setIndexBufferPolicy(HardwareBuffer::Usage usage, bool shadowBuffer)
{
    indexBufferUsage = usage;
    indexBufferShadowBuffer = shadowBuffer;
}

void Mesh::updateMaterialForAllSubMeshes()
{
    for (SubMesh* sub : subMeshList)
        sub->updateMaterialUsingTextureAliases();
}

void Mesh::collectDependencies(std::set<TVelaName>& names) const
{
    MaterialManager* materials = MaterialManager::getSingletonPtr();
    for (const SubMesh* sub : subMeshList)
        if (materials && materials->resourceExists(sub->getMaterialName()))
            names.insert(sub->getMaterialName());
    if (!skeletonName.isEmpty())
        names.insert(skeletonName);
    names.insert(getName());
}

void Mesh::importFrom(DataStreamPtr& stream)
{
    MeshSerializer serializer;
    serializer.importMesh(stream, this);
    origin = stream->getName();
}

void Mesh::loadImpl()
{
    logLine("Mesh: Loading " + getName().toString() + ".", LML_NORMAL);
    ResourceGroupManager& groups = ResourceGroupManager::getSingleton();
    DataStreamPtr stream;
    try
    {
        stream = groups.openResource(getName());
    }
    catch (const Exception&)
    {
        logLine("载入Mesh[" + getName().toString() + "]失败，使用替代模型代替", LML_WARNING);
        stream = groups.openResource(TVelaName("NodeTrack.mesh"));
    }
    importFrom(stream);
    if (hasSkeleton())
    {
        try
        {
            _compileBoneAssignments();
        }
        catch (const Exception&)
        {
            unloadImpl();
            DataStreamPtr substitute = groups.openResource(TVelaName("NodeTrack.mesh"));
            importFrom(substitute);
        }
    }
    updateMaterialForAllSubMeshes();
    if (hasSkeleton())
        for (const auto& entry : subMeshNameMap)
        {
            if (entry.second >= subMeshList.size())
                continue;
            SubMesh* sub = subMeshList[entry.second];
            if (sub->useSharedVertices || !sub->vertexData)
                continue;
            const VertexDeclaration* decl = sub->vertexData->vertexDeclaration;
            if (!decl->findElementBySemantic(VES_BLEND_INDICES) || !decl->findElementBySemantic(VES_BLEND_WEIGHTS))
                logLine("Mesh [" + getName().toString() + "] has skeleton, but its submesh [" + entry.first.toString() +
                            "] has not VES_BLEND_INDICES or VES_BLEND_WEIGHTS in its vertexData.",
                        LML_WARNING);
        }
    logLine("Mesh: Loaded " + getName().toString() + ".", LML_NORMAL);
}

void Mesh::unloadImpl()
{
    for (SubMesh* sub : subMeshList)
        delete sub;
    delete sharedVertexData;
    sharedVertexData = nullptr;
    subMeshList.clear();
    subMeshNameMap.clear();
    removeLodLevels();
    preparedForShadowVolumes = false;
    removeAllAnimations();
    removeAllPoses();
    sharedBoneAssignments.clearBoneAssignments();
    setSkeletonName(TVelaName());
}

uint32_t Mesh::calculateSize() const
{
    size_t size = 0;
    if (sharedVertexData)
        for (const auto& entry : sharedVertexData->vertexBufferBinding->getBindings())
            size += entry.second->getSizeInBytes();
    for (const SubMesh* sub : subMeshList)
    {
        if (!sub->useSharedVertices && sub->vertexData)
            for (const auto& entry : sub->vertexData->vertexBufferBinding->getBindings())
                size += entry.second->getSizeInBytes();
        if (sub->indexData->indexBuffer)
            size += sub->indexData->indexBuffer->getSizeInBytes();
    }
    return uint32_t(size);
}

MeshPtr Mesh::clone(const TVelaName& newName) const
{
    MeshPtr newMesh = MeshManager::getSingleton().createManual(newName, nullptr);
    for (const SubMesh* sub : subMeshList)
    {
        SubMesh* n = newMesh->createSubMesh();
        n->setMaterialName(sub->getMaterialName());
        n->_setMaterialInitialised(sub->isMatInitialised());
        n->operationType = sub->operationType;
        n->useSharedVertices = sub->useSharedVertices;
        n->extremityPoints = sub->extremityPoints;
        if (!sub->useSharedVertices && sub->vertexData)
            n->vertexData = sub->vertexData->clone(true);
        delete n->indexData;
        n->indexData = sub->indexData->clone(true);
        n->boneAssignments.copyFrom(sub->boneAssignments);
        for (const auto& alias : sub->getTextureAliases())
            n->addTextureAlias(alias.first, alias.second);
        for (const IndexData* lod : sub->mLodFaceList)
            n->mLodFaceList.push_back(lod ? lod->clone(true) : nullptr);
    }
    if (sharedVertexData)
        newMesh->sharedVertexData = sharedVertexData->clone(true);
    newMesh->subMeshNameMap = subMeshNameMap;
    newMesh->sharedBoneAssignments.copyFrom(sharedBoneAssignments);
    newMesh->aabb = aabb;
    newMesh->boundRadius = boundRadius;
    newMesh->isLodManualFlag = isLodManualFlag;
    newMesh->numLods = numLods;
    newMesh->meshLodUsageList = meshLodUsageList;
    for (MeshLodUsage& usage : newMesh->meshLodUsageList)
        usage.edgeData = nullptr;
    newMesh->vertexBufferUsage = vertexBufferUsage;
    newMesh->indexBufferUsage = indexBufferUsage;
    newMesh->vertexBufferShadowBuffer = vertexBufferShadowBuffer;
    newMesh->indexBufferShadowBuffer = indexBufferShadowBuffer;
    newMesh->skeletonName = skeletonName;
    newMesh->skeleton = skeleton;
    newMesh->preparedForShadowVolumes = preparedForShadowVolumes;
    for (const auto& entry : animationsList)
    {
        Animation* copy = entry.second->clone(entry.first);
        auto& slot = newMesh->animationsList[entry.first];
        delete slot;
        slot = copy;
    }
    for (const Pose* p : poseList)
        newMesh->poseList.push_back(p->clone());
    newMesh->sharedVertexDataAnimationType = sharedVertexDataAnimationType;
    newMesh->animationTypesDirty = animationTypesDirty;
    newMesh->load();
    newMesh->touch();
    return newMesh;
}

struct MeshFields : Mesh
{
    static void registerAll()
    {
        const TVelaName cls("Mesh");
        auto set = std::make_unique<PropertySet>(cls);
        set->addProperty(new ObjectContainerProperty<SubMeshList>(VELA_FIELD_OFFSET(MeshFields, subMeshList), PF_HIDDEN,
                                                                  TVelaName("SubMesh"), cls, &SubMesh::sClassInfo));
        set->addProperty(
            new NameProperty(VELA_FIELD_OFFSET(MeshFields, skeletonName), PF_HIDDEN, TVelaName("SkeletonName"), cls));
        PropertySystem::getSingleton().registerPropertySet(set.get());
        set.release();
    }
};

void Mesh::registerProperties()
{
    MeshFields::registerAll();
}

void Mesh::unregisterProperties()
{
    if (PropertySystem* system = PropertySystem::getSingletonPtr())
        system->unregisterPropertySet(TVelaName("Mesh"));
}

} // namespace Vela
