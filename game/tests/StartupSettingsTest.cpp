#include "GameTestSupport.h"
#include "support/ClientTestSupport.h"

#include "game/core/GlobalProvider.h"

#include "plat/mapping.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

namespace
{

struct ClientLogCapture : LogCapture
{
    ClientLogCapture() : LogCapture("Client", 0) {}
};

std::string recordAddress(const LauncherLoginRecord& r)
{
    return std::string(r.address(), strnlen(r.address(), 64));
}

} // namespace

TEST(StartupSettingsTest, TheSettingsFilesDecideTheServer)
{
    struct Case
    {
        const char* name;
        const char* gameIni; // null: no config/Game.ini
        const char* commandLine;
        std::string recordFile; // written as record.data when not empty
        bool ok;
        std::string address;
        int32_t port;
        const char* logLine; // a level-5 line of the "Client" source, or null for none
    };
    const std::string full = records::launcherBytes(records::launcher("10.9.8.7", 7777));
    const Case cases[] = {
        {"no Game.ini", nullptr, "", "", false, "", 0, "没有配置文件game.ini\n"},
        {"stand-alone defaults", "[userLancher]\nvalue=0\n", "", "", true, "127.0.0.1", 8666, nullptr},
        {"stand-alone host name", "[userLancher]\nvalue=0\n[华东电信一区]\nip=localhost\nport=9001\n", "", "", true,
         "127.0.0.1", 9001, nullptr},
        {"stand-alone unknown host kept as written",
         "[userLancher]\nvalue=2\n[华东电信一区]\nip=no.such.host.invalid\n", "", "", true, "no.such.host.invalid",
         8666, nullptr},
        {"launcher record file", "[userLancher]\nvalue=1\n", "record.data", full, true, "10.9.8.7", 7777, nullptr},
        {"short record file", "", "record.data", full.substr(0, 4808), false, "", 0, nullptr},
        {"missing record file", "", "missing.data", "", false, "", 0, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ClientFolder folder;
        if (c.gameIni)
            folder.write("config/Game.ini", c.gameIni);
        if (!c.recordFile.empty())
            folder.write("record.data", c.recordFile);
        GlobalProvider provider;
        provider.parseCommandLine(c.commandLine);
        ClientLogCapture log;
        EXPECT_EQ(provider.loadServerConfig(), c.ok);
        if (c.logLine)
        {
            EXPECT_EQ(log.count(5, c.logLine), 1);
        }
        if (!c.ok)
        {
            if (c.gameIni && c.commandLine[0])
            {
                EXPECT_EQ(log.count(5), 1) << "a refused record file is logged";
            }
            continue;
        }
        EXPECT_EQ(recordAddress(provider.getLauncherLoginRecord()), c.address);
        EXPECT_EQ(provider.getLauncherLoginRecord().port(), c.port);
        EXPECT_EQ(provider.getZoneName(), "内部测试");
        EXPECT_FALSE(folder.exists("new.data"));
    }
}

TEST(StartupSettingsTest, TheLauncherMappingAndTheRecordCopy)
{
    ClientFolder folder;
    folder.write("config/Game.ini", "[userLancher]\nvalue=1\n");
    folder.write("config/GameClientType.ini", "[clientType]\nvalue=3\n");
    {
        // Without the mapping a launcher start with an empty command line ends the program, silently.
        GlobalProvider provider;
        ClientLogCapture log;
        EXPECT_FALSE(provider.loadServerConfig());
        EXPECT_EQ(log.count(5), 0);
    }
    LauncherLoginRecord record = records::launcher("192.0.2.1", 6543);
    std::memcpy(record.bytes + LauncherLoginRecord::kZoneOffset, "测试区", sizeof("测试区"));
    std::unique_ptr<plat::SharedMapping> mapping = plat::SharedMapping::create("Vemrix", 5000);
    ASSERT_TRUE(mapping);
    std::memcpy(mapping->data(), record.bytes, LauncherLoginRecord::kSize);
    {
        // No zone list: refused, but the mapping is marked taken already.
        GlobalProvider provider;
        EXPECT_FALSE(provider.loadServerConfig());
        EXPECT_EQ(mapping->data()[0], 0xFF);
        EXPECT_EQ(mapping->data()[1], 0xFF);
    }
    folder.write("../config/ServerCfgNew.ini", "[测试区]\nurl1=\nurl2=10.0.0.5:9000\nurl3=10.0.0.6:9000\n");
    std::memcpy(mapping->data(), record.bytes, 2);
    GlobalProvider provider;
    ASSERT_TRUE(provider.loadServerConfig());
    const LauncherLoginRecord& got = provider.getLauncherLoginRecord();
    EXPECT_EQ(recordAddress(got), "10.0.0.5") << "the first url that resolves, its port not used";
    EXPECT_EQ(got.port(), 6543);
    EXPECT_EQ(provider.getZoneName(), "测试区");
    EXPECT_EQ(provider.getClientType(), 3);
    EXPECT_EQ(std::memcmp(got.blockA(), record.blockA(), LauncherLoginRecord::kBlockSize), 0);

    // The copy for a later start: the whole record, readable by the user alone.
    ASSERT_TRUE(folder.exists("new.data"));
    const std::string copy = folder.read("new.data");
    ASSERT_EQ(copy.size(), LauncherLoginRecord::kSize);
    EXPECT_EQ(std::memcmp(copy.data(), got.bytes, LauncherLoginRecord::kSize), 0);
    struct stat st;
    ASSERT_EQ(::stat((folder.path() + "/new.data").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    GlobalProvider later;
    later.parseCommandLine("new.data");
    ASSERT_TRUE(later.loadServerConfig());
    EXPECT_EQ(recordAddress(later.getLauncherLoginRecord()), "10.0.0.5");
    EXPECT_EQ(later.getZoneName(), "内部测试");
}
