#include "DebugCapture.h"
#include "InputFixture.h"

#include "plat/desktop.h"

#include <gmock/gmock.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>

namespace plat::testing
{
namespace
{

using ::testing::ElementsAre;

class DesktopTest : public InputFixture
{
protected:
    void SetUp() override
    {
        InputFixture::SetUp();
        takeRecordedMessageBoxes();
        takeOpenedLinks();
    }
    void TearDown() override
    {
        setHeadlessMessageBoxAnswer(0);
        setHeadlessDisplay(1920, 1080, 60);
        InputFixture::TearDown();
    }

    DebugCapture log_;
};

TEST_F(DesktopTest, HeadlessMessageBoxesAreRecordedAndAnswerTheirDefaultButton)
{
    struct Case
    {
        UINT type;
        int preset;
        int answer;
    };
    const Case cases[] = {
        {MB_OK | MB_ICONERROR, 0, IDOK},
        {MB_OKCANCEL, 0, IDOK},
        {MB_YESNO | MB_ICONQUESTION, 0, IDYES},
        {MB_YESNO | MB_DEFBUTTON2, 0, IDNO},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, 0, IDCANCEL},
        {MB_RETRYCANCEL | MB_DEFBUTTON3, 0, IDRETRY}, // no third button: the first
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, 0, IDRETRY},
        {MB_YESNO, IDNO, IDNO},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        setHeadlessMessageBoxAnswer(c.preset);
        EXPECT_EQ(messageBox(nullptr, "Create root fail", "澄屿浮歌", c.type), c.answer);
    }
    const std::vector<RecordedMessageBox> boxes = takeRecordedMessageBoxes();
    ASSERT_EQ(boxes.size(), std::size(cases));
    EXPECT_EQ(boxes[0].text, "Create root fail");
    EXPECT_EQ(boxes[0].caption, utf8(u8"澄屿浮歌"));
    EXPECT_EQ(boxes[0].type, MB_OK | MB_ICONERROR);
    EXPECT_EQ(boxes[3].answer, IDNO);

    setHeadlessMessageBoxAnswer(0);
    HWND owner = topLevel(0, 0, 10, 10);
    EXPECT_EQ(messageBox(owner, u"无法连接", nullptr, MB_OK), IDOK);
    const std::vector<RecordedMessageBox> wide = takeRecordedMessageBoxes();
    ASSERT_EQ(wide.size(), 1u);
    EXPECT_EQ(wide[0].owner, owner);
    EXPECT_EQ(wide[0].text, utf8(u8"无法连接"));
    EXPECT_EQ(wide[0].caption, "Error"); // Win32's caption when none is given
    EXPECT_TRUE(takeRecordedMessageBoxes().empty());
}

TEST_F(DesktopTest, OnlyWebAddressesAreOpened)
{
    struct Case
    {
        const char* verb;
        const char* file;
        bool opened;
    };
    const Case cases[] = {
        {"open", "http://pay.example.com/topup?u=someone&P=14", true},
        {"open", "https://example.com/Act20180810Recruit/Recruit.html", true},
        {nullptr, "HTTPS://EXAMPLE.COM/", true},
        {"OPEN", "http://example.com/a b", true},
        {"open", "file:///etc/passwd", false},
        {"open", "javascript:alert(1)", false},
        {"open", "calc.exe", false},
        {"open", "/usr/bin/xterm", false},
        {"open", "http://", false},
        {"open", "ftp://example.com/", false},
        {"open", "http://example.com/\nrm -rf /", false},
        {"print", "http://example.com/", false},
        {"open", "", false},
    };
    std::vector<std::string> expected;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        const intptr_t r =
            reinterpret_cast<intptr_t>(shellExecute(nullptr, c.verb, c.file, nullptr, nullptr, SW_SHOWNORMAL));
        if (c.opened)
        {
            EXPECT_GT(r, 32);
            expected.emplace_back(c.file);
        }
        else
            EXPECT_EQ(r, SE_ERR_ACCESSDENIED);
    }
    EXPECT_EQ(takeOpenedLinks(), expected);
    EXPECT_EQ(log_.count("refused"), 9);

    // The wide form, as the activity board and the recruiting page call it.
    EXPECT_GT(reinterpret_cast<intptr_t>(
                  shellExecute(nullptr, u"open", u"https://example.com/活动", nullptr, nullptr, SW_SHOWNORMAL)),
              32);
    EXPECT_THAT(takeOpenedLinks(), ElementsAre(utf8(u8"https://example.com/活动")));
}

TEST_F(DesktopTest, ScreenMetricsAndDisplayModesOfTheHeadlessDesktop)
{
    setHeadlessDisplay(1440, 900, 75);
    EXPECT_EQ(getSystemMetrics(SM_CXSCREEN), 1440);
    EXPECT_EQ(getSystemMetrics(SM_CYSCREEN), 900);
    EXPECT_EQ(getSystemMetrics(SM_CXMAXIMIZED), 1440);
    EXPECT_EQ(getSystemMetrics(SM_CYMAXIMIZED), 900);
    EXPECT_EQ(getSystemMetrics(SM_CXFRAME), 0);
    EXPECT_EQ(getSystemMetrics(SM_CYCAPTION), 0);
    EXPECT_EQ(getSystemMetrics(SM_CXDOUBLECLK), 4);
    EXPECT_EQ(getSystemMetrics(9999), 0);
    RECT area;
    ASSERT_TRUE(systemParametersInfo(SPI_GETWORKAREA, 0, &area, 0));
    EXPECT_EQ(area.right, 1440);
    EXPECT_EQ(area.bottom, 900);
    EXPECT_FALSE(systemParametersInfo(0x0029, 0, &area, 0));

    DEVMODE mode;
    ASSERT_TRUE(enumDisplaySettings(nullptr, ENUM_CURRENT_SETTINGS, &mode));
    EXPECT_EQ(mode.dmPelsWidth, 1440u);
    EXPECT_EQ(mode.dmPelsHeight, 900u);
    EXPECT_EQ(mode.dmBitsPerPel, 32u);
    EXPECT_EQ(mode.dmDisplayFrequency, 75u);
    EXPECT_TRUE(enumDisplaySettings(nullptr, 0, &mode));
    EXPECT_FALSE(enumDisplaySettings(nullptr, 1, &mode)); // past the last mode
    EXPECT_FALSE(enumDisplaySettings("\\\\.\\DISPLAY2", ENUM_CURRENT_SETTINGS, &mode));
}

// A backend that records what the cursor calls ask of it.
class CursorBackend : public WindowBackend
{
public:
    std::vector<std::string> calls;
    uintptr_t createNativeWindow(HWND, const RECT&, DWORD, std::string_view) override { return 0; }
    void destroyNativeWindow(uintptr_t) override {}
    void setNativeTitle(uintptr_t, std::string_view) override {}
    void setNativeBounds(uintptr_t, const RECT&) override {}
    void setNativeStyle(uintptr_t, DWORD) override {}
    void showNativeWindow(uintptr_t, int) override {}
    void pumpEvents() override {}
    void* createNativeCursor(int systemId, int width, int height, const uint32_t* argb, int hotX, int hotY) override
    {
        const std::string what = argb ? "image " + std::to_string(width) + "x" + std::to_string(height) + " " +
                                            std::to_string(hotX) + "," + std::to_string(hotY) + " " +
                                            std::to_string(argb[0])
                                      : "system " + std::to_string(systemId);
        calls.push_back("create " + what);
        return reinterpret_cast<void*>(calls.size());
    }
    void destroyNativeCursor(void* c) override { calls.push_back("destroy " + std::to_string(uintptr_t(c))); }
    void showNativeCursor(void* c, bool visible) override
    {
        calls.push_back("show " + std::to_string(uintptr_t(c)) + (visible ? " visible" : " hidden"));
    }
};

TEST_F(DesktopTest, CursorsAreSharedOrMadeFromImagesAndShownByCount)
{
    CursorBackend backend;
    setCursor(nullptr);
    ASSERT_EQ(setWindowBackend(&backend), nullptr);

    const HCURSOR arrow = loadCursor(nullptr, IDC_ARROW);
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(loadCursor(nullptr, IDC_ARROW), arrow); // shared
    EXPECT_EQ(loadCursor(nullptr, MAKEINTRESOURCE(1)), nullptr);
    EXPECT_EQ(getLastError(), ERROR_RESOURCE_NAME_NOT_FOUND);
    EXPECT_EQ(loadCursor(reinterpret_cast<HINSTANCE>(intptr_t{0x400000}), IDC_ARROW), nullptr);

    const uint32_t pixels[4] = {0xFF112233, 0, 0, 0xFF000000};
    const HCURSOR image = createCursorFromImage(2, 2, pixels, 1, 0);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(createCursorFromImage(2, 2, pixels, 2, 0), nullptr); // hot spot outside
    EXPECT_EQ(createCursorFromImage(0, 2, pixels, 0, 0), nullptr);

    EXPECT_EQ(setCursor(arrow), nullptr);
    EXPECT_EQ(setCursor(image), arrow);
    EXPECT_EQ(getCursor(), image);
    EXPECT_EQ(showCursor(FALSE), -1);
    EXPECT_EQ(showCursor(FALSE), -2);
    EXPECT_EQ(showCursor(TRUE), -1);
    EXPECT_EQ(showCursor(TRUE), 0);
    EXPECT_EQ(showCursor(TRUE), 1); // no change of visibility: no call

    EXPECT_FALSE(destroyCursor(image)); // in use
    setCursor(arrow);
    EXPECT_TRUE(destroyCursor(image));
    EXPECT_FALSE(destroyCursor(image));
    EXPECT_EQ(getLastError(), ERROR_INVALID_CURSOR_HANDLE);
    EXPECT_TRUE(destroyCursor(arrow)); // shared: stays
    EXPECT_EQ(setCursor(arrow), arrow);
    EXPECT_EQ(setCursor(image), nullptr);
    EXPECT_EQ(getLastError(), ERROR_INVALID_CURSOR_HANDLE);
    showCursor(FALSE);

    EXPECT_EQ(setWindowBackend(nullptr), &backend);
    EXPECT_THAT(backend.calls, ElementsAre("create system 32512", "show 1 visible",
                                           "create image 2x2 1,0 " + std::to_string(0xFF112233u), "show 3 visible",
                                           "show 3 hidden", "show 3 visible", "show 1 visible", "destroy 3"));
}

TEST_F(DesktopTest, WithoutADisplayTheChoiceIsHeadless)
{
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    EXPECT_EQ(startDesktop(DesktopMode::Auto), DesktopMode::Headless);
    EXPECT_EQ(currentDesktopMode(), DesktopMode::Headless);
    EXPECT_EQ(startDesktop(DesktopMode::Desktop), DesktopMode::Headless); // started already: stays
    stopDesktop();
    EXPECT_EQ(startDesktop(DesktopMode::Headless), DesktopMode::Headless);
    stopDesktop();
}

TEST_F(DesktopTest, TerminationSignalsCloseTheMainWindow)
{
    ASSERT_EQ(startDesktop(DesktopMode::Headless), DesktopMode::Headless);
    HWND main = topLevel(0, 0, 100, 100);
    HWND later = topLevel(0, 0, 100, 100);
    take();
    for (int signal : {SIGTERM, SIGINT})
    {
        SCOPED_TRACE(signal);
        ASSERT_EQ(::raise(signal), 0);
        // The watcher posts the close; wait for it in real time, with a limit.
        std::vector<MSG> got;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        hook() = [](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT>
        {
            if (m == WM_CLOSE)
                return 0; // stay open: the client may ask first
            return std::nullopt;
        };
        while (got.empty() && std::chrono::steady_clock::now() < deadline)
        {
            got = only(take(), {WM_CLOSE});
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        hook() = nullptr;
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].hwnd, main);
    }
    EXPECT_TRUE(isWindow(later));
    stopDesktop();
    struct sigaction now = {};
    ASSERT_EQ(sigaction(SIGTERM, nullptr, &now), 0);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
}

} // namespace
} // namespace plat::testing
