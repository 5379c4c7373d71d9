// Named sequences of render-queue invocations that a viewport may render instead of the default order. One
// invocation renders one queue group with its own solids organisation and suppression settings.
#pragma once

#include "vela/AllocatedObject.h"
#include "vela/VelaName.h"

#include <cstdint>
#include <vector>

namespace Vela
{

class RenderQueueGroup;
class SceneManager;

class RenderQueueInvocation : public AllocatedObject<CategorisedAllocPolicy<MEMCATEGORY_GENERAL>>
{
public:
    // Pass grouping, the default organisation of solids.
    static constexpr uint8_t DEFAULT_SOLIDS_ORGANISATION = 1;

    RenderQueueInvocation(uint8_t renderQueueGroupID, const TVelaName& invocationName = TVelaName())
        : groupID(renderQueueGroupID), name(invocationName)
    {
    }
    virtual ~RenderQueueInvocation() = default;

    uint8_t getRenderQueueGroupID() const { return groupID; }
    const TVelaName& getInvocationName() const { return name; }
    void setSolidsOrganisation(uint8_t organisation) { solidsOrganisation = organisation; }
    uint8_t getSolidsOrganisation() const { return solidsOrganisation; }
    void setSuppressShadows(bool suppress) { suppressShadows = suppress; }
    bool getSuppressShadows() const { return suppressShadows; }
    void setSuppressRenderStateChanges(bool suppress) { suppressRenderStateChanges = suppress; }
    bool getSuppressRenderStateChanges() const { return suppressRenderStateChanges; }

    // Renders the group with this invocation's settings, restoring the manager's own afterwards.
    virtual void invoke(RenderQueueGroup* group, SceneManager* targetSceneManager);

private:
    uint8_t groupID;
    TVelaName name;
    uint8_t solidsOrganisation = DEFAULT_SOLIDS_ORGANISATION;
    bool suppressShadows = false;
    bool suppressRenderStateChanges = false;
};

class RenderQueueInvocationSequence : public AllocatedObject<CategorisedAllocPolicy<MEMCATEGORY_GENERAL>>
{
public:
    explicit RenderQueueInvocationSequence(const TVelaName& name) : name(name) {}
    ~RenderQueueInvocationSequence() { clear(); }
    RenderQueueInvocationSequence(const RenderQueueInvocationSequence&) = delete;
    RenderQueueInvocationSequence& operator=(const RenderQueueInvocationSequence&) = delete;

    const TVelaName& getName() const { return name; }
    size_t size() const { return invocations.size(); }
    // The sequence owns what it holds.
    RenderQueueInvocation* add(uint8_t renderQueueGroupID, const TVelaName& invocationName);
    void add(RenderQueueInvocation* invocation) { invocations.push_back(invocation); }
    void clear();
    const std::vector<RenderQueueInvocation*>& getInvocations() const { return invocations; }

private:
    TVelaName name;
    std::vector<RenderQueueInvocation*> invocations;
};

} // namespace Vela
