// Bringing the GUI up and down: what the system owns, the log header, the configuration file, a construction
// that fails half-way, and the extra target roots of pop-up windows.
#include "support/GuiFixture.h"

#include "weft/DefaultLogger.h"
#include "weft/Exceptions.h"
#include "weft/ImagesetManager.h"
#include "weft/MouseCursor.h"
#include "weft/RenderingSurface.h"
#include "weft/Scheme.h"
#include "weft/Tooltip.h"
#include "weft/Window.h"
#include "weft/WindowFactory.h"
#include "weft/WindowManager.h"

#include <fstream>
#include <sstream>

using namespace Weft;
using WeftTest::CaptureLogger;
using WeftTest::GuiTest;
using WeftTest::ScratchFolder;

namespace
{

// The parts a system needs from outside, without a running system.
class SystemTest : public ::testing::Test
{
protected:
    SystemTest()
    {
        if (!Vela::PropertySystem::getSingletonPtr())
            d_engineProperties.reset(new Vela::PropertySystem());
        d_folder.write("fixture.png", WeftTest::pngHeader(64, 64));
        d_folder.write("fixture.imageset",
                       "<Imageset Name=\"Fixture\" Imagefile=\"fixture.png\">"
                       "<Image Name=\"Cell\" XPos=\"0\" YPos=\"0\" Width=\"16\" Height=\"16\" /></Imageset>");
    }
    ~SystemTest() override { System::destroy(); }

    std::string path(const std::string& name) const { return d_folder.path() + "/" + name; }
    String logFile() const { return String(path("weft.log")); }

    std::unique_ptr<Vela::PropertySystem> d_engineProperties;
    ScratchFolder d_folder;
    NullRenderer d_renderer{Size(800, 600)};
};

std::vector<std::string> readLines(const std::string& file)
{
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

} // namespace

TEST_F(SystemTest, TheSystemDeletesOnlyTheLoggerAndProviderItMade)
{
    ASSERT_EQ(Logger::getSingletonPtr(), nullptr);
    System::create(d_renderer, d_renderer.getDefaultRenderingRoot(), nullptr, nullptr, "", logFile());
    EXPECT_NE(dynamic_cast<DefaultLogger*>(Logger::getSingletonPtr()), nullptr);
    EXPECT_NE(dynamic_cast<DefaultResourceProvider*>(System::getSingleton().getResourceProvider()), nullptr);
    System::destroy();
    EXPECT_EQ(Logger::getSingletonPtr(), nullptr);
    EXPECT_EQ(System::getSingletonPtr(), nullptr);

    CaptureLogger host;
    DefaultResourceProvider provider;
    System::create(d_renderer, d_renderer.getDefaultRenderingRoot(), &provider, nullptr, "", logFile());
    EXPECT_EQ(System::getSingleton().getResourceProvider(), &provider);
    System::destroy();
    EXPECT_EQ(Logger::getSingletonPtr(), &host);
    EXPECT_TRUE(host.contains("Weft::System singleton destroyed. "));
}

TEST_F(SystemTest, TheLogStartsWithTheFramedHeader)
{
    System::create(d_renderer, d_renderer.getDefaultRenderingRoot(), nullptr, nullptr, "", logFile());
    const String version = System::getSingleton().getVersion();
    System::destroy();

    const std::vector<std::string> lines = readLines(path("weft.log"));
    std::vector<std::string> messages;
    for (const std::string& line : lines)
    {
        // Each line is "dd/mm/yyyy hh:mm:ss (Level)\t" + message.
        const size_t tab = line.find('\t');
        messages.push_back(tab == std::string::npos ? line : line.substr(tab + 1));
    }
    ASSERT_GE(messages.size(), 19u);
    const std::string stars(80, '*');
    const std::vector<std::string> header = {
        "",
        stars,
        "* Important:                                                                   *",
        "*     To get support at the Weft forums, you must post _at least_ the section  *",
        "*     of this log file indicated below.  Failure to do this will result in no  *",
        "*     support being given; please do not waste our time.                       *",
        stars,
        stars,
        "* -------- START OF ESSENTIAL SECTION TO BE POSTED ON THE FORUM       -------- *",
        stars,
        "---- Version " + version.toUtf8() + " ----",
        "---- Renderer module is: " + d_renderer.getIdentifierString().toUtf8() + " ----",
        "---- XML Parser module is: ",
    };
    auto start = std::find(messages.begin(), messages.end(), stars);
    ASSERT_NE(start, messages.end());
    const size_t first = size_t(start - messages.begin()) - 1;
    for (size_t i = 0; i < header.size(); ++i)
    {
        if (i != 12)
        {
            EXPECT_EQ(messages[first + i], header[i]) << "line " << i;
        }
    }
    EXPECT_EQ(messages[first + 12].rfind("---- XML Parser module is: ", 0), 0u);
    EXPECT_EQ(messages[first + 14].rfind("---- Scripting module is: None ----", 0), 0u);
    EXPECT_EQ(messages[first + 16], "* -------- END OF ESSENTIAL SECTION TO BE POSTED ON THE FORUM         -------- *");
    for (size_t i = first + 1; i <= first + 17; ++i)
    {
        if (messages[i][0] == '*')
        {
            EXPECT_EQ(messages[i].size(), 80u) << messages[i];
        }
    }

    EXPECT_EQ(version.toUtf8().rfind("0.7.6 (Build: ", 0), 0u);
    EXPECT_NE(version.toUtf8().find(" Static Linux "), std::string::npos);
    EXPECT_EQ(version.toUtf8().substr(version.length() - 8), " 64 bit)");
}

TEST_F(SystemTest, TheConfigurationFileSetsDirectoriesResourcesAndDefaults)
{
    d_folder.write("weft.config", "<WeftConfig>\n"
                                  "  <Logging level=\"Errors\" />\n"
                                  "  <ResourceDirectory group=\"\" directory=\"" +
                                      d_folder.path() +
                                      "\" />\n"
                                      "  <AutoLoad type=\"Imageset\" pattern=\"fixture.imageset\" />\n"
                                      "  <DefaultMouseCursor imageset=\"Fixture\" image=\"Cell\" />\n"
                                      "  <DefaultTooltip name=\"Weft/Tooltip\" />\n"
                                      "  <DefaultGUISheet name=\"Nobody\" />\n"
                                      "</WeftConfig>\n");
    CaptureLogger host;
    System& system = System::create(d_renderer, d_renderer.getDefaultRenderingRoot(), nullptr, nullptr,
                                    String(path("weft.config")), logFile());
    EXPECT_EQ(host.getLoggingLevel(), Insane) << "a logger the system did not make keeps its settings";
    EXPECT_TRUE(ImagesetManager::getSingleton().isDefined("Fixture"));
    EXPECT_EQ(system.getDefaultMouseCursor(), &ImagesetManager::getSingleton().get("Fixture").getImage("Cell"));
    ASSERT_NE(system.getDefaultTooltip(), nullptr);
    EXPECT_EQ(system.getDefaultTooltip()->getType(), "Weft/Tooltip");
    EXPECT_EQ(system.getGUISheet(), nullptr);
    EXPECT_EQ(WindowFactoryManager::getSingleton().getDereferencedAliasType("DefaultGUISheet"), "DefaultWindow");
}

TEST_F(SystemTest, AFailedConstructionLeavesNothingBehind)
{
    d_folder.write("broken.config", "<WeftConfig><Logging></WeftConfig>");
    CaptureLogger host;
    EXPECT_THROW(System::create(d_renderer, d_renderer.getDefaultRenderingRoot(), nullptr, nullptr,
                                String(path("broken.config")), logFile()),
                 GenericException);
    EXPECT_EQ(System::getSingletonPtr(), nullptr);
    EXPECT_EQ(ImagesetManager::getSingletonPtr(), nullptr);
    EXPECT_EQ(Logger::getSingletonPtr(), &host);

    // And the next attempt starts clean.
    System& system = System::create(d_renderer, d_renderer.getDefaultRenderingRoot(), nullptr, nullptr, "", logFile());
    EXPECT_NE(WindowManager::getSingletonPtr(), nullptr);
    EXPECT_EQ(&System::getSingleton(), &system);
}

TEST_F(SystemTest, ScriptsWithoutAModuleOnlyLog)
{
    CaptureLogger host;
    System& system = System::create(d_renderer, d_renderer.getDefaultRenderingRoot(), nullptr, nullptr, "", logFile());
    EXPECT_EQ(system.executeScriptGlobal("main"), 0);
    system.executeScriptFile("a.lua");
    system.executeScriptString("x = 1");
    EXPECT_EQ(host.count("could not be executed as no ScriptModule is available."), 3u);
    system.setXMLParser("OtherParser");
    EXPECT_TRUE(host.contains("System::setXMLParser(const String& parserName) called from statically linked Weft "
                              "library - unable to load dynamic module!"));
}

namespace
{

class TargetRootTest : public GuiTest
{
protected:
    TargetRootTest()
        : d_target(renderer().createTextureTarget()), d_root(new RenderingRoot(*d_target)),
          d_popup(&system().createTargetRoot(*d_root))
    {
    }
    ~TargetRootTest() override
    {
        if (System* s = System::getSingletonPtr())
        {
            s->destroyTargetRoot(d_popup);
            delete d_root;
            renderer().destroyTextureTarget(d_target);
        }
    }

    TextureTarget* d_target;
    RenderingRoot* d_root;
    TargetRoot* d_popup;
};

} // namespace

TEST_F(TargetRootTest, APopupRootRoutesItsOwnInputAndForgetsDestroyedWindows)
{
    d_popup->notifyDisplaySizeChanged(Size(200, 100));
    Window* sheet2 = WindowManager::getSingleton().createWindow("DefaultWindow", "PopupSheet");
    Window* button = WindowManager::getSingleton().createWindow("DefaultWindow", "PopupButton");
    sheet2->addChildWindow(button);
    button->setArea(UVector2(UDim(0, 10), UDim(0, 10)), UVector2(UDim(0, 50), UDim(0, 20)));
    EXPECT_EQ(d_popup->setGUISheet(sheet2), nullptr);
    EXPECT_EQ(button->getSystem(), d_popup);
    EXPECT_EQ(sheet().getSystem(), &system());
    EXPECT_EQ(sheet2->getPixelSize(), Size(200, 100));

    int downs = 0;
    button->subscribeEvent(Window::EventMouseButtonDown(),
                           [&downs](const EventArgs&)
                           {
                               ++downs;
                               return false;
                           });
    d_popup->injectMousePosition(20, 20);
    EXPECT_EQ(d_popup->getWindowContainingMouse(), button);
    EXPECT_EQ(system().getWindowContainingMouse(), nullptr);
    d_popup->injectMouseButtonDown(LeftButton);
    EXPECT_EQ(downs, 1);

    // Setting the same sheet again fires the change with that sheet and keeps the link.
    Window* previous = nullptr;
    d_popup->subscribeEvent(TargetRoot::EventGUISheetChanged(),
                            [&previous](const EventArgs& e)
                            {
                                previous = static_cast<const WindowEventArgs&>(e).window;
                                return false;
                            });
    d_popup->setGUISheet(sheet2);
    EXPECT_EQ(previous, sheet2);
    EXPECT_EQ(button->getSystem(), d_popup);

    WindowManager::getSingleton().destroyWindow(button);
    EXPECT_EQ(d_popup->getWindowContainingMouse(), nullptr);
    WindowManager::getSingleton().cleanDeadPool();
    // The click tracker no longer names the destroyed button: a press on a new window starts a new series.
    Window* other = WindowManager::getSingleton().createWindow("DefaultWindow", "Other");
    sheet2->addChildWindow(other);
    other->setArea(UVector2(UDim(0, 10), UDim(0, 10)), UVector2(UDim(0, 50), UDim(0, 20)));
    other->setWantsMultiClickEvents(true);
    int doubles = 0;
    other->subscribeEvent(Window::EventMouseDoubleClick(),
                          [&doubles](const EventArgs&)
                          {
                              ++doubles;
                              return false;
                          });
    d_popup->injectMouseButtonUp(LeftButton);
    d_popup->injectMouseButtonDown(LeftButton);
    EXPECT_EQ(doubles, 0);

    WindowManager::getSingleton().destroyWindow(sheet2);
    EXPECT_EQ(d_popup->getGUISheet(), nullptr);
}

TEST_F(TargetRootTest, DestroyingARootUnlinksItsSheet)
{
    Window* sheet2 = WindowManager::getSingleton().createWindow("DefaultWindow", "PopupSheet");
    d_popup->setGUISheet(sheet2);
    EXPECT_EQ(sheet2->getSystem(), d_popup);
    system().destroyTargetRoot(d_popup);
    EXPECT_EQ(sheet2->getSystem(), &system());
    system().destroyTargetRoot(d_popup); // no longer known: nothing
    TargetRoot stranger(*d_root, renderer());
    system().destroyTargetRoot(&stranger);
    d_popup = nullptr;
}

TEST_F(SystemTest, SingletonChecksStayOnInEveryBuild)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(WindowManager::getSingleton(), "ms_Singleton");
    System::create(d_renderer, d_renderer.getDefaultRenderingRoot(), nullptr, nullptr, "", logFile());
    EXPECT_DEATH(System::create(d_renderer, d_renderer.getDefaultRenderingRoot()), "!ms_Singleton");
}
