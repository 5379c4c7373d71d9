#include "tavik/MiniDump.h"

#include "plat/text.h"

#include <algorithm>
#include <cstring>
#include <ctime>

namespace Tavik
{

namespace
{

constexpr uint64_t kStackWindow = 64 * 1024;
constexpr uint64_t kCodeBefore = 64;
constexpr uint64_t kCodeAfter = 64;
constexpr uint64_t kAroundRegister = 128;
constexpr size_t kPage = 4096;

// Little-endian packing into a byte buffer.
class Packer
{
public:
    explicit Packer(unsigned char* out) : out_(out) {}
    void u8(uint8_t v) { out_[n_++] = v; }
    void u16(uint16_t v) { put(v, 2); }
    void u32(uint32_t v) { put(v, 4); }
    void u64(uint64_t v) { put(v, 8); }
    void bytes(const void* p, size_t size)
    {
        std::memcpy(out_ + n_, p, size);
        n_ += size;
    }
    size_t size() const { return n_; }

private:
    void put(uint64_t v, int count)
    {
        for (int i = 0; i < count; ++i)
            out_[n_++] = static_cast<unsigned char>(v >> (8 * i));
    }
    unsigned char* out_;
    size_t n_ = 0;
};

class DumpWriter
{
public:
    explicit DumpWriter(plat::CrashFile& file) : file_(file) {}

    bool ok() const { return ok_; }
    uint32_t streams() const { return streams_; }

    void write(const void* data, size_t size) { ok_ = file_.write(data, size) && ok_; }

    // A stream's head with its size left open until end().
    void begin(uint32_t type)
    {
        unsigned char head[16];
        Packer p(head);
        p.u32(type);
        p.u32(0);
        p.u64(0);
        start_ = file_.position();
        write(head, p.size());
    }

    void end()
    {
        unsigned char size[8];
        Packer p(size);
        p.u64(file_.position() - start_ - 16);
        ok_ = file_.writeAt(start_ + 8, size, p.size()) && ok_;
        ++streams_;
    }

    // Copies readable memory from address into the file, at most size bytes; returns the bytes copied.
    uint64_t copyMemory(uintptr_t address, uint64_t size)
    {
        unsigned char chunk[kPage];
        uint64_t done = 0;
        while (done < size)
        {
            const size_t want = static_cast<size_t>(std::min<uint64_t>(size - done, sizeof chunk));
            const size_t got = plat::readOwnMemory(reinterpret_cast<const void*>(address + done), chunk, want);
            write(chunk, got);
            done += got;
            if (got < want)
                break;
        }
        return done;
    }

    // A memory stream for [from, to), starting at the page of anchor when from cannot be read.
    void memoryBlock(uintptr_t from, uintptr_t to, uintptr_t anchor)
    {
        unsigned char probe;
        if (plat::readOwnMemory(reinterpret_cast<const void*>(from), &probe, 1) != 1)
        {
            from = std::max(from, anchor - anchor % kPage);
            if (plat::readOwnMemory(reinterpret_cast<const void*>(from), &probe, 1) != 1)
                return;
        }
        begin(DUMP_STREAM_MEMORY);
        unsigned char address[8];
        Packer p(address);
        p.u64(from);
        write(address, p.size());
        copyMemory(from, to - from);
        end();
    }

private:
    plat::CrashFile& file_;
    uint64_t start_ = 0;
    uint32_t streams_ = 0;
    bool ok_ = true;
};

bool isReadable(uintptr_t address)
{
    unsigned char probe;
    return plat::readOwnMemory(reinterpret_cast<const void*>(address), &probe, 1) == 1;
}

} // namespace

bool writeMiniDump(plat::CrashFile& file, plat::DWORD dumpType, const plat::EXCEPTION_POINTERS& exception,
                   plat::DWORD processId, plat::DWORD threadId)
{
    if (!file.isOpen() || exception.ExceptionRecord == nullptr || exception.ContextRecord == nullptr)
        return false;
    const plat::EXCEPTION_RECORD& record = *exception.ExceptionRecord;
    const plat::CONTEXT& c = *exception.ContextRecord;
    DumpWriter out(file);

    unsigned char buffer[256];
    Packer header(buffer);
    header.bytes(kDumpMagic, sizeof kDumpMagic);
    header.u32(kDumpVersion);
    header.u32(dumpType);
    header.u32(processId);
    header.u32(threadId);
    header.u64(static_cast<uint64_t>(std::time(nullptr)));
    header.u32(0); // stream count, known at the end
    header.u32(0);
    const uint64_t headerStart = file.position();
    out.write(buffer, header.size());

    out.begin(DUMP_STREAM_EXCEPTION);
    Packer ex(buffer);
    ex.u32(record.ExceptionCode);
    ex.u32(record.ExceptionFlags);
    ex.u64(reinterpret_cast<uintptr_t>(record.ExceptionAddress));
    ex.u32(std::min(record.NumberParameters, plat::EXCEPTION_MAXIMUM_PARAMETERS));
    ex.u32(0);
    for (plat::ULONG_PTR parameter : record.ExceptionInformation)
        ex.u64(parameter);
    out.write(buffer, ex.size());
    out.end();

    const uint64_t registers[] = {c.Rax, c.Rcx, c.Rdx, c.Rbx, c.Rsp, c.Rbp, c.Rsi, c.Rdi, c.R8,
                                  c.R9,  c.R10, c.R11, c.R12, c.R13, c.R14, c.R15, c.Rip};
    out.begin(DUMP_STREAM_REGISTERS);
    Packer regs(buffer);
    for (uint64_t value : registers)
        regs.u64(value);
    regs.u32(c.EFlags);
    for (plat::WORD segment : {c.SegCs, c.SegDs, c.SegEs, c.SegFs, c.SegGs, c.SegSs})
        regs.u16(segment);
    out.write(buffer, regs.size());
    out.end();

    out.memoryBlock(c.Rsp, c.Rsp + kStackWindow, c.Rsp);
    out.memoryBlock(c.Rip - kCodeBefore, c.Rip + kCodeAfter, c.Rip);
    if (dumpType & 0x40)
    {
        for (uint64_t value : registers)
        {
            if (value == c.Rsp || value == c.Rip || value < kAroundRegister || !isReadable(value))
                continue;
            out.memoryBlock(value - kAroundRegister, value + kAroundRegister, value);
        }
    }

    out.begin(DUMP_STREAM_MEMORY_MAP);
    plat::forEachMemoryRegion(
        [](const plat::MemoryRegion& region, void* context)
        {
            char line[96];
            const int n =
                plat::snprintf(line, sizeof line, "%llx-%llx %s %08llx ", static_cast<unsigned long long>(region.start),
                               static_cast<unsigned long long>(region.end), region.perms,
                               static_cast<unsigned long long>(region.offset));
            auto* writer = static_cast<DumpWriter*>(context);
            writer->write(line, n > 0 ? static_cast<size_t>(n) : 0);
            writer->write(region.path, std::strlen(region.path));
            writer->write("\n", 1);
            return true;
        },
        &out);
    out.end();

    out.begin(DUMP_STREAM_MODULES);
    plat::forEachModule(
        [](const plat::ModuleEntry& module, void* context)
        {
            auto* writer = static_cast<DumpWriter*>(context);
            unsigned char head[64];
            Packer p(head);
            p.u64(module.base);
            p.u64(module.size);
            p.u8(static_cast<uint8_t>(module.buildIdSize));
            p.bytes(module.buildId, module.buildIdSize);
            const size_t length = std::strlen(module.path);
            p.u16(static_cast<uint16_t>(length));
            writer->write(head, p.size());
            writer->write(module.path, length);
            return true;
        },
        &out);
    out.end();

    Packer count(buffer);
    count.u32(out.streams());
    return file.writeAt(headerStart + 32, buffer, count.size()) && out.ok();
}

} // namespace Tavik
