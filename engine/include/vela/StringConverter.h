// Numbers, booleans and math values to text and back, through standard string streams.
#pragma once

#include "vela/ColourValue.h"
#include "vela/Matrix3.h"
#include "vela/Matrix4.h"
#include "vela/Quaternion.h"
#include "vela/String.h"
#include "vela/Vector2.h"
#include "vela/Vector3.h"
#include "vela/Vector4.h"

#include <cstdint>
#include <ios>

namespace Vela
{

class StringConverter
{
public:
    // General float format, six significant digits by default.
    static String toString(Real val, unsigned short precision = 6, unsigned short width = 0, char fill = ' ',
                           std::ios::fmtflags flags = std::ios::fmtflags(0));
    static String toString(int val, unsigned short width = 0, char fill = ' ',
                           std::ios::fmtflags flags = std::ios::fmtflags(0));
    static String toString(unsigned int val, unsigned short width = 0, char fill = ' ',
                           std::ios::fmtflags flags = std::ios::fmtflags(0));
    static String toString(long val, unsigned short width = 0, char fill = ' ',
                           std::ios::fmtflags flags = std::ios::fmtflags(0));
    static String toString(unsigned long val);
    // "true" / "false", or "yes" / "no".
    static String toString(bool val, bool yesNo = false);
    // The components separated by single blanks.
    static String toString(const Vector2& val);
    static String toString(const Vector3& val);
    static String toString(const Vector4& val);
    // w x y z.
    static String toString(const Quaternion& val);
    // r g b a.
    static String toString(const ColourValue& val);
    static String toString(const Matrix3& val);
    static String toString(const Matrix4& val, unsigned short precision = 6);
    static String toString(const StringVector& val);

    // A number read from the start of the text (leading white space skipped); 0 when there is none.
    static Real parseReal(const String& val);
    static int parseInt(const String& val);
    static unsigned int parseUnsignedInt(const String& val);
    static int32_t parseLong(const String& val);
    static uint32_t parseUnsignedLong(const String& val);
    // True for a text beginning with "true" or "yes" (any case) or with "1".
    static bool parseBool(const String& val);
    // True when a float reads from the text and the reading ends exactly at its end.
    static bool isNumber(const String& val);
    // Exactly the number of components, else the type's default: zero vectors, the identity quaternion and
    // matrices, opaque black (a colour may leave alpha out: it is then 1).
    static Vector2 parseVector2(const String& val);
    static Vector3 parseVector3(const String& val);
    static Vector4 parseVector4(const String& val);
    static Quaternion parseQuaternion(const String& val);
    static ColourValue parseColourValue(const String& val);
    static Matrix3 parseMatrix3(const String& val);
    static Matrix4 parseMatrix4(const String& val);
    static StringVector parseStringVector(const String& val);
};

} // namespace Vela
