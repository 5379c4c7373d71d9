// The engine brought up the way the display layer does it, on the headless render system: base root and
// resource configuration, root, render system, restored settings, window, frames, shutdown.
#include "vela/Root.h"

#include "DDSFiles.h"
#include "VelaLogCapture.h"

#include "vela/BaseRoot.h"
#include "vela/Exception.h"
#include "vela/HeadlessRenderSystem.h"
#include "vela/Image.h"
#include "vela/LogManager.h"
#include "vela/Plugin.h"
#include "vela/ResourceBackgroundQueue.h"
#include "vela/WorkQueue.h"

#include "plat/clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

using namespace Vela;

namespace
{

void writeFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Notes the root's calls and the log lines around them in one journal.
class Journal : public LogListener, public FrameListener
{
public:
    void messageLogged(const String& message, LogMessageLevel, bool, const String&) override
    {
        if (message.rfind("*-*-*", 0) == 0)
            lines.push_back(message);
    }
    bool frameStarted(const FrameEvent&) override { return note("started"); }
    bool frameRenderingQueued(const FrameEvent&) override { return note("queued"); }
    bool frameEnded(const FrameEvent&) override { return note("ended"); }
    bool note(const String& what)
    {
        lines.push_back(what);
        return true;
    }
    std::vector<String> lines;
};

class ModulePlugin : public Plugin
{
public:
    explicit ModulePlugin(Journal& journal) : journal(journal) {}
    const TVelaName& getName() const override
    {
        static const TVelaName name("Module");
        return name;
    }
    void install() override { journal.note("install"); }
    void initialise() override { journal.note("initialise"); }
    void shutdown() override { journal.note("shutdown"); }
    void uninstall() override { journal.note("uninstall"); }

private:
    Journal& journal;
};

// Answers requests of type 7 with the request's number doubled.
struct Doubler : WorkQueue::RequestHandler, WorkQueue::ResponseHandler
{
    WorkQueue::Response* handleRequest(const WorkQueue::Request* request, const WorkQueue*) override
    {
        return new WorkQueue::Response(const_cast<WorkQueue::Request*>(request), true,
                                       Any(*request->getData().get<int>() * 2));
    }
    void handleResponse(const WorkQueue::Response* response, const WorkQueue*) override
    {
        answers.push_back(*response->getData().get<int>());
    }
    std::vector<int> answers;
};

class EngineStartTest : public ::testing::Test
{
protected:
    EngineStartTest() : cwd(dir.path())
    {
        std::filesystem::create_directories("config");
        std::filesystem::create_directories("log");
        std::filesystem::create_directories("media/textures");
        writeFile("config/resources.cfg", "[General]\nFileSystem=media\nFileSystem=media/textures\n");
        writeFile("config/vela.cfg", "Render System=Headless Rendering Subsystem\nMipmap Bias=0.5\nNum "
                                     "Mipmaps=\n\n[Headless Rendering Subsystem]\nVideo Mode=800 x 600\n"
                                     "Full Screen=No\n\n[Direct3D9 Rendering Subsystem]\nFSAA=4\n");
        ddsfiles::Header notFound;
        notFound.width = notFound.height = 1;
        const std::vector<uint8_t> dds = ddsfiles::build(notFound, {0x10, 0x20, 0x30, 0xFF});
        writeFile("media/textures/TEX_NOT_FOUND.dds", std::string(dds.begin(), dds.end()));
    }

    ScratchDir dir;
    ScopedCwd cwd;
};

TEST_F(EngineStartTest, HeadlessStartFramesAndShutdown)
{
    Journal journal;
    ModulePlugin module(journal);
    HeadlessRenderSystemPlugin renderer;

    createBaseRoot("log/Vela.log");
    LogManager::getSingleton().getDefaultLog()->addListener(&journal);
    BaseRoot::getSingleton().parseResourceFile(TVelaName("config/resources.cfg"));
    {
        Root root("", "config\\vela.cfg", "log\\vela.log");
        EXPECT_EQ(journal.lines, (std::vector<String>{"*-*-* Vela Initialising", "*-*-* Version 1.4.0 (Eihort)"}));
        root.installPlugin(&renderer);
        root.installPlugin(&module);

        ASSERT_TRUE(root.restoreConfig());
        EXPECT_EQ(root.getRenderSystem(), renderer.getRenderSystem());
        EXPECT_EQ(root.getRenderSystem()->getConfigOptions()["Video Mode"].currentValue, "800 x 600");
        EXPECT_EQ(root.getMipmapBias(), 0.0f);
        EXPECT_EQ(root.getDefaultMipmapCount(), -1);

        EXPECT_EQ(root.initialise(false), nullptr);
        EXPECT_TRUE(root.isInitialised());
        EXPECT_EQ(journal.lines.back(), "install");
        RenderWindow* window = root.createRenderWindow("Main", 800, 600, false);
        root.createRenderWindow("Second", 64, 64, false);
        EXPECT_TRUE(window->isPrimary());
        EXPECT_EQ(std::count(journal.lines.begin(), journal.lines.end(), "initialise"), 1);

        // The work queue "Root" runs: an answer made on its worker thread arrives with a frame.
        auto* queue = dynamic_cast<DefaultWorkQueueBase*>(root.getWorkQueue());
        ASSERT_NE(queue, nullptr);
        EXPECT_EQ(queue->getName(), "Root");
        EXPECT_EQ(queue->getResponseProcessingTimeLimit(), 10u);
        Doubler doubler;
        WorkQueue::HandlerHolderPtr channel = queue->createHandlerHolder();
        channel->requestHandler = &doubler;
        channel->responseHandler = &doubler;
        ASSERT_NE(queue->addRequest(channel.get(), 7, nullptr, Any(21)), 0u);
        for (int i = 0; i < 5000 && doubler.answers.empty(); ++i)
        {
            root.renderOneFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(doubler.answers, std::vector<int>{42});

        // The background queue's channel is up: its tickets complete with the frames as well.
        struct : ResourceBackgroundQueue::Listener
        {
            void operationCompleted(BackgroundProcessTicket, const ResourcePtr&) override { ++done; }
            int done = 0;
        } completed;
        ResourceBackgroundQueue::getSingleton().initialiseAllResourceGroups(&completed);
        for (int i = 0; i < 5000 && completed.done == 0; ++i)
        {
            root.renderOneFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(completed.done, 1);

        // Three frames: each gives started, queued and ended; a response queued before them arrives in the
        // first frame's end.
        ASSERT_NE(queue->addRequest(channel.get(), 7, nullptr, Any(50), 0, 0, true), 0u);
        journal.lines.clear();
        root.addFrameListener(&journal);
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_TRUE(root.renderOneFrame());
            if (i == 0)
            {
                EXPECT_EQ(doubler.answers.back(), 100);
            }
        }
        EXPECT_EQ(journal.lines, (std::vector<String>{"started", "queued", "ended", "started", "queued", "ended",
                                                      "started", "queued", "ended"}));
        root.removeFrameListener(&journal);

        // A missing picture is the stand-in DDS file, decoded as DDS whatever the name's extension.
        Image image;
        image.load("missing/shot.png");
        EXPECT_EQ(image.getFormat(), PF_A8R8G8B8);
        EXPECT_EQ(image.getData()[0], 0x10);

        root.saveConfig();
        EXPECT_EQ(readFile("config/vela.cfg"),
                  "Render System=Headless Rendering Subsystem\r\n\r\n[Headless Rendering Subsystem]\r\n"
                  "Full Screen=No\r\nVSync=No\r\nVideo Mode=800 x 600\r\n");

        journal.lines.clear();
        root.shutdown();
        EXPECT_EQ(journal.lines, (std::vector<String>{"shutdown", "*-*-* Vela Shutdown"}));
        EXPECT_FALSE(root.isInitialised());
        EXPECT_EQ(queue->addRequest(channel.get(), 7, nullptr, Any(1)), 0u); // shut down: refused
        channel.setNull();
        journal.lines.clear();
        LogManager::getSingleton().getDefaultLog()->removeListener(&journal);
    }
    // The destructor shut down once more (nothing left to stop), uninstalled the plug-ins and ended the base root.
    EXPECT_EQ(journal.lines, (std::vector<String>{"shutdown", "uninstall"}));
    EXPECT_EQ(BaseRoot::getSingletonPtr(), nullptr);
    EXPECT_EQ(Root::getSingletonPtr(), nullptr);
    EXPECT_NE(readFile("log/Vela.log").find("*-*-* Vela Shutdown"), std::string::npos);
}

TEST_F(EngineStartTest, StepListsNameWhatIsLeftToLaterSubsystems)
{
    std::vector<String> pending;
    for (const auto* list : {&Root::constructionSteps(), &Root::shutdownSteps(), &Root::destructionSteps()})
        for (const Root::Step& step : *list)
            if (step.pending)
                pending.push_back(step.name);
    EXPECT_EQ(Root::constructionSteps().front().name, String("base root"));
    EXPECT_EQ(Root::constructionSteps().back().name, String("start-up log"));
    EXPECT_EQ(Root::shutdownSteps().back().name, String("shut-down log"));
    EXPECT_EQ(Root::destructionSteps().front().name, String("shutdown"));
    EXPECT_EQ(Root::destructionSteps().back().name, String("base root"));
    EXPECT_FALSE(pending.empty());
}

TEST_F(EngineStartTest, RestoringTheSettings)
{
    CapturedLog log;
    struct Case
    {
        const char* text;
        bool restored;
        float bias;
        int mipmaps;
        const char* videoMode;
    } cases[] = {
        {"Render System=Headless Rendering Subsystem\nMipmap Bias=-2\nNum Mipmaps=3\n", true, -2.0f, 3, "1024 x 768"},
        {"Render System=Headless Rendering Subsystem\nMipmap Bias=0.5\n", true, 0.0f, -1, "1024 x 768"},
        {"Render System=Headless Rendering Subsystem\nMipmap Bias=half\nNum Mipmaps=\n", true, 0.0f, -1, "1024 x 768"},
        // The options of a known section are applied even when the chosen system is not installed.
        {"Render System=Direct3D9 Rendering Subsystem\n\n[Headless Rendering Subsystem]\nVideo Mode=640 x 480\n", false,
         0.0f, -1, "640 x 480"},
        // Blanks around "=" belong to the key and the value: no such option.
        {"Render System=Headless Rendering Subsystem\n[Headless Rendering Subsystem]\nVideo Mode = 640 x 480\n", true,
         0.0f, -1, "1024 x 768"},
        {"Render System=\n", false, 0.0f, -1, "1024 x 768"},
    };
    for (const Case& c : cases)
    {
        writeFile("config/vela.cfg", c.text);
        HeadlessRenderSystemPlugin renderer;
        Root root("", "config\\vela.cfg", "log\\vela.log");
        root.installPlugin(&renderer);
        EXPECT_EQ(root.restoreConfig(), c.restored) << c.text;
        EXPECT_EQ(root.getRenderSystem(), c.restored ? renderer.getRenderSystem() : nullptr) << c.text;
        EXPECT_EQ(root.getMipmapBias(), c.bias) << c.text;
        EXPECT_EQ(root.getDefaultMipmapCount(), c.mipmaps) << c.text;
        EXPECT_EQ(renderer.getRenderSystem()->getConfigOptions()["Video Mode"].currentValue, c.videoMode) << c.text;
    }
    EXPECT_TRUE(log.collector().contains("Option named 'Video Mode ' does not exist."));

    std::filesystem::remove("config/vela.cfg");
    {
        Root root("", "config\\vela.cfg", "log\\vela.log");
        EXPECT_FALSE(root.restoreConfig());
    }
    Root root("", "", "");
    EXPECT_TRUE(root.restoreConfig()); // no file name: nothing to read
}

TEST_F(EngineStartTest, PluginListFile)
{
    CapturedLog log;
    Root root("", "", "");
    const String dir = VELA_TEST_PLUGIN_DIR;
    ::unsetenv("VELA_ROOT_TEST_PLUGIN");
    writeFile("config/plugins.cfg", "PluginFolder=" + dir + "\nPlugin=VelaRootTestPlugin.dll\nPlugin=Nothing.dll\n");
    // The folder gets a backslash; a library that cannot be loaded stops the list.
    EXPECT_THROW(root.loadPlugins(TVelaName("config/plugins.cfg")), Exception);
    EXPECT_STREQ(std::getenv("VELA_ROOT_TEST_PLUGIN"), "start;");
    EXPECT_TRUE(log.collector().contains("Loading library " + dir + "\\VelaRootTestPlugin.dll"));

    root.loadPlugins(TVelaName("config/none.cfg"));
    EXPECT_TRUE(log.collector().contains("config/none.cfg not found, automatic plugin loading disabled."));
}

} // namespace
