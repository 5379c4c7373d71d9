// Input through a target root on the manual clock: the window under the mouse and the enter and leave
// notifications, click series by time and area, clicks on release, bubbling to the parent, the modal target and
// the capture, modifier keys, auto-repeat, tooltips and the cursor image.
#include "support/GuiFixture.h"

#include "weft/Exceptions.h"
#include "weft/Imageset.h"
#include "weft/ImagesetManager.h"
#include "weft/MouseCursor.h"
#include "weft/Tooltip.h"
#include "weft/Window.h"
#include "weft/WindowManager.h"

using namespace Weft;
using WeftTest::GuiTest;

namespace
{

using List = std::vector<String>;

class InputTest : public GuiTest
{
protected:
    Window& make(const String& name, Window& parent, const Rect& area)
    {
        Window* w = WindowManager::getSingleton().createWindow("DefaultWindow", name);
        parent.addChildWindow(w);
        w->setArea(UVector2(UDim(0, area.d_left), UDim(0, area.d_top)),
                   UVector2(UDim(0, area.getWidth()), UDim(0, area.getHeight())));
        return *w;
    }

    void moveTo(float x, float y) { system().injectMousePosition(x, y); }
    void press(MouseButton b = LeftButton)
    {
        system().injectMouseButtonDown(b);
        system().injectMouseButtonUp(b);
    }
};

} // namespace

TEST_F(InputTest, MovingBetweenBranchesLeavesOutermostFirstAndEntersDownToTheTarget)
{
    Window& a = make("A", sheet(), Rect(0, 0, 100, 100));
    Window& a1 = make("A1", a, Rect(10, 10, 50, 50));
    Window& b = make("B", sheet(), Rect(200, 0, 300, 100));
    Window& b1 = make("B1", b, Rect(10, 10, 50, 50));
    const std::vector<String> events = {Window::EventMouseEnters(), Window::EventMouseLeaves(),
                                        Window::EventMouseEntersArea(), Window::EventMouseLeavesArea(),
                                        Window::EventMouseMove()};
    for (Window* w : {&a, &a1, &b, &b1})
        record(*w, events);

    moveTo(20, 20);
    EXPECT_EQ(system().getWindowContainingMouse(), &a1);
    fired.clear();
    moveTo(220, 20);
    EXPECT_EQ(fired, (List{"A1:MouseLeave", "B1:MouseEnter", "A:MouseLeavesArea", "A1:MouseLeavesArea",
                           "B:MouseEntersArea", "B1:MouseEntersArea", "B1:MouseMove"}));

    fired.clear();
    moveTo(205, 5); // out to the ancestor
    EXPECT_EQ(fired, (List{"B1:MouseLeave", "B:MouseEnter", "B1:MouseLeavesArea", "B:MouseMove"}));

    fired.clear();
    EXPECT_FALSE(system().injectMousePosition(205, 5));
    system().setMouseMoveScaling(0.0f);
    EXPECT_FALSE(system().injectMouseMove(10, 10));
    system().setMouseMoveScaling(2.0f);
    EXPECT_FALSE(system().injectMouseMove(0, 0));
    EXPECT_TRUE(fired.empty());
    system().injectMouseMove(10, 10);
    EXPECT_EQ(system().getMouseCursor().getPosition(), Vector2(225, 25));

    fired.clear();
    EXPECT_FALSE(system().injectMouseLeaves());
    EXPECT_EQ(fired, (List{"B1:MouseLeave"}));
    EXPECT_EQ(system().getWindowContainingMouse(), nullptr);
}

TEST_F(InputTest, ClickSeriesDependOnTimeAreaWindowAndSettings)
{
    Window& w = make("W", sheet(), Rect(0, 0, 500, 500));
    Window& other = make("Other", sheet(), Rect(600, 0, 700, 100));
    record(w, {Window::EventMouseButtonDown(), Window::EventMouseDoubleClick(), Window::EventMouseTripleClick()});
    record(other, {Window::EventMouseButtonDown(), Window::EventMouseDoubleClick()});

    struct Press
    {
        uint64_t afterMs;
        float x;
    };
    struct Case
    {
        const char* what;
        std::vector<Press> presses;
        List expected;
        double multiClickTimeout = 0.33;
        bool wantsMultiClicks = true;
        bool generateClicks = true;
    };
    const String down = "W:MouseButtonDown", dbl = "W:MouseDoubleClick", tpl = "W:MouseTripleClick";
    const Case cases[] = {
        {"four quick presses", {{0, 100}, {100, 100}, {100, 100}, {100, 100}}, {down, dbl, tpl, down}},
        {"5 units right stays in the area", {{0, 100}, {100, 105}}, {down, dbl}},
        {"6 units right is on the area's edge", {{0, 100}, {100, 106}}, {down, down}},
        {"too slow", {{0, 100}, {340, 100}}, {down, down}},
        {"no timeout", {{0, 100}, {5000, 100}}, {down, dbl}, 0.0},
        {"window without multi-clicks", {{0, 100}, {10, 100}, {10, 100}}, {down, down, down}, 0.33, false},
        {"click generation off", {{0, 100}, {10, 100}}, {down, down}, 0.33, true, false},
        {"another window between", {{0, 100}, {10, 650}, {10, 100}}, {down, "Other:MouseButtonDown", down}},
    };
    for (const Case& c : cases)
    {
        system().setMultiClickTimeout(c.multiClickTimeout);
        w.setWantsMultiClickEvents(c.wantsMultiClicks);
        system().setMouseClickEventGenerationEnabled(c.generateClicks);
        moveTo(900, 700); // a press on the sheet ends any series
        press();
        fired.clear();
        for (const Press& p : c.presses)
        {
            clock().advanceMilliseconds(p.afterMs);
            moveTo(p.x, 50);
            system().injectMouseButtonDown(LeftButton);
            system().injectMouseButtonUp(LeftButton);
        }
        EXPECT_EQ(fired, c.expected) << c.what;
    }
}

TEST_F(InputTest, ReleaseGivesAClickOnlyInTimeInsideTheAreaOnTheSameWindow)
{
    Window& w = make("W", sheet(), Rect(0, 0, 500, 500));
    record(w, {Window::EventMouseButtonUp(), Window::EventMouseClick()});
    struct Case
    {
        const char* what;
        uint64_t holdMs;
        float releaseX;
        double singleClickTimeout;
        bool expectClick;
    };
    const Case cases[] = {
        {"plain click", 50, 100, 0.0, true},
        {"long hold without a limit", 5000, 100, 0.0, true},
        {"released after the limit", 300, 100, 0.2, false},
        {"released within the limit", 150, 100, 0.2, true},
        {"moved off the click area", 50, 120, 0.0, false},
    };
    for (const Case& c : cases)
    {
        system().setSingleClickTimeout(c.singleClickTimeout);
        clock().advanceMilliseconds(10000);
        moveTo(100, 100);
        system().injectMouseButtonDown(LeftButton);
        clock().advanceMilliseconds(c.holdMs);
        moveTo(c.releaseX, 100);
        fired.clear();
        system().injectMouseButtonUp(LeftButton);
        const List expected = c.expectClick ? List{"W:MouseButtonUp", "W:MouseClick"} : List{"W:MouseButtonUp"};
        EXPECT_EQ(fired, expected) << c.what;
    }

    EXPECT_THROW(system().injectMouseButtonDown(NoButton), InvalidRequestException);
    EXPECT_THROW(system().injectMouseButtonUp(MouseButtonCount), InvalidRequestException);
    EXPECT_EQ(system().getSystemKeys(), 0u);
}

TEST_F(InputTest, UnhandledMouseInputBubblesWhenPropagatingAndStopsAtTheModalTarget)
{
    Window& dialog = make("Dialog", sheet(), Rect(0, 0, 300, 300));
    Window& panel = make("Panel", dialog, Rect(0, 0, 200, 200));
    Window& button = make("Button", panel, Rect(0, 0, 100, 100));
    for (Window* w : {&sheet(), &dialog, &panel, &button})
        record(*w, {Window::EventMouseWheel(), Window::EventKeyDown(), Window::EventMouseClick()});
    moveTo(50, 50);

    EXPECT_TRUE(system().injectMouseWheelChange(1.0f));
    EXPECT_EQ(fired, (List{"Button:MouseWheel"})) << "no propagation: the window counts it";

    fired.clear();
    button.setMouseInputPropagationEnabled(true);
    panel.setMouseInputPropagationEnabled(true);
    dialog.setMouseInputPropagationEnabled(true);
    EXPECT_TRUE(system().injectMouseWheelChange(1.0f));
    EXPECT_EQ(fired, (List{"Button:MouseWheel", "Panel:MouseWheel", "Dialog:MouseWheel", "Root:MouseWheel"}));

    fired.clear();
    dialog.setModalState(true);
    system().injectMouseWheelChange(1.0f);
    EXPECT_EQ(fired, (List{"Button:MouseWheel", "Panel:MouseWheel", "Dialog:MouseWheel"}));

    // Keys go up the chain whatever the mouse propagation says, and stop at the modal target too.
    fired.clear();
    button.setMouseInputPropagationEnabled(false);
    button.activate();
    EXPECT_FALSE(system().injectKeyDown(30));
    EXPECT_EQ(fired, (List{"Button:KeyDown", "Panel:KeyDown", "Dialog:KeyDown"}));

    // A click is counted by a non-propagating window only when the root does not generate clicks itself.
    fired.clear();
    EXPECT_FALSE(system().injectMouseButtonClick(LeftButton));
    system().setMouseClickEventGenerationEnabled(false);
    EXPECT_TRUE(system().injectMouseButtonClick(LeftButton));
    EXPECT_EQ(fired, (List{"Button:MouseClick", "Button:MouseClick"}));
}

TEST_F(InputTest, APressThatRaisesTheWindowCountsAsHandled)
{
    Window& back = make("Back", sheet(), Rect(0, 0, 100, 100));
    Window& front = make("Front", sheet(), Rect(50, 0, 150, 100));
    back.setMouseInputPropagationEnabled(true);
    record(sheet(), {Window::EventMouseButtonDown()});
    record(back, {Window::EventMouseButtonDown()});
    moveTo(10, 10);
    EXPECT_TRUE(system().injectMouseButtonDown(LeftButton));
    EXPECT_EQ(fired, (List{"Back:MouseButtonDown"}));
    EXPECT_TRUE(back.isInFront(front));
    system().injectMouseButtonUp(LeftButton);

    fired.clear();
    clock().advanceMilliseconds(1000);
    EXPECT_TRUE(system().injectMouseButtonDown(LeftButton));
    EXPECT_EQ(fired, (List{"Back:MouseButtonDown", "Root:MouseButtonDown"})) << "already in front: it bubbles";
}

TEST_F(InputTest, CaptureAndModalTargetRedirectTheMouse)
{
    Window& holder = make("Holder", sheet(), Rect(0, 0, 100, 100));
    Window& inner = make("Inner", holder, Rect(0, 0, 50, 50));
    Window& other = make("Other", sheet(), Rect(200, 0, 300, 100));
    for (Window* w : {&holder, &inner, &other})
        record(*w, {Window::EventMouseWheel()});
    holder.activate();
    ASSERT_TRUE(holder.captureInput());

    moveTo(250, 50);
    system().injectMouseWheelChange(1);
    moveTo(20, 20);
    system().injectMouseWheelChange(1);
    holder.setDistributesCapturedInputs(true);
    system().injectMouseWheelChange(1);
    EXPECT_EQ(fired, (List{"Holder:MouseWheel", "Holder:MouseWheel", "Inner:MouseWheel"}));

    fired.clear();
    holder.releaseInput();
    inner.setModalState(true);
    moveTo(250, 50);
    system().injectMouseWheelChange(1);
    EXPECT_EQ(fired, (List{"Inner:MouseWheel"}));
    EXPECT_EQ(system().getTargetWindow(Vector2(250, 50), false), &inner);
}

TEST_F(InputTest, ModifierBitsStayWhileTheTwinKeyIsDown)
{
    struct Step
    {
        bool down;
        uint32_t scan;
        uint32_t expected;
    };
    const Step steps[] = {
        {true, TargetRoot::LeftShift, Shift},
        {true, TargetRoot::RightShift, Shift},
        {false, TargetRoot::LeftShift, Shift},
        {true, TargetRoot::RightControl, Shift | Control},
        {true, 30, Shift | Control},
        {false, TargetRoot::RightShift, Control},
        {true, TargetRoot::LeftAlt, Control | Alt},
        {false, TargetRoot::RightControl, Alt},
        {false, TargetRoot::LeftAlt, 0},
    };
    int i = 0;
    for (const Step& s : steps)
    {
        if (s.down)
            system().injectKeyDown(s.scan);
        else
            system().injectKeyUp(s.scan);
        EXPECT_EQ(system().getSystemKeys(), s.expected) << "step " << i++;
    }

    make("W", sheet(), Rect(0, 0, 100, 100));
    moveTo(10, 10);
    system().injectMouseButtonDown(RightButton);
    system().injectMouseButtonDown(MiddleButton);
    EXPECT_EQ(system().getSystemKeys(), uint32_t(RightMouse | MiddleMouse));
    system().releaseMouseButtons();
    EXPECT_EQ(system().getSystemKeys(), 0u);
}

TEST_F(InputTest, AutoRepeatStartsAfterTheDelayAndRepeatsAtMostOncePerUpdate)
{
    Window& w = make("W", sheet(), Rect(0, 0, 100, 100));
    w.setMouseAutoRepeatEnabled(true);
    int downs = 0;
    w.subscribeEvent(Window::EventMouseButtonDown(),
                     [&](const EventArgs&)
                     {
                         ++downs;
                         return false;
                     });
    moveTo(10, 10);
    system().injectMouseButtonDown(LeftButton);
    EXPECT_TRUE(w.isCapturedByThis());
    ASSERT_EQ(downs, 1);

    struct Pulse
    {
        float seconds;
        int repeats;
    };
    const Pulse pulses[] = {{0.2f, 0}, {0.2f, 1}, {0.05f, 0}, {0.05f, 1}, {0.03f, 1}, {0.2f, 1}, {0.0f, 1}, {0.0f, 1}};
    int i = 0;
    for (const Pulse& p : pulses)
    {
        const int before = downs;
        if (i == 3)
            w.setMouseAutoRepeatEnabled(true); // the same value: the held button stays
        system().injectTimePulse(p.seconds);
        EXPECT_EQ(downs - before, p.repeats) << "pulse " << i++;
    }

    system().injectMouseButtonUp(LeftButton);
    EXPECT_FALSE(w.isCapturedByThis());
    system().injectTimePulse(1.0f);
    EXPECT_EQ(downs, 7);
}

TEST_F(InputTest, DestroyedWindowsLeaveNoTraceInTheTargetRoot)
{
    Window& dialog = make("Dialog", sheet(), Rect(0, 0, 100, 100));
    dialog.setModalState(true);
    moveTo(10, 10);
    EXPECT_EQ(system().getWindowContainingMouse(), &dialog);
    WindowManager::getSingleton().destroyWindow(&dialog);
    EXPECT_EQ(system().getWindowContainingMouse(), nullptr);
    EXPECT_EQ(system().getModalTarget(), nullptr);
    WindowManager::getSingleton().destroyWindow(&sheet());
    EXPECT_EQ(system().getGUISheet(), nullptr);
    EXPECT_FALSE(system().injectMouseWheelChange(1));
    EXPECT_FALSE(system().injectChar('a'));
    EXPECT_FALSE(system().injectTimePulse(0.1f));
}

TEST_F(InputTest, TooltipsFollowTheMouseAndInheritText)
{
    Window& parent = make("Parent", sheet(), Rect(0, 0, 200, 200));
    Window& child = make("Child", parent, Rect(0, 0, 100, 100));
    EXPECT_EQ(system().getDefaultTooltip(), nullptr) << "no type configured";
    system().setDefaultTooltip(Tooltip::WidgetTypeName());
    Tooltip* tip = system().getDefaultTooltip();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(system().getDefaultTooltip(), tip);
    EXPECT_EQ(tip->getName(), TargetRoot::DefaultTooltipName());

    parent.setTooltipText("parent tip");
    EXPECT_EQ(child.getTooltipText(), "parent tip");
    child.setInheritsTooltipText(false);
    EXPECT_EQ(child.getTooltipText(), "");
    child.setInheritsTooltipText(true);

    moveTo(10, 10);
    EXPECT_EQ(tip->getTargetWindow(), &child);
    child.setTooltipText("child tip");
    EXPECT_EQ(tip->getText(), "child tip");
    system().injectMouseButtonDown(LeftButton);
    EXPECT_EQ(tip->getTargetWindow(), nullptr);
    system().injectMouseButtonUp(LeftButton);
    moveTo(150, 150);
    EXPECT_EQ(tip->getTargetWindow(), &parent);

    child.setTooltipType("");
    EXPECT_TRUE(child.isUsingDefaultTooltip());
    child.setTooltipType("No/SuchTooltip");
    EXPECT_TRUE(child.isUsingDefaultTooltip());
    EXPECT_EQ(child.getTooltipType(), "");
    child.setTooltipType(Tooltip::WidgetTypeName());
    ASSERT_FALSE(child.isUsingDefaultTooltip());
    EXPECT_EQ(child.getTooltip()->getName(), "Child__auto_tooltip__");
    child.setTooltipType("");
    EXPECT_EQ(WindowManager::getSingleton().getWindow("Child__auto_tooltip__"), nullptr);
}

TEST_F(InputTest, TheCursorShowsTheImageOfTheWindowUnderIt)
{
    loadScheme();
    const Imageset& set = ImagesetManager::getSingleton().get("Fixture");
    const Image* arrow = &set.getImage("Cell");
    const Image* beam = &set.getImage("Bar");
    system().setDefaultMouseCursor(arrow);
    Window& plain = make("Plain", sheet(), Rect(0, 0, 100, 100));
    Window& text = make("Text", sheet(), Rect(200, 0, 300, 100));
    text.setMouseCursor(beam);
    int changes = 0;
    system().getMouseCursor().subscribeEvent(MouseCursor::EventImageChanged(),
                                             [&](const EventArgs&)
                                             {
                                                 ++changes;
                                                 return false;
                                             });
    moveTo(250, 50);
    EXPECT_EQ(system().getMouseCursor().getImage(), beam);
    moveTo(50, 50);
    EXPECT_EQ(system().getMouseCursor().getImage(), arrow);
    moveTo(60, 50);
    EXPECT_EQ(changes, 2);

    plain.setMouseCursor(beam);
    EXPECT_EQ(system().getMouseCursor().getImage(), beam) << "the window under the mouse shows its new image";
    plain.setMouseCursor(DefaultMouseCursor);
    EXPECT_EQ(system().getMouseCursor().getImage(), arrow);
    EXPECT_EQ(plain.getMouseCursor(false), nullptr);
    EXPECT_EQ(plain.getMouseCursor(), arrow);

    text.setMouseCursor("Fixture", "Cell");
    EXPECT_EQ(text.getMouseCursor(), arrow);
    EXPECT_THROW(text.setMouseCursor("Fixture", "Nothing"), UnknownObjectException);
}
