#include "weft/Interpolator.h"

#include "weft/Colour.h"
#include "weft/PropertyHelper.h"
#include "weft/UDim.h"
#include "weft/Vector.h"

#include <climits>
#include <cmath>
#include <cstdint>

namespace Weft
{

namespace
{

using PH = PropertyHelper;

float lerp(float a, float b, float t)
{
    return (1.0f - t) * a + t * b;
}

// Whole numbers of the interpolated values are truncated toward zero and kept in the type's range.
int64_t truncated(double value, double lowest, double highest)
{
    if (std::isnan(value))
        return 0;
    if (value <= lowest)
        return int64_t(lowest);
    if (value >= highest)
        return int64_t(highest);
    return int64_t(std::trunc(value));
}

int truncatedInt(double value)
{
    return int(truncated(value, INT_MIN, INT_MAX));
}

unsigned int truncatedUint(double value)
{
    return unsigned(truncated(value, 0, UINT_MAX));
}

// Applies f to every float of a value (and of a second value alongside).
template <class F>
void eachFloat(Size& v, F f)
{
    f(v.d_width);
    f(v.d_height);
}
template <class F>
void eachFloat(Vector2& v, F f)
{
    f(v.d_x);
    f(v.d_y);
}
template <class F>
void eachFloat(Vector3& v, F f)
{
    f(v.d_x);
    f(v.d_y);
    f(v.d_z);
}
template <class F>
void eachFloat(Rect& v, F f)
{
    f(v.d_left);
    f(v.d_top);
    f(v.d_right);
    f(v.d_bottom);
}
template <class F>
void eachFloat(colour& v, F f)
{
    float r = v.getRed(), g = v.getGreen(), b = v.getBlue(), a = v.getAlpha();
    f(r);
    f(g);
    f(b);
    f(a);
    v.set(r, g, b, a);
}
template <class F>
void eachFloat(ColourRect& v, F f)
{
    for (colour* c : {&v.d_top_left, &v.d_top_right, &v.d_bottom_left, &v.d_bottom_right})
        eachFloat(*c, f);
}
template <class F>
void eachFloat(UDim& v, F f)
{
    f(v.d_scale);
    f(v.d_offset);
}
template <class F>
void eachFloat(UVector2& v, F f)
{
    eachFloat(v.d_x, f);
    eachFloat(v.d_y, f);
}
template <class F>
void eachFloat(URect& v, F f)
{
    eachFloat(v.d_min, f);
    eachFloat(v.d_max, f);
}
template <class F>
void eachFloat(UBox& v, F f)
{
    eachFloat(v.d_top, f);
    eachFloat(v.d_left, f);
    eachFloat(v.d_bottom, f);
    eachFloat(v.d_right, f);
}

// The floats of a value in a fixed order, so two values can be walked side by side.
template <class T>
GuiVector<float> floatsOf(T v)
{
    GuiVector<float> floats;
    eachFloat(v, [&floats](float& f) { floats.push_back(f); });
    return floats;
}

// Absolute: each component blended; relative: the base plus that; relative multiply: each component of the base
// times one factor blended from two plain numbers.
template <class T, T (*Read)(const String&), String (*Write)(const T&)>
struct ComponentBlend
{
    static String absolute(const String& v1, const String& v2, float t)
    {
        T a = Read(v1);
        const GuiVector<float> to = floatsOf(Read(v2));
        size_t i = 0;
        eachFloat(a, [&](float& f) { f = lerp(f, to[i++], t); });
        return Write(a);
    }
    static String relative(const String& base, const String& v1, const String& v2, float t)
    {
        const GuiVector<float> from = floatsOf(Read(v1));
        const GuiVector<float> to = floatsOf(Read(v2));
        T result = Read(base);
        size_t i = 0;
        eachFloat(result,
                  [&](float& f)
                  {
                      f += lerp(from[i], to[i], t);
                      ++i;
                  });
        return Write(result);
    }
    static String relativeMultiply(const String& base, const String& v1, const String& v2, float t)
    {
        const float factor = lerp(PH::stringToFloat(v1), PH::stringToFloat(v2), t);
        T result = Read(base);
        eachFloat(result, [factor](float& f) { f *= factor; });
        return Write(result);
    }
};

} // namespace

#define WEFT_COMPONENT_INTERPOLATOR(Class, TypeName, T, ReadFn, WriteFn)                                               \
    const String& Class::getType() const                                                                               \
    {                                                                                                                  \
        static const String type(TypeName);                                                                            \
        return type;                                                                                                   \
    }                                                                                                                  \
    String Class::interpolateAbsolute(const String& value1, const String& value2, float position)                      \
    {                                                                                                                  \
        return ComponentBlend<T, &PH::ReadFn, &PH::WriteFn>::absolute(value1, value2, position);                       \
    }                                                                                                                  \
    String Class::interpolateRelative(const String& base, const String& value1, const String& value2, float position)  \
    {                                                                                                                  \
        return ComponentBlend<T, &PH::ReadFn, &PH::WriteFn>::relative(base, value1, value2, position);                 \
    }                                                                                                                  \
    String Class::interpolateRelativeMultiply(const String& base, const String& value1, const String& value2,          \
                                              float position)                                                          \
    {                                                                                                                  \
        return ComponentBlend<T, &PH::ReadFn, &PH::WriteFn>::relativeMultiply(base, value1, value2, position);         \
    }

WEFT_COMPONENT_INTERPOLATOR(SizeInterpolator, "Size", Size, stringToSize, sizeToString)
WEFT_COMPONENT_INTERPOLATOR(PointInterpolator, "Point", Point, stringToPoint, pointToString)
WEFT_COMPONENT_INTERPOLATOR(Vector3Interpolator, "Vector3", Vector3, stringToVector3, vector3ToString)
WEFT_COMPONENT_INTERPOLATOR(RectInterpolator, "Rect", Rect, stringToRect, rectToString)
WEFT_COMPONENT_INTERPOLATOR(ColourInterpolator, "colour", colour, stringToColour, colourToString)
WEFT_COMPONENT_INTERPOLATOR(ColourRectInterpolator, "ColourRect", ColourRect, stringToColourRect, colourRectToString)
WEFT_COMPONENT_INTERPOLATOR(UDimInterpolator, "UDim", UDim, stringToUDim, udimToString)
WEFT_COMPONENT_INTERPOLATOR(UVector2Interpolator, "UVector2", UVector2, stringToUVector2, uvector2ToString)
WEFT_COMPONENT_INTERPOLATOR(URectInterpolator, "URect", URect, stringToURect, urectToString)
WEFT_COMPONENT_INTERPOLATOR(UBoxInterpolator, "UBox", UBox, stringToUBox, uboxToString)

#undef WEFT_COMPONENT_INTERPOLATOR

#define WEFT_INTERPOLATOR_TYPE(Class, TypeName)                                                                        \
    const String& Class::getType() const                                                                               \
    {                                                                                                                  \
        static const String type(TypeName);                                                                            \
        return type;                                                                                                   \
    }

// ---- text ----

WEFT_INTERPOLATOR_TYPE(StringInterpolator, "String")

String StringInterpolator::interpolateAbsolute(const String& value1, const String& value2, float position)
{
    return position < 0.5f ? value1 : value2;
}

String StringInterpolator::interpolateRelative(const String& base, const String& value1, const String& value2,
                                               float position)
{
    return base + (position < 0.5f ? value1 : value2);
}

String StringInterpolator::interpolateRelativeMultiply(const String& base, const String&, const String&, float)
{
    return base;
}

// ---- flags ----

WEFT_INTERPOLATOR_TYPE(BoolInterpolator, "bool")

String BoolInterpolator::interpolateAbsolute(const String& value1, const String& value2, float position)
{
    return PH::boolToString(PH::stringToBool(position < 0.5f ? value1 : value2));
}

String BoolInterpolator::interpolateRelative(const String&, const String& value1, const String& value2, float position)
{
    return interpolateAbsolute(value1, value2, position);
}

String BoolInterpolator::interpolateRelativeMultiply(const String& base, const String&, const String&, float)
{
    return base;
}

// ---- numbers ----

WEFT_INTERPOLATOR_TYPE(FloatInterpolator, "float")

String FloatInterpolator::interpolateAbsolute(const String& value1, const String& value2, float position)
{
    return PH::floatToString(lerp(PH::stringToFloat(value1), PH::stringToFloat(value2), position));
}

String FloatInterpolator::interpolateRelative(const String& base, const String& value1, const String& value2,
                                              float position)
{
    return PH::floatToString(PH::stringToFloat(base) +
                             lerp(PH::stringToFloat(value1), PH::stringToFloat(value2), position));
}

String FloatInterpolator::interpolateRelativeMultiply(const String& base, const String& value1, const String& value2,
                                                      float position)
{
    return PH::floatToString(PH::stringToFloat(base) *
                             lerp(PH::stringToFloat(value1), PH::stringToFloat(value2), position));
}

WEFT_INTERPOLATOR_TYPE(IntInterpolator, "int")

String IntInterpolator::interpolateAbsolute(const String& value1, const String& value2, float position)
{
    return PH::intToString(
        truncatedInt(lerp(float(PH::stringToInt(value1)), float(PH::stringToInt(value2)), position)));
}

String IntInterpolator::interpolateRelative(const String& base, const String& value1, const String& value2,
                                            float position)
{
    const int blended = truncatedInt(lerp(float(PH::stringToInt(value1)), float(PH::stringToInt(value2)), position));
    return PH::intToString(truncatedInt(double(PH::stringToInt(base)) + blended));
}

String IntInterpolator::interpolateRelativeMultiply(const String& base, const String& value1, const String& value2,
                                                    float position)
{
    const float factor = lerp(PH::stringToFloat(value1), PH::stringToFloat(value2), position);
    return PH::intToString(truncatedInt(double(PH::stringToInt(base)) * factor));
}

WEFT_INTERPOLATOR_TYPE(UintInterpolator, "uint")

String UintInterpolator::interpolateAbsolute(const String& value1, const String& value2, float position)
{
    return PH::uintToString(
        truncatedUint(lerp(float(PH::stringToUint(value1)), float(PH::stringToUint(value2)), position)));
}

String UintInterpolator::interpolateRelative(const String& base, const String& value1, const String& value2,
                                             float position)
{
    const unsigned blended =
        truncatedUint(lerp(float(PH::stringToUint(value1)), float(PH::stringToUint(value2)), position));
    return PH::uintToString(PH::stringToUint(base) + blended);
}

String UintInterpolator::interpolateRelativeMultiply(const String& base, const String& value1, const String& value2,
                                                     float position)
{
    const float factor = lerp(PH::stringToFloat(value1), PH::stringToFloat(value2), position);
    return PH::uintToString(truncatedUint(double(PH::stringToUint(base)) * factor));
}

#undef WEFT_INTERPOLATOR_TYPE

GuiVector<Interpolator*> createBasicInterpolators()
{
    return {new StringInterpolator(),   new FloatInterpolator(),      new IntInterpolator(),
            new UintInterpolator(),     new BoolInterpolator(),       new SizeInterpolator(),
            new PointInterpolator(),    new Vector3Interpolator(),    new RectInterpolator(),
            new ColourInterpolator(),   new ColourRectInterpolator(), new UDimInterpolator(),
            new UVector2Interpolator(), new URectInterpolator(),      new UBoxInterpolator()};
}

} // namespace Weft
