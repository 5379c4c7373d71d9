// Looked windows on the headless renderer: loading a layout of 200 windows drawn from a look (goal: under
// 20 ms), and laying out and drawing a tree of 1,000 such windows every frame (goal: under 2 ms a frame).
#include "weft/ImagesetManager.h"
#include "weft/Logger.h"
#include "weft/ResourceProvider.h"
#include "weft/System.h"
#include "weft/WidgetLookFeel.h"
#include "weft/Window.h"
#include "weft/WindowFactory.h"
#include "weft/WindowManager.h"
#include "weft/WindowRenderer.h"
#include "weft/renderers/NullRenderer.h"

#include "vela/PropertySystem.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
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

class MemoryProvider : public ResourceProvider
{
public:
    void loadRawDataContainer(const String& filename, RawDataContainer& output, const String&) override
    {
        const std::string& bytes = files.at(filename.toUtf8());
        output.setData(bytes.data(), bytes.size());
    }
    size_t getResourceGroupFileNames(std::vector<String>&, const String&, const String&) override { return 0; }
    std::map<std::string, std::string> files;
};

// Draws the look's "Normal" state.
class NormalRenderer : public WindowRenderer
{
public:
    static const String& TypeName()
    {
        static const String name("Bench/Normal");
        return name;
    }
    explicit NormalRenderer(const String& type) : WindowRenderer(type) {}
    void render() override { getLookNFeel().getStateImagery("Normal").render(*d_window); }
};

std::string pngHeader()
{
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x40\0\0\0\x40\x08\x06\0\0\0", 29);
    return bytes;
}

// A running GUI with a look of two layers (a framed background and a tinted face) mapped to "Bench/Panel".
class LookedGui
{
public:
    LookedGui() : properties(new Vela::PropertySystem()), logger(new SilentLogger())
    {
        provider.files["bench.png"] = pngHeader();
        provider.files["bench.imageset"] =
            "<Imageset Name=\"Bench\" Imagefile=\"bench.png\"><Image Name=\"Back\" Width=\"16\" Height=\"16\" />"
            "<Image Name=\"Face\" XPos=\"16\" Width=\"16\" Height=\"16\" /></Imageset>";
        provider.files["bench.looknfeel"] =
            "<Weave><WidgetLook name=\"Bench/Panel\">"
            "<PropertyDefinition name=\"FaceArea\" initialValue=\"{{0,2},{0,2},{1,-2},{1,-2}}\" />"
            "<PropertyDefinition name=\"Tint\" initialValue=\"FFC0C0C0\" />"
            "<ImagerySection name=\"back\"><ImageryComponent><Area><AreaProperty name=\"UnifiedAreaRect\" /></Area>"
            "<Image imageset=\"Bench\" image=\"Back\" /><VertFormat type=\"Stretched\" />"
            "<HorzFormat type=\"Stretched\" /></ImageryComponent></ImagerySection>"
            "<ImagerySection name=\"face\"><ColourProperty name=\"Tint\" /><ImageryComponent><Area>"
            "<AreaProperty name=\"FaceArea\" /></Area><Image imageset=\"Bench\" image=\"Face\" />"
            "<VertFormat type=\"Stretched\" /><HorzFormat type=\"Stretched\" /></ImageryComponent></ImagerySection>"
            "<StateImagery name=\"Normal\"><Layer priority=\"1\"><Section section=\"face\" /></Layer>"
            "<Layer><Section section=\"back\" /></Layer></StateImagery>"
            "</WidgetLook></Weave>";
        std::string layout = "<GUILayout><Window Type=\"Bench/Panel\" Name=\"Top\">";
        for (int i = 0; i < 199; ++i)
            layout += "<Window Type=\"Bench/Panel\" Name=\"Top/" + std::to_string(i) +
                      "\"><Property Name=\"UnifiedAreaRect\" Value=\"{{0," + std::to_string(i % 20 * 10) + "},{0," +
                      std::to_string(i / 20 * 10) + "},{0," + std::to_string(i % 20 * 10 + 10) + "},{0," +
                      std::to_string(i / 20 * 10 + 10) + "}}\" /><Property Name=\"Text\" Value=\"item\" /></Window>";
        layout += "</Window></GUILayout>";
        provider.files["bench.layout"] = layout;

        System::create(renderer, renderer.getDefaultRenderingRoot(), &provider);
        system().notifyDisplaySizeChanged(Size(1000, 1000));
        WindowRendererManager::getSingleton().addFactory(&factory);
        ImagesetManager::getSingleton().create("bench.imageset");
        WidgetLookManager::getSingleton().parseLookNFeelSpecification("bench.looknfeel");
        WindowFactoryManager::getSingleton().addWeaveWindowMapping("Bench/Panel", "DefaultWindow", "Bench/Panel",
                                                                   "Bench/Normal");
        sheet = WindowManager::getSingleton().createWindow("DefaultWindow", "Root");
        system().setGUISheet(sheet);
    }
    ~LookedGui() { System::destroy(); }

    System& system() { return System::getSingleton(); }

    Window* sheet = nullptr;
    MemoryProvider provider;

private:
    std::unique_ptr<Vela::PropertySystem> properties;
    std::unique_ptr<SilentLogger> logger;
    NullRenderer renderer{Size(1000, 1000)};
    TplWindowRendererFactory<NormalRenderer> factory;
};

void LoadLayoutOf200Windows(benchmark::State& state)
{
    LookedGui gui;
    WindowManager& wm = WindowManager::getSingleton();
    for (auto _ : state)
    {
        Window* top = wm.loadWindowLayout("bench.layout");
        state.PauseTiming();
        wm.destroyWindow(top);
        wm.cleanDeadPool();
        state.ResumeTiming();
    }
}
BENCHMARK(LoadLayoutOf200Windows)->Unit(benchmark::kMillisecond);

void LayOutAndDraw1000Windows(benchmark::State& state)
{
    LookedGui gui;
    WindowManager& wm = WindowManager::getSingleton();
    // Ten panels of a hundred items.
    for (int p = 0; p < 10; ++p)
    {
        Window* panel = wm.createWindow("Bench/Panel", "P" + String(std::to_string(p)));
        gui.sheet->addChildWindow(panel);
        panel->setArea(URect(UDim(0, p * 100.0f), UDim(0, 0), UDim(0, p * 100.0f + 100), UDim(1, 0)));
        for (int i = 0; i < 99; ++i)
        {
            Window* item = wm.createWindow("Bench/Panel", panel->getName() + "/" + String(std::to_string(i)));
            panel->addChildWindow(item);
            item->setArea(URect(UDim(0, 0), UDim(0, i * 10.0f), UDim(1, 0), UDim(0, i * 10.0f + 10)));
        }
    }
    for (auto _ : state)
    {
        gui.sheet->notifyScreenAreaChanged(true);
        gui.sheet->invalidate(true);
        gui.system().renderGUI();
    }
}
BENCHMARK(LayOutAndDraw1000Windows)->Unit(benchmark::kMillisecond);

} // namespace
