// Pixel conversion throughput for the common pairs (goal: A8R8G8B8 <-> R8G8B8 at 1 GB/s or more, counted in
// source bytes) and DXT1 decoding into A8R8G8B8.
#include "vela/DDSCodec.h"
#include "vela/Image.h"
#include "vela/PixelFormat.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace
{

using namespace Vela;

constexpr uint32_t kSide = 1024;

void convert(benchmark::State& state, PixelFormat from, PixelFormat to)
{
    const size_t pixels = size_t(kSide) * kSide;
    std::vector<uint8_t> src(pixels * PixelUtil::getNumElemBytes(from)), dst(pixels * PixelUtil::getNumElemBytes(to));
    for (size_t i = 0; i < src.size(); ++i)
        src[i] = uint8_t(i * 31);
    const PixelBox in(kSide, kSide, 1, from, src.data()), out(kSide, kSide, 1, to, dst.data());
    for (auto _ : state)
    {
        PixelUtil::bulkPixelConversion(in, out);
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(src.size()));
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(pixels));
}

BENCHMARK_CAPTURE(convert, A8R8G8B8_to_R8G8B8, PF_A8R8G8B8, PF_R8G8B8);
BENCHMARK_CAPTURE(convert, R8G8B8_to_A8R8G8B8, PF_R8G8B8, PF_A8R8G8B8);
BENCHMARK_CAPTURE(convert, A8R8G8B8_to_A8B8G8R8, PF_A8R8G8B8, PF_A8B8G8R8);
BENCHMARK_CAPTURE(convert, X8R8G8B8_to_R8G8B8, PF_X8R8G8B8, PF_R8G8B8);
BENCHMARK_CAPTURE(convert, L8_to_A8R8G8B8, PF_L8, PF_A8R8G8B8);
BENCHMARK_CAPTURE(convert, A8R8G8B8_copy, PF_A8R8G8B8, PF_A8R8G8B8);
// Pairs without a dedicated routine go through floats.
BENCHMARK_CAPTURE(convert, R5G6B5_to_A8R8G8B8_general, PF_R5G6B5, PF_A8R8G8B8);

// A DXT1 file of kSide x kSide decoded into A8R8G8B8.
void BM_DXT1Decode(benchmark::State& state)
{
    const size_t blocks = size_t(kSide / 4) * (kSide / 4);
    std::vector<uint8_t> file(128 + blocks * 8);
    const uint32_t header[32] = {0x20534444, 124, 0x1007, kSide, kSide, 0,          0, 0, 0, 0, 0, 0,      0, 0, 0, 0,
                                 0,          0,   0,      32,    4,     0x31545844, 0, 0, 0, 0, 0, 0x1000, 0, 0, 0, 0};
    std::memcpy(file.data(), header, sizeof header);
    for (size_t i = 128; i < file.size(); ++i)
        file[i] = uint8_t(i * 131 + (i >> 7));
    DDSCodec codec;
    for (auto _ : state)
    {
        DataStreamPtr stream(new MemoryDataStream(file.data(), file.size(), false));
        Codec::DecodeResult result = codec.decode(stream, true);
        benchmark::DoNotOptimize(result.first->getPtr());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kSide * kSide);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kSide) * kSide * 4);
}
BENCHMARK(BM_DXT1Decode);

} // namespace
