#include "vela/MD5.h"
#include "vela/VemrixCodec.h"

#include "VelaLogCapture.h"

#include <gtest/gtest.h>
#include <lzma.h>
#include <snappy.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <thread>

using namespace Vela;

namespace
{

DataStreamPtr memoryOf(std::string& bytes)
{
    return DataStreamPtr(new MemoryDataStream(bytes.data(), bytes.size()));
}

DataStreamPtr growing()
{
    return DataStreamPtr(new DynamicMemoryDataStream(64));
}

std::string contentOf(const DataStreamPtr& stream)
{
    return std::string(reinterpret_cast<const char*>(stream->getPtr()), stream->tell());
}

std::string sample(size_t size, bool compressible)
{
    std::mt19937 random{uint32_t(size)};
    std::string text;
    while (text.size() < size)
        text += compressible ? "The quick brown fox " + std::to_string(random() % 50) + ". "
                             : std::string(1, char(random()));
    text.resize(size);
    return text;
}

} // namespace

TEST(MD5Test, DigestsOfTheReferenceSuite)
{
    const struct
    {
        const char* input;
        const char* hex;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& c : cases)
    {
        MD5 digest;
        // In two pieces, so the buffering between calls is exercised too.
        const size_t half = std::strlen(c.input) / 2;
        digest.update(c.input, half);
        digest.update(c.input + half, std::strlen(c.input) - half);
        digest.finalize();
        EXPECT_EQ(digest.hexdigest(), c.hex) << c.input;
    }
}

TEST(MD5Test, BeforeAndAfterFinalize)
{
    MD5 digest;
    digest.update("abc", 3);
    EXPECT_EQ(digest.hexdigest(), "");
    EXPECT_EQ(digest.digest(), nullptr);
    digest.finalize();
    digest.update("more", 4);
    digest.finalize();
    EXPECT_EQ(digest.hexdigest(), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(MD5Test, FileOfWholeBlocksMatchesOneUpdate)
{
    ScratchDir dir;
    const std::string bytes = sample(1024 * 3, false);
    std::FILE* out = std::fopen(dir.file("blocks.bin").c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fclose(out);

    MD5 fromFile(std::fopen(dir.file("blocks.bin").c_str(), "rb"));
    MD5 fromMemory;
    fromMemory.update(bytes.data(), bytes.size());
    fromMemory.finalize();
    EXPECT_EQ(fromFile.hexdigest(), fromMemory.hexdigest());
}

class CodecTest : public ::testing::Test
{
protected:
    VemrixCodec codec;
};

TEST_F(CodecTest, ScrambleTwiceRestoresAndKeyReachesStreams)
{
    std::string data = "package bytes";
    codec.scramble(data.data(), data.size());
    EXPECT_NE(data, "package bytes");
    codec.scramble(data.data(), data.size());
    EXPECT_EQ(data, "package bytes");
    codec.scramble(nullptr, 0);

    EXPECT_EQ(DataStream::getScrambleKey(), codec.getScrambleKey());
    const uint8_t* magic = codec.getPackageMagic();
    EXPECT_TRUE(codec.isPackageMagic(magic));
    const uint8_t swapped[2] = {magic[1], magic[0]};
    EXPECT_FALSE(codec.isPackageMagic(swapped));
    // The key is fixed for every process: packages made once load forever.
    VemrixCodec* first = VemrixCodec::getSingletonPtr();
    EXPECT_EQ(first, &codec);
}

TEST_F(CodecTest, RoundTrips)
{
    const struct
    {
        size_t size;
        bool compressible;
    } cases[] = {{0, true}, {1, true}, {1000, true}, {70000, false}, {300000, true}};
    for (const auto& c : cases)
    {
        std::string original = sample(c.size, c.compressible);
        for (int kind : {1, 2})
        {
            SCOPED_TRACE(std::to_string(c.size) + (kind == 1 ? " lzma" : " snappy"));
            DataStreamPtr packed = growing();
            ASSERT_TRUE(kind == 1 ? codec.compressLZMA(memoryOf(original), packed)
                                  : codec.compressSnappy(memoryOf(original), packed));
            std::string bytes = contentOf(packed);
            DataStreamPtr out(new MemoryDataStream(original.size()));
            ASSERT_TRUE(kind == 1 ? codec.decompressLZMA(memoryOf(bytes), out)
                                  : codec.decompressSnappy(memoryOf(bytes), out));
            EXPECT_EQ(std::string(reinterpret_cast<char*>(out->getPtr()), original.size()), original);
            if (kind == 1)
            {
                ASSERT_GE(bytes.size(), 13u);
                uint64_t size = 0;
                std::memcpy(&size, bytes.data() + 5, 8);
                EXPECT_EQ(size, c.size) << "the header carries the content size";
            }
        }
    }
}

TEST_F(CodecTest, LzmaFailuresGiveNull)
{
    std::string original = sample(50000, true);
    DataStreamPtr packed = growing();
    ASSERT_TRUE(codec.compressLZMA(memoryOf(original), packed));
    const std::string good = contentOf(packed);

    std::string shortHeader = good.substr(0, 12);
    DataStreamPtr untouched(new MemoryDataStream(original.size()));
    EXPECT_FALSE(codec.decompressLZMA(memoryOf(shortHeader), untouched));
    EXPECT_EQ(untouched->tell(), 0u) << "nothing written for a short header";

    std::string truncated = good.substr(0, good.size() / 2);
    EXPECT_FALSE(codec.decompressLZMA(memoryOf(truncated), DataStreamPtr(new MemoryDataStream(original.size()))));

    DataStreamPtr small(new MemoryDataStream(original.size() / 2));
    std::string copy = good;
    EXPECT_FALSE(codec.decompressLZMA(memoryOf(copy), small)) << "the destination refuses the rest";

    std::string badProps = good;
    badProps[0] = char(225);
    EXPECT_FALSE(codec.decompressLZMA(memoryOf(badProps), growing()));

    // Unknown size needs the end marker; this stream has none.
    std::string unknown = good;
    std::memset(unknown.data() + 5, 0xFF, 8);
    EXPECT_FALSE(codec.decompressLZMA(memoryOf(unknown), growing()));
}

TEST_F(CodecTest, LzmaEmptyAndUnknownSize)
{
    std::string empty = std::string("\x5d\x00\x00\x01\x00", 5) + std::string(8, '\0');
    DataStreamPtr out = growing();
    EXPECT_TRUE(codec.decompressLZMA(memoryOf(empty), out));
    EXPECT_EQ(out->tell(), 0u);

    // The stand-alone layout with unknown size and an end marker, as other tools write it.
    std::string original = sample(20000, true);
    lzma_stream strm = LZMA_STREAM_INIT;
    lzma_options_lzma options;
    lzma_lzma_preset(&options, 5);
    ASSERT_EQ(lzma_alone_encoder(&strm, &options), LZMA_OK);
    std::string encoded(original.size() + 1024, '\0');
    strm.next_in = reinterpret_cast<const uint8_t*>(original.data());
    strm.avail_in = original.size();
    strm.next_out = reinterpret_cast<uint8_t*>(encoded.data());
    strm.avail_out = encoded.size();
    ASSERT_EQ(lzma_code(&strm, LZMA_FINISH), LZMA_STREAM_END);
    encoded.resize(strm.total_out);
    lzma_end(&strm);

    DataStreamPtr decoded = growing();
    ASSERT_TRUE(codec.decompressLZMA(memoryOf(encoded), decoded));
    EXPECT_EQ(contentOf(decoded), original);
}

TEST_F(CodecTest, SnappyRefusesWhatDoesNotFit)
{
    std::string original = sample(4000, true);
    std::string packed;
    snappy::Compress(original.data(), original.size(), &packed);

    // A destination one byte short: refused before anything is written, the guard byte stays.
    std::string room(original.size(), '#');
    DataStreamPtr tooSmall(new MemoryDataStream(room.data(), original.size() - 1));
    EXPECT_FALSE(codec.decompressSnappy(memoryOf(packed), tooSmall));
    EXPECT_EQ(room.back(), '#');

    std::string corrupt = packed;
    corrupt[corrupt.size() / 2] ^= 0x55;
    corrupt[3] = char(0xFF);
    EXPECT_FALSE(codec.decompressSnappy(memoryOf(corrupt), DataStreamPtr(new MemoryDataStream(original.size()))));

    std::string garbage = "\xff\xff\xff\xff\xff\xff";
    EXPECT_FALSE(codec.decompressSnappy(memoryOf(garbage), DataStreamPtr(new MemoryDataStream(16))));
}

TEST_F(CodecTest, CopyStreamAndThreads)
{
    std::string nothing;
    DataStreamPtr out = growing();
    EXPECT_EQ(codec.copyStream(memoryOf(nothing), out), out);
    EXPECT_EQ(out->tell(), 0u);

    std::string big = sample(40000, false);
    codec.copyStream(memoryOf(big), out);
    EXPECT_EQ(contentOf(out), big);

    // Each thread compresses with its own encoder at the same time.
    auto work = [this](size_t size)
    {
        std::string original = sample(size, true);
        for (int i = 0; i < 3; ++i)
        {
            DataStreamPtr packed = growing();
            ASSERT_TRUE(codec.compressLZMA(memoryOf(original), packed));
            std::string bytes = contentOf(packed);
            DataStreamPtr back(new MemoryDataStream(original.size()));
            ASSERT_TRUE(codec.decompressLZMA(memoryOf(bytes), back));
            EXPECT_EQ(std::memcmp(back->getPtr(), original.data(), original.size()), 0);
        }
    };
    std::thread a(work, 30000), b(work, 50000);
    a.join();
    b.join();
}
