#include "tavik/TraceFile.h"

namespace Tavik
{

CTraceFile::CTraceFile() : file_({.checkInterval = CHECK_INTERVAL, .exclusive = true}) {}

CTraceFile::~CTraceFile() = default;

void CTraceFile::write(const TraceEntry&, const char* text)
{
    file_.write(text);
}

} // namespace Tavik
