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

void RenderSystem::_convertProjectionMatrix(const Matrix4& matrix, Matrix4& dest, bool)
{
    dest = matrix;
}

void RenderSystem::setAmbientLight(float r, float g, float b)
{
    renderState.ambientLight = ColourValue(r, g, b, 1.0f);
}

void RenderSystem::_setSurfaceParams(const ColourValue&, const ColourValue&, const ColourValue&, const ColourValue&,
                                     Real, uint32_t)
{
}

void RenderSystem::setLightingEnabled(bool enabled)
{
    renderState.lightingEnabled = enabled;
}

void RenderSystem::_useLights(const LightList& lights, uint16_t limit)
{
    renderState.lightCount = std::min<size_t>(lights.size(), limit);
}

void RenderSystem::_setFog(int mode, const ColourValue&, Real, Real, Real)
{
    renderState.fogMode = mode;
}

void RenderSystem::_setSceneBlending(SceneBlendFactor source, SceneBlendFactor dest)
{
    renderState.sourceBlend = source;
    renderState.destBlend = dest;
}

void RenderSystem::_setTextureUnitSettings(size_t unit, const TVelaName& textureName)
{
    if (renderState.textures.size() <= unit)
        renderState.textures.resize(unit + 1);
    renderState.textures[unit] = textureName;
}

void RenderSystem::_disableTextureUnitsFrom(size_t unit)
{
    if (renderState.textures.size() > unit)
        renderState.textures.resize(unit);
}

void RenderSystem::_setDepthBufferParams(bool depthTest, bool depthWrite, CompareFunction function)
{
    renderState.depthCheck = depthTest;
    renderState.depthWrite = depthWrite;
    renderState.depthFunction = function;
}

void RenderSystem::_setAlphaRejectSettings(CompareFunction function, uint8_t value)
{
    renderState.alphaRejectFunction = function;
    renderState.alphaRejectValue = value;
}

void RenderSystem::_setColourBufferWriteEnabled(bool red, bool green, bool blue, bool alpha)
{
    renderState.colourWrite[0] = red;
    renderState.colourWrite[1] = green;
    renderState.colourWrite[2] = blue;
    renderState.colourWrite[3] = alpha;
}

void RenderSystem::setShadingType(int shading)
{
    renderState.shading = shading;
}

void RenderSystem::_setPolygonMode(int mode)
{
    renderState.polygonMode = mode;
}

void RenderSystem::setNormaliseNormals(bool normalise)
{
    renderState.normaliseNormals = normalise;
}

void RenderSystem::setClipPlanes(const PlaneList& planes)
{
    renderState.clipPlanes = planes.size();
}

void RenderSystem::bindGpuProgram(const TVelaName& programName, bool vertex)
{
    (vertex ? renderState.vertexProgram : renderState.fragmentProgram) = programName;
    (vertex ? vertexProgramBound : fragmentProgramBound) = true;
}

void RenderSystem::unbindGpuProgram(bool vertex)
{
    (vertex ? renderState.vertexProgram : renderState.fragmentProgram) = TVelaName();
    (vertex ? vertexProgramBound : fragmentProgramBound) = false;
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
