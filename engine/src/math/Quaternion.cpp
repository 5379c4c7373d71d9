#include "vela/Quaternion.h"

#include "vela/Matrix3.h"

#include <ostream>

namespace Vela
{
namespace
{

constexpr Real kEpsilon = 1e-03f;

} // namespace

const Quaternion Quaternion::ZERO(0, 0, 0, 0);
const Quaternion Quaternion::IDENTITY(1, 0, 0, 0);

void Quaternion::FromRotationMatrix(const Matrix3& rot)
{
    Real trace = rot[0][0] + rot[1][1] + rot[2][2];
    if (trace > 0.0f)
    {
        Real root = std::sqrt(trace + 1.0f); // 2w
        w = 0.5f * root;
        root = 0.5f / root; // 1 / (4w)
        x = (rot[2][1] - rot[1][2]) * root;
        y = (rot[0][2] - rot[2][0]) * root;
        z = (rot[1][0] - rot[0][1]) * root;
        return;
    }
    static const size_t next[3] = {1, 2, 0};
    size_t i = 0;
    if (rot[1][1] > rot[0][0])
        i = 1;
    if (rot[2][2] > rot[i][i])
        i = 2;
    size_t j = next[i];
    size_t k = next[j];
    Real root = std::sqrt(rot[i][i] - rot[j][j] - rot[k][k] + 1.0f);
    Real* quat[3] = {&x, &y, &z};
    *quat[i] = 0.5f * root;
    root = 0.5f / root;
    w = (rot[k][j] - rot[j][k]) * root;
    *quat[j] = (rot[j][i] + rot[i][j]) * root;
    *quat[k] = (rot[k][i] + rot[i][k]) * root;
}

void Quaternion::ToRotationMatrix(Matrix3& rot) const
{
    Real tx = x + x, ty = y + y, tz = z + z;
    Real twx = tx * w, twy = ty * w, twz = tz * w;
    Real txx = tx * x, txy = ty * x, txz = tz * x;
    Real tyy = ty * y, tyz = tz * y, tzz = tz * z;
    rot[0][0] = 1.0f - (tyy + tzz);
    rot[0][1] = txy - twz;
    rot[0][2] = txz + twy;
    rot[1][0] = txy + twz;
    rot[1][1] = 1.0f - (txx + tzz);
    rot[1][2] = tyz - twx;
    rot[2][0] = txz - twy;
    rot[2][1] = tyz + twx;
    rot[2][2] = 1.0f - (txx + tyy);
}

void Quaternion::FromAngleAxis(const Radian& angle, const Vector3& axis)
{
    Real half = 0.5f * angle.valueRadians();
    Real s = std::sin(half);
    w = std::cos(half);
    x = s * axis.x;
    y = s * axis.y;
    z = s * axis.z;
}

void Quaternion::ToAngleAxis(Radian& angle, Vector3& axis) const
{
    Real sqrLength = x * x + y * y + z * z;
    if (sqrLength > 0.0f)
    {
        angle = Math::ACos(w) * 2.0f;
        Real inv = Math::InvSqrt(sqrLength);
        axis = Vector3(x * inv, y * inv, z * inv);
    }
    else
    {
        angle = Radian(0.0f);
        axis = Vector3(1, 0, 0);
    }
}

void Quaternion::FromAxes(const Vector3* axes)
{
    Matrix3 rot;
    for (size_t col = 0; col < 3; ++col)
        rot.SetColumn(col, axes[col]);
    FromRotationMatrix(rot);
}

void Quaternion::FromAxes(const Vector3& xAxis, const Vector3& yAxis, const Vector3& zAxis)
{
    const Vector3 axes[3] = {xAxis, yAxis, zAxis};
    FromAxes(axes);
}

void Quaternion::ToAxes(Vector3* axes) const
{
    Matrix3 rot;
    ToRotationMatrix(rot);
    for (size_t col = 0; col < 3; ++col)
        axes[col] = rot.GetColumn(col);
}

void Quaternion::ToAxes(Vector3& xAxis, Vector3& yAxis, Vector3& zAxis) const
{
    Vector3 axes[3];
    ToAxes(axes);
    xAxis = axes[0];
    yAxis = axes[1];
    zAxis = axes[2];
}

Vector3 Quaternion::xAxis() const
{
    Real ty = 2.0f * y, tz = 2.0f * z;
    Real twy = ty * w, twz = tz * w;
    Real txy = ty * x, txz = tz * x;
    Real tyy = ty * y, tzz = tz * z;
    return Vector3(1.0f - (tyy + tzz), txy + twz, txz - twy);
}

Vector3 Quaternion::yAxis() const
{
    Real tx = 2.0f * x, ty = 2.0f * y, tz = 2.0f * z;
    Real twx = tx * w, twz = tz * w;
    Real txx = tx * x, txy = ty * x;
    Real tyz = tz * y, tzz = tz * z;
    return Vector3(txy - twz, 1.0f - (txx + tzz), tyz + twx);
}

Vector3 Quaternion::zAxis() const
{
    Real tx = 2.0f * x, ty = 2.0f * y, tz = 2.0f * z;
    Real twx = tx * w, twy = ty * w;
    Real txx = tx * x, txz = tz * x;
    Real tyy = ty * y, tyz = tz * y;
    return Vector3(txz + twy, tyz - twx, 1.0f - (txx + tyy));
}

Quaternion Quaternion::operator*(const Quaternion& q) const
{
    return Quaternion(w * q.w - x * q.x - y * q.y - z * q.z, w * q.x + x * q.w + y * q.z - z * q.y,
                      w * q.y + y * q.w + z * q.x - x * q.z, w * q.z + z * q.w + x * q.y - y * q.x);
}

Vector3 Quaternion::operator*(const Vector3& v) const
{
    Vector3 qvec(x, y, z);
    Vector3 uv = qvec.crossProduct(v);
    Vector3 uuv = qvec.crossProduct(uv);
    uv *= (2.0f * w);
    uuv *= 2.0f;
    return v + uv + uuv;
}

Real Quaternion::normalise()
{
    Real len = Norm();
    Real factor = 1.0f / std::sqrt(len);
    *this = *this * factor;
    return len;
}

Quaternion Quaternion::Inverse() const
{
    Real norm = Norm();
    if (norm > 0.0f)
    {
        Real inv = 1.0f / norm;
        return Quaternion(w * inv, -x * inv, -y * inv, -z * inv);
    }
    return ZERO;
}

Quaternion Quaternion::Exp() const
{
    Real angle = std::sqrt(x * x + y * y + z * z);
    Real s = std::sin(angle);
    Quaternion result(std::cos(angle), x, y, z);
    if (std::fabs(s) >= kEpsilon)
    {
        Real coeff = s / angle;
        result.x = coeff * x;
        result.y = coeff * y;
        result.z = coeff * z;
    }
    return result;
}

Quaternion Quaternion::Log() const
{
    Quaternion result(0, x, y, z);
    if (std::fabs(w) < 1.0f)
    {
        Real angle = Math::ACos(w).valueRadians();
        Real s = std::sin(angle);
        if (std::fabs(s) >= kEpsilon)
        {
            Real coeff = angle / s;
            result.x = coeff * x;
            result.y = coeff * y;
            result.z = coeff * z;
        }
    }
    return result;
}

Radian Quaternion::getRoll(bool reprojectAxis) const
{
    if (reprojectAxis)
    {
        Real ty = 2.0f * y, tz = 2.0f * z;
        Real twz = tz * w, txy = ty * x, tyy = ty * y, tzz = tz * z;
        return Radian(std::atan2(txy + twz, 1.0f - (tyy + tzz)));
    }
    return Radian(std::atan2(2 * (x * y + w * z), w * w + x * x - y * y - z * z));
}

Radian Quaternion::getPitch(bool reprojectAxis) const
{
    if (reprojectAxis)
    {
        Real tx = 2.0f * x, tz = 2.0f * z;
        Real twx = tx * w, txx = tx * x, tyz = tz * y, tzz = tz * z;
        return Radian(std::atan2(tyz + twx, 1.0f - (txx + tzz)));
    }
    return Radian(std::atan2(2 * (y * z + w * x), w * w - x * x - y * y + z * z));
}

Radian Quaternion::getYaw(bool reprojectAxis) const
{
    if (reprojectAxis)
    {
        Real tx = 2.0f * x, ty = 2.0f * y, tz = 2.0f * z;
        Real twy = ty * w, txx = tx * x, txz = tz * x, tyy = ty * y;
        return Radian(std::atan2(txz + twy, 1.0f - (txx + tyy)));
    }
    return Math::ASin(-2 * (x * z - w * y));
}

bool Quaternion::equals(const Quaternion& q, const Radian& tolerance) const
{
    Real angle = Math::ACos(Dot(q)).valueRadians();
    return std::fabs(angle) <= tolerance.valueRadians() || Math::RealEqual(angle, Math::PI, tolerance.valueRadians());
}

Quaternion Quaternion::Slerp(Real t, const Quaternion& p, const Quaternion& q, bool shortestPath)
{
    Real cosine = p.Dot(q);
    Quaternion target = q;
    if (cosine < 0.0f && shortestPath)
    {
        cosine = -cosine;
        target = -q;
    }
    if (std::fabs(cosine) < 1 - kEpsilon)
    {
        Real sine = std::sqrt(1 - cosine * cosine);
        Real angle = std::atan2(sine, cosine);
        Real invSin = 1.0f / sine;
        Real coeff0 = std::sin((1.0f - t) * angle) * invSin;
        Real coeff1 = std::sin(t * angle) * invSin;
        return coeff0 * p + coeff1 * target;
    }
    // Nearly parallel: a linear blend, normalised.
    Quaternion result = (1.0f - t) * p + t * target;
    result.normalise();
    return result;
}

Quaternion Quaternion::SlerpExtraSpins(Real t, const Quaternion& p, const Quaternion& q, int extraSpins)
{
    Real angle = Math::ACos(p.Dot(q)).valueRadians();
    if (std::fabs(angle) < kEpsilon)
        return p;
    Real sine = std::sin(angle);
    Real phase = Math::PI * Real(extraSpins) * t;
    Real invSin = 1.0f / sine;
    Real coeff0 = std::sin((1.0f - t) * angle - phase) * invSin;
    Real coeff1 = std::sin(t * angle + phase) * invSin;
    return coeff0 * p + coeff1 * q;
}

void Quaternion::Intermediate(const Quaternion& q0, const Quaternion& q1, const Quaternion& q2, Quaternion& a,
                              Quaternion& b)
{
    Quaternion q1Inv = q1.UnitInverse();
    Quaternion toPrev = (q1Inv * q0).Log();
    Quaternion toNext = (q1Inv * q2).Log();
    Quaternion arg = -0.25f * (toPrev + toNext);
    a = q1 * arg.Exp();
    b = q1 * (-arg).Exp();
}

Quaternion Quaternion::Squad(Real t, const Quaternion& p, const Quaternion& a, const Quaternion& b, const Quaternion& q,
                             bool shortestPath)
{
    Real slerpT = 2.0f * t * (1.0f - t);
    Quaternion slerpP = Slerp(t, p, q, shortestPath);
    Quaternion slerpQ = Slerp(t, a, b);
    return Slerp(slerpT, slerpP, slerpQ);
}

Quaternion Quaternion::nlerp(Real t, const Quaternion& p, const Quaternion& q, bool shortestPath)
{
    Quaternion result;
    if (p.Dot(q) < 0.0f && shortestPath)
        result = p + t * ((-q) - p);
    else
        result = p + t * (q - p);
    result.normalise();
    return result;
}

std::ostream& operator<<(std::ostream& os, const Quaternion& q)
{
    return os << "Quaternion(" << q.w << ", " << q.x << ", " << q.y << ", " << q.z << ")";
}

} // namespace Vela
