#include "weft/Base.h"
#include "weft/UDim.h"
#include "weft/Vector.h"

#include <algorithm>

namespace Weft
{

namespace
{
const char* const kSource = "weft/include/WeftUDim";
}

float& Vector3::operator[](int i)
{
    WEFT_ASSERT(i < 3, kSource, __LINE__);
    return (&d_x)[i];
}

const float& Vector3::operator[](int i) const
{
    WEFT_ASSERT(i < 3, kSource, __LINE__);
    return (&d_x)[i];
}

void Rect::setPosition(const Vector2& pt)
{
    const Size size = getSize();
    d_left = pt.d_x;
    d_top = pt.d_y;
    setSize(size);
}

Rect Rect::getIntersection(const Rect& rect) const
{
    if (rect.d_left < d_right && rect.d_right > d_left && rect.d_top < d_bottom && rect.d_bottom > d_top)
        return Rect(std::max(d_left, rect.d_left), std::max(d_top, rect.d_top), std::min(d_right, rect.d_right),
                    std::min(d_bottom, rect.d_bottom));
    return Rect(0.0f, 0.0f, 0.0f, 0.0f);
}

Rect& Rect::offset(const Vector2& pt)
{
    d_left += pt.d_x;
    d_right += pt.d_x;
    d_top += pt.d_y;
    d_bottom += pt.d_y;
    return *this;
}

Rect& Rect::constrainSizeMax(const Size& size)
{
    if (getWidth() > size.d_width)
        setWidth(size.d_width);
    if (getHeight() > size.d_height)
        setHeight(size.d_height);
    return *this;
}

Rect& Rect::constrainSizeMin(const Size& size)
{
    if (getWidth() < size.d_width)
        setWidth(size.d_width);
    if (getHeight() < size.d_height)
        setHeight(size.d_height);
    return *this;
}

Rect& Rect::constrainSize(const Size& maxSize, const Size& minSize)
{
    const Size cur = getSize();
    if (cur.d_width > maxSize.d_width)
        setWidth(maxSize.d_width);
    else if (cur.d_width < minSize.d_width)
        setWidth(minSize.d_width);
    if (cur.d_height > maxSize.d_height)
        setHeight(maxSize.d_height);
    else if (cur.d_height < minSize.d_height)
        setHeight(minSize.d_height);
    return *this;
}

float UDim::asAbsolute(float base) const
{
    return PixelAligned(d_scale * base) + d_offset;
}

UDim UDim::operator/(const UDim& o) const
{
    return UDim(o.d_scale == 0.0f ? 0.0f : d_scale / o.d_scale, o.d_offset == 0.0f ? 0.0f : d_offset / o.d_offset);
}

float& UDim::operator[](int i)
{
    WEFT_ASSERT(i < 2, kSource, __LINE__);
    return i == 0 ? d_scale : d_offset;
}

const float& UDim::operator[](int i) const
{
    WEFT_ASSERT(i < 2, kSource, __LINE__);
    return i == 0 ? d_scale : d_offset;
}

UDim& UVector2::operator[](int i)
{
    WEFT_ASSERT(i < 2, kSource, __LINE__);
    return i == 0 ? d_x : d_y;
}

const UDim& UVector2::operator[](int i) const
{
    WEFT_ASSERT(i < 2, kSource, __LINE__);
    return i == 0 ? d_x : d_y;
}

Rect URect::asAbsolute(const Size& base) const
{
    return Rect(d_min.d_x.asAbsolute(base.d_width), d_min.d_y.asAbsolute(base.d_height),
                d_max.d_x.asAbsolute(base.d_width), d_max.d_y.asAbsolute(base.d_height));
}

void URect::setPosition(const UVector2& pos)
{
    const UVector2 size = getSize();
    d_min = pos;
    d_max = pos + size;
}

UVector2& URect::operator[](int i)
{
    WEFT_ASSERT(i < 2, kSource, __LINE__);
    return i == 0 ? d_min : d_max;
}

const UVector2& URect::operator[](int i) const
{
    WEFT_ASSERT(i < 2, kSource, __LINE__);
    return i == 0 ? d_min : d_max;
}

UDim& UBox::operator[](int i)
{
    WEFT_ASSERT(i < 4, kSource, __LINE__);
    return i == 0 ? d_top : i == 1 ? d_left : i == 2 ? d_bottom : d_right;
}

const UDim& UBox::operator[](int i) const
{
    WEFT_ASSERT(i < 4, kSource, __LINE__);
    return i == 0 ? d_top : i == 1 ? d_left : i == 2 ? d_bottom : d_right;
}

} // namespace Weft
