// Interned names: looking up texts already in the table, adding new ones, converting back and comparing.
#include "vela/VelaName.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace
{

std::vector<std::string> makeTexts(size_t count, const char* prefix)
{
    std::vector<std::string> texts;
    for (size_t i = 0; i < count; ++i)
        texts.push_back(std::string(prefix) + std::to_string(i * 2654435761u % 1000003) + "_mesh");
    return texts;
}

// The goal: under 50 ns for a text already interned.
void BM_LookupExisting(benchmark::State& state)
{
    std::vector<std::string> texts = makeTexts(4096, "Scene/Object");
    for (const std::string& t : texts)
        Vela::TVelaName name(t);
    size_t i = 0;
    for (auto _ : state)
    {
        Vela::TVelaName name(texts[i++ & 4095]);
        benchmark::DoNotOptimize(name);
    }
}
BENCHMARK(BM_LookupExisting);

void BM_LookupExistingWithNumber(benchmark::State& state)
{
    for (auto _ : state)
    {
        Vela::TVelaName name("Entity1234");
        benchmark::DoNotOptimize(name);
    }
}
BENCHMARK(BM_LookupExistingWithNumber);

void BM_FindMissing(benchmark::State& state)
{
    for (auto _ : state)
    {
        Vela::TVelaName name("NotInTheTableAtAll", Vela::NAME_FIND);
        benchmark::DoNotOptimize(name);
    }
}
BENCHMARK(BM_FindMissing);

void BM_InternNew(benchmark::State& state)
{
    static int round = 0;
    std::vector<std::string> texts =
        makeTexts(size_t(state.max_iterations), ("Fresh" + std::to_string(round++) + "/").c_str());
    size_t i = 0;
    for (auto _ : state)
    {
        Vela::TVelaName name(texts[i++]);
        benchmark::DoNotOptimize(name);
    }
}
BENCHMARK(BM_InternNew)->Iterations(100000);

void BM_ToString(benchmark::State& state)
{
    Vela::TVelaName name("Entity42");
    for (auto _ : state)
        benchmark::DoNotOptimize(name.toString());
}
BENCHMARK(BM_ToString);

void BM_Compare(benchmark::State& state)
{
    Vela::TVelaName a("Entity42"), b("Entity43");
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(a == b);
        benchmark::DoNotOptimize(a < b);
    }
}
BENCHMARK(BM_Compare);

void BM_LookupThreads(benchmark::State& state)
{
    static std::vector<std::string> texts = makeTexts(1024, "Threaded/");
    if (state.thread_index() == 0)
        for (const std::string& t : texts)
            Vela::TVelaName name(t);
    size_t i = size_t(state.thread_index()) * 17;
    for (auto _ : state)
    {
        Vela::TVelaName name(texts[i++ & 1023]);
        benchmark::DoNotOptimize(name);
    }
}
BENCHMARK(BM_LookupThreads)->Threads(1)->Threads(4);

} // namespace
