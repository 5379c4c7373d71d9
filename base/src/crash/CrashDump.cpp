#include "tavik/CrashDump.h"

#include "CrashReport.h"
#include "tavik/FileVersion.h"
#include "tavik/MiniDump.h"
#include "tavik/TrackedAlloc.h"

#include "plat/clock.h"
#include "plat/file.h"
#include "plat/text.h"
#include "plat/thread.h"

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstring>

namespace Tavik
{

namespace
{

// Room for the whole report: the module and process lists and the call stack of a large program fit many
// times over. Text beyond it is dropped.
constexpr size_t kReportCapacity = 1024 * 1024;
constexpr size_t kFaultModuleSize = 518;

std::atomic<CCrashDump*> s_crashDump{nullptr};
std::atomic<ICrashDumpCallback*> s_callback{nullptr};
// Set at program start; the filter clears it on entry and never sets it again.
std::atomic<bool> s_entryFlag{true};
// The thread inside the filter, and whether it is done: another thread's exception waits for it, so that a
// second fault elsewhere cannot end the process while the first report is being written.
std::atomic<plat::DWORD> s_filterThread{0};
std::atomic<bool> s_filterDone{false};
char s_faultModule[kFaultModuleSize];

struct ExceptionName
{
    plat::DWORD code;
    const char* name;
};

constexpr ExceptionName kExceptionNames[] = {
    {0x40010005, "Control-C"},
    {0x40010008, "Control-Break"},
    {0x80000002, "Datatype Misalignment"},
    {0x80000003, "Breakpoint"},
    {0xC0000005, "Access Violation"},
    {0xC0000006, "In Page Error"},
    {0xC0000017, "No Memory"},
    {0xC000001D, "Illegal Instruction"},
    {0xC0000025, "Noncontinuable Exception"},
    {0xC0000026, "Invalid Disposition"},
    {0xC000008C, "Array Bounds Exceeded"},
    {0xC000008D, "float Denormal Operand"},
    {0xC000008E, "float Divide by Zero"},
    {0xC000008F, "float Inexact Result"},
    {0xC0000090, "float Invalid Operation"},
    {0xC0000091, "float Overflow"},
    {0xC0000092, "float Stack Check"},
    {0xC0000093, "float Underflow"},
    {0xC0000094, "Integer Divide by Zero"},
    {0xC0000095, "Integer Overflow"},
    {0xC0000096, "Privileged Instruction"},
    {0xC00000FD, "Stack Overflow"},
    {0xC0000142, "DLL Initialization Failed"},
    {0xE06D7363, "C++ Exception"},
};

void copyText(char* out, size_t size, const char* text)
{
    const size_t length = std::min(std::strlen(text), size - 1);
    std::memcpy(out, text, length);
    out[length] = '\0';
}

// GBK text to UTF-8 through a wide buffer; false when it does not fit.
bool gbkToUtf8(const char* text, size_t length, char16_t* wide, int wideSize, char* out, int outSize, int* written)
{
    *written = 0;
    if (length == 0)
        return true;
    const int w = plat::multiByteToWideChar(plat::CP_ACP, 0, text, static_cast<int>(length), wide, wideSize);
    if (w <= 0)
        return false;
    *written = plat::wideCharToMultiByte(plat::CP_UTF8, 0, wide, w, out, outSize, nullptr, nullptr);
    return *written > 0;
}

} // namespace

CCrashDump::CCrashDump() : report_(new char[kReportCapacity]), line_{this, 0, {}}
{
    previousFilter_ = plat::setUnhandledExceptionFilter(&CCrashDump::topLevelFilter);
    std::fill(std::begin(switches_), std::end(switches_), 1);
}

CCrashDump::~CCrashDump()
{
    if (previousFilter_ != nullptr)
        plat::setUnhandledExceptionFilter(previousFilter_);
    if (line_.length > 0)
        completeLine();
}

bool CCrashDump::setCallback(ICrashDumpCallback* callback)
{
    ICrashDumpCallback* none = nullptr;
    return callback != nullptr && s_callback.compare_exchange_strong(none, callback);
}

bool CCrashDump::removeCallback(ICrashDumpCallback* callback)
{
    return callback != nullptr && s_callback.compare_exchange_strong(callback, nullptr);
}

void CCrashDump::setup(const char* folder, const char* programName, bool stamped)
{
    folder_ = folder != nullptr ? folder : "";
    programName_ = programName != nullptr ? programName : "";
    stamped_ = stamped;
    if (!folder_.empty() && !plat::fileExists(folder_.c_str()))
        plat::createDirectory(folder_.c_str());
    // Resolved now: the filter cannot afford the look-up.
    nativeFolder_ = folder_.empty() ? std::string() : plat::nativePath(folder_.c_str());
}

void CCrashDump::setSwitch(int index, int32_t on)
{
    if (index >= 0 && index < kSwitchCount)
        switches_[index] = on;
}

const char* CCrashDump::exceptionName(plat::DWORD code)
{
    for (const ExceptionName& entry : kExceptionNames)
    {
        if (entry.code == code)
            return entry.name;
    }
    return "Unknown Exception";
}

plat::DWORD CCrashDump::getExceptionCode(const plat::EXCEPTION_POINTERS* exception) const
{
    return exception != nullptr && exception->ExceptionRecord != nullptr ? exception->ExceptionRecord->ExceptionCode
                                                                         : 0;
}

const char* CCrashDump::getExceptionName(const plat::EXCEPTION_POINTERS* exception) const
{
    if (exception == nullptr || exception->ExceptionRecord == nullptr)
        return "Unknown Exception";
    return exceptionName(exception->ExceptionRecord->ExceptionCode);
}

uintptr_t CCrashDump::getFaultOffset(const plat::EXCEPTION_POINTERS* exception) const
{
    if (exception == nullptr || exception->ExceptionRecord == nullptr)
        return 0;
    const auto address = reinterpret_cast<uintptr_t>(exception->ExceptionRecord->ExceptionAddress);
    plat::ModuleEntry module;
    return plat::findModule(exception->ExceptionRecord->ExceptionAddress, &module) ? address - module.base : address;
}

const char* CCrashDump::getFaultModule(const plat::EXCEPTION_POINTERS* exception) const
{
    copyText(s_faultModule, sizeof s_faultModule, "Unknown");
    plat::ModuleEntry module;
    if (exception == nullptr || exception->ExceptionRecord == nullptr ||
        !plat::findModule(exception->ExceptionRecord->ExceptionAddress, &module))
        return s_faultModule;
    const char* slash = std::strrchr(module.path, '/');
    detail::nativeToGbk(slash != nullptr ? slash + 1 : module.path, s_faultModule, sizeof s_faultModule);
    return s_faultModule;
}

void CCrashDump::appendLine(const char* text)
{
    appendReport("%s\r\n", text != nullptr ? text : "");
}

void CCrashDump::getFaultModuleVersion(const plat::EXCEPTION_POINTERS* exception, uint16_t version[4]) const
{
    std::fill(version, version + 4, uint16_t{0});
    plat::ModuleEntry module;
    if (exception == nullptr || exception->ExceptionRecord == nullptr ||
        !plat::findModule(exception->ExceptionRecord->ExceptionAddress, &module))
        return;
    CFileVersion file;
    file.read(module.path);
    file.getFileVersion(version);
}

int CCrashDump::writeDumpNow(const char* prefix, plat::EXCEPTION_POINTERS* exception)
{
    if (exception == nullptr || exception->ExceptionRecord == nullptr || exception->ContextRecord == nullptr)
        return 1;
    plat::SYSTEMTIME now;
    plat::getLocalTime(&now);
    char name[kFileNameSize];
    if (plat::snprintf(name, sizeof name, "%s%d-%02d%02d-%02d%02d%02d.dmp", prefix != nullptr ? prefix : "", now.wYear,
                       now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond) < 0)
        name[sizeof name - 1] = '\0';
    plat::CrashFile file;
    if (!file.create(plat::nativePath(name).c_str()))
        return 1;
    writeMiniDump(file, kDumpWithIndirectlyReferencedMemory, *exception, plat::getCurrentProcessId(),
                  plat::getCurrentThreadId());
    file.close();
    return 1;
}

void CCrashDump::appendReport(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // Room for 20,479 characters and the terminator: a piece that fills the buffer exactly comes back counted
    // in full but unterminated, so the count given leaves the last byte out.
    const int n = plat::vsnprintf(format_, sizeof format_ - 1, format, args);
    va_end(args);
    format_[sizeof format_ - 1] = '\0';
    feed(format_, n >= 0 ? static_cast<size_t>(n) : std::strlen(format_));
}

void CCrashDump::reinstallFilter()
{
    previousFilter_ = plat::setUnhandledExceptionFilter(&CCrashDump::topLevelFilter);
}

void CCrashDump::feed(const char* text, size_t length)
{
    for (size_t i = 0; i < length; ++i)
    {
        const char c = text[i];
        if (c == '\n')
        {
            if (line_.length > 0 && line_.text[line_.length - 1] == '\r')
                --line_.length;
            line_.text[line_.length++] = '\n';
            completeLine();
            continue;
        }
        line_.text[line_.length++] = c;
        if (line_.length == kLineChars)
            completeLine();
    }
}

void CCrashDump::completeLine()
{
    std::memcpy(lineArea_, line_.text, static_cast<size_t>(line_.length));
    lineArea_[line_.length] = '\0';
    line_.length = 0;
    if (ICrashDumpCallback* callback = s_callback.load(std::memory_order_acquire))
    {
        callback->filterLine(this, lineArea_, kFormatSize);
        lineArea_[kFormatSize - 1] = '\0';
    }
    appendText(lineArea_, std::strlen(lineArea_));
}

void CCrashDump::appendText(const char* text, size_t length)
{
    length = std::min(length, kReportCapacity - reportLength_);
    std::memcpy(report_.get() + reportLength_, text, length);
    reportLength_ += length;
}

void CCrashDump::buildFileName(char* out, const char* extension) const
{
    int n;
    if (stamped_)
    {
        plat::SYSTEMTIME now;
        plat::getLocalTime(&now);
        char stamp[32];
        plat::snprintf(stamp, sizeof stamp, "%02d-%02d-%02d-%02d-%02d-%02d", now.wYear - 2000, now.wMonth, now.wDay,
                       now.wHour, now.wMinute, now.wSecond);
        n = plat::snprintf(out, kFileNameSize, "%s\\%s_%s.%s", folder_.c_str(), programName_.c_str(), stamp, extension);
    }
    else
        n = plat::snprintf(out, kFileNameSize, "%s\\%s.%s", folder_.c_str(), programName_.c_str(), extension);
    if (n < 0)
        out[kFileNameSize - 1] = '\0';
}

void CCrashDump::nativeFileName(const char* name, char* out, size_t size)
{
    // The folder was resolved at set-up; the rest is a plain name.
    const size_t folderLength = folder_.size();
    const char* rest = name;
    size_t at = 0;
    if (std::strncmp(name, folder_.c_str(), folderLength) == 0 && name[folderLength] == '\\')
    {
        at = std::min(nativeFolder_.size(), size - 2);
        std::memcpy(out, nativeFolder_.data(), at);
        out[at++] = '/';
        rest = name + folderLength + 1;
    }
    int written = 0;
    gbkToUtf8(rest, std::strlen(rest), wide_, static_cast<int>(std::size(wide_)), out + at,
              static_cast<int>(size - at - 1), &written);
    at += static_cast<size_t>(written);
    out[at] = '\0';
    std::replace(out, out + at, '\\', '/');
}

bool CCrashDump::writeTextAsUtf8(plat::CrashFile& file, const char* text, size_t length)
{
    constexpr size_t kChunk = 8190;
    bool ok = true;
    for (size_t at = 0; at < length;)
    {
        // Pieces end on a character boundary.
        size_t end = at;
        while (end < length && end - at < kChunk)
            end += plat::isGbkLeadByte(static_cast<unsigned char>(text[end])) && end + 1 < length ? 2 : 1;
        int written = 0;
        if (gbkToUtf8(text + at, end - at, wide_, static_cast<int>(std::size(wide_)), utf8_,
                      static_cast<int>(sizeof utf8_), &written))
            ok = file.write(utf8_, static_cast<size_t>(written)) && ok;
        else
            ok = file.write(text + at, end - at) && ok;
        at = end;
    }
    return ok;
}

plat::LONG CCrashDump::topLevelFilter(plat::EXCEPTION_POINTERS* exception)
{
    CCrashDump* self = s_crashDump.load(std::memory_order_acquire);
    if (self == nullptr)
        return plat::EXCEPTION_CONTINUE_SEARCH;
    const plat::DWORD thread = plat::getCurrentThreadId();
    if (!s_entryFlag.exchange(false, std::memory_order_acq_rel))
    {
        // A second entry: the handler itself faulted, or another exception came. One from another thread
        // waits until the first report is out.
        if (s_filterThread.load(std::memory_order_acquire) != thread)
        {
            while (!s_filterDone.load(std::memory_order_acquire))
                plat::sleep(1);
        }
        static constexpr char kHandlerFaulted[] = "异常 : 异常处理程序出现了异常\n";
        self->appendText(kHandlerFaulted, sizeof kHandlerFaulted - 1);
        return plat::EXCEPTION_EXECUTE_HANDLER;
    }
    s_filterThread.store(thread, std::memory_order_release);
    const plat::LONG answer = self->filter(exception);
    s_filterDone.store(true, std::memory_order_release);
    return answer;
}

plat::LONG CCrashDump::filter(plat::EXCEPTION_POINTERS* exception)
{
    if (ICrashDumpCallback* callback = s_callback.load(std::memory_order_acquire))
        callback->onCrash(this);
    if (switches_[SWITCH_DUMP])
        writeDump(exception);
    if (switches_[SWITCH_REPORT])
        writeReport(exception);
    if (ICrashDumpCallback* callback = s_callback.load(std::memory_order_acquire))
        return callback->getFilterResult(this, exception);
    return plat::EXCEPTION_CONTINUE_SEARCH;
}

void CCrashDump::writeDump(plat::EXCEPTION_POINTERS* exception)
{
    plat::CrashFile file;
    if (!createFile(dumpFileName_, "dmp", file))
        return;
    writeMiniDump(file, dumpType_, *exception, plat::getCurrentProcessId(), plat::getCurrentThreadId());
    finishFile(file, dumpFileName_);
}

void CCrashDump::writeReport(plat::EXCEPTION_POINTERS* exception)
{
    reportLength_ = 0;
    detail::CrashReport report(*this);
    if (switches_[SWITCH_GENERAL])
        report.general(*exception);
    if (switches_[SWITCH_MODULES])
        report.moduleList();
    if (switches_[SWITCH_PROCESSES])
        report.processList();
    if (switches_[SWITCH_REGISTERS])
        report.registers(*exception->ContextRecord);
    if (switches_[SWITCH_STACK])
        report.callStack(*exception->ContextRecord);
    if (ICrashDumpCallback* callback = s_callback.load(std::memory_order_acquire))
        callback->addToReport(this, exception);
    if (line_.length > 0)
        completeLine();

    plat::CrashFile file;
    if (!createFile(reportFileName_, "log", file))
        return;
    writeTextAsUtf8(file, report_.get(), reportLength_);
    finishFile(file, reportFileName_);
}

bool CCrashDump::createFile(char* name, const char* extension, plat::CrashFile& file)
{
    buildFileName(name, extension);
    char native[plat::CRASH_PATH_MAX];
    nativeFileName(name, native, sizeof native);
    return file.create(native);
}

void CCrashDump::finishFile(plat::CrashFile& file, const char* name)
{
    file.close();
    if (finished_ != nullptr)
        finished_(name);
}

void CCrashDumpHelper::install()
{
    if (s_crashDump.load(std::memory_order_acquire) == nullptr)
        s_crashDump.store(poolNew<CCrashDump>(getBaseMemPool(), "CCrashDump", __FILE__, __LINE__),
                          std::memory_order_release);
}

void CCrashDumpHelper::uninstall()
{
    if (CCrashDump* dump = s_crashDump.exchange(nullptr, std::memory_order_acq_rel))
        poolDelete<CCrashDump>(dump, getBaseMemPool());
}

bool CCrashDumpHelper::setCallback(ICrashDumpCallback* callback)
{
    CCrashDump* dump = s_crashDump.load(std::memory_order_acquire);
    return dump != nullptr && dump->setCallback(callback);
}

bool CCrashDumpHelper::removeCallback(ICrashDumpCallback* callback)
{
    CCrashDump* dump = s_crashDump.load(std::memory_order_acquire);
    return dump != nullptr && dump->removeCallback(callback);
}

void CCrashDumpHelper::setup(const char* folder, const char* programName, bool stamped)
{
    if (CCrashDump* dump = s_crashDump.load(std::memory_order_acquire))
        dump->setup(folder, programName, stamped);
}

void CCrashDumpHelper::setSwitch(int index, int32_t on)
{
    if (CCrashDump* dump = s_crashDump.load(std::memory_order_acquire))
        dump->setSwitch(index, on);
}

void CCrashDumpHelper::setDumpType(plat::DWORD type)
{
    if (CCrashDump* dump = s_crashDump.load(std::memory_order_acquire))
        dump->setDumpType(type);
}

void CCrashDumpHelper::setFinishedCallback(CrashFinishedCallback callback)
{
    if (CCrashDump* dump = s_crashDump.load(std::memory_order_acquire))
        dump->setFinishedCallback(callback);
}

void CCrashDumpHelper::reinstallFilter()
{
    if (CCrashDump* dump = s_crashDump.load(std::memory_order_acquire))
        dump->reinstallFilter();
}

} // namespace Tavik
