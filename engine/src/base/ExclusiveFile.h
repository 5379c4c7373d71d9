// Files opened for writing with other writers shut out while they stay open, as a Win32 file opened without
// write sharing.
#pragma once

#include "vela/String.h"

#include <cstdio>

namespace Vela
{

// Opens a GBK, Windows-style path for writing, created when missing and emptied unless append is set; null when
// it cannot be created or another writer holds it.
std::FILE* openExclusive(const String& path, bool append);

} // namespace Vela
