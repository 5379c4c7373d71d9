// Interned names: looking up texts already in the table (on one and on four threads, and against the table's
// size), adding new ones, converting back and comparing.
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

// The table only grows and is shared by every benchmark of this program, so the costs that depend on its size
// are taken at fixed sizes: the table is first filled to the size (in ascending order, so no run sees more than
// a few thousand names above its size), then the run looks up or adds texts.
constexpr int64_t TableSizes[] = {10000, 100000, 1000000};

// Names of the form "Sized/<n>_mesh" up to the wanted table size.
const std::vector<std::string>& fillTableTo(size_t size)
{
    static std::vector<std::string> texts;
    while (Vela::VelaNameGlobalData::get().getNameCount() < size)
    {
        texts.push_back("Sized/" + std::to_string(texts.size() * 2654435761u % 100000007) + "_mesh");
        Vela::TVelaName name(texts.back());
    }
    return texts;
}

void BM_LookupAtTableSize(benchmark::State& state)
{
    const std::vector<std::string>& texts = fillTableTo(size_t(state.range(0)));
    uint32_t pick = 12345;
    for (auto _ : state)
    {
        pick = pick * 1103515245u + 12345u;
        Vela::TVelaName name(texts[(pick >> 8) % texts.size()]);
        benchmark::DoNotOptimize(name);
    }
}

// Each run adds 2,000 texts that no earlier run made.
void BM_InternNewAtTableSize(benchmark::State& state)
{
    fillTableTo(size_t(state.range(0)));
    static int round = 0;
    const std::vector<std::string> texts = makeTexts(2000, ("Fresh" + std::to_string(round++) + "/").c_str());
    size_t i = 0;
    for (auto _ : state)
    {
        Vela::TVelaName name(texts[i++]);
        benchmark::DoNotOptimize(name);
    }
}
// Registered size by size, so that both run before the table grows to the next size.
BENCHMARK(BM_LookupAtTableSize)->Arg(TableSizes[0]);
BENCHMARK(BM_InternNewAtTableSize)->Arg(TableSizes[0])->Iterations(2000);
BENCHMARK(BM_LookupAtTableSize)->Arg(TableSizes[1]);
BENCHMARK(BM_InternNewAtTableSize)->Arg(TableSizes[1])->Iterations(2000);
BENCHMARK(BM_LookupAtTableSize)->Arg(TableSizes[2]);
BENCHMARK(BM_InternNewAtTableSize)->Arg(TableSizes[2])->Iterations(2000);

} // namespace
