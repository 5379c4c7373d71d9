#include "DebugCapture.h"
#include "InputFixture.h"

#include <gmock/gmock.h>

#include <string>

namespace plat::testing
{
namespace
{

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

class TextInputTest : public InputFixture
{
protected:
    DebugCapture log_;

    // A visible window with the focus, narrow (GBK) or wide (UTF-16).
    HWND focused(bool wide)
    {
        HWND h = topLevel(0, 0, 200, 100, WS_POPUP | WS_VISIBLE, wide);
        EXPECT_EQ(getFocus(), h);
        take();
        clearSeen();
        return h;
    }

    static std::vector<WPARAM> characters(const std::vector<MSG>& got, UINT kind = WM_CHAR)
    {
        std::vector<WPARAM> out;
        for (const MSG& m : only(got, {kind}))
            out.push_back(m.wParam);
        return out;
    }
};

struct TextCase
{
    const char* name;
    std::string text;
    std::vector<WPARAM> narrow;
    std::vector<WPARAM> wide;
};

TEST_F(TextInputTest, TextBecomesGbkBytesOrUtf16UnitsAsTheWindowTakesIt)
{
    const TextCase cases[] = {
        {"ascii", "a1 ", {'a', '1', ' '}, {'a', '1', ' '}},
        {"Chinese", utf8(u8"你好"), {0xC4, 0xE3, 0xBA, 0xC3}, {0x4F60, 0x597D}},
        {"outside GBK, in the basic plane", utf8(u8"\u0E01"), {'?'}, {0x0E01}},
        {"outside GBK, a surrogate pair", utf8(u8"x\U0001F600"), {'x', '?'}, {'x', 0xD83D, 0xDE00}},
    };
    for (bool wide : {false, true})
    {
        HWND h = focused(wide);
        for (const TextCase& c : cases)
        {
            SCOPED_TRACE(std::string(c.name) + (wide ? " (wide)" : " (narrow)"));
            injectText(c.text);
            const std::vector<MSG> got = take();
            EXPECT_EQ(characters(got), wide ? c.wide : c.narrow);
            for (const MSG& m : got)
            {
                EXPECT_EQ(m.hwnd, h);
                EXPECT_EQ(m.lParam, 1);
            }
        }
        destroyWindow(h);
    }
    // The loss of characters was logged once in the process (only this test loses any).
    static bool firstRun = true;
    EXPECT_EQ(log_.count("has no GBK code"), firstRun ? 1 : 0);
    firstRun = false;
}

TEST_F(TextInputTest, TextWhileAltIsDownComesAsSystemCharacters)
{
    focused(false);
    injectKey(Key::LAlt, true);
    injectText("x");
    injectKey(Key::LAlt, false);
    const std::vector<MSG> got = only(take(), {WM_CHAR, WM_SYSCHAR});
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].message, WM_SYSCHAR);
    EXPECT_EQ(got[0].wParam, WPARAM('x'));
    EXPECT_EQ(static_cast<DWORD>(got[0].lParam), 0x20000001u);
}

std::string compositionA(HWND h, DWORD index)
{
    HIMC c = immGetContext(h);
    const LONG n = immGetCompositionString(c, index, static_cast<char*>(nullptr), 0);
    std::string out(static_cast<size_t>(std::max<LONG>(n, 0)), '\0');
    immGetCompositionString(c, index, out.data(), static_cast<DWORD>(out.size()));
    immReleaseContext(h, c);
    return out;
}

std::u16string compositionW(HWND h, DWORD index)
{
    HIMC c = immGetContext(h);
    const LONG n = immGetCompositionString(c, index, static_cast<char16_t*>(nullptr), 0);
    std::u16string out(static_cast<size_t>(std::max<LONG>(n, 0)) / 2, u'\0');
    immGetCompositionString(c, index, out.data(), static_cast<DWORD>(out.size() * 2));
    immReleaseContext(h, c);
    return out;
}

TEST_F(TextInputTest, CompositionEndsInItsResultAndTheDefaultProcedureMakesCharacters)
{
    for (bool wide : {false, true})
    {
        SCOPED_TRACE(wide ? "wide" : "narrow");
        HWND h = focused(wide);
        injectComposition("n", 1);
        std::vector<MSG> got = take();
        ASSERT_THAT(numbers(got), ElementsAre(WM_IME_STARTCOMPOSITION, WM_IME_COMPOSITION));
        EXPECT_EQ(got[1].wParam, WPARAM('n'));
        EXPECT_EQ(got[1].lParam, LPARAM(GCS_COMPSTR | GCS_CURSORPOS));
        EXPECT_EQ(compositionA(h, GCS_COMPSTR), "n");

        injectComposition(utf8(u8"你"), 1); // the input method shows its conversion
        got = take();
        ASSERT_THAT(numbers(got), ElementsAre(WM_IME_COMPOSITION));
        EXPECT_EQ(got[0].wParam, wide ? WPARAM(0x4F60) : WPARAM(0xC4E3));
        EXPECT_EQ(compositionW(h, GCS_COMPSTR), u"你");
        EXPECT_EQ(immGetCompositionString(immGetContext(h), GCS_CURSORPOS, static_cast<char*>(nullptr), 0), 1);

        // The input method empties its composition and hands over the result.
        clearSeen();
        injectComposition("", 0);
        injectText(utf8(u8"你"));
        got = take();
        ASSERT_THAT(numbers(got),
                    wide ? ElementsAreArray({WM_IME_COMPOSITION, WM_CHAR, WM_IME_ENDCOMPOSITION})
                         : ElementsAreArray({WM_IME_COMPOSITION, WM_CHAR, WM_CHAR, WM_IME_ENDCOMPOSITION}));
        EXPECT_EQ(got[0].lParam, LPARAM(GCS_RESULTSTR));
        const std::vector<WPARAM> expected = wide ? std::vector<WPARAM>{0x4F60} : std::vector<WPARAM>{0xC4, 0xE3};
        EXPECT_EQ(characters(got), expected);
        std::vector<Seen> imeChars;
        for (const Seen& s : seen())
            if (s.message == WM_IME_CHAR)
                imeChars.push_back(s);
        ASSERT_EQ(imeChars.size(), 1u);
        EXPECT_EQ(imeChars[0].wParam, wide ? WPARAM(0x4F60) : WPARAM(0xC4E3)); // lead byte high
        EXPECT_EQ(compositionA(h, GCS_RESULTSTR), "你");
        EXPECT_EQ(compositionA(h, GCS_COMPSTR), "");
        destroyWindow(h);
    }
}

TEST_F(TextInputTest, AnEmptiedCompositionWithoutResultIsCancelled)
{
    HWND h = focused(false);
    injectComposition("ab", 2);
    injectComposition("", 0);
    std::vector<MSG> got = take(); // the batch ended without a result
    ASSERT_THAT(numbers(got),
                ElementsAre(WM_IME_STARTCOMPOSITION, WM_IME_COMPOSITION, WM_IME_COMPOSITION, WM_IME_ENDCOMPOSITION));
    EXPECT_EQ(got[2].wParam, 0u);
    EXPECT_EQ(got[2].lParam, LPARAM(GCS_COMPSTR | GCS_CURSORPOS));
    EXPECT_EQ(compositionA(h, GCS_COMPSTR), "");
    // Text after that is plain typing.
    injectText("c");
    EXPECT_THAT(numbers(take()), ElementsAre(WM_CHAR));
}

TEST_F(TextInputTest, CompletingOrCancellingThroughTheContext)
{
    HWND h = focused(true);
    HIMC context = immGetContext(h);
    ASSERT_NE(context, nullptr);
    EXPECT_FALSE(immNotifyIME(context, NI_COMPOSITIONSTR, CPS_COMPLETE, 0)); // nothing composed

    injectComposition("zhong", 5);
    take();
    ASSERT_TRUE(immNotifyIME(context, NI_COMPOSITIONSTR, CPS_COMPLETE, 0));
    std::vector<MSG> got = take();
    EXPECT_THAT(numbers(got),
                ElementsAre(WM_IME_COMPOSITION, WM_CHAR, WM_CHAR, WM_CHAR, WM_CHAR, WM_CHAR, WM_IME_ENDCOMPOSITION));
    EXPECT_EQ(compositionW(h, GCS_RESULTSTR), u"zhong");

    injectComposition("guo", 3);
    take();
    ASSERT_TRUE(immNotifyIME(context, NI_COMPOSITIONSTR, CPS_CANCEL, 0));
    got = take();
    EXPECT_THAT(numbers(got), ElementsAre(WM_IME_COMPOSITION, WM_IME_ENDCOMPOSITION));
    EXPECT_EQ(got[0].lParam, LPARAM(GCS_COMPSTR | GCS_CURSORPOS));
    EXPECT_FALSE(immNotifyIME(context, NI_COMPOSITIONSTR, CPS_CANCEL, 0));
    EXPECT_FALSE(immNotifyIME(context, 0x11, CPS_CANCEL, 0)); // another action
    EXPECT_TRUE(immReleaseContext(h, context));
    destroyWindow(h);
    EXPECT_EQ(immGetContext(h), nullptr);
}

TEST_F(TextInputTest, AWindowThatTakesTheResultItselfGetsNoCharacters)
{
    focused(false);
    hook() = [](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT>
    {
        if (m == WM_IME_COMPOSITION)
            return 0;
        return std::nullopt;
    };
    injectComposition("a", 1);
    injectText(utf8(u8"阿"));
    EXPECT_THAT(numbers(take()),
                ElementsAre(WM_IME_STARTCOMPOSITION, WM_IME_COMPOSITION, WM_IME_COMPOSITION, WM_IME_ENDCOMPOSITION));
    hook() = nullptr;
}

} // namespace
} // namespace plat::testing
