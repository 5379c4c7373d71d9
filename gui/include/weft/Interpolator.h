// Interpolators blend two textual property values by a factor from 0 to 1, absolutely or combined with a base
// value (added or multiplied); one basic interpolator per value type, chosen by its type name.
#pragma once

#include "weft/Base.h"
#include "weft/String.h"

namespace Weft
{

class Interpolator : public GuiAllocatedObject
{
public:
    virtual ~Interpolator() = default;
    virtual const String& getType() const = 0;
    // The value at position between value1 (0) and value2 (1).
    virtual String interpolateAbsolute(const String& value1, const String& value2, float position) = 0;
    // base combined additively with that value.
    virtual String interpolateRelative(const String& base, const String& value1, const String& value2,
                                       float position) = 0;
    // base scaled by the factor value1 and value2 give at that position.
    virtual String interpolateRelativeMultiply(const String& base, const String& value1, const String& value2,
                                               float position) = 0;
};

#define WEFT_BASIC_INTERPOLATOR(Name)                                                                                  \
    class Name : public Interpolator                                                                                   \
    {                                                                                                                  \
    public:                                                                                                            \
        const String& getType() const override;                                                                        \
        String interpolateAbsolute(const String& value1, const String& value2, float position) override;               \
        String interpolateRelative(const String& base, const String& value1, const String& value2,                     \
                                   float position) override;                                                           \
        String interpolateRelativeMultiply(const String& base, const String& value1, const String& value2,             \
                                           float position) override;                                                   \
    }

// "String", "float", "int", "uint", "bool", "Size", "Point", "Vector3", "Rect", "colour", "ColourRect", "UDim",
// "UVector2", "URect", "UBox".
WEFT_BASIC_INTERPOLATOR(StringInterpolator);
WEFT_BASIC_INTERPOLATOR(FloatInterpolator);
WEFT_BASIC_INTERPOLATOR(IntInterpolator);
WEFT_BASIC_INTERPOLATOR(UintInterpolator);
WEFT_BASIC_INTERPOLATOR(BoolInterpolator);
WEFT_BASIC_INTERPOLATOR(SizeInterpolator);
WEFT_BASIC_INTERPOLATOR(PointInterpolator);
WEFT_BASIC_INTERPOLATOR(Vector3Interpolator);
WEFT_BASIC_INTERPOLATOR(RectInterpolator);
WEFT_BASIC_INTERPOLATOR(ColourInterpolator);
WEFT_BASIC_INTERPOLATOR(ColourRectInterpolator);
WEFT_BASIC_INTERPOLATOR(UDimInterpolator);
WEFT_BASIC_INTERPOLATOR(UVector2Interpolator);
WEFT_BASIC_INTERPOLATOR(URectInterpolator);
WEFT_BASIC_INTERPOLATOR(UBoxInterpolator);

#undef WEFT_BASIC_INTERPOLATOR

// The fifteen basic interpolators, in the order the animation manager registers them.
GuiVector<Interpolator*> createBasicInterpolators();

} // namespace Weft
