// The engine's clock: wall time from the platform's high-resolution counter, processor time from the C
// library clock.
#pragma once

#include <cstdint>
#include <ctime>

namespace Vela
{

class Timer
{
public:
    Timer() { reset(); }

    // Reads the clock, the counter frequency and the counter.
    void reset();
    // Milliseconds since the reset; the counter frequency is read again every 200 queries.
    uint32_t getMilliseconds();
    uint64_t getMicroseconds() const;
    // Processor time since the reset.
    uint64_t getMillisecondsCPU() const;
    uint64_t getMicrosecondsCPU() const;

    // Millisecond queries since the frequency was last read.
    unsigned getQueryCount() const { return queryCount; }

private:
    int64_t counterNow() const;

    std::clock_t startClock = 0;
    int64_t startCounter = 0;
    int64_t frequency = 1;
    unsigned queryCount = 0;
};

} // namespace Vela
