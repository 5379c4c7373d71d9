#include "tavik/LogFileWriter.h"

namespace Tavik
{

LogFileWriter::LogFileWriter() : file_({.checkInterval = CHECK_INTERVAL, .numberOnlyWithLimit = true}) {}

LogFileWriter::~LogFileWriter() = default;

bool LogFileWriter::open(const char* folder, const char* baseName, bool stamped, uint32_t limit)
{
    file_.setLimit(limit);
    return file_.open(folder, baseName, stamped);
}

bool LogFileWriter::openPath(const char* path)
{
    return file_.openPath(path);
}

bool openLogFile(const char* folder, const char* baseName, uint32_t limit)
{
    return defaultLogWriter().writer().open(folder, baseName, true, limit);
}

} // namespace Tavik
