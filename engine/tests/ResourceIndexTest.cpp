#include "vela/BaseResourceGroupManager.h"
#include "vela/BaseRoot.h"
#include "vela/ConfigFile.h"
#include "vela/Exception.h"
#include "vela/StringUtil.h"
#include "vela/VemrixCodec.h"

#include "PackageWriter.h"
#include "VelaLogCapture.h"

#include "plat/file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

using namespace Vela;
namespace fs = std::filesystem;

namespace
{

std::string readAll(const DataStreamPtr& stream)
{
    std::string out(stream->size(), '\0');
    out.resize(stream->read(out.data(), out.size()));
    return out;
}

void touch(const std::string& path, const std::string& content)
{
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

DataStreamPtr textStream(const std::string& text)
{
    auto* stream = new MemoryDataStream(text.size());
    std::memcpy(stream->getPtr(), text.data(), text.size());
    return DataStreamPtr(stream);
}

bool logged(CapturedLog& log, const std::string& text)
{
    for (const LoggedMessage& m : log.collector().messages())
        if (m.text == text)
            return true;
    return false;
}

} // namespace

TEST(ConfigFileTest, Format)
{
    using Settings = std::vector<std::pair<std::string, std::string>>;
    const struct
    {
        const char* what;
        std::string text;
        bool trim;
        std::string section;
        Settings expected;
    } cases[] = {
        {"empty file", "", true, "", {}},
        {"trimmed", "Key =  V\n", true, "", {{"Key", "V"}}},
        {"untrimmed", "Key =  V\n", false, "", {{"Key ", "  V"}}},
        {"runs of separators", "a==b\nc:\t d\n", true, "", {{"a", "b"}, {"c", "d"}}},
        {"no value", "a=\n", true, "", {{"a", ""}}},
        {"comments and plain lines", "#x=1\n@y=2\nplain\n\nk=v\n", true, "", {{"k", "v"}}},
        {"CRLF line ends", "a=1\r\nb=2\r\n", true, "", {{"a", "1"}, {"b", "2"}}},
        {"sections", "u=0\n[s]\nx=1\n[]\nv=2\n[s]\ny=3\n", true, "s", {{"x", "1"}, {"y", "3"}}},
        {"empty header reopens the unnamed", "u=0\n[s]\nx=1\n[]\nv=2\n", true, "", {{"u", "0"}, {"v", "2"}}},
        {"repeated key in order", "k=3\nk=1\nk=2\n", true, "", {{"k", "3"}, {"k", "1"}, {"k", "2"}}},
    };
    for (const auto& c : cases)
    {
        ConfigFile config;
        config.load(textStream(c.text), "\t:=", c.trim);
        Settings got;
        for (auto it = config.getSettingsIterator(c.section); it.hasMoreElements(); it.moveNext())
            got.emplace_back(it.peekNextKey(), it.peekNextValue());
        EXPECT_EQ(got, c.expected) << c.what;
    }
}

TEST(ConfigFileTest, LookupsAndSections)
{
    ConfigFile config;
    config.load(textStream("k=3\nk=1\n[b]\nx=1\n[a]\ny=2\n"));
    EXPECT_EQ(config.getSetting("k"), "3");
    EXPECT_EQ(config.getMultiSetting("k"), (StringVector{"3", "1"}));
    EXPECT_EQ(config.getSetting("missing"), "");
    EXPECT_EQ(config.getSetting("x", "nope"), "");
    EXPECT_TRUE(config.getMultiSetting("x", "nope").empty());

    std::vector<std::string> order;
    for (auto it = config.getSectionIterator(); it.hasMoreElements(); it.moveNext())
        order.push_back(it.peekNextKey());
    EXPECT_EQ(order, (std::vector<std::string>{"", "a", "b"}));

    ConfigFile copy(config);
    config.clear();
    EXPECT_EQ(copy.getSetting("y", "a"), "2");

    try
    {
        config.getSettingsIterator("none");
        FAIL();
    }
    catch (const ItemIdentityException& e)
    {
        EXPECT_EQ(e.getDescription(), "Cannot find section none");
        EXPECT_EQ(e.getLine(), 233);
    }
    try
    {
        copy.load(TVelaName("/no/such/file.cfg"));
        FAIL();
    }
    catch (const FileNotFoundException& e)
    {
        EXPECT_EQ(e.getDescription(), "'/no/such/file.cfg' file not found!");
    }
    EXPECT_EQ(copy.getSetting("y", "a"), "2") << "a failed load keeps what was there";
}

// A resources.cfg with two folders and a file package, read by the base root.
class ResourceIndexTest : public ::testing::Test
{
protected:
    ResourceIndexTest() : cwd(log.dir().path())
    {
        log.log().setThreshold(0);
        root.initialise("unused.log");
        VemrixCodec& codec = VemrixCodec::getSingleton();
        touch(path("Media/Models/Hero.MESH"), "first hero");
        touch(path("Media/Models/sub/only.txt"), "deep");
        touch(path("media2/hero.mesh"), "second hero");
        touch(path("media2/other.txt"), "other");
        std::string pack = packageBytes(codec, {{"packed.txt", "from package", 0},
                                                {"broken.txt", "will be damaged", 0},
                                                {"other.txt", "package other", 2}});
        pack[10 + 12] ^= 0x40; // inside "broken.txt"
        fs::create_directories(path("data"));
        writeFile(path("data/pack.pak"), pack);
        touch(path("config/resources.cfg"), "# resources\n"
                                            "[Bootstrap]\n"
                                            "FileSystem=media\\models,recursive\n"
                                            "FileSystem=Media2\n"
                                            "FilePackage=DATA/pack.pak\n");
        plat::flushPathCache(); // the files were written behind the platform layer's back
        root.parseResourceFile(TVelaName("config\\resources.cfg"));
    }
    ~ResourceIndexTest() override { root.shutdown(); }

    std::string path(const std::string& relative) const { return log.dir().file(relative); }

    CapturedLog log;
    ScopedCwd cwd;
    BaseRoot root;
    BaseResourceGroupManager& index() { return BaseResourceGroupManager::getSingleton(); }
};

TEST_F(ResourceIndexTest, FilesOpenByBaseNameWhateverTheirCase)
{
    EXPECT_EQ(readAll(index().openResource(TVelaName("only.TXT"))), "deep");
    EXPECT_EQ(readAll(index().openResource(TVelaName("somewhere/else/Packed.txt"))), "from package");
    EXPECT_TRUE(index().resourceExists(TVelaName("ONLY.txt")));
    EXPECT_FALSE(index().resourceExists(TVelaName("absent.txt")));

    // The later location wins, whatever directory the caller names. Settings go in type order, so the package
    // comes before both folders.
    EXPECT_EQ(readAll(index().openResource(TVelaName("HERO.mesh"))), "second hero");
    EXPECT_EQ(readAll(index().openResource(TVelaName("models/hero.mesh"))), "second hero");
    EXPECT_EQ(readAll(index().openResource(TVelaName("other.txt"))), "other");

    try
    {
        index().openResource(TVelaName("absent.txt"));
        FAIL();
    }
    catch (const FileNotFoundException& e)
    {
        EXPECT_EQ(e.getDescription(), "在所有资源组里找不到资源:absent.txt");
    }

    EXPECT_TRUE(logged(log, "Added resource location 'media/models' of type 'FileSystem with recursive option"));
    EXPECT_TRUE(logged(log, "Added resource location 'Media2' of type 'FileSystem"));
    EXPECT_TRUE(logged(log, "Added resource location 'DATA/pack.pak' of type 'FilePackage"));
}

TEST_F(ResourceIndexTest, DamagedPackageEntryFailsItsDigest)
{
    log.collector().clear();
    EXPECT_FALSE(index().openResource(TVelaName("broken.txt")));
    EXPECT_TRUE(logged(log, "tryOpenFile时校验文件的MD5码不通过:broken.txt"));
}

TEST_F(ResourceIndexTest, RemovingTheLaterLocationLeavesNoEntry)
{
    index().addResourceLocation(TVelaName("Media2"), TVelaName("FileSystem"));
    log.collector().clear();
    index().addResourceLocation(TVelaName("Media2"), TVelaName("FileSystem"));
    EXPECT_TRUE(log.collector().messages().empty()) << "a second add neither indexes nor logs";

    index().removeResourceLocation(TVelaName("Media2"));
    EXPECT_TRUE(logged(log, "Removed resource location Media2"));
    EXPECT_FALSE(index().resourceExists(TVelaName("hero.mesh")));
    EXPECT_TRUE(index().resourceExists(TVelaName("only.txt")));
    index().removeResourceLocation(TVelaName("never"));
    EXPECT_TRUE(logged(log, "Removed resource location never"));

    EXPECT_EQ(index().findFileLocation(TVelaName("Hero.mesh")), "media/models/Hero.MESH") << "through the archives";
    EXPECT_EQ(index().findFileLocation(TVelaName("only.txt")), "media/models/sub/only.txt");
    EXPECT_EQ(index().findFileLocation(TVelaName("nothing.bin")), "");
}

TEST_F(ResourceIndexTest, ListingsSearchesAndBulkOpens)
{
    auto names = index().findResourceNames("*.txt");
    EXPECT_EQ(names->size(), 5u); // only.txt, other.txt, and the three package entries
    auto listed = index().listResourceFileInfo(false, false);
    EXPECT_EQ(listed->size(), 7u);
    {
        auto it = index().getLocationIterator();
        int n = 0;
        for (; it.hasMoreElements(); it.moveNext())
            it.peekNext()->parsed = n++ == 0;
    }
    EXPECT_EQ(index().listResourceNames(false, true)->size(), 4u) << "the parsed package is skipped";
    EXPECT_EQ(index().findResourceFileInfo("*.txt", false, true)->size(), 2u);

    index().setRecordLoading(true);
    auto streams = index().openResources("*.mesh");
    EXPECT_EQ(streams->size(), 2u);
    EXPECT_EQ(index().getLoadedFiles().size(), 2u);
}

TEST_F(ResourceIndexTest, WritingByPath)
{
    fs::create_directories(path("out/sub"));
    index().addResourceLocation(TVelaName("out/sub/"), TVelaName("FileSystem"));
    index().openResourceByPath(TVelaName("out/sub/file.bin"))->write("x", 1);
    EXPECT_TRUE(fs::exists(path("out/sub/file.bin")));
    EXPECT_TRUE(index().resourceExists(TVelaName("file.bin")));

    index().removeResourceLocation(TVelaName("out/sub/"));
    index().addResourceLocation(TVelaName("out"), TVelaName("FileSystem"), true);
    auto infos = index().getPathLocationInfos(TVelaName("out/deeper/"));
    ASSERT_EQ(infos->size(), 1u);
    EXPECT_EQ(infos->front().subPath.toString(), "deeper/");
    fs::create_directories(path("out/deeper"));
    DataStreamPtr made = index().openResourceByPath(TVelaName("out/deeper/made.bin"));
    made->write("y", 1);
    made->close();
    EXPECT_TRUE(fs::exists(path("out/deeper/made.bin")));

    // No location covers the directory: the indexed file is opened writable, or nothing is found.
    EXPECT_TRUE(index().openResourceByPath(TVelaName("elsewhere/made.bin")));
    EXPECT_THROW(index().openResourceByPath(TVelaName("elsewhere/none.bin")), FileNotFoundException);
    EXPECT_THROW(index().createResource(TVelaName("x.bin"), "nomatch*"), ItemIdentityException);

    touch(path("out/late.bin"), "late");
    plat::flushPathCache();
    EXPECT_FALSE(index().resourceExists(TVelaName("late.bin")));
    EXPECT_TRUE(index().refreshPathLocations(TVelaName("out/")));
    EXPECT_TRUE(index().resourceExists(TVelaName("late.bin")));

    index().deleteResource(TVelaName("late.bin"), "out");
    EXPECT_FALSE(fs::exists(path("out/late.bin")));
    EXPECT_FALSE(index().resourceExists(TVelaName("late.bin")));
}

TEST_F(ResourceIndexTest, LoadingRecordIsWrittenNewestFirst)
{
    fs::create_directories(path("log"));
    index().setRecordLoading(true);
    index().openResource(TVelaName("only.txt"));
    index().openResource(TVelaName("packed.txt"));
    root.shutdown();
    std::ifstream in(path("log/FileLoading.xml"));
    std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(xml, "<Root>\n"
                   "    <Files>\n"
                   "        <FilePackage PathName=\"packed.txt\" />\n"
                   "        <FileSystem PathName=\"sub/only.txt\" />\n"
                   "    </Files>\n"
                   "</Root>\n");
}

TEST(BaseRootTest, ResourceLinesAndLifecycle)
{
    CapturedLog log;
    ScopedCwd cwd(log.dir().path());
    BaseRoot root;
    root.shutdown(); // nothing before initialise
    root.initialise("unused.log");
    ArchiveManager* archives = ArchiveManager::getSingletonPtr();
    root.initialise("unused.log");
    EXPECT_EQ(ArchiveManager::getSingletonPtr(), archives) << "a second initialise changes nothing";

    for (const char* folder : {"media", "deep"})
        fs::create_directories(log.dir().file(folder));
    touch(log.dir().file("r.cfg"), "FileSystem=media, recursive\n"
                                   "FileSystem=,deep,recursive\n"
                                   "[b]\nFileSystem=media\n");
    plat::flushPathCache();
    root.parseResourceFile(TVelaName("r.cfg"));
    std::vector<std::pair<std::string, bool>> added;
    for (auto it = BaseResourceGroupManager::getSingleton().getLocationIterator(); it.hasMoreElements(); it.moveNext())
    {
        String name = it.peekNext()->archive->getName().toString();
        StringUtil::toLowerCase(name); // a name keeps the spelling it was first interned with
        added.emplace_back(name, it.peekNext()->recursive);
    }
    EXPECT_EQ(added, (std::vector<std::pair<std::string, bool>>{{"media", false}, {"deep", true}}));
    EXPECT_THROW(root.parseResourceFile(TVelaName("missing.cfg")), FileNotFoundException);
    bool timed = false;
    for (const LoggedMessage& m : log.collector().messages())
        timed |= m.text.rfind("parseResourceFile 耗时：", 0) == 0;
    EXPECT_TRUE(timed);
    root.shutdown();
    EXPECT_EQ(ArchiveManager::getSingletonPtr(), nullptr);
}
