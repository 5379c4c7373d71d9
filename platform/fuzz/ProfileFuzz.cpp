// Reads arbitrary bytes as a private-profile (ini) file: lists its sections, the keys of every section and every
// value, through buffers of several sizes (the Win32 rules for short buffers), reads each value as a number, and
// writes a key into the first section, which must then read as written.
#include "plat/file.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace
{

void check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// Each name of a NUL-separated list that ends in a second NUL.
template <class F>
void forEachName(const char* list, size_t size, F f)
{
    for (size_t at = 0; at < size && list[at] != '\0';)
    {
        const std::string name(list + at);
        f(name);
        at += name.size() + 1;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = "ProfileFuzz.ini"; // in the working folder
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    static char sections[1 << 16];
    const plat::DWORD listed =
        plat::getPrivateProfileString(nullptr, nullptr, "", sections, sizeof sections, path.c_str());
    check(listed < sizeof sections);
    std::string firstSection;
    forEachName(sections, listed,
                [&](const std::string& section)
                {
                    if (firstSection.empty())
                        firstSection = section;
                    static char keys[1 << 16];
                    const plat::DWORD keyBytes =
                        plat::getPrivateProfileString(section.c_str(), nullptr, "", keys, sizeof keys, path.c_str());
                    check(keyBytes < sizeof keys);
                    forEachName(keys, keyBytes,
                                [&](const std::string& key)
                                {
                                    for (plat::DWORD room : {1u, 2u, 5u, 300u})
                                    {
                                        char value[300];
                                        const plat::DWORD n = plat::getPrivateProfileString(
                                            section.c_str(), key.c_str(), "dflt", value, room, path.c_str());
                                        check(n < room && value[n] == '\0');
                                    }
                                    (void)plat::getPrivateProfileInt(section.c_str(), key.c_str(), -1, path.c_str());
                                });
                });

    // A key written back reads as written (in a text file: a zero byte cuts a listed name short).
    const std::string section = firstSection.empty() ? "Fuzz" : firstSection;
    if (std::memchr(data, 0, size) == nullptr && section.find_first_of("[]\r\n") == std::string::npos &&
        plat::writePrivateProfileString(section.c_str(), "FuzzKey", "fuzz value", path.c_str()))
    {
        char value[64];
        plat::getPrivateProfileString(section.c_str(), "FuzzKey", "", value, sizeof value, path.c_str());
        check(std::strcmp(value, "fuzz value") == 0);
    }
    return 0;
}
