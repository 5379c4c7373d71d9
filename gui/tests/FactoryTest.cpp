// Window factories: registration before and after the manager exists, double registration, aliases (stacked,
// removed, never cyclic), look mappings, and removing a factory whose windows still wait in the dead pool.
#include "support/GuiFixture.h"

#include "weft/Exceptions.h"
#include "weft/Widgets.h"
#include "weft/Window.h"
#include "weft/WindowFactory.h"
#include "weft/WindowManager.h"

using namespace Weft;
using WeftTest::CaptureLogger;
using WeftTest::GuiTest;

namespace
{

class EarlyWindow : public Window
{
public:
    static const String& WidgetTypeName()
    {
        static const String name("Test/Early");
        return name;
    }
    EarlyWindow(const String& type, const String& name) : Window(type, name) {}
    ~EarlyWindow() override { ++destroyed; }
    static inline int destroyed = 0;
};

class FactoryTest : public GuiTest
{
protected:
    WindowFactoryManager& factories() { return WindowFactoryManager::getSingleton(); }
    WindowManager& wm() { return WindowManager::getSingleton(); }
};

} // namespace

TEST(FactoryRegistrationTest, FactoriesRegisteredBeforeTheManagerJoinItWhenItStarts)
{
    std::unique_ptr<Vela::PropertySystem> properties;
    if (!Vela::PropertySystem::getSingletonPtr())
        properties.reset(new Vela::PropertySystem());
    CaptureLogger log;
    WindowFactoryManager::addFactory<TplWindowFactory<EarlyWindow>>();
    EXPECT_FALSE(log.contains("Created WindowFactory for 'Test/Early' windows.")) << "logged only with a manager";
    NullRenderer renderer;
    System::create(renderer, renderer.getDefaultRenderingRoot());
    EXPECT_TRUE(WindowFactoryManager::getSingleton().isFactoryPresent("Test/Early"));

    auto at = [&log](const std::string& text)
    {
        for (size_t i = 0; i < log.lines.size(); ++i)
            if (log.lines[i].first.find(text) != std::string::npos)
                return i;
        return log.lines.size();
    };
    EXPECT_LT(at("---- Adding pre-registered WindowFactory objects ----"),
              at("WindowFactory for 'Test/Early' windows added. ("));
    EXPECT_LT(at("WindowFactory for 'Test/Early' windows added. ("),
              at("Created WindowFactory for 'DefaultWindow' windows."));
    EXPECT_LT(at("Created WindowFactory for 'DefaultWindow' windows."),
              at("WindowFactory for 'DefaultWindow' windows added. ("));

    Window* w = WindowManager::getSingleton().createWindow("Test/Early", "E");
    EXPECT_NE(dynamic_cast<EarlyWindow*>(w), nullptr);
    EXPECT_EQ(w->getType(), "Test/Early");
    System::destroy();
    EXPECT_EQ(EarlyWindow::destroyed, 1);
}

TEST_F(FactoryTest, ASecondRegistrationFailsAndTheFirstFactoryKeepsWorking)
{
    WindowFactory* first = factories().getFactory("DefaultWindow");
    try
    {
        WindowFactoryManager::addFactory<TplWindowFactory<GUISheet>>();
        FAIL();
    }
    catch (const AlreadyExistsException& e)
    {
        EXPECT_EQ(e.getMessage(),
                  "WindowFactoryManager::addFactory - A WindowFactory for type 'DefaultWindow' is already registered.");
    }
    EXPECT_TRUE(log().contains("Deleted WindowFactory for 'DefaultWindow' windows."));
    EXPECT_EQ(factories().getFactory("DefaultWindow"), first);
    EXPECT_THROW(factories().addFactory(nullptr), NullObjectException);

    Window* w = wm().createWindow("DefaultWindow", "Sheet2");
    EXPECT_EQ(w->getSize(), UVector2(UDim(1, 0), UDim(1, 0))) << "a plain window covers its parent";
    wm().destroyWindow(static_cast<Window*>(nullptr));
}

TEST_F(FactoryTest, AliasesStackAndNeverCloseACycle)
{
    factories().addWindowTypeAlias("Skin/Panel", "DefaultWindow");
    factories().addWindowTypeAlias("Skin/Panel", "Weft/FrameWindow");
    factories().addWindowTypeAlias("Skin/Box", "Skin/Panel");
    EXPECT_EQ(factories().getDereferencedAliasType("Skin/Box"), "Weft/FrameWindow");
    EXPECT_EQ(wm().createWindow("Skin/Box", "Boxed")->getType(), "Weft/FrameWindow");

    factories().addWindowTypeAlias("Skin/Crate", "Skin/Box");
    for (const auto& pair : {std::pair<const char*, const char*>{"Skin/Panel", "Skin/Box"},
                             {"Skin/Panel", "Skin/Panel"},
                             {"Skin/Box", "Skin/Crate"},
                             {"Skin/Panel", "Skin/Crate"}})
    {
        EXPECT_THROW(factories().addWindowTypeAlias(pair.first, pair.second), InvalidRequestException) << pair.first;
    }
    EXPECT_EQ(factories().getDereferencedAliasType("Skin/Box"), "Weft/FrameWindow");

    factories().removeWindowTypeAlias("Skin/Panel", "Weft/FrameWindow");
    EXPECT_EQ(factories().getDereferencedAliasType("Skin/Box"), "DefaultWindow");
    factories().removeWindowTypeAlias("Skin/Panel", "DefaultWindow");
    EXPECT_FALSE(factories().getAliases().count("Skin/Panel")) << "an emptied stack goes with its alias";
    EXPECT_THROW(wm().createWindow("Skin/Box", "Dangling"), UnknownObjectException);
}

TEST_F(FactoryTest, MappedTypesGetTheirLookAndRenderer)
{
    loadScheme();
    EXPECT_TRUE(factories().isWeaveMappedType("Fixture/Frame"));
    EXPECT_EQ(factories().getMappedLookForType("Fixture/Frame"), "Fixture/Frame");
    EXPECT_THROW(factories().getMappedLookForType("DefaultWindow"), InvalidRequestException);
    Window* w = wm().createWindow("Fixture/Frame", "Skinned");
    EXPECT_EQ(w->getType(), "Fixture/Frame");
    EXPECT_EQ(w->getPlainType(), "Weft/FrameWindow");
    EXPECT_EQ(w->getLookNFeel(), "Fixture/Frame");
}

TEST_F(FactoryTest, RemovingAFactoryFirstDestroysItsWindowsInTheDeadPool)
{
    WindowFactoryManager::addFactory<TplWindowFactory<EarlyWindow>>();
    EarlyWindow::destroyed = 0;
    wm().destroyWindow(wm().createWindow("Test/Early", "Doomed"));
    EXPECT_FALSE(wm().isDeadPoolEmpty());
    factories().removeFactory("Test/Early");
    EXPECT_EQ(EarlyWindow::destroyed, 1);
    EXPECT_TRUE(wm().isDeadPoolEmpty());
    EXPECT_NO_THROW(system().renderGUI());
    EXPECT_FALSE(factories().isFactoryPresent("Test/Early"));
}
