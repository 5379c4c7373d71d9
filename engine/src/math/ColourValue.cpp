#include "vela/ColourValue.h"

#include <algorithm>
#include <ostream>

namespace Vela
{
namespace
{

// The low 8 bits of value * 255 truncated toward zero; values no integer can hold give 0.
uint32_t packByte(Real value)
{
    Real scaled = value * 255.0f;
    if (!(std::fabs(scaled) < 9.0e18f))
        return 0;
    return uint32_t(uint64_t(int64_t(scaled)) & 0xFF);
}

Real unpackByte(uint32_t val, int shift)
{
    return Real((val >> shift) & 0xFF) / 255.0f;
}

} // namespace

const ColourValue ColourValue::ZERO(0, 0, 0, 0);
const ColourValue ColourValue::Black(0, 0, 0, 1);
const ColourValue ColourValue::White(1, 1, 1, 1);

uint32_t ColourValue::getAsRGBA() const
{
    return packByte(r) << 24 | packByte(g) << 16 | packByte(b) << 8 | packByte(a);
}

uint32_t ColourValue::getAsARGB() const
{
    return packByte(a) << 24 | packByte(r) << 16 | packByte(g) << 8 | packByte(b);
}

uint32_t ColourValue::getAsBGRA() const
{
    return packByte(b) << 24 | packByte(g) << 16 | packByte(r) << 8 | packByte(a);
}

uint32_t ColourValue::getAsABGR() const
{
    return packByte(a) << 24 | packByte(b) << 16 | packByte(g) << 8 | packByte(r);
}

void ColourValue::setAsRGBA(uint32_t val)
{
    r = unpackByte(val, 24);
    g = unpackByte(val, 16);
    b = unpackByte(val, 8);
    a = unpackByte(val, 0);
}

void ColourValue::setAsARGB(uint32_t val)
{
    a = unpackByte(val, 24);
    r = unpackByte(val, 16);
    g = unpackByte(val, 8);
    b = unpackByte(val, 0);
}

void ColourValue::setAsBGRA(uint32_t val)
{
    b = unpackByte(val, 24);
    g = unpackByte(val, 16);
    r = unpackByte(val, 8);
    a = unpackByte(val, 0);
}

void ColourValue::setAsABGR(uint32_t val)
{
    a = unpackByte(val, 24);
    b = unpackByte(val, 16);
    g = unpackByte(val, 8);
    r = unpackByte(val, 0);
}

void ColourValue::setHSB(Real hue, Real saturation, Real brightness)
{
    if (!std::isfinite(hue))
        hue = 0.0f;
    else if (hue > 1.0f)
        hue -= std::floor(hue);
    else if (hue < 0.0f)
        hue += std::ceil(-hue);
    saturation = std::min(1.0f, std::max(0.0f, saturation));
    brightness = std::min(1.0f, std::max(0.0f, brightness));
    if (brightness == 0.0f)
    {
        r = g = b = 0.0f;
        return;
    }
    if (saturation == 0.0f)
    {
        r = g = b = brightness;
        return;
    }
    Real hueDomain = hue * 6.0f;
    if (hueDomain >= 6.0f)
        hueDomain = 0.0f;
    unsigned short domain = static_cast<unsigned short>(hueDomain);
    Real f1 = brightness * (1 - saturation);
    Real f2 = brightness * (1 - saturation * (hueDomain - domain));
    Real f3 = brightness * (1 - saturation * (1 - (hueDomain - domain)));
    switch (domain)
    {
    case 0:
        r = brightness, g = f3, b = f1;
        break;
    case 1:
        r = f2, g = brightness, b = f1;
        break;
    case 2:
        r = f1, g = brightness, b = f3;
        break;
    case 3:
        r = f1, g = f2, b = brightness;
        break;
    case 4:
        r = f3, g = f1, b = brightness;
        break;
    default:
        r = brightness, g = f1, b = f2;
        break;
    }
}

std::ostream& operator<<(std::ostream& os, const ColourValue& c)
{
    return os << "ColourValue(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

} // namespace Vela
