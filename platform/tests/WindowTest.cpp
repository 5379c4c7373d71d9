#include "WindowFixture.h"

#include "plat/thread.h"

#include <gmock/gmock.h>

#include <cstring>
#include <string>
#include <thread>

namespace plat::testing
{
namespace
{

using ::testing::ElementsAre;

class WindowTest : public WindowFixture
{
};

TEST_F(WindowTest, CreationAndDestructionSendWin32Sequence)
{
    int tag = 0;
    const CREATESTRUCT* created = nullptr;
    std::string createdName;
    hook() = [&](HWND, UINT m, WPARAM, LPARAM l) -> std::optional<LRESULT>
    {
        if (m == WM_CREATE)
        {
            created = reinterpret_cast<const CREATESTRUCT*>(l);
            createdName = created->lpszName;
            EXPECT_EQ(created->lpCreateParams, &tag);
            EXPECT_EQ(std::u16string(created->lpszNameW), u"标题");
            EXPECT_STREQ(created->lpszClass, kClass);
        }
        return std::nullopt;
    };
    HWND parent = createWindowEx(0, "plat_test_RECORDER", "标题", WS_POPUP, 10, 20, 300, 200, nullptr, nullptr, nullptr,
                                 &tag); // class names ignore ASCII case
    ASSERT_NE(parent, nullptr);
    created_.push_back(parent);
    hook() = nullptr;
    EXPECT_EQ(createdName, "标题");
    EXPECT_THAT(seenMessages(parent), ElementsAre(WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE));
    EXPECT_EQ(seen()[2].lParam, LPARAM(MAKELONG(300, 200)));
    EXPECT_EQ(seen()[3].lParam, LPARAM(MAKELONG(10, 20)));

    HWND child = make(parent, WS_CHILD);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(getParent(child), parent);
    clearSeen();
    ASSERT_TRUE(destroyWindow(parent));
    std::vector<std::pair<HWND, UINT>> order;
    for (const Seen& s : seen())
        order.emplace_back(s.hwnd, s.message);
    EXPECT_THAT(order, ElementsAre(std::pair(parent, WM_DESTROY), std::pair(child, WM_DESTROY),
                                   std::pair(child, WM_NCDESTROY), std::pair(parent, WM_NCDESTROY)));
    EXPECT_FALSE(isWindow(parent));
    EXPECT_FALSE(isWindow(child));
}

TEST_F(WindowTest, CreationRefusedByProcedureLeavesNoWindow)
{
    for (UINT refuse : {WM_NCCREATE, WM_CREATE})
    {
        SCOPED_TRACE(refuse);
        hook() = [&](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT>
        {
            if (m == refuse)
                return refuse == WM_NCCREATE ? 0 : -1;
            return std::nullopt;
        };
        clearSeen();
        EXPECT_EQ(make(), nullptr);
        std::vector<Seen> s = seen();
        ASSERT_FALSE(s.empty());
        EXPECT_EQ(s.back().message, WM_NCDESTROY);
        EXPECT_FALSE(isWindow(s.back().hwnd));
    }
    hook() = nullptr;
    EXPECT_TRUE(unregisterClass(kClass, nullptr)); // no window of the class is left
    WNDCLASS wc;
    wc.lpfnWndProc = &WindowFixture::proc;
    wc.lpszClassName = kClass;
    EXPECT_NE(registerClass(&wc), 0);
}

TEST_F(WindowTest, ClassRegistryErrors)
{
    WNDCLASS wc;
    wc.lpfnWndProc = &WindowFixture::proc;
    wc.lpszClassName = "PLAT_TEST_RECORDER";
    EXPECT_EQ(registerClass(&wc), 0);
    EXPECT_EQ(getLastError(), ERROR_CLASS_ALREADY_EXISTS);

    EXPECT_EQ(createWindowEx(0, "No such class", "", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(getLastError(), 1407u); // ERROR_CANNOT_FIND_WND_CLASS

    HWND h = make();
    ASSERT_NE(h, nullptr);
    EXPECT_FALSE(unregisterClass(kClass, nullptr));
    EXPECT_EQ(getLastError(), 1412u); // ERROR_CLASS_HAS_WINDOWS
    destroyWindow(h);

    EXPECT_FALSE(unregisterClass("No such class", nullptr));
    EXPECT_EQ(getLastError(), ERROR_CLASS_DOES_NOT_EXIST);

    EXPECT_EQ(make(nullptr, WS_CHILD), nullptr); // a child needs a parent
}

TEST_F(WindowTest, DestroyedHandleFailsEverywhereWithInvalidWindowHandle)
{
    HWND h = make();
    ASSERT_NE(h, nullptr);
    ASSERT_TRUE(destroyWindow(h));
    HWND reused = make(); // may take the same slot: the old handle must still fail
    ASSERT_NE(reused, nullptr);
    EXPECT_NE(reused, h);

    RECT r;
    char text[8];
    DWORD pid = 0;
    struct Case
    {
        const char* name;
        std::function<bool()> fails;
    };
    const Case cases[] = {
        {"destroyWindow", [&] { return !destroyWindow(h); }},
        {"showWindow", [&] { return !showWindow(h, SW_SHOW) && getLastError() == ERROR_INVALID_WINDOW_HANDLE; }},
        {"setWindowText", [&] { return !setWindowText(h, "x"); }},
        {"getWindowText", [&] { return getWindowText(h, text, 8) == 0 && text[0] == 0; }},
        {"getClientRect", [&] { return !getClientRect(h, &r); }},
        {"moveWindow", [&] { return !moveWindow(h, 0, 0, 1, 1, TRUE); }},
        {"setWindowLongPtr", [&] { return setWindowLongPtr(h, GWLP_USERDATA, 5) == 0; }},
        {"getWindowLongPtr", [&] { return getWindowLongPtr(h, GWLP_USERDATA) == 0; }},
        {"setProp", [&] { return !setProp(h, "p", reinterpret_cast<HANDLE>(&r)); }},
        {"postMessage", [&] { return !postMessage(h, WM_USER, 0, 0); }},
        {"sendMessage", [&] { return sendMessage(h, WM_USER, 0, 0) == 0; }},
        {"setTimer", [&] { return setTimer(h, 1, 100, nullptr) == 0; }},
        {"getWindowThreadProcessId", [&] { return getWindowThreadProcessId(h, &pid) == 0; }},
        {"peekMessage filter",
         [&]
         {
             MSG m;
             return !peekMessage(&m, h, 0, 0, PM_REMOVE);
         }},
        {"getMessage filter",
         [&]
         {
             MSG m;
             return getMessage(&m, h, 0, 0) == -1;
         }},
    };
    for (const Case& c : cases)
    {
        setLastError(0);
        EXPECT_TRUE(c.fails()) << c.name;
        EXPECT_EQ(getLastError(), ERROR_INVALID_WINDOW_HANDLE) << c.name;
    }
    EXPECT_FALSE(isWindow(h));
    EXPECT_FALSE(isWindow(nullptr));
    EXPECT_FALSE(isWindow(reinterpret_cast<HWND>(intptr_t{0x12345677})));
    EXPECT_TRUE(isWindow(reused));
}

TEST_F(WindowTest, WindowLongsAndSubclassing)
{
    HWND h = make(nullptr, WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
    ASSERT_NE(h, nullptr);
    int data = 0;
    EXPECT_EQ(setWindowLongPtr(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&data)), 0);
    EXPECT_EQ(getWindowLongPtr(h, GWLP_USERDATA), reinterpret_cast<LONG_PTR>(&data));

    // The main window drops its maximise box this way.
    const LONG style = getWindowLong(h, GWL_STYLE);
    EXPECT_EQ(setWindowLong(h, GWL_STYLE, style & ~LONG(WS_MAXIMIZEBOX)), style);
    EXPECT_EQ(DWORD(getWindowLong(h, GWL_STYLE)), WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX);

    static std::vector<UINT> subclassed;
    subclassed.clear();
    WNDPROC sub = [](HWND, UINT m, WPARAM, LPARAM) -> LRESULT
    {
        subclassed.push_back(m);
        return 42;
    };
    const LONG_PTR old = setWindowLongPtr(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(sub));
    EXPECT_EQ(old, reinterpret_cast<LONG_PTR>(&WindowFixture::proc));
    EXPECT_EQ(sendMessage(h, WM_USER + 1, 0, 0), 42);
    EXPECT_THAT(subclassed, ElementsAre(WM_USER + 1));
    setWindowLongPtr(h, GWLP_WNDPROC, old);

    setLastError(0);
    EXPECT_EQ(getWindowLongPtr(h, 4), 0); // extra bytes are not kept
    EXPECT_EQ(getLastError(), 1413u);     // ERROR_INVALID_INDEX
    EXPECT_EQ(setWindowLong(h, GWLP_WNDPROC, 1), 0);
    EXPECT_EQ(getLastError(), 1413u);
    EXPECT_EQ(getWindowLongPtr(h, GWLP_WNDPROC), old);
}

TEST_F(WindowTest, PropertiesIgnoreAsciiCase)
{
    HWND h = make();
    int a = 0, b = 0;
    EXPECT_TRUE(setProp(h, "CTraceRichEdit_THIS", reinterpret_cast<HANDLE>(&a)));
    EXPECT_EQ(getProp(h, "ctracerichedit_this"), reinterpret_cast<HANDLE>(&a));
    EXPECT_TRUE(setProp(h, "CTRACERICHEDIT_THIS", reinterpret_cast<HANDLE>(&b))); // replaces
    EXPECT_EQ(getProp(h, "CTraceRichEdit_THIS"), reinterpret_cast<HANDLE>(&b));
    EXPECT_EQ(getProp(h, "other"), nullptr);
    EXPECT_EQ(removeProp(h, "CTraceRichEdit_THIS"), reinterpret_cast<HANDLE>(&b));
    EXPECT_EQ(getProp(h, "CTraceRichEdit_THIS"), nullptr);
    EXPECT_EQ(removeProp(h, "CTraceRichEdit_THIS"), nullptr);
}

TEST_F(WindowTest, TitlesKeepTheirFormAndConvertOnRequest)
{
    HWND h = make(nullptr, WS_POPUP, "澄屿浮歌");
    char narrow[64];
    char16_t wide[64];
    EXPECT_EQ(getWindowText(h, wide, 64), 4);
    EXPECT_EQ(std::u16string(wide), u"澄屿浮歌");
    EXPECT_EQ(getWindowTextLength(h), 8);

    ASSERT_TRUE(setWindowText(h, u"Trace window 窗口"));
    EXPECT_EQ(getWindowText(h, narrow, 64), 17);
    EXPECT_STREQ(narrow, "Trace window 窗口");

    // A cut never leaves half of a double-byte character.
    ASSERT_TRUE(setWindowText(h, "a窗口"));
    EXPECT_EQ(getWindowText(h, narrow, 3), 1);
    EXPECT_STREQ(narrow, "a");
    EXPECT_EQ(getWindowText(h, narrow, 4), 3);
    EXPECT_EQ(std::string(narrow), std::string("a窗"));
    EXPECT_EQ(getWindowText(h, wide, 2), 1);
    EXPECT_EQ(std::u16string(wide), u"a");
}

TEST_F(WindowTest, GeometryAndVisibilityAreState)
{
    HWND h = make(nullptr, WS_POPUP);
    RECT r;
    EXPECT_FALSE(showWindow(h, SW_SHOWNORMAL)); // was hidden
    EXPECT_TRUE(isWindowVisible(h));
    EXPECT_TRUE(showWindow(h, SW_HIDE));
    EXPECT_FALSE(isWindowVisible(h));
    EXPECT_TRUE(updateWindow(h));

    clearSeen();
    ASSERT_TRUE(moveWindow(h, 5, 6, 420, 768, TRUE));
    ASSERT_TRUE(getClientRect(h, &r));
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.right, 420);
    EXPECT_EQ(r.bottom, 768);
    ASSERT_TRUE(getWindowRect(h, &r));
    EXPECT_EQ(r.left, 5);
    EXPECT_EQ(r.top, 6);
    EXPECT_THAT(seenMessages(h), ElementsAre(WM_MOVE, WM_SIZE));

    clearSeen();
    ASSERT_TRUE(setWindowPos(h, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW));
    EXPECT_TRUE(seenMessages(h).empty());
    EXPECT_TRUE(isWindowVisible(h));
    ASSERT_TRUE(setWindowPos(h, HWND_TOP, 0, 0, 100, 50, SWP_NOMOVE));
    EXPECT_THAT(seenMessages(h), ElementsAre(WM_SIZE));
    ASSERT_TRUE(getWindowRect(h, &r));
    EXPECT_EQ(r.left, 5);
    EXPECT_EQ(r.right, 105);
}

TEST_F(WindowTest, CloseDestroysThroughTheDefaultProcedure)
{
    HWND h = make();
    ASSERT_TRUE(postMessage(h, WM_CLOSE, 0, 0));
    drain();
    EXPECT_FALSE(isWindow(h));
    EXPECT_THAT(seenMessages(h), ::testing::IsSupersetOf({WM_CLOSE, WM_DESTROY, WM_NCDESTROY}));
}

TEST_F(WindowTest, WindowsBelongToTheirThread)
{
    HWND mine = make();
    const DWORD mainId = getCurrentThreadId();
    EXPECT_EQ(getWindowThreadProcessId(mine, nullptr), mainId);

    HWND theirs = nullptr;
    DWORD theirId = 0;
    std::thread t(
        [&]
        {
            theirs = createWindowEx(0, kClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
            theirId = getCurrentThreadId();
            DWORD pid = 0;
            EXPECT_EQ(getWindowThreadProcessId(mine, &pid), mainId);
            EXPECT_EQ(pid, getCurrentProcessId());
            EXPECT_FALSE(destroyWindow(mine)); // only the owner destroys
            EXPECT_EQ(getLastError(), ERROR_ACCESS_DENIED);
            EXPECT_EQ(setTimer(mine, 1, 100, nullptr), 0u);
            EXPECT_EQ(getLastError(), ERROR_ACCESS_DENIED);
        });
    t.join();
    // The thread ended: its window went with it, without messages.
    EXPECT_NE(theirs, nullptr);
    EXPECT_NE(theirId, 0u);
    EXPECT_FALSE(isWindow(theirs));
    EXPECT_FALSE(postMessage(theirs, WM_USER, 0, 0));
    EXPECT_EQ(getLastError(), ERROR_INVALID_WINDOW_HANDLE);
    EXPECT_THAT(seenMessages(theirs), ::testing::Not(::testing::Contains(WM_DESTROY)));
    EXPECT_TRUE(isWindow(mine));
}

std::string utf8(const char8_t* s)
{
    return reinterpret_cast<const char*>(s);
}

// A backend that records what it is asked and feeds input on pumpEvents.
class RecordingBackend : public WindowBackend
{
public:
    std::vector<std::string> calls;
    std::vector<MSG> pendingInput;

    uintptr_t createNativeWindow(HWND, const RECT& r, DWORD, std::string_view title) override
    {
        calls.push_back("create " + std::to_string(r.right - r.left) + " " + std::string(title));
        return 77;
    }
    void destroyNativeWindow(uintptr_t n) override { calls.push_back("destroy " + std::to_string(n)); }
    void setNativeTitle(uintptr_t, std::string_view title) override { calls.push_back("title " + std::string(title)); }
    void setNativeBounds(uintptr_t, const RECT& r) override { calls.push_back("bounds " + std::to_string(r.left)); }
    void setNativeStyle(uintptr_t, DWORD) override { calls.push_back("style"); }
    void showNativeWindow(uintptr_t, int cmd) override { calls.push_back("show " + std::to_string(cmd)); }
    void pumpEvents() override
    {
        for (const MSG& m : pendingInput)
            postInputMessage(m);
        pendingInput.clear();
    }
};

TEST_F(WindowTest, BackendGetsTopLevelWindowsInUtf8AndFeedsInput)
{
    RecordingBackend backend;
    ASSERT_EQ(setWindowBackend(&backend), nullptr);
    HWND main = createWindowEx(0, kClass, "澄屿浮歌", WS_POPUP | WS_VISIBLE, 0, 0, 1024, 768, nullptr, nullptr, nullptr,
                               nullptr);
    ASSERT_NE(main, nullptr);
    created_.push_back(main);
    HWND messageOnly = make();
    ASSERT_NE(messageOnly, nullptr);
    setWindowText(messageOnly, "ignored");
    setWindowText(main, u"标题");
    moveWindow(main, 3, 0, 1024, 768, TRUE);
    showWindow(main, SW_HIDE);

    backend.pendingInput.push_back(MSG{main, WM_KEYDOWN, 0x41, 0, 0, {}});
    ASSERT_TRUE(postMessage(main, WM_USER, 0, 0));
    MSG m;
    ASSERT_TRUE(peekMessage(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, WM_USER); // posted before input
    ASSERT_TRUE(peekMessage(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, WM_KEYDOWN);
    EXPECT_EQ(m.wParam, 0x41u);

    destroyWindow(main);
    EXPECT_EQ(setWindowBackend(nullptr), &backend);
    EXPECT_THAT(backend.calls, ElementsAre("create 1024 " + utf8(u8"澄屿浮歌"), "show 5", "title " + utf8(u8"标题"),
                                           "bounds 3", "show 0", "destroy 77"));
}

} // namespace
} // namespace plat::testing
