#include "InputFixture.h"

#include "plat/clock.h"
#include "plat/desktop.h"
#include "plat/thread.h"

#include <gmock/gmock.h>

#include <thread>

namespace plat::testing
{
namespace
{

using ::testing::ElementsAre;

class InputTest : public InputFixture
{
protected:
    void SetUp() override
    {
        InputFixture::SetUp();
        main_ = topLevel(100, 50, 640, 480);
        ASSERT_NE(main_, nullptr);
        ASSERT_EQ(getFocus(), main_);
        take();
        clearSeen();
    }

    HWND main_ = nullptr;
};

DWORD bits(LPARAM l)
{
    return static_cast<DWORD>(l);
}

// ---- keys

struct KeyCase
{
    const char* name;
    Key key;
    bool numLock;
    UINT message; // of the press
    int vk;
    unsigned scan;
    bool extended;
};

TEST_F(InputTest, KeysGiveWin32VirtualKeysScanCodesAndExtendedBits)
{
    const KeyCase cases[] = {
        {"letter", Key::A, false, WM_KEYDOWN, 'A', 0x1E, false},
        {"last letter", Key::Z, false, WM_KEYDOWN, 'Z', 0x2C, false},
        {"digit", Key::D1, false, WM_KEYDOWN, '1', 0x02, false},
        {"digit zero", Key::D0, false, WM_KEYDOWN, '0', 0x0B, false},
        {"F1", Key::F1, false, WM_KEYDOWN, VK_F1, 0x3B, false},
        {"F10 is a system key", Key::F10, false, WM_SYSKEYDOWN, VK_F10, 0x44, false},
        {"F12", Key::F12, false, WM_KEYDOWN, VK_F12, 0x58, false},
        {"escape", Key::Escape, false, WM_KEYDOWN, VK_ESCAPE, 0x01, false},
        {"grave", Key::Grave, false, WM_KEYDOWN, VK_OEM_3, 0x29, false},
        {"minus", Key::Minus, false, WM_KEYDOWN, VK_OEM_MINUS, 0x0C, false},
        {"semicolon", Key::Semicolon, false, WM_KEYDOWN, VK_OEM_1, 0x27, false},
        {"left arrow", Key::Left, false, WM_KEYDOWN, VK_LEFT, 0x4B, true},
        {"up arrow", Key::Up, false, WM_KEYDOWN, VK_UP, 0x48, true},
        {"insert", Key::Insert, false, WM_KEYDOWN, VK_INSERT, 0x52, true},
        {"page down", Key::PageDown, false, WM_KEYDOWN, VK_NEXT, 0x51, true},
        {"keypad 5, NumLock on", Key::Kp5, true, WM_KEYDOWN, VK_NUMPAD5, 0x4C, false},
        {"keypad 5, NumLock off", Key::Kp5, false, WM_KEYDOWN, VK_CLEAR, 0x4C, false},
        {"keypad 0, NumLock on", Key::Kp0, true, WM_KEYDOWN, VK_NUMPAD0, 0x52, false},
        {"keypad 0, NumLock off", Key::Kp0, false, WM_KEYDOWN, VK_INSERT, 0x52, false},
        {"keypad 4, NumLock off", Key::Kp4, false, WM_KEYDOWN, VK_LEFT, 0x4B, false},
        {"keypad point, NumLock off", Key::KpPeriod, false, WM_KEYDOWN, VK_DELETE, 0x53, false},
        {"keypad enter", Key::KpEnter, false, WM_KEYDOWN, VK_RETURN, 0x1C, true},
        {"keypad divide", Key::KpDivide, true, WM_KEYDOWN, VK_DIVIDE, 0x35, true},
        {"keypad plus", Key::KpPlus, true, WM_KEYDOWN, VK_ADD, 0x4E, false},
        {"left shift", Key::LShift, false, WM_KEYDOWN, VK_SHIFT, 0x2A, false},
        {"right shift", Key::RShift, false, WM_KEYDOWN, VK_SHIFT, 0x36, false},
        {"left control", Key::LCtrl, false, WM_KEYDOWN, VK_CONTROL, 0x1D, false},
        {"right control", Key::RCtrl, false, WM_KEYDOWN, VK_CONTROL, 0x1D, true},
        {"left alt", Key::LAlt, false, WM_SYSKEYDOWN, VK_MENU, 0x38, false},
        {"right alt", Key::RAlt, false, WM_SYSKEYDOWN, VK_MENU, 0x38, true},
        {"left windows", Key::LGui, false, WM_KEYDOWN, VK_LWIN, 0x5B, true},
        {"num lock", Key::NumLock, true, WM_KEYDOWN, VK_NUMLOCK, 0x45, true},
        {"pause", Key::Pause, false, WM_KEYDOWN, VK_PAUSE, 0x45, false},
    };
    for (const KeyCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (c.key != Key::NumLock && ((getKeyState(VK_NUMLOCK) & 1) != 0) != c.numLock)
            tap(Key::NumLock);
        take();
        tap(c.key);
        const std::vector<MSG> got = only(take(), {WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP});
        ASSERT_EQ(got.size(), 2u);
        const MSG& down = got[0];
        const MSG& up = got[1];
        EXPECT_EQ(down.hwnd, main_);
        EXPECT_EQ(down.message, c.message);
        EXPECT_EQ(down.wParam, WPARAM(c.vk));
        EXPECT_EQ(bits(down.lParam) & 0xFFFF, 1u); // repeat count
        EXPECT_EQ((bits(down.lParam) >> 16) & 0xFF, c.scan);
        EXPECT_EQ(((bits(down.lParam) >> 24) & 1) != 0, c.extended);
        EXPECT_EQ(bits(down.lParam) >> 30, 0u); // was up, going down
        EXPECT_EQ(up.wParam, WPARAM(c.vk));
        EXPECT_EQ(up.message, c.message + 1); // WM_KEYUP / WM_SYSKEYUP
        EXPECT_EQ(bits(up.lParam) >> 30, 3u); // was down, going up
        EXPECT_EQ((bits(up.lParam) >> 16) & 0x1FF, (bits(down.lParam) >> 16) & 0x1FF);
    }
}

TEST_F(InputTest, AutoRepeatSetsThePreviousStateBit)
{
    injectKey(Key::Backspace, true);
    injectKey(Key::Backspace, true);
    injectKey(Key::Backspace, false);
    const std::vector<MSG> keys = only(take(), {WM_KEYDOWN, WM_KEYUP});
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(bits(keys[0].lParam), 0x000E0001u);
    EXPECT_EQ(bits(keys[1].lParam), 0x400E0001u);
    EXPECT_EQ(bits(keys[2].lParam), 0xC00E0001u);
}

struct AltCase
{
    const char* name;
    std::vector<std::pair<Key, bool>> keys;
    std::vector<std::pair<UINT, DWORD>> expected; // message, lParam
};

TEST_F(InputTest, AltMakesSystemKeysAndAloneIsReleasedAsOne)
{
    const AltCase cases[] = {
        {"alt alone",
         {{Key::LAlt, true}, {Key::LAlt, false}},
         {{WM_SYSKEYDOWN, 0x20380001}, {WM_SYSKEYUP, 0xC0380001}}},
        {"alt and a letter",
         {{Key::LAlt, true}, {Key::A, true}, {Key::A, false}, {Key::LAlt, false}},
         {{WM_SYSKEYDOWN, 0x20380001}, {WM_SYSKEYDOWN, 0x201E0001}, {WM_SYSKEYUP, 0xE01E0001}, {WM_KEYUP, 0xC0380001}}},
        {"control and alt make ordinary keys",
         {{Key::LCtrl, true},
          {Key::LAlt, true},
          {Key::A, true},
          {Key::A, false},
          {Key::LAlt, false},
          {Key::LCtrl, false}},
         {{WM_KEYDOWN, 0x001D0001},
          {WM_KEYDOWN, 0x20380001},
          {WM_KEYDOWN, 0x201E0001},
          {WM_KEYUP, 0xE01E0001},
          {WM_KEYUP, 0xC0380001},
          {WM_KEYUP, 0xC01D0001}}},
        {"right alt is extended",
         {{Key::RAlt, true}, {Key::RAlt, false}},
         {{WM_SYSKEYDOWN, 0x21380001}, {WM_SYSKEYUP, 0xC1380001}}},
    };
    for (const AltCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        for (auto [k, down] : c.keys)
            injectKey(k, down);
        std::vector<std::pair<UINT, DWORD>> got;
        for (const MSG& m : only(take(), {WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP}))
            got.emplace_back(m.message, bits(m.lParam));
        EXPECT_EQ(got, c.expected);
    }
}

TEST_F(InputTest, KeysWithoutAFocusWindowReachTheActiveWindowAsSystemKeys)
{
    setFocus(nullptr);
    take();
    tap(Key::B);
    const std::vector<MSG> got = take();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].message, WM_SYSKEYDOWN);
    EXPECT_EQ(got[0].hwnd, main_);
    EXPECT_EQ(got[1].message, WM_SYSKEYUP);
}

TEST_F(InputTest, ControlKeysBringTheirCharacterAfterThePress)
{
    struct Case
    {
        Key key;
        bool ctrl;
        WPARAM character;
    };
    const Case cases[] = {{Key::Backspace, false, 0x08}, {Key::Return, false, 0x0D}, {Key::Tab, false, 0x09},
                          {Key::Escape, false, 0x1B},    {Key::C, true, 0x03},       {Key::Return, true, 0x0A}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.character);
        if (c.ctrl)
            injectKey(Key::LCtrl, true);
        tap(c.key);
        if (c.ctrl)
            injectKey(Key::LCtrl, false);
        const std::vector<MSG> got = only(take(), {WM_KEYDOWN, WM_CHAR, WM_KEYUP});
        std::vector<UINT> kinds = numbers(got);
        if (c.ctrl)
            kinds = std::vector<UINT>(kinds.begin() + 1, kinds.end() - 1);
        EXPECT_THAT(kinds, ElementsAre(WM_KEYDOWN, WM_CHAR, WM_KEYUP));
        EXPECT_EQ(got[c.ctrl ? 2 : 1].wParam, c.character);
    }
    tap(Key::Delete); // no character
    EXPECT_TRUE(only(take(), {WM_CHAR}).empty());
}

TEST_F(InputTest, PrintScreenReachesWindowsOnlyAsItsRelease)
{
    tap(Key::PrintScreen);
    const std::vector<MSG> got = take();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].message, WM_KEYUP);
    EXPECT_EQ(got[0].wParam, WPARAM(VK_SNAPSHOT));
}

TEST_F(InputTest, AsyncStateIsNowAndKeyStateFollowsRetrieval)
{
    injectKey(Key::LShift, true);
    injectKey(Key::RShift, true);
    EXPECT_NE(getAsyncKeyState(VK_SHIFT) & 0x8000, 0);
    EXPECT_NE(getAsyncKeyState(VK_LSHIFT) & 0x8000, 0);
    EXPECT_EQ(getKeyState(VK_SHIFT) & 0x8000, 0); // nothing retrieved yet
    take();
    EXPECT_LT(getKeyState(VK_SHIFT), 0);
    EXPECT_LT(getKeyState(VK_RSHIFT), 0);

    // Releasing one of the twins keeps the generic key down.
    injectKey(Key::LShift, false);
    take();
    EXPECT_LT(getKeyState(VK_SHIFT), 0);
    EXPECT_EQ(getKeyState(VK_LSHIFT) & 0x8000, 0);
    injectKey(Key::RShift, false);
    take();
    EXPECT_EQ(getKeyState(VK_SHIFT) & 0x8000, 0);
    EXPECT_EQ(getAsyncKeyState(VK_SHIFT) & 0x8000, 0);

    // CapsLock toggles its low bit on each press.
    const SHORT before = getKeyState(VK_CAPITAL) & 1;
    tap(Key::CapsLock);
    take();
    EXPECT_NE(getKeyState(VK_CAPITAL) & 1, before);
    BYTE state[256];
    ASSERT_TRUE(getKeyboardState(state));
    EXPECT_EQ(state[VK_CAPITAL] & 1, getKeyState(VK_CAPITAL) & 1);
    tap(Key::CapsLock);
    take();

    // The low bit of the asynchronous state: pressed since the last look.
    tap(Key::Q);
    EXPECT_EQ(getAsyncKeyState('Q'), 1);
    EXPECT_EQ(getAsyncKeyState('Q'), 0);
    take();
    EXPECT_EQ(getAsyncKeyState(-1), 0);
    EXPECT_EQ(getKeyState(300), 0);
}

// The thread hook of the hot keys: presses while Alt is down never reach the window.
LRESULT dropAltPresses(int code, WPARAM, LPARAM lParam)
{
    if (code == HC_ACTION && static_cast<int32_t>(lParam) > 0 && (getAsyncKeyState(VK_MENU) & 0x8000))
        return 1;
    return 0;
}

std::vector<std::pair<int, WPARAM>>& hookCalls()
{
    static std::vector<std::pair<int, WPARAM>> calls;
    return calls;
}

HHOOK g_outer = nullptr;
LRESULT recordAndPass(int code, WPARAM wParam, LPARAM lParam)
{
    hookCalls().emplace_back(code, wParam);
    return callNextHookEx(g_outer, code, wParam, lParam);
}

TEST_F(InputTest, KeyboardHooksSeeKeysAsTheyAreTakenAndMayDiscardThem)
{
    HHOOK inner = setWindowsHook(WH_KEYBOARD, &dropAltPresses);
    ASSERT_NE(inner, nullptr);
    g_outer = setWindowsHookEx(WH_KEYBOARD, &recordAndPass, nullptr, getCurrentThreadId());
    ASSERT_NE(g_outer, nullptr);
    hookCalls().clear();

    injectKey(Key::LAlt, true);
    EXPECT_TRUE(take().empty());
    // The discarded press never reached the thread's key state; the asynchronous state has it.
    EXPECT_EQ(getKeyState(VK_MENU) & 0x8000, 0);
    EXPECT_NE(getAsyncKeyState(VK_MENU) & 0x8000, 0);
    // The hook looks at Alt when the message is taken, so take before Alt goes up.
    tap(Key::D1);
    std::vector<MSG> got = take();
    injectKey(Key::LAlt, false);
    tap(Key::D2);
    for (const MSG& m : take())
        got.push_back(m);
    // Alt's own press and the press of 1 are discarded (Alt is down for both); every release passes.
    EXPECT_THAT(numbers(got), ElementsAre(WM_SYSKEYUP, WM_KEYUP, WM_KEYDOWN, WM_KEYUP));
    EXPECT_EQ(got[0].wParam, WPARAM('1'));
    EXPECT_EQ(got[2].wParam, WPARAM('2'));
    EXPECT_EQ(hookCalls().size(), 6u); // the newest hook is called first, for every key message
    EXPECT_EQ(hookCalls()[0], std::make_pair(HC_ACTION, WPARAM(VK_MENU)));

    EXPECT_TRUE(unhookWindowsHookEx(g_outer));
    EXPECT_FALSE(unhookWindowsHookEx(g_outer));
    EXPECT_EQ(getLastError(), ERROR_INVALID_HOOK_HANDLE);
    EXPECT_TRUE(unhookWindowsHookEx(inner));
    tap(Key::D3);
    EXPECT_EQ(take().size(), 2u);

    EXPECT_EQ(setWindowsHookEx(WH_KEYBOARD, &dropAltPresses, nullptr, 0), nullptr);
    EXPECT_EQ(getLastError(), ERROR_GLOBAL_ONLY_HOOK);
    EXPECT_EQ(setWindowsHookEx(13, &dropAltPresses, nullptr, getCurrentThreadId()), nullptr); // WH_KEYBOARD_LL
    EXPECT_EQ(getLastError(), ERROR_INVALID_HOOK_FILTER);
}

TEST_F(InputTest, HooksOfAnotherThreadAreNotCalledHere)
{
    std::atomic<DWORD> other{0};
    std::atomic<bool> hooked{false}, done{false};
    std::thread t(
        [&]
        {
            other = getCurrentThreadId();
            HHOOK h = setWindowsHook(WH_KEYBOARD, &dropAltPresses);
            hooked = true;
            while (!done)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            unhookWindowsHookEx(h);
        });
    while (!hooked)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    injectKey(Key::LAlt, true);
    tap(Key::D1);
    EXPECT_EQ(only(take(), {WM_SYSKEYDOWN}).size(), 2u);
    injectKey(Key::LAlt, false);
    take();
    done = true;
    t.join();
}

// ---- mouse

LPARAM point(int x, int y)
{
    return static_cast<LPARAM>(MAKELONG(static_cast<WORD>(x), static_cast<WORD>(y)));
}

TEST_F(InputTest, MovesArriveInClientCoordinatesAndCollapse)
{
    injectMouseMove(main_, 10, 20);
    injectMouseMove(main_, 11, 21);
    injectMouseMove(main_, 12, 22);
    injectKey(Key::LShift, true);
    injectMouseMove(main_, 13, 23);
    injectKey(Key::LShift, false);
    const std::vector<MSG> got = only(take(), {WM_MOUSEMOVE});
    ASSERT_EQ(got.size(), 2u); // the first three were one pending move
    EXPECT_EQ(got[0].lParam, point(12, 22));
    EXPECT_EQ(got[0].wParam, 0u);
    EXPECT_EQ(got[0].pt.x, 112);
    EXPECT_EQ(got[0].pt.y, 72);
    EXPECT_EQ(got[1].wParam, MK_SHIFT);
    POINT cursor;
    ASSERT_TRUE(getCursorPos(&cursor));
    EXPECT_EQ(cursor.x, 113);
    EXPECT_EQ(cursor.y, 73);
    ASSERT_TRUE(screenToClient(main_, &cursor));
    EXPECT_EQ(cursor.x, 13);
    POINT p{1, 2};
    ASSERT_TRUE(clientToScreen(main_, &p));
    EXPECT_EQ(p.x, 101);
    EXPECT_EQ(p.y, 52);

    // WM_SETCURSOR comes first, sent while the move is taken.
    std::vector<UINT> sent = seenMessages(main_);
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent[0], WM_SETCURSOR);
    EXPECT_EQ(seen()[0].lParam, LPARAM(MAKELONG(HTCLIENT, WM_MOUSEMOVE)));
    EXPECT_EQ(sent[1], WM_MOUSEMOVE);
}

TEST_F(InputTest, CaptureTakesThePointerOutsideTheClientArea)
{
    HWND other = topLevel(800, 50, 100, 100);
    setActiveWindow(main_);
    take();
    // Without capture a move or a release outside the client area reaches nobody.
    injectMouseMove(main_, 700, 10);
    injectMouseButton(main_, MouseButton::Left, false, -5, 10);
    EXPECT_TRUE(take().empty());

    clearSeen();
    EXPECT_EQ(setCapture(main_), nullptr);
    EXPECT_EQ(getCapture(), main_);
    injectMouseMove(main_, -5, 490);
    std::vector<MSG> got = take();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].hwnd, main_);
    EXPECT_EQ(got[0].lParam, point(-5, 490));
    injectMouseMove(other, 10, 10); // over the other window: still ours
    got = take();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].hwnd, main_);
    EXPECT_EQ(got[0].lParam, point(710, 10));
    EXPECT_THAT(seenMessages(main_), ::testing::Not(::testing::Contains(WM_SETCURSOR)));

    // Capture moving to another window tells the one losing it.
    clearSeen();
    EXPECT_EQ(setCapture(other), main_);
    EXPECT_TRUE(releaseCapture());
    EXPECT_EQ(getCapture(), nullptr);
    std::vector<Seen> changes;
    for (const Seen& s : seen())
        if (s.message == WM_CAPTURECHANGED)
            changes.push_back(s);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].hwnd, main_);
    EXPECT_EQ(changes[0].lParam, reinterpret_cast<LPARAM>(other));
    EXPECT_EQ(changes[1].hwnd, other);
    EXPECT_EQ(changes[1].lParam, 0);
}

struct ClickCase
{
    const char* name;
    bool classWantsDoubleClicks;
    DWORD gapMs;
    int dx;
    int dy;
    MouseButton second;
    UINT expected; // message of the second press
};

TEST_F(InputTest, DoubleClicksFollowTheWin32TimeAndDistanceRules)
{
    WNDCLASS wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = &WindowFixture::proc;
    wc.lpszClassName = "Plat_Test_DoubleClicks";
    ASSERT_NE(registerClass(&wc), 0);
    HWND dbl = createWindowEx(0, "Plat_Test_DoubleClicks", "", WS_POPUP | WS_VISIBLE, 100, 50, 640, 480, nullptr,
                              nullptr, nullptr, nullptr);
    ASSERT_NE(dbl, nullptr);

    ManualClock clock(1000);
    ScopedClock scoped(clock);
    const ClickCase cases[] = {
        {"quick and close", true, 100, 0, 0, MouseButton::Left, WM_LBUTTONDBLCLK},
        {"at the time limit", true, 500, 0, 0, MouseButton::Left, WM_LBUTTONDBLCLK},
        {"past the time limit", true, 501, 0, 0, MouseButton::Left, WM_LBUTTONDOWN},
        {"two pixels off", true, 100, 2, -2, MouseButton::Left, WM_LBUTTONDBLCLK},
        {"three pixels off", true, 100, 3, 0, MouseButton::Left, WM_LBUTTONDOWN},
        {"right button", true, 100, 0, 0, MouseButton::Right, WM_RBUTTONDOWN},
        {"class without CS_DBLCLKS", false, 100, 0, 0, MouseButton::Left, WM_LBUTTONDOWN},
        {"middle twice", true, 100, 0, 0, MouseButton::Middle, WM_MBUTTONDOWN},
    };
    for (const ClickCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        HWND h = c.classWantsDoubleClicks ? dbl : main_;
        setActiveWindow(h);
        clock.advanceMilliseconds(2000); // no series left over
        take();
        injectMouseButton(h, MouseButton::Left, true, 50, 50);
        injectMouseButton(h, MouseButton::Left, false, 50, 50);
        clock.advanceMilliseconds(c.gapMs);
        injectMouseButton(h, c.second, true, 50 + c.dx, 50 + c.dy);
        injectMouseButton(h, c.second, false, 50 + c.dx, 50 + c.dy);
        const std::vector<MSG> got = take();
        ASSERT_EQ(got.size(), 4u);
        EXPECT_EQ(got[0].message, WM_LBUTTONDOWN);
        EXPECT_EQ(got[0].wParam, MK_LBUTTON);
        EXPECT_EQ(got[1].message, WM_LBUTTONUP);
        EXPECT_EQ(got[1].wParam, 0u);
        EXPECT_EQ(got[2].message, c.expected);
        EXPECT_EQ(got[2].time - got[0].time, c.gapMs); // message times come from the plat clock
    }
    // A third quick press after a double click starts a new series.
    setActiveWindow(dbl);
    take();
    for (int i = 0; i < 3; ++i)
    {
        injectMouseButton(dbl, MouseButton::Left, true, 5, 5);
        injectMouseButton(dbl, MouseButton::Left, false, 5, 5);
        clock.advanceMilliseconds(50);
    }
    EXPECT_THAT(numbers(only(take(), {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK})),
                ElementsAre(WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONDOWN));
    destroyWindow(dbl);
    EXPECT_TRUE(unregisterClass("Plat_Test_DoubleClicks", nullptr));
}

TEST_F(InputTest, ButtonsCarryTheirKeysAndXButtonsTheirNumber)
{
    injectMouseButton(main_, MouseButton::Right, true, 1, 2);
    injectMouseButton(main_, MouseButton::Left, true, 1, 2);
    injectMouseButton(main_, MouseButton::X2, true, 1, 2);
    injectMouseButton(main_, MouseButton::X2, false, 1, 2);
    injectMouseButton(main_, MouseButton::Left, false, 1, 2);
    injectMouseButton(main_, MouseButton::Right, false, 1, 2);
    const std::vector<MSG> got = take();
    ASSERT_EQ(got.size(), 6u);
    EXPECT_EQ(got[0].message, WM_RBUTTONDOWN);
    EXPECT_EQ(got[0].wParam, MK_RBUTTON);
    EXPECT_EQ(got[1].message, WM_LBUTTONDOWN);
    EXPECT_EQ(got[1].wParam, MK_LBUTTON | MK_RBUTTON);
    EXPECT_EQ(got[2].message, WM_XBUTTONDOWN);
    EXPECT_EQ(got[2].wParam, MK_LBUTTON | MK_RBUTTON | MK_XBUTTON2 | (WPARAM{XBUTTON2} << 16));
    EXPECT_EQ(got[3].message, WM_XBUTTONUP);
    EXPECT_EQ(got[4].message, WM_LBUTTONUP);
    EXPECT_EQ(got[4].wParam, MK_RBUTTON);
    EXPECT_EQ(got[5].message, WM_RBUTTONUP);
    EXPECT_EQ(got[5].lParam, point(1, 2));
    EXPECT_EQ(getKeyState(VK_LBUTTON) & 0x8000, 0);
}

TEST_F(InputTest, WheelGoesToTheFocusWindowInNotchesOf120WithTheScreenPosition)
{
    HWND other = topLevel(800, 50, 100, 100, WS_POPUP); // hidden, never active
    injectMouseMove(main_, 30, 40);
    take();
    const std::pair<int, int> cases[] = {{1, 120}, {-1, -120}, {3, 360}, {-2, -240}};
    for (auto [ticks, delta] : cases)
    {
        injectMouseWheel(other, ticks);
        const std::vector<MSG> got = take();
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].hwnd, main_);
        EXPECT_EQ(got[0].message, WM_MOUSEWHEEL);
        EXPECT_EQ(static_cast<SHORT>(HIWORD(got[0].wParam)), delta);
        EXPECT_EQ(got[0].lParam, point(130, 90));
    }
    injectMouseWheel(main_, 1, true);
    injectMouseWheel(main_, 0);
    const std::vector<MSG> got = take();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].message, WM_MOUSEHWHEEL);
}

TEST_F(InputTest, APressOnAnInactiveWindowActivatesItFirst)
{
    HWND other = topLevel(800, 50, 100, 100);
    setActiveWindow(main_);
    take();
    clearSeen();
    injectMouseButton(other, MouseButton::Left, true, 5, 5);
    EXPECT_EQ(getActiveWindow(), other);
    EXPECT_EQ(getFocus(), other);
    std::vector<Seen> activations;
    for (const Seen& s : seen())
        if (s.message == WM_ACTIVATE)
            activations.push_back(s);
    ASSERT_EQ(activations.size(), 2u);
    EXPECT_EQ(activations[0].hwnd, main_);
    EXPECT_EQ(activations[0].wParam, WPARAM(WA_INACTIVE));
    EXPECT_EQ(activations[1].hwnd, other);
    EXPECT_EQ(activations[1].wParam, WPARAM(WA_CLICKACTIVE));
    EXPECT_EQ(activations[1].lParam, reinterpret_cast<LPARAM>(main_));
    const std::vector<MSG> got = take();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].message, WM_LBUTTONDOWN);
    injectMouseButton(other, MouseButton::Left, false, 5, 5);
    take();
}

TEST_F(InputTest, TheDefaultProcedureSetsTheClassCursor)
{
    const HCURSOR hand = loadCursor(nullptr, IDC_HAND);
    WNDCLASS wc;
    wc.lpfnWndProc = &WindowFixture::proc;
    wc.hCursor = hand;
    wc.lpszClassName = "Plat_Test_Cursor";
    ASSERT_NE(registerClass(&wc), 0);
    HWND h = createWindowEx(0, "Plat_Test_Cursor", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr, nullptr,
                            nullptr);
    setCursor(nullptr);
    injectMouseMove(h, 3, 3);
    take();
    EXPECT_EQ(getCursor(), hand);
    // A window that answers WM_SETCURSOR itself keeps its own cursor.
    setCursor(nullptr);
    hook() = [](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT>
    {
        if (m == WM_SETCURSOR)
            return TRUE;
        return std::nullopt;
    };
    injectMouseMove(h, 4, 4);
    take();
    EXPECT_EQ(getCursor(), nullptr);
    hook() = nullptr;
    destroyWindow(h);
    EXPECT_TRUE(unregisterClass("Plat_Test_Cursor", nullptr));
}

TEST_F(InputTest, InjectionIntoADeadWindowFails)
{
    HWND h = topLevel(0, 0, 10, 10);
    destroyWindow(h);
    EXPECT_FALSE(injectMouseMove(h, 1, 1));
    EXPECT_EQ(getLastError(), ERROR_INVALID_WINDOW_HANDLE);
    EXPECT_FALSE(injectMouseButton(h, MouseButton::Left, true, 1, 1));
    EXPECT_FALSE(injectCloseButton(h));
    EXPECT_EQ(getFocus(), nullptr); // it had the focus: forgotten with it
    EXPECT_EQ(getActiveWindow(), nullptr);
}

} // namespace
} // namespace plat::testing
