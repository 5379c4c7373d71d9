#include "vela/Math.h"
#include "vela/AxisAlignedBox.h"
#include "vela/BoneTransform.h"
#include "vela/Matrix3.h"
#include "vela/Matrix4.h"
#include "vela/Plane.h"
#include "vela/Quaternion.h"
#include "vela/Ray.h"
#include "vela/Sphere.h"
#include "vela/Vector2.h"
#include "vela/Vector4.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <sstream>

using namespace Vela;

namespace
{

constexpr float kTol = 1e-5f;

void expectNear(const Vector3& a, const Vector3& b, float tol = kTol)
{
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

void expectNear(const Matrix3& a, const Matrix3& b, float tol = kTol)
{
    for (size_t r = 0; r < 3; ++r)
        for (size_t c = 0; c < 3; ++c)
            EXPECT_NEAR(a[r][c], b[r][c], tol) << r << "," << c;
}

void expectNear(const Matrix4& a, const Matrix4& b, float tol = kTol)
{
    for (size_t r = 0; r < 4; ++r)
        for (size_t c = 0; c < 4; ++c)
            EXPECT_NEAR(a[r][c], b[r][c], tol) << r << "," << c;
}

void expectSameRotation(const Quaternion& a, const Quaternion& b, float tol = kTol)
{
    EXPECT_NEAR(std::fabs(a.Dot(b)), 1.0f, tol);
}

TEST(MathTest, FloatConstantsFollowTheirStoredPredecessors)
{
    const float pi = float(4.0L * std::atan(1.0L));
    EXPECT_EQ(Math::PI, pi);
    EXPECT_EQ(fastMathPi, pi);
    EXPECT_EQ(fastMathHalfPi, float((long double)pi * 0.5L));
    EXPECT_EQ(Math::TWO_PI, Math::PI + Math::PI);
    EXPECT_EQ(Math::HALF_PI, Math::PI * 0.5f);
    EXPECT_EQ(Math::DEG_TO_RAD, float((long double)Math::PI / 180.0L));
    EXPECT_EQ(Math::RAD_TO_DEG, float(180.0L / (long double)Math::PI));
    EXPECT_EQ(Math::LOG2, float(std::log(2.0L)));
    EXPECT_TRUE(std::isinf(Math::POS_INFINITY) && Math::POS_INFINITY > 0);
    EXPECT_LT(Math::NEG_INFINITY, -FLT_MAX);
}

TEST(MathTest, ScalarFunctions)
{
    EXPECT_EQ(Math::Clamp(5.0f, 3.0f, 1.0f), 3.0f);
    EXPECT_EQ(Math::Clamp(2, 1, 3), 2);
    EXPECT_EQ(Math::ACos(1.5f).valueRadians(), 0.0f);
    EXPECT_EQ(Math::ACos(-1.0f).valueRadians(), Math::PI);
    EXPECT_EQ(Math::ASin(-2.0f).valueRadians(), -Math::HALF_PI);
    EXPECT_EQ(Math::ASin(1.0f).valueRadians(), Math::HALF_PI);
    EXPECT_FLOAT_EQ(Math::ACos(0.5f).valueRadians(), std::acos(0.5f));
    EXPECT_EQ(Math::Sign(-3.0f), -1.0f);
    EXPECT_EQ(Math::Sign(0.0f), 0.0f);
    EXPECT_TRUE(Math::RealEqual(1.0f, 1.05f, 0.1f));
    EXPECT_FALSE(Math::RealEqual(1.0f, 1.2f, 0.1f));
    EXPECT_NEAR(Math::WrapAngle(3 * Math::PI + 0.5f), -Math::PI + 0.5f, 1e-5f);
    EXPECT_NEAR(Math::WrapAngle(-1.5f * Math::PI), 0.5f * Math::PI, 1e-5f);
    EXPECT_NEAR(Math::gaussianDistribution(0.0f), 1.0f / std::sqrt(2 * Math::PI), 1e-6f);
    for (float x : {0.01f, 0.5f, 1.0f, 2.0f, 10.0f, 12345.0f})
    {
        EXPECT_NEAR(Math::FastLog(x), std::log(x), 1e-3f) << x;
        EXPECT_NEAR(Math::FastInvSqrt(x) * std::sqrt(x), 1.0f, 2e-3f) << x;
    }
    for (int i = 0; i < 100; ++i)
    {
        float r = Math::UnitRandom();
        EXPECT_TRUE(r >= 0.0f && r <= 1.0f);
        float s = Math::RangeRandom(-2.0f, 3.0f);
        EXPECT_TRUE(s >= -2.0f && s <= 3.0f);
    }
    EXPECT_EQ(Math::Clamp(Vector3(5, -5, 0), Vector3(-1, -1, -1), Vector3(1, 1, 1)), Vector3(1, -1, 0));
    EXPECT_EQ(Math::lerp(Vector2(0, 0), Vector2(2, 4), 0.5f), Vector2(1, 2));
}

TEST(MathTest, TrigonometryTables)
{
    Math tables(4096);
    for (float x : {0.0f, 0.3f, 1.0f, 2.5f, -0.7f, -3.0f, 7.0f})
    {
        EXPECT_NEAR(Math::Sin(x, true), std::sin(x), 3e-3f) << x;
        EXPECT_NEAR(Math::Cos(x, true), std::cos(x), 3e-3f) << x;
    }
    for (float x : {0.0f, 0.3f, 1.0f, -0.5f})
        EXPECT_NEAR(Math::Tan(x, true), std::tan(x), 1e-2f) << x;
}

TEST(MathTest, AngleUnits)
{
    Math math(0);
    EXPECT_EQ(Math::getAngleUnit(), Math::AU_DEGREE);
    EXPECT_NEAR(Math::RadiansToAngleUnits(1.0f), 57.29578f, 1e-4f);
    EXPECT_NEAR(Radian(Degree(180)).valueRadians(), Math::PI, 1e-6f);
    EXPECT_NEAR(Degree(Radian(Math::PI)).valueDegrees(), 180.0f, 1e-4f);
    EXPECT_NEAR(Radian(Math::HALF_PI).valueAngleUnits(), 90.0f, 1e-4f);
    Math::setAngleUnit(Math::AU_RADIAN);
    EXPECT_EQ(Math::RadiansToAngleUnits(1.0f), 1.0f);
    EXPECT_EQ(Math::AngleUnitsToRadians(2.0f), 2.0f);
    EXPECT_NEAR(Degree(90).valueAngleUnits(), Math::HALF_PI, 1e-6f);
    Math::setAngleUnit(Math::AU_DEGREE);
    EXPECT_NEAR(Math::AngleUnitsToRadians(180.0f), Math::PI, 1e-6f);
}

TEST(MathTest, VectorBasics)
{
    Vector3 tiny(1e-9f, 0, 0);
    EXPECT_EQ(tiny.normalise(), 1e-9f);
    EXPECT_EQ(tiny, Vector3(1e-9f, 0, 0));
    Vector3 v(3, 4, 0);
    EXPECT_EQ(v.normalise(), 5.0f);
    expectNear(v, Vector3(0.6f, 0.8f, 0));
    EXPECT_EQ(Vector3(1, 2, 3).crossProduct(Vector3(4, 5, 6)), Vector3(-3, 6, -3));
    EXPECT_EQ(Vector3(1, -2, 3).absDotProduct(Vector3(-1, 1, 1)), 6.0f);
    EXPECT_TRUE(Vector3(0, 0, 0) < Vector3(1, 1, 1));
    EXPECT_FALSE(Vector3(0, 2, 0) < Vector3(1, 1, 1));
    EXPECT_TRUE(Vector3(1e-7f, 0, 0).isZeroLength());
    Vector3 c(1, 5, 1);
    c.makeCeil(Vector3(2, 2, 2));
    EXPECT_EQ(c, Vector3(2, 5, 2));
    EXPECT_EQ(Vector2(1, 2).crossProduct(Vector2(3, 4)), 2 * 3 - 4 * 1.0f);
    std::ostringstream os;
    os << Vector3(1, 2.5f, -3);
    EXPECT_EQ(os.str(), "Vector3(1, 2.5, -3)");
}

TEST(MathTest, ShortestArcRotation)
{
    EXPECT_EQ(Vector3(1, 2, 3).getRotationTo(Vector3(2, 4, 6)), Quaternion::IDENTITY);

    Quaternion opposite = Vector3::UNIT_X.getRotationTo(Vector3::NEGATIVE_UNIT_X);
    Quaternion expected(Radian(Math::PI), Vector3(0, 0, -1));
    EXPECT_EQ(opposite, expected);
    expectNear(opposite * Vector3::UNIT_X, Vector3::NEGATIVE_UNIT_X);

    Quaternion fallback = Vector3::UNIT_X.getRotationTo(Vector3::NEGATIVE_UNIT_X, Vector3::UNIT_Y);
    EXPECT_EQ(fallback, Quaternion(Radian(Math::PI), Vector3::UNIT_Y));

    Vector3 from(1, 2, -0.5f), to(-3, 0.25f, 2);
    Quaternion q = from.getRotationTo(to);
    expectNear(q * from.normalisedCopy(), to.normalisedCopy());
    EXPECT_NEAR(q.Norm(), 1.0f, 1e-6f);
}

TEST(MathTest, QuaternionBasics)
{
    EXPECT_EQ(Quaternion::ZERO.Inverse(), Quaternion::ZERO);
    Radian angle;
    Vector3 axis;
    Quaternion::IDENTITY.ToAngleAxis(angle, axis);
    EXPECT_EQ(angle.valueRadians(), 0.0f);
    EXPECT_EQ(axis, Vector3(1, 0, 0));

    Quaternion q(Radian(0.8f), Vector3(1, 2, 2).normalisedCopy());
    q.ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle.valueRadians(), 0.8f, 1e-5f);
    expectNear(axis, Vector3(1, 2, 2).normalisedCopy());
    expectSameRotation(q * q.Inverse(), Quaternion::IDENTITY);

    Quaternion p(2, 0, 0, 0);
    EXPECT_EQ(p.normalise(), 4.0f);
    EXPECT_EQ(p, Quaternion::IDENTITY);

    // Rotation of a vector agrees with the rotation matrix; the axes are its columns.
    Matrix3 rot;
    q.ToRotationMatrix(rot);
    Vector3 v(0.3f, -1.2f, 2.0f);
    expectNear(q * v, rot * v);
    expectNear(q.xAxis(), rot.GetColumn(0));
    expectNear(q.yAxis(), rot.GetColumn(1));
    expectNear(q.zAxis(), rot.GetColumn(2));
    Quaternion back(rot);
    expectSameRotation(back, q);
    Vector3 axes[3];
    q.ToAxes(axes);
    Quaternion fromAxes;
    fromAxes.FromAxes(axes);
    expectSameRotation(fromAxes, q);

    // The matrix conversion through every branch of the trace method.
    for (const Vector3& a : {Vector3::UNIT_X, Vector3::UNIT_Y, Vector3::UNIT_Z})
    {
        Quaternion half(Radian(Math::PI), a);
        Matrix3 m;
        half.ToRotationMatrix(m);
        expectSameRotation(Quaternion(m), half);
    }

    Quaternion yaw(Radian(0.4f), Vector3::UNIT_Y);
    EXPECT_NEAR(yaw.getYaw().valueRadians(), 0.4f, 1e-5f);
    EXPECT_NEAR(yaw.getYaw(false).valueRadians(), 0.4f, 1e-5f);
    EXPECT_NEAR(Quaternion(Radian(0.3f), Vector3::UNIT_X).getPitch().valueRadians(), 0.3f, 1e-5f);
    EXPECT_NEAR(Quaternion(Radian(-0.2f), Vector3::UNIT_Z).getRoll(false).valueRadians(), -0.2f, 1e-5f);

    EXPECT_TRUE(q.equals(-q, Radian(1e-3f)));
    EXPECT_FALSE(q.equals(yaw, Radian(1e-3f)));

    Quaternion log = q.Log();
    EXPECT_EQ(log.w, 0.0f);
    expectSameRotation(log.Exp(), q);
}

TEST(MathTest, QuaternionInterpolation)
{
    Quaternion a(Radian(0.2f), Vector3::UNIT_Y), b(Radian(1.4f), Vector3::UNIT_Y);
    expectSameRotation(Quaternion::Slerp(0.5f, a, b), Quaternion(Radian(0.8f), Vector3::UNIT_Y));
    expectSameRotation(Quaternion::Slerp(0.0f, a, b), a);
    expectSameRotation(Quaternion::Slerp(1.0f, a, b), b);

    // Nearly equal: a normalised linear blend.
    Quaternion c(Radian(0.2001f), Vector3::UNIT_Y);
    Quaternion blend = Quaternion::Slerp(0.5f, a, c);
    EXPECT_NEAR(blend.Norm(), 1.0f, 1e-6f);

    // The shortest path takes the negated target.
    Quaternion far = -b;
    expectSameRotation(Quaternion::Slerp(0.5f, a, far, true), Quaternion(Radian(0.8f), Vector3::UNIT_Y));
    expectSameRotation(Quaternion::nlerp(0.5f, a, far, true), Quaternion(Radian(0.8f), Vector3::UNIT_Y));
    EXPECT_EQ(Quaternion::SlerpExtraSpins(0.3f, a, a, 2), a);

    Quaternion q0(Radian(0.0f), Vector3::UNIT_Z), q1(Radian(0.5f), Vector3::UNIT_Z), q2(Radian(1.0f), Vector3::UNIT_Z);
    Quaternion ia, ib;
    Quaternion::Intermediate(q0, q1, q2, ia, ib);
    // Evenly spaced keys about one axis: the control points are the key itself.
    expectSameRotation(ia, q1);
    expectSameRotation(Quaternion::Squad(0.5f, q0, ia, ib, q2), Quaternion(Radian(0.5f), Vector3::UNIT_Z));
}

TEST(MathTest, EulerAnglesOfEverySixOrders)
{
    using From = void (Matrix3::*)(const Radian&, const Radian&, const Radian&);
    using To = bool (Matrix3::*)(Radian&, Radian&, Radian&) const;
    struct Order
    {
        const char* name;
        From from;
        To to;
    };
    const Order orders[] = {{"XYZ", &Matrix3::FromEulerAnglesXYZ, &Matrix3::ToEulerAnglesXYZ},
                            {"XZY", &Matrix3::FromEulerAnglesXZY, &Matrix3::ToEulerAnglesXZY},
                            {"YXZ", &Matrix3::FromEulerAnglesYXZ, &Matrix3::ToEulerAnglesYXZ},
                            {"YZX", &Matrix3::FromEulerAnglesYZX, &Matrix3::ToEulerAnglesYZX},
                            {"ZXY", &Matrix3::FromEulerAnglesZXY, &Matrix3::ToEulerAnglesZXY},
                            {"ZYX", &Matrix3::FromEulerAnglesZYX, &Matrix3::ToEulerAnglesZYX}};
    for (const Order& o : orders)
    {
        Matrix3 m;
        (m.*o.from)(Radian(0.3f), Radian(-0.6f), Radian(1.1f));
        Radian a, b, c;
        EXPECT_TRUE((m.*o.to)(a, b, c)) << o.name;
        EXPECT_NEAR(a.valueRadians(), 0.3f, 1e-5f) << o.name;
        EXPECT_NEAR(b.valueRadians(), -0.6f, 1e-5f) << o.name;
        EXPECT_NEAR(c.valueRadians(), 1.1f, 1e-5f) << o.name;

        for (float pole : {Math::HALF_PI, -Math::HALF_PI})
        {
            Matrix3 p;
            (p.*o.from)(Radian(0.4f), Radian(pole), Radian(0.2f));
            EXPECT_FALSE((p.*o.to)(a, b, c)) << o.name << " " << pole;
            EXPECT_EQ(c.valueRadians(), 0.0f) << o.name;
            Matrix3 rebuilt;
            (rebuilt.*o.from)(a, b, c);
            expectNear(rebuilt, p, 1e-5f);
        }
    }
    // R = Rx * Ry * Rz.
    Matrix3 xyz, rx, ry, rz;
    xyz.FromEulerAnglesXYZ(Radian(0.1f), Radian(0.2f), Radian(0.3f));
    rx.FromEulerAnglesXYZ(Radian(0.1f), Radian(0), Radian(0));
    ry.FromEulerAnglesXYZ(Radian(0), Radian(0.2f), Radian(0));
    rz.FromEulerAnglesXYZ(Radian(0), Radian(0), Radian(0.3f));
    expectNear(xyz, rx * ry * rz);

    Matrix3 yTurn;
    yTurn.FromEulerAnglesXYZ(Radian(0), Radian(Math::HALF_PI), Radian(0));
    Radian x, y, z;
    EXPECT_FALSE(yTurn.ToEulerAnglesXYZ(x, y, z));
    EXPECT_EQ(z.valueRadians(), 0.0f);
}

TEST(MathTest, Matrix3Decompositions)
{
    Matrix3 m(2, -1, 0.5f, 0.3f, 1.5f, -2, 1, 0.2f, 3);
    Matrix3 inv;
    ASSERT_TRUE(m.Inverse(inv));
    expectNear(m * inv, Matrix3::IDENTITY);
    EXPECT_NEAR(m.Determinant(), 2 * (1.5f * 3 + 0.4f) + 1 * (0.9f + 2) + 0.5f * (0.06f - 1.5f), 1e-4f);
    Matrix3 singular(1, 2, 3, 2, 4, 6, 0, 1, 1);
    EXPECT_FALSE(singular.Inverse(inv));
    EXPECT_EQ(singular.Inverse(), Matrix3::ZERO);
    EXPECT_EQ(m.Transpose().Transpose(), m);
    Vector3 v(1, 2, 3);
    expectNear(v * m, m.Transpose() * v);

    Matrix3 L, R;
    Vector3 S;
    m.SingularValueDecomposition(L, S, R);
    expectNear(L * L.Transpose(), Matrix3::IDENTITY, 1e-5f);
    expectNear(R * R.Transpose(), Matrix3::IDENTITY, 1e-5f);
    Matrix3 composed;
    composed.SingularValueComposition(L, S, R);
    expectNear(composed, m, 1e-4f);
    singular.SingularValueDecomposition(L, S, R);
    composed.SingularValueComposition(L, S, R);
    expectNear(composed, singular, 1e-4f);
    expectNear(L * L.Transpose(), Matrix3::IDENTITY, 1e-5f);

    Matrix3 Q;
    Vector3 D, U;
    m.QDUDecomposition(Q, D, U);
    EXPECT_NEAR(Q.Determinant(), 1.0f, 1e-5f);
    Matrix3 shear(1, U[0], U[1], 0, 1, U[2], 0, 0, 1);
    Matrix3 scale(D[0], 0, 0, 0, D[1], 0, 0, 0, D[2]);
    expectNear(Q * scale * shear, m, 1e-4f);

    Matrix3 sym(4, 1, 2, 1, 3, 0.5f, 2, 0.5f, 5);
    Real values[3];
    Vector3 vectors[3];
    sym.EigenSolveSymmetric(values, vectors);
    for (int i = 0; i < 3; ++i)
        expectNear(sym * vectors[i], vectors[i] * values[i], 1e-4f);
    EXPECT_GT(vectors[0].dotProduct(vectors[1].crossProduct(vectors[2])), 0.0f);

    Matrix3 o = m;
    o.Orthonormalize();
    expectNear(o.Transpose() * o, Matrix3::IDENTITY, 1e-5f);
    Matrix3 t;
    Matrix3::TensorProduct(Vector3(1, 2, 3), Vector3(4, 5, 6), t);
    EXPECT_EQ(t[2][1], 15.0f);
}

TEST(MathTest, Matrix4Transforms)
{
    Vector3 position(1, -2, 3), scale(2, 0.5f, 4);
    Quaternion orientation(Radian(0.7f), Vector3(1, 1, 0).normalisedCopy());
    Matrix4 m, inv;
    m.makeTransform(position, scale, orientation);
    inv.makeInverseTransform(position, scale, orientation);
    expectNear(m * inv, Matrix4::IDENTITY, 1e-5f);
    expectNear(m.inverse(), inv, 1e-5f);
    expectNear(m.inverseAffine(), inv, 1e-5f);
    EXPECT_NEAR(m.determinant(), 4.0f, 1e-4f);
    EXPECT_EQ(m.getTrans(), position);
    Vector3 p(0.5f, 1, -1);
    expectNear(m * p, orientation * (p * scale) + position, 1e-5f);
    expectNear(m.transformAffine(p), m * p, 1e-5f);
    EXPECT_TRUE(m.isAffine());

    Matrix4 n = Matrix4::IDENTITY;
    n = Matrix3(1, 2, 3, 4, 5, 6, 7, 8, 9);
    EXPECT_EQ(n[0][3], 0.0f);
    EXPECT_EQ(n[3][3], 1.0f);
    EXPECT_EQ(n[2][1], 8.0f);
    n.setTrans(Vector3(7, 8, 9));
    EXPECT_EQ(n[1][3], 8.0f);

    Matrix4 a(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
    Matrix4 product = a * a;
    EXPECT_EQ(product[0][0], 1 * 1 + 2 * 5 + 3 * 9 + 4 * 13.0f);
    EXPECT_EQ(product[3][2], 13 * 3 + 14 * 7 + 15 * 11 + 16 * 15.0f);

    Plane mirror(Vector3::UNIT_Y, 2.0f); // y = 2
    Matrix4 reflect = Math::buildReflectionMatrix(mirror);
    expectNear(reflect * Vector3(1, 5, 1), Vector3(1, -1, 1));
}

TEST(MathTest, PlanesAndSides)
{
    Plane p(Vector3::UNIT_Y, Vector3(0, 2, 0));
    EXPECT_EQ(p.d, -2.0f);
    EXPECT_EQ(p.getSide(Vector3(5, 2, -3)), Plane::NO_SIDE);
    EXPECT_EQ(p.getSide(Vector3(0, 3, 0)), Plane::POSITIVE_SIDE);
    EXPECT_EQ(p.getSide(Vector3(0, 1, 0)), Plane::NEGATIVE_SIDE);
    EXPECT_EQ(p.getSide(Vector3(0, 5, 0), Vector3(1, 1, 1)), Plane::POSITIVE_SIDE);
    EXPECT_EQ(p.getSide(Vector3(0, 2.5f, 0), Vector3(1, 1, 1)), Plane::BOTH_SIDE);
    EXPECT_EQ(p.getSide(AxisAlignedBox()), Plane::NO_SIDE);
    EXPECT_EQ(p.getSide(AxisAlignedBox(AxisAlignedBox::EXTENT_INFINITE)), Plane::BOTH_SIDE);
    EXPECT_EQ(p.getSide(AxisAlignedBox(Vector3(-1, -5, -1), Vector3(1, -3, 1))), Plane::NEGATIVE_SIDE);
    EXPECT_TRUE(Math::intersects(p, AxisAlignedBox(Vector3(-1, 0, -1), Vector3(1, 3, 1))));

    Plane three(Vector3(0, 0, 1), Vector3(1, 0, 1), Vector3(0, 1, 1));
    expectNear(three.normal, Vector3::UNIT_Z);
    EXPECT_NEAR(three.d, -1.0f, 1e-6f);
    Plane unnormal(0, 3, 4, 10);
    EXPECT_EQ(unnormal.normalise(), 5.0f);
    EXPECT_EQ(unnormal.d, 2.0f);
    expectNear(p.projectVector(Vector3(1, 2, 3)), Vector3(-1, 0, -3));
    std::ostringstream os;
    os << p;
    EXPECT_EQ(os.str(), "Plane(normal=Vector3(0, 1, 0), d=-2)");
}

TEST(MathTest, FaceNormals)
{
    Vector4 degenerate = Math::calculateFaceNormal(Vector3(1, 1, 1), Vector3(2, 2, 2), Vector3(3, 3, 3));
    EXPECT_EQ(degenerate, Vector4(0, 0, 0, 0));
    Vector4 n = Math::calculateFaceNormal(Vector3(0, 0, 2), Vector3(1, 0, 2), Vector3(0, 1, 2));
    EXPECT_EQ(n, Vector4(0, 0, 1, -2));
    EXPECT_EQ(Math::calculateBasicFaceNormalWithoutNormalize(Vector3(0, 0, 0), Vector3(2, 0, 0), Vector3(0, 3, 0)),
              Vector3(0, 0, 6));
    Vector3 tangent =
        Math::calculateTangentSpaceVector(Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 1, 0), 0, 0, 1, 0, 0, 1);
    EXPECT_NEAR(std::fabs(tangent.x), 1.0f, 1e-5f);
}

TEST(MathTest, RayIntersections)
{
    Plane ground(Vector3::UNIT_Y, 0.0f);
    auto parallel = Math::intersects(Ray(Vector3(0, 1, 0), Vector3::UNIT_X), ground);
    EXPECT_FALSE(parallel.first);
    EXPECT_EQ(parallel.second, 0.0f);
    auto down = Ray(Vector3(0, 5, 0), Vector3::NEGATIVE_UNIT_Y).intersects(ground);
    EXPECT_TRUE(down.first);
    EXPECT_EQ(down.second, 5.0f);
    auto behind = Ray(Vector3(0, 5, 0), Vector3::UNIT_Y).intersects(ground);
    EXPECT_FALSE(behind.first);
    EXPECT_EQ(behind.second, -5.0f);

    AxisAlignedBox box(Vector3(-1, -1, -1), Vector3(1, 1, 1));
    EXPECT_EQ(Ray(Vector3(0, 0, 0), Vector3::UNIT_X).intersects(box), std::make_pair(true, 0.0f));
    EXPECT_EQ(Ray(Vector3(-5, 0, 0), Vector3::UNIT_X).intersects(box), std::make_pair(true, 4.0f));
    EXPECT_EQ(Ray(Vector3(-5, 1, 1), Vector3::UNIT_X).intersects(box), std::make_pair(true, 4.0f)); // edge counts
    EXPECT_FALSE(Ray(Vector3(-5, 2, 0), Vector3::UNIT_X).intersects(box).first);
    EXPECT_FALSE(Ray(Vector3(5, 0, 0), Vector3::UNIT_X).intersects(box).first);
    EXPECT_FALSE(Ray(Vector3(0, 0, 0), Vector3::UNIT_X).intersects(AxisAlignedBox()).first);
    EXPECT_EQ(Ray(Vector3(9, 9, 9), Vector3::UNIT_X).intersects(AxisAlignedBox(AxisAlignedBox::EXTENT_INFINITE)),
              std::make_pair(true, 0.0f));

    Sphere sphere(Vector3(0, 0, 10), 2);
    EXPECT_EQ(Ray(Vector3(0, 0, 0), Vector3::UNIT_Z).intersects(sphere), std::make_pair(true, 8.0f));
    EXPECT_EQ(Math::intersects(Ray(Vector3(0, 0, 10), Vector3::UNIT_Z), sphere), std::make_pair(true, 0.0f));
    EXPECT_EQ(Math::intersects(Ray(Vector3(0, 0, 10), Vector3::UNIT_Z), sphere, false), std::make_pair(true, 2.0f));
    EXPECT_FALSE(Ray(Vector3(0, 3, 0), Vector3::UNIT_Z).intersects(sphere).first);

    Vector3 a(0, 0, 5), b(2, 0, 5), c(0, 2, 5);
    EXPECT_EQ(Math::intersects(Ray(Vector3(0.5f, 0.5f, 0), Vector3::UNIT_Z), a, b, c), std::make_pair(true, 5.0f));
    EXPECT_FALSE(Math::intersects(Ray(Vector3(1.5f, 1.5f, 0), Vector3::UNIT_Z), a, b, c).first);
    EXPECT_FALSE(Math::intersects(Ray(Vector3(0.5f, 0.5f, 0), Vector3::UNIT_Z), a, b, c, true, false).first);
    EXPECT_FALSE(Math::intersects(Ray(Vector3(0.5f, 0.5f, 0), Vector3::UNIT_X), a, b, c).first);

    // A unit cube as six planes with outward normals.
    std::vector<Plane> cube = {Plane(Vector3::UNIT_X, 1.0f), Plane(Vector3::NEGATIVE_UNIT_X, 1.0f),
                               Plane(Vector3::UNIT_Y, 1.0f), Plane(Vector3::NEGATIVE_UNIT_Y, 1.0f),
                               Plane(Vector3::UNIT_Z, 1.0f), Plane(Vector3::NEGATIVE_UNIT_Z, 1.0f)};
    EXPECT_EQ(Math::intersects(Ray(Vector3(-5, 0, 0), Vector3::UNIT_X), cube, true), std::make_pair(true, 4.0f));
    EXPECT_EQ(Math::intersects(Ray(Vector3(0, 0, 0), Vector3::UNIT_X), cube, true), std::make_pair(true, 0.0f));
    EXPECT_FALSE(Math::intersects(Ray(Vector3(-5, 3, 0), Vector3::UNIT_X), cube, true).first);
    std::list<Plane> cubeList(cube.begin(), cube.end());
    EXPECT_EQ(Math::intersects(Ray(Vector3(-5, 0, 0), Vector3::UNIT_X), cubeList, true), std::make_pair(true, 4.0f));
}

TEST(MathTest, VolumesAndBoxes)
{
    AxisAlignedBox null;
    EXPECT_EQ(null.getHalfSize(), Vector3::ZERO);
    AxisAlignedBox infinite(AxisAlignedBox::EXTENT_INFINITE);
    EXPECT_EQ(infinite.getHalfSize(), Vector3(Math::POS_INFINITY, Math::POS_INFINITY, Math::POS_INFINITY));
    AxisAlignedBox box(Vector3(-1, 0, 2), Vector3(3, 2, 4));
    EXPECT_EQ(box.getCenter(), Vector3(1, 1, 3));
    EXPECT_EQ(box.getHalfSize(), Vector3(2, 1, 1));
    AxisAlignedBox copy = box;
    EXPECT_EQ(copy.getAllCorners()[4], Vector3(3, 2, 4));
    box.merge(Vector3(10, -10, 3));
    EXPECT_EQ(box.getMaximum(), Vector3(10, 2, 4));
    EXPECT_EQ(box.getMinimum(), Vector3(-1, -10, 2));
    null.merge(box);
    EXPECT_TRUE(null.isFinite());
    infinite.setMinimum(Vector3(1, 1, 1));
    EXPECT_TRUE(infinite.isInfinite());
    AxisAlignedBox2D flat(Vector2(0, 0), Vector2(1, 1));
    EXPECT_EQ(flat.getExtent(), 1);
    flat.setInfinite();
    EXPECT_TRUE(flat.isInfinite());

    EXPECT_TRUE(
        Math::intersects(Sphere(Vector3(3, 0, 0), 2.1f), AxisAlignedBox(Vector3(-1, -1, -1), Vector3(1, 1, 1))));
    EXPECT_FALSE(
        Math::intersects(Sphere(Vector3(3, 3, 0), 2.1f), AxisAlignedBox(Vector3(-1, -1, -1), Vector3(1, 1, 1))));
    EXPECT_FALSE(Math::intersects(Sphere(), AxisAlignedBox()));
    EXPECT_TRUE(Math::intersects(Sphere(Vector3(0, 1.5f, 0), 2), Plane(Vector3::UNIT_Y, 0.0f)));
    EXPECT_FALSE(Math::intersects(Sphere(Vector3(0, 2.5f, 0), 2), Plane(Vector3::UNIT_Y, 0.0f)));
    EXPECT_NEAR(Math::boundingRadiusFromAABB(AxisAlignedBox(Vector3(-3, -1, 0), Vector3(1, 4, 2))),
                Vector3(3, 4, 2).length(), 1e-6f);
}

TEST(MathTest, PointsSegmentsAndTriangles)
{
    Vector3 closest;
    EXPECT_EQ(Math::pointSegmentDistance(Vector3(0, 1, 0), Vector3(2, 2, 2), Vector3(2, 2, 2), closest), FLT_MAX);
    EXPECT_FLOAT_EQ(Math::pointSegmentDistance(Vector3(1, 2, 0), Vector3(0, 0, 0), Vector3(4, 0, 0), closest), 2.0f);
    EXPECT_EQ(closest, Vector3(1, 0, 0));
    Math::pointSegmentDistance(Vector3(-3, 1, 0), Vector3(0, 0, 0), Vector3(4, 0, 0), closest);
    EXPECT_EQ(closest, Vector3(0, 0, 0));
    Math::pointSegmentDistance(Vector3(9, 1, 0), Vector3(0, 0, 0), Vector3(4, 0, 0), closest);
    EXPECT_EQ(closest, Vector3(4, 0, 0));
    EXPECT_NEAR(Math::pointLineDistance(Vector3(5, 3, 0), Vector3(0, 0, 0), Vector3(1, 0, 0)), 3.0f, 1e-5f);

    EXPECT_EQ(Math::polylineLength({}), 0.0f);
    EXPECT_EQ(Math::polylineLength({Vector3(1, 1, 1)}), 0.0f);
    EXPECT_EQ(Math::polylineLength({Vector3(0, 0, 0), Vector3(3, 4, 0), Vector3(3, 4, 2)}), 7.0f);

    Vector3 a(0, 0, 0), b(4, 0, 0), c(0, 4, 0);
    expectNear(Math::closestPointOnTriangle(Vector3(1, 1, 5), a, b, c), Vector3(1, 1, 0));
    expectNear(Math::closestPointOnTriangle(Vector3(3, 3, 0), a, b, c), Vector3(2, 2, 0));
    expectNear(Math::closestPointOnTriangle(Vector3(-2, -1, 0), a, b, c), Vector3(0, 0, 0));
    EXPECT_TRUE(Math::pointInTri3D(Vector3(1, 1, 0), a, b, c, Vector3::UNIT_Z));
    EXPECT_TRUE(Math::pointInTri3D(Vector3(2, 0, 0), a, b, c, Vector3::UNIT_Z)); // on the edge
    EXPECT_FALSE(Math::pointInTri3D(Vector3(3, 3, 0), a, b, c, Vector3::UNIT_Z));
    EXPECT_TRUE(Math::pointInTri2D(Vector2(1, 1), Vector2(0, 0), Vector2(4, 0), Vector2(0, 4)));
    EXPECT_FALSE(Math::pointInTri2D(Vector2(3, 3), Vector2(0, 0), Vector2(4, 0), Vector2(0, 4)));

    Vector3 polar = Math::toPolar(Vector3(1, 2, -3));
    EXPECT_NEAR(polar.x, Vector3(1, 2, -3).length(), 1e-5f);
    expectNear(Math::fromPolar(polar), Vector3(1, 2, -3));
    EXPECT_EQ(Math::toPolar(Vector3::ZERO), Vector3::ZERO);
}

TEST(MathTest, MoveTowards)
{
    Vector3 v(0, 1, 0);
    Math::moveTowards(v, Vector3(10, 2, -10), Vector3::ZERO, 1.0f);
    EXPECT_EQ(v, Vector3(0, 1, 0));
    Math::moveTowards(v, Vector3(10, 2, -10), Vector3(4, 0, 4), 1.0f);
    EXPECT_EQ(v, Vector3(4, 1, -4));
    Math::moveTowards(v, Vector3(10, 2, -10), Vector3(4, 0, 4), 2.0f);
    EXPECT_EQ(v, Vector3(10, 1, -10)); // stops at the target
    Vector3 angle(0, 3.0f, 0);
    Math::moveTowards(angle, Vector3(0, -3.0f, 0), Vector3(0, 0.1f, 0), 1.0f);
    EXPECT_FLOAT_EQ(angle.y, 3.1f); // away from 0 by its sign
    Math::moveTowards(angle, Vector3(0, -3.0f, 0), Vector3(0, 0.1f, 0), 1.0f);
    EXPECT_EQ(angle.y, -3.0f); // past PI: the target
}

TEST(MathTest, BoneTransformLists)
{
    BoneTransform source;
    source.translation = Vector3(2, 0, -4);
    source.orientation = Quaternion(Radian(1.0f), Vector3::UNIT_Y);
    source.scale = Vector3(3, 1, 0.5f);
    std::vector<BoneTransform> src(2, source), target(2);

    Math::setWeightedBoneTransforms(target, src, 0.5f);
    EXPECT_EQ(target[0].translation, Vector3(1, 0, -2));
    expectSameRotation(target[0].orientation, Quaternion(Radian(0.5f), Vector3::UNIT_Y), 1e-3f);
    EXPECT_EQ(target[1].scale, Vector3(2, 1, 0.75f));
    Math::setWeightedBoneTransforms(target, src, 1.0f);
    EXPECT_EQ(target[0].orientation, source.orientation);
    Math::setWeightedBoneTransforms(target, src, 0.0f);
    EXPECT_EQ(target[0].translation, Vector3::ZERO);
    EXPECT_EQ(target[0].orientation, Quaternion::IDENTITY);
    EXPECT_EQ(target[0].scale, Vector3(1, 1, 1));

    std::vector<BoneTransform> acc(2, source);
    Math::accumulateWeightedBoneTransforms(acc, src, 0.0f);
    EXPECT_EQ(acc[0].translation, source.translation);
    Math::accumulateWeightedBoneTransforms(acc, src, 1.0f);
    EXPECT_EQ(acc[0].translation, Vector3(4, 0, -8));
    EXPECT_EQ(acc[0].scale, Vector3(9, 1, 0.25f));
    expectSameRotation(acc[0].orientation, Quaternion(Radian(2.0f), Vector3::UNIT_Y), 1e-5f);

    std::vector<BoneTransform> shorter(1);
    Math::accumulateWeightedBoneTransforms(shorter, src, 1.0f);
    Math::setWeightedBoneTransforms(shorter, src, 1.0f);
    EXPECT_EQ(shorter[0].translation, Vector3::ZERO);
    Math::resetBoneTransforms(acc);
    EXPECT_EQ(acc[1].scale, Vector3(1, 1, 1));
}

} // namespace
