#include "tavik/LogSource.h"

#include "LogLine.h"

#include "tavik/LogManager.h"

#include "plat/clock.h"
#include "plat/thread.h"

#include <cstring>

namespace Tavik
{

namespace
{

// Parent's name joined with the given one, or the given name's last dot-separated component.
std::string deriveName(const char* name, const LogSource* parent)
{
    std::string given = name ? name : "";
    size_t dot = given.rfind('.');
    if (parent)
    {
        if (dot == std::string::npos)
            return parent->name() + "." + given;
        return parent->name() + given.substr(dot);
    }
    if (dot != std::string::npos)
        return given.substr(dot + 1);
    return given;
}

} // namespace

LogSource::LogSource(const char* name, LogSource* parent)
{
    record_.name = deriveName(name, parent);
}

LogSource::~LogSource()
{
    if (record_.manager)
        record_.manager->unregisterSource(&record_);
}

const char* logBaseName(const char* path)
{
    const char* base = path;
    for (const char* p = path; *p; ++p)
    {
        if (*p == '\\' || *p == '/')
            base = p + 1;
    }
    return base;
}

namespace
{

// Appends to a fixed buffer and stops at its end; cheaper than snprintf on every line.
struct LineWriter
{
    char* p;
    char* end;

    void put(char c)
    {
        if (p < end)
            *p++ = c;
    }
    void put(const char* s)
    {
        size_t n = strnlen(s, size_t(end - p));
        std::memcpy(p, s, n);
        p += n;
    }
    // At least `width` decimal digits, zero-padded.
    void decimal(uint64_t v, int width = 1)
    {
        char digits[24];
        int n = 0;
        do
        {
            digits[n++] = char('0' + v % 10);
            v /= 10;
        } while (v || n < width);
        while (n)
            put(digits[--n]);
    }
    void signedDecimal(int v)
    {
        if (v < 0)
            put('-');
        decimal(v < 0 ? uint64_t(-int64_t(v)) : uint64_t(v));
    }
    void hex(uint32_t v)
    {
        char digits[8];
        int n = 0;
        do
        {
            digits[n++] = "0123456789abcdef"[v & 0xF];
            v >>= 4;
        } while (v);
        while (n)
            put(digits[--n]);
    }
};

} // namespace

int formatLogLine(char (&buffer)[LOG_LINE_SIZE], int level, const plat::SYSTEMTIME& time, const char* name,
                  const char* file, int line, uint32_t threadId, const char* message)
{
    // Room for the text, then one newline and the terminator.
    constexpr int room = LOG_LINE_SIZE - 2;
    LineWriter out{buffer, buffer + room};
    out.put((level >= 0 && level <= 7) ? LOG_LEVEL_LETTERS[level] : '?');
    out.put('|');
    out.decimal(time.wMonth, 2);
    out.decimal(time.wDay, 2);
    out.put(' ');
    out.decimal(time.wHour, 2);
    out.put(':');
    out.decimal(time.wMinute, 2);
    out.put(':');
    out.decimal(time.wSecond, 2);
    out.put('.');
    out.decimal(time.wMilliseconds, 3);
    out.put('|');
    out.put(name ? name : "");
    out.put('|');
    out.put(logBaseName(file ? file : ""));
    out.put('|');
    out.signedDecimal(line);
    out.put('|');
    out.hex(threadId);
    out.put('|');
    if (message)
        out.put(message);
    int length = int(out.p - buffer);
    if (length == 0 || buffer[length - 1] != '\n')
        buffer[length++] = '\n';
    buffer[length] = '\0';
    return length;
}

void LogSource::write(int level, const char* file, int line, const char* message)
{
    LogManager* manager = record_.manager;
    if (!manager)
        return;
    plat::SYSTEMTIME now;
    plat::getLocalTime(&now);
    char buffer[LOG_LINE_SIZE];
    formatLogLine(buffer, level, now, record_.name.c_str(), file, line, plat::getCurrentThreadId(), message);
    manager->dispatch(level, &record_, buffer);
}

void LogSource::writeRaw(int32_t level, const char* text)
{
    if (record_.manager && text)
        record_.manager->dispatch(level, &record_, text);
}

void LogSource::setLogManager(LogManager* manager)
{
    if (manager == record_.manager)
        return;
    if (record_.manager)
        record_.manager->unregisterSource(&record_);
    if (manager)
        manager->registerSource(&record_);
}

void LogSource::setName(const char* name)
{
    size_t dot = record_.name.rfind('.');
    std::string renamed = dot == std::string::npos ? std::string() : record_.name.substr(0, dot + 1);
    renamed += name ? name : "";
    LogManager* manager = record_.manager;
    if (manager)
        manager->unregisterSource(&record_);
    record_.name = std::move(renamed);
    if (manager)
        manager->registerSource(&record_);
}

TraceLogSource::TraceLogSource(const char* name, LogSource* parent) : LogSource(name, parent)
{
    setLogManager(&LogManager::instance());
}

GlobalLogSource::GlobalLogSource() : TraceLogSource("<GLOBAL>") {}

FclLogSource::FclLogSource() : TraceLogSource("FCL") {}

} // namespace Tavik
