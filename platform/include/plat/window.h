// Windows and per-thread message queues in the Win32 manner. A thread's queue is created the first time the
// thread calls a queue function; windows belong to the thread that created them. Windows are headless by
// default: their position, size, title and visibility are state only, until a WindowBackend gives top-level
// windows a native form and feeds native input into the queues.
#pragma once

#include "plat/types.h"

#include <memory>
#include <string>
#include <string_view>

namespace plat
{

using LONG_PTR = intptr_t;
using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using TIMERPROC = void (*)(HWND, UINT, UINT_PTR, DWORD);

// Messages (Win32 numbers).
inline constexpr UINT WM_NULL = 0x0000;
inline constexpr UINT WM_CREATE = 0x0001;
inline constexpr UINT WM_DESTROY = 0x0002;
inline constexpr UINT WM_MOVE = 0x0003;
inline constexpr UINT WM_SIZE = 0x0005;
inline constexpr UINT WM_ACTIVATE = 0x0006;
inline constexpr UINT WM_SETFOCUS = 0x0007;
inline constexpr UINT WM_KILLFOCUS = 0x0008;
inline constexpr UINT WM_ENABLE = 0x000A;
inline constexpr UINT WM_SETTEXT = 0x000C;
inline constexpr UINT WM_GETTEXT = 0x000D;
inline constexpr UINT WM_GETTEXTLENGTH = 0x000E;
inline constexpr UINT WM_PAINT = 0x000F;
inline constexpr UINT WM_CLOSE = 0x0010;
inline constexpr UINT WM_QUIT = 0x0012;
inline constexpr UINT WM_ERASEBKGND = 0x0014;
inline constexpr UINT WM_SHOWWINDOW = 0x0018;
inline constexpr UINT WM_ACTIVATEAPP = 0x001C;
inline constexpr UINT WM_SETCURSOR = 0x0020;
inline constexpr UINT WM_NCCREATE = 0x0081;
inline constexpr UINT WM_NCDESTROY = 0x0082;
inline constexpr UINT WM_KEYFIRST = 0x0100;
inline constexpr UINT WM_KEYDOWN = 0x0100;
inline constexpr UINT WM_KEYUP = 0x0101;
inline constexpr UINT WM_CHAR = 0x0102;
inline constexpr UINT WM_SYSKEYDOWN = 0x0104;
inline constexpr UINT WM_SYSKEYUP = 0x0105;
inline constexpr UINT WM_SYSCHAR = 0x0106;
inline constexpr UINT WM_KEYLAST = 0x0109;
inline constexpr UINT WM_IME_STARTCOMPOSITION = 0x010D;
inline constexpr UINT WM_IME_ENDCOMPOSITION = 0x010E;
inline constexpr UINT WM_IME_COMPOSITION = 0x010F;
inline constexpr UINT WM_COMMAND = 0x0111;
inline constexpr UINT WM_SYSCOMMAND = 0x0112;
inline constexpr UINT WM_TIMER = 0x0113;
inline constexpr UINT WM_MOUSEFIRST = 0x0200;
inline constexpr UINT WM_MOUSEMOVE = 0x0200;
inline constexpr UINT WM_LBUTTONDOWN = 0x0201;
inline constexpr UINT WM_LBUTTONUP = 0x0202;
inline constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
inline constexpr UINT WM_RBUTTONDOWN = 0x0204;
inline constexpr UINT WM_RBUTTONUP = 0x0205;
inline constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
inline constexpr UINT WM_MBUTTONDOWN = 0x0207;
inline constexpr UINT WM_MBUTTONUP = 0x0208;
inline constexpr UINT WM_MBUTTONDBLCLK = 0x0209;
inline constexpr UINT WM_MOUSEWHEEL = 0x020A;
inline constexpr UINT WM_XBUTTONDOWN = 0x020B;
inline constexpr UINT WM_XBUTTONUP = 0x020C;
inline constexpr UINT WM_XBUTTONDBLCLK = 0x020D;
inline constexpr UINT WM_MOUSEHWHEEL = 0x020E;
inline constexpr UINT WM_MOUSELAST = 0x020E;
inline constexpr UINT WM_CAPTURECHANGED = 0x0215;
inline constexpr UINT WM_IME_CHAR = 0x0286;
inline constexpr UINT WM_USER = 0x0400;
inline constexpr UINT WM_APP = 0x8000;

// WM_ACTIVATE kinds (LOWORD of wParam; HIWORD is non-zero when the window is minimised).
inline constexpr WORD WA_INACTIVE = 0;
inline constexpr WORD WA_ACTIVE = 1;
inline constexpr WORD WA_CLICKACTIVE = 2;

// WM_SYSCOMMAND commands (wParam & 0xFFF0).
inline constexpr WPARAM SC_SIZE = 0xF000;
inline constexpr WPARAM SC_MOVE = 0xF010;
inline constexpr WPARAM SC_MINIMIZE = 0xF020;
inline constexpr WPARAM SC_MAXIMIZE = 0xF030;
inline constexpr WPARAM SC_CLOSE = 0xF060;
inline constexpr WPARAM SC_RESTORE = 0xF120;

// WM_SETCURSOR hit-test code (LOWORD of lParam); windows have no frame, so it is always the client area.
inline constexpr WORD HTCLIENT = 1;

// WM_SIZE kinds.
inline constexpr WPARAM SIZE_RESTORED = 0;
inline constexpr WPARAM SIZE_MINIMIZED = 1;
inline constexpr WPARAM SIZE_MAXIMIZED = 2;

// Window styles.
inline constexpr DWORD WS_OVERLAPPED = 0x00000000;
inline constexpr DWORD WS_POPUP = 0x80000000;
inline constexpr DWORD WS_CHILD = 0x40000000;
inline constexpr DWORD WS_MINIMIZE = 0x20000000;
inline constexpr DWORD WS_VISIBLE = 0x10000000;
inline constexpr DWORD WS_DISABLED = 0x08000000;
inline constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
inline constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
inline constexpr DWORD WS_MAXIMIZE = 0x01000000;
inline constexpr DWORD WS_CAPTION = 0x00C00000;
inline constexpr DWORD WS_BORDER = 0x00800000;
inline constexpr DWORD WS_DLGFRAME = 0x00400000;
inline constexpr DWORD WS_VSCROLL = 0x00200000;
inline constexpr DWORD WS_HSCROLL = 0x00100000;
inline constexpr DWORD WS_SYSMENU = 0x00080000;
inline constexpr DWORD WS_THICKFRAME = 0x00040000;
inline constexpr DWORD WS_SIZEBOX = WS_THICKFRAME;
inline constexpr DWORD WS_GROUP = 0x00020000;
inline constexpr DWORD WS_TABSTOP = 0x00010000;
inline constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
inline constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
inline constexpr DWORD WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
inline constexpr DWORD WS_POPUPWINDOW = WS_POPUP | WS_BORDER | WS_SYSMENU;

// Class styles.
inline constexpr UINT CS_VREDRAW = 0x0001;
inline constexpr UINT CS_HREDRAW = 0x0002;
inline constexpr UINT CS_DBLCLKS = 0x0008;
inline constexpr UINT CS_OWNDC = 0x0020;

inline constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000u);

// Special window handles (never values of live windows).
inline const HWND HWND_TOP = nullptr;
inline const HWND HWND_BOTTOM = reinterpret_cast<HWND>(intptr_t{1});
inline const HWND HWND_TOPMOST = reinterpret_cast<HWND>(intptr_t{-1});
inline const HWND HWND_NOTOPMOST = reinterpret_cast<HWND>(intptr_t{-2});
inline const HWND HWND_MESSAGE = reinterpret_cast<HWND>(intptr_t{-3});

// showWindow commands.
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_NORMAL = 1;
inline constexpr int SW_SHOWMINIMIZED = 2;
inline constexpr int SW_SHOWMAXIMIZED = 3;
inline constexpr int SW_MAXIMIZE = 3;
inline constexpr int SW_SHOWNOACTIVATE = 4;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_MINIMIZE = 6;
inline constexpr int SW_SHOWMINNOACTIVE = 7;
inline constexpr int SW_SHOWNA = 8;
inline constexpr int SW_RESTORE = 9;
inline constexpr int SW_SHOWDEFAULT = 10;
inline constexpr int SW_FORCEMINIMIZE = 11;

// setWindowPos flags.
inline constexpr UINT SWP_NOSIZE = 0x0001;
inline constexpr UINT SWP_NOMOVE = 0x0002;
inline constexpr UINT SWP_NOZORDER = 0x0004;
inline constexpr UINT SWP_NOREDRAW = 0x0008;
inline constexpr UINT SWP_NOACTIVATE = 0x0010;
inline constexpr UINT SWP_FRAMECHANGED = 0x0020;
inline constexpr UINT SWP_SHOWWINDOW = 0x0040;
inline constexpr UINT SWP_HIDEWINDOW = 0x0080;

// get/setWindowLong(Ptr) indices.
inline constexpr int GWL_STYLE = -16;
inline constexpr int GWL_EXSTYLE = -20;
inline constexpr int GWLP_WNDPROC = -4;
inline constexpr int GWLP_HINSTANCE = -6;
inline constexpr int GWLP_HWNDPARENT = -8;
inline constexpr int GWLP_ID = -12;
inline constexpr int GWLP_USERDATA = -21;
inline constexpr int GWL_WNDPROC = GWLP_WNDPROC;
inline constexpr int GWL_ID = GWLP_ID;
inline constexpr int GWL_USERDATA = GWLP_USERDATA;

// peekMessage flags.
inline constexpr UINT PM_NOREMOVE = 0x0000;
inline constexpr UINT PM_REMOVE = 0x0001;
inline constexpr UINT PM_NOYIELD = 0x0002;

// setTimer limits: shorter periods are raised to the minimum, longer ones lowered to the maximum.
inline constexpr UINT USER_TIMER_MINIMUM = 0x0000000A;
inline constexpr UINT USER_TIMER_MAXIMUM = 0x7FFFFFFF;

// Posted messages a queue holds at most (input messages have a bound of their own); one more fails with
// ERROR_NOT_ENOUGH_QUOTA.
inline constexpr size_t MESSAGE_QUEUE_LIMIT = 10000;

struct WNDCLASS
{
    UINT style = 0;
    WNDPROC lpfnWndProc = nullptr;
    int cbClsExtra = 0; // extra bytes are not kept
    int cbWndExtra = 0;
    HINSTANCE hInstance = nullptr;
    HICON hIcon = nullptr;
    HCURSOR hCursor = nullptr;
    HBRUSH hbrBackground = nullptr;
    const char* lpszMenuName = nullptr;
    const char* lpszClassName = nullptr; // compared without regard to ASCII case
};

// lParam of WM_NCCREATE and WM_CREATE. The title is given in both forms, whichever createWindowEx received.
struct CREATESTRUCT
{
    void* lpCreateParams = nullptr;
    HINSTANCE hInstance = nullptr;
    HMENU hMenu = nullptr;
    HWND hwndParent = nullptr;
    int cy = 0;
    int cx = 0;
    int y = 0;
    int x = 0;
    LONG style = 0;
    const char* lpszName = nullptr;      // GBK
    const char16_t* lpszNameW = nullptr; // UTF-16
    const char* lpszClass = nullptr;
    DWORD dwExStyle = 0;
};

// Window classes (process-wide). registerClass answers a non-zero atom, 0 with ERROR_CLASS_ALREADY_EXISTS for a
// name in use; unregisterClass fails while windows of the class exist.
ATOM registerClass(const WNDCLASS* wc);
BOOL unregisterClass(const char* className, HINSTANCE instance);

// Creates a window owned by the calling thread: WM_NCCREATE (FALSE ends the creation), WM_CREATE (-1 ends it),
// then WM_SIZE and WM_MOVE. parent HWND_MESSAGE makes a message-only window. CW_USEDEFAULT stands for 0.
HWND createWindowEx(DWORD exStyle, const char* className, const char* windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU menu, HINSTANCE instance, void* param);
HWND createWindowEx(DWORD exStyle, const char16_t* className, const char16_t* windowName, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menu, HINSTANCE instance, void* param);

// Sends WM_DESTROY (children after the window), then WM_NCDESTROY; drops the window's posted messages (their
// attachments released), timers and properties. Only the owning thread may destroy a window.
BOOL destroyWindow(HWND hwnd);
BOOL isWindow(HWND hwnd);
// The owning thread's id (getCurrentThreadId form); 0 for a handle that is not a window.
DWORD getWindowThreadProcessId(HWND hwnd, DWORD* processId);
HWND getParent(HWND hwnd);

// Answers whether the window was visible before. For a top-level window the commands that show and activate
// (SW_SHOWNORMAL, SW_SHOW, SW_RESTORE, SW_SHOWMAXIMIZED, SW_SHOWMINIMIZED, SW_SHOWDEFAULT) make it the active
// window; minimising sends WM_SIZE SIZE_MINIMIZED (lParam 0), restoring WM_SIZE SIZE_RESTORED, maximising
// (to the work area) WM_SIZE SIZE_MAXIMIZED.
BOOL showWindow(HWND hwnd, int cmdShow);
BOOL isIconic(HWND hwnd);
BOOL isZoomed(HWND hwnd);
// Whether the window takes text as UTF-16 (created with the char16_t createWindowEx) or as GBK.
BOOL isWindowUnicode(HWND hwnd);
// The active window, else the newest visible top-level window, else null (parent must be null).
HWND getTopWindow(HWND parent);
BOOL updateWindow(HWND hwnd); // sends WM_PAINT at once when the window is invalid
BOOL isWindowVisible(HWND hwnd);
BOOL invalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
BOOL validateRect(HWND hwnd, const RECT* rect);

BOOL setWindowText(HWND hwnd, const char* text);     // GBK
BOOL setWindowText(HWND hwnd, const char16_t* text); // UTF-16
// Copies at most maxCount - 1 characters and a terminator; answers the characters copied.
int getWindowText(HWND hwnd, char* out, int maxCount);
int getWindowText(HWND hwnd, char16_t* out, int maxCount);
int getWindowTextLength(HWND hwnd); // in GBK bytes

// Windows have no frame of their own (the desktop decorates them outside it): the client area is the whole
// window, and the window rectangle is the client area on the screen.
BOOL getClientRect(HWND hwnd, RECT* rect);
BOOL getWindowRect(HWND hwnd, RECT* rect);
BOOL moveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
BOOL setWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);

// Answer the previous value; an unknown index fails with ERROR_INVALID_INDEX and answers 0.
LONG_PTR setWindowLongPtr(HWND hwnd, int index, LONG_PTR value);
LONG_PTR getWindowLongPtr(HWND hwnd, int index);
LONG setWindowLong(HWND hwnd, int index, LONG value);
LONG getWindowLong(HWND hwnd, int index);

// Window properties; names compare without regard to ASCII case.
BOOL setProp(HWND hwnd, const char* name, HANDLE data);
HANDLE getProp(HWND hwnd, const char* name);
HANDLE removeProp(HWND hwnd, const char* name);

// Timers of the calling thread, measured on the plat clock. A window timer needs a window of the calling thread
// and answers id (1 for id 0); a thread timer (hwnd null) answers a new id, or id when that thread timer exists.
// WM_TIMER is generated when due and nothing else waits (wParam id, lParam the TIMERPROC); at most one is pending
// per timer, and a late one is not made up. Periods are clamped to USER_TIMER_MINIMUM..USER_TIMER_MAXIMUM.
UINT_PTR setTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc);
BOOL killTimer(HWND hwnd, UINT_PTR id);

// Something a posted message owns: released after the message was dispatched, or when it is dropped (its window
// destroyed, its queue's thread ended, the post refused).
class MessageAttachment
{
public:
    virtual ~MessageAttachment() = default;
};

// Posting from any thread; FIFO per queue. A full queue fails with ERROR_NOT_ENOUGH_QUOTA, a dead window with
// ERROR_INVALID_WINDOW_HANDLE. hwnd null posts to the calling thread's queue.
BOOL postMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL postMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, std::unique_ptr<MessageAttachment> attachment);
// Fails with ERROR_INVALID_THREAD_ID when the thread has no queue.
BOOL postThreadMessage(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam);
// WM_QUIT (wParam exitCode) is retrieved once the queue holds no posted message.
void postQuitMessage(int exitCode);

// The attachment of the message dispatchMessage is dispatching on this thread; null otherwise. Valid until that
// dispatch returns.
MessageAttachment* currentMessageAttachment();

// Retrieval order: sent messages (processed inside), posted, WM_QUIT, input, WM_PAINT, WM_TIMER. hwnd null takes
// every message of the thread, (HWND)-1 only thread messages; min = max = 0 takes every number (WM_QUIT always).
BOOL peekMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeMsg);
// Blocks until a message; 0 for WM_QUIT, -1 for a bad hwnd filter.
BOOL getMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax);
// Characters come with the input itself (WM_CHAR after WM_KEYDOWN), so nothing is posted here; answers
// non-zero for the four key messages, as Win32 does.
BOOL translateMessage(const MSG* msg);
// Calls the window procedure (a TIMERPROC for WM_TIMER of a live timer that has one) on the owning thread.
LRESULT dispatchMessage(const MSG* msg);
// WM_CLOSE destroys the window, WM_NCCREATE answers TRUE, WM_PAINT validates; WM_SYSCOMMAND SC_CLOSE sends
// WM_CLOSE and SC_MINIMIZE, SC_MAXIMIZE and SC_RESTORE show the window so; Alt+F4 (WM_SYSKEYDOWN) sends
// SC_CLOSE; WM_ACTIVATE gives the focus to a window made active and not minimised; WM_SETCURSOR sets the
// class cursor; a composition result (WM_IME_COMPOSITION with GCS_RESULTSTR) becomes WM_IME_CHAR and
// WM_IME_CHAR posts WM_CHAR (two for a double-byte character of a GBK window). Everything else answers 0.
LRESULT defWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Same thread: calls the procedure. Other thread: waits until the owner processes it in peek/getMessage (while
// waiting, messages sent to this thread are processed). 0 when the window dies first.
LRESULT sendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// OpenGL contexts on top-level windows, for the render layer. Every native window of the desktop backend can
// take one: its default framebuffer is 8-bit RGBA with 24-bit depth and 8-bit stencil, double-buffered, without
// multisampling (other formats are framebuffer objects). Headless windows have no native form: creating a
// context on one fails with ERROR_NOT_SUPPORTED. Contexts are current per thread, as GL has it, and must be
// deleted before the desktop backend stops (stopDesktop).
struct HGLRC__;
using HGLRC = HGLRC__*;

struct GlContextAttributes
{
    int majorVersion = 4;
    int minorVersion = 5;
    bool coreProfile = true;
    bool debug = false;
    HGLRC shareWith = nullptr; // share textures, buffers and programs with this context
};

// Creates a context drawing to hwnd's native window and makes it current on the calling thread.
HGLRC createGlContext(HWND hwnd, const GlContextAttributes& attributes);
// Makes context current on the calling thread, drawing to hwnd (any window with a native form); a null
// context releases the thread's current one and ignores hwnd.
BOOL makeGlCurrent(HWND hwnd, HGLRC context);
// Presents hwnd's back buffer; the thread's current context must draw to hwnd.
BOOL swapGlBuffers(HWND hwnd);
// The size of hwnd's drawable in pixels (larger than the client size on scaled displays).
BOOL getGlDrawableSize(HWND hwnd, SIZE* size);
// Of the current context: 0 presents at once, 1 waits for the vertical blank, -1 adaptive where supported.
BOOL setGlSwapInterval(int interval);
// A GL entry point of the current driver; null when unknown.
void* getGlProcAddress(const char* name);
// Deletes a context (released first when it is current on the calling thread).
BOOL deleteGlContext(HGLRC context);

// Native side of top-level windows (not message-only or child windows) and the source of input messages. The
// headless backend, the default, keeps no native windows and has no input of its own (the injection calls of
// plat/input.h feed both alike). Calls come from the thread that changes the window; titles arrive as UTF-8.
class WindowBackend
{
public:
    virtual ~WindowBackend() = default;
    // Answers the backend's id for the native window (0 when it made none).
    virtual uintptr_t createNativeWindow(HWND hwnd, const RECT& bounds, DWORD style, std::string_view title) = 0;
    virtual void destroyNativeWindow(uintptr_t native) = 0;
    virtual void setNativeTitle(uintptr_t native, std::string_view title) = 0;
    virtual void setNativeBounds(uintptr_t native, const RECT& bounds) = 0;
    virtual void setNativeStyle(uintptr_t native, DWORD style) = 0;
    virtual void showNativeWindow(uintptr_t native, int cmdShow) = 0;
    // Turns pending native events into input messages (postInputMessage). Called by peek/getMessage on the
    // thread that asks.
    virtual void pumpEvents() = 0;
    // Longest blocking wait of getMessage between pumps, in ms; 0 when the backend has no events of its own.
    virtual DWORD pollInterval() const { return 0; }

    // OpenGL contexts (see createGlContext). The defaults make none.
    virtual void* createGlContext(uintptr_t /*native*/, const GlContextAttributes&, void* /*share*/) { return nullptr; }
    virtual bool makeGlCurrent(uintptr_t /*native*/, void* /*context*/) { return false; }
    virtual bool swapGlBuffers(uintptr_t /*native*/) { return false; }
    virtual bool glDrawableSize(uintptr_t /*native*/, int& /*width*/, int& /*height*/) { return false; }
    virtual bool setGlSwapInterval(int /*interval*/) { return false; }
    virtual void* glProcAddress(const char* /*name*/) { return nullptr; }
    virtual void deleteGlContext(void* /*context*/) {}

    // The desktop around the windows. The defaults are what the headless backend does: nothing, or false /
    // null for "not done here", after which the platform layer answers as headless.
    virtual void activateNativeWindow(uintptr_t /*native*/) {}
    virtual void setNativeCapture(uintptr_t /*native*/, bool /*on*/) {}
    virtual void flashNativeWindow(uintptr_t /*native*/) {}
    virtual void setNativeCursorPos(int /*x*/, int /*y*/) {}
    // A system cursor (argb null, systemId an IDC_ number) or an image cursor of width x height ARGB pixels.
    virtual void* createNativeCursor(int /*systemId*/, int /*width*/, int /*height*/, const uint32_t* /*argb*/,
                                     int /*hotX*/, int /*hotY*/)
    {
        return nullptr;
    }
    virtual void destroyNativeCursor(void* /*cursor*/) {}
    virtual void showNativeCursor(void* /*cursor*/, bool /*visible*/) {}
    // Drops the input method's composition after the platform layer completed or cancelled it.
    virtual void clearComposition() {}
    // Any thread, texts UTF-8.
    virtual bool setClipboardText(std::string_view /*text*/) { return false; }
    virtual bool clipboardText(std::string& /*text*/) { return false; }
    // The button's answer, 0 when no box could be shown.
    virtual int showMessageBox(uintptr_t /*ownerNative*/, std::string_view /*text*/, std::string_view /*caption*/,
                               UINT /*type*/)
    {
        return 0;
    }
    virtual bool openUrl(std::string_view /*url*/) { return false; }
    // Mode index of the primary display, -1 for the current one.
    virtual bool displayMode(int /*index*/, int& /*width*/, int& /*height*/, int& /*bits*/, int& /*refresh*/)
    {
        return false;
    }
    virtual bool workArea(RECT& /*area*/) { return false; }
};

// Installs a backend (not owned) before any window exists; null restores the headless one. Returns the previous.
WindowBackend* setWindowBackend(WindowBackend* backend);
// Queues an input message for msg.hwnd's thread (time and pt as given); FIFO, after posted messages.
BOOL postInputMessage(const MSG& msg);

} // namespace plat
