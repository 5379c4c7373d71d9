// Native windows, their events, GL contexts and the desktop's services through SDL2. SDL's video calls are
// made on the thread that opened it; calls from other threads are queued until that thread pumps.
#include "SdlBackend.h"

#include "Input.h"

#include "plat/desktop.h"
#include "plat/thread.h"

#include <SDL.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <unordered_map>
#include <vector>

namespace plat::detail
{

namespace
{

// Keys are handed over by USB HID usage, which is what SDL's scan codes are.
static_assert(SDL_SCANCODE_A == static_cast<int>(Key::A) && SDL_SCANCODE_KP_PERIOD == static_cast<int>(Key::KpPeriod) &&
              SDL_SCANCODE_RGUI == static_cast<int>(Key::RGui) &&
              SDL_SCANCODE_NUMLOCKCLEAR == static_cast<int>(Key::NumLock));

constexpr DWORD kPollMs = 5; // getMessage's longest sleep between two looks at SDL's queue

class SdlBackend final : public WindowBackend
{
public:
    bool open(std::string& error);
    ~SdlBackend() override;

    uintptr_t createNativeWindow(HWND hwnd, const RECT& bounds, DWORD style, std::string_view title) override;
    void destroyNativeWindow(uintptr_t native) override;
    void setNativeTitle(uintptr_t native, std::string_view title) override;
    void setNativeBounds(uintptr_t native, const RECT& bounds) override;
    void setNativeStyle(uintptr_t native, DWORD style) override;
    void showNativeWindow(uintptr_t native, int cmdShow) override;
    void pumpEvents() override;
    DWORD pollInterval() const override { return onVideoThread() ? kPollMs : 0; }

    void* createGlContext(uintptr_t native, const GlContextAttributes& attributes, void* share) override;
    bool makeGlCurrent(uintptr_t native, void* context) override;
    bool swapGlBuffers(uintptr_t native) override;
    bool glDrawableSize(uintptr_t native, int& width, int& height) override;
    bool setGlSwapInterval(int interval) override;
    void* glProcAddress(const char* name) override;
    void deleteGlContext(void* context) override;

    void activateNativeWindow(uintptr_t native) override;
    void setNativeCapture(uintptr_t native, bool on) override;
    void flashNativeWindow(uintptr_t native) override;
    void setNativeCursorPos(int x, int y) override;
    void* createNativeCursor(int systemId, int width, int height, const uint32_t* argb, int hotX, int hotY) override;
    void destroyNativeCursor(void* cursor) override;
    void showNativeCursor(void* cursor, bool visible) override;
    void clearComposition() override;
    bool setClipboardText(std::string_view text) override;
    bool clipboardText(std::string& text) override;
    int showMessageBox(uintptr_t ownerNative, std::string_view text, std::string_view caption, UINT type) override;
    bool openUrl(std::string_view url) override;
    bool displayMode(int index, int& width, int& height, int& bits, int& refresh) override;
    bool workArea(RECT& area) override;

private:
    struct Entry
    {
        SDL_Window* window = nullptr;
        HWND hwnd = nullptr;
    };

    bool onVideoThread() const { return getCurrentThreadId() == thread_; }
    // Runs op now on the video thread, else at that thread's next pump.
    void onVideo(std::function<void()> op);
    SDL_Window* windowOf(uintptr_t native);
    std::shared_ptr<Window> windowOfId(Uint32 id);
    void handle(const SDL_Event& e);
    void handleWindowEvent(const SDL_WindowEvent& e);

    DWORD thread_ = 0;
    bool pumping_ = false;
    std::atomic<bool> foreignLogged_{false};
    std::mutex m_; // guards windows_ and pending_
    std::unordered_map<uintptr_t, Entry> windows_;
    std::vector<std::function<void()>> pending_;
};

bool SdlBackend::open(std::string& error)
{
    thread_ = getCurrentThreadId();
    // The platform layer handles SIGINT and SIGTERM, and keeps windows and the process alive on its own terms.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // A click that activates a window is also a click, as on Win32.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // The desktop's input method shows its own candidate window; long compositions arrive whole.
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    // A real desktop only: SDL would otherwise settle for its offscreen driver. SDL_VIDEODRIVER still chooses.
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    if (!chosen || !*chosen)
    {
        const char* display = std::getenv("DISPLAY");
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        if (display && *display)
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
        else if (wayland && *wayland)
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "wayland");
        else
        {
            error = "no display";
            return false;
        }
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        error = SDL_GetError();
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_StartTextInput();
    return true;
}

SdlBackend::~SdlBackend()
{
    std::vector<SDL_Window*> left;
    {
        std::lock_guard lock(m_);
        for (auto& [id, entry] : windows_)
            left.push_back(entry.window);
        windows_.clear();
        pending_.clear();
    }
    for (SDL_Window* w : left)
        SDL_DestroyWindow(w);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
}

void SdlBackend::onVideo(std::function<void()> op)
{
    if (onVideoThread())
    {
        op();
        return;
    }
    std::lock_guard lock(m_);
    pending_.push_back(std::move(op));
}

SDL_Window* SdlBackend::windowOf(uintptr_t native)
{
    std::lock_guard lock(m_);
    auto it = windows_.find(native);
    return it == windows_.end() ? nullptr : it->second.window;
}

std::shared_ptr<Window> SdlBackend::windowOfId(Uint32 id)
{
    HWND hwnd = nullptr;
    {
        std::lock_guard lock(m_);
        auto it = windows_.find(id);
        if (it == windows_.end())
            return nullptr;
        hwnd = it->second.hwnd;
    }
    return findWindow(hwnd, false);
}

uintptr_t SdlBackend::createNativeWindow(HWND hwnd, const RECT& bounds, DWORD style, std::string_view title)
{
    if (!onVideoThread())
    {
        if (!foreignLogged_.exchange(true))
        {
            debugLog("desktop: a top-level window of a thread other than the desktop's stays without a native "
                     "window (reported once)");
        }
        return 0;
    }
    Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL;
    if (style & WS_THICKFRAME)
        flags |= SDL_WINDOW_RESIZABLE;
    if ((style & WS_POPUP) && (style & WS_CAPTION) != WS_CAPTION)
        flags |= SDL_WINDOW_BORDERLESS;
    const std::string name(title);
    const int width = std::max<int>(bounds.right - bounds.left, 1);
    const int height = std::max<int>(bounds.bottom - bounds.top, 1);
    SDL_Window* window = SDL_CreateWindow(name.c_str(), bounds.left, bounds.top, width, height, flags);
    if (!window)
    {
        // Without GL the window can still show and take input.
        window = SDL_CreateWindow(name.c_str(), bounds.left, bounds.top, width, height, flags & ~SDL_WINDOW_OPENGL);
        if (!window)
        {
            debugLog(std::string("desktop: no native window: ") + SDL_GetError());
            return 0;
        }
    }
    const uintptr_t id = SDL_GetWindowID(window);
    std::lock_guard lock(m_);
    windows_[id] = Entry{window, hwnd};
    return id;
}

void SdlBackend::destroyNativeWindow(uintptr_t native)
{
    SDL_Window* window;
    {
        std::lock_guard lock(m_);
        auto it = windows_.find(native);
        if (it == windows_.end())
            return;
        window = it->second.window;
        windows_.erase(it);
    }
    onVideo([window] { SDL_DestroyWindow(window); });
}

void SdlBackend::setNativeTitle(uintptr_t native, std::string_view title)
{
    onVideo(
        [this, native, t = std::string(title)]
        {
            if (SDL_Window* w = windowOf(native))
                SDL_SetWindowTitle(w, t.c_str());
        });
}

void SdlBackend::setNativeBounds(uintptr_t native, const RECT& bounds)
{
    onVideo(
        [this, native, bounds]
        {
            if (SDL_Window* w = windowOf(native))
            {
                SDL_SetWindowPosition(w, bounds.left, bounds.top);
                SDL_SetWindowSize(w, std::max<int>(bounds.right - bounds.left, 1),
                                  std::max<int>(bounds.bottom - bounds.top, 1));
            }
        });
}

void SdlBackend::setNativeStyle(uintptr_t native, DWORD style)
{
    onVideo(
        [this, native, style]
        {
            if (SDL_Window* w = windowOf(native))
            {
                SDL_SetWindowResizable(w, (style & WS_THICKFRAME) ? SDL_TRUE : SDL_FALSE);
                const bool borderless = (style & WS_POPUP) && (style & WS_CAPTION) != WS_CAPTION;
                SDL_SetWindowBordered(w, borderless ? SDL_FALSE : SDL_TRUE);
            }
        });
}

void SdlBackend::showNativeWindow(uintptr_t native, int cmdShow)
{
    onVideo(
        [this, native, cmdShow]
        {
            SDL_Window* w = windowOf(native);
            if (!w)
                return;
            switch (cmdShow)
            {
            case SW_HIDE:
                SDL_HideWindow(w);
                break;
            case SW_MINIMIZE:
            case SW_SHOWMINIMIZED:
            case SW_SHOWMINNOACTIVE:
            case SW_FORCEMINIMIZE:
                SDL_ShowWindow(w);
                SDL_MinimizeWindow(w);
                break;
            case SW_MAXIMIZE:
                SDL_ShowWindow(w);
                SDL_MaximizeWindow(w);
                break;
            case SW_SHOWNORMAL:
            case SW_RESTORE:
            case SW_SHOWDEFAULT:
                SDL_ShowWindow(w);
                SDL_RestoreWindow(w);
                SDL_RaiseWindow(w);
                break;
            case SW_SHOW:
                SDL_ShowWindow(w);
                SDL_RaiseWindow(w);
                break;
            default: // SW_SHOWNA, SW_SHOWNOACTIVATE
                SDL_ShowWindow(w);
                break;
            }
        });
}

void SdlBackend::pumpEvents()
{
    if (!onVideoThread() || pumping_)
        return; // window procedures called from here may look at their queue again
    pumping_ = true;
    std::vector<std::function<void()>> ops;
    {
        std::lock_guard lock(m_);
        ops.swap(pending_);
    }
    for (auto& op : ops)
        op();
    SDL_PumpEvents();
    SDL_Event events[64];
    for (;;)
    {
        const int n = SDL_PeepEvents(events, 64, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
        if (n <= 0)
            break;
        for (int i = 0; i < n; ++i)
            handle(events[i]);
    }
    flushInput();
    pumping_ = false;
}

void SdlBackend::handleWindowEvent(const SDL_WindowEvent& e)
{
    std::shared_ptr<Window> w = windowOfId(e.windowID);
    if (!w)
        return;
    RECT r;
    {
        std::lock_guard lock(w->m);
        r = w->rect;
    }
    switch (e.event)
    {
    case SDL_WINDOWEVENT_EXPOSED:
        translateExpose(*w);
        break;
    case SDL_WINDOWEVENT_MOVED:
        noteBounds(*w, RECT{e.data1, e.data2, e.data1 + (r.right - r.left), e.data2 + (r.bottom - r.top)});
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        noteBounds(*w, RECT{r.left, r.top, r.left + e.data1, r.top + e.data2});
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        noteMinimized(*w, true);
        break;
    case SDL_WINDOWEVENT_MAXIMIZED:
    {
        std::lock_guard lock(w->m);
        w->maximized = true;
        break;
    }
    case SDL_WINDOWEVENT_RESTORED:
    {
        bool wasMinimized;
        {
            std::lock_guard lock(w->m);
            wasMinimized = w->minimized;
            if (!wasMinimized)
                w->maximized = false;
        }
        if (wasMinimized)
            noteMinimized(*w, false);
        break;
    }
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        translateFocusGained(*w);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        translateFocusLost(*w);
        break;
    case SDL_WINDOWEVENT_CLOSE:
        translateClose(*w);
        break;
    default:
        break;
    }
}

void SdlBackend::handle(const SDL_Event& e)
{
    switch (e.type)
    {
    case SDL_WINDOWEVENT:
        handleWindowEvent(e.window);
        break;
    case SDL_MOUSEMOTION:
        if (std::shared_ptr<Window> w = windowOfId(e.motion.windowID))
            translateMouseMove(*w, e.motion.x, e.motion.y);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    {
        // SDL numbers the buttons left, middle, right, then the two side buttons.
        static constexpr MouseButton kButtons[] = {MouseButton::Left, MouseButton::Middle, MouseButton::Right,
                                                   MouseButton::X1, MouseButton::X2};
        if (e.button.button < SDL_BUTTON_LEFT || e.button.button > SDL_BUTTON_X2)
            return;
        const MouseButton button = kButtons[e.button.button - SDL_BUTTON_LEFT];
        if (std::shared_ptr<Window> w = windowOfId(e.button.windowID))
            translateMouseButton(*w, button, e.type == SDL_MOUSEBUTTONDOWN, e.button.x, e.button.y);
        break;
    }
    case SDL_MOUSEWHEEL:
        if (std::shared_ptr<Window> w = windowOfId(e.wheel.windowID))
        {
            const int sign = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
            if (e.wheel.y)
                translateWheel(*w, sign * e.wheel.y, false);
            if (e.wheel.x)
                translateWheel(*w, sign * e.wheel.x, true);
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    {
        const SDL_Keysym& k = e.key.keysym;
        int layoutVk = 0;
        if (k.sym >= SDLK_a && k.sym <= SDLK_z)
            layoutVk = 'A' + (k.sym - SDLK_a);
        else if (k.sym >= SDLK_0 && k.sym <= SDLK_9 &&
                 !(k.scancode >= SDL_SCANCODE_KP_1 && k.scancode <= SDL_SCANCODE_KP_0))
            layoutVk = '0' + (k.sym - SDLK_0);
        const int locks = ((k.mod & KMOD_NUM) ? 1 : 0) | ((k.mod & KMOD_CAPS) ? 2 : 0);
        translateKey(static_cast<uint16_t>(k.scancode), layoutVk, e.type == SDL_KEYDOWN, locks);
        break;
    }
    case SDL_TEXTINPUT:
        translateText(e.text.text);
        break;
    case SDL_TEXTEDITING:
        translateComposition(e.edit.text, e.edit.start);
        break;
    case SDL_TEXTEDITING_EXT:
        translateComposition(e.editExt.text ? e.editExt.text : "", e.editExt.start);
        SDL_free(e.editExt.text);
        break;
    case SDL_DROPFILE:
    case SDL_DROPTEXT:
        SDL_free(e.drop.file); // dropping files on windows is not taken
        break;
    default:
        break;
    }
}

void* SdlBackend::createGlContext(uintptr_t native, const GlContextAttributes& a, void* share)
{
    SDL_Window* w = windowOf(native);
    if (!w)
        return nullptr;
    if (share && SDL_GL_MakeCurrent(w, static_cast<SDL_GLContext>(share)) != 0)
        return nullptr;
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, share ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, a.majorVersion);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, a.minorVersion);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        a.coreProfile ? SDL_GL_CONTEXT_PROFILE_CORE : SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, a.debug ? SDL_GL_CONTEXT_DEBUG_FLAG : 0);
    SDL_GLContext context = SDL_GL_CreateContext(w);
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
    if (!context)
        debugLog(std::string("desktop: no GL context: ") + SDL_GetError());
    return context;
}

bool SdlBackend::makeGlCurrent(uintptr_t native, void* context)
{
    SDL_Window* w = context ? windowOf(native) : SDL_GL_GetCurrentWindow();
    if (context && !w)
        return false;
    return SDL_GL_MakeCurrent(w, static_cast<SDL_GLContext>(context)) == 0;
}

bool SdlBackend::swapGlBuffers(uintptr_t native)
{
    SDL_Window* w = windowOf(native);
    if (!w)
        return false;
    SDL_GL_SwapWindow(w);
    return true;
}

bool SdlBackend::glDrawableSize(uintptr_t native, int& width, int& height)
{
    SDL_Window* w = windowOf(native);
    if (!w)
        return false;
    SDL_GL_GetDrawableSize(w, &width, &height);
    return true;
}

bool SdlBackend::setGlSwapInterval(int interval)
{
    return SDL_GL_SetSwapInterval(interval) == 0;
}

void* SdlBackend::glProcAddress(const char* name)
{
    return SDL_GL_GetProcAddress(name);
}

void SdlBackend::deleteGlContext(void* context)
{
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
}

void SdlBackend::activateNativeWindow(uintptr_t native)
{
    onVideo(
        [this, native]
        {
            if (SDL_Window* w = windowOf(native))
                SDL_RaiseWindow(w);
        });
}

void SdlBackend::setNativeCapture(uintptr_t, bool on)
{
    onVideo([on] { SDL_CaptureMouse(on ? SDL_TRUE : SDL_FALSE); });
}

void SdlBackend::flashNativeWindow(uintptr_t native)
{
    onVideo(
        [this, native]
        {
            if (SDL_Window* w = windowOf(native))
                SDL_FlashWindow(w, SDL_FLASH_BRIEFLY);
        });
}

void SdlBackend::setNativeCursorPos(int x, int y)
{
    onVideo([x, y] { SDL_WarpMouseGlobal(x, y); });
}

void* SdlBackend::createNativeCursor(int systemId, int width, int height, const uint32_t* argb, int hotX, int hotY)
{
    if (!onVideoThread())
        return nullptr;
    if (!argb)
    {
        static constexpr std::pair<int, SDL_SystemCursor> kSystem[] = {
            {32513, SDL_SYSTEM_CURSOR_IBEAM},     {32514, SDL_SYSTEM_CURSOR_WAIT},
            {32515, SDL_SYSTEM_CURSOR_CROSSHAIR}, {32642, SDL_SYSTEM_CURSOR_SIZENWSE},
            {32643, SDL_SYSTEM_CURSOR_SIZENESW},  {32644, SDL_SYSTEM_CURSOR_SIZEWE},
            {32645, SDL_SYSTEM_CURSOR_SIZENS},    {32646, SDL_SYSTEM_CURSOR_SIZEALL},
            {32648, SDL_SYSTEM_CURSOR_NO},        {32649, SDL_SYSTEM_CURSOR_HAND},
            {32650, SDL_SYSTEM_CURSOR_WAITARROW}};
        SDL_SystemCursor id = SDL_SYSTEM_CURSOR_ARROW; // IDC_ARROW and IDC_UPARROW
        for (const auto& [idc, sdl] : kSystem)
            if (idc == systemId)
                id = sdl;
        return SDL_CreateSystemCursor(id);
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(argb), width, height, 32, width * 4,
                                                              SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        return nullptr;
    SDL_Cursor* cursor = SDL_CreateColorCursor(surface, hotX, hotY);
    SDL_FreeSurface(surface);
    return cursor;
}

void SdlBackend::destroyNativeCursor(void* cursor)
{
    onVideo([cursor] { SDL_FreeCursor(static_cast<SDL_Cursor*>(cursor)); });
}

void SdlBackend::showNativeCursor(void* cursor, bool visible)
{
    onVideo(
        [cursor, visible]
        {
            SDL_SetCursor(cursor ? static_cast<SDL_Cursor*>(cursor) : SDL_GetDefaultCursor());
            SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
        });
}

void SdlBackend::clearComposition()
{
    onVideo([] { SDL_ClearComposition(); });
}

bool SdlBackend::setClipboardText(std::string_view text)
{
    if (!onVideoThread())
        return false;
    return SDL_SetClipboardText(std::string(text).c_str()) == 0;
}

bool SdlBackend::clipboardText(std::string& text)
{
    if (!onVideoThread())
        return false;
    char* t = SDL_GetClipboardText();
    if (!t)
        return false;
    text = t;
    SDL_free(t);
    return true;
}

int SdlBackend::showMessageBox(uintptr_t ownerNative, std::string_view text, std::string_view caption, UINT type)
{
    struct Button
    {
        int id;
        const char* label;
    };
    std::vector<Button> buttons;
    switch (type & 0xF)
    {
    case MB_OKCANCEL:
        buttons = {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
        break;
    case MB_ABORTRETRYIGNORE:
        buttons = {{IDABORT, "Abort"}, {IDRETRY, "Retry"}, {IDIGNORE, "Ignore"}};
        break;
    case MB_YESNOCANCEL:
        buttons = {{IDYES, "Yes"}, {IDNO, "No"}, {IDCANCEL, "Cancel"}};
        break;
    case MB_YESNO:
        buttons = {{IDYES, "Yes"}, {IDNO, "No"}};
        break;
    case MB_RETRYCANCEL:
        buttons = {{IDRETRY, "Retry"}, {IDCANCEL, "Cancel"}};
        break;
    default:
        buttons = {{IDOK, "OK"}};
        break;
    }
    size_t defaultIndex = (type >> 8) & 0xF;
    if (defaultIndex >= buttons.size())
        defaultIndex = 0;
    std::vector<SDL_MessageBoxButtonData> data;
    int escape = 0;
    for (size_t i = 0; i < buttons.size(); ++i)
    {
        Uint32 flags = i == defaultIndex ? SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT : 0;
        if (buttons[i].id == IDCANCEL || buttons.size() == 1)
        {
            flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
            escape = buttons[i].id;
        }
        data.push_back(SDL_MessageBoxButtonData{flags, buttons[i].id, buttons[i].label});
    }
    Uint32 flags = SDL_MESSAGEBOX_INFORMATION;
    switch (type & 0xF0)
    {
    case MB_ICONERROR:
        flags = SDL_MESSAGEBOX_ERROR;
        break;
    case MB_ICONWARNING:
        flags = SDL_MESSAGEBOX_WARNING;
        break;
    default:
        break;
    }
    const std::string title(caption);
    const std::string message(text);
    SDL_MessageBoxData box{};
    box.flags = flags;
    box.window = onVideoThread() && ownerNative ? windowOf(ownerNative) : nullptr;
    box.title = title.c_str();
    box.message = message.c_str();
    box.numbuttons = static_cast<int>(data.size());
    box.buttons = data.data();
    int pressed = 0;
    if (SDL_ShowMessageBox(&box, &pressed) != 0)
        return 0;
    if (pressed < 0) // closed without a button: Cancel, or the only button
        return escape ? escape : buttons[defaultIndex].id;
    return pressed;
}

bool SdlBackend::openUrl(std::string_view url)
{
    // SDL starts the desktop's opener (xdg-open) directly, with the address as its one argument.
    return SDL_OpenURL(std::string(url).c_str()) == 0;
}

bool SdlBackend::displayMode(int index, int& width, int& height, int& bits, int& refresh)
{
    SDL_DisplayMode mode{};
    if (index < 0)
    {
        if (SDL_GetDesktopDisplayMode(0, &mode) != 0)
            return false;
    }
    else if (index >= SDL_GetNumDisplayModes(0) || SDL_GetDisplayMode(0, index, &mode) != 0)
        return false;
    width = mode.w;
    height = mode.h;
    bits = SDL_BYTESPERPIXEL(mode.format) * 8;
    refresh = mode.refresh_rate ? mode.refresh_rate : 60;
    return true;
}

bool SdlBackend::workArea(RECT& area)
{
    SDL_Rect r{};
    if (SDL_GetDisplayUsableBounds(0, &r) != 0)
        return false;
    area = RECT{r.x, r.y, r.x + r.w, r.y + r.h};
    return true;
}

} // namespace

std::unique_ptr<WindowBackend> createSdlBackend(std::string& error)
{
    auto backend = std::make_unique<SdlBackend>();
    if (!backend->open(error))
        return nullptr;
    return backend;
}

} // namespace plat::detail
