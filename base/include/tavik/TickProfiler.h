// The timing profiler that GlobalData keeps: slot tables, a lookup map, an output file and the measured rate
// of the processor's time-stamp counter. Nothing in the client records into it.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <unordered_map>

namespace Tavik
{

class TickProfiler
{
public:
    static constexpr size_t kSlotCount = 1000;
    static constexpr size_t kSlotSize = 64;

    // Measures the counter's rate over 100 ms.
    TickProfiler();
    ~TickProfiler();
    TickProfiler(const TickProfiler&) = delete;
    TickProfiler& operator=(const TickProfiler&) = delete;

    // Time-stamp ticks per second; 0 when the performance counter did not move during the measurement.
    uint64_t getTicksPerSecond() const { return ticksPerSecond_; }

private:
    using Slot = std::array<unsigned char, kSlotSize>;

    std::unique_ptr<Slot[]> current_;
    std::unique_ptr<Slot[]> previous_;
    std::unordered_map<uint64_t, uint32_t> index_;
    std::FILE* output_ = nullptr;
    uint64_t ticksPerSecond_ = 0;
};

} // namespace Tavik
