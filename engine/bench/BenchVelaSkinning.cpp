// Software skinning of 10,000 vertices with four weights and normals, plain and SSE (goal: under 100 us with
// SSE, twice as fast as the plain form).
#include "vela/OptimisedUtil.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

using namespace Vela;

namespace
{

struct SkinData
{
    static constexpr size_t kVertices = 10000;
    static constexpr size_t kWeights = 4;

    SkinData()
        : pos(kVertices * 3), norm(kVertices * 3), outPos(kVertices * 3), outNorm(kVertices * 3),
          weights(kVertices * kWeights), indices(kVertices * kWeights)
    {
        std::mt19937 rng(1);
        std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
        for (Matrix4& m : matrices)
        {
            Quaternion q(unit(rng), unit(rng), unit(rng), unit(rng));
            q.normalise();
            m.makeTransform(Vector3(unit(rng), unit(rng), unit(rng)), Vector3(1, 1, 1), q);
        }
        for (size_t i = 0; i < 32; ++i)
            pointers[i] = &matrices[i];
        for (float& f : pos)
            f = unit(rng) * 10;
        for (float& f : norm)
            f = unit(rng);
        for (size_t v = 0; v < kVertices; ++v)
            for (size_t w = 0; w < kWeights; ++w)
            {
                weights[v * kWeights + w] = 0.25f;
                indices[v * kWeights + w] = (unsigned char)(rng() % 32);
            }
    }

    void run(OptimisedUtil* util)
    {
        util->skinVertices(pos.data(), outPos.data(), norm.data(), outNorm.data(), weights.data(), indices.data(),
                           pointers, 12, 12, 12, 12, kWeights * 4, kWeights, kWeights, kVertices);
    }

    alignas(16) Matrix4 matrices[32];
    const Matrix4* pointers[32];
    std::vector<float> pos, norm, outPos, outNorm, weights;
    std::vector<unsigned char> indices;
};

void skinGeneral(benchmark::State& state)
{
    SkinData data;
    for (auto _ : state)
    {
        data.run(OptimisedUtil::general());
        benchmark::DoNotOptimize(data.outPos.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations() * SkinData::kVertices));
}
BENCHMARK(skinGeneral)->Unit(benchmark::kMicrosecond);

void skinSSE(benchmark::State& state)
{
    OptimisedUtil* sse = OptimisedUtil::sse();
    if (!sse)
    {
        state.SkipWithError("no SSE form on this processor");
        return;
    }
    SkinData data;
    for (auto _ : state)
    {
        data.run(sse);
        benchmark::DoNotOptimize(data.outPos.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations() * SkinData::kVertices));
}
BENCHMARK(skinSSE)->Unit(benchmark::kMicrosecond);

} // namespace
