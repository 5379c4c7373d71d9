// The one place that fixes the text form of every GUI value. Texts are read from their UTF-8 form with sscanf
// patterns and written with printf patterns in the classic locale; malformed text never raises an error: the
// fields the text does not supply keep their start values.
#pragma once

#include "weft/Colour.h"
#include "weft/String.h"
#include "weft/UDim.h"
#include "weft/Vector.h"

#include <utility>

namespace Weft
{

class Image;

class PropertyHelper
{
public:
    static float stringToFloat(const String& str);
    static double stringToDouble(const String& str);
    static int stringToInt(const String& str);
    static unsigned int stringToUint(const String& str);
    // Exactly "True" or "true".
    static bool stringToBool(const String& str);
    static Size stringToSize(const String& str);
    static Point stringToPoint(const String& str);
    static Vector2 stringToVector2(const String& str) { return stringToPoint(str); }
    static Vector3 stringToVector3(const String& str);
    static Rect stringToRect(const String& str);
    static UDim stringToUDim(const String& str);
    static UVector2 stringToUVector2(const String& str);
    static URect stringToURect(const String& str);
    static UBox stringToUBox(const String& str);
    static colour stringToColour(const String& str);
    static ColourRect stringToColourRect(const String& str);
    // The image of a registered imageset, else null; never throws.
    static const Image* stringToImage(const String& str);
    static std::pair<String, String> stringToImageNames(const String& str);

    static String floatToString(float val);
    static String doubleToString(double val);
    static String intToString(int val);
    static String uintToString(unsigned int val);
    static String boolToString(bool val);
    static String sizeToString(const Size& val);
    static String pointToString(const Point& val);
    static String vector2ToString(const Vector2& val) { return pointToString(val); }
    static String vector3ToString(const Vector3& val);
    static String rectToString(const Rect& val);
    static String udimToString(const UDim& val);
    static String uvector2ToString(const UVector2& val);
    static String urectToString(const URect& val);
    static String uboxToString(const UBox& val);
    static String colourToString(const colour& val);
    static String colourRectToString(const ColourRect& val);
    static String imageToString(const Image* val);
    static String imageNamesToString(const std::pair<String, String>& val);
};

} // namespace Weft
