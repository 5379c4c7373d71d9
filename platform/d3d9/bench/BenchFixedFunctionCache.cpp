// The fixed-function variant cache: hashing and finding a program by its key, as a draw after a state change
// does.
#include "ffp/FixedFunction.h"
#include "ffp/ProgramCache.h"

#include <benchmark/benchmark.h>

#include <unordered_map>
#include <vector>

namespace
{

using namespace plat::d3d9;

std::vector<FragmentKey> fragmentKeys(size_t n)
{
    std::vector<FragmentKey> keys(n);
    for (size_t i = 0; i < n; ++i)
    {
        keys[i].stage[0].colourOp = uint8_t(2 + i % 24);
        keys[i].stage[0].colourArg[1] = uint8_t(i % 7);
        keys[i].stage[1].colourOp = uint8_t(1 + (i / 24) % 26);
        keys[i].fog = uint8_t(i % 5);
        keys[i].alphaFunc = uint8_t(i % 9);
    }
    return keys;
}

// Lookups in a cache of keys.size() variants, as the layer's program cache makes them.
template <class Key>
void lookUp(benchmark::State& state, const std::vector<Key>& keys)
{
    std::unordered_map<Key, Program, KeyHash<Key>, KeyEqual<Key>> cache;
    for (size_t i = 0; i < keys.size(); ++i)
        cache.emplace(keys[i], Program{GLuint(i + 1), 0});
    size_t i = 0;
    for (auto _ : state)
    {
        auto it = cache.find(keys[i++ % keys.size()]);
        benchmark::DoNotOptimize(it->second.name);
    }
}

void FragmentVariantLookup(benchmark::State& state)
{
    lookUp(state, fragmentKeys(size_t(state.range(0))));
}
BENCHMARK(FragmentVariantLookup)->Arg(16)->Arg(256);

void VertexVariantLookup(benchmark::State& state)
{
    std::vector<VertexKey> keys(size_t(state.range(0)));
    for (size_t i = 0; i < keys.size(); ++i)
    {
        keys[i].lighting = uint8_t(i & 1);
        keys[i].lightType[0] = uint8_t(1 + i % 3);
        keys[i].stages = uint8_t(i % 4);
        keys[i].fog = uint8_t(i % 6);
    }
    lookUp(state, keys);
}
BENCHMARK(VertexVariantLookup)->Arg(16)->Arg(256);

void GenerateFragmentProgram(benchmark::State& state)
{
    const auto keys = fragmentKeys(64);
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(generateFragmentProgram(keys[i++ % keys.size()]));
}
BENCHMARK(GenerateFragmentProgram);

} // namespace
