// MD5 digests (RFC 1321) of memory blocks and files, with a lower-case hexadecimal result.
#pragma once

#include "vela/String.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace Vela
{

class MD5
{
public:
    MD5();
    // Digests the file from its position to its end, closes it and finalizes.
    explicit MD5(std::FILE* file);
    ~MD5();
    MD5(const MD5&) = delete;
    MD5& operator=(const MD5&) = delete;

    // Nothing once finalized.
    void update(const void* bytes, size_t length);
    // Nothing when already finalized.
    void finalize();

    // The 16 digest bytes, or null before finalize.
    const uint8_t* digest() const { return finalized ? digestBytes : nullptr; }
    // 32 lower-case hexadecimal digits, or empty before finalize.
    String hexdigest();

    // The digest of one block in one call.
    static void compute(const void* bytes, size_t length, uint8_t out[16]);

private:
    String hexText;
    void* context; // the digest context of the crypto library
    uint8_t digestBytes[16] = {};
    bool finalized = false;
};

} // namespace Vela
