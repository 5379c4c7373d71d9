// Rendering one camera into one viewport: the frame's steps, the lights that matter, the render queue's
// preparation and dispatch, applying a pass to the render system and drawing one renderable with its lights.
#include "vela/Camera.h"
#include "vela/Exception.h"
#include "vela/MaterialManager.h"
#include "vela/RenderOperation.h"
#include "vela/RenderQueueInvocation.h"
#include "vela/RenderSystem.h"
#include "vela/RenderTarget.h"
#include "vela/Root.h"
#include "vela/SceneManager.h"
#include "vela/SceneNode.h"
#include "vela/Viewport.h"

#include <algorithm>

namespace Vela
{

RenderQueue* SceneManager::getRenderQueue()
{
    if (!renderQueue)
        initRenderQueue();
    return renderQueue;
}

void SceneManager::initRenderQueue()
{
    renderQueue = new RenderQueue();
    for (uint8_t id : {uint8_t(0), uint8_t(100), uint8_t(1), uint8_t(95)})
        renderQueue->getQueueGroup(id)->setShadowsEnabled(false);
}

void SceneManager::setViewport(Viewport* vp)
{
    currentViewport = vp;
    if (destRenderSystem)
        destRenderSystem->_setViewport(vp);
    if (MaterialManager* materials = MaterialManager::getSingletonPtr())
        materials->setActiveScheme(vp->getMaterialScheme());
}

void SceneManager::_updateSceneGraph(Camera*)
{
    Node::processQueuedUpdates();
    updatingSceneGraph = true;
    getRootSceneNode()->_update(true, false);
    updatingSceneGraph = false;
}

void SceneManager::_findVisibleObjects(Camera* cam, VisibleObjectsBoundsInfo* visibleBounds, bool onlyShadowCasters)
{
    getRootSceneNode()->_findVisibleObjects(cam, getRenderQueue(), visibleBounds, true, displayNodes,
                                            onlyShadowCasters);
}

bool SceneManager::isRenderQueueToBeProcessed(uint8_t qid) const
{
    const bool inList = specialCaseQueueList.count(qid) != 0;
    return (inList && specialCaseQueueMode == SCRQM_INCLUDE) || (!inList && specialCaseQueueMode == SCRQM_EXCLUDE);
}

void SceneManager::_renderScene(Camera* camera, Viewport* vp, bool)
{
    Root* root = Root::getSingletonPtr();
    if (root)
        root->_setCurrentSceneManager(this);
    activeRenderableVisitor->targetSceneMgr = this;
    currentViewport = vp;
    autoParamDataSource.setCurrentSceneManager(this);
    if (isShadowTechniqueInUse())
        initShadowVolumeMaterials();
    cameraInProgress = camera;
    if (root && root->getNextFrameNumber() != lastFrameNumber)
    {
        _applySceneAnimations();
        lastFrameNumber = root->getNextFrameNumber();
    }
    {
        plat::CriticalSectionGuard guard(sceneLock);
        if (updateSceneGraphWhenRendering)
            _updateSceneGraph(camera);
        for (SceneNode* node : autoTrackingSceneNodes)
            node->_autoTrack();
        camera->_autoTrack();
        if (illuminationStage != IRS_RENDER_TO_TEXTURE)
        {
            findLightsAffectingFrustum(camera);
            if (findVisibleObjects && isShadowTechniqueInUse() && vp->getShadowsEnabled() &&
                isShadowTechniqueTextureBased())
            {
                prepareShadowTextures(camera, vp);
                cameraInProgress = camera;
            }
        }
        if (destRenderSystem)
            destRenderSystem->setInvertVertexWinding(camera->isReflected());
        setViewport(vp);
        autoParamDataSource.setCurrentViewport(vp);
        autoParamDataSource.setCurrentCamera(camera);
        autoParamDataSource.setCurrentRenderTarget(vp->getTarget());
        autoParamDataSource.setAmbientLightColour(ambientLight);
        autoParamDataSource.markDerivedValuesStale();
        if (destRenderSystem)
        {
            destRenderSystem->setAmbientLight(ambientLight.r, ambientLight.g, ambientLight.b);
            const RenderSystemCapabilities* caps = destRenderSystem->getCapabilities();
            if (caps && caps->hasCapability(RSC_USER_CLIP_PLANES))
            {
                if (camera->isWindowSet())
                {
                    const std::vector<Plane>& planes = camera->getWindowPlanes();
                    for (uint16_t i = 0; i < 4; ++i)
                    {
                        destRenderSystem->enableClipPlane(i, true);
                        destRenderSystem->setClipPlane(i, planes[i]);
                    }
                }
                else
                {
                    for (uint16_t i = 0; i < 4; ++i)
                        destRenderSystem->enableClipPlane(i, false);
                }
            }
        }
        if (findVisibleObjects)
        {
            prepareRenderQueue();
            VisibleObjectsBoundsInfo& bounds = camVisibleObjectsMap[camera];
            bounds.reset();
            _findVisibleObjects(camera, &bounds, illuminationStage == IRS_RENDER_TO_TEXTURE);
            autoParamDataSource.setMainCamBoundsInfo(&bounds);
        }
        else if (resortQueuedObjectsWhenNotSearching)
        {
            getRenderQueue()->reorganise(camera);
        }
        if (vp->getSkiesEnabled() && findVisibleObjects && illuminationStage != IRS_RENDER_TO_TEXTURE)
            _queueSkiesForRendering(camera);
    }
    if (!renderEnabled || !destRenderSystem)
        return;
    destRenderSystem->_beginGeometryCount();
    if (vp->getClearEveryFrame())
        destRenderSystem->clearFrameBuffer(vp->getClearBuffers(), vp->getBackgroundColour(), 1.0f, 0);
    destRenderSystem->_beginFrame();
    destRenderSystem->setPolygonMode(PolygonMode(camera->getPolygonMode()));
    destRenderSystem->_setProjectionMatrix(camera->getProjectionMatrixRS());
    destRenderSystem->_setViewMatrix(camera->getViewMatrix());
    _renderVisibleObjects();
    destRenderSystem->_endFrame();
    camera->_notifyRenderedFaces(destRenderSystem->_getFaceCount());
    camera->_notifyRenderedBatches(destRenderSystem->_getBatchCount());
}

void SceneManager::_renderVisibleObjects()
{
    RenderQueueInvocationSequence* sequence =
        currentViewport ? currentViewport->_getRenderQueueInvocationSequence() : nullptr;
    if (sequence && illuminationStage != IRS_RENDER_TO_TEXTURE)
        renderVisibleObjectsCustomSequence(sequence);
    else
        renderVisibleObjectsDefaultSequence();
}

void SceneManager::prepareRenderQueue()
{
    RenderQueue* q = getRenderQueue();
    q->clear(false);
    RenderQueueInvocationSequence* sequence =
        currentViewport ? currentViewport->_getRenderQueueInvocationSequence() : nullptr;
    if (sequence)
    {
        for (RenderQueueInvocation* invocation : sequence->getInvocations())
            q->getQueueGroup(invocation->getRenderQueueGroupID())->resetOrganisationModes();
        for (RenderQueueInvocation* invocation : sequence->getInvocations())
        {
            RenderQueueGroup* group = q->getQueueGroup(invocation->getRenderQueueGroupID());
            group->addOrganisationMode(invocation->getSolidsOrganisation());
            updateRenderQueueGroupSplitOptions(group, invocation->getSuppressShadows(),
                                               invocation->getSuppressRenderStateChanges());
        }
    }
    else
    {
        for (auto& entry : q->getQueueGroups())
            entry.second->defaultOrganisationMode();
        updateRenderQueueSplitOptions();
    }
}

void SceneManager::updateRenderQueueSplitOptions()
{
    const bool viewportShadows = currentViewport && currentViewport->getShadowsEnabled();
    RenderQueue* q = getRenderQueue();
    q->setShadowCastersCannotBeReceivers(!isShadowTechniqueStencilBased());
    q->setSplitPassesByLightingType(isShadowTechniqueAdditive() && !isShadowTechniqueIntegrated() && viewportShadows);
    q->setSplitNoShadowPasses(isShadowTechniqueInUse() && viewportShadows && !isShadowTechniqueIntegrated());
}

void SceneManager::updateRenderQueueGroupSplitOptions(RenderQueueGroup* group, bool suppressShadowsHere,
                                                      bool suppressRenderStateHere)
{
    const bool viewportShadows = currentViewport && currentViewport->getShadowsEnabled();
    if (isShadowTechniqueStencilBased())
        group->setShadowCastersCannotBeReceivers(false);
    else if (isShadowTechniqueTextureBased())
        group->setShadowCastersCannotBeReceivers(true);
    group->setSplitPassesByLightingType(!suppressShadowsHere && viewportShadows && isShadowTechniqueAdditive() &&
                                        !isShadowTechniqueIntegrated());
    group->setSplitNoShadowPasses(!suppressShadowsHere && viewportShadows && isShadowTechniqueInUse());
    (void)suppressRenderStateHere;
}

bool SceneManager::fireRenderQueueStarted(uint8_t id, const TVelaName& invocation)
{
    bool skip = false;
    for (RenderQueueListener* l : renderQueueListeners)
        l->renderQueueStarted(id, invocation, skip);
    return skip;
}

void SceneManager::fireRenderQueueBeforeRendering(uint8_t id, const TVelaName& invocation)
{
    for (RenderQueueListener* l : renderQueueListeners)
        l->renderQueueBeforeRendering(id, invocation);
}

bool SceneManager::fireRenderQueueEnded(uint8_t id, const TVelaName& invocation)
{
    bool repeat = false;
    for (RenderQueueListener* l : renderQueueListeners)
        l->renderQueueEnded(id, invocation, repeat);
    return repeat;
}

void SceneManager::renderVisibleObjectsDefaultSequence()
{
    static const TVelaName shadows("SHADOWS");
    const TVelaName invocation = illuminationStage == IRS_RENDER_TO_TEXTURE ? shadows : TVelaName();
    for (auto& entry : getRenderQueue()->getQueueGroups())
    {
        const uint8_t id = entry.first;
        if (!isRenderQueueToBeProcessed(id))
            continue;
        bool repeat;
        do
        {
            if (fireRenderQueueStarted(id, invocation))
            {
                fireRenderQueueEnded(id, invocation);
                break;
            }
            fireRenderQueueBeforeRendering(id, invocation);
            _renderQueueGroupObjects(entry.second, QueuedRenderableCollection::OM_PASS_GROUP);
            repeat = fireRenderQueueEnded(id, invocation);
        } while (repeat);
    }
}

void SceneManager::renderVisibleObjectsCustomSequence(RenderQueueInvocationSequence* sequence)
{
    for (RenderQueueInvocation* invocation : sequence->getInvocations())
    {
        const uint8_t id = invocation->getRenderQueueGroupID();
        if (!isRenderQueueToBeProcessed(id))
            continue;
        RenderQueueGroup* group = getRenderQueue()->getQueueGroup(id);
        const TVelaName& name = invocation->getInvocationName();
        bool repeat;
        do
        {
            if (fireRenderQueueStarted(id, name))
            {
                fireRenderQueueEnded(id, name);
                break;
            }
            fireRenderQueueBeforeRendering(id, name);
            invocation->invoke(group, this);
            repeat = fireRenderQueueEnded(id, name);
        } while (repeat);
    }
}

void SceneManager::_renderQueueGroupObjects(RenderQueueGroup* group, uint8_t om)
{
    // Shadow techniques have their own renderers, built with the shadows; every group draws plainly here.
    renderBasicQueueGroupObjects(group, om);
}

void SceneManager::renderBasicQueueGroupObjects(RenderQueueGroup* group, uint8_t om)
{
    for (auto& entry : group->getPriorityGroups())
    {
        RenderPriorityGroup* pg = entry.second;
        pg->sort(cameraInProgress);
        renderObjects(pg->getSolidsBasic(), om, true);
        renderObjects(pg->getTransparents(), QueuedRenderableCollection::OM_SORT_DESCENDING, true);
    }
}

void SceneManager::renderObjects(const QueuedRenderableCollection& objs, uint8_t om, bool doLightIteration,
                                 const LightList* manualLightList)
{
    activeRenderableVisitor->autoLights = doLightIteration;
    activeRenderableVisitor->manualLightList = manualLightList;
    activeRenderableVisitor->transparentShadowCastersMode = false;
    objs.acceptVisitor(activeRenderableVisitor, om);
}

void SceneManager::renderTransparentShadowCasterObjects(const QueuedRenderableCollection& objs, uint8_t,
                                                        bool doLightIteration, const LightList* manualLightList)
{
    activeRenderableVisitor->transparentShadowCastersMode = true;
    activeRenderableVisitor->autoLights = doLightIteration;
    activeRenderableVisitor->manualLightList = manualLightList;
    objs.acceptVisitor(activeRenderableVisitor, QueuedRenderableCollection::OM_SORT_DESCENDING);
    activeRenderableVisitor->transparentShadowCastersMode = false;
}

bool SceneManager::validatePassForRendering(const Pass* pass) const
{
    if (!suppressShadows && currentViewport && currentViewport->getShadowsEnabled() && pass->getIndex() > 0 &&
        ((isShadowTechniqueModulative() && illuminationStage == IRS_RENDER_RECEIVER_PASS) ||
         illuminationStage == IRS_RENDER_TO_TEXTURE || suppressRenderStateChanges))
        return false;
    return true;
}

bool SceneManager::validateRenderableForRendering(const Pass* pass, const Renderable* rend) const
{
    if (!suppressShadows && currentViewport && currentViewport->getShadowsEnabled())
    {
        if (isShadowTechniqueTextureBased() && illuminationStage == IRS_RENDER_RECEIVER_PASS && rend->getCastsShadows())
            return false;
        if (pass->getIndex() > 0 && ((isShadowTechniqueModulative() && illuminationStage == IRS_RENDER_RECEIVER_PASS) ||
                                     illuminationStage == IRS_RENDER_TO_TEXTURE || suppressRenderStateChanges))
            return false;
    }
    return true;
}

void SceneManager::SceneMgrQueuedRenderableVisitor::visit(Renderable* r)
{
    if (targetSceneMgr->validateRenderableForRendering(usedPass, r))
        targetSceneMgr->renderSingleObject(r, usedPass, autoLights, manualLightList);
}

bool SceneManager::SceneMgrQueuedRenderableVisitor::visit(const Pass* p)
{
    if (!targetSceneMgr->validatePassForRendering(p))
        return false;
    usedPass = targetSceneMgr->_setPass(p, false, true);
    return true;
}

void SceneManager::SceneMgrQueuedRenderableVisitor::visit(RenderablePass* rp)
{
    if (transparentShadowCastersMode)
    {
        const MaterialPtr& material = rp->renderable->getMaterial();
        if (!material || !material->getTransparencyCastsShadows())
            return;
    }
    if (targetSceneMgr->validatePassForRendering(rp->pass) &&
        targetSceneMgr->validateRenderableForRendering(rp->pass, rp->renderable))
    {
        usedPass = targetSceneMgr->_setPass(rp->pass, false, true);
        targetSceneMgr->renderSingleObject(rp->renderable, usedPass, autoLights, manualLightList);
    }
}

void SceneManager::findLightsAffectingFrustum(const Camera* camera)
{
    testLightInfos.clear();
    {
        MovableObjectCollection* lights = getMovableObjectCollectionImpl(TVelaName("Light"));
        plat::CriticalSectionGuard guard(lights->lock);
        for (auto& entry : lights->map)
        {
            auto* light = static_cast<Light*>(entry.second);
            if (!light->isVisible())
                continue;
            if (light->getType() == Light::LT_DIRECTIONAL)
            {
                testLightInfos.push_back({light, Light::LT_DIRECTIONAL, 0, Vector3::ZERO});
                continue;
            }
            const Sphere sphere(light->getDerivedPosition(), light->getAttenuationRange());
            if (camera->isVisible(sphere))
                testLightInfos.push_back(
                    {light, light->getType(), light->getAttenuationRange(), light->getDerivedPosition()});
        }
    }
    if (testLightInfos == cachedLightInfos)
        return;
    lightsAffectingFrustum.clear();
    for (const LightInfo& info : testLightInfos)
        lightsAffectingFrustum.push_back(info.light);
    if (isShadowTechniqueTextureBased())
    {
        for (Light* l : lightsAffectingFrustum)
            l->tempSquareDist = (l->getDerivedPosition() - camera->getDerivedPosition()).squaredLength();
        bool sorted = false;
        for (auto it = shadowListeners.rbegin(); it != shadowListeners.rend() && !sorted; ++it)
            sorted = (*it)->sortLightsAffectingFrustum(lightsAffectingFrustum);
        if (!sorted)
            std::stable_sort(lightsAffectingFrustum.begin(), lightsAffectingFrustum.end(),
                             [](const Light* a, const Light* b)
                             {
                                 if (a->getCastShadows() != b->getCastShadows())
                                     return a->getCastShadows();
                                 return a->tempSquareDist < b->tempSquareDist;
                             });
    }
    cachedLightInfos.swap(testLightInfos);
    _notifyLightsDirty();
}

void SceneManager::_populateLightList(const Vector3& position, Real radius, LightList& destList)
{
    destList.clear();
    for (Light* l : lightsAffectingFrustum)
    {
        if (l->getType() == Light::LT_DIRECTIONAL)
        {
            l->tempSquareDist = 0;
            destList.push_back(l);
            continue;
        }
        l->tempSquareDist = (l->getDerivedPosition() - position).squaredLength();
        const Real range = l->getAttenuationRange() + radius;
        if (l->tempSquareDist <= range * range)
            destList.push_back(l);
    }
    auto closer = [](const Light* a, const Light* b) { return a->tempSquareDist < b->tempSquareDist; };
    if (isShadowTechniqueTextureBased())
    {
        if (destList.size() > shadowTextureCount)
            std::stable_sort(destList.begin() + long(shadowTextureCount), destList.end(), closer);
    }
    else
    {
        std::stable_sort(destList.begin(), destList.end(), closer);
    }
}

const Pass* SceneManager::_setPass(const Pass* pass, bool evenIfSuppressed, bool)
{
    if (suppressRenderStateChanges && !evenIfSuppressed)
        return pass;
    autoParamDataSource.setCurrentPass(pass);
    RenderSystem* rs = destRenderSystem;
    if (!rs)
        return pass;
    if (pass->hasVertexProgram())
        rs->bindGpuProgram(pass->getVertexProgram()->_getBindingDelegate());
    else if (rs->isGpuProgramBound(GPT_VERTEX_PROGRAM))
        rs->unbindGpuProgram(GPT_VERTEX_PROGRAM);
    if (!pass->hasVertexProgram())
    {
        if (pass->getLightingEnabled())
            rs->_setSurfaceParams(pass->getAmbient(), pass->getDiffuse(), pass->getSpecular(),
                                  pass->getSelfIllumination(), pass->getShininess(), pass->getVertexColourTracking());
        rs->setLightingEnabled(pass->getLightingEnabled());
    }
    if (pass->hasFragmentProgram())
        rs->bindGpuProgram(pass->getFragmentProgram()->_getBindingDelegate());
    else if (rs->isGpuProgramBound(GPT_FRAGMENT_PROGRAM))
        rs->unbindGpuProgram(GPT_FRAGMENT_PROGRAM);
    if (pass->getFogOverride())
        rs->_setFog(pass->getFogMode(), pass->getFogColour(), pass->getFogDensity(), pass->getFogStart(),
                    pass->getFogEnd());
    else
        rs->_setFog(FogMode(fogMode), fogColour, fogDensity, fogStart, fogEnd);
    autoParamDataSource.setFog(fogMode, fogColour, fogDensity, fogStart, fogEnd);
    rs->_setSceneBlending(pass->getSourceBlendFactor(), pass->getDestBlendFactor());
    rs->_setPointParameters(pass->getPointSize(), pass->isPointAttenuationEnabled(),
                            pass->getPointAttenuationConstant(), pass->getPointAttenuationLinear(),
                            pass->getPointAttenuationQuadratic(), pass->getPointMinSize(), pass->getPointMaxSize());
    rs->_setPointSpritesEnabled(pass->getPointSpritesEnabled());
    uint16_t unit = 0;
    for (; unit < pass->getNumTextureUnitStates(); ++unit)
        rs->_setTextureUnitSettings(unit, *pass->getTextureUnitState(unit));
    rs->_disableTextureUnitsFrom(unit);
    rs->_setDepthBufferParams(pass->getDepthCheckEnabled(), pass->getDepthWriteEnabled(), pass->getDepthFunction());
    rs->_setDepthBias(pass->getDepthBiasConstant(), pass->getDepthBiasSlopeScale());
    rs->_setAlphaRejectSettings(pass->getAlphaRejectFunction(), pass->getAlphaRejectValue());
    bool red, green, blue, alpha;
    pass->getColourWriteEnabled(red, green, blue, alpha);
    rs->_setColourBufferWriteEnabled(red, green, blue, alpha);
    rs->_setCullingMode(pass->getCullingMode());
    rs->setShadingType(pass->getShadingMode());
    rs->setPolygonMode(pass->getPolygonMode());
    autoParamDataSource.setPassNumber(pass->getIndex());
    return pass;
}

void SceneManager::useRenderableViewProjMode(const Renderable* rend)
{
    if (rend->getUseIdentityView())
    {
        destRenderSystem->_setViewMatrix(Matrix4::IDENTITY);
        resetIdentityView = true;
    }
    if (rend->getUseIdentityProjection())
    {
        destRenderSystem->_setProjectionMatrix(Matrix4::IDENTITY);
        resetIdentityProj = true;
    }
}

void SceneManager::resetViewProjMode()
{
    if (resetIdentityView)
    {
        if (cameraInProgress)
            destRenderSystem->_setViewMatrix(cameraInProgress->getViewMatrix());
        resetIdentityView = false;
    }
    if (resetIdentityProj)
    {
        if (cameraInProgress)
            destRenderSystem->_setProjectionMatrix(cameraInProgress->getProjectionMatrixRS());
        resetIdentityProj = false;
    }
}

void SceneManager::prepareProgramLights(const Pass* pass, const LightList* lights)
{
    if (lights)
    {
        autoParamDataSource.setCurrentLightList(lights);
        pass->_updateAutoParamsLightsOnly(&autoParamDataSource);
    }
    if (pass->hasVertexProgram())
        destRenderSystem->bindGpuProgramParameters(GPT_VERTEX_PROGRAM, pass->getVertexProgramParameters());
    if (pass->hasFragmentProgram())
        destRenderSystem->bindGpuProgramParameters(GPT_FRAGMENT_PROGRAM, pass->getFragmentProgramParameters());
}

void SceneManager::renderSingleObject(Renderable* rend, const Pass* pass, bool doLightIteration,
                                      const LightList* manualLightList)
{
    RenderSystem* rs = destRenderSystem;
    if (!rs)
        return;
    const uint16_t numMatrices = rend->getNumWorldTransforms();
    // The scratch array holds 256 matrices: a renderable that asks for more is not drawn.
    if (numMatrices > kMaxWorldTransforms)
        return;
    RenderOperation ro;
    rend->getRenderOperation(ro);
    ro.srcRenderable = rend;
    rend->getWorldTransforms(tempXform);
    if (numMatrices < 2)
        rs->_setWorldMatrix(tempXform[0]);
    else
        rs->_setWorldMatrices(tempXform, numMatrices);
    useRenderableViewProjMode(rend);
    if (suppressRenderStateChanges)
    {
        rs->setCurrentPassIterationCount(1);
        rs->_render(ro);
        resetViewProjMode();
        return;
    }
    if (pass->isProgrammable())
    {
        autoParamDataSource.setCurrentRenderable(rend);
        autoParamDataSource.setWorldMatrices(tempXform, numMatrices);
        pass->_updateAutoParams(&autoParamDataSource);
    }
    for (uint16_t unit = 0; unit < pass->getNumTextureUnitStates(); ++unit)
    {
        TextureUnitState* tus = pass->getTextureUnitState(unit);
        if (tus->hasViewRelativeTexCoordGen())
            rs->_setTextureUnitSettings(unit, *tus);
    }
    rs->setNormaliseNormals(rend->getNormaliseNormals());
    int mode = pass->getPolygonMode();
    if (rend->getPolygonModeOverrideable() && cameraInProgress && cameraInProgress->getPolygonMode() < mode)
        mode = cameraInProgress->getPolygonMode();
    rs->setPolygonMode(PolygonMode(mode));
    rs->setClipPlanes(rend->getClipPlanes());
    const bool post = rend->preRender(this, rs);
    if (doLightIteration)
    {
        const LightList& rendLights = rend->getLights();
        static LightList lightList;
        if (pass->getIteratePerLight())
        {
            size_t lightsLeft =
                rendLights.size() > pass->getStartLight() ? rendLights.size() - pass->getStartLight() : 0;
            lightsLeft = std::min<size_t>(lightsLeft, pass->getMaxSimultaneousLights());
            size_t index = pass->getStartLight();
            while (lightsLeft > 0)
            {
                lightList.clear();
                while (lightList.size() < pass->getLightCountPerIteration() && index < rendLights.size() &&
                       lightsLeft > 0)
                {
                    Light* l = rendLights[index++];
                    --lightsLeft;
                    if (pass->getRunOnlyForOneLightType() && l->getType() != pass->getOnlyLightType())
                        continue;
                    lightList.push_back(l);
                }
                if (lightList.size() < pass->getLightCountPerIteration() && index >= rendLights.size())
                    lightsLeft = 0;
                if (lightList.empty())
                    break;
                if (pass->isProgrammable())
                    prepareProgramLights(pass, &lightList);
                if (pass->getLightingEnabled() && !pass->hasVertexProgram())
                    rs->_useLights(lightList, pass->getMaxSimultaneousLights());
                rs->setCurrentPassIterationCount(pass->getPassIterationCount());
                rs->_render(ro);
            }
        }
        else
        {
            const LightList* use = &rendLights;
            bool draw = true;
            if (pass->getStartLight() > 0)
            {
                if (rendLights.size() <= pass->getStartLight())
                {
                    draw = false;
                }
                else
                {
                    lightList.assign(rendLights.begin() + pass->getStartLight(), rendLights.end());
                    use = &lightList;
                }
            }
            if (draw)
            {
                if (pass->isProgrammable())
                    prepareProgramLights(pass, use);
                if (pass->getLightingEnabled() && !pass->hasVertexProgram())
                    rs->_useLights(*use, pass->getMaxSimultaneousLights());
                rs->setCurrentPassIterationCount(pass->getPassIterationCount());
                rs->_render(ro);
            }
        }
    }
    else
    {
        if (pass->isProgrammable())
            prepareProgramLights(pass, manualLightList);
        if (manualLightList && pass->getLightingEnabled() && !pass->hasVertexProgram())
            rs->_useLights(*manualLightList, pass->getMaxSimultaneousLights());
        rs->setCurrentPassIterationCount(pass->getPassIterationCount());
        rs->_render(ro);
    }
    if (post)
        rend->postRender(this, rs);
    resetViewProjMode();
}

void SceneManager::_injectRenderWithPass(Pass* pass, Renderable* rend, bool shadowDerivation)
{
    const Pass* used = _setPass(pass, false, shadowDerivation);
    renderSingleObject(rend, used, false, nullptr);
}

void SceneManager::manualRender(RenderOperation* rend, Pass* pass, Viewport* vp, const Matrix4* worldMatrices,
                                size_t numWorldMatrices, const Matrix4& viewMatrix, const Matrix4& projMatrix,
                                bool doBeginEndFrame)
{
    if (!destRenderSystem)
        return;
    destRenderSystem->_setViewport(vp);
    if (numWorldMatrices < 2)
        destRenderSystem->_setWorldMatrix(worldMatrices[0]);
    else
        destRenderSystem->_setWorldMatrices(worldMatrices, uint16_t(numWorldMatrices));
    destRenderSystem->_setViewMatrix(viewMatrix);
    destRenderSystem->_setProjectionMatrix(projMatrix);
    if (doBeginEndFrame)
        destRenderSystem->_beginFrame();
    _setPass(pass, false, true);
    destRenderSystem->_render(*rend);
    if (doBeginEndFrame)
        destRenderSystem->_endFrame();
}

} // namespace Vela
