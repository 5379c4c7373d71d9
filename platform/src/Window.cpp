#include "Input.h"
#include "MessageQueue.h"
#include "WindowInternal.h"

#include "plat/clock.h"
#include "plat/desktop.h"
#include "plat/detail/HandleTable.h"
#include "plat/error.h"
#include "plat/text.h"
#include "plat/thread.h"

#include <algorithm>
#include <unordered_map>

namespace plat
{

namespace detail
{

namespace
{

struct WindowGlobals
{
    HandleTable<Window> windows;
    std::mutex classMutex;
    std::unordered_map<std::string, std::shared_ptr<WindowClass>> classes;
    ATOM nextAtom = 0xC000;
    std::atomic<WindowBackend*> backend{nullptr};
    std::atomic<uint64_t> nextSerial{1};
    std::atomic<uint64_t> installation{1};
};

// Never destroyed: queues of ending threads (the main thread's at exit included) still reach it.
WindowGlobals& globals()
{
    static WindowGlobals* g = new WindowGlobals;
    return *g;
}

thread_local MessageAttachment* tlsCurrentAttachment = nullptr;

std::string lowerAscii(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::shared_ptr<WindowClass> findClass(std::string_view name)
{
    WindowGlobals& g = globals();
    std::lock_guard lock(g.classMutex);
    auto it = g.classes.find(lowerAscii(name));
    return it == g.classes.end() ? nullptr : it->second;
}

bool ownedByCaller(const Window& w)
{
    return w.queue.get() == MessageQueue::currentIfAny();
}

LPARAM packPoint(int lo, int hi)
{
    return static_cast<LPARAM>(MAKELONG(static_cast<WORD>(lo), static_cast<WORD>(hi)));
}

// The window leaves the table once its last message was sent.
void finishWindow(Window& w)
{
    if (!w.queue->dropWindow(w))
        return;
    globals().windows.remove(fromHwnd(w.hwnd));
    w.cls->windows.fetch_sub(1);
    forgetWindow(w.hwnd);
    uintptr_t native;
    {
        std::lock_guard lock(w.m);
        native = w.native;
        w.native = 0;
        w.props.clear();
    }
    if (native)
        if (WindowBackend* b = backend())
            b->destroyNativeWindow(native);
}

std::string titleUtf8(const Window& w)
{
    return w.wideTitle ? wideToUtf8(w.titleW) : gbkToUtf8(w.title);
}

// New bounds; WM_MOVE and WM_SIZE for what changed. toNative passes them on to the native window.
void applyBounds(Window& w, const RECT& r, bool toNative)
{
    RECT old;
    uintptr_t native;
    WPARAM kind;
    {
        std::lock_guard lock(w.m);
        old = w.rect;
        w.rect = r;
        native = w.native;
        kind = w.maximized ? SIZE_MAXIMIZED : SIZE_RESTORED;
    }
    if (native && toNative)
        if (WindowBackend* b = backend())
            b->setNativeBounds(native, r);
    const HWND h = w.hwnd;
    if (old.left != r.left || old.top != r.top)
        sendMessage(h, WM_MOVE, 0, packPoint(r.left, r.top));
    if (old.right - old.left != r.right - r.left || old.bottom - old.top != r.bottom - r.top)
        sendMessage(h, WM_SIZE, kind, packPoint(r.right - r.left, r.bottom - r.top));
}

HWND createWindow(DWORD exStyle, std::string_view className, const char* narrowTitle, const char16_t* wideTitle,
                  DWORD style, int x, int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                  void* param)
{
    std::shared_ptr<WindowClass> cls = findClass(className);
    if (!cls)
    {
        setLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return nullptr;
    }
    const bool messageOnly = parent == HWND_MESSAGE;
    if (messageOnly)
        parent = nullptr;
    if (parent && !findWindow(parent))
        return nullptr;
    if ((style & WS_CHILD) && !parent && !messageOnly)
    {
        setLastError(ERROR_TLW_WITH_WSCHILD);
        return nullptr;
    }
    std::shared_ptr<MessageQueue> queue = MessageQueue::current();
    if (!queue)
    {
        setLastError(ERROR_INVALID_THREAD_ID);
        return nullptr;
    }

    auto w = std::make_shared<Window>();
    w->threadId = queue->threadId();
    w->queue = queue;
    w->cls = cls;
    w->topLevel = !messageOnly && !(style & WS_CHILD);
    w->unicode = wideTitle != nullptr;
    w->serial = globals().nextSerial.fetch_add(1);
    w->proc = cls->proc;
    w->style = style;
    w->exStyle = exStyle;
    w->parent = parent;
    w->instance = instance;
    w->id = (style & WS_CHILD) ? reinterpret_cast<LONG_PTR>(menu) : 0;
    auto orZero = [](int v) { return v == CW_USEDEFAULT ? 0 : v; };
    x = orZero(x);
    y = orZero(y);
    width = std::max(orZero(width), 0);
    height = std::max(orZero(height), 0);
    w->rect = RECT{x, y, x + width, y + height};
    if (wideTitle)
    {
        w->wideTitle = true;
        w->titleW = wideTitle;
    }
    else if (narrowTitle)
        w->title = narrowTitle;

    const uintptr_t value = globals().windows.add(w);
    if (!value)
    {
        setLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    const HWND hwnd = toHwnd(value);
    w->hwnd = hwnd;
    cls->windows.fetch_add(1);

    // Both title forms for the creation messages, whichever was given.
    const std::string nameA = wideTitle ? wideToGbk(wideTitle) : std::string(narrowTitle ? narrowTitle : "");
    const std::u16string nameW = wideTitle ? std::u16string(wideTitle) : gbkToWide(nameA);
    CREATESTRUCT cs;
    cs.lpCreateParams = param;
    cs.hInstance = instance;
    cs.hMenu = menu;
    cs.hwndParent = parent;
    cs.cx = width;
    cs.cy = height;
    cs.x = x;
    cs.y = y;
    cs.style = static_cast<LONG>(style);
    cs.lpszName = nameA.c_str();
    cs.lpszNameW = nameW.c_str();
    cs.lpszClass = cls->name.c_str();
    cs.dwExStyle = exStyle;

    if (!callWindow(*w, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs)))
    {
        if (!w->dead)
        {
            callWindow(*w, WM_NCDESTROY, 0, 0);
            finishWindow(*w);
        }
        return nullptr;
    }
    if (w->topLevel && !w->dead)
    {
        if (WindowBackend* b = backend())
        {
            const uintptr_t native = b->createNativeWindow(hwnd, w->rect, style, titleUtf8(*w));
            std::lock_guard lock(w->m);
            w->native = native;
        }
    }
    if (w->dead || callWindow(*w, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1)
    {
        destroyWindow(hwnd);
        return nullptr;
    }
    if (!w->dead)
        sendMessage(hwnd, WM_SIZE, SIZE_RESTORED, packPoint(width, height));
    if (!w->dead)
        sendMessage(hwnd, WM_MOVE, 0, packPoint(x, y));
    if (w->dead)
        return nullptr;
    if (style & WS_VISIBLE)
    {
        if (const uintptr_t native = nativeOf(*w))
            if (WindowBackend* b = backend())
                b->showNativeWindow(native, SW_SHOW);
        // A visible top-level window is made active as it appears.
        if (w->topLevel && !w->dead)
            activate(hwnd, WA_ACTIVE, true);
        if (w->dead)
            return nullptr;
    }
    return hwnd;
}

} // namespace

std::shared_ptr<Window> findWindow(HWND hwnd, bool setError)
{
    std::shared_ptr<Window> w = globals().windows.get(fromHwnd(hwnd));
    if (!w && setError)
        setLastError(ERROR_INVALID_WINDOW_HANDLE);
    return w;
}

void forEachWindow(const std::function<void(const std::shared_ptr<Window>&)>& f)
{
    std::vector<std::shared_ptr<Window>> all;
    globals().windows.forEach([&](uintptr_t, const std::shared_ptr<Window>& w) { all.push_back(w); });
    for (const std::shared_ptr<Window>& w : all)
        if (!w->dead)
            f(w);
}

uintptr_t nativeOf(Window& window)
{
    std::lock_guard lock(window.m);
    return window.native;
}

void noteBounds(Window& window, const RECT& bounds)
{
    {
        std::lock_guard lock(window.m);
        if (window.minimized)
            return; // a minimised window keeps the bounds it will be restored to
    }
    applyBounds(window, bounds, false);
}

void noteMinimized(Window& window, bool minimized)
{
    RECT r;
    WPARAM kind;
    {
        std::lock_guard lock(window.m);
        if (window.minimized == minimized)
            return;
        window.minimized = minimized;
        if (minimized)
            window.style |= WS_MINIMIZE;
        else
            window.style &= ~WS_MINIMIZE;
        r = window.rect;
        kind = window.maximized ? SIZE_MAXIMIZED : SIZE_RESTORED;
    }
    if (minimized)
        sendMessage(window.hwnd, WM_SIZE, SIZE_MINIMIZED, 0);
    else
        sendMessage(window.hwnd, WM_SIZE, kind, packPoint(r.right - r.left, r.bottom - r.top));
}

LRESULT callWindow(Window& window, UINT message, WPARAM wParam, LPARAM lParam)
{
    WNDPROC proc;
    {
        std::lock_guard lock(window.m);
        proc = window.proc;
    }
    return proc ? proc(window.hwnd, message, wParam, lParam) : defWindowProc(window.hwnd, message, wParam, lParam);
}

void discardThreadWindows(DWORD threadId)
{
    WindowGlobals& g = globals();
    std::vector<std::shared_ptr<Window>> owned;
    g.windows.forEach(
        [&](uintptr_t, const std::shared_ptr<Window>& w)
        {
            if (w->threadId == threadId)
                owned.push_back(w);
        });
    // The thread is ending: no procedure is called and native windows are left to the backend.
    for (const std::shared_ptr<Window>& w : owned)
    {
        if (w->dead.exchange(true))
            continue;
        g.windows.remove(fromHwnd(w->hwnd));
        w->cls->windows.fetch_sub(1);
        forgetWindow(w->hwnd);
        std::lock_guard lock(w->m);
        w->props.clear();
    }
}

WindowBackend* backend()
{
    return globals().backend.load(std::memory_order_acquire);
}

uint64_t backendInstallation()
{
    return globals().installation.load(std::memory_order_acquire);
}

} // namespace detail

using detail::findWindow;
using detail::Window;

ATOM registerClass(const WNDCLASS* wc)
{
    if (!wc || !wc->lpszClassName || !*wc->lpszClassName || !wc->lpfnWndProc)
    {
        setLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    auto cls = std::make_shared<detail::WindowClass>();
    cls->name = wc->lpszClassName;
    cls->key = detail::lowerAscii(cls->name);
    cls->proc = wc->lpfnWndProc;
    cls->style = wc->style;
    cls->instance = wc->hInstance;
    cls->cursor = wc->hCursor;
    detail::WindowGlobals& g = detail::globals();
    std::lock_guard lock(g.classMutex);
    if (g.classes.count(cls->key))
    {
        setLastError(ERROR_CLASS_ALREADY_EXISTS);
        return 0;
    }
    g.classes.emplace(cls->key, cls);
    const ATOM atom = g.nextAtom;
    g.nextAtom = g.nextAtom == 0xFFFF ? 0xC000 : g.nextAtom + 1;
    return atom;
}

BOOL unregisterClass(const char* className, HINSTANCE)
{
    if (!className)
    {
        setLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    detail::WindowGlobals& g = detail::globals();
    std::lock_guard lock(g.classMutex);
    auto it = g.classes.find(detail::lowerAscii(className));
    if (it == g.classes.end())
    {
        setLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    if (it->second->windows.load() > 0)
    {
        setLastError(ERROR_CLASS_HAS_WINDOWS);
        return FALSE;
    }
    g.classes.erase(it);
    return TRUE;
}

HWND createWindowEx(DWORD exStyle, const char* className, const char* windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU menu, HINSTANCE instance, void* param)
{
    return detail::createWindow(exStyle, className ? className : "", windowName, nullptr, style, x, y, width, height,
                                parent, menu, instance, param);
}

HWND createWindowEx(DWORD exStyle, const char16_t* className, const char16_t* windowName, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menu, HINSTANCE instance, void* param)
{
    const std::string name = className ? wideToGbk(className) : std::string();
    return detail::createWindow(exStyle, name, nullptr, windowName ? windowName : u"", style, x, y, width, height,
                                parent, menu, instance, param);
}

BOOL destroyWindow(HWND hwnd)
{
    std::shared_ptr<Window> w = findWindow(hwnd);
    if (!w)
        return FALSE;
    if (!detail::ownedByCaller(*w))
    {
        setLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    if (w->destroying)
        return TRUE;
    w->destroying = true;
    detail::callWindow(*w, WM_DESTROY, 0, 0);

    std::vector<HWND> children;
    detail::globals().windows.forEach(
        [&](uintptr_t value, const std::shared_ptr<Window>& c)
        {
            std::lock_guard lock(c->m);
            if (c->parent == hwnd && c->queue == w->queue)
                children.push_back(detail::toHwnd(value));
        });
    for (HWND child : children)
        destroyWindow(child);

    detail::callWindow(*w, WM_NCDESTROY, 0, 0);
    detail::finishWindow(*w);
    return TRUE;
}

BOOL isWindow(HWND hwnd)
{
    return findWindow(hwnd, false) ? TRUE : FALSE;
}

DWORD getWindowThreadProcessId(HWND hwnd, DWORD* processId)
{
    std::shared_ptr<Window> w = findWindow(hwnd);
    if (!w)
        return 0;
    if (processId)
        *processId = getCurrentProcessId();
    return w->threadId;
}

HWND getParent(HWND hwnd)
{
    std::shared_ptr<Window> w = findWindow(hwnd);
    if (!w)
        return nullptr;
    std::lock_guard lock(w->m);
    return w->parent;
}

BOOL showWindow(HWND hwnd, int cmdShow)
{
    std::shared_ptr<Window> w = findWindow(hwnd);
    if (!w)
        return FALSE;
    bool wasVisible;
    bool wasMaximized;
    uintptr_t native;
    {
        std::lock_guard lock(w->m);
        wasVisible = (w->style & WS_VISIBLE) != 0;
        wasMaximized = w->maximized;
        if (cmdShow == SW_HIDE)
            w->style &= ~WS_VISIBLE;
        else
            w->style |= WS_VISIBLE;
        if (cmdShow == SW_SHOWNORMAL || cmdShow == SW_RESTORE || cmdShow == SW_SHOWDEFAULT)
            w->maximized = false;
        native = w->native;
    }
    if (native)
        if (WindowBackend* b = detail::backend())
            b->showNativeWindow(native, cmdShow);
    const bool isActive = getActiveWindow() == hwnd;
    switch (cmdShow)
    {
    case SW_HIDE:
        if (isActive)
            detail::activate(nullptr, WA_INACTIVE, false);
        break;
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
    case SW_FORCEMINIMIZE:
        detail::noteMinimized(*w, true);
        if (isActive)
            detail::activate(nullptr, WA_INACTIVE, false);
        break;
    case SW_SHOWMINIMIZED:
        detail::noteMinimized(*w, true);
        break;
    case SW_MAXIMIZE:
        detail::noteMinimized(*w, false);
        if (!native)
        {
            // Headless: the work area is the whole maximised window.
            RECT area;
            systemParametersInfo(SPI_GETWORKAREA, 0, &area, 0);
            bool sameSize;
            {
                std::lock_guard lock(w->m);
                w->maximized = true;
                sameSize = w->rect.right - w->rect.left == area.right - area.left &&
                           w->rect.bottom - w->rect.top == area.bottom - area.top;
            }
            detail::applyBounds(*w, area, false);
            if (sameSize && !wasMaximized)
                sendMessage(hwnd, WM_SIZE, SIZE_MAXIMIZED,
                            detail::packPoint(area.right - area.left, area.bottom - area.top));
        }
        break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
    case SW_SHOWDEFAULT:
    case SW_SHOWNOACTIVATE:
        detail::noteMinimized(*w, false);
        break;
    default:
        break;
    }
    const bool activates = cmdShow == SW_SHOWNORMAL || cmdShow == SW_SHOW || cmdShow == SW_RESTORE ||
                           cmdShow == SW_SHOWMAXIMIZED || cmdShow == SW_SHOWMINIMIZED || cmdShow == SW_SHOWDEFAULT;
    if (activates && w->topLevel && !w->dead)
        detail::activate(hwnd, WA_ACTIVE, false);
    return wasVisible ? TRUE : FALSE;
}

BOOL isIconic(HWND hwnd)
{
    std::shared_ptr<Window> w = findWindow(hwnd, false);
    if (!w)
        return FALSE;
    std::lock_guard lock(w->m);
    return w->minimized ? TRUE : FALSE;
}

BOOL isZoomed(HWND hwnd)
{
    std::shared_ptr<Window> w = findWindow(hwnd, false);
    if (!w)
        return FALSE;
    std::lock_guard lock(w->m);
    return w->maximized && !w->minimized ? TRUE : FALSE;
}

BOOL isWindowUnicode(HWND hwnd)
{
    std::shared_ptr<Window> w = findWindow(hwnd, false);
    return w && w->unicode ? TRUE : FALSE;
}

HWND getTopWindow(HWND parent)
{
    if (parent)
        return nullptr; // child windows have no z-order here
    if (HWND active = getActiveWindow())
        return active;
    HWND newest = nullptr;
    uint64_t newestSerial = 0;
    detail::forEachWindow(
        [&](const std::shared_ptr<Window>& w)
        {
            if (w->topLevel && isWindowVisible(w->hwnd) && w->serial > newestSerial)
            {
                newest = w->hwnd;
                newestSerial = w->serial;
            }
        });
    return newest;
}

BOOL updateWindow(HWND hwnd)
{
    std::shared_ptr<Window> w = findWindow(hwnd);
    if (!w)
        return FALSE;
    if (w->queue->isInvalid(hwnd))
        sendMessage(hwnd, WM_PAINT, 0, 0);
    return TRUE;
}

BOOL isWindowVisible(HWND hwnd)
{
    std::shared_ptr<Window> w = findWindow(hwnd, false);
    if (!w)
        return FALSE;
    std::lock_guard lock(w->m);
    return (w->style & WS_VISIBLE) ? TRUE : FALSE;
}

BOOL invalidateRect(HWND hwnd, const RECT*, BOOL)
{
    if (!hwnd)
        return TRUE; // all windows: nothing headless to redraw
    std::shared_ptr<Window> w = findWindow(hwnd);
    if (!w)
        return FALSE;
    w->queue->invalidate(hwnd);
    return TRUE;
}

BOOL validateRect(HWND hwnd, const RECT*)
{
    if (!hwnd)
        return TRUE;
    std::shared_ptr<Window> w = findWindow(hwnd);
    if (!w)
        return FALSE;
    w->queue->validate(hwnd);
    return TRUE;
}

BOOL setWindowText(HWND hwnd, const char* text)
{
    std::shared_ptr<Window> w = findWindow(hwnd);
    if (!w)
        return FALSE;
    uintptr_t native;
    {
        std::lock_guard lock(w->m);
        w->wideTitle = false;
        w->title = text ? text : "";
        w->titleW.clear();
        native = w->native;
    }
    if (native)
        if (WindowBackend* b = detail::backend())
            b->setNativeTitle(native, gbkToUtf8(text ? text : ""));
    return TRUE;
}

BOOL setWindowText(HWND hwnd, const char16_t* text)
{
    std::shared_ptr<Window> w = findWindow(hwnd);
    if (!w)
        return FALSE;
    uintptr_t native;
    {
        std::lock_guard lock(w->m);
        w->wideTitle = true;
        w->titleW = text ? text : u"";
        w->title.clear();
        native = w->native;
    }
    if (native)
        if (WindowBackend* b = detail::backend())
            b->setNativeTitle(native, wideToUtf8(text ? text : u""));
    return TRUE;
}

namespace
{

std::string narrowTitle(Window& w)
{
    std::lock_guard lock(w.m);
    return w.wideTitle ? wideToGbk(w.titleW) : w.title;
}

std::u16string wideTitle(Window& w)
{
    std::lock_guard lock(w.m);
    return w.wideTitle ? w.titleW : gbkToWide(w.title);
}

} // namespace

int getWindowText(HWND hwnd, char* out, int maxCount)
{
    if (out && maxCount > 0)
        out[0] = 0;
    std::shared_ptr<Window> w = findWindow(hwnd);
    if (!w || !out || maxCount <= 0)
        return 0;
    const std::string title = narrowTitle(*w);
    // Cut only between characters: a double-byte character is never split.
    size_t n = 0;
    const size_t room = static_cast<size_t>(maxCount) - 1;
    while (n < title.size())
    {
        const size_t step = isGbkLeadByte(static_cast<unsigned char>(title[n])) && n + 1 < title.size() ? 2 : 1;
        if (n + step > room)
            break;
        n += step;
    }
    std::copy_n(title.data(), n, out);
    out[n] = 0;
    return static_cast<int>(n);
}

int getWindowText(HWND hwnd, char16_t* out, int maxCount)
{
    if (out && maxCount > 0)
        out[0] = 0;
    std::shared_ptr<Window> w = findWindow(hwnd);
    if (!w || !out || maxCount <= 0)
        return 0;
    const std::u16string title = wideTitle(*w);
    size_t n = std::min(title.size(), static_cast<size_t>(maxCount) - 1);
    if (n > 0 && n < title.size() && title[n - 1] >= 0xD800 && title[n - 1] <= 0xDBFF)
        --n; // never half a surrogate pair
    std::copy_n(title.data(), n, out);
    out[n] = 0;
    return static_cast<int>(n);
}

int getWindowTextLength(HWND hwnd)
{
    std::shared_ptr<Window> w = findWindow(hwnd);
    return w ? static_cast<int>(narrowTitle(*w).size()) : 0;
}

BOOL getClientRect(HWND hwnd, RECT* rect)
{
    std::shared_ptr<Window> w = findWindow(hwnd);
    if (!w || !rect)
        return FALSE;
    std::lock_guard lock(w->m);
    *rect = RECT{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
    return TRUE;
}

BOOL getWindowRect(HWND hwnd, RECT* rect)
{
    std::shared_ptr<Window> w = findWindow(hwnd);
    if (!w || !rect)
        return FALSE;
    std::lock_guard lock(w->m);
    *rect = w->rect;
    return TRUE;
}

BOOL moveWindow(HWND hwnd, int x, int y, int width, int height, BOOL)
{
    std::shared_ptr<Window> w = findWindow(hwnd);
    if (!w)
        return FALSE;
    detail::applyBounds(*w, RECT{x, y, x + width, y + height}, true);
    return TRUE;
}

BOOL setWindowPos(HWND hwnd, HWND, int x, int y, int cx, int cy, UINT flags)
{
    std::shared_ptr<Window> w = findWindow(hwnd);
    if (!w)
        return FALSE;
    if ((flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE))
    {
        RECT r;
        {
            std::lock_guard lock(w->m);
            r = w->rect;
        }
        if (flags & SWP_NOMOVE)
        {
            x = r.left;
            y = r.top;
        }
        if (flags & SWP_NOSIZE)
        {
            cx = r.right - r.left;
            cy = r.bottom - r.top;
        }
        detail::applyBounds(*w, RECT{x, y, x + cx, y + cy}, true);
    }
    if (flags & SWP_SHOWWINDOW)
        showWindow(hwnd, SW_SHOWNA);
    else if (flags & SWP_HIDEWINDOW)
        showWindow(hwnd, SW_HIDE);
    return TRUE;
}

LONG_PTR setWindowLongPtr(HWND hwnd, int index, LONG_PTR value)
{
    std::shared_ptr<Window> w = findWindow(hwnd);
    if (!w)
        return 0;
    LONG_PTR previous = 0;
    uintptr_t native = 0;
    {
        std::lock_guard lock(w->m);
        switch (index)
        {
        case GWL_STYLE:
            previous = static_cast<LONG>(w->style);
            w->style = static_cast<DWORD>(value);
            native = w->native;
            break;
        case GWL_EXSTYLE:
            previous = static_cast<LONG>(w->exStyle);
            w->exStyle = static_cast<DWORD>(value);
            break;
        case GWLP_WNDPROC:
            previous = reinterpret_cast<LONG_PTR>(w->proc);
            w->proc = reinterpret_cast<WNDPROC>(value);
            break;
        case GWLP_HINSTANCE:
            previous = reinterpret_cast<LONG_PTR>(w->instance);
            w->instance = reinterpret_cast<HINSTANCE>(value);
            break;
        case GWLP_ID:
            previous = w->id;
            w->id = value;
            break;
        case GWLP_USERDATA:
            previous = w->userData;
            w->userData = value;
            break;
        default:
            setLastError(ERROR_INVALID_INDEX);
            return 0;
        }
    }
    if (native)
        if (WindowBackend* b = detail::backend())
            b->setNativeStyle(native, static_cast<DWORD>(value));
    return previous;
}

LONG_PTR getWindowLongPtr(HWND hwnd, int index)
{
    std::shared_ptr<Window> w = findWindow(hwnd);
    if (!w)
        return 0;
    std::lock_guard lock(w->m);
    switch (index)
    {
    case GWL_STYLE:
        return static_cast<LONG>(w->style);
    case GWL_EXSTYLE:
        return static_cast<LONG>(w->exStyle);
    case GWLP_WNDPROC:
        return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_HINSTANCE:
        return reinterpret_cast<LONG_PTR>(w->instance);
    case GWLP_HWNDPARENT:
        return reinterpret_cast<LONG_PTR>(w->parent);
    case GWLP_ID:
        return w->id;
    case GWLP_USERDATA:
        return w->userData;
    default:
        setLastError(ERROR_INVALID_INDEX);
        return 0;
    }
}

namespace
{

// Pointer-sized entries have no 32-bit form on a 64-bit system.
bool pointerIndex(int index)
{
    return index == GWLP_WNDPROC || index == GWLP_HINSTANCE || index == GWLP_HWNDPARENT;
}

} // namespace

LONG setWindowLong(HWND hwnd, int index, LONG value)
{
    if (pointerIndex(index))
    {
        setLastError(ERROR_INVALID_INDEX);
        return 0;
    }
    return static_cast<LONG>(setWindowLongPtr(hwnd, index, value));
}

LONG getWindowLong(HWND hwnd, int index)
{
    if (pointerIndex(index))
    {
        setLastError(ERROR_INVALID_INDEX);
        return 0;
    }
    return static_cast<LONG>(getWindowLongPtr(hwnd, index));
}

BOOL setProp(HWND hwnd, const char* name, HANDLE data)
{
    std::shared_ptr<Window> w = findWindow(hwnd);
    if (!w)
        return FALSE;
    if (!name)
    {
        setLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::string key = detail::lowerAscii(name);
    std::lock_guard lock(w->m);
    for (auto& p : w->props)
    {
        if (p.first == key)
        {
            p.second = data;
            return TRUE;
        }
    }
    w->props.emplace_back(std::move(key), data);
    return TRUE;
}

HANDLE getProp(HWND hwnd, const char* name)
{
    std::shared_ptr<Window> w = findWindow(hwnd);
    if (!w || !name)
        return nullptr;
    const std::string key = detail::lowerAscii(name);
    std::lock_guard lock(w->m);
    for (const auto& p : w->props)
        if (p.first == key)
            return p.second;
    return nullptr;
}

HANDLE removeProp(HWND hwnd, const char* name)
{
    std::shared_ptr<Window> w = findWindow(hwnd);
    if (!w || !name)
        return nullptr;
    const std::string key = detail::lowerAscii(name);
    std::lock_guard lock(w->m);
    for (auto it = w->props.begin(); it != w->props.end(); ++it)
    {
        if (it->first == key)
        {
            HANDLE data = it->second;
            w->props.erase(it);
            return data;
        }
    }
    return nullptr;
}

UINT_PTR setTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc)
{
    std::shared_ptr<detail::MessageQueue> q = detail::MessageQueue::current();
    if (!q)
        return 0;
    if (hwnd)
    {
        std::shared_ptr<Window> w = findWindow(hwnd);
        if (!w)
            return 0;
        if (w->queue != q)
        {
            setLastError(ERROR_ACCESS_DENIED);
            return 0;
        }
    }
    return q->setTimer(hwnd, id, elapse, proc);
}

BOOL killTimer(HWND hwnd, UINT_PTR id)
{
    if (hwnd && !findWindow(hwnd))
        return FALSE;
    detail::MessageQueue* q = detail::MessageQueue::currentIfAny();
    if (!q || !q->killTimer(hwnd, id))
    {
        setLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return TRUE;
}

BOOL postMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return postMessage(hwnd, message, wParam, lParam, nullptr);
}

BOOL postMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, std::unique_ptr<MessageAttachment> attachment)
{
    const MSG msg{hwnd, message, wParam, lParam, tickCount(), {}};
    if (!hwnd)
    {
        std::shared_ptr<detail::MessageQueue> q = detail::MessageQueue::current();
        if (!q)
        {
            setLastError(ERROR_INVALID_THREAD_ID);
            return FALSE;
        }
        return q->post(msg, std::move(attachment), nullptr, false) ? TRUE : FALSE;
    }
    std::shared_ptr<Window> w = findWindow(hwnd);
    if (!w)
        return FALSE;
    return w->queue->post(msg, std::move(attachment), w.get(), false) ? TRUE : FALSE;
}

BOOL postThreadMessage(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam)
{
    std::shared_ptr<detail::MessageQueue> q = detail::MessageQueue::ofThread(threadId);
    if (!q)
    {
        setLastError(ERROR_INVALID_THREAD_ID);
        return FALSE;
    }
    return q->post(MSG{nullptr, message, wParam, lParam, tickCount(), {}}, nullptr, nullptr, false) ? TRUE : FALSE;
}

void postQuitMessage(int exitCode)
{
    if (std::shared_ptr<detail::MessageQueue> q = detail::MessageQueue::current())
        q->postQuit(exitCode);
}

MessageAttachment* currentMessageAttachment()
{
    return detail::tlsCurrentAttachment;
}

namespace
{

// Null, (HWND)-1 or a live window.
bool validFilter(HWND hwnd)
{
    return !hwnd || hwnd == reinterpret_cast<HWND>(intptr_t{-1}) || findWindow(hwnd);
}

} // namespace

BOOL peekMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeMsg)
{
    if (!msg)
    {
        setLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (!validFilter(hwnd))
        return FALSE;
    std::shared_ptr<detail::MessageQueue> q = detail::MessageQueue::current();
    return q && q->peek(msg, hwnd, filterMin, filterMax, removeMsg) ? TRUE : FALSE;
}

BOOL getMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax)
{
    if (!msg)
    {
        setLastError(ERROR_INVALID_PARAMETER);
        return -1;
    }
    if (!validFilter(hwnd))
        return -1;
    std::shared_ptr<detail::MessageQueue> q = detail::MessageQueue::current();
    if (!q)
    {
        setLastError(ERROR_INVALID_THREAD_ID);
        return -1;
    }
    q->get(msg, hwnd, filterMin, filterMax);
    return msg->message == WM_QUIT ? 0 : 1;
}

BOOL translateMessage(const MSG* msg)
{
    if (!msg)
        return FALSE;
    const UINT m = msg->message;
    return m == WM_KEYDOWN || m == WM_KEYUP || m == WM_SYSKEYDOWN || m == WM_SYSKEYUP ? TRUE : FALSE;
}

LRESULT dispatchMessage(const MSG* msg)
{
    if (!msg)
        return 0;
    detail::MessageQueue* q = detail::MessageQueue::currentIfAny();
    // Released when this dispatch returns, whatever happens to the message.
    std::unique_ptr<MessageAttachment> attachment = q ? q->takeRetrieved(*msg) : nullptr;

    if (msg->message == WM_TIMER && msg->lParam)
    {
        // Only the callback of a live timer of this thread: lParam of a posted WM_TIMER is anyone's value.
        const auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
        if (q && q->hasTimer(msg->hwnd, msg->wParam, proc))
            proc(msg->hwnd, WM_TIMER, msg->wParam, tickCount());
        return 0;
    }
    if (!msg->hwnd)
        return 0;
    std::shared_ptr<Window> w = findWindow(msg->hwnd);
    if (!w)
        return 0;
    if (w->queue.get() != q)
    {
        setLastError(ERROR_WINDOW_OF_OTHER_THREAD);
        return 0;
    }
    struct CurrentAttachment
    {
        MessageAttachment* previous;
        explicit CurrentAttachment(MessageAttachment* a) : previous(detail::tlsCurrentAttachment)
        {
            detail::tlsCurrentAttachment = a;
        }
        ~CurrentAttachment() { detail::tlsCurrentAttachment = previous; }
    } current(attachment.get());
    return detail::callWindow(*w, msg->message, msg->wParam, msg->lParam);
}

LRESULT defWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_NCCREATE:
        return TRUE;
    case WM_CLOSE:
        destroyWindow(hwnd);
        return 0;
    case WM_PAINT:
        validateRect(hwnd, nullptr);
        return 0;
    case WM_SYSCOMMAND:
        switch (wParam & 0xFFF0)
        {
        case SC_CLOSE:
            sendMessage(hwnd, WM_CLOSE, 0, 0);
            break;
        case SC_MINIMIZE:
            showWindow(hwnd, SW_MINIMIZE);
            break;
        case SC_MAXIMIZE:
            showWindow(hwnd, SW_MAXIMIZE);
            break;
        case SC_RESTORE:
            showWindow(hwnd, SW_RESTORE);
            break;
        default:
            break;
        }
        return 0;
    case WM_SYSKEYDOWN:
        if (wParam == VK_F4 && (lParam & (LPARAM{1} << 29)))
            sendMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
        return 0;
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE && HIWORD(wParam) == 0)
            setFocus(hwnd);
        return 0;
    case WM_SETCURSOR:
        if (LOWORD(static_cast<uintptr_t>(lParam)) == HTCLIENT)
        {
            std::shared_ptr<Window> w = findWindow(hwnd, false);
            if (w && w->cls->cursor)
            {
                setCursor(w->cls->cursor);
                return TRUE;
            }
        }
        return FALSE;
    case WM_IME_COMPOSITION:
        detail::defImeComposition(hwnd, lParam);
        return 0;
    case WM_IME_CHAR:
        detail::defImeChar(hwnd, wParam);
        return 0;
    default:
        return 0;
    }
}

LRESULT sendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    std::shared_ptr<Window> w = findWindow(hwnd);
    if (!w)
        return 0;
    if (detail::ownedByCaller(*w))
        return detail::callWindow(*w, message, wParam, lParam);
    std::shared_ptr<detail::MessageQueue> self = detail::MessageQueue::current();
    if (!self)
        return 0;
    detail::SentMessage sent;
    sent.hwnd = hwnd;
    sent.message = message;
    sent.wParam = wParam;
    sent.lParam = lParam;
    sent.sender = self;
    if (!w->queue->pushSent(&sent, *w))
    {
        setLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    self->waitReply(sent);
    return sent.result;
}

WindowBackend* setWindowBackend(WindowBackend* backend)
{
    detail::globals().installation.fetch_add(1, std::memory_order_acq_rel);
    return detail::globals().backend.exchange(backend, std::memory_order_acq_rel);
}

BOOL postInputMessage(const MSG& msg)
{
    if (!msg.hwnd)
    {
        std::shared_ptr<detail::MessageQueue> q = detail::MessageQueue::current();
        return q && q->post(msg, nullptr, nullptr, true) ? TRUE : FALSE;
    }
    std::shared_ptr<Window> w = findWindow(msg.hwnd);
    if (!w)
        return FALSE;
    return w->queue->post(msg, nullptr, w.get(), true) ? TRUE : FALSE;
}

} // namespace plat
