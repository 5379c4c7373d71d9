#include "vela/Quaternion.h"
#include "vela/Vector2.h"
#include "vela/Vector3.h"
#include "vela/Vector4.h"

#include <ostream>

namespace Vela
{

const Vector2 Vector2::ZERO(0, 0);
const Vector2 Vector2::UNIT_X(1, 0);
const Vector2 Vector2::UNIT_Y(0, 1);
const Vector2 Vector2::NEGATIVE_UNIT_X(-1, 0);
const Vector2 Vector2::NEGATIVE_UNIT_Y(0, -1);
const Vector2 Vector2::UNIT_SCALE(1, 1);

const Vector3 Vector3::ZERO(0, 0, 0);
const Vector3 Vector3::UNIT_X(1, 0, 0);
const Vector3 Vector3::UNIT_Y(0, 1, 0);
const Vector3 Vector3::UNIT_Z(0, 0, 1);
const Vector3 Vector3::NEGATIVE_UNIT_X(-1, 0, 0);
const Vector3 Vector3::NEGATIVE_UNIT_Y(0, -1, 0);
const Vector3 Vector3::NEGATIVE_UNIT_Z(0, 0, -1);
const Vector3 Vector3::UNIT_SCALE(1, 1, 1);

const Vector4 Vector4::ZERO(0, 0, 0, 0);

Quaternion Vector3::getRotationTo(const Vector3& dest, const Vector3& fallbackAxis) const
{
    Vector3 v0 = normalisedCopy();
    Vector3 v1 = dest.normalisedCopy();
    Real d = v0.dotProduct(v1);
    if (d >= 1.0f)
        return Quaternion::IDENTITY;
    Quaternion q;
    if (d < (1e-6f - 1.0f))
    {
        if (fallbackAxis != Vector3::ZERO)
            q.FromAngleAxis(Radian(Math::PI), fallbackAxis);
        else
        {
            // Any axis at right angles will do; it is found from this vector itself, not its normalised copy.
            Vector3 axis = Vector3::UNIT_X.crossProduct(*this);
            if (axis.isZeroLength())
                axis = Vector3::UNIT_Y.crossProduct(*this);
            axis.normalise();
            q.FromAngleAxis(Radian(Math::PI), axis);
        }
        return q;
    }
    Real s = std::sqrt((1 + d) * 2);
    Vector3 c = v0.crossProduct(v1);
    q = Quaternion(s * 0.5f, c.x / s, c.y / s, c.z / s);
    q.normalise();
    return q;
}

std::ostream& operator<<(std::ostream& os, const Vector2& v)
{
    return os << "Vector2(" << v.x << ", " << v.y << ")";
}

std::ostream& operator<<(std::ostream& os, const Vector3& v)
{
    return os << "Vector3(" << v.x << ", " << v.y << ", " << v.z << ")";
}

std::ostream& operator<<(std::ostream& os, const Vector4& v)
{
    return os << "Vector4(" << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ")";
}

} // namespace Vela
