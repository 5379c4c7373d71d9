// Opening a table's file: when it does not open, the loader logs its line at level 5 (E) with its own source
// file and the line of the call, and returns at once.
#pragma once

#include "config/TableLog.h"

#include "tavik/Csv.h"

// Opens path into csv, or logs the message (format and arguments) and returns result (leave it empty in a
// loader that returns nothing).
#define TABLE_OPEN_OR_RETURN(csv, path, sourceFile, result, ...)                                                       \
    do                                                                                                                 \
    {                                                                                                                  \
        if (!(csv).open(path))                                                                                         \
        {                                                                                                              \
            TABLE_ERROR(sourceFile, __LINE__, __VA_ARGS__);                                                            \
            return result;                                                                                             \
        }                                                                                                              \
    } while (0)
