#include "vela/StringConverter.h"

#include "vela/StringUtil.h"

#include <sstream>

namespace Vela
{
namespace
{

// The stream's default precision leaves integers as they are.
template <typename T>
String formatNumber(T val, unsigned short width, char fill, std::ios::fmtflags flags, std::streamsize precision = 6)
{
    std::ostringstream stream;
    stream.precision(precision);
    stream.width(width);
    stream.fill(fill);
    if (flags)
        stream.setf(flags);
    stream << val;
    return stream.str();
}

template <typename T>
T parseNumber(const String& val)
{
    std::istringstream stream(val);
    T ret = 0;
    stream >> ret;
    return ret;
}

template <typename T>
String joinComponents(const T* values, size_t count, std::streamsize precision)
{
    std::ostringstream stream;
    stream.precision(precision);
    for (size_t i = 0; i < count; ++i)
    {
        if (i)
            stream << ' ';
        stream << values[i];
    }
    return stream.str();
}

StringVector pieces(const String& val)
{
    return StringUtil::split(val, "\t\n ");
}

// An N by N matrix from exactly N * N numbers, row by row; any other count gives the fallback.
template <class M, size_t N>
M parseRows(const StringVector& vec, const M& fallback)
{
    if (vec.size() != N * N)
        return fallback;
    M m;
    for (size_t i = 0; i < N * N; ++i)
        m[i / N][i % N] = StringConverter::parseReal(vec[i]);
    return m;
}

} // namespace

String StringConverter::toString(Real val, unsigned short precision, unsigned short width, char fill,
                                 std::ios::fmtflags flags)
{
    return formatNumber(val, width, fill, flags, precision);
}

String StringConverter::toString(int val, unsigned short width, char fill, std::ios::fmtflags flags)
{
    return formatNumber(val, width, fill, flags);
}

String StringConverter::toString(unsigned int val, unsigned short width, char fill, std::ios::fmtflags flags)
{
    return formatNumber(val, width, fill, flags);
}

String StringConverter::toString(long val, unsigned short width, char fill, std::ios::fmtflags flags)
{
    return formatNumber(val, width, fill, flags);
}

String StringConverter::toString(unsigned long val)
{
    return formatNumber(val, 0, ' ', std::ios::fmtflags(0));
}

String StringConverter::toString(bool val, bool yesNo)
{
    if (yesNo)
        return val ? "yes" : "no";
    return val ? "true" : "false";
}

String StringConverter::toString(const Vector2& val)
{
    return joinComponents(val.ptr(), 2, 6);
}

String StringConverter::toString(const Vector3& val)
{
    return joinComponents(val.ptr(), 3, 6);
}

String StringConverter::toString(const Vector4& val)
{
    return joinComponents(val.ptr(), 4, 6);
}

String StringConverter::toString(const Quaternion& val)
{
    const Real values[4] = {val.w, val.x, val.y, val.z};
    return joinComponents(values, 4, 6);
}

String StringConverter::toString(const ColourValue& val)
{
    return joinComponents(val.ptr(), 4, 6);
}

String StringConverter::toString(const Matrix3& val)
{
    Real values[9];
    for (size_t i = 0; i < 9; ++i)
        values[i] = val[i / 3][i % 3];
    return joinComponents(values, 9, 6);
}

String StringConverter::toString(const Matrix4& val, unsigned short precision)
{
    Real values[16];
    for (size_t i = 0; i < 16; ++i)
        values[i] = val[i / 4][i % 4];
    return joinComponents(values, 16, precision);
}

String StringConverter::toString(const StringVector& val)
{
    String out;
    for (size_t i = 0; i < val.size(); ++i)
    {
        if (i)
            out += ' ';
        out += val[i];
    }
    return out;
}

Real StringConverter::parseReal(const String& val)
{
    return parseNumber<Real>(val);
}

int StringConverter::parseInt(const String& val)
{
    return parseNumber<int>(val);
}

unsigned int StringConverter::parseUnsignedInt(const String& val)
{
    return parseNumber<unsigned int>(val);
}

int32_t StringConverter::parseLong(const String& val)
{
    return parseNumber<int32_t>(val);
}

uint32_t StringConverter::parseUnsignedLong(const String& val)
{
    return parseNumber<uint32_t>(val);
}

bool StringConverter::parseBool(const String& val)
{
    if (val.size() >= 4)
    {
        String word = val.substr(0, 4);
        StringUtil::toLowerCase(word);
        if (word == "true")
            return true;
    }
    if (val.size() >= 3)
    {
        String word = val.substr(0, 3);
        StringUtil::toLowerCase(word);
        if (word == "yes")
            return true;
    }
    return !val.empty() && val[0] == '1';
}

bool StringConverter::isNumber(const String& val)
{
    std::istringstream stream(val);
    float value;
    stream >> value;
    return !stream.fail() && stream.eof();
}

Vector2 StringConverter::parseVector2(const String& val)
{
    StringVector vec = pieces(val);
    if (vec.size() != 2)
        return Vector2::ZERO;
    return Vector2(parseReal(vec[0]), parseReal(vec[1]));
}

Vector3 StringConverter::parseVector3(const String& val)
{
    StringVector vec = pieces(val);
    if (vec.size() != 3)
        return Vector3::ZERO;
    return Vector3(parseReal(vec[0]), parseReal(vec[1]), parseReal(vec[2]));
}

Vector4 StringConverter::parseVector4(const String& val)
{
    StringVector vec = pieces(val);
    if (vec.size() != 4)
        return Vector4::ZERO;
    return Vector4(parseReal(vec[0]), parseReal(vec[1]), parseReal(vec[2]), parseReal(vec[3]));
}

Quaternion StringConverter::parseQuaternion(const String& val)
{
    StringVector vec = pieces(val);
    if (vec.size() != 4)
        return Quaternion::IDENTITY;
    return Quaternion(parseReal(vec[0]), parseReal(vec[1]), parseReal(vec[2]), parseReal(vec[3]));
}

ColourValue StringConverter::parseColourValue(const String& val)
{
    StringVector vec = pieces(val);
    if (vec.size() == 4)
        return ColourValue(parseReal(vec[0]), parseReal(vec[1]), parseReal(vec[2]), parseReal(vec[3]));
    if (vec.size() == 3)
        return ColourValue(parseReal(vec[0]), parseReal(vec[1]), parseReal(vec[2]), 1.0f);
    return ColourValue::Black;
}

Matrix3 StringConverter::parseMatrix3(const String& val)
{
    return parseRows<Matrix3, 3>(pieces(val), Matrix3::IDENTITY);
}

Matrix4 StringConverter::parseMatrix4(const String& val)
{
    return parseRows<Matrix4, 4>(pieces(val), Matrix4::IDENTITY);
}

StringVector StringConverter::parseStringVector(const String& val)
{
    if (val.empty())
        return StringVector();
    return pieces(val);
}

} // namespace Vela
