// Conversion between a window's own pixel coordinates and screen coordinates. A window's base position is where
// its left and top lie on screen, in whole pixels.
#pragma once

#include "weft/UDim.h"
#include "weft/Vector.h"

namespace Weft
{

class Window;

class CoordConverter
{
public:
    static float windowToScreenX(const Window& window, const UDim& x);
    static float windowToScreenX(const Window& window, float x);
    static float windowToScreenY(const Window& window, const UDim& y);
    static float windowToScreenY(const Window& window, float y);
    static Vector2 windowToScreen(const Window& window, const UVector2& vec);
    static Vector2 windowToScreen(const Window& window, const Vector2& vec);
    static Rect windowToScreen(const Window& window, const URect& rect);
    static Rect windowToScreen(const Window& window, const Rect& rect);
    static float screenToWindowX(const Window& window, const UDim& x);
    static float screenToWindowX(const Window& window, float x);
    static float screenToWindowY(const Window& window, const UDim& y);
    static float screenToWindowY(const Window& window, float y);
    static Vector2 screenToWindow(const Window& window, const UVector2& vec);
    static Vector2 screenToWindow(const Window& window, const Vector2& vec);
    static Rect screenToWindow(const Window& window, const URect& rect);
    static Rect screenToWindow(const Window& window, const Rect& rect);
    static float getBaseXValue(const Window& window);
    static float getBaseYValue(const Window& window);
    static Vector2 getBaseValue(const Window& window) { return Vector2(getBaseXValue(window), getBaseYValue(window)); }

private:
    // The display size of the window's target root.
    static Size getDisplaySize(const Window& window);
};

} // namespace Weft
