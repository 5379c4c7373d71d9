#include "weft/Colour.h"

#include <algorithm>

namespace Weft
{

namespace
{
// One channel as a byte; channels outside 0 to 1 (sums and products of colours) are kept to the byte's range.
argb_t channelByte(float channel)
{
    if (!(channel > 0.0f))
        return 0;
    return channel >= 1.0f ? 255 : argb_t(channel * 255);
}
} // namespace

argb_t colour::getARGB() const
{
    return (channelByte(d_alpha) << 24) | (channelByte(d_red) << 16) | (channelByte(d_green) << 8) |
           channelByte(d_blue);
}

void colour::setARGB(argb_t argb)
{
    d_alpha = float((argb >> 24) & 0xFF) / 255.0f;
    d_red = float((argb >> 16) & 0xFF) / 255.0f;
    d_green = float((argb >> 8) & 0xFF) / 255.0f;
    d_blue = float(argb & 0xFF) / 255.0f;
}

float colour::getHue() const
{
    const float max = std::max({d_red, d_green, d_blue});
    const float min = std::min({d_red, d_green, d_blue});
    if (max == min)
        return 0.0f;
    float h;
    if (max == d_red)
        h = (d_green - d_blue) / (max - min);
    else if (max == d_green)
        h = 2.0f + (d_blue - d_red) / (max - min);
    else
        h = 4.0f + (d_red - d_green) / (max - min);
    float hue = h / 6.0f;
    if (hue < 0.0f)
        hue += 1.0f;
    return hue;
}

float colour::getSaturation() const
{
    const float max = std::max({d_red, d_green, d_blue});
    const float min = std::min({d_red, d_green, d_blue});
    if (max == min)
        return 0.0f;
    if ((max + min) / 2.0f < 0.5f)
        return (max - min) / (max + min);
    return (max - min) / (2.0f - max - min);
}

float colour::getLumination() const
{
    const float max = std::max({d_red, d_green, d_blue});
    const float min = std::min({d_red, d_green, d_blue});
    return (max + min) / 2.0f;
}

void colour::setHSL(float hue, float saturation, float luminance, float alpha)
{
    d_alpha = alpha;
    if (saturation == 0.0f)
    {
        d_red = d_green = d_blue = luminance;
        return;
    }
    const float t2 =
        luminance < 0.5f ? luminance * (1.0f + saturation) : luminance + saturation - luminance * saturation;
    const float t1 = 2.0f * luminance - t2;
    const float third = 1.0f / 3.0f;
    const float twoThirds = 2.0f / 3.0f;
    auto channel = [&](float t)
    {
        if (t < 0.0f)
            t += 1.0f;
        if (t > 1.0f)
            t -= 1.0f;
        if (6.0f * t < 1.0f)
            return t1 + (t2 - t1) * 6.0f * t;
        if (2.0f * t < 1.0f)
            return t2;
        if (3.0f * t < 2.0f)
            return t1 + (t2 - t1) * (twoThirds - t) * 6.0f;
        return t1;
    };
    d_red = channel(hue + third);
    d_green = channel(hue);
    d_blue = channel(hue - third);
}

void colour::invertColour()
{
    d_red = 1.0f - d_red;
    d_green = 1.0f - d_green;
    d_blue = 1.0f - d_blue;
}

void colour::invertColourWithAlpha()
{
    invertColour();
    d_alpha = 1.0f - d_alpha;
}

colour colour::operator+(const colour& c) const
{
    return colour(d_red + c.d_red, d_green + c.d_green, d_blue + c.d_blue, d_alpha + c.d_alpha);
}

colour colour::operator-(const colour& c) const
{
    return colour(d_red - c.d_red, d_green - c.d_green, d_blue - c.d_blue, d_alpha - c.d_alpha);
}

colour colour::operator*(float f) const
{
    return colour(d_red * f, d_green * f, d_blue * f, d_alpha * f);
}

colour& colour::operator*=(const colour& c)
{
    d_red *= c.d_red;
    d_green *= c.d_green;
    d_blue *= c.d_blue;
    d_alpha *= c.d_alpha;
    return *this;
}

void ColourRect::setColours(const colour& col)
{
    d_top_left = d_top_right = d_bottom_left = d_bottom_right = col;
}

void ColourRect::setAlpha(float alpha)
{
    d_top_left.d_alpha = d_top_right.d_alpha = d_bottom_left.d_alpha = d_bottom_right.d_alpha = alpha;
}

void ColourRect::setTopAlpha(float alpha)
{
    d_top_left.d_alpha = d_top_right.d_alpha = alpha;
}

void ColourRect::setBottomAlpha(float alpha)
{
    d_bottom_left.d_alpha = d_bottom_right.d_alpha = alpha;
}

void ColourRect::setLeftAlpha(float alpha)
{
    d_top_left.d_alpha = d_bottom_left.d_alpha = alpha;
}

void ColourRect::setRightAlpha(float alpha)
{
    d_top_right.d_alpha = d_bottom_right.d_alpha = alpha;
}

void ColourRect::modulateAlpha(float factor)
{
    d_top_left.d_alpha *= factor;
    d_top_right.d_alpha *= factor;
    d_bottom_left.d_alpha *= factor;
    d_bottom_right.d_alpha *= factor;
}

bool ColourRect::isMonochromatic() const
{
    return d_top_left == d_top_right && d_top_left == d_bottom_left && d_top_left == d_bottom_right;
}

colour ColourRect::getColourAtPoint(float x, float y) const
{
    const colour top = d_top_left + (d_top_right - d_top_left) * x;
    const colour bottom = d_bottom_left + (d_bottom_right - d_bottom_left) * x;
    return top + (bottom - top) * y;
}

ColourRect ColourRect::getSubRectangle(float left, float right, float top, float bottom) const
{
    return ColourRect(getColourAtPoint(left, top), getColourAtPoint(right, top), getColourAtPoint(left, bottom),
                      getColourAtPoint(right, bottom));
}

ColourRect& ColourRect::operator*=(const ColourRect& other)
{
    d_top_left *= other.d_top_left;
    d_top_right *= other.d_top_right;
    d_bottom_left *= other.d_bottom_left;
    d_bottom_right *= other.d_bottom_right;
    return *this;
}

} // namespace Weft
