// The MD5 message digest (RFC 1321) over bytes given in pieces or read from an open file, computed by libcrypto.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

struct evp_md_ctx_st;

namespace Tavik
{

class MD5
{
public:
    // Throws std::bad_alloc when libcrypto cannot make a digest context.
    MD5();
    // Digests the whole file, closes it and finalizes.
    explicit MD5(std::FILE* file);
    ~MD5();
    MD5(const MD5&) = delete;
    MD5& operator=(const MD5&) = delete;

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
    struct ContextDeleter
    {
        void operator()(evp_md_ctx_st* context) const;
    };

    std::unique_ptr<evp_md_ctx_st, ContextDeleter> context_;
    std::string hex_;
    uint8_t digest_[16] = {};
    bool finalized_ = false;
};

} // namespace Tavik
