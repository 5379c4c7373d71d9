// Axis-aligned boxes in 3D and 2D: null (empty), finite or infinite.
#pragma once

#include "vela/Vector2.h"
#include "vela/Vector3.h"

#include <memory>

namespace Vela
{

class Matrix4;

class AxisAlignedBox
{
public:
    enum Extent
    {
        EXTENT_NULL = 0,
        EXTENT_FINITE = 1,
        EXTENT_INFINITE = 2
    };

    AxisAlignedBox() : mMinimum(-0.5f, -0.5f, -0.5f), mMaximum(0.5f, 0.5f, 0.5f), mExtent(EXTENT_NULL) {}
    explicit AxisAlignedBox(Extent e) : mMinimum(-0.5f, -0.5f, -0.5f), mMaximum(0.5f, 0.5f, 0.5f), mExtent(e) {}
    AxisAlignedBox(const Vector3& min, const Vector3& max) { setExtents(min, max); }
    // The corners are not copied; they are built again on demand.
    AxisAlignedBox(const AxisAlignedBox& o) : mMinimum(o.mMinimum), mMaximum(o.mMaximum), mExtent(o.mExtent) {}
    AxisAlignedBox& operator=(const AxisAlignedBox& o)
    {
        mMinimum = o.mMinimum;
        mMaximum = o.mMaximum;
        mExtent = o.mExtent;
        return *this;
    }

    const Vector3& getMinimum() const { return mMinimum; }
    const Vector3& getMaximum() const { return mMaximum; }
    // Copy the corner only.
    void setMinimum(const Vector3& v) { mMinimum = v; }
    void setMaximum(const Vector3& v) { mMaximum = v; }
    // Copies both corners and makes the box finite.
    void setExtents(const Vector3& min, const Vector3& max)
    {
        mMinimum = min;
        mMaximum = max;
        mExtent = EXTENT_FINITE;
    }
    void setNull() { mExtent = EXTENT_NULL; }
    void setInfinite() { mExtent = EXTENT_INFINITE; }
    bool isNull() const { return mExtent == EXTENT_NULL; }
    bool isFinite() const { return mExtent == EXTENT_FINITE; }
    bool isInfinite() const { return mExtent == EXTENT_INFINITE; }
    int getExtent() const { return mExtent; }

    // (minimum + maximum) * 0.5 whatever the extent.
    Vector3 getCenter() const { return (mMinimum + mMaximum) * 0.5f; }
    // Finite: half of maximum - minimum; infinite: POS_INFINITY in every component; otherwise zero.
    Vector3 getHalfSize() const;
    Vector3 getSize() const;
    // The eight corners, built on first use.
    const Vector3* getAllCorners() const;

    // Inline: the scene merges many boxes per frame.
    void merge(const AxisAlignedBox& o)
    {
        if (o.mExtent == EXTENT_NULL || mExtent == EXTENT_INFINITE)
            return;
        if (o.mExtent == EXTENT_INFINITE)
        {
            mExtent = EXTENT_INFINITE;
            return;
        }
        if (mExtent == EXTENT_NULL)
        {
            setExtents(o.mMinimum, o.mMaximum);
            return;
        }
        mMinimum.makeFloor(o.mMinimum);
        mMaximum.makeCeil(o.mMaximum);
    }
    void merge(const Vector3& point);
    // The box around the transformed box, for an affine matrix; a null or infinite box stays as it is.
    void transformAffine(const Matrix4& m);

private:
    Vector3 mMinimum;
    Vector3 mMaximum;
    int mExtent;
    mutable std::unique_ptr<Vector3[]> mCorners;
};

class AxisAlignedBox2D
{
public:
    AxisAlignedBox2D() : mMinimum(-0.5f, -0.5f), mMaximum(0.5f, 0.5f), mExtent(AxisAlignedBox::EXTENT_NULL) {}
    AxisAlignedBox2D(const Vector2& min, const Vector2& max) { setExtents(min, max); }

    const Vector2& getMinimum() const { return mMinimum; }
    const Vector2& getMaximum() const { return mMaximum; }
    void setExtents(const Vector2& min, const Vector2& max)
    {
        mMinimum = min;
        mMaximum = max;
        mExtent = AxisAlignedBox::EXTENT_FINITE;
    }
    void setInfinite() { mExtent = AxisAlignedBox::EXTENT_INFINITE; }
    bool isInfinite() const { return mExtent == AxisAlignedBox::EXTENT_INFINITE; }
    bool isNull() const { return mExtent == AxisAlignedBox::EXTENT_NULL; }
    int getExtent() const { return mExtent; }

private:
    Vector2 mMinimum;
    Vector2 mMaximum;
    int mExtent;
};

} // namespace Vela
