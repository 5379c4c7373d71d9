// Unified geometry: each coordinate a fraction of a reference length plus a pixel offset, so that a window's
// area follows its parent. Only the scaled part is rounded to whole pixels when made absolute.
#pragma once

#include "weft/Vector.h"

namespace Weft
{

class UDim
{
public:
    UDim() = default;
    UDim(float scale, float offset) : d_scale(scale), d_offset(offset) {}

    float asAbsolute(float base) const;
    // The whole value as a fraction of base; 0 for a base of 0.
    float asRelative(float base) const { return base != 0.0f ? d_offset / base + d_scale : 0.0f; }

    UDim operator+(const UDim& o) const { return UDim(d_scale + o.d_scale, d_offset + o.d_offset); }
    UDim operator-(const UDim& o) const { return UDim(d_scale - o.d_scale, d_offset - o.d_offset); }
    UDim operator*(const UDim& o) const { return UDim(d_scale * o.d_scale, d_offset * o.d_offset); }
    UDim operator/(const UDim& o) const;
    UDim operator*(float f) const { return UDim(d_scale * f, d_offset * f); }
    float& operator[](int i);
    const float& operator[](int i) const;
    bool operator==(const UDim& o) const { return d_scale == o.d_scale && d_offset == o.d_offset; }
    bool operator!=(const UDim& o) const { return !(*this == o); }

    float d_scale, d_offset;
};

class UVector2
{
public:
    UVector2() = default;
    UVector2(const UDim& x, const UDim& y) : d_x(x), d_y(y) {}

    Vector2 asAbsolute(const Size& base) const
    {
        return Vector2(d_x.asAbsolute(base.d_width), d_y.asAbsolute(base.d_height));
    }
    Vector2 asRelative(const Size& base) const
    {
        return Vector2(d_x.asRelative(base.d_width), d_y.asRelative(base.d_height));
    }

    UVector2 operator+(const UVector2& o) const { return UVector2(d_x + o.d_x, d_y + o.d_y); }
    UVector2 operator-(const UVector2& o) const { return UVector2(d_x - o.d_x, d_y - o.d_y); }
    UVector2 operator*(const UVector2& o) const { return UVector2(d_x * o.d_x, d_y * o.d_y); }
    UVector2 operator/(const UVector2& o) const { return UVector2(d_x / o.d_x, d_y / o.d_y); }
    UVector2 operator*(float f) const { return UVector2(d_x * f, d_y * f); }
    UDim& operator[](int i);
    const UDim& operator[](int i) const;
    bool operator==(const UVector2& o) const { return d_x == o.d_x && d_y == o.d_y; }
    bool operator!=(const UVector2& o) const { return !(*this == o); }

    UDim d_x, d_y;
};

class URect
{
public:
    URect() = default;
    URect(const UVector2& min, const UVector2& max) : d_min(min), d_max(max) {}
    URect(const UDim& left, const UDim& top, const UDim& right, const UDim& bottom)
        : d_min(left, top), d_max(right, bottom)
    {
    }

    Rect asAbsolute(const Size& base) const;
    const UVector2& getPosition() const { return d_min; }
    UVector2 getSize() const { return d_max - d_min; }
    // Keeps the size.
    void setPosition(const UVector2& pos);
    void setSize(const UVector2& size) { d_max = d_min + size; }

    UVector2& operator[](int i);
    const UVector2& operator[](int i) const;
    bool operator==(const URect& o) const { return d_min == o.d_min && d_max == o.d_max; }
    bool operator!=(const URect& o) const { return !(*this == o); }

    UVector2 d_min, d_max;
};

class UBox
{
public:
    UBox() = default;
    explicit UBox(const UDim& margin) : d_top(margin), d_left(margin), d_bottom(margin), d_right(margin) {}
    UBox(const UDim& top, const UDim& left, const UDim& bottom, const UDim& right)
        : d_top(top), d_left(left), d_bottom(bottom), d_right(right)
    {
    }

    UDim& operator[](int i);
    const UDim& operator[](int i) const;
    bool operator==(const UBox& o) const
    {
        return d_top == o.d_top && d_left == o.d_left && d_bottom == o.d_bottom && d_right == o.d_right;
    }
    bool operator!=(const UBox& o) const { return !(*this == o); }

    UDim d_top, d_left, d_bottom, d_right;
};

} // namespace Weft
