// Activation and keyboard focus in the Win32 order, and the desktop's window events.
#include "Input.h"

#include "plat/error.h"

#include <algorithm>
#include <utility>

namespace plat
{

namespace detail
{

namespace
{

// WM_ACTIVATEAPP to every top-level window of the thread that owns `of`.
void activateApp(HWND of, bool active)
{
    std::shared_ptr<Window> reference = findWindow(of, false);
    if (!reference)
        return;
    const DWORD thread = reference->threadId;
    std::vector<std::pair<uint64_t, HWND>> targets; // in creation order
    forEachWindow(
        [&](const std::shared_ptr<Window>& w)
        {
            if (w->topLevel && w->threadId == thread)
                targets.emplace_back(w->serial, w->hwnd);
        });
    std::sort(targets.begin(), targets.end());
    for (const auto& [serial, h] : targets)
        sendMessage(h, WM_ACTIVATEAPP, active ? TRUE : FALSE, 0);
}

bool isMinimized(HWND hwnd)
{
    return isIconic(hwnd) != FALSE;
}

} // namespace

void activate(HWND hwnd, WORD how, bool toNative)
{
    InputState& s = inputState();
    HWND previous;
    bool wasAppActive;
    HWND previousFocus = nullptr;
    bool unchanged = false;
    {
        std::lock_guard lock(s.m);
        previous = s.active;
        wasAppActive = s.appActive;
        if (!hwnd)
        {
            if (!previous && !wasAppActive)
                return;
            s.active = nullptr;
            s.appActive = false;
            previousFocus = s.focus;
            s.focus = nullptr;
        }
        else
        {
            if (previous == hwnd && wasAppActive)
                unchanged = true;
            else
            {
                s.active = hwnd;
                s.appActive = true;
            }
        }
    }
    auto tellDesktop = [&]
    {
        if (toNative)
            if (std::shared_ptr<Window> w = findWindow(hwnd, false))
                if (const uintptr_t native = nativeOf(*w))
                    if (WindowBackend* b = backend())
                        b->activateNativeWindow(native);
    };
    if (unchanged)
    {
        tellDesktop(); // already the active window: only the desktop may need telling
        return;
    }
    if (!hwnd)
    {
        // The process loses the desktop's focus: WM_ACTIVATE, WM_ACTIVATEAPP, then WM_KILLFOCUS.
        if (previous)
        {
            sendMessage(previous, WM_ACTIVATE, WA_INACTIVE, 0);
            activateApp(previous, false);
        }
        if (previousFocus)
            sendMessage(previousFocus, WM_KILLFOCUS, 0, 0);
        return;
    }
    if (!wasAppActive)
        activateApp(hwnd, true);
    if (previous && previous != hwnd)
        sendMessage(previous, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(hwnd));
    const WPARAM minimized = isMinimized(hwnd) ? 1 : 0;
    sendMessage(hwnd, WM_ACTIVATE, MAKELONG(how, static_cast<WORD>(minimized)), reinterpret_cast<LPARAM>(previous));
    // The focus stays only inside the active window; the default procedure moved it there already.
    HWND stale = getFocus();
    if (stale && topLevelOf(stale) != hwnd)
    {
        std::lock_guard lock(s.m);
        if (s.focus == stale && s.active == hwnd)
            s.focus = nullptr;
        else
            stale = nullptr;
    }
    else
        stale = nullptr;
    if (stale)
        sendMessage(stale, WM_KILLFOCUS, 0, 0);
    tellDesktop();
}

void translateFocusGained(Window& window)
{
    withInput([](InputState& s) { s.focusLossPending = false; });
    activate(window.hwnd, WA_ACTIVE, false);
}

void translateFocusLost(Window& window)
{
    InputState& s = inputState();
    std::lock_guard lock(s.m);
    if (s.active != window.hwnd)
        return; // a late report about a window that is no longer active
    s.focusLossPending = true;
    inputPending.store(true, std::memory_order_release);
}

void translateClose(Window& window)
{
    POINT cursor;
    getCursorPos(&cursor);
    postInput(window.hwnd, WM_SYSCOMMAND, SC_CLOSE,
              static_cast<LPARAM>(MAKELONG(static_cast<WORD>(cursor.x), static_cast<WORD>(cursor.y))));
}

void translateExpose(Window& window)
{
    invalidateRect(window.hwnd, nullptr, FALSE);
}

void flushInput()
{
    inputPending.store(false, std::memory_order_release);
    endPendingComposition();
    if (withInput([](InputState& s) { return std::exchange(s.focusLossPending, false); }))
        activate(nullptr, WA_INACTIVE, false);
}

} // namespace detail

using detail::inputState;
using detail::InputState;

HWND setFocus(HWND hwnd)
{
    const HWND before = getFocus(); // the answer, even when activating moves the focus first
    if (hwnd)
    {
        if (!detail::findWindow(hwnd))
            return nullptr;
        const HWND top = detail::topLevelOf(hwnd);
        if (top && getForegroundWindow() != top)
            detail::activate(top, WA_ACTIVE, true);
    }
    HWND previous;
    {
        InputState& s = inputState();
        std::lock_guard lock(s.m);
        previous = s.focus;
        if (previous == hwnd)
            return before;
        s.focus = hwnd;
    }
    if (previous)
        sendMessage(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    if (hwnd)
        sendMessage(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
    return before;
}

HWND getFocus()
{
    return detail::withInput([](InputState& s) { return s.focus; });
}

HWND setActiveWindow(HWND hwnd)
{
    const HWND previous = getActiveWindow();
    if (!hwnd)
    {
        detail::activate(nullptr, WA_INACTIVE, false);
        return previous;
    }
    std::shared_ptr<detail::Window> w = detail::findWindow(hwnd);
    if (!w)
        return nullptr;
    if (!w->topLevel)
    {
        setLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    detail::activate(hwnd, WA_ACTIVE, true);
    return previous;
}

HWND getActiveWindow()
{
    return detail::withInput([](InputState& s) { return s.active; });
}

HWND getForegroundWindow()
{
    return detail::withInput([](InputState& s) { return s.appActive ? s.active : nullptr; });
}

BOOL setForegroundWindow(HWND hwnd)
{
    if (!detail::findWindow(hwnd))
        return FALSE;
    const HWND top = detail::topLevelOf(hwnd);
    if (!top)
        return FALSE;
    detail::activate(top, WA_ACTIVE, true);
    return TRUE;
}

} // namespace plat
