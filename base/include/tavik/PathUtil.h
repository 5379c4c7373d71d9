// Path and directory helpers on GBK paths in Windows style ('\\' or '/' separators). None of them logs.
#pragma once

#include "tavik/String.h"

#include <cstdint>

namespace Tavik
{

// A copy with every '\\' turned into '/'; with trailingSlash a non-empty result ends with one '/'.
String normalizePath(const char* path, bool trailingSlash);
// True when the path names an existing directory.
bool isDirectory(const char* path);
// Creates one directory (the parent must exist); false when it exists already or cannot be made.
bool makeDirectory(const char* path);
// True when the file can be opened for reading.
bool fileExists(const char* path);
// The file's size in bytes, 0 when it cannot be examined.
int32_t getFileSize(const char* path);
// The characters after the last '.' of the last path component; empty when that component has no '.'.
String getFileExtension(const char* path);

} // namespace Tavik
