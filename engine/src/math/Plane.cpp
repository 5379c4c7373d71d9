#include "vela/Plane.h"

#include "vela/AxisAlignedBox.h"
#include "vela/Matrix3.h"

#include <ostream>

namespace Vela
{

void Plane::redefine(const Vector3& p0, const Vector3& p1, const Vector3& p2)
{
    normal = (p1 - p0).crossProduct(p2 - p0);
    normal.normalise();
    d = -normal.dotProduct(p0);
}

void Plane::redefine(const Vector3& n, const Vector3& point)
{
    normal = n;
    d = -n.dotProduct(point);
}

Plane::Side Plane::getSide(const Vector3& point) const
{
    Real distance = getDistance(point);
    if (distance < 0.0f)
        return NEGATIVE_SIDE;
    if (distance > 0.0f)
        return POSITIVE_SIDE;
    return NO_SIDE;
}

Plane::Side Plane::getSide(const Vector3& centre, const Vector3& halfSize) const
{
    Real distance = getDistance(centre);
    Real maxAbsDist = normal.absDotProduct(halfSize);
    if (distance < -maxAbsDist)
        return NEGATIVE_SIDE;
    if (distance > maxAbsDist)
        return POSITIVE_SIDE;
    return BOTH_SIDE;
}

Plane::Side Plane::getSide(const AxisAlignedBox& box) const
{
    if (box.isNull())
        return NO_SIDE;
    if (box.isInfinite())
        return BOTH_SIDE;
    return getSide(box.getCenter(), box.getHalfSize());
}

Vector3 Plane::projectVector(const Vector3& p) const
{
    Matrix3 xform;
    xform[0][0] = normal.x * normal.x - 1.0f;
    xform[0][1] = normal.x * normal.y;
    xform[0][2] = normal.x * normal.z;
    xform[1][0] = normal.y * normal.x;
    xform[1][1] = normal.y * normal.y - 1.0f;
    xform[1][2] = normal.y * normal.z;
    xform[2][0] = normal.z * normal.x;
    xform[2][1] = normal.z * normal.y;
    xform[2][2] = normal.z * normal.z - 1.0f;
    return xform * p;
}

Real Plane::normalise()
{
    Real length = normal.length();
    if (length > 1e-08f)
    {
        Real inv = 1.0f / length;
        normal *= inv;
        d *= inv;
    }
    return length;
}

std::ostream& operator<<(std::ostream& os, const Plane& p)
{
    return os << "Plane(normal=" << p.normal << ", d=" << p.d << ")";
}

} // namespace Vela
