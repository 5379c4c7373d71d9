#include "vela/BaseRoot.h"
#include "vela/Exception.h"
#include "vela/ResourceBackgroundQueue.h"
#include "vela/ResourceGroupManager.h"
#include "vela/ResourceManager.h"
#include "vela/ScriptLoader.h"

#include "VelaLogCapture.h"

#include "plat/file.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

using namespace Vela;
namespace fs = std::filesystem;

namespace
{

class TestResource : public Resource
{
public:
    using Resource::Resource;
    std::atomic<int> loads{0};
    std::atomic<int> unloads{0};
    std::atomic<int> failuresLeft{0};

protected:
    void loadImpl() override
    {
        ++loads;
        std::this_thread::sleep_for(std::chrono::milliseconds(5)); // long enough for a second caller to arrive
        if (failuresLeft > 0)
        {
            --failuresLeft;
            VELA_EXCEPT(Exception::ERR_INTERNAL_ERROR, "load failed", "TestResource::loadImpl");
        }
    }
    void unloadImpl() override { ++unloads; }
    uint32_t calculateSize() const override { return 64; }
};

class TestManager : public ResourceManager
{
public:
    TestManager(const char* type, float order, StringVector patterns = {})
    {
        resourceType = TVelaName(type);
        loadingOrder = order;
        scriptPatterns = std::move(patterns);
    }
    void setCreateMissing(bool on) { createMissing = on; }
    void setRemoveOnUnload(bool on) { removeOnUnload = on; }
    void parseScript(DataStreamPtr& stream) override { parsed.push_back(stream->getAsString()); }
    void unloadUnreferencedResources(bool reloadableOnly) override
    {
        unloadOrder().push_back(loadingOrder);
        ResourceManager::unloadUnreferencedResources(reloadableOnly);
    }
    static std::vector<float>& unloadOrder()
    {
        static std::vector<float> order;
        return order;
    }
    std::vector<std::string> parsed;

protected:
    Resource* createImpl(const TVelaName& name, ResourceHandle handle, bool isManual, ManualResourceLoader* loader,
                         const NameValuePairList*) override
    {
        return new TestResource(this, name, handle, isManual, loader);
    }
};

TestResource& as(const ResourcePtr& r)
{
    return static_cast<TestResource&>(*r);
}

class Counter : public Resource::Listener
{
public:
    void backgroundLoadingComplete(Resource*) override { ++background; }
    void loadingComplete(Resource*) override { ++loaded; }
    void unloadingComplete(Resource*) override { ++unloaded; }
    int background = 0, loaded = 0, unloaded = 0;
};

} // namespace

TEST(ResourceTest, LoadRunsOnceAcrossThreads)
{
    TestManager manager("Test", 1);
    ResourcePtr r = manager.create(TVelaName("shared"));
    std::thread other([&] { r->load(); });
    r->load();
    other.join();
    EXPECT_EQ(as(r).loads, 1);
    EXPECT_TRUE(r->isLoaded());
    EXPECT_EQ(r->getSize(), 64u);
    r->touch();
    EXPECT_EQ(as(r).loads, 1);

    // A failed load leaves the resource unloaded and a waiting thread reports it.
    ResourcePtr failing = manager.create(TVelaName("failing"));
    as(failing).failuresLeft = 1;
    std::atomic<int> errors{0};
    std::thread waiter(
        [&]
        {
            try
            {
                failing->load();
            }
            catch (const Exception&)
            {
                ++errors;
            }
        });
    try
    {
        failing->load();
    }
    catch (const Exception&)
    {
        ++errors;
    }
    waiter.join();
    EXPECT_GE(errors.load(), 1);
    if (failing->isLoaded())
        EXPECT_EQ(as(failing).loads, 2) << "the waiter came late and loaded it again";
    else
        EXPECT_EQ(failing->getLoadingState(), Resource::LOADSTATE_UNLOADED);
    failing->load();
    EXPECT_TRUE(failing->isLoaded()) << "a later load tries again";
}

TEST(ResourceTest, UnloadReloadAndListeners)
{
    CapturedLog log;
    TestManager manager("Test", 1);
    ResourcePtr r = manager.create(TVelaName("res"));
    Counter counter;
    r->addListener(&counter);
    r->unload();
    EXPECT_EQ(as(r).unloads, 0) << "an unloaded resource does not unload";
    r->load();
    EXPECT_EQ(counter.loaded, 0) << "a foreground load fires nothing";
    r->reload();
    EXPECT_EQ(as(r).loads, 2);
    EXPECT_EQ(as(r).unloads, 1);
    EXPECT_EQ(counter.unloaded, 1);
    EXPECT_TRUE(log.collector().contains("载入Vela资源: 'res'"));
    EXPECT_TRUE(log.collector().contains("卸载Vela资源: 'res'"));

    ResourcePtr bg = manager.create(TVelaName("bg"));
    bg->setBackgroundLoaded(true);
    bg->addListener(&counter);
    bg->load(false);
    bg->touch();
    EXPECT_FALSE(bg->isLoaded());
    bg->load(true);
    EXPECT_TRUE(bg->isLoaded());
    EXPECT_EQ(counter.loaded, 1);
    EXPECT_EQ(counter.background, 0);

    ResourcePtr manual = manager.create(TVelaName("manual"), true);
    manual->load();
    EXPECT_TRUE(manual->isLoaded());
    EXPECT_EQ(as(manual).loads, 0);
    EXPECT_TRUE(log.collector().contains("WARNING: Test instance 'manual' was defined as manually loaded, but no "
                                         "manual loader was provided. This Resource will be lost if it has to be "
                                         "reloaded."));
}

TEST(ResourceTest, ManagerMapsAndErrors)
{
    TestManager manager("Test", 1);
    EXPECT_EQ(manager.create(TVelaName("a"))->getHandle(), 1u);
    EXPECT_EQ(manager.create(TVelaName("b"))->getHandle(), 2u);
    try
    {
        manager.create(TVelaName("A"));
        FAIL();
    }
    catch (const ItemIdentityException& e)
    {
        EXPECT_EQ(e.getDescription(), "Test Resource with the name a already exists.");
    }
    EXPECT_EQ(manager.getByHandle(1)->getName(), TVelaName("a"));
    EXPECT_TRUE(manager.createOrRetrieve(TVelaName("c")).second);
    EXPECT_FALSE(manager.createOrRetrieve(TVelaName("c")).second);

    ResourcePtr made = manager.load(TVelaName("new"));
    EXPECT_TRUE(made->isLoaded());
    manager.setCreateMissing(false);
    try
    {
        manager.load(TVelaName("unknown"));
        FAIL();
    }
    catch (const ItemIdentityException& e)
    {
        EXPECT_EQ(e.getDescription(), "找不到资源：[unknown]，资源类型：[Test]");
    }

    // Unreferenced resources go; one held elsewhere stays loaded and registered.
    manager.setRemoveOnUnload(true);
    manager.getByName(TVelaName("a"))->load();
    EXPECT_EQ(manager.getMemoryUsage(), 128u);
    manager.unloadUnreferencedResources(false);
    EXPECT_FALSE(manager.resourceExists(TVelaName("a")));
    EXPECT_TRUE(manager.resourceExists(TVelaName("new")));
    EXPECT_TRUE(made->isLoaded());
    EXPECT_FALSE(manager.resourceExists(ResourceHandle(1)));

    EXPECT_FALSE(manager.unloadUnreferenced(TVelaName("new")));
    EXPECT_FALSE(manager.resourceExists(TVelaName("b"))) << "unreferenced, so dropped even though not loaded";
    ResourcePtr d = manager.create(TVelaName("d"));
    d->load();
    d.setNull();
    EXPECT_TRUE(manager.unloadUnreferenced(TVelaName("d")));
    EXPECT_FALSE(manager.resourceExists(TVelaName("d")));

    manager.removeAll();
    EXPECT_FALSE(manager.resourceExists(TVelaName("new")));
    EXPECT_TRUE(made->isLoaded()) << "removal does not unload";
}

class GroupTest : public ::testing::Test
{
protected:
    GroupTest() : cwd(log.dir().path())
    {
        root.initialise("unused.log");
        touch("one/a.material", "a");
        touch("one/b.program", "b");
        touch("one/c.MATERIAL", "c");
        touch("two/d.material", "d");
        plat::flushPathCache();
    }
    ~GroupTest() override { root.shutdown(); }
    void touch(const std::string& relative, const std::string& content)
    {
        fs::create_directories(fs::path(log.dir().file(relative)).parent_path());
        std::ofstream(log.dir().file(relative)) << content;
    }

    CapturedLog log;
    ScopedCwd cwd;
    BaseRoot root;
};

TEST_F(GroupTest, ScriptsParseInLoadingOrderAndOnlyOnce)
{
    ResourceGroupManager groups;
    TestManager materials("Material", 100, {"*.material", "*.material"});
    TestManager programs("Program", 50, {"*.program"});
    TestManager same("Same", 100, {"*.program"});
    groups._registerScriptLoader(&materials);
    groups._registerScriptLoader(&programs);
    groups._registerScriptLoader(&same);

    std::vector<std::string> order;
    struct Listener : ResourceGroupListener
    {
        std::vector<std::string>* order;
        size_t count = 0;
        void resourceGroupScriptingStarted(size_t n) override { count = n; }
        void scriptParseStarted(const BaseResourceGroupManager::ArchiveIndexEntry& e) override
        {
            order->push_back(e.fileName.toString());
        }
        void scriptParseEnded(const TVelaName&) override {}
        void resourceGroupScriptingEnded() override {}
    } listener;
    listener.order = &order;
    groups.addResourceGroupListener(&listener);

    groups.addResourceLocation(TVelaName("one"), TVelaName("FileSystem"));
    groups.parseResourceGroupScripts();
    // "*.material" is listed twice; "c.MATERIAL" matches no pattern (case matters); equal orders keep
    // registration order.
    EXPECT_EQ(order, (std::vector<std::string>{"b.program", "a.material", "a.material", "b.program"}));
    EXPECT_EQ(listener.count, 4u);
    EXPECT_EQ(materials.parsed, (std::vector<std::string>{"a", "a"}));
    EXPECT_EQ(programs.parsed, (std::vector<std::string>{"b"}));

    order.clear();
    groups.parseResourceGroupScripts();
    EXPECT_TRUE(order.empty());
    groups.addResourceLocation(TVelaName("two"), TVelaName("FileSystem"));
    groups.parseResourceGroupScripts();
    EXPECT_EQ(order, (std::vector<std::string>{"d.material", "d.material"}));
    EXPECT_TRUE(log.collector().contains("Finished parsing scripts for resource group "));

    groups._unregisterScriptLoader(&materials);
    groups.removeResourceGroupListener(&listener);
}

TEST_F(GroupTest, ManagersByTypeAndUnloadOrder)
{
    ResourceGroupManager groups;
    TestManager a("A", 200), b("B", 100), c("C", 300);
    for (TestManager* m : {&a, &b, &c})
        groups._registerResourceManager(m->getResourceType(), m);
    EXPECT_EQ(groups._getResourceManager(TVelaName("B")), &b);
    try
    {
        groups._getResourceManager(TVelaName("Nope"));
        FAIL();
    }
    catch (const ItemIdentityException& e)
    {
        EXPECT_EQ(e.getDescription(), "Cannot locate resource manager for resource type 'Nope'");
    }
    {
        auto it = groups.getResourceManagerIterator(); // the lock was given back by the throw
    }
    TestManager::unloadOrder().clear();
    groups.unloadUnreferencedResources();
    EXPECT_EQ(TestManager::unloadOrder(), (std::vector<float>{300, 200, 100}));

    a.create(TVelaName("x"));
    groups.shutdownAll();
    EXPECT_FALSE(a.resourceExists(TVelaName("x")));
    groups._unregisterResourceManager(TVelaName("A"));
    EXPECT_THROW(groups._getResourceManager(TVelaName("A")), ItemIdentityException);
}

TEST_F(GroupTest, BackgroundTicketsCompleteWithTheirResponses)
{
    ResourceGroupManager groups;
    TestManager manager("Test", 1);
    groups._registerResourceManager(TVelaName("Test"), &manager);
    DefaultWorkQueue queue("Root");
    queue.startup();
    ResourceBackgroundQueue background(&queue);
    background.initialise();
    EXPECT_TRUE(background.isProcessComplete(12345));

    struct Listener : ResourceBackgroundQueue::Listener
    {
        void operationCompleted(BackgroundProcessTicket ticket, const ResourcePtr& result) override
        {
            done.emplace_back(ticket, result);
        }
        std::vector<std::pair<BackgroundProcessTicket, ResourcePtr>> done;
    } listener;
    Counter counter;
    ResourcePtr bg = manager.create(TVelaName("bg"));
    bg->setBackgroundLoaded(true);
    bg->addListener(&counter);

    BackgroundProcessTicket loadTicket =
        background.load(TVelaName("Test"), TVelaName("bg"), false, nullptr, nullptr, &listener);
    BackgroundProcessTicket silent = background.load(TVelaName("Test"), TVelaName("other"));
    BackgroundProcessTicket failing =
        background.load(TVelaName("Unknown"), TVelaName("x"), false, nullptr, nullptr, &listener);
    EXPECT_FALSE(background.isProcessComplete(loadTicket));
    queue.waitForAllRequests();
    EXPECT_TRUE(background.isProcessComplete(loadTicket));
    EXPECT_TRUE(background.isProcessComplete(silent));
    EXPECT_FALSE(background.isProcessComplete(failing)) << "a failed request stays outstanding";
    ASSERT_EQ(listener.done.size(), 1u);
    EXPECT_EQ(listener.done[0].first, loadTicket);
    EXPECT_EQ(listener.done[0].second, bg);
    EXPECT_TRUE(bg->isLoaded());
    EXPECT_EQ(counter.background, 1) << "told on the response thread that it loaded in the background";

    const ResourceHandle handle = manager.getByName(TVelaName("other"))->getHandle();
    BackgroundProcessTicket byHandle = background.unload(TVelaName("Test"), handle, &listener, true);
    queue.waitForAllRequests();
    EXPECT_TRUE(background.isProcessComplete(byHandle));
    EXPECT_FALSE(manager.resourceExists(handle));

    background.shutdown();
    groups._unregisterResourceManager(TVelaName("Test"));
}
