#include "tavik/NetErrorLog.h"

#include "plat/clock.h"
#include "plat/file.h"
#include "plat/text.h"
#include "plat/thread.h"

#include <cstdarg>
#include <cstdio>
#include <string>

namespace Tavik
{

void writeNetErrorLog(const char* format, ...)
{
    char message[1024];
    va_list args;
    va_start(args, format);
    // MSVC rules: a message that fills the room is left unterminated; the last byte is kept for the terminator.
    plat::vsnprintf(message, sizeof(message) - 1, format, args);
    message[sizeof(message) - 1] = '\0';
    va_end(args);

    plat::SYSTEMTIME now;
    plat::getLocalTime(&now);
    char head[64];
    std::snprintf(head, sizeof(head), "[%04u-%02u-%02u %02u:%02u:%02u(#%u)]:", unsigned(now.wYear),
                  unsigned(now.wMonth), unsigned(now.wDay), unsigned(now.wHour), unsigned(now.wMinute),
                  unsigned(now.wSecond), unsigned(plat::getCurrentThreadId()));

    std::string line = head;
    line += plat::gbkToUtf8(message);
    line += '\n';

    std::FILE* file = plat::fopen(NET_ERROR_LOG_FILE, "a");
    if (file == nullptr)
        return;
    std::fwrite(line.data(), 1, line.size(), file);
    std::fclose(file);
}

} // namespace Tavik
