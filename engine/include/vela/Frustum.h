// A viewing volume: perspective or orthographic projection, clip distances (far 0 = infinite), field of view,
// aspect, stereo offset, custom matrices, reflection and an oblique near plane. Derived data (matrices, clip
// planes, corners, bounds, outline) is recomputed only when out of date.
#pragma once

#include "vela/Matrix4.h"
#include "vela/MovableObject.h"
#include "vela/Plane.h"
#include "vela/RenderOperation.h"
#include "vela/Vector2.h"

namespace Vela
{

class Sphere;

enum ProjectionType
{
    PT_ORTHOGRAPHIC = 0,
    PT_PERSPECTIVE = 1
};

enum FrustumPlane
{
    FRUSTUM_PLANE_NEAR = 0,
    FRUSTUM_PLANE_FAR = 1,
    FRUSTUM_PLANE_LEFT = 2,
    FRUSTUM_PLANE_RIGHT = 3,
    FRUSTUM_PLANE_TOP = 4,
    FRUSTUM_PLANE_BOTTOM = 5
};

// A plane that hangs on a node; its derived plane is the plane in world space.
class MovablePlane : public Plane
{
public:
    explicit MovablePlane(const Plane& p) : Plane(p) {}
    void setParentNode(Node* node) { parentNode = node; }
    const Plane& _getDerivedPlane() const;

private:
    Node* parentNode = nullptr;
    mutable Plane derived;
};

class Frustum : public MovableObject, public Renderable
{
    VELA_DECLARE_CLASS()

public:
    Frustum();
    explicit Frustum(const TVelaName& name);
    ~Frustum() override;

    using MovableObject::operator new;
    using MovableObject::operator delete;

    bool load(Stream& stream, Linker* linker) override;
    bool save(Stream& stream) override;

    // Movable object.
    const TVelaName& getMovableType() const override;
    const AxisAlignedBox& getBoundingBox() const override;
    Real getBoundingRadius() const override;
    void _notifyCurrentCamera(Camera* cam) override;
    void _updateRenderQueue(RenderQueue* queue) override;

    // Renderable.
    const MaterialPtr& getMaterial() const override { return material; }
    void getRenderOperation(RenderOperation& op) override;
    void getWorldTransforms(Matrix4* xform) const override;
    Real getSquaredViewDepth(const Camera* cam) const override;
    const LightList& getLights() const override;

    virtual void calcProjectionParameters(Real& left, Real& right, Real& bottom, Real& top) const;
    virtual void updateFrustum() const;
    virtual void updateView() const;
    virtual void updateFrustumImpl() const;
    virtual void updateViewImpl() const;
    virtual void updateFrustumPlanes() const;
    virtual void updateFrustumPlanesImpl() const;
    virtual void updateWorldSpaceCorners() const;
    virtual void updateWorldSpaceCornersImpl() const;
    virtual void updateVertexData() const;
    virtual bool isViewOutOfDate() const;
    virtual bool isFrustumOutOfDate() const;
    virtual void invalidateFrustum() const;
    virtual void invalidateView() const;
    virtual const Vector3& getPositionForViewUpdate() const { return lastParentPosition; }
    virtual const Quaternion& getOrientationForViewUpdate() const { return lastParentOrientation; }

    virtual void setFOVy(const Radian& fovy);
    virtual const Radian& getFOVy() const { return fieldOfView; }
    // Any distance above 0 is accepted and sets 2.0; 0 and below throw InvalidParametersException.
    virtual void setNearClipDistance(Real nearDist);
    virtual Real getNearClipDistance() const { return nearDist; }
    virtual void setFarClipDistance(Real farDist);
    virtual Real getFarClipDistance() const { return farDist; }
    virtual void setAspectRatio(Real ratio);
    virtual Real getAspectRatio() const { return aspect; }
    virtual void setFrustumOffset(Real horizontal, Real vertical) { setFrustumOffset(Vector2(horizontal, vertical)); }
    virtual void setFrustumOffset(const Vector2& offset);
    virtual const Vector2& getFrustumOffset() const { return frustumOffset; }
    virtual void setFocalLength(Real focalLength);
    virtual Real getFocalLength() const { return focalLength; }
    virtual const Matrix4& getProjectionMatrixRS() const;
    virtual const Matrix4& getProjectionMatrixWithRSDepth() const;
    virtual const Matrix4& getProjectionMatrix() const;
    virtual const Matrix4& getViewMatrix() const;
    virtual void setCustomViewMatrix(bool enable, const Matrix4& viewMatrix = Matrix4::IDENTITY);
    virtual bool isCustomViewMatrixEnabled() const { return customViewMatrix; }
    virtual void setCustomProjectionMatrix(bool enable, const Matrix4& projectionMatrix = Matrix4::IDENTITY);
    virtual bool isCustomProjectionMatrixEnabled() const { return customProjMatrix; }
    virtual const Plane* getFrustumPlanes() const;
    virtual const Plane& getFrustumPlane(unsigned short plane) const;
    virtual bool isVisible(const Vector3& vert, FrustumPlane* culledBy = nullptr) const;
    virtual bool isVisible(const Sphere& bound, FrustumPlane* culledBy = nullptr) const;
    virtual bool isVisible(const AxisAlignedBox& bound, FrustumPlane* culledBy = nullptr) const;
    using MovableObject::isVisible;
    virtual const Vector3* getWorldSpaceCorners() const;
    virtual void setProjectionType(ProjectionType pt);
    virtual ProjectionType getProjectionType() const { return projType; }
    virtual void enableReflection(const MovablePlane* p);
    virtual void enableReflection(const Plane& p);
    virtual void disableReflection();
    virtual bool isReflected() const { return reflect; }
    virtual const Matrix4& getReflectionMatrix() const { return reflectMatrix; }
    virtual const Plane& getReflectionPlane() const { return reflectPlane; }
    virtual bool projectSphere(const Sphere& sphere, Real* left, Real* top, Real* right, Real* bottom) const;
    virtual void enableCustomNearClipPlane(const Plane& plane);
    virtual void enableCustomNearClipPlane(const MovablePlane* plane);
    virtual void disableCustomNearClipPlane();
    virtual bool isCustomNearClipPlaneEnabled() const { return obliqueDepthProjection; }
    virtual void setOrthoWindow(Real w, Real h);
    virtual void setOrthoWindowHeight(Real h);
    virtual void setOrthoWindowWidth(Real w);
    virtual Real getOrthoWindowHeight() const { return orthoHeight; }
    virtual Real getOrthoWindowWidth() const { return orthoHeight * aspect; }
    // Width and height together, for the "OrthoSize" property.
    Vector2 getOrthoWindowSize() const;
    void setOrthoWindowSize(const Vector2& size);

    static void registerProperties();
    static void unregisterProperties();

protected:
    ProjectionType projType = PT_PERSPECTIVE;
    Radian fieldOfView{Math::PI / 4.0f};
    Real farDist = 100000.0f;
    Real nearDist = 100.0f;
    Real aspect = 1.3333334f;
    Vector2 frustumOffset{0, 0};
    Real focalLength = 1.0f;
    Real orthoHeight = 1000.0f;

    mutable Plane frustumPlanes[6];
    mutable Quaternion lastParentOrientation;
    mutable Vector3 lastParentPosition{0, 0, 0};
    mutable Matrix4 projMatrixRS;
    mutable Matrix4 projMatrixRSDepth;
    mutable Matrix4 projMatrix;
    mutable Matrix4 viewMatrix;
    mutable bool recalcFrustum = true;
    mutable bool recalcView = true;
    mutable bool recalcFrustumPlanes = true;
    mutable bool recalcWorldSpaceCorners = true;
    mutable bool recalcVertexData = true;
    bool customViewMatrix = false;
    bool customProjMatrix = false;
    mutable AxisAlignedBox boundingBox;
    mutable VertexData* vertexData;
    MaterialPtr material;
    mutable Vector3 worldSpaceCorners[8];
    bool reflect = false;
    mutable Matrix4 reflectMatrix;
    mutable Plane reflectPlane;
    const MovablePlane* linkedReflectPlane = nullptr;
    mutable Plane lastLinkedReflectionPlane;
    bool obliqueDepthProjection = false;
    mutable Plane obliqueProjPlane;
    const MovablePlane* linkedObliqueProjPlane = nullptr;
    mutable Plane lastLinkedObliqueProjPlane;

private:
    void init();
};

} // namespace Vela
