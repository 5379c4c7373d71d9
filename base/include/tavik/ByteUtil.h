// Bounded copies out of packed buffers, host-name resolution and the DES-sealed buffer format.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Tavik
{

// Copies sourceSize bytes when they fit in destinationSize; otherwise copies nothing.
void safeMemcpy(void* destination, size_t destinationSize, const void* source, size_t sourceSize);

// Copies the zero-terminated text at source, terminator included, when it fits in destinationSize and returns
// the position just after its terminator, so that consecutive texts of a packed record read by chaining calls.
// When it does not fit (no terminator within destinationSize bytes), copies nothing and returns source.
// At most destinationSize bytes of source are read.
const char* readCString(char* destination, size_t destinationSize, const char* source);

// Writes the dotted IPv4 address of host into destination: an address in inet_addr notation is copied as it
// is, anything else goes through the host-name lookup (first IPv4 answer). False on a null argument, a failed
// lookup or a text that does not fit in destinationSize; destination is then untouched.
bool resolveHostAddress(char* destination, size_t destinationSize, const char* host);

// Sets length bytes to value.
void fillBytes(void* buffer, int value, size_t length);

// The DES key schedule: 16 round keys of 64 bits.
struct DesKeySchedule
{
    alignas(8) unsigned char roundKeys[16][8];
};

// Computes the schedule of an 8-byte key (parity bits ignored, as in standard DES).
void desSetKey(DesKeySchedule& schedule, const unsigned char key[8]);

// Size of the sealed form of length bytes: a 136-byte head, the whole blocks and one padded tail block.
inline constexpr size_t DES_SEALED_HEAD_SIZE = 136;
inline constexpr size_t desSealedSize(size_t length)
{
    return DES_SEALED_HEAD_SIZE + (length & ~size_t{7}) + ((length & 7) ? 8 : 0);
}

// Seals length (at least 1) bytes of data with DES in ECB mode. capacity: room in output on entry, bytes
// written on success. False, with nothing written, when length is 0 or too large or output is too small.
bool desSeal(const DesKeySchedule& schedule, const void* data, size_t length, void* output, size_t& capacity);

// Opens a sealed buffer of size bytes. capacity: room in output on entry, bytes written on success. False,
// with nothing written, when the buffer is malformed, the schedule is not the sealing one or a sealed
// byte was changed, or output is too small.
bool desOpen(const DesKeySchedule& schedule, const void* sealed, size_t size, void* output, size_t& capacity);

} // namespace Tavik
