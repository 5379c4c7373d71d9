// Code page 936 conversion throughput on mixed Chinese and ASCII text, and the cost of one log header.
#include "plat/text.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{

std::string mixedGbk()
{
    std::string s;
    while (s.size() < 4096)
        s += "CDriverFrame::init 收到非法数据 packet=1024, 玩家[张三]进入场景 (x=12,y=34); ";
    return s;
}

void BM_GbkToWide(benchmark::State& state)
{
    const std::string text = mixedGbk();
    std::u16string out = plat::gbkToWide(text); // builds the tables outside the timed loop
    for (auto _ : state)
    {
        int n = plat::multiByteToWideChar(plat::CP_ACP, 0, text.data(), int(text.size()), out.data(), int(out.size()));
        benchmark::DoNotOptimize(n);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_GbkToWide);

void BM_WideToGbk(benchmark::State& state)
{
    const std::u16string wide = plat::gbkToWide(mixedGbk());
    std::string out(wide.size() * 2, '\0');
    for (auto _ : state)
    {
        int n = plat::wideCharToMultiByte(plat::CP_ACP, 0, wide.data(), int(wide.size()), out.data(), int(out.size()),
                                          nullptr, nullptr);
        benchmark::DoNotOptimize(n);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(wide.size() * 2));
}
BENCHMARK(BM_WideToGbk);

void BM_GbkToUtf8(benchmark::State& state)
{
    const std::string text = mixedGbk();
    benchmark::DoNotOptimize(plat::gbkToUtf8(text));
    for (auto _ : state)
        benchmark::DoNotOptimize(plat::gbkToUtf8(text));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_GbkToUtf8);

void BM_LogHeader(benchmark::State& state)
{
    char buf[4096];
    for (auto _ : state)
    {
        int n = plat::snprintf(buf, 4094, "%c|%s|%s|%s|%d|%lx|", 'D', "0101 12:00:00.000", "FCL", "DriverFrame.cpp",
                               1234, uint32_t(0x1a2b));
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_LogHeader);

} // namespace
