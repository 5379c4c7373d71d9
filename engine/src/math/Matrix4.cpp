#include "vela/Matrix4.h"

#include <ostream>

namespace Vela
{
namespace
{

Real minor(const Matrix4& m, size_t r0, size_t r1, size_t r2, size_t c0, size_t c1, size_t c2)
{
    return m[r0][c0] * (m[r1][c1] * m[r2][c2] - m[r2][c1] * m[r1][c2]) -
           m[r0][c1] * (m[r1][c0] * m[r2][c2] - m[r2][c0] * m[r1][c2]) +
           m[r0][c2] * (m[r1][c0] * m[r2][c1] - m[r2][c0] * m[r1][c1]);
}

} // namespace

const Matrix4 Matrix4::ZERO(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
const Matrix4 Matrix4::IDENTITY(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);

Matrix4 Matrix4::concatenate(const Matrix4& o) const
{
    Matrix4 r;
    for (size_t i = 0; i < 4; ++i)
        for (size_t j = 0; j < 4; ++j)
            r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j] + m[i][3] * o.m[3][j];
    return r;
}

Vector3 Matrix4::operator*(const Vector3& v) const
{
    Real invW = 1.0f / (m[3][0] * v.x + m[3][1] * v.y + m[3][2] * v.z + m[3][3]);
    return Vector3((m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z + m[0][3]) * invW,
                   (m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z + m[1][3]) * invW,
                   (m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z + m[2][3]) * invW);
}

Vector4 Matrix4::operator*(const Vector4& v) const
{
    return Vector4(m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z + m[0][3] * v.w,
                   m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z + m[1][3] * v.w,
                   m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z + m[2][3] * v.w,
                   m[3][0] * v.x + m[3][1] * v.y + m[3][2] * v.z + m[3][3] * v.w);
}

Matrix4 Matrix4::operator+(const Matrix4& o) const
{
    Matrix4 r;
    for (size_t i = 0; i < 4; ++i)
        for (size_t j = 0; j < 4; ++j)
            r.m[i][j] = m[i][j] + o.m[i][j];
    return r;
}

Matrix4 Matrix4::operator-(const Matrix4& o) const
{
    Matrix4 r;
    for (size_t i = 0; i < 4; ++i)
        for (size_t j = 0; j < 4; ++j)
            r.m[i][j] = m[i][j] - o.m[i][j];
    return r;
}

Matrix4 Matrix4::operator*(Real s) const
{
    Matrix4 r;
    for (size_t i = 0; i < 4; ++i)
        for (size_t j = 0; j < 4; ++j)
            r.m[i][j] = m[i][j] * s;
    return r;
}

bool Matrix4::operator==(const Matrix4& o) const
{
    for (size_t i = 0; i < 4; ++i)
        for (size_t j = 0; j < 4; ++j)
            if (m[i][j] != o.m[i][j])
                return false;
    return true;
}

Matrix4& Matrix4::operator=(const Matrix3& m3)
{
    for (size_t i = 0; i < 3; ++i)
        for (size_t j = 0; j < 3; ++j)
            m[i][j] = m3[i][j];
    return *this;
}

Matrix4 Matrix4::transpose() const
{
    Matrix4 r;
    for (size_t i = 0; i < 4; ++i)
        for (size_t j = 0; j < 4; ++j)
            r.m[i][j] = m[j][i];
    return r;
}

void Matrix4::makeTrans(const Vector3& v)
{
    *this = IDENTITY;
    setTrans(v);
}

void Matrix4::extract3x3Matrix(Matrix3& m3) const
{
    for (size_t i = 0; i < 3; ++i)
        for (size_t j = 0; j < 3; ++j)
            m3[i][j] = m[i][j];
}

Quaternion Matrix4::extractQuaternion() const
{
    Matrix3 m3;
    extract3x3Matrix(m3);
    return Quaternion(m3);
}

Vector3 Matrix4::transformAffine(const Vector3& v) const
{
    return Vector3(m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z + m[0][3],
                   m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z + m[1][3],
                   m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z + m[2][3]);
}

Real Matrix4::determinant() const
{
    return m[0][0] * minor(*this, 1, 2, 3, 1, 2, 3) - m[0][1] * minor(*this, 1, 2, 3, 0, 2, 3) +
           m[0][2] * minor(*this, 1, 2, 3, 0, 1, 3) - m[0][3] * minor(*this, 1, 2, 3, 0, 1, 2);
}

Matrix4 Matrix4::inverse() const
{
    // The adjugate (transposed cofactors) over the determinant.
    static const size_t others[4][3] = {{1, 2, 3}, {0, 2, 3}, {0, 1, 3}, {0, 1, 2}};
    Matrix4 adj;
    for (size_t r = 0; r < 4; ++r)
    {
        for (size_t c = 0; c < 4; ++c)
        {
            const size_t* rows = others[r];
            const size_t* cols = others[c];
            Real cofactor = minor(*this, rows[0], rows[1], rows[2], cols[0], cols[1], cols[2]);
            adj.m[c][r] = ((r + c) & 1) ? -cofactor : cofactor;
        }
    }
    Real det = m[0][0] * adj.m[0][0] + m[0][1] * adj.m[1][0] + m[0][2] * adj.m[2][0] + m[0][3] * adj.m[3][0];
    return adj * (1.0f / det);
}

Matrix4 Matrix4::inverseAffine() const
{
    Real m10 = m[1][0], m11 = m[1][1], m12 = m[1][2];
    Real m20 = m[2][0], m21 = m[2][1], m22 = m[2][2];
    Real t00 = m22 * m11 - m21 * m12;
    Real t10 = m20 * m12 - m22 * m10;
    Real t20 = m21 * m10 - m20 * m11;
    Real m00 = m[0][0], m01 = m[0][1], m02 = m[0][2];
    Real invDet = 1 / (m00 * t00 + m01 * t10 + m02 * t20);
    t00 *= invDet;
    t10 *= invDet;
    t20 *= invDet;
    m00 *= invDet;
    m01 *= invDet;
    m02 *= invDet;
    Real r00 = t00, r01 = m02 * m21 - m01 * m22, r02 = m01 * m12 - m02 * m11;
    Real r10 = t10, r11 = m00 * m22 - m02 * m20, r12 = m02 * m10 - m00 * m12;
    Real r20 = t20, r21 = m01 * m20 - m00 * m21, r22 = m00 * m11 - m01 * m10;
    Real m03 = m[0][3], m13 = m[1][3], m23 = m[2][3];
    Real r03 = -(r00 * m03 + r01 * m13 + r02 * m23);
    Real r13 = -(r10 * m03 + r11 * m13 + r12 * m23);
    Real r23 = -(r20 * m03 + r21 * m13 + r22 * m23);
    return Matrix4(r00, r01, r02, r03, r10, r11, r12, r13, r20, r21, r22, r23, 0, 0, 0, 1);
}

void Matrix4::makeTransform(const Vector3& position, const Vector3& scale, const Quaternion& orientation)
{
    Matrix3 rot;
    orientation.ToRotationMatrix(rot);
    for (size_t r = 0; r < 3; ++r)
    {
        m[r][0] = scale.x * rot[r][0];
        m[r][1] = scale.y * rot[r][1];
        m[r][2] = scale.z * rot[r][2];
    }
    m[0][3] = position.x;
    m[1][3] = position.y;
    m[2][3] = position.z;
    m[3][0] = m[3][1] = m[3][2] = 0;
    m[3][3] = 1;
}

void Matrix4::makeInverseTransform(const Vector3& position, const Vector3& scale, const Quaternion& orientation)
{
    // Inverted, the order is translation, rotation, scale.
    Vector3 invScale(1 / scale.x, 1 / scale.y, 1 / scale.z);
    Quaternion invRot = orientation.Inverse();
    Vector3 invTranslate = invRot * -position;
    invTranslate *= invScale;
    Matrix3 rot;
    invRot.ToRotationMatrix(rot);
    for (size_t c = 0; c < 3; ++c)
    {
        m[0][c] = invScale.x * rot[0][c];
        m[1][c] = invScale.y * rot[1][c];
        m[2][c] = invScale.z * rot[2][c];
    }
    m[0][3] = invTranslate.x;
    m[1][3] = invTranslate.y;
    m[2][3] = invTranslate.z;
    m[3][0] = m[3][1] = m[3][2] = 0;
    m[3][3] = 1;
}

std::ostream& operator<<(std::ostream& os, const Matrix4& mat)
{
    os << "Matrix4(";
    for (size_t r = 0; r < 4; ++r)
        for (size_t c = 0; c < 4; ++c)
            os << mat[r][c] << (r == 3 && c == 3 ? ")" : ", ");
    return os;
}

} // namespace Vela
