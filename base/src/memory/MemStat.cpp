#include "tavik/MemStat.h"

#include "tavik/GlobalData.h"

#include "plat/clock.h"
#include "plat/file.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>

namespace Tavik
{

namespace
{

constexpr int64_t kNewFileBytes = 10;

std::string joinPath(const char* folder, const char* name)
{
    std::string path = folder != nullptr ? folder : ".";
    path += '/';
    path += name;
    return path;
}

// Opens the report for appending; *isNew when it holds at most a few bytes, so it still needs its header.
std::FILE* openReport(const std::string& path, bool* isNew)
{
    std::FILE* file = plat::fopen(path.c_str(), "a");
    if (file == nullptr)
        return nullptr;
    const int64_t size = plat::getFileSize(file);
    *isNew = size >= 0 && size <= kNewFileBytes;
    return file;
}

struct Stamp
{
    int year, month, day, hour, minute, second;
};

Stamp localStamp()
{
    plat::SYSTEMTIME t;
    plat::getLocalTime(&t);
    return {t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond};
}

void writeEntryLine(std::FILE* file, const Stamp& s, const MemStatEntry& e, double amount)
{
    std::fprintf(file, "%04d%02d%02d-%02d%02d%02d\t%s\t%" PRId64 "\t%" PRId64 "\t%.3f\t%s\t%d\n", s.year, s.month,
                 s.day, s.hour, s.minute, s.second, e.typeName, e.allocCount, e.freeCount, amount,
                 e.file != nullptr ? e.file : "", e.line);
}

} // namespace

void MemStat::onAlloc(size_t size, const char* typeName, const char* file, int line)
{
    if (typeName == nullptr || !enabled_)
        return;
    plat::CriticalSectionGuard guard(lock_);
    std::vector<MemStatEntry>& list = entries_[typeName];
    for (MemStatEntry& e : list)
    {
        if (e.file == file && e.line == line)
        {
            ++e.allocCount;
            e.bytesInUse += static_cast<int64_t>(size);
            return;
        }
    }
    list.push_back({1, 0, static_cast<int64_t>(size), typeName, file, line});
}

void MemStat::onFree(size_t size, const char* typeName, const char* file, int line)
{
    if (typeName == nullptr || !enabled_)
        return;
    plat::CriticalSectionGuard guard(lock_);
    auto it = entries_.find(typeName);
    if (it == entries_.end())
        return;
    for (MemStatEntry& e : it->second)
    {
        if (e.file == file && e.line == line)
        {
            ++e.freeCount;
            e.bytesInUse -= static_cast<int64_t>(size);
            return;
        }
    }
}

std::optional<MemStatEntry> MemStat::find(const char* typeName, const char* file, int line) const
{
    plat::CriticalSectionGuard guard(lock_);
    auto it = entries_.find(typeName);
    if (it != entries_.end())
    {
        for (const MemStatEntry& e : it->second)
        {
            if (e.file == file && e.line == line)
                return e;
        }
    }
    return std::nullopt;
}

void MemStat::writeUsageReport(const char* folder, char* fileName, const char* prefix)
{
    if (fileName == nullptr)
        return;
    std::string path = joinPath(folder, fileName);
    if (fileName[0] == '\0' || !plat::fileExists(path.c_str()))
    {
        const Stamp s = localStamp();
        char name[kReportNameSize];
        const int n =
            std::snprintf(name, sizeof(name), "%s-%04d%02d%02d-%02d%02d%02d.csv", prefix != nullptr ? prefix : "",
                          s.year, s.month, s.day, s.hour, s.minute, s.second);
        if (n < 0 || static_cast<size_t>(n) >= sizeof(name))
            return; // a name that does not fit the caller's buffer is not written anywhere
        std::memcpy(fileName, name, static_cast<size_t>(n) + 1);
        path = joinPath(folder, fileName);
    }

    bool isNew = false;
    std::FILE* file = openReport(path, &isNew);
    if (file == nullptr)
        return;
    if (isNew)
        std::fputs("时间\t数据类型名字\talloc次数\tfree次数\t当前占用内存(KB)\t所在文件\t所在文件行\n", file);
    const Stamp s = localStamp();

    plat::CriticalSectionGuard guard(lock_);
    for (const auto& [typeName, list] : entries_)
    {
        MemStatEntry sum;
        sum.typeName = typeName;
        for (const MemStatEntry& e : list)
        {
            writeEntryLine(file, s, e, static_cast<double>(e.bytesInUse) / 1024.0);
            sum.allocCount += e.allocCount;
            sum.freeCount += e.freeCount;
            sum.bytesInUse += e.bytesInUse;
        }
        if (list.size() > 1)
        {
            std::fprintf(file, "%04d%02d%02d-%02d%02d%02d\t%s\t%" PRId64 "\t%" PRId64 "\t%.3f\t-\t-\n", s.year, s.month,
                         s.day, s.hour, s.minute, s.second, typeName, sum.allocCount, sum.freeCount,
                         static_cast<double>(sum.bytesInUse) / 1024.0);
        }
    }
    // The column is headed in bytes, so the total is written in bytes.
    std::fprintf(file, "%04d%02d%02d-%02d%02d%02d\t总内存池已分配大小(BYTE)\t-\t-\t%.3f\t-\t-\n", s.year, s.month,
                 s.day, s.hour, s.minute, s.second, static_cast<double>(getMemPool()->getPageTotal()));
    std::fclose(file);
}

void MemStat::writeLeakReport(const char* folder, const char* name)
{
    if (name == nullptr)
        return;
    const Stamp s = localStamp();
    std::string path = joinPath(folder, name);
    if (!plat::fileExists(path.c_str()))
    {
        char stamped[64];
        std::snprintf(stamped, sizeof(stamped), "-%04d%02d%02d-%02d%02d%02d.csv", s.year, s.month, s.day, s.hour,
                      s.minute, s.second);
        path += stamped;
    }

    bool isNew = false;
    std::FILE* file = openReport(path, &isNew);
    if (file == nullptr)
        return;
    if (isNew)
        std::fputs("时间\t数据类型名字\talloc次数\tfree次数\t泄漏内存(BYTE)\t所在文件\t所在行\n", file);

    plat::CriticalSectionGuard guard(lock_);
    for (const auto& [typeName, list] : entries_)
    {
        for (const MemStatEntry& e : list)
        {
            // Headed in bytes: the size still in use is written in bytes.
            if (e.allocCount != e.freeCount)
                writeEntryLine(file, s, e, static_cast<double>(e.bytesInUse));
        }
    }
    std::fclose(file);
}

} // namespace Tavik
