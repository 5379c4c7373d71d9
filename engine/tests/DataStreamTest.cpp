#include "vela/DataStream.h"

#include "vela/Exception.h"
#include "vela/LogManager.h"

#include "plat/file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <vector>

using namespace Vela;
namespace fs = std::filesystem;

namespace
{

constexpr uint8_t kKey = 0x5A;

std::string scrambled(std::string text)
{
    for (char& c : text)
        c = char(uint8_t(c) ^ kKey);
    return text;
}

// Standard streams a data stream may own must live in engine memory.
template <class T, class... Args>
T* newInEngineMemory(Args&&... args)
{
    return new (getMalloc()->malloc(sizeof(T))) T(std::forward<Args>(args)...);
}

// Collects the lines of the default log.
class Capture : public LogListener
{
public:
    void messageLogged(const String& message, LogMessageLevel, bool, const String&) override
    {
        lines.push_back(message);
    }
    std::vector<String> lines;
};

enum class Kind
{
    Memory,
    FileHandle,
    FileStream,
    Encode,
    BigFile
};

const char* kindName(Kind k)
{
    static const char* names[] = {"Memory", "FileHandle", "FileStream", "Encode", "BigFile"};
    return names[int(k)];
}

const Kind kAllKinds[] = {Kind::Memory, Kind::FileHandle, Kind::FileStream, Kind::Encode, Kind::BigFile};

class DataStreamTest : public ::testing::Test
{
protected:
    DataStreamTest()
    {
        std::string pattern = (fs::temp_directory_path() / "vela-stream-XXXXXX").string();
        dir = ::mkdtemp(pattern.data());
        DataStream::setScrambleKey(kKey);
    }
    ~DataStreamTest() override
    {
        DataStream::setScrambleKey(0);
        fs::remove_all(dir);
    }

    std::string file(const std::string& name, const std::string& bytes)
    {
        const std::string path = (fs::path(dir) / name).string();
        std::ofstream(plat::nativePath(path), std::ios::binary) << bytes;
        return path;
    }

    // A stream of the kind whose content reads as text.
    DataStreamPtr open(Kind kind, const std::string& text)
    {
        const TVelaName name("content");
        switch (kind)
        {
        case Kind::Memory:
        {
            auto* s = new MemoryDataStream(name, text.size());
            std::memcpy(s->getPtr(), text.data(), text.size());
            return DataStreamPtr(s);
        }
        case Kind::FileHandle:
            return DataStreamPtr(new FileHandleDataStream(name, plat::fopen(file("plain", text).c_str(), "rb")));
        case Kind::FileStream:
        {
            auto* in = newInEngineMemory<std::ifstream>(plat::nativePath(file("plain", text)), std::ios::binary);
            return DataStreamPtr(new FileStreamDataStream(name, in, true));
        }
        case Kind::Encode:
        {
            const std::string stored = scrambled(text);
            DataStreamPtr inner(new MemoryDataStream(name, stored.size()));
            std::memcpy(inner->getPtr(), stored.data(), stored.size());
            return DataStreamPtr(new EncodeDataStream(inner));
        }
        case Kind::BigFile:
        {
            // Other entries around the window, with line ends of their own.
            const std::string before = "HEAD\n";
            const std::string path = file("package", before + scrambled(text) + "\nNEXT\n");
            std::FILE* h = plat::fopen(path.c_str(), "rb");
            fseeko(h, off_t(before.size()), SEEK_SET);
            return DataStreamPtr(new BigFileHandleDataStream(name, h, before.size(), text.size()));
        }
        }
        return DataStreamPtr();
    }

    std::string dir;
};

// ---------------------------------------------------------------------------------------------------------------
// Line readers: every kind agrees on these.

struct LineCase
{
    const char* label;
    std::string content;
    std::string delim;
    size_t maxCount;
    std::vector<std::string> lines; // successive readLine results
};

TEST_F(DataStreamTest, ReadLineAgreesOnEveryKind)
{
    const std::string longLine(300, 'x');
    const LineCase cases[] = {
        {"carriage return dropped", "ab\r\ncd", "\n", 100, {"ab", "cd", ""}},
        {"carriage return kept without line feed", "ab\r;x", ";", 100, {"ab\r", "x"}},
        {"line cut at maxCount", "abcdef\n", "\n", 3, {"abc", "def", ""}},
        {"line longer than one chunk", longLine + "\ntail", "\n", 1000, {longLine, "tail"}},
        {"empty line between", "a\r\n\r\nb", "\n", 100, {"a", "", "b"}},
        {"no line end", "abc", "\n", 100, {"abc", ""}},
    };
    for (Kind kind : kAllKinds)
    {
        for (const LineCase& c : cases)
        {
            SCOPED_TRACE(std::string(kindName(kind)) + ": " + c.label);
            DataStreamPtr s = open(kind, c.content);
            for (const std::string& expected : c.lines)
            {
                std::vector<char> buf(c.maxCount + 1, '#');
                const size_t n = s->readLine(buf.data(), c.maxCount, c.delim);
                EXPECT_EQ(n, expected.size());
                EXPECT_EQ(std::string(buf.data()), expected);
            }
        }
    }
}

TEST_F(DataStreamTest, LongLineLeavesStreamJustAfterDelimiter)
{
    const std::string longLine(300, 'y');
    for (Kind kind : kAllKinds)
    {
        SCOPED_TRACE(kindName(kind));
        DataStreamPtr s = open(kind, longLine + "\nrest");
        std::vector<char> buf(1001);
        EXPECT_EQ(s->readLine(buf.data(), 1000), 300u);
        EXPECT_EQ(s->tell(), 301u);
    }
}

TEST_F(DataStreamTest, ZeroByteEndsLineOnlyForChunkedReaders)
{
    const std::string content("ab\0cd\nef", 8);
    struct
    {
        Kind kind;
        std::string first;
        std::string second;
    } cases[] = {
        {Kind::Memory, std::string("ab\0cd", 5), "ef"},
        {Kind::FileStream, std::string("ab\0cd", 5), "ef"},
        {Kind::FileHandle, "ab", "cd"},
        {Kind::Encode, "ab", "cd"},
        {Kind::BigFile, "ab", "cd"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(kindName(c.kind));
        DataStreamPtr s = open(c.kind, content);
        char buf[32];
        EXPECT_EQ(std::string(buf, s->readLine(buf, 31)), c.first);
        EXPECT_EQ(std::string(buf, s->readLine(buf, 31)), c.second);
    }
}

TEST_F(DataStreamTest, SkipLineAndGetLine)
{
    for (Kind kind : kAllKinds)
    {
        SCOPED_TRACE(kindName(kind));
        DataStreamPtr s = open(kind, "abc\ndef");
        EXPECT_EQ(s->skipLine(), 4u);
        char c = 0;
        EXPECT_EQ(s->read(&c, 1), 1u);
        EXPECT_EQ(c, 'd');

        s = open(kind, "abcdef");
        EXPECT_EQ(s->skipLine(), 6u);
        EXPECT_EQ(s->read(&c, 1), 0u);

        s = open(kind, " \tx \t\r\nnext");
        EXPECT_EQ(s->getLine(), "x");
        EXPECT_EQ(s->getLine(), "next");

        s = open(kind, "  hi \r\nnext");
        EXPECT_EQ(s->getLine(false), "  hi ");
        EXPECT_EQ(s->getLine(false), "next");

        // Text after a zero byte of a chunk is dropped, up to the line's end or the chunk's.
        s = open(kind, std::string("ab\0cd\nef", 8));
        EXPECT_EQ(s->getLine(false), "ab");
        EXPECT_EQ(s->getLine(false), "ef");
        const std::string longLine = std::string(100, 'x') + std::string(1, '\0') + std::string(50, 'y') + "tail\n";
        s = open(kind, longLine + "z");
        // The first chunk of 127 bytes ends 26 bytes after the zero; the second chunk is taken whole again.
        EXPECT_EQ(s->getLine(false), std::string(100, 'x') + std::string(24, 'y') + "tail");
        EXPECT_EQ(s->getLine(false), "z");
    }
}

TEST_F(DataStreamTest, SeekSkipTellEof)
{
    for (Kind kind : kAllKinds)
    {
        SCOPED_TRACE(kindName(kind));
        DataStreamPtr s = open(kind, "0123456789");
        EXPECT_EQ(s->size(), 10u);
        EXPECT_EQ(s->tell(), 0u);
        char buf[8] = {};
        s->seek(4);
        EXPECT_EQ(s->read(buf, 2), 2u);
        EXPECT_EQ(std::string(buf, 2), "45");
        EXPECT_EQ(s->tell(), 6u);
        s->skip(-3);
        EXPECT_EQ(s->tell(), 3u);
        EXPECT_EQ(s->read(buf, 1), 1u);
        EXPECT_EQ(buf[0], '3');
        s->seek(8);
        EXPECT_EQ(s->read(buf, 5), 2u);
        EXPECT_EQ(std::string(buf, 2), "89");
        EXPECT_EQ(s->read(buf, 1), 0u);
        EXPECT_TRUE(s->eof());
        // getAsString starts again from the beginning.
        EXPECT_EQ(s->getAsString(), "0123456789");
    }
}

TEST_F(DataStreamTest, ClosedStreamsMoveNothing)
{
    for (Kind kind : kAllKinds)
    {
        SCOPED_TRACE(kindName(kind));
        DataStreamPtr s = open(kind, "abc");
        s->close();
        s->close();
        char buf[4] = {};
        EXPECT_EQ(s->read(buf, 3), 0u);
        EXPECT_EQ(s->readLine(buf, 3), 0u);
        EXPECT_EQ(s->write("x", 1), 0u);
        // A memory stream keeps its position after close.
        EXPECT_TRUE(kind == Kind::Memory || s->eof());
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Memory streams

TEST_F(DataStreamTest, MemoryReadLineEdges)
{
    MemoryDataStream s(const_cast<char*>("abc\nd"), 5, false);
    char buf[8] = {'#'};
    EXPECT_EQ(s.readLine(buf, 0), 0u);
    EXPECT_EQ(buf[0], 0);
    EXPECT_EQ(s.tell(), 0u);
    EXPECT_EQ(s.readLine(buf, 7), 3u);
    EXPECT_EQ(s.skipLine(), 1u);
    EXPECT_EQ(s.skipLine(), 0u);
}

TEST_F(DataStreamTest, MemoryWriteNeverGrows)
{
    MemoryDataStream s(10);
    EXPECT_TRUE(s.isInMemory());
    EXPECT_EQ(s.getAccessMode(), DataStream::READ | DataStream::WRITE);
    s.seek(7);
    EXPECT_EQ(s.write("0123456789", 10), 3u);
    EXPECT_EQ(s.write("x", 1), 0u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(s.getPtr()) + 7, 3), "012");
    s.seek(50);
    EXPECT_EQ(s.tell(), 50u);
    EXPECT_EQ(s.write("x", 1), 0u);
    s.skip(-100);
    EXPECT_EQ(s.tell(), 0u);
}

// A source that delivers fewer bytes than it claims.
class ShortStream : public MemoryDataStream
{
public:
    ShortStream() : MemoryDataStream(const_cast<char*>("abcdef"), 6, false) { contentSize = 10; }
};

TEST_F(DataStreamTest, MemoryCopyOfShortSource)
{
    DataStreamPtr source(new ShortStream);
    source->seek(2);
    MemoryDataStream copy(TVelaName("copy"), source);
    EXPECT_EQ(copy.size(), 10u);
    EXPECT_EQ(copy.getName(), TVelaName("copy"));
    EXPECT_EQ(copy.getAsString(), "cdef");
    EXPECT_TRUE(copy.eof());

    ShortStream other;
    MemoryDataStream readOnly(other, true, true);
    EXPECT_FALSE(readOnly.isWriteable());
    EXPECT_EQ(readOnly.write("z", 1), 0u);
}

TEST_F(DataStreamTest, MemoryOwnershipOfBuffer)
{
    // An adopted buffer is freed by the stream (the leak checker sees the rest).
    void* adopted = getMalloc()->malloc(4);
    {
        MemoryDataStream s(TVelaName("adopted"), adopted, 4);
    }
    char borrowed[4] = {'a', 'b', 'c', 'd'};
    {
        MemoryDataStream s(borrowed, 4, false);
        s.close();
        EXPECT_EQ(s.getPtr(), reinterpret_cast<unsigned char*>(borrowed));
    }
    EXPECT_EQ(borrowed[3], 'd');
}

struct GrowCase
{
    size_t capacity;
    size_t writeBytes;
    size_t seekTo; // 0: none
    size_t size;
    size_t grownCapacity;
};

TEST_F(DataStreamTest, DynamicStreamGrowsByHalf)
{
    const GrowCase cases[] = {
        {1, 4, 0, 4, 6},      {1, 4, 10, 10, 15}, {1024, 1025, 0, 1025, 1537}, {1024, 0, 2000, 2000, 3000},
        {16, 10, 12, 12, 16},
    };
    for (const GrowCase& c : cases)
    {
        SCOPED_TRACE(c.capacity);
        DynamicMemoryDataStream s(c.capacity);
        EXPECT_EQ(s.size(), 0u);
        std::string data(c.writeBytes, 'w');
        EXPECT_EQ(s.write(data.data(), data.size()), c.writeBytes);
        if (c.seekTo)
            s.seek(c.seekTo);
        EXPECT_EQ(s.size(), c.size);
        EXPECT_EQ(s.getCapacity(), c.grownCapacity);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(s.getPtr()), c.writeBytes), data);
        EXPECT_TRUE(!c.seekTo || s.eof());
    }
}

TEST_F(DataStreamTest, DynamicStreamShrinksAndKeepsPosition)
{
    DynamicMemoryDataStream s(4);
    s.write("hello world", 11);
    s.seek(6);
    s.shrinkToFit();
    EXPECT_EQ(s.getCapacity(), 11u);
    EXPECT_EQ(s.tell(), 6u);
    EXPECT_EQ(s.getAsString(), "hello world");
    s.seek(0);
    s.write("J", 1);
    EXPECT_EQ(s.getAsString(), "Jello world");
    s.close();
    EXPECT_EQ(s.write("x", 1), 0u);
    s.seek(100);
    EXPECT_EQ(s.size(), 11u);
}

// ---------------------------------------------------------------------------------------------------------------
// File streams

TEST_F(DataStreamTest, FileHandleMeasuresAndWrites)
{
    const std::string path = file("thousand", std::string(1000, 'k'));
    FileHandleDataStream in(TVelaName("k"), plat::fopen(path.c_str(), "rb"));
    EXPECT_EQ(in.size(), 1000u);
    EXPECT_EQ(in.tell(), 0u);
    EXPECT_EQ(in.getAccessMode(), DataStream::READ);
    EXPECT_EQ(in.write("x", 1), 0u);

    const std::string out = (fs::path(dir) / "out").string();
    {
        FileHandleDataStream s(plat::fopen(out.c_str(), "wb"), DataStream::WRITE);
        EXPECT_EQ(s.write("written", 7), 7u);
    }
    std::FILE* h = plat::fopen(out.c_str(), "rb");
    FileHandleDataStream back(h, DataStream::READ);
    EXPECT_EQ(back.getAsString(), "written");
}

TEST_F(DataStreamTest, BigFileWindowBeyondFourGiB)
{
    const uint64_t start = (uint64_t(1) << 32) + 3;
    const std::string path = (fs::path(dir) / "big").string();
    {
        std::FILE* h = plat::fopen(path.c_str(), "wb");
        ASSERT_NE(h, nullptr);
        // Sparse up to the window.
        ASSERT_EQ(fseeko(h, off_t(start), SEEK_SET), 0);
        const std::string bytes = scrambled("window") + "tail";
        std::fwrite(bytes.data(), 1, bytes.size(), h);
        std::fclose(h);
    }
    std::FILE* h = plat::fopen(path.c_str(), "rb");
    BigFileHandleDataStream s(TVelaName("big"), h, start, 6);
    EXPECT_EQ(s.size(), 6u);
    s.seek(0);
    EXPECT_EQ(s.tell(), 0u);
    char buf[16] = {};
    EXPECT_EQ(s.read(buf, 3), 3u);
    EXPECT_EQ(std::string(buf, 3), "win");
    EXPECT_EQ(s.tell(), 3u);
    EXPECT_FALSE(s.eof());
    // Reads stop at the window's end.
    EXPECT_EQ(s.read(buf, 16), 3u);
    EXPECT_EQ(std::string(buf, 3), "dow");
    EXPECT_TRUE(s.eof());
    s.skip(-100);
    EXPECT_EQ(s.tell(), 0u);
    EXPECT_EQ(s.write("x", 1), 0u);
}

TEST_F(DataStreamTest, EncodeStreamScramblesWritesAndCopiesSource)
{
    DataStreamPtr inner(new MemoryDataStream(TVelaName("inner"), 4));
    EncodeDataStream s(inner);
    EXPECT_EQ(s.getName(), TVelaName("inner"));
    EXPECT_EQ(s.size(), 4u);
    EXPECT_EQ(s.getAccessMode(), DataStream::READ | DataStream::WRITE);
    EXPECT_EQ(inner.getUseCount(), 2);

    char data[] = "abcd";
    EXPECT_EQ(s.write(data, 4), 4u);
    EXPECT_STREQ(data, "abcd");
    EXPECT_EQ(std::string(reinterpret_cast<char*>(inner->getPtr()), 4), scrambled("abcd"));
    s.seek(0);
    char back[4] = {};
    EXPECT_EQ(s.read(back, 4), 4u);
    EXPECT_EQ(std::string(back, 4), "abcd");
    s.close();
    EXPECT_EQ(inner.getUseCount(), 1);
}

TEST_F(DataStreamTest, FileStreamReadWriteOwned)
{
    const std::string path = file("rw", "0123456789");
    auto* rw = newInEngineMemory<std::fstream>(plat::nativePath(path), std::ios::in | std::ios::out | std::ios::binary);
    FileStreamDataStream s(TVelaName("rw"), rw);
    EXPECT_EQ(s.size(), 10u);
    EXPECT_EQ(s.getAccessMode(), DataStream::READ | DataStream::WRITE);
    s.seek(2);
    EXPECT_EQ(s.write("AB", 2), 2u);
    s.seek(0);
    EXPECT_EQ(s.getAsString(), "01AB456789");
    // Reading past the end sets the stream's failure state; a write then moves nothing.
    char rest[4];
    EXPECT_EQ(s.read(rest, 4), 0u);
    EXPECT_EQ(s.write("C", 1), 0u);
    s.close();
    std::ifstream check(plat::nativePath(path), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(check), {}), "01AB456789");
}

TEST_F(DataStreamTest, FileStreamLeavesCallersStream)
{
    std::ifstream in(plat::nativePath(file("lines", "one\ntwo\n")), std::ios::binary);
    {
        FileStreamDataStream s(TVelaName("lines"), &in, false);
        EXPECT_EQ(s.getAccessMode(), DataStream::READ);
        EXPECT_EQ(s.getLine(), "one");
        s.close();
        EXPECT_TRUE(s.eof());
    }
    EXPECT_FALSE(in.is_open());

    FileStreamDataStream none(static_cast<std::ifstream*>(nullptr), false);
    EXPECT_EQ(none.getAccessMode(), 0);
}

TEST_F(DataStreamTest, FileStreamReadLineDelimiters)
{
    const std::string logPath = (fs::path(dir) / "stream.log").string();
    Capture capture;
    {
        LogManager logs;
        logs.createLog(logPath)->addListener(&capture);

        auto* in = newInEngineMemory<std::ifstream>(plat::nativePath(file("semi", "a;b\nc")), std::ios::binary);
        FileStreamDataStream s(TVelaName("semi"), in, true);
        char buf[16];
        EXPECT_THROW(s.readLine(buf, 15, ""), InvalidParametersException);
        EXPECT_EQ(s.readLine(buf, 15, "\n;"), 3u);
        EXPECT_STREQ(buf, "a;b");
        EXPECT_EQ(std::count(capture.lines.begin(), capture.lines.end(),
                             "WARNING: FileStreamDataStream::readLine - using only first delimeter"),
                  1);
        logs.getDefaultLog()->removeListener(&capture);
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Class records and shared references

TEST_F(DataStreamTest, ClassRecords)
{
    const std::pair<const char*, const char*> records[] = {
        {"DataStream", "VelaObject"},
        {"MemoryDataStream", "DataStream"},
        {"DynamicMemoryDataStream", "MemoryDataStream"},
        {"FileStreamDataStream", "DataStream"},
        {"FileHandleDataStream", "DataStream"},
        {"BigFileHandleDataStream", "DataStream"},
        {"EncodeDataStream", "DataStream"},
    };
    for (const auto& [name, parent] : records)
    {
        const ClassInfo* record = ClassInfo::find(TVelaName(name));
        ASSERT_NE(record, nullptr) << name;
        ASSERT_NE(record->getParent(), nullptr) << name;
        EXPECT_EQ(record->getParent()->getName(), TVelaName(parent)) << name;
    }
    DynamicMemoryDataStream s(1);
    EXPECT_EQ(s.getClassInfo(), &DynamicMemoryDataStream::sClassInfo);
    EXPECT_TRUE(s.isKindOf(&DataStream::sClassInfo));
}

class CountedStream : public MemoryDataStream
{
public:
    explicit CountedStream(int& deleted) : MemoryDataStream(1), deleted(deleted) {}
    ~CountedStream() override { ++deleted; }
    int& deleted;
};

TEST_F(DataStreamTest, SharedPtrDeletesAtLastRelease)
{
    int deleted = 0;
    {
        SharedPtr<MemoryDataStream> own(new CountedStream(deleted));
        DataStreamPtr shared = own;
        EXPECT_EQ(shared.getUseCount(), 2);
        DataStreamPtr moved = std::move(shared);
        EXPECT_TRUE(shared.isNull());
        own.setNull();
        EXPECT_EQ(deleted, 0);
        EXPECT_EQ(moved.getUseCount(), 1);
        moved.bind(moved.get()); // the object already held
        EXPECT_EQ(moved.getUseCount(), 1);
    }
    EXPECT_EQ(deleted, 1);
}

} // namespace
