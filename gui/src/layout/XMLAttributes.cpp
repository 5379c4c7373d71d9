#include "weft/XMLHandler.h"

#include "weft/Exceptions.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <iterator>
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

[[noreturn]] void conversionFailed(const String& name, const String& value, const char* type)
{
    WEFT_THROW(InvalidRequestException, "XMLAttributes::getValueAsInteger - failed to convert attribute '" + name +
                                            "' with value '" + value + "' to " + type + ".");
}
} // namespace

void XMLAttributes::add(const String& name, const String& value)
{
    d_attrs.insert_or_assign(name, value);
}

void XMLAttributes::remove(const String& name)
{
    d_attrs.erase(name);
}

const String& XMLAttributes::getName(size_t index) const
{
    if (index >= d_attrs.size())
        WEFT_THROW(InvalidRequestException,
                   "XMLAttributes::getName - The specified index is out of range for this XMLAttributes block.");
    return std::next(d_attrs.begin(), ptrdiff_t(index))->first;
}

const String& XMLAttributes::getValue(size_t index) const
{
    if (index >= d_attrs.size())
        WEFT_THROW(InvalidRequestException,
                   "XMLAttributes::getValue - The specified index is out of range for this XMLAttributes block.");
    return std::next(d_attrs.begin(), ptrdiff_t(index))->second;
}

const String& XMLAttributes::getValue(const String& name) const
{
    auto it = d_attrs.find(name);
    if (it == d_attrs.end())
        WEFT_THROW(UnknownObjectException,
                   "XMLAttributes::getValue - no value exists for an attribute named '" + name + "'.");
    return it->second;
}

String XMLAttributes::getValueAsString(const String& name, const String& def) const
{
    auto it = d_attrs.find(name);
    return it == d_attrs.end() ? def : it->second;
}

bool XMLAttributes::getValueAsBool(const String& name, bool def) const
{
    auto it = d_attrs.find(name);
    if (it == d_attrs.end())
        return def;
    const String& value = it->second;
    if (value == "false" || value == "0")
        return false;
    if (value == "true" || value == "1")
        return true;
    conversionFailed(name, value, "bool");
}

int XMLAttributes::getValueAsInteger(const String& name, int def) const
{
    auto it = d_attrs.find(name);
    if (it == d_attrs.end())
        return def;
    const std::string text = trimmed(it->second);
    errno = 0;
    char* end = nullptr;
    const long value = text.empty() ? 0 : std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || errno == ERANGE || value < INT_MIN || value > INT_MAX)
        conversionFailed(name, it->second, "integer");
    return int(value);
}

float XMLAttributes::getValueAsFloat(const String& name, float def) const
{
    auto it = d_attrs.find(name);
    if (it == d_attrs.end())
        return def;
    const std::string text = trimmed(it->second);
    errno = 0;
    char* end = nullptr;
    const float value = text.empty() ? 0.0f : std::strtof(text.c_str(), &end);
    if (text.empty() || *end != '\0' || errno == ERANGE || !std::isfinite(value))
        conversionFailed(name, it->second, "float");
    return value;
}

int XMLAttributes::getValueAsInteger(const String& name, int def, int lowest, int highest) const
{
    const int value = getValueAsInteger(name, def);
    if (exists(name) && (value < lowest || value > highest))
        conversionFailed(name, getValue(name), "integer");
    return value;
}

float XMLAttributes::getValueAsFloat(const String& name, float def, float lowest, float highest) const
{
    const float value = getValueAsFloat(name, def);
    if (exists(name) && !(value >= lowest && value <= highest))
        conversionFailed(name, getValue(name), "float");
    return value;
}

// ---- chained handlers ----

ChainedXMLHandler::~ChainedXMLHandler()
{
    delete d_chainedHandler;
}

void ChainedXMLHandler::chain(ChainedXMLHandler* handler)
{
    delete d_chainedHandler;
    d_chainedHandler = handler;
}

void ChainedXMLHandler::dropCompleted()
{
    if (d_chainedHandler && d_chainedHandler->completed())
    {
        delete d_chainedHandler;
        d_chainedHandler = nullptr;
    }
}

void ChainedXMLHandler::elementStart(const String& element, const XMLAttributes& attributes)
{
    if (!d_chainedHandler)
    {
        elementStartLocal(element, attributes);
        return;
    }
    d_chainedHandler->elementStart(element, attributes);
    dropCompleted();
}

void ChainedXMLHandler::elementEnd(const String& element)
{
    if (!d_chainedHandler)
    {
        elementEndLocal(element);
        return;
    }
    d_chainedHandler->elementEnd(element);
    dropCompleted();
}

} // namespace Weft
