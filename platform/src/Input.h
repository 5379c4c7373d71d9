// Input state of the process and the translation of desktop events into Win32 messages, shared by the
// desktop backend and the injection calls.
#pragma once

#include "WindowInternal.h"

#include "plat/input.h"

#include <atomic>
#include <mutex>
#include <string>
#include <utility>

namespace plat::detail
{

class MessageQueue;

struct InputState
{
    std::mutex m; // guards everything below

    BYTE async[256] = {};        // 0x80 down, 0x01 toggled: as the input has it now
    BYTE asyncPressed[256] = {}; // went down since the last getAsyncKeyState of the key
    BYTE sync[256] = {};         // as of the last input message retrieved

    HWND focus = nullptr;
    HWND active = nullptr;
    HWND capture = nullptr;
    bool appActive = false; // the process has the desktop's focus
    POINT cursor;           // screen coordinates
    UINT doubleClickTime = 500;

    // The last press that may start a double click.
    struct Click
    {
        HWND hwnd = nullptr;
        int button = -1;
        DWORD time = 0;
        POINT pt;
    } lastClick;

    bool altAlone = false; // Alt went down and no other key since

    // Input method.
    bool composing = false;
    HWND imeTarget = nullptr;
    std::u16string composition;
    int compositionCursor = 0;
    std::u16string result;

    // Waiting for the end of a batch of events: a composition emptied (a result may follow) and the desktop's
    // focus leaving a window (another of ours may take it).
    bool compositionEndPending = false;
    bool focusLossPending = false;

    // Cursor.
    HCURSOR cursorHandle = nullptr;
    int showCount = 0;

    bool gbkLossLogged = false;
};

InputState& inputState();

// Runs f(state) under the state's lock; answers what f answers.
template <typename F>
auto withInput(F&& f)
{
    InputState& s = inputState();
    std::lock_guard lock(s.m);
    return f(s);
}

// Set when something waits for flushInput; read without the lock on every retrieval.
extern std::atomic<bool> inputPending;

// Posts an input message with the current time and cursor position.
bool postInput(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Events, on the thread that owns the windows. Positions are client coordinates of a top-level window.
void translateMouseMove(Window& window, int x, int y);
void translateMouseButton(Window& window, MouseButton button, bool down, int x, int y);
void translateWheel(Window& window, int ticks, bool horizontal);
// usage: the key's USB HID usage; layoutVk: the virtual key the keyboard layout gives a letter or digit key
// (0: from the key table); locks: bit 0 NumLock, bit 1 CapsLock as the keyboard has them, -1 unknown.
void translateKey(uint16_t usage, int layoutVk, bool down, int locks);
void translateText(std::string_view utf8);
void translateComposition(std::string_view utf8, int cursor);
void translateClose(Window& window);
// The desktop's focus came to a window or left it (for another process, unless one of ours takes it in the
// same batch of events).
void translateFocusGained(Window& window);
void translateFocusLost(Window& window);
void translateExpose(Window& window);
// Resolves what waits for the end of a batch of events.
void flushInput();

// Activation of a top-level window (null: the process loses the desktop's focus). how is WA_ACTIVE or
// WA_CLICKACTIVE; toNative asks the backend to raise the window too.
void activate(HWND hwnd, WORD how, bool toNative);

// Called by the queue when it hands out an input message it removed: runs the keyboard hooks (false: the
// message is discarded), updates the synchronous key state and sends WM_SETCURSOR before mouse messages.
bool inputRetrieved(MessageQueue& queue, const MSG& msg);

// The top-level window a window belongs to (itself for a top-level window); null for a dead window.
HWND topLevelOf(HWND hwnd);

// A window leaves: focus, activation, capture and the composition forget it, without messages.
void forgetWindow(HWND hwnd);

// Characters for a window: GBK bytes (one WM_CHAR each) or UTF-16 units. A character GBK lacks becomes '?',
// logged once.
std::string toWindowGbk(std::u16string_view text);

// Ends a composition whose text was emptied and no result followed: it was cancelled.
void endPendingComposition();

// Input method helpers of defWindowProc.
void defImeComposition(HWND hwnd, LPARAM lParam);
void defImeChar(HWND hwnd, WPARAM wParam);

// Frees every cursor's native form (the backend is going away).
void dropNativeCursors(WindowBackend& backend);

// Diagnostics of the platform layer.
void debugLog(const std::string& text);

} // namespace plat::detail
