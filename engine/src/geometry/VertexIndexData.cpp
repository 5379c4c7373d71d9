#include "vela/VertexIndexData.h"

#include "vela/Exception.h"
#include "vela/HardwareBufferManager.h"
#include "vela/RenderSystem.h"
#include "vela/Root.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <set>

namespace Vela
{

namespace
{
constexpr const char* kFile = "VelaHardwareVertexBuffer";

VertexDeclaration* newDeclaration()
{
    HardwareBufferManager* manager = HardwareBufferManager::getSingletonPtr();
    return manager ? manager->createVertexDeclaration() : new VertexDeclaration();
}

void deleteDeclaration(VertexDeclaration* decl)
{
    if (HardwareBufferManager* manager = HardwareBufferManager::getSingletonPtr())
        manager->destroyVertexDeclaration(decl);
    else
        delete decl;
}

VertexBufferBinding* newBinding()
{
    HardwareBufferManager* manager = HardwareBufferManager::getSingletonPtr();
    return manager ? manager->createVertexBufferBinding() : new VertexBufferBinding();
}

void deleteBinding(VertexBufferBinding* binding)
{
    if (HardwareBufferManager* manager = HardwareBufferManager::getSingletonPtr())
        manager->destroyVertexBufferBinding(binding);
    else
        delete binding;
}

// Unlocks on every exit.
struct LockGuard
{
    HardwareBuffer* buffer = nullptr;
    void* lock(HardwareBuffer* b, HardwareBuffer::LockOptions options)
    {
        buffer = b;
        return b->lock(options);
    }
    ~LockGuard()
    {
        if (buffer && buffer->isLocked())
            buffer->unlock();
    }
};
} // namespace

// VertexElement.

size_t VertexElement::getTypeSize(VertexElementType type)
{
    static const size_t sizes[12] = {4, 8, 12, 16, 4, 2, 4, 6, 8, 4, 4, 4};
    return unsigned(type) < 12 ? sizes[type] : 0;
}

unsigned short VertexElement::getTypeCount(VertexElementType type)
{
    static const unsigned short counts[12] = {1, 2, 3, 4, 1, 1, 2, 3, 4, 4, 1, 1};
    if (unsigned(type) >= 12)
        throw ExceptionFactory::create<Exception::ERR_INVALIDPARAMS>("Invalid type", "VertexElement::getTypeCount",
                                                                     kFile, 144);
    return counts[type];
}

VertexElementType VertexElement::multiplyTypeCount(VertexElementType, unsigned short count)
{
    switch (count)
    {
    case 1:
        return VET_FLOAT1;
    case 2:
        return VET_FLOAT2;
    case 3:
        return VET_FLOAT3;
    case 4:
        return VET_FLOAT4;
    default:
        throw ExceptionFactory::create<Exception::ERR_INVALIDPARAMS>(
            "Invalid base type", "VertexElement::multiplyTypeCount", kFile, __LINE__);
    }
}

VertexElementType VertexElement::getBaseType(VertexElementType type)
{
    switch (type)
    {
    case VET_FLOAT1:
    case VET_FLOAT2:
    case VET_FLOAT3:
    case VET_FLOAT4:
        return VET_FLOAT1;
    case VET_SHORT1:
    case VET_SHORT2:
    case VET_SHORT3:
    case VET_SHORT4:
        return VET_SHORT1;
    default:
        return type;
    }
}

void VertexElement::convertColourValue(VertexElementType srcType, VertexElementType dstType, uint32_t* value)
{
    if (srcType == dstType)
        return;
    *value = ((*value & 0x00FF0000) >> 16) | ((*value & 0x000000FF) << 16) | (*value & 0xFF00FF00);
}

uint32_t VertexElement::convertColourValue(const ColourValue& colour, VertexElementType dstType)
{
    return dstType == VET_COLOUR_ABGR ? colour.getAsABGR() : colour.getAsARGB();
}

VertexElementType VertexElement::getBestColourVertexElementType()
{
    Root* root = Root::getSingletonPtr();
    RenderSystem* rs = root ? root->getRenderSystem() : nullptr;
    return rs ? VertexElementType(rs->getColourVertexElementType()) : VET_COLOUR_ARGB;
}

bool VertexElement::operator<(const VertexElement& o) const
{
    if (source != o.source)
        return source < o.source;
    if (semantic != o.semantic)
        return semantic < o.semantic;
    return index < o.index;
}

// VertexDeclaration.

const VertexElement* VertexDeclaration::getElement(unsigned short index) const
{
    auto it = elements.begin();
    std::advance(it, index);
    return &*it;
}

void VertexDeclaration::sort()
{
    elements.sort();
}

void VertexDeclaration::closeGapsInSource()
{
    if (elements.empty())
        return;
    sort();
    uint16_t target = 0;
    uint16_t last = elements.front().getSource();
    unsigned short c = 0;
    for (auto it = elements.begin(); it != elements.end(); ++it, ++c)
    {
        const VertexElement e = *it;
        if (e.getSource() != last)
        {
            ++target;
            last = e.getSource();
        }
        if (target != e.getSource())
            modifyElement(c, target, e.getOffset(), e.getType(), e.getSemantic(), e.getIndex());
    }
}

VertexDeclaration* VertexDeclaration::getAutoOrganisedDeclaration(bool, bool) const
{
    VertexDeclaration* decl = clone();
    unsigned short c = 0;
    for (auto it = decl->elements.begin(); it != decl->elements.end(); ++it, ++c)
        *it = VertexElement(0, 0, it->getType(), it->getSemantic(), it->getIndex());
    decl->sort();
    size_t offset = 0;
    uint16_t buffer = 0;
    VertexElementSemantic prevSemantic = VES_POSITION;
    c = 0;
    for (auto it = decl->elements.begin(); it != decl->elements.end(); ++it, ++c)
    {
        const VertexElement e = *it;
        if (e.getSemantic() == VES_BLEND_WEIGHTS && offset != 0)
        {
            ++buffer;
            offset = 0;
        }
        else if (e.getSemantic() == VES_NORMAL &&
                 (prevSemantic == VES_BLEND_WEIGHTS || prevSemantic == VES_BLEND_INDICES) && offset != 0)
        {
            ++buffer;
            offset = 0;
        }
        *it = VertexElement(buffer, offset, e.getType(), e.getSemantic(), e.getIndex());
        prevSemantic = e.getSemantic();
        if (e.getSemantic() == VES_BLEND_INDICES)
        {
            ++buffer;
            offset = 0;
        }
        else
        {
            offset += e.getSize();
        }
    }
    return decl;
}

unsigned short VertexDeclaration::getMaxSource() const
{
    unsigned short max = 0;
    for (const VertexElement& e : elements)
        max = std::max<unsigned short>(max, e.getSource());
    return max;
}

const VertexElement& VertexDeclaration::addElement(uint16_t source, size_t offset, VertexElementType type,
                                                   VertexElementSemantic semantic, uint16_t index)
{
    if (type == VET_COLOUR)
        type = VertexElement::getBestColourVertexElementType();
    elements.emplace_back(source, offset, type, semantic, index);
    return elements.back();
}

const VertexElement& VertexDeclaration::insertElement(unsigned short atPosition, uint16_t source, size_t offset,
                                                      VertexElementType type, VertexElementSemantic semantic,
                                                      uint16_t index)
{
    if (atPosition >= elements.size())
        return addElement(source, offset, type, semantic, index);
    auto it = elements.begin();
    std::advance(it, atPosition);
    return *elements.insert(it, VertexElement(source, offset, type, semantic, index));
}

void VertexDeclaration::removeElement(unsigned short elemIndex)
{
    if (elemIndex >= elements.size())
        return;
    auto it = elements.begin();
    std::advance(it, elemIndex);
    elements.erase(it);
}

void VertexDeclaration::removeElement(VertexElementSemantic semantic, uint16_t index)
{
    for (auto it = elements.begin(); it != elements.end(); ++it)
        if (it->getSemantic() == semantic && it->getIndex() == index)
        {
            elements.erase(it);
            return;
        }
}

void VertexDeclaration::removeAllElements()
{
    elements.clear();
}

void VertexDeclaration::modifyElement(unsigned short elemIndex, uint16_t source, size_t offset, VertexElementType type,
                                      VertexElementSemantic semantic, uint16_t index)
{
    auto it = elements.begin();
    std::advance(it, elemIndex);
    *it = VertexElement(source, offset, type, semantic, index);
}

const VertexElement* VertexDeclaration::findElementBySemantic(VertexElementSemantic sem, uint16_t index) const
{
    for (const VertexElement& e : elements)
        if (e.getSemantic() == sem && e.getIndex() == index)
            return &e;
    return nullptr;
}

VertexDeclaration::VertexElementList VertexDeclaration::findElementsBySource(uint16_t source) const
{
    VertexElementList out;
    for (const VertexElement& e : elements)
        if (e.getSource() == source)
            out.push_back(e);
    return out;
}

size_t VertexDeclaration::getVertexSize(uint16_t source) const
{
    size_t size = 0;
    for (const VertexElement& e : elements)
        if (e.getSource() == source)
            size += e.getSize();
    return size;
}

VertexDeclaration* VertexDeclaration::clone() const
{
    VertexDeclaration* decl = newDeclaration();
    for (const VertexElement& e : elements)
        decl->addElement(e.getSource(), e.getOffset(), e.getType(), e.getSemantic(), e.getIndex());
    return decl;
}

// VertexBufferBinding.

void VertexBufferBinding::setBinding(uint16_t index, const HardwareVertexBufferSharedPtr& buffer)
{
    bindings[index] = buffer;
    highIndex = std::max<uint16_t>(highIndex, uint16_t(index + 1));
}

void VertexBufferBinding::unsetBinding(uint16_t index)
{
    auto it = bindings.find(index);
    if (it == bindings.end())
        throw ExceptionFactory::create<Exception::ERR_ITEM_NOT_FOUND>(
            "Cannot find buffer binding for index " + std::to_string(index), "VertexBufferBinding::unsetBinding", kFile,
            __LINE__);
    bindings.erase(it);
}

void VertexBufferBinding::unsetAllBindings()
{
    bindings.clear();
    highIndex = 0;
}

const HardwareVertexBufferSharedPtr& VertexBufferBinding::getBuffer(uint16_t index) const
{
    auto it = bindings.find(index);
    if (it == bindings.end())
        throw ExceptionFactory::create<Exception::ERR_ITEM_NOT_FOUND>(
            "No buffer is bound to that index.", "VertexBufferBinding::getBuffer", kFile, __LINE__);
    return it->second;
}

uint16_t VertexBufferBinding::getLastBoundIndex() const
{
    return bindings.empty() ? 0 : uint16_t(bindings.rbegin()->first + 1);
}

bool VertexBufferBinding::hasGaps() const
{
    if (bindings.empty())
        return false;
    return size_t(bindings.rbegin()->first + 1) != bindings.size();
}

void VertexBufferBinding::closeGaps(BindingIndexMap& bindingIndexMap)
{
    bindingIndexMap.clear();
    VertexBufferBindingMap closed;
    uint16_t next = 0;
    for (auto& entry : bindings)
    {
        bindingIndexMap[entry.first] = next;
        closed[next++] = entry.second;
    }
    bindings.swap(closed);
    highIndex = next;
}

// VertexData.

VertexData::VertexData() : vertexDeclaration(newDeclaration()), vertexBufferBinding(newBinding()) {}

VertexData::~VertexData()
{
    deleteBinding(vertexBufferBinding);
    deleteDeclaration(vertexDeclaration);
}

VertexData* VertexData::clone(bool copyData) const
{
    std::unique_ptr<VertexData> dest(new VertexData());
    for (const auto& entry : vertexBufferBinding->getBindings())
    {
        const HardwareVertexBufferSharedPtr& src = entry.second;
        if (copyData)
        {
            HardwareVertexBufferSharedPtr copy = HardwareBufferManager::getSingleton().createVertexBuffer(
                src->getVertexSize(), src->getNumVertices(), src->getUsage(), src->hasShadowBuffer());
            copy->copyData(*src, 0, 0, src->getSizeInBytes(), true);
            dest->vertexBufferBinding->setBinding(entry.first, copy);
        }
        else
        {
            dest->vertexBufferBinding->setBinding(entry.first, src);
        }
    }
    dest->vertexStart = vertexStart;
    dest->vertexCount = vertexCount;
    for (const VertexElement& e : vertexDeclaration->getElements())
        dest->vertexDeclaration->addElement(e.getSource(), e.getOffset(), e.getType(), e.getSemantic(), e.getIndex());
    dest->hardwareShadowVolWBuffer = hardwareShadowVolWBuffer;
    dest->hwAnimationDataList = hwAnimationDataList;
    dest->hwAnimDataItemsUsed = hwAnimDataItemsUsed;
    // The animation records point at the copy's own elements.
    for (HardwareAnimationData& data : dest->hwAnimationDataList)
    {
        const VertexElement* old = data.targetVertexElement;
        data.targetVertexElement =
            old ? dest->vertexDeclaration->findElementBySemantic(old->getSemantic(), old->getIndex()) : nullptr;
    }
    return dest.release();
}

void VertexData::prepareForShadowVolume()
{
    Root* root = Root::getSingletonPtr();
    RenderSystem* rs = root ? root->getRenderSystem() : nullptr;
    const bool useVertexPrograms =
        rs && rs->getCapabilities() && rs->getCapabilities()->hasCapability(RSC_VERTEX_PROGRAM);
    const VertexElement* posElem = vertexDeclaration->findElementBySemantic(VES_POSITION, 0);
    if (!posElem)
        return;
    const uint16_t posOldSource = posElem->getSource();
    HardwareVertexBufferSharedPtr vbuf = vertexBufferBinding->getBuffer(posOldSource);
    const size_t posSize = posElem->getSize();
    const bool wasSharedBuffer = vbuf->getVertexSize() > posSize;
    HardwareBufferManager& manager = HardwareBufferManager::getSingleton();
    HardwareVertexBufferSharedPtr newRemainderBuffer;
    if (wasSharedBuffer)
        newRemainderBuffer = manager.createVertexBuffer(vbuf->getVertexSize() - posSize, vbuf->getNumVertices(),
                                                        vbuf->getUsage(), vbuf->hasShadowBuffer());
    HardwareVertexBufferSharedPtr newPosBuffer =
        manager.createVertexBuffer(12, vbuf->getNumVertices() * 2, vbuf->getUsage(), vbuf->hasShadowBuffer());
    const size_t oldVertexCount = vbuf->getNumVertices();
    const size_t preSize = posElem->getOffset();
    {
        LockGuard oldLock, posLock, restLock;
        const auto* src = static_cast<const unsigned char*>(oldLock.lock(vbuf.get(), HardwareBuffer::HBL_READ_ONLY));
        auto* pDest = static_cast<float*>(posLock.lock(newPosBuffer.get(), HardwareBuffer::HBL_DISCARD));
        float* pDest2 = pDest + oldVertexCount * 3;
        if (wasSharedBuffer)
        {
            auto* rest =
                static_cast<unsigned char*>(restLock.lock(newRemainderBuffer.get(), HardwareBuffer::HBL_DISCARD));
            const size_t postOffset = preSize + posSize;
            const size_t postSize = vbuf->getVertexSize() - postOffset;
            for (size_t v = 0; v < oldVertexCount; ++v)
            {
                float pos[3];
                std::memcpy(pos, src + preSize, 12);
                std::memcpy(pDest, pos, 12);
                std::memcpy(pDest2, pos, 12);
                pDest += 3;
                pDest2 += 3;
                if (preSize)
                    std::memcpy(rest, src, preSize);
                if (postSize)
                    std::memcpy(rest + preSize, src + postOffset, postSize);
                rest += newRemainderBuffer->getVertexSize();
                src += vbuf->getVertexSize();
            }
        }
        else
        {
            std::memcpy(pDest, src, vbuf->getSizeInBytes());
            std::memcpy(pDest2, src, vbuf->getSizeInBytes());
        }
    }
    manager._forceReleaseBufferCopies(vbuf);
    if (useVertexPrograms)
    {
        hardwareShadowVolWBuffer =
            manager.createVertexBuffer(4, oldVertexCount * 2, HardwareBuffer::HBU_STATIC_WRITE_ONLY, false);
        auto* w = static_cast<float*>(hardwareShadowVolWBuffer->lock(HardwareBuffer::HBL_DISCARD));
        for (size_t v = 0; v < oldVertexCount; ++v)
        {
            w[v] = 1.0f;
            w[v + oldVertexCount] = 0.0f;
        }
        hardwareShadowVolWBuffer->unlock();
    }
    uint16_t newPosBufferSource;
    if (wasSharedBuffer)
    {
        newPosBufferSource = vertexBufferBinding->getNextIndex();
        vertexBufferBinding->setBinding(posOldSource, newRemainderBuffer);
    }
    else
    {
        newPosBufferSource = posOldSource;
    }
    vertexBufferBinding->setBinding(newPosBufferSource, newPosBuffer);
    unsigned short c = 0;
    for (auto it = vertexDeclaration->getElements().begin(); it != vertexDeclaration->getElements().end(); ++it, ++c)
    {
        const VertexElement e = *it;
        if (e.getSemantic() == VES_POSITION && e.getIndex() == 0)
            vertexDeclaration->modifyElement(c, newPosBufferSource, 0, VET_FLOAT3, VES_POSITION, 0);
        else if (wasSharedBuffer && e.getSource() == posOldSource && e.getOffset() > preSize)
            vertexDeclaration->modifyElement(c, posOldSource, e.getOffset() - posSize, e.getType(), e.getSemantic(),
                                             e.getIndex());
    }
}

void VertexData::reorganiseBuffers(VertexDeclaration* newDeclaration, const std::vector<HardwareBuffer::Usage>& usages)
{
    newDeclaration->closeGapsInSource();
    VertexBufferBinding* newBindingPtr = newBinding();
    std::unique_ptr<VertexBufferBinding, void (*)(VertexBufferBinding*)> guardBinding(newBindingPtr, deleteBinding);
    const VertexBufferBinding::VertexBufferBindingMap& oldBindings = vertexBufferBinding->getBindings();
    std::vector<void*> oldLocks;
    std::vector<size_t> oldSizes;
    std::vector<HardwareVertexBuffer*> lockedOld;
    if (!oldBindings.empty())
    {
        oldLocks.resize(size_t(oldBindings.rbegin()->first) + 1, nullptr);
        oldSizes.resize(oldLocks.size(), 0);
    }
    std::vector<void*> newLocks;
    std::vector<HardwareVertexBuffer*> lockedNew;
    // Every lock taken here is released on the way out, also when an element is missing.
    struct Unlocker
    {
        std::vector<HardwareVertexBuffer*>* a;
        std::vector<HardwareVertexBuffer*>* b;
        ~Unlocker()
        {
            for (auto* list : {a, b})
                for (HardwareVertexBuffer* buf : *list)
                    if (buf->isLocked())
                        buf->unlock();
        }
    } unlocker{&lockedOld, &lockedNew};
    for (const auto& entry : oldBindings)
    {
        oldSizes[entry.first] = entry.second->getVertexSize();
        oldLocks[entry.first] = entry.second->lock(HardwareBuffer::HBL_READ_ONLY);
        lockedOld.push_back(entry.second.get());
    }
    for (uint16_t buf = 0; !newDeclaration->findElementsBySource(buf).empty(); ++buf)
    {
        HardwareVertexBufferSharedPtr vbuf = HardwareBufferManager::getSingleton().createVertexBuffer(
            newDeclaration->getVertexSize(buf), vertexCount,
            buf < usages.size() ? usages[buf] : HardwareBuffer::HBU_STATIC_WRITE_ONLY, false);
        newBindingPtr->setBinding(buf, vbuf);
        newLocks.push_back(vbuf->lock(HardwareBuffer::HBL_DISCARD));
        lockedNew.push_back(vbuf.get());
    }
    std::vector<std::pair<const VertexElement*, const VertexElement*>> mapping;
    for (const VertexElement& ne : newDeclaration->getElements())
    {
        const VertexElement* oe = vertexDeclaration->findElementBySemantic(ne.getSemantic(), ne.getIndex());
        if (!oe)
            throw ExceptionFactory::create<Exception::ERR_ITEM_NOT_FOUND>("Element not found in old vertex declaration",
                                                                          "VertexData::reorganiseBuffers",
                                                                          "VelaVertexIndexData", __LINE__);
        mapping.emplace_back(&ne, oe);
    }
    for (size_t v = 0; v < vertexCount; ++v)
        for (const auto& [ne, oe] : mapping)
        {
            const auto* src = static_cast<const unsigned char*>(oldLocks[oe->getSource()]) +
                              v * oldSizes[oe->getSource()] + oe->getOffset();
            auto* dst = static_cast<unsigned char*>(newLocks[ne->getSource()]) +
                        v * newDeclaration->getVertexSize(ne->getSource()) + ne->getOffset();
            std::memcpy(dst, src, ne->getSize());
        }
    lockedOld.clear();
    for (const auto& entry : oldBindings)
        entry.second->unlock();
    for (HardwareVertexBuffer* buf : lockedNew)
        buf->unlock();
    lockedNew.clear();
    deleteBinding(vertexBufferBinding);
    deleteDeclaration(vertexDeclaration);
    vertexDeclaration = newDeclaration;
    vertexBufferBinding = guardBinding.release();
}

void VertexData::reorganiseBuffers(VertexDeclaration* newDeclaration)
{
    std::vector<HardwareBuffer::Usage> usages;
    for (uint16_t b = 0; b <= newDeclaration->getMaxSource(); ++b)
    {
        uint32_t usage = 13;
        for (const VertexElement& ne : newDeclaration->findElementsBySource(b))
        {
            const VertexElement* oe = vertexDeclaration->findElementBySemantic(ne.getSemantic(), ne.getIndex());
            if (!oe || !vertexBufferBinding->isBufferBound(oe->getSource()))
                continue;
            const uint32_t oldUsage = vertexBufferBinding->getBuffer(oe->getSource())->getUsage();
            if (oldUsage & HardwareBuffer::HBU_DYNAMIC)
            {
                usage &= ~uint32_t(HardwareBuffer::HBU_STATIC);
                usage |= HardwareBuffer::HBU_DYNAMIC;
            }
            if (!(oldUsage & HardwareBuffer::HBU_WRITE_ONLY))
                usage &= ~uint32_t(HardwareBuffer::HBU_WRITE_ONLY);
            if (!(oldUsage & HardwareBuffer::HBU_DISCARDABLE))
                usage &= ~uint32_t(HardwareBuffer::HBU_DISCARDABLE);
        }
        usages.push_back(HardwareBuffer::Usage(usage));
    }
    reorganiseBuffers(newDeclaration, usages);
}

void VertexData::closeGapsInBindings()
{
    if (!vertexBufferBinding->hasGaps())
        return;
    for (const VertexElement& e : vertexDeclaration->getElements())
        if (!vertexBufferBinding->isBufferBound(e.getSource()))
            throw ExceptionFactory::create<Exception::ERR_ITEM_NOT_FOUND>("No buffer is bound to that element source.",
                                                                          "VertexData::closeGapsInBindings",
                                                                          "VelaVertexIndexData", __LINE__);
    VertexBufferBinding::BindingIndexMap map;
    vertexBufferBinding->closeGaps(map);
    unsigned short c = 0;
    for (auto it = vertexDeclaration->getElements().begin(); it != vertexDeclaration->getElements().end(); ++it, ++c)
    {
        const VertexElement e = *it;
        const uint16_t mapped = map[e.getSource()];
        if (mapped != e.getSource())
            vertexDeclaration->modifyElement(c, mapped, e.getOffset(), e.getType(), e.getSemantic(), e.getIndex());
    }
}

void VertexData::removeUnusedBuffers()
{
    std::set<uint16_t> used;
    for (const VertexElement& e : vertexDeclaration->getElements())
        used.insert(e.getSource());
    for (uint16_t i = 0; i < vertexBufferBinding->getLastBoundIndex(); ++i)
        if (vertexBufferBinding->isBufferBound(i) && !used.count(i))
            vertexBufferBinding->unsetBinding(i);
    closeGapsInBindings();
}

void VertexData::convertPackedColour(VertexElementType srcType, VertexElementType destType)
{
    if (destType != VET_COLOUR_ABGR && destType != VET_COLOUR_ARGB)
        throw ExceptionFactory::create<Exception::ERR_INVALIDPARAMS>(
            "Invalid destType parameter", "VertexData::convertPackedColour", "VelaVertexIndexData", __LINE__);
    if (srcType != VET_COLOUR_ABGR && srcType != VET_COLOUR_ARGB)
        throw ExceptionFactory::create<Exception::ERR_INVALIDPARAMS>(
            "Invalid srcType parameter", "VertexData::convertPackedColour", "VelaVertexIndexData", __LINE__);
    for (const auto& entry : vertexBufferBinding->getBindings())
    {
        const VertexDeclaration::VertexElementList elems = vertexDeclaration->findElementsBySource(entry.first);
        auto needsConversion = [&](const VertexElement& e)
        {
            return e.getType() == VET_COLOUR ||
                   ((e.getType() == VET_COLOUR_ABGR || e.getType() == VET_COLOUR_ARGB) && e.getType() != destType);
        };
        if (std::none_of(elems.begin(), elems.end(), needsConversion))
            continue;
        const HardwareVertexBufferSharedPtr& vbuf = entry.second;
        {
            LockGuard lock;
            auto* base = static_cast<unsigned char*>(lock.lock(vbuf.get(), HardwareBuffer::HBL_NORMAL));
            for (size_t v = 0; v < vbuf->getNumVertices(); ++v, base += vbuf->getVertexSize())
                for (const VertexElement& e : elems)
                    if (needsConversion(e))
                    {
                        uint32_t value;
                        std::memcpy(&value, base + e.getOffset(), 4);
                        VertexElement::convertColourValue(e.getType() == VET_COLOUR ? srcType : e.getType(), destType,
                                                          &value);
                        std::memcpy(base + e.getOffset(), &value, 4);
                    }
        }
        unsigned short c = 0;
        for (auto it = vertexDeclaration->getElements().begin(); it != vertexDeclaration->getElements().end();
             ++it, ++c)
        {
            const VertexElement e = *it;
            if (e.getSource() == entry.first && needsConversion(e))
                vertexDeclaration->modifyElement(c, e.getSource(), e.getOffset(), destType, e.getSemantic(),
                                                 e.getIndex());
        }
    }
}

void VertexData::allocateHardwareAnimationElements(uint16_t count)
{
    uint16_t texCoord = 0;
    for (const VertexElement& e : vertexDeclaration->getElements())
        if (e.getSemantic() == VES_TEXTURE_COORDINATES)
            ++texCoord;
    while (hwAnimationDataList.size() < count)
    {
        const VertexElement& e = vertexDeclaration->addElement(vertexBufferBinding->getNextIndex(), 0, VET_FLOAT3,
                                                               VES_TEXTURE_COORDINATES, texCoord++);
        hwAnimationDataList.push_back({&e, 0.0f});
    }
}

// IndexData.

IndexData* IndexData::clone(bool copyData, bool overrideUsage, HardwareBuffer::Usage usage) const
{
    auto* dest = new IndexData();
    if (indexBuffer)
    {
        if (copyData)
        {
            dest->indexBuffer = HardwareBufferManager::getSingleton().createIndexBuffer(
                indexBuffer->getType(), indexBuffer->getNumIndexes(), overrideUsage ? usage : indexBuffer->getUsage(),
                indexBuffer->hasShadowBuffer());
            dest->indexBuffer->copyData(*indexBuffer, 0, 0, indexBuffer->getSizeInBytes(), true);
        }
        else
        {
            dest->indexBuffer = indexBuffer;
        }
    }
    dest->indexStart = indexStart;
    dest->indexCount = indexCount;
    return dest;
}

namespace
{
struct Triangle
{
    uint32_t a, b, c;
    bool sharesEdge(const Triangle& t) const
    {
        auto edgeMatch = [&](uint32_t x, uint32_t y)
        { return (x == t.a && y == t.c) || (x == t.b && y == t.a) || (x == t.c && y == t.b); };
        return edgeMatch(a, b) || edgeMatch(b, c) || edgeMatch(c, a);
    }
};
} // namespace

void IndexData::optimiseVertexCacheTriList()
{
    if (!indexBuffer || indexBuffer->isLocked() || indexCount < 3)
        return;
    const size_t n = indexCount / 3;
    LockGuard lock;
    void* buffer = lock.lock(indexBuffer.get(), HardwareBuffer::HBL_NORMAL);
    const bool is32 = indexBuffer->getType() == HardwareIndexBuffer::IT_32BIT;
    std::vector<Triangle> triangles(n);
    for (size_t i = 0; i < n; ++i)
    {
        uint32_t v[3];
        for (int k = 0; k < 3; ++k)
            v[k] = is32 ? static_cast<uint32_t*>(buffer)[3 * i + k] : static_cast<uint16_t*>(buffer)[3 * i + k];
        triangles[i] = {v[0], v[1], v[2]};
    }
    std::vector<char> visited(n, 0);
    std::vector<size_t> order;
    order.reserve(n);
    size_t start = 0, ti = 0;
    bool found = false;
    for (size_t i = 0; i < n; ++i)
    {
        if (found)
            found = false;
        else
        {
            while (visited[start])
                ++start;
            ti = start++;
        }
        order.push_back(ti);
        visited[ti] = 1;
        for (size_t j = start; j < n; ++j)
            if (!visited[j] && triangles[ti].sharesEdge(triangles[j]))
            {
                ti = j;
                found = true;
                break;
            }
    }
    for (size_t k = 0; k < n; ++k)
    {
        const Triangle& t = triangles[order[k]];
        const uint32_t v[3] = {t.a, t.b, t.c};
        for (int c = 0; c < 3; ++c)
        {
            if (is32)
                static_cast<uint32_t*>(buffer)[3 * k + c] = v[c];
            else
                static_cast<uint16_t*>(buffer)[3 * k + c] = uint16_t(v[c]);
        }
    }
}

bool VertexCacheProfiler::inCache(unsigned int index)
{
    for (unsigned int i = 0; i < buffersize; ++i)
        if (cache[i] == index)
        {
            ++hit;
            return true;
        }
    ++miss;
    cache[tail++] = index;
    tail %= size;
    if (buffersize < size)
        ++buffersize;
    return false;
}

void VertexCacheProfiler::profile(const HardwareIndexBufferSharedPtr& indexBuffer)
{
    if (indexBuffer->isLocked())
        return;
    LockGuard lock;
    const void* data = lock.lock(indexBuffer.get(), HardwareBuffer::HBL_READ_ONLY);
    const bool is32 = indexBuffer->getType() == HardwareIndexBuffer::IT_32BIT;
    for (size_t i = 0; i < indexBuffer->getNumIndexes(); ++i)
        inCache(is32 ? static_cast<const uint32_t*>(data)[i] : static_cast<const uint16_t*>(data)[i]);
}

} // namespace Vela
