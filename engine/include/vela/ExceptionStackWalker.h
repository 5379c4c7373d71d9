// The report an exception takes when the log manager asks for it: a dump file and the call stack of the
// current thread, each line of the stack going through the output hook.
#pragma once

#include "vela/String.h"

#include "plat/types.h"

namespace Vela
{

class ExceptionStackWalker
{
public:
    // Copies the dump folder and name from the log manager (or their defaults when there is none).
    explicit ExceptionStackWalker(plat::DWORD processId);
    virtual ~ExceptionStackWalker();

    void writeReport(bool writeDump, bool writeStack);
    // Writes dumpFolder\dumpName.dmp; false when the file cannot be created.
    bool writeMiniDump();
    // Walks the calling thread's stack, one line at a time to onOutput.
    void showCallstack();

    const String& getDumpPath() const { return dumpPath; }

protected:
    // Each text line of the report: to the default log at level 2.
    virtual void onOutput(const char* text);

private:
    plat::DWORD processId;
    String dumpFolder;
    String dumpName;
    String linePrefix;
    String dumpPath;
};

} // namespace Vela
