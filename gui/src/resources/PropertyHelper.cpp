#include "weft/PropertyHelper.h"

#include "weft/Enums.h"
#include "weft/Image.h"
#include "weft/Imageset.h"
#include "weft/ImagesetManager.h"

#include <climits>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>

namespace Weft
{

namespace
{

std::string narrow(const String& str)
{
    return str.toUtf8();
}

String format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));

String format(const char* pattern, ...)
{
    char small[256];
    va_list args;
    va_start(args, pattern);
    va_list again;
    va_copy(again, args);
    const int n = std::vsnprintf(small, sizeof small, pattern, args);
    va_end(args);
    if (n < 0)
    {
        va_end(again);
        return String();
    }
    if (size_t(n) < sizeof small)
    {
        va_end(again);
        return String(small);
    }
    std::string big(size_t(n) + 1, '\0');
    std::vsnprintf(big.data(), big.size(), pattern, again);
    va_end(again);
    big.resize(size_t(n));
    return String(big);
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The end of a plain decimal number starting at text (sign, digits with at most one point, at least one digit,
// an exponent with digits), or null when the text holds something else there.
const char* plainNumberEnd(const char* text)
{
    const char* p = text;
    if (*p == '+' || *p == '-')
        ++p;
    bool digits = false;
    while (isDigit(*p))
        ++p, digits = true;
    if (*p == '.')
        for (++p; isDigit(*p); ++p)
            digits = true;
    if (!digits)
        return nullptr;
    if (*p == 'e' || *p == 'E')
    {
        const char* e = p + 1;
        if (*e == '+' || *e == '-')
            ++e;
        if (!isDigit(*e))
            return nullptr;
        while (isDigit(*e))
            ++e;
        p = e;
    }
    // A number that scanning would read further (hexadecimal, infinity, a second point) is not plain.
    if (*p == '.' || *p == 'x' || *p == 'X' || *p == 'e' || *p == 'E' || *p == 'n' || *p == 'N' || *p == 'i' ||
        *p == 'I' || *p == 'p' || *p == 'P')
        return nullptr;
    return p;
}

// The quick form of sscanf for patterns of blanks, literal characters and "%g": true when the text matches the
// whole pattern with plain decimal numbers only, which are then stored. Anything else returns false with
// nothing stored, and the caller scans the text with sscanf, which reads such text exactly as this does.
bool quickScan(const char* text, const char* pattern, std::initializer_list<float*> outputs)
{
    float values[8];
    size_t count = 0;
    const char* t = text;
    for (const char* p = pattern; *p; ++p)
    {
        if (isSpace(*p))
        {
            while (isSpace(*t))
                ++t;
        }
        else if (*p == '%')
        {
            ++p; // the pattern's conversions are all "%g"
            while (isSpace(*t))
                ++t;
            const char* end = plainNumberEnd(t);
            if (!end || count == 8)
                return false;
            char* stop = nullptr;
            values[count] = std::strtof(t, &stop);
            if (stop != end)
                return false;
            ++count;
            t = end;
        }
        else if (*t++ != *p)
            return false;
    }
    if (count != outputs.size())
        return false;
    size_t i = 0;
    for (float* out : outputs)
        *out = values[i++];
    return true;
}

// The number " %d" or " %u" would read (blanks, a sign, decimal digits): its sign and magnitude, 0 when there is
// no digit, and a magnitude above every 32-bit value when the digits run beyond that range.
uint64_t readWholeNumber(const std::string& text, bool& negative)
{
    const char* p = text.c_str();
    while (isSpace(*p))
        ++p;
    negative = *p == '-';
    if (*p == '+' || *p == '-')
        ++p;
    uint64_t magnitude = 0;
    for (; isDigit(*p); ++p)
        if ((magnitude = magnitude * 10 + uint64_t(*p - '0')) > UINT32_MAX)
            return uint64_t(UINT32_MAX) + 1;
    return magnitude;
}

} // namespace

float PropertyHelper::stringToFloat(const String& str)
{
    float val = 0;
    std::sscanf(narrow(str).c_str(), " %g", &val);
    return val;
}

double PropertyHelper::stringToDouble(const String& str)
{
    double val = 0;
    std::sscanf(narrow(str).c_str(), " %lf", &val);
    return val;
}

int PropertyHelper::stringToInt(const String& str)
{
    bool negative = false;
    const uint64_t magnitude = readWholeNumber(narrow(str), negative);
    if (magnitude > (negative ? uint64_t(INT_MAX) + 1 : uint64_t(INT_MAX)))
        return 0;
    return negative ? int(-int64_t(magnitude)) : int(magnitude);
}

unsigned int PropertyHelper::stringToUint(const String& str)
{
    bool negative = false;
    const uint64_t magnitude = readWholeNumber(narrow(str), negative);
    if (magnitude > UINT_MAX)
        return 0;
    // A minus sign negates in the unsigned range, as the C library's reading does.
    return negative ? 0u - unsigned(magnitude) : unsigned(magnitude);
}

bool PropertyHelper::stringToBool(const String& str)
{
    return str == "True" || str == "true";
}

Size PropertyHelper::stringToSize(const String& str)
{
    Size val(0, 0);
    std::sscanf(narrow(str).c_str(), " w:%g h:%g", &val.d_width, &val.d_height);
    return val;
}

Point PropertyHelper::stringToPoint(const String& str)
{
    Point val(0, 0);
    std::sscanf(narrow(str).c_str(), " x:%g y:%g", &val.d_x, &val.d_y);
    return val;
}

Vector3 PropertyHelper::stringToVector3(const String& str)
{
    Vector3 val(0, 0, 0);
    std::sscanf(narrow(str).c_str(), " x:%g y:%g z:%g", &val.d_x, &val.d_y, &val.d_z);
    return val;
}

Rect PropertyHelper::stringToRect(const String& str)
{
    Rect val(0, 0, 0, 0);
    std::sscanf(narrow(str).c_str(), " l:%g t:%g r:%g b:%g", &val.d_left, &val.d_top, &val.d_right, &val.d_bottom);
    return val;
}

UDim PropertyHelper::stringToUDim(const String& str)
{
    // What the text does not supply stays zero.
    UDim ud(0, 0);
    const std::string text = narrow(str);
    if (!quickScan(text.c_str(), " { %g , %g }", {&ud.d_scale, &ud.d_offset}))
        std::sscanf(text.c_str(), " { %g , %g }", &ud.d_scale, &ud.d_offset);
    return ud;
}

UVector2 PropertyHelper::stringToUVector2(const String& str)
{
    UVector2 uv(UDim(0, 0), UDim(0, 0));
    const std::string text = narrow(str);
    if (!quickScan(text.c_str(), " { { %g , %g } , { %g , %g } }",
                   {&uv.d_x.d_scale, &uv.d_x.d_offset, &uv.d_y.d_scale, &uv.d_y.d_offset}))
        std::sscanf(text.c_str(), " { { %g , %g } , { %g , %g } }", &uv.d_x.d_scale, &uv.d_x.d_offset, &uv.d_y.d_scale,
                    &uv.d_y.d_offset);
    return uv;
}

URect PropertyHelper::stringToURect(const String& str)
{
    URect ur(UDim(0, 0), UDim(0, 0), UDim(0, 0), UDim(0, 0));
    const std::string text = narrow(str);
    const char* const pattern = " { { %g , %g } , { %g , %g } , { %g , %g } , { %g , %g } }";
    if (!quickScan(text.c_str(), pattern,
                   {&ur.d_min.d_x.d_scale, &ur.d_min.d_x.d_offset, &ur.d_min.d_y.d_scale, &ur.d_min.d_y.d_offset,
                    &ur.d_max.d_x.d_scale, &ur.d_max.d_x.d_offset, &ur.d_max.d_y.d_scale, &ur.d_max.d_y.d_offset}))
        std::sscanf(text.c_str(), pattern, &ur.d_min.d_x.d_scale, &ur.d_min.d_x.d_offset, &ur.d_min.d_y.d_scale,
                    &ur.d_min.d_y.d_offset, &ur.d_max.d_x.d_scale, &ur.d_max.d_x.d_offset, &ur.d_max.d_y.d_scale,
                    &ur.d_max.d_y.d_offset);
    return ur;
}

UBox PropertyHelper::stringToUBox(const String& str)
{
    UBox ub(UDim(0, 0));
    std::sscanf(narrow(str).c_str(),
                " { top: { %g , %g } , left: { %g , %g } , bottom: { %g , %g } , right: { %g , %g } }",
                &ub.d_top.d_scale, &ub.d_top.d_offset, &ub.d_left.d_scale, &ub.d_left.d_offset, &ub.d_bottom.d_scale,
                &ub.d_bottom.d_offset, &ub.d_right.d_scale, &ub.d_right.d_offset);
    return ub;
}

colour PropertyHelper::stringToColour(const String& str)
{
    argb_t val = 0xFF000000;
    std::sscanf(narrow(str).c_str(), " %8X", &val);
    return colour(val);
}

ColourRect PropertyHelper::stringToColourRect(const String& str)
{
    if (str.length() == 8)
    {
        argb_t all = 0xFF000000;
        std::sscanf(narrow(str).c_str(), "%8X", &all);
        return ColourRect(colour(all));
    }
    argb_t topLeft = 0xFF000000, topRight = 0xFF000000, bottomLeft = 0xFF000000, bottomRight = 0xFF000000;
    std::sscanf(narrow(str).c_str(), "tl:%8X tr:%8X bl:%8X br:%8X", &topLeft, &topRight, &bottomLeft, &bottomRight);
    return ColourRect(colour(topLeft), colour(topRight), colour(bottomLeft), colour(bottomRight));
}

std::pair<String, String> PropertyHelper::stringToImageNames(const String& str)
{
    if (str.empty())
        return {};
    const String::size_type dot = str.find(utf32('.'));
    if (dot != String::npos)
        return {str.substr(0, dot), str.substr(dot + 1)};
    char imageSet[128] = "";
    char imageName[128] = "";
    std::sscanf(narrow(str).c_str(), " set:%127s image:%127s", imageSet, imageName);
    return {String(reinterpret_cast<const utf8*>(imageSet)), String(reinterpret_cast<const utf8*>(imageName))};
}

const Image* PropertyHelper::stringToImage(const String& str)
{
    if (str.empty())
        return nullptr;
    const auto names = stringToImageNames(str);
    ImagesetManager* manager = ImagesetManager::getSingletonPtr();
    if (!manager || !manager->isDefined(names.first))
        return nullptr;
    const Imageset& imageset = manager->get(names.first);
    if (!imageset.isImageDefined(names.second))
        return nullptr;
    return &imageset.getImage(names.second);
}

String PropertyHelper::floatToString(float val)
{
    return format("%g", double(val));
}

String PropertyHelper::doubleToString(double val)
{
    return format("%lf", val);
}

String PropertyHelper::intToString(int val)
{
    return format("%d", val);
}

String PropertyHelper::uintToString(unsigned int val)
{
    return format("%u", val);
}

String PropertyHelper::boolToString(bool val)
{
    return String(val ? "True" : "False");
}

String PropertyHelper::sizeToString(const Size& val)
{
    return format("w:%g h:%g", double(val.d_width), double(val.d_height));
}

String PropertyHelper::pointToString(const Point& val)
{
    return format("x:%g y:%g", double(val.d_x), double(val.d_y));
}

String PropertyHelper::vector3ToString(const Vector3& val)
{
    return format("x:%g y:%g z:%g", double(val.d_x), double(val.d_y), double(val.d_z));
}

String PropertyHelper::rectToString(const Rect& val)
{
    return format("l:%g t:%g r:%g b:%g", double(val.d_left), double(val.d_top), double(val.d_right),
                  double(val.d_bottom));
}

String PropertyHelper::udimToString(const UDim& val)
{
    return format("{%g,%g}", double(val.d_scale), double(val.d_offset));
}

String PropertyHelper::uvector2ToString(const UVector2& val)
{
    return format("{{%g,%g},{%g,%g}}", double(val.d_x.d_scale), double(val.d_x.d_offset), double(val.d_y.d_scale),
                  double(val.d_y.d_offset));
}

String PropertyHelper::urectToString(const URect& val)
{
    return format("{{%g,%g},{%g,%g},{%g,%g},{%g,%g}}", double(val.d_min.d_x.d_scale), double(val.d_min.d_x.d_offset),
                  double(val.d_min.d_y.d_scale), double(val.d_min.d_y.d_offset), double(val.d_max.d_x.d_scale),
                  double(val.d_max.d_x.d_offset), double(val.d_max.d_y.d_scale), double(val.d_max.d_y.d_offset));
}

String PropertyHelper::uboxToString(const UBox& val)
{
    return format("{top:{%g,%g},left:{%g,%g},bottom:{%g,%g},right:{%g,%g}}", double(val.d_top.d_scale),
                  double(val.d_top.d_offset), double(val.d_left.d_scale), double(val.d_left.d_offset),
                  double(val.d_bottom.d_scale), double(val.d_bottom.d_offset), double(val.d_right.d_scale),
                  double(val.d_right.d_offset));
}

String PropertyHelper::colourToString(const colour& val)
{
    return format("%.8X", val.getARGB());
}

String PropertyHelper::colourRectToString(const ColourRect& val)
{
    return format("tl:%.8X tr:%.8X bl:%.8X br:%.8X", val.d_top_left.getARGB(), val.d_top_right.getARGB(),
                  val.d_bottom_left.getARGB(), val.d_bottom_right.getARGB());
}

String PropertyHelper::imageToString(const Image* val)
{
    // The default-cursor value names no image of its own.
    if (!val || val == defaultMouseCursorImage())
        return String();
    return val->getImagesetName() + "." + val->getName();
}

String PropertyHelper::imageNamesToString(const std::pair<String, String>& val)
{
    if (val.first.empty() || val.second.empty())
        return String();
    return val.first + "." + val.second;
}

} // namespace Weft
