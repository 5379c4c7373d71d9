#include "tavik/Encrypter.h"

#include <cstring>

// The single-DES calls are deprecated in OpenSSL 3 but are exactly the primitive this wire format needs.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <openssl/des.h>

namespace Tavik
{

static_assert(sizeof(DES_key_schedule) == 128);

bool CStreamEncrypter::setKey(const uint8_t* key, int32_t length)
{
    if (key == nullptr || length != 4)
        return false;
    std::memcpy(key_.data(), key, 4);
    return true;
}

bool CStreamEncrypter::encrypt(const uint8_t* source, uint8_t* destination, int32_t length, int32_t* outLength)
{
    (void)outLength;
    // Identity: a separate destination still receives the bytes.
    if (source != destination && source != nullptr && destination != nullptr && length > 0)
        std::memmove(destination, source, size_t(length));
    return true;
}

bool CStreamEncrypter::decrypt(const uint8_t* source, uint8_t* destination, int32_t length, int32_t* outLength)
{
    return encrypt(source, destination, length, outLength);
}

DesEncrypter::DesEncrypter()
{
    std::memset(schedule_, 0, sizeof(schedule_));
}

bool DesEncrypter::setKey(const uint8_t* key, int32_t length)
{
    (void)length;
    if (key == nullptr)
        return false;
    DES_cblock block;
    std::memcpy(block, key, sizeof(block));
    auto* schedule = reinterpret_cast<DES_key_schedule*>(schedule_);
    DES_set_key_unchecked(&block, schedule);
    tail_.setKey(schedule_, 4);
    return true;
}

bool DesEncrypter::encrypt(const uint8_t* source, uint8_t* destination, int32_t length, int32_t* outLength)
{
    return run(source, destination, length, outLength, true);
}

bool DesEncrypter::decrypt(const uint8_t* source, uint8_t* destination, int32_t length, int32_t* outLength)
{
    return run(source, destination, length, outLength, false);
}

bool DesEncrypter::run(const uint8_t* source, uint8_t* destination, int32_t length, int32_t* outLength, bool encrypting)
{
    if (source == nullptr || destination == nullptr || length < 0)
        return false;
    auto* schedule = reinterpret_cast<DES_key_schedule*>(schedule_);
    const int32_t whole = length - length % 8;
    for (int32_t at = 0; at < whole; at += 8)
    {
        DES_cblock in;
        DES_cblock out;
        std::memcpy(in, source + at, 8);
        DES_ecb_encrypt(&in, &out, schedule, encrypting ? DES_ENCRYPT : DES_DECRYPT);
        std::memcpy(destination + at, out, 8);
    }
    if (whole < length)
    {
        int32_t rest = (outLength != nullptr ? *outLength : length) - whole;
        const bool ok = encrypting ? tail_.encrypt(source + whole, destination + whole, length - whole, &rest)
                                   : tail_.decrypt(source + whole, destination + whole, length - whole, &rest);
        if (!ok)
            return false;
    }
    if (outLength != nullptr)
        *outLength = length;
    return true;
}

void Encrypter::setKey(int32_t mode, const std::array<uint8_t, 8>& key)
{
    mode_ = mode;
    stream_.setKey(key.data(), 4);
    des_.setKey(key.data(), 8);
}

bool Encrypter::encrypt(const uint8_t* source, uint8_t* destination, int32_t length, int32_t* outLength)
{
    if (!enabled_)
        return false;
    if (mode_ == MODE_STREAM)
        stream_.encrypt(source, destination, length, outLength);
    else if (mode_ == MODE_DES)
        des_.encrypt(source, destination, length, outLength);
    return true;
}

bool Encrypter::decrypt(const uint8_t* source, uint8_t* destination, int32_t length, int32_t* outLength)
{
    if (!enabled_)
        return false;
    if (mode_ == MODE_STREAM)
        stream_.decrypt(source, destination, length, outLength);
    else if (mode_ == MODE_DES)
        des_.decrypt(source, destination, length, outLength);
    return true;
}

} // namespace Tavik

#pragma GCC diagnostic pop
