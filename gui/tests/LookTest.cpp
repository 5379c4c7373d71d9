// Widget looks: the look registry's order, duplicates and source files, its XML output, the dimension classes
// the engine can make by name, copies of dimension chains and imagery, layer order, property definitions, the
// scripting module's defaults and the logger's levels.
#include "support/GuiFixture.h"

#include "weft/DefaultLogger.h"
#include "weft/Dimensions.h"
#include "weft/Exceptions.h"
#include "weft/Imagery.h"
#include "weft/PropertyDefinitions.h"
#include "weft/ScriptModule.h"
#include "weft/WidgetLookFeel.h"
#include "weft/Window.h"
#include "weft/WindowManager.h"

#include <fstream>
#include <sstream>

using namespace Weft;
using WeftTest::GuiTest;

namespace
{

class LookTest : public GuiTest
{
protected:
    WidgetLookManager& looks() { return WidgetLookManager::getSingleton(); }
};

} // namespace

TEST_F(LookTest, LooksIterateShorterNamesFirstAndKeepTheLastDefinition)
{
    WidgetLookFeel two("ZZ");
    WidgetLookFeel one("Z");
    looks().addWidgetLook(two);
    looks().addWidgetLook(one);
    ASSERT_GE(looks().getWidgetLooks().size(), 2u);
    EXPECT_EQ(looks().getWidgetLooks().begin()->first, "Z");

    WidgetLookFeel replacement("ZZ");
    replacement.addPropertyInitialiser(PropertyInitialiser("Alpha", "0.25"));
    looks().addWidgetLook(replacement);
    EXPECT_EQ(log().count("already exists"), 1u);
    EXPECT_NE(looks().getWidgetLook("ZZ").findPropertyInitialiser("Alpha"), nullptr);
    EXPECT_EQ(looks().getWidgetLook("ZZ").getSourceFile(), "") << "added from code";

    std::ostringstream series;
    looks().writeWidgetLookSeriesToStream("", series);
    EXPECT_LT(series.str().find("name=\"Z\""), series.str().find("name=\"ZZ\"")) << series.str();

    std::ostringstream unknown;
    looks().writeWidgetLookToStream("Nothing", unknown);
    EXPECT_EQ(unknown.str(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n<Weave />\n");
    EXPECT_TRUE(log().contains("WidgetLookManager::writeWidgetLookToStream - Failed to write widget look XML data to "
                               "stream."));
}

TEST_F(LookTest, ALookReadFromAFileKnowsItsFile)
{
    loadScheme();
    EXPECT_EQ(looks().getWidgetLook("Fixture/Frame").getSourceFile(), "fixture.looknfeel");
    d_folder.write("broken.looknfeel", "<Weave><WidgetLook name=\"Broken\">");
    EXPECT_THROW(looks().parseLookNFeelSpecification("broken.looknfeel"), Exception);
    EXPECT_TRUE(log().contains("loading of look and feel data from file 'broken.looknfeel' has failed."));
    WidgetLookFeel later("Later");
    looks().addWidgetLook(later);
    EXPECT_EQ(looks().getWidgetLook("Later").getSourceFile(), "") << "no file is being read any more";
    EXPECT_THROW(looks().parseLookNFeelSpecification(""), InvalidRequestException);
}

TEST_F(LookTest, TheEngineMakesDimensionsByClassName)
{
    struct Case
    {
        const char* name;
        bool font;
    };
    for (const Case& c : {Case{"AbsoluteDim", false}, Case{"ImageDim", false}, Case{"WidgetDim", false},
                          Case{"UnifiedDim", false}, Case{"FontDim", true}, Case{"PropertyDim", false}})
    {
        SCOPED_TRACE(c.name);
        Vela::VelaObject* made = Vela::VelaObject::createObjectByClass(Vela::TVelaName(c.name), Vela::TVelaName("d"));
        ASSERT_NE(made, nullptr);
        auto* dim = dynamic_cast<BaseDim*>(made);
        ASSERT_NE(dim, nullptr);
        if (c.font)
        {
            EXPECT_EQ(static_cast<FontDim*>(dim)->getMetric(), FMT_HORZ_EXTENT);
        }
        if (auto* image = dynamic_cast<ImageDim*>(dim))
        {
            EXPECT_EQ(image->getSourceDimension(), DT_WIDTH);
        }
        if (auto* absolute = dynamic_cast<AbsoluteDim*>(dim))
        {
            EXPECT_EQ(absolute->getBaseValue(), 0.0f);
        }
        delete made;
    }
}

TEST_F(LookTest, CopiesOfDimensionsAndImageryStandAlone)
{
    AbsoluteDim base(10);
    base.setOperand(AbsoluteDim(5));
    base.setDimensionOperator(DOP_ADD);
    auto source = std::make_unique<Dimension>(base, DT_WIDTH);
    Dimension copy(*source);
    Window* w = WindowManager::getSingleton().createWindow("DefaultWindow", "W");
    EXPECT_EQ(copy.getBaseDimension()->getValue(*w), 15.0f);
    EXPECT_NE(copy.getBaseDimension()->getOperand(), source->getBaseDimension()->getOperand());
    source.reset();
    EXPECT_EQ(copy.getBaseDimension()->getValue(*w), 15.0f);
    Dimension empty;
    Dimension emptyCopy(empty);
    EXPECT_EQ(emptyCopy.getBaseDimension(), nullptr);

    auto section = std::make_unique<ImagerySection>("main");
    EXPECT_EQ(section->getMasterColours(), ColourRect(colour(1, 1, 1, 1)));
    FrameComponent frame;
    EXPECT_EQ(frame.getBackgroundVerticalFormatting(), VF_STRETCHED);
    EXPECT_EQ(frame.getTopEdgeFormatting(), HF_STRETCHED);
    EXPECT_EQ(frame.getImage(FIC_BACKGROUND), nullptr);
    section->addFrameComponent(frame);
    TextComponent text;
    text.setText("label");
    section->addTextComponent(text);
    ImagerySection kept(*section);
    section.reset();
    ASSERT_EQ(kept.getTextComponents().size(), 1u);
    EXPECT_EQ(kept.getTextComponents()[0].getText(), "label");
    EXPECT_EQ(kept.getFrameComponents().size(), 1u);
}

TEST_F(LookTest, LayersAreDrawnByPriorityThenInTheOrderAdded)
{
    StateImagery state("Enabled");
    for (uint32_t priority : {2u, 0u, 1u, 0u})
    {
        LayerSpecification layer(priority);
        layer.addSectionSpecification(
            SectionSpecification("Look", "s" + String(std::to_string(state.getLayers().size()))));
        state.addLayer(layer);
    }
    EXPECT_TRUE(state.needsSorting());
    StateImagery copy(state);
    EXPECT_TRUE(copy.needsSorting());
    std::vector<String> order;
    for (const LayerSpecification& layer : copy.sortedLayers())
        order.push_back(layer.getSectionSpecifications()[0].getSectionName());
    EXPECT_EQ(order, (std::vector<String>{"s1", "s3", "s2", "s0"}));
    EXPECT_FALSE(copy.needsSorting());
}

TEST_F(LookTest, PropertyDefinitionsKeepTheirValueInAUserString)
{
    PropertyDefinition speed("Speed", "3", false, false);
    Window* w = WindowManager::getSingleton().createWindow("DefaultWindow", "W");
    EXPECT_EQ(speed.get(w), "3") << "the initial value until set";
    speed.set(w, "7");
    EXPECT_EQ(w->getUserString("Speed_fal_auto_prop__"), "7");
    EXPECT_EQ(speed.get(w), "7");

    WidgetComponent component("DefaultWindow", "", "__auto_part__");
    for (const char* name : {"A", "B", "C"})
        component.addPropertyInitialiser(PropertyInitialiser(name, "1"));
    auto original = std::make_unique<WidgetComponent>(component);
    WidgetComponent copied(*original);
    original.reset();
    ASSERT_EQ(copied.getPropertyInitialisers().size(), 3u);
    EXPECT_EQ(copied.getPropertyInitialisers()[2].getTargetPropertyName(), "C");
}

TEST(ScriptModuleTest, TheBaseModuleHasADefaultNameAndNoBindings)
{
    class Module : public ScriptModule
    {
    public:
        void executeScriptFile(const String&, const String&) override {}
        int executeScriptGlobal(const String&) override { return 0; }
        bool executeScriptedHandler(const String&, const EventArgs&) override { return false; }
        void executeScriptString(const String&) override {}
        Connection subscribeEvent(EventSet*, const String&, Event::Group, const String&) override { return {}; }
        Connection subscribeEvent(EventSet*, const String&, const String&) override { return {}; }
    } module;
    EXPECT_EQ(module.getIdentifierString(), "Unknown scripting module (vendor did not set the ID string!)");
    module.createScriptBindings();
    module.destroyScriptBindings();
}

TEST(DefaultLoggerTest, EventsAboveTheLevelAreNotWritten)
{
    WeftTest::ScratchFolder folder;
    const std::string path = folder.path() + "/gui.log";
    {
        DefaultLogger logger;
        logger.setLogFilename(String(path));
        Logger::log("informative", Informative);
        Logger::log("error", Errors);
        logger.setLoggingLevel(Errors);
        Logger::log("standard", Standard);
        logger.setLoggingLevel(Insane);
        Logger::log("insane", Insane);
    }
    std::ifstream in(path);
    std::vector<std::string> messages;
    for (std::string line; std::getline(in, line);)
        messages.push_back(line.substr(line.find('\t') + 1));
    // Between the logger's own lines of creation and destruction.
    ASSERT_EQ(messages.size(), 4u);
    EXPECT_EQ(messages[0].rfind("Weft::Logger singleton created. (", 0), 0u);
    EXPECT_EQ(std::vector<std::string>(messages.begin() + 1, messages.end() - 1),
              (std::vector<std::string>{"error", "insane"}));
}
