// Trace manager, trace sinks, the trace window's text pane, and the trace file end to end.
#include "tavik/LogManager.h"
#include "tavik/LogSource.h"
#include "tavik/TraceFile.h"
#include "tavik/TraceLogger.h"
#include "tavik/TraceMgr.h"
#include "tavik/TraceRichEdit.h"

#include "plat/clock.h"
#include "plat/text.h"
#include "plat/thread.h"
#include "plat/window.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace Tavik;
namespace fs = std::filesystem;

namespace
{

struct RecordingSink : ITraceSink
{
    std::vector<std::pair<int32_t, std::string>> lines;
    std::vector<std::pair<int32_t, std::string>> channels;
    void write(const TraceEntry& entry, const char* text) override { lines.emplace_back(entry.level, text); }
    void onChannel(int32_t id, const char* name) override { channels.emplace_back(id, name); }
};

} // namespace

TEST(TraceMgr, LinesEndInExactlyOneLineFeedAndLevelsBecomeOneToFive)
{
    struct Case
    {
        const char* text;
        int32_t level;
        const char* shown;
        int32_t shownLevel;
    } cases[] = {
        {"abc\r\n\r\n", 5, "abc\n", 5}, {"abc   ", 2, "abc\n", 2}, {"a\t\v\a\n", 3, "a\n", 3}, {"", 4, "\n", 4},
        {"x y", 7, "x y\n", 1},         {"x", 0, "x\n", 1},        {"x", 6, "x\n", 1},         {"x", -3, "x\n", 1},
        {"  lead", 1, "  lead\n", 1},
    };
    TraceMgr trace;
    RecordingSink sink;
    trace.addSink(&sink);
    for (const Case& c : cases)
        trace.write(c.text, c.level);
    EXPECT_TRUE(sink.lines.empty()); // queued until the flush
    trace.flush();
    ASSERT_EQ(sink.lines.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(sink.lines[i], std::make_pair(cases[i].shownLevel, std::string(cases[i].shown))) << i;
    trace.flush();
    EXPECT_EQ(sink.lines.size(), std::size(cases));
}

TEST(TraceMgr, LateSinkGetsChannelsAtOnceAndQueuedLinesAtFlush)
{
    TraceMgr trace;
    trace.write("before", 5);
    RecordingSink sink;
    trace.addSink(&sink);
    std::vector<std::pair<int32_t, std::string>> expected{{0, ""}, {1, "公共库"}};
    EXPECT_EQ(sink.channels, expected);
    EXPECT_TRUE(sink.lines.empty());
    trace.flush();
    ASSERT_EQ(sink.lines.size(), 1u);
    EXPECT_EQ(sink.lines[0].second, "before\n");
}

TEST(TraceMgr, ChannelsAndSinkRemoval)
{
    TraceMgr trace;
    RecordingSink first, second, never;
    trace.addSink(&first);
    trace.addSink(&second);
    trace.addSink(&first);
    trace.flush(); // the constructor's two announcements
    first.channels.clear();
    EXPECT_EQ(trace.registerChannel(nullptr), 0);
    EXPECT_EQ(trace.registerChannel("公共库"), 1);
    EXPECT_EQ(trace.registerChannel("net"), 2);
    EXPECT_EQ(trace.registerChannel("net"), 2);
    trace.flush();
    EXPECT_EQ(first.channels, (std::vector<std::pair<int32_t, std::string>>{{2, "net"}, {2, "net"}}));

    trace.removeSink(&never); // changes nothing
    trace.removeSink(&first); // only the first occurrence
    trace.write("line", 3);
    trace.flush();
    EXPECT_EQ(first.lines.size(), 1u);
    EXPECT_EQ(second.lines.size(), 1u);
}

TEST(TraceMgr, UnqueuedModeFlushesThenWritesDirectly)
{
    TraceMgr trace;
    RecordingSink sink;
    trace.addSink(&sink);
    trace.write("queued", 2);
    trace.setQueued(false);
    ASSERT_EQ(sink.lines.size(), 1u);
    trace.write("direct", 2);
    ASSERT_EQ(sink.lines.size(), 2u);
    EXPECT_EQ(sink.lines[1].second, "direct\n");
}

TEST(TraceWindow, ColoursAndWidths)
{
    struct Colour
    {
        int32_t level;
        uint32_t colour;
    } colours[] = {{1, 0x808080}, {2, 0x800000}, {3, 0xFF0000}, {4, 0x7B0092},
                   {5, 0x0000FF}, {0, 0xFF0000}, {9, 0xFF0000}};
    for (const Colour& c : colours)
        EXPECT_EQ(CTraceRichEdit::levelColour(c.level), c.colour) << c.level;

    struct Width
    {
        int ownerRight, screen, width;
    } widths[] = {{1024, 1024, 420}, {1024, 1280, 256}, {1024, 1920, 420},
                  {1024, 1444, 420}, {1024, 1174, 150}, {1024, 1173, 420}};
    for (const Width& w : widths)
        EXPECT_EQ(CTraceInteralRichEdit::windowWidth(w.ownerRight, w.screen), w.width) << w.screen;
}

class TraceWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(TraceTextPane::registerControlClass());
        owner = plat::createWindowEx(0, "RICHEDIT", "owner", 0, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
        control =
            plat::createWindowEx(0, "RICHEDIT", "", plat::WS_CHILD, 0, 0, 10, 10, owner, nullptr, nullptr, nullptr);
        pane = TraceTextPane::fromControl(control);
        ASSERT_NE(pane, nullptr);
        ASSERT_TRUE(sink.attach(control, owner));
    }
    void TearDown() override
    {
        sink.detach();
        plat::destroyWindow(owner);
    }
    void show(const char* text, int32_t level)
    {
        TraceEntry entry;
        entry.level = level;
        sink.write(entry, text);
        sink.showPending();
    }

    plat::HWND owner = nullptr;
    plat::HWND control = nullptr;
    TraceTextPane* pane = nullptr;
    CTraceRichEdit sink;
};

TEST_F(TraceWindowTest, AttachNeedsBothHandlesAndSetsProperty)
{
    CTraceRichEdit other;
    EXPECT_FALSE(other.attach(nullptr, owner));
    EXPECT_FALSE(other.attach(control, nullptr));
    EXPECT_EQ(plat::getProp(control, CTraceRichEdit::PROPERTY), reinterpret_cast<plat::HANDLE>(&sink));
    sink.detach();
    EXPECT_EQ(plat::getProp(control, CTraceRichEdit::PROPERTY), nullptr);

    // A window of any other class has no pane.
    static const plat::ATOM plain = []
    {
        plat::WNDCLASS wc;
        wc.lpfnWndProc = plat::defWindowProc;
        wc.lpszClassName = "TraceTestPlain";
        return plat::registerClass(&wc);
    }();
    ASSERT_NE(plain, 0);
    plat::HWND foreign =
        plat::createWindowEx(0, "TraceTestPlain", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(TraceTextPane::fromControl(foreign), nullptr);
    EXPECT_EQ(TraceTextPane::fromControl(nullptr), nullptr);
    plat::destroyWindow(foreign);
}

TEST_F(TraceWindowTest, LinesShowOnTheTimerInLevelColours)
{
    plat::ManualClock clock(1000);
    plat::ScopedClock scoped(clock);
    sink.detach();
    ASSERT_TRUE(sink.attach(control, owner)); // timer on the manual clock

    TraceMgr trace;
    trace.addSink(&sink);
    trace.write("red", 5);
    trace.write("grey", 7);
    trace.flush();
    EXPECT_EQ(pane->length(), 0u);
    EXPECT_EQ(sink.pendingCount(), 2u);

    clock.advanceMilliseconds(CTraceRichEdit::TIMER_PERIOD);
    plat::MSG msg;
    while (plat::peekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE))
        plat::dispatchMessage(&msg);
    EXPECT_EQ(sink.pendingCount(), 0u);
    EXPECT_EQ(pane->text(), u"red\ngrey\n");
    EXPECT_EQ(pane->colourAt(0), 0x0000FFu);
    EXPECT_EQ(pane->colourAt(4), 0x808080u);
}

TEST_F(TraceWindowTest, KeepsNewestCharactersOnly)
{
    std::string line(99, 'a');
    line += '\n';
    for (int i = 0; i < 400; ++i) // 40,000 characters
    {
        line[0] = char('A' + i % 26);
        show(line.c_str(), 3);
    }
    EXPECT_EQ(pane->length(), CTraceRichEdit::MAX_CHARS);
    EXPECT_EQ(pane->text().substr(pane->length() - 100), plat::gbkToWide(line));
    EXPECT_EQ(pane->colourAt(0), 0xFF0000u);
}

TEST_F(TraceWindowTest, WideCharactersCountOnce)
{
    std::string chinese;
    for (int i = 0; i < 20000; ++i)
        chinese += "中";
    show(chinese.c_str(), 5);
    show("x", 5);
    EXPECT_EQ(pane->length(), 20001u);
}

TEST_F(TraceWindowTest, UserSelectionSurvivesAppendAndTrim)
{
    show("0123456789\n", 2);
    pane->setSelection(2, 5);
    show("next\n", 2);
    EXPECT_EQ(pane->selectionStart(), 2u);
    EXPECT_EQ(pane->selectionEnd(), 5u);

    // Fill to the limit, select text near the end, then push some out of the front.
    std::string filler(CTraceRichEdit::MAX_CHARS - pane->length(), 'f');
    show(filler.c_str(), 2);
    size_t start = pane->length() - 10;
    pane->setSelection(start, start + 4);
    std::u16string selected = pane->text().substr(start, 4);
    show("0123456789012345", 2);
    EXPECT_EQ(pane->selectionEnd() - pane->selectionStart(), 4u);
    EXPECT_EQ(pane->text().substr(pane->selectionStart(), 4), selected);

    // A bare caret is not a selection: it moves to the end.
    pane->setSelection(3, 3);
    show("z", 2);
    EXPECT_EQ(pane->selectionStart(), pane->length());
}

TEST_F(TraceWindowTest, DeadControlStopsShowing)
{
    TraceEntry entry;
    entry.level = 5;
    sink.write(entry, "kept\n");
    plat::destroyWindow(control);
    sink.showPending();
    EXPECT_EQ(sink.pendingCount(), 1u);
}

TEST(TraceInternalWindow, CloseHidesOrQuits)
{
    ASSERT_TRUE(TraceTextPane::registerControlClass());
    plat::HWND owner = plat::createWindowEx(0, "RICHEDIT", "main", plat::WS_OVERLAPPEDWINDOW, 50, 40, 1024, 768,
                                            nullptr, nullptr, nullptr, nullptr);
    {
        CTraceInteralRichEdit window;
        ASSERT_TRUE(window.create(owner, false));
        TraceTextPane::fromControl(window.control())->setEcho(false);
        EXPECT_EQ(TraceTextPane::fromControl(window.control())->background(), CTraceInteralRichEdit::BACKGROUND);
        char title[64];
        plat::getWindowText(window.window(), title, sizeof title);
        EXPECT_STREQ(title, "Trace window");
        plat::RECT ownerRect, rect;
        plat::getWindowRect(owner, &ownerRect);
        plat::getWindowRect(window.window(), &rect);
        EXPECT_EQ(ownerRect.left, 0);
        EXPECT_EQ(ownerRect.top, 0);
        EXPECT_EQ(rect.left, ownerRect.right);
        EXPECT_EQ(rect.bottom - rect.top, 768);
        EXPECT_TRUE(plat::isWindowVisible(window.window()));

        plat::sendMessage(window.window(), plat::WM_CLOSE, 0, 0);
        EXPECT_TRUE(plat::isWindow(window.window()));
        EXPECT_FALSE(plat::isWindowVisible(window.window()));
    }
    {
        CTraceInteralRichEdit window;
        ASSERT_TRUE(window.create(owner, true));
        TraceTextPane::fromControl(window.control())->setEcho(false);
        plat::HWND top = window.window();
        plat::sendMessage(top, plat::WM_CLOSE, 0, 0);
        EXPECT_FALSE(plat::isWindow(top));
        plat::MSG msg;
        bool quit = false;
        while (plat::peekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE))
            quit = quit || msg.message == plat::WM_QUIT;
        EXPECT_TRUE(quit);
    }
    plat::destroyWindow(owner);
}

// The driver frame's sequence: a level-5 "FCL" line reaches the trace file with its exact header; after
// setGlobalLevel(7) only level-7 lines do.
TEST(TraceAcceptance, FclLineReachesTraceFileAndGlobalLevelSevenFilters)
{
    TempDir dir("tavik-trace");
    createTraceLogger();
    CTraceFile file;
    ASSERT_TRUE(file.open((dir.path() + "/log/").c_str(), "client", true));
    addTraceSink(&file);

    EXPECT_TRUE(matchesShape(file.fileName(), dir.path() + "/log/\\client(0)_##-##-##-##-##-##.log"))
        << file.fileName();
    fs::path onDisk = fs::path(dir.path()) / "log" / fs::path(file.fileName()).filename().string().substr(1);
    ASSERT_TRUE(fs::exists(onDisk)) << onDisk;

    FclLogSource& fcl = FclLogSource::instance();
    ASSERT_TRUE(fcl.isEnabled(5));
    fcl.write(5, "D:\\client\\src\\DriverFrame.cpp", 120, "CDriverFrame::init globalProvider init error");
    flushTrace();
    char tid[16];
    std::snprintf(tid, sizeof tid, "%x", unsigned(plat::getCurrentThreadId()));
    std::string text = readFile(onDisk);
    EXPECT_TRUE(matchesShape(text, std::string("E|#### ##:##:##.###|FCL|DriverFrame.cpp|120|") + tid +
                                       "|CDriverFrame::init globalProvider init error\n"))
        << text;

    LogManager::instance().setGlobalLevel(7);
    EXPECT_FALSE(fcl.isEnabled(5));
    if (fcl.isEnabled(5))
        fcl.write(5, "f.cpp", 1, "error after start-up");
    fcl.write(5, "f.cpp", 2, "written anyway, dropped by every logger");
    fcl.write(7, "TimeAxisProxy", 3, "超时序号=1");
    flushTrace();
    std::string after = readFile(onDisk).substr(text.size());
    EXPECT_EQ(after.rfind("S|", 0), 0u) << after;
    EXPECT_NE(after.find("|TimeAxisProxy|3|"), std::string::npos);
    EXPECT_NE(after.find(reinterpret_cast<const char*>(u8"超时序号=1\n")), std::string::npos); // stored as UTF-8
    EXPECT_EQ(std::count(after.begin(), after.end(), '\n'), 1);

    removeTraceSink(&file);
    destroyTraceLogger();
    LogManager::instance().setGlobalLevel(1);
}
