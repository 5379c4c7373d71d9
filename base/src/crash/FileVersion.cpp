#include "tavik/FileVersion.h"

#include "plat/crash.h"
#include "plat/text.h"

#include <algorithm>
#include <cstring>

namespace Tavik
{

namespace
{

void copyText(char* out, size_t size, const char* text)
{
    const size_t length = std::min(std::strlen(text), size - 1);
    std::memcpy(out, text, length);
    out[length] = '\0';
}

} // namespace

void CFileVersion::read(const char* fileName)
{
    *this = CFileVersion{};
    if (fileName == nullptr)
        return;
    copyText(fileName_, sizeof fileName_, fileName);
    const char* slash = std::strrchr(fileName_, '/');
    const char* base = slash != nullptr ? slash + 1 : fileName_;
    const char* so = std::strstr(base, ".so.");
    if (so == nullptr)
        return;
    const char* p = so + 4;
    for (int i = 0; i < 4 && *p >= '0' && *p <= '9'; ++i)
    {
        unsigned value = 0;
        while (*p >= '0' && *p <= '9')
            value = std::min(value * 10 + static_cast<unsigned>(*p++ - '0'), 0xFFFFu);
        fileVersion_[i] = static_cast<uint16_t>(value);
        if (*p != '.')
            break;
        ++p;
    }
    std::memcpy(productVersion_, fileVersion_, sizeof productVersion_);
}

void CFileVersion::getCompanyName(char out[kTextSize]) const
{
    copyText(out, kTextSize, companyName_);
}

void CFileVersion::getProductName(char out[kTextSize]) const
{
    copyText(out, kTextSize, productName_);
}

void CFileVersion::getFileDescription(char out[kTextSize]) const
{
    copyText(out, kTextSize, fileDescription_);
}

void CFileVersion::getFileVersion(uint16_t out[4]) const
{
    std::memcpy(out, fileVersion_, sizeof fileVersion_);
}

void CFileVersion::getProductVersion(uint16_t out[4]) const
{
    std::memcpy(out, productVersion_, sizeof productVersion_);
}

bool getOsVersionName(char* name, size_t nameSize, char* version, size_t versionSize)
{
    if (name == nullptr || nameSize == 0 || version == nullptr || versionSize == 0)
        return false;
    copyText(name, nameSize, "unknown Linux version");
    version[0] = '\0';
    plat::OsVersionInfo info;
    if (!plat::getOsVersionInfo(&info))
        return false;
    // The name is the system's own text (UTF-8); the report is GBK.
    char16_t wide[sizeof info.name];
    const int n = plat::multiByteToWideChar(plat::CP_UTF8, 0, info.name, -1, wide, static_cast<int>(sizeof info.name));
    if (n <= 0 ||
        plat::wideCharToMultiByte(plat::CP_ACP, 0, wide, -1, name, static_cast<int>(nameSize), nullptr, nullptr) <= 0)
        copyText(name, nameSize, info.name);
    if (plat::snprintf(version, versionSize, "%u.%u.%u", info.major, info.minor, info.build) < 0)
        version[versionSize - 1] = '\0';
    return true;
}

} // namespace Tavik
