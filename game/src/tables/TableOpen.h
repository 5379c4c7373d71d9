// Opening a table's file: when it does not open, the loader's line is logged at level 5 (E) under the table's
// own source file and the given line, and the loader returns.
#pragma once

#include "config/TableLog.h"

#include "tavik/Csv.h"

#include <cstdio>

namespace tables
{

// Opens path through the resource group "Config"; when it does not open, logs format with its arguments at
// level 5 under the given source file and line.
template <class... Args>
bool openOrLog(Tavik::Csv& csv, const char* path, const char* sourceFile, int line, const char* format, Args... args)
{
    if (csv.open(path))
        return true;
    TABLE_ERROR(sourceFile, line, format, args...);
    return false;
}

// The same with the usual line "<loader> [<shown>]文件打开失败" (shown: the path itself unless the table names
// the file otherwise).
inline bool openLogged(Tavik::Csv& csv, const char* path, const char* sourceFile, int line, const char* loader,
                       const char* shown = nullptr)
{
    return openOrLog(csv, path, sourceFile, line, "%s [%s]文件打开失败", loader, shown ? shown : path);
}

// The same with "[name]打开失败!", and, when there is an error file, "error:[name]打开失败!" and a line end
// written to it.
bool openReported(Tavik::Csv& csv, const char* path, const char* name, const char* sourceFile, int line,
                  std::FILE* errorFile);

} // namespace tables
