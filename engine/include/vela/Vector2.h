// Two reals, component-wise arithmetic.
#pragma once

#include "vela/Math.h"

#include <cstddef>
#include <iosfwd>

namespace Vela
{

class Vector2
{
public:
    Real x, y;

    constexpr Vector2() : x(0), y(0) {}
    constexpr Vector2(Real x, Real y) : x(x), y(y) {}
    explicit constexpr Vector2(Real scalar) : x(scalar), y(scalar) {}

    Real operator[](size_t i) const { return (&x)[i]; }
    Real& operator[](size_t i) { return (&x)[i]; }
    Real* ptr() { return &x; }
    const Real* ptr() const { return &x; }

    bool operator==(const Vector2& v) const { return x == v.x && y == v.y; }
    bool operator!=(const Vector2& v) const { return x != v.x || y != v.y; }

    Vector2 operator+(const Vector2& v) const { return Vector2(x + v.x, y + v.y); }
    Vector2 operator-(const Vector2& v) const { return Vector2(x - v.x, y - v.y); }
    Vector2 operator*(Real s) const { return Vector2(x * s, y * s); }
    Vector2 operator*(const Vector2& v) const { return Vector2(x * v.x, y * v.y); }
    Vector2 operator/(Real s) const { return Vector2(x / s, y / s); }
    Vector2 operator-() const { return Vector2(-x, -y); }
    friend Vector2 operator*(Real s, const Vector2& v) { return Vector2(s * v.x, s * v.y); }

    Vector2& operator+=(const Vector2& v)
    {
        x += v.x;
        y += v.y;
        return *this;
    }
    Vector2& operator-=(const Vector2& v)
    {
        x -= v.x;
        y -= v.y;
        return *this;
    }
    Vector2& operator*=(Real s)
    {
        x *= s;
        y *= s;
        return *this;
    }
    Vector2& operator*=(const Vector2& v)
    {
        x *= v.x;
        y *= v.y;
        return *this;
    }

    Real length() const { return std::sqrt(x * x + y * y); }
    Real squaredLength() const { return x * x + y * y; }
    Real distance(const Vector2& v) const { return (*this - v).length(); }
    Real dotProduct(const Vector2& v) const { return x * v.x + y * v.y; }
    // this.y * v.x - v.y * this.x.
    Real crossProduct(const Vector2& v) const { return y * v.x - v.y * x; }
    // Divides by the length when it is above 1e-08; answers the previous length.
    Real normalise()
    {
        Real len = length();
        if (len > 1e-08f)
        {
            Real inv = 1.0f / len;
            x *= inv;
            y *= inv;
        }
        return len;
    }

    static const Vector2 ZERO;
    static const Vector2 UNIT_X;
    static const Vector2 UNIT_Y;
    static const Vector2 NEGATIVE_UNIT_X;
    static const Vector2 NEGATIVE_UNIT_Y;
    static const Vector2 UNIT_SCALE;
};

std::ostream& operator<<(std::ostream& os, const Vector2& v);

} // namespace Vela
