// Cost of a log line: disabled, built and dispatched to no logger, and written through the file logger.
#include "tavik/LogFileWriter.h"
#include "tavik/LogManager.h"
#include "tavik/LogSource.h"
#include "tavik/String.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

using namespace Tavik;

namespace
{

// A disabled line: after start-up the global level is 7 and level-5 lines are never built.
void BM_DisabledLine(benchmark::State& state)
{
    LogManager::instance().setGlobalLevel(7);
    FclLogSource& log = FclLogSource::instance();
    int i = 0;
    for (auto _ : state)
    {
        TAVIK_LOG(log, 5, "CDriverFrame::init globalProvider init error %d", i);
        benchmark::DoNotOptimize(++i);
        benchmark::ClobberMemory(); // the threshold is read again each time, as at a real call site
    }
    LogManager::instance().setGlobalLevel(1);
}
BENCHMARK(BM_DisabledLine);

// Formatting, header and dispatch to a manager that has no logger.
void BM_LineNoLogger(benchmark::State& state)
{
    LogManager manager;
    LogSource log("FCL");
    log.setLogManager(&manager);
    int i = 0;
    for (auto _ : state)
    {
        log.write(5, __FILE__, __LINE__, FormatString("CDriverFrame::init globalProvider init error %d", i++).c_str());
    }
    log.setLogManager(nullptr);
}
BENCHMARK(BM_LineNoLogger);

// The same line through the default log writer with an open file (UTF-8, flushed per line).
void BM_LineFileLogger(benchmark::State& state)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "tavik-benchlog-XXXXXX").string();
    std::string dir = ::mkdtemp(pattern.data());
    openLogFile(dir.c_str(), "bench", RotatingLogFile::NO_LIMIT);
    FclLogSource& log = FclLogSource::instance();
    int i = 0;
    for (auto _ : state)
    {
        TAVIK_LOG(log, 5, "CDriverFrame::init globalProvider init error %d", i++);
    }
    defaultLogWriter().writer().close();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LineFileLogger);

} // namespace
