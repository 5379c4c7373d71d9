// XML in and out: the serializer's text, checked attribute reads, and window layouts written, read back with a
// prefix, imported into each other and filtered by a property callback.
#include "support/GuiFixture.h"

#include "weft/Exceptions.h"
#include "weft/FontManager.h"
#include "weft/Imageset.h"
#include "weft/ImagesetManager.h"
#include "weft/Window.h"
#include "weft/WindowManager.h"
#include "weft/XMLHandler.h"
#include "weft/XMLParser.h"
#include "weft/XMLSerializer.h"

#include <climits>
#include <fstream>
#include <sstream>

using namespace Weft;
using WeftTest::GuiTest;

namespace
{

// Rebuilds the document it reads as "<name a=v ...>", text and "</name>" lines; text arriving in pieces is
// joined.
class EchoHandler : public XMLHandler
{
public:
    void elementStart(const String& element, const XMLAttributes& attributes) override
    {
        std::string line = "<" + element.toUtf8();
        for (size_t i = 0; i < attributes.getCount(); ++i)
            line += " " + attributes.getName(i).toUtf8() + "=" + attributes.getValue(i).toUtf8();
        out.push_back(line + ">");
        inText = false;
    }
    void elementEnd(const String& element) override
    {
        out.push_back("</" + element.toUtf8() + ">");
        inText = false;
    }
    void text(const String& text) override
    {
        if (text.toUtf8().find_first_not_of(" \n") == std::string::npos)
            return;
        if (inText)
            out.back() += text.toUtf8();
        else
            out.push_back(text.toUtf8());
        inText = true;
    }
    std::vector<std::string> out;
    bool inText = false;
};

class XmlTest : public GuiTest
{
protected:
    WindowManager& wm() { return WindowManager::getSingleton(); }
    void write(const std::string& file, const std::string& body) { d_folder.write(file, body); }
};

} // namespace

TEST_F(XmlTest, TheSerializerIndentsEscapesAndClosesEmptyElements)
{
    std::ostringstream out;
    {
        XMLSerializer xml(out, 2);
        xml.openTag("Root").attribute("Name", "a<b>&\"c'");
        xml.openTag("Empty").closeTag();
        xml.openTag("Text").text("x < y & z").closeTag();
        xml.closeTag();
        EXPECT_EQ(xml.getTagCount(), 3u);
        EXPECT_TRUE(xml);
    }
    EXPECT_EQ(out.str(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                         "\n"
                         "<Root Name=\"a&lt;b&gt;&amp;&quot;c&apos;\" >\n"
                         "  <Empty />\n"
                         "  <Text >x &lt; y &amp; z</Text>\n"
                         "</Root>\n");

    write("echo.xml", out.str());
    EchoHandler echo;
    system().getXMLParser()->parseXMLFile(echo, "echo.xml", "", "");
    EXPECT_EQ(echo.out, (std::vector<std::string>{"<Root Name=a<b>&\"c'>", "<Empty>", "</Empty>", "<Text>", "x < y & z",
                                                  "</Text>", "</Root>"}));
}

TEST_F(XmlTest, NumericAttributesMustBeWholeNumbersOfTheirRange)
{
    struct Case
    {
        const char* text;
        bool intOk;
        int intValue;
        bool floatOk;
        float floatValue;
    };
    const Case cases[] = {
        {"12", true, 12, true, 12.0f}, {" -7 ", true, -7, true, -7.0f}, {"2.5", false, 0, true, 2.5f},
        {"12abc", false, 0, false, 0}, {"", false, 0, false, 0},        {"99999999999", false, 0, true, 99999999999.0f},
        {"1e40", false, 0, false, 0},  {"nan", false, 0, false, 0},     {"0x10", false, 0, true, 16.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        XMLAttributes attrs;
        attrs.add("v", c.text);
        if (c.intOk)
            EXPECT_EQ(attrs.getValueAsInteger("v"), c.intValue);
        else
            EXPECT_THROW(attrs.getValueAsInteger("v"), InvalidRequestException);
        if (c.floatOk)
            EXPECT_EQ(attrs.getValueAsFloat("v"), c.floatValue);
        else
            EXPECT_THROW(attrs.getValueAsFloat("v"), InvalidRequestException);
    }

    XMLAttributes attrs;
    EXPECT_EQ(attrs.getValueAsInteger("missing", 5), 5);
    EXPECT_EQ(attrs.getValueAsString("missing", "def"), "def");
    EXPECT_THROW(attrs.getValue("missing"), UnknownObjectException);
    attrs.add("b", "maybe");
    EXPECT_THROW(attrs.getValueAsBool("b"), InvalidRequestException);
    attrs.add("b", "1");
    EXPECT_TRUE(attrs.getValueAsBool("b")) << "adding again replaces the value";
    EXPECT_EQ(attrs.getCount(), 1u);
}

TEST_F(XmlTest, ALayoutReadsBackWithAPrefix)
{
    Window* panel = wm().createWindow("Weft/FrameWindow", "Panel");
    sheet().addChildWindow(panel);
    panel->setArea(UVector2(UDim(0.1f, 5), UDim(0, 20)), UVector2(UDim(0, 300), UDim(0.5f, 0)));
    panel->setText("Title & more");
    panel->setAlpha(0.75f);
    Window* child = wm().createWindow("DefaultWindow", "Panel/Child");
    panel->addChildWindow(child);
    child->setVisible(false);

    std::ostringstream layout;
    wm().writeWindowLayoutToStream(*panel, layout, true);
    EXPECT_NE(layout.str().find("<GUILayout Parent=\"Root\" >"), std::string::npos) << layout.str();
    write("panel.layout", layout.str());

    Window* copy = wm().loadWindowLayout("panel.layout", "Copy/");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getName(), "Copy/Panel");
    EXPECT_EQ(copy->getParent(), &sheet()) << "the layout names its parent";
    EXPECT_EQ(copy->getArea(), panel->getArea());
    EXPECT_EQ(copy->getText(), "Title & more");
    EXPECT_EQ(copy->getAlpha(), 0.75f);
    Window* copiedChild = wm().getWindow("Copy/Panel/Child");
    ASSERT_NE(copiedChild, nullptr);
    EXPECT_EQ(copiedChild->getParent(), copy);
    EXPECT_FALSE(copiedChild->isVisible(true));
    EXPECT_TRUE(log().contains("---- Successfully completed loading of GUI layout from 'panel.layout' ----"));

    // Loading again under the same prefix clashes; what the failed load made is gone again.
    const size_t before = log().lines.size();
    EXPECT_THROW(wm().loadWindowLayout("panel.layout", "Copy/"), InvalidRequestException);
    EXPECT_GT(log().lines.size(), before);
    EXPECT_EQ(copy->getChildCount(), 1u);
    EXPECT_THROW(wm().loadWindowLayout(""), InvalidRequestException);
}

TEST_F(XmlTest, LayoutsImportOthersAndTheCallbackFiltersProperties)
{
    write("inner.layout", "<GUILayout><Window Type=\"DefaultWindow\" Name=\"Inner\">"
                          "<Property Name=\"Text\" Value=\"inner\" /></Window></GUILayout>");
    write("outer.layout", "<GUILayout><Window Type=\"DefaultWindow\" Name=\"Outer\">"
                          "<Property Name=\"Alpha\" Value=\"0.5\" />"
                          "<Property Name=\"Text\">long <![CDATA[text]]></Property>"
                          "<Property Name=\"NoSuchProperty\" Value=\"1\" />"
                          "<LayoutImport Filename=\"inner.layout\" Prefix=\"In/\" />"
                          "<Bogus />"
                          "</Window></GUILayout>");
    Window* outer = wm().loadWindowLayout("outer.layout", "P/");
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(outer->getText(), "long text");
    EXPECT_EQ(outer->getAlpha(), 0.5f);
    Window* inner = wm().getWindow("P/In/Inner");
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->getParent(), outer);
    EXPECT_EQ(inner->getText(), "inner");
    EXPECT_TRUE(log().contains("GUILayout_xmlHandler::startElement - Unexpected data was found while parsing the "
                               "gui-layout file: 'Bogus' is unknown."));

    struct Veto
    {
        static bool noAlpha(Window*, String& name, String& value, void* calls)
        {
            ++*static_cast<int*>(calls);
            if (name == "Text")
                value = "changed";
            return name != "Alpha";
        }
    };
    int calls = 0;
    Window* filtered = wm().loadWindowLayout("outer.layout", "F/", "", &Veto::noAlpha, &calls);
    EXPECT_EQ(filtered->getAlpha(), 1.0f);
    EXPECT_EQ(filtered->getText(), "changed");
    EXPECT_EQ(wm().getWindow("F/In/Inner")->getText(), "changed");
    EXPECT_EQ(calls, 4);
}

TEST_F(XmlTest, AttributesListByNameOrderAndConvertWithTheSharedMessages)
{
    XMLAttributes attrs;
    for (const char* name : {"name", "type", "look", "widget"})
        attrs.add(name, "v");
    std::vector<std::string> order;
    for (size_t i = 0; i < attrs.getCount(); ++i)
        order.push_back(attrs.getName(i).toUtf8());
    EXPECT_EQ(order, (std::vector<std::string>{"look", "name", "type", "widget"}));
    EXPECT_THROW(attrs.getName(4), InvalidRequestException);
    EXPECT_THROW(attrs.getValue(size_t(4)), InvalidRequestException);
    attrs.add("b", "yes");
    try
    {
        attrs.getValueAsBool("b");
        ADD_FAILURE();
    }
    catch (const InvalidRequestException& e)
    {
        EXPECT_EQ(e.getMessage(),
                  "XMLAttributes::getValueAsInteger - failed to convert attribute 'b' with value 'yes' to bool.");
    }
    attrs.add("n", "70");
    EXPECT_EQ(attrs.getValueAsInteger("n", 0, 0, 70), 70);
    EXPECT_THROW(attrs.getValueAsInteger("n", 0, 0, 69), InvalidRequestException);
    EXPECT_EQ(attrs.getValueAsInteger("absent", -1, 0, 69), -1) << "an absent attribute gives its default";
}

TEST_F(XmlTest, TheSerializerWritesTextAndAttributesEscapedAndFailsForAStrayAttribute)
{
    std::ostringstream out;
    {
        XMLSerializer xml(out);
        xml.openTag("A").attribute("v", "line\nbreak's").text("x'y\"\nz").closeTag();
        xml.openTag("B").closeTag();
        EXPECT_TRUE(xml);
        xml.attribute("late", "1");
        EXPECT_FALSE(xml) << "an attribute with no start tag open";
        xml.openTag("C");
        EXPECT_EQ(xml.getTagCount(), 2u);
    }
    EXPECT_EQ(out.str(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n"
                         "<A v=\"line\\nbreak&apos;s\" >x&apos;y&quot;\nz</A>\n"
                         "<B />")
        << "no final line end after a failure with nothing open";
    std::ostringstream unicode;
    {
        XMLSerializer xml(unicode);
        xml.openTag("T").text(String(u"中文")).closeTag();
    }
    EXPECT_NE(unicode.str().find("\xE4\xB8\xAD\xE6\x96\x87"), std::string::npos);
}

TEST_F(XmlTest, TheParserReadsStringsAndPassesHandlerFailuresOnUnchanged)
{
    EchoHandler echo;
    XMLParser& parser = *system().getXMLParser();
    EXPECT_EQ(parser.getIdentifierString(), "Weft::ExpatParser - Official expat based parser module for Weft");
    parser.parseXMLString(echo, String(u"<a 名=\"值\">文&amp;字<b/></a>"), "");
    EXPECT_EQ(echo.out, (std::vector<std::string>{String(u"<a 名=值>").toUtf8(), String(u"文&字").toUtf8(), "<b>",
                                                  "</b>", "</a>"}));

    class Failing : public XMLHandler
    {
    public:
        void elementStart(const String& element, const XMLAttributes&) override
        {
            if (element == "bad")
                throw UnknownObjectException("handler failed", "test", 1);
            ++starts;
        }
        int starts = 0;
    } failing;
    write("fail.xml", "<root><ok/><bad/><never/></root>");
    try
    {
        parser.parseXMLFile(failing, "fail.xml", "", "");
        ADD_FAILURE();
    }
    catch (const UnknownObjectException& e)
    {
        EXPECT_EQ(e.getMessage(), "handler failed") << "the handler's own exception, not a parse error";
    }
    EXPECT_EQ(failing.starts, 2);
    write("cut.xml", "<root><a>");
    EXPECT_THROW(parser.parseXMLFile(echo, "cut.xml", "", ""), GenericException);
}

TEST_F(XmlTest, ImagesetAndFontFilesReadTheirDefaultsAndRefuseWhatIsMissing)
{
    write("pic.png", WeftTest::pngHeader(32, 32));
    write("plain.imageset", "<Imageset Name=\"Plain\" Imagefile=\"pic.png\" Imagesize=\"w:512\">"
                            "<Image Name=\"Empty\" /><Odd /></Imageset>");
    Imageset& plain = ImagesetManager::getSingleton().create("plain.imageset");
    EXPECT_EQ(plain.getNativeResolution(), Size(640, 480));
    EXPECT_FALSE(plain.isAutoScaled());
    EXPECT_EQ(plain.getImage("Empty").getSourceTextureArea(), Rect(0, 0, 0, 0));
    EXPECT_TRUE(log().contains("Imageset_xmlHandler::elementStart: Unknown element encountered: <Odd>"));
    EXPECT_TRUE(log().contains("---- Source texture file: pic.png in resource group: (Default)"));
    write("early.imageset", "<Imagesets><Image Name=\"I\" /><Imageset Name=\"Late\" Imagefile=\"pic.png\" />"
                            "</Imagesets>");
    try
    {
        ImagesetManager::getSingleton().create("early.imageset");
        ADD_FAILURE();
    }
    catch (const InvalidRequestException& e)
    {
        EXPECT_EQ(e.getMessage(), "Imageset_xmlHandler::elementImageStart: Attempt to access null object.");
        EXPECT_EQ(e.getLine(), 167);
    }
    write("twice.imageset", "<Imageset Name=\"Twice\" Imagefile=\"pic.png\"><Image Name=\"I\" /><Image Name=\"I\" />"
                            "</Imageset>");
    EXPECT_THROW(ImagesetManager::getSingleton().create("twice.imageset"), AlreadyExistsException);
    EXPECT_FALSE(ImagesetManager::getSingleton().isDefined("Twice"));

    write("none.font", "<Fonts />");
    try
    {
        FontManager::getSingleton().create("none.font");
        ADD_FAILURE();
    }
    catch (const InvalidRequestException& e)
    {
        EXPECT_EQ(e.getMessage(), "Font_xmlHandler::getObject: Attempt to access null object.");
    }
    write("two.font", "<Fonts><Font Name=\"F1\" Type=\"FontSystem\" /><Font Name=\"F2\" Type=\"FontSystem\" />"
                      "</Fonts>");
    EXPECT_THROW(FontManager::getSingleton().create("two.font"), InvalidRequestException);
    EXPECT_FALSE(FontManager::getSingleton().isDefined("F1"));
    write("typeless.font", "<Font Name=\"T\" />");
    try
    {
        FontManager::getSingleton().create("typeless.font");
        ADD_FAILURE();
    }
    catch (const InvalidRequestException& e)
    {
        EXPECT_EQ(e.getMessage(), "Font_xmlHandler::elementFontStart: Encountered unknown font type of ''");
    }
}

TEST_F(XmlTest, LayoutElementsOutsideWindowsParentsAndDeepImports)
{
    write("outside.layout", "<GUILayout Parent=\"Root\"><Property Name=\"Alpha\" Value=\"0.5\" />"
                            "<Event Name=\"Shown\" Function=\"f\" /><AutoWindow NameSuffix=\"x\" />"
                            "<Window Type=\"DefaultWindow\" Name=\"In\"><Property Name=\"Text\" Value=\"\">  two\n"
                            "lines </Property><Property Name=\"Tooltip\" Value=\"kept\">ignored</Property></Window>"
                            "</GUILayout>");
    Window* in = wm().loadWindowLayout("outside.layout");
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(in->getParent(), &sheet());
    EXPECT_EQ(in->getText(), "  two\nlines ");
    EXPECT_EQ(in->getTooltipText(), "kept");
    EXPECT_EQ(sheet().getAlpha(), 1.0f) << "no window open: nothing set";
    write("orphan.layout", "<GUILayout Parent=\"Nobody\"><Window Type=\"DefaultWindow\" Name=\"Lost\" /></GUILayout>");
    EXPECT_THROW(wm().loadWindowLayout("orphan.layout"), InvalidRequestException);
    EXPECT_EQ(wm().getWindow("Lost"), nullptr);
    write("empty.layout", "<GUILayout />");
    EXPECT_EQ(wm().loadWindowLayout("empty.layout"), nullptr);

    // Seventeen layouts deep is one too many: the whole chain goes again.
    for (int i = 0; i < 17; ++i)
        write("deep" + std::to_string(i) + ".layout", "<GUILayout><Window Type=\"DefaultWindow\" Name=\"D" +
                                                          std::to_string(i) + "\"><LayoutImport Filename=\"deep" +
                                                          std::to_string(i + 1) + ".layout\" /></Window></GUILayout>");
    write("deep17.layout", "<GUILayout><Window Type=\"DefaultWindow\" Name=\"Bottom\" /></GUILayout>");
    EXPECT_THROW(wm().loadWindowLayout("deep0.layout"), GenericException);
    EXPECT_EQ(wm().getWindow("D0"), nullptr);
    EXPECT_EQ(wm().getWindow("D16"), nullptr);
    EXPECT_TRUE(log().contains("WindowManager::loadWindowLayout - the layout 'deep16.layout' is imported more than 16 "
                               "deep."));
    EXPECT_NE(wm().loadWindowLayout("deep2.layout"), nullptr) << "fifteen deep is fine";
}
