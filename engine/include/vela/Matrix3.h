// 3x3 matrices, row-major, multiplying column vectors (M * v).
#pragma once

#include "vela/Vector3.h"

#include <cstring>

namespace Vela
{

class Matrix3
{
public:
    constexpr Matrix3() : m{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}} {}
    explicit Matrix3(const Real arr[3][3]) { std::memcpy(m, arr, sizeof m); }
    constexpr Matrix3(Real e00, Real e01, Real e02, Real e10, Real e11, Real e12, Real e20, Real e21, Real e22)
        : m{{e00, e01, e02}, {e10, e11, e12}, {e20, e21, e22}}
    {
    }

    Real* operator[](size_t row) { return m[row]; }
    const Real* operator[](size_t row) const { return m[row]; }

    Vector3 GetColumn(size_t col) const { return Vector3(m[0][col], m[1][col], m[2][col]); }
    void SetColumn(size_t col, const Vector3& v);
    // The matrix whose columns are the three axes.
    void FromAxes(const Vector3& xAxis, const Vector3& yAxis, const Vector3& zAxis);

    bool operator==(const Matrix3& o) const;
    bool operator!=(const Matrix3& o) const { return !(*this == o); }
    Matrix3 operator+(const Matrix3& o) const;
    Matrix3 operator-(const Matrix3& o) const;
    Matrix3 operator*(const Matrix3& o) const;
    Matrix3 operator-() const;
    Matrix3 operator*(Real s) const;
    friend Matrix3 operator*(Real s, const Matrix3& mat) { return mat * s; }
    // M * v.
    Vector3 operator*(const Vector3& v) const;
    // v * M.
    friend Vector3 operator*(const Vector3& v, const Matrix3& mat);

    Matrix3 Transpose() const;
    // By cofactors; false (inverse partly written) when |det| <= tolerance.
    bool Inverse(Matrix3& inverse, Real tolerance = 1e-06f) const;
    // ZERO when the matrix has no inverse.
    Matrix3 Inverse(Real tolerance = 1e-06f) const;
    Real Determinant() const;

    // M = L * diag(S) * R with L and R orthonormal.
    void SingularValueDecomposition(Matrix3& L, Vector3& S, Matrix3& R) const;
    void SingularValueComposition(const Matrix3& L, const Vector3& S, const Matrix3& R);
    // Gram-Schmidt on the columns.
    void Orthonormalize();
    // M = Q * diag(D) * U, Q orthogonal without reflection, U upper unit triangular given by (u01, u02, u12).
    void QDUDecomposition(Matrix3& Q, Vector3& D, Vector3& U) const;
    // For a symmetric matrix: eigenvalues and a right-handed set of eigenvectors.
    void EigenSolveSymmetric(Real eigenvalue[3], Vector3 eigenvector[3]) const;
    static void TensorProduct(const Vector3& u, const Vector3& v, Matrix3& product);

    // Euler angles: FromEulerAnglesXYZ(a, b, c) builds Rx(a) * Ry(b) * Rz(c); ToEulerAngles of the same order
    // answers the three angles and false at the poles of the middle angle, where the third becomes 0.
    bool ToEulerAnglesXYZ(Radian& xAngle, Radian& yAngle, Radian& zAngle) const;
    bool ToEulerAnglesXZY(Radian& xAngle, Radian& zAngle, Radian& yAngle) const;
    bool ToEulerAnglesYXZ(Radian& yAngle, Radian& xAngle, Radian& zAngle) const;
    bool ToEulerAnglesYZX(Radian& yAngle, Radian& zAngle, Radian& xAngle) const;
    bool ToEulerAnglesZXY(Radian& zAngle, Radian& xAngle, Radian& yAngle) const;
    bool ToEulerAnglesZYX(Radian& zAngle, Radian& yAngle, Radian& xAngle) const;
    void FromEulerAnglesXYZ(const Radian& xAngle, const Radian& yAngle, const Radian& zAngle);
    void FromEulerAnglesXZY(const Radian& xAngle, const Radian& zAngle, const Radian& yAngle);
    void FromEulerAnglesYXZ(const Radian& yAngle, const Radian& xAngle, const Radian& zAngle);
    void FromEulerAnglesYZX(const Radian& yAngle, const Radian& zAngle, const Radian& xAngle);
    void FromEulerAnglesZXY(const Radian& zAngle, const Radian& xAngle, const Radian& yAngle);
    void FromEulerAnglesZYX(const Radian& zAngle, const Radian& yAngle, const Radian& xAngle);

    static const Matrix3 ZERO;
    static const Matrix3 IDENTITY;

private:
    void Tridiagonal(Real diag[3], Real subDiag[3]);
    bool QLAlgorithm(Real diag[3], Real subDiag[3]);

    Real m[3][3];
};

std::ostream& operator<<(std::ostream& os, const Matrix3& mat);

} // namespace Vela
