#include "vela/PlatformInformation.h"

#include "root/CpuId.h"

#include "vela/LogManager.h"

#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace Vela
{
namespace
{

constexpr uint32_t kCpuidMaxFunctions = 32;

String vendorOf(const CpuidRegisters& f0)
{
    char vendor[13] = {};
    std::memcpy(vendor, &f0.ebx, 4);
    std::memcpy(vendor + 4, &f0.edx, 4);
    std::memcpy(vendor + 8, &f0.ecx, 4);
    return vendor;
}

struct FeatureLabel
{
    uint32_t bit;
    const char* label;
};

constexpr FeatureLabel kLabels[] = {
    {PlatformInformation::CPU_FEATURE_SSE, " *      SSE: "},
    {PlatformInformation::CPU_FEATURE_SSE2, " *     SSE2: "},
    {PlatformInformation::CPU_FEATURE_SSE3, " *     SSE3: "},
    {PlatformInformation::CPU_FEATURE_MMX, " *      MMX: "},
    {PlatformInformation::CPU_FEATURE_MMXEXT, " *   MMXEXT: "},
    {PlatformInformation::CPU_FEATURE_3DNOW, " *    3DNOW: "},
    {PlatformInformation::CPU_FEATURE_3DNOWEXT, " * 3DNOWEXT: "},
    {PlatformInformation::CPU_FEATURE_CMOV, " *     CMOV: "},
    {PlatformInformation::CPU_FEATURE_TSC, " *      TSC: "},
    {PlatformInformation::CPU_FEATURE_FPU, " *      FPU: "},
    {PlatformInformation::CPU_FEATURE_PRO, " *      PRO: "},
    {PlatformInformation::CPU_FEATURE_HTT, " *       HT: "},
};

const CpuidAnswers& thisProcessor()
{
    static const CpuidAnswers answers = CpuidAnswers::probe();
    return answers;
}

} // namespace

CpuidRegisters CpuidAnswers::query(uint32_t function) const
{
    auto it = functions.find(function);
    return it == functions.end() ? CpuidRegisters{} : it->second;
}

CpuidAnswers CpuidAnswers::probe()
{
    CpuidAnswers answers;
#if defined(__x86_64__) || defined(__i386__)
    // __get_cpuid_max tests the identification bit of the flags register itself and answers 0 without CPUID.
    const uint32_t maxBasic = __get_cpuid_max(0, nullptr);
    if (maxBasic == 0)
        return answers;
    answers.available = true;
    for (uint32_t f = 0; f <= maxBasic && f < kCpuidMaxFunctions; ++f)
    {
        CpuidRegisters r;
        __cpuid(f, r.eax, r.ebx, r.ecx, r.edx);
        answers.functions[f] = r;
    }
    const uint32_t maxExtended = __get_cpuid_max(0x80000000, nullptr);
    for (uint32_t f = 0x80000000; f <= maxExtended && f < 0x80000000 + kCpuidMaxFunctions; ++f)
    {
        CpuidRegisters r;
        __cpuid(f, r.eax, r.ebx, r.ecx, r.edx);
        answers.functions[f] = r;
    }
#endif
    return answers;
}

bool osSupportsSSE()
{
    // Every 64-bit x86 system saves the SSE registers; a 32-bit build trusts the processor the same way,
    // since the systems it runs on all do.
    return true;
}

uint32_t computeCpuFeatures(const CpuidAnswers& cpu, bool sseAllowed)
{
    if (!cpu.available)
        return 0;
    const CpuidRegisters f0 = cpu.query(0);
    if (f0.eax == 0)
        return 0;
    const String vendor = vendorOf(f0);
    const bool intel = vendor == "GenuineIntel";
    const bool amd = vendor == "AuthenticAMD";
    if (!intel && !amd)
        return 0;

    uint32_t features = 0;
    if (amd || f0.eax >= 3)
        features |= PlatformInformation::CPU_FEATURE_PRO;
    const CpuidRegisters f1 = cpu.query(1);
    if (f1.edx & (1u << 0))
        features |= PlatformInformation::CPU_FEATURE_FPU;
    if (f1.edx & (1u << 4))
        features |= PlatformInformation::CPU_FEATURE_TSC;
    if (f1.edx & (1u << 15))
        features |= PlatformInformation::CPU_FEATURE_CMOV;
    if (f1.edx & (1u << 23))
        features |= PlatformInformation::CPU_FEATURE_MMX;
    if (f1.edx & (1u << 25))
        features |= intel ? PlatformInformation::CPU_FEATURE_SSE | PlatformInformation::CPU_FEATURE_MMXEXT
                          : PlatformInformation::CPU_FEATURE_SSE;
    if (f1.edx & (1u << 26))
        features |= PlatformInformation::CPU_FEATURE_SSE2;
    if (f1.ecx & (1u << 0))
        features |= PlatformInformation::CPU_FEATURE_SSE3;
    if (intel && (f1.edx & (1u << 28)))
    {
        const uint32_t extendedFamily = (f1.eax >> 20) & 0xFF, family = (f1.eax >> 8) & 0xF;
        if (extendedFamily != 0 || family == 15)
            features |= PlatformInformation::CPU_FEATURE_HTT;
    }
    if (amd && cpu.query(0x80000000).eax > 0x80000000)
    {
        const CpuidRegisters e1 = cpu.query(0x80000001);
        if (e1.edx & (1u << 31))
            features |= PlatformInformation::CPU_FEATURE_3DNOW;
        if (e1.edx & (1u << 30))
            features |= PlatformInformation::CPU_FEATURE_3DNOWEXT;
        if (e1.edx & (1u << 22))
            features |= PlatformInformation::CPU_FEATURE_MMXEXT;
    }
    const uint32_t sse = PlatformInformation::CPU_FEATURE_SSE | PlatformInformation::CPU_FEATURE_SSE2 |
                         PlatformInformation::CPU_FEATURE_SSE3;
    if ((features & sse) && !sseAllowed)
        features &= ~sse;
    return features;
}

String computeCpuIdentifier(const CpuidAnswers& cpu)
{
    if (!cpu.available)
        return "X86";
    const CpuidRegisters f0 = cpu.query(0);
    if (f0.eax == 0)
        return "X86";
    String identifier = vendorOf(f0);

    char brand[49] = {};
    const uint32_t maxExtended = cpu.query(0x80000000).eax;
    for (uint32_t f = 0x80000002; f <= 0x80000004 && f <= maxExtended; ++f)
    {
        const CpuidRegisters r = cpu.query(f);
        char* p = brand + (f - 0x80000002) * 16;
        std::memcpy(p, &r.eax, 4);
        std::memcpy(p + 4, &r.ebx, 4);
        std::memcpy(p + 8, &r.ecx, 4);
        std::memcpy(p + 12, &r.edx, 4);
    }
    String text(brand, std::strlen(brand));
    const char* blanks = " \t\r";
    const size_t first = text.find_first_not_of(blanks);
    text = first == String::npos ? String() : text.substr(first, text.find_last_not_of(blanks) - first + 1);
    if (!text.empty())
        identifier += ": " + text;
    return identifier;
}

const String& PlatformInformation::getCpuIdentifier()
{
    static const String identifier = computeCpuIdentifier(thisProcessor());
    return identifier;
}

uint32_t PlatformInformation::getCpuFeatures()
{
    static const uint32_t features = computeCpuFeatures(thisProcessor(), osSupportsSSE());
    return features;
}

bool PlatformInformation::hasCpuFeature(CpuFeatures feature)
{
    return (getCpuFeatures() & feature) != 0;
}

void PlatformInformation::log(Log* pLog)
{
    pLog->logMessage("CPU Identifier & Features");
    pLog->logMessage("-------------------------");
    pLog->logMessage(" *   CPU ID: " + getCpuIdentifier());
    if (thisProcessor().available)
    {
        for (const FeatureLabel& f : kLabels)
            pLog->logMessage(String(f.label) + (hasCpuFeature(CpuFeatures(f.bit)) ? "yes" : "no"));
    }
    pLog->logMessage("-------------------------");
}

} // namespace Vela
