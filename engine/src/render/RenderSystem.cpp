#include "vela/RenderSystem.h"

#include "vela/Exception.h"
#include "vela/HardwareOcclusionQuery.h"
#include "vela/MaterialManager.h"
#include "vela/Mesh.h"
#include "vela/RenderOperation.h"
#include "vela/RenderTexture.h"
#include "vela/Root.h"
#include "vela/TextureEffect.h"
#include "vela/TextureManager.h"
#include "vela/TextureUnitState.h"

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
    for (HardwareOcclusionQuery* query : hwOcclusionQueries)
        delete query;
    hwOcclusionQueries.clear();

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

void RenderSystem::destroyHardwareOcclusionQuery(HardwareOcclusionQuery* query)
{
    auto it = std::find(hwOcclusionQueries.begin(), hwOcclusionQueries.end(), query);
    if (it == hwOcclusionQueries.end())
        return;
    hwOcclusionQueries.erase(it);
    delete query;
}

RenderTexture* RenderSystem::createRenderTexture(const String& name, uint32_t width, uint32_t height,
                                                 TextureType texType, PixelFormat format, const NameValuePairList*)
{
    TexturePtr texture =
        textureManager->createManual(TVelaName(name), texType, width, height, 0, format, TU_RENDERTARGET);
    texture->load();
    return texture->getBuffer(0, 0)->getRenderTarget(0);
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

void RenderSystem::softwareVertexBlend(const VertexData* source, const VertexData* target, const Matrix4* blendMatrices,
                                       size_t numMatrices, const std::vector<uint16_t>& indexMap, bool blendNormals)
{
    constexpr size_t kMaxBlendMatrices = 256;
    if (indexMap.size() > kMaxBlendMatrices)
        VELA_EXCEPT(Exception::ERR_INVALIDPARAMS, "Too many blend matrices", "RenderSystem::softwareVertexBlend");
    const Matrix4* pointers[kMaxBlendMatrices];
    for (size_t i = 0; i < indexMap.size(); ++i)
    {
        if (indexMap[i] >= numMatrices)
            VELA_EXCEPT(Exception::ERR_INVALIDPARAMS, "Blend matrix index out of range",
                        "RenderSystem::softwareVertexBlend");
        pointers[i] = blendMatrices + indexMap[i];
    }
    Mesh::softwareVertexBlend(source, target, pointers, blendNormals);
}

void RenderSystem::_setTextureUnitSettings(size_t unit, TextureUnitState& tl)
{
    const TexturePtr& texture = tl._getTexturePtr();
    if (capabilities->hasCapability(RSC_VERTEX_TEXTURE_FETCH) && !capabilities->getVertexTextureUnitsShared())
    {
        if (tl.getBindingType() == TextureUnitState::BT_VERTEX)
        {
            _setVertexTexture(unit, texture);
            _setTexture(unit, true, TexturePtr());
        }
        else
        {
            _setVertexTexture(unit, TexturePtr());
            _setTexture(unit, true, texture);
        }
    }
    else
    {
        _setTexture(unit, true, texture);
    }

    _setTextureCoordSet(unit, tl.getTextureCoordSet());

    MaterialManager* materials = MaterialManager::getSingletonPtr();
    FilterOptions minFilter, magFilter, mipFilter;
    if (tl.isDefaultFiltering() && materials)
    {
        minFilter = materials->getDefaultTextureFiltering(FT_MIN);
        magFilter = materials->getDefaultTextureFiltering(FT_MAG);
        mipFilter = materials->getDefaultTextureFiltering(FT_MIP);
    }
    else
    {
        minFilter = tl.getTextureFiltering(FT_MIN);
        magFilter = tl.getTextureFiltering(FT_MAG);
        mipFilter = tl.getTextureFiltering(FT_MIP);
    }
    _setTextureUnitFiltering(unit, minFilter, magFilter, mipFilter);

    _setTextureLayerAnisotropy(unit, tl.isDefaultAniso() && materials ? materials->getDefaultAnisotropy()
                                                                      : tl.getTextureAnisotropy());
    _setTextureMipmapBias(unit, tl.isDefaultMipmapBias() && materials ? materials->getDefaultMipmapBias()
                                                                      : tl.getTextureMipmapBias());

    _setTextureBlendMode(unit, tl.getColourBlendMode());
    _setTextureBlendMode(unit, tl.getAlphaBlendMode());

    const UVWAddressingMode& uvw = tl.getTextureAddressingMode();
    _setTextureAddressingMode(unit, uvw);
    if (uvw.u == TAM_BORDER || uvw.v == TAM_BORDER || uvw.w == TAM_BORDER)
        _setTextureBorderColour(unit, tl.getTextureBorderColour());

    bool anyCalcs = false;
    for (TextureEffect* effect : tl.getEffects())
        anyCalcs = effect->applyToRenderSystem(this, unit) || anyCalcs;
    if (!anyCalcs)
        _setTextureCoordCalculation(unit, TEXCALC_NONE);

    if (tl.isTextureMatrixDirty())
        tl.recalcTextureMatrix();
    _setTextureMatrix(unit, tl.getTextureTransform());
}

void RenderSystem::_disableTextureUnit(size_t unit)
{
    _setTexture(unit, false, TexturePtr());
}

void RenderSystem::_disableTextureUnitsFrom(size_t unit)
{
    const size_t limit = std::min<size_t>(disabledTexUnitsFrom, capabilities->getNumTextureUnits());
    disabledTexUnitsFrom = unit;
    for (size_t i = unit; i < limit; ++i)
        _disableTextureUnit(i);
}

void RenderSystem::_setTexture(size_t unit, bool enabled, const TVelaName& textureName)
{
    TexturePtr texture = textureManager ? textureManager->getTexture(textureName) : TexturePtr();
    _setTexture(unit, enabled, texture);
}

void RenderSystem::_setVertexTexture(size_t, const TexturePtr&)
{
    VELA_EXCEPT(Exception::ERR_NOT_IMPLEMENTED,
                "This rendersystem does not support separate vertex texture samplers, you should use the regular "
                "texture samplers which are shared between the vertex and fragment units.",
                "RenderSystem::_setVertexTexture");
}

void RenderSystem::_setTextureUnitFiltering(size_t unit, FilterOptions minFilter, FilterOptions magFilter,
                                            FilterOptions mipFilter)
{
    _setTextureUnitFiltering(unit, FT_MIN, minFilter);
    _setTextureUnitFiltering(unit, FT_MAG, magFilter);
    _setTextureUnitFiltering(unit, FT_MIP, mipFilter);
}

void RenderSystem::bindGpuProgram(GpuProgram* prg)
{
    switch (prg->getType())
    {
    case GPT_VERTEX_PROGRAM:
        vertexProgramBound = true;
        break;
    case GPT_FRAGMENT_PROGRAM:
        fragmentProgramBound = true;
        break;
    }
}

void RenderSystem::unbindGpuProgram(GpuProgramType gptype)
{
    switch (gptype)
    {
    case GPT_VERTEX_PROGRAM:
        vertexProgramBound = false;
        break;
    case GPT_FRAGMENT_PROGRAM:
        fragmentProgramBound = false;
        break;
    }
}

bool RenderSystem::isGpuProgramBound(GpuProgramType gptype)
{
    switch (gptype)
    {
    case GPT_VERTEX_PROGRAM:
        return vertexProgramBound;
    case GPT_FRAGMENT_PROGRAM:
        return fragmentProgramBound;
    }
    return false;
}

bool RenderSystem::updatePassIterationRenderState()
{
    if (currentPassIterationCount <= 1)
        return false;
    --currentPassIterationCount;
    if (activeVertexGpuProgramParameters && activeVertexGpuProgramParameters->hasPassIterationNumber())
    {
        activeVertexGpuProgramParameters->incPassIterationNumber();
        bindGpuProgramMultiPassParameters(GPT_VERTEX_PROGRAM);
    }
    if (activeFragmentGpuProgramParameters && activeFragmentGpuProgramParameters->hasPassIterationNumber())
    {
        activeFragmentGpuProgramParameters->incPassIterationNumber();
        bindGpuProgramMultiPassParameters(GPT_FRAGMENT_PROGRAM);
    }
    return true;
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
