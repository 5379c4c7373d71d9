// The crash dump file (.dmp). The Windows minidump has no Linux form, so this is a small dump of our own:
// what a debugger needs to place the fault without the process. All numbers are little-endian, fields follow
// each other without padding.
//
// Header, 40 bytes:
//    0  8  magic "TVKDUMP\0"
//    8  4  format version: 1
//   12  4  dump type: 0x40 adds the memory that the registers point to
//   16  4  process id
//   20  4  thread id of the faulting thread
//   24  8  time of the dump: seconds since 1970-01-01 UTC
//   32  4  number of streams
//   36  4  0
// Streams follow, each a 16-byte head (4 type, 4 zero, 8 size of the data) and its data:
//   1  exception (152 bytes): 4 code, 4 flags, 8 address, 4 number of parameters, 4 zero, 15 x 8 parameters
//   2  registers (152 bytes): 8 each of rax rcx rdx rbx rsp rbp rsi rdi r8 r9 r10 r11 r12 r13 r14 r15 rip,
//      4 eflags, 2 each of cs ds es fs gs ss
//   3  memory: 8 address of the first byte, then the bytes (the rest of the stream). One stream for the stack
//      from the stack pointer up (at most 64 KiB), one for the code around the faulting instruction (64 bytes
//      before it, 64 from it on) and, with dump type 0x40, one for 256 bytes around each other register that
//      points into readable memory. A block holds only what could be read: it ends early, or starts at the
//      instruction's page, where a page cannot be read.
//   4  memory map: one text line per mapping at the fault, "start-end perms offset path" (hex numbers), as
//      /proc/self/maps without device and inode
//   5  modules: per loaded ELF image 8 base, 8 size, 1 build-id length n, n build-id bytes, 2 path length m,
//      m bytes of native path (UTF-8)
// Streams come in the order 1, 2, 3 (stack), 3 (code), 3 (registers' memory), 4, 5; a reader skips types it
// does not know by their size.
#pragma once

#include "plat/crash.h"

#include <cstdint>

namespace Tavik
{

inline constexpr char kDumpMagic[8] = {'T', 'V', 'K', 'D', 'U', 'M', 'P', '\0'};
inline constexpr uint32_t kDumpVersion = 1;

enum DumpStream : uint32_t
{
    DUMP_STREAM_EXCEPTION = 1,
    DUMP_STREAM_REGISTERS = 2,
    DUMP_STREAM_MEMORY = 3,
    DUMP_STREAM_MEMORY_MAP = 4,
    DUMP_STREAM_MODULES = 5,
};

// Writes the dump of the calling thread's exception into an open file; false when a write failed. Allocates
// nothing, so it may run in the crash filter.
bool writeMiniDump(plat::CrashFile& file, plat::DWORD dumpType, const plat::EXCEPTION_POINTERS& exception,
                   plat::DWORD processId, plat::DWORD threadId);

} // namespace Tavik
