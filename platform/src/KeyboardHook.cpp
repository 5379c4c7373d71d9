// Keyboard hooks and what the queue does when it hands out an input message.
#include "Input.h"
#include "MessageQueue.h"

#include "plat/detail/HandleTable.h"
#include "plat/error.h"
#include "plat/thread.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace plat
{

namespace detail
{

namespace
{

struct Hook
{
    DWORD threadId = 0;
    HOOKPROC proc = nullptr;
};

struct Hooks
{
    HandleTable<Hook> table;
    std::mutex m;                                         // guards chains
    std::unordered_map<DWORD, std::vector<HHOOK>> chains; // per thread, newest first
    std::atomic<int> count{0};                            // read without the lock on every key message
};

Hooks& hooks()
{
    static auto* h = new Hooks;
    return *h;
}

std::vector<HHOOK> chainOf(DWORD threadId)
{
    Hooks& h = hooks();
    std::lock_guard lock(h.m);
    auto it = h.chains.find(threadId);
    return it == h.chains.end() ? std::vector<HHOOK>{} : it->second;
}

// Calls the first live hook of chain from position `from`; 0 when none is left.
LRESULT callFrom(const std::vector<HHOOK>& chain, size_t from, int code, WPARAM wParam, LPARAM lParam)
{
    for (size_t i = from; i < chain.size(); ++i)
        if (std::shared_ptr<Hook> hook = hooks().table.get(reinterpret_cast<uintptr_t>(chain[i])))
            return hook->proc(code, wParam, lParam);
    return 0;
}

bool isKeyMessage(UINT m)
{
    return m == WM_KEYDOWN || m == WM_KEYUP || m == WM_SYSKEYDOWN || m == WM_SYSKEYUP;
}

// The left or right twin a key message stands for, from its scan code and extended bit.
int sidedKey(int vk, LPARAM lParam)
{
    const unsigned scan = (static_cast<DWORD>(lParam) >> 16) & 0xFF;
    const bool extended = (static_cast<DWORD>(lParam) >> 24) & 1;
    switch (vk)
    {
    case VK_SHIFT:
        return scan == 0x36 ? VK_RSHIFT : VK_LSHIFT;
    case VK_CONTROL:
        return extended ? VK_RCONTROL : VK_LCONTROL;
    case VK_MENU:
        return extended ? VK_RMENU : VK_LMENU;
    default:
        return vk;
    }
}

void setKey(BYTE* state, int vk, bool down)
{
    if (down)
    {
        if (!(state[vk] & 0x80))
            state[vk] ^= 0x01;
        state[vk] |= 0x80;
    }
    else
        state[vk] &= static_cast<BYTE>(~0x80);
}

// The button a mouse message is about, with down or up; 0 when none.
int buttonKey(const MSG& msg, bool& down)
{
    switch (msg.message)
    {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        down = true;
        return VK_LBUTTON;
    case WM_LBUTTONUP:
        down = false;
        return VK_LBUTTON;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
        down = true;
        return VK_RBUTTON;
    case WM_RBUTTONUP:
        down = false;
        return VK_RBUTTON;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
        down = true;
        return VK_MBUTTON;
    case WM_MBUTTONUP:
        down = false;
        return VK_MBUTTON;
    case WM_XBUTTONDOWN:
    case WM_XBUTTONDBLCLK:
    case WM_XBUTTONUP:
        down = msg.message != WM_XBUTTONUP;
        return HIWORD(msg.wParam) == XBUTTON2 ? VK_XBUTTON2 : VK_XBUTTON1;
    default:
        return 0;
    }
}

} // namespace

bool inputRetrieved(MessageQueue& queue, const MSG& msg)
{
    if (isKeyMessage(msg.message))
    {
        if (hooks().count.load(std::memory_order_acquire) > 0)
        {
            const std::vector<HHOOK> chain = chainOf(queue.threadId());
            if (!chain.empty() && callFrom(chain, 0, HC_ACTION, msg.wParam, msg.lParam) != 0)
                return false;
        }
        const int vk = static_cast<int>(msg.wParam & 0xFF);
        const bool down = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
        const int sided = sidedKey(vk, msg.lParam);
        InputState& s = inputState();
        std::lock_guard lock(s.m);
        setKey(s.sync, sided, down);
        if (sided != vk)
        {
            const int left = vk == VK_SHIFT ? VK_LSHIFT : vk == VK_CONTROL ? VK_LCONTROL : VK_LMENU;
            const bool either = ((s.sync[left] | s.sync[left + 1]) & 0x80) != 0;
            setKey(s.sync, vk, either);
        }
        return true;
    }
    if (msg.message < WM_MOUSEFIRST || msg.message > WM_MOUSELAST)
        return true;
    bool down = false;
    if (const int button = buttonKey(msg, down))
    {
        InputState& s = inputState();
        std::lock_guard lock(s.m);
        setKey(s.sync, button, down);
    }
    if (msg.message == WM_MOUSEWHEEL || msg.message == WM_MOUSEHWHEEL)
        return true;
    // The window may set its cursor before it sees the mouse message; not while the mouse is captured.
    {
        InputState& s = inputState();
        std::lock_guard lock(s.m);
        if (s.capture)
            return true;
    }
    if (std::shared_ptr<Window> w = findWindow(msg.hwnd, false))
        callWindow(*w, WM_SETCURSOR, reinterpret_cast<WPARAM>(msg.hwnd),
                   static_cast<LPARAM>(MAKELONG(HTCLIENT, static_cast<WORD>(msg.message))));
    return true;
}

} // namespace detail

HHOOK setWindowsHookEx(int idHook, HOOKPROC proc, HINSTANCE, DWORD threadId)
{
    if (idHook != WH_KEYBOARD)
    {
        setLastError(ERROR_INVALID_HOOK_FILTER);
        return nullptr;
    }
    if (threadId == 0)
    {
        setLastError(ERROR_GLOBAL_ONLY_HOOK);
        return nullptr;
    }
    if (!proc)
    {
        setLastError(ERROR_INVALID_FILTER_PROC);
        return nullptr;
    }
    detail::Hooks& h = detail::hooks();
    auto hook = std::make_shared<detail::Hook>();
    hook->threadId = threadId;
    hook->proc = proc;
    const uintptr_t value = h.table.add(hook);
    if (!value)
    {
        setLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    const HHOOK handle = reinterpret_cast<HHOOK>(value);
    std::lock_guard lock(h.m);
    std::vector<HHOOK>& chain = h.chains[threadId];
    chain.insert(chain.begin(), handle);
    h.count.fetch_add(1, std::memory_order_acq_rel);
    return handle;
}

HHOOK setWindowsHook(int idHook, HOOKPROC proc)
{
    return setWindowsHookEx(idHook, proc, nullptr, getCurrentThreadId());
}

BOOL unhookWindowsHookEx(HHOOK hook)
{
    detail::Hooks& h = detail::hooks();
    std::shared_ptr<detail::Hook> removed = h.table.remove(reinterpret_cast<uintptr_t>(hook));
    if (!removed)
    {
        setLastError(ERROR_INVALID_HOOK_HANDLE);
        return FALSE;
    }
    std::lock_guard lock(h.m);
    auto it = h.chains.find(removed->threadId);
    if (it != h.chains.end())
    {
        std::erase(it->second, hook);
        if (it->second.empty())
            h.chains.erase(it);
    }
    h.count.fetch_sub(1, std::memory_order_acq_rel);
    return TRUE;
}

LRESULT callNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam)
{
    const std::vector<HHOOK> chain = detail::chainOf(getCurrentThreadId());
    auto it = std::find(chain.begin(), chain.end(), hook);
    if (it == chain.end())
        return 0;
    return detail::callFrom(chain, static_cast<size_t>(it - chain.begin()) + 1, code, wParam, lParam);
}

} // namespace plat
