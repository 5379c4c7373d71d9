// The "DefaultLook" scheme end to end: a layout of a frame window with a close button, two buttons, an edit box
// and an imported list loads headless; hovering, pressing and disabling change what is drawn; layers, render
// control and colours combine as the look says; looks and layouts written back read back the same; and failed
// loads leave every registry as it was.
#include "support/GuiFixture.h"

#include "weft/AnimationManager.h"
#include "weft/Exceptions.h"
#include "weft/FontManager.h"
#include "weft/Image.h"
#include "weft/Imageset.h"
#include "weft/ImagesetManager.h"
#include "weft/Scheme.h"
#include "weft/ScriptModule.h"
#include "weft/WidgetLookFeel.h"
#include "weft/Window.h"
#include "weft/WindowFactory.h"
#include "weft/WindowManager.h"

#include <functional>
#include <sstream>

using namespace Weft;
using WeftTest::GuiTest;
using WeftTest::LookRenderer;

namespace
{

// Records the scripted subscriptions a layout makes.
class RecordingScripts : public ScriptModule
{
public:
    void executeScriptFile(const String&, const String&) override {}
    int executeScriptGlobal(const String&) override { return 0; }
    bool executeScriptedHandler(const String&, const EventArgs&) override { return false; }
    void executeScriptString(const String&) override {}
    Connection subscribeEvent(EventSet* target, const String& event, Event::Group group,
                              const String& function) override
    {
        subscriptions.push_back(static_cast<Window*>(target)->getName() + ":" + event + ":" + function + ":" +
                                String(std::to_string(group)));
        return {};
    }
    Connection subscribeEvent(EventSet* target, const String& event, const String& function) override
    {
        return subscribeEvent(target, event, 0xFFFFFFFF, function);
    }
    std::vector<String> subscriptions;
};

// The names of the images the registries hold, the windows, the looks, the animations and their instances.
struct Registries
{
    std::vector<String> windows, looks, imagesets, fonts;
    unsigned animations = 0, instances = 0;
    static Registries take()
    {
        Registries r;
        for (WindowManager::WindowIterator it = WindowManager::getSingleton().getIterator(); !it.isAtEnd(); ++it)
            r.windows.push_back(it.getCurrentKey());
        for (const auto& look : WidgetLookManager::getSingleton().getWidgetLooks())
            r.looks.push_back(look.first);
        for (auto it = ImagesetManager::getSingleton().getIterator(); !it.isAtEnd(); ++it)
            r.imagesets.push_back(it.getCurrentKey());
        for (auto it = FontManager::getSingleton().getIterator(); !it.isAtEnd(); ++it)
            r.fonts.push_back(it.getCurrentKey());
        r.animations = AnimationManager::getSingleton().getNumAnimations();
        r.instances = AnimationManager::getSingleton().getNumAnimationInstances();
        return r;
    }
    bool operator==(const Registries& o) const
    {
        return windows == o.windows && looks == o.looks && imagesets == o.imagesets && fonts == o.fonts &&
               animations == o.animations && instances == o.instances;
    }
};

class DefaultLookTest : public GuiTest
{
protected:
    DefaultLookTest()
    {
        loadDefaultLook();
        system().setScriptingModule(&d_scripts);
        d_folder.write("list.layout", "<GUILayout><Window Type=\"DefaultLook/Listbox\" Name=\"List\">"
                                      "<Property Name=\"UnifiedAreaRect\" Value=\"{{0,10},{0,100},{0,110},{0,180}}\" />"
                                      "</Window></GUILayout>");
        d_folder.write("dialog.layout",
                       "<?xml version=\"1.0\" ?>\n<GUILayout>\n"
                       " <Window Type=\"DefaultLook/FrameWindow\" Name=\"Dialog\">\n"
                       "  <Property Name=\"UnifiedAreaRect\" Value=\"{{0,100},{0,100},{0,400},{0,300}}\" />\n"
                       "  <Property Name=\"Text\" Value=\"Settings\" />\n"
                       "  <AutoWindow NameSuffix=\"__auto_closebutton__\"><Property Name=\"Tooltip\" Value=\"Close\" />"
                       "</AutoWindow>\n"
                       "  <Window Type=\"DefaultLook/Button\" Name=\"Dialog/Ok\">\n"
                       "   <Property Name=\"UnifiedAreaRect\" Value=\"{{0,10},{0,20},{0,90},{0,50}}\" />\n"
                       "   <Event Name=\"MouseClick\" Function=\"onOk\" />\n"
                       "  </Window>\n"
                       "  <Window Type=\"DefaultLook/Button\" Name=\"Dialog/Cancel\">\n"
                       "   <Property Name=\"UnifiedAreaRect\" Value=\"{{0,100},{0,20},{0,180},{0,50}}\" />\n"
                       "   <Event Name=\"MouseClick\" Group=\"2\" Function=\"onCancel\" />\n"
                       "  </Window>\n"
                       "  <Window Type=\"DefaultLook/Editbox\" Name=\"Dialog/Name\">\n"
                       "   <Property Name=\"UnifiedAreaRect\" Value=\"{{0,10},{0,60},{0,180},{0,80}}\" />\n"
                       "   <Property Name=\"Text\">first\nsecond</Property>\n"
                       "  </Window>\n"
                       "  <LayoutImport Filename=\"list.layout\" Prefix=\"Dialog/\" />\n"
                       " </Window>\n</GUILayout>\n");
    }
    ~DefaultLookTest() override { system().setScriptingModule(nullptr); }

    Window* loadDialog()
    {
        Window* dialog = WindowManager::getSingleton().loadWindowLayout("dialog.layout");
        sheet().addChildWindow(dialog);
        return dialog;
    }
    Window& window(const char* name) { return *WindowManager::getSingleton().getWindow(name); }
    LookRenderer& lookRenderer(const char* name)
    {
        return *static_cast<LookRenderer*>(window(name).getWindowRenderer());
    }

    // The images of the frame's quads, in drawing order, by their texture coordinates.
    std::vector<std::string> drawnImages(const Rect& within = Rect(0, 0, 1024, 768))
    {
        system().renderGUI();
        std::vector<std::string> names;
        const Imageset& set = ImagesetManager::getSingleton().get("DefaultLook");
        for (const NullQuad& quad : renderer().getFrameQuads())
        {
            if (quad.texture != set.getTexture() || quad.rect.d_left < within.d_left ||
                quad.rect.d_top < within.d_top || quad.rect.d_right > within.d_right ||
                quad.rect.d_bottom > within.d_bottom)
                continue;
            for (Imageset::ImageIterator it = set.getIterator(); !it.isAtEnd(); ++it)
            {
                const Rect& area = it.getCurrentValue().getSourceTextureArea();
                if (quad.uv == Rect(area.d_left / 64, area.d_top / 64, area.d_right / 64, area.d_bottom / 64))
                    names.push_back(it.getCurrentKey().toUtf8());
            }
        }
        return names;
    }
    const NullQuad* quadOf(const char* image)
    {
        const Image& wanted = ImagesetManager::getSingleton().get("DefaultLook").getImage(image);
        const Rect& area = wanted.getSourceTextureArea();
        for (const NullQuad& quad : renderer().getFrameQuads())
            if (quad.uv == Rect(area.d_left / 64, area.d_top / 64, area.d_right / 64, area.d_bottom / 64))
                return &quad;
        return nullptr;
    }

    RecordingScripts d_scripts;
};

} // namespace

TEST_F(DefaultLookTest, ALayoutOfTheLookLoadsHeadlessWithItsChildrenEventsAndImports)
{
    Window* dialog = loadDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getLookNFeel(), "DefaultLook/FrameWindow");
    Window& close = window("Dialog__auto_closebutton__");
    EXPECT_EQ(close.getParent(), dialog) << "the look's child widget";
    EXPECT_EQ(close.getTooltipText(), "Close") << "set through the AutoWindow element";
    EXPECT_TRUE(close.isAlwaysOnTop()) << "the child widget's own initialiser";
    EXPECT_EQ(close.getUnclippedOuterRect(), Rect(388, 102, 396, 110)) << "placed by the area from the property";
    EXPECT_EQ(WidgetLookManager::getSingleton()
                  .getWidgetLook("DefaultLook/FrameWindow")
                  .getNamedArea("client")
                  .getArea()
                  .getPixelRect(*dialog),
              Rect(4, 12, 296, 196))
        << "a named area from a property the look defines";
    EXPECT_EQ(window("Dialog/List").getParent(), dialog) << "the imported layout hangs below the open window";
    EXPECT_EQ(window("Dialog/Name").getText(), "first\nsecond") << "a property from the element's text";
    EXPECT_EQ(d_scripts.subscriptions,
              (std::vector<String>{"Dialog/Ok:MouseClick:onOk:4294967295", "Dialog/Cancel:MouseClick:onCancel:2"}));

    // Layers by priority: the frame (0) under the title (1), although the file lists the title first; the text
    // of the title follows its image.
    const std::vector<std::string> frame = drawnImages(Rect(100, 100, 400, 300));
    ASSERT_GE(frame.size(), 2u);
    EXPECT_EQ(frame[0], "FrameBack");
    EXPECT_EQ(frame[1], "Title");
    for (const char* name : {"Dialog", "Dialog/Ok", "Dialog/Name", "Dialog/List", "Dialog__auto_closebutton__"})
        EXPECT_EQ(lookRenderer(name).drawnState, "Normal") << name;

    // Colours: the title takes its colour from a property; the list's image is red times the section's
    // half-transparent master colours (alpha 0x80).
    const float half = float(0x80) / 255.0f;
    ASSERT_NE(quadOf("Title"), nullptr);
    EXPECT_EQ(quadOf("Title")->colours, ColourRect(colour(0, 1, 0, 1)));
    ASSERT_NE(quadOf("ListBack"), nullptr);
    EXPECT_EQ(quadOf("ListBack")->colours, ColourRect(colour(1, 0, 0, half)));
    dialog->setAlpha(0.5f);
    system().renderGUI();
    EXPECT_EQ(quadOf("ListBack")->colours, ColourRect(colour(1, 0, 0, half * 0.5f))) << "times the window's alpha";

    // Render control: the list's selection only in the single selection mode, the title only while shown.
    EXPECT_EQ(quadOf("ListSelection"), nullptr);
    window("Dialog/List").setProperty("SelectionMode", "Single");
    dialog->setProperty("ShowTitle", "False");
    system().renderGUI();
    EXPECT_NE(quadOf("ListSelection"), nullptr);
    EXPECT_EQ(quadOf("Title"), nullptr);
}

TEST_F(DefaultLookTest, HoverPressAndDisableChangeWhatIsDrawn)
{
    loadDialog();
    system().injectTimePulse(0.0f);
    const Rect ok(110, 120, 190, 150);
    EXPECT_EQ(drawnImages(ok), (std::vector<std::string>{"ButtonNormal"}));
    system().injectMousePosition(150, 135);
    EXPECT_EQ(drawnImages(ok), (std::vector<std::string>{"ButtonHover"}));
    system().injectMouseButtonDown(LeftButton);
    window("Dialog/Ok").captureInput();
    EXPECT_EQ(drawnImages(ok), (std::vector<std::string>{"ButtonPushed"}));
    system().injectMousePosition(300, 135);
    EXPECT_EQ(drawnImages(ok), (std::vector<std::string>{"ButtonNormal"})) << "no PushedOff state: Normal";
    EXPECT_EQ(lookRenderer("Dialog/Ok").drawnState, "Normal");
    system().injectMouseButtonUp(LeftButton);
    window("Dialog/Ok").releaseInput();

    window("Dialog").disable();
    EXPECT_EQ(drawnImages(ok), (std::vector<std::string>{"ButtonDisabled"})) << "disabled through its parent";
    EXPECT_EQ(drawnImages(Rect(110, 160, 280, 180)), (std::vector<std::string>{"EditDisabled"}));
    const NullQuad* frame = quadOf("FrameBack");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->colours, ColourRect(colour(1, 1, 1, float(0x80) / 255.0f)))
        << "the disabled state's override colour";
    EXPECT_EQ(quadOf("Title"), nullptr) << "the disabled state has no title layer";
    EXPECT_EQ(drawnImages(Rect(388, 102, 396, 110)), (std::vector<std::string>{"CloseNormal"}))
        << "a state the close button lacks falls back to Normal";
}

TEST_F(DefaultLookTest, LooksAndLayoutsWrittenBackReadBackTheSame)
{
    WidgetLookManager& looks = WidgetLookManager::getSingleton();
    std::ostringstream written;
    looks.writeWidgetLookSeriesToStream("DefaultLook/", written);
    d_folder.write("written.looknfeel", written.str());
    for (const char* name : {"DefaultLook/Button", "DefaultLook/CloseButton", "DefaultLook/Editbox",
                             "DefaultLook/FrameWindow", "DefaultLook/Listbox"})
        looks.eraseWidgetLook(name);
    looks.parseLookNFeelSpecification("written.looknfeel");
    std::ostringstream again;
    looks.writeWidgetLookSeriesToStream("DefaultLook/", again);
    EXPECT_EQ(again.str(), written.str());
    EXPECT_NE(written.str().find("<Layer priority=\"1\" >"), std::string::npos) << written.str();

    Window* dialog = loadDialog();
    window("Dialog/Ok").setProperty("FaceArea", "{{0,1},{0,1},{1,-1},{1,-1}}");
    std::ostringstream layout;
    WindowManager::getSingleton().writeWindowLayoutToStream(*dialog, layout, false);
    d_folder.write("written.layout", layout.str());
    Window* copy = WindowManager::getSingleton().loadWindowLayout("written.layout", "Copy/");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getName(), "Copy/Dialog");
    for (const char* name : {"Dialog/Ok", "Dialog/Cancel", "Dialog/Name", "Dialog/List", "Dialog__auto_closebutton__"})
    {
        SCOPED_TRACE(name);
        Window& original = window(name);
        Window* read = WindowManager::getSingleton().getWindow("Copy/" + String(name));
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->getType(), original.getType());
        for (PropertySet::Iterator it = original.getPropertyIterator(); !it.isAtEnd(); ++it)
        {
            if (it.getCurrentKey() != "ChildrenWindow" && it.getCurrentKey() != "Events")
            {
                EXPECT_EQ(read->getProperty(it.getCurrentKey()), original.getProperty(it.getCurrentKey()))
                    << it.getCurrentKey();
            }
        }
    }
}

TEST_F(DefaultLookTest, FailedLoadsRaiseTheirMessagesAndLeaveTheRegistriesAlone)
{
    loadDialog();
    WindowManager& wm = WindowManager::getSingleton();
    d_folder.write("unknown-type.layout", "<GUILayout><Window Type=\"DefaultWindow\" Name=\"A\"><Window "
                                          "Type=\"No/Such\" Name=\"B\" /></Window></GUILayout>");
    d_folder.write("unknown-auto.layout", "<GUILayout><Window Type=\"DefaultLook/FrameWindow\" Name=\"F\">"
                                          "<AutoWindow NameSuffix=\"__auto_nothing__\" /></Window></GUILayout>");
    d_folder.write("duplicate.layout", "<GUILayout><Window Type=\"DefaultLook/FrameWindow\" Name=\"G\">"
                                       "<Window Type=\"DefaultWindow\" Name=\"Dialog/Ok\" /></Window></GUILayout>");
    d_folder.write("missing-import.layout", "<GUILayout><Window Type=\"DefaultWindow\" Name=\"H\">"
                                            "<LayoutImport Filename=\"nothing.layout\" /></Window></GUILayout>");
    d_folder.write("self-import.layout", "<GUILayout><Window Type=\"DefaultWindow\" Name=\"S\">"
                                         "<LayoutImport Filename=\"self-import.layout\" Prefix=\"I/\" /></Window>"
                                         "</GUILayout>");
    d_folder.write("bad-group.layout",
                   "<GUILayout><Window Type=\"DefaultWindow\" Name=\"J\">"
                   "<Event Name=\"MouseClick\" Group=\"two\" Function=\"f\" /></Window></GUILayout>");
    d_folder.write("two-roots.layout", "<GUILayout><Window Type=\"DefaultWindow\" Name=\"K\" />"
                                       "<Window Type=\"DefaultWindow\" Name=\"L\" /></GUILayout>");
    d_folder.write("broken.layout", "<GUILayout><Window Type=\"DefaultWindow\" Name=\"M\"><Window");
    d_folder.write("bad-area.looknfeel", "<Weave><WidgetLook name=\"BadArea\"><NamedArea name=\"a\"><Area>"
                                         "<AreaProperty name=\"\" /></Area></NamedArea></WidgetLook></Weave>");
    d_folder.write("bad-colour.looknfeel", "<Weave><WidgetLook name=\"BadColour\"><ImagerySection name=\"s\">"
                                           "<Colour colour=\"FFZZ0000\" /></ImagerySection></WidgetLook></Weave>");
    d_folder.write("nested-look.looknfeel", "<Weave><WidgetLook name=\"Outer\"><WidgetLook name=\"Inner\" />"
                                            "</WidgetLook></Weave>");
    d_folder.write("orphan-layer.looknfeel", "<Weave><WidgetLook name=\"Orphan\"><Layer /></WidgetLook></Weave>");
    d_folder.write("bad-interpolator.anims", "<Animations><AnimationDefinition name=\"A\" duration=\"1\">"
                                             "<Affector property=\"Alpha\" interpolator=\"nope\" />"
                                             "</AnimationDefinition></Animations>");
    d_folder.write("negative.anims", "<Animations><AnimationDefinition name=\"N\" duration=\"-1\" /></Animations>");
    d_folder.write("pixmap.font", "<Font Name=\"P\" Filename=\"p.ttf\" Type=\"Pixmap\" />");
    d_folder.write("wide.imageset", "<Imageset Name=\"Wide\" Imagefile=\"defaultlook.png\"><Image Name=\"I\" "
                                    "XPos=\"65000\" Width=\"600\" /></Imageset>");
    d_folder.write("native.imageset", "<Imageset Name=\"Native\" Imagefile=\"defaultlook.png\" NativeHorzRes=\"0\" />");
    d_folder.write("two-sets.imageset", "<Imageset Name=\"Two\" Imagefile=\"defaultlook.png\"><Imageset "
                                        "Name=\"Three\" Imagefile=\"defaultlook.png\" /></Imageset>");

    struct Case
    {
        const char* what;
        std::function<void()> run;
        const char* exceptionName;
        std::string message; // the beginning of the message
    };
    const Case cases[] = {
        {"unknown look", [&wm] { wm.createWindow("Unskinned", "U"); }, "UnknownObjectException",
         "WidgetLookManager::getWidgetLook - Widget look and feel 'No/Look' does not exist."},
        {"unknown state",
         [this] { WidgetLookManager::getSingleton().getWidgetLook("DefaultLook/Button").getStateImagery("Gone"); },
         "UnknownObjectException",
         "WidgetLookFeel::getStateImagery - unknown state 'Gone' in look 'DefaultLook/Button'."},
        {"unknown section",
         [] { WidgetLookManager::getSingleton().getWidgetLook("DefaultLook/Button").getImagerySection("gone"); },
         "UnknownObjectException",
         "WidgetLookFeel::getImagerySection - unknown imagery section 'gone' in look 'DefaultLook/Button'."},
        {"unknown type", [&wm] { wm.loadWindowLayout("unknown-type.layout"); }, "InvalidRequestException",
         "GUILayout_xmlHandler::startElement - layout loading has been aborted since no WindowFactory is available "
         "for 'No/Such' objects."},
        {"unknown auto window", [&wm] { wm.loadWindowLayout("unknown-auto.layout"); }, "InvalidRequestException",
         "GUILayout_xmlHandler::startElement - layout loading has been aborted since no auto window named "
         "'F__auto_nothing__' exists."},
        {"duplicate name", [&wm] { wm.loadWindowLayout("duplicate.layout"); }, "InvalidRequestException",
         "GUILayout_xmlHandler::startElement - layout loading has been aborted since Window named 'Dialog/Ok' already "
         "exists."},
        {"failed import", [&wm] { wm.loadWindowLayout("missing-import.layout"); }, "GenericException",
         "GUILayout_xmlHandler::startElement - layout loading aborted due to imported layout load failure (see "
         "error(s) above)."},
        {"self import", [&wm] { wm.loadWindowLayout("self-import.layout"); }, "GenericException",
         "GUILayout_xmlHandler::startElement - layout loading aborted due to imported layout load failure"},
        {"bad event group", [&wm] { wm.loadWindowLayout("bad-group.layout"); }, "InvalidRequestException",
         "XMLAttributes::getValueAsInteger - failed to convert attribute 'Group' with value 'two' to integer."},
        {"second top-level window", [&wm] { wm.loadWindowLayout("two-roots.layout"); }, "InvalidRequestException",
         "GUILayout_xmlHandler::startElement - layout loading has been aborted since the layout holds a second "
         "top-level Window ('L')."},
        {"broken layout", [&wm] { wm.loadWindowLayout("broken.layout"); }, "GenericException", ""},
        {"bad dimension", [] { WidgetLookManager::getSingleton().parseLookNFeelSpecification("bad-area.looknfeel"); },
         "UnknownObjectException", "d_left"},
        {"bad colour", [] { WidgetLookManager::getSingleton().parseLookNFeelSpecification("bad-colour.looknfeel"); },
         "InvalidRequestException",
         "XMLAttributes::getValueAsInteger - failed to convert attribute 'colour' with value 'FFZZ0000' to colour."},
        {"nested look", [] { WidgetLookManager::getSingleton().parseLookNFeelSpecification("nested-look.looknfeel"); },
         "InvalidRequestException", "Weave_xmlHandler::elementStart - <WidgetLook> cannot be inside another"},
        {"orphan layer",
         [] { WidgetLookManager::getSingleton().parseLookNFeelSpecification("orphan-layer.looknfeel"); },
         "InvalidRequestException", "Weave_xmlHandler::elementStart - <Layer> must be inside <StateImagery>."},
        {"unknown interpolator",
         [] { AnimationManager::getSingleton().loadAnimationsFromXML("bad-interpolator.anims"); },
         "UnknownObjectException", "AnimationManager::getInterpolator: Interpolator of given type not found."},
        {"negative duration", [] { AnimationManager::getSingleton().loadAnimationsFromXML("negative.anims"); },
         "InvalidRequestException",
         "XMLAttributes::getValueAsInteger - failed to convert attribute 'duration' with value '-1' to float."},
        {"missing imageset", [] { ImagesetManager::getSingleton().create("nothing.imageset"); },
         "InvalidRequestException", "DefaultResourceProvider::load: "},
        {"font type", [] { FontManager::getSingleton().create("pixmap.font"); }, "InvalidRequestException",
         "Font_xmlHandler::elementFontStart: Encountered unknown font type of 'Pixmap'"},
        {"image beyond 16 bits", [] { ImagesetManager::getSingleton().create("wide.imageset"); },
         "InvalidRequestException",
         "XMLAttributes::getValueAsInteger - failed to convert attribute 'Width' with value '600' to integer."},
        {"native resolution 0", [] { ImagesetManager::getSingleton().create("native.imageset"); },
         "InvalidRequestException",
         "XMLAttributes::getValueAsInteger - failed to convert attribute 'NativeHorzRes' with value '0' to integer."},
        {"second imageset", [] { ImagesetManager::getSingleton().create("two-sets.imageset"); },
         "InvalidRequestException", "Imageset_xmlHandler::elementImagesetStart: A file holds one <Imageset>"},
    };
    WindowFactoryManager::getSingleton().addWeaveWindowMapping("Unskinned", "DefaultWindow", "No/Look", "Test/Look");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const Registries before = Registries::take();
        WeftTest::expectGuiException(c.run, c.exceptionName, c.message);
        EXPECT_TRUE(Registries::take() == before);
    }
    EXPECT_TRUE(log().contains("loading of animations from file 'bad-interpolator.anims' has failed."));
    EXPECT_TRUE(log().contains("loading of look and feel data from file 'bad-area.looknfeel' has failed."));
}
