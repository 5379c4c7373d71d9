// The GUI over a tree of 1,110 windows (10 panels of 10 groups of 10 items under the sheet) on the headless
// renderer: looking windows up by their path names, firing a window event heard by four subscribers of the
// global event set, and injecting mouse moves that cross the tree.
#include "weft/GlobalEventSet.h"
#include "weft/Logger.h"
#include "weft/System.h"
#include "weft/Window.h"
#include "weft/WindowManager.h"
#include "weft/renderers/NullRenderer.h"

#include "vela/PropertySystem.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

using namespace Weft;

namespace
{

class SilentLogger : public Logger
{
public:
    void logEvent(const String&, LoggingLevel) override {}
    void setLogFilename(const String&, bool) override {}
};

// A running GUI with the tree; one per benchmark.
class Tree
{
public:
    Tree() : properties(new Vela::PropertySystem()), logger(new SilentLogger())
    {
        System::create(renderer, renderer.getDefaultRenderingRoot());
        system().notifyDisplaySizeChanged(Size(1000, 1000));
        WindowManager& wm = WindowManager::getSingleton();
        Window* sheet = wm.createWindow("DefaultWindow", "Root");
        system().setGUISheet(sheet);
        // Panels side by side, groups stacked in a panel, items side by side in a group: every item has its own
        // 10 x 10 square of the screen.
        for (int p = 0; p < 10; ++p)
        {
            Window* panel = add(*sheet, "Root/P" + std::to_string(p), p * 100.0f, 0, 100, 1000);
            for (int g = 0; g < 10; ++g)
            {
                Window* group =
                    add(*panel, panel->getName().toUtf8() + "/G" + std::to_string(g), 0, g * 100.0f, 100, 100);
                for (int i = 0; i < 10; ++i)
                {
                    Window* item =
                        add(*group, group->getName().toUtf8() + "/I" + std::to_string(i), i * 10.0f, 0, 10, 100);
                    items.push_back(item);
                    names.push_back(item->getName());
                }
            }
        }
    }
    ~Tree() { System::destroy(); }

    System& system() { return System::getSingleton(); }

    std::vector<Window*> items;
    std::vector<String> names;

private:
    static Window* add(Window& parent, const std::string& name, float x, float y, float w, float h)
    {
        Window* window = WindowManager::getSingleton().createWindow("DefaultWindow", String(name));
        parent.addChildWindow(window);
        window->setArea(UVector2(UDim(0, x), UDim(0, y)), UVector2(UDim(0, w), UDim(0, h)));
        return window;
    }

    std::unique_ptr<Vela::PropertySystem> properties;
    std::unique_ptr<SilentLogger> logger;
    NullRenderer renderer{Size(1000, 1000)};
};

// The goal: under 150 ns per lookup.
void BM_LookupByPathName(benchmark::State& state)
{
    Tree tree;
    WindowManager& wm = WindowManager::getSingleton();
    size_t i = 0;
    for (auto _ : state)
    {
        Window* found = wm.getWindow(tree.names[(i += 379) % tree.names.size()]);
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_LookupByPathName);

// The goal: under 500 ns per event.
void BM_FireEventToFourGlobalSubscribers(benchmark::State& state)
{
    Tree tree;
    int heard = 0;
    for (int s = 0; s < 4; ++s)
        GlobalEventSet::getSingleton().subscribeEvent("Window/Clicked",
                                                      [&heard](const EventArgs&)
                                                      {
                                                          ++heard;
                                                          return false;
                                                      });
    Window& window = *tree.items[123];
    const String name("Clicked");
    const String space("Window");
    WindowEventArgs args(&window);
    for (auto _ : state)
    {
        args.handled = 0;
        window.fireEvent(name, args, space);
    }
    benchmark::DoNotOptimize(heard);
    if (heard != int(state.iterations()) * 4)
        state.SkipWithError("the subscribers did not all hear every event");
}
BENCHMARK(BM_FireEventToFourGlobalSubscribers);

// The goal: under 2 us per move; each step moves the cursor to another item, so the window under the mouse,
// its enter and leave notifications and a mouse-move event come with every move.
void BM_InjectedMouseMoves(benchmark::State& state)
{
    Tree tree;
    System& system = tree.system();
    system.injectMousePosition(5, 5);
    const float steps[] = {13, 17, 101, -97, 230, -250, 7};
    size_t i = 0;
    for (auto _ : state)
    {
        const float dx = steps[i % 7];
        const float dy = steps[(i + 3) % 7];
        ++i;
        benchmark::DoNotOptimize(system.injectMouseMove(dx, dy));
    }
}
BENCHMARK(BM_InjectedMouseMoves)->Iterations(100000);

} // namespace
