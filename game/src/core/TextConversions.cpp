#include "game/core/TextConversions.h"

#include "plat/text.h"

#include <vector>

namespace
{
constexpr plat::UINT CP_ACP_936 = 936;
constexpr plat::UINT CP_UTF8_65001 = 65001;
} // namespace

int wideToMultiByte(char* destination, const char16_t* source, int destinationSize, plat::UINT codePage)
{
    if (destination == nullptr || destinationSize <= 0)
        return 0;
    const int n = plat::wideCharToMultiByte(codePage, 0, source, -1, destination, destinationSize, nullptr, nullptr);
    if (n > 0)
        destination[n < destinationSize ? n : n - 1] = '\0';
    else
        destination[0] = '\0';
    return n;
}

int multiByteToWide(char16_t* destination, const char* source, int destinationUnits, plat::UINT codePage)
{
    if (destination == nullptr || destinationUnits <= 0)
        return 0;
    const int n = plat::multiByteToWideChar(codePage, 0, source, -1, destination, destinationUnits);
    if (n > 0)
        destination[n < destinationUnits ? n : n - 1] = u'\0';
    else
        destination[0] = u'\0';
    return n;
}

std::u16string ansiToWString(const std::string& text)
{
    if (text.empty())
        return std::u16string();
    std::vector<char16_t> buffer(text.size() + 1);
    buffer[0] = u'\0';
    multiByteToWide(buffer.data(), text.c_str(), static_cast<int>(buffer.size()), CP_ACP_936);
    return std::u16string(buffer.data());
}

std::string wstringToWeftString(const std::u16string& text)
{
    if (text.empty())
        return std::string();
    std::vector<char> buffer(4 * text.size());
    buffer[0] = '\0';
    wideToMultiByte(buffer.data(), text.c_str(), static_cast<int>(buffer.size()), CP_UTF8_65001);
    return std::string(buffer.data());
}

std::string ansiToWeftString(const std::string& text)
{
    return wstringToWeftString(ansiToWString(text));
}
