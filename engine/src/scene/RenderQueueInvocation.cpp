#include "vela/RenderQueueInvocation.h"

#include "vela/SceneManager.h"

namespace Vela
{

void RenderQueueInvocation::invoke(RenderQueueGroup* group, SceneManager* targetSceneManager)
{
    const bool oldShadows = targetSceneManager->_areShadowsSuppressed();
    const bool oldRenderState = targetSceneManager->_areRenderStateChangesSuppressed();
    targetSceneManager->_suppressShadows(suppressShadows);
    targetSceneManager->_suppressRenderStateChanges(suppressRenderStateChanges);
    targetSceneManager->_renderQueueGroupObjects(group, solidsOrganisation);
    targetSceneManager->_suppressShadows(oldShadows);
    targetSceneManager->_suppressRenderStateChanges(oldRenderState);
}

RenderQueueInvocation* RenderQueueInvocationSequence::add(uint8_t renderQueueGroupID, const TVelaName& invocationName)
{
    auto* invocation = new RenderQueueInvocation(renderQueueGroupID, invocationName);
    invocations.push_back(invocation);
    return invocation;
}

void RenderQueueInvocationSequence::clear()
{
    for (RenderQueueInvocation* invocation : invocations)
        delete invocation;
    invocations.clear();
}

} // namespace Vela
