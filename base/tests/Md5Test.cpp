#include "tavik/MD5.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

using Tavik::MD5;

namespace
{

std::string digestOf(const std::string& message)
{
    MD5 md5;
    md5.update(message.data(), message.size());
    md5.finalize();
    return md5.hexDigest();
}

struct Vector
{
    const char* message;
    const char* digest;
};

// The test suite of RFC 1321, appendix A.5.
const Vector RFC1321[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
};

} // namespace

TEST(Md5Test, Rfc1321Suite)
{
    for (const Vector& v : RFC1321)
    {
        SCOPED_TRACE(v.message);
        EXPECT_EQ(digestOf(v.message), v.digest);
    }
}

TEST(Md5Test, PiecesGiveTheSameDigest)
{
    std::string message;
    for (int i = 0; i < 1000; ++i)
        message.push_back(static_cast<char>(i * 7));
    const std::string whole = digestOf(message);
    for (size_t piece : {size_t{1}, size_t{3}, size_t{55}, size_t{56}, size_t{63}, size_t{64}, size_t{65}, size_t{200}})
    {
        SCOPED_TRACE(piece);
        MD5 md5;
        for (size_t at = 0; at < message.size(); at += piece)
            md5.update(message.data() + at, std::min(piece, message.size() - at));
        md5.finalize();
        EXPECT_EQ(md5.hexDigest(), whole);
    }
    // Lengths around the padding boundary (55, 56 and 64 bytes leave different room for the bit count).
    EXPECT_EQ(digestOf(std::string(55, 'a')), "ef1772b6dff9a122358552954ad0df65");
    EXPECT_EQ(digestOf(std::string(56, 'a')), "3b0c8ac703f828b04c6c197006d17218");
    EXPECT_EQ(digestOf(std::string(64, 'a')), "014842d480b571495a4a0363793f7367");
}

TEST(Md5Test, StateRules)
{
    MD5 md5;
    EXPECT_EQ(md5.hexDigest(), "");
    EXPECT_TRUE(md5.rawDigest().empty());
    md5.update("abc", 3);
    md5.finalize();
    md5.update("more", 4); // ignored once finalized
    md5.finalize();
    EXPECT_EQ(md5.hexDigest(), "900150983cd24fb0d6963f7d28e17f72");
    const std::vector<uint8_t> raw = md5.rawDigest();
    ASSERT_EQ(raw.size(), 16u);
    EXPECT_EQ(raw[0], 0x90);
    EXPECT_EQ(raw[15], 0x72);

    md5.reset();
    EXPECT_EQ(md5.hexDigest(), "");
    md5.update("a", 1);
    md5.finalize();
    EXPECT_EQ(md5.hexDigest(), "0cc175b9c0f1b6a831c399e269772661");
}

TEST(Md5Test, FromFile)
{
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    const std::string message(3000, 'q'); // several 1,024-byte pieces
    std::fwrite(message.data(), 1, message.size(), file);
    std::rewind(file);
    MD5 fromFile(file); // reads, closes and finalizes
    EXPECT_EQ(fromFile.hexDigest(), digestOf(message));
}
