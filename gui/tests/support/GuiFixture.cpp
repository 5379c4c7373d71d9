#include "GuiFixture.h"

#include "weft/FontManager.h"
#include "weft/Image.h"
#include "weft/Imageset.h"
#include "weft/ImagesetManager.h"
#include "weft/Scheme.h"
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
    d_folder.write("fixture.looknfeel",
                   "<?xml version=\"1.0\" ?>\n<Weave>\n"
                   "  <WidgetLook name=\"Fixture/Frame\">\n"
                   "    <Property name=\"Alpha\" value=\"0.5\" />\n"
                   "    <ImagerySection name=\"ignored\"><Property name=\"Alpha\" value=\"0.1\" /></ImagerySection>\n"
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
    Weft::FontManager::getSingleton().addFactory(new FixedFontFactory());
    Weft::WindowRendererManager::getSingleton().addFactory(&d_rendererFactory);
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

} // namespace WeftTest
