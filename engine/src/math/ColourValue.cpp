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

// Four channels packed highest byte first.
uint32_t packChannels(Real first, Real second, Real third, Real fourth)
{
    return packByte(first) << 24 | packByte(second) << 16 | packByte(third) << 8 | packByte(fourth);
}

void unpackChannels(uint32_t val, Real& first, Real& second, Real& third, Real& fourth)
{
    first = unpackByte(val, 24);
    second = unpackByte(val, 16);
    third = unpackByte(val, 8);
    fourth = unpackByte(val, 0);
}

} // namespace

const ColourValue ColourValue::ZERO(0, 0, 0, 0);
const ColourValue ColourValue::Black(0, 0, 0, 1);
const ColourValue ColourValue::White(1, 1, 1, 1);

uint32_t ColourValue::getAsRGBA() const
{
    return packChannels(r, g, b, a);
}

uint32_t ColourValue::getAsARGB() const
{
    return packChannels(a, r, g, b);
}

uint32_t ColourValue::getAsBGRA() const
{
    return packChannels(b, g, r, a);
}

uint32_t ColourValue::getAsABGR() const
{
    return packChannels(a, b, g, r);
}

void ColourValue::setAsRGBA(uint32_t val)
{
    unpackChannels(val, r, g, b, a);
}

void ColourValue::setAsARGB(uint32_t val)
{
    unpackChannels(val, a, r, g, b);
}

void ColourValue::setAsBGRA(uint32_t val)
{
    unpackChannels(val, b, g, r, a);
}

void ColourValue::setAsABGR(uint32_t val)
{
    unpackChannels(val, a, b, g, r);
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
