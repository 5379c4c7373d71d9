// Dynamic libraries: one load per name, symbols, unloading, the ".dll" names of the system's heritage, and
// the failure text.
#include "VelaLogCapture.h"

#include "vela/DynLib.h"
#include "vela/Exception.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace Vela;

namespace
{

const std::string kDir = VELA_TEST_PLUGIN_DIR;

// Whether the system holds the module now (asked without loading it).
bool resident(const std::string& path)
{
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle)
        dlclose(handle);
    return handle != nullptr;
}

int countLines(const MessageCollector& collector, const std::string& text)
{
    auto messages = collector.messages();
    return int(std::count_if(messages.begin(), messages.end(), [&](const LoggedMessage& m) { return m.text == text; }));
}

class DynLibTest : public ::testing::Test
{
protected:
    CapturedLog log;
    const std::string soPath = kDir + "/VelaTestPlugin.so";
};

TEST_F(DynLibTest, ANameLoadsOnceAndUnloadsWithItsLastUse)
{
    DynLibManager manager;
    EXPECT_EQ(DynLibManager::getSingletonPtr(), &manager);
    const std::string name = kDir + "/VelaTestPlugin.dll";
    DynLib* first = manager.load(name);
    DynLib* second = manager.load(name);
    EXPECT_EQ(first, second);
    EXPECT_EQ(countLines(log.collector(), "Loading library " + name), 1);
    EXPECT_TRUE(resident(soPath));

    auto answer = reinterpret_cast<int (*)()>(first->getSymbol("velaTestPluginAnswer"));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);
    EXPECT_EQ(first->getSymbol("noSuchSymbol"), nullptr);

    // Loaded once: one unload lets the system drop it.
    manager.unload(first);
    EXPECT_EQ(manager.getLibraryCount(), 0u);
    EXPECT_EQ(countLines(log.collector(), "Unloading library " + name), 1);
    EXPECT_FALSE(resident(soPath));
}

TEST_F(DynLibTest, TheManagerUnloadsWhatIsLeftWhenItGoes)
{
    {
        DynLibManager manager;
        manager.load(soPath);
        EXPECT_TRUE(resident(soPath));
    }
    EXPECT_FALSE(resident(soPath));
    EXPECT_EQ(DynLibManager::getSingletonPtr(), nullptr);
    EXPECT_EQ(countLines(log.collector(), "Unloading library " + soPath), 1);
}

TEST_F(DynLibTest, ABareNameIsFoundInTheCurrentFolderWhateverItsCase)
{
    ScopedCwd cwd(kDir);
    EXPECT_EQ(DynLib::systemFileName("velatestplugin.DLL"), "./VelaTestPlugin.so");
    EXPECT_EQ(DynLib::systemFileName("libm.so.6"), "libm.so.6");
    DynLibManager manager;
    DynLib* library = manager.load("velatestplugin.DLL");
    EXPECT_NE(library->getSymbol("velaTestPluginAnswer"), nullptr);
}

TEST_F(DynLibTest, AMissingLibraryThrowsAndIsNotKept)
{
    DynLibManager manager;
    const std::string name = kDir + "/NoSuchPlugin.dll";
    try
    {
        manager.load(name);
        FAIL();
    }
    catch (const InternalErrorException& e)
    {
        const std::string prefix = "Could not load dynamic library " + name + ".  System Error: ";
        EXPECT_EQ(e.getDescription().rfind(prefix, 0), 0u);
        EXPECT_GT(e.getDescription().size(), prefix.size());
        EXPECT_EQ(e.getSource(), "DynLib::load");
        EXPECT_EQ(e.getFile(), "VelaDynLib");
        EXPECT_EQ(e.getLine(), 80);
    }
    EXPECT_EQ(manager.getLibraryCount(), 0u);
}

} // namespace
