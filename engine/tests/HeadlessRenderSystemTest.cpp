#include "vela/HeadlessRenderSystem.h"

#include "DDSFiles.h"
#include "VelaLogCapture.h"

#include "vela/DDSCodec.h"
#include "vela/DefaultHardwareBufferManager.h"
#include "vela/Exception.h"
#include "vela/Image.h"
#include "vela/Root.h"

#include "plat/clock.h"

#include <gtest/gtest.h>

#include <cctype>

using namespace Vela;

namespace
{

// A render texture of the tests: priority 2, notes its updates and swaps.
class NoteTarget : public RenderTarget
{
public:
    NoteTarget(const char* targetName, uint8_t p, std::vector<String>& journal) : journal(journal)
    {
        name = TVelaName(targetName);
        priority = p;
    }
    ~NoteTarget() override { journal.push_back("delete " + name.toString()); }
    void update(bool swap) override
    {
        journal.push_back("update " + name.toString());
        RenderTarget::update(swap);
    }
    void swapBuffers(bool) override { journal.push_back("swap " + name.toString()); }
    void writeContentsToFile(const String& fileName) override { journal.push_back("write " + fileName); }
    bool requiresTextureFlipping() const override { return true; }
    bool isPrimary() const override { return primary; }

    bool primary = false;
    std::vector<String>& journal;
};

TEST(HeadlessRenderSystemTest, OptionsWindowsAndBuffers)
{
    CapturedLog log;
    HeadlessRenderSystem rs;
    EXPECT_EQ(rs.getName(), "Headless Rendering Subsystem");
    EXPECT_TRUE(rs.getCapabilities()->hasCapability(RSC_TEXTURE_COMPRESSION_DXT));
    EXPECT_EQ(rs.validateConfigOptions(), "");
    rs.setConfigOption("Video Mode", "800 x 600");
    rs.setConfigOption("Colour Depth", "32");
    EXPECT_TRUE(log.collector().contains("Option named 'Colour Depth' does not exist."));
    EXPECT_EQ(rs.getConfigOptions().count("Colour Depth"), 0u);
    rs.setConfigOption("Video Mode", "wide");
    EXPECT_NE(rs.validateConfigOptions(), "");
    rs.setConfigOption("Video Mode", "800 x 600");

    EXPECT_EQ(HardwareBufferManager::getSingletonPtr(), nullptr);
    RenderWindow* window = rs.initialise(true, "Main");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getName(), TVelaName("Main"));
    EXPECT_EQ(window->getWidth(), 800u);
    EXPECT_EQ(window->getHeight(), 600u);
    EXPECT_EQ(rs.getRenderTarget("Main"), window);
    EXPECT_NE(HardwareBufferManager::getSingletonPtr(), nullptr);
    HardwareVertexBufferSharedPtr vb =
        HardwareBufferManager::getSingleton().createVertexBuffer(12, 3, HardwareBuffer::HBU_STATIC_WRITE_ONLY);
    EXPECT_TRUE(vb->isSystemMemory());
    vb.setNull();

    NameValuePairList where{{"left", "10"}, {"top", "20"}};
    RenderWindow* second = rs.createRenderWindow("Tool", 64, 32, false, &where);
    uint32_t w, h, depth;
    int left, top;
    second->getMetrics(w, h, depth, left, top);
    EXPECT_EQ((std::vector<int>{int(w), int(h), int(depth), left, top}), (std::vector<int>{64, 32, 32, 10, 20}));
    rs.shutdown();
    EXPECT_EQ(rs.getRenderTarget("Main"), nullptr);
    EXPECT_EQ(HardwareBufferManager::getSingletonPtr(), nullptr);
    EXPECT_TRUE(log.collector().contains("Render Target 'Main' Average FPS: 0 Best FPS: 0 Worst FPS: 999"));
}

TEST(HeadlessRenderSystemTest, RecordsWhatItIsAskedToDraw)
{
    HeadlessRenderSystem rs;
    using Call = HeadlessRenderSystem::Call;
    Matrix4 view = Matrix4::IDENTITY;
    view[0][3] = 5.0f;
    auto* viewport = reinterpret_cast<Viewport*>(0x1000);

    IndexData indices;
    indices.indexCount = 36;
    VertexData vertices;
    vertices.vertexCount = 24;
    RenderOperation op;
    op.vertexData = &vertices;
    op.indexData = &indices;

    rs._beginGeometryCount();
    rs._beginFrame();
    rs._setViewport(viewport);
    rs._setViewMatrix(view);
    rs._setCullingMode(CULL_ANTICLOCKWISE);
    rs.clearFrameBuffer(3);
    rs.setCurrentPassIterationCount(3);
    rs._render(op);
    rs.setCurrentPassIterationCount(1);
    rs._render(op);
    op.operationType = RenderOperation::OT_TRIANGLE_STRIP;
    op.useIndexes = false;
    rs._render(op);
    rs._endFrame();

    const std::vector<Call>& calls = rs.getCalls();
    std::vector<Call::Kind> kinds;
    for (const Call& c : calls)
        kinds.push_back(c.kind);
    EXPECT_EQ(kinds,
              (std::vector<Call::Kind>{Call::BEGIN_FRAME, Call::SET_VIEWPORT, Call::VIEW_MATRIX, Call::CULLING_MODE,
                                       Call::CLEAR, Call::RENDER, Call::RENDER, Call::RENDER, Call::END_FRAME}));
    EXPECT_EQ(calls[1].viewport, viewport);
    EXPECT_EQ(rs._getViewport(), viewport);
    EXPECT_EQ(calls[2].matrix, view);
    EXPECT_EQ(calls[3].value, uint32_t(CULL_ANTICLOCKWISE));
    EXPECT_EQ(calls[5].indexCount, 36u);
    EXPECT_EQ(calls[5].vertexCount, 24u);
    EXPECT_EQ(calls[7].operationType, RenderOperation::OT_TRIANGLE_STRIP);
    // 36 indices three times (108 / 3 faces), 36 once (12 faces), a strip of 24 vertices (22 faces).
    EXPECT_EQ(rs._getFaceCount(), 36u + 12u + 22u);
    EXPECT_EQ(rs._getBatchCount(), 3u + 1u + 1u);
    EXPECT_EQ(rs._getVertexCount(), 72u);

    rs._setWorldMatrices(&view, 1);
    EXPECT_EQ(rs.getCalls().back().matrix, Matrix4::IDENTITY);

    uint32_t packed = 0;
    rs.convertColourValue(ColourValue(1, 0, 0, 1), &packed);
    EXPECT_EQ(packed, 0xFFFF0000u);
}

TEST(HeadlessRenderSystemTest, TargetsUpdateInPriorityOrder)
{
    std::vector<String> journal;
    {
        HeadlessRenderSystem rs;
        auto* window = new NoteTarget("a window", 4, journal);
        auto* texture = new NoteTarget("z texture", 2, journal);
        auto* hidden = new NoteTarget("hidden", 2, journal);
        window->primary = true;
        rs.attachRenderTarget(*window);
        rs.attachRenderTarget(*texture);
        rs.attachRenderTarget(*hidden);
        hidden->setActive(false);
        // A second target under a taken name joins the update order but not the registry.
        auto* twin = new NoteTarget("z texture", 4, journal);
        rs.attachRenderTarget(*twin);
        EXPECT_EQ(rs.getRenderTarget("z texture"), texture);

        rs._updateAllRenderTargets(false);
        rs._swapAllRenderTargetBuffers(false);
        EXPECT_EQ(journal, (std::vector<String>{"update z texture", "update a window", "update z texture",
                                                "swap z texture", "swap a window", "swap z texture"}));
        journal.clear();
        rs.destroyRenderTarget(twin);
        EXPECT_EQ(rs.getRenderTarget("z texture"), texture);
        journal.clear();
    }
    // The others go in registry order (the names' table order); the primary window last whatever its name.
    ASSERT_EQ(journal.size(), 3u);
    EXPECT_EQ(journal.back(), "delete a window");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "delete z texture"), 1);
}

TEST(HeadlessRenderSystemTest, TargetStatisticsAndListeners)
{
    plat::ManualClock clock(5000);
    plat::ScopedClock scope(clock);
    CapturedLog log;
    std::vector<String> journal;
    Root root("", "", "");
    NoteTarget target("stats", 2, journal);
    EXPECT_EQ(target.getWorstFPS(), 999.0f);
    EXPECT_EQ(target.getBestFrameTime(), 999999.0f);
    for (int i = 0; i < 10; ++i)
    {
        clock.advanceMilliseconds(100);
        target.update(false);
    }
    EXPECT_EQ(target.getBestFrameTime(), 100.0f);
    EXPECT_EQ(target.getWorstFrameTime(), 100.0f);
    EXPECT_EQ(target.getLastFPS(), 0.0f);
    clock.advanceMilliseconds(100);
    target.update(false);
    EXPECT_FLOAT_EQ(target.getLastFPS(), 10.0f);
    EXPECT_FLOAT_EQ(target.getAverageFPS(), 10.0f);

    struct Adder : RenderTargetListener
    {
        RenderTarget* target = nullptr;
        int updates = 0;
        void preRenderTargetUpdate(const RenderTargetEvent& e) override
        {
            ++updates;
            EXPECT_EQ(e.source, target);
            try
            {
                target->addListener(this);
                ADD_FAILURE();
            }
            catch (const RuntimeAssertionException& ex)
            {
                EXPECT_EQ(ex.getDescription(), "mIteringListener");
                EXPECT_EQ(ex.getSource(), "RenderTarget::addListener");
            }
        }
    } adder;
    adder.target = &target;
    target.addListener(&adder);
    target.update(false);
    EXPECT_EQ(adder.updates, 1);
    target.removeListener(&adder);

    const String written = target.writeContentsToTimestampedFile("shot_", ".png");
    // shot_ MMDDYYYY _ HHMMSS and milliseconds .png
    ASSERT_EQ(written.size(), 5u + 8 + 1 + 9 + 4) << written;
    EXPECT_EQ(written.substr(0, 5), "shot_");
    EXPECT_EQ(written[13], '_');
    EXPECT_EQ(written.substr(23), ".png");
    for (size_t i : {5u, 12u, 14u, 22u})
        EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(written[i]))) << written;
    EXPECT_EQ(journal.back(), "write " + written);
    EXPECT_THROW(target.getCustomAttribute(TVelaName("WINDOW"), nullptr), InvalidParametersException);
}

// Without DXT texture compression the DDS codec expands compressed data even when not asked to.
TEST(HeadlessRenderSystemTest, DDSFollowsTheCompressionCapability)
{
    Root root("", "", "");
    HeadlessRenderSystem rs;
    root.addRenderSystem(&rs);
    root.setRenderSystem(&rs);
    const std::vector<uint8_t> file = ddsfiles::build(ddsfiles::compressed("DXT1", 4, 4), ddsfiles::solidDXT1(0xF800));
    auto load = [&]
    {
        DataStreamPtr stream = ddsfiles::streamOf(file);
        Image image;
        image.load(stream);
        return image.getFormat();
    };
    EXPECT_EQ(load(), PF_DXT1);
    rs.getMutableCapabilities().unsetCapability(RSC_TEXTURE_COMPRESSION_DXT);
    EXPECT_EQ(load(), PF_A8R8G8B8);
}

TEST(HeadlessRenderSystemTest, PluginInstallsTheSystem)
{
    HeadlessRenderSystemPlugin plugin; // outlives the root, which uninstalls it
    Root root("", "", "");
    root.installPlugin(&plugin);
    ASSERT_NE(plugin.getRenderSystem(), nullptr);
    EXPECT_EQ(root.getRenderSystemByName(TVelaName(HeadlessRenderSystem::NAME)), plugin.getRenderSystem());
    EXPECT_EQ(plugin.getName(), TVelaName("Headless RenderSystem"));
}

TEST(HeadlessRenderSystemTest, EventListeners)
{
    HeadlessRenderSystem rs;
    struct Note : RenderSystem::Listener
    {
        std::vector<String> events;
        void eventOccurred(const String& name, const NameValuePairList*) override { events.push_back(name); }
    } a, b;
    rs.addListener(&a);
    rs.addListener(&b);
    rs.addListener(&a);
    rs.fireEvent("DeviceRestored");
    EXPECT_EQ(a.events.size(), 2u);
    rs.removeListener(&a);
    rs.fireEvent("DeviceLost");
    EXPECT_EQ(a.events.size(), 2u);
    EXPECT_EQ(b.events, (std::vector<String>{"DeviceRestored", "DeviceLost"}));
}

} // namespace
