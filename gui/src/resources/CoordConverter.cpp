#include "weft/CoordConverter.h"

#include "weft/TargetRoot.h"
#include "weft/Window.h"

namespace Weft
{

Size CoordConverter::getDisplaySize(const Window& window)
{
    TargetRoot* root = window.getSystem();
    return root ? root->getTargetAreaSize() : Size(0, 0);
}

float CoordConverter::getBaseXValue(const Window& window)
{
    const Window* parent = window.getParent();
    const Rect ref = parent ? parent->getChildWindowContentArea(window.isNonClientWindow())
                            : Rect(Vector2(0, 0), getDisplaySize(window));
    const float width = ref.getWidth();
    float base = ref.d_left + window.getArea().d_min.d_x.asAbsolute(width);
    switch (window.getHorizontalAlignment())
    {
    case HA_CENTRE:
        base += (width - window.getPixelSize().d_width) * 0.5f;
        break;
    case HA_RIGHT:
        base += width - window.getPixelSize().d_width;
        break;
    default:
        break;
    }
    return PixelAligned(base);
}

float CoordConverter::getBaseYValue(const Window& window)
{
    const Window* parent = window.getParent();
    const Rect ref = parent ? parent->getChildWindowContentArea(window.isNonClientWindow())
                            : Rect(Vector2(0, 0), getDisplaySize(window));
    const float height = ref.getHeight();
    float base = ref.d_top + window.getArea().d_min.d_y.asAbsolute(height);
    switch (window.getVerticalAlignment())
    {
    case VA_CENTRE:
        base += (height - window.getPixelSize().d_height) * 0.5f;
        break;
    case VA_BOTTOM:
        base += height - window.getPixelSize().d_height;
        break;
    default:
        break;
    }
    return PixelAligned(base);
}

float CoordConverter::windowToScreenX(const Window& window, const UDim& x)
{
    return getBaseXValue(window) + x.asAbsolute(window.getPixelSize().d_width);
}

float CoordConverter::windowToScreenX(const Window& window, float x)
{
    return getBaseXValue(window) + x;
}

float CoordConverter::windowToScreenY(const Window& window, const UDim& y)
{
    return getBaseYValue(window) + y.asAbsolute(window.getPixelSize().d_height);
}

float CoordConverter::windowToScreenY(const Window& window, float y)
{
    return getBaseYValue(window) + y;
}

Vector2 CoordConverter::windowToScreen(const Window& window, const UVector2& vec)
{
    return getBaseValue(window) + vec.asAbsolute(window.getPixelSize());
}

Vector2 CoordConverter::windowToScreen(const Window& window, const Vector2& vec)
{
    return getBaseValue(window) + vec;
}

Rect CoordConverter::windowToScreen(const Window& window, const URect& rect)
{
    Rect r = rect.asAbsolute(window.getPixelSize());
    return r.offset(getBaseValue(window));
}

Rect CoordConverter::windowToScreen(const Window& window, const Rect& rect)
{
    Rect r(rect);
    return r.offset(getBaseValue(window));
}

float CoordConverter::screenToWindowX(const Window& window, const UDim& x)
{
    return x.asAbsolute(getDisplaySize(window).d_width) - getBaseXValue(window);
}

float CoordConverter::screenToWindowX(const Window& window, float x)
{
    return x - getBaseXValue(window);
}

float CoordConverter::screenToWindowY(const Window& window, const UDim& y)
{
    return y.asAbsolute(getDisplaySize(window).d_height) - getBaseYValue(window);
}

float CoordConverter::screenToWindowY(const Window& window, float y)
{
    return y - getBaseYValue(window);
}

Vector2 CoordConverter::screenToWindow(const Window& window, const UVector2& vec)
{
    return vec.asAbsolute(getDisplaySize(window)) - getBaseValue(window);
}

Vector2 CoordConverter::screenToWindow(const Window& window, const Vector2& vec)
{
    return vec - getBaseValue(window);
}

Rect CoordConverter::screenToWindow(const Window& window, const URect& rect)
{
    const Vector2 base = getBaseValue(window);
    Rect r = rect.asAbsolute(getDisplaySize(window));
    return r.offset(Vector2(-base.d_x, -base.d_y));
}

Rect CoordConverter::screenToWindow(const Window& window, const Rect& rect)
{
    const Vector2 base = getBaseValue(window);
    Rect r(rect);
    return r.offset(Vector2(-base.d_x, -base.d_y));
}

} // namespace Weft
