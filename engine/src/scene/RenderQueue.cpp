#include "vela/RenderQueue.h"

#include "vela/Camera.h"
#include "vela/Exception.h"
#include "vela/LogManager.h"
#include "vela/MaterialManager.h"
#include "vela/Renderable.h"
#include "vela/StringConverter.h"

#include <algorithm>
#include <cstring>

namespace Vela
{

namespace
{

Technique* firstTechniqueOf(const char* materialName)
{
    MaterialManager* manager = MaterialManager::getSingletonPtr();
    MaterialPtr material = manager ? manager->getMaterial(TVelaName(materialName)) : MaterialPtr();
    return material && material->getNumTechniques() ? material->getTechnique(0) : nullptr;
}

// Keys of the two radix sorts: the pass hash, and the negated depth as an order-preserving unsigned value.
uint32_t depthKey(float depth)
{
    const float negated = -depth;
    uint32_t bits;
    std::memcpy(&bits, &negated, 4);
    return (bits & 0x80000000u) ? ~bits : (bits | 0x80000000u);
}

// A stable least-significant-byte radix sort of the list by the keys, four byte passes; a list already in order
// is left as it is. The work buffers belong to the calling thread.
template <class T>
void radixSort(std::vector<T>& list, std::vector<uint32_t>& keys)
{
    if (std::is_sorted(keys.begin(), keys.end()))
        return;
    thread_local std::vector<T> tmpList;
    thread_local std::vector<uint32_t> tmpKeys;
    tmpList.resize(list.size());
    tmpKeys.resize(keys.size());
    for (int pass = 0; pass < 4; ++pass)
    {
        const int shift = pass * 8;
        size_t counts[257] = {};
        for (uint32_t k : keys)
            ++counts[((k >> shift) & 0xFF) + 1];
        for (int i = 0; i < 256; ++i)
            counts[i + 1] += counts[i];
        for (size_t i = 0; i < keys.size(); ++i)
        {
            const size_t to = counts[(keys[i] >> shift) & 0xFF]++;
            tmpList[to] = list[i];
            tmpKeys[to] = keys[i];
        }
        list.swap(tmpList);
        keys.swap(tmpKeys);
    }
}

} // namespace

QueuedRenderableCollection::~QueuedRenderableCollection()
{
    for (auto& entry : grouped)
        delete entry.second;
}

void QueuedRenderableCollection::clear()
{
    for (auto& entry : grouped)
        entry.second->clear();
    sortedList.clear();
}

void QueuedRenderableCollection::addRenderable(Pass* pass, Renderable* rend)
{
    if (organisationMode & OM_SORT_DESCENDING)
        sortedList.push_back({rend, pass});
    if (organisationMode & OM_PASS_GROUP)
    {
        const PassKey key{pass, pass->getHash()};
        auto it = grouped.find(key);
        if (it == grouped.end())
            it = grouped.emplace(key, new RenderableList()).first;
        it->second->push_back(rend);
    }
}

void QueuedRenderableCollection::sort(const Camera* cam)
{
    if (!(organisationMode & OM_SORT_DESCENDING) || sortedList.empty())
        return;
    // Depths once per entry; the comparators read them.
    std::vector<float> depths(sortedList.size());
    for (size_t i = 0; i < sortedList.size(); ++i)
        depths[i] = sortedList[i].renderable->getSquaredViewDepth(cam);
    if (sortedList.size() <= kMergeSortLimit)
    {
        std::vector<size_t> order(sortedList.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t a, size_t b)
                         {
                             const RenderablePass& x = sortedList[a];
                             const RenderablePass& y = sortedList[b];
                             if (x.renderable == y.renderable)
                                 return x.pass->getHash() < y.pass->getHash();
                             if (depths[a] != depths[b])
                                 return depths[a] > depths[b];
                             return x.pass->getHash() < y.pass->getHash();
                         });
        RenderablePassList sorted;
        sorted.reserve(order.size());
        for (size_t i : order)
            sorted.push_back(sortedList[i]);
        sortedList.swap(sorted);
        return;
    }
    // The depths follow their entries through the first sort.
    std::vector<uint32_t> keys(sortedList.size());
    std::vector<uint32_t> indexed(sortedList.size());
    for (size_t i = 0; i < sortedList.size(); ++i)
    {
        keys[i] = sortedList[i].pass->getHash();
        indexed[i] = uint32_t(i);
    }
    radixSort(indexed, keys);
    RenderablePassList byHash(sortedList.size());
    for (size_t i = 0; i < indexed.size(); ++i)
    {
        byHash[i] = sortedList[indexed[i]];
        keys[i] = depthKey(depths[indexed[i]]);
    }
    radixSort(byHash, keys);
    sortedList.swap(byHash);
}

void QueuedRenderableCollection::acceptVisitor(QueuedRenderableVisitor* visitor, uint8_t om) const
{
    if (!(om & organisationMode))
        VELA_EXCEPT(Exception::ERR_INVALIDPARAMS,
                    "Organisation mode requested in acceptVistor was not notified to this class ahead of time, "
                    "therefore may not be supported.",
                    "QueuedRenderableCollection::acceptVisitor");
    switch (om)
    {
    case OM_PASS_GROUP:
        acceptVisitorGrouped(visitor);
        break;
    case OM_SORT_DESCENDING:
        acceptVisitorDescending(visitor);
        break;
    case OM_SORT_ASCENDING:
        acceptVisitorAscending(visitor);
        break;
    default:
        break;
    }
}

void QueuedRenderableCollection::acceptVisitorGrouped(QueuedRenderableVisitor* visitor) const
{
    for (const auto& entry : grouped)
    {
        if (entry.second->empty())
            continue;
        if (!visitor->visit(entry.first.pass))
            continue;
        for (Renderable* r : *entry.second)
            visitor->visit(r);
    }
}

void QueuedRenderableCollection::acceptVisitorDescending(QueuedRenderableVisitor* visitor) const
{
    for (RenderablePass rp : sortedList)
        visitor->visit(&rp);
}

void QueuedRenderableCollection::acceptVisitorAscending(QueuedRenderableVisitor* visitor) const
{
    for (auto it = sortedList.rbegin(); it != sortedList.rend(); ++it)
    {
        RenderablePass rp = *it;
        visitor->visit(&rp);
    }
}

void QueuedRenderableCollection::reorganise(const Camera* cam)
{
    auto techniqueOf = [](Renderable* r)
    {
        const MaterialPtr& material = r->getMaterial();
        Technique* t = material ? material->getBestTechnique(0, r) : nullptr;
        return t ? t : firstTechniqueOf("BaseWhiteNoLighting");
    };
    std::vector<Renderable*> groupedRenderables;
    for (auto& entry : grouped)
    {
        groupedRenderables.insert(groupedRenderables.end(), entry.second->begin(), entry.second->end());
        delete entry.second;
    }
    grouped.clear();
    std::vector<Renderable*> sortedRenderables;
    for (const RenderablePass& rp : sortedList)
        if (sortedRenderables.empty() || sortedRenderables.back() != rp.renderable)
            sortedRenderables.push_back(rp.renderable);
    sortedList.clear();
    const uint8_t mode = organisationMode;
    if (mode & OM_PASS_GROUP)
    {
        organisationMode = OM_PASS_GROUP;
        for (Renderable* r : groupedRenderables)
            if (Technique* t = techniqueOf(r))
                for (Pass* p : t->getPasses())
                    addRenderable(p, r);
    }
    if (mode & OM_SORT_DESCENDING)
    {
        organisationMode = OM_SORT_DESCENDING;
        for (Renderable* r : sortedRenderables)
            if (Technique* t = techniqueOf(r))
                for (Pass* p : t->getPasses())
                    addRenderable(p, r);
    }
    organisationMode = mode;
    sort(cam);
}

size_t QueuedRenderableCollection::getGroupedCount() const
{
    size_t count = 0;
    for (const auto& entry : grouped)
        count += entry.second->size();
    return count;
}

RenderPriorityGroup::RenderPriorityGroup(RenderQueueGroup* p, bool splitLighting, bool splitNoShadow,
                                         bool castersNotReceivers)
    : parent(p), splitPassesByLightingType(splitLighting), splitNoShadowPasses(splitNoShadow),
      shadowCastersNotReceivers(castersNotReceivers)
{
    defaultOrganisationMode();
    transparents.addOrganisationMode(QueuedRenderableCollection::OM_SORT_DESCENDING);
}

void RenderPriorityGroup::addToCollection(QueuedRenderableCollection& collection, Renderable* rend, Technique* tech)
{
    for (Pass* p : tech->getPasses())
        collection.addRenderable(p, rend);
}

void RenderPriorityGroup::addRenderable(Renderable* rend, Technique* tech)
{
    if (tech->getNumPasses() == 0)
        return;
    const Pass* first = tech->getPass(uint16_t(0));
    if (rend->getTransparentSorting() ||
        (first->isTransparent() &&
         (!first->getDepthWriteEnabled() || !first->getDepthCheckEnabled() || !first->getColourWriteEnabled())))
    {
        addToCollection(transparents, rend, tech);
        return;
    }
    const Material* material = tech->getParent();
    if (splitNoShadowPasses && parent->getShadowsEnabled() &&
        ((material && !material->getReceiveShadows()) || (rend->getCastsShadows() && shadowCastersNotReceivers)))
    {
        addToCollection(solidsNoShadowReceive, rend, tech);
        return;
    }
    if (splitPassesByLightingType && parent->getShadowsEnabled())
    {
        for (const Technique::IlluminationPass* ip : tech->getIlluminationPasses())
        {
            switch (ip->stage)
            {
            case IS_AMBIENT:
                solidsBasic.addRenderable(ip->pass, rend);
                break;
            case IS_PER_LIGHT:
                solidsDiffuseSpecular.addRenderable(ip->pass, rend);
                break;
            case IS_DECAL:
                solidsDecal.addRenderable(ip->pass, rend);
                break;
            }
        }
        return;
    }
    addToCollection(solidsBasic, rend, tech);
}

void RenderPriorityGroup::sort(const Camera* cam)
{
    solidsBasic.sort(cam);
    solidsDecal.sort(cam);
    solidsDiffuseSpecular.sort(cam);
    solidsNoShadowReceive.sort(cam);
    transparents.sort(cam);
}

void RenderPriorityGroup::clear()
{
    solidsBasic.clear();
    solidsDecal.clear();
    solidsDiffuseSpecular.clear();
    solidsNoShadowReceive.clear();
    transparents.clear();
}

void RenderPriorityGroup::reorganise(const Camera* cam)
{
    for (QueuedRenderableCollection* from : {&solidsDecal, &solidsDiffuseSpecular, &solidsNoShadowReceive})
    {
        for (const RenderablePass& rp : from->getSortedList())
            solidsBasic.addRenderable(rp.pass, rp.renderable);
        for (const auto& entry : from->getPassGroups())
            for (Renderable* r : *entry.second)
                solidsBasic.addRenderable(entry.first.pass, r);
        from->clear();
    }
    solidsBasic.reorganise(cam);
    transparents.reorganise(cam);
}

void RenderPriorityGroup::addOrganisationMode(uint8_t om)
{
    for (QueuedRenderableCollection* c : {&solidsBasic, &solidsDiffuseSpecular, &solidsDecal, &solidsNoShadowReceive})
        c->addOrganisationMode(om);
}

void RenderPriorityGroup::resetOrganisationModes()
{
    for (QueuedRenderableCollection* c : {&solidsBasic, &solidsDiffuseSpecular, &solidsDecal, &solidsNoShadowReceive})
        c->resetOrganisationModes();
}

void RenderPriorityGroup::defaultOrganisationMode()
{
    resetOrganisationModes();
    addOrganisationMode(QueuedRenderableCollection::OM_PASS_GROUP);
}

RenderQueueGroup::RenderQueueGroup(RenderQueue* p, bool splitLighting, bool splitNoShadow, bool castersNotReceivers)
    : parent(p), splitPassesByLightingType(splitLighting), splitNoShadowPasses(splitNoShadow),
      shadowCastersNotReceivers(castersNotReceivers)
{
}

RenderQueueGroup::~RenderQueueGroup()
{
    for (auto& entry : priorityGroups)
        delete entry.second;
}

void RenderQueueGroup::addRenderable(Renderable* rend, Technique* tech, uint16_t priority)
{
    auto it = priorityGroups.find(priority);
    if (it == priorityGroups.end())
        it = priorityGroups
                 .emplace(priority, new RenderPriorityGroup(this, splitPassesByLightingType, splitNoShadowPasses,
                                                            shadowCastersNotReceivers))
                 .first;
    it->second->addRenderable(rend, tech);
}

void RenderQueueGroup::clear(bool destroy)
{
    for (auto& entry : priorityGroups)
    {
        if (destroy)
            delete entry.second;
        else
            entry.second->clear();
    }
    if (destroy)
        priorityGroups.clear();
}

void RenderQueueGroup::reorganise(const Camera* cam)
{
    for (auto& entry : priorityGroups)
        entry.second->reorganise(cam);
}

void RenderQueueGroup::setSplitPassesByLightingType(bool split)
{
    splitPassesByLightingType = split;
    for (auto& entry : priorityGroups)
        entry.second->setSplitPassesByLightingType(split);
}

void RenderQueueGroup::setSplitNoShadowPasses(bool split)
{
    splitNoShadowPasses = split;
    for (auto& entry : priorityGroups)
        entry.second->setSplitNoShadowPasses(split);
}

void RenderQueueGroup::setShadowCastersCannotBeReceivers(bool ind)
{
    shadowCastersNotReceivers = ind;
    for (auto& entry : priorityGroups)
        entry.second->setShadowCastersCannotBeReceivers(ind);
}

void RenderQueueGroup::resetOrganisationModes()
{
    for (auto& entry : priorityGroups)
        entry.second->resetOrganisationModes();
}

void RenderQueueGroup::addOrganisationMode(uint8_t om)
{
    for (auto& entry : priorityGroups)
        entry.second->addOrganisationMode(om);
}

void RenderQueueGroup::defaultOrganisationMode()
{
    for (auto& entry : priorityGroups)
        entry.second->defaultOrganisationMode();
}

RenderQueue::RenderQueue()
{
    getQueueGroup(DEFAULT_GROUP);
}

RenderQueue::~RenderQueue()
{
    Pass::processPendingPassUpdates();
    for (auto& entry : groups)
        delete entry.second;
}

RenderQueueGroup* RenderQueue::getQueueGroup(uint8_t groupID)
{
    RenderQueueGroup* group = table[groupID];
    if (!group)
    {
        group = new RenderQueueGroup(this, splitPassesByLightingType, splitNoShadowPasses, shadowCastersNotReceivers);
        groups[groupID] = group;
        table[groupID] = group;
    }
    return group;
}

void RenderQueue::addRenderable(Renderable* rend, uint8_t groupID, uint16_t priority)
{
    const MaterialPtr& material = rend->getMaterial();
    if (material)
        material->touch();
    Technique* tech = material ? rend->getTechnique() : nullptr;
    if (!tech)
        tech = firstTechniqueOf("BaseWhite");
    if (!tech)
        return;
    if (currentColourID != -1)
        rend->setColourID(currentColourID);
    if (renderableListener)
    {
        if (!renderableListener->renderableQueued(rend, groupID, priority, &tech))
            return;
        if (Material* replaced = tech->getParent())
            replaced->touch();
    }
    const uint8_t target = tech->isDS() ? DEFERRED_SHADING_GROUP : groupID;
    getQueueGroup(target)->addRenderable(rend, tech, priority);
}

void RenderQueue::addRenderable(Renderable* rend, uint8_t groupID)
{
    addRenderable(rend, groupID, defaultPriority);
}

void RenderQueue::addRenderable(Renderable* rend)
{
    addRenderable(rend, defaultGroup, defaultPriority);
}

void RenderQueue::clear(bool destroyPassMaps)
{
    for (auto& entry : groups)
        entry.second->clear(destroyPassMaps);
    Pass::processPendingPassUpdates();
}

void RenderQueue::reorganise(const Camera* cam)
{
    for (auto& entry : groups)
        entry.second->reorganise(cam);
}

void RenderQueue::setSplitPassesByLightingType(bool split)
{
    splitPassesByLightingType = split;
    for (auto& entry : groups)
        entry.second->setSplitPassesByLightingType(split);
}

void RenderQueue::setSplitNoShadowPasses(bool split)
{
    splitNoShadowPasses = split;
    for (auto& entry : groups)
        entry.second->setSplitNoShadowPasses(split);
}

void RenderQueue::setShadowCastersCannotBeReceivers(bool ind)
{
    shadowCastersNotReceivers = ind;
    for (auto& entry : groups)
        entry.second->setShadowCastersCannotBeReceivers(ind);
}

int32_t RenderQueue::setCurrentColourID(int32_t id)
{
    const int32_t previous = currentColourID;
    currentColourID = id;
    return previous;
}

void RenderQueue::dumpToLog()
{
    size_t n = 0;
    for (auto& entry : groups)
    {
        String text = "\nRenderQueueGroup:" + StringConverter::toString(unsigned(n++)) + "\n";
        for (auto& pg : entry.second->getPriorityGroups())
        {
            RenderPriorityGroup* g = pg.second;
            text += "\tRenderPriorityGroup: " + StringConverter::toString((unsigned long)(uintptr_t)g) + "\n";
            auto line = [&](const char* label, QueuedRenderableCollection& c)
            {
                text += label + StringConverter::toString(unsigned(c.getGroupedCount())) + "," +
                        StringConverter::toString(unsigned(c.getSortedCount())) + "\n";
            };
            line("\t\tSolidsBasic: ", g->getSolidsBasic());
            line("\t\tSolidsDiffuseSpecular:", g->getSolidsDiffuseSpecular());
            line("\t\tSolidsDecal:", g->getSolidsDecal());
            line("\t\tSolidsNoShadowReceive:", g->getSolidsNoShadowReceive());
            line("\t\tTransparents:", g->getTransparents());
        }
        if (LogManager* logs = LogManager::getSingletonPtr())
            logs->logMessage(text, LML_NORMAL);
    }
}

ColourIDQueuedRenderableVisitor& ColourIDQueuedRenderableVisitor::getSingleton()
{
    static ColourIDQueuedRenderableVisitor visitor;
    return visitor;
}

int32_t ColourIDQueuedRenderableVisitor::getColourID(uintptr_t key)
{
    auto it = std::find(keys.begin(), keys.end(), key);
    if (it == keys.end())
    {
        keys.push_back(key);
        it = keys.end() - 1;
    }
    return int32_t(2 * (it - keys.begin()));
}

} // namespace Vela
