// What the processor answers to CPUID, and the pure rules that turn the answers into the engine's feature bits
// and identifier (kept apart from the instruction so that other processors can be described in tests).
#pragma once

#include "vela/String.h"

#include <cstdint>
#include <map>

namespace Vela
{

struct CpuidRegisters
{
    uint32_t eax = 0, ebx = 0, ecx = 0, edx = 0;
};

struct CpuidAnswers
{
    bool available = false;
    // Answers by function number; a function missing here answers zeros.
    std::map<uint32_t, CpuidRegisters> functions;

    CpuidRegisters query(uint32_t function) const;
    // The answers of this processor.
    static CpuidAnswers probe();
};

// osSupportsSSE: whether an SSE instruction runs without a fault.
uint32_t computeCpuFeatures(const CpuidAnswers& cpu, bool osSupportsSSE);
String computeCpuIdentifier(const CpuidAnswers& cpu);
// Whether the system lets SSE instructions run.
bool osSupportsSSE();

} // namespace Vela
