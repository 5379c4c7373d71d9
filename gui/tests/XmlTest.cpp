// XML in and out: the serializer's text, checked attribute reads, and window layouts written, read back with a
// prefix, imported into each other and filtered by a property callback.
#include "support/GuiFixture.h"

#include "weft/Exceptions.h"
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
    EXPECT_THROW(wm().loadWindowLayout("panel.layout", "Copy/"), AlreadyExistsException);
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
    EXPECT_TRUE(log().contains("GUILayout_xmlHandler::elementStart: Unknown element encountered: <Bogus>"));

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
