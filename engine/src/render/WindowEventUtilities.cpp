#include "vela/WindowEventUtilities.h"

#include "vela/RenderTarget.h"

#include "plat/input.h"

#include <algorithm>

namespace Vela
{

using namespace plat;

WindowEventUtilities::Windows WindowEventUtilities::windows;
WindowEventUtilities::WindowEventListeners WindowEventUtilities::listeners;

void WindowEventUtilities::messagePump()
{
    MSG msg{};
    while (peekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
    {
        translateMessage(&msg);
        dispatchMessage(&msg);
    }
}

void WindowEventUtilities::addWindowEventListener(RenderWindow* window, WindowEventListener* listener)
{
    listeners.emplace(window, listener);
}

void WindowEventUtilities::removeWindowEventListener(RenderWindow* window, WindowEventListener* listener)
{
    auto range = listeners.equal_range(window);
    for (auto it = range.first; it != range.second; ++it)
    {
        if (it->second == listener)
        {
            listeners.erase(it);
            return;
        }
    }
}

void WindowEventUtilities::_addRenderWindow(RenderWindow* window)
{
    windows.push_back(window);
}

void WindowEventUtilities::_removeRenderWindow(RenderWindow* window)
{
    auto it = std::find(windows.begin(), windows.end(), window);
    if (it != windows.end())
        windows.erase(it);
}

LRESULT WindowEventUtilities::_WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_CREATE)
    {
        const auto* create = reinterpret_cast<const CREATESTRUCT*>(lParam);
        setWindowLongPtr(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        return 0;
    }
    auto* window = reinterpret_cast<RenderWindow*>(getWindowLongPtr(hWnd, GWLP_USERDATA));
    if (!window)
        return defWindowProc(hWnd, uMsg, wParam, lParam);

    // The window may be destroyed by a listener: the listeners of this message are copied first.
    auto windowListeners = [window]
    {
        std::vector<WindowEventListener*> result;
        auto range = listeners.equal_range(window);
        for (auto it = range.first; it != range.second; ++it)
            result.push_back(it->second);
        return result;
    };

    switch (uMsg)
    {
    case WM_ACTIVATE:
        window->setActive(LOWORD(wParam) != WA_INACTIVE);
        for (WindowEventListener* l : windowListeners())
            l->windowFocusChange(window);
        break;
    case WM_MOVE:
        window->windowMovedOrResized();
        for (WindowEventListener* l : windowListeners())
            l->windowMoved(window);
        break;
    case WM_SIZE:
        window->windowMovedOrResized();
        for (WindowEventListener* l : windowListeners())
            l->windowResized(window);
        break;
    case WM_CLOSE:
        window->destroy();
        for (WindowEventListener* l : windowListeners())
            l->windowClosed(window);
        return 0;
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
        if (wParam == WPARAM(VK_SHIFT) || wParam == WPARAM(VK_CONTROL) || wParam == WPARAM(VK_MENU))
            return 0;
        break;
    default:
        break;
    }
    return defWindowProc(hWnd, uMsg, wParam, lParam);
}

} // namespace Vela
