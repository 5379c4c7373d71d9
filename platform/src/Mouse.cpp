// Mouse events to Win32 mouse messages: capture, double clicks, the wheel, and the capture calls.
#include "Input.h"

#include "plat/clock.h"
#include "plat/error.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace plat
{

namespace detail
{

namespace
{

constexpr int kDoubleClickWidth = 4; // SM_CXDOUBLECLK, SM_CYDOUBLECLK
constexpr int kDoubleClickHeight = 4;

LPARAM packPoint(int x, int y)
{
    return static_cast<LPARAM>(MAKELONG(static_cast<WORD>(x), static_cast<WORD>(y)));
}

WPARAM mouseKeys(const InputState& s)
{
    static constexpr std::pair<int, WPARAM> kKeys[] = {
        {VK_LBUTTON, MK_LBUTTON},   {VK_RBUTTON, MK_RBUTTON}, {VK_MBUTTON, MK_MBUTTON}, {VK_XBUTTON1, MK_XBUTTON1},
        {VK_XBUTTON2, MK_XBUTTON2}, {VK_SHIFT, MK_SHIFT},     {VK_CONTROL, MK_CONTROL}};
    WPARAM mk = 0;
    for (const auto& [vk, flag] : kKeys)
        if (s.async[vk] & 0x80)
            mk |= flag;
    return mk;
}

struct Where
{
    HWND target = nullptr; // null: the event reaches no window
    POINT client;
    POINT screen;
};

// Where a pointer event at (x, y) of window lands: the capture window, or window itself when the point lies
// in its client area and the window is enabled.
Where locate(Window& window, int x, int y, HWND capture)
{
    RECT r;
    DWORD style;
    {
        std::lock_guard lock(window.m);
        r = window.rect;
        style = window.style;
    }
    Where where;
    where.screen = POINT{r.left + x, r.top + y};
    if (capture)
    {
        POINT p = where.screen;
        if (screenToClient(capture, &p))
        {
            where.target = capture;
            where.client = p;
        }
        return where;
    }
    if (x < 0 || y < 0 || x >= r.right - r.left || y >= r.bottom - r.top || (style & WS_DISABLED))
        return where;
    where.target = window.hwnd;
    where.client = POINT{x, y};
    return where;
}

HWND captureWindow()
{
    return withInput([](InputState& s) { return s.capture; });
}

bool wantsDoubleClicks(HWND hwnd)
{
    std::shared_ptr<Window> w = findWindow(hwnd, false);
    return w && (w->cls->style & CS_DBLCLKS);
}

} // namespace

void translateMouseMove(Window& window, int x, int y)
{
    const Where where = locate(window, x, y, captureWindow());
    InputState& s = inputState();
    WPARAM mk;
    {
        std::lock_guard lock(s.m);
        s.cursor = where.screen;
        mk = mouseKeys(s);
    }
    if (where.target)
        postInput(where.target, WM_MOUSEMOVE, mk, packPoint(where.client.x, where.client.y));
}

void translateMouseButton(Window& window, MouseButton button, bool down, int x, int y)
{
    static constexpr int kVk[] = {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON, VK_XBUTTON1, VK_XBUTTON2};
    static constexpr UINT kDown[] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN, WM_XBUTTONDOWN, WM_XBUTTONDOWN};
    const int index = static_cast<int>(button);
    const int vk = kVk[index];
    const Where where = locate(window, x, y, captureWindow());

    // A press on an inactive window activates it first, as a click does.
    if (down && where.target)
    {
        const HWND top = topLevelOf(where.target);
        if (top && getForegroundWindow() != top)
            activate(top, WA_CLICKACTIVE, false);
    }

    InputState& s = inputState();
    const DWORD now = tickCount();
    UINT message = 0;
    WPARAM wParam;
    {
        std::lock_guard lock(s.m);
        s.cursor = where.screen;
        if (down)
        {
            if (!(s.async[vk] & 0x80))
            {
                s.async[vk] ^= 0x01;
                s.asyncPressed[vk] = 1;
            }
            s.async[vk] |= 0x80;
        }
        else
            s.async[vk] &= static_cast<BYTE>(~0x80);
        wParam = mouseKeys(s);
        if (button == MouseButton::X1 || button == MouseButton::X2)
            wParam |= WPARAM{button == MouseButton::X1 ? XBUTTON1 : XBUTTON2} << 16;
        if (!where.target)
            return;
        if (!down)
            message = kDown[index] + 1;
        else
        {
            const InputState::Click& last = s.lastClick;
            const bool second = last.hwnd == where.target && last.button == index &&
                                now - last.time <= s.doubleClickTime &&
                                std::abs(where.screen.x - last.pt.x) <= kDoubleClickWidth / 2 &&
                                std::abs(where.screen.y - last.pt.y) <= kDoubleClickHeight / 2;
            if (second && wantsDoubleClicks(where.target))
            {
                message = kDown[index] + 2;
                s.lastClick = InputState::Click{}; // a third press starts over
            }
            else
            {
                message = kDown[index];
                s.lastClick = InputState::Click{where.target, index, now, where.screen};
            }
        }
    }
    postInput(where.target, message, wParam, packPoint(where.client.x, where.client.y));
}

void translateWheel(Window& window, int ticks, bool horizontal)
{
    if (ticks == 0)
        return;
    InputState& s = inputState();
    HWND target;
    WPARAM mk;
    POINT cursor;
    {
        std::lock_guard lock(s.m);
        // The wheel goes to the focus window, as on Win32, wherever the pointer is.
        target = s.focus ? s.focus : s.active ? s.active : window.hwnd;
        mk = mouseKeys(s);
        cursor = s.cursor;
    }
    const int delta = std::clamp(ticks, -273, 273) * WHEEL_DELTA; // a 16-bit signed high word
    postInput(target, horizontal ? WM_MOUSEHWHEEL : WM_MOUSEWHEEL,
              mk | (static_cast<WPARAM>(static_cast<WORD>(delta)) << 16), packPoint(cursor.x, cursor.y));
}

} // namespace detail

using detail::inputState;
using detail::InputState;

HWND setCapture(HWND hwnd)
{
    std::shared_ptr<detail::Window> w = detail::findWindow(hwnd);
    if (!w)
        return nullptr;
    const HWND previous = detail::withInput([&](InputState& s) { return std::exchange(s.capture, hwnd); });
    if (previous && previous != hwnd)
        sendMessage(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
    if (WindowBackend* b = detail::backend())
        if (std::shared_ptr<detail::Window> top = detail::findWindow(detail::topLevelOf(hwnd), false))
            if (const uintptr_t native = detail::nativeOf(*top))
                b->setNativeCapture(native, true);
    return previous;
}

BOOL releaseCapture()
{
    const HWND previous = detail::withInput([](InputState& s) { return std::exchange(s.capture, nullptr); });
    if (!previous)
        return TRUE;
    sendMessage(previous, WM_CAPTURECHANGED, 0, 0);
    if (WindowBackend* b = detail::backend())
        b->setNativeCapture(0, false);
    return TRUE;
}

HWND getCapture()
{
    return detail::captureWindow();
}

} // namespace plat
