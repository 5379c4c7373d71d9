#include "vela/Matrix3.h"

#include <algorithm>
#include <ostream>

namespace Vela
{
namespace
{

constexpr Real kTridiagonalEpsilon = 1e-06f;

Matrix3 rotationX(const Radian& a)
{
    Real c = std::cos(a.valueRadians()), s = std::sin(a.valueRadians());
    return Matrix3(1, 0, 0, 0, c, -s, 0, s, c);
}

Matrix3 rotationY(const Radian& a)
{
    Real c = std::cos(a.valueRadians()), s = std::sin(a.valueRadians());
    return Matrix3(c, 0, s, 0, 1, 0, -s, 0, c);
}

Matrix3 rotationZ(const Radian& a)
{
    Real c = std::cos(a.valueRadians()), s = std::sin(a.valueRadians());
    return Matrix3(c, -s, 0, s, c, 0, 0, 0, 1);
}

// The shared decomposition: middle = clamped arc sine of +-sinMiddle; strictly inside (-HALF_PI, HALF_PI) the
// first and third come from their atan2 pairs; at a pole the third is 0 and the first takes the combined angle.
bool decompose(Radian middle, Radian& first, Radian& third, Real firstY, Real firstX, Real thirdY, Real thirdX,
               Real poleY, Real poleX)
{
    if (middle < Radian(Math::HALF_PI))
    {
        if (middle > Radian(-Math::HALF_PI))
        {
            first = Radian(std::atan2(firstY, firstX));
            third = Radian(std::atan2(thirdY, thirdX));
            return true;
        }
        Radian combined(std::atan2(poleY, poleX));
        third = Radian(0.0f);
        first = third - combined;
        return false;
    }
    Radian combined(std::atan2(poleY, poleX));
    third = Radian(0.0f);
    first = combined - third;
    return false;
}

} // namespace

const Matrix3 Matrix3::ZERO(0, 0, 0, 0, 0, 0, 0, 0, 0);
const Matrix3 Matrix3::IDENTITY(1, 0, 0, 0, 1, 0, 0, 0, 1);

void Matrix3::SetColumn(size_t col, const Vector3& v)
{
    m[0][col] = v.x;
    m[1][col] = v.y;
    m[2][col] = v.z;
}

void Matrix3::FromAxes(const Vector3& xAxis, const Vector3& yAxis, const Vector3& zAxis)
{
    SetColumn(0, xAxis);
    SetColumn(1, yAxis);
    SetColumn(2, zAxis);
}

bool Matrix3::operator==(const Matrix3& o) const
{
    for (size_t r = 0; r < 3; ++r)
        for (size_t c = 0; c < 3; ++c)
            if (m[r][c] != o.m[r][c])
                return false;
    return true;
}

Matrix3 Matrix3::operator+(const Matrix3& o) const
{
    Matrix3 sum;
    for (size_t r = 0; r < 3; ++r)
        for (size_t c = 0; c < 3; ++c)
            sum.m[r][c] = m[r][c] + o.m[r][c];
    return sum;
}

Matrix3 Matrix3::operator-(const Matrix3& o) const
{
    Matrix3 diff;
    for (size_t r = 0; r < 3; ++r)
        for (size_t c = 0; c < 3; ++c)
            diff.m[r][c] = m[r][c] - o.m[r][c];
    return diff;
}

Matrix3 Matrix3::operator*(const Matrix3& o) const
{
    Matrix3 prod;
    for (size_t r = 0; r < 3; ++r)
        for (size_t c = 0; c < 3; ++c)
            prod.m[r][c] = m[r][0] * o.m[0][c] + m[r][1] * o.m[1][c] + m[r][2] * o.m[2][c];
    return prod;
}

Matrix3 Matrix3::operator-() const
{
    Matrix3 neg;
    for (size_t r = 0; r < 3; ++r)
        for (size_t c = 0; c < 3; ++c)
            neg.m[r][c] = -m[r][c];
    return neg;
}

Matrix3 Matrix3::operator*(Real s) const
{
    Matrix3 prod;
    for (size_t r = 0; r < 3; ++r)
        for (size_t c = 0; c < 3; ++c)
            prod.m[r][c] = s * m[r][c];
    return prod;
}

Vector3 Matrix3::operator*(const Vector3& v) const
{
    Vector3 prod;
    for (size_t r = 0; r < 3; ++r)
        prod[r] = m[r][0] * v[0] + m[r][1] * v[1] + m[r][2] * v[2];
    return prod;
}

Vector3 operator*(const Vector3& v, const Matrix3& mat)
{
    Vector3 prod;
    for (size_t c = 0; c < 3; ++c)
        prod[c] = v[0] * mat.m[0][c] + v[1] * mat.m[1][c] + v[2] * mat.m[2][c];
    return prod;
}

Matrix3 Matrix3::Transpose() const
{
    Matrix3 t;
    for (size_t r = 0; r < 3; ++r)
        for (size_t c = 0; c < 3; ++c)
            t.m[r][c] = m[c][r];
    return t;
}

bool Matrix3::Inverse(Matrix3& inv, Real tolerance) const
{
    inv[0][0] = m[1][1] * m[2][2] - m[1][2] * m[2][1];
    inv[0][1] = m[0][2] * m[2][1] - m[0][1] * m[2][2];
    inv[0][2] = m[0][1] * m[1][2] - m[0][2] * m[1][1];
    inv[1][0] = m[1][2] * m[2][0] - m[1][0] * m[2][2];
    inv[1][1] = m[0][0] * m[2][2] - m[0][2] * m[2][0];
    inv[1][2] = m[0][2] * m[1][0] - m[0][0] * m[1][2];
    inv[2][0] = m[1][0] * m[2][1] - m[1][1] * m[2][0];
    inv[2][1] = m[0][1] * m[2][0] - m[0][0] * m[2][1];
    inv[2][2] = m[0][0] * m[1][1] - m[0][1] * m[1][0];
    Real det = m[0][0] * inv[0][0] + m[0][1] * inv[1][0] + m[0][2] * inv[2][0];
    if (std::fabs(det) <= tolerance)
        return false;
    Real invDet = 1.0f / det;
    for (size_t r = 0; r < 3; ++r)
        for (size_t c = 0; c < 3; ++c)
            inv[r][c] *= invDet;
    return true;
}

Matrix3 Matrix3::Inverse(Real tolerance) const
{
    Matrix3 inv;
    return Inverse(inv, tolerance) ? inv : ZERO;
}

Real Matrix3::Determinant() const
{
    Real cof00 = m[1][1] * m[2][2] - m[1][2] * m[2][1];
    Real cof10 = m[1][2] * m[2][0] - m[1][0] * m[2][2];
    Real cof20 = m[1][0] * m[2][1] - m[1][1] * m[2][0];
    return m[0][0] * cof00 + m[0][1] * cof10 + m[0][2] * cof20;
}

// One-sided Jacobi: rotations V make the columns of M V orthogonal; their lengths are the singular values.
void Matrix3::SingularValueDecomposition(Matrix3& L, Vector3& S, Matrix3& R) const
{
    double a[3][3], v[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (size_t r = 0; r < 3; ++r)
        for (size_t c = 0; c < 3; ++c)
            a[r][c] = m[r][c];
    for (int sweep = 0; sweep < 64; ++sweep)
    {
        double off = 0;
        for (int p = 0; p < 2; ++p)
        {
            for (int q = p + 1; q < 3; ++q)
            {
                double alpha = 0, beta = 0, gamma = 0;
                for (int r = 0; r < 3; ++r)
                {
                    alpha += a[r][p] * a[r][p];
                    beta += a[r][q] * a[r][q];
                    gamma += a[r][p] * a[r][q];
                }
                if (gamma == 0 || std::fabs(gamma) <= 1e-15 * std::sqrt(alpha * beta))
                    continue;
                off = std::max(off, std::fabs(gamma) / std::sqrt(alpha * beta));
                double zeta = (beta - alpha) / (2 * gamma);
                double t = (zeta >= 0 ? 1.0 : -1.0) / (std::fabs(zeta) + std::sqrt(1 + zeta * zeta));
                double c = 1 / std::sqrt(1 + t * t), s = c * t;
                for (int r = 0; r < 3; ++r)
                {
                    double ap = a[r][p], aq = a[r][q];
                    a[r][p] = c * ap - s * aq;
                    a[r][q] = s * ap + c * aq;
                    double vp = v[r][p], vq = v[r][q];
                    v[r][p] = c * vp - s * vq;
                    v[r][q] = s * vp + c * vq;
                }
            }
        }
        if (off < 1e-12)
            break;
    }
    double lengths[3];
    for (int c = 0; c < 3; ++c)
        lengths[c] = std::sqrt(a[0][c] * a[0][c] + a[1][c] * a[1][c] + a[2][c] * a[2][c]);
    double largest = std::max(lengths[0], std::max(lengths[1], lengths[2]));
    Vector3 columns[3];
    for (int c = 0; c < 3; ++c)
    {
        // A value lost in rounding counts as zero: its column carries no direction.
        double len = lengths[c] > largest * 1e-7 ? lengths[c] : 0.0;
        S[size_t(c)] = Real(len);
        columns[c] = len > 0 ? Vector3(Real(a[0][c] / len), Real(a[1][c] / len), Real(a[2][c] / len)) : Vector3::ZERO;
    }
    // A zero singular value leaves its column of L free: complete L to an orthonormal basis.
    for (int c = 0; c < 3; ++c)
    {
        if (columns[c] != Vector3::ZERO)
            continue;
        const Vector3& u = columns[(c + 1) % 3];
        const Vector3& w = columns[(c + 2) % 3];
        Vector3 candidate = u.crossProduct(w);
        if (candidate.isZeroLength())
        {
            Vector3 base = u != Vector3::ZERO ? u : w != Vector3::ZERO ? w : Vector3::UNIT_Z;
            candidate = base.crossProduct(Vector3::UNIT_X);
            if (candidate.isZeroLength())
                candidate = base.crossProduct(Vector3::UNIT_Y);
        }
        columns[c] = candidate.normalisedCopy();
    }
    for (size_t c = 0; c < 3; ++c)
        L.SetColumn(c, columns[c]);
    for (size_t r = 0; r < 3; ++r)
        for (size_t c = 0; c < 3; ++c)
            R.m[r][c] = Real(v[c][r]);
}

void Matrix3::SingularValueComposition(const Matrix3& L, const Vector3& S, const Matrix3& R)
{
    Matrix3 scaled;
    for (size_t r = 0; r < 3; ++r)
        for (size_t c = 0; c < 3; ++c)
            scaled.m[r][c] = L.m[r][c] * S[c];
    *this = scaled * R;
}

void Matrix3::Orthonormalize()
{
    Real inv = Math::InvSqrt(m[0][0] * m[0][0] + m[1][0] * m[1][0] + m[2][0] * m[2][0]);
    m[0][0] *= inv;
    m[1][0] *= inv;
    m[2][0] *= inv;

    Real dot0 = m[0][0] * m[0][1] + m[1][0] * m[1][1] + m[2][0] * m[2][1];
    m[0][1] -= dot0 * m[0][0];
    m[1][1] -= dot0 * m[1][0];
    m[2][1] -= dot0 * m[2][0];
    inv = Math::InvSqrt(m[0][1] * m[0][1] + m[1][1] * m[1][1] + m[2][1] * m[2][1]);
    m[0][1] *= inv;
    m[1][1] *= inv;
    m[2][1] *= inv;

    Real dot1 = m[0][1] * m[0][2] + m[1][1] * m[1][2] + m[2][1] * m[2][2];
    dot0 = m[0][0] * m[0][2] + m[1][0] * m[1][2] + m[2][0] * m[2][2];
    m[0][2] -= dot0 * m[0][0] + dot1 * m[0][1];
    m[1][2] -= dot0 * m[1][0] + dot1 * m[1][1];
    m[2][2] -= dot0 * m[2][0] + dot1 * m[2][1];
    inv = Math::InvSqrt(m[0][2] * m[0][2] + m[1][2] * m[1][2] + m[2][2] * m[2][2]);
    m[0][2] *= inv;
    m[1][2] *= inv;
    m[2][2] *= inv;
}

void Matrix3::QDUDecomposition(Matrix3& Q, Vector3& D, Vector3& U) const
{
    // Gram-Schmidt on the columns gives Q.
    Real inv = Math::InvSqrt(m[0][0] * m[0][0] + m[1][0] * m[1][0] + m[2][0] * m[2][0]);
    Q[0][0] = m[0][0] * inv;
    Q[1][0] = m[1][0] * inv;
    Q[2][0] = m[2][0] * inv;

    Real dot = Q[0][0] * m[0][1] + Q[1][0] * m[1][1] + Q[2][0] * m[2][1];
    Q[0][1] = m[0][1] - dot * Q[0][0];
    Q[1][1] = m[1][1] - dot * Q[1][0];
    Q[2][1] = m[2][1] - dot * Q[2][0];
    inv = Math::InvSqrt(Q[0][1] * Q[0][1] + Q[1][1] * Q[1][1] + Q[2][1] * Q[2][1]);
    Q[0][1] *= inv;
    Q[1][1] *= inv;
    Q[2][1] *= inv;

    dot = Q[0][0] * m[0][2] + Q[1][0] * m[1][2] + Q[2][0] * m[2][2];
    Q[0][2] = m[0][2] - dot * Q[0][0];
    Q[1][2] = m[1][2] - dot * Q[1][0];
    Q[2][2] = m[2][2] - dot * Q[2][0];
    dot = Q[0][1] * m[0][2] + Q[1][1] * m[1][2] + Q[2][1] * m[2][2];
    Q[0][2] -= dot * Q[0][1];
    Q[1][2] -= dot * Q[1][1];
    Q[2][2] -= dot * Q[2][1];
    inv = Math::InvSqrt(Q[0][2] * Q[0][2] + Q[1][2] * Q[1][2] + Q[2][2] * Q[2][2]);
    Q[0][2] *= inv;
    Q[1][2] *= inv;
    Q[2][2] *= inv;

    // No reflections in Q.
    if (Q.Determinant() < 0.0f)
        Q = -Q;

    // R = Q^T M is upper triangular.
    Matrix3 R;
    R[0][0] = Q[0][0] * m[0][0] + Q[1][0] * m[1][0] + Q[2][0] * m[2][0];
    R[0][1] = Q[0][0] * m[0][1] + Q[1][0] * m[1][1] + Q[2][0] * m[2][1];
    R[1][1] = Q[0][1] * m[0][1] + Q[1][1] * m[1][1] + Q[2][1] * m[2][1];
    R[0][2] = Q[0][0] * m[0][2] + Q[1][0] * m[1][2] + Q[2][0] * m[2][2];
    R[1][2] = Q[0][1] * m[0][2] + Q[1][1] * m[1][2] + Q[2][1] * m[2][2];
    R[2][2] = Q[0][2] * m[0][2] + Q[1][2] * m[1][2] + Q[2][2] * m[2][2];

    D = Vector3(R[0][0], R[1][1], R[2][2]);
    Real invD0 = 1.0f / D[0];
    U = Vector3(R[0][1] * invD0, R[0][2] * invD0, R[1][2] / D[1]);
}

void Matrix3::Tridiagonal(Real diag[3], Real subDiag[3])
{
    // Householder reduction of a symmetric 3x3 matrix; on return m holds the accumulated transform.
    Real a = m[0][0], b = m[0][1], c = m[0][2], d = m[1][1], e = m[1][2], f = m[2][2];
    diag[0] = a;
    subDiag[2] = 0.0f;
    if (std::fabs(c) >= kTridiagonalEpsilon)
    {
        Real length = std::sqrt(b * b + c * c);
        Real invLength = 1.0f / length;
        b *= invLength;
        c *= invLength;
        Real q = 2.0f * b * e + c * (f - d);
        diag[1] = d + c * q;
        diag[2] = f - c * q;
        subDiag[0] = length;
        subDiag[1] = e - b * q;
        *this = Matrix3(1, 0, 0, 0, b, c, 0, c, -b);
    }
    else
    {
        diag[1] = d;
        diag[2] = f;
        subDiag[0] = b;
        subDiag[1] = e;
        *this = IDENTITY;
    }
}

bool Matrix3::QLAlgorithm(Real diag[3], Real subDiag[3])
{
    // QL iteration with implicit shifts on the tridiagonal form; m accumulates the eigenvectors.
    for (int i0 = 0; i0 < 3; ++i0)
    {
        const int maxIter = 32;
        int iter;
        for (iter = 0; iter < maxIter; ++iter)
        {
            int i1;
            for (i1 = i0; i1 <= 1; ++i1)
            {
                Real sum = std::fabs(diag[i1]) + std::fabs(diag[i1 + 1]);
                if (std::fabs(subDiag[i1]) + sum == sum)
                    break;
            }
            if (i1 == i0)
                break;

            Real tmp0 = (diag[i0 + 1] - diag[i0]) / (2.0f * subDiag[i0]);
            Real tmp1 = std::sqrt(tmp0 * tmp0 + 1.0f);
            if (tmp0 < 0.0f)
                tmp0 = diag[i1] - diag[i0] + subDiag[i0] / (tmp0 - tmp1);
            else
                tmp0 = diag[i1] - diag[i0] + subDiag[i0] / (tmp0 + tmp1);
            Real sine = 1.0f, cosine = 1.0f, tmp2 = 0.0f;
            for (int i2 = i1 - 1; i2 >= i0; --i2)
            {
                Real tmp3 = sine * subDiag[i2];
                Real tmp4 = cosine * subDiag[i2];
                if (std::fabs(tmp3) >= std::fabs(tmp0))
                {
                    cosine = tmp0 / tmp3;
                    tmp1 = std::sqrt(cosine * cosine + 1.0f);
                    subDiag[i2 + 1] = tmp3 * tmp1;
                    sine = 1.0f / tmp1;
                    cosine *= sine;
                }
                else
                {
                    sine = tmp3 / tmp0;
                    tmp1 = std::sqrt(sine * sine + 1.0f);
                    subDiag[i2 + 1] = tmp0 * tmp1;
                    cosine = 1.0f / tmp1;
                    sine *= cosine;
                }
                tmp0 = diag[i2 + 1] - tmp2;
                tmp1 = (diag[i2] - tmp0) * sine + 2.0f * tmp4 * cosine;
                tmp2 = sine * tmp1;
                diag[i2 + 1] = tmp0 + tmp2;
                tmp0 = cosine * tmp1 - tmp4;
                for (int row = 0; row < 3; ++row)
                {
                    tmp3 = m[row][i2 + 1];
                    m[row][i2 + 1] = sine * m[row][i2] + cosine * tmp3;
                    m[row][i2] = cosine * m[row][i2] - sine * tmp3;
                }
            }
            diag[i0] -= tmp2;
            subDiag[i0] = tmp0;
            subDiag[i1] = 0.0f;
        }
        if (iter == maxIter)
            return false;
    }
    return true;
}

void Matrix3::EigenSolveSymmetric(Real eigenvalue[3], Vector3 eigenvector[3]) const
{
    Matrix3 work = *this;
    Real subDiag[3];
    work.Tridiagonal(eigenvalue, subDiag);
    work.QLAlgorithm(eigenvalue, subDiag);
    for (size_t i = 0; i < 3; ++i)
        eigenvector[i] = work.GetColumn(i);
    // A right-handed set.
    if (eigenvector[0].dotProduct(eigenvector[1].crossProduct(eigenvector[2])) < 0.0f)
        eigenvector[2] = -eigenvector[2];
}

void Matrix3::TensorProduct(const Vector3& u, const Vector3& v, Matrix3& product)
{
    for (size_t r = 0; r < 3; ++r)
        for (size_t c = 0; c < 3; ++c)
            product[r][c] = u[r] * v[c];
}

bool Matrix3::ToEulerAnglesXYZ(Radian& xAngle, Radian& yAngle, Radian& zAngle) const
{
    yAngle = Math::ASin(m[0][2]);
    return decompose(yAngle, xAngle, zAngle, -m[1][2], m[2][2], -m[0][1], m[0][0], m[1][0], m[1][1]);
}

bool Matrix3::ToEulerAnglesXZY(Radian& xAngle, Radian& zAngle, Radian& yAngle) const
{
    zAngle = Math::ASin(-m[0][1]);
    return decompose(zAngle, xAngle, yAngle, m[2][1], m[1][1], m[0][2], m[0][0], m[2][0], m[2][2]);
}

bool Matrix3::ToEulerAnglesYXZ(Radian& yAngle, Radian& xAngle, Radian& zAngle) const
{
    xAngle = Math::ASin(-m[1][2]);
    return decompose(xAngle, yAngle, zAngle, m[0][2], m[2][2], m[1][0], m[1][1], m[0][1], m[0][0]);
}

bool Matrix3::ToEulerAnglesYZX(Radian& yAngle, Radian& zAngle, Radian& xAngle) const
{
    zAngle = Math::ASin(m[1][0]);
    return decompose(zAngle, yAngle, xAngle, -m[2][0], m[0][0], -m[1][2], m[1][1], m[2][1], m[2][2]);
}

bool Matrix3::ToEulerAnglesZXY(Radian& zAngle, Radian& xAngle, Radian& yAngle) const
{
    xAngle = Math::ASin(m[2][1]);
    return decompose(xAngle, zAngle, yAngle, -m[0][1], m[1][1], -m[2][0], m[2][2], m[0][2], m[0][0]);
}

bool Matrix3::ToEulerAnglesZYX(Radian& zAngle, Radian& yAngle, Radian& xAngle) const
{
    yAngle = Math::ASin(-m[2][0]);
    return decompose(yAngle, zAngle, xAngle, m[1][0], m[0][0], m[2][1], m[2][2], m[1][2], m[1][1]);
}

void Matrix3::FromEulerAnglesXYZ(const Radian& xAngle, const Radian& yAngle, const Radian& zAngle)
{
    *this = rotationX(xAngle) * (rotationY(yAngle) * rotationZ(zAngle));
}

void Matrix3::FromEulerAnglesXZY(const Radian& xAngle, const Radian& zAngle, const Radian& yAngle)
{
    *this = rotationX(xAngle) * (rotationZ(zAngle) * rotationY(yAngle));
}

void Matrix3::FromEulerAnglesYXZ(const Radian& yAngle, const Radian& xAngle, const Radian& zAngle)
{
    *this = rotationY(yAngle) * (rotationX(xAngle) * rotationZ(zAngle));
}

void Matrix3::FromEulerAnglesYZX(const Radian& yAngle, const Radian& zAngle, const Radian& xAngle)
{
    *this = rotationY(yAngle) * (rotationZ(zAngle) * rotationX(xAngle));
}

void Matrix3::FromEulerAnglesZXY(const Radian& zAngle, const Radian& xAngle, const Radian& yAngle)
{
    *this = rotationZ(zAngle) * (rotationX(xAngle) * rotationY(yAngle));
}

void Matrix3::FromEulerAnglesZYX(const Radian& zAngle, const Radian& yAngle, const Radian& xAngle)
{
    *this = rotationZ(zAngle) * (rotationY(yAngle) * rotationX(xAngle));
}

std::ostream& operator<<(std::ostream& os, const Matrix3& mat)
{
    os << "Matrix3(";
    for (size_t r = 0; r < 3; ++r)
        for (size_t c = 0; c < 3; ++c)
            os << mat[r][c] << (r == 2 && c == 2 ? ")" : ", ");
    return os;
}

} // namespace Vela
