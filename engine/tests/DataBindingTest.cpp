// Data binding: bound values read through their sources with the default conversions, lazy re-reading, the
// owner's value computer, comparisons, and saving bound nodes.
#include "GraphTestSupport.h"

#include "vela/DataBinding.h"
#include "vela/NodeGraph.h"

#include <cmath>
#include <limits>

using namespace Vela;
using namespace Vela::DataBinding;

namespace
{

// Counts the recomputations it is asked for and moves values by the default rules.
class CountingComputer : public SimpleDataComputer
{
public:
    void compute(Plug*) override { ++computes; }
    void convert(Plug* source, Plug* destination) override
    {
        ++converts;
        PlugDataConverter::getDefault().convert(source, destination);
    }
    int computes = 0;
    int converts = 0;
};

class DataBindingTest : public GraphTest
{
};

TEST_F(DataBindingTest, NewNodesHoldTheirTypesDefaults)
{
    EXPECT_EQ(IntData().get(), 0);
    EXPECT_FALSE(BoolData().get());
    EXPECT_EQ(CharData().get(), 0);
    EXPECT_EQ(ShortData().get(), 0);
    EXPECT_EQ(RealData().get(), 0.0f);
    EXPECT_EQ(StringData().get(), "");
    EXPECT_EQ(Vector2Data().get(), Vector2(0, 0));
    EXPECT_EQ(Vector3Data().get(), Vector3(0, 0, 0));
    EXPECT_EQ(Vector4Data().get(), Vector4(0, 0, 0, 0));
    EXPECT_EQ(ColourValueData().get(), ColourValue(1, 1, 1, 1));
    EXPECT_EQ(QuaternionData().get(), Quaternion(1, 0, 0, 0));
    const char* names[] = {"IntData",     "BoolData",        "CharData",      "ShortData",
                           "RealData",    "StringData",      "Vector2Data",   "Vector3Data",
                           "Vector4Data", "ColourValueData", "QuaternionData"};
    for (const char* name : names)
    {
        SCOPED_TRACE(name);
        const ClassInfo* record = ClassInfo::find(TVelaName(name));
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->getParent(), &SimpleDataBase::sClassInfo);
        VelaObject* made = VelaObject::createObjectByClass(TVelaName(name), TVelaName("made"));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->getClassInfo(), record);
        EXPECT_EQ(made->getName(), TVelaName("made"));
        VelaObject::destroyObject(made);
    }
    EXPECT_EQ(SimpleDataBase::sClassInfo.getParent(), &ComputeNode::sClassInfo);
}

TEST_F(DataBindingTest, ABoundNodeFollowsItsSourceLazily)
{
    IntData a(7), b;
    b.set(3);
    EXPECT_EQ(b.get(), 3); // unbound: what was set
    CountingComputer computer;
    b.setComputer(&computer);
    a.bindTo(&b);
    EXPECT_EQ(b.get(), 7);
    EXPECT_EQ(computer.converts, 1);
    EXPECT_EQ(b.get(), 7); // clean: nothing evaluated
    EXPECT_EQ(computer.converts, 1);
    EXPECT_EQ(computer.computes, 1);
    a.set(5);
    EXPECT_EQ(b.get(), 5);
    b.set(9); // overwritten from the source at the next read
    EXPECT_EQ(b.get(), 5);
    EXPECT_TRUE(b == 5);

    // A second source replaces the first.
    IntData c(11);
    c.bindTo(&b);
    EXPECT_EQ(b.get(), 11);
    EXPECT_TRUE(a.getOutPlug()->getDestinations()->empty());

    // The source going away leaves b with its last value.
    {
        IntData gone(1);
        gone.bindTo(&b);
        EXPECT_EQ(b.get(), 1);
    }
    EXPECT_EQ(b.getInPlug()->getSource(), nullptr);
    EXPECT_EQ(b.get(), 1);
}

TEST_F(DataBindingTest, ValuesCrossTypesByTheDefaultRules)
{
    IntData number(42);
    StringData text;
    number.bindTo(&text);
    EXPECT_EQ(text.get(), "42");

    StringData word;
    word.set("abc");
    IntData parsed(5);
    word.bindTo(&parsed);
    EXPECT_EQ(parsed.get(), 0);

    Vector3Data vector(Vector3(1, 2, 3));
    RealData first;
    vector.bindTo(&first);
    EXPECT_EQ(first.get(), 1.0f);

    Vector2Data small(Vector2(1, 2));
    Vector4Data wide(Vector4(9, 9, 9, 9));
    small.bindTo(&wide);
    EXPECT_EQ(wide.get(), Vector4(1, 2, 0, 0));

    // Chains pass changes on.
    StringData last;
    text.bindTo(&last);
    number.set(8);
    EXPECT_EQ(last.get(), "8");
}

TEST_F(DataBindingTest, OnlyPlugsTheNodeMakesItselfTakeTheComputer)
{
    CountingComputer computer;
    RealData node;
    node.setComputer(&computer);
    Plug* out = node.getOutPlug();
    Plug* in = node.getInPlug(); // made earlier as the output's dependency
    EXPECT_EQ(out->getConverter(), &computer);
    EXPECT_EQ(in->getConverter(), &PlugDataConverter::getDefault());

    RealData other;
    other.setComputer(&computer);
    EXPECT_EQ(other.getInPlug()->getConverter(), &computer);
}

TEST_F(DataBindingTest, RefusedBindingLeavesTheTargetButMakesItsOutPlug)
{

    Vector3Data vector(Vector3(1, 2, 3));
    IntData target(4);
    IntData source(6);
    source.bindTo(&target);
    vector.bindTo(&target); // a vector cannot feed an int
    EXPECT_EQ(target.getInPlug()->getSource(), source.getOutPlug());
    EXPECT_EQ(target.get(), 6);
}

TEST_F(DataBindingTest, ComparisonsAreExact)
{
    RealData a(std::numeric_limits<float>::quiet_NaN()), b(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FALSE(a == b);
    StringData s("same"), t("same");
    EXPECT_TRUE(s == t);
    IntData x(1), y;
    y = x;
    EXPECT_EQ(y.get(), 1);
    y = 2;
    EXPECT_FALSE(x == y);
}

TEST_F(DataBindingTest, SavedNodesKeepValueAndBinding)
{
    IntData source(21);
    StringData target;
    source.setName(TVelaName("Source"));
    target.setName(TVelaName("Target"));
    source.bindTo(&target);
    Loaded loaded;
    ASSERT_TRUE(roundTrip([&](Stream& writer) { target.addToStream(writer, 0); }, loaded));
    auto* copy = loaded.find<StringData>("Target");
    auto* from = loaded.find<IntData>("Source");
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(from, nullptr);
    EXPECT_EQ(from->get(), 21);
    // The loaded target pulls once its out plug exists.
    copy->getOutPlug();
    EXPECT_EQ(copy->get(), "21");
    from->set(22);
    EXPECT_EQ(copy->get(), "22");
}

TEST_F(DataBindingTest, BoundValuesWorkInsideGraphs)
{
    NodeGraph graph(TVelaName("Bound"));
    auto* a = static_cast<IntData*>(graph.createNode(TVelaName("IntData"), TVelaName("a")));
    auto* b = static_cast<RealData*>(graph.createNode(TVelaName("RealData"), TVelaName("b")));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    a->set(3);
    a->bindTo(b);
    graph.addEvaluatedNode(b);
    graph.evaluate();
    EXPECT_EQ(b->getOutPlug()->getState(), Plug::CLEAN);
    EXPECT_EQ(b->get(), 3.0f);
}

} // namespace
