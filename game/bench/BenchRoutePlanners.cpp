// Long paths on a 512 x 512 grid with walls and gaps: the hierarchical planner (goal: median under 1 ms) and,
// beside it, the plain grid planner without a step limit.
#include "../tests/support/HpaNodeData.h"

#include "game/routeplan/CRoutePlanerT.h"
#include "game/routeplan/HpaRoutePlanerT.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{

constexpr int kSize = 512;

struct Fixture
{
    SceneGird grid;
    HpaRoutePlanerT<SceneGird> hpa;
    CRoutePlanerT<SceneGird> plain;
    std::vector<std::pair<Lindra::Point, Lindra::Point>> pairs;

    Fixture()
    {
        std::vector<uint32_t> cells(static_cast<size_t>(kSize) * kSize, 0x001);
        auto block = [&](int x, int y) { cells[static_cast<size_t>(x) + static_cast<size_t>(y) * kSize] = 0x011; };
        // Walls every 64 columns and every 96 rows, each with a few gaps of 6 cells.
        for (int x = 64; x < kSize; x += 64)
            for (int y = 0; y < kSize; ++y)
                if ((y + x * 3) % 128 >= 6)
                    block(x, y);
        for (int y = 96; y < kSize; y += 96)
            for (int x = 0; x < kSize; ++x)
                if ((x + y * 5) % 160 >= 6)
                    block(x, y);
        // Scattered pillars.
        uint32_t seed = 12345;
        auto next = [&] { return seed = seed * 1103515245u + 12345u; };
        for (int i = 0; i < 3000; ++i)
        {
            const int x = static_cast<int>(next() >> 8) % kSize;
            const int y = static_cast<int>(next() >> 8) % kSize;
            block(x, y);
        }
        grid.assign(kSize, kSize, cells);
        plain.init(grid);
        hpa.load(grid, "");
        const std::string data = hpadata::build(grid);
        hpa.readNodeData(reinterpret_cast<const unsigned char*>(data.data()), data.size());
        while (pairs.size() < 64)
        {
            const Lindra::Point a{static_cast<int>(next() >> 8) % kSize, static_cast<int>(next() >> 8) % kSize};
            const Lindra::Point b{static_cast<int>(next() >> 8) % kSize, static_cast<int>(next() >> 8) % kSize};
            if (grid.isBlocked(a.x, a.y) || grid.isBlocked(b.x, b.y) || std::hypot(a.x - b.x, a.y - b.y) < 200)
                continue;
            std::vector<Lindra::Point> path;
            bool cut = false;
            if (hpa.findPath(a.x, a.y, b.x, b.y, path, 0, 1, false, cut))
                pairs.emplace_back(a, b);
        }
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

template <class Planner>
void run(benchmark::State& state, Planner& planner)
{
    Fixture& f = fixture();
    size_t i = 0;
    std::vector<Lindra::Point> path;
    for (auto _ : state)
    {
        const auto& [a, b] = f.pairs[i++ % f.pairs.size()];
        path.clear();
        bool cut = false;
        benchmark::DoNotOptimize(planner.findPath(a.x, a.y, b.x, b.y, path, 0, 1, false, cut));
    }
}

void BM_HierarchicalPlanner512(benchmark::State& state)
{
    run(state, fixture().hpa);
}

void BM_GridPlanner512(benchmark::State& state)
{
    run(state, fixture().plain);
}

} // namespace

BENCHMARK(BM_HierarchicalPlanner512)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_GridPlanner512)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
