// The x86 processor the engine runs on: an identifier text and feature bits from CPUID, checked against what
// the operating system allows. Both are computed once per process.
#pragma once

#include "vela/String.h"

#include <cstdint>

namespace Vela
{

class Log;

class PlatformInformation
{
public:
    enum CpuFeatures : uint32_t
    {
        CPU_FEATURE_SSE = 0x001,
        CPU_FEATURE_SSE2 = 0x002,
        CPU_FEATURE_SSE3 = 0x004,
        CPU_FEATURE_MMX = 0x008,
        CPU_FEATURE_MMXEXT = 0x010,
        CPU_FEATURE_3DNOW = 0x020,
        CPU_FEATURE_3DNOWEXT = 0x040,
        CPU_FEATURE_CMOV = 0x080,
        CPU_FEATURE_TSC = 0x100,
        CPU_FEATURE_FPU = 0x200,
        CPU_FEATURE_PRO = 0x400,
        CPU_FEATURE_HTT = 0x800
    };

    static const String& getCpuIdentifier();
    static uint32_t getCpuFeatures();
    static bool hasCpuFeature(CpuFeatures feature);
    // The identification block, "CPU Identifier & Features" first, at the normal level.
    static void log(Log* log);
};

} // namespace Vela
