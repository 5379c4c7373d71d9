// The crash handler. When the program faults and nothing else handles it, the process-wide CCrashDump writes
// a dump file (tavik/MiniDump.h) and a text report into a configured folder, both named after the program and
// the time of the crash:
//
//     Tavik::CCrashDumpHelper::install();
//     Tavik::CCrashDumpHelper::setup(".", "Client", true); // .\Client_yy-mm-dd-hh-mm-ss.dmp and .log
//
// The filter acts once per process. It runs on the faulting thread, inside a signal handler, when the heap may
// be what broke: its buffers are made beforehand and it allocates nothing itself.
#pragma once

#include "plat/crash.h"
#include "tavik/String.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Tavik
{

class ICrashDump;

// Lets the program take part in the report; the system registers none.
class ICrashDumpCallback
{
public:
    virtual ~ICrashDumpCallback() = default;
    // The filter has started.
    virtual void onCrash(ICrashDump* dump) = 0;
    // Called after the report's sections, so that lines can be added with appendLine.
    virtual void addToReport(ICrashDump* dump, plat::EXCEPTION_POINTERS* exception) = 0;
    // The filter's answer (plat::EXCEPTION_EXECUTE_HANDLER ends the process quietly).
    virtual plat::LONG getFilterResult(ICrashDump* dump, plat::EXCEPTION_POINTERS* exception) = 0;
    // May rewrite each report line in place before it is stored; the line has room for capacity bytes.
    virtual void filterLine(ICrashDump* dump, char* line, int capacity) = 0;
};

// Called with the name of each file the filter has written.
using CrashFinishedCallback = void (*)(const char* fileName);

class ICrashDump
{
public:
    virtual ~ICrashDump() = default;
    // False for none or when a callback is already registered.
    virtual bool setCallback(ICrashDumpCallback* callback) = 0;
    // True (and unregisters it) only for the registered callback.
    virtual bool removeCallback(ICrashDumpCallback* callback) = 0;
    // Creates the folder (one level) when it does not exist and keeps the three values.
    virtual void setup(const char* folder, const char* programName, bool stamped) = 0;
    // Index 0 to 7 (CCrashDump::Switch); others are ignored.
    virtual void setSwitch(int index, int32_t on) = 0;
    virtual void setDumpType(plat::DWORD type) = 0;
    // 0 for none.
    virtual plat::DWORD getExceptionCode(const plat::EXCEPTION_POINTERS* exception) const = 0;
    // "Unknown Exception" for an unlisted code or none.
    virtual const char* getExceptionName(const plat::EXCEPTION_POINTERS* exception) const = 0;
    // The faulting instruction's offset in its module (the address itself outside any module), 0 for none.
    virtual uintptr_t getFaultOffset(const plat::EXCEPTION_POINTERS* exception) const = 0;
    // The file name of the module holding the faulting instruction, "Unknown" when there is none. The text
    // lives in one process-wide buffer that each call overwrites.
    virtual const char* getFaultModule(const plat::EXCEPTION_POINTERS* exception) const = 0;
    // Appends the text (as it is, not as a format) and a line end to the report.
    virtual void appendLine(const char* text) = 0;
    // The faulting module's file version: major, minor, build, private.
    virtual void getFaultModuleVersion(const plat::EXCEPTION_POINTERS* exception, uint16_t version[4]) const = 0;
    virtual const char* getDetails() const = 0;
    // Writes a dump named prefix + "yyyy-mmdd-hhmmss.dmp" (always with indirectly referenced memory); nothing
    // for none or when the file cannot be created. Returns 1.
    virtual int writeDumpNow(const char* prefix, plat::EXCEPTION_POINTERS* exception) = 0;
    // The names of the files written last.
    virtual const char* getDumpFileName() const = 0;
    virtual const char* getReportFileName() const = 0;
    virtual void setFinishedCallback(CrashFinishedCallback callback) = 0;
};

class CCrashDump final : public ICrashDump
{
public:
    enum Switch
    {
        SWITCH_REPORT = 0,    // write the text report
        SWITCH_GENERAL = 1,   // its general section
        SWITCH_MODULES = 2,   // its module list
        SWITCH_PROCESSES = 4, // its process list
        SWITCH_REGISTERS = 5, // its registers and code bytes
        SWITCH_STACK = 6,     // its call stack
        SWITCH_DUMP = 7,      // write the dump file
    };
    static constexpr int kSwitchCount = 8;
    static constexpr plat::DWORD kDumpNormal = 0;
    static constexpr plat::DWORD kDumpWithIndirectlyReferencedMemory = 0x40;
    static constexpr int kFormatSize = 20480; // one formatted piece, terminator included
    static constexpr int kLineChars = 4096;   // a line longer than this is stored in pieces
    static constexpr size_t kFileNameSize = 256;

    // Installs the top-level filter, keeping the one it replaces.
    CCrashDump();
    // Puts the replaced filter back.
    ~CCrashDump() override;
    CCrashDump(const CCrashDump&) = delete;
    CCrashDump& operator=(const CCrashDump&) = delete;

    bool setCallback(ICrashDumpCallback* callback) override;
    bool removeCallback(ICrashDumpCallback* callback) override;
    void setup(const char* folder, const char* programName, bool stamped) override;
    void setSwitch(int index, int32_t on) override;
    void setDumpType(plat::DWORD type) override { dumpType_ = type; }
    plat::DWORD getExceptionCode(const plat::EXCEPTION_POINTERS* exception) const override;
    const char* getExceptionName(const plat::EXCEPTION_POINTERS* exception) const override;
    uintptr_t getFaultOffset(const plat::EXCEPTION_POINTERS* exception) const override;
    const char* getFaultModule(const plat::EXCEPTION_POINTERS* exception) const override;
    void appendLine(const char* text) override;
    void getFaultModuleVersion(const plat::EXCEPTION_POINTERS* exception, uint16_t version[4]) const override;
    const char* getDetails() const override { return "Unavailable!"; }
    int writeDumpNow(const char* prefix, plat::EXCEPTION_POINTERS* exception) override;
    const char* getDumpFileName() const override { return dumpFileName_; }
    const char* getReportFileName() const override { return reportFileName_; }
    void setFinishedCallback(CrashFinishedCallback callback) override { finished_ = callback; }

    // Formats printf-style (the platform's MSVC rules) and feeds the text into the report: "\n" (with a "\r"
    // before it dropped) ends a line, and a line reaching 4,096 characters is stored as a piece of its own.
    // Pieces longer than 20,479 characters are cut.
    void appendReport(const char* format, ...);

    // Sets the filter again, keeping the one it replaces as the one to put back.
    void reinstallFilter();

    // The name of an exception code ("Unknown Exception" when unlisted).
    static const char* exceptionName(plat::DWORD code);

    // The process's top-level filter.
    static plat::LONG topLevelFilter(plat::EXCEPTION_POINTERS* exception);

private:
    plat::LONG filter(plat::EXCEPTION_POINTERS* exception);
    void writeDump(plat::EXCEPTION_POINTERS* exception);
    void writeReport(plat::EXCEPTION_POINTERS* exception);
    // Stamped name of a file of this set-up: folder\name_stamp.ext or folder\name.ext.
    void buildFileName(char* out, const char* extension) const;
    // The native path of a file name built by buildFileName.
    void nativeFileName(const char* name, char* out, size_t size);
    // Names a file of this set-up (buildFileName) and creates it; false when it cannot be created.
    bool createFile(char* name, const char* extension, plat::CrashFile& file);
    // Closes a written file and tells the finished callback its name.
    void finishFile(plat::CrashFile& file, const char* name);
    void feed(const char* text, size_t length);
    void completeLine();
    void appendText(const char* text, size_t length);
    bool writeTextAsUtf8(plat::CrashFile& file, const char* text, size_t length);

    int32_t switches_[kSwitchCount];
    plat::DWORD dumpType_ = kDumpWithIndirectlyReferencedMemory;
    plat::LPTOP_LEVEL_EXCEPTION_FILTER previousFilter_ = nullptr;
    // The report text, of fixed capacity so that the filter never allocates.
    std::unique_ptr<char[]> report_;
    size_t reportLength_ = 0;
    struct LineBuffer
    {
        CCrashDump* owner;
        int32_t length;
        char text[kLineChars + 1];
    } line_;
    String folder_;
    String programName_;
    std::string nativeFolder_;
    char dumpFileName_[kFileNameSize] = {};
    char reportFileName_[kFileNameSize] = {};
    bool stamped_ = false;
    CrashFinishedCallback finished_ = nullptr;
    char format_[kFormatSize];
    char lineArea_[kFormatSize];
    // The report is GBK; its file is UTF-8.
    char16_t wide_[8192];
    char utf8_[8192 * 3];
};

// Process-wide access to the one crash dump. Every call does nothing while there is none, except install.
class CCrashDumpHelper
{
public:
    // Creates the crash dump (which installs the filter) unless there is one.
    static void install();
    // Destroys it (which puts the previous filter back).
    static void uninstall();
    static bool setCallback(ICrashDumpCallback* callback);
    static bool removeCallback(ICrashDumpCallback* callback);
    static void setup(const char* folder, const char* programName, bool stamped);
    static void setSwitch(int index, int32_t on);
    static void setDumpType(plat::DWORD type);
    static void setFinishedCallback(CrashFinishedCallback callback);
    static void reinstallFilter();
};

} // namespace Tavik
