// GUI values in the engine's data-binding graph: the data objects' lazy reads and stale marks, their plugs and
// converters, their registration while the GUI system exists, and windows whose text follows a bound source,
// typed when both sides have the same representation and through text otherwise.
#include "support/GuiFixture.h"

#include "weft/SimpleData.h"
#include "weft/Window.h"
#include "weft/WindowManager.h"
#include "weft/WindowProperties.h"

#include "vela/ComputeNodeClasses.h"
#include "vela/DataStream.h"
#include "vela/ObjectFactory.h"
#include "vela/Plug.h"
#include "vela/PropertySet.h"
#include "vela/Stream.h"

using namespace Weft;
using namespace Vela::DataBinding;
using WeftTest::GuiTest;

namespace
{

// Counts what the graph asks of it and moves values by the engine's default rules.
class CountingComputer : public SimpleDataComputer
{
public:
    void convert(Vela::Plug* source, Vela::Plug* destination) override
    {
        ++converts;
        PlugDataConverter::getDefault().convert(source, destination);
    }
    void compute(Vela::Plug*) override { ++computes; }
    int converts = 0;
    int computes = 0;
};

class DataBindingTest : public GuiTest
{
protected:
    DataBindingTest() { Vela::registerComputeNodeClasses(); }
    ~DataBindingTest() override { Vela::unregisterComputeNodeClasses(); }

    Window& make(const String& name)
    {
        Window* w = WindowManager::getSingleton().createWindow("DefaultWindow", name);
        sheet().addChildWindow(w);
        return *w;
    }
};

} // namespace

TEST_F(DataBindingTest, EveryValueTypeHasANamedClassWhileTheSystemExists)
{
    const char* names[] = {"WeftStringData", "WeftBoolData",      "WeftImageData", "WeftImageStructData",
                           "WeftUDimData",   "WeftUVector2Data",  "WeftURectData", "WeftVector2Data",
                           "WeftSizeData",   "WeftVector3Data",   "WeftRectData",  "WeftColourData",
                           "WeftUBoxData",   "WeftColourRectData"};
    for (const char* name : names)
    {
        SCOPED_TRACE(name);
        Vela::VelaObject* made = Vela::VelaObject::createObjectByClass(Vela::TVelaName(name), Vela::TVelaName("made"));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->getClassInfo()->getName(), Vela::TVelaName(name));
        EXPECT_EQ(made->getClassInfo()->getParent(), &SimpleDataBase::sClassInfo);
        EXPECT_EQ(made->getName(), Vela::TVelaName("made"));
        auto* data = dynamic_cast<SimpleDataBase*>(made);
        ASSERT_NE(data, nullptr);
        ASSERT_NE(data->getInProperty(), nullptr);
        EXPECT_EQ(data->getOutProperty()->getFlags(), data->getInProperty()->getFlags() | Vela::PF_OUTPUT);
        EXPECT_EQ(data->getOutProperty()->getDependencies(), std::vector<Vela::Property*>{data->getInProperty()});
        Vela::VelaObject::destroyObject(made);
    }
    EXPECT_EQ(WeftStringData().getInProperty()->getFlags(), 0x100u);
    EXPECT_EQ(WeftBoolData().getInProperty()->getFlags(), 0x400u);
    EXPECT_EQ(WeftImageData().getInProperty()->getFlags(), 0x200u);
    EXPECT_EQ(WeftImageStructData().getInProperty()->getFlags(), 0x200u);
    EXPECT_EQ(WeftUDimData().getInProperty()->getFlags(), 0x0u);
    EXPECT_EQ(WeftColourData().getValue(), colour(0, 0, 0, 1));
    EXPECT_EQ(WeftColourRectData().getValue(), ColourRect(colour(0, 0, 0, 1)));
    EXPECT_EQ(WeftUBoxData().getValue(), UBox(UDim(0, 0), UDim(0, 0), UDim(0, 0), UDim(0, 0)));

    System::destroy();
    EXPECT_EQ(Vela::findVelaFactory(Vela::TVelaName("WeftUDimData")), nullptr);
    EXPECT_EQ(WeftUDimData::findPropertySet(), nullptr);
}

TEST_F(DataBindingTest, DataObjectsReadLazilyAndMarkStaleOnEveryWrite)
{
    WeftUDimData source(UDim(0.5f, 1)), target;
    target.setValue(UDim(0, 7));
    EXPECT_EQ(target.getValue(), UDim(0, 7)) << "never plugged: the stored value";
    EXPECT_EQ(target.getOutPlug()->getState(), Vela::Plug::DIRTY) << "a new plug starts stale";

    CountingComputer computer;
    target.setComputer(&computer);
    source.bindTo(&target);
    EXPECT_EQ(target.getValue(), UDim(0.5f, 1));
    EXPECT_EQ(target.getValue(), UDim(0.5f, 1));
    EXPECT_EQ(computer.computes, 1) << "clean after the first read";

    source.setValue(UDim(0.5f, 1)); // the same value still marks everything downstream
    EXPECT_EQ(target.getInPlug()->getState(), Vela::Plug::DIRTY);
    EXPECT_EQ(target.getValue(), UDim(0.5f, 1));
    EXPECT_EQ(computer.computes, 2);

    source.setValue(UDim(1, 2));
    WeftUDimData copy;
    copy = target;
    EXPECT_EQ(copy.getValue(), UDim(1, 2)) << "assignment takes the refreshed value";
    source.setValue(UDim(3, 4));
    EXPECT_TRUE(target == WeftUDimData(UDim(3, 4))) << "comparison refreshes both";
    EXPECT_TRUE(target == UDim(3, 4));
}

TEST_F(DataBindingTest, PlugsCarryTheComputerOnlyWhenAskedForDirectly)
{
    CountingComputer computer;
    WeftStringData first;
    first.setComputer(&computer);
    Vela::Plug* in = first.getInPlug();
    EXPECT_EQ(in->getConverter(), &computer);
    EXPECT_EQ(first.getOutPlug()->getConverter(), &computer);

    WeftStringData second;
    second.setComputer(&computer);
    Vela::Plug* out = second.getOutPlug();
    EXPECT_EQ(out->getConverter(), &computer);
    EXPECT_EQ(second.getInPlug()->getConverter(), &Vela::PlugDataConverter::getDefault())
        << "made by the out plug's creation";
    EXPECT_EQ(second.getInPlug(), second.getInPlug());
    EXPECT_EQ(second.getPlugs().size(), 2u);

    WeftStringData loose;
    loose.setValue("before");
    EXPECT_TRUE(loose.getPlugs().empty()) << "writing makes no plug";
}

TEST_F(DataBindingTest, OnlyTheInputValueIsSavedAndLoadingMarksNothing)
{
    WeftURectData saved(URect(UDim(1, 2), UDim(3, 4), UDim(5, 6), UDim(7, 8)));
    Vela::DataStreamPtr data(new Vela::DynamicMemoryDataStream(64));
    {
        Vela::Stream writer(data, Vela::StreamSerialiser::ENDIAN_LITTLE, false);
        EXPECT_TRUE(saved.saveInputValues(writer));
    }
    data->seek(0);
    WeftURectData loaded;
    loaded.getOutPlug();
    loaded.getValue();
    Vela::Stream reader(data, Vela::StreamSerialiser::ENDIAN_LITTLE, false);
    EXPECT_TRUE(loaded.loadInputValues(reader));
    EXPECT_EQ(loaded.getInPlug()->getState(), Vela::Plug::CLEAN);
    EXPECT_EQ(loaded.getValue(), saved.getValue());
}

TEST_F(DataBindingTest, AWindowTextFollowsItsBoundSource)
{
    Window& label = make("Label");
    int changes = 0;
    label.subscribeEvent(Window::EventTextChanged(),
                         [&](const EventArgs&)
                         {
                             ++changes;
                             EXPECT_FALSE(label.getText().empty()) << "reading inside the handler is safe";
                             return false;
                         });
    WeftStringData source(String("first"));
    label.bindProperty("Text", source);
    EXPECT_TRUE(label.isDataBound(label.getTextData()));
    EXPECT_EQ(label.getText(), "first");
    EXPECT_EQ(label.getText(), "first");
    EXPECT_EQ(changes, 1) << "the value arrives through the window's setter once";

    source.setValue("second");
    EXPECT_TRUE(system().injectTimePulse(0.01f)) << "updates refresh the bound text";
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(label.getText(), "second");

    label.setText("local");
    EXPECT_EQ(label.getText(), "second") << "while bound, a read pulls the source's value again";

    label.unbindProperty("Text");
    EXPECT_FALSE(label.isDataBound(label.getTextData()));
    source.setValue("third");
    label.setText("local");
    EXPECT_EQ(label.getText(), "local");

    label.bindProperty("Alpha", source); // not bindable: ignored
    label.bindProperty("NoSuchProperty", source);
    EXPECT_EQ(label.getAlpha(), 1.0f);
}

TEST_F(DataBindingTest, ValuesOfTheSameRepresentationMoveTypedOthersThroughText)
{
    Window& w = make("W");
    int moves = 0;
    w.subscribeEvent(Window::EventMoved(),
                     [&](const EventArgs&)
                     {
                         ++moves;
                         return false;
                     });
    Weft::Property* position = w.getPropertyClass()->findProperty("UnifiedPosition");
    ASSERT_NE(position, nullptr);

    // A data object owned by the window with the position property as its converter.
    WeftUVector2Data member;
    member.setComputer(position);
    member.setOwner(&w);
    WeftUVector2Data typed(UVector2(UDim(0.25f, 3), UDim(0, 4)));
    typed.bindTo(&member);
    member.getValue();
    EXPECT_EQ(w.getPosition(), UVector2(UDim(0.25f, 3), UDim(0, 4)));
    EXPECT_EQ(moves, 1) << "one setter call";

    WeftStringData text(String("{{0,10},{0,20}}"));
    text.bindTo(&member);
    member.getValue();
    EXPECT_EQ(w.getPosition(), UVector2(UDim(0, 10), UDim(0, 20)));

    // The engine's own strings share the string type code but not the representation: they go through text.
    Vela::DataBinding::StringData engineText(Vela::String("from the engine"));
    w.bindProperty("Text", engineText);
    EXPECT_EQ(w.getText(), "from the engine");

    // Without an owner the property converts like the engine's default converter.
    WeftUVector2Data free;
    free.setComputer(position);
    typed.bindTo(&free);
    EXPECT_EQ(free.getValue(), UVector2(UDim(0.25f, 3), UDim(0, 4)));
    EXPECT_EQ(moves, 2);
}

TEST_F(DataBindingTest, DestroyingEitherSideLeavesNoDanglingConnection)
{
    Window& label = make("Label");
    {
        WeftStringData source(String("short-lived"));
        label.bindProperty("Text", source);
        EXPECT_EQ(label.getText(), "short-lived");
    }
    EXPECT_EQ(label.getTextData().getInPlug()->getSource(), nullptr);
    system().injectTimePulse(0.01f);
    EXPECT_EQ(label.getText(), "short-lived");

    WeftStringData source(String("kept"));
    Window& other = make("Other");
    other.bindProperty("Text", source);
    EXPECT_EQ(other.getText(), "kept");
    WindowManager::getSingleton().destroyWindow(&other);
    WindowManager::getSingleton().cleanDeadPool();
    const auto* destinations = source.getOutPlug()->getDestinations();
    EXPECT_TRUE(!destinations || destinations->empty());
    source.setValue("after");
}
