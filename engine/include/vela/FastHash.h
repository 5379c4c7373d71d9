// The engine's fast 32-bit hash (SuperFastHash), used for chunk-header checksums.
#pragma once

#include <cstdint>

namespace Vela
{

// The hash of length bytes, started from hashSoFar (or from the length when it is 0); a null pointer or an
// empty range gives 0. Chained calls hash several fields as one.
uint32_t FastHash(const char* data, int length, uint32_t hashSoFar = 0);

} // namespace Vela
