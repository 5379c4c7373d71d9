// The configuration tables report through the "<GLOBAL>" log source, naming the table's own source file and
// line; the text is formatted only when the source takes the level.
#pragma once

#include "tavik/LogSource.h"
#include "tavik/String.h"

#define TABLE_LOG(level, file, line, ...)                                                                              \
    TAVIK_LOG_AT(::Tavik::GlobalLogSource::instance(), level, file, line, __VA_ARGS__)
// Level 5 (E), the level of every load failure.
#define TABLE_ERROR(file, line, ...) TABLE_LOG(5, file, line, __VA_ARGS__)
