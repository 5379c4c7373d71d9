// Opening a table file with the report of the tables that also write into an error file.
#pragma once

#include "tavik/Csv.h"

#include <cstdio>

namespace tables
{

// Opens path; when it is missing, logs "[name]打开失败!" at level 5 under the given source line and, when
// there is an error file, writes "error:[name]打开失败!" and a line end to it.
bool openReported(Tavik::Csv& csv, const char* path, const char* name, const char* sourceFile, int line,
                  std::FILE* errorFile);

} // namespace tables
