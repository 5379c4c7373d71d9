// A plane normal . p + d = 0 and the side of points and boxes.
#pragma once

#include "vela/Vector3.h"

#include <iosfwd>

namespace Vela
{

class AxisAlignedBox;

class Plane
{
public:
    enum Side
    {
        NO_SIDE = 0,
        POSITIVE_SIDE = 1,
        NEGATIVE_SIDE = 2,
        BOTH_SIDE = 3
    };

    Plane() : normal(0, 0, 0), d(0) {}
    // The plane at distance constant along the normal (d = -constant).
    Plane(const Vector3& normal, Real constant) : normal(normal), d(-constant) {}
    Plane(Real a, Real b, Real c, Real dd) : normal(a, b, c), d(dd) {}
    // d = -normal . point.
    Plane(const Vector3& normal, const Vector3& point) { redefine(normal, point); }
    // The normal of the triangle (normalised) and d through p0.
    Plane(const Vector3& p0, const Vector3& p1, const Vector3& p2) { redefine(p0, p1, p2); }

    void redefine(const Vector3& p0, const Vector3& p1, const Vector3& p2);
    void redefine(const Vector3& normal, const Vector3& point);

    Real getDistance(const Vector3& point) const { return normal.dotProduct(point) + d; }
    Side getSide(const Vector3& point) const;
    // The side of a box given by centre and half size: BOTH_SIDE when it straddles the plane.
    Side getSide(const Vector3& centre, const Vector3& halfSize) const;
    Side getSide(const AxisAlignedBox& box) const;
    // (n . p) n - p, through the matrix n n^T - I.
    Vector3 projectVector(const Vector3& p) const;
    // Divides normal and d by the normal's length when it is above 1e-08; answers the length.
    Real normalise();

    bool operator==(const Plane& o) const { return o.d == d && o.normal == normal; }
    bool operator!=(const Plane& o) const { return !(*this == o); }

    Vector3 normal;
    Real d;
};

// "Plane(normal=Vector3(x, y, z), d=d)".
std::ostream& operator<<(std::ostream& os, const Plane& p);

} // namespace Vela
