// The trace file sink: a rotating log file fed by the trace manager's flush.
#pragma once

#include "tavik/RotatingLogFile.h"
#include "tavik/TraceMgr.h"

namespace Tavik
{

class CTraceFile : public ITraceSink
{
public:
    static constexpr int32_t CHECK_INTERVAL = 100;

    CTraceFile();
    virtual ~CTraceFile();

    void write(const TraceEntry& entry, const char* text) override;
    void onChannel(int32_t, const char*) override {}

    // Names the file folder\base(N)_yy-mm-dd-hh-mm-ss.log (stamped) or folder\base(N).log; never reuses a file.
    bool open(const char* folder, const char* baseName, bool stamped) { return file_.open(folder, baseName, stamped); }
    void setLimit(uint32_t bytes) { file_.setLimit(bytes); }
    void close() { file_.close(); }
    const std::string& fileName() const { return file_.fileName(); }
    RotatingLogFile& file() { return file_; }

private:
    RotatingLogFile file_;
};

} // namespace Tavik
