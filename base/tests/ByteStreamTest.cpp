#include "TableTestSupport.h"

#include "tavik/FileStream.h"
#include "tavik/PathUtil.h"
#include "tavik/ResourceStream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace Tavik;

namespace
{

class ByteStreamTest : public ScratchFolderTest
{
};

TEST_F(ByteStreamTest, ReadAndReadLineAtTheEnd)
{
    writeFile("data.bin", std::string("ab\nxyz\n", 7));
    CFileStream s("data.bin");
    ASSERT_TRUE(s.open("rb"));
    char line[16];
    EXPECT_EQ(s.readLine(line, sizeof line), 3) << "two characters and their newline";
    EXPECT_STREQ(line, "ab\n");
    char buffer[10] = {};
    EXPECT_TRUE(s.read(buffer, 10)) << "the read stopped at the end of the file";
    EXPECT_EQ(std::string(buffer, 4), "xyz\n");
    EXPECT_TRUE(s.isEof());
    EXPECT_EQ(s.readLine(line, sizeof line), 0);
    EXPECT_TRUE(s.read(nullptr, 5));
    EXPECT_TRUE(s.read(buffer, 0));
}

TEST_F(ByteStreamTest, ReadLineCutsAtTheBufferSize)
{
    writeFile("long.txt", "abcdefgh\n");
    CFileStream s("long.txt");
    ASSERT_TRUE(s.open("r"));
    char line[4];
    EXPECT_EQ(s.readLine(line, sizeof line), 3);
    EXPECT_STREQ(line, "abc");
    EXPECT_EQ(s.readLine(line, sizeof line), 3);
    EXPECT_STREQ(line, "def");
}

TEST_F(ByteStreamTest, OperationsFailOnAClosedStream)
{
    writeFile("f", "1234");
    CFileStream s("f");
    char buffer[4];
    EXPECT_FALSE(s.read(buffer, 4));
    EXPECT_FALSE(s.write("x", 1));
    EXPECT_EQ(s.readLine(buffer, 4), 0);
    EXPECT_FALSE(s.writeString("x"));
    EXPECT_FALSE(s.seek(0, 0));
    EXPECT_EQ(s.tell(), -1);
    EXPECT_FALSE(s.setSize(1));
    EXPECT_FALSE(s.flush());
    EXPECT_TRUE(s.isEof());
    EXPECT_TRUE(s.close()) << "closing a closed stream succeeds";
    EXPECT_EQ(s.getSize(), 4) << "closed: the size of the file at the path";
}

TEST_F(ByteStreamTest, SecondOpenKeepsTheOpenFile)
{
    writeFile("f", "hello");
    CFileStream s("f");
    ASSERT_TRUE(s.open("rb"));
    ASSERT_TRUE(s.seek(2, 0));
    EXPECT_FALSE(s.open("wb"));
    EXPECT_EQ(s.tell(), 2);
    EXPECT_EQ(readFile("f"), "hello") << "the second mode did not truncate";
}

TEST_F(ByteStreamTest, SizeOfMissingOrPathlessStreamIsZero)
{
    CFileStream missing("nothing-here");
    EXPECT_EQ(missing.getSize(), 0);
    EXPECT_FALSE(missing.exists());
    CFileStream none;
    EXPECT_EQ(none.getSize(), 0);
    EXPECT_EQ(none.getPath(), nullptr);
    EXPECT_FALSE(none.open("rb"));
    EXPECT_FALSE(none.exists());
}

TEST_F(ByteStreamTest, WriteSeekTellAndSetSize)
{
    CFileStream s("out.bin");
    ASSERT_TRUE(s.open("w+b"));
    EXPECT_TRUE(s.write("0123456789", 10));
    EXPECT_TRUE(s.writeString("ab"));
    EXPECT_TRUE(s.writeString(""));
    EXPECT_EQ(s.getSize(), 12) << "buffered bytes count while open";
    EXPECT_TRUE(s.seek(-3, 2));
    EXPECT_EQ(s.tell(), 9);
    EXPECT_TRUE(s.seek(1, 1));
    EXPECT_EQ(s.tell(), 10);
    EXPECT_FALSE(s.seek(0, 3)) << "no such origin";
    EXPECT_TRUE(s.seekToEnd());
    EXPECT_EQ(s.tell(), 12);
    EXPECT_TRUE(s.setSize(4));
    EXPECT_EQ(s.getSize(), 4);
    EXPECT_TRUE(s.setSize(6));
    EXPECT_TRUE(s.close());
    EXPECT_EQ(readFile("out.bin"), std::string("0123\0\0", 6));
}

TEST_F(ByteStreamTest, RenameOfAnOpenStreamReopensAtTheSamePosition)
{
    writeFile("old.bin", std::string(300, 'x'));
    CFileStream s("old.bin");
    ASSERT_TRUE(s.open("r+b"));
    ASSERT_TRUE(s.seek(100, 0));
    ASSERT_TRUE(s.rename("new.bin"));
    EXPECT_TRUE(s.isOpen());
    EXPECT_EQ(s.tell(), 100);
    EXPECT_STREQ(s.getPath(), "new.bin");
    EXPECT_FALSE(s.write("y", 1)) << "reopened with \"rb\"";
    EXPECT_FALSE(plat::fileExists("old.bin"));
    EXPECT_TRUE(plat::fileExists("new.bin"));
}

TEST_F(ByteStreamTest, RenameFailureLeavesTheStreamClosed)
{
    writeFile("a", "1");
    writeFile("b", "2");
    CFileStream s("a");
    ASSERT_TRUE(s.open("rb"));
    EXPECT_FALSE(s.rename("b")) << "the target exists";
    EXPECT_FALSE(s.isOpen());
    EXPECT_STREQ(s.getPath(), "a");
    CFileStream closed("a");
    EXPECT_TRUE(closed.rename("c"));
    EXPECT_FALSE(closed.isOpen());
    EXPECT_EQ(readFile("c"), "1");
}

TEST_F(ByteStreamTest, CopyTo)
{
    writeFile("empty", "");
    CFileStream empty("empty");
    EXPECT_TRUE(empty.copyTo("empty-copy"));
    EXPECT_EQ(readFile("empty-copy"), "");
    EXPECT_FALSE(empty.isOpen()) << "a stream the copy opened is closed again";

    CFileStream s("src");
    ASSERT_TRUE(s.open("w+b"));
    ASSERT_TRUE(s.write("payload", 7));
    ASSERT_TRUE(s.seek(3, 0));
    EXPECT_TRUE(s.copyTo("dst"));
    EXPECT_EQ(readFile("dst"), "payload") << "unflushed bytes are copied too";
    EXPECT_TRUE(s.isOpen());
    EXPECT_EQ(s.tell(), 3);
    EXPECT_TRUE(s.copyTo(nullptr)) << "no destination: only a flush";

    CFileStream missing("missing");
    EXPECT_FALSE(missing.copyTo("dst2"));
}

TEST_F(ByteStreamTest, SetPathClosesAndNullKeepsThePath)
{
    writeFile("f", "x");
    CFileStream s("f");
    ASSERT_TRUE(s.open("rb"));
    EXPECT_TRUE(s.setPath(nullptr));
    EXPECT_FALSE(s.isOpen());
    EXPECT_STREQ(s.getPath(), "f");
    std::string temporary = "g";
    EXPECT_TRUE(s.setPath(temporary.c_str()));
    temporary = "changed";
    EXPECT_STREQ(s.getPath(), "g") << "the stream keeps its own copy";
}

TEST_F(ByteStreamTest, RemoveExistsAndRelease)
{
    writeFile("f", "x");
    CFileStream s("f");
    ASSERT_TRUE(s.open("rb"));
    EXPECT_TRUE(s.exists());
    EXPECT_TRUE(s.remove());
    EXPECT_FALSE(s.isOpen());
    EXPECT_FALSE(s.exists());
    EXPECT_FALSE(s.remove());

    auto* made = new CFileStream("g");
    ASSERT_TRUE(made->open("wb"));
    made->release(); // closes and deletes; the sanitizer sees any leak or double close
    EXPECT_TRUE(plat::fileExists("g"));
}

TEST_F(ByteStreamTest, BaseStreamDoesNothing)
{
    CStream s("x");
    char b[4];
    EXPECT_FALSE(s.open("rb"));
    EXPECT_FALSE(s.read(b, 4));
    EXPECT_EQ(s.readLine(b, 4), 0);
    EXPECT_EQ(s.getSize(), 0);
    EXPECT_EQ(s.tell(), 0);
    EXPECT_FALSE(s.reservedQuery());
    EXPECT_STREQ(s.getPath(), "x");
    EXPECT_TRUE(s.setPath("y"));
    EXPECT_STREQ(s.getPath(), "y");
}

TEST_F(ByteStreamTest, DirectoryFunctions)
{
    EXPECT_TRUE(makeDirectory("dir"));
    EXPECT_FALSE(makeDirectory("dir")) << "exists already";
    EXPECT_FALSE(makeDirectory("no/parent"));
    EXPECT_TRUE(isDirectory("dir"));
    EXPECT_TRUE(isDirectory("DIR")) << "letter case is resolved";
    writeFile("dir/file.txt", "12345");
    EXPECT_FALSE(isDirectory("dir\\file.txt"));
    EXPECT_FALSE(isDirectory("missing"));
    EXPECT_TRUE(fileExists("dir\\file.txt"));
    EXPECT_FALSE(fileExists("dir")) << "a folder cannot be opened for reading";
    EXPECT_FALSE(fileExists("missing"));
    EXPECT_EQ(getFileSize("dir/file.txt"), 5);
    EXPECT_EQ(getFileSize("missing"), 0);
}

TEST(PathUtil, NormalizePath)
{
    struct Case
    {
        const char* path;
        bool slash;
        const char* expected;
    };
    const Case cases[] = {
        {"a\\b", true, "a/b/"},
        {"a\\b", false, "a/b"},
        {"a/", true, "a/"},
        {"", true, ""},
        {"\\\\x\\", false, "//x/"},
        // 0x5C as the trail byte of a double-byte character is no separator.
        {"d\x81\x5C\\e", false, "d\x81\x5C/e"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(normalizePath(c.path, c.slash), c.expected) << c.path;
}

TEST(PathUtil, GetFileExtension)
{
    struct Case
    {
        const char* path;
        const char* expected;
    };
    const Case cases[] = {
        {"a.txt", "txt"}, {"dir/a.tar.gz", "gz"}, {"maps.old/file", ""}, {"maps.old\\file", ""},
        {"noext", ""},    {"file.", ""},          {".hidden", "hidden"}, {"x\x81\x5C.y", "y"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(getFileExtension(c.path), c.expected) << c.path;
}

class ResourceStreamTest : public ScratchFolderTest
{
};

TEST_F(ResourceStreamTest, GroupAsksTheIndexFirstThenTheDisk)
{
    writeFile("both.txt", "disk");
    writeFile("disk-only.txt", "from disk");
    MemoryLocator locator;
    locator.files["both.txt"] = "packaged";

    auto packaged = openResourceStream("both.txt", "Config");
    ASSERT_TRUE(packaged);
    char buffer[32] = {};
    EXPECT_EQ(packaged->size(), 8u);
    EXPECT_EQ(packaged->read(buffer, sizeof buffer), 8u);
    EXPECT_STREQ(buffer, "packaged");
    EXPECT_TRUE(packaged->eof());

    auto disk = openResourceStream("disk-only.txt", "World");
    ASSERT_TRUE(disk);
    EXPECT_EQ(disk->size(), 9u);

    EXPECT_EQ(openResourceStream("nowhere.txt", "Config"), nullptr);
}

TEST_F(ResourceStreamTest, NullGroupNeverConsultsTheIndex)
{
    writeFile("both.txt", "disk");
    MemoryLocator locator;
    locator.files["both.txt"] = "packaged";
    locator.files["packaged-only.txt"] = "x";
    auto s = openResourceStream("both.txt", nullptr);
    ASSERT_TRUE(s);
    char buffer[8] = {};
    s->read(buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "disk");
    EXPECT_EQ(openResourceStream("packaged-only.txt", nullptr), nullptr);
    EXPECT_EQ(locator.lookups, 0);
}

TEST_F(ResourceStreamTest, ReadLineSeekAndTell)
{
    writeFile("lines.txt", "one\r\ntwo\nthree-is-long\nlast");
    auto s = openResourceStream("lines.txt", nullptr);
    ASSERT_TRUE(s);
    char line[8];
    EXPECT_EQ(s->readLine(line, 7, "\n"), 3u);
    EXPECT_STREQ(line, "one") << "the CR before the newline is dropped";
    EXPECT_EQ(s->readLine(line, 7, "\n"), 3u);
    EXPECT_STREQ(line, "two");
    EXPECT_EQ(s->readLine(line, 7, "\n"), 7u) << "a longer line comes in pieces";
    EXPECT_STREQ(line, "three-i");
    EXPECT_EQ(s->readLine(line, 7, "\n"), 6u);
    EXPECT_STREQ(line, "s-long");
    EXPECT_EQ(s->readLine(line, 7, "\n"), 4u);
    EXPECT_STREQ(line, "last");
    EXPECT_EQ(s->readLine(line, 7, "\n"), 0u);
    s->seek(5);
    EXPECT_EQ(s->tell(), 5u);
    EXPECT_EQ(s->readLine(line, 7, "ox"), 2u) << "only the delimiter's first character counts";
    EXPECT_STREQ(line, "tw");
    EXPECT_EQ(s->tell(), 8u) << "the delimiter is consumed";
    s->close();
    EXPECT_EQ(s->read(line, 1), 0u);
}

} // namespace
