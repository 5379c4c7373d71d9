// Node evaluation costs: a clean bound value read (the GUI's common case), a read after its source changed,
// and a chain of math nodes pulled through a graph after its first input changed.
#include "vela/ComputeNodeClasses.h"
#include "vela/ComputeNodeManager.h"
#include "vela/DataBinding.h"
#include "vela/MathNodes.h"
#include "vela/NodeGraph.h"
#include "vela/PropertySystem.h"

#include <benchmark/benchmark.h>

using namespace Vela;

namespace
{
struct Classes
{
    Classes() { registerComputeNodeClasses(); }
    ~Classes() { unregisterComputeNodeClasses(); }
    PropertySystem system;
};

void BM_BoundReadClean(benchmark::State& state)
{
    Classes classes;
    DataBinding::IntData source(5);
    DataBinding::StringData target;
    source.bindTo(&target);
    target.get();
    for (auto _ : state)
        benchmark::DoNotOptimize(target.get().size());
}
BENCHMARK(BM_BoundReadClean);

void BM_BoundReadAfterSet(benchmark::State& state)
{
    Classes classes;
    DataBinding::RealData source(1);
    DataBinding::RealData target;
    source.bindTo(&target);
    float value = 0;
    for (auto _ : state)
    {
        source.set(value += 1);
        benchmark::DoNotOptimize(target.get());
    }
}
BENCHMARK(BM_BoundReadAfterSet);

void BM_GraphChain(benchmark::State& state)
{
    Classes classes;
    ComputeNodeManager registry;
    NodeGraph graph(TVelaName("Chain"));
    const int length = int(state.range(0));
    ComputeNode* previous = graph.createNode(TVelaName("AddNode"), TVelaName("n0"));
    ComputeNode* first = previous;
    for (int i = 1; i < length; ++i)
    {
        ComputeNode* node = graph.createNode(TVelaName("AddNode"), TVelaName("n", i, NAME_ADD));
        node->connect("input1", previous, "out");
        previous = node;
    }
    previous->getPlug(previous->resolveProperty("out"));
    graph.addEvaluatedNode(previous);
    Plug* input = first->getPlug(first->resolveProperty("input2"));
    float value = 0;
    for (auto _ : state)
    {
        input->setValue(value += 1);
        graph.evaluate();
    }
    state.SetItemsProcessed(state.iterations() * length);
}
BENCHMARK(BM_GraphChain)->Arg(100);
} // namespace
