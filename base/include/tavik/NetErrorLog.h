// The network error log: one line per call appended to ".\Log\ClientErr.txt" under the working folder.
#pragma once

namespace Tavik
{

inline constexpr const char* NET_ERROR_LOG_FILE = ".\\Log\\ClientErr.txt";

// Writes "[yyyy-mm-dd HH:MM:SS(#thread id)]:message\n" with the message formatted printf-style (MSVC rules, GBK)
// and cut to 1023 bytes. The line is stored as UTF-8. The folder is not created: without it the line is lost.
void writeNetErrorLog(const char* format, ...);

} // namespace Tavik
