#include "vela/PlatformInformation.h"

#include "root/CpuId.h"

#include "VelaLogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

using namespace Vela;

namespace
{

// Answers of a processor of the given vendor: function 0 with the maximum and the vendor text.
CpuidAnswers processor(const char* vendor, uint32_t maxFunction)
{
    CpuidAnswers cpu;
    cpu.available = true;
    CpuidRegisters f0;
    f0.eax = maxFunction;
    std::memcpy(&f0.ebx, vendor, 4);
    std::memcpy(&f0.edx, vendor + 4, 4);
    std::memcpy(&f0.ecx, vendor + 8, 4);
    cpu.functions[0] = f0;
    return cpu;
}

void setBrand(CpuidAnswers& cpu, const char* brand)
{
    char text[48] = {};
    std::memcpy(text, brand, std::min(std::strlen(brand), sizeof text)); // 48 bytes, unterminated when full
    cpu.functions[0x80000000].eax = 0x80000004;
    for (uint32_t f = 0; f < 3; ++f)
    {
        CpuidRegisters& r = cpu.functions[0x80000002 + f];
        std::memcpy(&r.eax, text + f * 16, 4);
        std::memcpy(&r.ebx, text + f * 16 + 4, 4);
        std::memcpy(&r.ecx, text + f * 16 + 8, 4);
        std::memcpy(&r.edx, text + f * 16 + 12, 4);
    }
}

using P = PlatformInformation;

TEST(PlatformInformationTest, IntelFeatures)
{
    CpuidAnswers cpu = processor("GenuineIntel", 5);
    CpuidRegisters& f1 = cpu.functions[1];
    f1.edx = 1u << 0 | 1u << 4 | 1u << 15 | 1u << 23 | 1u << 25 | 1u << 26 | 1u << 28;
    f1.ecx = 1;
    f1.eax = 15u << 8; // family 15: hyper-threading counts
    EXPECT_EQ(computeCpuFeatures(cpu, true), P::CPU_FEATURE_FPU | P::CPU_FEATURE_TSC | P::CPU_FEATURE_CMOV |
                                                 P::CPU_FEATURE_MMX | P::CPU_FEATURE_SSE | P::CPU_FEATURE_MMXEXT |
                                                 P::CPU_FEATURE_SSE2 | P::CPU_FEATURE_SSE3 | P::CPU_FEATURE_PRO |
                                                 P::CPU_FEATURE_HTT);
    // A system that faults on SSE instructions: the SSE bits go, MMXEXT stays.
    const uint32_t noSSE = computeCpuFeatures(cpu, false);
    EXPECT_FALSE(noSSE & (P::CPU_FEATURE_SSE | P::CPU_FEATURE_SSE2 | P::CPU_FEATURE_SSE3));
    EXPECT_TRUE(noSSE & P::CPU_FEATURE_MMXEXT);

    // Family 6 without an extended family: no hyper-threading; a maximum below 3: no PRO.
    f1.eax = 6u << 8;
    cpu.functions[0].eax = 2;
    const uint32_t older = computeCpuFeatures(cpu, true);
    EXPECT_FALSE(older & P::CPU_FEATURE_HTT);
    EXPECT_FALSE(older & P::CPU_FEATURE_PRO);
    f1.eax = 1u << 20 | 6u << 8;
    EXPECT_TRUE(computeCpuFeatures(cpu, true) & P::CPU_FEATURE_HTT);
}

TEST(PlatformInformationTest, AmdFeatures)
{
    CpuidAnswers cpu = processor("AuthenticAMD", 1);
    cpu.functions[1].edx = 1u << 25 | 1u << 28;
    cpu.functions[1].eax = 15u << 8;
    EXPECT_EQ(computeCpuFeatures(cpu, true), P::CPU_FEATURE_PRO | P::CPU_FEATURE_SSE);

    cpu.functions[0x80000000].eax = 0x80000001;
    cpu.functions[0x80000001].edx = 1u << 31 | 1u << 30 | 1u << 22;
    EXPECT_EQ(computeCpuFeatures(cpu, true), P::CPU_FEATURE_PRO | P::CPU_FEATURE_SSE | P::CPU_FEATURE_3DNOW |
                                                 P::CPU_FEATURE_3DNOWEXT | P::CPU_FEATURE_MMXEXT);
    // The extended answers count only when the extended maximum lies above 0x80000000.
    cpu.functions[0x80000000].eax = 0x80000000;
    EXPECT_EQ(computeCpuFeatures(cpu, true), P::CPU_FEATURE_PRO | P::CPU_FEATURE_SSE);
}

TEST(PlatformInformationTest, OtherVendorsAndNoCpuid)
{
    CpuidAnswers other = processor("CyrixInstead", 4);
    other.functions[1].edx = ~0u;
    EXPECT_EQ(computeCpuFeatures(other, true), 0u);
    EXPECT_EQ(computeCpuFeatures(processor("GenuineIntel", 0), true), 0u);
    EXPECT_EQ(computeCpuIdentifier(processor("GenuineIntel", 0)), "X86");
    EXPECT_EQ(computeCpuIdentifier(CpuidAnswers()), "X86");
    EXPECT_EQ(computeCpuFeatures(CpuidAnswers(), true), 0u);
}

TEST(PlatformInformationTest, Identifier)
{
    CpuidAnswers cpu = processor("GenuineIntel", 2);
    EXPECT_EQ(computeCpuIdentifier(cpu), "GenuineIntel");
    setBrand(cpu, "  \tIntel(R) Pentium(R) 4 CPU 3.00GHz \r ");
    EXPECT_EQ(computeCpuIdentifier(cpu), "GenuineIntel: Intel(R) Pentium(R) 4 CPU 3.00GHz");
    setBrand(cpu, "   ");
    EXPECT_EQ(computeCpuIdentifier(cpu), "GenuineIntel");
}

TEST(PlatformInformationTest, LogBlock)
{
    CapturedLog log;
    PlatformInformation::log(&log.log());
    const std::vector<LoggedMessage> lines = log.collector().messages();
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0].text, "CPU Identifier & Features");
    EXPECT_EQ(lines[1].text, "-------------------------");
    EXPECT_EQ(lines[2].text, " *   CPU ID: " + PlatformInformation::getCpuIdentifier());
    EXPECT_EQ(lines.back().text, "-------------------------");
#if defined(__x86_64__)
    ASSERT_EQ(lines.size(), 16u);
    EXPECT_EQ(lines[3].text, " *      SSE: yes");
    EXPECT_EQ(lines[4].text, " *     SSE2: yes");
    EXPECT_EQ(lines[14].text.substr(0, 13), " *       HT: ");
    EXPECT_TRUE(PlatformInformation::hasCpuFeature(P::CPU_FEATURE_SSE2));
#endif
    for (const LoggedMessage& m : lines)
        EXPECT_EQ(m.level, LML_NORMAL);
}

} // namespace
