#include "vela/MD5.h"

#include <openssl/evp.h>

#include <new>

namespace Vela
{

namespace
{

EVP_MD_CTX* newContext()
{
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    if (!ctx || EVP_DigestInit_ex(ctx, EVP_md5(), nullptr) != 1)
    {
        EVP_MD_CTX_free(ctx);
        throw std::bad_alloc();
    }
    return ctx;
}

} // namespace

MD5::MD5() : context(newContext()) {}

MD5::MD5(std::FILE* file) : MD5()
{
    if (!file)
        return;
    unsigned char buffer[1024];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof(buffer), file)) > 0)
        update(buffer, got);
    std::fclose(file);
    finalize();
}

MD5::~MD5()
{
    EVP_MD_CTX_free(static_cast<EVP_MD_CTX*>(context));
}

void MD5::update(const void* bytes, size_t length)
{
    if (finalized || length == 0)
        return;
    EVP_DigestUpdate(static_cast<EVP_MD_CTX*>(context), bytes, length);
}

void MD5::finalize()
{
    if (finalized)
        return;
    unsigned int length = 0;
    EVP_DigestFinal_ex(static_cast<EVP_MD_CTX*>(context), digestBytes, &length);
    finalized = true;
}

String MD5::hexdigest()
{
    if (!finalized)
        return hexText = String();
    static const char digits[] = "0123456789abcdef";
    hexText.resize(32);
    for (int i = 0; i < 16; ++i)
    {
        hexText[2 * i] = digits[digestBytes[i] >> 4];
        hexText[2 * i + 1] = digits[digestBytes[i] & 15];
    }
    return hexText;
}

void MD5::compute(const void* bytes, size_t length, uint8_t out[16])
{
    unsigned int written = 0;
    EVP_Digest(bytes, length, out, &written, EVP_md5(), nullptr);
}

} // namespace Vela
