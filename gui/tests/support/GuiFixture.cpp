#include "GuiFixture.h"

#include "weft/Exceptions.h"
#include "weft/FontManager.h"
#include "weft/Image.h"
#include "weft/Imageset.h"
#include "weft/ImagesetManager.h"
#include "weft/MouseCursor.h"
#include "weft/Scheme.h"
#include "weft/TargetRoot.h"
#include "weft/WidgetLookFeel.h"
#include "weft/Window.h"
#include "weft/WindowManager.h"
#include "weft/XMLHandler.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace WeftTest
{

bool CaptureLogger::contains(const std::string& text) const
{
    return count(text) != 0;
}

size_t CaptureLogger::count(const std::string& text) const
{
    size_t n = 0;
    for (const auto& line : lines)
        if (line.first.find(text) != std::string::npos)
            ++n;
    return n;
}

FixedFont::FixedFont(const Weft::String& name, const Weft::String& file, const Weft::String& group)
    : Font(name, "FontSystem", file, group, false, 640, 480)
{
    updateFont();
}

void FixedFont::updateFont()
{
    d_ascender = 10;
    d_descender = -2;
    d_height = 14;
    d_cp_map.clear();
    setMaxCodepoint(0xFFFF);
}

void FixedFont::rasterise(Weft::utf32 start, Weft::utf32 end) const
{
    ++const_cast<FixedFont*>(this)->rasterised;
    const Weft::Image* image = nullptr;
    if (Weft::ImagesetManager* sets = Weft::ImagesetManager::getSingletonPtr(); sets && sets->isDefined("Fixture"))
        image = &sets->get("Fixture").getImage("Glyph");
    auto& map = const_cast<FixedFont*>(this)->d_cp_map;
    for (Weft::utf32 cp = start; cp <= end; ++cp)
        if (cp != 0x7F)
            map.insert_or_assign(Weft::utf16(cp), Weft::FontGlyph(8.0f, image));
}

void FixedFont::writeXMLToStream_impl(Weft::XMLSerializer&) const {}

Weft::Font* FixedFontFactory::create(const Weft::XMLAttributes& attributes)
{
    return new FixedFont(attributes.getValueAsString("Name"), attributes.getValueAsString("Filename"),
                         attributes.getValueAsString("ResourceGroup"));
}

const Weft::String& TestRenderer::TypeName()
{
    static const Weft::String name("Test/Renderer");
    return name;
}

const Weft::String& LookRenderer::TypeName()
{
    static const Weft::String name("Test/Look");
    return name;
}

void LookRenderer::render()
{
    const Weft::WidgetLookFeel& look = getLookNFeel();
    Weft::TargetRoot* root = d_window->getSystem();
    // Over it: the cursor is inside it (a captured window holds the mouse wherever the cursor is).
    const bool hover =
        root && root->getWindowContainingMouse() == d_window && d_window->isHit(root->getMouseCursor().getPosition());
    Weft::String state;
    if (d_window->isEffectiveDisabled())
        state = "Disabled";
    else if (d_window->isCapturedByThis())
        state = hover ? "Pushed" : "PushedOff";
    else
        state = hover ? "Hover" : "Normal";
    if (state != "Normal" && !look.isStateImageryPresent(state))
        state = "Normal";
    drawnState = state;
    look.getStateImagery(state).render(*d_window);
}

void LookRenderer::onLookNFeelAssigned()
{
    for (const Weft::String& event :
         {Weft::Window::EventMouseEnters(), Weft::Window::EventMouseLeaves(), Weft::Window::EventMouseMove(),
          Weft::Window::EventInputCaptureGained(), Weft::Window::EventInputCaptureLost(), Weft::Window::EventEnabled(),
          Weft::Window::EventDisabled()})
        d_connections.push_back(d_window->subscribeEvent(event,
                                                         [this](const Weft::EventArgs&)
                                                         {
                                                             d_window->invalidate();
                                                             return false;
                                                         }));
}

void LookRenderer::onLookNFeelUnassigned()
{
    for (Weft::Connection& connection : d_connections)
        connection->disconnect();
    d_connections.clear();
}

ScratchFolder::ScratchFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "weft-test-XXXXXX").string();
    d_path = ::mkdtemp(pattern.data());
}

ScratchFolder::~ScratchFolder()
{
    std::error_code ec;
    std::filesystem::remove_all(d_path, ec);
}

void ScratchFolder::write(const std::string& name, const std::string& content) const
{
    std::ofstream(d_path + "/" + name, std::ios::binary) << content;
}

void expectGuiException(const std::function<void()>& step, const char* exceptionName, const std::string& message)
{
    try
    {
        step();
        ADD_FAILURE() << "no exception";
    }
    catch (const Weft::Exception& e)
    {
        EXPECT_EQ(e.getName(), "Weft::" + Weft::String(exceptionName));
        if (message.empty())
            EXPECT_EQ(e.getMessage(), "");
        else
            EXPECT_EQ(e.getMessage().toUtf8().substr(0, message.size()), message);
    }
}

std::string pngHeader(uint32_t width, uint32_t height)
{
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes += char((v >> shift) & 0xFF);
    bytes += std::string("\x08\x06\0\0\0", 5);
    return bytes;
}

GuiTest::GuiTest()
{
    if (!Vela::PropertySystem::getSingletonPtr())
        d_engineProperties.reset(new Vela::PropertySystem());
    d_folder.write("fixture.png", pngHeader(64, 64));
    d_folder.write(
        "fixture.imageset",
        "<?xml version=\"1.0\" ?>\n"
        "<Imageset Name=\"Fixture\" Imagefile=\"fixture.png\" NativeHorzRes=\"1024\" NativeVertRes=\"768\">\n"
        "  <Image Name=\"Cell\" XPos=\"0\" YPos=\"0\" Width=\"16\" Height=\"16\" />\n"
        "  <Image Name=\"Glyph\" XPos=\"16\" YPos=\"0\" Width=\"8\" Height=\"12\" />\n"
        "  <Image Name=\"Bar\" XPos=\"0\" YPos=\"16\" Width=\"30\" Height=\"10\" YOffset=\"5\" />\n"
        "</Imageset>\n");
    d_folder.write(
        "fixture.font",
        "<?xml version=\"1.0\" ?>\n<Font Name=\"FixtureFont\" Filename=\"fixture.ttf\" Type=\"FontSystem\" />\n");
    d_folder.write("fixture.looknfeel", "<?xml version=\"1.0\" ?>\n<Weave>\n"
                                        "  <WidgetLook name=\"Fixture/Frame\">\n"
                                        "    <Property name=\"Alpha\" value=\"0.5\" />\n"
                                        "    <ImagerySection name=\"plain\" />\n"
                                        "  </WidgetLook>\n"
                                        "</Weave>\n");
    d_folder.write("fixture.scheme", "<?xml version=\"1.0\" ?>\n<GUIScheme Name=\"Fixture\">\n"
                                     "  <Imageset Name=\"Fixture\" Filename=\"fixture.imageset\" />\n"
                                     "  <Font Name=\"FixtureFont\" Filename=\"fixture.font\" />\n"
                                     "  <LookNFeel Filename=\"fixture.looknfeel\" />\n"
                                     "  <WindowAlias Alias=\"Fixture/Alias\" Target=\"Weft/FrameWindow\" />\n"
                                     "  <WeaveMapping WindowType=\"Fixture/Frame\" TargetType=\"Weft/FrameWindow\" "
                                     "Renderer=\"Test/Renderer\" LookNFeel=\"Fixture/Frame\" />\n"
                                     "</GUIScheme>\n");

    d_logger.reset(new CaptureLogger());
    d_renderer.reset(new Weft::NullRenderer(Weft::Size(1024, 768)));
    d_provider = new Weft::DefaultResourceProvider();
    d_provider->setResourceGroupDirectory("", Weft::String(d_folder.path()));
    d_system = &Weft::System::create(*d_renderer, d_renderer->getDefaultRenderingRoot(), d_provider);
    d_system->notifyDisplaySizeChanged(Weft::Size(1024, 768));
    Weft::FontManager::getSingleton().addFontFactory(&d_fontFactory);
    Weft::WindowRendererManager::getSingleton().addFactory(&d_rendererFactory);
    Weft::WindowRendererManager::getSingleton().addFactory(&d_lookRendererFactory);
    d_sheet = Weft::WindowManager::getSingleton().createWindow("DefaultWindow", "Root");
    d_system->setGUISheet(d_sheet);
}

void GuiTest::TearDown()
{
    // A test may have shut the system down itself.
    if (Weft::WindowManager* windows = Weft::WindowManager::getSingletonPtr())
    {
        windows->destroyAllWindows();
        windows->cleanDeadPool();
    }
}

GuiTest::~GuiTest()
{
    Weft::System::destroy();
    delete d_provider;
}

void GuiTest::record(Weft::Window& window, const std::vector<Weft::String>& events, bool handles, bool counts)
{
    for (const Weft::String& event : events)
        window.subscribeEvent(event,
                              [this, &window, event, handles, counts](const Weft::EventArgs& e)
                              {
                                  Weft::String line = window.getName() + ":" + event;
                                  if (counts)
                                      line += ":" + Weft::String(std::to_string(e.handled));
                                  fired.push_back(line);
                                  return handles;
                              });
}

void GuiTest::loadScheme()
{
    Weft::SchemeManager::getSingleton().create("fixture.scheme");
}

namespace
{
// One image section per state of a simple widget, stretched over the area its "FaceArea" property names.
std::string stateSection(const std::string& section, const std::string& image)
{
    return "    <ImagerySection name=\"" + section +
           "\"><ImageryComponent><Area><AreaProperty name=\"FaceArea\" /></Area>"
           "<Image imageset=\"DefaultLook\" image=\"" +
           image +
           "\" /><VertFormat type=\"Stretched\" /><HorzFormat type=\"Stretched\" /></ImageryComponent>"
           "</ImagerySection>\n";
}

std::string state(const std::string& name, const std::string& section)
{
    return "    <StateImagery name=\"" + name + "\"><Layer><Section section=\"" + section +
           "\" /></Layer></StateImagery>\n";
}

const char* const kFace =
    "    <PropertyDefinition name=\"FaceArea\" initialValue=\"{{0,0},{0,0},{1,0},{1,0}}\" redrawOnWrite=\"true\" />\n";
} // namespace

void GuiTest::loadDefaultLook()
{
    d_folder.write("defaultlook.png", pngHeader(64, 64));
    d_folder.write("defaultlook.imageset",
                   "<?xml version=\"1.0\" ?>\n"
                   "<Imageset Name=\"DefaultLook\" Imagefile=\"defaultlook.png\">\n"
                   "  <Image Name=\"FrameBack\" XPos=\"0\" YPos=\"0\" Width=\"16\" Height=\"16\" />\n"
                   "  <Image Name=\"Title\" XPos=\"16\" YPos=\"0\" Width=\"16\" Height=\"8\" />\n"
                   "  <Image Name=\"CloseNormal\" XPos=\"32\" YPos=\"0\" Width=\"8\" Height=\"8\" />\n"
                   "  <Image Name=\"CloseHover\" XPos=\"40\" YPos=\"0\" Width=\"8\" Height=\"8\" />\n"
                   "  <Image Name=\"ButtonNormal\" XPos=\"0\" YPos=\"16\" Width=\"8\" Height=\"8\" />\n"
                   "  <Image Name=\"ButtonHover\" XPos=\"8\" YPos=\"16\" Width=\"8\" Height=\"8\" />\n"
                   "  <Image Name=\"ButtonPushed\" XPos=\"16\" YPos=\"16\" Width=\"8\" Height=\"8\" />\n"
                   "  <Image Name=\"ButtonDisabled\" XPos=\"24\" YPos=\"16\" Width=\"8\" Height=\"8\" />\n"
                   "  <Image Name=\"EditNormal\" XPos=\"0\" YPos=\"24\" Width=\"8\" Height=\"8\" />\n"
                   "  <Image Name=\"EditDisabled\" XPos=\"8\" YPos=\"24\" Width=\"8\" Height=\"8\" />\n"
                   "  <Image Name=\"ListBack\" XPos=\"0\" YPos=\"32\" Width=\"8\" Height=\"8\" />\n"
                   "  <Image Name=\"ListSelection\" XPos=\"8\" YPos=\"32\" Width=\"8\" Height=\"8\" />\n"
                   "</Imageset>\n");
    std::string looks = "<?xml version=\"1.0\" ?>\n<Weave>\n";
    looks += "  <WidgetLook name=\"DefaultLook/Button\">\n" + std::string(kFace) +
             stateSection("normal", "ButtonNormal") + stateSection("hover", "ButtonHover") +
             stateSection("pushed", "ButtonPushed") + stateSection("disabled", "ButtonDisabled") +
             state("Normal", "normal") + state("Hover", "hover") + state("Pushed", "pushed") +
             state("Disabled", "disabled") + "  </WidgetLook>\n";
    looks += "  <WidgetLook name=\"DefaultLook/CloseButton\">\n" + std::string(kFace) +
             stateSection("normal", "CloseNormal") + stateSection("hover", "CloseHover") + state("Normal", "normal") +
             state("Hover", "hover") + "  </WidgetLook>\n";
    looks += "  <WidgetLook name=\"DefaultLook/FrameWindow\">\n" + std::string(kFace) +
             "    <PropertyDefinition name=\"ClientArea\" initialValue=\"{{0,4},{0,12},{1,-4},{1,-4}}\" />\n"
             "    <PropertyDefinition name=\"CloseButtonArea\" initialValue=\"{{1,-12},{0,2},{1,-4},{0,10}}\" "
             "layoutOnWrite=\"true\" />\n"
             "    <PropertyDefinition name=\"TitleArea\" initialValue=\"{{0,0},{0,0},{1,0},{0,12}}\" />\n"
             "    <PropertyDefinition name=\"ShowTitle\" initialValue=\"True\" redrawOnWrite=\"true\" />\n"
             "    <PropertyDefinition name=\"TitleColour\" initialValue=\"FF00FF00\" redrawOnWrite=\"true\" />\n"
             "    <NamedArea name=\"client\"><Area><AreaProperty name=\"ClientArea\" /></Area></NamedArea>\n"
             "    <Child type=\"DefaultLook/CloseButton\" nameSuffix=\"__auto_closebutton__\">"
             "<Area><AreaProperty name=\"CloseButtonArea\" /></Area><Property name=\"AlwaysOnTop\" value=\"True\" />"
             "</Child>\n" +
             stateSection("frame", "FrameBack") +
             "    <ImagerySection name=\"title\"><ColourProperty name=\"TitleColour\" /><ImageryComponent>"
             "<Area><AreaProperty name=\"TitleArea\" /></Area><Image imageset=\"DefaultLook\" image=\"Title\" />"
             "<VertFormat type=\"Stretched\" /><HorzFormat type=\"Stretched\" /></ImageryComponent>"
             "<TextComponent><Area><AreaProperty name=\"TitleArea\" /></Area><Text font=\"FixtureFont\" />"
             "</TextComponent></ImagerySection>\n"
             "    <StateImagery name=\"Normal\">\n"
             "      <Layer priority=\"1\"><Section section=\"title\" controlProperty=\"ShowTitle\" /></Layer>\n"
             "      <Layer><Section section=\"frame\" /></Layer>\n"
             "    </StateImagery>\n"
             "    <StateImagery name=\"Disabled\"><Layer><Section section=\"frame\"><Colour colour=\"80FFFFFF\" />"
             "</Section></Layer></StateImagery>\n"
             "  </WidgetLook>\n";
    looks += "  <WidgetLook name=\"DefaultLook/Editbox\">\n" + std::string(kFace) +
             stateSection("normal", "EditNormal") + stateSection("disabled", "EditDisabled") +
             state("Normal", "normal") + state("Disabled", "disabled") + "  </WidgetLook>\n";
    looks += "  <WidgetLook name=\"DefaultLook/Listbox\">\n" + std::string(kFace) +
             "    <PropertyDefinition name=\"SelectionMode\" initialValue=\"None\" redrawOnWrite=\"true\" />\n"
             "    <ImagerySection name=\"back\"><Colours topLeft=\"80FFFFFF\" topRight=\"80FFFFFF\" "
             "bottomLeft=\"80FFFFFF\" bottomRight=\"80FFFFFF\" /><ImageryComponent><Area><AreaProperty "
             "name=\"FaceArea\" /></Area><Image imageset=\"DefaultLook\" image=\"ListBack\" /><Colour "
             "colour=\"FFFF0000\" /><VertFormat type=\"Stretched\" /><HorzFormat type=\"Stretched\" />"
             "</ImageryComponent></ImagerySection>\n" +
             stateSection("selection", "ListSelection") +
             "    <StateImagery name=\"Normal\"><Layer><Section section=\"back\" /><Section section=\"selection\" "
             "controlProperty=\"SelectionMode\" controlValue=\"Single\" /></Layer></StateImagery>\n"
             "  </WidgetLook>\n";
    looks += "</Weave>\n";
    d_folder.write("defaultlook.looknfeel", looks);
    d_folder.write("defaultlook.scheme",
                   "<?xml version=\"1.0\" ?>\n<GUIScheme Name=\"DefaultLook\">\n"
                   "  <Imageset Name=\"Fixture\" Filename=\"fixture.imageset\" />\n"
                   "  <Imageset Name=\"DefaultLook\" Filename=\"defaultlook.imageset\" />\n"
                   "  <Font Name=\"FixtureFont\" Filename=\"fixture.font\" />\n"
                   "  <LookNFeel Filename=\"defaultlook.looknfeel\" />\n"
                   "  <WeaveMapping WindowType=\"DefaultLook/FrameWindow\" TargetType=\"Weft/FrameWindow\" "
                   "Renderer=\"Test/Look\" LookNFeel=\"DefaultLook/FrameWindow\" />\n"
                   "  <WeaveMapping WindowType=\"DefaultLook/Button\" TargetType=\"DefaultWindow\" "
                   "Renderer=\"Test/Look\" LookNFeel=\"DefaultLook/Button\" />\n"
                   "  <WeaveMapping WindowType=\"DefaultLook/CloseButton\" TargetType=\"DefaultWindow\" "
                   "Renderer=\"Test/Look\" LookNFeel=\"DefaultLook/CloseButton\" />\n"
                   "  <WeaveMapping WindowType=\"DefaultLook/Editbox\" TargetType=\"DefaultWindow\" "
                   "Renderer=\"Test/Look\" LookNFeel=\"DefaultLook/Editbox\" />\n"
                   "  <WeaveMapping WindowType=\"DefaultLook/Listbox\" TargetType=\"DefaultWindow\" "
                   "Renderer=\"Test/Look\" LookNFeel=\"DefaultLook/Listbox\" />\n"
                   "</GUIScheme>\n");
    Weft::SchemeManager::getSingleton().create("defaultlook.scheme");
}

} // namespace WeftTest
