#include "vela/Exception.h"
#include "vela/StringUtil.h"
#include "vela/XMLHandler.h"

#include <iterator>
#include <sstream>

namespace Vela
{

namespace
{
constexpr const char* kFile = "XMLAttributes";

[[noreturn]] void fail(const String& description, const char* source, int line)
{
    throw ExceptionFactory::create<Exception::ERR_INVALIDPARAMS>(description, source, kFile, line);
}

// A number read as a text stream reads it: white space skipped, stopping at the first character that does not
// fit; value-initialised when none starts the text.
template <class T>
T readNumber(const WString& text)
{
    std::istringstream in(StringUtil::wideToAnsi(text));
    T value{};
    in >> value;
    return value;
}
} // namespace

void XMLAttributes::add(const WString& name, const WString& value)
{
    attributes[name] = value;
}

void XMLAttributes::remove(const WString& name)
{
    attributes.erase(name);
}

bool XMLAttributes::exists(const WString& name) const
{
    return attributes.count(name) != 0;
}

const WString& XMLAttributes::getName(size_t index) const
{
    if (index >= attributes.size())
        fail("XMLAttributes::getName - The specified index is out of range for this XMLAttributes block.",
             "XMLAttributes::getName", 50);
    return std::next(attributes.begin(), ptrdiff_t(index))->first;
}

const WString& XMLAttributes::getValue(size_t index) const
{
    if (index >= attributes.size())
        fail("XMLAttributes::getValue - The specified index is out of range for this XMLAttributes block.",
             "XMLAttributes::getValue", 63);
    return std::next(attributes.begin(), ptrdiff_t(index))->second;
}

const WString& XMLAttributes::getValue(const WString& name) const
{
    auto it = attributes.find(name);
    if (it == attributes.end())
        fail("XMLAttributes::getValue - no value exists for an attribute named '", "XMLAttributes::getValue", 82);
    return it->second;
}

WString XMLAttributes::getValueAsString(const WString& name, const WString& defaultValue) const
{
    auto it = attributes.find(name);
    return it == attributes.end() ? defaultValue : it->second;
}

bool XMLAttributes::getValueAsBool(const WString& name, bool defaultValue) const
{
    auto it = attributes.find(name);
    if (it == attributes.end())
        return defaultValue;
    const WString& value = it->second;
    if (value == u"false" || value == u"0")
        return false;
    if (value == u"true" || value == u"1")
        return true;
    fail("XMLAttributes::getValueAsInteger - failed to convert attribute '" + StringUtil::wideToAnsi(name) +
             "' with value '" + StringUtil::wideToAnsi(value) + "' to bool.",
         "XMLAttributes::getValue", 111);
}

int XMLAttributes::getValueAsInteger(const WString& name, int defaultValue) const
{
    auto it = attributes.find(name);
    return it == attributes.end() ? defaultValue : readNumber<int>(it->second);
}

float XMLAttributes::getValueAsFloat(const WString& name, float defaultValue) const
{
    auto it = attributes.find(name);
    return it == attributes.end() ? defaultValue : readNumber<float>(it->second);
}

void XMLHandler::elementStart(const WString&, const XMLAttributes&) {}
void XMLHandler::elementEnd(const WString&) {}
void XMLHandler::text(const WString&) {}

} // namespace Vela
