// The render queue: what is drawn this frame, in numbered groups, each split by priority into five collections
// (basic, diffuse-specular, decal and no-shadow-receive solids, transparents), each kept grouped by pass and/or
// as a list sorted by distance from the camera.
#pragma once

#include "vela/AllocatedObject.h"
#include "vela/ListIterator.h"
#include "vela/Material.h"

#include <cstdint>
#include <map>
#include <vector>

namespace Vela
{

class Camera;
class Renderable;

struct RenderablePass
{
    Renderable* renderable;
    Pass* pass;
};

class QueuedRenderableVisitor
{
public:
    virtual ~QueuedRenderableVisitor() = default;
    virtual void visit(Renderable* r) = 0;
    // False skips the renderables of this pass.
    virtual bool visit(const Pass* p) = 0;
    virtual void visit(RenderablePass* rp) = 0;
};

class QueuedRenderableCollection : public AllocatedObject<CategorisedAllocPolicy<MEMCATEGORY_SCENE_CONTROL>>
{
public:
    enum OrganisationMode : uint8_t
    {
        OM_PASS_GROUP = 1,
        OM_SORT_DESCENDING = 2,
        OM_SORT_ASCENDING = 6
    };

    struct PassKey
    {
        Pass* pass;
        uint32_t hash;
    };
    // The smaller hash first; equal hashes by the pass pointer.
    struct PassGroupLess
    {
        bool operator()(const PassKey& a, const PassKey& b) const
        {
            if (a.hash != b.hash)
                return a.hash < b.hash;
            return reinterpret_cast<uintptr_t>(a.pass) < reinterpret_cast<uintptr_t>(b.pass);
        }
    };
    using RenderableList = std::vector<Renderable*>;
    using PassGroupRenderableMap = std::map<PassKey, RenderableList*, PassGroupLess>;
    using RenderablePassList = std::vector<RenderablePass>;

    // Sorts of more entries than this use the radix sorts.
    static constexpr size_t kMergeSortLimit = 2000;

    QueuedRenderableCollection() = default;
    ~QueuedRenderableCollection();
    QueuedRenderableCollection(const QueuedRenderableCollection&) = delete;
    QueuedRenderableCollection& operator=(const QueuedRenderableCollection&) = delete;

    // Empties the lists; the pass groups stay for reuse.
    void clear();
    void resetOrganisationModes() { organisationMode = 0; }
    void addOrganisationMode(uint8_t om) { organisationMode |= om; }
    uint8_t getOrganisationMode() const { return organisationMode; }
    void addRenderable(Pass* pass, Renderable* rend);
    void sort(const Camera* cam);
    // Throws InvalidParametersException when the mode shares no bit with the collection's.
    void acceptVisitor(QueuedRenderableVisitor* visitor, uint8_t om) const;
    void acceptVisitorGrouped(QueuedRenderableVisitor* visitor) const;
    void acceptVisitorDescending(QueuedRenderableVisitor* visitor) const;
    void acceptVisitorAscending(QueuedRenderableVisitor* visitor) const;
    // Takes every renderable out, derives its technique again and adds its passes back, sorted for the camera.
    void reorganise(const Camera* cam);

    size_t getGroupedCount() const;
    size_t getSortedCount() const { return sortedList.size(); }
    const PassGroupRenderableMap& getPassGroups() const { return grouped; }
    const RenderablePassList& getSortedList() const { return sortedList; }

private:
    uint8_t organisationMode = 0;
    PassGroupRenderableMap grouped;
    RenderablePassList sortedList;
};

class RenderQueueGroup;

class RenderPriorityGroup : public AllocatedObject<CategorisedAllocPolicy<MEMCATEGORY_SCENE_CONTROL>>
{
public:
    RenderPriorityGroup(RenderQueueGroup* parent, bool splitPassesByLightingType, bool splitNoShadowPasses,
                        bool shadowCastersNotReceivers);

    QueuedRenderableCollection& getSolidsBasic() { return solidsBasic; }
    QueuedRenderableCollection& getSolidsDiffuseSpecular() { return solidsDiffuseSpecular; }
    QueuedRenderableCollection& getSolidsDecal() { return solidsDecal; }
    QueuedRenderableCollection& getSolidsNoShadowReceive() { return solidsNoShadowReceive; }
    QueuedRenderableCollection& getTransparents() { return transparents; }
    const QueuedRenderableCollection& getSolidsBasic() const { return solidsBasic; }
    const QueuedRenderableCollection& getTransparents() const { return transparents; }

    void addRenderable(Renderable* rend, Technique* tech);
    void sort(const Camera* cam);
    void clear();
    void reorganise(const Camera* cam);
    void setSplitPassesByLightingType(bool split) { splitPassesByLightingType = split; }
    void setSplitNoShadowPasses(bool split) { splitNoShadowPasses = split; }
    void setShadowCastersCannotBeReceivers(bool ind) { shadowCastersNotReceivers = ind; }
    bool getSplitPassesByLightingType() const { return splitPassesByLightingType; }
    bool getSplitNoShadowPasses() const { return splitNoShadowPasses; }
    bool getShadowCastersCannotBeReceivers() const { return shadowCastersNotReceivers; }
    void addOrganisationMode(uint8_t om);
    void resetOrganisationModes();
    void defaultOrganisationMode();

private:
    void addToCollection(QueuedRenderableCollection& collection, Renderable* rend, Technique* tech);

    RenderQueueGroup* parent;
    bool splitPassesByLightingType;
    bool splitNoShadowPasses;
    bool shadowCastersNotReceivers;
    QueuedRenderableCollection solidsBasic;
    QueuedRenderableCollection solidsDiffuseSpecular;
    QueuedRenderableCollection solidsDecal;
    QueuedRenderableCollection solidsNoShadowReceive;
    QueuedRenderableCollection transparents;
};

class RenderQueue;

class RenderQueueGroup : public AllocatedObject<CategorisedAllocPolicy<MEMCATEGORY_SCENE_CONTROL>>
{
public:
    using PriorityMap = std::map<uint16_t, RenderPriorityGroup*>;
    using PriorityMapIterator = MapIterator<PriorityMap>;

    RenderQueueGroup(RenderQueue* parent, bool splitPassesByLightingType, bool splitNoShadowPasses,
                     bool shadowCastersNotReceivers);
    ~RenderQueueGroup();
    RenderQueueGroup(const RenderQueueGroup&) = delete;
    RenderQueueGroup& operator=(const RenderQueueGroup&) = delete;

    PriorityMapIterator getIterator() { return PriorityMapIterator(priorityGroups); }
    const PriorityMap& getPriorityGroups() const { return priorityGroups; }
    void addRenderable(Renderable* rend, Technique* tech, uint16_t priority);
    // With destroy, the priority groups themselves are deleted.
    void clear(bool destroy = false);
    void reorganise(const Camera* cam);
    void setShadowsEnabled(bool enabled) { shadowsEnabled = enabled; }
    bool getShadowsEnabled() const { return shadowsEnabled; }
    void setSplitPassesByLightingType(bool split);
    void setSplitNoShadowPasses(bool split);
    void setShadowCastersCannotBeReceivers(bool ind);
    void resetOrganisationModes();
    void addOrganisationMode(uint8_t om);
    void defaultOrganisationMode();
    RenderQueue* getParent() const { return parent; }

private:
    RenderQueue* parent;
    bool splitPassesByLightingType;
    bool splitNoShadowPasses;
    bool shadowCastersNotReceivers;
    PriorityMap priorityGroups;
    bool shadowsEnabled = true;
};

class RenderQueue : public AllocatedObject<CategorisedAllocPolicy<MEMCATEGORY_SCENE_CONTROL>>
{
public:
    using RenderQueueGroupMap = std::map<uint8_t, RenderQueueGroup*>;
    using QueueGroupIterator = MapIterator<RenderQueueGroupMap>;

    class RenderableListener
    {
    public:
        virtual ~RenderableListener() = default;
        // False drops the renderable; the technique may be replaced.
        virtual bool renderableQueued(Renderable* rend, uint8_t groupID, uint16_t priority, Technique** technique) = 0;
    };

    static constexpr uint8_t DEFAULT_GROUP = 55;
    static constexpr uint8_t DEFERRED_SHADING_GROUP = 99;

    // Makes the default group at once.
    RenderQueue();
    ~RenderQueue();
    RenderQueue(const RenderQueue&) = delete;
    RenderQueue& operator=(const RenderQueue&) = delete;

    void addRenderable(Renderable* rend, uint8_t groupID, uint16_t priority);
    void addRenderable(Renderable* rend, uint8_t groupID);
    void addRenderable(Renderable* rend);
    void clear(bool destroyPassMaps = false);
    void reorganise(const Camera* cam);
    // The group of an id, made on first request.
    RenderQueueGroup* getQueueGroup(uint8_t groupID);
    // Null when the group does not exist yet.
    RenderQueueGroup* findQueueGroup(uint8_t groupID) const { return table[groupID]; }
    QueueGroupIterator _getQueueGroupIterator() { return QueueGroupIterator(groups); }
    const RenderQueueGroupMap& getQueueGroups() const { return groups; }

    void setDefaultQueueGroup(uint8_t grp) { defaultGroup = grp; }
    uint8_t getDefaultQueueGroup() const { return defaultGroup; }
    void setDefaultRenderablePriority(uint16_t priority) { defaultPriority = priority; }
    uint16_t getDefaultRenderablePriority() const { return defaultPriority; }
    void setSplitPassesByLightingType(bool split);
    void setSplitNoShadowPasses(bool split);
    void setShadowCastersCannotBeReceivers(bool ind);
    bool getSplitPassesByLightingType() const { return splitPassesByLightingType; }
    bool getSplitNoShadowPasses() const { return splitNoShadowPasses; }
    bool getShadowCastersCannotBeReceivers() const { return shadowCastersNotReceivers; }
    // Answers the previous value.
    int32_t setCurrentColourID(int32_t id);
    int32_t getCurrentColourID() const { return currentColourID; }
    void setRenderableListener(RenderableListener* l) { renderableListener = l; }
    RenderableListener* getRenderableListener() const { return renderableListener; }

    void dumpToLog();

private:
    RenderQueueGroupMap groups;
    RenderQueueGroup* table[256] = {};
    uint8_t defaultGroup = DEFAULT_GROUP;
    uint16_t defaultPriority = 100;
    bool splitPassesByLightingType = false;
    bool splitNoShadowPasses = false;
    bool shadowCastersNotReceivers = false;
    int32_t currentColourID = -1;
    RenderableListener* renderableListener = nullptr;
};

// The one colour-ID picking visitor: while active, rendered objects are tagged with an id per key.
class ColourIDQueuedRenderableVisitor
{
public:
    static ColourIDQueuedRenderableVisitor& getSingleton();
    bool isActive() const { return active; }
    void setActive(bool on) { active = on; }
    // Twice the key's position in the id list, the key appended on first use; keys are object pointers or
    // render numbers.
    int32_t getColourID(uintptr_t key);
    void clear() { keys.clear(); }

private:
    bool active = false;
    std::vector<uintptr_t> keys;
};

} // namespace Vela
