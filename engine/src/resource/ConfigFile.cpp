#include "vela/ConfigFile.h"

#include "vela/BaseResourceGroupManager.h"
#include "vela/Exception.h"
#include "vela/StringUtil.h"

#include "plat/file.h"

#include <fstream>

namespace Vela
{

namespace
{
constexpr const char* kConfigFileSource = "VelaConfigFile";
} // namespace

ConfigFile::ConfigFile(const ConfigFile& other)
{
    *this = other;
}

ConfigFile& ConfigFile::operator=(const ConfigFile& other)
{
    if (this == &other)
        return *this;
    clear();
    for (const auto& [name, settings] : other.sections)
        sections[name] = new SettingsMultiMap(*settings);
    return *this;
}

ConfigFile::~ConfigFile()
{
    clear();
}

void ConfigFile::clear()
{
    for (auto& entry : sections)
        delete entry.second;
    sections.clear();
}

void ConfigFile::load(const TVelaName& fileName, const String& separators, bool trimWhitespace)
{
    const String text = fileName.toString();
    std::ifstream file(plat::nativePath(StringUtil::normalizePath(text)), std::ios::in | std::ios::binary);
    if (!file.is_open())
        throw ExceptionFactory::create<Exception::ERR_FILE_NOT_FOUND>("'" + text + "' file not found!",
                                                                      "ConfigFile::load", kConfigFileSource, 107);
    load(DataStreamPtr(new FileStreamDataStream(fileName, &file, false)), separators, trimWhitespace);
}

void ConfigFile::loadFromResourceSystem(const TVelaName& fileName, const String& separators, bool trimWhitespace)
{
    load(BaseResourceGroupManager::getSingleton().openResource(fileName, true), separators, trimWhitespace);
}

void ConfigFile::load(const DataStreamPtr& stream, const String& separators, bool trimWhitespace)
{
    clear();
    SettingsMultiMap* current = new SettingsMultiMap;
    sections[""] = current;
    while (!stream->eof())
    {
        const String line = stream->getLine(true);
        if (line.empty() || line[0] == '#' || line[0] == '@')
            continue;
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']')
        {
            SettingsMultiMap*& section = sections[line.substr(1, line.size() - 2)];
            if (!section)
                section = new SettingsMultiMap;
            current = section;
            continue;
        }
        const size_t split = line.find_first_of(separators);
        if (split == String::npos)
            continue;
        String key = line.substr(0, split);
        const size_t valueStart = line.find_first_not_of(separators, split);
        String value = valueStart == String::npos ? String() : line.substr(valueStart);
        if (trimWhitespace)
        {
            StringUtil::trim(key);
            StringUtil::trim(value);
        }
        current->emplace(std::move(key), std::move(value));
    }
}

String ConfigFile::getSetting(const String& key, const String& section) const
{
    auto found = sections.find(section);
    if (found == sections.end())
        return String();
    auto setting = found->second->find(key);
    return setting == found->second->end() ? String() : setting->second;
}

StringVector ConfigFile::getMultiSetting(const String& key, const String& section) const
{
    StringVector values;
    auto found = sections.find(section);
    if (found != sections.end())
    {
        auto range = found->second->equal_range(key);
        for (auto it = range.first; it != range.second; ++it)
            values.push_back(it->second);
    }
    return values;
}

ConfigFile::SettingsIterator ConfigFile::getSettingsIterator(const String& section) const
{
    auto found = sections.find(section);
    if (found == sections.end())
        throw ExceptionFactory::create<Exception::ERR_ITEM_NOT_FOUND>(
            "Cannot find section " + section, "ConfigFile::getSettingsIterator", kConfigFileSource, 233);
    return SettingsIterator(*found->second);
}

} // namespace Vela
