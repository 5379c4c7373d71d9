#include "plat/clipboard.h"
#include "plat/error.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>

namespace plat
{
namespace
{

HGLOBAL blockWith(const void* data, size_t bytes)
{
    HGLOBAL h = globalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
    std::memcpy(globalLock(h), data, bytes);
    globalUnlock(h);
    return h;
}

std::string narrowOf(HGLOBAL h)
{
    const char* p = static_cast<const char*>(globalLock(h));
    std::string s(p);
    globalUnlock(h);
    return s;
}

std::u16string wideOf(HGLOBAL h)
{
    const char16_t* p = static_cast<const char16_t*>(globalLock(h));
    std::u16string s(p);
    globalUnlock(h);
    return s;
}

TEST(Clipboard, TextRoundTripsBetweenItsNarrowAndWideForms)
{
    struct Case
    {
        UINT put;
        std::string narrow;
        std::u16string wide;
    };
    const Case cases[] = {
        {CF_TEXT, "hello", u"hello"},
        {CF_TEXT, "复制 the 文字", u"复制 the 文字"},
        {CF_UNICODETEXT, "粘贴", u"粘贴"},
        {CF_UNICODETEXT, "line\r\nnext", u"line\r\nnext"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.narrow);
        ASSERT_TRUE(openClipboard(nullptr));
        ASSERT_TRUE(emptyClipboard());
        EXPECT_FALSE(isClipboardFormatAvailable(CF_TEXT));
        HGLOBAL block = c.put == CF_TEXT ? blockWith(c.narrow.c_str(), c.narrow.size() + 1)
                                         : blockWith(c.wide.c_str(), (c.wide.size() + 1) * 2);
        ASSERT_NE(setClipboardData(c.put, block), nullptr);
        EXPECT_EQ(globalSize(block), 0u); // the clipboard took it
        ASSERT_TRUE(closeClipboard());

        ASSERT_TRUE(openClipboard(nullptr));
        EXPECT_TRUE(isClipboardFormatAvailable(CF_TEXT));
        EXPECT_TRUE(isClipboardFormatAvailable(CF_UNICODETEXT));
        HGLOBAL narrow = getClipboardData(CF_TEXT);
        HGLOBAL wide = getClipboardData(CF_UNICODETEXT);
        ASSERT_NE(narrow, nullptr);
        ASSERT_NE(wide, nullptr);
        EXPECT_EQ(narrowOf(narrow), c.narrow);
        EXPECT_EQ(wideOf(wide), c.wide);
        ASSERT_TRUE(closeClipboard());
        EXPECT_EQ(globalSize(narrow), 0u); // handed out until the clipboard closed
    }
}

TEST(Clipboard, TextWithoutTerminatorEndsWithItsBlock)
{
    ASSERT_TRUE(openClipboard(nullptr));
    HGLOBAL block = globalAlloc(GMEM_MOVEABLE, 3);
    std::memcpy(globalLock(block), "abc", 3);
    globalUnlock(block);
    ASSERT_NE(setClipboardData(CF_TEXT, block), nullptr);
    EXPECT_EQ(narrowOf(getClipboardData(CF_TEXT)), "abc");
    closeClipboard();
}

TEST(Clipboard, OnlyTheOpenerMayUseIt)
{
    EXPECT_FALSE(emptyClipboard());
    EXPECT_EQ(getLastError(), ERROR_CLIPBOARD_NOT_OPEN);
    EXPECT_EQ(getClipboardData(CF_TEXT), nullptr);
    EXPECT_FALSE(closeClipboard());

    ASSERT_TRUE(openClipboard(nullptr));
    std::thread t(
        []
        {
            EXPECT_FALSE(openClipboard(nullptr));
            EXPECT_EQ(getLastError(), ERROR_ACCESS_DENIED);
            EXPECT_EQ(getClipboardData(CF_TEXT), nullptr);
        });
    t.join();
    HGLOBAL block = blockWith("x", 2);
    EXPECT_EQ(setClipboardData(2 /* CF_BITMAP */, block), nullptr);
    EXPECT_EQ(getLastError(), ERROR_NOT_SUPPORTED);
    EXPECT_EQ(globalFree(block), nullptr);
    ASSERT_TRUE(closeClipboard());
}

TEST(Clipboard, MovableBlocksCountTheirLocksAndRefuseStaleHandles)
{
    HGLOBAL h = globalAlloc(GHND, 10);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(globalSize(h), 10u);
    char* p = static_cast<char*>(globalLock(h));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p[9], 0);
    EXPECT_EQ(globalLock(h), p);
    EXPECT_TRUE(globalUnlock(h)); // still locked once
    EXPECT_FALSE(globalUnlock(h));
    EXPECT_EQ(getLastError(), ERROR_SUCCESS);
    EXPECT_EQ(globalFree(h), nullptr);
    EXPECT_EQ(globalFree(h), h);
    EXPECT_EQ(getLastError(), ERROR_INVALID_HANDLE);
    EXPECT_EQ(globalLock(h), nullptr);
}

} // namespace
} // namespace plat
