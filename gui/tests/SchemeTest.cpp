// Schemes: loading and unloading what a scheme file lists, the registry's exists-actions applied to schemes, the
// special elements, and a table of failing loads that must leave every registry as it was.
#include "support/GuiFixture.h"

#include "weft/Exceptions.h"
#include "weft/FontManager.h"
#include "weft/HtmlManager.h"
#include "weft/ImagesetManager.h"
#include "weft/Scheme.h"
#include "weft/WidgetLookFeel.h"
#include "weft/Window.h"
#include "weft/WindowFactory.h"
#include "weft/WindowManager.h"

#include <algorithm>

using namespace Weft;
using WeftTest::GuiTest;

namespace
{

template <class Iterator>
std::vector<String> keys(Iterator it)
{
    std::vector<String> out;
    for (; !it.isAtEnd(); ++it)
        out.push_back(it.getCurrentKey());
    return out;
}

// What the registries hold, to compare before and after a failing load.
struct Snapshot
{
    std::vector<String> imagesets, fonts, schemes, windows, aliases, mappings;

    static Snapshot take()
    {
        Snapshot s;
        s.imagesets = keys(ImagesetManager::getSingleton().getIterator());
        s.fonts = keys(FontManager::getSingleton().getIterator());
        s.schemes = keys(SchemeManager::getSingleton().getIterator());
        s.windows = keys(WindowManager::getSingleton().getIterator());
        for (const auto& a : WindowFactoryManager::getSingleton().getAliases())
            s.aliases.push_back(a.first);
        for (const auto& m : WindowFactoryManager::getSingleton().getWeaveMappings())
            s.mappings.push_back(m.first);
        return s;
    }
    bool operator==(const Snapshot& o) const
    {
        return imagesets == o.imagesets && fonts == o.fonts && schemes == o.schemes && windows == o.windows &&
               aliases == o.aliases && mappings == o.mappings;
    }
};

void PrintTo(const Snapshot& s, std::ostream* os)
{
    for (const auto* list : {&s.imagesets, &s.fonts, &s.schemes, &s.windows, &s.aliases, &s.mappings})
    {
        *os << "[";
        for (const String& k : *list)
            *os << k << " ";
        *os << "] ";
    }
}

const char* const kHeader = "<?xml version=\"1.0\" ?>\n";

class SchemeTest : public GuiTest
{
protected:
    SchemeManager& schemes() { return SchemeManager::getSingleton(); }
    WindowFactoryManager& factories() { return WindowFactoryManager::getSingleton(); }
    void write(const std::string& file, const std::string& body) { d_folder.write(file, kHeader + body); }
};

} // namespace

TEST_F(SchemeTest, LoadingRegistersEverythingListedAndDestroyingUnloadsIt)
{
    loadScheme();
    Scheme& scheme = schemes().get("Fixture");
    EXPECT_TRUE(scheme.resourcesLoaded());
    EXPECT_TRUE(ImagesetManager::getSingleton().isDefined("Fixture"));
    EXPECT_TRUE(FontManager::getSingleton().isDefined("FixtureFont"));
    EXPECT_TRUE(WidgetLookManager::getSingleton().isWidgetLookAvailable("Fixture/Frame"));
    EXPECT_EQ(factories().getDereferencedAliasType("Fixture/Alias"), "Weft/FrameWindow");
    EXPECT_EQ(factories().getMappedRendererForType("Fixture/Frame"), "Test/Renderer");

    Window* frame = WindowManager::getSingleton().createWindow("Fixture/Frame", "Skinned");
    EXPECT_EQ(frame->getAlpha(), 0.5f) << "the look's property initialiser";
    EXPECT_EQ(frame->getWindowRendererName(), "Test/Renderer");
    WindowManager::getSingleton().destroyWindow(frame);

    const Snapshot loaded = Snapshot::take();
    scheme.loadResources(); // again: nothing new
    EXPECT_EQ(Snapshot::take(), loaded);

    schemes().destroy("Fixture");
    EXPECT_FALSE(ImagesetManager::getSingleton().isDefined("Fixture"));
    EXPECT_FALSE(FontManager::getSingleton().isDefined("FixtureFont"));
    EXPECT_FALSE(factories().isWeaveMappedType("Fixture/Frame"));
    EXPECT_FALSE(factories().getAliases().count("Fixture/Alias"));
    EXPECT_TRUE(WidgetLookManager::getSingleton().isWidgetLookAvailable("Fixture/Frame")) << "looks stay";
}

TEST_F(SchemeTest, ExistsActionsKeepOrReplaceTheRegisteredScheme)
{
    loadScheme();
    write("second.scheme", "<GUIScheme Name=\"Fixture\">\n"
                           "  <Imageset Name=\"Fixture\" Filename=\"fixture.imageset\" />\n"
                           "  <WindowAlias Alias=\"Second/Alias\" Target=\"DefaultWindow\" />\n"
                           "</GUIScheme>\n");
    Scheme& first = schemes().get("Fixture");

    EXPECT_EQ(&schemes().create("second.scheme", "", XREA_RETURN), &first);
    EXPECT_THROW(schemes().create("second.scheme", "", XREA_THROW), AlreadyExistsException);
    // The discarded schemes loaded nothing, so their destruction unloaded nothing of the first.
    EXPECT_TRUE(first.resourcesLoaded());
    EXPECT_TRUE(FontManager::getSingleton().isDefined("FixtureFont"));
    EXPECT_FALSE(factories().getAliases().count("Second/Alias"));

    Scheme& second = schemes().create("second.scheme", "", XREA_REPLACE);
    EXPECT_NE(&second, &first);
    EXPECT_FALSE(FontManager::getSingleton().isDefined("FixtureFont")) << "the first scheme was unloaded";
    EXPECT_TRUE(ImagesetManager::getSingleton().isDefined("Fixture")) << "and the second loaded its imageset again";
    EXPECT_EQ(factories().getDereferencedAliasType("Second/Alias"), "DefaultWindow");
}

TEST_F(SchemeTest, SpecialElementsAndNamelessEntries)
{
    d_folder.write("pic.png", WeftTest::pngHeader(4, 4));
    write("special.scheme",
          "<GUIScheme Name=\"Special\">\n"
          "  <ImagesetFromImage Filename=\"pic.png\" />\n"
          "  <Imageset Filename=\"fixture.imageset\" />\n"
          "  <WindowSet Filename=\"AnyModule\" />\n"
          "  <WindowRendererSet Filename=\"whatever.dll\" />\n"
          "  <WeaveMapping WindowType=\"Special/Frame\" TargetType=\"Weft/FrameWindow\" Renderer=\"Test/Renderer\" "
          "LookNFeel=\"Fixture/Frame\" RenderEffect=\"Glow\" />\n"
          "  <HtmlMapping TargetType=\"Edit\" WindowType=\"First\" />\n"
          "  <HtmlMapping TargetType=\"Edit\" Alias=\"\" WindowType=\"Second\" />\n"
          "  <HtmlGlobalStyle />\n"
          "  <Bogus />\n"
          "</GUIScheme>\n");
    HtmlManager::getSingleton().setDrawHyperlinkUnderline(true);
    Scheme& scheme = schemes().create("special.scheme");
    EXPECT_TRUE(ImagesetManager::getSingleton().isDefined("pic.png"));
    EXPECT_TRUE(ImagesetManager::getSingleton().isDefined("Fixture")) << "the scheme takes the imageset's own name";
    EXPECT_EQ(HtmlManager::getSingleton().getInputMapping("Edit").second, "Second");
    EXPECT_FALSE(HtmlManager::getSingleton().isDrawHyperlinkUnderline());
    EXPECT_TRUE(log().contains("No window factories specified for module 'AnyModule' - adding all available "
                               "factories..."));
    EXPECT_TRUE(log().contains("Scheme_xmlHandler::elementStart: Unknown element encountered: <Bogus>"));
    EXPECT_TRUE(log().contains("No window renderer factories specified for module 'whatever.dll' - adding all "
                               "available factories..."));
    EXPECT_TRUE(scheme.resourcesLoaded());

    // A registered mapping that differs only in its effect is not re-added, and no longer counts as loaded.
    factories().removeWeaveWindowMapping("Special/Frame");
    factories().addWeaveWindowMapping("Special/Frame", "Weft/FrameWindow", "Fixture/Frame", "Test/Renderer", "");
    scheme.loadResources();
    EXPECT_EQ(factories().getWeaveMappingForType("Special/Frame").d_effectName, "");
    EXPECT_FALSE(scheme.resourcesLoaded());

    const size_t factoryCount = factories().getFactories().size();
    schemes().destroy("Special");
    EXPECT_EQ(factories().getFactories().size(), factoryCount) << "a set without a list removes nothing";
    EXPECT_FALSE(ImagesetManager::getSingleton().isDefined("pic.png"));
}

TEST_F(SchemeTest, MalformedSchemeDocumentsAreRefusedWithoutCrashOrLeak)
{
    struct Case
    {
        const char* what;
        std::string body;
        bool loads;
        const char* logged;
    };
    const Case cases[] = {
        {"factory before any set", "<GUIScheme Name=\"S\"><WindowFactory Name=\"X\" /></GUIScheme>", true,
         "<WindowFactory> before any <WindowSet> is ignored."},
        {"renderer factory before any set", "<GUIScheme Name=\"S\"><WindowRendererFactory Name=\"X\" /></GUIScheme>",
         true, "<WindowRendererFactory> before any <WindowRendererSet> is ignored."},
        {"second root", "<GUIScheme Name=\"S\"><GUIScheme Name=\"T\" /></GUIScheme>", true,
         "A second <GUIScheme> element is ignored."},
        {"another root", "<Other><Imageset Name=\"I\" Filename=\"fixture.imageset\" /></Other>", false,
         "Element <Imageset> outside a <GUIScheme> is ignored."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        write("odd.scheme", c.body);
        const Snapshot before = Snapshot::take();
        if (c.loads)
        {
            EXPECT_NO_THROW(schemes().create("odd.scheme"));
            schemes().destroy("S");
        }
        else
        {
            try
            {
                schemes().create("odd.scheme");
                ADD_FAILURE();
            }
            catch (const InvalidRequestException& e)
            {
                EXPECT_EQ(e.getMessage(), "Scheme_xmlHandler::getObject: Attempt to access null object.");
            }
        }
        EXPECT_TRUE(log().contains(c.logged));
        EXPECT_EQ(Snapshot::take(), before);
    }
}

TEST_F(SchemeTest, FailedLoadsRaiseTheirExceptionAndChangeNoRegistry)
{
    loadScheme();
    write("unknown-type.font", "<Font Name=\"Odd\" Filename=\"odd.ttf\" Type=\"NoSuchType\" />");
    write("unknown-font.scheme",
          "<GUIScheme Name=\"U\"><Font Name=\"Odd\" Filename=\"unknown-type.font\" /></GUIScheme>");
    write("bad.scheme", "<GUIScheme Name=\"Bad\">\n<Imageset Name=\"X\">\n</GUIScheme>\n");
    write("renamed.scheme",
          "<GUIScheme Name=\"Renamed\"><Imageset Name=\"Other\" Filename=\"fixture.imageset\" /></GUIScheme>");
    write("other.imageset", "<Imageset Name=\"Fresh\" Imagefile=\"fixture.png\" />");
    write("renamed-new.scheme",
          "<GUIScheme Name=\"RenamedNew\"><Imageset Name=\"Other\" Filename=\"other.imageset\" /></GUIScheme>");
    write("unknown-window.layout", "<GUILayout><Window Type=\"No/SuchType\" Name=\"W\" /></GUILayout>");
    write("plain.layout", "<GUILayout><Window Type=\"DefaultWindow\" Name=\"Plain\">"
                          "<Window Type=\"DefaultWindow\" Name=\"Plain/Child\" /></Window></GUILayout>");
    write("bad-number.imageset",
          "<Imageset Name=\"Num\" Imagefile=\"fixture.png\"><Image Name=\"I\" XPos=\"12abc\" YPos=\"0\" Width=\"1\" "
          "Height=\"1\" /></Imageset>");
    std::string deep = "<GUILayout>";
    for (int i = 0; i < 300; ++i)
        deep += "<Window Type=\"DefaultWindow\">";
    write("deep.layout", deep);

    struct Case
    {
        const char* what;
        std::function<void()> run;
        const char* exceptionName;
        std::string message; // the beginning of the message; empty: the message is empty
        std::vector<String> newSchemes = {};
    };
    WindowManager& wm = WindowManager::getSingleton();
    const Case cases[] = {
        {"unknown font type",
         [] { SchemeManager::getSingleton().create("unknown-font.scheme"); },
         "InvalidRequestException",
         "Font_xmlHandler::elementFontStart: Encountered unknown font type of 'NoSuchType'",
         {"U"}},
        {"duplicate name", [] { SchemeManager::getSingleton().create("fixture.scheme", "", XREA_THROW); },
         "AlreadyExistsException",
         "NamedXMLResourceManager::checkExistingObjectAction: an object of type 'Scheme' named 'Fixture' already "
         "exists in the collection."},
        // Malformed XML: the exception says nothing beyond where it was raised.
        {"bad XML", [] { SchemeManager::getSingleton().create("bad.scheme"); }, "GenericException", ""},
        {"missing file", [] { SchemeManager::getSingleton().create("missing.scheme"); }, "InvalidRequestException",
         "DefaultResourceProvider::load: " + d_folder.path() + "/missing.scheme does not exist"},
        // The set the file names belongs to the fixture scheme: it stays.
        {"name mismatch of a registered imageset",
         [] { SchemeManager::getSingleton().create("renamed.scheme"); },
         "InvalidRequestException",
         "Scheme::loadResources: The Imageset created by file 'fixture.imageset' is named 'Fixture', not 'Other' as "
         "required by Scheme 'Renamed'.",
         {"Renamed"}},
        {"name mismatch of a new imageset",
         [] { SchemeManager::getSingleton().create("renamed-new.scheme"); },
         "InvalidRequestException",
         "Scheme::loadResources: The Imageset created by file 'other.imageset' is named 'Fresh', not 'Other' as "
         "required by Scheme 'RenamedNew'.",
         {"RenamedNew"}},
        {"unknown window type", [&wm] { wm.loadWindowLayout("unknown-window.layout"); }, "InvalidRequestException",
         "GUILayout_xmlHandler::startElement - layout loading has been aborted since no WindowFactory is available "
         "for 'No/SuchType' objects."},
        {"locked manager",
         [&wm]
         {
             wm.lock();
             try
             {
                 wm.loadWindowLayout("plain.layout");
             }
             catch (...)
             {
                 wm.unlock();
                 throw;
             }
         },
         "InvalidRequestException", "WindowManager::createWindow - WindowManager is in the locked state."},
        {"malformed number", [] { ImagesetManager::getSingleton().create("bad-number.imageset"); },
         "InvalidRequestException",
         "XMLAttributes::getValueAsInteger - failed to convert attribute 'XPos' with value '12abc' to integer."},
        {"nesting too deep", [&wm] { wm.loadWindowLayout("deep.layout"); }, "GenericException",
         "ExpatParser::parseXMLFile - XML Parsing error 'elements nested too deep' in file 'deep.layout'."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Snapshot expected = Snapshot::take();
        for (const String& s : c.newSchemes)
            expected.schemes.push_back(s);
        std::sort(expected.schemes.begin(), expected.schemes.end(), String::FastLessCompare());
        WeftTest::expectGuiException(c.run, c.exceptionName, c.message);
        EXPECT_EQ(Snapshot::take(), expected);
        for (const String& s : c.newSchemes)
            schemes().destroy(s);
    }
    EXPECT_TRUE(schemes().get("Fixture").resourcesLoaded());
}
