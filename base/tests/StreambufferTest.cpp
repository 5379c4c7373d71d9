#include "tavik/Streambuffer.h"

#include "tavik/ILogger.h"
#include "tavik/LogManager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace Tavik;

namespace
{

class CaptureLogger final : public ILogger
{
public:
    void write(int32_t level, const char* text) override { lines.push_back(std::to_string(level) + ":" + text); }
    bool accepts(const char*) override { return true; }
    std::vector<std::string> lines;
};

// Catches the lines that reach the global loggers while a test runs.
class StreambufferTest : public ::testing::Test
{
protected:
    void SetUp() override { LogManager::instance().addLogger(&logger_, 1, false); }
    void TearDown() override { LogManager::instance().removeLogger(&logger_); }

    // The one captured line, or "" when there is not exactly one.
    std::string onlyLine() const { return logger_.lines.size() == 1 ? logger_.lines[0] : std::string(); }
    size_t lineCount() const { return logger_.lines.size(); }

    CaptureLogger logger_;
};

bool endsWith(const std::string& s, const std::string& tail)
{
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::vector<uint8_t> bytesOf(const Streambuffer& s)
{
    const auto* p = reinterpret_cast<const uint8_t*>(s.getBuffer());
    return std::vector<uint8_t>(p, p + s.getPos());
}

enum class Kind : uint16_t
{
    First = 1,
    Big = 0xBEEF
};

#pragma pack(push, 1)
struct Record
{
    int32_t a;
    int32_t b;
    int32_t c;
    uint8_t d;
    bool operator==(const Record&) const = default;
};
#pragma pack(pop)
static_assert(sizeof(Record) == 13);

// The same fields without packing: 3 padding bytes after d would go on the wire.
struct PaddedRecord
{
    int32_t a;
    int32_t b;
    int32_t c;
    uint8_t d;
};
// Fields that leave no gap are fine without packing.
struct GaplessRecord
{
    int32_t a;
    uint16_t b;
    uint16_t c;
};

template <typename T>
concept Writable = requires(oStreambuffer& out, const T& value)
{
    out << value;
};
template <typename T>
concept Readable = requires(iStreambuffer& in, T& value)
{
    in >> value;
};

// Only records without padding reach the wire; the others do not compile.
static_assert(Writable<Record> && Readable<Record>);
static_assert(Writable<GaplessRecord> && Readable<GaplessRecord>);
static_assert(!Writable<PaddedRecord> && !Readable<PaddedRecord>);
static_assert(!Writable<PaddedRecord[2]> && Writable<Record[2]>);
static_assert(Writable<int64_t> && Writable<double> && Writable<Kind> && !Writable<int*>);

} // namespace

TEST_F(StreambufferTest, EveryValueTypeHasItsExactLayoutAndRoundTrips)
{
    const Record record{1, -2, 0x01020304, 0xAB};
    oStreambufferT<256> out;
    out << uint16_t{0x4E02} << true << false << 'x' << int8_t{-2} << uint8_t{0xFE} << int16_t{-3} << u'中'
        << int32_t{-5} << uint32_t{0xDEADBEEF} << 1.5f << int64_t{-7} << uint64_t{0x0102030405060708} << -2.0
        << Kind::Big << record << "hi"
        << "";
    const std::vector<uint8_t> expected = {
        0x02, 0x4E,                                     // the message code: low byte first
        0x01, 0x00, 'x',  0xFE, 0xFE,                   // bool, bool, char, int8, uint8
        0xFD, 0xFF, 0x2D, 0x4E,                         // int16 -3, char16_t U+4E2D
        0xFB, 0xFF, 0xFF, 0xFF, 0xEF, 0xBE, 0xAD, 0xDE, // int32, uint32
        0x00, 0x00, 0xC0, 0x3F,                         // float 1.5
        0xF9, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, // int64 -7
        0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01, // uint64
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0, // double -2.0
        0xEF, 0xBE,                                     // enum on uint16
        0x01, 0x00, 0x00, 0x00, 0xFE, 0xFF, 0xFF, 0xFF, 0x04, 0x03, 0x02, 0x01, 0xAB, // packed record
        'h',  'i',  0x00, 0x00,                                                       // two texts
    };
    EXPECT_EQ(bytesOf(out), expected);
    EXPECT_EQ(out.getLength(), expected.size());
    EXPECT_EQ(out.getState(), 0u);

    iStreambuffer in(out.getBuffer(), out.getLength());
    uint16_t code = 0;
    bool yes = false, no = true;
    char c = 0;
    int8_t i8 = 0;
    uint8_t u8 = 0;
    int16_t i16 = 0;
    char16_t ch = 0;
    int32_t i32 = 0;
    uint32_t u32 = 0;
    float f = 0;
    int64_t i64 = 0;
    uint64_t u64 = 0;
    double d = 0;
    Kind kind = Kind::First;
    Record back{};
    const char* text = nullptr;
    const char* empty = nullptr;
    in >> code >> yes >> no >> c >> i8 >> u8 >> i16 >> ch >> i32 >> u32 >> f >> i64 >> u64 >> d >> kind >> back >>
        text >> empty;
    EXPECT_EQ(code, 0x4E02);
    EXPECT_TRUE(yes);
    EXPECT_FALSE(no);
    EXPECT_EQ(c, 'x');
    EXPECT_EQ(i8, -2);
    EXPECT_EQ(u8, 0xFE);
    EXPECT_EQ(i16, -3);
    EXPECT_EQ(ch, u'中');
    EXPECT_EQ(i32, -5);
    EXPECT_EQ(u32, 0xDEADBEEFu);
    EXPECT_EQ(f, 1.5f);
    EXPECT_EQ(i64, -7);
    EXPECT_EQ(u64, 0x0102030405060708u);
    EXPECT_EQ(d, -2.0);
    EXPECT_EQ(kind, Kind::Big);
    EXPECT_EQ(back, record);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "hi");
    EXPECT_EQ(text, in.getBuffer() + expected.size() - 4); // in place, not copied
    ASSERT_NE(empty, nullptr);
    EXPECT_STREQ(empty, "");
    EXPECT_EQ(in.getState(), STREAM_END);
    EXPECT_TRUE(in.isGood());
    EXPECT_EQ(lineCount(), 0u);
}

TEST_F(StreambufferTest, WritingExactlyTheCapacityEndsGood)
{
    oStreambufferT<32> out;
    for (int i = 0; i < 8; ++i)
        out << int32_t{i};
    EXPECT_EQ(out.getLength(), 32u);
    EXPECT_EQ(out.getState(), STREAM_END);
    EXPECT_TRUE(out.isGood());
    EXPECT_TRUE(out.isEnd());
    EXPECT_FALSE(out.isFail());
}

TEST_F(StreambufferTest, WriteOverflowLogsAndWritesNothing)
{
    oStreambufferT<32> out;
    out.clear();
    for (int i = 0; i < 15; ++i)
        out << uint16_t{0x1111};
    ASSERT_EQ(out.getPos(), 30u);
    out << int32_t{-1};
    EXPECT_EQ(out.getState(), 3u);
    EXPECT_EQ(out.getPos(), 30u);
    EXPECT_EQ(out.getBuffer()[30], 0); // nothing of the value was written
    const std::string line = onlyLine();
    EXPECT_EQ(line.rfind("5:E|", 0), 0u) << line;
    EXPECT_NE(line.find("|FCL|StreamBuff|187|"), std::string::npos) << line;
    EXPECT_TRUE(endsWith(line, "|oStreambuffer << overflow _bufSize = 32  _pos =30 inPutLen = 4\n")) << line;

    // A later value that fits is written; the failure stays.
    out << uint16_t{0x2222};
    EXPECT_EQ(out.getPos(), 32u);
    EXPECT_EQ(out.getState(), 3u);
    EXPECT_FALSE(out.isGood());
    EXPECT_TRUE(out.isFail());
    EXPECT_FALSE(out.isBad());

    out.clear();
    EXPECT_EQ(out.getPos(), 0u);
    EXPECT_EQ(out.getState(), 0u);
    for (uint32_t i = 0; i < 32; ++i)
        EXPECT_EQ(out.getBuffer()[i], 0);
}

TEST_F(StreambufferTest, ReadOverflowLogsAndLeavesTheValue)
{
    iStreambuffer empty(nullptr, 0);
    int32_t value = 77;
    empty >> value;
    EXPECT_EQ(value, 77);
    EXPECT_EQ(empty.getState(), 3u);
    const std::string line = onlyLine();
    EXPECT_NE(line.find("|FCL|StreamBuff|320|"), std::string::npos) << line;
    EXPECT_TRUE(endsWith(line, "|iStreambuffer >> overflow _bufSize = 0  _pos =0 inPutLen = 4\n")) << line;

    const uint8_t data[] = {1, 2, 3};
    iStreambuffer in(data, sizeof data);
    uint16_t small = 0;
    in >> small >> value;
    EXPECT_EQ(small, 0x0201);
    EXPECT_EQ(value, 77);
    EXPECT_EQ(in.getPos(), 2u);
    EXPECT_EQ(in.getState(), 3u);
    uint8_t last = 0;
    in >> last;
    EXPECT_EQ(last, 3);
    EXPECT_EQ(in.getState(), 3u);
    EXPECT_EQ(lineCount(), 2u);
}

TEST_F(StreambufferTest, TextReads)
{
    struct Case
    {
        std::string data;
        std::vector<const char*> texts; // nullptr: the read gives null
        uint32_t state;
        uint32_t pos;
    };
    const std::vector<Case> cases = {
        {std::string("ab\0", 3), {"ab", nullptr}, 3, 3},       // zero is the last byte: end, then overflow
        {"abc", {nullptr}, 5, 0},                              // no zero before the end: bad, position kept
        {std::string("a\0bc", 4), {"a", nullptr}, 5, 2},       // a good text, then an unterminated one
        {std::string("\0\0", 2), {"", ""}, 1, 2},              // two empty texts
        {"", {nullptr}, 3, 0},                                 // nothing left at all
        {std::string("x\0y\0", 4), {"x", "y", nullptr}, 3, 4}, // end, then overflow
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(c.data));
        iStreambuffer in(c.data.data(), static_cast<uint32_t>(c.data.size()));
        for (const char* expected : c.texts)
        {
            const char* text = "sentinel";
            in >> text;
            if (expected)
            {
                ASSERT_NE(text, nullptr);
                EXPECT_STREQ(text, expected);
            }
            else
            {
                EXPECT_EQ(text, nullptr);
            }
        }
        EXPECT_EQ(in.getState(), c.state);
        EXPECT_EQ(in.getPos(), c.pos);
    }
    EXPECT_EQ(lineCount(), 0u); // text reads log nothing
}

TEST_F(StreambufferTest, RawOperationsAndSkip)
{
    struct Case
    {
        const char* name;
        uint32_t state;
        uint32_t pos;
    };
    char room[4] = {};
    const char src[8] = "abcdefg";
    auto run = [&](auto op)
    {
        oStreambuffer out(room, sizeof room);
        op(out);
        return std::pair(out.getState(), out.getPos());
    };
    EXPECT_EQ(run([&](oStreambuffer& o) { o.write(src, 0); }), std::pair(6u, 0u));
    EXPECT_EQ(run([&](oStreambuffer& o) { o.write(nullptr, 2); }), std::pair(6u, 0u));
    EXPECT_EQ(run([&](oStreambuffer& o) { o << static_cast<const char*>(nullptr); }), std::pair(6u, 0u));
    EXPECT_EQ(run([&](oStreambuffer& o) { o.write(src, 5); }), std::pair(3u, 0u));
    EXPECT_EQ(run([&](oStreambuffer& o) { o.write(src, 4); }), std::pair(1u, 4u));
    EXPECT_EQ(run([&](oStreambuffer& o) { o << "abcd"; }), std::pair(3u, 0u)); // 5 bytes with the zero
    EXPECT_EQ(run([&](oStreambuffer& o) { o << "abc"; }), std::pair(1u, 4u));

    char dst[8] = {};
    iStreambuffer in(src, 6);
    in.read(dst, 0);
    EXPECT_EQ(in.getState(), 6u);
    EXPECT_TRUE(in.isBad());
    in.read(dst, 7);
    EXPECT_EQ(in.getState(), 7u);
    EXPECT_EQ(in.getPos(), 0u);
    EXPECT_EQ(dst[0], 0);

    iStreambuffer skipper(src, 6);
    EXPECT_TRUE(skipper.skip(2));
    EXPECT_STREQ(skipper.getCurrent(), "cdefg");
    EXPECT_FALSE(skipper.skip(5));
    EXPECT_EQ(skipper.getState(), 3u);
    EXPECT_TRUE(skipper.skip(4));
    EXPECT_EQ(skipper.getPos(), 6u);
    EXPECT_EQ(skipper.getState(), 3u);
    iStreambuffer reader(src, 6);
    reader.read(dst, 6);
    EXPECT_EQ(reader.getState(), 1u);
    EXPECT_EQ(std::memcmp(dst, "abcdef", 6), 0);
    EXPECT_EQ(lineCount(), 0u); // raw overflows log nothing
}

TEST_F(StreambufferTest, StateBitsOnlyAccumulate)
{
    Streambuffer s;
    s.setState(0);
    EXPECT_EQ(s.getState(), 0u);
    s.setState(1);
    EXPECT_TRUE(s.isGood());
    s.setError(4);
    EXPECT_EQ(s.getState(), 5u);
    EXPECT_FALSE(s.isGood());
    EXPECT_TRUE(s.isEnd());
    EXPECT_TRUE(s.isFail());
    EXPECT_TRUE(s.isBad());
    s.reset();
    EXPECT_EQ(s.getState(), 0u);
    EXPECT_EQ(s.getBuffer(), nullptr);
}

TEST_F(StreambufferTest, AnyNonZeroByteReadsAsTrue)
{
    const uint8_t data[] = {0, 1, 2, 0xFF};
    iStreambuffer in(data, sizeof data);
    bool values[4] = {true, false, false, false};
    for (bool& v : values)
        in >> v;
    EXPECT_FALSE(values[0]);
    EXPECT_TRUE(values[1]);
    EXPECT_TRUE(values[2]);
    EXPECT_TRUE(values[3]);
}

TEST_F(StreambufferTest, PrefixReaderHandsOnTheRest)
{
    const uint8_t data[] = {0x34, 0x12, 7, 0, 0, 0};
    iStreambuffer in(data, sizeof data);
    uint16_t handle = 0;
    in >> handle;
    iStreambuffer rest(in.getCurrent(), in.getSize() - in.getPos());
    int32_t value = 0;
    rest >> value;
    EXPECT_EQ(handle, 0x1234);
    EXPECT_EQ(value, 7);
    EXPECT_EQ(rest.getState(), STREAM_END);
}

TEST(StreambufferQuietTest, OverflowWithoutLoggersStillFails)
{
    oStreambufferT<2> out;
    out << int32_t{1};
    EXPECT_EQ(out.getState(), 3u);
    EXPECT_EQ(out.getLength(), 0u);
}
