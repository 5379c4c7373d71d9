// What the biology loaders share: their source file, the info line of a file that does not open, and the
// report file's "error:[" lines.
#pragma once

#include "config/TableLog.h"

#include <cstdarg>
#include <cstdio>

namespace biology
{

inline constexpr const char* kSourceFile = "Common/BiologyCfgClient/BiologyTableCfg";

// Writes one line to the report file (when there is one) and flushes it.
inline void report(std::FILE* file, const char* format, ...)
{
    if (file == nullptr)
        return;
    va_list args;
    va_start(args, format);
    std::vfprintf(file, format, args);
    va_end(args);
    std::fflush(file);
}

} // namespace biology

// "%s 打开失败" and its variants go out at level 2 (I).
#define BIOLOGY_INFO(line, ...) TABLE_LOG(2, ::biology::kSourceFile, line, __VA_ARGS__)
