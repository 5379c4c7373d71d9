#include "vela/StreamSerialiser.h"

#include "vela/AxisAlignedBox.h"
#include "vela/ColourValue.h"
#include "vela/DataStream.h"
#include "vela/Exception.h"
#include "vela/FastHash.h"
#include "vela/LogManager.h"
#include "vela/Matrix3.h"
#include "vela/Matrix4.h"
#include "vela/Plane.h"
#include "vela/Quaternion.h"
#include "vela/Ray.h"
#include "vela/Sphere.h"
#include "vela/Vector2.h"
#include "vela/Vector3.h"
#include "vela/Vector4.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace Vela;
namespace fs = std::filesystem;

namespace
{

using Bytes = std::vector<uint8_t>;

// Lets a test choose 8-byte reals, which only a header read can otherwise set.
class Serialiser : public StreamSerialiser
{
public:
    using StreamSerialiser::StreamSerialiser;
    void storeDoubles() { realFormat = REAL_DOUBLE; }
};

class Capture : public LogListener
{
public:
    void messageLogged(const String& message, LogMessageLevel, bool, const String&) override
    {
        lines.push_back(message);
    }
    bool has(const String& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
    std::vector<String> lines;
};

class SerializerTest : public ::testing::Test
{
protected:
    SerializerTest()
    {
        std::string pattern = (fs::temp_directory_path() / "vela-serialiser-XXXXXX").string();
        dir = ::mkdtemp(pattern.data());
        logs.createLog((fs::path(dir) / "records.log").string())->addListener(&capture);
    }
    ~SerializerTest() override
    {
        logs.getDefaultLog()->removeListener(&capture);
        fs::remove_all(dir);
    }

    static DataStreamPtr newStream() { return DataStreamPtr(new DynamicMemoryDataStream(64)); }

    static DataStreamPtr streamOf(const Bytes& bytes)
    {
        auto* s = new MemoryDataStream(TVelaName("records"), bytes.size());
        std::copy(bytes.begin(), bytes.end(), s->getPtr());
        return DataStreamPtr(s);
    }

    static Bytes bytesOf(const DataStreamPtr& s) { return Bytes(s->getPtr(), s->getPtr() + s->size()); }

    // Runs body and answers the InvalidStateException's description ("" when nothing was thrown).
    static std::string failure(const std::function<void()>& body)
    {
        try
        {
            body();
        }
        catch (const InvalidStateException& e)
        {
            EXPECT_EQ(e.getNumber(), Exception::ERR_INVALID_STATE);
            return e.getDescription();
        }
        return "";
    }

    static uint32_t checksum(uint32_t id, uint16_t version, uint32_t length)
    {
        uint32_t h = FastHash(reinterpret_cast<const char*>(&id), 4, 0);
        h = FastHash(reinterpret_cast<const char*>(&version), 2, h);
        return FastHash(reinterpret_cast<const char*>(&length), 4, h);
    }

    // A stream of chunks "AAAA" (version 1, data "12345678") and "BBBB" (version 3, data "xy"), without header.
    static DataStreamPtr twoChunks()
    {
        DataStreamPtr s = newStream();
        StreamSerialiser w(s, StreamSerialiser::ENDIAN_LITTLE, false);
        w.writeChunkBegin(idA, 1);
        w.writeData("12345678", 1, 8);
        w.writeChunkEnd(idA);
        w.writeChunkBegin(idB, 3);
        w.writeData("xy", 1, 2);
        w.writeChunkEnd(idB);
        return streamOf(bytesOf(s));
    }

    static inline const uint32_t idA = StreamSerialiser::makeIdentifier("AAAA");
    static inline const uint32_t idB = StreamSerialiser::makeIdentifier("BBBB");

    std::string dir;
    LogManager logs;
    Capture capture;
};

// ---------------------------------------------------------------------------------------------------------------
// Format

TEST_F(SerializerTest, HeaderBytes)
{
    struct
    {
        StreamSerialiser::Endian mode;
        bool doubles;
        Bytes head;
    } cases[] = {
        {StreamSerialiser::ENDIAN_AUTO, false, {1, 0, 0, 0, 1, 0, 1, 0, 0, 0}},
        {StreamSerialiser::ENDIAN_LITTLE, true, {1, 0, 0, 0, 1, 0, 1, 0, 0, 0}},
        {StreamSerialiser::ENDIAN_BIG, false, {0, 0, 0, 1, 0, 1, 0, 0, 0, 1}},
    };
    const uint32_t sum = checksum(1, 1, 1);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(int(c.mode));
        DataStreamPtr s = newStream();
        {
            Serialiser w(s, c.mode, true);
            if (c.doubles)
                w.storeDoubles();
            w.writeChunkBegin(7);
            w.writeChunkEnd(7);
            EXPECT_EQ(w.getEndian(), c.mode == StreamSerialiser::ENDIAN_BIG ? StreamSerialiser::ENDIAN_BIG
                                                                            : StreamSerialiser::ENDIAN_LITTLE);
        }
        const Bytes bytes = bytesOf(s);
        ASSERT_EQ(bytes.size(), 15u + 14u);
        EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 10), c.head);
        uint32_t stored;
        std::memcpy(&stored, &bytes[10], 4);
        if (c.mode == StreamSerialiser::ENDIAN_BIG)
            stored = __builtin_bswap32(stored);
        EXPECT_EQ(stored, sum);
        EXPECT_EQ(bytes[14], c.doubles ? 1 : 0);
    }
}

TEST_F(SerializerTest, BigEndianReversesNumbersButNotText)
{
    DataStreamPtr s = newStream();
    {
        StreamSerialiser w(s, StreamSerialiser::ENDIAN_BIG, false);
        w.writeChunkBegin(0x01020304, 2);
        const String text = "ab";
        w.write(&text);
        w.writeChunkEnd(0x01020304);
    }
    const Bytes bytes = bytesOf(s);
    const Bytes expected = {1, 2, 3, 4, 0, 2, 0, 0, 0, 6};
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 10), expected);
    EXPECT_EQ(Bytes(bytes.begin() + 14, bytes.end()), (Bytes{0, 0, 0, 2, 'a', 'b'}));
}

TEST_F(SerializerTest, MakeIdentifier)
{
    const std::pair<std::string, uint32_t> cases[] = {
        {"RESR", 0x52534552}, {"RESRX", 0x52534552}, {"", 0}, {"A", 0x41}, {"\xff", 0xFFFFFFFF}, {"\x80\x01", 0x0080},
    };
    for (const auto& [code, id] : cases)
        EXPECT_EQ(StreamSerialiser::makeIdentifier(code), id) << code;
}

// ---------------------------------------------------------------------------------------------------------------
// Values

struct Values
{
    bool flags[3] = {true, false, true};
    Radian angle{1.25f};
    Ray ray{Vector3(1, 2, 3), Vector3(0, 0, -1)};
    Plane plane{0.5f, 0.25f, 0.125f, -5};
    Sphere sphere{Vector3(4, 5, 6), 7};
    AxisAlignedBox2D box2{Vector2(-1, -2), Vector2(3, 4)};
    AxisAlignedBox boxes[2] = {AxisAlignedBox(Vector3(-1, -2, -3), Vector3(1, 2, 3)),
                               AxisAlignedBox(AxisAlignedBox::EXTENT_INFINITE)};
    WString wide = u"宽字符 wide";
    String text = "文字 text";
    String empty;
    Matrix4 m4{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    Matrix3 m3{1, 2, 3, 4, 5, 6, 7, 8, 9};
    Quaternion q{0.5f, -0.5f, 0.25f, 0.75f};
    Vector4 v4{1, 2, 3, 4};
    Vector3 v3[2] = {Vector3(1.5f, 2.5f, 3.5f), Vector3(-1, -2, -3)};
    Vector2 v2{9, 8};
    Real reals[3] = {0.1f, -1e30f, 3};
    uint8_t byte = 0xAB;
    uint16_t u16 = 0x1234;
    uint32_t u32 = 0x89ABCDEF;
    ColourValue colour{0.1f, 0.2f, 0.3f, 0.4f};
    TVelaName name{"Entity12"};
    std::vector<TVelaName> names{TVelaName("alpha"), TVelaName(), TVelaName(std::string(300, 'n'))};
    StringVector strings{"one", "", "three"};
    std::map<String, String> map{{"k1", "v1"}, {"k2", ""}};
};

// Every value once, in one chunk.
void writeAll(StreamSerialiser& s, const Values& v)
{
    s.writeChunkBegin(StreamSerialiser::makeIdentifier("VALS"), 1);
    s.write(v.flags, 3);
    s.write(&v.angle);
    s.write(&v.ray);
    s.write(&v.plane);
    s.write(&v.sphere);
    s.write(&v.box2);
    s.write(v.boxes, 2);
    s.write(&v.wide);
    s.write(&v.text);
    s.write(&v.empty);
    s.write(&v.m4);
    s.write(&v.m3);
    s.write(&v.q);
    s.write(&v.v4);
    s.write(v.v3, 2);
    s.write(&v.v2);
    s.write(v.reals, 3);
    s.writeData(&v.byte, 1, 1);
    s.writeData(&v.u16, 2, 1);
    s.writeData(&v.u32, 4, 1);
    s.writeData(&v.colour, sizeof v.colour, 1);
    s.writeName(v.name);
    s.writeNames(v.names);
    s.writeStrings(v.strings);
    s.writeStringMap(v.map);
    s.writeChunkEnd(StreamSerialiser::makeIdentifier("VALS"));
}

void readAll(StreamSerialiser& s, Values& v)
{
    ASSERT_NE(s.readChunkBegin(StreamSerialiser::makeIdentifier("VALS"), 1), nullptr);
    s.read(v.flags, 3);
    s.read(&v.angle);
    s.read(&v.ray);
    s.read(&v.plane);
    s.read(&v.sphere);
    s.read(&v.box2);
    s.read(v.boxes, 2);
    s.read(&v.wide);
    s.read(&v.text);
    s.read(&v.empty);
    s.read(&v.m4);
    s.read(&v.m3);
    s.read(&v.q);
    s.read(&v.v4);
    s.read(v.v3, 2);
    s.read(&v.v2);
    s.read(v.reals, 3);
    s.readData(&v.byte, 1, 1);
    s.readData(&v.u16, 2, 1);
    s.readData(&v.u32, 4, 1);
    s.readData(&v.colour, sizeof v.colour, 1);
    s.readName(v.name);
    s.readNames(v.names);
    s.readStrings(v.strings);
    s.readStringMap(v.map);
    EXPECT_TRUE(s.isEndOfChunk(0));
    s.readChunkEnd(StreamSerialiser::makeIdentifier("VALS"));
}

void expectEqual(const Values& a, const Values& b)
{
    EXPECT_TRUE(std::equal(a.flags, a.flags + 3, b.flags));
    EXPECT_EQ(a.angle, b.angle);
    EXPECT_EQ(a.ray.getOrigin(), b.ray.getOrigin());
    EXPECT_EQ(a.ray.getDirection(), b.ray.getDirection());
    EXPECT_EQ(a.plane, b.plane);
    EXPECT_EQ(a.sphere.getCenter(), b.sphere.getCenter());
    EXPECT_EQ(a.sphere.getRadius(), b.sphere.getRadius());
    EXPECT_EQ(a.box2.getExtent(), b.box2.getExtent());
    EXPECT_EQ(a.box2.getMinimum(), b.box2.getMinimum());
    EXPECT_EQ(a.box2.getMaximum(), b.box2.getMaximum());
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_EQ(a.boxes[i].getExtent(), b.boxes[i].getExtent()) << i;
        EXPECT_EQ(a.boxes[i].getMinimum(), b.boxes[i].getMinimum()) << i;
        EXPECT_EQ(a.boxes[i].getMaximum(), b.boxes[i].getMaximum()) << i;
    }
    EXPECT_EQ(a.wide, b.wide);
    EXPECT_EQ(a.text, b.text);
    EXPECT_EQ(a.empty, b.empty);
    EXPECT_EQ(a.m4, b.m4);
    EXPECT_EQ(a.m3, b.m3);
    EXPECT_EQ(a.q, b.q);
    EXPECT_EQ(a.v4, b.v4);
    EXPECT_EQ(a.v3[0], b.v3[0]);
    EXPECT_EQ(a.v3[1], b.v3[1]);
    EXPECT_EQ(a.v2, b.v2);
    EXPECT_TRUE(std::equal(a.reals, a.reals + 3, b.reals));
    EXPECT_EQ(a.byte, b.byte);
    EXPECT_EQ(a.u16, b.u16);
    EXPECT_EQ(a.u32, b.u32);
    EXPECT_EQ(a.colour, b.colour);
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.names, b.names);
    EXPECT_EQ(a.strings, b.strings);
    EXPECT_EQ(a.map, b.map);
}

TEST_F(SerializerTest, EveryValueRoundTripsInBothByteOrdersAndRealWidths)
{
    const Values written;
    struct
    {
        const char* label;
        StreamSerialiser::Endian mode;
        bool doubles;
    } cases[] = {
        {"auto", StreamSerialiser::ENDIAN_AUTO, false},
        {"big", StreamSerialiser::ENDIAN_BIG, false},
        {"auto, doubles", StreamSerialiser::ENDIAN_AUTO, true},
        {"big, doubles", StreamSerialiser::ENDIAN_BIG, true},
    };
    size_t floatSize = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        DataStreamPtr s = newStream();
        {
            Serialiser w(s, c.mode, true);
            if (c.doubles)
                w.storeDoubles();
            writeAll(w, written);
        }
        if (!c.doubles)
            floatSize = s->size();
        else
            EXPECT_GT(s->size(), floatSize);
        s->seek(0);
        // The reader learns byte order and real width from the header.
        StreamSerialiser r(s, StreamSerialiser::ENDIAN_AUTO, true);
        Values read;
        read.flags[0] = false;
        read.angle = Radian(0);
        read.ray = Ray();
        read.plane = Plane();
        read.sphere = Sphere();
        read.box2 = AxisAlignedBox2D();
        read.boxes[0] = AxisAlignedBox();
        read.boxes[1] = AxisAlignedBox(Vector3(9, 9, 9), Vector3(9, 9, 9));
        read.wide.clear();
        read.text.clear();
        read.empty = "not empty";
        read.m4 = Matrix4();
        read.m3 = Matrix3();
        read.q = Quaternion();
        read.v4 = Vector4();
        read.v3[0] = read.v3[1] = Vector3();
        read.v2 = Vector2();
        std::fill(read.reals, read.reals + 3, 0.0f);
        read.byte = 0;
        read.u16 = 0;
        read.u32 = 0;
        read.colour = ColourValue();
        read.name = TVelaName();
        read.names.clear();
        read.strings.clear();
        read.map.clear();
        readAll(r, read);
        // An infinite box keeps the corners it had.
        EXPECT_EQ(read.boxes[1].getMinimum(), Vector3(9, 9, 9));
        read.boxes[1] = written.boxes[1];
        expectEqual(written, read);
        EXPECT_EQ(read.name.getNumber(), 12);
        EXPECT_TRUE(r.eof());
    }
}

TEST_F(SerializerTest, RealWidthDecidesChunkLength)
{
    for (bool doubles : {false, true})
    {
        DataStreamPtr s = newStream();
        {
            Serialiser w(s, StreamSerialiser::ENDIAN_AUTO, true);
            if (doubles)
                w.storeDoubles();
            w.writeChunkBegin(9);
            w.writeReal(2.5f);
            w.writeChunkEnd(9);
        }
        s->seek(0);
        StreamSerialiser r(s);
        EXPECT_EQ(r.peekNextChunkSize(), doubles ? 22u : 18u);
        r.readChunkBegin();
        EXPECT_EQ(r.readReal(), 2.5f);
        r.readChunkEnd(9);
    }
}

TEST_F(SerializerTest, StoredBytesReadBack)
{
    struct
    {
        const char* label;
        Bytes data;
        std::function<void(StreamSerialiser&)> check;
    } cases[] = {
        {"bool byte 2 is false",
         {2, 1, 0},
         [](StreamSerialiser& s)
         {
             bool b[3] = {true, false, true};
             s.read(b, 3);
             EXPECT_FALSE(b[0]);
             EXPECT_TRUE(b[1]);
             EXPECT_FALSE(b[2]);
         }},
        {"empty string is four zero bytes",
         {0, 0, 0, 0},
         [](StreamSerialiser& s)
         {
             String text = "old";
             s.read(&text);
             EXPECT_EQ(text, "");
         }},
        {"empty name", {0, 0, 0, 0}, [](StreamSerialiser& s) { EXPECT_TRUE(s.readName().isEmpty()); }},
        {"damaged string length reads what is there",
         {0xFF, 0xFF, 0xFF, 0xFF, 'a', 'b', 'c'},
         [](StreamSerialiser& s) { EXPECT_EQ(s.readString(), "abc"); }},
        {"damaged wide length reads what is there",
         {0xFF, 0xFF, 0xFF, 0x7F, 'a', 0, 'b'},
         [](StreamSerialiser& s)
         {
             WString text;
             s.read(&text);
             EXPECT_EQ(text, u"a");
         }},
        {"damaged name length reads what is there",
         {0x00, 0x10, 0x00, 0x00, 'x', 'y', '7'},
         [](StreamSerialiser& s)
         {
             const TVelaName name = s.readName();
             EXPECT_EQ(name.toString(), "xy7");
             EXPECT_EQ(name.getNumber(), 7);
         }},
        {"short read keeps the rest",
         {1, 0, 0, 0, 0, 0, 0x80, 0x3F},
         [](StreamSerialiser& s)
         {
             Vector3 v(5, 6, 7);
             s.read(&v);
             EXPECT_EQ(v, Vector3(1.4e-45f, 1, 7));
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        DataStreamPtr s = streamOf(c.data);
        StreamSerialiser r(s, StreamSerialiser::ENDIAN_LITTLE, false);
        c.check(r);
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Chunks

TEST_F(SerializerTest, ReadingChunks)
{
    DataStreamPtr s = twoChunks();
    StreamSerialiser r(s, StreamSerialiser::ENDIAN_LITTLE, false);
    EXPECT_EQ(r.peekNextChunkID(), idA);
    EXPECT_EQ(r.peekNextChunkSize(), 22u);
    EXPECT_EQ(s->tell(), 0u);

    // Another identifier: null, and the stream stays before the chunk.
    EXPECT_EQ(r.readChunkBegin(idB, 5, "wrong"), nullptr);
    EXPECT_EQ(s->tell(), 0u);
    EXPECT_EQ(r.getCurrentChunk(), nullptr);

    const StreamSerialiser::Chunk* a = r.readChunkBegin(idA, 1, "first");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->length, 8u);
    EXPECT_EQ(r.getCurrentChunkID(), idA);
    EXPECT_EQ(r.getOffsetFromChunkStart(), 0u);
    char half[4];
    r.readData(half, 1, 4);
    EXPECT_EQ(r.getOffsetFromChunkStart(), 4u);
    EXPECT_FALSE(r.isEndOfChunk(idA));
    // Stopping halfway continues with the next chunk.
    r.readChunkEnd(idA);
    EXPECT_EQ(r.getCurrentChunkID(), 0u);

    // A version above the highest readable one is logged and skipped.
    EXPECT_EQ(r.readChunkBegin(idB, 2, "second"), nullptr);
    EXPECT_TRUE(capture.has("Error: second : File records Data version is 3 but this software can only read up to "
                            "version 2"));
    EXPECT_TRUE(r.eof());
    EXPECT_EQ(r.peekNextChunkID(), 0u);
    EXPECT_EQ(r.peekNextChunkSize(), 0u);
}

TEST_F(SerializerTest, ReadChunkEndNeverMovesBack)
{
    DataStreamPtr s = twoChunks();
    StreamSerialiser r(s, StreamSerialiser::ENDIAN_LITTLE, false);
    r.readChunkBegin();
    s->seek(30);
    r.readChunkEnd(idA);
    EXPECT_EQ(s->tell(), 30u);

    s->seek(0);
    r.readChunkBegin();
    EXPECT_EQ(r.getOffsetFromChunkStart(), 0u);
    r.undoReadChunk(idA);
    EXPECT_EQ(s->tell(), 0u);
}

TEST_F(SerializerTest, CorruptChunkNamesItsOffset)
{
    DataStreamPtr s = twoChunks();
    Bytes bytes = bytesOf(s);
    // The second chunk begins at 22; its length field at 22 + 6.
    bytes[28] ^= 1;
    DataStreamPtr damaged = streamOf(bytes);
    StreamSerialiser r(damaged, StreamSerialiser::ENDIAN_LITTLE, false);
    ASSERT_NE(r.readChunkBegin(idA, 1), nullptr);
    r.readChunkEnd(idA);
    EXPECT_EQ(failure([&] { r.readChunkBegin(); }), "Corrupt chunk detected in stream records at byte 22");
    EXPECT_EQ(r.getCurrentChunk(), nullptr);

    // Only the header is guarded: damaged data goes unnoticed.
    bytes = bytesOf(s);
    bytes[14] = 'X';
    DataStreamPtr dataOnly = streamOf(bytes);
    StreamSerialiser r2(dataOnly, StreamSerialiser::ENDIAN_LITTLE, false);
    EXPECT_NE(r2.readChunkBegin(), nullptr);
}

TEST_F(SerializerTest, ReadNextWholeChunk)
{
    DataStreamPtr s = twoChunks();
    const Bytes all = bytesOf(s);
    StreamSerialiser r(s, StreamSerialiser::ENDIAN_LITTLE, false);
    std::vector<char> buf(22);
    EXPECT_EQ(r.readNextWholeChunk(buf.data(), 22, idB), 0u);
    EXPECT_EQ(failure([&] { r.readNextWholeChunk(buf.data(), 21, idA); }), "buf的大小小于需要读取的数据大小:records");
    EXPECT_EQ(s->tell(), 0u);
    EXPECT_EQ(r.readNextWholeChunk(buf.data(), 22, idA), 22u);
    EXPECT_EQ(Bytes(buf.begin(), buf.end()), Bytes(all.begin(), all.begin() + 22));
    EXPECT_EQ(r.getCurrentChunk(), nullptr);
    EXPECT_EQ(r.peekNextChunkID(), idB);

    // The copy parses on its own.
    DataStreamPtr copy = streamOf(Bytes(buf.begin(), buf.end()));
    StreamSerialiser c(copy, StreamSerialiser::ENDIAN_LITTLE, false);
    EXPECT_NE(c.readChunkBegin(idA, 1), nullptr);
}

TEST_F(SerializerTest, Failures)
{
    const std::string endianUnknown =
        "Endian mode has not been determined, did you disable header without setting?:records";
    struct
    {
        const char* label;
        Bytes data;
        StreamSerialiser::Endian mode;
        bool header;
        std::function<void(StreamSerialiser&)> body;
        std::string description;
    } cases[] = {
        {"missing header",
         {2, 0, 0, 0, 1, 0},
         StreamSerialiser::ENDIAN_AUTO,
         true,
         [](StreamSerialiser& s) { s.readChunkBegin(); },
         "Cannot determine endian mode because header is missing:records"},
        {"short header",
         {1, 0},
         StreamSerialiser::ENDIAN_AUTO,
         true,
         [](StreamSerialiser& s) { s.peekNextChunkID(); },
         "Cannot determine endian mode because header is missing:records"},
        {"auto without header, read",
         {1, 0, 0, 0},
         StreamSerialiser::ENDIAN_AUTO,
         false,
         [](StreamSerialiser& s) { s.readChunkBegin(); },
         endianUnknown},
        {"auto without header, write",
         {},
         StreamSerialiser::ENDIAN_AUTO,
         false,
         [](StreamSerialiser& s) { s.writeChunkBegin(3); },
         endianUnknown},
        {"auto without header, peek",
         {1, 0, 0, 0},
         StreamSerialiser::ENDIAN_AUTO,
         false,
         [](StreamSerialiser& s) { s.peekNextChunkSize(); },
         endianUnknown},
        {"end of file",
         {},
         StreamSerialiser::ENDIAN_LITTLE,
         false,
         [](StreamSerialiser& s) { s.readUInt32(); },
         "Invalid operation, end of file on stream:records"},
        {"no chunk open",
         {},
         StreamSerialiser::ENDIAN_LITTLE,
         false,
         [](StreamSerialiser& s) { s.writeChunkEnd(3); },
         "No active chunk!:records"},
        {"other chunk open",
         {},
         StreamSerialiser::ENDIAN_LITTLE,
         false,
         [](StreamSerialiser& s)
         {
             s.writeChunkBegin(3);
             s.writeChunkEnd(4);
         },
         "Incorrect chunk id!:records"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        DataStreamPtr s = streamOf(c.data);
        StreamSerialiser r(s, c.mode, c.header);
        EXPECT_EQ(failure([&] { c.body(r); }), c.description);
    }
    EXPECT_EQ(failure([] { StreamSerialiser r{DataStreamPtr()}; }), "Invalid operation, stream is null");

    DataStreamPtr readOnly(new MemoryDataStream(TVelaName("records"), *streamOf({1, 2}), true, true));
    StreamSerialiser r(readOnly, StreamSerialiser::ENDIAN_LITTLE, false);
    EXPECT_EQ(failure([&] { r.writeUInt16(1); }), "Invalid operation, file is not writeable:records");
}

TEST_F(SerializerTest, OpenChunksAreReportedOnDestruction)
{
    DataStreamPtr s = newStream();
    {
        StreamSerialiser w(s);
        w.writeChunkBegin(1000);
        w.writeChunkBegin(1001);
        w.writeChunkEnd(1001);
        w.writeChunkEnd(1000);
        w.writeChunkBegin(1002);
        w.writeChunkBegin(1003);
    }
    EXPECT_TRUE(capture.has("Warning: stream  was not fully read / written; 2 chunks remain unterminated."));
    DataStreamPtr named = streamOf(bytesOf(s));
    {
        StreamSerialiser r(named);
        r.readChunkBegin();
        r.readChunkBegin();
        EXPECT_EQ(r.getCurrentChunkID(), 1001u);
    }
    EXPECT_TRUE(capture.has("Warning: stream records was not fully read / written; 2 chunks remain unterminated."));
}

TEST_F(SerializerTest, PeekAtEndReadsNoHeader)
{
    DataStreamPtr s = streamOf({});
    StreamSerialiser r(s);
    EXPECT_EQ(r.peekNextChunkID(), 0u);
    EXPECT_TRUE(r.eof());
    EXPECT_TRUE(r.isEndOfChunk(0));
}

TEST_F(SerializerTest, HeaderlessLittleEndianRecord)
{
    DataStreamPtr s = newStream();
    {
        StreamSerialiser w(s, StreamSerialiser::ENDIAN_LITTLE, false);
        w.writeChunkBegin(StreamSerialiser::makeIdentifier("CDAF"), 2);
        w.writeUInt16(0xBEEF);
        w.writeUInt32(7);
        w.writeBool(true);
        w.writeChunkEnd(StreamSerialiser::makeIdentifier("CDAF"));
    }
    EXPECT_EQ(s->size(), 14u + 7u);
    EXPECT_EQ(bytesOf(s)[0], 'C');
    s->seek(0);
    StreamSerialiser r(s, StreamSerialiser::ENDIAN_LITTLE, false);
    const StreamSerialiser::Chunk* c = r.readChunkBegin(StreamSerialiser::makeIdentifier("CDAF"), 2);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->version, 2);
    EXPECT_EQ(r.readUInt16(), 0xBEEF);
    EXPECT_EQ(r.readUInt32(), 7u);
    EXPECT_TRUE(r.readBool());
    EXPECT_TRUE(r.isEndOfChunk(0));
    r.readChunkEnd(StreamSerialiser::makeIdentifier("CDAF"));
}

} // namespace
