#include "vela/Root.h"

#include "VelaLogCapture.h"

#include "vela/Codec.h"
#include "vela/DefaultHardwareBufferManager.h"
#include "vela/DynLib.h"
#include "vela/Exception.h"
#include "vela/HeadlessRenderSystem.h"
#include "vela/MovableObjectFactory.h"
#include "vela/Plugin.h"
#include "vela/RenderQueueInvocation.h"

#include "plat/clock.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

using namespace Vela;

namespace
{

// Notes every call of the root in one shared journal.
class JournalPlugin : public Plugin
{
public:
    JournalPlugin(const char* name, std::vector<String>& journal) : name(name), journal(journal) {}
    const TVelaName& getName() const override { return name; }
    void install() override { note("install"); }
    void initialise() override { note("initialise"); }
    void shutdown() override { note("shutdown"); }
    void uninstall() override { note("uninstall"); }
    bool executeCommand(const String& command, const String& argument, String*) override
    {
        note("command " + command + argument);
        return command == accepts;
    }

    String accepts;

private:
    void note(const String& what) { journal.push_back(name.toString() + " " + what); }
    TVelaName name;
    std::vector<String>& journal;
};

struct Listener : FrameListener
{
    Listener(const char* tag, std::vector<String>& journal) : tag(tag), journal(journal) {}
    bool frameStarted(const FrameEvent& e) override { return note("started", e); }
    bool frameRenderingQueued(const FrameEvent& e) override { return note("queued", e); }
    bool frameEnded(const FrameEvent& e) override { return note("ended", e); }
    bool note(const char* what, const FrameEvent& e)
    {
        journal.push_back(String(tag) + " " + what);
        last = e;
        if (onCall)
            onCall(what);
        return refuse != what;
    }

    const char* tag;
    std::vector<String>& journal;
    String refuse;
    FrameEvent last;
    std::function<void(const String&)> onCall;
};

struct TypeFactory : MovableObjectFactory
{
    explicit TypeFactory(const char* type, const char* category = "") : type(type), category(category) {}
    const TVelaName& getType() const override { return type; }
    const TVelaName& getCategory() const override { return category; }
    VelaObject* createObject(const TVelaName&) override { return nullptr; }
    MovableObject* createInstanceImpl(const TVelaName&, const NameValuePairList*) override { return nullptr; }
    TVelaName type, category;
};

template <class E>
void expectThrow(const std::function<void()>& f, const String& description, const String& source)
{
    try
    {
        f();
        ADD_FAILURE() << "no exception: " << description;
    }
    catch (const E& e)
    {
        EXPECT_EQ(e.getDescription(), description);
        EXPECT_EQ(e.getSource(), source);
    }
}

class RootTest : public ::testing::Test
{
protected:
    RootTest() : clockScope(clock) {}

    CapturedLog log;
    plat::ManualClock clock{1000};
    plat::ScopedClock clockScope;
    std::vector<String> journal;
};

TEST_F(RootTest, StartsWithTheVersionLines)
{
    Root root("", "", "");
    EXPECT_EQ(Root::getSingletonPtr(), &root);
    EXPECT_EQ(root.getVersion(), TVelaName("1.4.0 (Eihort)"));
    EXPECT_TRUE(log.collector().contains("*-*-* Vela Initialising"));
    EXPECT_TRUE(log.collector().contains("*-*-* Version 1.4.0 (Eihort)"));
    EXPECT_NE(Codec::getExtensions().size(), 0u);
    EXPECT_EQ(root.getStatistics().worstFPS, 999.0f);
    EXPECT_EQ(root.getStatistics().bestFrameTime, 999999u);
}

TEST_F(RootTest, NeedsARenderSystem)
{
    Root root("", "", "");
    EXPECT_EQ(root.getRenderSystemByName(TVelaName()), nullptr);
    expectThrow<InvalidStateException>([&] { root.initialise(false); },
                                       "Cannot initialise - no render system has been selected.", "Root::initialise");
    expectThrow<InvalidStateException>([&] { root.createRenderWindow("w", 8, 8, false); },
                                       "Cannot create window - no render system has been selected.",
                                       "Root::createRenderWindow");
    expectThrow<InvalidStateException>([&] { root.getRenderWindow("w"); },
                                       "Cannot create window - no render system has been selected.",
                                       "Root::getRenderWindow");
    expectThrow<InvalidStateException>([&] { root.destroyRenderWindow("w"); },
                                       "Cannot create window - no render system has been selected.",
                                       "Root::destroyRenderWindow");
    EXPECT_EQ(root.getErrorDescription(5), "");
}

TEST_F(RootTest, MovableObjectFactoriesAndTypeFlags)
{
    Root root("", "", "");
    // The built-in kinds are there from the start.
    EXPECT_TRUE(root.hasMovableObjectFactory(TVelaName("Entity")));
    EXPECT_TRUE(root.hasMovableObjectFactory(TVelaName("Light")));
    TypeFactory probe("Probe"), other("Probe"), light("Lamp", "Lamps");
    root.addMovableObjectFactory(&probe);
    EXPECT_TRUE(log.collector().contains("MovableObjectFactory for type 'Probe' registered."));
    expectThrow<ItemIdentityException>([&] { root.addMovableObjectFactory(&other); },
                                       "A factory of type 'Probe' already exists.", "Root::addMovableObjectFactory");
    EXPECT_EQ(root.getMovableObjectFactory(TVelaName("probe")), &probe);
    expectThrow<ItemIdentityException>([&] { root.getMovableObjectFactory(TVelaName("Nothing")); },
                                       "MovableObjectFactory of type Nothing does not exist",
                                       "Root::getMovableObjectFactory");
    root.addMovableObjectFactory(&light);
    std::vector<MovableObjectFactory*> lights;
    root.getMovableObjectFactoriesByCategory(lights, TVelaName("Lamps"));
    EXPECT_EQ(lights, std::vector<MovableObjectFactory*>{&light});
    root.removeMovableObjectFactory(&probe);
    EXPECT_FALSE(root.hasMovableObjectFactory(TVelaName("Probe")));
    root.removeMovableObjectFactory(&light);

    uint32_t expected = 1;
    for (int i = 0; i < 27; ++i, expected <<= 1)
        EXPECT_EQ(root._allocateNextMovableObjectTypeFlag(), expected);
    expectThrow<ItemIdentityException>([&] { root._allocateNextMovableObjectTypeFlag(); },
                                       "Cannot allocate a type flag since all the available flags have been used.",
                                       "Root::_allocateNextMovableObjectTypeFlag");
}

TEST_F(RootTest, RenderQueueInvocationSequences)
{
    Root root("", "", "");
    RenderQueueInvocationSequence* s = root.createRenderQueueInvocationSequence(TVelaName("RqisTestSequence"));
    EXPECT_EQ(root.getRenderQueueInvocationSequence(TVelaName("RqisTestSequence")), s);
    expectThrow<ItemIdentityException>([&] { root.createRenderQueueInvocationSequence(TVelaName("RqisTestSequence")); },
                                       "RenderQueueInvocationSequence with the name RqisTestSequence already exists.",
                                       "Root::createRenderQueueInvocationSequence");
    root.destroyRenderQueueInvocationSequence(TVelaName("RqisTestSequence"));
    root.destroyRenderQueueInvocationSequence(TVelaName("RqisTestSequence"));
    expectThrow<ItemIdentityException>([&] { root.getRenderQueueInvocationSequence(TVelaName("RqisTestSequence")); },
                                       "RenderQueueInvocationSequence with the name RqisTestSequence not found.",
                                       "Root::getRenderQueueInvocationSequence");
    root.createRenderQueueInvocationSequence(TVelaName("Kept")); // deleted with the root
}

TEST_F(RootTest, PluginLifeCycle)
{
    JournalPlugin early("early", journal), late("late", journal), stranger("stranger", journal);
    {
        Root root("", "", "");
        HeadlessRenderSystem rs;
        root.addRenderSystem(&rs);
        root.setRenderSystem(&rs);
        root.installPlugin(&early);
        EXPECT_EQ(journal, std::vector<String>{"early install"});
        EXPECT_TRUE(log.collector().contains("Installing plugin: early"));
        EXPECT_TRUE(log.collector().contains("Plugin successfully installed"));

        EXPECT_EQ(root.initialise(false), nullptr);
        EXPECT_EQ(journal.size(), 1u); // no window yet: initialised with the first one
        RenderWindow* first = root.createRenderWindow("main", 320, 200, false);
        RenderWindow* second = root.createRenderWindow("second", 64, 64, false);
        EXPECT_TRUE(first->isPrimary());
        EXPECT_FALSE(second->isPrimary());
        EXPECT_EQ(journal, (std::vector<String>{"early install", "early initialise"}));

        root.installPlugin(&late);
        EXPECT_EQ(journal.back(), "late initialise");

        log.collector().clear();
        root.uninstallPlugin(&stranger);
        EXPECT_TRUE(log.collector().contains("Uninstalling plugin: stranger"));
        EXPECT_TRUE(log.collector().contains("Plugin successfully uninstalled"));

        String error = "before: ";
        EXPECT_FALSE(root.executePluginCommand(&error, "reload", "all"));
        EXPECT_EQ(error, "before: 没有任何插件接受消息：reloadall");
        late.accepts = "reload";
        EXPECT_TRUE(root.executePluginCommand(nullptr, "reload", "all"));
        EXPECT_EQ(journal.back(), "late command reloadall");

        journal.clear();
        log.collector().clear();
    }
    // Shut down from the last installed to the first, then uninstalled the same way.
    EXPECT_EQ(journal, (std::vector<String>{"late shutdown", "early shutdown", "late uninstall", "early uninstall"}));
    EXPECT_TRUE(log.collector().contains("*-*-* Vela Shutdown"));
    EXPECT_EQ(Root::getSingletonPtr(), nullptr);
}

TEST_F(RootTest, UninstallShutsDownOnlyWhenInitialised)
{
    Root root("", "", "");
    JournalPlugin p("p", journal);
    root.installPlugin(&p);
    root.uninstallPlugin(&p);
    EXPECT_EQ(journal, (std::vector<String>{"p install", "p uninstall"}));
    EXPECT_TRUE(root.getInstalledPlugins().empty());
}

TEST_F(RootTest, PluginLibraries)
{
    Root root("", "", "");
    std::unique_ptr<DynLibManager> libraries;
    if (!DynLibManager::getSingletonPtr())
        libraries = std::make_unique<DynLibManager>();
    const String dir = VELA_TEST_PLUGIN_DIR;
    const TVelaName library(dir + "/VelaRootTestPlugin.dll");
    ::unsetenv("VELA_ROOT_TEST_PLUGIN");

    root.loadPlugin(library);
    EXPECT_STREQ(std::getenv("VELA_ROOT_TEST_PLUGIN"), "start;");
    root.unloadPlugin(TVelaName("not loaded.dll"));
    root.unloadPlugin(library);
    EXPECT_STREQ(std::getenv("VELA_ROOT_TEST_PLUGIN"), "start;stop;");
    EXPECT_EQ(DynLibManager::getSingleton().getLibraryCount(), 0u);

    // A library without a start function stays loaded until the plug-ins are unloaded.
    const TVelaName plain(dir + "/VelaTestPlugin.dll");
    expectThrow<ItemIdentityException>([&] { root.loadPlugin(plain); },
                                       "Cannot find symbol dllStartPlugin in library " + plain.toString(),
                                       "Root::loadPlugin");
    EXPECT_EQ(DynLibManager::getSingleton().getLibraryCount(), 1u);
    root.loadPlugin(library);
    root.unloadPlugins();
    EXPECT_STREQ(std::getenv("VELA_ROOT_TEST_PLUGIN"), "start;stop;start;stop;");
    EXPECT_EQ(DynLibManager::getSingleton().getLibraryCount(), 0u);
}

class FrameTest : public RootTest
{
protected:
    FrameTest() : root("", "", "")
    {
        root.addRenderSystem(&rs);
        root.setRenderSystem(&rs);
        root.initialise(false);
        window = root.createRenderWindow("main", 64, 64, false);
    }

    Root root;
    HeadlessRenderSystem rs;
    RenderWindow* window = nullptr;
};

TEST_F(FrameTest, ListenersInTheOrderAdded)
{
    Listener b("b", journal), a("a", journal);
    root.addFrameListener(&b);
    root.addFrameListener(&a);
    root.addFrameListener(&b);
    EXPECT_TRUE(root.renderOneFrame());
    EXPECT_EQ(journal, (std::vector<String>{"b started", "a started", "b queued", "a queued", "b ended", "a ended"}));
    EXPECT_EQ(root.getNextFrameNumber(), 1u);
    EXPECT_EQ(static_cast<HeadlessRenderWindow*>(window)->getSwapCount(), 1u);
}

TEST_F(FrameTest, RemovalTakesEffectAtTheNextEvent)
{
    Listener a("a", journal), b("b", journal);
    root.addFrameListener(&a);
    root.addFrameListener(&b);
    a.onCall = [&](const String& what)
    {
        if (what == "started")
            root.removeFrameListener(&b);
    };
    root.renderOneFrame();
    EXPECT_EQ(journal, (std::vector<String>{"a started", "b started", "a queued", "a ended"}));

    // Added and removed within a frame, added again before the next event: registered, called once.
    journal.clear();
    a.onCall = nullptr;
    root.addFrameListener(&b);
    root.removeFrameListener(&b);
    root.addFrameListener(&b);
    root._fireFrameStarted();
    EXPECT_EQ(journal, (std::vector<String>{"a started", "b started"}));
}

TEST_F(FrameTest, AListenerCanStopTheFrame)
{
    Listener a("a", journal);
    root.addFrameListener(&a);
    a.refuse = "started";
    rs.clearCalls();
    EXPECT_FALSE(root.renderOneFrame());
    EXPECT_EQ(root.getNextFrameNumber(), 1u);
    EXPECT_TRUE(rs.getCalls().empty()); // no render target touched

    a.refuse = "queued";
    EXPECT_FALSE(root.renderOneFrame());
    EXPECT_EQ(journal.back(), "a queued");

    // A refused end still lets the lent buffer copies age.
    a.refuse = "ended";
    HardwareBufferManager& buffers = HardwareBufferManager::getSingleton();
    struct : HardwareBufferLicensee
    {
        void licenseExpired(HardwareBuffer*) override { ++expired; }
        int expired = 0;
    } holder;
    HardwareVertexBufferSharedPtr source = buffers.createVertexBuffer(4, 4, HardwareBuffer::HBU_STATIC);
    buffers.allocateVertexBufferCopy(source, HardwareBufferManager::BLT_AUTOMATIC_RELEASE, &holder);
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(root.renderOneFrame());
    EXPECT_EQ(holder.expired, 1);
}

TEST_F(FrameTest, EventTimes)
{
    EXPECT_EQ(root.calculateEventTime(100, Root::FETT_ANY), 0.0f);
    EXPECT_FLOAT_EQ(root.calculateEventTime(116, Root::FETT_ANY), 0.016f);
    EXPECT_FLOAT_EQ(root.calculateEventTime(148, Root::FETT_ANY), 0.032f);

    root.setFrameSmoothingPeriod(0.1f);
    EXPECT_EQ(root.calculateEventTime(1000, Root::FETT_STARTED), 0.0f);
    EXPECT_FLOAT_EQ(root.calculateEventTime(1020, Root::FETT_STARTED), 0.020f);
    EXPECT_FLOAT_EQ(root.calculateEventTime(1060, Root::FETT_STARTED), 0.030f); // (1060 - 1000) / 2
    EXPECT_FLOAT_EQ(root.calculateEventTime(1130, Root::FETT_STARTED), 0.070f); // 1000 and 1020 are dropped

    // The frame-time variant passes the given time as the time since the last frame.
    Listener a("a", journal);
    root.addFrameListener(&a);
    clock.advanceMilliseconds(40);
    root.renderOneFrame(0.25f);
    EXPECT_EQ(a.last.timeSinceLastFrame, 0.25f);
}

TEST_F(FrameTest, StatisticsOncePerSecond)
{
    root.resetStatistics();
    for (int i = 0; i < 10; ++i)
    {
        clock.advanceMilliseconds(100);
        root.renderOneFrame();
    }
    EXPECT_EQ(root.getStatistics().bestFrameTime, 100u);
    EXPECT_EQ(root.getStatistics().worstFrameTime, 100u);
    EXPECT_EQ(root.getStatistics().lastFPS, 0.0f); // 1000 ms is not more than a second
    clock.advanceMilliseconds(100);
    root.renderOneFrame();
    EXPECT_FLOAT_EQ(root.getStatistics().lastFPS, 11.0f / 1100.0f * 1000.0f);
    EXPECT_FLOAT_EQ(root.getStatistics().avgFPS, root.getStatistics().lastFPS);
    EXPECT_EQ(root.getStatistics().worstFPS, root.getStatistics().lastFPS);
    for (int i = 0; i < 5; ++i)
    {
        clock.advanceMilliseconds(250);
        root.renderOneFrame();
    }
    EXPECT_FLOAT_EQ(root.getStatistics().lastFPS, 5.0f / 1250.0f * 1000.0f);
    EXPECT_FLOAT_EQ(root.getStatistics().avgFPS, (10.0f + 4.0f) / 2);
}

TEST_F(FrameTest, StartRenderingUntilEndIsQueued)
{
    Listener a("a", journal);
    root.addFrameListener(&a);
    int frames = 0;
    a.onCall = [&](const String& what)
    {
        if (what == "ended" && ++frames == 3)
            root.queueEndRendering();
    };
    root.startRendering();
    EXPECT_EQ(frames, 3);
}

TEST_F(RootTest, SavesTheConfiguration)
{
    ScratchDir dir;
    ScopedCwd cwd(dir.path());
    std::filesystem::create_directory("config");
    HeadlessRenderSystem rs;
    Root root("", "config\\vela.cfg", "log\\vela.log");
    root.addRenderSystem(&rs);
    root.setRenderSystem(&rs);
    rs.setConfigOption("Video Mode", "800 x 600");
    root.saveConfig();
    std::ifstream in("config/vela.cfg", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "Render System=Headless Rendering Subsystem\r\n\r\n[Headless Rendering Subsystem]\r\n"
                    "Full Screen=No\r\nVSync=No\r\nVideo Mode=800 x 600\r\n");

    log.collector().clear();
    root.logRenderSystemConfig();
    EXPECT_TRUE(log.collector().contains("[Headless Rendering Subsystem] as Active Renderer."));
    EXPECT_TRUE(log.collector().contains("Video Mode=800 x 600"));

    std::filesystem::remove_all("config");
    std::filesystem::create_directory("config");
    std::filesystem::create_directory("config/vela.cfg"); // a folder where the file should go
    expectThrow<IOException>([&] { root.saveConfig(); }, "Cannot create settings file.", "Root::saveConfig");
}

} // namespace
