// Reader of sectioned configuration text: "[section]" header lines, then settings of key and value split at the
// first of the separator characters. Comments start with '#' or '@'; lines without a separator are skipped.
#pragma once

#include "vela/AllocatedObject.h"
#include "vela/DataStream.h"
#include "vela/ListIterator.h"
#include "vela/String.h"
#include "vela/VelaName.h"

#include <map>

namespace Vela
{

class ConfigFile : public AllocatedObject<CategorisedAllocPolicy<MEMCATEGORY_GENERAL>>
{
public:
    // Equal keys keep the order they were read in.
    using SettingsMultiMap = std::multimap<String, String>;
    // Byte order of the section names: the unnamed section ("") comes first.
    using SettingsBySection = std::map<String, SettingsMultiMap*>;
    using SectionIterator = MapIterator<const SettingsBySection>;
    using SettingsIterator = MapIterator<const SettingsMultiMap>;

    ConfigFile() = default;
    ConfigFile(const ConfigFile& other);
    ConfigFile& operator=(const ConfigFile& other);
    virtual ~ConfigFile();

    // A file of the disk; throws FileNotFoundException, with the content kept, when it cannot be opened.
    void load(const TVelaName& fileName, const String& separators = "\t:=", bool trimWhitespace = true);
    // A file found through the resource index.
    void loadFromResourceSystem(const TVelaName& fileName,
                                const String& separators = "\t:=", bool trimWhitespace = true);
    void load(const DataStreamPtr& stream, const String& separators = "\t:=", bool trimWhitespace = true);

    // The first value, or empty.
    String getSetting(const String& key, const String& section = "") const;
    StringVector getMultiSetting(const String& key, const String& section = "") const;
    SectionIterator getSectionIterator() const { return SectionIterator(sections); }
    // Throws ItemIdentityException for a missing section.
    SettingsIterator getSettingsIterator(const String& section = "") const;

    void clear();

private:
    SettingsBySection sections;
};

} // namespace Vela
