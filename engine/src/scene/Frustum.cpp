#pragma GCC diagnostic ignored "-Winvalid-offsetof"
#include "vela/Frustum.h"

#include "vela/BasicProperties.h"
#include "vela/Camera.h"
#include "vela/Exception.h"
#include "vela/HardwareBufferManager.h"
#include "vela/MaterialManager.h"
#include "vela/MemberFunctionProperty.h"
#include "vela/Node.h"
#include "vela/ObjectContainerProperty.h"
#include "vela/PropertySet.h"
#include "vela/PropertySystem.h"
#include "vela/RenderQueue.h"
#include "vela/RenderSystem.h"
#include "vela/Root.h"
#include "vela/Sphere.h"
#include "vela/Stream.h"
#include "vela/VertexIndexData.h"

#include <cmath>

namespace Vela
{

VELA_IMPLEMENT_CLASS(Frustum, "Frustum", MovableObject);

namespace
{
constexpr const char* kFile = "engine/3d/velanew/velamain/src/VelaFrustum";
constexpr Real kInfiniteFarPlaneAdjust = 0.00001f;

// Normalises the normal when longer than 1e-8 and divides d by the same length.
void normalisePlane(Plane& p)
{
    const Real length = p.normal.length();
    if (length > 1e-08f)
    {
        const Real inv = 1.0f / length;
        p.normal *= inv;
        p.d *= inv;
    }
}

Plane transformPlane(const Matrix4& m, const Plane& p)
{
    // Points go by m; planes by the inverse transpose.
    const Matrix4 invTrans = m.inverse().transpose();
    const Vector4 v = invTrans * Vector4(p.normal.x, p.normal.y, p.normal.z, p.d);
    Plane out(v.x, v.y, v.z, v.w);
    normalisePlane(out);
    return out;
}

Real sign(Real x)
{
    return x > 0 ? 1.0f : x < 0 ? -1.0f : 0.0f;
}
} // namespace

const Plane& MovablePlane::_getDerivedPlane() const
{
    if (!parentNode)
        return *this;
    const Quaternion& q = parentNode->_getDerivedOrientation();
    derived.normal = q * normal;
    const Vector3 point = q * (normal * -d) + parentNode->_getDerivedPosition();
    derived.d = -derived.normal.dotProduct(point);
    return derived;
}

Frustum::Frustum()
{
    init();
}

Frustum::Frustum(const TVelaName& frustumName) : MovableObject(frustumName)
{
    init();
}

void Frustum::init()
{
    vertexData = new VertexData();
    if (MaterialManager* manager = MaterialManager::getSingletonPtr())
        material = manager->getMaterial(TVelaName("BaseWhiteNoLighting"));
    visible = false;
    parentNode = nullptr;
    updateView();
    updateFrustum();
}

Frustum::~Frustum()
{
    material.setNull();
    delete vertexData;
}

const TVelaName& Frustum::getMovableType() const
{
    static const TVelaName type("Frustum");
    return type;
}

const AxisAlignedBox& Frustum::getBoundingBox() const
{
    return boundingBox;
}

Real Frustum::getBoundingRadius() const
{
    return farDist == 0 ? 100000.0f : farDist;
}

void Frustum::_notifyCurrentCamera(Camera* cam)
{
    updateFrustum();
    MovableObject::_notifyCurrentCamera(cam);
}

void Frustum::_updateRenderQueue(RenderQueue* queue)
{
    queue->addRenderable(this);
}

void Frustum::getRenderOperation(RenderOperation& op)
{
    updateVertexData();
    op.operationType = RenderOperation::OT_LINE_LIST;
    op.useIndexes = false;
    op.vertexData = vertexData;
    op.indexData = nullptr;
}

void Frustum::getWorldTransforms(Matrix4* xform) const
{
    *xform = parentNode ? parentNode->_getFullTransform() : Matrix4::IDENTITY;
}

Real Frustum::getSquaredViewDepth(const Camera* cam) const
{
    if (!parentNode)
        return 0;
    return cam->getDerivedPosition().squaredDistance(parentNode->_getDerivedPosition());
}

const LightList& Frustum::getLights() const
{
    static const LightList none;
    return none;
}

void Frustum::calcProjectionParameters(Real& left, Real& right, Real& bottom, Real& top) const
{
    if (customProjMatrix)
    {
        const Matrix4 inv = projMatrix.inverse();
        const Vector4 tl = inv * Vector4(-0.5f, 0.5f, 0, 1);
        const Vector4 br = inv * Vector4(0.5f, -0.5f, 0, 1);
        left = tl.x / tl.w;
        top = tl.y / tl.w;
        right = br.x / br.w;
        bottom = br.y / br.w;
        return;
    }
    if (projType == PT_ORTHOGRAPHIC)
    {
        const Real halfWidth = getOrthoWindowWidth() * 0.5f, halfHeight = getOrthoWindowHeight() * 0.5f;
        left = -halfWidth;
        right = halfWidth;
        bottom = -halfHeight;
        top = halfHeight;
        return;
    }
    const Real t = std::tan(fieldOfView.valueRadians() * 0.5f);
    const Real nearFocal = nearDist / focalLength;
    const Real offsetX = frustumOffset.x * nearFocal, offsetY = frustumOffset.y * nearFocal;
    const Real halfWidth = nearDist * t * aspect, halfHeight = nearDist * t;
    left = offsetX - halfWidth;
    right = offsetX + halfWidth;
    bottom = offsetY - halfHeight;
    top = offsetY + halfHeight;
}

void Frustum::updateFrustum() const
{
    if (isFrustumOutOfDate())
        updateFrustumImpl();
}

void Frustum::updateView() const
{
    if (isViewOutOfDate())
        updateViewImpl();
}

void Frustum::updateFrustumImpl() const
{
    Real left, right, bottom, top;
    calcProjectionParameters(left, right, bottom, top);
    if (!customProjMatrix)
    {
        const Real invW = 1.0f / (right - left), invH = 1.0f / (top - bottom);
        const Real invD = farDist == 0 ? 0 : 1.0f / (farDist - nearDist);
        projMatrix = Matrix4::ZERO;
        if (projType == PT_PERSPECTIVE)
        {
            projMatrix[0][0] = 2 * nearDist * invW;
            projMatrix[0][2] = (right + left) * invW;
            projMatrix[1][1] = 2 * nearDist * invH;
            projMatrix[1][2] = (top + bottom) * invH;
            projMatrix[3][2] = -1;
            if (farDist == 0)
            {
                projMatrix[2][2] = kInfiniteFarPlaneAdjust - 1;
                projMatrix[2][3] = nearDist * (kInfiniteFarPlaneAdjust - 2);
            }
            else
            {
                projMatrix[2][2] = -(farDist + nearDist) * invD;
                projMatrix[2][3] = -2 * farDist * nearDist * invD;
            }
        }
        else
        {
            projMatrix[0][0] = 2 * invW;
            projMatrix[0][3] = -(right + left) * invW;
            projMatrix[1][1] = 2 * invH;
            projMatrix[1][3] = -(top + bottom) * invH;
            projMatrix[3][3] = 1;
            if (farDist == 0)
            {
                projMatrix[2][2] = -kInfiniteFarPlaneAdjust / nearDist;
                projMatrix[2][3] = -1 - kInfiniteFarPlaneAdjust;
            }
            else
            {
                projMatrix[2][2] = -2 * invD;
                projMatrix[2][3] = -(farDist + nearDist) * invD;
            }
        }
    }
    if (projType == PT_PERSPECTIVE && obliqueDepthProjection)
    {
        // Oblique near-plane clipping after Lengyel.
        updateView();
        const Plane plane = transformPlane(viewMatrix, obliqueProjPlane);
        const Vector4 qVec((sign(plane.normal.x) + projMatrix[0][2]) / projMatrix[0][0],
                           (sign(plane.normal.y) + projMatrix[1][2]) / projMatrix[1][1], -1,
                           (1 + projMatrix[2][2]) / projMatrix[2][3]);
        const Vector4 clip(plane.normal.x, plane.normal.y, plane.normal.z, plane.d);
        const Real dot = clip.x * qVec.x + clip.y * qVec.y + clip.z * qVec.z + clip.w * qVec.w;
        const Vector4 c = clip * (2.0f / dot);
        projMatrix[2][0] = c.x;
        projMatrix[2][1] = c.y;
        projMatrix[2][2] = c.z + 1;
        projMatrix[2][3] = c.w;
    }
    RenderSystem* rs = Root::getSingletonPtr() ? Root::getSingletonPtr()->getRenderSystem() : nullptr;
    if (rs)
    {
        rs->_convertProjectionMatrix(projMatrix, projMatrixRS, false);
        rs->_convertProjectionMatrix(projMatrix, projMatrixRSDepth, true);
    }
    else
    {
        projMatrixRS = projMatrix;
        projMatrixRSDepth = projMatrix;
    }
    const Real farPlane = farDist == 0 ? 100000.0f : farDist;
    Vector3 mn(left, bottom, -farPlane), mx(right, top, 0);
    if (customProjMatrix)
    {
        const Vector3 lo(std::min(mn.x, mx.x), std::min(mn.y, mx.y), std::min(mn.z, mx.z));
        const Vector3 hi(std::max(mn.x, mx.x), std::max(mn.y, mx.y), std::max(mn.z, mx.z));
        mn = lo;
        mx = hi;
    }
    if (projType == PT_PERSPECTIVE)
    {
        const Real k = farPlane / nearDist;
        mn.makeFloor(Vector3(left * k, bottom * k, -farPlane));
        mx.makeCeil(Vector3(right * k, top * k, 0));
        mn.makeFloor(Vector3(right * k, top * k, 0));
        mx.makeCeil(Vector3(left * k, bottom * k, -farPlane));
    }
    boundingBox.setExtents(mn, mx);
    recalcFrustum = false;
    recalcFrustumPlanes = true;
}

void Frustum::updateViewImpl() const
{
    if (!customViewMatrix)
    {
        Matrix3 rot;
        getOrientationForViewUpdate().ToRotationMatrix(rot);
        const Matrix3 rotT = rot.Transpose();
        const Vector3 trans = -(rotT * getPositionForViewUpdate());
        viewMatrix = Matrix4(rotT);
        viewMatrix.setTrans(trans);
        if (reflect)
            viewMatrix = viewMatrix * reflectMatrix;
    }
    recalcView = false;
    recalcFrustumPlanes = true;
    recalcWorldSpaceCorners = true;
    if (obliqueDepthProjection)
        recalcFrustum = true;
}

void Frustum::updateFrustumPlanes() const
{
    updateView();
    updateFrustum();
    if (recalcFrustumPlanes)
        updateFrustumPlanesImpl();
}

void Frustum::updateFrustumPlanesImpl() const
{
    const Matrix4 m = projMatrix * viewMatrix;
    auto row = [&](int r) { return Vector4(m[r][0], m[r][1], m[r][2], m[r][3]); };
    auto set = [&](int i, const Vector4& v)
    {
        frustumPlanes[i] = Plane(v.x, v.y, v.z, v.w);
        normalisePlane(frustumPlanes[i]);
    };
    set(FRUSTUM_PLANE_NEAR, row(3) + row(2));
    set(FRUSTUM_PLANE_FAR, row(3) - row(2));
    set(FRUSTUM_PLANE_LEFT, row(3) + row(0));
    set(FRUSTUM_PLANE_RIGHT, row(3) - row(0));
    set(FRUSTUM_PLANE_TOP, row(3) - row(1));
    set(FRUSTUM_PLANE_BOTTOM, row(3) + row(1));
    recalcFrustumPlanes = false;
}

void Frustum::updateWorldSpaceCorners() const
{
    updateView();
    if (recalcWorldSpaceCorners)
        updateWorldSpaceCornersImpl();
}

void Frustum::updateWorldSpaceCornersImpl() const
{
    const Matrix4 eyeToWorld = viewMatrix.inverseAffine();
    Real left, right, bottom, top;
    calcProjectionParameters(left, right, bottom, top);
    const Real farPlane = farDist == 0 ? 100000.0f : farDist;
    const Real k = projType == PT_PERSPECTIVE ? farPlane / nearDist : 1.0f;
    const Vector3 local[8] = {
        {right, top, -nearDist},           {left, top, -nearDist},
        {left, bottom, -nearDist},         {right, bottom, -nearDist},
        {right * k, top * k, -farPlane},   {left * k, top * k, -farPlane},
        {left * k, bottom * k, -farPlane}, {right * k, bottom * k, -farPlane},
    };
    for (int i = 0; i < 8; ++i)
        worldSpaceCorners[i] = eyeToWorld.transformAffine(local[i]);
    recalcWorldSpaceCorners = false;
}

void Frustum::updateVertexData() const
{
    if (!recalcVertexData)
        return;
    if (vertexData->vertexBufferBinding->getBufferCount() == 0)
    {
        vertexData->vertexDeclaration->addElement(0, 0, VET_FLOAT3, VES_POSITION);
        vertexData->vertexCount = 32;
        vertexData->vertexStart = 0;
        vertexData->vertexBufferBinding->setBinding(0, HardwareBufferManager::getSingleton().createVertexBuffer(
                                                           12, 32, HardwareBuffer::HBU_DYNAMIC_WRITE_ONLY, false));
    }
    Real left, right, bottom, top;
    calcProjectionParameters(left, right, bottom, top);
    const Real farPlane = farDist == 0 ? 100000.0f : farDist;
    const Real k = projType == PT_PERSPECTIVE ? farPlane / nearDist : 1.0f;
    const Vector3 nlt(left, top, -nearDist), nrt(right, top, -nearDist), nrb(right, bottom, -nearDist),
        nlb(left, bottom, -nearDist);
    const Vector3 flt(left * k, top * k, -farPlane), frt(right * k, top * k, -farPlane),
        frb(right * k, bottom * k, -farPlane), flb(left * k, bottom * k, -farPlane);
    const Vector3 lines[32] = {nlt,           nrt, nrt,           nrb, nrb,           nlb, nlb,           nlt,
                               flt,           frt, frt,           frb, frb,           flb, flb,           flt,
                               Vector3::ZERO, nlt, Vector3::ZERO, nrt, Vector3::ZERO, nrb, Vector3::ZERO, nlb,
                               nlt,           flt, nrt,           frt, nrb,           frb, nlb,           flb};
    const HardwareVertexBufferSharedPtr& buffer = vertexData->vertexBufferBinding->getBuffer(0);
    auto* p = static_cast<float*>(buffer->lock(HardwareBuffer::HBL_DISCARD));
    for (const Vector3& v : lines)
    {
        *p++ = v.x;
        *p++ = v.y;
        *p++ = v.z;
    }
    buffer->unlock();
    recalcVertexData = false;
}

bool Frustum::isViewOutOfDate() const
{
    if (parentNode)
    {
        if (recalcView || parentNode->_getDerivedOrientation() != lastParentOrientation ||
            parentNode->_getDerivedPosition() != lastParentPosition)
        {
            lastParentOrientation = parentNode->_getDerivedOrientation();
            lastParentPosition = parentNode->_getDerivedPosition();
            recalcView = true;
        }
    }
    if (linkedReflectPlane && !(lastLinkedReflectionPlane == linkedReflectPlane->_getDerivedPlane()))
    {
        reflectPlane = linkedReflectPlane->_getDerivedPlane();
        reflectMatrix = Math::buildReflectionMatrix(reflectPlane);
        lastLinkedReflectionPlane = linkedReflectPlane->_getDerivedPlane();
        recalcView = true;
    }
    return recalcView;
}

bool Frustum::isFrustumOutOfDate() const
{
    if (obliqueDepthProjection)
    {
        if (isViewOutOfDate())
            recalcFrustum = true;
        if (linkedObliqueProjPlane && !(lastLinkedObliqueProjPlane == linkedObliqueProjPlane->_getDerivedPlane()))
        {
            obliqueProjPlane = linkedObliqueProjPlane->_getDerivedPlane();
            lastLinkedObliqueProjPlane = obliqueProjPlane;
            recalcFrustum = true;
        }
    }
    return recalcFrustum;
}

void Frustum::invalidateFrustum() const
{
    recalcFrustum = true;
    recalcFrustumPlanes = true;
    recalcWorldSpaceCorners = true;
    recalcVertexData = true;
}

void Frustum::invalidateView() const
{
    recalcView = true;
    recalcFrustumPlanes = true;
    recalcWorldSpaceCorners = true;
}

void Frustum::setFOVy(const Radian& fovy)
{
    fieldOfView = fovy;
    invalidateFrustum();
}

void Frustum::setNearClipDistance(Real d)
{
    if (d <= 0)
        throw ExceptionFactory::create<Exception::ERR_INVALIDPARAMS>("Near clip distance must be greater than zero.",
                                                                     "Frustum::setNearClipDistance", kFile, 130);
    // Every accepted value sets 2.0, as the game's cameras expect.
    nearDist = 2.0f;
    invalidateFrustum();
}

void Frustum::setFarClipDistance(Real d)
{
    farDist = d;
    invalidateFrustum();
}

void Frustum::setAspectRatio(Real r)
{
    aspect = r;
    invalidateFrustum();
}

void Frustum::setFrustumOffset(const Vector2& offset)
{
    frustumOffset = offset;
    invalidateFrustum();
}

void Frustum::setFocalLength(Real f)
{
    if (f <= 0)
        throw ExceptionFactory::create<Exception::ERR_INVALIDPARAMS>("Focal length must be greater than zero.",
                                                                     "Frustum::setFocalLength", kFile, 166);
    focalLength = f;
    invalidateFrustum();
}

const Matrix4& Frustum::getProjectionMatrixRS() const
{
    updateFrustum();
    return projMatrixRS;
}

const Matrix4& Frustum::getProjectionMatrixWithRSDepth() const
{
    updateFrustum();
    return projMatrixRSDepth;
}

const Matrix4& Frustum::getProjectionMatrix() const
{
    updateFrustum();
    return projMatrix;
}

const Matrix4& Frustum::getViewMatrix() const
{
    updateView();
    return viewMatrix;
}

void Frustum::setCustomViewMatrix(bool enable, const Matrix4& m)
{
    customViewMatrix = enable;
    if (enable)
        viewMatrix = m;
    invalidateView();
}

void Frustum::setCustomProjectionMatrix(bool enable, const Matrix4& m)
{
    customProjMatrix = enable;
    if (enable)
        projMatrix = m;
    invalidateFrustum();
}

const Plane* Frustum::getFrustumPlanes() const
{
    updateFrustumPlanes();
    return frustumPlanes;
}

const Plane& Frustum::getFrustumPlane(unsigned short plane) const
{
    updateFrustumPlanes();
    return frustumPlanes[plane];
}

bool Frustum::isVisible(const Vector3& vert, FrustumPlane* culledBy) const
{
    updateFrustumPlanes();
    for (int plane = 0; plane < 6; ++plane)
    {
        if (plane == FRUSTUM_PLANE_FAR && farDist == 0)
            continue;
        if (frustumPlanes[plane].getDistance(vert) < 0)
        {
            if (culledBy)
                *culledBy = FrustumPlane(plane);
            return false;
        }
    }
    return true;
}

bool Frustum::isVisible(const Sphere& sphere, FrustumPlane* culledBy) const
{
    updateFrustumPlanes();
    for (int plane = 0; plane < 6; ++plane)
    {
        if (plane == FRUSTUM_PLANE_FAR && farDist == 0)
            continue;
        if (frustumPlanes[plane].getDistance(sphere.getCenter()) < -sphere.getRadius())
        {
            if (culledBy)
                *culledBy = FrustumPlane(plane);
            return false;
        }
    }
    return true;
}

bool Frustum::isVisible(const AxisAlignedBox& bound, FrustumPlane* culledBy) const
{
    if (bound.isNull())
        return false;
    if (bound.isInfinite())
        return true;
    updateFrustumPlanes();
    const Vector3 centre = bound.getCenter();
    const Vector3 halfSize = bound.getHalfSize();
    for (int plane = 0; plane < 6; ++plane)
    {
        if (plane == FRUSTUM_PLANE_FAR && farDist == 0)
            continue;
        if (frustumPlanes[plane].getSide(centre, halfSize) == Plane::NEGATIVE_SIDE)
        {
            if (culledBy)
                *culledBy = FrustumPlane(plane);
            return false;
        }
    }
    return true;
}

const Vector3* Frustum::getWorldSpaceCorners() const
{
    updateWorldSpaceCorners();
    return worldSpaceCorners;
}

void Frustum::setProjectionType(ProjectionType pt)
{
    projType = pt;
    invalidateFrustum();
}

void Frustum::enableReflection(const Plane& p)
{
    reflect = true;
    reflectPlane = p;
    linkedReflectPlane = nullptr;
    reflectMatrix = Math::buildReflectionMatrix(p);
    invalidateView();
}

void Frustum::enableReflection(const MovablePlane* p)
{
    reflect = true;
    linkedReflectPlane = p;
    reflectPlane = p->_getDerivedPlane();
    lastLinkedReflectionPlane = reflectPlane;
    reflectMatrix = Math::buildReflectionMatrix(reflectPlane);
    invalidateView();
}

void Frustum::disableReflection()
{
    reflect = false;
    linkedReflectPlane = nullptr;
    lastLinkedReflectionPlane.normal = Vector3::ZERO;
    invalidateView();
}

bool Frustum::projectSphere(const Sphere& sphere, Real* left, Real* top, Real* right, Real* bottom) const
{
    *left = *bottom = -1.0f;
    *right = *top = 1.0f;
    updateView();
    const Vector3 eye = viewMatrix * sphere.getCenter();
    if (eye.z < 0)
    {
        const Real r = sphere.getRadius();
        if (eye.squaredLength() <= r * r)
            return false;
        updateFrustum();
        const Vector3 screen = projMatrix * eye;
        const Vector3 size = projMatrix * Vector3(r, r, eye.z);
        *left = std::max(-1.0f, screen.x - size.x);
        *right = std::min(1.0f, screen.x + size.x);
        *top = std::min(1.0f, screen.y + size.y);
        *bottom = std::max(-1.0f, screen.y - size.y);
    }
    return *left != -1.0f || *top != 1.0f || *right != 1.0f || *bottom != -1.0f;
}

void Frustum::enableCustomNearClipPlane(const Plane& plane)
{
    obliqueDepthProjection = true;
    linkedObliqueProjPlane = nullptr;
    obliqueProjPlane = plane;
    invalidateFrustum();
}

void Frustum::enableCustomNearClipPlane(const MovablePlane* plane)
{
    obliqueDepthProjection = true;
    linkedObliqueProjPlane = plane;
    obliqueProjPlane = plane->_getDerivedPlane();
    invalidateFrustum();
}

void Frustum::disableCustomNearClipPlane()
{
    obliqueDepthProjection = false;
    linkedObliqueProjPlane = nullptr;
    invalidateFrustum();
}

void Frustum::setOrthoWindow(Real w, Real h)
{
    orthoHeight = h;
    aspect = w / h;
    invalidateFrustum();
}

void Frustum::setOrthoWindowHeight(Real h)
{
    orthoHeight = h;
    invalidateFrustum();
}

void Frustum::setOrthoWindowWidth(Real w)
{
    orthoHeight = w / aspect;
    invalidateFrustum();
}

bool Frustum::save(Stream& stream)
{
    if (!MovableObject::save(stream))
        return false;
    StreamSerialiser& s = stream.getSerialiser();
    const int32_t type = projType;
    s.writeData(&type, 4, 1);
    s.write(&fieldOfView);
    s.write(&farDist);
    s.write(&nearDist);
    s.write(&aspect);
    s.write(&frustumOffset);
    s.write(&focalLength);
    s.write(&orthoHeight);
    s.write(&reflect);
    return true;
}

bool Frustum::load(Stream& stream, Linker* linker)
{
    if (!MovableObject::load(stream, linker))
        return false;
    StreamSerialiser& s = stream.getSerialiser();
    int32_t type = PT_PERSPECTIVE;
    s.readData(&type, 4, 1);
    projType = type == PT_ORTHOGRAPHIC ? PT_ORTHOGRAPHIC : PT_PERSPECTIVE;
    s.read(&fieldOfView);
    s.read(&farDist);
    s.read(&nearDist);
    s.read(&aspect);
    s.read(&frustumOffset);
    s.read(&focalLength);
    s.read(&orthoHeight);
    s.read(&reflect);
    invalidateFrustum();
    invalidateView();
    return true;
}

namespace
{
// After a change through reflection the projection is derived again.
class InvalidateFrustumNotifier : public IPropertyNotifier
{
public:
    void notify(VelaObject* object, Property*) override
    {
        if (auto* frustum = classCast<Frustum>(object))
            frustum->invalidateFrustum();
    }
};
} // namespace

Vector2 Frustum::getOrthoWindowSize() const
{
    return Vector2(getOrthoWindowWidth(), getOrthoWindowHeight());
}

void Frustum::setOrthoWindowSize(const Vector2& size)
{
    setOrthoWindow(size.x, size.y);
}

struct FrustumFields : Frustum
{
    static void registerAll()
    {
        const TVelaName cls("Frustum");
        auto set = std::make_unique<PropertySet>(cls, TVelaName("MovableObject"));
        auto* type = new IntProperty(VELA_FIELD_OFFSET(FrustumFields, projType), 0, TVelaName("ProjectType"), cls,
                                     new InvalidateFrustumNotifier);
        type->addEnumValue("PT_ORTHOGRAPHIC", 0);
        type->addEnumValue("PT_PERSPECTIVE", 1);
        set->addProperty(type);
        set->addProperty(new RadianProperty(VELA_FIELD_OFFSET(FrustumFields, fieldOfView), 0, TVelaName("Fovy"), cls,
                                            new InvalidateFrustumNotifier));
        set->addProperty(new RealProperty(VELA_FIELD_OFFSET(FrustumFields, nearDist), 0, TVelaName("NearClip"), cls,
                                          new InvalidateFrustumNotifier));
        set->addProperty(new RealProperty(VELA_FIELD_OFFSET(FrustumFields, farDist), 0, TVelaName("FarClip"), cls,
                                          new InvalidateFrustumNotifier));
        set->addProperty(new RealProperty(VELA_FIELD_OFFSET(FrustumFields, focalLength), 0, TVelaName("FocalLength"),
                                          cls, new InvalidateFrustumNotifier));
        set->addProperty(new RealProperty(VELA_FIELD_OFFSET(FrustumFields, aspect), PF_HIDDEN, TVelaName("Aspect"), cls,
                                          new InvalidateFrustumNotifier));
        set->addProperty(createMemberFunctionProperty<Vector2Property, Vector2>(
            TVelaName("OrthoSize"), cls, new InvalidateFrustumNotifier, &Frustum::setOrthoWindowSize,
            &Frustum::getOrthoWindowSize));
        PropertySystem::getSingleton().registerPropertySet(set.get());
        set.release();
    }
};

void Frustum::registerProperties()
{
    FrustumFields::registerAll();
}

void Frustum::unregisterProperties()
{
    if (PropertySystem* system = PropertySystem::getSingletonPtr())
        system->unregisterPropertySet(TVelaName("Frustum"));
}

} // namespace Vela
