#include "weft/XMLHandler.h"

#include "weft/Exceptions.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

namespace Weft
{

namespace
{
const char* const kSource = "weft/src/WeftXMLAttributes";

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The text without blanks around it.
std::string trimmed(const String& value)
{
    std::string text = value.toUtf8();
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}
} // namespace

void XMLAttributes::add(const String& name, const String& value)
{
    for (auto& attr : d_attrs)
        if (attr.first == name)
        {
            attr.second = value;
            return;
        }
    d_attrs.emplace_back(name, value);
}

void XMLAttributes::remove(const String& name)
{
    for (auto it = d_attrs.begin(); it != d_attrs.end(); ++it)
        if (it->first == name)
        {
            d_attrs.erase(it);
            return;
        }
}

bool XMLAttributes::exists(const String& name) const
{
    for (const auto& attr : d_attrs)
        if (attr.first == name)
            return true;
    return false;
}

const String& XMLAttributes::getValue(const String& name) const
{
    for (const auto& attr : d_attrs)
        if (attr.first == name)
            return attr.second;
    WEFT_THROW(UnknownObjectException,
               "XMLAttributes::getValue - no value exists for an attribute named '" + name + "'.");
}

String XMLAttributes::getValueAsString(const String& name, const String& def) const
{
    for (const auto& attr : d_attrs)
        if (attr.first == name)
            return attr.second;
    return def;
}

bool XMLAttributes::getValueAsBool(const String& name, bool def) const
{
    if (!exists(name))
        return def;
    const String& value = getValue(name);
    if (value == "false" || value == "0")
        return false;
    if (value == "true" || value == "1")
        return true;
    WEFT_THROW(InvalidRequestException, "XMLAttributes::getValueAsBool - failed to convert attribute '" + name +
                                            "' with value '" + value + "' to bool.");
}

int XMLAttributes::getValueAsInteger(const String& name, int def) const
{
    if (!exists(name))
        return def;
    const std::string text = trimmed(getValue(name));
    errno = 0;
    char* end = nullptr;
    const long value = text.empty() ? 0 : std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || errno == ERANGE || value < INT_MIN || value > INT_MAX)
        WEFT_THROW(InvalidRequestException, "XMLAttributes::getValueAsInteger - failed to convert attribute '" + name +
                                                "' with value '" + getValue(name) + "' to integer.");
    return int(value);
}

float XMLAttributes::getValueAsFloat(const String& name, float def) const
{
    if (!exists(name))
        return def;
    const std::string text = trimmed(getValue(name));
    errno = 0;
    char* end = nullptr;
    const float value = text.empty() ? 0.0f : std::strtof(text.c_str(), &end);
    if (text.empty() || *end != '\0' || errno == ERANGE || !std::isfinite(value))
        WEFT_THROW(InvalidRequestException, "XMLAttributes::getValueAsFloat - failed to convert attribute '" + name +
                                                "' with value '" + getValue(name) + "' to float.");
    return value;
}

} // namespace Weft
