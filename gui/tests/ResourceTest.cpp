// Imagesets, their images and how they draw; the named registries with their exists-actions and events; fonts
// measuring, paging and drawing text.
#include "support/GuiFixture.h"

#include "weft/Exceptions.h"
#include "weft/Font.h"
#include "weft/FontManager.h"
#include "weft/Image.h"
#include "weft/Imageset.h"
#include "weft/ImagesetManager.h"
#include "weft/XMLSerializer.h"

#include <sstream>

using namespace Weft;
using WeftTest::GuiTest;

namespace
{

using List = std::vector<String>;

// One quad read back from six vertices: its screen rectangle and its texture rectangle.
struct Quad
{
    Rect rect;
    Rect uv;
};

std::vector<Quad> quadsOf(const NullGeometryBuffer& buffer)
{
    std::vector<Quad> out;
    const auto& v = buffer.getVertices();
    for (size_t i = 0; i + 6 <= v.size(); i += 6)
    {
        Quad q{Rect(1e9f, 1e9f, -1e9f, -1e9f), Rect(1e9f, 1e9f, -1e9f, -1e9f)};
        for (size_t k = i; k < i + 6; ++k)
        {
            q.rect = Rect(std::min(q.rect.d_left, v[k].position.d_x), std::min(q.rect.d_top, v[k].position.d_y),
                          std::max(q.rect.d_right, v[k].position.d_x), std::max(q.rect.d_bottom, v[k].position.d_y));
            q.uv = Rect(std::min(q.uv.d_left, v[k].tex_coords.d_x), std::min(q.uv.d_top, v[k].tex_coords.d_y),
                        std::max(q.uv.d_right, v[k].tex_coords.d_x), std::max(q.uv.d_bottom, v[k].tex_coords.d_y));
        }
        out.push_back(q);
    }
    return out;
}

// Glyphs of 'W' are the 30-pixel "Bar" image with an advance of 8 (an overhang); every other code point of the
// first page is the 8-pixel "Glyph" image with an advance of 8; ' ' has no image.
class OverhangFont : public Font
{
public:
    explicit OverhangFont(const String& name) : Font(name, "Overhang", "none", "", false, 640, 480) { updateFont(); }
    mutable int pages = 0;

protected:
    void updateFont() override
    {
        d_ascender = 10;
        d_descender = -2;
        d_height = 14;
        d_cp_map.clear();
        setMaxCodepoint(0x2FF);
    }
    void rasterise(utf32 start, utf32 end) const override
    {
        ++pages;
        const Imageset& set = ImagesetManager::getSingleton().get("Fixture");
        auto& map = const_cast<OverhangFont*>(this)->d_cp_map;
        for (utf32 cp = start; cp <= end; ++cp)
            map[utf16(cp)] = FontGlyph(8.0f, cp == ' '   ? nullptr
                                             : cp == 'W' ? &set.getImage("Bar")
                                                         : &set.getImage("Glyph"));
    }
    void writeXMLToStream_impl(XMLSerializer& xml) const override { xml.attribute("Extra", "1"); }
};

class ResourceTest : public GuiTest
{
protected:
    ResourceTest()
    {
        for (const String& event : {ImagesetManager::EventResourceCreated(), ImagesetManager::EventResourceDestroyed(),
                                    ImagesetManager::EventResourceReplaced()})
            connections.push_back(ImagesetManager::getSingleton().subscribeEvent(
                event,
                [this, event](const EventArgs& e)
                {
                    events.push_back(event + ":" + static_cast<const ResourceEventArgs&>(e).resourceName);
                    return false;
                }));
    }
    // The system outlives the test's members and destroys the remaining sets.
    ~ResourceTest() override
    {
        for (Connection& c : connections)
            c->disconnect();
    }

    ImagesetManager& sets() { return ImagesetManager::getSingleton(); }
    Imageset& makeSet(const String& name, XMLResourceExistsAction action = XREA_RETURN)
    {
        return sets().create(name, renderer().createTexture(Size(64, 64)), action);
    }
    NullGeometryBuffer& buffer() { return static_cast<NullGeometryBuffer&>(renderer().createGeometryBuffer()); }

    std::vector<String> events;
    std::vector<Connection> connections;
};

} // namespace

TEST_F(ResourceTest, ImagesScaleWithTheDisplayWhenAutoScaled)
{
    Imageset& set = makeSet("Scaled");
    set.defineImage("I", Rect(0, 0, 15, 10), Vector2(3, 0));
    set.setNativeResolution(Size(640, 480));
    set.notifyDisplaySizeChanged(Size(1280, 960));
    EXPECT_EQ(set.getImageWidth("I"), 15);
    EXPECT_EQ(set.getImageOffsetX("I"), 3);
    set.setAutoScalingEnabled(true);
    EXPECT_EQ(set.getImageWidth("I"), 30);
    EXPECT_EQ(set.getImageOffsetX("I"), 6);
    EXPECT_EQ(set.getImageHeight("I"), 20);
    set.setAutoScalingEnabled(false);
    EXPECT_EQ(set.getImageWidth("I"), 15);
    EXPECT_THROW(set.getImage("Missing"), UnknownObjectException);
}

TEST_F(ResourceTest, ImagesDrawClippedTiledAndCentred)
{
    Imageset& set = makeSet("Draw");
    set.defineImage("Sq", Rect(0, 0, 16, 16), Vector2(0, 0));
    set.defineImage("Wide", Rect(0, 16, 30, 26), Vector2(0, 0));
    set.defineImage("Odd", Rect(0, 32, 31, 42), Vector2(0, 0));
    set.defineImage("Empty", Rect(0, 0, 0, 0), Vector2(0, 0));
    const ColourRect white(colour(1, 1, 1, 1));

    NullGeometryBuffer& clipped = buffer();
    const Rect clip(8, 0, 100, 100);
    set.getImage("Sq").draw(clipped, Vector2(0, 0), Size(16, 16), &clip, white);
    ASSERT_EQ(quadsOf(clipped).size(), 1u);
    EXPECT_EQ(quadsOf(clipped)[0].rect, Rect(8, 0, 16, 16));
    EXPECT_EQ(quadsOf(clipped)[0].uv, Rect(8.0f / 64, 0, 16.0f / 64, 16.0f / 64)) << "texture starts halfway";

    NullGeometryBuffer& tiled = buffer();
    set.getImage("Wide").draw(tiled, Rect(0, 0, 100, 10), nullptr, white, HF_TILED, VF_TOP_ALIGNED);
    const auto tiles = quadsOf(tiled);
    ASSERT_EQ(tiles.size(), 4u);
    EXPECT_EQ(tiles[3].rect, Rect(90, 0, 100, 10));
    EXPECT_EQ(tiles[3].uv.getWidth(), 10.0f / 64);

    NullGeometryBuffer& centred = buffer();
    set.getImage("Odd").draw(centred, Rect(0, 0, 100, 10), nullptr, white, HF_CENTRE_ALIGNED, VF_TOP_ALIGNED);
    ASSERT_EQ(quadsOf(centred).size(), 1u);
    EXPECT_EQ(quadsOf(centred)[0].rect.d_left, 35) << "34.5 rounds away from zero";

    NullGeometryBuffer& empty = buffer();
    set.getImage("Empty").draw(empty, Rect(0, 0, 100, 100), nullptr, white, HF_TILED, VF_TILED);
    set.getImage("Empty").draw(empty, Vector2(0, 0), Size(0, 0), nullptr, white);
    EXPECT_EQ(empty.getVertexCount(), 0u) << "a zero-size image draws nothing, tiled or not";
}

TEST_F(ResourceTest, ImagesetXMLLeavesOutDefaultsAndTheFullImage)
{
    loadScheme();
    std::ostringstream whole;
    sets().writeImagesetToStream("Fixture", whole);
    EXPECT_NE(
        whole.str().find("<Image Name=\"Bar\" XPos=\"0\" YPos=\"16\" Width=\"30\" Height=\"10\" YOffset=\"5\" />"),
        std::string::npos)
        << whole.str();

    provider().getResourceGroupDirectory("");
    Imageset& file = sets().createFromImageFile("Picture", "fixture.png");
    EXPECT_EQ(file.getImage("full_image").getSourceTextureArea(), Rect(0, 0, 64, 64));
    EXPECT_TRUE(file.isAutoScaled()) << "native resolution is the texture's size";
    EXPECT_EQ(file.getImageSize("full_image"), Size(1024, 768));
    std::ostringstream single;
    sets().writeImagesetToStream("Picture", single);
    EXPECT_EQ(single.str().find("<Image "), std::string::npos) << single.str();
    EXPECT_NE(single.str().find("<Imageset Name=\"Picture\""), std::string::npos) << single.str();
}

TEST_F(ResourceTest, DynamicImagesetsFillTheirCellsAndFreeThem)
{
    d_folder.write("icon.png", WeftTest::pngHeader(16, 16));
    auto& dyn = static_cast<DynamicImageset&>(sets().createDynamicImageset("Icons", 16, 16, 2, 2));
    for (const char* name : {"a", "b", "c", "d"})
        dyn.defineImage(name, "icon.png", "");
    EXPECT_EQ(dyn.getImageCount(), 5u) << "four cells and the full image";
    EXPECT_TRUE(dyn.isFull());
    const Rect cellOfC = dyn.getImage("c").getSourceTextureArea();
    dyn.defineImage("e", "icon.png", "");
    EXPECT_FALSE(dyn.isImageDefined("e"));
    EXPECT_TRUE(log().contains("DynamicImageset::defineImage imageset already full!"));
    dyn.undefineImage("c");
    dyn.defineImage("e", "icon.png", "");
    EXPECT_TRUE(dyn.isImageDefined("e"));
    EXPECT_EQ(dyn.getImage("e").getSourceTextureArea(), cellOfC);

    // Bad grids give a set without cells instead of a huge or negative allocation.
    for (auto grid : {std::pair<int, int>{0, 4}, {-1, 2}, {65536, 65536}})
    {
        auto& bad = static_cast<DynamicImageset&>(
            sets().createDynamicImageset("Bad" + String(std::to_string(grid.first)), 16, 16, grid.first, grid.second));
        EXPECT_TRUE(bad.isFull());
    }
}

TEST_F(ResourceTest, RegistriesApplyTheExistsActionOnlyToTakenNames)
{
    Imageset& first = makeSet("Taken");
    EXPECT_EQ(&makeSet("Taken", XREA_RETURN), &first);
    EXPECT_EQ(events, (List{"ResourceCreated:Taken"}));
    EXPECT_EQ(renderer().getTextureCount(), 1u) << "the refused set's texture went with it";

    EXPECT_THROW(makeSet("Taken", XREA_THROW), AlreadyExistsException);
    EXPECT_THROW(makeSet("Taken", XMLResourceExistsAction(3)), InvalidRequestException);
    EXPECT_EQ(&sets().get("Taken"), &first);

    events.clear();
    Imageset& second = makeSet("Taken", XREA_REPLACE);
    EXPECT_EQ(&sets().get("Taken"), &second);
    EXPECT_EQ(events, (List{"ResourceDestroyed:Taken", "ResourceReplaced:Taken"}));

    events.clear();
    makeSet("Free", XMLResourceExistsAction(7));
    EXPECT_EQ(events, (List{"ResourceCreated:Free"}));

    Imageset* refused = new Imageset("Free", &renderer().createTexture(Size(1, 1)));
    EXPECT_FALSE(sets().addImageset(refused)) << "the caller keeps the refused set";
    EXPECT_NE(&sets().get("Free"), refused);
    delete refused;
    EXPECT_TRUE(log().contains("ImagesetManager::addImageset(), object already exist!"));

    events.clear();
    sets().destroy("Free");
    sets().destroy("Free");
    EXPECT_EQ(events, (List{"ResourceDestroyed:Free"}));

    try
    {
        sets().get("Free");
        FAIL();
    }
    catch (const UnknownObjectException& e)
    {
        EXPECT_EQ(e.getMessage(), "NamedXMLResourceManager::get: No object of type 'Imageset' named 'Free' is present "
                                  "in the collection.");
    }
}

TEST_F(ResourceTest, DestroyAllGoesInRegistryOrder)
{
    sets().destroyAll();
    events.clear();
    for (const char* name : {"B", "AA", "A"})
        makeSet(name);
    events.clear();
    sets().destroyAll();
    EXPECT_EQ(events, (List{"ResourceDestroyed:A", "ResourceDestroyed:B", "ResourceDestroyed:AA"}));
    sets().notifyDisplaySizeChanged(Size(800, 600));
}

TEST_F(ResourceTest, FontsMeasureWithOverhangAndFindCharacters)
{
    loadScheme();
    OverhangFont font("Overhang");
    EXPECT_EQ(font.getTextExtent("aW"), 38) << "the overhang of the last glyph counts";
    EXPECT_EQ(font.getTextExtent("Wa"), 30);
    EXPECT_EQ(font.getTextExtent("a a"), 24);
    EXPECT_EQ(font.getTextExtent("ab", 2.0f), 32);

    struct Case
    {
        float pixel;
        size_t start;
        size_t expected;
    };
    for (const Case& c : {Case{-5, 0, 0}, Case{0, 2, 2}, Case{7.9f, 0, 0}, Case{8, 0, 1}, Case{17, 0, 2},
                          Case{100, 0, 4}, Case{100, 9, 9}, Case{3, 1, 1}})
        EXPECT_EQ(font.getCharAtPixel("abcd", c.start, c.pixel), c.expected) << c.pixel << " from " << c.start;

    EXPECT_EQ(font.getLineSpacing(2.0f), 28);
    EXPECT_EQ(font.getFontHeight(), 12);
}

TEST_F(ResourceTest, FontsRasteriseAWholePageOnceAndNothingAboveTheMaximum)
{
    loadScheme();
    OverhangFont font("Paged");
    EXPECT_FALSE(font.isCodepointAvailable('a'));
    ASSERT_NE(font.getGlyphData('a'), nullptr);
    EXPECT_TRUE(font.isCodepointAvailable('z'));
    EXPECT_NE(font.getGlyphData('z'), nullptr);
    EXPECT_EQ(font.pages, 1);
    EXPECT_NE(font.getGlyphData(0x2FF), nullptr);
    EXPECT_EQ(font.pages, 2);
    EXPECT_EQ(font.getGlyphData(0x300), nullptr);
    EXPECT_EQ(font.getGlyphData(0x1F600), nullptr);
    EXPECT_EQ(font.pages, 2);
}

TEST_F(ResourceTest, TextDrawsOneQuadPerImagedGlyphAndWidensOnlyDrawnSpaces)
{
    loadScheme();
    OverhangFont font("Drawn");
    NullGeometryBuffer& buf = buffer();
    font.drawText(buf, "a b", Vector2(100, 50), nullptr, ColourRect(colour(1, 1, 1, 1)), 5.0f);
    const auto quads = quadsOf(buf);
    ASSERT_EQ(quads.size(), 2u) << "the space has no image";
    EXPECT_EQ(quads[0].rect, Rect(100, 60, 108, 72)) << "the pen stands on the baseline";
    EXPECT_EQ(quads[1].rect.d_left, 121) << "8 + 8 + the space extra of 5";
    EXPECT_EQ(font.getTextExtent("a b"), 24);
}

TEST_F(ResourceTest, FontXMLWritesOnlyWhatDiffersFromTheDefaults)
{
    loadScheme();
    OverhangFont font("Written");
    std::ostringstream plain;
    {
        XMLSerializer xml(plain);
        font.writeXMLToStream(xml);
    }
    EXPECT_NE(plain.str().find("<Font Name=\"Written\" Filename=\"none\" Extra=\"1\" />"), std::string::npos)
        << plain.str();

    font.setNativeResolution(Size(800.7f, 480));
    font.setAutoScaled(true);
    std::ostringstream changed;
    {
        XMLSerializer xml(changed);
        font.writeXMLToStream(xml);
    }
    EXPECT_NE(changed.str().find("NativeHorzRes=\"800\" AutoScaled=\"True\""), std::string::npos) << changed.str();
    EXPECT_EQ(changed.str().find("NativeVertRes"), std::string::npos);

    std::ostringstream managed;
    FontManager::getSingleton().writeFontToStream("FixtureFont", managed);
    EXPECT_NE(managed.str().find("Name=\"FixtureFont\""), std::string::npos);
    EXPECT_THROW(FontManager::getSingleton().writeFontToStream("NoFont", managed), UnknownObjectException);
}
