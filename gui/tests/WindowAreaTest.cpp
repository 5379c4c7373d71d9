// Window placement: unified areas against the parent and the root, size limits, the keep-on-screen rule, the
// cached screen rectangles, hit testing and the order of the area events.
#include "support/GuiFixture.h"

#include "weft/Window.h"
#include "weft/WindowFactory.h"
#include "weft/WindowManager.h"

using namespace Weft;
using WeftTest::GuiTest;

namespace
{

// Counts how often its outer rectangle is computed.
class CountingWindow : public Window
{
public:
    static const String& WidgetTypeName()
    {
        static const String name("Test/Counting");
        return name;
    }
    CountingWindow(const String& type, const String& name) : Window(type, name) {}
    mutable int outerComputed = 0;

protected:
    Rect getUnclippedOuterRect_impl() const override
    {
        ++outerComputed;
        return Window::getUnclippedOuterRect_impl();
    }
};

UVector2 px(float x, float y)
{
    return UVector2(UDim(0, x), UDim(0, y));
}

class WindowAreaTest : public GuiTest
{
protected:
    WindowAreaTest() { WindowFactoryManager::addFactory<TplWindowFactory<CountingWindow>>(); }
    ~WindowAreaTest() override
    {
        Window::setKeepOnScreen(false);
        WindowFactoryManager::getSingleton().removeFactory(CountingWindow::WidgetTypeName());
    }

    Window& make(const String& name, Window& parent, const UVector2& pos, const UVector2& size,
                 const String& type = "DefaultWindow")
    {
        Window* w = WindowManager::getSingleton().createWindow(type, name);
        parent.addChildWindow(w);
        w->setArea(pos, size);
        return *w;
    }
};

} // namespace

TEST_F(WindowAreaTest, KeepOnScreenCorrectsOnlyDirectChildrenOfTheSheet)
{
    struct Case
    {
        Vector2 to;
        bool nested;
        Vector2 expected;
    };
    const Case cases[] = {
        {{-50, 10}, false, {0, 10}},     {{900, 700}, false, {824, 668}}, {{10, -20}, false, {10, 0}},
        {{300, 200}, false, {300, 200}}, {{-50, 10}, true, {-50, 10}},    {{900, 700}, true, {900, 700}},
    };
    Window::setKeepOnScreen(true);
    Window& holder = make("Holder", sheet(), px(0, 0), px(100, 100));
    int i = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(i);
        Window& w = make("W" + String(std::to_string(i++)), c.nested ? holder : sheet(), px(1, 1), px(200, 100));
        w.setPosition(UVector2(UDim(0, c.to.d_x), UDim(0, c.to.d_y)));
        EXPECT_EQ(w.getPosition(), UVector2(UDim(0, c.expected.d_x), UDim(0, c.expected.d_y)));
    }

    // The width used is that of the unified size against the root, whatever the pixel size.
    Window& scaled = make("Scaled", sheet(), px(1, 1), UVector2(UDim(0.5f, 0), UDim(0, 100)));
    scaled.setPosition(px(700, 0));
    EXPECT_EQ(scaled.getPosition(), px(512, 0));
}

TEST_F(WindowAreaTest, SizeLimitsClampThePixelSizeAndOnlySizeSettersCorrectTheUnifiedSize)
{
    // A size under the minimum keeps the smaller offset and makes up the rest in scale of the base size
    // (the sheet's 1024 x 768); one over the maximum keeps the larger offset.
    Window& w = make("W", sheet(), px(0, 0), px(100, 100));
    w.setMinSize(px(150, 20));
    EXPECT_EQ(w.getSize(), UVector2(UDim(50.0f / 1024, 100), UDim(0, 100)));
    EXPECT_EQ(w.getPixelSize(), Size(150, 100));
    w.setMaxSize(px(120, 50));
    EXPECT_EQ(w.getSize(), UVector2(UDim(0, 120), UDim(-50.0f / 768, 100)));
    EXPECT_EQ(w.getPixelSize(), Size(150, 50)) << "a minimum above the maximum wins";

    // A parent that shrinks leaves the child's unified size below its minimum; moving keeps it so and only
    // the pixel size is clamped, a size setter corrects it against the parent.
    Window& parent = make("Parent", sheet(), px(0, 0), px(200, 200));
    Window& child = make("Child", parent, px(0, 0), UVector2(UDim(0.5f, 0), UDim(0, 10)));
    child.setMinSize(px(80, 0));
    parent.setSize(px(100, 200));
    child.setPosition(px(5, 5));
    EXPECT_EQ(child.getWidth(), UDim(0.5f, 0));
    EXPECT_EQ(child.getPixelSize(), Size(80, 10));
    child.setSize(child.getSize());
    EXPECT_EQ(child.getWidth(), UDim(0.8f, 0));
    EXPECT_EQ(child.getPixelSize(), Size(80, 10));
}

TEST_F(WindowAreaTest, AreaEventsFireMovedBeforeSizedWithHandledReset)
{
    Window& w = make("W", sheet(), px(0, 0), px(10, 10));
    record(w, {Window::EventMoved(), Window::EventSized()}, true, true);
    w.setArea(px(5, 5), px(20, 20));
    w.setArea(px(5, 5), px(20, 20));
    w.setPosition(px(6, 5));
    w.setSize(px(21, 20));
    EXPECT_EQ(fired, (std::vector<String>{"W:Moved:0", "W:Sized:0", "W:Moved:0", "W:Sized:0"}));
}

TEST_F(WindowAreaTest, SettersOfTheSameValueFireOnlyWhereTheyAlwaysFire)
{
    Window& w = make("W", sheet(), px(0, 0), px(10, 10));
    for (const String& e : {Window::EventMarginChanged(), Window::EventNonClientChanged(), Window::EventRotated(),
                            Window::EventClippedByParentChanged(), Window::EventHorizontalAlignmentChanged(),
                            Window::EventVerticalAlignmentChanged()})
        record(w, {e}, true, true);
    w.setMargin(w.getMargin());
    w.setNonClientWindow(w.isNonClientWindow());
    w.setRotation(w.getRotation());
    w.setClippedByParent(w.isClippedByParent());
    w.setHorizontalAlignment(w.getHorizontalAlignment());
    w.setVerticalAlignment(w.getVerticalAlignment());
    EXPECT_EQ(fired, (std::vector<String>{"W:MarginChanged:0"}));

    fired.clear();
    w.setNonClientWindow(true);
    w.setZRotation(30);
    w.setClippedByParent(false);
    w.setHorizontalAlignment(HA_RIGHT);
    w.setVerticalAlignment(VA_CENTRE);
    EXPECT_EQ(fired, (std::vector<String>{"W:NonClientChanged:0", "W:Rotated:0", "W:ClippingChanged:0",
                                          "W:HorizontalAlignmentChanged:0", "W:VerticalAlignmentChanged:0"}));
}

TEST_F(WindowAreaTest, ScreenRectanglesFollowParentAlignmentAndClipping)
{
    Window& parent = make("Parent", sheet(), px(100, 50), px(200, 100));
    Window& child = make("Child", parent, UVector2(UDim(0.5f, 10), UDim(0, -20)), px(150, 40));
    EXPECT_EQ(child.getUnclippedOuterRect(), Rect(210, 30, 360, 70));
    EXPECT_EQ(child.getOuterRectClipper(), Rect(210, 50, 300, 70));
    EXPECT_EQ(child.getHitTestRect(), Rect(210, 50, 300, 70));
    EXPECT_EQ(child.getParentPixelSize(), Size(200, 100));

    child.setClippedByParent(false);
    EXPECT_EQ(child.getInnerRectClipper(), Rect(210, 30, 360, 70));
    EXPECT_EQ(child.getHitTestRect(), Rect(210, 30, 360, 70));

    child.setHorizontalAlignment(HA_RIGHT);
    child.setVerticalAlignment(VA_CENTRE);
    // Right: parent width - width + position; centre: (height - child height) / 2 + position.
    EXPECT_EQ(child.getUnclippedOuterRect(), Rect(260, 60, 410, 100));

    // Moving the parent moves the child's cached rectangles.
    parent.setPosition(px(0, 0));
    EXPECT_EQ(child.getUnclippedOuterRect(), Rect(160, 10, 310, 50));

    // The parent's size sets the child's scaled parts.
    child.setArea(URect(UDim(0, 0), UDim(0, 0), UDim(0.5f, 0), UDim(1, 0)));
    child.setHorizontalAlignment(HA_LEFT);
    child.setVerticalAlignment(VA_TOP);
    parent.setSize(px(400, 60));
    EXPECT_EQ(child.getPixelSize(), Size(200, 60));
}

TEST_F(WindowAreaTest, HitTestingSkipsEmptyHiddenDisabledAndPassThroughWindows)
{
    Window& below = make("Below", sheet(), px(0, 0), px(100, 100));
    Window& over = make("Over", sheet(), px(0, 0), px(100, 100));
    Window& inner = make("Inner", over, px(50, 50), px(20, 20));
    Window& flat = make("Flat", sheet(), px(200, 0), px(0, 100));

    EXPECT_EQ(sheet().getTargetChildAtPosition(Vector2(10, 10)), &over);
    over.setMousePassThroughEnabled(true);
    EXPECT_EQ(sheet().getTargetChildAtPosition(Vector2(10, 10)), &below);
    EXPECT_EQ(sheet().getTargetChildAtPosition(Vector2(55, 55)), &inner);
    EXPECT_EQ(sheet().getChildAtPosition(Vector2(10, 10)), &over) << "pass-through matters only to targets";

    EXPECT_FALSE(flat.isHit(Vector2(200, 10))) << "a zero-width hit-test rectangle is never hit";
    EXPECT_EQ(sheet().getChildAtPosition(Vector2(200, 10)), nullptr);

    over.setMousePassThroughEnabled(false);
    over.setVisible(false);
    EXPECT_EQ(sheet().getChildAtPosition(Vector2(55, 55)), &below);
    over.setVisible(true);
    over.setEnabled(false);
    EXPECT_EQ(sheet().getTargetChildAtPosition(Vector2(55, 55)), &below);
    EXPECT_EQ(sheet().getTargetChildAtPosition(Vector2(55, 55), true), &inner);
    EXPECT_FALSE(inner.isHit(Vector2(55, 55)));
    EXPECT_TRUE(inner.isHit(Vector2(55, 55), true));
    EXPECT_FALSE(inner.isHit(Vector2(70, 55), true)) << "the right edge lies outside";
}

TEST_F(WindowAreaTest, ClippingChangesKeepTheUnclippedCaches)
{
    auto& w =
        static_cast<CountingWindow&>(make("W", sheet(), px(10, 10), px(50, 50), CountingWindow::WidgetTypeName()));
    w.getUnclippedOuterRect();
    const int before = w.outerComputed;
    w.notifyClippingChanged();
    EXPECT_EQ(w.getOuterRectClipper(), Rect(10, 10, 60, 60));
    EXPECT_EQ(w.outerComputed, before);
    w.notifyScreenAreaChanged(false);
    w.getUnclippedOuterRect();
    EXPECT_EQ(w.outerComputed, before + 1);
}

TEST_F(WindowAreaTest, ParentResizeMovesAndSizesOnlyScaledChildren)
{
    Window& parent = make("Parent", sheet(), px(0, 0), px(200, 200));
    Window& fixed = make("Fixed", parent, px(10, 10), px(20, 20));
    Window& scaled = make("Scaled", parent, UVector2(UDim(0.5f, 0), UDim(0, 0)), UVector2(UDim(0.5f, 0), UDim(0, 20)));
    for (Window* w : {&fixed, &scaled})
    {
        w->getUnclippedInnerRect(); // the inner-size test compares with the last computed rectangle
        for (const String& e : {Window::EventParentSized(), Window::EventMoved(), Window::EventSized()})
            record(*w, {e}, false, true);
    }
    parent.setSize(px(300, 200));
    EXPECT_EQ(fired,
              (std::vector<String>{"Fixed:ParentSized:0", "Scaled:Moved:0", "Scaled:Sized:0", "Scaled:ParentSized:0"}));
    EXPECT_EQ(scaled.getUnclippedOuterRect(), Rect(150, 0, 300, 20));
}

TEST_F(WindowAreaTest, WindowsOutsideTheirParentAreFoundOnlyWhenNotClipped)
{
    Window& outer = make("Outer", sheet(), px(0, 0), px(100, 100));
    Window& middle = make("Middle", outer, px(10, 10), px(50, 50));
    Window& stray = make("Stray", middle, px(200, 200), px(20, 20)); // at (210, 210) on screen
    const Vector2 onStray(215, 215);
    EXPECT_EQ(sheet().getTargetChildAtPosition(onStray), nullptr) << "clipped: its hit area is empty";

    stray.setClippedByParent(false);
    EXPECT_EQ(sheet().getTargetChildAtPosition(onStray), &stray);
    EXPECT_EQ(sheet().getChildAtPosition(onStray), &stray);

    // Moving the unclipped window elsewhere in the tree keeps it findable there and nowhere else.
    Window& other = make("Other", sheet(), px(300, 0), px(10, 10));
    other.addChildWindow(&stray);
    EXPECT_EQ(sheet().getTargetChildAtPosition(Vector2(505, 205)), &stray);
    EXPECT_EQ(outer.getTargetChildAtPosition(Vector2(505, 205)), nullptr);
    middle.addChildWindow(&stray);
    stray.setClippedByParent(true);
    EXPECT_EQ(sheet().getTargetChildAtPosition(onStray), nullptr);

    // A hidden or disabled ancestor hides the stray as before.
    stray.setClippedByParent(false);
    outer.setVisible(false);
    EXPECT_EQ(sheet().getTargetChildAtPosition(onStray), nullptr);
    outer.setVisible(true);
    middle.setEnabled(false);
    EXPECT_EQ(sheet().getTargetChildAtPosition(onStray), nullptr);
    EXPECT_EQ(sheet().getTargetChildAtPosition(onStray, true), &stray);
}
