// Keyboard and mouse in the Win32 manner: virtual keys and key state, focus, capture, the cursor position,
// keyboard hooks and the input method context. Input arrives from the desktop backend or, headless, from the
// injection calls at the end of this header; both go through the same translation into Win32 messages.
#pragma once

#include "plat/window.h"

#include <string_view>

namespace plat
{

// Virtual-key codes (Win32 numbers).
inline constexpr int VK_LBUTTON = 0x01;
inline constexpr int VK_RBUTTON = 0x02;
inline constexpr int VK_CANCEL = 0x03;
inline constexpr int VK_MBUTTON = 0x04;
inline constexpr int VK_XBUTTON1 = 0x05;
inline constexpr int VK_XBUTTON2 = 0x06;
inline constexpr int VK_BACK = 0x08;
inline constexpr int VK_TAB = 0x09;
inline constexpr int VK_CLEAR = 0x0C;
inline constexpr int VK_RETURN = 0x0D;
inline constexpr int VK_SHIFT = 0x10;
inline constexpr int VK_CONTROL = 0x11;
inline constexpr int VK_MENU = 0x12;
inline constexpr int VK_PAUSE = 0x13;
inline constexpr int VK_CAPITAL = 0x14;
inline constexpr int VK_ESCAPE = 0x1B;
inline constexpr int VK_SPACE = 0x20;
inline constexpr int VK_PRIOR = 0x21;
inline constexpr int VK_NEXT = 0x22;
inline constexpr int VK_END = 0x23;
inline constexpr int VK_HOME = 0x24;
inline constexpr int VK_LEFT = 0x25;
inline constexpr int VK_UP = 0x26;
inline constexpr int VK_RIGHT = 0x27;
inline constexpr int VK_DOWN = 0x28;
inline constexpr int VK_SNAPSHOT = 0x2C;
inline constexpr int VK_INSERT = 0x2D;
inline constexpr int VK_DELETE = 0x2E;
inline constexpr int VK_LWIN = 0x5B;
inline constexpr int VK_RWIN = 0x5C;
inline constexpr int VK_APPS = 0x5D;
inline constexpr int VK_NUMPAD0 = 0x60;
inline constexpr int VK_NUMPAD1 = 0x61;
inline constexpr int VK_NUMPAD2 = 0x62;
inline constexpr int VK_NUMPAD3 = 0x63;
inline constexpr int VK_NUMPAD4 = 0x64;
inline constexpr int VK_NUMPAD5 = 0x65;
inline constexpr int VK_NUMPAD6 = 0x66;
inline constexpr int VK_NUMPAD7 = 0x67;
inline constexpr int VK_NUMPAD8 = 0x68;
inline constexpr int VK_NUMPAD9 = 0x69;
inline constexpr int VK_MULTIPLY = 0x6A;
inline constexpr int VK_ADD = 0x6B;
inline constexpr int VK_SUBTRACT = 0x6D;
inline constexpr int VK_DECIMAL = 0x6E;
inline constexpr int VK_DIVIDE = 0x6F;
inline constexpr int VK_F1 = 0x70;
inline constexpr int VK_F2 = 0x71;
inline constexpr int VK_F3 = 0x72;
inline constexpr int VK_F4 = 0x73;
inline constexpr int VK_F5 = 0x74;
inline constexpr int VK_F6 = 0x75;
inline constexpr int VK_F7 = 0x76;
inline constexpr int VK_F8 = 0x77;
inline constexpr int VK_F9 = 0x78;
inline constexpr int VK_F10 = 0x79;
inline constexpr int VK_F11 = 0x7A;
inline constexpr int VK_F12 = 0x7B;
inline constexpr int VK_NUMLOCK = 0x90;
inline constexpr int VK_SCROLL = 0x91;
inline constexpr int VK_LSHIFT = 0xA0;
inline constexpr int VK_RSHIFT = 0xA1;
inline constexpr int VK_LCONTROL = 0xA2;
inline constexpr int VK_RCONTROL = 0xA3;
inline constexpr int VK_LMENU = 0xA4;
inline constexpr int VK_RMENU = 0xA5;
inline constexpr int VK_OEM_1 = 0xBA;      // ;:
inline constexpr int VK_OEM_PLUS = 0xBB;   // =+
inline constexpr int VK_OEM_COMMA = 0xBC;  // ,<
inline constexpr int VK_OEM_MINUS = 0xBD;  // -_
inline constexpr int VK_OEM_PERIOD = 0xBE; // .>
inline constexpr int VK_OEM_2 = 0xBF;      // /?
inline constexpr int VK_OEM_3 = 0xC0;      // `~
inline constexpr int VK_OEM_4 = 0xDB;      // [{
inline constexpr int VK_OEM_5 = 0xDC;      // \|
inline constexpr int VK_OEM_6 = 0xDD;      // ]}
inline constexpr int VK_OEM_7 = 0xDE;      // '"
inline constexpr int VK_OEM_102 = 0xE2;    // the extra key left of Z on 102-key keyboards

// Key state flags of mouse messages (wParam).
inline constexpr WPARAM MK_LBUTTON = 0x0001;
inline constexpr WPARAM MK_RBUTTON = 0x0002;
inline constexpr WPARAM MK_SHIFT = 0x0004;
inline constexpr WPARAM MK_CONTROL = 0x0008;
inline constexpr WPARAM MK_MBUTTON = 0x0010;
inline constexpr WPARAM MK_XBUTTON1 = 0x0020;
inline constexpr WPARAM MK_XBUTTON2 = 0x0040;

// HIWORD of the wParam of the X button messages.
inline constexpr WORD XBUTTON1 = 0x0001;
inline constexpr WORD XBUTTON2 = 0x0002;

inline constexpr int WHEEL_DELTA = 120;

// Key state. getAsyncKeyState: the key as the input has it now (0x8000 down; bit 0 when it went down since the
// previous asyncronous query). getKeyState: the key as of the last input message retrieved (top bit set when
// down, bit 0 toggled, as CapsLock and NumLock have it). Both are kept for the whole process, not per thread.
SHORT getAsyncKeyState(int vk);
SHORT getKeyState(int vk);
// 256 bytes: 0x80 down, 0x01 toggled, as of the last input message retrieved.
BOOL getKeyboardState(BYTE* state);

// Keyboard focus and activation of the process's windows. The foreground window is the active window while
// the process has the desktop's focus, null otherwise.
HWND setFocus(HWND hwnd); // answers the previous focus; activates hwnd's top-level window when needed
HWND getFocus();
HWND setActiveWindow(HWND hwnd); // a top-level window; answers the previous active window
HWND getActiveWindow();
HWND getForegroundWindow();
BOOL setForegroundWindow(HWND hwnd);

// Mouse capture: every mouse message goes to the capture window, in its client coordinates, wherever the
// pointer is. The window losing the capture gets WM_CAPTURECHANGED (lParam the new capture window).
HWND setCapture(HWND hwnd); // answers the previous capture window
BOOL releaseCapture();
HWND getCapture();

// The cursor position in screen coordinates.
BOOL getCursorPos(POINT* point);
BOOL setCursorPos(int x, int y);
BOOL clientToScreen(HWND hwnd, POINT* point);
BOOL screenToClient(HWND hwnd, POINT* point);

// Double clicks: a second press of the same button on the same window within this time (500 ms by default,
// on the plat clock) and within SM_CXDOUBLECLK x SM_CYDOUBLECLK around the first gives WM_xBUTTONDBLCLK when
// the window's class has CS_DBLCLKS. 0 restores the default.
UINT getDoubleClickTime();
BOOL setDoubleClickTime(UINT milliseconds);

// Keyboard hooks (WH_KEYBOARD) of a thread: called when that thread takes WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN or
// WM_SYSKEYUP from its queue, newest hook first, with HC_ACTION, the virtual key and the message's lParam. A
// non-zero answer discards the message. System-wide hooks are not supported.
struct HHOOK__;
using HHOOK = HHOOK__*;
using HOOKPROC = LRESULT (*)(int code, WPARAM wParam, LPARAM lParam);
inline constexpr int WH_KEYBOARD = 2;
inline constexpr int HC_ACTION = 0;
// threadId 0 fails with ERROR_GLOBAL_ONLY_HOOK; another type with ERROR_INVALID_HOOK_FILTER.
HHOOK setWindowsHookEx(int idHook, HOOKPROC proc, HINSTANCE module, DWORD threadId);
HHOOK setWindowsHook(int idHook, HOOKPROC proc); // a hook of the calling thread
BOOL unhookWindowsHookEx(HHOOK hook);
// Calls the hook after `hook` in the calling thread's chain; 0 at the end of the chain.
LRESULT callNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam);

// The input method context of a window. Composition arrives as WM_IME_STARTCOMPOSITION, WM_IME_COMPOSITION
// (lParam GCS_COMPSTR | GCS_CURSORPOS while composing, GCS_RESULTSTR with the result) and
// WM_IME_ENDCOMPOSITION. defWindowProc turns a result into WM_IME_CHAR and WM_IME_CHAR into WM_CHAR.
struct HIMC__;
using HIMC = HIMC__*;
inline constexpr DWORD GCS_COMPSTR = 0x0008;
inline constexpr DWORD GCS_CURSORPOS = 0x0080;
inline constexpr DWORD GCS_RESULTSTR = 0x0800;
inline constexpr DWORD NI_COMPOSITIONSTR = 0x0015;
inline constexpr DWORD CPS_COMPLETE = 0x0001;
inline constexpr DWORD CPS_CANCEL = 0x0004;
HIMC immGetContext(HWND hwnd); // null for a dead window
BOOL immReleaseContext(HWND hwnd, HIMC context);
// Copies the composition or result text (GBK or UTF-16, no terminator) and answers its size in bytes; with
// bufferBytes 0 only the size. GCS_CURSORPOS answers the cursor in characters. Negative for a bad index.
LONG immGetCompositionString(HIMC context, DWORD index, char* buffer, DWORD bufferBytes);
LONG immGetCompositionString(HIMC context, DWORD index, char16_t* buffer, DWORD bufferBytes);
// NI_COMPOSITIONSTR with CPS_COMPLETE turns a pending composition into its result, CPS_CANCEL drops it;
// FALSE when nothing was being composed.
BOOL immNotifyIME(HIMC context, DWORD action, DWORD index, DWORD value);

// Injection: input as a desktop delivers it, translated into the very messages the desktop backend gives.
// Tests and the client's headless mode use it; call it on the thread that owns the windows. Positions are
// client coordinates of hwnd, a top-level window (the backend's native windows report the same).
enum class MouseButton
{
    Left,
    Right,
    Middle,
    X1,
    X2
};

// Physical keys by USB HID usage id (keyboard page), read with the US layout.
// clang-format off
enum class Key : uint16_t
{
    A = 4, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    D1 = 30, D2, D3, D4, D5, D6, D7, D8, D9, D0,
    Return = 40, Escape, Backspace, Tab, Space, Minus, Equals, LeftBracket, RightBracket, Backslash,
    NonUsHash, Semicolon, Apostrophe, Grave, Comma, Period, Slash, CapsLock,
    F1 = 58, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    PrintScreen = 70, ScrollLock, Pause, Insert, Home, PageUp, Delete, End, PageDown, Right, Left, Down, Up,
    NumLock = 83, KpDivide, KpMultiply, KpMinus, KpPlus, KpEnter, Kp1, Kp2, Kp3, Kp4, Kp5, Kp6, Kp7, Kp8, Kp9,
    Kp0, KpPeriod, NonUsBackslash, Application,
    LCtrl = 224, LShift, LAlt, LGui, RCtrl, RShift, RAlt, RGui
};
// clang-format on

// Each answers FALSE (ERROR_INVALID_WINDOW_HANDLE) for a dead window; input the translation drops (a move
// outside the client area without capture, a key with no focus or active window) still answers TRUE.
BOOL injectMouseMove(HWND hwnd, int x, int y);
BOOL injectMouseButton(HWND hwnd, MouseButton button, bool down, int x, int y);
// ticks: wheel notches, positive away from the user (or to the right when horizontal).
BOOL injectMouseWheel(HWND hwnd, int ticks, bool horizontal = false);
// A key going down (again while held: auto-repeat) or up, to the focus window.
BOOL injectKey(Key key, bool down);
// Text typed (UTF-8), to the focus window: WM_CHAR, or the result of the composition under way.
BOOL injectText(std::string_view utf8);
// The input method's composition string (UTF-8) with the cursor in characters; empty text ends the
// composition, cancelled unless text follows at once.
BOOL injectComposition(std::string_view utf8, int cursor);
// The desktop's window operations: the close button, the desktop's focus moving to hwnd (null: away from the
// process), minimising and restoring, the user moving or sizing the window, a part of it being uncovered.
BOOL injectCloseButton(HWND hwnd);
BOOL injectFocus(HWND hwnd);
BOOL injectMinimized(HWND hwnd, bool minimized);
BOOL injectBounds(HWND hwnd, const RECT& bounds);
BOOL injectExpose(HWND hwnd);

} // namespace plat
