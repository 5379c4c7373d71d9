// The sections of the crash report, written through the crash dump's report formatting.
#pragma once

#include "tavik/CrashDump.h"

#include <cstddef>
#include <cstdint>

namespace Tavik::detail
{

class CrashReport
{
public:
    explicit CrashReport(CCrashDump& dump) : dump_(dump) {}

    // Exception line, fault offset, the faulting module's block, time, program and user, system, memory and
    // for an access violation its kind and address.
    void general(const plat::EXCEPTION_POINTERS& exception);
    void moduleList();
    void processList();
    void registers(const plat::CONTEXT& context);
    void callStack(const plat::CONTEXT& context);
    // Image base and size, build id, file size and time, version information.
    void moduleBlock(const plat::ModuleEntry& module);

private:
    CCrashDump& dump_;
};

// Bytes rounded up to whole megabytes.
int megabytesRoundedUp(uint64_t bytes);

// The GBK form of a native (UTF-8) text, cut to fit; characters GBK lacks become '?'.
const char* nativeToGbk(const char* native, char* out, size_t size);

} // namespace Tavik::detail
