// The process-wide trace logger: a trace manager registered with the log manager.
#pragma once

#include "tavik/LoggerBase.h"
#include "tavik/TraceMgr.h"

namespace Tavik
{

using TraceLogger = LoggerBaseT<LogPolicyAll, TraceMgr, RegisterLoggerToTraceManager>;

// Creates the trace logger when there is none yet.
void createTraceLogger();
// Unregisters and destroys it; queued lines are dropped.
void destroyTraceLogger();
// The current trace logger, or null.
TraceLogger* traceLogger();

// Apply to the trace logger's manager; nothing when there is none. The first two answer true.
bool addTraceSink(ITraceSink* sink);
bool removeTraceSink(ITraceSink* sink);
void flushTrace();

} // namespace Tavik
