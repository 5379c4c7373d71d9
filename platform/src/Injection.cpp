// Input injected as a desktop would deliver it: the same translation as the desktop backend's events.
#include "Input.h"

namespace plat
{

namespace
{

template <typename F>
BOOL withWindow(HWND hwnd, F&& f)
{
    std::shared_ptr<detail::Window> w = detail::findWindow(hwnd);
    if (!w)
        return FALSE;
    f(*w);
    return TRUE;
}

} // namespace

BOOL injectMouseMove(HWND hwnd, int x, int y)
{
    return withWindow(hwnd, [&](detail::Window& w) { detail::translateMouseMove(w, x, y); });
}

BOOL injectMouseButton(HWND hwnd, MouseButton button, bool down, int x, int y)
{
    return withWindow(hwnd, [&](detail::Window& w) { detail::translateMouseButton(w, button, down, x, y); });
}

BOOL injectMouseWheel(HWND hwnd, int ticks, bool horizontal)
{
    return withWindow(hwnd, [&](detail::Window& w) { detail::translateWheel(w, ticks, horizontal); });
}

BOOL injectKey(Key key, bool down)
{
    detail::translateKey(static_cast<uint16_t>(key), 0, down, -1);
    return TRUE;
}

BOOL injectText(std::string_view utf8)
{
    detail::translateText(utf8);
    return TRUE;
}

BOOL injectComposition(std::string_view utf8, int cursor)
{
    detail::translateComposition(utf8, cursor);
    return TRUE;
}

BOOL injectCloseButton(HWND hwnd)
{
    return withWindow(hwnd, [](detail::Window& w) { detail::translateClose(w); });
}

BOOL injectFocus(HWND hwnd)
{
    if (hwnd)
        return withWindow(hwnd, [](detail::Window& w) { detail::translateFocusGained(w); });
    if (std::shared_ptr<detail::Window> active = detail::findWindow(getActiveWindow(), false))
        detail::translateFocusLost(*active);
    return TRUE;
}

BOOL injectMinimized(HWND hwnd, bool minimized)
{
    return withWindow(hwnd, [&](detail::Window& w) { detail::noteMinimized(w, minimized); });
}

BOOL injectBounds(HWND hwnd, const RECT& bounds)
{
    return withWindow(hwnd, [&](detail::Window& w) { detail::noteBounds(w, bounds); });
}

BOOL injectExpose(HWND hwnd)
{
    return withWindow(hwnd, [](detail::Window& w) { detail::translateExpose(w); });
}

} // namespace plat
