// Window renderers and the registries around them: factories registered before and after the manager, duplicates
// and removal, modules by name and all at once, attaching, refusing and destroying renderers, their property
// classes and inner areas; type aliases and mappings, render effects, fonts and factory modules.
#include "support/GuiFixture.h"

#include "weft/DynamicModule.h"
#include "weft/Exceptions.h"
#include "weft/FactoryModule.h"
#include "weft/FontManager.h"
#include "weft/GlobalEventSet.h"
#include "weft/Imagery.h"
#include "weft/PropertyHelper.h"
#include "weft/RenderEffect.h"
#include "weft/WidgetLookFeel.h"
#include "weft/WidgetProperty.h"
#include "weft/Widgets.h"
#include "weft/Window.h"
#include "weft/WindowFactory.h"
#include "weft/WindowManager.h"

using namespace Weft;
using WeftTest::GuiTest;

namespace
{

// A renderer with one property of its own, counting what is done to it.
class CountingRenderer : public WindowRenderer
{
public:
    static const String& TypeName()
    {
        static const String name("Test/Counting");
        return name;
    }
    class Shade : public WidgetProperty
    {
    public:
        Shade() : WidgetProperty("Shade", "The shade.  Value is a float.", "0.5")
        {
            bindThroughRenderer<CountingRenderer, float>(&CountingRenderer::setShade, &CountingRenderer::getShade);
        }
        // The receiver is the window; the value is its renderer's.
        static CountingRenderer* of(const PropertyReceiver* r)
        {
            return static_cast<CountingRenderer*>(static_cast<const Window*>(r)->getWindowRenderer());
        }
        String get(const PropertyReceiver* r) const override
        {
            return PropertyHelper::floatToString(of(r)->getShade());
        }
        void set(PropertyReceiver* r, const String& v) override { of(r)->setShade(PropertyHelper::stringToFloat(v)); }
    };

    explicit CountingRenderer(const String& type) : WindowRenderer(type, "Window")
    {
        static Shade shade;
        addPropertiesOnce("CountingRenderer", {&shade});
        ++made;
    }
    ~CountingRenderer() override { ++destroyed; }
    void render() override {}
    void onDetach() override
    {
        ++detached;
        WindowRenderer::onDetach();
    }
    float getShade() const { return d_shade; }
    void setShade(float shade) { d_shade = shade; }

    static inline int made = 0, destroyed = 0, detached = 0;

private:
    float d_shade = 0.5f;
};

// Wants a frame window.
class FrameOnlyRenderer : public CountingRenderer
{
public:
    static const String& TypeName()
    {
        static const String name("Test/FrameOnly");
        return name;
    }
    explicit FrameOnlyRenderer(const String& type) : CountingRenderer(type) { d_class = "FrameWindow"; }
};

class RendererTest : public GuiTest
{
protected:
    RendererTest() { CountingRenderer::made = CountingRenderer::destroyed = CountingRenderer::detached = 0; }
    WindowRendererManager& renderers() { return WindowRendererManager::getSingleton(); }
    WindowManager& wm() { return WindowManager::getSingleton(); }

    TplWindowRendererFactory<CountingRenderer> d_counting;
    TplWindowRendererFactory<FrameOnlyRenderer> d_frameOnly;
};

// The module of the test's renderer types.
class TestModule : public WindowRendererModule
{
public:
    TestModule()
    {
        d_registry.push_back(new TplWRFactoryRegisterer<CountingRenderer>());
        d_registry.push_back(new TplWRFactoryRegisterer<FrameOnlyRenderer>());
        d_registry.push_back(new TplWRFactoryRegisterer<CountingRenderer>());
    }
    ~TestModule() override
    {
        for (WRFactoryRegisterer* registerer : d_registry)
            delete registerer;
    }
};

} // namespace

TEST_F(RendererTest, ModulesRegisterByNameOrAllAndSkipWhatIsRegistered)
{
    TestModule module;
    try
    {
        module.registerFactory("Test/Nothing");
        ADD_FAILURE();
    }
    catch (const UnknownObjectException& e)
    {
        EXPECT_EQ(e.getMessage(), "No factory for WindowRenderere type 'Test/Nothing' in this module.");
    }
    module.registerFactory("Test/Counting");
    EXPECT_TRUE(renderers().isFactoryPresent("Test/Counting"));
    EXPECT_TRUE(log().contains("Created WindowRendererFactory for 'Test/Counting' WindowRenderers."));
    EXPECT_EQ(module.registerAllFactories(), 3u);
    EXPECT_EQ(log().count("Factory for 'Test/Counting' appears to be  already registered, skipping."), 2u);
    EXPECT_TRUE(renderers().isFactoryPresent("Test/FrameOnly"));

    module.unregisterFactory("Test/Counting");
    EXPECT_FALSE(renderers().isFactoryPresent("Test/Counting"));
    EXPECT_TRUE(log().contains("Deleted WindowRendererFactory for 'Test/Counting' WindowRenderers."));
    module.unregisterFactory("Test/Nothing");
    EXPECT_EQ(module.unregisterAllFactories(), 3u);
    EXPECT_FALSE(renderers().isFactoryPresent("Test/FrameOnly"));
    EXPECT_EQ(WeaveWRModule::instance().registerAllFactories(), 0u) << "no renderer class of its own yet";

    // A factory added by pointer stays its owner's; a duplicate name is refused.
    TplWindowRendererFactory<CountingRenderer> factory;
    renderers().addFactory(&factory);
    renderers().addFactory(nullptr);
    TplWindowRendererFactory<CountingRenderer> twin;
    try
    {
        renderers().addFactory(&twin);
        ADD_FAILURE();
    }
    catch (const AlreadyExistsException& e)
    {
        EXPECT_EQ(e.getMessage(), "A WindowRendererFactory named 'Test/Counting' already exist");
        EXPECT_EQ(e.getLine(), 116);
    }
    renderers().removeFactory("Test/Counting");
    EXPECT_THROW(renderers().createWindowRenderer("Test/Counting"), UnknownObjectException);
}

TEST_F(RendererTest, FactoriesRegisteredBeforeTheManagerJoinItWhenItIsMade)
{
    delete WindowRendererManager::getSingletonPtr();
    WindowRendererManager::addFactory<CountingRenderer>();
    new WindowRendererManager();
    EXPECT_TRUE(log().contains("---- Adding pre-registered WindowRendererFactory objects ----"));
    EXPECT_TRUE(renderers().isFactoryPresent("Test/Counting"));
    EXPECT_THROW(WindowRendererManager::addFactory<CountingRenderer>(), AlreadyExistsException);
    EXPECT_TRUE(log().contains("Deleted WindowRendererFactory for 'Test/Counting' WindowRenderers."));
    renderers().removeFactory("Test/Counting");
}

TEST_F(RendererTest, WindowsAttachShareAndGiveBackTheirRenderers)
{
    renderers().addFactory(&d_counting);
    renderers().addFactory(&d_frameOnly);
    Window* one = wm().createWindow("DefaultWindow", "One");
    Window* two = wm().createWindow("DefaultWindow", "Two");
    const String before = one->getPropertyClassName();
    one->setWindowRenderer("Test/Counting");
    WindowRenderer* first = one->getWindowRenderer();
    one->setWindowRenderer("Test/Counting");
    EXPECT_EQ(one->getWindowRenderer(), first) << "the same type keeps the renderer";
    two->setWindowRenderer("Test/Counting");
    EXPECT_EQ(one->getPropertyClass(), two->getPropertyClass());
    EXPECT_EQ(one->getPropertyClassName(), "Test/Counting." + before);
    one->setProperty("Shade", "0.75");
    EXPECT_EQ(static_cast<CountingRenderer*>(first)->getShade(), 0.75f) << "the renderer's property on the window";
    EXPECT_EQ(one->getUnclippedInnerRect(), one->getUnclippedOuterRect()) << "no look: the outer rectangle";

    // A renderer the window refuses goes without a detach notice, the window keeping none.
    try
    {
        one->setWindowRenderer("Test/FrameOnly");
        ADD_FAILURE();
    }
    catch (const InvalidRequestException& e)
    {
        EXPECT_NE(e.getMessage().find("It requires a 'FrameWindow' based window type."), String::npos);
    }
    EXPECT_EQ(one->getWindowRenderer(), nullptr);
    EXPECT_EQ(CountingRenderer::detached, 1) << "only the first renderer was detached";
    EXPECT_EQ(CountingRenderer::destroyed, 2);
    EXPECT_EQ(one->getPropertyClassName(), before);
    EXPECT_THROW(one->setWindowRenderer(""), InvalidRequestException);

    // A renderer whose factory went is deleted directly when its window goes; destruction does not throw.
    renderers().removeFactory("Test/Counting");
    EXPECT_NO_THROW(wm().destroyWindow(two));
    EXPECT_EQ(CountingRenderer::destroyed, 3);
    Window* frame = wm().createWindow("Weft/FrameWindow", "Frame");
    frame->setWindowRenderer("Test/FrameOnly");
    EXPECT_NE(frame->getWindowRenderer(), nullptr);
}

TEST_F(RendererTest, TheInnerRectangleComesFromTheLooksInnerArea)
{
    renderers().addFactory(&d_counting);
    WidgetLookFeel look("Inner");
    NamedArea inner("inner_rect");
    ComponentArea area;
    area.d_left = Dimension(AbsoluteDim(5), DT_LEFT_EDGE);
    area.d_top = Dimension(AbsoluteDim(6), DT_TOP_EDGE);
    area.d_right_or_width = Dimension(UnifiedDim(UDim(1, -5), DT_RIGHT_EDGE), DT_RIGHT_EDGE);
    area.d_bottom_or_height = Dimension(AbsoluteDim(10), DT_HEIGHT);
    inner.setArea(area);
    look.addNamedArea(inner);
    WidgetLookManager::getSingleton().addWidgetLook(look);
    Window* w = wm().createWindow("DefaultWindow", "W");
    sheet().addChildWindow(w);
    w->setArea(URect(UDim(0, 100), UDim(0, 50), UDim(0, 200), UDim(0, 150)));
    w->setWindowRenderer("Test/Counting");
    w->setLookNFeel("Inner");
    EXPECT_EQ(w->getUnclippedInnerRect(), Rect(105, 56, 195, 66));
    EXPECT_THROW(w->setLookNFeel("Missing/Look"), UnknownObjectException);
    EXPECT_THROW(w->getWindowRenderer()->getUnclippedInnerRect(), UnknownObjectException)
        << "a look name no look carries";
}

TEST_F(RendererTest, AliasesAndMappingsResolveAndRefuseCycles)
{
    WindowFactoryManager& factories = WindowFactoryManager::getSingleton();
    factories.addWindowTypeAlias("A", "DefaultWindow");
    factories.addWindowTypeAlias("B", "A");
    EXPECT_THROW(factories.addWindowTypeAlias("A", "B"), InvalidRequestException);
    factories.addWeaveWindowMapping("Skin/Base", "B", "Fixture/Frame", "Test/Renderer", "Glow");
    factories.addWeaveWindowMapping("Skin/Derived", "Skin/Base", "Fixture/Frame", "Test/Renderer");
    factories.addWindowTypeAlias("C", "Skin/Derived");
    EXPECT_EQ(factories.getFactory("C"), factories.getFactory("DefaultWindow")) << "mappings resolve again";
    EXPECT_TRUE(factories.isFactoryPresent("C"));
    EXPECT_THROW(factories.addWeaveWindowMapping("Skin/Base", "C", "Fixture/Frame", "Test/Renderer"),
                 InvalidRequestException);
    EXPECT_EQ(factories.getWeaveMappingForType("Skin/Base").d_baseType, "B") << "the refused mapping changes nothing";
    try
    {
        factories.getMappedRendererForType("DefaultWindow");
        ADD_FAILURE();
    }
    catch (const InvalidRequestException& e)
    {
        EXPECT_EQ(
            e.getMessage().find("WindowFactoryManager::getMappedLookForType - Window factory type 'DefaultWindow'"),
            0u);
    }
    factories.removeWeaveWindowMapping("C");
    EXPECT_TRUE(factories.isWeaveMappedType("Skin/Derived")) << "not removed through an alias";

    // A mapped window gets its look, renderer and effect.
    loadScheme();
    RenderEffectManager::getSingleton().addEffect<RenderEffect>("Glow");
    Window* skinned = wm().createWindow("Skin/Base", "Skinned");
    EXPECT_EQ(skinned->getLookNFeel(), "Fixture/Frame");
    EXPECT_EQ(skinned->getWindowRendererName(), "Test/Renderer");
    ASSERT_NE(skinned->getRenderingSurface(), nullptr);
    size_t count = 0;
    for (WindowFactoryManager::WeaveMappingIterator it = factories.getWeaveMappingIterator(); !it.isAtEnd(); it.next())
        ++count;
    EXPECT_EQ(count, factories.getWeaveMappings().size());
}

TEST_F(RendererTest, RenderEffectsAreMadeAndDestroyedByTheirFactories)
{
    RenderEffectManager& effects = RenderEffectManager::getSingleton();
    effects.addEffect<RenderEffect>("Grey");
    EXPECT_THROW(effects.addEffect<RenderEffect>("Grey"), AlreadyExistsException);
    EXPECT_THROW(effects.create("Sepia"), UnknownObjectException);
    RenderEffect& one = effects.create("Grey");
    RenderEffect& two = effects.create("Grey");
    EXPECT_NE(&one, &two);
    effects.destroy(one);
    EXPECT_THROW(effects.destroy(one), InvalidRequestException);

    Window* w = wm().createWindow("DefaultWindow", "W");
    w->setGeometryRenderEffectType("Grey");
    RenderEffect* first = w->getGeometryBuffer().getRenderEffect();
    EXPECT_EQ(w->getGeometryRenderEffectType(), "Grey");
    w->setGeometryRenderEffectType("Grey");
    EXPECT_NE(w->getGeometryBuffer().getRenderEffect(), first);
    EXPECT_THROW(effects.destroy(*first), InvalidRequestException) << "the replaced effect went";
    EXPECT_THROW(w->setGeometryRenderEffectType("Sepia"), UnknownObjectException);
    EXPECT_EQ(w->getGeometryRenderEffectType(), "Grey") << "an unknown name changes nothing";

    // Removing the factory takes its effects off every window first.
    effects.removeEffect("Grey");
    EXPECT_EQ(w->getGeometryBuffer().getRenderEffect(), nullptr);
    EXPECT_TRUE(log().contains("Unregistered RenderEffect named 'Grey'"));
    w->setGeometryRenderEffectType("");
}

TEST_F(RendererTest, FontsKeepTheirFactoriesAndLeaveNoDanglingDefault)
{
    FontManager& fonts = FontManager::getSingleton();
    ASSERT_NE(fonts.getFontSystemFactory(), nullptr);
    loadScheme();
    const Font& font = fonts.get("FixtureFont");
    EXPECT_EQ(system().getDefaultFont(), &font) << "the first font";
    Window* w = wm().createWindow("DefaultWindow", "W");
    w->setFont(&font);
    TargetRoot& extra = system().createTargetRoot(renderer().getDefaultRenderingRoot());
    EXPECT_EQ(extra.getDefaultFont(), &font);
    fonts.destroy("FixtureFont");
    EXPECT_EQ(system().getDefaultFont(), nullptr);
    EXPECT_EQ(extra.getDefaultFont(), nullptr);
    EXPECT_EQ(w->getFont(false), nullptr);
    system().destroyTargetRoot(&extra);

    FontFactory* factory = fonts.getFontSystemFactory();
    fonts.removeFontFactory(factory);
    EXPECT_EQ(fonts.getFontSystemFactory(), nullptr);
    try
    {
        fonts.create("fixture.font");
        ADD_FAILURE();
    }
    catch (const InvalidRequestException& e)
    {
        EXPECT_EQ(e.getMessage(),
                  "Font_xmlHandler::elementFontStart: No font factory named 'FontSystem' is registered.");
    }
    fonts.addFontFactory(factory);
}

TEST_F(RendererTest, FactoryModulesWithoutALibraryDoNothing)
{
    FactoryModule unbound;
    unbound.registerFactory("DefaultWindow");
    EXPECT_EQ(unbound.registerAllFactories(), 0u);
    DynamicModule none("");
    EXPECT_FALSE(none.isLoaded());
    EXPECT_EQ(none.findSymbol("anything"), nullptr);
    try
    {
        DynamicModule missing("no_such_library_here.dll");
        ADD_FAILURE();
    }
    catch (const GenericException& e)
    {
        EXPECT_EQ(
            e.getMessage().find("DynamicModule::DynamicModule - Failed to load module 'no_such_library_here.dll': "),
            0u);
    }
    EXPECT_TRUE(log().contains("Weft::GlobalEventSet singleton created. ("));
}
