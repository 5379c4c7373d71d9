// The MD5 message digest (RFC 1321) over bytes given in pieces or read from an open file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace Tavik
{

class MD5
{
public:
    MD5();
    // Digests the whole file, closes it and finalizes.
    explicit MD5(std::FILE* file);

    // Adds bytes to the message; nothing once finalized.
    void update(const void* bytes, size_t length);
    // Reads the open file to its end in pieces of 1,024 bytes, adds them (unless finalized) and closes it.
    void update(std::FILE* file);
    // Pads the message and fixes the digest; nothing when already finalized.
    void finalize();

    // The 16 digest bytes; empty before finalize.
    std::vector<uint8_t> rawDigest() const;
    // The digest as 32 lower-case hexadecimal characters; empty before finalize.
    const std::string& hexDigest();

    void reset();

private:
    void transform(const uint8_t block[64]);

    std::string hex_;
    uint32_t state_[4];
    uint32_t count_[2]; // message bits so far, low then high word
    uint8_t buffer_[64];
    uint8_t digest_[16];
    bool finalized_;
};

} // namespace Tavik
