// Reals, angles and the engine's scalar math: constants computed at start-up, clamped inverse trigonometry,
// optional sine and tangent tables, random values, and the geometric tests of the other math types.
#pragma once

#include <atomic>
#include <cmath>
#include <limits>
#include <list>
#include <utility>
#include <vector>

namespace Vela
{

using Real = float;

class Degree;
class Vector2;
class Vector3;
class Vector4;
class Quaternion;
class Matrix4;
class Plane;
class Ray;
class Sphere;
class AxisAlignedBox;

// 4 x atan(1) in extended precision; every float constant below is computed from the stored float before it.
inline constexpr long double kPiExtended = 3.141592653589793238462643383279502884L;

// The constants of the engine's fast inverse trigonometry.
inline constexpr float fastMathPi = float(kPiExtended);
inline constexpr float fastMathHalfPi = float((long double)fastMathPi * 0.5L);

class Radian
{
public:
    explicit Radian(Real r = 0) : mRad(r) {}
    Radian(const Degree& d);
    Radian& operator=(const Real& f)
    {
        mRad = f;
        return *this;
    }
    Radian& operator=(const Degree& d);

    Real valueDegrees() const;
    Real valueRadians() const { return mRad; }
    Real valueAngleUnits() const;

    const Radian& operator+() const { return *this; }
    Radian operator+(const Radian& r) const { return Radian(mRad + r.mRad); }
    Radian& operator+=(const Radian& r)
    {
        mRad += r.mRad;
        return *this;
    }
    Radian operator-() const { return Radian(-mRad); }
    Radian operator-(const Radian& r) const { return Radian(mRad - r.mRad); }
    Radian& operator-=(const Radian& r)
    {
        mRad -= r.mRad;
        return *this;
    }
    Radian operator*(Real f) const { return Radian(mRad * f); }
    Radian& operator*=(Real f)
    {
        mRad *= f;
        return *this;
    }
    Radian operator/(Real f) const { return Radian(mRad / f); }
    Radian& operator/=(Real f)
    {
        mRad /= f;
        return *this;
    }

    bool operator<(const Radian& r) const { return mRad < r.mRad; }
    bool operator<=(const Radian& r) const { return mRad <= r.mRad; }
    bool operator==(const Radian& r) const { return mRad == r.mRad; }
    bool operator!=(const Radian& r) const { return mRad != r.mRad; }
    bool operator>=(const Radian& r) const { return mRad >= r.mRad; }
    bool operator>(const Radian& r) const { return mRad > r.mRad; }

private:
    Real mRad;
};

class Degree
{
public:
    explicit Degree(Real d = 0) : mDeg(d) {}
    Degree(const Radian& r) : mDeg(r.valueDegrees()) {}
    Degree& operator=(const Real& f)
    {
        mDeg = f;
        return *this;
    }
    Degree& operator=(const Radian& r)
    {
        mDeg = r.valueDegrees();
        return *this;
    }

    Real valueDegrees() const { return mDeg; }
    Real valueRadians() const;
    Real valueAngleUnits() const;

    Degree operator+(const Degree& d) const { return Degree(mDeg + d.mDeg); }
    Degree& operator+=(const Degree& d)
    {
        mDeg += d.mDeg;
        return *this;
    }
    Degree operator-() const { return Degree(-mDeg); }
    Degree operator-(const Degree& d) const { return Degree(mDeg - d.mDeg); }
    Degree& operator-=(const Degree& d)
    {
        mDeg -= d.mDeg;
        return *this;
    }
    Degree operator*(Real f) const { return Degree(mDeg * f); }
    Degree& operator*=(Real f)
    {
        mDeg *= f;
        return *this;
    }
    Degree operator/(Real f) const { return Degree(mDeg / f); }

    bool operator<(const Degree& d) const { return mDeg < d.mDeg; }
    bool operator<=(const Degree& d) const { return mDeg <= d.mDeg; }
    bool operator==(const Degree& d) const { return mDeg == d.mDeg; }
    bool operator!=(const Degree& d) const { return mDeg != d.mDeg; }
    bool operator>=(const Degree& d) const { return mDeg >= d.mDeg; }
    bool operator>(const Degree& d) const { return mDeg > d.mDeg; }

private:
    Real mDeg;
};

inline Radian operator*(Real a, const Radian& b)
{
    return Radian(a * b.valueRadians());
}

inline Degree operator*(Real a, const Degree& b)
{
    return Degree(a * b.valueDegrees());
}

// One entry of a bone transform list (translation, orientation, scale) as the blend trees mix them.
struct BoneTransform;

class Math
{
public:
    // The engine-wide unit of angle texts: 0 degrees (the default), any other value radians.
    enum AngleUnit
    {
        AU_DEGREE = 0,
        AU_RADIAN = 1
    };

    // Builds sine and tangent tables of the given size (0: none) and sets the angle unit to degrees.
    explicit Math(unsigned int trigTableSize = 4096);
    ~Math();
    Math(const Math&) = delete;
    Math& operator=(const Math&) = delete;

    static constexpr Real POS_INFINITY = std::numeric_limits<float>::infinity();
    static constexpr Real NEG_INFINITY = -POS_INFINITY;
    static constexpr Real PI = float(kPiExtended);
    static constexpr Real TWO_PI = float((long double)PI + (long double)PI);
    static constexpr Real HALF_PI = float((long double)PI * 0.5L);
    static constexpr Real DEG_TO_RAD = float((long double)PI / 180.0L);
    static constexpr Real RAD_TO_DEG = float(180.0L / (long double)PI);
    // ln 2.
    static constexpr Real LOG2 = float(0.693147180559945309417232121458176568L);

    static void setAngleUnit(int unit) { msAngleUnit.store(unit, std::memory_order_relaxed); }
    static int getAngleUnit() { return msAngleUnit.load(std::memory_order_relaxed); }
    static Real DegreesToRadians(Real degrees) { return degrees * DEG_TO_RAD; }
    static Real RadiansToDegrees(Real radians) { return radians * RAD_TO_DEG; }
    static Real AngleUnitsToRadians(Real units) { return getAngleUnit() != AU_DEGREE ? units : units * DEG_TO_RAD; }
    static Real RadiansToAngleUnits(Real radians)
    {
        return getAngleUnit() != AU_DEGREE ? radians : radians * RAD_TO_DEG;
    }
    static Real AngleUnitsToDegrees(Real units) { return getAngleUnit() != AU_DEGREE ? units * RAD_TO_DEG : units; }
    static Real DegreesToAngleUnits(Real degrees)
    {
        return getAngleUnit() != AU_DEGREE ? degrees * DEG_TO_RAD : degrees;
    }

    static Real Abs(Real x) { return std::fabs(x); }
    static Radian Abs(const Radian& r) { return Radian(std::fabs(r.valueRadians())); }
    static Real Sqr(Real x) { return x * x; }
    static Real Sqrt(Real x) { return std::sqrt(x); }
    static Real InvSqrt(Real x) { return 1.0f / std::sqrt(x); }
    static Real Exp(Real x) { return std::exp(x); }
    static Real Log(Real x) { return std::log(x); }
    static Real Pow(Real base, Real exponent) { return std::pow(base, exponent); }
    static Real Ceil(Real x) { return std::ceil(x); }
    static Real Floor(Real x) { return std::floor(x); }
    static Real Sign(Real x) { return x > 0 ? 1.0f : x < 0 ? -1.0f : 0.0f; }
    static bool isNaN(Real x) { return x != x; }

    static Real Sin(const Radian& r, bool useTables = false) { return Sin(r.valueRadians(), useTables); }
    static Real Sin(Real x, bool useTables = false);
    static Real Cos(const Radian& r, bool useTables = false) { return Cos(r.valueRadians(), useTables); }
    static Real Cos(Real x, bool useTables = false);
    static Real Tan(const Radian& r, bool useTables = false) { return Tan(r.valueRadians(), useTables); }
    static Real Tan(Real x, bool useTables = false);
    // Clamped to their domain: ACos(<= -1) is PI, ACos(>= 1) is 0; ASin(<= -1) is -HALF_PI, ASin(>= 1) HALF_PI.
    static Radian ACos(Real x);
    static Radian ASin(Real x);
    static Radian ATan(Real x) { return Radian(std::atan(x)); }
    static Radian ATan2(Real y, Real x) { return Radian(std::atan2(y, x)); }

    static bool RealEqual(Real a, Real b, Real tolerance = 1.1920929e-07f) { return std::fabs(b - a) <= tolerance; }
    // max(minimum, min(value, maximum)): a minimum above the maximum wins.
    template <typename T>
    static T Clamp(T value, T minimum, T maximum)
    {
        T upper = value < maximum ? value : maximum;
        return minimum > upper ? minimum : upper;
    }
    static Vector2 Clamp(const Vector2& v, const Vector2& minimum, const Vector2& maximum);
    static Vector3 Clamp(const Vector3& v, const Vector3& minimum, const Vector3& maximum);
    static Vector4 Clamp(const Vector4& v, const Vector4& minimum, const Vector4& maximum);
    // a + (b - a) * t.
    template <typename T>
    static T lerp(const T& a, const T& b, Real t)
    {
        return a + (b - a) * t;
    }

    // rand() / 32767 of the run-time generator, and a value between two bounds.
    static Real UnitRandom();
    static Real RangeRandom(Real low, Real high);
    // exp(-(x - offset)^2 / (2 scale^2)) / (scale * sqrt(2 PI)).
    static Real gaussianDistribution(Real x, Real offset = 0.0f, Real scale = 1.0f);
    // Into [-PI, PI]: fmod by TWO_PI, then one correction.
    static Real WrapAngle(Real angle);
    // Approximations: the natural logarithm from the exponent and a polynomial on the mantissa, and the inverse
    // square root from a bit-level estimate and one Newton step.
    static Real FastLog(Real x);
    static Real FastInvSqrt(Real x);

    // |C - A| * sin of the angle between C - A and B - A: the distance of point from the line through a and b.
    static Real pointLineDistance(const Vector3& point, const Vector3& a, const Vector3& b);
    // The distance from point to the segment [a, b] and its closest point; a zero-length segment answers the
    // largest float.
    static Real pointSegmentDistance(const Vector3& point, const Vector3& a, const Vector3& b, Vector3& closest);
    // The summed lengths of the polyline's pieces (0 for fewer than two points).
    static Real polylineLength(const std::vector<Vector3>& points);
    static Vector3 closestPointOnTriangle(const Vector3& point, const Vector3& a, const Vector3& b, const Vector3& c);
    // (length, atan2(z, x), acos(y / length)) and back.
    static Vector3 toPolar(const Vector3& v);
    static Vector3 fromPolar(const Vector3& polar);
    // Moves current towards target at the speed per component over the time step (see the source for the
    // middle component, an angle).
    static void moveTowards(Vector3& current, const Vector3& target, const Vector3& speed, Real time);

    static bool pointInTri2D(const Vector2& p, const Vector2& a, const Vector2& b, const Vector2& c);
    static bool pointInTri3D(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c,
                             const Vector3& normal);

    static std::pair<bool, Real> intersects(const Ray& ray, const Plane& plane);
    static std::pair<bool, Real> intersects(const Ray& ray, const Sphere& sphere, bool discardInside = true);
    static std::pair<bool, Real> intersects(const Ray& ray, const AxisAlignedBox& box);
    static std::pair<bool, Real> intersects(const Ray& ray, const Vector3& a, const Vector3& b, const Vector3& c,
                                            const Vector3& normal, bool positiveSide = true, bool negativeSide = true);
    static std::pair<bool, Real> intersects(const Ray& ray, const Vector3& a, const Vector3& b, const Vector3& c,
                                            bool positiveSide = true, bool negativeSide = true);
    static std::pair<bool, Real> intersects(const Ray& ray, const std::vector<Plane>& planes, bool normalIsOutside);
    static std::pair<bool, Real> intersects(const Ray& ray, const std::list<Plane>& planes, bool normalIsOutside);
    static bool intersects(const Sphere& sphere, const AxisAlignedBox& box);
    static bool intersects(const Plane& plane, const AxisAlignedBox& box);
    static bool intersects(const Sphere& sphere, const Plane& plane);
    static Real boundingRadiusFromAABB(const AxisAlignedBox& box);

    static Vector3 calculateTangentSpaceVector(const Vector3& position1, const Vector3& position2,
                                               const Vector3& position3, Real u1, Real v1, Real u2, Real v2, Real u3,
                                               Real v3);
    static Matrix4 buildReflectionMatrix(const Plane& plane);
    static Vector4 calculateFaceNormal(const Vector3& v1, const Vector3& v2, const Vector3& v3);
    static Vector3 calculateBasicFaceNormal(const Vector3& v1, const Vector3& v2, const Vector3& v3);
    static Vector4 calculateFaceNormalWithoutNormalize(const Vector3& v1, const Vector3& v2, const Vector3& v3);
    static Vector3 calculateBasicFaceNormalWithoutNormalize(const Vector3& v1, const Vector3& v2, const Vector3& v3);

    // Bone transform lists; lists of different lengths are left unchanged.
    static void resetBoneTransforms(std::vector<BoneTransform>& list);
    static void setWeightedBoneTransforms(std::vector<BoneTransform>& target, const std::vector<BoneTransform>& source,
                                          Real weight);
    static void accumulateWeightedBoneTransforms(std::vector<BoneTransform>& target,
                                                 const std::vector<BoneTransform>& source, Real weight);

private:
    static Real SinTable(Real x);
    static Real TanTable(Real x);

    static std::atomic<int> msAngleUnit;
    static int mTrigTableSize;
    static Real mTrigTableFactor;
    static Real* mSinTable;
    static Real* mTanTable;
};

inline Radian::Radian(const Degree& d) : mRad(d.valueRadians()) {}

inline Radian& Radian::operator=(const Degree& d)
{
    mRad = d.valueRadians();
    return *this;
}

inline Real Radian::valueDegrees() const
{
    return mRad * Math::RAD_TO_DEG;
}

inline Real Radian::valueAngleUnits() const
{
    return Math::RadiansToAngleUnits(mRad);
}

inline Real Degree::valueRadians() const
{
    return mDeg * Math::DEG_TO_RAD;
}

inline Real Degree::valueAngleUnits() const
{
    return Math::DegreesToAngleUnits(mDeg);
}

} // namespace Vela
