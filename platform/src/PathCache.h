// Internals shared by the file functions: the resolver behind nativePath and its listing cache.
#pragma once

#include "plat/types.h"

#include <string>
#include <string_view>

namespace plat::detail
{

// nativePath for a path already in UTF-8.
std::string resolveUtf8Path(std::string_view utf8Path);

// Forgets the cached listing of the folder that holds a native path (after this layer added, removed or
// renamed an entry there).
void invalidateParentListing(std::string_view nativePath);

// The folder part of a native path: "." when it has none, "/" for an entry of the root.
std::string parentOf(std::string_view nativePath);

// The Win32 error for a native path that does not exist: ERROR_PATH_NOT_FOUND when its folder is missing too,
// else ERROR_FILE_NOT_FOUND.
DWORD missingPathError(std::string_view nativePath);

} // namespace plat::detail
