#include "vela/Math.h"

#include "vela/AxisAlignedBox.h"
#include "vela/BoneTransform.h"
#include "vela/Matrix4.h"
#include "vela/Plane.h"
#include "vela/Ray.h"
#include "vela/Sphere.h"
#include "vela/Vector2.h"
#include "vela/Vector4.h"

#include "plat/text.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cstdint>
#include <limits>

namespace Vela
{

std::atomic<int> Math::msAngleUnit{Math::AU_DEGREE};
int Math::mTrigTableSize = 0;
Real Math::mTrigTableFactor = 0;
Real* Math::mSinTable = nullptr;
Real* Math::mTanTable = nullptr;

Math::Math(unsigned int trigTableSize)
{
    setAngleUnit(AU_DEGREE);
    delete[] mSinTable;
    delete[] mTanTable;
    mSinTable = mTanTable = nullptr;
    mTrigTableSize = int(trigTableSize);
    if (mTrigTableSize <= 0)
        return;
    mTrigTableFactor = Real(mTrigTableSize) / TWO_PI;
    mSinTable = new Real[size_t(mTrigTableSize)];
    mTanTable = new Real[size_t(mTrigTableSize)];
    for (int i = 0; i < mTrigTableSize; ++i)
    {
        Real angle = TWO_PI * Real(i) / Real(mTrigTableSize);
        mSinTable[i] = std::sin(angle);
        mTanTable[i] = std::tan(angle);
    }
}

Math::~Math()
{
    delete[] mSinTable;
    delete[] mTanTable;
    mSinTable = mTanTable = nullptr;
    mTrigTableSize = 0;
}

Real Math::SinTable(Real x)
{
    // Beyond the reach of an index (or not a number): compute it.
    if (!(std::fabs(x * mTrigTableFactor) < 9.0e18f))
        return std::sin(x);
    int64_t index;
    if (x >= 0)
        index = int64_t(x * mTrigTableFactor) % mTrigTableSize;
    else
        index = mTrigTableSize - 1 - int64_t(-x * mTrigTableFactor) % mTrigTableSize;
    return mSinTable[index];
}

Real Math::TanTable(Real x)
{
    if (!(std::fabs(x * mTrigTableFactor) < 9.0e18f))
        return std::tan(x);
    // The table holds non-negative angles; tan is odd.
    if (x < 0)
        return -mTanTable[int64_t(-x * mTrigTableFactor) % mTrigTableSize];
    return mTanTable[int64_t(x * mTrigTableFactor) % mTrigTableSize];
}

Real Math::Sin(Real x, bool useTables)
{
    return useTables && mSinTable ? SinTable(x) : std::sin(x);
}

Real Math::Cos(Real x, bool useTables)
{
    return useTables && mSinTable ? SinTable(x + HALF_PI) : std::cos(x);
}

Real Math::Tan(Real x, bool useTables)
{
    return useTables && mTanTable ? TanTable(x) : std::tan(x);
}

Radian Math::ACos(Real x)
{
    if (-1.0f < x)
        return x < 1.0f ? Radian(std::acos(x)) : Radian(0.0f);
    return Radian(PI);
}

Radian Math::ASin(Real x)
{
    if (-1.0f < x)
        return x < 1.0f ? Radian(std::asin(x)) : Radian(HALF_PI);
    return Radian(-HALF_PI);
}

Vector2 Math::Clamp(const Vector2& v, const Vector2& minimum, const Vector2& maximum)
{
    return Vector2(Clamp(v.x, minimum.x, maximum.x), Clamp(v.y, minimum.y, maximum.y));
}

Vector3 Math::Clamp(const Vector3& v, const Vector3& minimum, const Vector3& maximum)
{
    return Vector3(Clamp(v.x, minimum.x, maximum.x), Clamp(v.y, minimum.y, maximum.y),
                   Clamp(v.z, minimum.z, maximum.z));
}

Vector4 Math::Clamp(const Vector4& v, const Vector4& minimum, const Vector4& maximum)
{
    return Vector4(Clamp(v.x, minimum.x, maximum.x), Clamp(v.y, minimum.y, maximum.y), Clamp(v.z, minimum.z, maximum.z),
                   Clamp(v.w, minimum.w, maximum.w));
}

Real Math::UnitRandom()
{
    return Real(plat::rand()) / 32767.0f;
}

Real Math::RangeRandom(Real low, Real high)
{
    return (high - low) * UnitRandom() + low;
}

Real Math::gaussianDistribution(Real x, Real offset, Real scale)
{
    Real nom = std::exp(-Sqr(x - offset) / (2 * Sqr(scale)));
    Real denom = scale * std::sqrt(2 * PI);
    return nom / denom;
}

Real Math::WrapAngle(Real angle)
{
    angle = std::fmod(angle, TWO_PI);
    if (angle > PI)
        angle -= TWO_PI;
    else if (angle < -PI)
        angle += TWO_PI;
    return angle;
}

Real Math::FastLog(Real x)
{
    uint32_t bits = std::bit_cast<uint32_t>(x);
    int exponent = int((bits >> 23) & 0xFF) - 127;
    // The mantissa as a value in [1, 2).
    Real t = std::bit_cast<float>((bits & 0x007FFFFFu) | 0x3F800000u) - 1.0f;
    Real lnMantissa = t * (0.99949556f + t * (-0.49190896f + t * (0.28947478f + t * (-0.13606275f + t * 0.03215845f))));
    return Real(exponent) * LOG2 + lnMantissa;
}

Real Math::FastInvSqrt(Real x)
{
    Real half = 0.5f * x;
    Real y = std::bit_cast<float>(0x5F3759DFu - (std::bit_cast<uint32_t>(x) >> 1));
    return y * (1.5f - half * y * y);
}

Real Math::pointLineDistance(const Vector3& point, const Vector3& a, const Vector3& b)
{
    Vector3 toPoint = point - a;
    Real len = toPoint.length();
    if (len == 0)
        return 0;
    Real cosine = Clamp(toPoint.normalisedCopy().dotProduct((b - a).normalisedCopy()), -1.0f, 1.0f);
    return len * std::sin(ACos(cosine).valueRadians());
}

Real Math::pointSegmentDistance(const Vector3& point, const Vector3& a, const Vector3& b, Vector3& closest)
{
    Vector3 dir = b - a;
    Real lengthSq = dir.squaredLength();
    if (lengthSq == 0)
    {
        closest = a;
        return FLT_MAX;
    }
    Real t = (point - a).dotProduct(dir) / lengthSq;
    closest = t <= 0 ? a : t >= 1 ? b : a + dir * t;
    return point.distance(closest);
}

Real Math::polylineLength(const std::vector<Vector3>& points)
{
    Real total = 0;
    for (size_t i = 1; i < points.size(); ++i)
        total += points[i].distance(points[i - 1]);
    return total;
}

Vector3 Math::closestPointOnTriangle(const Vector3& point, const Vector3& a, const Vector3& b, const Vector3& c)
{
    Vector3 normal = (b - a).crossProduct(c - a);
    if (normal.normalise() > 1e-08f)
    {
        Vector3 projected = point - normal * normal.dotProduct(point - a);
        if (pointInTri3D(projected, a, b, c, normal))
            return projected;
    }
    Vector3 best, candidate;
    Real bestDistance = pointSegmentDistance(point, a, b, best);
    Real d = pointSegmentDistance(point, b, c, candidate);
    if (d < bestDistance)
    {
        bestDistance = d;
        best = candidate;
    }
    if (pointSegmentDistance(point, c, a, candidate) < bestDistance)
        best = candidate;
    return best;
}

Vector3 Math::toPolar(const Vector3& v)
{
    Real length = v.length();
    if (length == 0)
        return Vector3::ZERO;
    return Vector3(length, std::atan2(v.z, v.x), ACos(v.y / length).valueRadians());
}

Vector3 Math::fromPolar(const Vector3& polar)
{
    Real horizontal = polar.x * std::sin(polar.z);
    return Vector3(horizontal * std::cos(polar.y), polar.x * std::cos(polar.z), horizontal * std::sin(polar.y));
}

void Math::moveTowards(Vector3& current, const Vector3& target, const Vector3& speed, Real time)
{
    if (speed == Vector3::ZERO)
        return;
    for (int i : {0, 2})
    {
        Real step = speed[size_t(i)] * time;
        Real& value = current[size_t(i)];
        Real goal = target[size_t(i)];
        if (value < goal)
            value = std::min(value + step, goal);
        else if (value > goal)
            value = std::max(value - step, goal);
    }
    // The middle component is an angle that turns away from 0 until it passes +-PI, then takes the target.
    if (speed.y > 0 && std::fabs(current.y - target.y) >= 1.1920929e-7f)
    {
        current.y += Sign(current.y) * speed.y * time;
        if (current.y > PI || current.y < -PI)
            current.y = target.y;
    }
}

bool Math::pointInTri2D(const Vector2& p, const Vector2& a, const Vector2& b, const Vector2& c)
{
    // The same sign test as in 3D, on the z components of the edge cross products.
    Real dot[3];
    bool zeroDot[3];
    dot[0] = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    zeroDot[0] = RealEqual(dot[0], 0.0f, 1e-3f);
    dot[1] = (c.x - b.x) * (p.y - b.y) - (c.y - b.y) * (p.x - b.x);
    zeroDot[1] = RealEqual(dot[1], 0.0f, 1e-3f);
    if (!zeroDot[0] && !zeroDot[1] && Sign(dot[0]) != Sign(dot[1]))
        return false;
    dot[2] = (a.x - c.x) * (p.y - c.y) - (a.y - c.y) * (p.x - c.x);
    zeroDot[2] = RealEqual(dot[2], 0.0f, 1e-3f);
    if ((!zeroDot[0] && !zeroDot[2] && Sign(dot[0]) != Sign(dot[2])) ||
        (!zeroDot[1] && !zeroDot[2] && Sign(dot[1]) != Sign(dot[2])))
        return false;
    return true;
}

bool Math::pointInTri3D(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& normal)
{
    Real dot[3];
    bool zeroDot[3];
    dot[0] = (b - a).crossProduct(p - a).dotProduct(normal);
    zeroDot[0] = RealEqual(dot[0], 0.0f, 1e-3f);
    dot[1] = (c - b).crossProduct(p - b).dotProduct(normal);
    zeroDot[1] = RealEqual(dot[1], 0.0f, 1e-3f);
    if (!zeroDot[0] && !zeroDot[1] && Sign(dot[0]) != Sign(dot[1]))
        return false;
    dot[2] = (a - c).crossProduct(p - c).dotProduct(normal);
    zeroDot[2] = RealEqual(dot[2], 0.0f, 1e-3f);
    if ((!zeroDot[0] && !zeroDot[2] && Sign(dot[0]) != Sign(dot[2])) ||
        (!zeroDot[1] && !zeroDot[2] && Sign(dot[1]) != Sign(dot[2])))
        return false;
    return true;
}

std::pair<bool, Real> Math::intersects(const Ray& ray, const Plane& plane)
{
    Real denom = plane.normal.dotProduct(ray.getDirection());
    if (std::fabs(denom) < std::numeric_limits<Real>::epsilon())
        return {false, 0.0f};
    Real nom = plane.normal.dotProduct(ray.getOrigin()) + plane.d;
    Real t = -(nom / denom);
    return {t >= 0, t};
}

std::pair<bool, Real> Math::intersects(const Ray& ray, const Sphere& sphere, bool discardInside)
{
    const Vector3& dir = ray.getDirection();
    Vector3 origin = ray.getOrigin() - sphere.getCenter();
    Real radius = sphere.getRadius();
    if (origin.squaredLength() <= radius * radius && discardInside)
        return {true, 0.0f};
    Real a = dir.dotProduct(dir);
    Real b = 2 * origin.dotProduct(dir);
    Real c = origin.dotProduct(origin) - radius * radius;
    Real disc = b * b - 4 * a * c;
    if (disc < 0)
        return {false, 0.0f};
    Real t = (-b - std::sqrt(disc)) / (2 * a);
    if (t < 0)
        t = (-b + std::sqrt(disc)) / (2 * a);
    return {true, t};
}

std::pair<bool, Real> Math::intersects(const Ray& ray, const AxisAlignedBox& box)
{
    if (box.isNull())
        return {false, 0.0f};
    if (box.isInfinite())
        return {true, 0.0f};
    const Vector3& min = box.getMinimum();
    const Vector3& max = box.getMaximum();
    const Vector3& origin = ray.getOrigin();
    const Vector3& dir = ray.getDirection();
    if (origin > min && origin < max)
        return {true, 0.0f};
    bool hit = false;
    Real lowest = 0;
    // Each face the ray moves towards; the hit point must lie within the face, bounds included.
    for (size_t axis = 0; axis < 3; ++axis)
    {
        size_t u = (axis + 1) % 3, v = (axis + 2) % 3;
        for (int side = 0; side < 2; ++side)
        {
            Real plane = side == 0 ? min[axis] : max[axis];
            bool facing =
                side == 0 ? (origin[axis] <= plane && dir[axis] > 0) : (origin[axis] >= plane && dir[axis] < 0);
            if (!facing)
                continue;
            Real t = (plane - origin[axis]) / dir[axis];
            if (t < 0)
                continue;
            Vector3 p = origin + dir * t;
            if (p[u] >= min[u] && p[u] <= max[u] && p[v] >= min[v] && p[v] <= max[v] && (!hit || t < lowest))
            {
                hit = true;
                lowest = t;
            }
        }
    }
    return {hit, lowest};
}

std::pair<bool, Real> Math::intersects(const Ray& ray, const Vector3& a, const Vector3& b, const Vector3& c,
                                       const Vector3& normal, bool positiveSide, bool negativeSide)
{
    Real denom = normal.dotProduct(ray.getDirection());
    if (denom > std::numeric_limits<Real>::epsilon())
    {
        if (!negativeSide)
            return {false, 0.0f};
    }
    else if (denom < -std::numeric_limits<Real>::epsilon())
    {
        if (!positiveSide)
            return {false, 0.0f};
    }
    else
        return {false, 0.0f};
    Real t = normal.dotProduct(a - ray.getOrigin()) / denom;
    if (t < 0)
        return {false, 0.0f};

    // Test the hit point in 2D on the plane of the two largest normal components.
    size_t i0 = 1, i1 = 2;
    Real n0 = std::fabs(normal[0]), n1 = std::fabs(normal[1]), n2 = std::fabs(normal[2]);
    if (n1 > n2)
    {
        if (n1 > n0)
            i0 = 0;
    }
    else if (n2 > n0)
        i1 = 0;
    Real u1 = b[i0] - a[i0], v1 = b[i1] - a[i1];
    Real u2 = c[i0] - a[i0], v2 = c[i1] - a[i1];
    Real u0 = t * ray.getDirection()[i0] + ray.getOrigin()[i0] - a[i0];
    Real v0 = t * ray.getDirection()[i1] + ray.getOrigin()[i1] - a[i1];
    Real alpha = u0 * v2 - u2 * v0;
    Real beta = u1 * v0 - u0 * v1;
    Real area = u1 * v2 - u2 * v1;
    Real tolerance = -1e-6f * area;
    if (area > 0)
    {
        if (alpha < tolerance || beta < tolerance || alpha + beta > area - tolerance)
            return {false, 0.0f};
    }
    else if (alpha > tolerance || beta > tolerance || alpha + beta < area - tolerance)
        return {false, 0.0f};
    return {true, t};
}

std::pair<bool, Real> Math::intersects(const Ray& ray, const Vector3& a, const Vector3& b, const Vector3& c,
                                       bool positiveSide, bool negativeSide)
{
    return intersects(ray, a, b, c, calculateBasicFaceNormalWithoutNormalize(a, b, c), positiveSide, negativeSide);
}

namespace
{

template <typename Planes>
std::pair<bool, Real> intersectsVolume(const Ray& ray, const Planes& planes, bool normalIsOutside)
{
    bool allInside = true;
    std::pair<bool, Real> ret{false, 0.0f};
    std::pair<bool, Real> end{false, 0.0f};
    Plane::Side outside = normalIsOutside ? Plane::POSITIVE_SIDE : Plane::NEGATIVE_SIDE;
    for (const Plane& plane : planes)
    {
        std::pair<bool, Real> planeRes = ray.intersects(plane);
        if (plane.getSide(ray.getOrigin()) == outside)
        {
            allInside = false;
            if (!planeRes.first)
                return {false, 0.0f};
            ret.first = true;
            ret.second = std::max(ret.second, planeRes.second);
        }
        else if (planeRes.first)
        {
            end.second = end.first ? std::min(planeRes.second, end.second) : planeRes.second;
            end.first = true;
        }
    }
    if (allInside)
        return {true, 0.0f};
    if (end.first && end.second < ret.second)
        ret.first = false;
    return ret;
}

} // namespace

std::pair<bool, Real> Math::intersects(const Ray& ray, const std::vector<Plane>& planes, bool normalIsOutside)
{
    return intersectsVolume(ray, planes, normalIsOutside);
}

std::pair<bool, Real> Math::intersects(const Ray& ray, const std::list<Plane>& planes, bool normalIsOutside)
{
    return intersectsVolume(ray, planes, normalIsOutside);
}

bool Math::intersects(const Sphere& sphere, const AxisAlignedBox& box)
{
    if (box.isNull())
        return false;
    if (box.isInfinite())
        return true;
    const Vector3& center = sphere.getCenter();
    Real radius = sphere.getRadius();
    const Vector3& min = box.getMinimum();
    const Vector3& max = box.getMaximum();
    Real d = 0;
    for (size_t i = 0; i < 3; ++i)
    {
        if (center[i] < min[i])
            d += Sqr(center[i] - min[i]);
        else if (center[i] > max[i])
            d += Sqr(center[i] - max[i]);
    }
    return d <= radius * radius;
}

bool Math::intersects(const Plane& plane, const AxisAlignedBox& box)
{
    return plane.getSide(box) == Plane::BOTH_SIDE;
}

bool Math::intersects(const Sphere& sphere, const Plane& plane)
{
    return std::fabs(plane.getDistance(sphere.getCenter())) <= sphere.getRadius();
}

Real Math::boundingRadiusFromAABB(const AxisAlignedBox& box)
{
    Vector3 max = box.getMaximum();
    Vector3 min = box.getMinimum();
    Vector3 magnitude = max;
    magnitude.makeCeil(-max);
    magnitude.makeCeil(min);
    magnitude.makeCeil(-min);
    return magnitude.length();
}

Vector3 Math::calculateTangentSpaceVector(const Vector3& position1, const Vector3& position2, const Vector3& position3,
                                          Real u1, Real v1, Real u2, Real v2, Real u3, Real v3)
{
    Vector3 side0 = position1 - position2;
    Vector3 side1 = position3 - position1;
    Vector3 normal = side1.crossProduct(side0);
    normal.normalise();
    Real deltaV0 = v1 - v2;
    Real deltaV1 = v3 - v1;
    Vector3 tangent = deltaV1 * side0 - deltaV0 * side1;
    tangent.normalise();
    Real deltaU0 = u1 - u2;
    Real deltaU1 = u3 - u1;
    Vector3 binormal = deltaU1 * side0 - deltaU0 * side1;
    binormal.normalise();
    // A mirrored mapping turns the tangent round.
    if (tangent.crossProduct(binormal).dotProduct(normal) < 0.0f)
        tangent = -tangent;
    return tangent;
}

Matrix4 Math::buildReflectionMatrix(const Plane& p)
{
    const Vector3& n = p.normal;
    return Matrix4(-2 * n.x * n.x + 1, -2 * n.x * n.y, -2 * n.x * n.z, -2 * n.x * p.d, //
                   -2 * n.y * n.x, -2 * n.y * n.y + 1, -2 * n.y * n.z, -2 * n.y * p.d, //
                   -2 * n.z * n.x, -2 * n.z * n.y, -2 * n.z * n.z + 1, -2 * n.z * p.d, //
                   0, 0, 0, 1);
}

Vector4 Math::calculateFaceNormal(const Vector3& v1, const Vector3& v2, const Vector3& v3)
{
    Vector3 normal = calculateBasicFaceNormal(v1, v2, v3);
    return Vector4(normal.x, normal.y, normal.z, -normal.dotProduct(v1));
}

Vector3 Math::calculateBasicFaceNormal(const Vector3& v1, const Vector3& v2, const Vector3& v3)
{
    Vector3 normal = (v2 - v1).crossProduct(v3 - v1);
    normal.normalise();
    return normal;
}

Vector4 Math::calculateFaceNormalWithoutNormalize(const Vector3& v1, const Vector3& v2, const Vector3& v3)
{
    Vector3 normal = calculateBasicFaceNormalWithoutNormalize(v1, v2, v3);
    return Vector4(normal.x, normal.y, normal.z, -normal.dotProduct(v1));
}

Vector3 Math::calculateBasicFaceNormalWithoutNormalize(const Vector3& v1, const Vector3& v2, const Vector3& v3)
{
    return (v2 - v1).crossProduct(v3 - v1);
}

namespace
{

// The source entry scaled by weight: translation w t, orientation nlerp from identity, scale 1 + w (s - 1).
BoneTransform weighted(const BoneTransform& source, Real weight)
{
    if (weight == 1.0f)
        return source;
    BoneTransform out;
    out.translation = source.translation * weight;
    out.orientation = Quaternion::nlerp(weight, Quaternion::IDENTITY, source.orientation, true);
    out.scale = Vector3(1, 1, 1) + (source.scale - Vector3(1, 1, 1)) * weight;
    return out;
}

} // namespace

void Math::resetBoneTransforms(std::vector<BoneTransform>& list)
{
    std::fill(list.begin(), list.end(), BoneTransform());
}

void Math::setWeightedBoneTransforms(std::vector<BoneTransform>& target, const std::vector<BoneTransform>& source,
                                     Real weight)
{
    if (target.size() != source.size())
        return;
    if (weight == 0.0f)
    {
        resetBoneTransforms(target);
        return;
    }
    for (size_t i = 0; i < target.size(); ++i)
        target[i] = weighted(source[i], weight);
}

void Math::accumulateWeightedBoneTransforms(std::vector<BoneTransform>& target,
                                            const std::vector<BoneTransform>& source, Real weight)
{
    if (target.size() != source.size() || weight == 0.0f)
        return;
    for (size_t i = 0; i < target.size(); ++i)
    {
        BoneTransform w = weighted(source[i], weight);
        target[i].translation += w.translation;
        target[i].orientation = w.orientation * target[i].orientation;
        target[i].scale *= w.scale;
    }
}

} // namespace Vela
