// A sphere: radius and centre.
#pragma once

#include "vela/Vector3.h"

namespace Vela
{

class Sphere
{
public:
    Sphere() : mRadius(1.0f), mCenter(0, 0, 0) {}
    Sphere(const Vector3& center, Real radius) : mRadius(radius), mCenter(center) {}

    Real getRadius() const { return mRadius; }
    void setRadius(Real radius) { mRadius = radius; }
    const Vector3& getCenter() const { return mCenter; }
    void setCenter(const Vector3& center) { mCenter = center; }

    bool intersects(const Sphere& s) const
    {
        Real r = s.mRadius + mRadius;
        return (s.mCenter - mCenter).squaredLength() <= r * r;
    }
    bool intersects(const Vector3& v) const { return (v - mCenter).squaredLength() <= mRadius * mRadius; }

private:
    Real mRadius;
    Vector3 mCenter;
};

} // namespace Vela
