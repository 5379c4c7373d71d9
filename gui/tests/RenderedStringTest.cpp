// Rendered strings: lines of components measured with their fonts, split at a width, and wrapped into a stack of
// formatted lines.
#include "support/GuiFixture.h"

#include "weft/Exceptions.h"
#include "weft/FontManager.h"
#include "weft/RenderedString.h"

using namespace Weft;
using WeftTest::GuiTest;

namespace
{

class RenderedStringTest : public GuiTest
{
protected:
    RenderedStringTest()
    {
        loadScheme();
        system().setDefaultFont("FixtureFont");
        font = &FontManager::getSingleton().get("FixtureFont");
    }

    RenderedString line(const std::vector<const char*>& pieces)
    {
        RenderedString rs;
        for (const char* piece : pieces)
            rs.appendComponent(new RenderedStringTextComponent(piece, font));
        return rs;
    }

    const Font* font = nullptr;
};

} // namespace

TEST_F(RenderedStringTest, LinesMeasureTheirComponents)
{
    RenderedString empty;
    ASSERT_EQ(empty.getLineCount(), 1u);
    EXPECT_EQ(empty.getPixelSize(0), Size(0, 14)) << "the default font's line spacing";

    RenderedString two = line({"ab", "cde"});
    two.appendLineBreak();
    two.appendComponent(new RenderedStringTextComponent("x y", font));
    ASSERT_EQ(two.getLineCount(), 2u);
    EXPECT_EQ(two.getPixelSize(0), Size(40, 14));
    EXPECT_EQ(two.getPixelSize(1), Size(24, 14));
    EXPECT_EQ(two.getSpaceCount(1), 1u);

    two.clearComponents();
    EXPECT_EQ(two.getLineCount(), 0u);
    EXPECT_THROW(two.getPixelSize(0), InvalidRequestException);
}

TEST_F(RenderedStringTest, SplittingMovesTheFrontOfALine)
{
    RenderedString whole = line({"abc def"});
    RenderedString left;
    left.clearComponents();
    whole.split(0, 1000, left);
    EXPECT_EQ(left.getLineCount(), 1u);
    EXPECT_EQ(left.getPixelSize(0).d_width, 56);
    EXPECT_EQ(whole.getLineCount(), 0u) << "the whole line went";

    RenderedString wide = line({"X", "yz"});
    RenderedString front;
    front.clearComponents();
    wide.split(0, 5, front);
    ASSERT_EQ(front.getLineCount(), 2u);
    EXPECT_EQ(front.getPixelSize(0).d_width, 0);
    EXPECT_EQ(front.getPixelSize(1).d_width, 8) << "the unsplittable component stands alone on a line";
    EXPECT_EQ(wide.getPixelSize(0).d_width, 16);

    RenderedString words = line({"abc def"});
    RenderedString first;
    first.clearComponents();
    words.split(0, 40, first);
    EXPECT_EQ(first.getPixelSize(0).d_width, 32) << "up to the last space that fits";
    EXPECT_EQ(words.getPixelSize(0).d_width, 24);
}

TEST_F(RenderedStringTest, TheWordWrapperStacksItsLines)
{
    RenderedString rs = line({"aaaa bbbb cccc"});
    RenderedStringWordWrapper<LeftAlignedRenderedString> wrapper(rs);
    wrapper.format(Size(80, 100));
    ASSERT_EQ(wrapper.getFormattedLineCount(), 2u);
    EXPECT_EQ(wrapper.getVerticalExtent(), 28);
    EXPECT_EQ(wrapper.getHorizontalExtent(), 80);

    NullGeometryBuffer& buffer = static_cast<NullGeometryBuffer&>(renderer().createGeometryBuffer());
    wrapper.draw(buffer, Vector2(0, 0), nullptr, nullptr);
    const auto& v = buffer.getVertices();
    ASSERT_EQ(v.size(), 14u * 6u) << "one quad per character (the fixture font draws spaces too)";
    EXPECT_EQ(v[v.size() - 6].position.d_y - v[0].position.d_y, 14) << "the last glyph a line below the first";
}
