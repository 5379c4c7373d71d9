// The client link's optional payload ciphers: mode 0 the stream cipher (4-byte key), mode 1 DES in ECB mode
// (8-byte key). Both work in place and keep the payload's length. Keys come only at run time.
#pragma once

#include <array>
#include <cstdint>

namespace Tavik
{

class IStreamEncrypt
{
public:
    virtual bool setKey(const uint8_t* key, int32_t length) = 0;
    // source and destination may be the same buffer; outLength carries length in and the output length out.
    virtual bool encrypt(const uint8_t* source, uint8_t* destination, int32_t length, int32_t* outLength) = 0;
    virtual bool decrypt(const uint8_t* source, uint8_t* destination, int32_t length, int32_t* outLength) = 0;

protected:
    ~IStreamEncrypt() = default;
};

// The identity transformation; its key is kept but not used.
class CStreamEncrypter final : public IStreamEncrypt
{
public:
    // Only a 4-byte key is taken; any other length answers false and keeps the old key.
    bool setKey(const uint8_t* key, int32_t length) override;
    bool encrypt(const uint8_t* source, uint8_t* destination, int32_t length, int32_t* outLength) override;
    bool decrypt(const uint8_t* source, uint8_t* destination, int32_t length, int32_t* outLength) override;

    const std::array<uint8_t, 4>& key() const { return key_; }

private:
    std::array<uint8_t, 4> key_{};
};

// DES (FIPS 46-3) on each whole 8-byte block, independently; the bytes after the last whole block go through
// the stream cipher and so stay as they are.
class DesEncrypter final : public IStreamEncrypt
{
public:
    DesEncrypter();
    // Takes the first 8 bytes of key (parity bits ignored); length is not checked.
    bool setKey(const uint8_t* key, int32_t length) override;
    bool encrypt(const uint8_t* source, uint8_t* destination, int32_t length, int32_t* outLength) override;
    bool decrypt(const uint8_t* source, uint8_t* destination, int32_t length, int32_t* outLength) override;

private:
    bool run(const uint8_t* source, uint8_t* destination, int32_t length, int32_t* outLength, bool encrypting);

    CStreamEncrypter tail_;
    // The DES key schedule: 16 round keys of 64 bits.
    alignas(8) unsigned char schedule_[128];
};

// The enabled flag, the mode and one cipher of each kind, as a link holds them.
class Encrypter
{
public:
    enum : int32_t
    {
        MODE_STREAM = 0,
        MODE_DES = 1,
    };

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    int32_t mode() const { return mode_; }
    // Stores the mode; the first 4 key bytes key the stream cipher, all 8 the DES cipher.
    void setKey(int32_t mode, const std::array<uint8_t, 8>& key);
    // False without touching the data when not enabled; an unknown mode passes the data unchanged.
    bool encrypt(const uint8_t* source, uint8_t* destination, int32_t length, int32_t* outLength);
    bool decrypt(const uint8_t* source, uint8_t* destination, int32_t length, int32_t* outLength);

private:
    bool enabled_ = false;
    int32_t mode_ = MODE_STREAM;
    CStreamEncrypter stream_;
    DesEncrypter des_;
};

} // namespace Tavik
