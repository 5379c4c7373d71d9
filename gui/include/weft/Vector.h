// Absolute geometry in pixels: points, sizes and rectangles of 32-bit floats. The default constructors leave
// the components as they are, like plain C structures.
#pragma once

namespace Weft
{

class Vector2
{
public:
    Vector2() = default;
    Vector2(float x, float y) : d_x(x), d_y(y) {}

    Vector2 operator+(const Vector2& v) const { return Vector2(d_x + v.d_x, d_y + v.d_y); }
    Vector2 operator-(const Vector2& v) const { return Vector2(d_x - v.d_x, d_y - v.d_y); }
    Vector2 operator*(float f) const { return Vector2(d_x * f, d_y * f); }
    Vector2& operator+=(const Vector2& v)
    {
        d_x += v.d_x;
        d_y += v.d_y;
        return *this;
    }
    bool operator==(const Vector2& v) const { return d_x == v.d_x && d_y == v.d_y; }
    bool operator!=(const Vector2& v) const { return !(*this == v); }

    float d_x, d_y;
};

using Point = Vector2;

class Vector3
{
public:
    Vector3() = default;
    Vector3(float x, float y, float z) : d_x(x), d_y(y), d_z(z) {}

    float& operator[](int i);
    const float& operator[](int i) const;
    bool operator==(const Vector3& v) const { return d_x == v.d_x && d_y == v.d_y && d_z == v.d_z; }
    bool operator!=(const Vector3& v) const { return !(*this == v); }

    float d_x, d_y, d_z;
};

class Size
{
public:
    Size() = default;
    Size(float width, float height) : d_width(width), d_height(height) {}

    bool operator==(const Size& s) const { return d_width == s.d_width && d_height == s.d_height; }
    bool operator!=(const Size& s) const { return !(*this == s); }

    float d_width, d_height;
};

class Rect
{
public:
    Rect() = default;
    Rect(float left, float top, float right, float bottom) : d_left(left), d_top(top), d_right(right), d_bottom(bottom)
    {
    }
    Rect(const Vector2& pos, const Size& size)
        : d_left(pos.d_x), d_top(pos.d_y), d_right(pos.d_x + size.d_width), d_bottom(pos.d_y + size.d_height)
    {
    }

    Vector2 getPosition() const { return Vector2(d_left, d_top); }
    float getWidth() const { return d_right - d_left; }
    float getHeight() const { return d_bottom - d_top; }
    Size getSize() const { return Size(getWidth(), getHeight()); }

    // Each keeps the width and height (or the position).
    void setPosition(const Vector2& pt);
    void setWidth(float width) { d_right = d_left + width; }
    void setHeight(float height) { d_bottom = d_top + height; }
    void setSize(const Size& size)
    {
        setWidth(size.d_width);
        setHeight(size.d_height);
    }

    // The overlap; rectangles that only touch give (0, 0, 0, 0).
    Rect getIntersection(const Rect& rect) const;
    Rect& offset(const Vector2& pt);
    // Left and top edges are inside, right and bottom outside.
    bool isPointInRect(const Vector2& pt) const
    {
        return d_left <= pt.d_x && pt.d_x < d_right && d_top <= pt.d_y && pt.d_y < d_bottom;
    }
    Rect& constrainSizeMax(const Size& size);
    Rect& constrainSizeMin(const Size& size);
    Rect& constrainSize(const Size& maxSize, const Size& minSize);

    bool operator==(const Rect& r) const
    {
        return d_left == r.d_left && d_top == r.d_top && d_right == r.d_right && d_bottom == r.d_bottom;
    }
    bool operator!=(const Rect& r) const { return !(*this == r); }

    float d_left, d_top, d_right, d_bottom;
};

} // namespace Weft
