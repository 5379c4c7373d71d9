// Look-and-feel parts one by one: dimension chains and areas, imagery sections with their colours and bounds,
// section specifications and render control, state imagery order, widget looks on windows, the words of look
// files, and the XML each part writes.
#include "support/GuiFixture.h"

#include "weft/Animation.h"
#include "weft/AnimationInstance.h"
#include "weft/AnimationManager.h"
#include "weft/Dimensions.h"
#include "weft/Exceptions.h"
#include "weft/Imagery.h"
#include "weft/ImagesetManager.h"
#include "weft/PropertyKinds.h"
#include "weft/WeaveEnumNames.h"
#include "weft/WidgetLookFeel.h"
#include "weft/Window.h"
#include "weft/WindowFactory.h"
#include "weft/WindowManager.h"
#include "weft/XMLSerializer.h"

#include <functional>
#include <memory>
#include <sstream>

using namespace Weft;
using WeftTest::GuiTest;

namespace
{

// The XML a part writes, without the declaration and line ends.
template <class Part>
std::string xmlOf(const Part& part)
{
    std::ostringstream out;
    {
        XMLSerializer xml(out);
        if constexpr (requires { part.writeXML(xml); })
            part.writeXML(xml);
        else
            part.writeXMLToStream(xml);
    }
    std::string text = out.str().substr(out.str().find("?>") + 2);
    std::string flat;
    for (char c : text)
        if (c != '\n')
            flat += c;
    // Indentation aside.
    std::string compact;
    for (size_t i = 0; i < flat.size(); ++i)
        if (!(flat[i] == ' ' && (compact.empty() || compact.back() == '>' || compact.back() == ' ')))
            compact += flat[i];
    return compact;
}

Dimension dim(float value, DimensionType type)
{
    return Dimension(AbsoluteDim(value), type);
}

ComponentArea area(float left, float top, float right, float bottom, DimensionType horizontal, DimensionType vertical)
{
    ComponentArea a;
    a.d_left = dim(left, DT_X_POSITION);
    a.d_top = dim(top, DT_Y_POSITION);
    a.d_right_or_width = dim(right, horizontal);
    a.d_bottom_or_height = dim(bottom, vertical);
    return a;
}

// A window renderer that draws whatever the test hands it.
class CallbackRenderer : public WindowRenderer
{
public:
    static const String& TypeName()
    {
        static const String name("Test/Callback");
        return name;
    }
    explicit CallbackRenderer(const String& type) : WindowRenderer(type) {}
    void render() override
    {
        if (draw)
            draw(*d_window);
    }
    static inline std::function<void(Window&)> draw;
};

class WeaveTest : public GuiTest
{
protected:
    WeaveTest()
    {
        WindowRendererManager::getSingleton().addFactory(&d_factory);
        loadScheme();
        d_window = WindowManager::getSingleton().createWindow("DefaultWindow", "W");
        sheet().addChildWindow(d_window);
        d_window->setArea(URect(UDim(0, 100), UDim(0, 100), UDim(0, 300), UDim(0, 201)));
        d_window->setWindowRenderer("Test/Callback");
    }
    ~WeaveTest() override { CallbackRenderer::draw = nullptr; }

    Window& w() { return *d_window; }
    // The quads drawing the section gives, relative to the window.
    std::vector<NullQuad> draw(std::function<void(Window&)> drawer)
    {
        CallbackRenderer::draw = std::move(drawer);
        w().invalidate();
        system().renderGUI();
        std::vector<NullQuad> quads;
        for (NullQuad quad : renderer().getFrameQuads())
        {
            quad.rect.offset(Vector2(-100, -100));
            quads.push_back(quad);
        }
        return quads;
    }
    ImageryComponent image(const Rect& where, const ColourRect& colours = ColourRect(colour(1, 1, 1, 1)))
    {
        ImageryComponent c;
        c.setComponentArea(
            area(where.d_left, where.d_top, where.d_right, where.d_bottom, DT_RIGHT_EDGE, DT_BOTTOM_EDGE));
        c.setImage("Fixture", "Cell");
        c.setVerticalFormatting(VF_STRETCHED);
        c.setHorizontalFormatting(HF_STRETCHED);
        c.setColours(colours);
        return c;
    }

    Window* d_window;
    TplWindowRendererFactory<CallbackRenderer> d_factory;
};

} // namespace

TEST_F(WeaveTest, DimensionChainsAreRightAssociativeAndUnifiedValuesMeasureAgainstTheirBase)
{
    struct Case
    {
        DimensionOperator op;
        float expected;
    };
    for (const Case& c : {Case{DOP_ADD, 9}, Case{DOP_SUBTRACT, 3}, Case{DOP_MULTIPLY, 18}, Case{DOP_DIVIDE, 2},
                          Case{DOP_NOOP, 6}, Case{DimensionOperator(7), 6}})
    {
        AbsoluteDim six(6);
        six.setDimensionOperator(c.op);
        six.setOperand(AbsoluteDim(3));
        EXPECT_EQ(six.getValue(w()), c.expected) << c.op;
    }
    // 5 - (3 - 1), not (5 - 3) - 1.
    AbsoluteDim inner(3);
    inner.setDimensionOperator(DOP_SUBTRACT);
    inner.setOperand(AbsoluteDim(1));
    AbsoluteDim outer(5);
    outer.setDimensionOperator(DOP_SUBTRACT);
    outer.setOperand(inner);
    EXPECT_EQ(outer.getValue(w()), 3.0f);
    std::unique_ptr<BaseDim> copy(outer.clone());
    EXPECT_NE(copy->getOperand(), outer.getOperand()) << "deep";
    EXPECT_EQ(copy->getChainLength(), 3u);

    // 0.5 of a height of 101 is 50.5, rounded away from zero, plus 10; against a base from 20 to 120, 50 + 10.
    const UnifiedDim height(UDim(0.5f, 10), DT_HEIGHT);
    EXPECT_EQ(height.getValue(w()), 61.0f);
    EXPECT_EQ(height.getValue(w(), Rect(0, 20, 50, 120)), 60.0f);
    EXPECT_EQ(UnifiedDim(UDim(0.5f, 0), DT_X_POSITION).getValue(w()), 100.0f) << "horizontal: the width";
    try
    {
        UnifiedDim(UDim(1, 0), DT_INVALID).getValue(w());
        ADD_FAILURE();
    }
    catch (const InvalidRequestException& e)
    {
        EXPECT_EQ(e.getMessage(), "UnifiedDim::getValue - unknown or unsupported DimensionType encountered.");
    }
}

TEST_F(WeaveTest, ChainsLongerThan256NodesAreRefused)
{
    AbsoluteDim chain(1);
    for (int i = 1; i < 255; ++i)
    {
        AbsoluteDim head(1);
        head.setDimensionOperator(DOP_ADD);
        head.setOperand(chain);
        chain.setDimensionOperator(DOP_ADD);
        std::unique_ptr<BaseDim> longer(head.clone());
        chain.clearOperand();
        chain.setOperand(*longer->getOperand());
        chain.setValue(1);
    }
    ASSERT_EQ(chain.getChainLength(), 255u);
    EXPECT_EQ(chain.getValue(w()), 255.0f);
    AbsoluteDim top(1);
    top.setDimensionOperator(DOP_ADD);
    top.setOperand(chain);
    EXPECT_EQ(top.getChainLength(), 256u);
    AbsoluteDim tooLong(1);
    EXPECT_THROW(tooLong.setOperand(top), InvalidRequestException);
    EXPECT_EQ(tooLong.getOperand(), nullptr) << "nothing changes";
}

TEST_F(WeaveTest, AreasByWidthOrEdgeInAContainerOrFromAProperty)
{
    const ComponentArea sized = area(10, 5, 30, 20, DT_WIDTH, DT_HEIGHT);
    const ComponentArea edged = area(10, 5, 30, 20, DT_RIGHT_EDGE, DT_BOTTOM_EDGE);
    EXPECT_EQ(sized.getPixelRect(w()), Rect(10, 5, 40, 25));
    EXPECT_EQ(edged.getPixelRect(w()), Rect(10, 5, 30, 20));
    const Rect container(100, 200, 400, 400);
    EXPECT_EQ(sized.getPixelRect(w(), container), Rect(110, 205, 140, 225));
    EXPECT_EQ(edged.getPixelRect(w(), container), Rect(110, 205, 130, 220));

    ComponentArea fromProperty;
    fromProperty.setAreaPropertySource("UnifiedAreaRect");
    EXPECT_TRUE(fromProperty.isAreaFetchedFromProperty());
    EXPECT_EQ(fromProperty.getPixelRect(w()), Rect(100, 100, 300, 201));
    EXPECT_EQ(fromProperty.getPixelRect(w(), container), Rect(100, 100, 300, 201)) << "the container is not used";
    // A property held as text (a look's definition) reads through its text; an unknown one is an error.
    PropertyDefinition face("Face", "{{0,1},{0,2},{1,-3},{1,-4}}", false, false);
    w().enterPropertyClass("AreaTest");
    w().getPropertyClass()->addProperty(&face, false);
    fromProperty.setAreaPropertySource("Face");
    EXPECT_EQ(fromProperty.getPixelRect(w()), Rect(1, 2, 197, 97));
    fromProperty.setAreaPropertySource("NoSuchArea");
    EXPECT_THROW(fromProperty.getPixelRect(w()), UnknownObjectException);
    w().exitPropertyClass("AreaTest");
    fromProperty.setAreaPropertySource("");
    EXPECT_FALSE(fromProperty.isAreaFetchedFromProperty());

    // The first dimension of a wrong kind, then one without a chain.
    struct Case
    {
        std::function<void(ComponentArea&)> change;
        String message;
    };
    const Case cases[] = {
        {[](ComponentArea& a) { a.d_left.setDimensionType(DT_WIDTH); },
         String(u"d_left不正确，应使用DT_LEFT_EDGE或DT_X_POSITION")},
        {[](ComponentArea& a) { a.d_top.setDimensionType(DT_X_POSITION); },
         String(u"d_top不正确，应使用DT_TOP_EDGE或DT_Y_POSITION")},
        {[](ComponentArea& a) { a.d_right_or_width.setDimensionType(DT_HEIGHT); },
         String(u"d_right_or_width不正确，应使用DT_RIGHT_EDGE或DT_WIDTH")},
        {[](ComponentArea& a) { a.d_bottom_or_height.setDimensionType(DT_INVALID); },
         String(u"d_bottom_or_height不正确，应使用DT_BOTTOM_EDGE或DT_HEIGHT")},
        {[](ComponentArea& a)
         {
             a.d_top = Dimension();
             a.d_top.setDimensionType(DT_TOP_EDGE);
         },
         String(u"Dimension的Value不正确，不应为空")},
    };
    for (const Case& c : cases)
    {
        ComponentArea a = sized;
        c.change(a);
        try
        {
            a.validateDimensions();
            ADD_FAILURE() << c.message;
        }
        catch (const UnknownObjectException& e)
        {
            EXPECT_EQ(e.getMessage(), c.message);
        }
        EXPECT_THROW(a.getPixelRect(w()), UnknownObjectException) << "never a missing chain read";
    }
    EXPECT_THROW(ComponentArea().validateDimensions(), UnknownObjectException);
}

TEST_F(WeaveTest, DimensionsAndAreasWriteTheirXML)
{
    AbsoluteDim five(5);
    five.setOperand(AbsoluteDim(3));
    EXPECT_EQ(xmlOf(five), "<AbsoluteDim value=\"5\" ><DimOperator op=\"Noop\" ><AbsoluteDim value=\"3\" />"
                           "</DimOperator></AbsoluteDim>")
        << "an ignored operand is still written";
    EXPECT_EQ(xmlOf(UnifiedDim(UDim(0, 0), DT_HEIGHT)), "<UnifiedDim type=\"Height\" />");
    EXPECT_EQ(xmlOf(UnifiedDim(UDim(0.5f, -2), DT_WIDTH)), "<UnifiedDim scale=\"0.5\" offset=\"-2\" type=\"Width\" />");
    EXPECT_EQ(xmlOf(Dimension()), "<Dim type=\"Invalid\" />");
    ComponentArea fromProperty;
    fromProperty.setAreaPropertySource("Face");
    EXPECT_EQ(xmlOf(fromProperty), "<Area ><AreaProperty name=\"Face\" /></Area>");

    // The reflected dimension type reads names only.
    UnifiedDim probe;
    Vela::WeftDimensionTypeProperty type(0, 0, Vela::TVelaName("Type"), Vela::TVelaName());
    DimensionType value = DT_WIDTH;
    for (const char* text : {"Bottom", "width", ""})
    {
        value = DT_HEIGHT;
        type.fromString(text, &value);
        EXPECT_EQ(value, DT_LEFT_EDGE) << text;
    }
    value = DT_INVALID;
    EXPECT_EQ(type.toString(&value), "");
    value = DT_Y_OFFSET;
    EXPECT_EQ(type.toString(&value), "YOffset");
}

TEST_F(WeaveTest, SectionsDrawFramesImagesTextsInTheProductOfTheirColours)
{
    ImagerySection section("s");
    EXPECT_EQ(section.getBoundingRect(w()), Rect(0, 0, 0, 0));
    EXPECT_TRUE(draw([&](Window& win) { section.render(win); }).empty());

    section.addImageryComponent(image(Rect(10, 10, 20, 20), ColourRect(colour(1, 0, 0, 1))));
    section.addImageryComponent(image(Rect(30, 5, 40, 15)));
    EXPECT_EQ(section.getBoundingRect(w()), Rect(0, 0, 40, 20));
    EXPECT_EQ(section.getBoundingRect(w(), Rect(100, 100, 200, 200)), Rect(0, 0, 140, 120));

    std::vector<NullQuad> quads = draw([&](Window& win) { section.render(win); });
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].rect, Rect(10, 10, 20, 20));
    EXPECT_EQ(quads[0].colours, ColourRect(colour(1, 0, 0, 1))) << "white masters: the component's own colours";

    section.setMasterColours(ColourRect(colour(1, 1, 1, 0.5f)));
    const ColourRect twice(colour(1, 1, 1, 2));
    quads = draw([&](Window& win) { section.render(win, &twice); });
    EXPECT_EQ(quads[0].colours, ColourRect(colour(1, 0, 0, 1))) << "half times two is white again";
    quads = draw([&](Window& win) { section.render(win); });
    EXPECT_EQ(quads[0].colours, ColourRect(colour(1, 0, 0, 0.5f)));
    EXPECT_EQ(quads[1].colours, ColourRect(colour(1, 1, 1, 0.5f)));

    // Colours from a window property: one colour for every corner, or a whole rectangle.
    section.setMasterColoursPropertySource("Tooltip");
    w().setTooltipText("FF0000FF");
    quads = draw([&](Window& win) { section.render(win); });
    EXPECT_EQ(quads[1].colours, ColourRect(colour(0, 0, 1, 1)));
    section.setMasterColoursPropertyIsColourRect(true);
    w().setTooltipText("tl:FF00FF00 tr:FFFFFFFF bl:FFFFFFFF br:FFFFFFFF");
    quads = draw([&](Window& win) { section.render(win); });
    EXPECT_EQ(quads[1].colours.d_top_left, colour(0, 1, 0, 1));
    EXPECT_EQ(quads[1].colours.d_bottom_right, colour(1, 1, 1, 1));

    // A clipper that misses a component leaves it nothing.
    const Rect clipper(0, 0, 25, 25);
    section.setMasterColoursPropertySource("");
    quads = draw([&](Window& win) { section.render(win, nullptr, &clipper); });
    ASSERT_EQ(quads.size(), 1u) << "the second image lies outside";
    EXPECT_EQ(quads[0].rect, Rect(10, 10, 20, 20));

    EXPECT_THROW(section.getTextComponent(0), InvalidRequestException);
    section.addTextComponent(TextComponent());
    EXPECT_NO_THROW(section.getTextComponent(0));
}

TEST_F(WeaveTest, SectionsWriteTheirColoursAndComponents)
{
    ImagerySection section("s");
    EXPECT_EQ(xmlOf(section), "<ImagerySection name=\"s\" />");
    section.setMasterColours(ColourRect(colour(1, 0, 0, 1)));
    EXPECT_EQ(xmlOf(section), "<ImagerySection name=\"s\" ><Colours topLeft=\"FFFF0000\" topRight=\"FFFF0000\" "
                              "bottomLeft=\"FFFF0000\" bottomRight=\"FFFF0000\" /></ImagerySection>");
    section.setMasterColoursPropertySource("Tint");
    EXPECT_EQ(xmlOf(section), "<ImagerySection name=\"s\" ><ColourProperty name=\"Tint\" /></ImagerySection>");
    ImageryComponent fresh;
    section.addImageryComponent(fresh);
    EXPECT_NE(xmlOf(section).find("<ImageryComponent ><Area ><Dim type=\"Invalid\" /><Dim type=\"Invalid\" /><Dim "
                                  "type=\"Invalid\" /><Dim type=\"Invalid\" /></Area><VertFormat type=\"TopAligned\" "
                                  "/><HorzFormat type=\"LeftAligned\" /></ImageryComponent>"),
              std::string::npos)
        << xmlOf(section);
}

TEST_F(WeaveTest, SectionSpecificationsDrawOnlyWhenTheirControlPropertySays)
{
    WidgetLookFeel look("Look");
    ImagerySection section("s");
    section.addImageryComponent(image(Rect(0, 0, 10, 10)));
    look.addImagerySection(section);
    WidgetLookManager::getSingleton().addWidgetLook(look);
    Window* child = WindowManager::getSingleton().createWindow("DefaultWindow", "W__child");
    w().addChildWindow(child);
    child->setTooltipText("abc");
    w().setTooltipText("True");

    struct Case
    {
        const char* property;
        const char* value;
        const char* widget;
        bool drawn;
    };
    for (const Case& c :
         {Case{"", "", "", true}, Case{"Tooltip", "", "", true}, Case{"Tooltip", "", "__parent__", false},
          Case{"Tooltip", "abc", "__child", true}, Case{"Tooltip", "ABC", "__child", false},
          Case{"Tooltip", "", "__nobody", false}, Case{"Visible", "True", "", true}})
    {
        const SectionSpecification section("Look", "s", c.property, c.value, c.widget);
        EXPECT_EQ(draw([&](Window& win) { section.render(win); }).size(), c.drawn ? 1u : 0u)
            << c.property << "/" << c.value << "/" << c.widget;
    }
    EXPECT_THROW(SectionSpecification("Look", "s", "NoSuchProperty").shouldBeDrawn(w()), UnknownObjectException);
    EXPECT_TRUE(draw([&](Window& win) { SectionSpecification("Nobody", "s").render(win); }).empty())
        << "a missing look draws nothing";

    // Override colours times the window's effective alpha.
    sheet().setAlpha(0.5f);
    w().setAlpha(0.5f);
    const SectionSpecification tinted("Look", "s", "", "", "", ColourRect(colour(0, 1, 0, 1)));
    std::vector<NullQuad> quads = draw([&](Window& win) { tinted.render(win); });
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].colours, ColourRect(colour(0, 1, 0, 0.25f)));
    EXPECT_EQ(xmlOf(LayerSpecification()), "<Layer />");
}

TEST_F(WeaveTest, StatesDrawLayersByPriorityAndWriteThemInTheOrderAdded)
{
    WidgetLookFeel look("Look");
    for (int i = 0; i < 3; ++i)
    {
        ImagerySection section("s" + String(std::to_string(i)));
        section.addImageryComponent(image(Rect(float(i), 0, float(i) + 1, 1)));
        look.addImagerySection(section);
    }
    WidgetLookManager::getSingleton().addWidgetLook(look);
    StateImagery state("Normal");
    for (uint32_t priority : {2u, 0u, 1u})
    {
        LayerSpecification layer(priority);
        layer.addSectionSpecification(SectionSpecification("Look", "s" + String(std::to_string(priority))));
        state.addLayer(layer);
    }
    const std::string written = xmlOf(state);
    EXPECT_LT(written.find("priority=\"2\""), written.find("section=\"s0\"")) << "not sorted for writing";
    std::vector<NullQuad> quads = draw([&](Window& win) { state.render(win); });
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(quads[0].rect.d_left, 0.0f);
    EXPECT_EQ(quads[2].rect.d_left, 2.0f);
    EXPECT_FALSE(state.needsSorting());
    state.notifyLayersChanged();
    EXPECT_TRUE(state.needsSorting());

    state.setClippedToDisplay(true);
    EXPECT_NE(xmlOf(state).find("clipped=\"false\""), std::string::npos);
    StateImagery(String("Empty")).validateSections();
    LayerSpecification missing;
    missing.addSectionSpecification(SectionSpecification("Look", "gone"));
    state.addLayer(missing);
    EXPECT_THROW(state.validateSections(), UnknownObjectException);
}

TEST_F(WeaveTest, LooksReplaceByNameAndSetUpAndCleanUpTheirWindows)
{
    WidgetLookFeel look("Panel");
    look.addImagerySection(ImagerySection("s"));
    look.addImagerySection(ImagerySection("s"));
    EXPECT_EQ(log().count("WidgetLookFeel::addImagerySection - Defintion for imagery section 's' already exists.  "
                          "Replacing previous definition."),
              1u);
    look.addPropertyDefinition(PropertyDefinition("Speed", "3", false, false));
    look.addPropertyInitialiser(PropertyInitialiser("Alpha", "0.5"));
    look.addPropertyInitialiser(PropertyInitialiser("Alpha", "0.25"));
    look.addWidgetComponent(WidgetComponent("DefaultWindow", "", "__auto_part__"));
    Animation* fade = AnimationManager::getSingleton().createAnimation("Panel/Fade");
    fade->setDuration(1);
    look.addAnimationName("Panel/Fade");
    look.addAnimationName("Panel/Fade");
    EXPECT_EQ(look.getAnimationNames().size(), 1u);
    EXPECT_EQ(look.findPropertyInitialiser("Alpha")->getInitialiserValue(), "0.25");
    WidgetLookManager::getSingleton().addWidgetLook(look);

    Window* one = WindowManager::getSingleton().createWindow("DefaultWindow", "One");
    Window* two = WindowManager::getSingleton().createWindow("DefaultWindow", "Two");
    for (Window* win : {one, two})
    {
        win->setWindowRenderer("Test/Callback");
        win->setLookNFeel("Panel");
        EXPECT_EQ(win->getAlpha(), 0.25f) << "both initialisers, in order";
        EXPECT_EQ(win->getProperty("Speed"), "3");
        EXPECT_NE(WindowManager::getSingleton().getWindow(win->getName() + "__auto_part__"), nullptr);
    }
    EXPECT_EQ(one->getPropertyClass(), two->getPropertyClass()) << "one shared class";
    EXPECT_EQ(AnimationManager::getSingleton().getNumAnimationInstances(), 2u);

    // Another look's clean-up is refused; the right one removes the children, the class and the instances.
    EXPECT_THROW(WidgetLookManager::getSingleton().getWidgetLook("Fixture/Frame").cleanUpWidget(*one),
                 InvalidRequestException);
    EXPECT_NE(WindowManager::getSingleton().getWindow("One__auto_part__"), nullptr);
    one->setLookNFeel("");
    EXPECT_EQ(WindowManager::getSingleton().getWindow("One__auto_part__"), nullptr);
    EXPECT_FALSE(one->isPropertyPresent("Speed"));
    EXPECT_EQ(AnimationManager::getSingleton().getNumAnimationInstances(), 1u);
    // Replacing the look while a window uses it keeps that window's definitions alive.
    WidgetLookManager::getSingleton().addWidgetLook(WidgetLookFeel("Panel"));
    EXPECT_EQ(two->getProperty("Speed"), "3");
    WindowManager::getSingleton().destroyWindow(two);
    EXPECT_EQ(AnimationManager::getSingleton().getNumAnimationInstances(), 0u)
        << "destroyed with the window, though the look that made it is gone";
}

TEST_F(WeaveTest, LooksNestingChildWidgetsTooDeepAreRefusedAndCleanedUp)
{
    WidgetLookFeel looped("Looped");
    looped.addWidgetComponent(WidgetComponent("DefaultWindow", "Looped", "__auto_x", "Test/Callback"));
    WidgetLookManager::getSingleton().addWidgetLook(looped);
    WindowFactoryManager::getSingleton().addWeaveWindowMapping("Looped/Window", "DefaultWindow", "Looped",
                                                               "Test/Callback");
    const auto windowCount = []
    {
        size_t n = 0;
        for (WindowManager::WindowIterator it = WindowManager::getSingleton().getIterator(); !it.isAtEnd(); ++it)
            ++n;
        return n;
    };
    const size_t before = windowCount();
    try
    {
        WindowManager::getSingleton().createWindow("Looped/Window", "L");
        ADD_FAILURE();
    }
    catch (const InvalidRequestException& e)
    {
        EXPECT_NE(e.getMessage().find("nests child widgets more than 32 deep"), String::npos);
    }
    EXPECT_EQ(windowCount(), before) << "nothing of it stays";
    EXPECT_EQ(WidgetLookManager::getSingleton().initialisationDepth(), 0);
}

TEST(WeaveEnumNamesTest, OnlyExactWordsMatchAndEachConversionHasItsFallback)
{
    using N = WeaveEnumNames;
    EXPECT_EQ(N::parseVertFormat("centrealigned"), VF_TOP_ALIGNED);
    EXPECT_EQ(N::parseHorzFormat("CentreAligned"), HF_CENTRE_ALIGNED);
    EXPECT_EQ(N::parseHorzTextFormat("CentreAligned"), HTF_CENTRE_ALIGNED);
    EXPECT_EQ(int(HTF_CENTRE_ALIGNED), 2);
    EXPECT_EQ(N::parseDimensionType("LeftEdge"), DT_LEFT_EDGE);
    EXPECT_EQ(N::parseFrameImageComponent("LeftEdge"), FIC_LEFT_EDGE);
    EXPECT_EQ(N::parseFontMetricType(""), FMT_HORZ_EXTENT);
    EXPECT_EQ(N::fontMetricTypeName(FontMetricType(9)), "LineSpacing");
    EXPECT_EQ(N::dimensionTypeName(DimensionType(42)), "Invalid");
    EXPECT_EQ(N::parseDimensionType("Invalid"), DT_INVALID);
    EXPECT_EQ(N::vertAlignmentName(VA_BOTTOM), "BottomAligned");
    for (int v = 0; v <= 7; ++v)
        EXPECT_EQ(N::parseHorzTextFormat(N::horzTextFormatName(HorizontalTextFormatting(v))), v);
    for (int v = 0; v <= 4; ++v)
    {
        EXPECT_EQ(N::parseVertFormat(N::vertFormatName(VerticalFormatting(v))), v);
        EXPECT_EQ(N::parseDimensionOperator(N::dimensionOperatorName(DimensionOperator(v))), v);
    }
}
