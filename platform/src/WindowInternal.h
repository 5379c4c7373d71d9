// What the window code and the message queues share inside the library.
#pragma once

#include "plat/window.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace plat::detail
{

class MessageQueue;

struct WindowClass
{
    std::string name;
    std::string key; // name with ASCII letters lowered
    WNDPROC proc = nullptr;
    UINT style = 0;
    HINSTANCE instance = nullptr;
    HCURSOR cursor = nullptr;
    std::atomic<int> windows{0};
};

struct Window
{
    HWND hwnd = nullptr;
    DWORD threadId = 0;
    std::shared_ptr<MessageQueue> queue;
    std::shared_ptr<WindowClass> cls;
    bool topLevel = false;         // has (or would have) a native window
    bool unicode = false;          // created with the UTF-16 createWindowEx
    uint64_t serial = 0;           // creation order
    std::atomic<bool> dead{false}; // set under the queue's lock when the window leaves it
    bool destroying = false;       // owner thread only

    std::mutex m; // guards everything below
    WNDPROC proc = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    HWND parent = nullptr;
    HINSTANCE instance = nullptr;
    LONG_PTR id = 0;
    LONG_PTR userData = 0;
    RECT rect;
    int showCmd = SW_HIDE;
    bool minimized = false;
    bool maximized = false;
    bool wideTitle = false; // the title's form as last set
    std::string title;      // GBK
    std::u16string titleW;  // UTF-16
    std::vector<std::pair<std::string, HANDLE>> props;
    uintptr_t native = 0;
};

inline HWND toHwnd(uintptr_t v)
{
    return reinterpret_cast<HWND>(v);
}
inline uintptr_t fromHwnd(HWND h)
{
    return reinterpret_cast<uintptr_t>(h);
}

// The live window of a handle, or null (with ERROR_INVALID_WINDOW_HANDLE when setError).
std::shared_ptr<Window> findWindow(HWND hwnd, bool setError = true);

// Calls the window's procedure with no check of the thread.
LRESULT callWindow(Window& window, UINT message, WPARAM wParam, LPARAM lParam);

// Takes every window of an ending thread out of the table, without messages.
void discardThreadWindows(DWORD threadId);

// Calls f(window) for every live window, outside the table's lock.
void forEachWindow(const std::function<void(const std::shared_ptr<Window>&)>& f);

// The native window of a live window (0 when it has none).
uintptr_t nativeOf(Window& window);

// New bounds reported by the desktop (no call back into the backend): WM_MOVE and WM_SIZE for what changed.
void noteBounds(Window& window, const RECT& bounds);

// Minimised state: WM_SIZE SIZE_MINIMIZED (lParam 0) on entering it, SIZE_RESTORED with the size on leaving.
void noteMinimized(Window& window, bool minimized);

// The installed backend, null for headless.
WindowBackend* backend();
// Counts backend installations, so that what a backend made is known to be its own.
uint64_t backendInstallation();

} // namespace plat::detail
