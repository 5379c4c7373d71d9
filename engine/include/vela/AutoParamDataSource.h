// The values automatic GPU program constants are filled from: the current renderable's world matrices, the
// camera's view and projection, the lights, the pass, fog, the viewport and time. The scene manager keeps it
// current while drawing (camera, viewport, target, renderable and light list); the values can also be set
// directly. Derived matrices are computed on first use after a change.
#pragma once

#include "vela/ColourValue.h"
#include "vela/GpuProgramParameters.h"
#include "vela/Matrix4.h"
#include "vela/Vector3.h"
#include "vela/Vector4.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Vela
{

class Camera;
class Frustum;
class Light;
class Pass;
class RenderSystem;
class RenderTarget;
class Renderable;
class SceneManager;
class Viewport;
class VisibleObjectsBoundsInfo;

using LightList = std::vector<Light*>;

class AutoParamDataSource
{
public:
    // What a light contributes to automatic constants, taken from the light when the light list is set.
    struct LightValues
    {
        int type = 0; // 0 point, 1 directional, 2 spotlight
        ColourValue diffuse{0, 0, 0, 1};
        ColourValue specular{0, 0, 0, 1};
        // range, constant, linear, quadratic
        Vector4 attenuation{0, 1, 0, 0};
        // The spotlight's first and second angle (radians) and falloff.
        float spotInner = 0;
        float spotOuter = 0;
        float spotFalloff = 0;
        Vector3 derivedPosition{0, 0, 0};
        Vector3 derivedDirection{0, 0, 1};
        float powerScale = 1;

        // (position, 1), or (-direction, 0) for a directional light.
        Vector4 getAs4DVector() const;
    };

    AutoParamDataSource() = default;
    virtual ~AutoParamDataSource() = default;

    // What the scene manager hands over while it renders. The camera gives the view and projection matrices,
    // position, axes and lens; the viewport its size; the target its flipping and frame rate; the light list
    // the lights' values (read when the list is set).
    void setCurrentSceneManager(const SceneManager* sm) { sceneManager = sm; }
    void setCurrentViewport(const Viewport* vp);
    void setCurrentCamera(const Camera* cam);
    void setCurrentRenderTarget(const RenderTarget* target);
    void setCurrentRenderable(const Renderable* rend) { renderable = rend; }
    void setCurrentLightList(const LightList* list);
    void setShadowDirLightExtrusionDistance(float distance) { shadowExtrusionDistance = distance; }
    void setMainCamBoundsInfo(const VisibleObjectsBoundsInfo* info) { mainCamBounds = info; }
    void setTextureProjector(const Frustum* frustum, size_t index);
    // The camera's values are read again.
    void markDerivedValuesStale();
    const SceneManager* getCurrentSceneManager() const { return sceneManager; }
    const Viewport* getCurrentViewport() const { return viewport; }
    const Camera* getCurrentCamera() const { return camera; }
    const Renderable* getCurrentRenderable() const { return renderable; }
    const LightList* getCurrentLightList() const { return lightList; }
    const VisibleObjectsBoundsInfo* getMainCamBoundsInfo() const { return mainCamBounds; }
    const Frustum* getTextureProjector(size_t index) const
    {
        return index < projectors.size() ? projectors[index] : nullptr;
    }

    void setWorldMatrices(const Matrix4* matrices, size_t count);
    void setViewMatrix(const Matrix4& m);
    void setProjectionMatrix(const Matrix4& m);
    void setLights(const std::vector<LightValues>& values) { lights = values; }
    void setCurrentPass(const Pass* pass) { currentPass = pass; }
    void setPassNumber(int number) { passNumber = number; }
    void setAmbientLightColour(const ColourValue& colour) { ambientLight = colour; }
    void setFog(int mode, const ColourValue& colour, float density, float start, float end);
    void setCameraPosition(const Vector3& position) { cameraPosition = position; }
    // Direction, side and up vectors of the camera.
    void setCameraAxes(const Vector3& direction, const Vector3& side, const Vector3& up);
    void setCameraLens(float fovRadians, float nearClip, float farClip);
    void setViewportSize(float width, float height);
    void setRenderTargetFlipping(bool flipping) { targetFlipping = flipping; }
    void setFPS(float value) { fps = value; }
    void setTime(float elapsedSeconds, float lastFrameSeconds);
    void setShadowExtrusionDistance(float distance) { shadowExtrusionDistance = distance; }
    void setSceneDepthRange(const Vector4& range) { sceneDepthRange = range; }
    void setShadowSceneDepthRanges(const std::vector<Vector4>& ranges) { shadowSceneDepthRanges = ranges; }
    void setTextureViewProjMatrices(const std::vector<Matrix4>& matrices) { textureViewProj = matrices; }
    void setNearPlaneSizePacked(const Vector4& packed) { nearPlaneSize = packed; }
    // Null: the engine root's render system.
    void setRenderSystem(RenderSystem* system) { renderSystem = system; }

    const Matrix4& getWorldMatrix() const;
    const Matrix4* getWorldMatrixArray() const { return worldMatrices; }
    size_t getWorldMatrixCount() const { return worldMatrixCount; }
    const Matrix4& getViewMatrix() const { return viewMatrix; }
    const Matrix4& getProjectionMatrix() const { return projectionMatrix; }
    const Matrix4& getViewProjectionMatrix() const;
    const Matrix4& getWorldViewMatrix() const;
    const Matrix4& getWorldViewProjMatrix() const;
    const Matrix4& getInverseWorldMatrix() const;
    const Matrix4& getInverseViewMatrix() const;
    const Matrix4& getInverseWorldViewMatrix() const;
    const Matrix4& getInverseTransposeWorldMatrix() const;
    const Matrix4& getInverseTransposeViewMatrix() const;
    const Matrix4& getInverseTransposeWorldViewMatrix() const;

    // The light of an index, or the blank light (black, unattenuated) past the end of the list.
    const LightValues& getLight(size_t index) const;
    size_t getLightCount() const { return lights.size(); }
    // The type as a float; 3 past the end of the list.
    float getLightTypeValue(size_t index) const;

    const Pass* getCurrentPass() const { return currentPass; }
    int getPassNumber() const { return passNumber; }
    const ColourValue& getAmbientLightColour() const { return ambientLight; }
    int getFogMode() const { return fogMode; }
    const ColourValue& getFogColour() const { return fogColour; }
    // (density, start, end, 1 / (end - start) or 0).
    const Vector4& getFogParams() const { return fogParams; }
    const Vector3& getCameraPosition() const { return cameraPosition; }
    Vector4 getCameraPositionObjectSpace() const;
    const Vector3& getViewDirection() const { return viewDirection; }
    const Vector3& getViewSideVector() const { return viewSide; }
    const Vector3& getViewUpVector() const { return viewUp; }
    float getFOV() const { return fov; }
    float getNearClipDistance() const { return nearClip; }
    float getFarClipDistance() const { return farClip; }
    float getViewportWidth() const { return viewportWidth; }
    float getViewportHeight() const { return viewportHeight; }
    bool getCurrentRenderTargetFlipping() const { return targetFlipping; }
    float getFPS() const { return fps; }
    float getTime() const { return elapsed; }
    float getFrameTime() const { return frameTime; }
    float getShadowExtrusionDistance() const { return shadowExtrusionDistance; }
    const Vector4& getSceneDepthRange() const { return sceneDepthRange; }
    Vector4 getShadowSceneDepthRange(size_t index) const;
    Matrix4 getTextureViewProjMatrix(size_t index) const;
    const Vector4& getNearPlaneSizePacked() const { return nearPlaneSize; }
    float getHorizontalTexelOffset() const;
    float getVerticalTexelOffset() const;

    // The current renderable's own value for an entry (custom, animation and object-space codes); nothing is
    // written without a renderable.
    virtual void updateCustomGpuParameter(const GpuProgramParameters::AutoConstantEntry& entry,
                                          GpuProgramParameters* params) const;

private:
    enum Cached : uint32_t
    {
        C_VIEWPROJ = 1,
        C_WORLDVIEW = 2,
        C_WORLDVIEWPROJ = 4,
        C_INV_WORLD = 8,
        C_INV_VIEW = 16,
        C_INV_WORLDVIEW = 32,
        C_INV_T_WORLD = 64,
        C_INV_T_VIEW = 128,
        C_INV_T_WORLDVIEW = 256
    };
    const Matrix4& cached(Cached which, Matrix4& store) const;

    const Matrix4* worldMatrices = nullptr;
    size_t worldMatrixCount = 0;
    Matrix4 viewMatrix = Matrix4::IDENTITY;
    Matrix4 projectionMatrix = Matrix4::IDENTITY;
    mutable uint32_t valid = 0;
    mutable Matrix4 viewProj, worldView, worldViewProj, inverseWorld, inverseView, inverseWorldView;
    mutable Matrix4 inverseTransposeWorld, inverseTransposeView, inverseTransposeWorldView;
    std::vector<LightValues> lights;
    LightValues blankLight;
    const Pass* currentPass = nullptr;
    int passNumber = 0;
    ColourValue ambientLight{0, 0, 0, 1};
    int fogMode = 0;
    ColourValue fogColour{1, 1, 1, 1};
    Vector4 fogParams{0, 0, 0, 0};
    Vector3 cameraPosition{0, 0, 0};
    Vector3 viewDirection{0, 0, -1};
    Vector3 viewSide{1, 0, 0};
    Vector3 viewUp{0, 1, 0};
    float fov = 0;
    float nearClip = 0;
    float farClip = 0;
    float viewportWidth = 1;
    float viewportHeight = 1;
    bool targetFlipping = false;
    float fps = 0;
    float elapsed = 0;
    float frameTime = 0;
    float shadowExtrusionDistance = 0;
    Vector4 sceneDepthRange{0, 0, 0, 0};
    std::vector<Vector4> shadowSceneDepthRanges;
    std::vector<Matrix4> textureViewProj;
    Vector4 nearPlaneSize{0, 0, 0, 0};
    RenderSystem* renderSystem = nullptr;
    const SceneManager* sceneManager = nullptr;
    const Viewport* viewport = nullptr;
    const Camera* camera = nullptr;
    const RenderTarget* renderTarget = nullptr;
    const Renderable* renderable = nullptr;
    const LightList* lightList = nullptr;
    const VisibleObjectsBoundsInfo* mainCamBounds = nullptr;
    std::vector<const Frustum*> projectors;
};

} // namespace Vela
