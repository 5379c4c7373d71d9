#include "vela/ResourceFileManager.h"

#include "VelaLogCapture.h"

#include "vela/BaseRoot.h"
#include "vela/Exception.h"
#include "vela/ResourceGroupManager.h"
#include "vela/StreamSerialiser.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace Vela;

namespace
{

using Files = ResourceFileManager::FileSet;

// A map file written by hand: (type, [(resource, [files])]).
DataStreamPtr mapFile(const std::vector<std::pair<String, std::vector<std::pair<String, StringVector>>>>& types)
{
    DataStreamPtr stream(new DynamicMemoryDataStream(256));
    {
        StreamSerialiser out(stream);
        const uint32_t id = StreamSerialiser::makeIdentifier("CRFM");
        out.writeChunkBegin(id, 1);
        const uint32_t typeCount = uint32_t(types.size());
        out.writeData(&typeCount, 4, 1);
        for (const auto& type : types)
        {
            out.write(&type.first);
            const uint32_t resourceCount = uint32_t(type.second.size());
            out.writeData(&resourceCount, 4, 1);
            for (const auto& resource : type.second)
            {
                out.write(&resource.first);
                const uint32_t fileCount = uint32_t(resource.second.size());
                out.writeData(&fileCount, 4, 1);
                for (const String& file : resource.second)
                    out.write(&file);
            }
        }
        out.writeChunkEnd(id);
    }
    stream->seek(0);
    return stream;
}

class ResourceFileManagerTest : public ::testing::Test
{
protected:
    ResourceFileManagerTest() : cwd(dir.path())
    {
        createBaseRoot("log/test.log");
        groups = new ResourceGroupManager;
        files = new ResourceFileManager;
    }
    ~ResourceFileManagerTest() override
    {
        delete files;
        delete groups;
        destroyBaseRoot();
    }

    ScratchDir dir;
    ScopedCwd cwd;
    ResourceGroupManager* groups;
    ResourceFileManager* files;
};

TEST_F(ResourceFileManagerTest, ReadsBaseNamesAndMerges)
{
    EXPECT_EQ(files->getScriptPatterns(), StringVector{"*.rfm"});
    EXPECT_EQ(files->getLoadingOrder(), 0.0f);
    DataStreamPtr first = mapFile({{"Effect", {{"fire", {"textures\\fx\\glow.dds", "fx/spark.dds", "plain.dds"}}}}});
    files->parseScript(first);
    EXPECT_EQ(files->getResourceFiles(TVelaName("Effect"), TVelaName("fire")),
              (Files{TVelaName("glow.dds"), TVelaName("spark.dds"), TVelaName("plain.dds")}));

    DataStreamPtr second = mapFile({{"effect", {{"FIRE", {"extra.dds"}}, {"smoke", {}}}}, {"Mesh", {}}});
    files->parseScript(second);
    EXPECT_EQ(files->getResourceFiles(TVelaName("Effect"), TVelaName("fire")).size(), 4u);
    EXPECT_TRUE(files->getResourceFiles(TVelaName("Effect"), TVelaName("smoke")).empty());
    // Unknown keys give the shared empty set, never a failure.
    EXPECT_TRUE(files->getResourceFiles(TVelaName("Effect"), TVelaName("water")).empty());
    EXPECT_TRUE(files->getResourceFiles(TVelaName("Sound"), TVelaName("fire")).empty());
}

TEST_F(ResourceFileManagerTest, SavesWithOrWithoutPrefixes)
{
    files->setResourceFiles(TVelaName("Effect"), TVelaName("Effects\\Fire"), TVelaName("Effects\\Fire"),
                            Files{TVelaName("fire.dds")});
    files->setResourceFiles(TVelaName("Effect"), TVelaName("Models/Fire"), TVelaName("Models/Fire"),
                            Files{TVelaName("model.dds"), TVelaName("skin.dds")});
    files->setResourceFiles(TVelaName("Mesh"), TVelaName("effects"), TVelaName("effects"), Files{});

    DataStreamPtr all(new DynamicMemoryDataStream(64));
    files->saveResourceFiles(all);
    all->seek(0);
    delete files;
    files = new ResourceFileManager;
    files->parseScript(all);
    EXPECT_EQ(files->getResourceFiles(TVelaName("Effect"), TVelaName("Models/Fire")).size(), 2u);

    const StringVector prefixes{"effects/"};
    DataStreamPtr some(new DynamicMemoryDataStream(64));
    files->saveResourceFiles(some, &prefixes);
    some->seek(0);
    delete files;
    files = new ResourceFileManager;
    files->parseScript(some);
    EXPECT_EQ(files->getResourceFiles(TVelaName("Effect"), TVelaName("Effects\\Fire")), Files{TVelaName("fire.dds")});
    EXPECT_TRUE(files->getResourceFiles(TVelaName("Effect"), TVelaName("Models/Fire")).empty());
    // "effects" in path form is "effects/": it passes too, with its empty file set.
    some->seek(0);
    StreamSerialiser in(some);
    in.readChunkBegin(StreamSerialiser::makeIdentifier("CRFM"), 1);
    uint32_t typeCount = 0, resourceCount = 0;
    String typeName;
    in.readData(&typeCount, 4, 1);
    in.read(&typeName);
    in.readData(&resourceCount, 4, 1);
    EXPECT_EQ(typeCount, 2u);
    EXPECT_EQ(resourceCount, 1u); // each type's count covers only the written resources
}

TEST_F(ResourceFileManagerTest, ResourceGroupsHandOverTheMapFiles)
{
    std::filesystem::create_directories("media");
    DataStreamPtr map = mapFile({{"Effect", {{"rain", {"fx\\drop.dds"}}}}});
    std::vector<char> bytes(map->size());
    map->read(bytes.data(), bytes.size());
    std::ofstream("media/weather.rfm", std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    std::ofstream("media/other.txt") << "not a map";
    BaseResourceGroupManager::getSingleton().addResourceLocation(TVelaName("media"), TVelaName("FileSystem"));
    groups->parseResourceGroupScripts();
    EXPECT_EQ(files->getResourceFiles(TVelaName("Effect"), TVelaName("rain")), Files{TVelaName("drop.dds")});
}

TEST_F(ResourceFileManagerTest, DamagedMapsStopAtTheirEnd)
{
    DataStreamPtr whole = mapFile({{"Effect", {{"fire", {"a.dds", "b.dds"}}}}});
    for (size_t cut = 0; cut < whole->size(); ++cut)
    {
        DataStreamPtr part(new MemoryDataStream(cut ? cut : 1));
        whole->seek(0);
        whole->read(part->getPtr(), cut);
        try
        {
            files->parseScript(part);
        }
        catch (const Exception&)
        {
        }
    }
}

} // namespace
