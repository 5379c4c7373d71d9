// Writing and reading a 40-field packet, and one field read (goal: under 5 ns).
#include "tavik/Streambuffer.h"

#include <benchmark/benchmark.h>

#include <cstdint>

using namespace Tavik;

namespace
{

struct Packet
{
    uint8_t u8[10];
    uint16_t u16[10];
    int32_t i32[10];
    int64_t i64[5];
    float f[3];
    double d[2];
};

Packet samplePacket()
{
    Packet p{};
    for (int i = 0; i < 10; ++i)
    {
        p.u8[i] = static_cast<uint8_t>(i);
        p.u16[i] = static_cast<uint16_t>(i * 300);
        p.i32[i] = i * 100000;
    }
    for (int i = 0; i < 5; ++i)
        p.i64[i] = int64_t{i} << 40;
    for (int i = 0; i < 3; ++i)
        p.f[i] = static_cast<float>(i) * 0.5f;
    p.d[0] = 1.25;
    p.d[1] = -3.5;
    return p;
}

void writePacket(oStreambuffer& out, const Packet& p)
{
    for (uint8_t v : p.u8)
        out << v;
    for (uint16_t v : p.u16)
        out << v;
    for (int32_t v : p.i32)
        out << v;
    for (int64_t v : p.i64)
        out << v;
    for (float v : p.f)
        out << v;
    for (double v : p.d)
        out << v;
}

void readPacket(iStreambuffer& in, Packet& p)
{
    for (uint8_t& v : p.u8)
        in >> v;
    for (uint16_t& v : p.u16)
        in >> v;
    for (int32_t& v : p.i32)
        in >> v;
    for (int64_t& v : p.i64)
        in >> v;
    for (float& v : p.f)
        in >> v;
    for (double& v : p.d)
        in >> v;
}

void BM_Write40Fields(benchmark::State& state)
{
    const Packet p = samplePacket();
    for (auto _ : state)
    {
        oStreambufferT<256> out;
        writePacket(out, p);
        benchmark::DoNotOptimize(out.getBuffer());
        benchmark::DoNotOptimize(out.getLength());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 40);
}
BENCHMARK(BM_Write40Fields);

void BM_Read40Fields(benchmark::State& state)
{
    oStreambufferT<256> out;
    writePacket(out, samplePacket());
    Packet p{};
    for (auto _ : state)
    {
        iStreambuffer in(out.getBuffer(), out.getLength());
        benchmark::DoNotOptimize(in);
        readPacket(in, p);
        benchmark::DoNotOptimize(p);
        benchmark::DoNotOptimize(in.getState());
    }
    state.SetItemsProcessed(state.iterations() * 40);
}
BENCHMARK(BM_Read40Fields);

void BM_ReadOneField(benchmark::State& state)
{
    const uint8_t data[4] = {1, 2, 3, 4};
    for (auto _ : state)
    {
        iStreambuffer in(data, sizeof data);
        benchmark::DoNotOptimize(in);
        int32_t value = 0;
        in >> value;
        benchmark::DoNotOptimize(value);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReadOneField);

} // namespace
