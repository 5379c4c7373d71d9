// The desktop backend on a real X server: a private Xvfb started for this program (skipped with a message when
// none can be started). Input comes through SDL's own event queue, as the desktop would put it there.
#include "DebugCapture.h"
#include "InputFixture.h"

#include "WindowInternal.h"

#include "plat/clipboard.h"
#include "plat/desktop.h"

#include <SDL.h>
#include <gmock/gmock.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

// SDL's connection to the message bus (for the input method) leaves a read buffer of the bus library behind.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n";
}

namespace plat::testing
{
namespace
{

using ::testing::ElementsAre;
using Clock = std::chrono::steady_clock;

// Xvfb on the first free display number, which it reports through a pipe once it takes connections.
class PrivateDisplay : public ::testing::Environment
{
public:
    static inline std::string skipReason;

    void SetUp() override
    {
        int fds[2];
        if (::pipe(fds) != 0)
        {
            skipReason = "no pipe for Xvfb";
            return;
        }
        ::fcntl(fds[0], F_SETFD, FD_CLOEXEC);
        const std::string fd = std::to_string(fds[1]);
        const char* argv[] = {"Xvfb",        "-displayfd", fd.c_str(), "-screen", "0",
                              "1024x768x24", "-nolisten",  "tcp",      nullptr};
        const int spawned = ::posix_spawnp(&pid_, "Xvfb", nullptr, nullptr, const_cast<char**>(argv), environ);
        ::close(fds[1]);
        if (spawned != 0)
        {
            ::close(fds[0]);
            pid_ = 0;
            skipReason = "Xvfb could not be started (is the xvfb package installed?)";
            return;
        }
        std::string number;
        const auto deadline = Clock::now() + std::chrono::seconds(20);
        while (Clock::now() < deadline)
        {
            pollfd p{fds[0], POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0)
                continue;
            char c;
            if (::read(fds[0], &c, 1) != 1 || c == '\n')
                break;
            number += c;
        }
        ::close(fds[0]);
        if (number.empty())
        {
            skipReason = "Xvfb did not report a display within 20 s";
            return;
        }
        ::setenv("DISPLAY", (":" + number).c_str(), 1);
        ::unsetenv("WAYLAND_DISPLAY");
    }

    void TearDown() override
    {
        if (pid_ <= 0)
            return;
        ::kill(pid_, SIGTERM);
        for (int i = 0; i < 500; ++i)
        {
            if (::waitpid(pid_, nullptr, WNOHANG) == pid_)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }

private:
    pid_t pid_ = 0;
};

const auto* const g_display = ::testing::AddGlobalTestEnvironment(new PrivateDisplay);

class DesktopXvfbTest : public InputFixture
{
protected:
    void SetUp() override
    {
        if (!PrivateDisplay::skipReason.empty())
            GTEST_SKIP() << PrivateDisplay::skipReason;
        ASSERT_EQ(startDesktop(DesktopMode::Desktop), DesktopMode::Desktop);
        InputFixture::SetUp();
    }

    void TearDown() override
    {
        if (!PrivateDisplay::skipReason.empty())
            return;
        InputFixture::TearDown();
        stopDesktop();
    }

    // The SDL window behind a platform window.
    static Uint32 sdlId(HWND hwnd)
    {
        std::shared_ptr<detail::Window> w = detail::findWindow(hwnd);
        return w ? static_cast<Uint32>(detail::nativeOf(*w)) : 0;
    }

    // Pumps and collects the retrieved messages of the kinds listed until count of them arrived, for at most
    // ten seconds of real time.
    static std::vector<MSG> collect(std::initializer_list<UINT> kinds, size_t count)
    {
        std::vector<MSG> got;
        const auto deadline = Clock::now() + std::chrono::seconds(10);
        while (got.size() < count && Clock::now() < deadline)
        {
            for (const MSG& m : only(take(), kinds))
                got.push_back(m);
            if (got.size() < count)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return got;
    }

    static void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
};

TEST_F(DesktopXvfbTest, ARealWindowAnswersDesktopInputWithWin32Messages)
{
    HWND h = topLevel(40, 30, 320, 240, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    ASSERT_NE(h, nullptr);
    const Uint32 id = sdlId(h);
    ASSERT_NE(id, 0u);
    SDL_Window* window = SDL_GetWindowFromID(id);
    ASSERT_NE(window, nullptr);
    int w = 0, hgt = 0;
    SDL_GetWindowSize(window, &w, &hgt);
    EXPECT_EQ(w, 320);
    EXPECT_EQ(hgt, 240);
    setFocus(h);
    take();

    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = id;
    e.motion.x = 15;
    e.motion.y = 25;
    push(e);
    e = SDL_Event{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.windowID = id;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_PRESSED;
    e.button.x = 15;
    e.button.y = 25;
    push(e);
    e.type = SDL_MOUSEBUTTONUP;
    e.button.state = SDL_RELEASED;
    push(e);
    e = SDL_Event{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = id;
    e.wheel.y = -1;
    push(e);
    e = SDL_Event{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = id;
    e.key.state = SDL_PRESSED;
    e.key.keysym.scancode = SDL_SCANCODE_Q; // a French keyboard's A key
    e.key.keysym.sym = SDLK_a;
    push(e);
    e = SDL_Event{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = id;
    std::strcpy(e.text.text, "a");
    push(e);
    e = SDL_Event{};
    e.type = SDL_KEYUP;
    e.key.windowID = id;
    e.key.keysym.scancode = SDL_SCANCODE_Q;
    e.key.keysym.sym = SDLK_a;
    push(e);
    e = SDL_Event{};
    e.type = SDL_TEXTEDITING;
    e.edit.windowID = id;
    std::strcpy(e.edit.text, "ni");
    e.edit.start = 2;
    push(e);
    e.edit.text[0] = 0;
    push(e);
    e = SDL_Event{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = id;
    std::strcpy(e.text.text, utf8(u8"你").c_str());
    push(e);

    const std::vector<MSG> got =
        collect({WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_MOUSEWHEEL, WM_KEYDOWN, WM_KEYUP, WM_CHAR,
                 WM_IME_STARTCOMPOSITION, WM_IME_COMPOSITION, WM_IME_ENDCOMPOSITION},
                13);
    ASSERT_THAT(numbers(got), ElementsAre(WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_MOUSEWHEEL, WM_KEYDOWN,
                                          WM_CHAR, WM_KEYUP, WM_IME_STARTCOMPOSITION, WM_IME_COMPOSITION,
                                          WM_IME_COMPOSITION, WM_CHAR, WM_CHAR, WM_IME_ENDCOMPOSITION));
    EXPECT_EQ(got[0].hwnd, h);
    EXPECT_EQ(got[0].lParam, LPARAM(MAKELONG(15, 25)));
    EXPECT_EQ(got[1].wParam, MK_LBUTTON);
    EXPECT_EQ(static_cast<SHORT>(HIWORD(got[3].wParam)), -120);
    EXPECT_EQ(got[4].wParam, WPARAM('A'));                              // the layout's letter
    EXPECT_EQ((static_cast<DWORD>(got[4].lParam) >> 16) & 0xFF, 0x10u); // the physical key's scan code
    EXPECT_EQ(got[5].wParam, WPARAM('a'));
    EXPECT_EQ(got[9].lParam, LPARAM(GCS_RESULTSTR));
    EXPECT_EQ(got[10].wParam, 0xC4u); // GBK lead byte, then trail byte
    EXPECT_EQ(got[11].wParam, 0xE3u);
}

TEST_F(DesktopXvfbTest, TheCloseButtonClosesThroughScClose)
{
    HWND h = topLevel(0, 0, 200, 100, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    const Uint32 id = sdlId(h);
    ASSERT_NE(id, 0u);
    take();
    clearSeen();
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = id;
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    push(e);
    const std::vector<MSG> got = collect({WM_SYSCOMMAND}, 1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].wParam, SC_CLOSE);
    EXPECT_FALSE(isWindow(h));
    EXPECT_THAT(seenMessages(h), ::testing::IsSupersetOf({WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY, WM_NCDESTROY}));
    take(); // the native window goes with the next pump
    EXPECT_EQ(SDL_GetWindowFromID(id), nullptr);
}

TEST_F(DesktopXvfbTest, WindowOperationsReachTheNativeWindow)
{
    HWND h = topLevel(10, 10, 200, 100, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    SDL_Window* window = SDL_GetWindowFromID(sdlId(h));
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(setWindowText(h, "标题"));
    EXPECT_EQ(std::string(SDL_GetWindowTitle(window)), utf8(u8"标题"));
    ASSERT_TRUE(moveWindow(h, 10, 10, 300, 150, TRUE));
    int w = 0, hgt = 0;
    SDL_GetWindowSize(window, &w, &hgt);
    EXPECT_EQ(w, 300);
    EXPECT_EQ(hgt, 150);
    showWindow(h, SW_HIDE);
    EXPECT_TRUE(SDL_GetWindowFlags(window) & SDL_WINDOW_HIDDEN);
    showWindow(h, SW_SHOWNORMAL);
    EXPECT_TRUE(SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN);

    // The desktop reporting a new size reaches the window as WM_SIZE.
    take();
    clearSeen();
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = sdlId(h);
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    e.window.data1 = 320;
    e.window.data2 = 200;
    push(e);
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    RECT r{};
    while (Clock::now() < deadline && r.right != 320)
    {
        take();
        getClientRect(h, &r);
    }
    EXPECT_EQ(r.right, 320);
    EXPECT_EQ(r.bottom, 200);

    // Text put on the clipboard is the desktop's.
    ASSERT_TRUE(openClipboard(h));
    emptyClipboard();
    const char text[] = "剪贴板";
    HGLOBAL block = globalAlloc(GMEM_MOVEABLE, sizeof text);
    std::memcpy(globalLock(block), text, sizeof text);
    globalUnlock(block);
    ASSERT_NE(setClipboardData(CF_TEXT, block), nullptr);
    closeClipboard();
    char* desktop = SDL_GetClipboardText();
    EXPECT_EQ(std::string(desktop ? desktop : ""), utf8(u8"剪贴板"));
    SDL_free(desktop);
}

TEST_F(DesktopXvfbTest, AGl45CoreContextOnAWindow)
{
    HWND h = topLevel(0, 0, 256, 128, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    GlContextAttributes attributes;
    const HGLRC context = createGlContext(h, attributes);
    ASSERT_NE(context, nullptr) << SDL_GetError();
    using GetString = const unsigned char* (*)(unsigned);
    using Clear = void (*)(unsigned);
    const auto getString = reinterpret_cast<GetString>(getGlProcAddress("glGetString"));
    ASSERT_NE(getString, nullptr);
    const char* version = reinterpret_cast<const char*>(getString(0x1F02)); // GL_VERSION
    ASSERT_NE(version, nullptr);
    int major = 0, minor = 0;
    ASSERT_EQ(std::sscanf(version, "%d.%d", &major, &minor), 2) << version;
    EXPECT_GE(major * 10 + minor, 45) << version;

    SIZE size;
    ASSERT_TRUE(getGlDrawableSize(h, &size));
    EXPECT_EQ(size.cx, 256);
    EXPECT_EQ(size.cy, 128);
    const auto clear = reinterpret_cast<Clear>(getGlProcAddress("glClear"));
    ASSERT_NE(clear, nullptr);
    clear(0x4000); // GL_COLOR_BUFFER_BIT
    EXPECT_TRUE(swapGlBuffers(h));
    setGlSwapInterval(0);

    // A second context sharing with the first, made current on the same window.
    attributes.shareWith = context;
    const HGLRC second = createGlContext(h, attributes);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(makeGlCurrent(h, context));
    EXPECT_TRUE(makeGlCurrent(nullptr, nullptr));
    EXPECT_TRUE(deleteGlContext(second));
    EXPECT_TRUE(deleteGlContext(context));
    EXPECT_FALSE(deleteGlContext(context));
    EXPECT_FALSE(makeGlCurrent(h, context));
}

} // namespace
} // namespace plat::testing
