// Arbitrary bytes as one GUI resource file read by its loader: the first byte picks the kind (scheme, imageset,
// font, look-and-feel, layout or animations), the rest is the file. A fresh GUI system on the headless renderer
// serves each input from memory, next to a small image, imageset, font and look the document may name (the look
// mapped to a type drawn by a renderer of its states). Only GUI exceptions may come out; the windows made are
// stepped and drawn, and shutting the system down afterwards must find everything in order.
#include "../../engine/fuzz/CrtAllocator.h"

#include "weft/AnimationManager.h"
#include "weft/Exceptions.h"
#include "weft/Font.h"
#include "weft/FontManager.h"
#include "weft/ImagesetManager.h"
#include "weft/Logger.h"
#include "weft/ResourceProvider.h"
#include "weft/Scheme.h"
#include "weft/System.h"
#include "weft/WidgetLookFeel.h"
#include "weft/Window.h"
#include "weft/WindowFactory.h"
#include "weft/WindowManager.h"
#include "weft/WindowRenderer.h"
#include "weft/XMLHandler.h"
#include "weft/renderers/NullRenderer.h"

#include "vela/PropertySystem.h"

#include <cstdint>
#include <map>
#include <string>

using namespace Weft;

namespace
{

class SilentLogger : public Logger
{
public:
    void logEvent(const String&, LoggingLevel) override {}
    void setLogFilename(const String&, bool) override {}
};

// Files by name, from memory.
class MemoryProvider : public ResourceProvider
{
public:
    void loadRawDataContainer(const String& filename, RawDataContainer& output, const String&) override
    {
        auto it = files.find(filename.toUtf8());
        if (it == files.end())
            throw InvalidRequestException("MemoryProvider: no file '" + filename + "'", "fuzz", __LINE__);
        output.setData(it->second.data(), it->second.size());
    }
    size_t getResourceGroupFileNames(std::vector<String>&, const String&, const String&) override { return 0; }

    std::map<std::string, std::string> files;
};

// A font of 8-pixel glyphs without images.
class FuzzFont : public Font
{
public:
    FuzzFont(const String& name) : Font(name, "FontSystem", "none", "", false, 640, 480) { updateFont(); }

protected:
    void rasterise(utf32 start, utf32 end) const override
    {
        auto& map = const_cast<FuzzFont*>(this)->d_cp_map;
        for (utf32 cp = start; cp <= end; ++cp)
            map[utf16(cp)] = FontGlyph(8.0f);
    }
    void updateFont() override
    {
        d_ascender = 10;
        d_descender = -2;
        d_height = 14;
        d_cp_map.clear();
        setMaxCodepoint(0x2FF);
    }
    void writeXMLToStream_impl(XMLSerializer&) const override {}
};

class FuzzFontFactory : public FontFactory
{
public:
    FuzzFontFactory() : FontFactory("FontSystem") {}
    Font* create(const XMLAttributes& attributes) override { return new FuzzFont(attributes.getValueAsString("Name")); }
};

std::string pngHeader(uint32_t width, uint32_t height)
{
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    for (uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes += char((v >> shift) & 0xFF);
    bytes += std::string("\x08\x06\0\0\0", 5);
    return bytes;
}

// Draws the look's state imagery by the window's disabled flag.
class StateRenderer : public WindowRenderer
{
public:
    static const String& TypeName()
    {
        static const String name("Fuzz/State");
        return name;
    }
    explicit StateRenderer(const String& type) : WindowRenderer(type) {}
    void render() override
    {
        const WidgetLookFeel& look = getLookNFeel();
        const String state = d_window->isEffectiveDisabled() ? "Disabled" : "Normal";
        if (look.isStateImageryPresent(state))
            look.getStateImagery(state).render(*d_window);
    }
};

void load(unsigned kind, const String& file)
{
    switch (kind % 6)
    {
    case 0:
        SchemeManager::getSingleton().create(file);
        break;
    case 1:
        ImagesetManager::getSingleton().create(file);
        break;
    case 2:
        FontManager::getSingleton().create(file);
        break;
    case 3:
        WidgetLookManager::getSingleton().parseLookNFeelSpecification(file);
        break;
    case 5:
        AnimationManager::getSingleton().loadAnimationsFromXML(file);
        break;
    default:
        if (Window* root = WindowManager::getSingleton().loadWindowLayout(file))
        {
            System::getSingleton().setGUISheet(root);
            System::getSingleton().injectTimePulse(0.5f);
            System::getSingleton().renderGUI();
            WindowManager::getSingleton().destroyWindow(root);
        }
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Vela::PropertySystem* properties = new Vela::PropertySystem();
    static SilentLogger* logger = new SilentLogger();
    (void)properties;
    (void)logger;
    if (size == 0)
        return 0;

    MemoryProvider provider;
    provider.files["input.xml"] = std::string(reinterpret_cast<const char*>(data + 1), size - 1);
    provider.files["pic.png"] = pngHeader(16, 16);
    provider.files["known.imageset"] = "<Imageset Name=\"Known\" Imagefile=\"pic.png\">"
                                       "<Image Name=\"I\" XPos=\"0\" YPos=\"0\" Width=\"4\" Height=\"4\" /></Imageset>";
    provider.files["known.font"] = "<Font Name=\"KnownFont\" Filename=\"x\" Type=\"FontSystem\" />";
    provider.files["known.looknfeel"] =
        "<Weave><WidgetLook name=\"Known/Look\"><PropertyDefinition name=\"Face\" "
        "initialValue=\"{{0,0},{0,0},{1,0},{1,0}}\" /><ImagerySection name=\"s\"><ImageryComponent><Area>"
        "<AreaProperty name=\"Face\" /></Area><Image imageset=\"Known\" image=\"I\" /></ImageryComponent>"
        "</ImagerySection><StateImagery name=\"Normal\"><Layer><Section section=\"s\" /></Layer></StateImagery>"
        "</WidgetLook></Weave>";
    NullRenderer renderer;
    System& system = System::create(renderer, renderer.getDefaultRenderingRoot(), &provider);
    FuzzFontFactory fonts;
    FontManager::getSingleton().addFontFactory(&fonts);
    TplWindowRendererFactory<StateRenderer> states;
    WindowRendererManager::getSingleton().addFactory(&states);
    try
    {
        ImagesetManager::getSingleton().create("known.imageset");
        WidgetLookManager::getSingleton().parseLookNFeelSpecification("known.looknfeel");
        WindowFactoryManager::getSingleton().addWeaveWindowMapping("Known/Window", "DefaultWindow", "Known/Look",
                                                                   "Fuzz/State");
    }
    catch (const Exception&)
    {
    }
    try
    {
        load(data[0], "input.xml");
    }
    catch (const Exception&)
    {
    }
    system.renderGUI();
    System::destroy();
    return 0;
}
