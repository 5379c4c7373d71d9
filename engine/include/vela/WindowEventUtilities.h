// The window procedure of the engine's render windows and the engine's list of them: moves, size changes,
// activation and closing reach the window object and the listeners registered for it.
#pragma once

#include "plat/window.h"

#include <map>
#include <vector>

namespace Vela
{

class RenderWindow;

class WindowEventListener
{
public:
    virtual ~WindowEventListener() = default;
    virtual void windowMoved(RenderWindow*) {}
    virtual void windowResized(RenderWindow*) {}
    virtual void windowClosed(RenderWindow*) {}
    virtual void windowFocusChange(RenderWindow*) {}
};

class WindowEventUtilities
{
public:
    using Windows = std::vector<RenderWindow*>;
    using WindowEventListeners = std::multimap<RenderWindow*, WindowEventListener*>;

    // Dispatches the calling thread's pending messages.
    static void messagePump();
    static void addWindowEventListener(RenderWindow* window, WindowEventListener* listener);
    static void removeWindowEventListener(RenderWindow* window, WindowEventListener* listener);

    // The window object comes with the creation parameters and is kept in the window's user data.
    static plat::LRESULT _WndProc(plat::HWND hWnd, plat::UINT uMsg, plat::WPARAM wParam, plat::LPARAM lParam);
    static void _addRenderWindow(RenderWindow* window);
    // The first equal entry.
    static void _removeRenderWindow(RenderWindow* window);
    static const Windows& getRenderWindows() { return windows; }

private:
    static Windows windows;
    static WindowEventListeners listeners;
};

} // namespace Vela
