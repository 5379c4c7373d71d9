#include "tavik/ByteUtil.h"

// The single-block DES calls are the only DES the system needs; OpenSSL 3 keeps them as deprecated.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/crypto.h>
#include <openssl/des.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <arpa/inet.h>
#include <cstring>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace Tavik
{

void safeMemcpy(void* destination, size_t destinationSize, const void* source, size_t sourceSize)
{
    if (destinationSize >= sourceSize && sourceSize > 0)
        std::memcpy(destination, source, sourceSize);
}

const char* readCString(char* destination, size_t destinationSize, const char* source)
{
    if (!destination || !source || destinationSize == 0)
        return source;
    const size_t length = strnlen(source, destinationSize);
    if (length >= destinationSize)
        return source;
    std::memcpy(destination, source, length + 1);
    return source + length + 1;
}

bool resolveHostAddress(char* destination, size_t destinationSize, const char* host)
{
    if (!destination || !host)
        return false;
    // inet_addr's notation: dotted decimal and its short and hexadecimal forms; 255.255.255.255 is its error
    // value and goes through the lookup like a name.
    if (inet_addr(host) != INADDR_NONE)
    {
        const size_t length = std::strlen(host);
        if (length >= destinationSize)
            return false;
        std::memcpy(destination, host, length + 1);
        return true;
    }
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* answer = nullptr;
    if (getaddrinfo(host, nullptr, &hints, &answer) != 0 || !answer)
        return false;
    char text[INET_ADDRSTRLEN] = {};
    const bool ok =
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(answer->ai_addr)->sin_addr, text, sizeof text);
    freeaddrinfo(answer);
    const size_t length = std::strlen(text);
    if (!ok || length >= destinationSize)
        return false;
    std::memcpy(destination, text, length + 1);
    return true;
}

void fillBytes(void* buffer, int value, size_t length)
{
    if (length > 0)
        std::memset(buffer, value, length);
}

// ---- DES sealing

static_assert(sizeof(DES_key_schedule) == sizeof(DesKeySchedule));

namespace
{

constexpr size_t CHECK_OFFSET = 8;
constexpr size_t CHECK_SIZE = 128;
constexpr size_t MAC_SIZE = 32;

void putLe32(unsigned char* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<unsigned char>(v >> (8 * i));
}

uint32_t getLe32(const unsigned char* p)
{
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

DES_key_schedule toOpenSsl(const DesKeySchedule& schedule)
{
    DES_key_schedule ks;
    std::memcpy(&ks, &schedule, sizeof ks);
    return ks;
}

// The key check: HMAC-SHA256 keyed with the schedule over the head fields and the enciphered blocks, so a
// wrong schedule (or a changed byte) is refused and the check tells nothing about the key.
bool keyCheck(const DesKeySchedule& schedule, const unsigned char* sealed, size_t size, unsigned char mac[MAC_SIZE])
{
    HMAC_CTX* ctx = HMAC_CTX_new();
    if (!ctx)
        return false;
    unsigned int macLength = 0;
    const bool ok = HMAC_Init_ex(ctx, &schedule, sizeof schedule, EVP_sha256(), nullptr) == 1 &&
                    HMAC_Update(ctx, sealed, CHECK_OFFSET) == 1 &&
                    HMAC_Update(ctx, sealed + DES_SEALED_HEAD_SIZE, size - DES_SEALED_HEAD_SIZE) == 1 &&
                    HMAC_Final(ctx, mac, &macLength) == 1 && macLength == MAC_SIZE;
    HMAC_CTX_free(ctx);
    return ok;
}

void desBlock(DES_key_schedule& ks, const unsigned char* in, unsigned char* out, int direction)
{
    DES_cblock a;
    DES_cblock b;
    std::memcpy(a, in, 8);
    DES_ecb_encrypt(&a, &b, &ks, direction);
    std::memcpy(out, b, 8);
}

} // namespace

void desSetKey(DesKeySchedule& schedule, const unsigned char key[8])
{
    DES_cblock block;
    std::memcpy(block, key, 8);
    DES_key_schedule ks;
    DES_set_key_unchecked(&block, &ks);
    std::memcpy(&schedule, &ks, sizeof ks);
}

bool desSeal(const DesKeySchedule& schedule, const void* data, size_t length, void* output, size_t& capacity)
{
    if (!data || !output || length == 0 || length > UINT32_MAX - 8)
        return false;
    const size_t sealedSize = desSealedSize(length);
    if (capacity < sealedSize)
        return false;
    const auto* in = static_cast<const unsigned char*>(data);
    auto* out = static_cast<unsigned char*>(output);
    const size_t whole = length & ~size_t{7};
    const size_t tail = length & 7;

    DES_key_schedule ks = toOpenSsl(schedule);
    putLe32(out, static_cast<uint32_t>(whole));
    putLe32(out + 4, static_cast<uint32_t>(tail));
    unsigned char* blocks = out + DES_SEALED_HEAD_SIZE;
    for (size_t i = 0; i < whole; i += 8)
        desBlock(ks, in + i, blocks + i, DES_ENCRYPT);
    if (tail > 0)
    {
        unsigned char last[8] = {};
        std::memcpy(last, in + whole, tail);
        desBlock(ks, last, blocks + whole, DES_ENCRYPT);
    }
    unsigned char* check = out + CHECK_OFFSET;
    std::memset(check, 0, CHECK_SIZE);
    if (!keyCheck(schedule, out, sealedSize, check))
        return false;
    capacity = sealedSize;
    return true;
}

bool desOpen(const DesKeySchedule& schedule, const void* sealed, size_t size, void* output, size_t& capacity)
{
    if (!sealed || !output || size < DES_SEALED_HEAD_SIZE || size % 8 != 0)
        return false;
    const auto* in = static_cast<const unsigned char*>(sealed);
    const size_t whole = getLe32(in);
    const size_t tail = getLe32(in + 4);
    if (whole % 8 != 0 || tail >= 8 || DES_SEALED_HEAD_SIZE + whole + (tail ? 8 : 0) != size)
        return false;
    if (capacity < whole + tail)
        return false;
    unsigned char mac[MAC_SIZE];
    if (!keyCheck(schedule, in, size, mac) || CRYPTO_memcmp(mac, in + CHECK_OFFSET, MAC_SIZE) != 0)
        return false;

    DES_key_schedule ks = toOpenSsl(schedule);
    auto* out = static_cast<unsigned char*>(output);
    const unsigned char* blocks = in + DES_SEALED_HEAD_SIZE;
    for (size_t i = 0; i < whole; i += 8)
        desBlock(ks, blocks + i, out + i, DES_DECRYPT);
    if (tail > 0)
    {
        unsigned char last[8];
        desBlock(ks, blocks + whole, last, DES_DECRYPT);
        std::memcpy(out + whole, last, tail);
    }
    capacity = whole + tail;
    return true;
}

} // namespace Tavik
