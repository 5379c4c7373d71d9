#include "vela/OptimiseGeometryBucket.h"

#include "vela/HardwareBufferManager.h"
#include "vela/MaterialManager.h"
#include "vela/VertexBoneAssignments.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>

namespace Vela
{

namespace
{
std::atomic<int> materialCopyCounter{0};

uint16_t distortionSchemeIndex()
{
    static const uint16_t index = MaterialManager::getSingleton().getSchemeIndex(TVelaName("DistortionAndGlow"));
    return index;
}

bool usesHardwareSkinning(const MaterialPtr& material, uint16_t skipScheme)
{
    if (!material)
        return false;
    for (const Technique* t : material->getTechniques())
    {
        if (t->getSchemeIndex() == skipScheme)
            continue;
        for (const Pass* p : t->getPasses())
            if (p->hasVertexProgram() && p->getVertexProgram()->isSkeletalAnimationIncluded())
                return true;
    }
    return false;
}

// One element of the merged declaration before offsets are packed.
struct MergedElement
{
    uint16_t source;
    VertexElementType type;
    VertexElementSemantic semantic;
    uint16_t index;
};

void rebuildDeclaration(VertexDeclaration* decl, std::vector<MergedElement>& elements)
{
    std::stable_sort(elements.begin(), elements.end(),
                     [](const MergedElement& a, const MergedElement& b)
                     {
                         if (a.source != b.source)
                             return a.source < b.source;
                         if (a.semantic != b.semantic)
                             return a.semantic < b.semantic;
                         return a.index < b.index;
                     });
    decl->removeAllElements();
    size_t offsets[2] = {0, 0};
    for (const MergedElement& e : elements)
    {
        decl->insertElement(uint16_t(decl->getElementCount()), e.source, offsets[e.source], e.type, e.semantic,
                            e.index);
        offsets[e.source] += VertexElement::getTypeSize(e.type);
    }
}

// Read locks on source buffers, released however the build ends.
struct ReadLocks
{
    std::vector<HardwareVertexBuffer*> buffers;
    ~ReadLocks()
    {
        for (HardwareVertexBuffer* b : buffers)
            if (b->isLocked())
                b->unlock();
    }
};
} // namespace

void GeometryResult::release()
{
    if (ownsIndexData)
    {
        delete indexData;
        indexData = nullptr;
        ownsIndexData = false;
    }
    if (ownsVertexData)
    {
        delete vertexData;
        vertexData = nullptr;
        ownsVertexData = false;
    }
    if (ownsMaterial)
    {
        if (material)
            if (MaterialManager* materials = MaterialManager::getSingletonPtr())
                materials->remove(material->getName());
        material.setNull();
        ownsMaterial = false;
    }
    if (ownsBoneAssignments)
    {
        delete boneAssignments;
        boneAssignments = nullptr;
        ownsBoneAssignments = false;
    }
    // Without a texture manager there is no atlas texture to give back.
    atlasTexture = TVelaName();
}

BatchOptimiseResult::~BatchOptimiseResult()
{
    for (GeometryResult& r : results)
        r.release();
}

bool OptimiseGeometryBucket::copyIndices(const HardwareIndexBufferSharedPtr& target)
{
    const bool wide = target->getType() == HardwareIndexBuffer::IT_32BIT;
    auto* dest = static_cast<unsigned char*>(target->lock(HardwareBuffer::HBL_DISCARD));
    size_t written = 0;
    bool ok = true;
    for (const Geometry& g : geometries)
    {
        size_t first = 0;
        for (const CommonGeometry& c : commonGeometries)
            if (c.vertexData == g.vertexData && c.boneAssignments == g.boneAssignments)
                first = c.firstVertex;
        const IndexData* src = g.indexData;
        if (!src || !src->indexBuffer || src->indexStart + src->indexCount > src->indexBuffer->getNumIndexes())
        {
            ok = false;
            break;
        }
        const bool srcWide = src->indexBuffer->getType() == HardwareIndexBuffer::IT_32BIT;
        const auto* from = static_cast<const unsigned char*>(src->indexBuffer->lock(HardwareBuffer::HBL_READ_ONLY));
        for (size_t i = 0; i < src->indexCount; ++i)
        {
            const size_t at = src->indexStart + i;
            uint32_t value =
                srcWide ? reinterpret_cast<const uint32_t*>(from)[at] : reinterpret_cast<const uint16_t*>(from)[at];
            value += uint32_t(first);
            if (wide)
                reinterpret_cast<uint32_t*>(dest)[written++] = value;
            else
                reinterpret_cast<uint16_t*>(dest)[written++] = uint16_t(value);
        }
        src->indexBuffer->unlock();
    }
    target->unlock();
    return ok;
}

int OptimiseGeometryBucket::buildGeometry()
{
    if (geometries.size() == 1)
        static_cast<Geometry&>(result) = geometries.front();
    const uint16_t skipScheme = distortionSchemeIndex();
    size_t totalIndexCount = 0;
    bool hardwareSkinning = false;
    for (const Geometry& g : geometries)
    {
        const bool known =
            std::any_of(commonGeometries.begin(), commonGeometries.end(),
                        [&](const CommonGeometry& c)
                        { return c.vertexData == g.vertexData && c.boneAssignments == g.boneAssignments; });
        if (!known)
            commonGeometries.push_back(CommonGeometry{
                g.vertexData,
                g.boneAssignments,
                g.vertexData ? g.vertexData->vertexDeclaration->findElementBySemantic(VES_TEXTURE_COORDINATES)
                             : nullptr,
                {},
                0});
        totalIndexCount += g.indexData ? g.indexData->indexCount : 0;
        hardwareSkinning = hardwareSkinning || usesHardwareSkinning(g.material, skipScheme);
    }

    if (key.material)
    {
        const TVelaName& base = key.material->getName();
        const NameEntry* entry = base.getEntry();
        const String text = entry && base.getIndex() ? String(entry->getText(), size_t(entry->getNameLength())) : "";
        result.material = key.material->clone(TVelaName(text + "_dynamic", ++materialCopyCounter, NAME_ADD));
        result.ownsMaterial = true;
    }
    if (key.textureBatch && !key.textureBatch->mergedTexture.isEmpty() && result.material)
    {
        result.atlasTexture = key.textureBatch->mergedTexture;
        for (Technique* t : result.material->getTechniques())
        {
            if (t->getSchemeIndex() == skipScheme)
                continue;
            for (Pass* p : t->getPasses())
                if (p->getNumTextureUnitStates() > 0 && p->getTextureUnitState(0)->getTextureCoordSet() == 0)
                    p->getTextureUnitState(0)->setTextureName(result.atlasTexture);
        }
    }
    if (geometries.size() == 1)
        return BUILD_OK;

    result.indexData = new IndexData();
    result.ownsIndexData = true;
    result.indexData->indexStart = 0;
    result.indexData->indexCount = totalIndexCount;
    result.operationType = key.operationType;
    result.renderNumber = key.renderNumber;

    HardwareBufferManager& buffers = HardwareBufferManager::getSingleton();
    bool indicesCopied = true;
    try
    {
        if (commonGeometries.size() >= 2)
        {
            if (hardwareSkinning)
            {
                result.release();
                return BUILD_NOT_MERGEABLE;
            }
            for (const CommonGeometry& c : commonGeometries)
                if (!c.vertexData)
                {
                    result.release();
                    return BUILD_INDEX_COPY_FAILED;
                }
            ReadLocks locks;
            size_t vertexCount = 0;
            for (CommonGeometry& c : commonGeometries)
            {
                c.firstVertex = vertexCount;
                vertexCount += c.vertexData->vertexCount;
                for (const auto& binding : c.vertexData->vertexBufferBinding->getBindings())
                {
                    c.lockedBuffers.push_back(binding.second->lock(HardwareBuffer::HBL_READ_ONLY));
                    locks.buffers.push_back(binding.second.get());
                }
            }
            auto* merged = new VertexData();
            result.vertexData = merged;
            result.ownsVertexData = true;
            merged->vertexCount = vertexCount;

            std::vector<MergedElement> elements;
            for (const CommonGeometry& c : commonGeometries)
            {
                for (const VertexElement& e : c.vertexData->vertexDeclaration->getElements())
                {
                    const VertexElementSemantic sem = e.getSemantic();
                    if (sem == VES_BLEND_WEIGHTS || sem == VES_BLEND_INDICES)
                        continue;
                    auto present = std::find_if(elements.begin(), elements.end(),
                                                [&](const MergedElement& m)
                                                { return m.semantic == sem && m.index == e.getIndex(); });
                    if (present != elements.end())
                    {
                        if (present->type < e.getType())
                            present->type = e.getType();
                        continue;
                    }
                    const uint16_t source = (sem == VES_POSITION || sem == VES_NORMAL) ? 0 : 1;
                    elements.push_back(MergedElement{source, e.getType(), sem, e.getIndex()});
                }
                rebuildDeclaration(merged->vertexDeclaration, elements);
            }

            const HardwareIndexBuffer::IndexType indexType =
                vertexCount < 65536 ? HardwareIndexBuffer::IT_16BIT : HardwareIndexBuffer::IT_32BIT;
            result.indexData->indexBuffer =
                buffers.createIndexBuffer(indexType, totalIndexCount, HardwareBuffer::HBU_STATIC, false);
            indicesCopied = copyIndices(result.indexData->indexBuffer);
            if (indicesCopied)
            {
                const uint16_t maxSource = merged->vertexDeclaration->getMaxSource();
                std::vector<unsigned char*> targets;
                std::vector<HardwareVertexBuffer*> written;
                ReadLocks writeLocks;
                for (uint16_t s = 0; s <= maxSource && merged->vertexDeclaration->getElementCount(); ++s)
                {
                    HardwareVertexBufferSharedPtr vb =
                        buffers.createVertexBuffer(merged->vertexDeclaration->getVertexSize(s), vertexCount,
                                                   HardwareBuffer::HBU_STATIC_WRITE_ONLY, false);
                    merged->vertexBufferBinding->setBinding(s, vb);
                    targets.push_back(static_cast<unsigned char*>(vb->lock(HardwareBuffer::HBL_DISCARD)));
                    writeLocks.buffers.push_back(vb.get());
                }
                for (const CommonGeometry& c : commonGeometries)
                {
                    size_t bufferIndex = 0;
                    for (const auto& binding : c.vertexData->vertexBufferBinding->getBindings())
                    {
                        const auto* src = static_cast<const unsigned char*>(c.lockedBuffers[bufferIndex++]);
                        const size_t srcStride = binding.second->getVertexSize();
                        for (const VertexElement& e :
                             c.vertexData->vertexDeclaration->findElementsBySource(binding.first))
                        {
                            const VertexElement* target =
                                merged->vertexDeclaration->findElementBySemantic(e.getSemantic(), e.getIndex());
                            if (!target)
                                continue;
                            const size_t dstStride = merged->vertexDeclaration->getVertexSize(target->getSource());
                            const size_t copy = std::min(e.getSize(), target->getSize());
                            for (size_t v = 0; v < c.vertexData->vertexCount; ++v)
                            {
                                unsigned char* dst = targets[target->getSource()] + (c.firstVertex + v) * dstStride +
                                                     target->getOffset();
                                std::memset(dst, 0, target->getSize());
                                std::memcpy(dst, src + (c.vertexData->vertexStart + v) * srcStride + e.getOffset(),
                                            copy);
                            }
                        }
                    }
                }
            }
            if (indicesCopied)
            {
                auto* assignments = new VertexBoneAssignments();
                result.boneAssignments = assignments;
                result.ownsBoneAssignments = true;
                for (const CommonGeometry& c : commonGeometries)
                    if (c.boneAssignments)
                        for (VertexBoneAssignment a : c.boneAssignments->getAssignments())
                        {
                            a.vertexIndex += uint32_t(c.firstVertex);
                            assignments->addBoneAssignment(a);
                        }
                if (!assignments->getAssignments().empty())
                    assignments->compile(TVelaName("动态合并模型"), merged);
            }
        }
        else
        {
            const CommonGeometry& only = commonGeometries.front();
            result.vertexData = only.vertexData;
            result.boneAssignments = only.boneAssignments;
            const HardwareIndexBuffer::IndexType indexType = only.vertexData && only.vertexData->vertexCount >= 65536
                                                                 ? HardwareIndexBuffer::IT_32BIT
                                                                 : HardwareIndexBuffer::IT_16BIT;
            result.indexData->indexBuffer =
                buffers.createIndexBuffer(indexType, totalIndexCount, HardwareBuffer::HBU_STATIC, false);
            indicesCopied = copyIndices(result.indexData->indexBuffer);
        }
    }
    catch (...)
    {
        // Nothing half built is handed on.
        result.release();
        throw;
    }
    if (!indicesCopied)
    {
        result.release();
        return BUILD_INDEX_COPY_FAILED;
    }
    return BUILD_OK;
}

} // namespace Vela
