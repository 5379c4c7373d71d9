#include "tavik/IniFile.h"

#include "table/TableText.h"

#include "tavik/ResourceStream.h"

#include "plat/file.h"
#include "plat/text.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

// Narrow text only (no UTF conversion library); the implementation lives in this one file.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

namespace Tavik
{

// Code-page text, one value per key, single-line values, " = " when saving.
struct IniFile::Document
{
    CSimpleIniA ini{false, false, false};
};

IniFile::IniFile() : document_(std::make_unique<Document>()) {}

IniFile::~IniFile() = default;

bool IniFile::loadFile(const char* path)
{
    if (!path)
        return false;
    std::FILE* file = plat::fopen(path, "rb");
    if (!file)
        return false;
    const SI_Error rc = document_->ini.LoadFile(file);
    std::fclose(file);
    if (rc < 0)
        return false;
    fileName_ = path;
    fromResourceGroup_ = false;
    return true;
}

bool IniFile::load(const char* name, const char* group)
{
    if (!name)
        return false;
    if (!group)
    {
        group = "Config";
        IResourceLocator* locator = getResourceLocator();
        if (!locator || !locator->resourceExists(name))
            return loadFile(name);
    }
    std::unique_ptr<IResourceInputStream> stream = openResourceStream(name, group);
    if (!stream)
        return false;
    const size_t size = stream->size();
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[size + 1]);
    if (!buffer || stream->read(buffer.get(), size) < size)
    {
        stream->close();
        return false;
    }
    stream->close();
    buffer[size] = 0;
    if (document_->ini.LoadData(buffer.get(), size) < 0)
        return false;
    fileName_ = name;
    fromResourceGroup_ = true;
    return true;
}

namespace
{

// Settings files end their lines in CR LF, as the Windows client writes them; the document's writer uses the
// platform's line end, so every LF it writes is widened here. Values are single-line: no other LF occurs.
class CrlfFileWriter : public CSimpleIniA::OutputWriter
{
public:
    explicit CrlfFileWriter(std::FILE* file) : file_(file) {}

    void Write(const char* text) override
    {
        for (const char* lf; (lf = std::strchr(text, '\n')) != nullptr; text = lf + 1)
        {
            put(text, static_cast<size_t>(lf - text));
            put("\r\n", 2);
        }
        put(text, std::strlen(text));
    }

    bool ok() const { return ok_; }

private:
    void put(const char* bytes, size_t length)
    {
        if (length > 0 && std::fwrite(bytes, 1, length, file_) != length)
            ok_ = false;
    }

    std::FILE* file_;
    bool ok_ = true;
};

} // namespace

bool IniFile::save()
{
    if (fromResourceGroup_ || fileName_.empty())
        return false;
    std::FILE* file = plat::fopen(fileName_.c_str(), "wb");
    if (!file)
        return false;
    CrlfFileWriter writer(file);
    const SI_Error rc = document_->ini.Save(writer, false);
    return std::fclose(file) == 0 && rc >= 0 && writer.ok();
}

void IniFile::clear()
{
    document_->ini.Reset();
    fileName_.clear();
    fromResourceGroup_ = false;
}

String IniFile::getString(const char* section, const char* key, const char* defaultValue) const
{
    if (!section || !key)
        return String(defaultValue);
    return String(document_->ini.GetValue(section, key, defaultValue));
}

int IniFile::getInt(const char* section, const char* key, int defaultValue) const
{
    const String value = getString(section, key, "");
    if (value.empty())
        return defaultValue;
    // atoi, without the undefined behaviour of a value beyond int.
    const long long number = std::strtoll(value.c_str(), nullptr, 10);
    return number > INT_MAX ? INT_MAX : number < INT_MIN ? INT_MIN : static_cast<int>(number);
}

int IniFile::getInt(const char* section, const char* key, int16_t defaultValue) const
{
    return getInt(section, key, static_cast<int>(defaultValue));
}

float IniFile::getFloat(const char* section, const char* key, float defaultValue) const
{
    const String value = getString(section, key, "");
    if (value.empty())
        return defaultValue;
    return detail::narrowToFloat(std::strtod(value.c_str(), nullptr));
}

bool IniFile::setString(const char* section, const char* key, const char* value, const char* comment)
{
    if (!section || !key || !value)
        return false;
    return document_->ini.SetValue(section, key, value, comment) >= 0;
}

bool IniFile::setInt(const char* section, const char* key, int value, const char* comment)
{
    char text[16];
    plat::snprintf(text, sizeof text, "%d", value);
    return setString(section, key, text, comment);
}

bool IniFile::setInt(const char* section, const char* key, int16_t value, const char* comment)
{
    return setInt(section, key, static_cast<int>(value), comment);
}

bool IniFile::setFloat(const char* section, const char* key, float value, const char* comment)
{
    char text[64];
    plat::snprintf(text, sizeof text, "%f", static_cast<double>(value));
    return setString(section, key, text, comment);
}

} // namespace Tavik
