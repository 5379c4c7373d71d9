#include "scriptserver/ScriptParser.h"

#include <gtest/gtest.h>

using namespace scriptserver;
using namespace std::chrono_literals;

namespace
{

// Script files are UTF-8, while narrow literals here are compiled to GBK.
std::string utf8(const char8_t* text)
{
    return reinterpret_cast<const char*>(text);
}

void expectSameSteps(const Script& parsed, const Script& built)
{
    ASSERT_EQ(parsed.steps().size(), built.steps().size());
    for (size_t i = 0; i < built.steps().size(); ++i)
    {
        SCOPED_TRACE("step " + std::to_string(i + 1));
        const Step& p = parsed.steps()[i];
        const Step& b = built.steps()[i];
        EXPECT_EQ(p.kind, b.kind);
        EXPECT_EQ(p.bytes, b.bytes);
        EXPECT_EQ(p.pieces, b.pieces);
        EXPECT_EQ(p.pause, b.pause);
        EXPECT_EQ(p.expected.data(), b.expected.data());
        EXPECT_EQ(p.expected.allowsRest(), b.expected.allowsRest());
        for (size_t k = 0; k < b.expected.size() && k < p.expected.size(); ++k)
            EXPECT_EQ(p.expected.isWildcard(k), b.expected.isWildcard(k)) << "byte " << k;
    }
}

} // namespace

TEST(ScriptParserTest, LinesBecomeTheStepsTheBuilderMakes)
{
    struct Case
    {
        std::string text;
        Script steps;
    };
    const Case cases[] = {
        {"send 01 02 ff", Script().send(Payload::fromHex("01 02 ff"))},
        {"  send 0102ff   # the same bytes", Script().send(Payload::fromHex("01 02 ff"))},
        {"send", Script().send(Payload())},
        {utf8(u8R"(send u8 7 u16 0x1234 u32 4294967295 i32 -2 f32 1.5 text "收到" text 4 "ab" 00 09)"),
         Script().send(Payload()
                           .u8(7)
                           .u16(0x1234)
                           .u32(4294967295u)
                           .i32(-2)
                           .f32(1.5f)
                           .text("收到")
                           .text("ab", 4)
                           .bytes(std::string_view("\0\x09", 2)))},
        {R"(send text "a \"q\" \\ # kept")", Script().send(Payload().text("a \"q\" \\ # kept"))},
        {"expect i32 -2147483648 u8 ? u32 ? text 4 ? ?? 01 01??02 ...",
         Script().expect(Payload().i32(-2147483647 - 1).any(1).any(4).any(4).hex("?? 01 01 ?? 02").rest())},
        {"expect", Script().expect(Payload())},
        {"expect ...", Script().expect(Payload().rest())},
        {"raw 02 00 00 00", Script().sendRaw(Payload::fromHex("02 00 00 00").data())},
        {"cut 1 3 pause 20\nsend 01 02 03 04 05 06",
         Script().send(Payload::fromHex("01 02 03 04 05 06"), {1, 3}, 20ms)},
        {"cut 2\nraw ff 41 00 00", Script().sendRaw(Payload::fromHex("ff 41 00 00").data(), {2})},
        {"together 2\nsend 01\n# between\n\nraw 02 00 00 00",
         Script().sendRaw(frame(Payload::fromHex("01")) + Payload::fromHex("02 00 00 00").data())},
        {"cut 3 pause 1\ntogether 2\nsend 01\nsend 02",
         Script().sendRaw(frame(Payload::fromHex("01")) + frame(Payload::fromHex("02")), {3}, 1ms)},
        {"wait 15\r\nstop-reading\nclose\nreset\nexpect-close\n",
         Script().wait(15ms).stopReading().close().reset().expectClose()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        const ParsedScript parsed = parseScript(c.text);
        ASSERT_TRUE(parsed.script) << parsed.error;
        expectSameSteps(*parsed.script, c.steps);
    }
}

TEST(ScriptParserTest, StepsAreNamedByTheirLines)
{
    const ParsedScript parsed = parseScript("\n  send 01 # x\ncut 1\nsend 01 02\ntogether 2\nsend 03\nsend 04\n");
    ASSERT_TRUE(parsed.script) << parsed.error;
    const auto& steps = parsed.script->steps();
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0].what, "line 2: send 01");
    EXPECT_EQ(steps[1].what, "line 4: send 01 02 (cut at line 3: cut 1)");
    EXPECT_EQ(steps[2].what, "line 5: together: send 03; send 04");
}

TEST(ScriptParserTest, BadLinesAreRejectedWithTheirNumber)
{
    struct Case
    {
        std::string text;
        int line;
        const char* error;
    };
    const Case cases[] = {
        {"bogus", 1, "unknown step \"bogus\""},
        {"\"send\" 01", 1, "a line starts with its step"},
        {"send 01\nsend 0", 2, "an odd number of hex digits"},
        {"send zz", 1, "unknown item \"zz\""},
        {"send ??", 1, "\"??\" only in expect lines"},
        {"send u8 ?", 1, "\"?\" only in expect lines"},
        {"send ...", 1, "\"...\" only in expect lines"},
        {"expect ... 01", 1, "\"...\" only at the end"},
        {"send u8 256", 1, "\"256\" is not a u8 value"},
        {"send u16 -1", 1, "\"-1\" is not a u16 value"},
        {"send u32 0x100000000", 1, "is not a u32 value"},
        {"send i32 2147483648", 1, "is not a i32 value"},
        {"send f32 1.5x", 1, "is not a f32 value"},
        {"send u16", 1, "u16 without its value"},
        {"send text abc", 1, "needs quotes"},
        {"send text", 1, "text without its value"},
        {"send text \"abc", 1, "without its closing quote"},
        {"send text \"a\\n\"", 1, "may follow a backslash"},
        {"send text \"a\"b", 1, "closing quote followed by"},
        {"send text 2 \"abc\"", 1, "a text of 3 bytes in a field of 2"},
        {"send text 2x \"abc\"", 1, "\"2x\" is not a text size"},
        {"send text x \"abc\"", 1, "the text \"x\" needs quotes"},
        {"expect text ?", 1, "only with a size"},
        {"send \"abc\"", 1, "without \"text\" before it"},
        {utf8(u8"send text \"😀\""), 1, "GBK cannot hold"},
        {"send text \"\xff\"", 1, "GBK cannot hold"},
        {"send " + std::string(65534 * 2, '0'), 1, "does not fit a frame"},
        {"raw", 1, "raw without bytes"},
        {"raw u8 1", 1, "raw takes hex bytes only"},
        {"raw ??", 1, "raw takes hex bytes only"},
        {"wait", 1, "wait takes one number"},
        {"wait -1", 1, "wait takes one number"},
        {"wait 3600001", 1, "wait takes one number"},
        {"close now", 1, "close takes nothing after it"},
        {"cut 0\nsend 01", 1, "\"0\" is not a piece size"},
        {"cut\nsend 01", 1, "cut without piece sizes"},
        {"cut 1 pause\nsend 01", 1, "pause takes one number"},
        {"cut 1 pause 2 3\nsend 01", 1, "pause takes one number"},
        {"cut 2 3\nsend 01", 2, "pieces of 5 bytes leave nothing of the 5 bytes"},
        {"cut 1\nwait 5", 2, "cut at line 1 needs a send or raw line next"},
        {"cut 1\ncut 1", 2, "cut at line 1 needs a send or raw line next"},
        {"send 01\ncut 1", 2, "cut needs a send or raw line next, not the end"},
        {"together 1", 1, "together takes a count of at least 2"},
        {"together 2\nsend 01\nwait 1", 3, "together at line 1 still needs 1 send or raw lines"},
        {"together 3\nsend 01\nsend 01", 1, "together still needs 1 send or raw lines at the end"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text.substr(0, 60));
        const ParsedScript parsed = parseScript(c.text);
        EXPECT_FALSE(parsed.script);
        EXPECT_EQ(parsed.errorLine, c.line);
        EXPECT_EQ(parsed.error.rfind("line " + std::to_string(c.line) + ": ", 0), 0u) << parsed.error;
        EXPECT_NE(parsed.error.find(c.error), std::string::npos) << parsed.error;
    }
}

TEST(ScriptParserTest, ConnectionLinesSplitTheScriptPerConnection)
{
    const ParsedScript parsed = parseScript("send 01\nconnection\nexpect 02\nclose\nconnection\n");
    ASSERT_TRUE(parsed.script) << parsed.error;
    ASSERT_EQ(parsed.connections.size(), 3u);
    expectSameSteps(parsed.connections[0], Script().send(Payload::fromHex("01")));
    expectSameSteps(parsed.connections[1], Script().expect(Payload::fromHex("02")).close());
    EXPECT_TRUE(parsed.connections[2].steps().empty());
    expectSameSteps(*parsed.script, parsed.connections[0]);
    EXPECT_FALSE(parseScript("connection now\n").script);
}
