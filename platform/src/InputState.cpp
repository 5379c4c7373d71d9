#include "Input.h"

#include "plat/clock.h"
#include "plat/error.h"

namespace plat
{

namespace detail
{

InputState& inputState()
{
    static auto* s = new InputState;
    return *s;
}

std::atomic<bool> inputPending{false};

bool postInput(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    MSG msg{hwnd, message, wParam, lParam, tickCount(), {}};
    {
        InputState& s = inputState();
        std::lock_guard lock(s.m);
        msg.pt = s.cursor;
    }
    return postInputMessage(msg) != FALSE;
}

void forgetWindow(HWND hwnd)
{
    InputState& s = inputState();
    std::lock_guard lock(s.m);
    if (s.focus == hwnd)
        s.focus = nullptr;
    if (s.active == hwnd)
    {
        s.active = nullptr;
        s.appActive = false;
    }
    if (s.capture == hwnd)
        s.capture = nullptr;
    if (s.imeTarget == hwnd)
    {
        s.imeTarget = nullptr;
        s.composing = false;
        s.compositionEndPending = false;
        s.composition.clear();
    }
    if (s.lastClick.hwnd == hwnd)
        s.lastClick = InputState::Click{};
}

HWND topLevelOf(HWND hwnd)
{
    for (int depth = 0; hwnd && depth < 64; ++depth)
    {
        std::shared_ptr<Window> w = findWindow(hwnd, false);
        if (!w)
            return nullptr;
        std::lock_guard lock(w->m);
        if (!(w->style & WS_CHILD) || !w->parent)
            return hwnd;
        hwnd = w->parent;
    }
    return hwnd;
}

namespace
{

// The offset of hwnd's client area from the screen's origin.
bool clientOrigin(HWND hwnd, POINT& origin)
{
    origin = POINT{};
    std::shared_ptr<Window> w = findWindow(hwnd);
    if (!w)
        return false;
    for (int depth = 0; w && depth < 64; ++depth)
    {
        HWND parent;
        DWORD style;
        {
            std::lock_guard lock(w->m);
            origin.x += w->rect.left;
            origin.y += w->rect.top;
            parent = w->parent;
            style = w->style;
        }
        if (!(style & WS_CHILD) || !parent)
            break;
        w = findWindow(parent, false);
    }
    return true;
}

} // namespace

} // namespace detail

using detail::inputState;
using detail::InputState;

SHORT getAsyncKeyState(int vk)
{
    if (vk < 0 || vk > 255)
        return 0;
    InputState& s = inputState();
    std::lock_guard lock(s.m);
    unsigned v = (s.async[vk] & 0x80) ? 0x8000u : 0u;
    if (s.asyncPressed[vk])
        v |= 1;
    s.asyncPressed[vk] = 0;
    return static_cast<SHORT>(v);
}

SHORT getKeyState(int vk)
{
    if (vk < 0 || vk > 255)
        return 0;
    InputState& s = inputState();
    std::lock_guard lock(s.m);
    unsigned v = (s.sync[vk] & 0x80) ? 0xFF80u : 0u;
    if (s.sync[vk] & 0x01)
        v |= 1;
    return static_cast<SHORT>(v);
}

BOOL getKeyboardState(BYTE* state)
{
    if (!state)
    {
        setLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    InputState& s = inputState();
    std::lock_guard lock(s.m);
    std::copy(std::begin(s.sync), std::end(s.sync), state);
    return TRUE;
}

BOOL getCursorPos(POINT* point)
{
    if (!point)
    {
        setLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *point = detail::withInput([](InputState& s) { return s.cursor; });
    return TRUE;
}

BOOL setCursorPos(int x, int y)
{
    detail::withInput([&](InputState& s) { s.cursor = POINT{x, y}; });
    if (WindowBackend* b = detail::backend())
        b->setNativeCursorPos(x, y);
    return TRUE;
}

BOOL clientToScreen(HWND hwnd, POINT* point)
{
    POINT origin;
    if (!point || !detail::clientOrigin(hwnd, origin))
        return FALSE;
    point->x += origin.x;
    point->y += origin.y;
    return TRUE;
}

BOOL screenToClient(HWND hwnd, POINT* point)
{
    POINT origin;
    if (!point || !detail::clientOrigin(hwnd, origin))
        return FALSE;
    point->x -= origin.x;
    point->y -= origin.y;
    return TRUE;
}

UINT getDoubleClickTime()
{
    return detail::withInput([](InputState& s) { return s.doubleClickTime; });
}

BOOL setDoubleClickTime(UINT milliseconds)
{
    detail::withInput([&](InputState& s) { s.doubleClickTime = milliseconds ? milliseconds : 500; });
    return TRUE;
}

} // namespace plat
