// The receiving side of XML parsing: element callbacks with their attributes.
#pragma once

#include "weft/Base.h"
#include "weft/String.h"

#include <utility>

namespace Weft
{

class XMLAttributes
{
public:
    void add(const String& name, const String& value);
    void remove(const String& name);
    bool exists(const String& name) const;
    size_t getCount() const { return d_attrs.size(); }
    const String& getName(size_t index) const { return d_attrs[index].first; }
    const String& getValue(size_t index) const { return d_attrs[index].second; }
    // UnknownObjectException when absent.
    const String& getValue(const String& name) const;
    // The value, or def when absent (a copy: the default may be a temporary of the caller).
    String getValueAsString(const String& name, const String& def = String()) const;
    // "true"/"1" and "false"/"0"; other text throws InvalidRequestException.
    bool getValueAsBool(const String& name, bool def = false) const;
    // The whole text must be a number of the type's range, else InvalidRequestException.
    int getValueAsInteger(const String& name, int def = 0) const;
    float getValueAsFloat(const String& name, float def = 0.0f) const;

private:
    GuiVector<std::pair<String, String>> d_attrs;
};

class XMLHandler
{
public:
    virtual ~XMLHandler() = default;
    virtual void elementStart(const String& element, const XMLAttributes& attributes)
    {
        (void)element;
        (void)attributes;
    }
    virtual void elementEnd(const String& element) { (void)element; }
    virtual void text(const String& text) { (void)text; }
};

} // namespace Weft
