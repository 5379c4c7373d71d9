#include "InputFixture.h"

#include "plat/desktop.h"

#include <gmock/gmock.h>

namespace plat::testing
{
namespace
{

using ::testing::ElementsAre;

class WindowEventsTest : public InputFixture
{
protected:
    // The messages seen (sent or dispatched) of the kinds listed, as (window, message, wParam).
    static std::vector<std::tuple<HWND, UINT, WPARAM>> seenOf(std::initializer_list<UINT> kinds)
    {
        std::vector<std::tuple<HWND, UINT, WPARAM>> out;
        for (const Seen& s : seen())
            for (UINT k : kinds)
                if (s.message == k)
                    out.emplace_back(s.hwnd, s.message, s.wParam);
        return out;
    }
};

TEST_F(WindowEventsTest, TheCloseButtonSendsScCloseWhoseDefaultIsWmClose)
{
    HWND h = topLevel(0, 0, 100, 100);
    take();
    clearSeen();
    ASSERT_TRUE(injectCloseButton(h));
    const std::vector<MSG> got = take();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].message, WM_SYSCOMMAND);
    EXPECT_EQ(got[0].wParam, SC_CLOSE);
    EXPECT_THAT(seenMessages(h), ElementsAre(WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY, WM_NCDESTROY));
    EXPECT_FALSE(isWindow(h));

    // A window that keeps itself open on WM_CLOSE (the client's main window asks first) stays.
    HWND kept = topLevel(0, 0, 100, 100);
    hook() = [](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT>
    {
        if (m == WM_CLOSE)
            return 1;
        return std::nullopt;
    };
    injectCloseButton(kept);
    take();
    EXPECT_TRUE(isWindow(kept));

    // Alt+F4 reaches the same close through the default procedure.
    hook() = nullptr;
    clearSeen();
    injectKey(Key::LAlt, true);
    injectKey(Key::F4, true);
    take();
    EXPECT_FALSE(isWindow(kept));
    injectKey(Key::F4, false);
    injectKey(Key::LAlt, false);
    EXPECT_THAT(seenMessages(kept), ::testing::IsSupersetOf({WM_SYSKEYDOWN, WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY}));
}

TEST_F(WindowEventsTest, ActivationAndFocusComeInTheWin32Order)
{
    HWND a = topLevel(0, 0, 100, 100, WS_POPUP);
    clearSeen();
    showWindow(a, SW_SHOWNORMAL);
    EXPECT_THAT(seenOf({WM_ACTIVATEAPP, WM_ACTIVATE, WM_SETFOCUS, WM_KILLFOCUS}),
                ElementsAre(std::tuple(a, WM_ACTIVATEAPP, WPARAM(TRUE)), std::tuple(a, WM_ACTIVATE, WPARAM(WA_ACTIVE)),
                            std::tuple(a, WM_SETFOCUS, WPARAM(0))));
    EXPECT_EQ(getForegroundWindow(), a);

    clearSeen();
    HWND b = topLevel(200, 0, 100, 100); // visible: takes the activation
    EXPECT_THAT(seenOf({WM_ACTIVATEAPP, WM_ACTIVATE, WM_SETFOCUS, WM_KILLFOCUS}),
                ElementsAre(std::tuple(a, WM_ACTIVATE, WPARAM(WA_INACTIVE)),
                            std::tuple(b, WM_ACTIVATE, WPARAM(WA_ACTIVE)),
                            std::tuple(a, WM_KILLFOCUS, reinterpret_cast<WPARAM>(b)),
                            std::tuple(b, WM_SETFOCUS, reinterpret_cast<WPARAM>(a))));

    // The desktop's focus leaves the process.
    clearSeen();
    injectFocus(nullptr);
    take();
    EXPECT_THAT(seenOf({WM_ACTIVATEAPP, WM_ACTIVATE, WM_SETFOCUS, WM_KILLFOCUS}),
                ElementsAre(std::tuple(b, WM_ACTIVATE, WPARAM(WA_INACTIVE)),
                            std::tuple(a, WM_ACTIVATEAPP, WPARAM(FALSE)), std::tuple(b, WM_ACTIVATEAPP, WPARAM(FALSE)),
                            std::tuple(b, WM_KILLFOCUS, WPARAM(0))));
    EXPECT_EQ(getForegroundWindow(), nullptr);
    EXPECT_EQ(getFocus(), nullptr);

    // It comes back to a.
    clearSeen();
    injectFocus(a);
    EXPECT_THAT(seenOf({WM_ACTIVATEAPP, WM_ACTIVATE, WM_SETFOCUS}),
                ElementsAre(std::tuple(a, WM_ACTIVATEAPP, WPARAM(TRUE)), std::tuple(b, WM_ACTIVATEAPP, WPARAM(TRUE)),
                            std::tuple(a, WM_ACTIVATE, WPARAM(WA_ACTIVE)), std::tuple(a, WM_SETFOCUS, WPARAM(0))));

    // Moving between two windows of the process in one batch of events is no loss of the desktop's focus.
    clearSeen();
    injectFocus(nullptr);
    injectFocus(b);
    take();
    EXPECT_THAT(seenOf({WM_ACTIVATEAPP}), ElementsAre());
    EXPECT_EQ(getForegroundWindow(), b);

    // The focus may go to a child; keys follow it.
    HWND child = createWindowEx(0, kClass, "", WS_CHILD | WS_VISIBLE, 5, 5, 20, 20, b, nullptr, nullptr, nullptr);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(setFocus(child), b);
    tap(Key::K);
    const std::vector<MSG> keys = only(take(), {WM_KEYDOWN});
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].hwnd, child);
    POINT p{1, 1};
    ASSERT_TRUE(clientToScreen(child, &p));
    EXPECT_EQ(p.x, 206);
    EXPECT_EQ(p.y, 6);
    // Focusing a window of the inactive top-level window activates that one.
    EXPECT_EQ(setFocus(a), child);
    EXPECT_EQ(getActiveWindow(), a);
}

TEST_F(WindowEventsTest, MinimisingAndRestoringSendTheirSizes)
{
    HWND h = topLevel(10, 20, 300, 200);
    take();
    clearSeen();
    showWindow(h, SW_MINIMIZE);
    EXPECT_TRUE(isIconic(h));
    EXPECT_NE(getWindowLong(h, GWL_STYLE) & LONG(WS_MINIMIZE), 0);
    EXPECT_EQ(getActiveWindow(), nullptr); // minimising gives up the activation
    showWindow(h, SW_MINIMIZE);            // no second message
    showWindow(h, SW_RESTORE);
    EXPECT_FALSE(isIconic(h));
    EXPECT_EQ(getActiveWindow(), h);
    std::vector<std::pair<WPARAM, LPARAM>> sizes;
    for (const Seen& s : seen())
        if (s.message == WM_SIZE)
            sizes.emplace_back(s.wParam, s.lParam);
    EXPECT_THAT(
        sizes, ElementsAre(std::pair(SIZE_MINIMIZED, LPARAM(0)), std::pair(SIZE_RESTORED, LPARAM(MAKELONG(300, 200)))));

    // The same from the desktop, and through the window menu's commands.
    clearSeen();
    injectMinimized(h, true);
    injectMinimized(h, false);
    sendMessage(h, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    sendMessage(h, WM_SYSCOMMAND, SC_RESTORE, 0);
    int minimised = 0, restored = 0;
    for (const Seen& s : seen())
        if (s.message == WM_SIZE)
            (s.wParam == SIZE_MINIMIZED ? minimised : restored)++;
    EXPECT_EQ(minimised, 2);
    EXPECT_EQ(restored, 2);

    // Maximising fills the work area.
    setHeadlessDisplay(800, 600, 60);
    clearSeen();
    showWindow(h, SW_MAXIMIZE);
    EXPECT_TRUE(isZoomed(h));
    RECT r;
    getWindowRect(h, &r);
    EXPECT_EQ(r.right - r.left, 800);
    EXPECT_EQ(r.bottom - r.top, 600);
    ASSERT_FALSE(seen().empty());
    bool maximisedSize = false;
    for (const Seen& s : seen())
        maximisedSize |= s.message == WM_SIZE && s.wParam == SIZE_MAXIMIZED && s.lParam == LPARAM(MAKELONG(800, 600));
    EXPECT_TRUE(maximisedSize);
    setHeadlessDisplay(1920, 1080, 60);
}

TEST_F(WindowEventsTest, TheDesktopMovingSizingAndUncoveringTheWindow)
{
    HWND h = topLevel(10, 20, 300, 200);
    take();
    clearSeen();
    ASSERT_TRUE(injectBounds(h, RECT{15, 25, 415, 325}));
    EXPECT_THAT(seenMessages(h), ElementsAre(WM_MOVE, WM_SIZE));
    EXPECT_EQ(seen()[0].lParam, LPARAM(MAKELONG(15, 25)));
    EXPECT_EQ(seen()[1].lParam, LPARAM(MAKELONG(400, 300)));
    RECT r;
    getClientRect(h, &r);
    EXPECT_EQ(r.right, 400);
    injectBounds(h, RECT{15, 25, 415, 325}); // unchanged: nothing
    EXPECT_EQ(seen().size(), 2u);

    validateRect(h, nullptr);
    ASSERT_TRUE(injectExpose(h));
    const std::vector<MSG> got = take();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].message, WM_PAINT);
}

} // namespace
} // namespace plat::testing
