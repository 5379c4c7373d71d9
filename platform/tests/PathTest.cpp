#include "FileTestDir.h"

#include "plat/file.h"

#include <atomic>
#include <fcntl.h>
#include <thread>
#include <vector>

namespace
{

using PathTest = FileTestDir;

TEST_F(PathTest, ResolvesEachExistingComponentAndKeepsTheMissingTail)
{
    put("GameConfig/csv/map.csv");
    put("Data/Sub/File.TXT");
    std::filesystem::create_directory("log");
    const std::string abs = root_.string();

    struct Case
    {
        std::string in;
        std::string out;
    } cases[] = {
        {"GameConfig\\csv\\map.csv", "GameConfig/csv/map.csv"},
        {"gameconfig\\CSV\\MAP.CSV", "GameConfig/csv/map.csv"},
        {".\\Log\\ClientErr.txt", "./log/ClientErr.txt"},
        {"Log\\New\\X.txt", "log/New/X.txt"},
        {"LOG\\", "log/"},
        {"data\\\\sub//file.txt", "Data/Sub/File.TXT"},
        {"Missing\\Log\\x", "Missing/Log/x"},
        {"gameconfig/../DATA/sub", "GameConfig/../Data/Sub"},
        {abs + "\\GAMECONFIG\\Csv", abs + "/GameConfig/csv"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(plat::nativePath(c.in), c.out) << c.in;
}

TEST_F(PathTest, CaseTwinsPreferTheExactSpellingElseAStableOne)
{
    put("Log/upper.txt");
    put("log/lower.txt");
    EXPECT_EQ(plat::nativePath("log\\LOWER.TXT"), "log/lower.txt");
    EXPECT_EQ(plat::nativePath("Log\\UPPER.TXT"), "Log/upper.txt");
    // The exact folder wins even though only its twin holds the file.
    EXPECT_EQ(plat::nativePath("Log\\lower.txt"), "Log/lower.txt");
    EXPECT_EQ(plat::nativePath("LOG\\x"), plat::nativePath("lOg\\x"));
    EXPECT_EQ(plat::nativePath("LOG\\x"), "Log/x");
}

TEST_F(PathTest, GbkNamesAreConvertedAndResolved)
{
    // The GBK form of 乗 ends in 0x5C: it must not be read as a separator.
    const char* tricky = "乗";
    ASSERT_EQ(static_cast<unsigned char>(tricky[1]), 0x5C);
    put(u8s(u8"日志/客户端.txt"));
    put(u8s(u8"乗/Data.bin"));

    EXPECT_EQ(plat::nativePath("日志\\客户端.TXT"), u8s(u8"日志/客户端.txt"));
    EXPECT_EQ(plat::nativePath("乗\\data.BIN"), u8s(u8"乗/Data.bin"));
    EXPECT_EQ(plat::nativePath("日志\\新.txt"), u8s(u8"日志/新.txt"));
    EXPECT_EQ(plat::nativePath(std::u16string_view(u"日志\\客户端.TXT")), u8s(u8"日志/客户端.txt"));
}

TEST_F(PathTest, ListingFollowsChangesMadeBehindTheLayer)
{
    std::filesystem::create_directory("cfg");
    ageFolder("cfg");
    EXPECT_EQ(plat::nativePath("CFG\\A.ini"), "cfg/A.ini"); // listing cached, no such file yet

    ::close(::open("cfg/a.ini", O_CREAT | O_WRONLY, 0644)); // changes the folder's time
    EXPECT_EQ(plat::nativePath("CFG\\A.ini"), "cfg/a.ini");
}

TEST_F(PathTest, ListingIsReadAgainAfterThisLayerAddsAnEntry)
{
    std::filesystem::create_directory("cfg");
    ageFolder("cfg");
    EXPECT_EQ(plat::nativePath("CFG\\B.INI"), "cfg/B.INI");

    std::FILE* f = plat::fopen("cfg\\b.ini", "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    // Put the old time back: only the layer's own invalidation can reveal the new file now.
    ageFolder("cfg");
    EXPECT_EQ(plat::nativePath("CFG\\B.INI"), "cfg/b.ini");
}

TEST_F(PathTest, FreshListingDoesNotHideAnEntryAddedInTheSameClockTick)
{
    std::filesystem::create_directory("r");
    EXPECT_EQ(plat::nativePath("R\\X"), "r/X");
    ::close(::open("r/x", O_CREAT | O_WRONLY, 0644));
    EXPECT_EQ(plat::nativePath("R\\X"), "r/x");
}

TEST_F(PathTest, ConcurrentCallersAgree)
{
    put("A/B/C/d.txt");
    std::vector<std::thread> threads;
    std::atomic<int> wrong{0};
    for (int t = 0; t < 4; ++t)
        threads.emplace_back(
            [&]
            {
                for (int i = 0; i < 200; ++i)
                    if (plat::nativePath("a\\b\\c\\D.TXT") != "A/B/C/d.txt")
                        ++wrong;
            });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(wrong, 0);
}

} // namespace
