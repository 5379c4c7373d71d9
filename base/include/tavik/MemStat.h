// The allocation tracker: counts tracked allocations and releases per (type name, source file, line) and
// writes the usage and leak reports as TAB-separated text files. Entries are keyed by the texts' addresses,
// so every allocation site passes literals that live as long as the program.
#pragma once

#include "plat/sync.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace Tavik
{

struct MemStatEntry
{
    int64_t allocCount = 0;
    int64_t freeCount = 0;
    int64_t bytesInUse = 0;
    const char* typeName = nullptr;
    const char* file = nullptr;
    int32_t line = 0;
};

class MemStat
{
public:
    // Size of the caller's file-name buffer of writeUsageReport.
    static constexpr size_t kReportNameSize = 260;

    MemStat() = default;
    MemStat(const MemStat&) = delete;
    MemStat& operator=(const MemStat&) = delete;

    void onAlloc(size_t size, const char* typeName, const char* file, int line);
    // Counts only against an entry made by onAlloc.
    void onFree(size_t size, const char* typeName, const char* file, int line);

    // Appends a usage report to folder/fileName; fileName (kReportNameSize bytes, caller-owned) is filled with
    // a new "prefix-yyyymmdd-hhmmss.csv" when it is empty or names no existing file, so repeated calls with the
    // same buffer append to one file.
    void writeUsageReport(const char* folder, char* fileName, const char* prefix);
    // Appends the entries whose allocation and release counts differ to folder/name, or to
    // folder/name-yyyymmdd-hhmmss.csv when folder/name does not exist.
    void writeLeakReport(const char* folder, const char* name);

    // A copy of the entry of one allocation site, if it has one.
    std::optional<MemStatEntry> find(const char* typeName, const char* file, int line) const;

private:
    std::map<const char*, std::vector<MemStatEntry>> entries_;
    bool enabled_ = true;
    mutable plat::CriticalSection lock_;
};

} // namespace Tavik
