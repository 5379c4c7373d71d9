#include "vela/Archive.h"
#include "vela/Exception.h"
#include "vela/FilePackageArchive.h"
#include "vela/FileSystemArchive.h"
#include "vela/StringUtil.h"
#include "vela/VemrixCodec.h"

#include "PackageWriter.h"
#include "VelaLogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

using namespace Vela;
namespace fs = std::filesystem;

namespace
{

std::string readAll(const DataStreamPtr& stream)
{
    std::string out(stream->size(), '\0');
    size_t got = 0;
    while (got < out.size())
    {
        const size_t n = stream->read(out.data() + got, out.size() - got);
        if (n == 0)
            break;
        got += n;
    }
    out.resize(got);
    return out;
}

void touch(const std::string& path, const std::string& content = "x")
{
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

// Lower-cased: a name keeps the spelling it was first interned with.
std::set<std::string> texts(const VelaNameVectorPtr& names)
{
    std::set<std::string> out;
    for (const TVelaName& n : *names)
    {
        String text = n.toString();
        StringUtil::toLowerCase(text);
        out.insert(text);
    }
    return out;
}

template <class E>
std::string throwsText(const std::function<void()>& f)
{
    try
    {
        f();
    }
    catch (const E& e)
    {
        return e.getDescription();
    }
    return "<nothing thrown>";
}

// An archive kind that keeps the defaults and lists a fixed set of files.
class ListArchive : public Archive
{
public:
    ListArchive(const TVelaName& name, const TVelaName& type) : Archive(name, type) {}
    bool isCaseSensitive() const override { return false; }
    void load() override { ++loads; }
    void unload() override { ++unloads; }
    DataStreamPtr open(const TVelaName&, bool) override { return DataStreamPtr(); }
    VelaNameVectorPtr list(bool, bool) override { return VelaNameVectorPtr(new VelaNameVector); }
    FileInfoListPtr listFileInfo(bool, bool) override
    {
        FileInfoListPtr out(new FileInfoList);
        for (const char* n : {"a.txt", "b.txt", "c.txt"})
        {
            FileInfo info;
            info.archive = this;
            info.filename = info.basename = TVelaName(n);
            out->push_back(info);
        }
        return out;
    }
    VelaNameVectorPtr find(const String&, bool, bool) override { return list(true, false); }
    bool exists(const TVelaName&) override { return false; }
    int64_t getModifiedTime(const TVelaName&) override { return 0; }
    FileInfoListPtr findFileInfo(const String&, bool, bool) override { return listFileInfo(true, false); }

    static inline int loads = 0;
    static inline int unloads = 0;
};

const char kListType[] = "ListArchive";
using ListFactory = TArchiveFactory<ListArchive, kListType>;

class FailingArchive : public ListArchive
{
public:
    using ListArchive::ListArchive;
    void load() override { VELA_EXCEPT(Exception::ERR_CRASH_ARCHIVE, "cannot load", "FailingArchive::load"); }
};
const char kFailingType[] = "Failing";
using FailingFactory = TArchiveFactory<FailingArchive, kFailingType>;

class Visitor : public Archive::Visitor
{
public:
    explicit Visitor(size_t stopAfter) : stopAfter(stopAfter) {}
    bool visit(const FileInfo& info) override
    {
        seen.push_back(info.filename.toString());
        return seen.size() < stopAfter;
    }
    size_t stopAfter;
    std::vector<std::string> seen;
};

} // namespace

TEST(ArchiveTest, DefaultsOfTheInterface)
{
    ListArchive archive(TVelaName("list"), TVelaName("ListArchive"));
    EXPECT_TRUE(archive.isReadOnly());
    EXPECT_EQ(throwsText<UnimplementedException>([&] { archive.create(TVelaName("f")); }),
              "This archive does not support creation of files.");
    EXPECT_EQ(throwsText<UnimplementedException>([&] { archive.remove(TVelaName("f")); }),
              "This archive does not support removal of files.");

    Visitor all(100), first(1);
    archive.visit(&all);
    archive.visit(&first);
    EXPECT_EQ(all.seen.size(), 3u);
    EXPECT_EQ(first.seen, std::vector<std::string>{"a.txt"});

    FileSystemArchiveFactory factory;
    const TVelaName& type = factory.getType();
    EXPECT_EQ(&type, &factory.getType());
    EXPECT_EQ(type.toString(), "FileSystem");
    Archive* made = factory.createInstance(TVelaName("folder"));
    EXPECT_EQ(made->getType(), type);
    EXPECT_TRUE(made->isReadOnly());
    factory.destroyInstance(made);
    factory.destroyInstance(nullptr);
}

TEST(ArchiveTest, ManagerKeepsArchivesAndFactories)
{
    CapturedLog log;
    ListFactory lists, secondLists;
    FailingFactory failing;
    {
        ArchiveManager manager;
        EXPECT_EQ(ArchiveManager::getSingletonPtr(), &manager);
        manager.addArchiveFactory(&lists);
        manager.addArchiveFactory(&secondLists);
        manager.addArchiveFactory(&failing);
        int registered = 0;
        for (const LoggedMessage& m : log.collector().messages())
            registered += m.text == "ArchiveFactory for archive type ListArchive registered." && m.level == 2;
        EXPECT_EQ(registered, 2);

        ListArchive::loads = ListArchive::unloads = 0;
        Archive* a = manager.load(TVelaName("one"), TVelaName("ListArchive"));
        EXPECT_EQ(ListArchive::loads, 1);
        EXPECT_EQ(manager.load(TVelaName("one"), TVelaName("Failing")), a) << "same name, other type";
        EXPECT_EQ(ListArchive::loads, 1);

        EXPECT_EQ(throwsText<ItemIdentityException>([&] { manager.load(TVelaName("two"), TVelaName("Nope")); }),
                  "Cannot find an archive factory to deal with archive of type Nope");
        EXPECT_THROW(manager.load(TVelaName("bad"), TVelaName("Failing")), CrashException);
        EXPECT_EQ(manager.getArchives().size(), 1u) << "a failed load keeps nothing";

        manager.unload(TVelaName("never"));
        manager.unload(a);
        EXPECT_EQ(ListArchive::unloads, 1);
        EXPECT_TRUE(manager.getArchives().empty());
        manager.load(TVelaName("three"), TVelaName("ListArchive"));
    }
    EXPECT_EQ(ListArchive::unloads, 2) << "the destructor unloads what is left";
    EXPECT_EQ(ArchiveManager::getSingletonPtr(), nullptr);
}

class FolderTest : public ::testing::Test
{
protected:
    FolderTest()
    {
        touch(dir.file("media/a.png"), "alpha");
        touch(dir.file("media/Sub/b.png"));
        touch(dir.file("media/Sub/deep/c.png"));
        touch(dir.file("media/Sub/deep/c.txt"));
        touch(dir.file("media/.hidden.png"));
        fs::create_directories(dir.file("media/.hiddendir"));
        touch(dir.file("media/.hiddendir/h.png"));
        touch(dir.file("outside.png"));
        archive.load();
    }
    ScratchDir dir;
    FileSystemArchive archive{TVelaName(dir.file("media")), TVelaName("FileSystem")};
};

TEST_F(FolderTest, OpensCreatesAndRemoves)
{
    EXPECT_FALSE(archive.isReadOnly());
    EXPECT_FALSE(fs::exists(dir.file("media/__testwrite.vela")));
    DataStreamPtr s = archive.open(TVelaName("A.PNG"));
    EXPECT_EQ(readAll(s), "alpha");
    EXPECT_EQ(s->size(), 5u);

    EXPECT_EQ(throwsText<FileNotFoundException>([&] { archive.open(TVelaName("missing.png")); })
                  .rfind("Cannot open file: ", 0),
              0u);

    DataStreamPtr created = archive.create(TVelaName("new.txt"));
    ASSERT_TRUE(created->isWriteable());
    created->write("hello", 5);
    created->close();
    EXPECT_TRUE(archive.exists(TVelaName("new.txt")));
    archive.remove(TVelaName("new.txt"));
    EXPECT_FALSE(archive.exists(TVelaName("new.txt")));
    archive.remove(TVelaName("new.txt")); // a missing file is no error
    EXPECT_EQ(archive.getModifiedTime(TVelaName("missing")), 0);
    EXPECT_GT(archive.getModifiedTime(TVelaName("a.png")), 0);
}

TEST_F(FolderTest, AbsoluteNamesCountOnlyInsideTheFolder)
{
    EXPECT_TRUE(archive.exists(TVelaName(dir.file("media/a.png"))));
    EXPECT_FALSE(archive.exists(TVelaName(dir.file("outside.png"))));
}

TEST_F(FolderTest, ReadOnlyFolderRefusesChanges)
{
    FileSystemArchive missing(TVelaName(dir.file("no/such/folder")), TVelaName("FileSystem"));
    missing.load();
    EXPECT_TRUE(missing.isReadOnly());
    EXPECT_EQ(throwsText<InvalidParametersException>([&] { missing.create(TVelaName("f")); }),
              "Cannot create a file in a read-only archive");
    EXPECT_EQ(throwsText<InvalidParametersException>([&] { missing.remove(TVelaName("f")); }),
              "Cannot remove a file from a read-only archive");
}

TEST_F(FolderTest, SearchesAndListings)
{
    EXPECT_EQ(texts(archive.find("*.png", false)), (std::set<std::string>{"a.png"}));
    EXPECT_EQ(texts(archive.find("*.png", true)), (std::set<std::string>{"a.png", "sub/b.png", "sub/deep/c.png"}));
    EXPECT_EQ(texts(archive.find("Sub/*.png", false)), (std::set<std::string>{"sub/b.png"}));
    EXPECT_EQ(texts(archive.find("sub/*.png", true)), (std::set<std::string>{"sub/b.png", "sub/deep/c.png"}));
    EXPECT_EQ(texts(archive.list(false, true)), (std::set<std::string>{"sub"})) << "no dot entries, no hidden";

    FileInfoListPtr details = archive.findFileInfo("Sub/deep/*.txt", false);
    ASSERT_EQ(details->size(), 1u);
    const FileInfo& info = details->front();
    EXPECT_EQ(info.archive, &archive);
    EXPECT_EQ(info.filename.toString(), "Sub/deep/c.txt");
    EXPECT_EQ(info.path.toString(), "Sub/deep/");
    EXPECT_EQ(info.basename.toString(), "c.txt");
    EXPECT_EQ(info.uncompressedSize, 1u);
    EXPECT_EQ(info.kind, 0);

    Visitor walk(1000);
    archive.visit(&walk);
    EXPECT_EQ(walk.seen.size(), 4u) << "recursive, without directories or hidden files";
}

class PackageTest : public ::testing::Test
{
protected:
    PackageTest() { log.log().setThreshold(0); }

    std::string writePackage(const std::string& file, const std::vector<PackageEntry>& entries)
    {
        writeFile(dir.file(file), packageBytes(codec, entries));
        return dir.file(file);
    }
    FilePackageArchive make(const std::string& path)
    {
        return FilePackageArchive(TVelaName(path), TVelaName("FilePackage"));
    }

    CapturedLog log;
    VemrixCodec codec;
    ScratchDir& dir = const_cast<ScratchDir&>(log.dir());
    std::vector<PackageEntry> entries{{"plain.txt", "stored content", 0},
                                      {"packed.lzma", std::string(5000, 'L') + "end", 1},
                                      {"packed.snappy", std::string(3000, 'S') + "end", 2},
                                      {"empty.txt", "", 0},
                                      {"dir/nested.txt", "nested", 0}};
};

TEST_F(PackageTest, OpensEveryKind)
{
    FilePackageArchive archive(TVelaName(writePackage("a.pak", entries)), TVelaName("FilePackage"));
    archive.load();
    archive.load(); // no effect while loaded
    ASSERT_EQ(archive.getEntryCount(), entries.size());
    for (const PackageEntry& e : entries)
    {
        DataStreamPtr s = archive.open(TVelaName(e.name));
        ASSERT_TRUE(s) << e.name;
        EXPECT_EQ(s->size(), e.content.size());
        EXPECT_EQ(readAll(s), e.content) << e.name;
    }
    EXPECT_TRUE(archive.exists(TVelaName("PLAIN.TXT")));
    EXPECT_FALSE(archive.exists(TVelaName("dir\\nested.txt"))) << "separators are taken as stored";

    // Two opens of one stored entry read independently.
    DataStreamPtr one = archive.open(TVelaName("plain.txt")), two = archive.open(TVelaName("plain.txt"));
    char c[6] = {};
    one->read(c, 6);
    EXPECT_EQ(readAll(two), "stored content");

    EXPECT_EQ(texts(archive.find("*.TXT")), (std::set<std::string>{"plain.txt", "empty.txt", "dir/nested.txt"}));
    FileInfoListPtr details = archive.findFileInfo("packed.lzma");
    ASSERT_EQ(details->size(), 1u);
    EXPECT_EQ(details->front().kind, 1);
    EXPECT_EQ(details->front().uncompressedSize, 5003u);
    EXPECT_TRUE(details->front().path.isEmpty());

    EXPECT_THROW(archive.create(TVelaName("x")), UnimplementedException);
    EXPECT_EQ(throwsText<ItemIdentityException>([&] { archive.open(TVelaName("absent.bin")); }),
              "在FilePackage中找不到文件 :[absent.bin] package:" + dir.file("a.pak") + " error");

    archive.unload();
    EXPECT_EQ(readAll(one), " content") << "stored streams own their handles";
    EXPECT_FALSE(archive.exists(TVelaName("plain.txt")));
    archive.load();
    EXPECT_TRUE(archive.exists(TVelaName("plain.txt")));
}

TEST_F(PackageTest, DamagedPackagesFailToLoad)
{
    const std::string good = packageBytes(codec, entries);
    const uint64_t headOffset = [&]
    {
        uint64_t v = 0;
        std::memcpy(&v, good.data() + 2, 8);
        return v;
    }();
    struct Case
    {
        const char* what;
        std::function<void(std::string&)> damage;
        std::string message;
    };
    const std::string path = StringUtil::normalizePath(dir.file("bad.pak"));
    const Case cases[] = {
        {"magic", [](std::string& b) { b[0] ^= 1; }, "不是FilePackage文件格式 :[" + path + "]"},
        {"tiny file", [](std::string& b) { b.resize(1); }, "不是FilePackage文件格式 :[" + path + "]"},
        {"head offset", [](std::string& b) { b[9] = char(0x7F); },
         "解析打包文件失败 :" + path + " error in headerOffset"},
        {"head size", [&](std::string& b) { b[headOffset + 3] = char(0x7F); },
         "解析打包文件失败 :" + path + " error in reading head data"},
        {"head byte", [&](std::string& b) { b[headOffset + 30] ^= 1; },
         "解析打包文件失败 :" + path + " error in 文件列表数据MD5校验失败"},
        {"short digest", [&](std::string& b) { b.resize(headOffset + 10); },
         "解析打包文件失败 :" + path + " error in headCompressedSize"},
    };
    for (const Case& c : cases)
    {
        std::string bytes = good;
        c.damage(bytes);
        writeFile(dir.file("bad.pak"), bytes);
        FilePackageArchive archive(TVelaName(dir.file("bad.pak")), TVelaName("FilePackage"));
        EXPECT_EQ(throwsText<CrashException>([&] { archive.load(); }), c.message) << c.what;
        EXPECT_EQ(archive.getEntryCount(), 0u);
        EXPECT_FALSE(archive.isLoaded());
    }
    FilePackageArchive missing(TVelaName(dir.file("missing.pak")), TVelaName("FilePackage"));
    EXPECT_EQ(throwsText<CrashException>([&] { missing.load(); }).rfind("打开PK包失败 :[", 0), 0u);
}

TEST_F(PackageTest, EntryListIsCheckedAgainstTheFile)
{
    std::vector<std::string> stored{"abcd"};
    std::vector<PackageEntry> one{{"x.bin", "abcd", 0}};
    struct Case
    {
        const char* what;
        uint64_t offset;
        uint64_t fileSize;
        size_t cut;
        bool ok;
    } cases[] = {
        {"inside", 10, 14, 0, true},
        {"past the end", 11, 14, 0, false},
        {"offset beyond", ~uint64_t(0) - 1, 14, 0, false},
        {"list cut inside a record", 10, 14, 5, false},
    };
    for (const Case& c : cases)
    {
        std::string list = entryList(one, stored, {c.offset});
        list.resize(list.size() - c.cut);
        PackageFileInfoList parsed;
        EXPECT_EQ(FilePackageArchiveBase::parseEntryList(reinterpret_cast<const uint8_t*>(list.data()), list.size(),
                                                         c.fileSize, parsed),
                  c.ok)
            << c.what;
    }
    // A count far beyond what the list holds is refused before anything is sized.
    std::string huge = "\xff\xff\xff\x7f";
    PackageFileInfoList parsed;
    EXPECT_FALSE(FilePackageArchiveBase::parseEntryList(reinterpret_cast<const uint8_t*>(huge.data()), huge.size(), 100,
                                                        parsed));
}

TEST_F(PackageTest, DamagedEntryFailsItsDigest)
{
    std::string bytes = packageBytes(codec, entries);
    // "stored content" starts right after the 10-byte prefix; "packed.lzma" follows it.
    bytes[12] ^= 0x20;
    bytes[10 + 14 + 20] ^= 0x01;
    writeFile(dir.file("d.pak"), bytes);
    FilePackageArchive archive(TVelaName(dir.file("d.pak")), TVelaName("FilePackage"));
    archive.load();
    for (const char* name : {"plain.txt", "packed.lzma"})
    {
        log.collector().clear();
        EXPECT_FALSE(archive.open(TVelaName(name))) << name;
        const auto messages = log.collector().messages();
        ASSERT_FALSE(messages.empty());
        EXPECT_EQ(messages.back().text, std::string("tryOpenFile时校验文件的MD5码不通过:") + name);
        EXPECT_EQ(messages.back().level, 2);
    }
    EXPECT_EQ(readAll(archive.open(TVelaName("packed.snappy"))), entries[2].content);
}

TEST_F(PackageTest, CompressedEntryMustDeclareItsContentSize)
{
    // The head promises one byte more than each stream holds: refused before room is made for it.
    const std::vector<PackageEntry> real{{"a.lz", "abc", 1}, {"b.sn", "abc", 2}, {"c.odd", "abc", 7}};
    const std::vector<PackageEntry> listed{{"a.lz", "abcd", 1}, {"b.sn", "abcd", 2}, {"c.odd", "abc", 7}};
    writeFile(dir.file("lie.pak"), packageBytes(codec, real, &listed));
    FilePackageArchive archive(TVelaName(dir.file("lie.pak")), TVelaName("FilePackage"));
    archive.load();
    const std::string where = "] zip:" + dir.file("lie.pak") + " error in fread";
    EXPECT_EQ(throwsText<CrashException>([&] { archive.open(TVelaName("a.lz")); }),
              "读取打包文件时解压失败 :[a.lz" + where);
    EXPECT_EQ(throwsText<CrashException>([&] { archive.open(TVelaName("b.sn")); }),
              "读取打包文件时解压失败 :[b.sn" + where);
    EXPECT_EQ(throwsText<CrashException>([&] { archive.open(TVelaName("c.odd")); }),
              "读取打包文件时解压失败 :[c.odd" + where);
}

TEST_F(PackageTest, PackagesSharingNames)
{
    std::vector<PackageEntry> first{{"shared.txt", "first", 0}, {"only1.txt", "1", 0}};
    std::vector<PackageEntry> second{{"only2.txt", "2", 0}, {"shared.txt", "second", 2}};
    FilePackageArchive a(TVelaName(writePackage("1.pak", first)), TVelaName("FilePackage"));
    FilePackageArchive b(TVelaName(writePackage("2.pak", second)), TVelaName("FilePackage"));
    b.load();
    a.load();
    for (const PackageEntry& e : second)
        EXPECT_EQ(readAll(b.open(TVelaName(e.name))), e.content);
    for (const PackageEntry& e : first)
        EXPECT_EQ(readAll(a.open(TVelaName(e.name))), e.content);
}

TEST(ArchiveTest, ClassRecordsOfStreamsAndArchives)
{
    const struct
    {
        const char* name;
        const char* parent;
    } cases[] = {
        {"Archive", "VelaObject"},
        {"FileSystemArchive", "Archive"},
        {"FilePackageArchiveBase", "Archive"},
        {"FilePackageArchive", "FilePackageArchiveBase"},
        {"DynamicMemoryDataStream", "MemoryDataStream"},
        {"EncodeDataStream", "DataStream"},
    };
    for (const auto& c : cases)
    {
        const ClassInfo* record = ClassInfo::find(TVelaName(c.name));
        ASSERT_NE(record, nullptr) << c.name;
        ASSERT_NE(record->getParent(), nullptr) << c.name;
        EXPECT_EQ(record->getParent()->getName().toString(), c.parent) << c.name;
    }
    EXPECT_TRUE(ClassInfo::find(TVelaName("FilePackageArchive"))->isDerivedFrom(&Archive::sClassInfo));
    FilePackageArchive package(TVelaName("p"), TVelaName("FilePackage"));
    EXPECT_TRUE(package.isKindOf(&Archive::sClassInfo));
    EXPECT_FALSE(package.isKindOf(&FileSystemArchive::sClassInfo));
}
