// Reads arbitrary bytes as an ini file, once through the resource path and once from disk, reads every key the
// text seems to hold with every getter, then sets a key, saves the file (with CR LF line ends) and reads it again:
// the key must hold what was set, and the saved file must have no bare line feed.
#include "tavik/IniFile.h"

#include "../tests/MemoryResources.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace
{

void check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

std::string_view trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// (section, key) pairs as a reader of the text would guess them.
std::vector<std::pair<std::string, std::string>> guessKeys(std::string_view text)
{
    std::vector<std::pair<std::string, std::string>> keys;
    std::string section;
    while (!text.empty() && keys.size() < 64)
    {
        const size_t end = text.find('\n');
        const std::string_view line = trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']')
            section = std::string(trim(line.substr(1, line.size() - 2)));
        else if (const size_t eq = line.find('='); eq != std::string_view::npos)
            keys.emplace_back(section, std::string(trim(line.substr(0, eq))));
    }
    return keys;
}

void readAll(const Tavik::IniFile& ini, const std::vector<std::pair<std::string, std::string>>& keys)
{
    for (const auto& [section, key] : keys)
    {
        (void)ini.getString(section.c_str(), key.c_str(), "dflt").size();
        (void)ini.getInt(section.c_str(), key.c_str(), -1);
        (void)ini.getInt(section.c_str(), key.c_str(), int16_t{-1});
        (void)ini.getFloat(section.c_str(), key.c_str(), -1.0f);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static MemoryLocator locator;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto keys = guessKeys(text);

    locator.files["fuzz.ini"] = text;
    {
        Tavik::IniFile ini;
        if (ini.load("fuzz.ini"))
            readAll(ini, keys);
        check(!ini.save()); // read through a resource group: never saved
    }

    const std::string path = "IniFileFuzz.ini"; // in the working folder
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << text;
    }
    Tavik::IniFile ini;
    if (!ini.loadFile(path.c_str()))
        return 0;
    readAll(ini, keys);
    if (!ini.setString("Fuzz", "FuzzKey", "fuzz value") || !ini.save())
        return 0;
    std::ifstream in(path, std::ios::binary);
    std::stringstream saved;
    saved << in.rdbuf();
    const std::string bytes = saved.str();
    for (size_t i = 0; i < bytes.size(); ++i)
        check(bytes[i] != '\n' || (i > 0 && bytes[i - 1] == '\r'));
    Tavik::IniFile back;
    check(back.loadFile(path.c_str()));
    check(back.getString("Fuzz", "FuzzKey") == "fuzz value");
    return 0;
}
