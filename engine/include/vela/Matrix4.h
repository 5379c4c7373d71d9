// 4x4 matrices, row-major, multiplying column vectors; an affine transform keeps its translation in column 3.
#pragma once

#include "vela/Matrix3.h"
#include "vela/Quaternion.h"
#include "vela/Vector4.h"

namespace Vela
{

class Matrix4
{
public:
    constexpr Matrix4() : m{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}} {}
    constexpr Matrix4(Real m00, Real m01, Real m02, Real m03, Real m10, Real m11, Real m12, Real m13, Real m20,
                      Real m21, Real m22, Real m23, Real m30, Real m31, Real m32, Real m33)
        : m{{m00, m01, m02, m03}, {m10, m11, m12, m13}, {m20, m21, m22, m23}, {m30, m31, m32, m33}}
    {
    }
    // The 3x3 block, no translation.
    explicit Matrix4(const Matrix3& m3)
    {
        *this = IDENTITY;
        *this = m3;
    }
    explicit Matrix4(const Quaternion& rot)
    {
        Matrix3 m3;
        rot.ToRotationMatrix(m3);
        *this = IDENTITY;
        *this = m3;
    }

    Real* operator[](size_t row) { return m[row]; }
    const Real* operator[](size_t row) const { return m[row]; }

    // The plain row-major product.
    Matrix4 concatenate(const Matrix4& o) const;
    Matrix4 operator*(const Matrix4& o) const { return concatenate(o); }
    // Transforms a point, dividing by the resulting w.
    Vector3 operator*(const Vector3& v) const;
    Vector4 operator*(const Vector4& v) const;
    Matrix4 operator+(const Matrix4& o) const;
    Matrix4 operator-(const Matrix4& o) const;
    Matrix4 operator*(Real s) const;
    bool operator==(const Matrix4& o) const;
    bool operator!=(const Matrix4& o) const { return !(*this == o); }
    // Fills the upper-left 3x3 block; row 3 and column 3 stay.
    Matrix4& operator=(const Matrix3& m3);

    Matrix4 transpose() const;
    void setTrans(const Vector3& v)
    {
        m[0][3] = v.x;
        m[1][3] = v.y;
        m[2][3] = v.z;
    }
    Vector3 getTrans() const { return Vector3(m[0][3], m[1][3], m[2][3]); }
    void makeTrans(const Vector3& v);
    void setScale(const Vector3& v)
    {
        m[0][0] = v.x;
        m[1][1] = v.y;
        m[2][2] = v.z;
    }
    void extract3x3Matrix(Matrix3& m3) const;
    Quaternion extractQuaternion() const;
    bool isAffine() const { return m[3][0] == 0 && m[3][1] == 0 && m[3][2] == 0 && m[3][3] == 1; }
    Vector3 transformAffine(const Vector3& v) const;

    Real determinant() const;
    // The general inverse by cofactors; a singular matrix is not checked for.
    Matrix4 inverse() const;
    Matrix4 inverseAffine() const;
    // Scale, then rotation, then translation.
    void makeTransform(const Vector3& position, const Vector3& scale, const Quaternion& orientation);
    void makeInverseTransform(const Vector3& position, const Vector3& scale, const Quaternion& orientation);

    static const Matrix4 ZERO;
    static const Matrix4 IDENTITY;

private:
    Real m[4][4];
};

std::ostream& operator<<(std::ostream& os, const Matrix4& mat);

} // namespace Vela
