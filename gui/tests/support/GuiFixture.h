// The GUI on the headless renderer, over a scratch folder of tiny resource files: a PNG, an imageset, a font,
// a look-and-feel file and a scheme. Tests that need a running GUI derive from GuiTest.
#pragma once

#include "weft/Font.h"
#include "weft/Logger.h"
#include "weft/ResourceProvider.h"
#include "weft/System.h"
#include "weft/UDim.h"
#include "weft/Vector.h"
#include "weft/Window.h"
#include "weft/WindowRenderer.h"
#include "weft/renderers/NullRenderer.h"

#include "vela/PropertySystem.h"

#include "plat/clock.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

// Readable failure messages for the value types.
namespace Weft
{
inline void PrintTo(const Vector2& v, std::ostream* os)
{
    *os << "(" << v.d_x << ", " << v.d_y << ")";
}
inline void PrintTo(const Size& s, std::ostream* os)
{
    *os << s.d_width << " x " << s.d_height;
}
inline void PrintTo(const Rect& r, std::ostream* os)
{
    *os << "(" << r.d_left << ", " << r.d_top << ") - (" << r.d_right << ", " << r.d_bottom << ")";
}
inline void PrintTo(const UDim& u, std::ostream* os)
{
    *os << "{" << u.d_scale << ", " << u.d_offset << "}";
}
inline void PrintTo(const UVector2& u, std::ostream* os)
{
    PrintTo(u.d_x, os);
    *os << ",";
    PrintTo(u.d_y, os);
}
// String is a container too; print it as text.
inline void PrintTo(const String& s, std::ostream* os)
{
    *os << '"' << s.toUtf8() << '"';
}
} // namespace Weft

namespace WeftTest
{

// Keeps every line logged through the GUI's logger.
class CaptureLogger : public Weft::Logger
{
public:
    CaptureLogger() { setLoggingLevel(Weft::Insane); }
    void logEvent(const Weft::String& message, Weft::LoggingLevel level) override
    {
        lines.emplace_back(message.toUtf8(), level);
    }
    void setLogFilename(const Weft::String&, bool) override {}
    bool contains(const std::string& text) const;
    size_t count(const std::string& text) const;

    std::vector<std::pair<std::string, Weft::LoggingLevel>> lines;
};

// A font whose every glyph is the fixture imageset's "Glyph" image with an advance of 8 pixels.
class FixedFont : public Weft::Font
{
public:
    FixedFont(const Weft::String& name, const Weft::String& file, const Weft::String& group);
    int rasterised = 0;

protected:
    void rasterise(Weft::utf32 start, Weft::utf32 end) const override;
    void updateFont() override;
    void writeXMLToStream_impl(Weft::XMLSerializer& xml) const override;
};

class FixedFontFactory : public Weft::FontFactory
{
public:
    FixedFontFactory() : FontFactory("FontSystem") {}
    Weft::Font* create(const Weft::XMLAttributes& attributes) override;
};

// A window renderer that draws nothing; the looks of the fixture name it.
class TestRenderer : public Weft::WindowRenderer
{
public:
    static const Weft::String& TypeName();
    explicit TestRenderer(const Weft::String& type) : WindowRenderer(type, "Window") {}
    void render() override { ++renders; }
    int renders = 0;
};

// Draws a window of a look by the state rule of buttons: "Disabled" when it or an ancestor is disabled; else,
// while it holds the input capture, "Pushed" with the cursor over it and "PushedOff" without; else "Hover" with
// the cursor over it and "Normal" without. A state the look lacks falls back to "Normal". It redraws the window when
// one of these changes.
class LookRenderer : public Weft::WindowRenderer
{
public:
    static const Weft::String& TypeName();
    explicit LookRenderer(const Weft::String& type) : WindowRenderer(type, "Window") {}
    void render() override;
    void onLookNFeelAssigned() override;
    void onLookNFeelUnassigned() override;
    // The state the last render drew.
    Weft::String drawnState;

private:
    std::vector<Weft::Connection> d_connections;
};

class ScratchFolder
{
public:
    ScratchFolder();
    ~ScratchFolder();
    const std::string& path() const { return d_path; }
    void write(const std::string& name, const std::string& content) const;

private:
    std::string d_path;
};

// The bytes of a PNG header of the given size (enough for the headless renderer).
std::string pngHeader(uint32_t width, uint32_t height);

// Runs the step and expects it to throw the GUI exception of the given name ("InvalidRequestException"), whose
// message starts with the given text (an empty text asks for an empty message).
void expectGuiException(const std::function<void()>& step, const char* exceptionName, const std::string& message);

class GuiTest : public ::testing::Test
{
protected:
    GuiTest();
    ~GuiTest() override;
    // Destroys every window while the test's own members (which handlers may use) still exist.
    void TearDown() override;

    Weft::System& system() { return *d_system; }
    Weft::NullRenderer& renderer() { return *d_renderer; }
    Weft::DefaultResourceProvider& provider() { return *d_provider; }
    CaptureLogger& log() { return *d_logger; }
    plat::ManualClock& clock() { return d_clock; }
    // Loads the fixture scheme (imageset "Fixture", font "FixtureFont", look "Fixture/Frame").
    void loadScheme();
    // Loads the "DefaultLook" scheme: the imageset "DefaultLook" and the mapped types "DefaultLook/FrameWindow"
    // (with a close button), "DefaultLook/Button", "DefaultLook/Editbox" and "DefaultLook/Listbox", drawn by
    // LookRenderer.
    void loadDefaultLook();
    Weft::Window& sheet() { return *d_sheet; }
    // Records "window:event" in fired for each named event of the window, in the order they fire; with counts,
    // "window:event:handled count". The subscribers report the event handled only when told to.
    void record(Weft::Window& window, const std::vector<Weft::String>& events, bool handles = false,
                bool counts = false);
    std::vector<Weft::String> fired;

    ScratchFolder d_folder;
    plat::ManualClock d_clock{1000000};
    plat::ScopedClock d_clockScope{d_clock};

private:
    std::unique_ptr<Vela::PropertySystem> d_engineProperties;
    std::unique_ptr<CaptureLogger> d_logger;
    std::unique_ptr<Weft::NullRenderer> d_renderer;
    Weft::DefaultResourceProvider* d_provider;
    Weft::System* d_system = nullptr;
    Weft::Window* d_sheet = nullptr;
    Weft::TplWindowRendererFactory<TestRenderer> d_rendererFactory;
    Weft::TplWindowRendererFactory<LookRenderer> d_lookRendererFactory;
    FixedFontFactory d_fontFactory;
};

} // namespace WeftTest
