// Colours of four float channels and the four corner colours of a shaded quad. Nothing clamps the channels.
#pragma once

#include <cstdint>

namespace Weft
{

// 0xAARRGGBB.
using argb_t = uint32_t;

class colour
{
public:
    colour() : d_red(0.0f), d_green(0.0f), d_blue(0.0f), d_alpha(1.0f) {}
    colour(float red, float green, float blue, float alpha = 1.0f)
        : d_red(red), d_green(green), d_blue(blue), d_alpha(alpha)
    {
    }
    explicit colour(argb_t argb) { setARGB(argb); }

    argb_t getARGB() const;
    void setARGB(argb_t argb);
    float getAlpha() const { return d_alpha; }
    float getRed() const { return d_red; }
    float getGreen() const { return d_green; }
    float getBlue() const { return d_blue; }
    void setAlpha(float alpha) { d_alpha = alpha; }
    void set(float red, float green, float blue, float alpha)
    {
        d_red = red;
        d_green = green;
        d_blue = blue;
        d_alpha = alpha;
    }

    float getHue() const;
    float getSaturation() const;
    float getLumination() const;
    void setHSL(float hue, float saturation, float luminance, float alpha = 1.0f);
    void invertColour();
    void invertColourWithAlpha();

    colour operator+(const colour& c) const;
    colour operator-(const colour& c) const;
    colour operator*(float f) const;
    colour& operator*=(const colour& c);
    bool operator==(const colour& c) const
    {
        return d_red == c.d_red && d_green == c.d_green && d_blue == c.d_blue && d_alpha == c.d_alpha;
    }
    bool operator!=(const colour& c) const { return !(*this == c); }

    float d_red, d_green, d_blue, d_alpha;
};

class ColourRect
{
public:
    ColourRect() = default;
    explicit ColourRect(const colour& col) : d_top_left(col), d_top_right(col), d_bottom_left(col), d_bottom_right(col)
    {
    }
    ColourRect(const colour& topLeft, const colour& topRight, const colour& bottomLeft, const colour& bottomRight)
        : d_top_left(topLeft), d_top_right(topRight), d_bottom_left(bottomLeft), d_bottom_right(bottomRight)
    {
    }

    void setColours(const colour& col);
    void setAlpha(float alpha);
    void setTopAlpha(float alpha);
    void setBottomAlpha(float alpha);
    void setLeftAlpha(float alpha);
    void setRightAlpha(float alpha);
    void modulateAlpha(float factor);
    bool isMonochromatic() const;
    // Bilinear: x across, y down, both 0..1.
    colour getColourAtPoint(float x, float y) const;
    ColourRect getSubRectangle(float left, float right, float top, float bottom) const;
    ColourRect& operator*=(const ColourRect& other);
    bool operator==(const ColourRect& o) const
    {
        return d_top_left == o.d_top_left && d_top_right == o.d_top_right && d_bottom_left == o.d_bottom_left &&
               d_bottom_right == o.d_bottom_right;
    }
    bool operator!=(const ColourRect& o) const { return !(*this == o); }

    colour d_top_left, d_top_right, d_bottom_left, d_bottom_right;
};

} // namespace Weft
