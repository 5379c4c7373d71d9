// The backend choice, closing on signals, message boxes, web links, screen metrics and the headless desktop.
#include "Input.h"
#include "SdlBackend.h"

#include "plat/desktop.h"
#include "plat/error.h"
#include "plat/text.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <thread>
#include <unistd.h>
#include <utility>

namespace plat
{

namespace
{

struct Desktop
{
    std::mutex m; // guards everything below
    DesktopMode mode = DesktopMode::Headless;
    bool started = false;
    std::unique_ptr<WindowBackend> backend;

    // Headless desktop.
    int width = 1920;
    int height = 1080;
    int refresh = 60;
    int messageBoxAnswer = 0;
    std::vector<RecordedMessageBox> messageBoxes;
    std::vector<std::string> links;

    // Signals.
    int pipe[2] = {-1, -1};
    std::thread watcher;
    struct sigaction previousInt = {};
    struct sigaction previousTerm = {};
};

Desktop& desktop()
{
    static auto* d = new Desktop;
    return *d;
}

// Written by the signal handler, read by the watcher; set before the handlers are installed.
std::atomic<int> signalPipe{-1};

void onSignal(int signal)
{
    const int fd = signalPipe.load(std::memory_order_relaxed);
    if (fd >= 0)
    {
        const unsigned char byte = static_cast<unsigned char>(signal);
        [[maybe_unused]] const ssize_t n = ::write(fd, &byte, 1);
    }
}

// The main window: the oldest top-level window alive.
HWND mainWindow()
{
    HWND oldest = nullptr;
    uint64_t oldestSerial = UINT64_MAX;
    detail::forEachWindow(
        [&](const std::shared_ptr<detail::Window>& w)
        {
            if (w->topLevel && w->serial < oldestSerial)
            {
                oldest = w->hwnd;
                oldestSerial = w->serial;
            }
        });
    return oldest;
}

void watchSignals(int readFd)
{
    for (;;)
    {
        unsigned char byte = 0;
        const ssize_t n = ::read(readFd, &byte, 1);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0 || byte == 0)
            return;
        const int signal = byte;
        const HWND main = mainWindow();
        if (main && postMessage(main, WM_CLOSE, 0, 0))
        {
            detail::debugLog(std::string(signal == SIGINT ? "SIGINT" : "SIGTERM") + ": closing the main window");
            continue;
        }
        // No window to close: the signal does what it does by default.
        struct sigaction dfl = {};
        dfl.sa_handler = SIG_DFL;
        ::sigaction(signal, &dfl, nullptr);
        ::raise(signal);
    }
}

void startSignals(Desktop& d)
{
    if (::pipe(d.pipe) != 0)
    {
        detail::debugLog("signals: no pipe; SIGINT and SIGTERM keep their default action");
        return;
    }
    signalPipe.store(d.pipe[1], std::memory_order_relaxed);
    d.watcher = std::thread(watchSignals, d.pipe[0]);
    struct sigaction sa = {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, &sa, &d.previousInt);
    ::sigaction(SIGTERM, &sa, &d.previousTerm);
}

void stopSignals(Desktop& d)
{
    if (d.pipe[1] < 0)
        return;
    ::sigaction(SIGINT, &d.previousInt, nullptr);
    ::sigaction(SIGTERM, &d.previousTerm, nullptr);
    const unsigned char stop = 0;
    [[maybe_unused]] const ssize_t n = ::write(d.pipe[1], &stop, 1);
    d.watcher.join();
    signalPipe.store(-1, std::memory_order_relaxed);
    ::close(d.pipe[0]);
    ::close(d.pipe[1]);
    d.pipe[0] = d.pipe[1] = -1;
}

bool displayReachable()
{
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* v = std::getenv(name); v && *v)
            return true;
    return false;
}

// The buttons of a message box type, in order.
std::vector<int> buttonsOf(UINT type)
{
    switch (type & 0xF)
    {
    case MB_OKCANCEL:
        return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE:
        return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL:
        return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO:
        return {IDYES, IDNO};
    case MB_RETRYCANCEL:
        return {IDRETRY, IDCANCEL};
    default:
        return {IDOK};
    }
}

int showBox(HWND owner, const std::string& text, const std::string& caption, UINT type)
{
    if (WindowBackend* b = detail::backend())
    {
        uintptr_t native = 0;
        if (std::shared_ptr<detail::Window> w = detail::findWindow(owner, false))
            native = detail::nativeOf(*w);
        if (const int answer = b->showMessageBox(native, text, caption, type))
            return answer;
    }
    Desktop& d = desktop();
    std::lock_guard lock(d.m);
    const std::vector<int> buttons = buttonsOf(type);
    const size_t defaultIndex = (type >> 8) & 0xF;
    int answer = d.messageBoxAnswer ? d.messageBoxAnswer : buttons[defaultIndex < buttons.size() ? defaultIndex : 0];
    d.messageBoxes.push_back(RecordedMessageBox{owner, text, caption, type, answer});
    detail::debugLog("message box \"" + caption + "\": " + text + " -> " + std::to_string(answer));
    return answer;
}

bool equalsAsciiNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return std::tolower(x) == std::tolower(y); });
}

// An http or https address with no control characters.
bool isWebAddress(std::string_view url)
{
    const size_t colon = url.find("://");
    if (colon == std::string_view::npos)
        return false;
    const std::string_view scheme = url.substr(0, colon);
    if (!equalsAsciiNoCase(scheme, "http") && !equalsAsciiNoCase(scheme, "https"))
        return false;
    if (url.size() == colon + 3)
        return false;
    return std::none_of(url.begin(), url.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

HINSTANCE openDocument(std::string_view verb, std::string_view file)
{
    auto answer = [](intptr_t v) { return reinterpret_cast<HINSTANCE>(v); };
    if ((!verb.empty() && !equalsAsciiNoCase(verb, "open")) || !isWebAddress(file))
    {
        detail::debugLog("shellExecute: refused \"" + std::string(verb) + "\" of \"" + std::string(file) +
                         "\": only http and https addresses are opened");
        return answer(SE_ERR_ACCESSDENIED);
    }
    if (WindowBackend* b = detail::backend())
    {
        if (b->openUrl(file))
            return answer(42);
        detail::debugLog("shellExecute: the desktop could not open \"" + std::string(file) + "\"");
        return answer(SE_ERR_NOASSOC);
    }
    Desktop& d = desktop();
    std::lock_guard lock(d.m);
    d.links.emplace_back(file);
    detail::debugLog("open link: " + std::string(file));
    return answer(42);
}

struct Mode
{
    int width, height, bits, refresh;
};

bool displayMode(int index, Mode& mode)
{
    if (WindowBackend* b = detail::backend())
        if (b->displayMode(index, mode.width, mode.height, mode.bits, mode.refresh))
            return true;
    if (index > 0)
        return false;
    Desktop& d = desktop();
    std::lock_guard lock(d.m);
    mode = Mode{d.width, d.height, 32, d.refresh};
    return true;
}

RECT workArea()
{
    RECT area;
    if (WindowBackend* b = detail::backend())
        if (b->workArea(area))
            return area;
    Mode mode{};
    displayMode(-1, mode);
    return RECT{0, 0, mode.width, mode.height};
}

} // namespace

DesktopMode startDesktop(DesktopMode wanted)
{
    Desktop& d = desktop();
    std::lock_guard lock(d.m);
    if (d.started)
        return d.mode;
    d.mode = DesktopMode::Headless;
    if (wanted == DesktopMode::Desktop || (wanted == DesktopMode::Auto && displayReachable()))
    {
        std::string error;
        d.backend = detail::createSdlBackend(error);
        if (d.backend)
        {
            setWindowBackend(d.backend.get());
            d.mode = DesktopMode::Desktop;
        }
        else
            detail::debugLog("desktop backend unavailable (" + error + "): running headless");
    }
    startSignals(d);
    d.started = true;
    return d.mode;
}

void stopDesktop()
{
    Desktop& d = desktop();
    std::unique_ptr<WindowBackend> backend;
    {
        std::lock_guard lock(d.m);
        if (!d.started)
            return;
        stopSignals(d);
        d.started = false;
        d.mode = DesktopMode::Headless;
        backend = std::move(d.backend);
    }
    if (backend)
    {
        detail::dropNativeCursors(*backend);
        setWindowBackend(nullptr);
    }
}

DesktopMode currentDesktopMode()
{
    Desktop& d = desktop();
    std::lock_guard lock(d.m);
    return d.mode;
}

int messageBox(HWND owner, const char* text, const char* caption, UINT type)
{
    return showBox(owner, gbkToUtf8(text ? text : ""), gbkToUtf8(caption ? caption : "Error"), type);
}

int messageBox(HWND owner, const char16_t* text, const char16_t* caption, UINT type)
{
    return showBox(owner, wideToUtf8(text ? text : u""), caption ? wideToUtf8(caption) : std::string("Error"), type);
}

HINSTANCE shellExecute(HWND, const char* verb, const char* file, const char*, const char*, int)
{
    return openDocument(gbkToUtf8(verb ? verb : ""), gbkToUtf8(file ? file : ""));
}

HINSTANCE shellExecute(HWND, const char16_t* verb, const char16_t* file, const char16_t*, const char16_t*, int)
{
    return openDocument(wideToUtf8(verb ? verb : u""), wideToUtf8(file ? file : u""));
}

BOOL flashWindow(HWND hwnd, BOOL)
{
    std::shared_ptr<detail::Window> w = detail::findWindow(hwnd);
    if (!w)
        return FALSE;
    if (WindowBackend* b = detail::backend())
        if (const uintptr_t native = detail::nativeOf(*w))
            b->flashNativeWindow(native);
    return FALSE;
}

int getSystemMetrics(int index)
{
    switch (index)
    {
    case SM_CXSCREEN:
    case SM_CYSCREEN:
    {
        Mode mode{};
        displayMode(-1, mode);
        return index == SM_CXSCREEN ? mode.width : mode.height;
    }
    case SM_CXMAXIMIZED:
    case SM_CYMAXIMIZED:
    {
        const RECT area = workArea();
        return index == SM_CXMAXIMIZED ? area.right - area.left : area.bottom - area.top;
    }
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
        return 4;
    case SM_CXCURSOR:
    case SM_CYCURSOR:
        return 32;
    case SM_CMOUSEBUTTONS:
        return 3;
    default:
        return 0; // the frame and caption sizes among them: windows have none of their own
    }
}

BOOL systemParametersInfo(UINT action, UINT, void* param, UINT)
{
    if (action != SPI_GETWORKAREA || !param)
    {
        setLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *static_cast<RECT*>(param) = workArea();
    return TRUE;
}

BOOL enumDisplaySettings(const char* deviceName, DWORD modeNum, DEVMODE* devMode)
{
    if (deviceName || !devMode)
    {
        setLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    Mode mode{};
    const int index = modeNum == ENUM_CURRENT_SETTINGS ? -1 : static_cast<int>(std::min<DWORD>(modeNum, INT32_MAX));
    if (!displayMode(index, mode))
        return FALSE;
    devMode->dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT | DM_DISPLAYFREQUENCY;
    devMode->dmBitsPerPel = static_cast<DWORD>(mode.bits);
    devMode->dmPelsWidth = static_cast<DWORD>(mode.width);
    devMode->dmPelsHeight = static_cast<DWORD>(mode.height);
    devMode->dmDisplayFrequency = static_cast<DWORD>(mode.refresh);
    return TRUE;
}

void setHeadlessDisplay(int width, int height, int refreshRate)
{
    Desktop& d = desktop();
    std::lock_guard lock(d.m);
    d.width = std::max(width, 1);
    d.height = std::max(height, 1);
    d.refresh = std::max(refreshRate, 1);
}

void setHeadlessMessageBoxAnswer(int answer)
{
    Desktop& d = desktop();
    std::lock_guard lock(d.m);
    d.messageBoxAnswer = answer;
}

std::vector<RecordedMessageBox> takeRecordedMessageBoxes()
{
    Desktop& d = desktop();
    std::lock_guard lock(d.m);
    return std::exchange(d.messageBoxes, {});
}

std::vector<std::string> takeOpenedLinks()
{
    Desktop& d = desktop();
    std::lock_guard lock(d.m);
    return std::exchange(d.links, {});
}

} // namespace plat
