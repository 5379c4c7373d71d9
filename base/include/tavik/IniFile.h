// Settings files in the ini format: [section] lines, then key = value lines. Loaded from disk or through the
// engine's resource index, read with typed getters and defaults, changed with typed setters and saved back
// to the file they came from. Used by one thread at a time.
#pragma once

#include "tavik/String.h"

#include <cstdint>
#include <memory>

namespace Tavik
{

class IniFile
{
public:
    IniFile();
    ~IniFile();
    IniFile(const IniFile&) = delete;
    IniFile& operator=(const IniFile&) = delete;

    // Reads a file from disk.
    bool loadFile(const char* path);
    // Without a group: through the group "Config" when the resource index holds the name, else from disk.
    // A document read through a group cannot be saved.
    bool load(const char* name, const char* group = nullptr);
    // Writes back to the file the document was loaded from.
    bool save();
    void clear();

    // The value, or the default (an empty text for none) when the key is missing.
    String getString(const char* section, const char* key, const char* defaultValue = nullptr) const;
    // atoi of the value; the default when the key is missing or its value empty.
    int getInt(const char* section, const char* key, int defaultValue) const;
    int getInt(const char* section, const char* key, int16_t defaultValue) const;
    // atof of the value; the default when the key is missing or its value empty.
    float getFloat(const char* section, const char* key, float defaultValue) const;

    // A comment is given in full comment form (each line starting with ';' or '#') and kept only for a new key.
    bool setString(const char* section, const char* key, const char* value, const char* comment = nullptr);
    bool setInt(const char* section, const char* key, int value, const char* comment = nullptr);
    bool setInt(const char* section, const char* key, int16_t value, const char* comment = nullptr);
    bool setFloat(const char* section, const char* key, float value, const char* comment = nullptr);

private:
    struct Document;

    std::unique_ptr<Document> document_;
    String fileName_;
    bool fromResourceGroup_ = false;
};

} // namespace Tavik
