// The GUI on the headless renderer, over a scratch folder of tiny resource files: a PNG, an imageset, a font,
// a look-and-feel file and a scheme. Tests that need a running GUI derive from GuiTest.
#pragma once

#include "weft/Font.h"
#include "weft/Logger.h"
#include "weft/ResourceProvider.h"
#include "weft/System.h"
#include "weft/WindowRenderer.h"
#include "weft/renderers/NullRenderer.h"

#include "vela/PropertySystem.h"

#include "plat/clock.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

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
    Weft::Window& sheet() { return *d_sheet; }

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
};

} // namespace WeftTest
