// Window states: drawing order with the always-on-top group, activation, enabling and hiding through the tree,
// the modal target and the input capture with and without restoring the previous holder.
#include "support/GuiFixture.h"

#include "weft/Window.h"
#include "weft/WindowManager.h"

using namespace Weft;
using WeftTest::GuiTest;

namespace
{

class WindowStateTest : public GuiTest
{
protected:
    Window& make(const String& name, Window& parent, bool alwaysOnTop = false)
    {
        Window* w = WindowManager::getSingleton().createWindow("DefaultWindow", name);
        w->setAlwaysOnTop(alwaysOnTop);
        parent.addChildWindow(w);
        return *w;
    }

    static std::vector<String> names(const GuiVector<Window*>& list)
    {
        std::vector<String> out;
        for (const Window* w : list)
            out.push_back(w->getName());
        return out;
    }

    std::vector<String> children(const Window& w) const
    {
        std::vector<String> out;
        for (size_t i = 0; i < w.getChildCount(); ++i)
            out.push_back(w.getChildAtIdx(i)->getName());
        return out;
    }
};

using List = std::vector<String>;

} // namespace

TEST_F(WindowStateTest, AlwaysOnTopWindowsStayAboveTheOthers)
{
    Window& a = make("A", sheet());
    Window& b = make("B", sheet(), true);
    Window& c = make("C", sheet());
    EXPECT_EQ(names(sheet().getDrawList()), (List{"A", "C", "B"}));

    struct Step
    {
        const char* what;
        std::function<void()> run;
        List order;
    };
    const Step steps[] = {
        {"A to front", [&] { a.moveToFront(); }, {"C", "A", "B"}},
        {"B to back", [&] { b.moveToBack(); }, {"C", "A", "B"}},
        {"A behind C", [&] { a.moveBehind(&c); }, {"A", "C", "B"}},
        {"A in front of B (other class)", [&] { a.moveInFront(&b); }, {"A", "C", "B"}},
        {"C in front of C", [&] { c.moveInFront(&c); }, {"A", "C", "B"}},
        {"A in front of C", [&] { a.moveInFront(&c); }, {"C", "A", "B"}},
        {"C to front, z-ordering off", [&] { c.setZOrderingEnabled(false), c.moveToFront(); }, {"C", "A", "B"}},
    };
    for (const Step& s : steps)
    {
        s.run();
        EXPECT_EQ(names(sheet().getDrawList()), s.order) << s.what;
    }
    EXPECT_TRUE(a.isInFront(c));
    EXPECT_TRUE(c.isBehind(a));
    EXPECT_TRUE(b.isInFront(a));
    EXPECT_EQ(c.getZIndexFromTop(), 2u);
    EXPECT_EQ(b.getZIndexFromTop(), 0u);
    EXPECT_TRUE(b.isTopOfZOrder());
    EXPECT_TRUE(a.isTopOfZOrder()) << "the top of the windows below the always-on-top group";

    // Comparisons of windows in different branches use the branches' order below the common ancestor.
    Window& a1 = make("A1", a);
    Window& c1 = make("C1", c);
    EXPECT_TRUE(a1.isInFront(c1));
    EXPECT_FALSE(a1.isInFront(a));
    EXPECT_FALSE(a1.isBehind(a));
}

TEST_F(WindowStateTest, TurningOnAlwaysOnTopReattachesTheWindow)
{
    Window& a = make("A", sheet());
    Window& b = make("B", sheet());
    Window& c = make("C", sheet());
    for (Window* w : {&a, &b, &c, &sheet()})
        record(*w, {Window::EventZOrderChanged(), Window::EventAlwaysOnTopChanged(), Window::EventParentSized(),
                    Window::EventChildAdded(), Window::EventChildRemoved()});
    a.setAlwaysOnTop(true);
    EXPECT_EQ(names(sheet().getDrawList()), (List{"B", "C", "A"}));
    EXPECT_EQ(children(sheet()), (List{"B", "C", "A"}));
    EXPECT_EQ(fired, (List{"A:ParentSized", "B:ZChanged", "C:ZChanged", "A:ZChanged", "A:AlwaysOnTopChanged"}));

    fired.clear();
    a.setAlwaysOnTop(true);
    EXPECT_TRUE(fired.empty());
}

TEST_F(WindowStateTest, ActivationDeactivatesTheSiblingAndWalksTheChain)
{
    Window& a = make("A", sheet());
    Window& a1 = make("A1", a);
    Window& b = make("B", sheet());
    std::vector<String> seen;
    for (Window* w : {&a, &a1, &b})
        for (const String& e : {Window::EventActivated(), Window::EventDeactivated()})
            w->subscribeEvent(e,
                              [&seen, w, e](const EventArgs& args)
                              {
                                  const auto& act = static_cast<const ActivationEventArgs&>(args);
                                  seen.push_back(w->getName() + ":" + e + ":" +
                                                 (act.otherWindow ? act.otherWindow->getName() : String("-")));
                                  return false;
                              });
    a1.activate();
    EXPECT_TRUE(a1.isActive());
    EXPECT_EQ(sheet().getActiveChild(), &a1);
    b.activate();
    EXPECT_FALSE(a1.isActive());
    EXPECT_EQ(sheet().getActiveChild(), &b);
    EXPECT_EQ(seen, (List{"A:Activated:-", "A1:Activated:-", "A1:Deactivated:B", "A:Deactivated:B", "B:Activated:A"}));

    seen.clear();
    b.activate();
    EXPECT_TRUE(seen.empty()) << "already active and on top";
    b.setVisible(false);
    EXPECT_EQ(seen, (List{"B:Deactivated:-"}));
    seen.clear();
    b.activate();
    EXPECT_TRUE(seen.empty()) << "hidden windows are not activated";
}

TEST_F(WindowStateTest, EnablingAndHidingFollowTheTree)
{
    Window& parent = make("Parent", sheet());
    Window& child = make("Child", parent);
    Window& off = make("Off", parent);
    off.setEnabled(false);
    record(child, {Window::EventEnabled(), Window::EventDisabled()});
    record(off, {Window::EventEnabled(), Window::EventDisabled()});

    parent.setEnabled(false);
    EXPECT_TRUE(child.isDisabled());
    EXPECT_FALSE(child.isDisabled(true));
    off.setEnabled(true); // stored, but the parent is still disabled
    EXPECT_TRUE(off.isEffectiveDisabled());
    parent.setEnabled(true);
    EXPECT_EQ(fired, (List{"Child:Disabled", "Child:Enabled", "Off:Enabled"}));

    parent.setVisible(false);
    EXPECT_FALSE(child.isEffectiveVisible());
    EXPECT_TRUE(child.isVisible(true));
}

TEST_F(WindowStateTest, HidingTheModalTargetClearsItFirst)
{
    Window& dialog = make("Dialog", sheet());
    dialog.setModalState(true);
    EXPECT_EQ(system().getModalTarget(), &dialog);
    EXPECT_TRUE(dialog.isActive());
    bool modalWhenHidden = true;
    dialog.subscribeEvent(Window::EventHidden(),
                          [&](const EventArgs&)
                          {
                              modalWhenHidden = dialog.getModalState();
                              return false;
                          });
    dialog.setVisible(false);
    EXPECT_FALSE(modalWhenHidden);
    EXPECT_EQ(system().getModalTarget(), nullptr);
}

TEST_F(WindowStateTest, CaptureIsTakenOverOrRestored)
{
    Window& a = make("A", sheet());
    Window& b = make("B", sheet());
    record(a, {Window::EventInputCaptureGained(), Window::EventInputCaptureLost()});
    record(b, {Window::EventInputCaptureGained(), Window::EventInputCaptureLost()});

    EXPECT_FALSE(a.captureInput()) << "inactive windows cannot capture";
    EXPECT_EQ(Window::getCaptureWindow(), nullptr);

    a.activate();
    EXPECT_TRUE(a.captureInput());
    b.moveToFront(); // unlike activate, leaves A's capture alone
    b.setRestoreCapture(true);
    EXPECT_TRUE(b.captureInput());
    EXPECT_EQ(fired, (List{"A:CaptureGained", "B:CaptureGained"})) << "a restoring capture takes over silently";
    b.releaseInput();
    EXPECT_EQ(Window::getCaptureWindow(), &a);
    EXPECT_EQ(names(sheet().getDrawList()), (List{"B", "A"})) << "the restored holder comes to the front";
    EXPECT_TRUE(a.isActive());
    EXPECT_EQ(fired.back(), "B:CaptureLost");

    fired.clear();
    b.setRestoreCapture(false);
    b.moveToFront();
    EXPECT_TRUE(b.captureInput());
    EXPECT_EQ(fired, (List{"A:CaptureLost", "B:CaptureGained"}));
    fired.clear();
    a.activate(); // takes the capture away from B
    EXPECT_EQ(Window::getCaptureWindow(), nullptr);
    EXPECT_EQ(fired, (List{"B:CaptureLost"}));
}
