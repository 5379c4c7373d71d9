// The frustum a scene manager renders a viewport through: its own position and orientation (combined with its
// node's), a fixed yaw axis, tracking, reflection of the eye, the rendering-distance switch, level-of-detail
// bias, an optional sub-window with clip planes, an optional cull frustum and the last frame's statistics.
#pragma once

#include "vela/Frustum.h"
#include "vela/Ray.h"
#include "vela/Vector4.h"

#include <iosfwd>
#include <vector>

namespace Vela
{

class SceneManager;
class SceneNode;
class Viewport;

class Camera : public Frustum
{
    VELA_DECLARE_CLASS()

public:
    Camera(const TVelaName& name, SceneManager* sm);
    ~Camera() override;

    const TVelaName& getMovableType() const override;
    Real getBoundingRadius() const override { return nearDist * 1.5f; }
    void invalidateFrustum() const override;
    void invalidateView() const override;
    const Vector3& getPositionForViewUpdate() const override { return realPosition; }
    const Quaternion& getOrientationForViewUpdate() const override { return realOrientation; }
    bool isViewOutOfDate() const override;

    // With a cull frustum these answer from it.
    Real getNearClipDistance() const override;
    Real getFarClipDistance() const override;
    const Plane& getFrustumPlane(unsigned short plane) const override;
    bool isVisible(const Vector3& vert, FrustumPlane* culledBy = nullptr) const override;
    bool isVisible(const Sphere& bound, FrustumPlane* culledBy = nullptr) const override;
    bool isVisible(const AxisAlignedBox& bound, FrustumPlane* culledBy = nullptr) const override;
    using Frustum::isVisible;
    const Vector3* getWorldSpaceCorners() const override;
    bool projectSphere(const Sphere& sphere, Real* left, Real* top, Real* right, Real* bottom) const override;

    virtual void setWindowImpl() const;
    virtual std::vector<Vector4> getRayForwardIntersect(const Vector3& anchor, const Vector3* dir,
                                                        Real planeOffset) const;
    virtual void setWindow(Real left, Real top, Real right, Real bottom);
    virtual void resetWindow() { windowSet = false; }
    virtual bool isWindowSet() const { return windowSet; }
    virtual void forwardIntersect(const Plane& worldPlane, std::vector<Vector4>* intersect3d) const;
    virtual void setUseRenderingDistance(bool use) { useRenderingDistance = use; }
    virtual bool getUseRenderingDistance() const { return useRenderingDistance; }

    void setPosition(Real x, Real y, Real z) { setPosition(Vector3(x, y, z)); }
    void setPosition(const Vector3& v);
    const Vector3& getPosition() const { return position; }
    void move(const Vector3& v);
    void moveRelative(const Vector3& v);
    void setOrientation(const Quaternion& q);
    const Quaternion& getOrientation() const { return orientation; }
    Vector3 getDirection() const { return orientation * Vector3::NEGATIVE_UNIT_Z; }
    Vector3 getUp() const { return orientation * Vector3::UNIT_Y; }
    Vector3 getRight() const { return orientation * Vector3::UNIT_X; }
    const Quaternion& getDerivedOrientation() const;
    const Vector3& getDerivedPosition() const;
    Vector3 getDerivedDirection() const;
    Vector3 getDerivedUp() const;
    Vector3 getDerivedRight() const;
    const Quaternion& getRealOrientation() const;
    const Vector3& getRealPosition() const;
    Vector3 getRealDirection() const;
    Vector3 getRealUp() const;
    Vector3 getRealRight() const;

    void rotate(const Quaternion& q);
    void rotate(const Vector3& axis, const Radian& angle);
    void pitch(const Radian& angle);
    void yaw(const Radian& angle);
    void roll(const Radian& angle);
    void setDirection(Real x, Real y, Real z) { setDirection(Vector3(x, y, z)); }
    void setDirection(const Vector3& vec);
    void lookAt(const Vector3& targetPoint);
    void lookAt(Real x, Real y, Real z) { lookAt(Vector3(x, y, z)); }
    void setFixedYawAxis(bool useFixed, const Vector3& fixedAxis = Vector3::UNIT_Y);

    void setAutoTracking(bool enabled, SceneNode* target = nullptr, const Vector3& offset = Vector3::ZERO);
    void _autoTrack();
    SceneNode* getAutoTrackTarget() const { return autoTrackTarget; }

    void setLodBias(Real factor = 1.0f);
    Real getLodBias() const { return lodBias; }
    Real _getLodBiasInverse() const { return lodBiasInverse; }
    void setPolygonMode(int mode) { sceneDetail = mode; }
    int getPolygonMode() const { return sceneDetail; }
    SceneManager* getSceneManager() const { return sceneManager; }
    void setAutoAspectRatio(bool autoratio) { autoAspectRatio = autoratio; }
    bool getAutoAspectRatio() const { return autoAspectRatio; }
    void setCullingFrustum(Frustum* frustum) { cullFrustum = frustum; }
    Frustum* getCullingFrustum() const { return cullFrustum; }
    void _notifyRenderedFaces(unsigned int n) { renderedFaces = n; }
    void _notifyRenderedBatches(unsigned int n) { renderedBatches = n; }
    unsigned int _getNumRenderedFaces() const { return renderedFaces; }
    unsigned int _getNumRenderedBatches() const { return renderedBatches; }
    void _notifyViewport(Viewport* vp) { lastViewport = vp; }
    Viewport* getViewport() const { return lastViewport; }

    void _renderScene(Viewport* vp, bool includeOverlays);
    Ray getCameraToViewportRay(Real screenX, Real screenY) const;
    const std::vector<Plane>& getWindowPlanes() const;

    static void registerProperties();
    static void unregisterProperties();

protected:
    SceneManager* sceneManager;
    Quaternion orientation;
    Vector3 position{0, 0, 0};
    mutable Quaternion derivedOrientation;
    mutable Vector3 derivedPosition{0, 0, 0};
    mutable Quaternion realOrientation;
    mutable Vector3 realPosition{0, 0, 0};
    bool yawFixed = true;
    Vector3 yawFixedAxis{0, 1, 0};
    int sceneDetail = 3;
    unsigned int renderedFaces = 0;
    unsigned int renderedBatches = 0;
    SceneNode* autoTrackTarget = nullptr;
    Vector3 autoTrackOffset{0, 0, 0};
    Real lodBias = 1.0f;
    Real lodBiasInverse = 1.0f;
    Real windowLeft = 0, windowTop = 0, windowRight = 1, windowBottom = 1;
    bool windowSet = false;
    mutable std::vector<Plane> windowClipPlanes;
    mutable bool recalcWindow = true;
    Viewport* lastViewport = nullptr;
    bool autoAspectRatio = false;
    Frustum* cullFrustum = nullptr;
    bool useRenderingDistance = true;
};

// "Camera(Name='...', pos=..., direction=..., near=..., far=..., FOVy=..., aspect=..., ...)".
std::ostream& operator<<(std::ostream& o, const Camera& c);

} // namespace Vela
