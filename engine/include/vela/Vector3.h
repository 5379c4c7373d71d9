// Three reals: component-wise arithmetic, lengths, products and the shortest-arc rotation.
#pragma once

#include "vela/Math.h"

#include <cstddef>
#include <iosfwd>

namespace Vela
{

class Vector3
{
public:
    Real x, y, z;

    constexpr Vector3() : x(0), y(0), z(0) {}
    constexpr Vector3(Real x, Real y, Real z) : x(x), y(y), z(z) {}
    explicit constexpr Vector3(Real scalar) : x(scalar), y(scalar), z(scalar) {}
    explicit constexpr Vector3(const Real coords[3]) : x(coords[0]), y(coords[1]), z(coords[2]) {}

    Real operator[](size_t i) const { return (&x)[i]; }
    Real& operator[](size_t i) { return (&x)[i]; }
    Real* ptr() { return &x; }
    const Real* ptr() const { return &x; }

    bool operator==(const Vector3& v) const { return x == v.x && y == v.y && z == v.z; }
    bool operator!=(const Vector3& v) const { return x != v.x || y != v.y || z != v.z; }
    // True only when every component compares so.
    bool operator<(const Vector3& v) const { return x < v.x && y < v.y && z < v.z; }
    bool operator>(const Vector3& v) const { return x > v.x && y > v.y && z > v.z; }

    Vector3 operator+(const Vector3& v) const { return Vector3(x + v.x, y + v.y, z + v.z); }
    Vector3 operator-(const Vector3& v) const { return Vector3(x - v.x, y - v.y, z - v.z); }
    Vector3 operator*(Real s) const { return Vector3(x * s, y * s, z * s); }
    Vector3 operator*(const Vector3& v) const { return Vector3(x * v.x, y * v.y, z * v.z); }
    Vector3 operator/(Real s) const { return Vector3(x / s, y / s, z / s); }
    Vector3 operator/(const Vector3& v) const { return Vector3(x / v.x, y / v.y, z / v.z); }
    Vector3 operator-() const { return Vector3(-x, -y, -z); }
    friend Vector3 operator*(Real s, const Vector3& v) { return Vector3(s * v.x, s * v.y, s * v.z); }

    Vector3& operator+=(const Vector3& v)
    {
        x += v.x;
        y += v.y;
        z += v.z;
        return *this;
    }
    Vector3& operator-=(const Vector3& v)
    {
        x -= v.x;
        y -= v.y;
        z -= v.z;
        return *this;
    }
    Vector3& operator*=(Real s)
    {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    Vector3& operator*=(const Vector3& v)
    {
        x *= v.x;
        y *= v.y;
        z *= v.z;
        return *this;
    }
    Vector3& operator/=(Real s)
    {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }

    Real length() const { return std::sqrt(x * x + y * y + z * z); }
    Real squaredLength() const { return x * x + y * y + z * z; }
    Real distance(const Vector3& v) const { return (*this - v).length(); }
    Real squaredDistance(const Vector3& v) const { return (*this - v).squaredLength(); }
    Real dotProduct(const Vector3& v) const { return x * v.x + y * v.y + z * v.z; }
    Real absDotProduct(const Vector3& v) const { return std::fabs(x * v.x) + std::fabs(y * v.y) + std::fabs(z * v.z); }
    Vector3 crossProduct(const Vector3& v) const
    {
        return Vector3(y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x);
    }
    // Divides by the length only when it is above 1e-08; answers the previous length either way.
    Real normalise()
    {
        Real len = length();
        if (len > 1e-08f)
        {
            Real inv = 1.0f / len;
            x *= inv;
            y *= inv;
            z *= inv;
        }
        return len;
    }
    Vector3 normalisedCopy() const
    {
        Vector3 v = *this;
        v.normalise();
        return v;
    }
    bool isZeroLength() const { return squaredLength() < 1e-12f; }
    // Raises each component of cmp to this vector's where smaller, or lowers where larger.
    void makeCeil(const Vector3& cmp)
    {
        if (cmp.x > x)
            x = cmp.x;
        if (cmp.y > y)
            y = cmp.y;
        if (cmp.z > z)
            z = cmp.z;
    }
    void makeFloor(const Vector3& cmp)
    {
        if (cmp.x < x)
            x = cmp.x;
        if (cmp.y < y)
            y = cmp.y;
        if (cmp.z < z)
            z = cmp.z;
    }

    // The shortest-arc rotation onto dest; opposite vectors turn by PI about fallbackAxis, or about an axis
    // found from UNIT_X or UNIT_Y when it is ZERO.
    Quaternion getRotationTo(const Vector3& dest, const Vector3& fallbackAxis = Vector3::ZERO) const;

    static const Vector3 ZERO;
    static const Vector3 UNIT_X;
    static const Vector3 UNIT_Y;
    static const Vector3 UNIT_Z;
    static const Vector3 NEGATIVE_UNIT_X;
    static const Vector3 NEGATIVE_UNIT_Y;
    static const Vector3 NEGATIVE_UNIT_Z;
    static const Vector3 UNIT_SCALE;
};

// "Vector3(x, y, z)" in the stream's float format.
std::ostream& operator<<(std::ostream& os, const Vector3& v);

// Orders positions by x, then y, then z, so that equal positions share one map entry.
struct Vector3Less
{
    bool operator()(const Vector3& a, const Vector3& b) const
    {
        if (a.x != b.x)
            return a.x < b.x;
        if (a.y != b.y)
            return a.y < b.y;
        return a.z < b.z;
    }
};

} // namespace Vela
