// Building one log line; kept apart from LogSource so the exact text can be checked for any time and thread.
#pragma once

#include "tavik/LogSource.h"

#include "plat/types.h"

#include <cstdint>

namespace Tavik
{

// The part of a path after its last '\\' or '/'.
const char* logBaseName(const char* path);

// Fills buffer with "L|mmdd HH:MM:SS.mmm|name|base|line|tid|message", cut to fit, ending in exactly one added
// '\n' unless the text already ends in one. Answers the length without the terminator.
int formatLogLine(char (&buffer)[LOG_LINE_SIZE], int level, const plat::SYSTEMTIME& time, const char* name,
                  const char* file, int line, uint32_t threadId, const char* message);

} // namespace Tavik
