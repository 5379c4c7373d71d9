// Colours of four reals (r, g, b, a), packed to and from 32-bit integers in four byte orders.
#pragma once

#include "vela/Math.h"

#include <cstddef>
#include <cstdint>
#include <iosfwd>

namespace Vela
{

class ColourValue
{
public:
    Real r, g, b, a;

    explicit constexpr ColourValue(Real red = 1.0f, Real green = 1.0f, Real blue = 1.0f, Real alpha = 1.0f)
        : r(red), g(green), b(blue), a(alpha)
    {
    }

    Real operator[](size_t i) const { return (&r)[i]; }
    Real& operator[](size_t i) { return (&r)[i]; }
    Real* ptr() { return &r; }
    const Real* ptr() const { return &r; }

    // Exact comparison of all four components.
    bool operator==(const ColourValue& c) const { return r == c.r && g == c.g && b == c.b && a == c.a; }
    bool operator!=(const ColourValue& c) const { return !(*this == c); }

    // Each component is the low 8 bits of component * 255 truncated toward zero (not rounded, not clamped).
    uint32_t getAsRGBA() const;
    uint32_t getAsARGB() const;
    uint32_t getAsBGRA() const;
    uint32_t getAsABGR() const;
    // Each byte of the order divided by 255.
    void setAsRGBA(uint32_t val);
    void setAsARGB(uint32_t val);
    void setAsBGRA(uint32_t val);
    void setAsABGR(uint32_t val);

    // Hue wraps into [0, 1), saturation and brightness clamp to [0, 1]; alpha stays.
    void setHSB(Real hue, Real saturation, Real brightness);

    static const ColourValue ZERO;
    static const ColourValue Black;
    static const ColourValue White;
};

std::ostream& operator<<(std::ostream& os, const ColourValue& c);

} // namespace Vela
