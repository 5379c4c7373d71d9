// The writer of the log-file logger, and the default log writer built before main.
#pragma once

#include "tavik/LoggerBase.h"
#include "tavik/RotatingLogFile.h"

namespace Tavik
{

class LogFileWriter
{
public:
    static constexpr int32_t CHECK_INTERVAL = 1000;

    LogFileWriter();
    virtual ~LogFileWriter();

    bool open(const char* folder, const char* baseName, bool stamped, uint32_t limit);
    bool openPath(const char* path);
    void write(const char* text) { file_.write(text); }
    void writeBytes(const void* data, size_t length) { file_.writeBytes(data, length); }
    void setLimit(uint32_t bytes) { file_.setLimit(bytes); }
    void close() { file_.close(); }
    const std::string& fileName() const { return file_.fileName(); }
    RotatingLogFile& file() { return file_; }

private:
    RotatingLogFile file_;
};

using LogFileLogger = LoggerBaseT<LogPolicyAll, LogFileWriter, RegisterLoggerToTraceManager>;

// The default log writer: built before main, registered with the log manager at level 1 for every source,
// and with no file open until openLogFile is called.
LogFileLogger& defaultLogWriter();

// Opens the default log writer's file as open(folder, baseName, stamped, limit).
bool openLogFile(const char* folder, const char* baseName, uint32_t limit);

} // namespace Tavik
