#include "Gbk.h"

#include <iconv.h>

namespace scriptserver
{

namespace
{

std::optional<std::string> convert(const char* to, const char* from, std::string_view in)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    // Three bytes out for each byte in cover both directions (GBK's single byte 0x80 is the euro sign, three
    // bytes in UTF-8), so the output never runs short.
    std::string out(in.size() * 3 + 4, '\0');
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char* dst = out.data();
    size_t dstLeft = out.size();
    size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    if (r != static_cast<size_t>(-1))
        r = iconv(cd, nullptr, nullptr, &dst, &dstLeft);
    iconv_close(cd);
    if (r == static_cast<size_t>(-1) || srcLeft != 0)
        return std::nullopt;
    out.resize(out.size() - dstLeft);
    return out;
}

} // namespace

std::optional<std::string> utf8ToGbk(std::string_view utf8)
{
    return convert("GBK", "UTF-8", utf8);
}

std::optional<std::string> gbkToUtf8(std::string_view gbk)
{
    return convert("UTF-8", "GBK", gbk);
}

} // namespace scriptserver
