#include "vela/ExceptionStackWalker.h"
#include "base/EngineInternal.h"

#include "ExclusiveFile.h"
#include "vela/LogManager.h"
#include "vela/StringConverter.h"

#include "plat/clock.h"
#include "plat/thread.h"

#include <cstdlib>
#include <execinfo.h>
#include <unistd.h>

namespace Vela
{
namespace
{

constexpr int kMaxFrames = 64;

// Microseconds of the high-resolution counter.
double nowMicroseconds()
{
    plat::LARGE_INTEGER counter{}, frequency{};
    plat::queryPerformanceCounter(&counter);
    plat::queryPerformanceFrequency(&frequency);
    if (frequency.QuadPart <= 0)
        return 0.0;
    return double(counter.QuadPart) * 1000000.0 / double(frequency.QuadPart);
}

// The symbolised frames of the calling thread, innermost first.
StringVector captureStack()
{
    void* frames[kMaxFrames];
    int count = ::backtrace(frames, kMaxFrames);
    StringVector lines;
    char** symbols = ::backtrace_symbols(frames, count);
    for (int i = 0; i < count; ++i)
        lines.push_back(symbols ? String(symbols[i]) : StringConverter::toString((unsigned long)(frames[i])));
    std::free(symbols);
    return lines;
}

} // namespace

ExceptionStackWalker::ExceptionStackWalker(plat::DWORD processId)
    : processId(processId), dumpFolder("log"), dumpName("vela_except_")
{
    if (LogManager* manager = LogManager::getSingletonPtr())
    {
        dumpFolder = manager->getDumpFolder();
        dumpName = manager->getDumpFilePrefix();
    }
}

ExceptionStackWalker::~ExceptionStackWalker() = default;

void ExceptionStackWalker::writeReport(bool writeDump, bool writeStack)
{
    if (writeDump)
    {
        double start = nowMicroseconds();
        bool written = writeMiniDump();
        double end = nowMicroseconds();
        if (written)
            detail::logDefault("保存dmp文件" + dumpPath +
                               "成功，耗时:" + StringConverter::toString(float((end - start) / 1000.0)) + "毫秒");
    }
    if (writeStack)
    {
        double start = nowMicroseconds();
        showCallstack();
        double end = nowMicroseconds();
        detail::logDefault("保存dump log成功，耗时:" + StringConverter::toString(float((end - start) / 1000.0)) +
                           "毫秒");
    }
}

bool ExceptionStackWalker::writeMiniDump()
{
    dumpPath = dumpFolder + "\\" + dumpName + ".dmp";
    // A file still held by another thread's dump is skipped.
    std::FILE* file = openExclusive(dumpPath, false);
    if (!file)
        return false;
    // There is no minidump format here: the dump records the process, the thread and its stack.
    std::fprintf(file, "process %u thread %u\n", unsigned(processId), unsigned(plat::getCurrentThreadId()));
    for (const String& line : captureStack())
        std::fprintf(file, "%s\n", line.c_str());
    std::fflush(file);
    ::fsync(::fileno(file));
    std::fclose(file);
    return true;
}

void ExceptionStackWalker::showCallstack()
{
    for (const String& line : captureStack())
        onOutput(line.c_str());
}

void ExceptionStackWalker::onOutput(const char* text)
{
    detail::logDefault(linePrefix + text);
}

} // namespace Vela
