// The math nodes, made by class name with their registered property tables: one row per node, then the
// nodes that keep state between passes (delay windows, interpolation, relay switches, the timer).
#include "GraphTestSupport.h"

#include "vela/MathNodes.h"
#include "vela/Property.h"
#include "vela/PropertySet.h"

#include "plat/clock.h"

#include <memory>
#include <utility>
#include <vector>

using namespace Vela;

namespace
{

struct NodeDeleter
{
    void operator()(VelaObject* object) const { VelaObject::destroyObject(object); }
};
using NodePtr = std::unique_ptr<ComputeNode, NodeDeleter>;

class MathNodesTest : public GraphTest
{
protected:
    static void SetUpTestSuite()
    {
        // The nodes' clock starts at its first reading; every test of this program steps it by hand.
        static plat::ManualClock clock(1000);
        plat::setClock(&clock);
        manual = &clock;
        getComputeNodeSeconds();
    }

    static NodePtr make(const char* className)
    {
        VelaObject* object = VelaObject::createObjectByClass(TVelaName(className), TVelaName("node"));
        return NodePtr(classCast<ComputeNode>(object));
    }
    static Plug* plug(ComputeNode& node, const char* path) { return node.getPlug(node.resolveProperty(path)); }
    static void set(ComputeNode& node, const char* path, const char* text)
    {
        plug(node, path)->setValueFromString(text);
    }
    // Makes the output evaluate again and answers its text.
    static std::string pull(ComputeNode& node)
    {
        Plug* out = plug(node, "out");
        out->propagate(true);
        out->evaluate();
        return out->getValueAsString();
    }
    // Seconds on the nodes' clock from the first reading of this program.
    static void at(float seconds) { manual->setMilliseconds(1000 + uint64_t(seconds * 1000)); }

    static plat::ManualClock* manual;
};

plat::ManualClock* MathNodesTest::manual = nullptr;

struct NodeCase
{
    const char* className;
    std::vector<std::pair<const char*, const char*>> inputs;
    const char* out;
};

TEST_F(MathNodesTest, EachNodeComputesItsOutput)
{
    const NodeCase cases[] = {
        {"AddNode", {{"input1", "1.5"}, {"input2", "2"}}, "3.5"},
        {"MultiplyNode", {{"input1", "1.5"}, {"input2", "4"}}, "6"},
        {"RemainderNode", {{"dividend", "-7"}, {"divisor", "3"}}, "-1"},
        {"RemainderNode", {{"dividend", "7"}, {"divisor", "0"}}, "0"},
        {"RemainderNode", {{"dividend", "-2147483648"}, {"divisor", "-1"}}, "0"},
        {"ClampNode",
         {{"InRangeLow", "10"}, {"InRangeHigh", "20"}, {"OutRangeLow", "0"}, {"OutRangeHigh", "100"}, {"Input", "25"}},
         "150"},
        {"ClampNode", {{"InRangeLow", "10"}, {"InRangeHigh", "20"}, {"OutRangeHigh", "100"}, {"Input", "5"}}, "0"},
        {"ClampNode", {{"InRangeLow", "10"}, {"InRangeHigh", "10"}, {"OutRangeHigh", "100"}, {"Input", "15"}}, "0"},
        {"ClampNode", {{"InRangeLow", "0"}, {"InRangeHigh", "4"}, {"OutRangeHigh", "8"}, {"Input", "9"}}, "8"},
        {"SwitchNode", {{"input3", "3"}, {"index", "2"}}, "3"},
        {"SwitchNode", {{"input8", "8"}, {"index", "9"}}, "8"},
        {"SwitchNode", {{"input1", "1"}, {"index", "-2"}}, "1"},
        {"DelayNode", {{"input", "5"}}, "5"},
        {"InterpolationNode", {{"in", "4"}, {"speed", "0.5"}}, "4"},
        {"AbsNode", {{"in", "-2.5"}}, "2.5"},
        {"GetComponentNode", {{"in", "1 2 3 4"}, {"idx", "2"}}, "3"},
        {"GetComponentNode", {{"in", "1 2 3 4"}, {"idx", "4"}}, "0"},
        {"ConstructVector", {{"in1", "1"}, {"in2", "2"}, {"in3", "3"}, {"in4", "4"}}, "1 2 3 4"},
        {"SinNode", {{"inRadian", "0.5"}}, "0.479426"},
        {"SinNode", {{"inRadian", "0.5"}, {"Factor", "2"}, {"Offset", "1"}}, "1.95885"},
        {"RelayNode", {{"OnButton", "1"}, {"OffButton", "0"}, {"SwitchType", "拨动开关"}}, "1"},
        {"RelayNode", {{"OnButton", "1"}, {"SwitchType", "双按钮开关"}}, "0"}, // OffButton starts pressed: off wins
        {"VectorAddNode", {{"input1", "1 2 3 4"}, {"input2", "1 1 1 1"}}, "2 3 4 5"},
        {"VectorMultiplyNode", {{"input1", "1 2 3 4"}, {"input2", "2"}}, "2 4 6 8"},
        {"VectorLengthNode", {{"in", "3 4 0"}}, "5"},
        {"DotProductNode", {{"input1", "1 2 3 4"}, {"input2", "1 1 1 1"}}, "10"},
        {"ReverseVectorNode", {{"in", "1 -2 3 4"}}, "-1 2 -3 -4"},
        {"InterpolationVectorNode", {{"in", "1 2 3 4"}, {"speed", "0.5"}}, "1 2 3 4"},
    };
    for (const NodeCase& row : cases)
    {
        SCOPED_TRACE(row.className);
        NodePtr node = make(row.className);
        ASSERT_NE(node, nullptr);
        for (const auto& [path, text] : row.inputs)
            set(*node, path, text);
        EXPECT_EQ(pull(*node), row.out);
    }
}

TEST_F(MathNodesTest, TablesListOutputsFirstFedByEveryInput)
{
    NodePtr clamp = make("ClampNode");
    const std::vector<Property*>& properties = clamp->getPropertySet()->getProperties();
    ASSERT_EQ(properties.size(), 6u);
    EXPECT_EQ(properties[0]->getName(), TVelaName("out"));
    EXPECT_TRUE(properties[0]->hasFlag(PF_OUTPUT));
    EXPECT_EQ(properties[0]->getDependencies(), std::vector<Property*>(properties.begin() + 1, properties.end()));
    EXPECT_EQ(properties[1]->getName(), TVelaName("InRangeHigh"));

    NodePtr relay = make("RelayNode");
    EXPECT_EQ(plug(*relay, "SwitchType")->getValueAsString(), "薄膜开关");
    EXPECT_EQ(plug(*relay, "OffButton")->getValueAsString(), "1");
    NodePtr sine = make("SinNode");
    EXPECT_EQ(plug(*sine, "Factor")->getValueAsString(), "1");

    // The switch writes its clamped index back.
    NodePtr choice = make("SwitchNode");
    set(*choice, "index", "9");
    pull(*choice);
    EXPECT_EQ(plug(*choice, "index")->getValueAsString(), "7");
}

TEST_F(MathNodesTest, ARisingEdgeOpensAWindowAfterTheDelay)
{
    at(0);
    NodePtr delay = make("DelayNode");
    set(*delay, "delay", "1");
    set(*delay, "extend", "2");
    set(*delay, "input", "1");
    EXPECT_EQ(pull(*delay), "0");
    set(*delay, "input", "0");
    const std::pair<float, const char*> steps[] = {{0.5f, "0"}, {1.0f, "1"}, {2.0f, "1"},
                                                   {3.0f, "1"}, {3.5f, "0"}, {4.0f, "0"}};
    for (const auto& [seconds, out] : steps)
    {
        SCOPED_TRACE(seconds);
        at(seconds);
        EXPECT_EQ(pull(*delay), out);
    }

    // An input held on pushes its window's end.
    set(*delay, "input", "1"); // at 4: window [5, 7]
    pull(*delay);
    at(6);
    EXPECT_EQ(pull(*delay), "1"); // the end moves to 9
    at(8.5f);
    EXPECT_EQ(pull(*delay), "1");
}

TEST_F(MathNodesTest, InterpolationHalvesTheDistanceUntilItSnaps)
{
    NodePtr node = make("InterpolationNode");
    set(*node, "speed", "0.5");
    EXPECT_EQ(pull(*node), "0"); // first use: takes the input
    set(*node, "in", "1");
    Plug* out = plug(*node, "out");
    const float expected[] = {0.5f, 0.75f, 0.875f};
    for (float value : expected)
    {
        out->evaluate();
        EXPECT_FLOAT_EQ(out->getValueAsReal(), value);
        EXPECT_EQ(out->getState(), Plug::DIRTY); // goes on next pass
    }
    int passes = 0;
    while (out->getState() == Plug::DIRTY && passes++ < 100)
        out->evaluate();
    EXPECT_LT(passes, 30);
    EXPECT_EQ(out->getValueAsString(), "1");

    NodePtr vector = make("InterpolationVectorNode");
    set(*vector, "speed", "0.5");
    pull(*vector);
    set(*vector, "in", "1 1 1 1");
    Plug* vectorOut = plug(*vector, "out");
    vectorOut->evaluate();
    EXPECT_EQ(vectorOut->getValueAsString(), "0.5 0.5 0.5 0.5");
    passes = 0;
    while (vectorOut->getState() == Plug::DIRTY && passes++ < 100)
        vectorOut->evaluate();
    EXPECT_LT(passes, 12);
    EXPECT_EQ(vectorOut->getValueAsString(), "1 1 1 1");
}

TEST_F(MathNodesTest, ARelayOfKindZeroTogglesOnPresses)
{
    NodePtr relay = make("RelayNode");
    const std::pair<const char*, const char*> presses[] = {{"1", "1"}, {"1", "1"}, {"0", "1"}, {"1", "0"}};
    for (const auto& [button, out] : presses)
    {
        set(*relay, "OnButton", button);
        EXPECT_EQ(pull(*relay), out);
    }
    // A kind without a meaning changes nothing.
    plug(*relay, "SwitchType")->setValue(5);
    set(*relay, "OnButton", "0");
    set(*relay, "OnButton", "1");
    EXPECT_EQ(pull(*relay), "0");
}

TEST_F(MathNodesTest, TheTimerReadsTheClockOnEveryPass)
{
    at(2);
    NodePtr timer = make("TimerNode");
    Plug* out = plug(*timer, "out");
    out->evaluate();
    EXPECT_FLOAT_EQ(out->getValueAsReal(), 2.0f);
    EXPECT_EQ(out->getState(), Plug::DIRTY);
    at(2.25f);
    out->evaluate();
    EXPECT_FLOAT_EQ(out->getValueAsReal(), 2.25f);
}

} // namespace
