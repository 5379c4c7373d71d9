// A ray: origin and direction.
#pragma once

#include "vela/AxisAlignedBox.h"
#include "vela/Plane.h"
#include "vela/Sphere.h"

namespace Vela
{

class Ray
{
public:
    Ray() : mOrigin(0, 0, 0), mDirection(0, 0, 1) {}
    Ray(const Vector3& origin, const Vector3& direction) : mOrigin(origin), mDirection(direction) {}

    const Vector3& getOrigin() const { return mOrigin; }
    void setOrigin(const Vector3& origin) { mOrigin = origin; }
    const Vector3& getDirection() const { return mDirection; }
    void setDirection(const Vector3& dir) { mDirection = dir; }
    Vector3 getPoint(Real t) const { return mOrigin + mDirection * t; }
    Vector3 operator*(Real t) const { return getPoint(t); }

    // (hit, distance): no hit at distance 0 when parallel within 2^-23; else (t >= 0, t).
    std::pair<bool, Real> intersects(const Plane& p) const { return Math::intersects(*this, p); }
    std::pair<bool, Real> intersects(const Sphere& s) const { return Math::intersects(*this, s); }
    std::pair<bool, Real> intersects(const AxisAlignedBox& box) const { return Math::intersects(*this, box); }

private:
    Vector3 mOrigin;
    Vector3 mDirection;
};

} // namespace Vela
