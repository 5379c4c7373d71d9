// The text forms of GUI values, colours with their HSL view and packed form, colour rectangles, rectangles and
// the conversion between window and screen coordinates.
#include "support/GuiFixture.h"

#include "weft/Colour.h"
#include "weft/CoordConverter.h"
#include "weft/Imageset.h"
#include "weft/ImagesetManager.h"
#include "weft/PropertyHelper.h"
#include "weft/Window.h"
#include "weft/WindowManager.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

using namespace Weft;
using PH = Weft::PropertyHelper;
using WeftTest::GuiTest;

namespace
{

colour argb(argb_t value)
{
    return colour(value);
}

} // namespace

TEST(ValueTextTest, ReadersKeepTheirStartValuesForWhatTheTextLacks)
{
    EXPECT_EQ(PH::stringToSize("w:10"), Size(10, 0));
    EXPECT_EQ(PH::stringToSize("10 20"), Size(0, 0));
    EXPECT_EQ(PH::stringToSize("  w:1.5 h:2"), Size(1.5f, 2));
    EXPECT_EQ(PH::stringToRect("l:1 t:2 r:3"), Rect(1, 2, 3, 0));
    EXPECT_EQ(PH::stringToVector3("x:1 y:2 z:3"), Vector3(1, 2, 3));
    EXPECT_EQ(PH::stringToFloat("abc"), 0.0f);
    EXPECT_EQ(PH::stringToInt(" -42x"), -42);
    EXPECT_EQ(PH::stringToUint("7"), 7u);
    EXPECT_EQ(PH::stringToDouble("2.5"), 2.5);

    EXPECT_EQ(PH::stringToUDim("{ 0.5 , 10 }"), UDim(0.5f, 10));
    EXPECT_EQ(PH::stringToUDim("garbage"), UDim(0, 0)) << "unified readers start from zero";
    EXPECT_EQ(PH::stringToUVector2("{{0.5,1},{"), UVector2(UDim(0.5f, 1), UDim(0, 0)));
    EXPECT_EQ(PH::stringToURect("{{1,2},{3,4},{5,6},{7,8}}"),
              URect(UVector2(UDim(1, 2), UDim(3, 4)), UVector2(UDim(5, 6), UDim(7, 8))));
    EXPECT_EQ(PH::stringToUBox("{top:{1,2},left:{3,4},bottom:{5,6},right:{7,8}}"),
              UBox(UDim(1, 2), UDim(3, 4), UDim(5, 6), UDim(7, 8)));

    struct BoolCase
    {
        const char* text;
        bool value;
    };
    for (const BoolCase& c : {BoolCase{"True", true}, BoolCase{"true", true}, BoolCase{"TRUE", false},
                              BoolCase{"1", false}, BoolCase{" true", false}, BoolCase{"", false}})
        EXPECT_EQ(PH::stringToBool(c.text), c.value) << c.text;
}

// Whole numbers out of the 32-bit range read as 0 (the reading of bad text) instead of a value cut from them;
// those in range read as the C library reads them, a minus sign negating an unsigned one.
TEST(ValueTextTest, WholeNumbersOutOfRangeReadAsZero)
{
    struct Case
    {
        const char* text;
        int asInt;
        unsigned asUint;
    };
    const Case cases[] = {
        {" -42x", -42, 4294967254u},
        {"+7", 7, 7},
        {"2147483647", INT_MAX, 2147483647u},
        {"2147483648", 0, 2147483648u},
        {"-2147483648", INT_MIN, 2147483648u},
        {"-2147483649", 0, 2147483647u},
        {"4294967295", 0, UINT_MAX},
        {"4294967296", 0, 0},
        {"99999999999", 0, 0},
        {"000000000000000000012", 12, 12},
        {"- 5", 0, 0},
        {"", 0, 0},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(PH::stringToInt(c.text), c.asInt) << c.text;
        EXPECT_EQ(PH::stringToUint(c.text), c.asUint) << c.text;
    }
}

// Unified values are read in a quick way when their text is plain; every text must still read exactly as the
// C library's scanning of the same pattern reads it (bit for bit, partial reads included).
TEST(ValueTextTest, UnifiedReadersMatchScanningOfTheirPattern)
{
    const char* const texts[] = {"{{1,2},{3,4},{5,6},{7,8}}",
                                 " { { -1.5 , +2e3 } , {\t.5,3.},{1E-2,4e+1},{0,-0}} trailing",
                                 "{{1e,2},{3,4},{5,6},{7,8}}",
                                 "{{0x10,2},{3,4},{5,6},{7,8}}",
                                 "{{inf,nan},{3,4},{5,6},{7,8}}",
                                 "{{1.5.2,2},{3,4},{5,6},{7,8}}",
                                 "{{1,2},{3,4}",
                                 "{{1,2},{3,4},{5,6},{7,8}",
                                 "{{3e39,1e-46},{1,1},{1,1},{1,1}}",
                                 "{{.,2},{3,4},{5,6},{7,8}}",
                                 "{{-,2},{3,4},{5,6},{7,8}}",
                                 "{{1 2},{3,4},{5,6},{7,8}}",
                                 "{{0.1000000000000000055511151231257827,2},{3,4},{5,6},{7,8}}",
                                 "",
                                 "{{1,2},{3,4},{5,6},{7,8x}}"};
    for (const char* text : texts)
    {
        URect expected(UDim(0, 0), UDim(0, 0), UDim(0, 0), UDim(0, 0));
        std::sscanf(text, " { { %g , %g } , { %g , %g } , { %g , %g } , { %g , %g } }", &expected.d_min.d_x.d_scale,
                    &expected.d_min.d_x.d_offset, &expected.d_min.d_y.d_scale, &expected.d_min.d_y.d_offset,
                    &expected.d_max.d_x.d_scale, &expected.d_max.d_x.d_offset, &expected.d_max.d_y.d_scale,
                    &expected.d_max.d_y.d_offset);
        const URect read = PH::stringToURect(text);
        EXPECT_EQ(std::memcmp(&read, &expected, sizeof read), 0) << text;

        UVector2 expectedPair(UDim(0, 0), UDim(0, 0));
        std::sscanf(text, " { { %g , %g } , { %g , %g } }", &expectedPair.d_x.d_scale, &expectedPair.d_x.d_offset,
                    &expectedPair.d_y.d_scale, &expectedPair.d_y.d_offset);
        const UVector2 pair = PH::stringToUVector2(text);
        EXPECT_EQ(std::memcmp(&pair, &expectedPair, sizeof pair), 0) << text;

        UDim expectedDim(0, 0);
        std::sscanf(text + (text[0] == '{' ? 1 : 0), " { %g , %g }", &expectedDim.d_scale, &expectedDim.d_offset);
        const UDim dim = PH::stringToUDim(text + (text[0] == '{' ? 1 : 0));
        EXPECT_EQ(std::memcmp(&dim, &expectedDim, sizeof dim), 0) << text;
    }
}

TEST(ValueTextTest, WritersProduceTheFormsTheReadersTakeBack)
{
    struct Case
    {
        String text;
        String expected;
    };
    const Case cases[] = {
        {PH::floatToString(2), "2"},
        {PH::doubleToString(2), "2.000000"},
        {PH::doubleToString(1.5), "1.500000"},
        {PH::intToString(-3), "-3"},
        {PH::uintToString(4000000000u), "4000000000"},
        {PH::boolToString(true), "True"},
        {PH::boolToString(false), "False"},
        {PH::sizeToString(Size(1.5f, 2)), "w:1.5 h:2"},
        {PH::pointToString(Point(3, 4)), "x:3 y:4"},
        {PH::vector3ToString(Vector3(1, 2, 3)), "x:1 y:2 z:3"},
        {PH::rectToString(Rect(1, 2, 3, 4)), "l:1 t:2 r:3 b:4"},
        {PH::udimToString(UDim(0.5f, 10)), "{0.5,10}"},
        {PH::uvector2ToString(UVector2(UDim(0, 1), UDim(2, 3))), "{{0,1},{2,3}}"},
        {PH::urectToString(URect(UDim(1, 2), UDim(3, 4), UDim(5, 6), UDim(7, 8))), "{{1,2},{3,4},{5,6},{7,8}}"},
        {PH::uboxToString(UBox(UDim(1, 2), UDim(3, 4), UDim(5, 6), UDim(7, 8))),
         "{top:{1,2},left:{3,4},bottom:{5,6},right:{7,8}}"},
        {PH::colourToString(colour(1, 1, 1, 1)), "FFFFFFFF"},
        {PH::colourToString(colour(0, 0, 0, 0)), "00000000"},
        {PH::colourRectToString(ColourRect(argb(0xFF112233), argb(0x80FFFFFF), argb(0), argb(0x01020304))),
         "tl:FF112233 tr:80FFFFFF bl:00000000 br:01020304"},
        {PH::imageNamesToString({"Set", "Image"}), "Set.Image"},
        {PH::imageNamesToString({"Set", ""}), ""},
        {PH::imageToString(nullptr), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, c.expected);

    // Huge doubles are written in full rather than overflowing a fixed buffer.
    const String huge = PH::doubleToString(1e300);
    EXPECT_EQ(huge.length(), 301u + 7u);
    EXPECT_EQ(PH::stringToDouble(huge), 1e300);

    const UBox box(UDim(0.25f, -1), UDim(1, 2), UDim(3, 4), UDim(5, 6));
    EXPECT_EQ(PH::stringToUBox(PH::uboxToString(box)), box);
    EXPECT_EQ(PH::stringToRect(PH::rectToString(Rect(-1.5f, 2, 3e6f, 4))), Rect(-1.5f, 2, 3e6f, 4));
}

TEST(ValueTextTest, ColoursReadPackedHexadecimal)
{
    EXPECT_EQ(PH::stringToColour("FF00FF").getARGB(), 0x00FF00FFu) << "the digits read replace the start value";
    EXPECT_EQ(PH::stringToColour("").getARGB(), 0xFF000000u);
    EXPECT_EQ(PH::stringToColourRect("FFFF0000"), ColourRect(argb(0xFFFF0000)));
    EXPECT_EQ(PH::stringToColourRect("tl:FFFF0000"),
              ColourRect(argb(0xFFFF0000), argb(0xFF000000), argb(0xFF000000), argb(0xFF000000)));
    const ColourRect mixed(argb(0x11223344), argb(0x55667788), argb(0x99AABBCC), argb(0xDDEEFF00));
    EXPECT_EQ(PH::stringToColourRect(PH::colourRectToString(mixed)), mixed);

    const colour half(0x80FF0000);
    EXPECT_EQ(half.getRed(), 1.0f);
    EXPECT_EQ(half.getGreen(), 0.0f);
    EXPECT_EQ(half.getAlpha(), 128.0f / 255.0f);
    for (argb_t v = 0; v < 0xFFFFFFFFu - 0x01010101u; v += 0x01010101u + (v >> 3))
        EXPECT_EQ(colour(v).getARGB(), v);
}

TEST(ValueTextTest, HueSaturationAndLuminationBothWays)
{
    EXPECT_FLOAT_EQ(colour(0, 1, 0).getHue(), 1.0f / 3);
    EXPECT_FLOAT_EQ(colour(0, 0, 1).getHue(), 2.0f / 3);
    EXPECT_EQ(colour(0.5f, 0.5f, 0.5f).getHue(), 0.0f);
    EXPECT_EQ(colour(1, 1, 1).getSaturation(), 0.0f);
    EXPECT_EQ(colour(1, 0, 0).getLumination(), 0.5f);

    colour c;
    c.setHSL(1.0f / 3, 1, 0.5f, 1);
    EXPECT_EQ(c, colour(0, 1, 0));
    c.setHSL(2.0f / 3, 1, 0.5f, 1);
    EXPECT_EQ(c, colour(0, 0, 1));
    c.setHSL(0, 1, 0.5f, 1);
    EXPECT_EQ(c.getRed(), 1.0f);
    EXPECT_EQ(c.getGreen(), 0.0f);
    EXPECT_NEAR(c.getBlue(), 0.0f, 1e-6f);
    c.setHSL(0.7f, 0, 0.3f, 0.5f);
    EXPECT_EQ(c, colour(0.3f, 0.3f, 0.3f, 0.5f));
}

TEST(ValueTextTest, ColourRectanglesAndRectangles)
{
    ColourRect rect;
    EXPECT_TRUE(rect.isMonochromatic());
    rect.d_bottom_right.setAlpha(0.5f);
    EXPECT_FALSE(rect.isMonochromatic());

    const ColourRect fade(colour(0, 0, 0), colour(0, 0, 0), colour(1, 1, 1), colour(1, 1, 1));
    EXPECT_EQ(fade.getSubRectangle(0, 1, 0, 1), fade);
    EXPECT_EQ(fade.getColourAtPoint(0.5f, 0.5f), colour(0.5f, 0.5f, 0.5f));

    const Rect r(0, 0, 10, 10);
    EXPECT_TRUE(r.isPointInRect(Vector2(0, 0)));
    EXPECT_FALSE(r.isPointInRect(Vector2(10, 5)));
    EXPECT_FALSE(r.isPointInRect(Vector2(5, 10)));
    EXPECT_EQ(r.getIntersection(Rect(10, 0, 20, 10)), Rect(0, 0, 0, 0));
    EXPECT_EQ(r.getIntersection(Rect(5, -5, 20, 5)), Rect(5, 0, 10, 5));

    EXPECT_EQ(UDim(0.5f, 0).asAbsolute(101), 51.0f);
    EXPECT_EQ(UDim(0.5f, 0).asAbsolute(-101), -51.0f);
}

namespace
{
class ImageTextTest : public GuiTest
{
protected:
    ImageTextTest() { loadScheme(); }
};
} // namespace

TEST_F(ImageTextTest, ImagesTravelAsSetDotNameAndNeverThrow)
{
    const Image* bar = &ImagesetManager::getSingleton().get("Fixture").getImage("Bar");
    EXPECT_EQ(PH::imageToString(bar), "Fixture.Bar");
    EXPECT_EQ(PH::stringToImage("Fixture.Bar"), bar);
    EXPECT_EQ(PH::stringToImage("set:Fixture image:Bar"), bar);
    for (const char* text : {"", "Fixture", "Fixture.", ".Bar", "Nothing.Bar", "Fixture.Nothing",
                             "set:Fixture image:Bar.png", "set:Fixture", "image:Bar"})
        EXPECT_EQ(PH::stringToImage(text), nullptr) << text;

    // A name longer than the reader's limit is cut, not overrun.
    EXPECT_EQ(PH::stringToImage("set:" + String(std::string(500, 'x')) + " image:Bar"), nullptr);
    EXPECT_EQ(PH::stringToImageNames("set:" + String(std::string(500, 'x')) + " image:Bar").first.length(), 127u);

    // The default-cursor sentinel is not a real image and must not be read through.
    EXPECT_EQ(PH::imageToString(defaultMouseCursorImage()), "");

    ImagesetManager::getSingleton()
        .create("My.Set", renderer().createTexture(Size(4, 4)))
        .defineImage("I", Rect(0, 0, 1, 1), Vector2(0, 0));
    const Image* dotted = &ImagesetManager::getSingleton().get("My.Set").getImage("I");
    EXPECT_EQ(PH::imageToString(dotted), "My.Set.I");
    EXPECT_EQ(PH::stringToImage(PH::imageToString(dotted)), nullptr) << "cut at the first full stop";
    EXPECT_EQ(PH::stringToImageNames("My.Set.I"), (std::pair<String, String>("My", "Set.I")));
}

TEST_F(ImageTextTest, WindowCoordinatesConvertToTheScreenAndBack)
{
    Window* loose = WindowManager::getSingleton().createWindow("DefaultWindow", "Loose");
    loose->setArea(UVector2(UDim(0, 0), UDim(0, 10)), UVector2(UDim(0, 100), UDim(0, 50)));
    EXPECT_EQ(CoordConverter::getBaseXValue(*loose), 0.0f);
    EXPECT_EQ(CoordConverter::getBaseYValue(*loose), 10.0f);
    loose->setHorizontalAlignment(HA_CENTRE);
    EXPECT_EQ(CoordConverter::getBaseXValue(*loose), 462.0f);

    Window* parent = WindowManager::getSingleton().createWindow("DefaultWindow", "Parent");
    sheet().addChildWindow(parent);
    parent->setArea(UVector2(UDim(0, 100), UDim(0, 50)), UVector2(UDim(0, 200), UDim(0, 100)));
    const Vector2 p(12.5f, 7);
    const Vector2 screen = CoordConverter::windowToScreen(*parent, p);
    EXPECT_EQ(screen, Vector2(112.5f, 57));
    EXPECT_EQ(CoordConverter::screenToWindow(*parent, screen), p);
    EXPECT_EQ(CoordConverter::windowToScreenX(*parent, UDim(0.5f, 1)), 201.0f);
    EXPECT_EQ(CoordConverter::windowToScreen(*parent, URect(UDim(0, 0), UDim(0, 0), UDim(1, 0), UDim(1, 0))),
              Rect(100, 50, 300, 150));
    WindowManager::getSingleton().destroyWindow(loose);
}
