// The window tree: creation by type through the factories, lookups, destruction through the dead pool, cloning,
// renaming and the layout XML a tree writes.
#include "support/GuiFixture.h"

#include "weft/EventSet.h"
#include "weft/Exceptions.h"
#include "weft/Widgets.h"
#include "weft/Window.h"
#include "weft/WindowFactory.h"
#include "weft/WindowManager.h"

#include <fstream>
#include <sstream>

using namespace Weft;
using WeftTest::GuiTest;

namespace
{

class WindowTest : public GuiTest
{
protected:
    WindowManager& wm() { return WindowManager::getSingleton(); }

    // Frame, Frame/Title, Frame/List and Frame/List/Row3 under the sheet.
    Window& makeFrame()
    {
        Window* frame = wm().createWindow("Weft/FrameWindow", "Frame");
        Window* title = wm().createWindow("DefaultWindow", "Frame/Title");
        Window* list = wm().createWindow("DefaultWindow", "Frame/List");
        Window* row = wm().createWindow("DefaultWindow", "Frame/List/Row3");
        sheet().addChildWindow(frame);
        frame->addChildWindow(title);
        frame->addChildWindow(list);
        list->addChildWindow(row);
        return *frame;
    }
};

} // namespace

TEST_F(WindowTest, TreeOfFactoryMadeWindowsIsFoundEveryWay)
{
    Window& frame = makeFrame();
    EXPECT_NE(dynamic_cast<FrameWindow*>(&frame), nullptr);
    EXPECT_EQ(frame.getType(), "Weft/FrameWindow");
    EXPECT_TRUE(frame.testClassName("FrameWindow"));
    EXPECT_TRUE(frame.testClassName("Window"));
    EXPECT_EQ(wm().getWindow("Frame/List/Row3")->getParent()->getName(), "Frame/List");
    EXPECT_EQ(wm().getWindow("Frame/Nothing"), nullptr);
    EXPECT_EQ(frame.getChild("Frame/Title")->getName(), "Frame/Title");
    EXPECT_EQ(frame.getChildRecursive("Frame/List/Row3")->getName(), "Frame/List/Row3");
    EXPECT_EQ(frame.getChildRecursive("Frame/Nothing"), nullptr);
    EXPECT_TRUE(wm().getWindow("Frame/List/Row3")->isAncestor("Frame"));
    EXPECT_EQ(wm().getWindow("Frame/List/Row3")->getRootWindow(), &sheet());

    try
    {
        frame.getChild("Frame/List/Row3");
        FAIL();
    }
    catch (const UnknownObjectException& e)
    {
        EXPECT_EQ(e.getMessage(), "Window::getChild - The Window object named 'Frame/List/Row3' is not attached to "
                                  "Window 'Frame'.");
    }
    try
    {
        frame.getChild(255u);
        FAIL();
    }
    catch (const UnknownObjectException& e)
    {
        EXPECT_EQ(e.getMessage(), "Window::getChild: A Window with ID: 'FF' is not attached to Window 'Frame'.");
    }
}

TEST_F(WindowTest, DepthFirstSearchFindsTheGrandchildBeforeALaterChild)
{
    Window* a = wm().createWindow("DefaultWindow", "A");
    Window* a1 = wm().createWindow("DefaultWindow", "A1");
    Window* b = wm().createWindow("DefaultWindow", "B");
    a->setID(7);
    a1->setID(9);
    b->setID(9);
    sheet().addChildWindow(a);
    sheet().addChildWindow(b);
    a->addChildWindow(a1);
    EXPECT_EQ(sheet().getChildRecursive(9u), a1);
    EXPECT_EQ(sheet().getChild(9u), b);
    EXPECT_TRUE(sheet().isChildRecursive(9));
}

TEST_F(WindowTest, AttachingItselfNullOrAnAncestorChangesNothing)
{
    Window& frame = makeFrame();
    Window* row = wm().getWindow("Frame/List/Row3");
    record(frame, {Window::EventChildAdded(), Window::EventChildRemoved()});
    frame.addChildWindow(&frame);
    frame.addChildWindow(static_cast<Window*>(nullptr));
    row->addChildWindow(&frame);
    row->addChildWindow("Frame");
    EXPECT_EQ(frame.getParent(), &sheet());
    EXPECT_EQ(row->getChildCount(), 0u);
    EXPECT_TRUE(fired.empty());
}

TEST_F(WindowTest, ReattachingFiresRemovedAddedAndZButNoParentSizedForAnEqualSize)
{
    Window* p1 = wm().createWindow("DefaultWindow", "P1");
    Window* p2 = wm().createWindow("DefaultWindow", "P2");
    Window* c = wm().createWindow("DefaultWindow", "C");
    Window* sibling = wm().createWindow("DefaultWindow", "S");
    sheet().addChildWindow(p1);
    sheet().addChildWindow(p2);
    p1->addChildWindow(c);
    p2->addChildWindow(sibling);
    record(*p1, {Window::EventChildRemoved()});
    record(*p2, {Window::EventChildAdded()});
    record(*sibling, {Window::EventZOrderChanged()});
    record(*c, {Window::EventParentSized()});
    p2->addChildWindow(c);
    EXPECT_EQ(fired, (std::vector<String>{"P1:RemovedChild", "P2:AddedChild", "S:ZChanged"}));
}

TEST_F(WindowTest, DestroyedWindowsWaitInTheDeadPoolUntilTheFrameEnds)
{
    Window& frame = makeFrame();
    bool destructStarted = false;
    frame.subscribeEvent(Window::EventMouseClick(),
                         [&](const EventArgs&)
                         {
                             // A window may destroy itself from its own handler.
                             wm().destroyWindow(&frame);
                             return true;
                         });
    frame.subscribeEvent(Window::EventDestructionStarted(), [&](const EventArgs&) { return destructStarted = true; });
    MouseEventArgs args(&frame);
    args.button = LeftButton;
    frame.onMouseClicked(args);
    EXPECT_TRUE(destructStarted);
    EXPECT_FALSE(wm().isWindowPresent("Frame"));
    EXPECT_FALSE(wm().isWindowPresent("Frame/List/Row3"));
    EXPECT_FALSE(wm().isDeadPoolEmpty());
    EXPECT_EQ(frame.getName(), "Frame");
    EXPECT_EQ(sheet().getChildCount(), 0u);
    system().renderGUI();
    EXPECT_TRUE(wm().isDeadPoolEmpty());
}

TEST_F(WindowTest, UserDestroyOnARegisteredWindowHandsOverToTheManager)
{
    Window* w = wm().createWindow("DefaultWindow", "W");
    w->destroy();
    EXPECT_FALSE(wm().isWindowPresent("W"));
    EXPECT_FALSE(wm().isDeadPoolEmpty());
}

TEST_F(WindowTest, ChildrenNotDestroyedByTheirParentSurviveItDetached)
{
    Window& frame = makeFrame();
    Window* title = wm().getWindow("Frame/Title");
    title->setDestroyedByParent(false);
    wm().destroyWindow(&frame);
    EXPECT_TRUE(wm().isWindowPresent("Frame/Title"));
    EXPECT_EQ(title->getParent(), nullptr);
    EXPECT_FALSE(wm().isWindowPresent("Frame/List/Row3"));
}

TEST_F(WindowTest, CloneCopiesPropertiesAndNamesChildrenAfterTheNewName)
{
    Window& frame = makeFrame();
    Window* other = wm().createWindow("DefaultWindow", "Other");
    Window* nested = wm().createWindow("DefaultWindow", "A/Frame/X");
    frame.addChildWindow(other);
    frame.addChildWindow(nested);
    frame.setText("Hello");
    frame.setAlpha(0.25f);
    wm().getWindow("Frame/Title")->setText("Title text");

    Window* copy = frame.clone("Copy");
    EXPECT_EQ(copy->getType(), "Weft/FrameWindow");
    EXPECT_EQ(copy->getParent(), nullptr);
    EXPECT_EQ(copy->getText(), "Hello");
    EXPECT_EQ(copy->getAlpha(), 0.25f);
    EXPECT_EQ(copy->getChild("Copy/Title")->getText(), "Title text");
    EXPECT_NE(copy->getChild("Other_clone_Copy"), nullptr);
    EXPECT_NE(copy->getChild("A/Copy/X"), nullptr);
    EXPECT_NE(wm().getWindow("Copy/List/Row3"), nullptr);
}

TEST_F(WindowTest, RenameMovesAutomaticChildrenAndRefusesATakenName)
{
    Window& frame = makeFrame();
    Window* autoChild = wm().createWindow("DefaultWindow", "Frame__auto_titlebar__");
    Window* plain = wm().createWindow("DefaultWindow", "Frame_other");
    frame.addChildWindow(autoChild);
    frame.addChildWindow(plain);
    EXPECT_TRUE(autoChild->isAutoWindow());
    EXPECT_FALSE(plain->isAutoWindow());

    wm().renameWindow(&frame, "Dialog");
    EXPECT_EQ(frame.getName(), "Dialog");
    EXPECT_EQ(wm().getWindow("Dialog"), &frame);
    EXPECT_EQ(autoChild->getName(), "Dialog__auto_titlebar__");
    EXPECT_EQ(wm().getWindow("Dialog__auto_titlebar__"), autoChild);
    EXPECT_EQ(plain->getName(), "Frame_other");

    EXPECT_THROW(frame.rename("Frame_other"), AlreadyExistsException);
    EXPECT_EQ(wm().getWindow("Dialog"), &frame);
}

TEST_F(WindowTest, UserStringsAndIDs)
{
    Window* w = wm().createWindow("DefaultWindow", "W");
    w->setUserString("k", "v");
    EXPECT_TRUE(w->isUserStringDefined("k"));
    EXPECT_EQ(w->getUserString("k"), "v");
    try
    {
        w->getUserString("missing");
        FAIL();
    }
    catch (const UnknownObjectException& e)
    {
        EXPECT_EQ(e.getMessage(),
                  "Window::getUserString: a user string named 'missing' is not defined for Window 'W'.");
    }
    record(*w, {Window::EventIDChanged()});
    w->setID(3);
    w->setID(3);
    EXPECT_EQ(fired.size(), 1u);
}

TEST_F(WindowTest, LayoutXMLHoldsTypesNamesChangedPropertiesAndChildren)
{
    Window& frame = makeFrame();
    frame.setText("Hello");
    frame.setArea(URect(UDim(0, 10), UDim(0, 20), UDim(0, 110), UDim(0, 70)));
    Window* unnamed = wm().createWindow("DefaultWindow");
    frame.addChildWindow(unnamed);
    Window* hidden = wm().createWindow("DefaultWindow", "Frame/Hidden");
    hidden->setWritingXMLAllowed(false);
    frame.addChildWindow(hidden);

    std::ostringstream out;
    wm().writeWindowLayoutToStream(frame, out, true);
    const std::string xml = out.str();
    EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n", 0), 0u);
    EXPECT_NE(xml.find("<GUILayout Parent=\"Root\" >"), std::string::npos);
    EXPECT_NE(xml.find("<Window Type=\"Weft/FrameWindow\" Name=\"Frame\" >"), std::string::npos);
    EXPECT_NE(xml.find("<Property Name=\"Text\" Value=\"Hello\" />"), std::string::npos);
    EXPECT_NE(xml.find("<Property Name=\"UnifiedPosition\" Value=\"{{0,10},{0,20}}\" />"), std::string::npos);
    EXPECT_NE(xml.find("<Property Name=\"UnifiedSize\" Value=\"{{0,100},{0,50}}\" />"), std::string::npos);
    EXPECT_EQ(xml.find("UnifiedAreaRect"), std::string::npos);
    EXPECT_NE(xml.find("<Window Type=\"DefaultWindow\" Name=\"Frame/List/Row3\" >"), std::string::npos);
    EXPECT_NE(xml.find("<Window Type=\"DefaultWindow\" >"), std::string::npos);
    EXPECT_EQ(xml.find("Frame/Hidden"), std::string::npos);
    EXPECT_EQ(xml.back(), '\n');
}

TEST_F(WindowTest, ByNameLayoutWritersRefuseAnUnknownWindowBeforeMakingAFile)
{
    const std::string path = d_folder.path() + "/out.layout";
    EXPECT_THROW(wm().saveWindowLayout("Nobody", String(path)), UnknownObjectException);
    EXPECT_FALSE(std::ifstream(path).good());
    makeFrame();
    wm().saveWindowLayout("Frame", String(path));
    std::ifstream in(path);
    std::stringstream content;
    content << in.rdbuf();
    EXPECT_NE(content.str().find("Name=\"Frame/Title\""), std::string::npos);
}

TEST_F(WindowTest, ManagerGeneratesNamesRefusesClashesAndHonoursItsLock)
{
    Window* first = wm().createWindow("DefaultWindow");
    Window* second = wm().createWindow("DefaultWindow");
    EXPECT_EQ(first->getName(), "__cewin_uid_0");
    EXPECT_EQ(second->getName(), "__cewin_uid_1");
    try
    {
        wm().createWindow("DefaultWindow", "__cewin_uid_0");
        FAIL();
    }
    catch (const AlreadyExistsException& e)
    {
        EXPECT_EQ(e.getMessage(),
                  "WindowManager::createWindow - A Window object with the name '__cewin_uid_0' already exists within "
                  "the system.");
    }
    EXPECT_THROW(wm().createWindow("No/Such/Type", "X"), UnknownObjectException);
    EXPECT_FALSE(wm().isWindowPresent("X"));
    wm().lock();
    wm().lock();
    wm().unlock();
    EXPECT_THROW(wm().createWindow("DefaultWindow", "L"), InvalidRequestException);
    wm().unlock();
    wm().unlock();
    EXPECT_FALSE(wm().isLocked());
    EXPECT_NO_THROW(wm().createWindow("DefaultWindow", "L"));
}
