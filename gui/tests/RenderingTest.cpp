// Drawing a frame: windows fill their geometry only when invalidated, the quads reach the renderer in draw-list
// order clipped to the parent, rendering windows draw into textures, surfaces run their queues in order with
// their events, alpha inherits, update modes pick the windows updated, and text draws one quad per glyph.
#include "support/GuiFixture.h"

#include "weft/Image.h"
#include "weft/Imageset.h"
#include "weft/ImagesetManager.h"
#include "weft/RenderingWindow.h"
#include "weft/Window.h"
#include "weft/WindowFactory.h"
#include "weft/WindowManager.h"

using namespace Weft;
using WeftTest::GuiTest;

namespace
{

using List = std::vector<String>;

// Fills its geometry with the fixture's "Cell" image stretched over its whole area.
class PaintedWindow : public Window
{
public:
    static const String& WidgetTypeName()
    {
        static const String name("Test/Painted");
        return name;
    }
    PaintedWindow(const String& type, const String& name) : Window(type, name) {}
    int fills = 0;

protected:
    void populateGeometryBuffer() override
    {
        ++fills;
        ImagesetManager::getSingleton().get("Fixture").getImage("Cell").draw(
            getGeometryBuffer(), Rect(Vector2(0, 0), getPixelSize()), nullptr, ColourRect(colour(1, 1, 1, 1)),
            HF_STRETCHED, VF_STRETCHED);
    }
};

class RenderingTest : public GuiTest
{
protected:
    RenderingTest()
    {
        WindowFactoryManager::addFactory<TplWindowFactory<PaintedWindow>>();
        loadScheme();
    }
    ~RenderingTest() override
    {
        if (WindowFactoryManager* f = WindowFactoryManager::getSingletonPtr())
            f->removeFactory(PaintedWindow::WidgetTypeName());
    }

    PaintedWindow& make(const String& name, Window& parent, const Rect& area)
    {
        auto* w = static_cast<PaintedWindow*>(
            WindowManager::getSingleton().createWindow(PaintedWindow::WidgetTypeName(), name));
        parent.addChildWindow(w);
        w->setArea(UVector2(UDim(0, area.d_left), UDim(0, area.d_top)),
                   UVector2(UDim(0, area.getWidth()), UDim(0, area.getHeight())));
        return *w;
    }

    std::vector<Rect> frameRects() const
    {
        std::vector<Rect> out;
        for (const NullQuad& q : renderer().getFrameQuads())
            out.push_back(q.rect);
        return out;
    }
    const Weft::NullRenderer& renderer() const { return const_cast<RenderingTest*>(this)->GuiTest::renderer(); }
    using GuiTest::renderer;
};

} // namespace

TEST_F(RenderingTest, AFrameDrawsWindowsBackToFrontClippedToTheirParents)
{
    PaintedWindow& back = make("Back", sheet(), Rect(10, 10, 110, 110));
    PaintedWindow& child = make("Child", back, Rect(50, 50, 150, 80));
    PaintedWindow& front = make("Front", sheet(), Rect(100, 0, 200, 50));
    ASSERT_TRUE(system().renderGUI());

    EXPECT_EQ(frameRects(), (std::vector<Rect>{Rect(10, 10, 110, 110), Rect(60, 60, 160, 90), Rect(100, 0, 200, 50)}));
    const auto& quads = renderer().getFrameQuads();
    EXPECT_EQ(quads[1].clip, Rect(60, 60, 110, 90)) << "the child is clipped by its parent";
    EXPECT_EQ(quads[0].queue, RQ_BASE);
    EXPECT_EQ(quads[0].target, nullptr);

    back.moveInFront(&front); // unlike moveToFront, no activation that redraws the window
    system().renderGUI();
    EXPECT_EQ(frameRects(), (std::vector<Rect>{Rect(100, 0, 200, 50), Rect(10, 10, 110, 110), Rect(60, 60, 160, 90)}));
    EXPECT_EQ(back.fills + child.fills + front.fills, 3) << "reordering reuses the geometry";
}

TEST_F(RenderingTest, GeometryIsRebuiltOnlyForInvalidatedWindows)
{
    PaintedWindow& a = make("A", sheet(), Rect(0, 0, 10, 10));
    PaintedWindow& b = make("B", sheet(), Rect(20, 0, 30, 10));
    record(a, {Window::EventRenderingStarted(), Window::EventRenderingEnded()});
    system().renderGUI();
    EXPECT_EQ(fired, (List{"A:StartRender", "A:EndRender"}));
    EXPECT_FALSE(system().isRedrawRequested());

    fired.clear();
    system().renderGUI();
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(renderer().getFrameQuads().size(), 2u) << "the cached geometry is drawn again";

    a.invalidate();
    EXPECT_TRUE(system().isRedrawRequested());
    system().renderGUI();
    EXPECT_EQ(a.fills, 2);
    EXPECT_EQ(b.fills, 1);

    b.setSize(UVector2(UDim(0, 20), UDim(0, 10)));
    system().renderGUI();
    EXPECT_EQ(b.fills, 2) << "resizing flags the window for redraw";
    EXPECT_EQ(renderer().getFrameQuads().back().rect, Rect(20, 0, 40, 10));
}

TEST_F(RenderingTest, RenderingWindowsDrawChildrenIntoATexture)
{
    PaintedWindow& panel = make("Panel", sheet(), Rect(100, 100, 200, 200));
    make("Inside", panel, Rect(10, 10, 30, 30));
    panel.setUsingAutoRenderingSurface(true);
    ASSERT_NE(panel.getRenderingSurface(), nullptr);
    ASSERT_TRUE(panel.getRenderingSurface()->isRenderingWindow());
    auto& rw = static_cast<RenderingWindow&>(*panel.getRenderingSurface());
    EXPECT_EQ(rw.getPosition(), Vector2(100, 100));
    EXPECT_EQ(rw.getSize(), Size(100, 100));

    system().renderGUI();
    const auto& quads = renderer().getFrameQuads();
    ASSERT_EQ(quads.size(), 3u);
    const Texture* texture = &rw.getTextureTarget().getTexture();
    EXPECT_EQ(quads[0].target, texture);
    EXPECT_EQ(quads[0].rect, Rect(0, 0, 100, 100)) << "window content is drawn relative to its texture";
    EXPECT_EQ(quads[1].rect, Rect(10, 10, 30, 30));
    EXPECT_EQ(quads[2].target, nullptr);
    EXPECT_EQ(quads[2].texture, texture) << "then the texture is drawn on screen";
    EXPECT_EQ(quads[2].rect, Rect(100, 100, 200, 200));

    // A click at a screen point reaches the child through the texture's placement.
    EXPECT_EQ(sheet().getTargetChildAtPosition(Vector2(115, 115))->getName(), "Inside");

    panel.setUsingAutoRenderingSurface(false);
    EXPECT_EQ(panel.getRenderingSurface(), nullptr);
    system().renderGUI();
    EXPECT_EQ(renderer().getFrameQuads().size(), 2u);
}

TEST_F(RenderingTest, AFailedRenderingWindowIsLoggedAndNotRetried)
{
    PaintedWindow& panel = make("Panel", sheet(), Rect(0, 0, 10, 10));
    renderer().setTextureTargetsSupported(false);
    panel.setUsingAutoRenderingSurface(true);
    EXPECT_TRUE(panel.isUsingAutoRenderingSurface());
    EXPECT_EQ(panel.getRenderingSurface(), nullptr);
    EXPECT_EQ(log().count("Window::allocateRenderingWindow - Failed to create a suitable TextureTarget for use by "
                          "Window 'Panel'"),
              1u);
    renderer().setTextureTargetsSupported(true);
    panel.setUsingAutoRenderingSurface(true);
    EXPECT_EQ(panel.getRenderingSurface(), nullptr);
    system().renderGUI();
    EXPECT_EQ(renderer().getFrameQuads().size(), 1u);
}

TEST_F(RenderingTest, SurfacesRunTheirQueuesInOrderWithEvents)
{
    RenderingSurface& root = renderer().getDefaultRenderingRoot();
    root.clearGeometry();
    GeometryBuffer& a = renderer().createGeometryBuffer();
    GeometryBuffer& b = renderer().createGeometryBuffer();
    root.addGeometryBuffer(RQ_CONTENT_1, a);
    root.addGeometryBuffer(RQ_BASE, b);
    root.clearGeometry(RenderQueueID(7));
    std::vector<std::pair<String, int>> seen;
    std::vector<Connection> connections;
    for (const String& e : {RenderingSurface::EventRenderQueueStarted(), RenderingSurface::EventRenderQueueEnded()})
        connections.push_back(
            root.subscribeEvent(e,
                                [&seen, e](const EventArgs& args)
                                {
                                    seen.emplace_back(e, int(static_cast<const RenderQueueEventArgs&>(args).queueID));
                                    EXPECT_EQ(args.handled, 0u);
                                    return true;
                                }));
    root.draw();
    for (Connection& c : connections)
        c->disconnect();
    const std::vector<std::pair<String, int>> expected = {{"RenderQueueStarted", 3}, {"RenderQueueEnded", 3},
                                                          {"RenderQueueStarted", 5}, {"RenderQueueEnded", 5},
                                                          {"RenderQueueStarted", 7}, {"RenderQueueEnded", 7}};
    EXPECT_EQ(seen, expected);
    root.clearGeometry();
}

TEST_F(RenderingTest, AlphaClampsFiresAlwaysAndInherits)
{
    Window& parent = make("Parent", sheet(), Rect(0, 0, 10, 10));
    Window& child = make("Child", parent, Rect(0, 0, 10, 10));
    record(parent, {Window::EventAlphaChanged()});
    record(child, {Window::EventAlphaChanged(), Window::EventInheritsAlphaChanged()});
    parent.setAlpha(1.5f);
    EXPECT_EQ(parent.getAlpha(), 1.0f);
    parent.setAlpha(0.5f);
    parent.setAlpha(-1.0f);
    EXPECT_EQ(parent.getAlpha(), 0.0f);
    parent.setAlpha(0.5f);
    EXPECT_EQ(child.getEffectiveAlpha(), 0.5f);
    EXPECT_EQ(fired.size(), 8u) << "each change reaches the inheriting child";

    fired.clear();
    child.setInheritsAlpha(false);
    EXPECT_EQ(fired, (List{"Child:InheritAlphaChanged", "Child:AlphaChanged"}));
    EXPECT_EQ(child.getEffectiveAlpha(), 1.0f);
    fired.clear();
    parent.setAlpha(0.25f);
    EXPECT_EQ(fired, (List{"Parent:AlphaChanged"}));
}

TEST_F(RenderingTest, UpdateModesChooseWhichWindowsUpdate)
{
    Window& hiddenAlways = make("HiddenAlways", sheet(), Rect(0, 0, 10, 10));
    Window& childVisible = make("ChildVisible", hiddenAlways, Rect(0, 0, 10, 10));
    Window& hiddenVisible = make("HiddenVisible", sheet(), Rect(0, 0, 10, 10));
    Window& grandchild = make("Grandchild", hiddenVisible, Rect(0, 0, 10, 10));
    Window& never = make("Never", sheet(), Rect(0, 0, 10, 10));
    hiddenAlways.setVisible(false);
    hiddenVisible.setVisible(false);
    EXPECT_EQ(childVisible.getUpdateMode(), WUM_VISIBLE) << "the default";
    hiddenAlways.setUpdateMode(WUM_ALWAYS);
    never.setUpdateMode(WUM_NEVER);
    for (Window* w : {&hiddenAlways, &childVisible, &hiddenVisible, &grandchild, &never})
        record(*w, {Window::EventWindowUpdated()});
    EXPECT_TRUE(system().injectTimePulse(0.1f));
    EXPECT_EQ(fired, (List{"HiddenAlways:WindowUpdate", "ChildVisible:WindowUpdate"}));
}

TEST_F(RenderingTest, WindowTextDrawsOneGlyphQuadPerCharacter)
{
    Window& label = make("Label", sheet(), Rect(0, 0, 200, 40));
    label.setFont("FixtureFont");
    label.setText("Hi\nyou");
    const RenderedString& rs = label.getRenderedString();
    ASSERT_EQ(rs.getLineCount(), 2u);
    EXPECT_EQ(rs.getPixelSize(0), Size(16, 14));
    EXPECT_EQ(rs.getPixelSize(1), Size(24, 14));

    NullGeometryBuffer& buffer = static_cast<NullGeometryBuffer&>(renderer().createGeometryBuffer());
    rs.draw(1, buffer, Vector2(5, 100), nullptr, nullptr, 0.0f);
    ASSERT_EQ(buffer.getVertexCount(), 18u);
    const auto& v = buffer.getVertices();
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(v[i * 6].position.d_x, 5 + 8 * i) << "glyph " << i;
}
