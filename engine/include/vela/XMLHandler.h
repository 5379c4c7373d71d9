// The receiving side of the engine's SAX-style XML reading: a handler told of element starts (with their
// attributes), element ends and character data. Every name, value and text is UTF-16.
#pragma once

#include "vela/String.h"

#include <map>

namespace Vela
{

// The attributes of one element, ordered by name (UTF-16 code units compared in order); positions follow
// that order, not the document's. A set lives only for one elementStart call: handlers copy what they keep.
class XMLAttributes
{
public:
    virtual ~XMLAttributes() = default;

    // Replaces an existing value of the name.
    void add(const WString& name, const WString& value);
    void remove(const WString& name);
    bool exists(const WString& name) const;
    size_t getCount() const { return attributes.size(); }
    // Throw InvalidParametersException for an index not below the count.
    const WString& getName(size_t index) const;
    const WString& getValue(size_t index) const;
    // Throws InvalidParametersException for a missing name.
    const WString& getValue(const WString& name) const;

    // The default when the name is missing.
    WString getValueAsString(const WString& name, const WString& defaultValue = WString()) const;
    // Exactly "true" or "1", "false" or "0"; any other value throws InvalidParametersException.
    bool getValueAsBool(const WString& name, bool defaultValue = false) const;
    // Leading white space skipped, reading stops at the first character that does not fit; 0 when no number
    // starts the value.
    int getValueAsInteger(const WString& name, int defaultValue = 0) const;
    float getValueAsFloat(const WString& name, float defaultValue = 0.0f) const;

private:
    std::map<WString, WString> attributes;
};

class XMLHandler
{
public:
    virtual ~XMLHandler() = default;
    virtual void elementStart(const WString& element, const XMLAttributes& attributes);
    virtual void elementEnd(const WString& element);
    // One piece of character data: a run of text may come in several pieces.
    virtual void text(const WString& text);
};

} // namespace Vela
