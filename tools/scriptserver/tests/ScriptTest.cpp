#include "scriptserver/Script.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace scriptserver;
using namespace std::chrono_literals;

TEST(ScriptTest, FrameHeaderCountsTheSecondWordAndPayload)
{
    EXPECT_EQ(frame(Payload()), std::string("\x02\0\0\0", 4));
    const Bytes big = frame(Payload().bytes(std::string(4096, 'x')));
    EXPECT_EQ(big.size(), 4100u);
    EXPECT_EQ(big.substr(0, 4), std::string("\x02\x10\0\0", 4));
    EXPECT_EQ(frame(Payload().bytes(std::string(maxFramePayload, 'x'))).substr(0, 2), "\xff\xff");
}

TEST(ScriptTest, FixedTextIsPaddedAndMayFillItsField)
{
    EXPECT_EQ(Payload().text("ab", 4).data(), std::string("ab\0\0", 4));
    EXPECT_EQ(Payload().text("abcd", 4).data(), "abcd");
    EXPECT_EQ(Payload().text("").data(), std::string(1, '\0'));
}

TEST(ScriptTest, DescriptionsNameTheFields)
{
    EXPECT_EQ(Payload().u16(1).text("收到").any(4).hex("01 02 ?? 03").rest().describe(),
              "u16 1, text \"\xe6\x94\xb6\xe5\x88\xb0\", any 4, bytes 01 02, any 1, bytes 03, ...");
    EXPECT_EQ(Payload().describe(), "empty payload");
}

TEST(ScriptTest, WhatCannotBePlayedIsRefused)
{
    EXPECT_THROW(Script().send(Payload::fromHex("??")), std::invalid_argument);
    EXPECT_THROW(Script().send(Payload().rest()), std::invalid_argument);
    EXPECT_THROW(Script().send(Payload().bytes(std::string(maxFramePayload + 1, 'x'))), std::invalid_argument);
    EXPECT_THROW(Script().sendTogether({Payload(), Payload().any(1)}), std::invalid_argument);
    EXPECT_THROW(Script().sendRaw(""), std::invalid_argument);
    EXPECT_THROW(Script().sendRaw("abc", {3}), std::invalid_argument);
    EXPECT_THROW(Script().sendRaw("abc", {0, 1}), std::invalid_argument);
    EXPECT_THROW(Script().wait(-1ms), std::invalid_argument);
    EXPECT_THROW(Payload().text("abcde", 4), std::invalid_argument);
    EXPECT_THROW(Payload::fromHex("0"), std::invalid_argument);
    EXPECT_THROW(Payload::fromHex("0g"), std::invalid_argument);
    EXPECT_THROW(Payload().rest().u8(1), std::invalid_argument);
    EXPECT_NO_THROW(Script().sendRaw("abc", {1, 1}, 1ms));
}
