// GUI exceptions: the full text, the report made when one is built (log and standard error), and copies that
// report nothing.
#include "support/GuiFixture.h"

#include "weft/EventArgs.h"
#include "weft/Exceptions.h"

#include <gtest/gtest.h>

using namespace Weft;

TEST(ExceptionTest, FullTextIsReportedOnceWhenBuilt)
{
    WeftTest::CaptureLogger logger;
    testing::internal::CaptureStderr();
    {
        InvalidRequestException e("bad", "WeftWindow", 12);
        EXPECT_STREQ(e.what(), "Weft::InvalidRequestException in file WeftWindow(12) : bad");
        InvalidRequestException copy(e);
        EXPECT_STREQ(copy.what(), e.what());
        GenericException negative(u"中", "f", -7);
        EXPECT_EQ(negative.getFullText(), String(u"Weft::GenericException in file f(-7) : 中"));
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "Weft::InvalidRequestException in file WeftWindow(12) : bad\n"
                   "Weft::GenericException in file f(-7) : \xE4\xB8\xAD\n");
    ASSERT_EQ(logger.lines.size(), 2u);
    EXPECT_EQ(logger.lines[0].first, "Weft::InvalidRequestException in file WeftWindow(12) : bad");
    EXPECT_EQ(logger.lines[0].second, Errors);
}

TEST(ExceptionTest, EveryKindNamesItselfAndWorksWithoutALogger)
{
    struct Case
    {
        const Exception& e;
        const char* name;
    };
    testing::internal::CaptureStderr();
    const UnknownObjectException a("m", "f", 1);
    const AlreadyExistsException b("m", "f", 1);
    const NullObjectException c("m", "f", 1);
    const FileIOException d("m", "f", 1);
    const RendererException r("m", "f", 1);
    const ScriptException s("m", "f", 1);
    const std::string err = testing::internal::GetCapturedStderr();
    for (const Case& k : {Case{a, "Weft::UnknownObjectException"}, Case{b, "Weft::AlreadyExistsException"},
                          Case{c, "Weft::NullObjectException"}, Case{d, "Weft::FileIOException"},
                          Case{r, "Weft::RendererException"}, Case{s, "Weft::ScriptException"}})
    {
        EXPECT_EQ(k.e.getName(), k.name);
        EXPECT_NE(err.find(std::string(k.name) + " in file f(1) : m\n"), std::string::npos);
    }
}

TEST(ExceptionTest, ArgumentRecordsStartUnhandled)
{
    KeyEventArgs key(nullptr);
    EXPECT_EQ(key.handled, 0u);
    ImeEventArgs ime;
    EXPECT_EQ(ime.window, nullptr);
    MouseEventArgs mouse(nullptr);
    mouse.handled = 3;
    mouse.clickCount = 2;
    MouseEventArgs copy(mouse);
    EXPECT_EQ(copy.handled, 3u);
    EXPECT_EQ(copy.clickCount, 2u);
    ResourceEventArgs resource("Imageset", "Main");
    EXPECT_EQ(resource.resourceType, "Imageset");
}
