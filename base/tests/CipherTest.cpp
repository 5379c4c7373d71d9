#include "tavik/Encrypter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

std::vector<uint8_t> fromHex(const std::string& hex)
{
    std::vector<uint8_t> out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(uint8_t(std::stoul(hex.substr(i, 2), nullptr, 16)));
    return out;
}

struct DesVector
{
    const char* key;
    const char* clear;
    const char* cipher;
};

// Published single-DES known answers (FIPS 46 worked example, NBS validation and variable-text vectors).
const DesVector kVectors[] = {
    {"133457799BBCDFF1", "0123456789ABCDEF", "85E813540F0AB405"},
    {"0E329232EA6D0D73", "8787878787878787", "0000000000000000"},
    {"0101010101010101", "8000000000000000", "95F8A5E5DD31D900"},
    {"0101010101010101", "0000000000000001", "166B40B44ABA4BD6"},
    {"8001010101010101", "0000000000000000", "95A8D72813DAA94D"},
    {"7CA110454A1A6E57", "01A1D6D039776742", "690F5B0D9A26939B"},
};

TEST(CipherTest, DesMatchesKnownAnswersBothWays)
{
    for (const DesVector& v : kVectors)
    {
        SCOPED_TRACE(v.key);
        Tavik::DesEncrypter des;
        ASSERT_TRUE(des.setKey(fromHex(v.key).data(), 8));
        std::vector<uint8_t> data = fromHex(v.clear);
        int32_t length = 8;
        ASSERT_TRUE(des.encrypt(data.data(), data.data(), 8, &length));
        EXPECT_EQ(data, fromHex(v.cipher));
        EXPECT_EQ(length, 8);
        ASSERT_TRUE(des.decrypt(data.data(), data.data(), 8, &length));
        EXPECT_EQ(data, fromHex(v.clear));
    }
}

TEST(CipherTest, DesLeavesBytesAfterTheLastWholeBlockClear)
{
    Tavik::DesEncrypter des;
    des.setKey(fromHex("133457799BBCDFF1").data(), 8);

    // 12 bytes: the first block changes, the last 4 bytes stay; deciphering restores all of them.
    std::vector<uint8_t> data = fromHex("0123456789ABCDEFA1A2A3A4");
    int32_t length = 12;
    ASSERT_TRUE(des.encrypt(data.data(), data.data(), 12, &length));
    EXPECT_EQ(data, fromHex("85E813540F0AB405A1A2A3A4"));
    EXPECT_EQ(length, 12);
    ASSERT_TRUE(des.decrypt(data.data(), data.data(), 12, &length));
    EXPECT_EQ(data, fromHex("0123456789ABCDEFA1A2A3A4"));

    // Fewer than 8 bytes are left as they are.
    std::vector<uint8_t> shortData = fromHex("01020304050607");
    length = 7;
    ASSERT_TRUE(des.encrypt(shortData.data(), shortData.data(), 7, &length));
    EXPECT_EQ(shortData, fromHex("01020304050607"));
    EXPECT_EQ(length, 7);

    // Blocks are independent: two equal clear blocks give two equal enciphered ones.
    std::vector<uint8_t> twice = fromHex("0123456789ABCDEF0123456789ABCDEF");
    length = 16;
    ASSERT_TRUE(des.encrypt(twice.data(), twice.data(), 16, &length));
    EXPECT_EQ(twice, fromHex("85E813540F0AB40585E813540F0AB405"));

    // Into a separate buffer, the clear tail is carried over too.
    const std::vector<uint8_t> source = fromHex("0123456789ABCDEFA1A2A3A4");
    std::vector<uint8_t> destination(12, 0xEE);
    length = 12;
    ASSERT_TRUE(des.encrypt(source.data(), destination.data(), 12, &length));
    EXPECT_EQ(destination, fromHex("85E813540F0AB405A1A2A3A4"));
}

TEST(CipherTest, StreamCipherIsTheIdentityAndTakesOnlyFourByteKeys)
{
    Tavik::CStreamEncrypter stream;
    const uint8_t key[4] = {1, 2, 3, 4};
    EXPECT_FALSE(stream.setKey(key, 3));
    EXPECT_EQ(stream.key(), (std::array<uint8_t, 4>{}));
    EXPECT_TRUE(stream.setKey(key, 4));
    EXPECT_EQ(stream.key(), (std::array<uint8_t, 4>{1, 2, 3, 4}));
    std::vector<uint8_t> data = fromHex("DEADBEEF00");
    int32_t length = 5;
    EXPECT_TRUE(stream.encrypt(data.data(), data.data(), 5, &length));
    EXPECT_TRUE(stream.decrypt(data.data(), data.data(), 5, &length));
    EXPECT_EQ(data, fromHex("DEADBEEF00"));
}

TEST(CipherTest, EncrypterFollowsItsSwitchAndMode)
{
    Tavik::Encrypter encrypter;
    const std::array<uint8_t, 8> key = {0x13, 0x34, 0x57, 0x79, 0x9B, 0xBC, 0xDF, 0xF1};
    std::vector<uint8_t> data = fromHex("0123456789ABCDEF");
    int32_t length = 8;

    encrypter.setKey(Tavik::Encrypter::MODE_DES, key);
    EXPECT_FALSE(encrypter.encrypt(data.data(), data.data(), 8, &length)); // off: untouched
    EXPECT_EQ(data, fromHex("0123456789ABCDEF"));

    encrypter.setEnabled(true);
    EXPECT_TRUE(encrypter.encrypt(data.data(), data.data(), 8, &length));
    EXPECT_EQ(data, fromHex("85E813540F0AB405"));
    EXPECT_TRUE(encrypter.decrypt(data.data(), data.data(), 8, &length));

    for (const int32_t mode : {int32_t(Tavik::Encrypter::MODE_STREAM), int32_t(7)})
    {
        encrypter.setKey(mode, key);
        EXPECT_TRUE(encrypter.encrypt(data.data(), data.data(), 8, &length));
        EXPECT_EQ(data, fromHex("0123456789ABCDEF")) << mode;
    }
}

} // namespace
