// Named sequences of render-queue invocations that a viewport may render instead of the default order.
#pragma once

#include "vela/AllocatedObject.h"
#include "vela/VelaName.h"

#include <vector>

namespace Vela
{

class RenderQueueInvocation;

class RenderQueueInvocationSequence : public AllocatedObject<CategorisedAllocPolicy<MEMCATEGORY_GENERAL>>
{
public:
    explicit RenderQueueInvocationSequence(const TVelaName& name) : name(name) {}

    const TVelaName& getName() const { return name; }
    size_t size() const { return invocations.size(); }

private:
    TVelaName name;
    std::vector<RenderQueueInvocation*> invocations;
};

} // namespace Vela
