// Window properties as text and as reflected engine properties: a row per value type (set, read back,
// malformed text, default), the special cases, the reflected kinds and flags, paths into composite values, and
// the property classes that objects share.
#include "support/GuiFixture.h"

#include "weft/Exceptions.h"
#include "weft/MemberFunctionProperties.h"
#include "weft/Property.h"
#include "weft/PropertyKinds.h"
#include "weft/PropertySet.h"
#include "weft/Window.h"
#include "weft/WindowAnimationSet.h"
#include "weft/WindowManager.h"
#include "weft/WindowProperties.h"

#include "vela/DataStream.h"
#include "vela/StreamSerialiser.h"

#include <set>
#include <sstream>

#include "weft/XMLSerializer.h"

using namespace Weft;
using WeftTest::GuiTest;

namespace
{

class PropertyTest : public GuiTest
{
protected:
    // A frame window: the plain window's defaults (a sheet fills its parent).
    Window& window(const char* name = "W")
    {
        Window* w = WindowManager::getSingleton().createWindow("Weft/FrameWindow", name);
        sheet().addChildWindow(w);
        return *w;
    }

    Vela::Property* reflected(const Window& w, const char* name)
    {
        return w.getPropertySet()->findProperty(Vela::TVelaName(name));
    }
};

} // namespace

TEST_F(PropertyTest, EveryValueTypeReadsBackItsTextAndFallsBackOnMalformedText)
{
    struct Case
    {
        const char* property;
        const char* value;
        const char* readBack;
        const char* malformed;
        const char* malformedReadBack;
    };
    const Case cases[] = {
        {"ID", "42", "42", "x9", "0"},
        {"Alpha", "0.25", "0.25", "nope", "0"},
        {"Alpha", "1.5", "1", "-3", "0"},
        {"Text", "Hello", "Hello", "", ""},
        {"Visible", "False", "False", "TRUE", "False"},
        {"Disabled", "true", "True", "1", "False"},
        {"AlwaysOnTop", "True", "True", "yes", "False"},
        {"AutoRepeatDelay", "0.5", "0.5", "", "0"},
        {"VerticalAlignment", "Centre", "Centre", "centre", "Top"},
        {"HorizontalAlignment", "Right", "Right", "x", "Left"},
        {"UnifiedPosition", "{{0.5,10},{0,-4}}", "{{0.5,10},{0,-4}}", "{{1,2}", "{{1,2},{0,0}}"},
        {"UnifiedXPosition", "{ 0.25 , 3 }", "{0.25,3}", "garbage", "{0,0}"},
        {"UnifiedMaxSize", "{{0.5,0},{0.5,0}}", "{{0.5,0},{0.5,0}}", "", "{{0,0},{0,0}}"},
        {"Margin", "{top:{0,1},left:{0,2},bottom:{0,3},right:{0,4}}", "{top:{0,1},left:{0,2},bottom:{0,3},right:{0,4}}",
         "{top:{0,9}", "{top:{0,9},left:{0,0},bottom:{0,0},right:{0,0}}"},
        {"Rotation", "x:1 y:2 z:3", "x:1 y:2 z:3", "x:7", "x:7 y:0 z:0"},
        {"XRotation", "9", "9", "q", "0"},
        {"TextParserType", "Html", "Html", "html", "Basic"},
        {"UpdateMode", "Never", "Never", "sometimes", "Visible"},
        {"TextParsingEnabled", "False", "False", "True", "True"},
        {"Tooltip", "tip", "tip", "", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.property) + " = " + c.value);
        Window& w = window();
        w.setProperty(c.property, c.value);
        EXPECT_EQ(w.getProperty(c.property).toUtf8(), c.readBack);
        w.setProperty(c.property, c.malformed);
        EXPECT_EQ(w.getProperty(c.property).toUtf8(), c.malformedReadBack);
        WindowManager::getSingleton().destroyWindow(&w);
        WindowManager::getSingleton().cleanDeadPool();
    }
}

TEST_F(PropertyTest, ANewWindowIsAtTheDefaultOfEveryProperty)
{
    Window& w = window();
    size_t count = 0;
    for (PropertySet::Iterator it = w.getPropertyIterator(); !it.isAtEnd(); ++it, ++count)
    {
        const Property* p = it.getCurrentValue();
        SCOPED_TRACE(p->getName().toUtf8());
        EXPECT_TRUE(p->isDefault(&w));
        if (p->getName() != "Font")
        {
            EXPECT_EQ(p->get(&w), p->getDefault(&w));
        }
    }
    EXPECT_EQ(count, 52u);
    EXPECT_EQ(w.getProperty("AutoRepeatRate"), "0.06");
    EXPECT_EQ(w.getProperty("UnifiedMaxSize"), "{{1,0},{1,0}}");
    EXPECT_EQ(w.getProperty("TextParserType"), "Basic");
}

TEST_F(PropertyTest, DefaultTestsFollowTheWindowsOwnState)
{
    Window& parent = window("P");
    Window& child = window("C");
    parent.addChildWindow(&child);
    parent.setVisible(false);
    parent.setDisabled(true);
    EXPECT_EQ(child.getProperty("Visible"), "False");
    const Property* visible = child.getPropertyClass()->findProperty("Visible");
    const Property* disabled = child.getPropertyClass()->findProperty("Disabled");
    EXPECT_TRUE(visible->isDefault(&child));
    EXPECT_TRUE(disabled->isDefault(&child));
    EXPECT_EQ(child.getProperty("Disabled"), "True");

    // An inherited tooltip never reads as the window's own.
    parent.setTooltipText("parent tip");
    EXPECT_EQ(child.getTooltipText(), "parent tip");
    EXPECT_EQ(child.getProperty("Tooltip"), "");
    child.setInheritsTooltipText(false);
    EXPECT_EQ(child.getTooltipText(), "");
}

TEST_F(PropertyTest, TextParsingFlagAndParserTypeMoveTogether)
{
    Window& w = window();
    int changes = 0;
    w.subscribeEvent(Window::EventTextParsingChanged(), [&](const EventArgs&) { return ++changes > 0; });
    w.setProperty("TextParserType", "Html");
    w.setProperty("TextParsingEnabled", "False");
    EXPECT_EQ(w.getProperty("TextParserType"), "Default");
    w.setProperty("TextParsingEnabled", "True");
    EXPECT_EQ(w.getProperty("TextParserType"), "Basic");
    EXPECT_EQ(changes, 3);
}

TEST_F(PropertyTest, AlignmentFiresOnlyOnChangeAndRotationComponentsKeepTheOthers)
{
    Window& w = window();
    int changes = 0;
    w.subscribeEvent(Window::EventVerticalAlignmentChanged(), [&](const EventArgs&) { return ++changes > 0; });
    w.setProperty("VerticalAlignment", "Centre");
    w.setProperty("VerticalAlignment", "Centre");
    EXPECT_EQ(changes, 1);
    w.setProperty("Rotation", "x:1 y:2 z:3");
    w.setProperty("XRotation", "5");
    EXPECT_EQ(w.getProperty("Rotation"), "x:5 y:2 z:3");
}

TEST_F(PropertyTest, ReflectedKindsCarryTheirFlags)
{
    Window& w = window();
    struct Case
    {
        const char* name;
        uint32_t flags;
        int type;
    };
    const Case cases[] = {
        {"ID", 0x0, Vela::PT_Int},
        {"Alpha", 0x0, Vela::PT_Real},
        {"Font", 0x180, Vela::PT_String},
        {"Text", 0x8100, Vela::PT_String},
        {"MouseCursorImage", 0x200, Vela::PT_String},
        {"Visible", 0x400, Vela::PT_Bool},
        {"CustomTooltipType", 0x2100, Vela::PT_String},
        {"UnifiedAreaRect", 0x2, Vela::PT_URect},
        {"UnifiedPosition", 0x0, Vela::PT_Vector4},
        {"UnifiedXPosition", 0x2, Vela::PT_Vector2},
        {"UnifiedWidth", 0x2, Vela::PT_Vector2},
        {"WindowRenderer", 0x101, Vela::PT_String},
        {"LookNFeel", 0x20100, Vela::PT_String},
        {"Rotation", 0x0, Vela::PT_Vector3},
        {"XRotation", 0x2, Vela::PT_Real},
        {"TextParsingEnabled", 0x402, Vela::PT_Bool},
        {"Margin", 0x0, Vela::PT_URect},
        {"PropertyAnimationFile", 0x102, Vela::PT_String},
        {"GeometryRenderEffectType", 0x10100, Vela::PT_String},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Vela::Property* p = reflected(w, c.name);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->getFlags(), c.flags | Vela::PF_WEFT_PROPERTY);
        EXPECT_EQ(p->getType(), c.type);
        EXPECT_EQ(p->getClassName().toString(), "Window.Base");
    }
    const Vela::Property* rect = reflected(w, "UnifiedAreaRect");
    ASSERT_EQ(rect->getChildren().size(), 2u);
    const Vela::Property* minX = rect->getChildren()[0]->getChildren()[0];
    // Engine names ignore letter case and keep the first spelling; compare them as names.
    EXPECT_EQ(minX->getChildren()[0]->getName(), Vela::TVelaName("Scale"));
    EXPECT_EQ(minX->getChildren()[0]->getFlags(), 0x2u);
    const Vela::Property* box = reflected(w, "Margin");
    ASSERT_EQ(box->getChildren().size(), 4u);
    const char* const sides[] = {"Top", "Left", "Bottom", "Right"};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(box->getChildren()[i]->getName(), Vela::TVelaName(sides[i]));
    const Vela::Property* pos = reflected(w, "UnifiedPosition");
    EXPECT_EQ(pos->getChildren()[1]->getChildren()[1]->getName(), Vela::TVelaName("Offset"));
}

TEST_F(PropertyTest, ReflectedTextConversionsUseTheKindsRules)
{
    Window& w = window();
    struct Case
    {
        const char* name;
        const char* text;
        const char* readBack;
    };
    const Case cases[] = {
        {"ID", "2.5", "2"},
        {"ID", "abc", "0"},
        {"TextParserType", "Html", "Html"},
        {"VerticalAlignment", "Bottom", "Bottom"},
        {"VerticalAlignment", "Middle", "Top"},
        {"Visible", "TRUE", "False"},
        {"Visible", "true", "True"},
        {"Text", "\xE4\xB8\xAD", "\xE4\xB8\xAD"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.name) + " = " + c.text);
        ASSERT_TRUE(w.setPropertyFromString(c.name, c.text));
        Vela::String out;
        ASSERT_TRUE(w.getPropertyAsString(c.name, out));
        EXPECT_EQ(out, c.readBack);
    }
    EXPECT_EQ(w.getText(), String(u"中"));
    w.setID(4294967295u);
    Vela::String out;
    w.getPropertyAsString("ID", out);
    EXPECT_EQ(out, "-1");
    ASSERT_TRUE(w.setPropertyFromString("TextParserType", "2"));
    EXPECT_EQ(w.getTextParsingMode(), 0);
}

TEST_F(PropertyTest, APathIntoTheAreaRectChangesOneFloatThroughOneSetterCall)
{
    Window& w = window();
    w.setArea(URect(UDim(0.1f, 1), UDim(0.2f, 2), UDim(0.3f, 3), UDim(0.4f, 4)));
    int sized = 0;
    w.subscribeEvent(Window::EventSized(), [&](const EventArgs&) { return ++sized > 0; });
    ASSERT_TRUE(w.setPropertyFromString("UnifiedAreaRect.Min.X.Scale", "0"));
    const URect& area = w.getArea();
    EXPECT_EQ(area, URect(UDim(0, 1), UDim(0.2f, 2), UDim(0.3f, 3), UDim(0.4f, 4)));
    EXPECT_EQ(sized, 1);
    Vela::String out;
    ASSERT_TRUE(w.getPropertyAsString("Margin.Left.Offset", out));
    EXPECT_EQ(out, "0");
}

namespace
{
// Counts its getter and setter calls.
struct Counted : Vela::VelaObject
{
    const URect& get() const
    {
        ++gets;
        return value;
    }
    void set(const URect& v)
    {
        ++sets;
        value = v;
    }
    const UBox& getBox() const
    {
        ++gets;
        return box;
    }
    void setBox(const UBox& b) { box = b; }
    URect value{UDim(1, 2), UDim(3, 4), UDim(5, 6), UDim(7, 8)};
    UBox box{UDim(1, 2), UDim(3, 4), UDim(5, 6), UDim(7, 8)};
    mutable int gets = 0;
    int sets = 0;
};
} // namespace

TEST_F(PropertyTest, ComponentAccessorsCallTheGetterOncePerLevelAndTheSetterOnce)
{
    Counted object;
    using Accessor = Vela::ClassPropertyValue<Vela::GetClassPolicy<Counted>, URect, const URect& (Counted::*)() const,
                                              void (Counted::*)(const URect&), Vela::GetSetFunctionType<0>>;
    Vela::MemberFunctionProperty<Vela::WeftURectProperty, URect> rect(
        0, Vela::TVelaName("Area"), Vela::TVelaName(), nullptr, new Accessor(&Counted::get, &Counted::set));
    Vela::Property* scale = rect.getChildren()[0]->getChildren()[0]->getChildren()[0];
    scale->fromString("0.5", &object);
    EXPECT_EQ(object.gets, 3);
    EXPECT_EQ(object.sets, 1);
    EXPECT_EQ(object.value, URect(UDim(0.5f, 2), UDim(3, 4), UDim(5, 6), UDim(7, 8)));

    using BoxAccessor = Vela::ClassPropertyValue<Vela::GetClassPolicy<Counted>, UBox, const UBox& (Counted::*)() const,
                                                 void (Counted::*)(const UBox&), Vela::GetSetFunctionType<0>>;
    Vela::MemberFunctionProperty<Vela::WeftUBoxProperty, UBox> box(
        0, Vela::TVelaName("Box"), Vela::TVelaName(), nullptr, new BoxAccessor(&Counted::getBox, &Counted::setBox));
    object.gets = 0;
    EXPECT_EQ(box.getChildren()[1]->toString(&object), "{3,4}");
    EXPECT_EQ(object.gets, 1);

    // Saved raw and loaded back with one setter call.
    Vela::DataStreamPtr stream(new Vela::MemoryDataStream(size_t(64)));
    {
        Vela::StreamSerialiser out(stream, Vela::StreamSerialiser::ENDIAN_LITTLE, false);
        rect.saveValue(&object, out);
    }
    object.value = URect(UDim(0, 0), UDim(0, 0), UDim(0, 0), UDim(0, 0));
    object.sets = 0;
    stream->seek(0);
    Vela::StreamSerialiser in(stream, Vela::StreamSerialiser::ENDIAN_LITTLE, false);
    rect.loadValue(&object, in);
    EXPECT_EQ(object.sets, 1);
    EXPECT_EQ(object.value, URect(UDim(0.5f, 2), UDim(3, 4), UDim(5, 6), UDim(7, 8)));
}

TEST_F(PropertyTest, AfterTheFirstWindowEveryTopLevelBindingIsEnteredAndChildrenAreNot)
{
    Window& w = window();
    for (PropertySet::Iterator it = w.getPropertyIterator(); !it.isAtEnd(); ++it)
    {
        const Vela::Property* binding = it.getCurrentValue()->getReflectedPropertyIfAny();
        ASSERT_NE(binding, nullptr);
        EXPECT_TRUE(binding->hasFlag(Vela::PF_WEFT_PROPERTY));
        for (const Vela::Property* child : binding->getChildren())
            EXPECT_FALSE(child->hasFlag(Vela::PF_WEFT_PROPERTY));
    }
    // The reflection-only pair reads empty and ignores what is set.
    w.setProperty("Children", "x");
    EXPECT_EQ(w.getProperty("Events"), "");
}

namespace
{
class PlainProperty : public Property
{
public:
    PlainProperty() : Property("Plain", "help", "d") {}
    String get(const PropertyReceiver*) const override { return value; }
    void set(PropertyReceiver*, const String& v) override { value = v; }
    String value = "d";
};

struct Receiver : PropertyInterface
{
};
} // namespace

TEST_F(PropertyTest, PropertyClassesAreSharedCopiedAndLeft)
{
    PlainProperty plain;
    // The text binding is made on first demand and works once the property is in a class.
    Vela::Property* binding = plain.getReflectedProperty();
    EXPECT_EQ(binding->getFlags(), 0x100u);
    Receiver receiver;
    EXPECT_THROW(binding->toString(&receiver), UnknownObjectException);

    PropertySet* created = receiver.enterPropertyClass("Test");
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->getName(), "Test.Base");
    created->addProperty(&plain, true);
    EXPECT_THROW(created->addProperty(&plain, true), AlreadyExistsException);
    EXPECT_THROW(created->addProperty(nullptr, true), NullObjectException);
    EXPECT_EQ(binding->getClassName().toString(), "Test.Base");
    EXPECT_EQ(binding->toString(&receiver), "d");
    EXPECT_TRUE(receiver.setPropertyFromString("Plain", "engine"));
    EXPECT_EQ(plain.value, "engine");

    Receiver second;
    EXPECT_EQ(second.enterPropertyClass("Test"), nullptr);
    EXPECT_EQ(second.getProperty("Plain"), "engine");

    EXPECT_NE(second.enterPropertyClass("More"), nullptr);
    EXPECT_EQ(second.getPropertyClassName(), "More.Test.Base");
    EXPECT_TRUE(second.isPropertyPresent("Plain"));
    EXPECT_TRUE(second.exitPropertyClass("More"));
    EXPECT_EQ(second.getPropertyClassName(), "Test.Base");
    EXPECT_FALSE(second.exitPropertyClass("Base"));
    EXPECT_EQ(second.getPropertyClassName(), "Test.Base");
    Receiver third;
    EXPECT_FALSE(third.exitPropertyClass("Base"));
    EXPECT_EQ(third.getPropertyClass(), nullptr);

    try
    {
        second.setProperty("N", "1");
        FAIL();
    }
    catch (const UnknownObjectException& e)
    {
        EXPECT_EQ(e.getMessage(), "There is no Property named 'N' available in the set.1 Test.Base");
    }
    try
    {
        second.getProperty("N");
        FAIL();
    }
    catch (const UnknownObjectException& e)
    {
        EXPECT_EQ(e.getMessage(), "There is no Property named 'N' available in the set.Test.Base");
    }
}

TEST_F(PropertyTest, WritingXMLFollowsTheFlagAndTheLineFeedRule)
{
    Window& w = window();
    w.setText("one\ntwo");
    std::ostringstream out;
    {
        XMLSerializer xml(out);
        w.getPropertyClass()->findProperty("Text")->writeXMLToStream(&w, xml);
        w.getPropertyClass()->findProperty("UnifiedAreaRect")->writeXMLToStream(&w, xml);
        w.getPropertyClass()->findProperty("ID")->writeXMLToStream(&w, xml);
    }
    EXPECT_NE(out.str().find("<Property Name=\"Text\" >one\ntwo</Property>"), std::string::npos);
    EXPECT_EQ(out.str().find("UnifiedAreaRect"), std::string::npos);
    EXPECT_NE(out.str().find("<Property Name=\"ID\" Value=\"0\" />"), std::string::npos);
}

TEST_F(PropertyTest, CompoundValueKindsExposeTheirComponentsAndStreamTheirBytes)
{
    struct Holder
    {
        colour value{0.0f, 0.0f, 0.0f, 1.0f};
        ColourRect rect;
        int sets = 0;
        colour get() const { return value; }
        void set(colour c)
        {
            value = c;
            ++sets;
        }
        ColourRect getRect() const { return rect; }
        void setRect(ColourRect r)
        {
            rect = r;
            ++sets;
        }
    } holder;
    using ColourAccessor = Vela::ClassPropertyValue<Vela::GetClassPolicy<Holder>, colour, colour (Holder::*)() const,
                                                    void (Holder::*)(colour), Vela::GetSetFunctionType<0>>;
    Vela::MemberFunctionProperty<Vela::WeftColourProperty, colour> bound(
        0, Vela::TVelaName("C"), Vela::TVelaName(), nullptr, new ColourAccessor(&Holder::get, &Holder::set));
    bound.fromString("FF102030", &holder);
    holder.sets = 0;
    bound.getChildren()[1]->fromString("1", &holder);
    EXPECT_EQ(bound.toString(&holder), "FF10FF30") << "green only";
    EXPECT_EQ(holder.sets, 1);

    using RectAccessor =
        Vela::ClassPropertyValue<Vela::GetClassPolicy<Holder>, ColourRect, ColourRect (Holder::*)() const,
                                 void (Holder::*)(ColourRect), Vela::GetSetFunctionType<0>>;
    Vela::MemberFunctionProperty<Vela::WeftColourRectProperty, ColourRect> rect(
        0, Vela::TVelaName("R"), Vela::TVelaName(), nullptr, new RectAccessor(&Holder::getRect, &Holder::setRect));
    rect.getChildren()[1]->getChildren()[3]->fromString("0.5", &holder);
    EXPECT_EQ(holder.rect.d_top_right.getAlpha(), 0.5f);
    EXPECT_EQ(holder.rect.d_top_left.getAlpha(), 1.0f);

    // The plain kinds: their parts by name, and the value's bytes in the stream.
    Vela::WeftSizeProperty size(0, 0, Vela::TVelaName("S"), Vela::TVelaName());
    ASSERT_EQ(size.getChildren().size(), 2u);
    EXPECT_EQ(size.getChildren()[1]->getName(), Vela::TVelaName("Height"));
    Vela::WeftURectProperty area(0, 0, Vela::TVelaName("A"), Vela::TVelaName());
    EXPECT_EQ(area.getChildren()[1]->getChildren()[0]->getChildren()[1]->getName(), Vela::TVelaName("offset"));
    Size value(3, 4);
    Vela::DataStreamPtr stream(new Vela::MemoryDataStream(size_t(16)));
    {
        Vela::StreamSerialiser out(stream, Vela::StreamSerialiser::ENDIAN_LITTLE, false);
        size.saveValue(&value, out);
    }
    EXPECT_EQ(stream->tell(), 8u) << "width and height, raw";
    stream->seek(0);
    Size read(0, 0);
    Vela::StreamSerialiser in(stream, Vela::StreamSerialiser::ENDIAN_LITTLE, false);
    size.loadValue(&read, in);
    EXPECT_EQ(read, value);

    Vela::WeftVerticalFormattingProperty vertical(0, 0, Vela::TVelaName("V"), Vela::TVelaName());
    VerticalFormatting format = VF_TOP_ALIGNED;
    vertical.fromString("Tiled", &format);
    EXPECT_EQ(format, VF_TILED);
    vertical.fromString("tiled", &format);
    EXPECT_EQ(vertical.toString(&format), "TopAligned");
}

TEST_F(PropertyTest, TheWindowTableReadsItsDefaultsAndItsSpecialCases)
{
    Window& w = window();
    for (const auto& [name, text] : std::vector<std::pair<const char*, const char*>>{{"UpdateMode", "Visible"},
                                                                                     {"TextParsingEnabled", "True"},
                                                                                     {"TextParserType", "Basic"},
                                                                                     {"Rotation", "x:0 y:0 z:0"},
                                                                                     {"PropertyAnimationFile", ""},
                                                                                     {"GeometryRenderEffectType", ""}})
        EXPECT_EQ(w.getProperty(name), text) << name;
    w.setProperty("Rotation", "x:10");
    w.setProperty("YRotation", "5");
    EXPECT_EQ(w.getProperty("Rotation"), "x:10 y:5 z:0");
    w.setProperty("TextParserType", "html");
    EXPECT_EQ(w.getProperty("TextParserType"), "Basic");
    w.setProperty("TextParsingEnabled", "False");
    EXPECT_EQ(w.getProperty("TextParserType"), "Default");

    Window& child = window("W/Child");
    w.addChildWindow(&child);
    w.setProperty("Disabled", "True");
    child.setProperty("Disabled", "False");
    EXPECT_EQ(child.getProperty("Disabled"), "True") << "disabled through its parent";
    w.setTooltipText("parent's");
    EXPECT_EQ(child.getProperty("Tooltip"), "") << "inherited text is not its own";

    // An empty animation file empties the set and reads back empty; a missing one is refused.
    w.setProperty("PropertyAnimationFile", "");
    EXPECT_EQ(w.getWindowAnimationSet().getAnimationCount(), 0u);
    EXPECT_THROW(w.setProperty("PropertyAnimationFile", "missing.anim"), Exception);
    EXPECT_EQ(w.getProperty("PropertyAnimationFile"), "");
    WindowAnimation* fade = w.getWindowAnimationSet().createAnimation("Fade");
    EXPECT_THROW(w.getWindowAnimationSet().createAnimation("Fade"), AlreadyExistsException);
    EXPECT_THROW(w.getWindowAnimationSet().destroyAnimation("Gone"), UnknownObjectException);
    fade->enable();
    w.update(0.75f);
    w.update(0.75f);
    EXPECT_FLOAT_EQ(fade->getTimePosition(), 0.5f) << "looping wraps";
    fade->setLoop(false);
    w.update(0.75f);
    EXPECT_TRUE(fade->hasEnded());
}
