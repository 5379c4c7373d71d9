#pragma GCC diagnostic ignored "-Winvalid-offsetof"
#include "vela/Camera.h"

#include "vela/MemberFunctionProperty.h"
#include "vela/ObjectContainerProperty.h"
#include "vela/PropertySet.h"
#include "vela/PropertySystem.h"
#include "vela/SceneManager.h"
#include "vela/SceneNode.h"

#include <ostream>

namespace Vela
{

VELA_IMPLEMENT_CLASS(Camera, "Camera", Frustum);

Camera::Camera(const TVelaName& cameraName, SceneManager* sm) : Frustum(cameraName), sceneManager(sm)
{
    fieldOfView = Radian(Math::PI / 4.0f);
    nearDist = 100.0f;
    farDist = 100000.0f;
    aspect = 1.3333334f;
    projType = PT_PERSPECTIVE;
    setFixedYawAxis(true);
    invalidateFrustum();
    invalidateView();
    viewMatrix = Matrix4::ZERO;
    projMatrixRS = Matrix4::ZERO;
    parentNode = nullptr;
    reflect = false;
    visible = false;
}

Camera::~Camera() = default;

const TVelaName& Camera::getMovableType() const
{
    static const TVelaName type("Camera");
    return type;
}

void Camera::invalidateFrustum() const
{
    recalcWindow = true;
    Frustum::invalidateFrustum();
}

void Camera::invalidateView() const
{
    recalcWindow = true;
    Frustum::invalidateView();
}

bool Camera::isViewOutOfDate() const
{
    if (parentNode)
    {
        if (recalcView || parentNode->_getDerivedOrientation() != lastParentOrientation ||
            parentNode->_getDerivedPosition() != lastParentPosition)
        {
            lastParentOrientation = parentNode->_getDerivedOrientation();
            lastParentPosition = parentNode->_getDerivedPosition();
            realOrientation = lastParentOrientation * orientation;
            realPosition = (lastParentOrientation * position) + lastParentPosition;
            recalcView = true;
            recalcWindow = true;
        }
    }
    else
    {
        realOrientation = orientation;
        realPosition = position;
    }
    if (linkedReflectPlane && !(lastLinkedReflectionPlane == linkedReflectPlane->_getDerivedPlane()))
    {
        reflectPlane = linkedReflectPlane->_getDerivedPlane();
        reflectMatrix = Math::buildReflectionMatrix(reflectPlane);
        lastLinkedReflectionPlane = linkedReflectPlane->_getDerivedPlane();
        recalcView = true;
        recalcWindow = true;
    }
    if (recalcView)
    {
        if (reflect)
        {
            const Vector3 dir = realOrientation * Vector3::NEGATIVE_UNIT_Z;
            const Vector3 rdir = dir - 2 * dir.dotProduct(reflectPlane.normal) * reflectPlane.normal;
            const Vector3 up = realOrientation * Vector3::UNIT_Y;
            derivedOrientation = dir.getRotationTo(rdir, up) * realOrientation;
            derivedPosition = reflectMatrix.transformAffine(realPosition);
        }
        else
        {
            derivedOrientation = realOrientation;
            derivedPosition = realPosition;
        }
    }
    return recalcView;
}

Real Camera::getNearClipDistance() const
{
    return cullFrustum ? cullFrustum->getNearClipDistance() : Frustum::getNearClipDistance();
}

Real Camera::getFarClipDistance() const
{
    return cullFrustum ? cullFrustum->getFarClipDistance() : Frustum::getFarClipDistance();
}

const Plane& Camera::getFrustumPlane(unsigned short plane) const
{
    return cullFrustum ? cullFrustum->getFrustumPlane(plane) : Frustum::getFrustumPlane(plane);
}

bool Camera::isVisible(const Vector3& vert, FrustumPlane* culledBy) const
{
    return cullFrustum ? cullFrustum->isVisible(vert, culledBy) : Frustum::isVisible(vert, culledBy);
}

bool Camera::isVisible(const Sphere& bound, FrustumPlane* culledBy) const
{
    return cullFrustum ? cullFrustum->isVisible(bound, culledBy) : Frustum::isVisible(bound, culledBy);
}

bool Camera::isVisible(const AxisAlignedBox& bound, FrustumPlane* culledBy) const
{
    return cullFrustum ? cullFrustum->isVisible(bound, culledBy) : Frustum::isVisible(bound, culledBy);
}

const Vector3* Camera::getWorldSpaceCorners() const
{
    return cullFrustum ? cullFrustum->getWorldSpaceCorners() : Frustum::getWorldSpaceCorners();
}

bool Camera::projectSphere(const Sphere& sphere, Real* left, Real* top, Real* right, Real* bottom) const
{
    return cullFrustum ? cullFrustum->projectSphere(sphere, left, top, right, bottom)
                       : Frustum::projectSphere(sphere, left, top, right, bottom);
}

void Camera::setPosition(const Vector3& v)
{
    position = v;
    invalidateView();
}

void Camera::move(const Vector3& v)
{
    position = position + v;
    invalidateView();
}

void Camera::moveRelative(const Vector3& v)
{
    position = position + orientation * v;
    invalidateView();
}

void Camera::setOrientation(const Quaternion& q)
{
    orientation = q;
    invalidateView();
}

const Quaternion& Camera::getDerivedOrientation() const
{
    updateView();
    return derivedOrientation;
}

const Vector3& Camera::getDerivedPosition() const
{
    updateView();
    return derivedPosition;
}

Vector3 Camera::getDerivedDirection() const
{
    updateView();
    return derivedOrientation * Vector3::NEGATIVE_UNIT_Z;
}

Vector3 Camera::getDerivedUp() const
{
    updateView();
    return derivedOrientation * Vector3::UNIT_Y;
}

Vector3 Camera::getDerivedRight() const
{
    updateView();
    return derivedOrientation * Vector3::UNIT_X;
}

const Quaternion& Camera::getRealOrientation() const
{
    updateView();
    return realOrientation;
}

const Vector3& Camera::getRealPosition() const
{
    updateView();
    return realPosition;
}

Vector3 Camera::getRealDirection() const
{
    updateView();
    return realOrientation * Vector3::NEGATIVE_UNIT_Z;
}

Vector3 Camera::getRealUp() const
{
    updateView();
    return realOrientation * Vector3::UNIT_Y;
}

Vector3 Camera::getRealRight() const
{
    updateView();
    return realOrientation * Vector3::UNIT_X;
}

void Camera::rotate(const Quaternion& q)
{
    orientation = q * orientation;
    invalidateView();
}

void Camera::rotate(const Vector3& axis, const Radian& angle)
{
    const Real half = angle.valueRadians() * 0.5f;
    const Real s = std::sin(half);
    rotate(Quaternion(std::cos(half), axis.x * s, axis.y * s, axis.z * s));
}

void Camera::pitch(const Radian& angle)
{
    rotate(orientation * Vector3::UNIT_X, angle);
    invalidateView();
}

void Camera::yaw(const Radian& angle)
{
    rotate(yawFixed ? yawFixedAxis : orientation * Vector3::UNIT_Y, angle);
    invalidateView();
}

void Camera::roll(const Radian& angle)
{
    rotate(orientation * Vector3::UNIT_Z, angle);
    invalidateView();
}

void Camera::setDirection(const Vector3& vec)
{
    if (vec == Vector3::ZERO)
        return;
    const Vector3 zAdjust = (-vec).normalisedCopy();
    Quaternion target;
    if (yawFixed)
    {
        Vector3 xVec = yawFixedAxis.crossProduct(zAdjust);
        xVec.normalise();
        Vector3 yVec = zAdjust.crossProduct(xVec);
        yVec.normalise();
        target.FromAxes(xVec, yVec, zAdjust);
    }
    else
    {
        updateView();
        Vector3 axes[3];
        realOrientation.ToAxes(axes);
        Quaternion turn;
        if ((axes[2] + zAdjust).squaredLength() < 0.00005f)
            turn.FromAngleAxis(Radian(Math::PI), axes[1]);
        else
            turn = axes[2].getRotationTo(zAdjust);
        target = turn * realOrientation;
    }
    if (parentNode)
        orientation = parentNode->_getDerivedOrientation().Inverse() * target;
    else
        orientation = target;
    invalidateView();
}

void Camera::lookAt(const Vector3& targetPoint)
{
    updateView();
    setDirection(targetPoint - realPosition);
}

void Camera::setFixedYawAxis(bool useFixed, const Vector3& fixedAxis)
{
    yawFixed = useFixed;
    yawFixedAxis = fixedAxis;
}

void Camera::setAutoTracking(bool enabled, SceneNode* target, const Vector3& offset)
{
    if (enabled)
    {
        autoTrackTarget = target;
        autoTrackOffset = offset;
    }
    else
    {
        autoTrackTarget = nullptr;
    }
}

void Camera::_autoTrack()
{
    if (autoTrackTarget)
        lookAt(autoTrackTarget->_getDerivedPosition() + autoTrackOffset);
}

void Camera::setLodBias(Real factor)
{
    lodBias = factor;
    lodBiasInverse = 1.0f / factor;
}

void Camera::_renderScene(Viewport* vp, bool includeOverlays)
{
    sceneManager->_renderScene(this, vp, includeOverlays);
}

Ray Camera::getCameraToViewportRay(Real screenX, Real screenY) const
{
    const Matrix4 inverseVP = (getProjectionMatrix() * getViewMatrix()).inverse();
    const Real nx = 2.0f * screenX - 1.0f, ny = 1.0f - 2.0f * screenY;
    const Vector3 nearPoint = inverseVP * Vector3(nx, ny, -1.0f);
    const Vector3 midPoint = inverseVP * Vector3(nx, ny, 0.0f);
    Vector3 dir = midPoint - nearPoint;
    dir.normalise();
    return Ray(nearPoint, dir);
}

void Camera::setWindow(Real left, Real top, Real right, Real bottom)
{
    windowLeft = left;
    windowTop = top;
    windowRight = right;
    windowBottom = bottom;
    windowSet = true;
    recalcWindow = true;
}

void Camera::setWindowImpl() const
{
    if (!windowSet || !recalcWindow)
        return;
    Real left, right, bottom, top;
    calcProjectionParameters(left, right, bottom, top);
    const Real wLeft = left + windowLeft * (right - left);
    const Real wRight = left + windowRight * (right - left);
    const Real wTop = top - windowTop * (top - bottom);
    const Real wBottom = top - windowBottom * (top - bottom);
    const Matrix4 inv = viewMatrix.inverseAffine();
    const Vector3 ul = inv.transformAffine(Vector3(wLeft, wTop, -nearDist));
    const Vector3 ur = inv.transformAffine(Vector3(wRight, wTop, -nearDist));
    const Vector3 bl = inv.transformAffine(Vector3(wLeft, wBottom, -nearDist));
    const Vector3 br = inv.transformAffine(Vector3(wRight, wBottom, -nearDist));
    windowClipPlanes.clear();
    if (projType == PT_PERSPECTIVE)
    {
        windowClipPlanes.push_back(Plane(position, br, bl));
        windowClipPlanes.push_back(Plane(position, ul, ur));
        windowClipPlanes.push_back(Plane(position, bl, ul));
        windowClipPlanes.push_back(Plane(position, ur, br));
    }
    else
    {
        Vector3 x(inv[0][0], inv[0][1], inv[0][2]);
        Vector3 y(inv[1][0], inv[1][1], inv[1][2]);
        x.normalise();
        y.normalise();
        windowClipPlanes.push_back(Plane(x, bl));
        windowClipPlanes.push_back(Plane(-x, br));
        windowClipPlanes.push_back(Plane(y, bl));
        windowClipPlanes.push_back(Plane(-y, ul));
    }
    recalcWindow = false;
}

const std::vector<Plane>& Camera::getWindowPlanes() const
{
    updateView();
    setWindowImpl();
    return windowClipPlanes;
}

std::vector<Vector4> Camera::getRayForwardIntersect(const Vector3& anchor, const Vector3* dir, Real planeOffset) const
{
    std::vector<Vector4> res;
    if (!dir)
        return res;
    int infpt[4] = {0, 0, 0, 0};
    Vector3 vec[4];
    const Real delta = planeOffset - anchor.z;
    for (int i = 0; i < 4; ++i)
    {
        const Real test = dir[i].z * delta;
        if (test == 0.0f)
        {
            vec[i] = dir[i];
            infpt[i] = 1;
        }
        else
        {
            vec[i] = anchor + (delta / dir[i].z) * dir[i];
            if (test < 0.0f)
                infpt[i] = 2;
        }
    }
    for (int i = 0; i < 4; ++i)
    {
        if (infpt[i] == 0)
        {
            res.push_back(Vector4(vec[i].x, vec[i].y, vec[i].z, 1.0f));
            continue;
        }
        const int prev = (i + 3) % 4, next = (i + 1) % 4;
        if (infpt[prev] != 0 && infpt[next] != 0)
            continue;
        if (infpt[i] == 1)
        {
            res.push_back(Vector4(vec[i].x, vec[i].y, vec[i].z, 0.0f));
            continue;
        }
        if (infpt[prev] == 0)
        {
            const Vector3 d = vec[prev] - vec[i];
            res.push_back(Vector4(d.x, d.y, d.z, 0.0f));
        }
        if (infpt[next] == 0)
        {
            const Vector3 d = vec[next] - vec[i];
            res.push_back(Vector4(d.x, d.y, d.z, 0.0f));
        }
    }
    return res;
}

void Camera::forwardIntersect(const Plane& worldPlane, std::vector<Vector4>* intersect3d) const
{
    if (!intersect3d)
        return;
    const Vector3* corner = getWorldSpaceCorners();
    Vector3 normal = worldPlane.normal;
    Real d = worldPlane.d;
    if (normal.z < 0)
    {
        normal = -normal;
        d = -d;
    }
    const Quaternion invRot = normal.getRotationTo(Vector3::UNIT_Z);
    updateView();
    const Vector3 anchor = invRot * derivedPosition;
    Vector3 dirs[4];
    for (int i = 0; i < 4; ++i)
        dirs[i] = invRot * corner[i] - anchor;
    const std::vector<Vector4> points = getRayForwardIntersect(anchor, dirs, -d);
    intersect3d->clear();
    const Quaternion rot = invRot.Inverse();
    for (const Vector4& p : points)
    {
        const Vector3 v = rot * Vector3(p.x, p.y, p.z);
        intersect3d->push_back(Vector4(v.x, v.y, v.z, p.w));
    }
}

std::ostream& operator<<(std::ostream& o, const Camera& c)
{
    const auto plane = [&](const char* label, int i, bool last) -> std::ostream&
    {
        o << label << c.getFrustumPlane(uint16_t(i));
        if (!last)
            o << ", ";
        return o;
    };
    o << "Camera(Name='" << c.getName().toString() << "', pos=" << c.getPosition();
    o << ", direction=" << c.getDirection();
    o << ",near=" << c.getNearClipDistance() << ", far=" << c.getFarClipDistance()
      << ", FOVy=" << c.getFOVy().valueDegrees() << ", aspect=" << c.getAspectRatio() << ", "
      << ", xoffset=" << c.getFrustumOffset().x << ", yoffset=" << c.getFrustumOffset().y
      << ", focalLength=" << c.getFocalLength() << ", ";
    plane("NearFrustumPlane=", 0, false);
    plane("FarFrustumPlane=", 1, false);
    plane("LeftFrustumPlane=", 2, false);
    plane("RightFrustumPlane=", 3, false);
    plane("TopFrustumPlane=", 4, false);
    plane("BottomFrustumPlane=", 5, true);
    o << ")";
    return o;
}

namespace
{
class InvalidateViewNotifier : public IPropertyNotifier
{
public:
    void notify(VelaObject* object, Property*) override
    {
        if (auto* camera = classCast<Camera>(object))
            camera->invalidateView();
    }
};
} // namespace

struct CameraFields : Camera
{
    static void registerAll()
    {
        const TVelaName cls("Camera");
        auto set = std::make_unique<PropertySet>(cls, TVelaName("Frustum"));
        set->addProperty(createMemberFunctionProperty<Vector3Property, Vector3>(
            TVelaName("Direction"), cls, nullptr, static_cast<void (Camera::*)(const Vector3&)>(&Camera::setDirection),
            &Camera::getDirection));
        set->addProperty(new Vector3Property(VELA_FIELD_OFFSET(CameraFields, position), 0, TVelaName("Position"), cls,
                                             new InvalidateViewNotifier));
        set->addProperty(new EularAnglesProperty(VELA_FIELD_OFFSET(CameraFields, orientation), 0,
                                                 TVelaName("Orientation"), cls, new InvalidateViewNotifier));
        PropertySystem::getSingleton().registerPropertySet(set.get());
        set.release();
    }
};

void Camera::registerProperties()
{
    CameraFields::registerAll();
}

void Camera::unregisterProperties()
{
    if (PropertySystem* system = PropertySystem::getSingletonPtr())
        system->unregisterPropertySet(TVelaName("Camera"));
}

} // namespace Vela

namespace Vela
{

Real Node::getSquaredViewDepth(const Camera* cam) const
{
    return cam->getDerivedPosition().squaredDistance(_getDerivedPosition());
}

} // namespace Vela
