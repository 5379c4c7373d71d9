// Plugs and compute nodes: dirty propagation, pulled evaluation with cycles, the conversion rules, wiring by
// path, the plug setters, and saving and loading nodes with their connections.
#include "GraphTestSupport.h"

#include "vela/BasicProperties.h"
#include "vela/ComputeNode.h"
#include "vela/Exception.h"
#include "vela/MathNodes.h"
#include "vela/ObjectProperty.h"
#include "vela/PropertySet.h"
#include "vela/Quaternion.h"
#include "vela/StructProperty.h"
#include "vela/Vector2.h"

#include <cstddef>
#include <limits>

using namespace Vela;

namespace NodeTest
{

// out = inA + inB; note feeds nothing. Counts its computations.
class Probe : public ComputeNode
{
    VELA_DECLARE_CLASS()
public:
    void compute(Plug*) override
    {
        out = inA + inB;
        ++computes;
    }
    float inA = 0, inB = 0, out = 0, note = 0;
    int computes = 0;
};

// One field of each value kind, all inputs: the converter is tried between any two of them.
class Values : public ComputeNode
{
    VELA_DECLARE_CLASS()
public:
    void compute(Plug*) override {}
    bool b = false;
    int8_t c = 0;
    int16_t sh = 0;
    int32_t i = 0;
    float r = 0;
    String s;
    WString w;
    Vector2 v2;
    Vector3 v3;
    Vector4 v4;
    Quaternion q;
    VelaObject* obj = nullptr;
};

} // namespace NodeTest

VELA_IMPLEMENT_CLASS(NodeTest::Probe, "NodeTestProbe", Vela::ComputeNode);
VELA_IMPLEMENT_CLASS(NodeTest::Values, "NodeTestValues", Vela::ComputeNode);

namespace
{
using NodeTest::Probe;
using NodeTest::Values;

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
template <class P>
void add(PropertySet* set, int32_t offset, const char* name, uint32_t flags = 0)
{
    set->addProperty(new P(offset, flags, TVelaName(name), set->getClassName()));
}

class ComputeNodeTest : public GraphTest
{
protected:
    ComputeNodeTest()
    {
        auto* probe = new PropertySet(TVelaName("NodeTestProbe"), TVelaName("ComputeNode"));
        add<RealProperty>(probe, offsetof(Probe, out), "out", PF_OUTPUT);
        add<RealProperty>(probe, offsetof(Probe, inA), "inA");
        add<RealProperty>(probe, offsetof(Probe, inB), "inB");
        add<RealProperty>(probe, offsetof(Probe, note), "note");
        Property* out = probe->findOwnProperty(TVelaName("out"));
        out->addDependency(probe->findOwnProperty(TVelaName("inA")));
        out->addDependency(probe->findOwnProperty(TVelaName("inB")));
        system.registerPropertySet(probe);

        auto* values = new PropertySet(TVelaName("NodeTestValues"), TVelaName("ComputeNode"));
        add<BoolProperty>(values, offsetof(Values, b), "b");
        add<ByteProperty>(values, offsetof(Values, c), "c");
        add<ShortProperty>(values, offsetof(Values, sh), "sh");
        add<IntProperty>(values, offsetof(Values, i), "i");
        add<RealProperty>(values, offsetof(Values, r), "r");
        add<StringProperty>(values, offsetof(Values, s), "s");
        add<WideStringProperty>(values, offsetof(Values, w), "w");
        add<Vector2Property>(values, offsetof(Values, v2), "v2");
        add<Vector3Property>(values, offsetof(Values, v3), "v3");
        add<Vector4Property>(values, offsetof(Values, v4), "v4");
        add<QuaternionProperty>(values, offsetof(Values, q), "q");
        add<ObjectProperty>(values, offsetof(Values, obj), "obj");
        system.registerPropertySet(values);
        registerVelaFactory(&Probe::sClassInfo, &probeFactory);
        registerVelaFactory(&Values::sClassInfo, &valuesFactory);
    }
    ~ComputeNodeTest() override
    {
        unregisterVelaFactory(&Probe::sClassInfo);
        unregisterVelaFactory(&Values::sClassInfo);
    }

    static Plug* plug(ComputeNode& node, const char* path) { return node.getPlug(node.resolveProperty(path)); }

    TComputeNodeFactory<Probe> probeFactory;
    TComputeNodeFactory<Values> valuesFactory;
};
#pragma GCC diagnostic pop

TEST_F(ComputeNodeTest, UnnamedNodesAreNumberedAndPlugsComeOnDemand)
{
    Probe first, second;
    const String a = first.getName().toString(), b = second.getName().toString();
    ASSERT_EQ(a.rfind("ComputeNode", 0), 0u);
    EXPECT_EQ(std::stoi(b.substr(11)), std::stoi(a.substr(11)) + 1);
    EXPECT_FALSE(first.getPlugIterator().hasMoreElements());

    // The output's plug brings its dependencies' plugs first.
    Plug* out = plug(first, "out");
    ASSERT_EQ(first.getPlugs().size(), 3u);
    EXPECT_EQ(first.getPlugs()[2], out);
    EXPECT_EQ(out->getDependencies(), (std::vector<Plug*>{first.getPlugs()[0], first.getPlugs()[1]}));
    EXPECT_EQ(first.getNumOutputPlugs(), 1u);
    EXPECT_EQ(plug(first, "out"), out);
    EXPECT_EQ(out->getState(), Plug::DIRTY);
    auto it = first.getPlugIterator();
    int count = 0;
    while (it.hasMoreElements())
        it.getNext(), ++count;
    EXPECT_EQ(count, 3);
}

TEST_F(ComputeNodeTest, ABadPathThrowsAndMakesNoPlug)
{
    Probe node;
    try
    {
        Plug bad("missing", &node);
        FAIL();
    }
    catch (const ItemIdentityException& e)
    {
        EXPECT_EQ(e.getDescription(), "can't find property, wrong property path. ");
        EXPECT_EQ(e.getSource(), "Plug::Plug");
        EXPECT_EQ(e.getFile(), "velaPlug");
        EXPECT_EQ(e.getLine(), 86);
    }
    EXPECT_TRUE(node.getPlugs().empty());
}

TEST_F(ComputeNodeTest, PropagationMarksDownstreamOnceAndStopsAtUnusedInputs)
{
    Probe a, b, c;
    c.connect("inA", &b, "out");
    b.connect("inA", &a, "out");
    Plug* aOut = plug(a, "out");
    Plug* cOut = plug(c, "out");
    cOut->evaluate();
    EXPECT_EQ(aOut->getState(), Plug::CLEAN);
    EXPECT_EQ(cOut->getState(), Plug::CLEAN);

    plug(a, "inB")->setValue(2.0f);
    EXPECT_EQ(cOut->getState(), Plug::DIRTY);
    EXPECT_FALSE(cOut->evaluate());
    EXPECT_FLOAT_EQ(c.out, 2.0f);
    EXPECT_EQ(a.computes, 2);

    // A second marking of an already dirty output goes no further.
    aOut->propagate(true);
    plug(c, "inA")->propagate(false);
    aOut->propagate(true);
    EXPECT_EQ(plug(c, "inA")->getState(), Plug::CLEAN);

    // An input no output depends on is marked alone.
    c.evaluate();
    Plug* note = plug(c, "note");
    note->propagate(true);
    EXPECT_EQ(note->getState(), Plug::DIRTY);
    EXPECT_EQ(cOut->getState(), Plug::CLEAN);

    // A clean output is not computed again.
    const int before = c.computes;
    EXPECT_FALSE(cOut->evaluate());
    EXPECT_EQ(c.computes, before);
}

TEST_F(ComputeNodeTest, EvaluationThroughACycleEndsAndLeavesTheCycleDirty)
{
    Probe a, b;
    b.connect("inA", &a, "out");
    a.connect("inA", &b, "out");
    Plug* aOut = plug(a, "out");
    Plug* bOut = plug(b, "out");
    EXPECT_TRUE(ComputeNode::isDownstream(&a, "out", &a, "inA"));
    EXPECT_TRUE(aOut->evaluate());
    EXPECT_EQ(a.computes, 1);
    EXPECT_EQ(b.computes, 1);
    EXPECT_EQ(aOut->getState(), Plug::DIRTY);
    EXPECT_EQ(bOut->getState(), Plug::DIRTY);
    EXPECT_TRUE(aOut->evaluate());
    EXPECT_EQ(a.computes, 2);
    EXPECT_EQ(b.computes, 2);
    aOut->propagate(true); // terminates on the cycle
    EXPECT_FALSE(ComputeNode::isDownstream(&a, "out", &b, "note"));
}

struct ConversionCase
{
    const char* source;
    const char* sourceText;
    const char* destination;
    bool accepted;
    const char* expected; // the destination's text after the conversion
};

TEST_F(ComputeNodeTest, ConversionRules)
{
    const ConversionCase cases[] = {
        {"i", "42", "s", true, "42"},             // scalar to text
        {"s", "abc", "i", true, "0"},             // text that is no number
        {"r", "2.5", "i", true, "2"},             // through the text form
        {"b", "true", "r", true, "0"},            // "true" is no number
        {"v3", "1 2 3", "r", true, "1"},          // first component
        {"q", "4 5 6 7", "r", true, "4"},         // first component (w)
        {"v2", "1 2", "v4", true, "1 2 0 0"},     // zero-filled
        {"v4", "1 2 3 4", "v2", true, "1 2"},     // truncated
        {"v4", "1 2 3 4", "v4", true, "1 2 3 4"}, // equal types copy
        {"s", "1 2 3", "v3", true, "1 2 3"},      // any source into a vector
        {"s", "hello", "w", true, "hello"},       // same code, other representation: text
        {"obj", "", "r", false, "0"},             // object into real: refused
        {"v3", "1 2 3", "i", false, "0"},         // vector into int: refused
        {"c", "7", "sh", true, "7"},              // byte to short
    };
    for (const ConversionCase& row : cases)
    {
        SCOPED_TRACE(std::string(row.source) + " -> " + row.destination);
        Values from, to;
        Plug* source = plug(from, row.source);
        Plug* destination = plug(to, row.destination);
        source->setValueFromString(row.sourceText);
        PlugDataConverter& converter = PlugDataConverter::getDefault();
        EXPECT_EQ(converter.canConvert(source, destination), row.accepted);
        if (row.accepted)
            converter.convert(source, destination);
        EXPECT_EQ(destination->getValueAsString(), row.expected);
    }
}

TEST_F(ComputeNodeTest, ConnectingByPathAndDisconnecting)
{
    Probe first, second, target;
    plug(target, "out");
    target.connect("inA", &first, "out");
    EXPECT_TRUE(ComputeNode::isConnected(&target, "inA", &first, "out"));
    EXPECT_TRUE(ComputeNode::isDownstream(&first, "out", &target, "out"));

    // A second source replaces the first, which forgets the input.
    target.connect("inA", &second, "out");
    EXPECT_FALSE(ComputeNode::isConnected(&target, "inA", &first, "out"));
    EXPECT_TRUE(ComputeNode::isConnected(&target, "inA", &second, "out"));
    EXPECT_TRUE(plug(first, "out")->getDestinations()->empty());

    // Unknown paths and input sources change nothing.
    target.connect("inB", &first, "nothing");
    target.connect("inB", &first, "inA");
    EXPECT_EQ(plug(target, "inB")->getSource(), nullptr);

    first.inA = 3;
    plug(first, "inA")->propagate(true);
    target.connect("inB", &first, "out");
    target.evaluate();
    EXPECT_FLOAT_EQ(target.out, 3.0f);

    target.disconnect("inA");
    EXPECT_EQ(plug(target, "inA")->getSource(), nullptr);
    EXPECT_TRUE(plug(second, "out")->getDestinations()->empty());

    // An output dropping its destinations leaves them without a source and not marked.
    target.evaluate();
    plug(first, "out")->disconnect();
    EXPECT_EQ(plug(target, "inB")->getSource(), nullptr);
    EXPECT_EQ(plug(target, "inB")->getState(), Plug::CLEAN);

    // Destination upkeep is for outputs only, and removes nothing it does not hold.
    Plug* input = plug(target, "note");
    input->addDestination(plug(first, "inA"));
    EXPECT_EQ(input->getDestinations(), nullptr);
    plug(first, "out")->removeDestination(input);
    EXPECT_TRUE(plug(first, "out")->getDestinations()->empty());
}

TEST_F(ComputeNodeTest, RefusedConnectionKeepsTheOldSourceAndMarksDirty)
{
    Values holder, target;
    Probe source;
    target.connect("r", &source, "out"); // real from real
    Plug* input = plug(target, "r");
    ASSERT_EQ(input->getSource(), plug(source, "out"));
    input->propagate(false);
    // An object-reference source cannot feed a real (the plug is made by hand: the property is no output).
    Plug* objectPlug = plug(holder, "obj");
    input->connect(objectPlug);
    EXPECT_EQ(input->getSource(), plug(source, "out"));
    EXPECT_EQ(input->getState(), Plug::DIRTY);
    EXPECT_FALSE(input->tryConnect(objectPlug));
}

TEST_F(ComputeNodeTest, NodesGoingAwayLeaveNoPointersBehind)
{
    Probe target;
    {
        Probe source;
        target.connect("inA", &source, "out");
    }
    EXPECT_EQ(plug(target, "inA")->getSource(), nullptr);
    {
        Probe sink;
        sink.connect("inA", &target, "out");
    }
    EXPECT_TRUE(plug(target, "out")->getDestinations()->empty());

    // A destroyed input plug leaves its output's dependencies.
    Plug* out = plug(target, "out");
    target.destroyPlug(plug(target, "inA"));
    EXPECT_EQ(out->getDependencies().size(), 1u);
    target.inB = 4;
    out->propagate(true);
    out->evaluate();
    EXPECT_FLOAT_EQ(target.out, 4.0f);
}

struct SetterCase
{
    const char* property;
    float real;
    int whole;
    const char* afterReal;
    const char* afterInt;
};

TEST_F(ComputeNodeTest, SettersConvertByPropertyTypeAndAlwaysMarkDirty)
{
    const SetterCase cases[] = {
        {"i", 3.7f, 70000, "3", "70000"},
        {"r", 3.7f, 9, "3.7", "9"},
        {"sh", -3.7f, 70000, "-3", "4464"},
        {"c", 300.0f, 300, "44", "44"},
        {"b", 0.5f, 0, "true", "false"},
        {"s", 3.7f, 9, "", ""},
        {"i", std::numeric_limits<float>::quiet_NaN(), 1, "-2147483648", "1"},
    };
    for (const SetterCase& row : cases)
    {
        SCOPED_TRACE(row.property);
        Values node;
        Plug* p = plug(node, row.property);
        p->propagate(false);
        p->setValue(row.real);
        EXPECT_EQ(p->getValueAsString(), row.afterReal);
        EXPECT_EQ(p->getState(), Plug::DIRTY);
        p->propagate(false);
        p->setValue(row.whole);
        EXPECT_EQ(p->getValueAsString(), row.afterInt);
        EXPECT_EQ(p->getState(), Plug::DIRTY);
    }
    Values node;
    plug(node, "v3")->setValue(Vector3(1, 2, 3));
    plug(node, "v2")->setValue(Vector3(1, 2, 3)); // wrong type: unchanged
    plug(node, "v2")->setValue(Vector2(5, 6));
    plug(node, "obj")->setValue(&node);
    EXPECT_EQ(node.v3, Vector3(1, 2, 3));
    EXPECT_EQ(node.v2, Vector2(5, 6));
    EXPECT_EQ(node.obj, &node);
    node.obj = nullptr;
    plug(node, "s")->setValueFromString("12.5");
    EXPECT_EQ(plug(node, "s")->getValueAsInt(), 12);
    EXPECT_FLOAT_EQ(plug(node, "s")->getValueAsReal(), 12.5f);
    plug(node, "s")->setValueFromString("x");
    EXPECT_EQ(plug(node, "s")->getValueAsInt(), 0);
}

TEST_F(ComputeNodeTest, SavingAndLoadingKeepsInputsAndConnections)
{
    Probe upstream, node, outside;
    upstream.setName(TVelaName("Upstream"));
    node.setName(TVelaName("Node"));
    node.inB = 5;
    upstream.inA = 2;
    node.connect("inA", &upstream, "out");
    node.connect("note", &outside, "out");
    Loaded loaded;
    // Saving the node brings its sources; a source kept out of the stream is written as 0.
    ASSERT_TRUE(roundTrip(
        [&](Stream& writer)
        {
            node.addToStream(writer, 0);
            writer.getObjectList().erase(writer.getObjectList().begin() + 2); // "outside"
        },
        loaded));
    ASSERT_EQ(loaded.objects.size(), 2u);
    auto* copy = loaded.find<Probe>("Node");
    auto* source = loaded.find<Probe>("Upstream");
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(source, nullptr);
    EXPECT_FLOAT_EQ(copy->inB, 5.0f);
    EXPECT_TRUE(ComputeNode::isConnected(copy, "inA", source, "out"));
    EXPECT_FALSE(copy->hasPlug(copy->resolveProperty("note")) && plug(*copy, "note")->getSource());
    plug(*copy, "out")->evaluate();
    EXPECT_FLOAT_EQ(copy->out, 7.0f);
}

TEST_F(ComputeNodeTest, ClassCastFollowsTheClassChain)
{
    AddNode node;
    VelaObject plain;
    EXPECT_EQ(classCast<ComputeNode>(static_cast<VelaObject*>(&node)), &node);
    EXPECT_EQ(classCast<ComputeNode>(&plain), nullptr);
    EXPECT_EQ(classCast<ComputeNode>(static_cast<VelaObject*>(nullptr)), nullptr);
}

} // namespace
