#include "vela/AxisAlignedBox.h"

#include "vela/Matrix4.h"

#include <cmath>

namespace Vela
{

Vector3 AxisAlignedBox::getHalfSize() const
{
    switch (mExtent)
    {
    case EXTENT_FINITE:
        return (mMaximum - mMinimum) * 0.5f;
    case EXTENT_INFINITE:
        return Vector3(Math::POS_INFINITY, Math::POS_INFINITY, Math::POS_INFINITY);
    default:
        return Vector3::ZERO;
    }
}

Vector3 AxisAlignedBox::getSize() const
{
    switch (mExtent)
    {
    case EXTENT_FINITE:
        return mMaximum - mMinimum;
    case EXTENT_INFINITE:
        return Vector3(Math::POS_INFINITY, Math::POS_INFINITY, Math::POS_INFINITY);
    default:
        return Vector3::ZERO;
    }
}

const Vector3* AxisAlignedBox::getAllCorners() const
{
    if (!mCorners)
        mCorners.reset(new Vector3[8]);
    const Vector3& lo = mMinimum;
    const Vector3& hi = mMaximum;
    // The far face (minimum z) anticlockwise from the minimum, then the near face from the maximum.
    mCorners[0] = lo;
    mCorners[1] = Vector3(lo.x, hi.y, lo.z);
    mCorners[2] = Vector3(hi.x, hi.y, lo.z);
    mCorners[3] = Vector3(hi.x, lo.y, lo.z);
    mCorners[4] = hi;
    mCorners[5] = Vector3(lo.x, hi.y, hi.z);
    mCorners[6] = Vector3(lo.x, lo.y, hi.z);
    mCorners[7] = Vector3(hi.x, lo.y, hi.z);
    return mCorners.get();
}

void AxisAlignedBox::transformAffine(const Matrix4& m)
{
    if (mExtent != EXTENT_FINITE)
        return;
    const Vector3 centre = (mMinimum + mMaximum) * 0.5f;
    const Vector3 half = (mMaximum - mMinimum) * 0.5f;
    Vector3 newCentre, newHalf;
    for (size_t row = 0; row < 3; ++row)
    {
        // Affine: the bottom row is (0, 0, 0, 1), so no divide.
        newCentre[row] = m[row][0] * centre.x + m[row][1] * centre.y + m[row][2] * centre.z + m[row][3];
        newHalf[row] = std::fabs(m[row][0]) * half.x + std::fabs(m[row][1]) * half.y + std::fabs(m[row][2]) * half.z;
    }
    setExtents(newCentre - newHalf, newCentre + newHalf);
}

void AxisAlignedBox::merge(const Vector3& point)
{
    switch (mExtent)
    {
    case EXTENT_NULL:
        setExtents(point, point);
        return;
    case EXTENT_FINITE:
        mMaximum.makeCeil(point);
        mMinimum.makeFloor(point);
        return;
    default:
        return;
    }
}

} // namespace Vela
