// Four reals, component-wise arithmetic.
#pragma once

#include "vela/Vector3.h"

namespace Vela
{

class Vector4
{
public:
    Real x, y, z, w;

    constexpr Vector4() : x(0), y(0), z(0), w(0) {}
    constexpr Vector4(Real x, Real y, Real z, Real w) : x(x), y(y), z(z), w(w) {}
    explicit constexpr Vector4(Real scalar) : x(scalar), y(scalar), z(scalar), w(scalar) {}
    // w becomes 1.
    explicit constexpr Vector4(const Vector3& v) : x(v.x), y(v.y), z(v.z), w(1.0f) {}

    Real operator[](size_t i) const { return (&x)[i]; }
    Real& operator[](size_t i) { return (&x)[i]; }
    Real* ptr() { return &x; }
    const Real* ptr() const { return &x; }

    bool operator==(const Vector4& v) const { return x == v.x && y == v.y && z == v.z && w == v.w; }
    bool operator!=(const Vector4& v) const { return !(*this == v); }

    Vector4 operator+(const Vector4& v) const { return Vector4(x + v.x, y + v.y, z + v.z, w + v.w); }
    Vector4 operator-(const Vector4& v) const { return Vector4(x - v.x, y - v.y, z - v.z, w - v.w); }
    Vector4 operator*(Real s) const { return Vector4(x * s, y * s, z * s, w * s); }
    Vector4 operator*(const Vector4& v) const { return Vector4(x * v.x, y * v.y, z * v.z, w * v.w); }
    Vector4 operator-() const { return Vector4(-x, -y, -z, -w); }
    friend Vector4 operator*(Real s, const Vector4& v) { return Vector4(s * v.x, s * v.y, s * v.z, s * v.w); }

    Vector4& operator+=(const Vector4& v)
    {
        x += v.x;
        y += v.y;
        z += v.z;
        w += v.w;
        return *this;
    }
    Vector4& operator-=(const Vector4& v)
    {
        x -= v.x;
        y -= v.y;
        z -= v.z;
        w -= v.w;
        return *this;
    }
    Vector4& operator*=(Real s)
    {
        x *= s;
        y *= s;
        z *= s;
        w *= s;
        return *this;
    }
    Vector4& operator*=(const Vector4& v)
    {
        x *= v.x;
        y *= v.y;
        z *= v.z;
        w *= v.w;
        return *this;
    }

    Real dotProduct(const Vector4& v) const { return x * v.x + y * v.y + z * v.z + w * v.w; }

    static const Vector4 ZERO;
};

std::ostream& operator<<(std::ostream& os, const Vector4& v);

} // namespace Vela
