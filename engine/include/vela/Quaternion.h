// Rotations as quaternions (w first), with conversions to and from matrices, angles and axes, and the
// interpolations of animation.
#pragma once

#include "vela/Vector3.h"

namespace Vela
{

class Matrix3;

class Quaternion
{
public:
    Real w, x, y, z;

    constexpr Quaternion() : w(1), x(0), y(0), z(0) {}
    constexpr Quaternion(Real w, Real x, Real y, Real z) : w(w), x(x), y(y), z(z) {}
    explicit Quaternion(const Matrix3& rot) { FromRotationMatrix(rot); }
    Quaternion(const Radian& angle, const Vector3& axis) { FromAngleAxis(angle, axis); }
    Quaternion(const Vector3& xAxis, const Vector3& yAxis, const Vector3& zAxis) { FromAxes(xAxis, yAxis, zAxis); }

    Real operator[](size_t i) const { return (&w)[i]; }
    Real& operator[](size_t i) { return (&w)[i]; }
    Real* ptr() { return &w; }
    const Real* ptr() const { return &w; }

    void FromRotationMatrix(const Matrix3& rot);
    void ToRotationMatrix(Matrix3& rot) const;
    void FromAngleAxis(const Radian& angle, const Vector3& axis);
    // Angle 0 and axis (1, 0, 0) for a rotation without axis.
    void ToAngleAxis(Radian& angle, Vector3& axis) const;
    void ToAngleAxis(Degree& angle, Vector3& axis) const
    {
        Radian r;
        ToAngleAxis(r, axis);
        angle = r;
    }
    // Through the matrix whose columns are the three axes.
    void FromAxes(const Vector3* axes);
    void FromAxes(const Vector3& xAxis, const Vector3& yAxis, const Vector3& zAxis);
    void ToAxes(Vector3* axes) const;
    void ToAxes(Vector3& xAxis, Vector3& yAxis, Vector3& zAxis) const;
    // The columns of the rotation matrix.
    Vector3 xAxis() const;
    Vector3 yAxis() const;
    Vector3 zAxis() const;

    Quaternion operator+(const Quaternion& q) const { return Quaternion(w + q.w, x + q.x, y + q.y, z + q.z); }
    Quaternion operator-(const Quaternion& q) const { return Quaternion(w - q.w, x - q.x, y - q.y, z - q.z); }
    // The Hamilton product.
    Quaternion operator*(const Quaternion& q) const;
    Quaternion operator*(Real s) const { return Quaternion(s * w, s * x, s * y, s * z); }
    friend Quaternion operator*(Real s, const Quaternion& q) { return Quaternion(s * q.w, s * q.x, s * q.y, s * q.z); }
    Quaternion operator-() const { return Quaternion(-w, -x, -y, -z); }
    // x, y, z, then w, exactly.
    bool operator==(const Quaternion& q) const { return q.x == x && q.y == y && q.z == z && q.w == w; }
    bool operator!=(const Quaternion& q) const { return !(*this == q); }
    // v + 2w (q x v) + 2 q x (q x v) with q = (x, y, z).
    Vector3 operator*(const Vector3& v) const;

    Real Dot(const Quaternion& q) const { return w * q.w + x * q.x + y * q.y + z * q.z; }
    // The sum of squares.
    Real Norm() const { return w * w + x * x + y * y + z * z; }
    // Divides by the square root of the norm; answers the previous norm.
    Real normalise();
    // The conjugate over the norm; ZERO when the norm is not above 0.
    Quaternion Inverse() const;
    // The conjugate, for unit quaternions.
    Quaternion UnitInverse() const { return Quaternion(w, -x, -y, -z); }
    Quaternion Exp() const;
    Quaternion Log() const;

    // From the rotated local axes (reprojectAxis) or from the components.
    Radian getRoll(bool reprojectAxis = true) const;
    Radian getPitch(bool reprojectAxis = true) const;
    Radian getYaw(bool reprojectAxis = true) const;
    // True when the angle between the two is within tolerance of 0 or of PI.
    bool equals(const Quaternion& q, const Radian& tolerance) const;

    static Quaternion Slerp(Real t, const Quaternion& p, const Quaternion& q, bool shortestPath = false);
    static Quaternion SlerpExtraSpins(Real t, const Quaternion& p, const Quaternion& q, int extraSpins);
    // The control points a and b of q1 in the sequence q0, q1, q2.
    static void Intermediate(const Quaternion& q0, const Quaternion& q1, const Quaternion& q2, Quaternion& a,
                             Quaternion& b);
    static Quaternion Squad(Real t, const Quaternion& p, const Quaternion& a, const Quaternion& b, const Quaternion& q,
                            bool shortestPath = false);
    static Quaternion nlerp(Real t, const Quaternion& p, const Quaternion& q, bool shortestPath = false);

    static const Quaternion ZERO;
    static const Quaternion IDENTITY;
};

std::ostream& operator<<(std::ostream& os, const Quaternion& q);

} // namespace Vela
