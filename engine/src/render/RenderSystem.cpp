#include "vela/RenderSystem.h"

#include "vela/RenderOperation.h"
#include "vela/Root.h"

#include <algorithm>

namespace Vela
{

RenderSystem::RenderSystem() : capabilities(new RenderSystemCapabilities) {}

RenderSystem::~RenderSystem()
{
    // The renderer's own shutdown ran in its destructor; this one only releases the base's targets.
    RenderSystem::shutdown();
    delete capabilities;
    capabilities = nullptr;
}

RenderWindow* RenderSystem::initialise(bool, const String&)
{
    vertexProgramBound = false;
    fragmentProgramBound = false;
    return nullptr;
}

void RenderSystem::shutdown()
{
    RenderTarget* primary = nullptr;
    for (auto& entry : renderTargets)
    {
        if (!primary && entry.second->isPrimary())
            primary = entry.second;
        else
            delete entry.second;
    }
    delete primary;
    renderTargets.clear();
    prioritisedRenderTargets.clear();
    activeRenderTarget = nullptr;
}

void RenderSystem::attachRenderTarget(RenderTarget& target)
{
    renderTargets.emplace(target.getName(), &target);
    prioritisedRenderTargets.emplace(target.getPriority(), &target);
}

RenderTarget* RenderSystem::getRenderTarget(const String& name)
{
    auto it = renderTargets.find(TVelaName(name));
    return it == renderTargets.end() ? nullptr : it->second;
}

RenderTarget* RenderSystem::detachRenderTarget(const String& name)
{
    auto it = renderTargets.find(TVelaName(name));
    if (it == renderTargets.end())
        return nullptr;
    RenderTarget* target = it->second;
    for (auto p = prioritisedRenderTargets.begin(); p != prioritisedRenderTargets.end(); ++p)
    {
        if (p->second == target)
        {
            prioritisedRenderTargets.erase(p);
            break;
        }
    }
    renderTargets.erase(it);
    if (activeRenderTarget == target)
        activeRenderTarget = nullptr;
    return target;
}

void RenderSystem::destroyRenderTarget(const String& name)
{
    delete detachRenderTarget(name);
}

void RenderSystem::destroyRenderTarget(RenderTarget* target)
{
    auto it = renderTargets.find(target->getName());
    if (it != renderTargets.end() && it->second == target)
    {
        destroyRenderTarget(target->getName().toString());
        return;
    }
    // A target attached under a name another target holds is not in the registry: the other's entry stays.
    for (auto p = prioritisedRenderTargets.begin(); p != prioritisedRenderTargets.end(); ++p)
    {
        if (p->second == target)
        {
            prioritisedRenderTargets.erase(p);
            break;
        }
    }
    if (activeRenderTarget == target)
        activeRenderTarget = nullptr;
    delete target;
}

void RenderSystem::_setWorldMatrices(const Matrix4*, uint16_t)
{
    _setWorldMatrix(Matrix4::IDENTITY);
}

void RenderSystem::_beginGeometryCount()
{
    batchCount = faceCount = vertexCount = 0;
}

void RenderSystem::convertColourValue(const ColourValue& colour, uint32_t* dest)
{
    *dest = getColourVertexElementType() == VET_COLOUR_ABGR ? colour.getAsABGR() : colour.getAsARGB();
}

void RenderSystem::_render(const RenderOperation& op)
{
    size_t n = 0;
    if (op.useIndexes && op.indexData)
        n = op.indexData->indexCount;
    else if (op.vertexData)
        n = op.vertexData->vertexCount;
    if (currentPassIterationCount > 1)
        n *= currentPassIterationCount;
    switch (op.operationType)
    {
    case RenderOperation::OT_TRIANGLE_LIST:
        faceCount += uint32_t(n / 3);
        break;
    case RenderOperation::OT_TRIANGLE_STRIP:
    case RenderOperation::OT_TRIANGLE_FAN:
        faceCount += uint32_t(n > 2 ? n - 2 : 0); // fewer than three indices draw nothing
        break;
    default:
        break;
    }
    if (op.vertexData)
        vertexCount += uint32_t(op.vertexData->vertexCount);
    batchCount += currentPassIterationCount;
}

void RenderSystem::_initRenderTargets()
{
    for (auto& entry : renderTargets)
        entry.second->resetStatistics();
}

void RenderSystem::_notifyCameraRemoved(const Camera* camera)
{
    for (auto& entry : renderTargets)
        entry.second->_notifyCameraRemoved(camera);
}

void RenderSystem::_updateAllRenderTargets(bool swapBuffers)
{
    for (auto& entry : prioritisedRenderTargets)
        if (entry.second->isActive() && entry.second->isAutoUpdated())
            entry.second->update(swapBuffers);
}

void RenderSystem::_swapAllRenderTargetBuffers(bool waitForVSync)
{
    for (auto& entry : prioritisedRenderTargets)
        if (entry.second->isActive() && entry.second->isAutoUpdated())
            entry.second->swapBuffers(waitForVSync);
}

void RenderSystem::addListener(Listener* listener)
{
    eventListeners.push_back(listener);
}

void RenderSystem::removeListener(Listener* listener)
{
    eventListeners.remove(listener);
}

bool RenderSystem::_fireFrameRenderingQueued(FrameEvent& evt)
{
    Root* root = Root::getSingletonPtr();
    return root ? root->_fireFrameRenderingQueued(evt) : true;
}

void RenderSystem::fireEvent(const String& name, const NameValuePairList* params)
{
    for (Listener* l : eventListeners)
        l->eventOccurred(name, params);
}

} // namespace Vela
