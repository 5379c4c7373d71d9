#include "vela/AutoParamDataSource.h"

#include "vela/Camera.h"
#include "vela/Light.h"
#include "vela/RenderSystem.h"
#include "vela/RenderTarget.h"
#include "vela/Renderable.h"
#include "vela/Root.h"
#include "vela/Viewport.h"

namespace Vela
{

Vector4 AutoParamDataSource::LightValues::getAs4DVector() const
{
    if (type == 1)
        return Vector4(-derivedDirection.x, -derivedDirection.y, -derivedDirection.z, 0.0f);
    return Vector4(derivedPosition.x, derivedPosition.y, derivedPosition.z, 1.0f);
}

void AutoParamDataSource::setWorldMatrices(const Matrix4* matrices, size_t count)
{
    worldMatrices = matrices;
    worldMatrixCount = count;
    valid &=
        ~uint32_t(C_WORLDVIEW | C_WORLDVIEWPROJ | C_INV_WORLD | C_INV_WORLDVIEW | C_INV_T_WORLD | C_INV_T_WORLDVIEW);
}

void AutoParamDataSource::setViewMatrix(const Matrix4& m)
{
    viewMatrix = m;
    valid &= ~uint32_t(C_VIEWPROJ | C_WORLDVIEW | C_WORLDVIEWPROJ | C_INV_VIEW | C_INV_WORLDVIEW | C_INV_T_VIEW |
                       C_INV_T_WORLDVIEW);
}

void AutoParamDataSource::setProjectionMatrix(const Matrix4& m)
{
    projectionMatrix = m;
    valid &= ~uint32_t(C_VIEWPROJ | C_WORLDVIEWPROJ);
}

void AutoParamDataSource::setFog(int mode, const ColourValue& colour, float density, float start, float end)
{
    fogMode = mode;
    fogColour = colour;
    fogParams = Vector4(density, start, end, end != start ? 1.0f / (end - start) : 0.0f);
}

void AutoParamDataSource::setCameraAxes(const Vector3& direction, const Vector3& side, const Vector3& up)
{
    viewDirection = direction;
    viewSide = side;
    viewUp = up;
}

void AutoParamDataSource::setCameraLens(float fovRadians, float nearDistance, float farDistance)
{
    fov = fovRadians;
    nearClip = nearDistance;
    farClip = farDistance;
}

void AutoParamDataSource::setViewportSize(float width, float height)
{
    viewportWidth = width;
    viewportHeight = height;
}

void AutoParamDataSource::setTime(float elapsedSeconds, float lastFrameSeconds)
{
    elapsed = elapsedSeconds;
    frameTime = lastFrameSeconds;
}

const Matrix4& AutoParamDataSource::getWorldMatrix() const
{
    return worldMatrices && worldMatrixCount ? worldMatrices[0] : Matrix4::IDENTITY;
}

const Matrix4& AutoParamDataSource::cached(Cached which, Matrix4& store) const
{
    if (valid & which)
        return store;
    switch (which)
    {
    case C_VIEWPROJ:
        store = projectionMatrix * viewMatrix;
        break;
    case C_WORLDVIEW:
        store = viewMatrix * getWorldMatrix();
        break;
    case C_WORLDVIEWPROJ:
        store = getViewProjectionMatrix() * getWorldMatrix();
        break;
    case C_INV_WORLD:
        store = getWorldMatrix().inverse();
        break;
    case C_INV_VIEW:
        store = viewMatrix.inverse();
        break;
    case C_INV_WORLDVIEW:
        store = getWorldViewMatrix().inverse();
        break;
    case C_INV_T_WORLD:
        store = getInverseWorldMatrix().transpose();
        break;
    case C_INV_T_VIEW:
        store = getInverseViewMatrix().transpose();
        break;
    case C_INV_T_WORLDVIEW:
        store = getInverseWorldViewMatrix().transpose();
        break;
    }
    valid |= which;
    return store;
}

const Matrix4& AutoParamDataSource::getViewProjectionMatrix() const
{
    return cached(C_VIEWPROJ, viewProj);
}
const Matrix4& AutoParamDataSource::getWorldViewMatrix() const
{
    return cached(C_WORLDVIEW, worldView);
}
const Matrix4& AutoParamDataSource::getWorldViewProjMatrix() const
{
    return cached(C_WORLDVIEWPROJ, worldViewProj);
}
const Matrix4& AutoParamDataSource::getInverseWorldMatrix() const
{
    return cached(C_INV_WORLD, inverseWorld);
}
const Matrix4& AutoParamDataSource::getInverseViewMatrix() const
{
    return cached(C_INV_VIEW, inverseView);
}
const Matrix4& AutoParamDataSource::getInverseWorldViewMatrix() const
{
    return cached(C_INV_WORLDVIEW, inverseWorldView);
}
const Matrix4& AutoParamDataSource::getInverseTransposeWorldMatrix() const
{
    return cached(C_INV_T_WORLD, inverseTransposeWorld);
}
const Matrix4& AutoParamDataSource::getInverseTransposeViewMatrix() const
{
    return cached(C_INV_T_VIEW, inverseTransposeView);
}
const Matrix4& AutoParamDataSource::getInverseTransposeWorldViewMatrix() const
{
    return cached(C_INV_T_WORLDVIEW, inverseTransposeWorldView);
}

const AutoParamDataSource::LightValues& AutoParamDataSource::getLight(size_t index) const
{
    return index < lights.size() ? lights[index] : blankLight;
}

float AutoParamDataSource::getLightTypeValue(size_t index) const
{
    return index < lights.size() ? float(lights[index].type) : 3.0f;
}

Vector4 AutoParamDataSource::getCameraPositionObjectSpace() const
{
    const Vector3 p = getInverseWorldMatrix().transformAffine(cameraPosition);
    return Vector4(p.x, p.y, p.z, 1.0f);
}

Vector4 AutoParamDataSource::getShadowSceneDepthRange(size_t index) const
{
    return index < shadowSceneDepthRanges.size() ? shadowSceneDepthRanges[index] : Vector4(0, 0, 0, 0);
}

Matrix4 AutoParamDataSource::getTextureViewProjMatrix(size_t index) const
{
    return index < textureViewProj.size() ? textureViewProj[index] : Matrix4::IDENTITY;
}

float AutoParamDataSource::getHorizontalTexelOffset() const
{
    RenderSystem* rs = renderSystem;
    if (!rs && Root::getSingletonPtr())
        rs = Root::getSingleton().getRenderSystem();
    return rs ? rs->getHorizontalTexelOffset() : 0.0f;
}

float AutoParamDataSource::getVerticalTexelOffset() const
{
    RenderSystem* rs = renderSystem;
    if (!rs && Root::getSingletonPtr())
        rs = Root::getSingleton().getRenderSystem();
    return rs ? rs->getVerticalTexelOffset() : 0.0f;
}

void AutoParamDataSource::updateCustomGpuParameter(const GpuProgramParameters::AutoConstantEntry& entry,
                                                   GpuProgramParameters* params) const
{
    if (renderable)
        renderable->_updateCustomGpuParameter(entry, params);
}

void AutoParamDataSource::setCurrentViewport(const Viewport* vp)
{
    viewport = vp;
    if (vp)
        setViewportSize(float(vp->getActualWidth()), float(vp->getActualHeight()));
}

void AutoParamDataSource::setCurrentCamera(const Camera* cam)
{
    camera = cam;
    markDerivedValuesStale();
}

void AutoParamDataSource::markDerivedValuesStale()
{
    valid = 0;
    if (!camera)
        return;
    setViewMatrix(camera->getViewMatrix());
    setProjectionMatrix(camera->getProjectionMatrixWithRSDepth());
    setCameraPosition(camera->getDerivedPosition());
    setCameraAxes(camera->getDerivedDirection(), camera->getDerivedRight(), camera->getDerivedUp());
    setCameraLens(camera->getFOVy().valueRadians(), camera->getNearClipDistance(), camera->getFarClipDistance());
}

void AutoParamDataSource::setCurrentRenderTarget(const RenderTarget* target)
{
    renderTarget = target;
    if (target)
    {
        setRenderTargetFlipping(target->requiresTextureFlipping());
        setFPS(target->getLastFPS());
    }
}

void AutoParamDataSource::setCurrentLightList(const LightList* list)
{
    lightList = list;
    lights.clear();
    if (!list)
        return;
    lights.reserve(list->size());
    for (const Light* l : *list)
    {
        LightValues v;
        v.type = int(l->getType());
        v.diffuse = l->getDiffuseColour();
        v.specular = l->getSpecularColour();
        v.attenuation = Vector4(l->getAttenuationRange(), l->getAttenuationConstant(), l->getAttenuationLinear(),
                                l->getAttenuationQuadric());
        v.spotInner = l->getSpotlightInnerAngle().valueRadians();
        v.spotOuter = l->getSpotlightOuterAngle().valueRadians();
        v.spotFalloff = l->getSpotlightFalloff();
        v.derivedPosition = l->getDerivedPosition();
        v.derivedDirection = l->getDerivedDirection();
        v.powerScale = l->getPowerScale();
        lights.push_back(v);
    }
}

void AutoParamDataSource::setTextureProjector(const Frustum* frustum, size_t index)
{
    if (projectors.size() <= index)
        projectors.resize(index + 1, nullptr);
    projectors[index] = frustum;
}

} // namespace Vela
