#include "tavik/TraceLogger.h"

namespace Tavik
{

namespace
{
// Created and destroyed by the driver frame on the main thread.
TraceLogger* theTraceLogger = nullptr;
} // namespace

void createTraceLogger()
{
    if (!theTraceLogger)
        theTraceLogger = new TraceLogger;
}

void destroyTraceLogger()
{
    delete theTraceLogger;
    theTraceLogger = nullptr;
}

TraceLogger* traceLogger()
{
    return theTraceLogger;
}

bool addTraceSink(ITraceSink* sink)
{
    if (theTraceLogger)
        theTraceLogger->writer().addSink(sink);
    return true;
}

bool removeTraceSink(ITraceSink* sink)
{
    if (theTraceLogger)
        theTraceLogger->writer().removeSink(sink);
    return true;
}

void flushTrace()
{
    if (theTraceLogger)
        theTraceLogger->writer().flush();
}

} // namespace Tavik
