#include "tavik/MD5.h"

#include <openssl/evp.h>

#include <algorithm>
#include <iterator>
#include <new>

namespace Tavik
{

void MD5::ContextDeleter::operator()(evp_md_ctx_st* context) const
{
    EVP_MD_CTX_free(context);
}

MD5::MD5() : context_(EVP_MD_CTX_new())
{
    if (!context_)
        throw std::bad_alloc();
    reset();
}

MD5::MD5(std::FILE* file) : MD5()
{
    update(file);
    finalize();
}

MD5::~MD5() = default;

void MD5::reset()
{
    hex_.clear();
    std::fill(std::begin(digest_), std::end(digest_), uint8_t{0});
    finalized_ = false;
    if (EVP_DigestInit_ex(context_.get(), EVP_md5(), nullptr) != 1)
        throw std::bad_alloc();
}

void MD5::update(const void* bytes, size_t length)
{
    if (finalized_ || !bytes || length == 0)
        return;
    EVP_DigestUpdate(context_.get(), bytes, length);
}

void MD5::update(std::FILE* file)
{
    if (!file)
        return;
    uint8_t piece[1024];
    size_t n;
    while ((n = std::fread(piece, 1, sizeof piece, file)) > 0)
        update(piece, n);
    std::fclose(file);
}

void MD5::finalize()
{
    if (finalized_)
        return;
    unsigned int length = 0;
    EVP_DigestFinal_ex(context_.get(), digest_, &length);
    finalized_ = true;
}

std::vector<uint8_t> MD5::rawDigest() const
{
    if (!finalized_)
        return {};
    return std::vector<uint8_t>(digest_, digest_ + 16);
}

const std::string& MD5::hexDigest()
{
    hex_.clear();
    if (!finalized_)
        return hex_;
    static const char digits[] = "0123456789abcdef";
    for (uint8_t b : digest_)
    {
        hex_.push_back(digits[b >> 4]);
        hex_.push_back(digits[b & 15]);
    }
    return hex_;
}

} // namespace Tavik
