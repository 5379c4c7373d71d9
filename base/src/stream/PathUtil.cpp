#include "tavik/PathUtil.h"

#include "plat/file.h"
#include "plat/text.h"

#include <climits>
#include <cstdio>

namespace Tavik
{

String normalizePath(const char* path, bool trailingSlash)
{
    String out(path);
    // A GBK trail byte may be 0x5C: step over double-byte characters rather than turn half of one into '/'.
    for (size_t i = 0; i < out.size(); ++i)
    {
        if (plat::isGbkLeadByte(static_cast<unsigned char>(out[i])) && i + 1 < out.size())
            ++i;
        else if (out[i] == '\\')
            out[i] = '/';
    }
    if (trailingSlash && !out.empty() && out.back() != '/')
        out += '/';
    return out;
}

bool isDirectory(const char* path)
{
    if (!path)
        return false;
    const plat::DWORD attributes = plat::getFileAttributes(path);
    return attributes != plat::INVALID_FILE_ATTRIBUTES && (attributes & plat::FILE_ATTRIBUTE_DIRECTORY);
}

bool makeDirectory(const char* path)
{
    return path && plat::createDirectory(path);
}

bool fileExists(const char* path)
{
    if (!path)
        return false;
    std::FILE* file = plat::fopen(path, "rb");
    if (!file)
        return false;
    std::fclose(file);
    return true;
}

int32_t getFileSize(const char* path)
{
    if (!path)
        return 0;
    const int64_t size = plat::getFileSize(path);
    if (size < 0)
        return 0;
    return size > INT32_MAX ? INT32_MAX : static_cast<int32_t>(size);
}

String getFileExtension(const char* path)
{
    if (!path)
        return String();
    const char* dot = nullptr;
    for (const char* p = path; *p; ++p)
    {
        if (plat::isGbkLeadByte(static_cast<unsigned char>(*p)) && p[1])
            ++p;
        else if (*p == '\\' || *p == '/')
            dot = nullptr; // a dot in a folder name is no extension
        else if (*p == '.')
            dot = p;
    }
    return dot ? String(dot + 1) : String();
}

} // namespace Tavik
